// A small street built in code for the lift-and-throw scenarios: a static road (tag "Road") with a navmesh
// floor, the player "Player" (animator with character 1's controller, a kinematic body, PlayerController and
// PlayerContacts) carrying its two lift checkers (each on its own kinematic body, as in the character prefabs)
// and its holding point, a follow camera, and cars, lamps, props and enemies made to order. `Build` runs inside a
// scene builder, so the scene has the name a test asks for ("Level4" for its destruction rules, say).
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "gameplay/cameras/SmoothFollow.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/missions/VehicleDamageCount.h"
#include "gameplay/player/LiftCheckers.h"
#include "gameplay/player/PlayerContacts.h"
#include "gameplay/player/PlayerController.h"

#include <string>

namespace bt_test {

struct LiftRig {
    engine::GameObject* player = nullptr;
    engine::Animator* anim = nullptr;
    game::PlayerController* pc = nullptr;
    game::CheckingWhichObjToLift* checker = nullptr;
    engine::GameObject* holdingPoint = nullptr;
    engine::GameObject* road = nullptr;
    game::SmoothFollow* follow = nullptr;

    // Builds the street and the player, facing +z at the origin.
    void Build() {
        road = engine::GameObject::Create("Street");
        road->SetTag("Road");
        road->transform().SetPosition({0, -0.5f, 0});
        road->AddComponent<engine::BoxCollider>()->SetSize({80, 1, 80});

        player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        anim = player->AddComponent<engine::Animator>();
        anim->SetRuntimeAnimatorController(engine::Resources::Load<engine::AnimatorController>("Player1Animator"));
        auto* body = player->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto* capsule = player->AddComponent<engine::BoxCollider>();
        capsule->SetCenter({0, 0.9f, 0});
        capsule->SetSize({0.6f, 1.8f, 0.6f});
        pc = player->AddComponent<game::PlayerController>();
        player->AddComponent<game::PlayerContacts>();

        auto* near = Checker("LiftNear", {0, 1, 1.1f}, {1.4f, 1.6f, 1.2f});
        near->AddComponent<game::TempliftCheck>();
        auto* wide = Checker("LiftObjRef", {0, 1, 1.6f}, {2.4f, 2, 2.4f});
        checker = wide->AddComponent<game::CheckingWhichObjToLift>();
        pc->LiftObjRef = wide;
        holdingPoint = engine::GameObject::Create("LiftObjPos", &player->transform());
        holdingPoint->transform().SetLocalPosition({0, 2.3f, 0.2f});
        pc->LiftObjPos = holdingPoint;

        auto* target = engine::GameObject::Create("Player1Cube", &player->transform());
        target->transform().SetLocalPosition({0, 1.47f, 0});
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        follow = cam->AddComponent<game::SmoothFollow>();
        follow->target = &target->transform();
    }

    // Loads a scene named `scene` made of `Build` plus `extra`; call Frames(1) after it for the load.
    template <class F>
    void Load(const std::string& scene, F extra) {
        engine::SceneManager::RegisterScene(scene, [this, extra] {
            Build();
            extra();
        });
        engine::SceneManager::LoadScene(scene);
    }

    // A parked car (tag "CarObj", box collider, dynamic body of 1200 kg) at `at`, its length along x.
    static engine::GameObject* Car(const char* name, engine::Vector3 at, int damage = -1) {
        auto* car = engine::GameObject::Create(name);
        car->SetTag("CarObj");
        car->transform().SetPosition(at);
        car->transform().SetEulerAngles({0, 90, 0});
        auto* box = car->AddComponent<engine::BoxCollider>();
        box->SetCenter({0, 0.75f, 0});
        box->SetSize({1.8f, 1.5f, 4});
        car->AddComponent<engine::Rigidbody>()->SetMass(1200);
        if (damage >= 0) car->AddComponent<game::VehicleDamageCount>()->DamageCount = damage;
        auto* fx = engine::GameObject::Create("Explosion1", &car->transform());
        fx->SetActive(false);
        return car;
    }

    // A street object with a static box collider: a lamp (tag "Lamp"), a prop ("LiftableStreetProp"), ...
    static engine::GameObject* Prop(const char* name, const char* tag, engine::Vector3 at, engine::Vector3 size) {
        auto* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetCenter({0, size.y / 2, 0});
        box->SetSize(size);
        return go;
    }

    // An enemy body named "Enemy" (kinematic, frozen, animator with "FallDown1"), standing guard facing -z.
    static game::EnemyController* Enemy(engine::Vector3 at) {
        auto* go = engine::GameObject::Create("Enemy");
        go->SetTag("Enemy");
        go->SetActive(false);
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles({0, 180, 0});
        go->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
            engine::Resources::Load<engine::AnimatorController>("EnemyAnimator"));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetMass(300);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetCenter({0, 0.9f, 0});
        box->SetSize({0.6f, 1.8f, 0.6f});
        auto* c = go->AddComponent<game::EnemyController>();
        c->HealthOfTheEnemy = 150;
        c->MaxHitsTaken = 100;
        go->SetActive(true);
        return c;
    }

private:
    engine::GameObject* Checker(const char* name, engine::Vector3 centre, engine::Vector3 size) {
        auto* go = engine::GameObject::Create(name, &player->transform());
        go->SetLayer(2);  // out of every ray cast
        go->transform().SetLocalPosition(centre);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        return go;
    }
};

}  // namespace bt_test
