// Shared pieces of the animator tests: a fixture with the anim module registered, controllers built from
// inline JSON, and a component that records the animation events it receives.
#pragma once

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "tests/EngineFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace animtest {

// Receives the events the test controllers send.
class EventProbe : public engine::Behaviour {
    BT_OBJECT(EventProbe, engine::Behaviour)
  public:
    std::vector<std::string> calls;
    std::function<void()> onStep;  // runs inside Step, for handlers that change the scene

    void Hit(std::string side) { calls.push_back("Hit:" + side); }
    void FootStep() { calls.push_back("FootStep"); }
    void Step() {
        calls.push_back("Step");
        if (onStep) onStep();
    }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("Hit", &EventProbe::Hit);
        m.Add("FootStep", &EventProbe::FootStep);
        m.Add("Step", &EventProbe::Step);
        m.Add("Count", &EventProbe::Count);
    }
    int CountOf(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }
};

class AnimFixture : public bt_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterAnimModule();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    // A controller from inline JSON; the test fails when the text has problems.
    engine::Ref<engine::AnimatorController> Controller(const std::string& json) {
        std::vector<engine::ContentProblem> problems;
        auto c = engine::AnimatorController::FromText(json, "test.json", "Test", problems);
        EXPECT_TRUE(problems.empty()) << engine::DescribeAll(problems);
        if (!c) return nullptr;
        controllers_.push_back(std::move(c));
        return controllers_.back().get();
    }

    // An object with an Animator running `controller`.
    engine::Animator* Animated(engine::Ref<engine::AnimatorController> controller,
                               const std::string& name = "Actor") {
        auto* go = engine::GameObject::Create(name);
        auto* a = go->AddComponent<engine::Animator>();
        a->SetRuntimeAnimatorController(controller);
        return a;
    }

    std::string Current(engine::Animator* a, int layer = 0) {
        return a->GetCurrentAnimatorStateInfo(layer).name;
    }

    std::vector<std::unique_ptr<engine::AnimatorController>> controllers_;
};

}  // namespace animtest
