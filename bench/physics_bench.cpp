// physics_bench: the cost of the engine's physics layer over Bullet used directly.
//
// One town, built twice from the same description: 400 static buildings (and 4 edge walls) on a ground slab,
// 200 dynamic boxes and spheres thrown into the streets, 50 static trigger zones at the crossings. Each world
// runs 600 steps of 0.02 s; only the steps are timed.
// - engine_layer: GameObjects with colliders and rigidbodies, stepped by PhysicsWorld::FixedStep (what the
//   engine calls once per fixed step). Every trigger zone carries a small script counting its reports.
// - direct_bullet: the same objects made with Bullet directly, in the same order and with the same world
//   settings, doing what a game needs from each step: the step itself, reading back the 200 body poses, and
//   trigger enter/stay/exit found from the contact manifolds.
// Runs alternate (engine, direct, engine, ...) to share any machine noise; the ratio compares the best run of
// each. Prints `physics_ratio_vs_bullet: X` (engine time / direct time).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kSteps = 600;
constexpr float kDt = 0.02f;
constexpr int kRepetitions = 5;

// ------------------------------------------------------------------------------------------- the town

struct BoxSpec {
    float x, y, z, sx, sy, sz;
};
struct BodySpec {
    bool sphere;
    float x, y, z, size, mass, vx, vz;
};
struct Town {
    BoxSpec ground;
    std::vector<BoxSpec> buildings, triggers;
    std::vector<BodySpec> bodies;
};

// A small fixed LCG so both worlds, and every run, get the same town.
struct Lcg {
    uint32_t s = 12345;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

Town MakeTown() {
    Town t;
    Lcg r;
    t.ground = {0, -0.5f, 0, 220, 1, 220};
    // Walls round the edge keep rolling balls in town.
    t.buildings.push_back({110, 2, 0, 2, 4, 220});
    t.buildings.push_back({-110, 2, 0, 2, 4, 220});
    t.buildings.push_back({0, 2, 110, 220, 4, 2});
    t.buildings.push_back({0, 2, -110, 220, 4, 2});
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            float sx = r.Range(4, 7), sz = r.Range(4, 7), sy = r.Range(3, 15);
            t.buildings.push_back({-95 + 10.0f * i, sy / 2, -95 + 10.0f * j, sx, sy, sz});
        }
    for (int k = 0; k < 50; ++k) {
        int i = k % 10, j = k / 10;
        t.triggers.push_back({-90 + 20.0f * i, 1.5f, -90 + 20.0f * j + 10, 3, 3, 3});
    }
    for (int k = 0; k < 200; ++k) {
        int i = k % 20, j = k / 20;
        // Streets lie on the multiples of 10 between the buildings' centres.
        BodySpec b;
        b.sphere = k % 2 == 1;
        b.x = -90 + 10.0f * i + r.Range(-1, 1);
        b.z = -90 + 20.0f * j + r.Range(-2, 2);
        b.y = r.Range(2, 20);
        b.size = b.sphere ? r.Range(0.3f, 0.8f) : r.Range(0.5f, 1.5f);
        b.mass = r.Range(1, 5);
        b.vx = r.Range(-3, 3);
        b.vz = r.Range(-6, 6);
        t.bodies.push_back(b);
    }
    return t;
}

struct Outcome {
    double seconds = 0;
    long triggerReports = 0;
    double checksum = 0;  // sum of final body heights, to show both worlds did the same thing
    int awake = 0;
};

// -------------------------------------------------------------------------------------- engine layer

long g_triggerReports = 0;

class ZoneCounter : public engine::Behaviour {
    BT_OBJECT(ZoneCounter, engine::Behaviour)
  public:
    void OnTriggerEnter(engine::Collider&) override { ++g_triggerReports; }
    void OnTriggerStay(engine::Collider&) override { ++g_triggerReports; }
    void OnTriggerExit(engine::Collider&) override { ++g_triggerReports; }
};

Outcome RunEngine(const Town& town) {
    engine::Engine eng;
    engine::RegisterPhysicsModule();
    auto box = [](const std::string& name, const BoxSpec& b, bool trigger) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition({b.x, b.y, b.z});
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->SetSize({b.sx, b.sy, b.sz});
        c->SetIsTrigger(trigger);
        return go;
    };
    box("Ground", town.ground, false);
    for (const BoxSpec& b : town.buildings) box("Building", b, false);
    for (const BoxSpec& b : town.triggers) box("Zone", b, true)->AddComponent<ZoneCounter>();
    std::vector<engine::GameObject*> bodies;
    for (const BodySpec& s : town.bodies) {
        engine::GameObject* go = engine::GameObject::Create(s.sphere ? "Ball" : "Crate");
        go->transform().SetPosition({s.x, s.y, s.z});
        if (s.sphere)
            go->AddComponent<engine::SphereCollider>()->SetRadius(s.size);
        else
            go->AddComponent<engine::BoxCollider>()->SetSize({s.size, s.size, s.size});
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(s.mass);
        rb->SetVelocity({s.vx, 0, s.vz});
        bodies.push_back(go);
    }
    engine::Physics::SyncTransforms();  // builds the Bullet side before the clock starts
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    g_triggerReports = 0;

    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) world.FixedStep(kDt);
    auto t1 = std::chrono::steady_clock::now();

    Outcome o;
    o.seconds = std::chrono::duration<double>(t1 - t0).count();
    o.triggerReports = g_triggerReports;
    for (engine::GameObject* go : bodies) {
        o.checksum += go->transform().position().y;
        o.awake += go->GetComponent<engine::Rigidbody>()->IsSleeping() ? 0 : 1;
    }
    return o;
}

// ------------------------------------------------------------------------------------- direct Bullet

Outcome RunDirect(const Town& town) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);  // the engine's world setting

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
    auto addStatic = [&](const BoxSpec& b, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.sx / 2, b.sy / 2, b.sz / 2)));
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shapes.back().get());
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.x, b.y, b.z)));
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                               (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        obj->setFriction(0.6f);
        obj->forceActivationState(ISLAND_SLEEPING);
        obj->setUserIndex(trigger ? 1 : 0);
        world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(obj));
    };
    addStatic(town.ground, false);
    for (const BoxSpec& b : town.buildings) addStatic(b, false);
    for (const BoxSpec& b : town.triggers) addStatic(b, true);
    for (const BodySpec& s : town.bodies) {
        if (s.sphere)
            shapes.push_back(std::make_unique<btSphereShape>(s.size));
        else
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(s.size / 2, s.size / 2, s.size / 2)));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(s.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z));
        info.m_friction = 0.6f;
        info.m_angularDamping = 1 - std::pow(1 - 0.05f * kDt, 1 / kDt);
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setLinearVelocity(btVector3(s.vx, 0, s.vz));
        world.addRigidBody(body.get());
        bodies.push_back(body.get());
        objects.push_back(std::move(body));
    }

    struct Pose {
        btVector3 p;
        btQuaternion q;
    };
    std::vector<Pose> poses(bodies.size());
    std::vector<std::pair<const void*, const void*>> previous, current;
    long triggerReports = 0;

    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) {
        world.stepSimulation(kDt, 0, kDt);
        for (size_t k = 0; k < bodies.size(); ++k) {
            const btTransform& T = bodies[k]->getWorldTransform();
            poses[k] = {T.getOrigin(), T.getRotation()};
        }
        current.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
            if (man->getBody0()->getUserIndex() != 1 && man->getBody1()->getUserIndex() != 1) continue;
            for (int j = 0; j < man->getNumContacts(); ++j)
                if (man->getContactPoint(j).getDistance() <= 0) {
                    current.emplace_back(man->getBody0(), man->getBody1());
                    break;
                }
        }
        std::sort(current.begin(), current.end());
        // Each pair present now is an Enter or a Stay, each one gone an Exit; both sides hear it, and only
        // the zone side has a listener, as in the engine world.
        size_t a = 0, b = 0;
        while (a < current.size() || b < previous.size()) {
            if (b == previous.size() || (a < current.size() && current[a] < previous[b])) {
                ++triggerReports, ++a;
            } else if (a == current.size() || previous[b] < current[a]) {
                ++triggerReports, ++b;
            } else {
                ++triggerReports, ++a, ++b;
            }
        }
        std::swap(previous, current);
    }
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(poses.data());

    Outcome o;
    o.seconds = std::chrono::duration<double>(t1 - t0).count();
    o.triggerReports = triggerReports;
    for (btRigidBody* b : bodies) {
        o.checksum += b->getWorldTransform().getOrigin().y();
        o.awake += b->isActive() ? 1 : 0;
    }
    for (auto& obj : objects) world.removeCollisionObject(obj.get());
    return o;
}

std::map<std::string, std::vector<Outcome>> g_outcomes;

void BM_Town(benchmark::State& state, bool engineLayer) {
    static const Town town = MakeTown();
    for (auto _ : state) {
        Outcome o = engineLayer ? RunEngine(town) : RunDirect(town);
        state.SetIterationTime(o.seconds);
        g_outcomes[engineLayer ? "engine_layer" : "direct_bullet"].push_back(o);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int r = 0; r < kRepetitions; ++r) {
        benchmark::RegisterBenchmark(("town_600_steps/engine_layer/" + std::to_string(r)).c_str(), BM_Town,
                                     true)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("town_600_steps/direct_bullet/" + std::to_string(r)).c_str(), BM_Town,
                                     false)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto best = [](const std::vector<Outcome>& v) {
        double b = 1e30;
        for (const Outcome& o : v) b = std::min(b, o.seconds);
        return b;
    };
    const auto& e = g_outcomes["engine_layer"];
    const auto& d = g_outcomes["direct_bullet"];
    if (e.empty() || d.empty()) return 1;
    std::printf("engine_layer_ms: %.1f (trigger reports %ld, awake bodies %d, height sum %.3f)\n",
                best(e) * 1e3, e.front().triggerReports, e.front().awake, e.front().checksum);
    std::printf("direct_bullet_ms: %.1f (trigger reports %ld, awake bodies %d, height sum %.3f)\n",
                best(d) * 1e3, d.front().triggerReports, d.front().awake, d.front().checksum);
    std::printf("physics_ratio_vs_bullet: %.3f\n", best(e) / best(d));
    return 0;
}
