// The navmesh of a scene built from its colliders: static solid colliders are obstacles and floors; triggers
// and colliders of bodies (dynamic or kinematic) are not.
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::BoxCollider;
using engine::GameObject;
using engine::NavMeshAgent;
using engine::Vector3;

namespace {

class NavFromColliders : public bt_test::EngineFixture {
protected:
    BoxCollider* Box(const char* name, Vector3 center, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(center);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    NavMeshAgent* Agent(Vector3 at) {
        GameObject* go = GameObject::Create("Agent");
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
};

TEST_F(NavFromColliders, StaticCollidersShapeTheNavmeshOthersDoNot) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("Wall", {0, 1.5f, 0}, {2, 3, 16});
    // On the straight line of the second agent: a trigger, a dynamic crate and a kinematic door.
    Box("Zone", {-4, 1.5f, -15}, {2, 3, 2})->SetIsTrigger(true);
    BoxCollider* crate = Box("Crate", {0, 1.0f, -15}, {2, 2, 2});
    crate->gameObject().AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    BoxCollider* door = Box("Door", {4, 1.5f, -15}, {2, 3, 2});
    door->gameObject().AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

    NavMeshAgent* around = Agent({-10, 0, 0});
    NavMeshAgent* straight = Agent({-10, 0, -15});
    ASSERT_TRUE(around->SetDestination({10, 0, 0}));
    ASSERT_TRUE(straight->SetDestination({-3.9f, 0, -15}));  // inside the trigger's footprint: walkable
    EXPECT_NEAR(straight->destination().x, -3.9f, 0.01f);
    ASSERT_TRUE(straight->SetDestination({10, 0, -15}));
    float worstDetour = 0;
    bool throughWall = false;
    for (int f = 0; f < 60 * 12; ++f) {
        Frames(1);
        const Vector3 a = around->transform().position();
        throughWall |= std::abs(a.x) < 1.4f && std::abs(a.z) < 8.4f;
        worstDetour = std::max(worstDetour, std::abs(straight->transform().position().z + 15));
    }
    EXPECT_FALSE(throughWall);
    EXPECT_LT(Vector3::Distance(around->transform().position(), {10, 0, 0}), 0.2f);
    EXPECT_LT(worstDetour, 0.05f);
    EXPECT_LT(Vector3::Distance(straight->transform().position(), {10, 0, -15}), 0.2f);
    EXPECT_NEAR(around->transform().position().y, 0, 0.05f);  // on the ground's top face
}

}  // namespace
