/*
 * Holds independent test components that share no data with each other. They act through the
 * engine's callbacks: InitDemo_1 and FPSHUD do their main work on waking, Reset records its pose
 * at start, and Test sets its flag from pointer events and logs it each frame.
 */
#include "gameplay/effects/DeveloperControls.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
struct TestState {
    bool active = false;
};
}  // namespace

// Returns a reference into the engine's state, so all Test objects share one flag, and releasing
// one area clears it for the rest.
bool& Test::active() { return engine::Engine::Get().State<TestState>().active; }

void InitDemo_1::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("objects", objects);
    r("count", count);
    r("PosY", PosY);
}

void InitDemo_1::Awake() {
    if (objects.empty()) return;
    // Each pass draws afresh, so a template can appear many times. An empty entry is skipped but
    // still uses up its pass, which can leave fewer than `count` objects.
    for (int i = 0; i < count; ++i) {
        const auto& t = objects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(objects.size())))];
        if (!t) continue;
        const engine::Vector3 at(engine::Random::Range(70.0f, 930.0f), PosY, engine::Random::Range(70.0f, 930.0f));
        engine::GameObject* go = engine::Instantiate(*t, at, engine::Quaternion::identity());
        // The object is created unrotated and then turned, so the template's own rotation is not
        // used.
        go->transform().Rotate(engine::Vector3::up(), engine::Random::Range(0.0f, 360.0f));
    }
}

void Reset::Start() {
    startPos = transform().position();
    startRot = transform().rotation();
}

void Reset::Update() {
    // Acts on release, so holding the key resets only once.
    if (engine::Input::GetKeyUp(engine::KeyCode::R)) transform().SetPositionAndRotation(startPos, startRot);
}

void Test::Update() { engine::Debug::Log("{}", active()); }
void Test::OnPointerDown(const engine::PointerEventData&) { active() = true; }
void Test::OnPointerUp(const engine::PointerEventData&) { active() = false; }

// Set in Awake so that the target is requested before Start can switch the component off.
void FPSHUD::Awake() { engine::Application::targetFrameRate = kTargetFrameRate; }

void FPSHUD::Start() {
    if (!GetComponent<engine::Text>()) SetEnabled(false);
}

}  // namespace game
