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
// A run builds and steps the engine world, then the direct one; of several runs the median run's ratio is
// printed as `physics_ratio_vs_bullet: X` (engine time / direct time), so that a run hit by a burst of load
// on a shared machine does not decide it. Both worlds end bit-identical (the printed height sums match).
//
// A second, small world measures the layer's fixed cost per step, where Bullet itself has little to do: 200
// unit cubes at rest on a ground with 40 static blocks and 50 static trigger boxes (some cubes stand in
// them), timed the same way and printed as `physics_ratio_vs_bullet_small: X`.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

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

namespace {

constexpr int kSteps = 600;
constexpr float kDt = 0.02f;
constexpr int kRepetitions = 7;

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

// 200 unit cubes at rest in a 20 x 10 grid on the ground, 40 static blocks between the rows and 50 trigger
// boxes, every other one round a cube.
Town MakeSmallWorld() {
    Town t;
    t.ground = {0, -0.5f, 0, 80, 1, 80};
    for (int k = 0; k < 40; ++k) t.buildings.push_back({-30 + 3.0f * (k % 20), 1, k < 20 ? -18.0f : 18.0f, 1, 2, 1});
    for (int k = 0; k < 50; ++k) {
        const int i = k % 10, j = k / 10;
        t.triggers.push_back({-28 + 6.0f * i + (k % 2 ? 0.0f : 1.5f), 0.5f, -12 + 6.0f * j, 2, 1, 2});
    }
    for (int k = 0; k < 200; ++k) {
        const int i = k % 20, j = k / 20;
        BodySpec b{};
        b.sphere = false;
        b.x = -28 + 3.0f * i;
        b.z = -12 + 3.0f * j;
        b.y = 0.5f;
        b.size = 1;
        b.mass = 1;
        t.bodies.push_back(b);
    }
    return t;
}

struct Outcome {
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

class EngineTown {
public:
    explicit EngineTown(const Town& town) {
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
            bodies_.push_back(go);
        }
        engine::Physics::SyncTransforms();  // builds the Bullet side before the clock starts
        world_ = &engine::PhysicsWorld::Get();
        g_triggerReports = 0;
    }
    void Step() { world_->FixedStep(kDt); }
    Outcome Finish() const {
        Outcome o;
        o.triggerReports = g_triggerReports;
        for (engine::GameObject* go : bodies_) {
            o.checksum += go->transform().position().y;
            o.awake += go->GetComponent<engine::Rigidbody>()->IsSleeping() ? 0 : 1;
        }
        return o;
    }

private:
    engine::Engine engine_;  // first member: it outlives the objects made below
    engine::PhysicsWorld* world_ = nullptr;
    std::vector<engine::GameObject*> bodies_;
};

// ------------------------------------------------------------------------------------- direct Bullet

class DirectTown {
public:
    explicit DirectTown(const Town& town) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);  // the engine's world setting
        auto addStatic = [&](const BoxSpec& b, bool trigger) {
            shapes_.push_back(std::make_unique<btBoxShape>(btVector3(b.sx / 2, b.sy / 2, b.sz / 2)));
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shapes_.back().get());
            obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.x, b.y, b.z)));
            obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                   (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            obj->setFriction(0.6f);
            obj->forceActivationState(ISLAND_SLEEPING);
            obj->setUserIndex(trigger ? 1 : 0);
            world_.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects_.push_back(std::move(obj));
        };
        addStatic(town.ground, false);
        for (const BoxSpec& b : town.buildings) addStatic(b, false);
        for (const BoxSpec& b : town.triggers) addStatic(b, true);
        for (const BodySpec& s : town.bodies) {
            if (s.sphere)
                shapes_.push_back(std::make_unique<btSphereShape>(s.size));
            else
                shapes_.push_back(
                    std::make_unique<btBoxShape>(btVector3(s.size / 2, s.size / 2, s.size / 2)));
            btVector3 inertia;
            shapes_.back()->calculateLocalInertia(s.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, shapes_.back().get(), inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z));
            info.m_friction = 0.6f;
            info.m_angularDamping = 1 - std::pow(1 - 0.05f * kDt, 1 / kDt);
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setLinearVelocity(btVector3(s.vx, 0, s.vz));
            world_.addRigidBody(body.get());
            bodies_.push_back(body.get());
            objects_.push_back(std::move(body));
        }
        poses_.resize(bodies_.size());
    }
    ~DirectTown() {
        for (auto& obj : objects_) world_.removeCollisionObject(obj.get());
    }

    // What a game needs from a step done by hand: the step, the poses of the bodies, and trigger
    // enter/stay/exit from the contact manifolds.
    void Step() {
        world_.stepSimulation(kDt, 0, kDt);
        for (size_t k = 0; k < bodies_.size(); ++k) {
            const btTransform& T = bodies_[k]->getWorldTransform();
            poses_[k] = {T.getOrigin(), T.getRotation()};
        }
        current_.clear();
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            btPersistentManifold* man = dispatcher_.getManifoldByIndexInternal(m);
            if (man->getBody0()->getUserIndex() != 1 && man->getBody1()->getUserIndex() != 1) continue;
            for (int j = 0; j < man->getNumContacts(); ++j)
                if (man->getContactPoint(j).getDistance() <= 0) {
                    current_.emplace_back(man->getBody0(), man->getBody1());
                    break;
                }
        }
        std::sort(current_.begin(), current_.end());
        // Each pair present now is an Enter or a Stay, each one gone an Exit; only the zone side has a
        // listener, as in the engine world.
        size_t a = 0, b = 0;
        while (a < current_.size() || b < previous_.size()) {
            if (b == previous_.size() || (a < current_.size() && current_[a] < previous_[b])) {
                ++triggerReports_, ++a;
            } else if (a == current_.size() || previous_[b] < current_[a]) {
                ++triggerReports_, ++b;
            } else {
                ++triggerReports_, ++a, ++b;
            }
        }
        std::swap(previous_, current_);
        benchmark::DoNotOptimize(poses_.data());
    }
    Outcome Finish() const {
        Outcome o;
        o.triggerReports = triggerReports_;
        for (btRigidBody* b : bodies_) {
            o.checksum += b->getWorldTransform().getOrigin().y();
            o.awake += b->isActive() ? 1 : 0;
        }
        return o;
    }

private:
    struct Pose {
        btVector3 p;
        btQuaternion q;
    };
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<btRigidBody*> bodies_;
    std::vector<Pose> poses_;
    std::vector<std::pair<const void*, const void*>> previous_, current_;
    long triggerReports_ = 0;
};

// ------------------------------------------------------------------------------------------- the run

struct RunResult {
    double engineSeconds = 0, directSeconds = 0;
    Outcome engine, direct;
};
std::vector<RunResult> g_runs[2];  // town, small world

// One run builds both worlds and steps each through its 600 steps, the engine first; each world is timed over
// its own steps. (Stepping the two in lockstep instead would have each evict the other's data from the caches
// at every step, which measures the cache more than either layer.)
void BM_Town(benchmark::State& state) {
    static const Town worlds[2] = {MakeTown(), MakeSmallWorld()};
    const int which = static_cast<int>(state.range(0));
    const Town& town = worlds[which];
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        RunResult r;
        {
            EngineTown e(town);
            auto t0 = Clock::now();
            for (int i = 0; i < kSteps; ++i) e.Step();
            r.engineSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
            r.engine = e.Finish();
        }
        {
            DirectTown d(town);
            auto t0 = Clock::now();
            for (int i = 0; i < kSteps; ++i) d.Step();
            r.directSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
            r.direct = d.Finish();
        }
        state.SetIterationTime(r.engineSeconds + r.directSeconds);
        state.counters["engine_ms"] = r.engineSeconds * 1e3;
        state.counters["bullet_ms"] = r.directSeconds * 1e3;
        state.counters["ratio"] = r.engineSeconds / r.directSeconds;
        g_runs[which].push_back(r);
    }
}
BENCHMARK(BM_Town)
    ->Name("world_600_steps")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("small")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMillisecond);

void Report(const std::vector<RunResult>& all, const char* suffix) {
    if (all.empty()) return;
    // The median run's ratio (robust against a run hit by a burst of load).
    std::vector<RunResult> runs = all;
    std::sort(runs.begin(), runs.end(), [](const RunResult& a, const RunResult& b) {
        return a.engineSeconds / a.directSeconds < b.engineSeconds / b.directSeconds;
    });
    const RunResult& m = runs[runs.size() / 2];
    std::printf("engine_layer_ms%s: %.1f (trigger reports %ld, awake bodies %d, height sum %.3f)\n", suffix,
                m.engineSeconds * 1e3, m.engine.triggerReports, m.engine.awake, m.engine.checksum);
    std::printf("direct_bullet_ms%s: %.1f (trigger reports %ld, awake bodies %d, height sum %.3f)\n", suffix,
                m.directSeconds * 1e3, m.direct.triggerReports, m.direct.awake, m.direct.checksum);
    std::printf("physics_ratio_vs_bullet%s: %.3f\n", suffix, m.engineSeconds / m.directSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_runs[0].empty() && g_runs[1].empty()) return 1;
    Report(g_runs[0], "");
    Report(g_runs[1], "_small");
    return 0;
}
