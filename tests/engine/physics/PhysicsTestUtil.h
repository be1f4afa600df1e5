// Shared helpers of the physics tests: a fixture with the physics module registered, one-call object builders
// and a component that records every trigger and collision report into a shared log.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace bt_test {

using engine::GameObject;

// Static stands for an object with no Rigidbody at all, not for a setting on one.
enum class BodyKind { Static, Kinematic, Dynamic };

// Names are copied as strings, so a report stays readable after the objects it speaks of are
// destroyed.
struct Report {
    std::string receiver;  // object whose component was called
    std::string what;      // "TriggerEnter", "CollisionStay", ...
    std::string other;     // the other collider's object
    // The world's step count at the moment of the call, which lets a test tell in which step a
    // report came.
    int step = 0;
    // Contacts, velocity, impulse and collisionGameObject are filled for collisions only; trigger
    // reports leave them empty or default.
    std::vector<engine::ContactPoint> contacts;
    engine::Vector3 relativeVelocity, impulse;
    std::string collisionGameObject;
};

// Records reports into `log` (shared by every recorder of a test) and runs optional hooks.
class Recorder : public engine::Behaviour {
    BT_OBJECT(Recorder, engine::Behaviour)
public:
    // Static because recorders are also created by the scene loader, which has no way to hand them
    // a log. While it is null nothing is recorded, but the hooks still run.
    static inline std::vector<Report>* log = nullptr;
    // Hooks run after the report is stored, so a hook that looks at the log already finds its own
    // call there.
    std::function<void(engine::Collider&)> onTriggerEnter;
    std::function<void(const engine::Collision&)> onCollisionEnter;

    void OnTriggerEnter(engine::Collider& c) override {
        Add("TriggerEnter", c);
        if (onTriggerEnter) onTriggerEnter(c);
    }
    void OnTriggerStay(engine::Collider& c) override { Add("TriggerStay", c); }
    void OnTriggerExit(engine::Collider& c) override { Add("TriggerExit", c); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Add("CollisionEnter", c);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c); }

private:
    static int Step() { return engine::PhysicsWorld::Get().stepCount(); }
    void Add(const char* what, engine::Collider& c) {
        if (log) log->push_back({name(), what, c.name(), Step(), {}, {}, {}, {}});
    }
    void Add(const char* what, const engine::Collision& c) {
        if (log)
            log->push_back({name(), what, c.collider().name(), Step(), c.contacts(), c.relativeVelocity(),
                            c.impulse(), c.gameObject().name()});
    }
};

// Owns the report list that all recorders of the test write to, and builds objects whose colliders
// and bodies are ready to step or query.
class PhysicsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterPhysicsModule();
        engine::Register<Recorder>();
        // The log points into this fixture, so TearDown has to clear it before the fixture goes
        // away.
        Recorder::log = &reports;
    }
    void TearDown() override {
        // Cleared before the engine shuts down, so a callback during shutdown adds no report.
        Recorder::log = nullptr;
        EngineFixture::TearDown();
    }

    // One frame of exactly one fixed step.
    void Steps(int n) { Frames(n, engine::Time::fixedDeltaTime()); }

    engine::GameObject* Make(const std::string& name, engine::Vector3 pos,
                             engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        // The position is set after parenting and is in world space, so a child is placed where
        // `pos` says, whatever its parent's position.
        go->transform().SetPosition(pos);
        return go;
    }
    engine::Rigidbody* AddBody(engine::GameObject* go, BodyKind kind, bool gravity = false) {
        // Callers that use the result must not pass Static, which returns null.
        if (kind == BodyKind::Static) return nullptr;
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(kind == BodyKind::Kinematic);
        // Gravity is off unless asked for, so a body stays put or keeps the velocity a test gives
        // it.
        rb->SetUseGravity(gravity);
        return rb;
    }
    engine::BoxCollider* AddBox(engine::GameObject* go, engine::Vector3 size = engine::Vector3::one(),
                                bool trigger = false) {
        auto* b = go->AddComponent<engine::BoxCollider>();
        b->SetSize(size);
        b->SetIsTrigger(trigger);
        return b;
    }
    // A box object with an optional body and a recorder.
    engine::GameObject* BoxObject(const std::string& name, engine::Vector3 pos, BodyKind kind, bool trigger,
                                  engine::Vector3 size = engine::Vector3::one(), bool record = true) {
        engine::GameObject* go = Make(name, pos);
        AddBox(go, size, trigger);
        // The body is added without gravity; a test that wants a BoxObject to fall must turn it on
        // itself.
        AddBody(go, kind);
        if (record) go->AddComponent<Recorder>();
        return go;
    }
    engine::GameObject* Ground(float top = 0, float halfSize = 50) {
        // The box is 1 high, so its centre lies 0.5 below the wanted surface: top 0 gives centre
        // -0.5.
        engine::GameObject* g = Make("Ground", {0, top - 0.5f, 0});
        AddBox(g, {2 * halfSize, 1, 2 * halfSize});
        return g;
    }

    // An empty `other` matches any partner. Matching is by name, so objects that share a name are
    // counted together.
    int Count(const std::string& receiver, const std::string& what, const std::string& other = "") const {
        int n = 0;
        for (auto& r : reports)
            if (r.receiver == receiver && r.what == what && (other.empty() || r.other == other)) ++n;
        return n;
    }
    // Gives the reports in the order they arrived, such as "Car TriggerEnter Hydrant", so a test
    // can compare whole sequences.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& r : reports) out.push_back(r.receiver + " " + r.what + " " + r.other);
        return out;
    }

    // Grows through the whole test; stepping does not clear it, so counts are totals since the
    // start.
    std::vector<Report> reports;
};

// The tolerance applies to each axis separately, not to the distance between the points.
inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace bt_test
