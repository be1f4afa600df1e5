// A small fighting ground built in code: a static floor (for the navmesh), the player "Player" with its animator,
// PlayerController, PlayerContacts and hand/foot hit boxes, and enemies made to order. The player's frame step is
// off by default so tests can set the shared keys it would write ("PlayerAttacking") themselves.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/enemies/EnemyController1.h"
#include "gameplay/player/PlayerContacts.h"
#include "gameplay/RegisterGame.h"
#include "gameplay/player/PlayerController.h"

#include <string>

namespace bt_test {

// The pointers do not own their objects, and the struct has no destructor, so dropping a rig
// leaves its objects to the engine. The fixtures reset the rig before the engine's own teardown.
struct EnemyRig {
    engine::GameObject* player = nullptr;
    engine::Animator* playerAnim = nullptr;
    game::PlayerController* pc = nullptr;
    game::PlayerContacts* contacts = nullptr;
    engine::BoxCollider* hand = nullptr;
    engine::BoxCollider* foot = nullptr;

    EnemyRig() {
        game::RegisterGame();
        auto* ground = engine::GameObject::Create("Ground");
        // A box 1 high centred at -0.5 has its top at y = 0, the height at which tests place
        // enemies. It reaches 30 units each way from the origin, so an enemy at z = 20 still
        // stands on it.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});

        player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        playerAnim = player->AddComponent<engine::Animator>();
        playerAnim->SetRuntimeAnimatorController(engine::Resources::Load<engine::AnimatorController>("Player1Animator"));
        auto* body = player->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        pc = player->AddComponent<game::PlayerController>();
        pc->StaminaOfThePlayer = 10;
        // Methods and fields of a disabled component can still be used directly: tests raise
        // SwingCount and call PunchFunction on it.
        pc->SetEnabled(false);
        contacts = player->AddComponent<game::PlayerContacts>();
        hand = HitBox(player, "HandR", "Hands");
        foot = HitBox(player, "FootR", "Legs");
    }

    // The box is a child of its owner and moves with it. All boxes of one owner share the same
    // spot, so tests tell them apart by name and tag, not by place. A null tag leaves the new
    // object's tag as it was.
    static engine::BoxCollider* HitBox(engine::GameObject* owner, const char* name, const char* tag) {
        auto* go = engine::GameObject::Create(name, &owner->transform());
        go->transform().SetLocalPosition({0, 1, 0.4f});
        if (tag) go->SetTag(tag);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({0.2f, 0.2f, 0.2f});
        return box;
    }

    // An enemy in the scene model's shape: animator, kinematic body, agent, controller, six hit boxes.
    template <class Controller = game::EnemyController>
    Controller* Enemy(engine::Vector3 at, bool chaser, const char* name = "Enemy") {
        auto* go = engine::GameObject::Create(name);
        // The enemy stays inactive until its components and fields are in place, so it does not
        // start acting half built.
        go->SetActive(false);
        go->transform().SetPosition(at);
        go->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
            engine::Resources::Load<engine::AnimatorController>("EnemyAnimator"));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->speed = 4;
        agent->acceleration = 30;
        agent->angularSpeed = 720;
        auto* c = go->AddComponent<Controller>();
        c->navmesh = agent;
        // A punch or kick in the tests takes 10, so two hits leave 40.
        c->HealthOfTheEnemy = 60;
        c->PlayerWithInRange = chaser;
        c->RandomNumForPunchOrKick = 0;  // every attack start chooses punches
        c->MaxHitsTaken = 100;           // no answer attacks unless a test asks for them
        // The branch not taken is never instantiated, so each controller type needs only the
        // fields its own branch names.
        if constexpr (std::is_same_v<Controller, game::EnemyController>) {
            c->StaminaOfTheEnemy = 5;
            c->ColliderObj1 = &HitBox(go, "Chest", nullptr)->gameObject();
            c->ColliderObj2 = &HitBox(go, "Pelvis", nullptr)->gameObject();
            c->ColliderObj3 = &HitBox(go, "Head", nullptr)->gameObject();
            // Hands and feet carry the same tags as the player's, which lets a test check that one
            // enemy's hand does not hurt another.
            c->ColliderObj4 = &HitBox(go, "HandR", "Hands")->gameObject();
            c->ColliderObj5 = &HitBox(go, "HandL", "Hands")->gameObject();
            c->ColliderObj6 = &HitBox(go, "FootR", "Legs")->gameObject();
        } else {
            c->Player = player;
            c->PlayerAnimator = playerAnim;
            HitBox(go, "HandR", "Hands");
        }
        go->SetActive(true);
        return c;
    }

    // The keys are shared by the whole game, so "CanAttack" tells that some enemy attacks, not
    // which one.
    static int Key(const char* k) { return engine::PlayerPrefs::GetInt(k); }
    // Looks at layer 0 only. During a cross-fade the state being entered may not show yet, so
    // callers wait or also accept a transition.
    static bool In(engine::Animator* a, std::string_view state) {
        return a->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // A new attack state has to be added to this list, or bursts using it go unseen.
    static bool InAttack(engine::Animator* a) {
        for (const char* s : {"Punch1", "Punch2", "Punch3", "Punch4", "Punch5", "Kick1", "Kick2", "Kick3"})
            if (In(a, s)) return true;
        return false;
    }
};

}  // namespace bt_test
