// Small visual effects: the chance spawner, the fading light, the demonstration clean-up, the hidden renderer and
// the spinners.
#include "gameplay/effects/ClearScene.h"
#include "gameplay/effects/DisableRenderer.h"
#include "gameplay/effects/GenerateParticles.h"
#include "gameplay/effects/LightDecay.h"
#include "gameplay/effects/Spinners.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

#include <cmath>

using engine::GameObject;
using engine::Vector3;

namespace {

// Runs small visual components one at a time and checks what they do to their own object or to the
// scene. Each test builds an object, attaches the component, steps the engine by frames or seconds
// and reads the result from the object, the log or a weak reference that turns false once the
// object is destroyed. Time scale is global and one test leaves it at 0, so the teardown puts it
// back to 1. Random behaviour is covered by repeating each case, and frame rate by covering the
// same second in different numbers of frames.
class SmallEffectsTest : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
};

TEST_F(SmallEffectsTest, ParticleChanceDecidesWhetherTheEffectSpawns) {
    // One row: the chance set, whether the effect must appear, and the warning expected, with null
    // for none.
    struct Case {
        int chance;
        bool spawns;
        const char* warning;
    };
    // Only chances whose outcome is certain are listed. -5 is raised to 1, and 1 never spawns; 100
    // and above spawn each time. 250 is accepted without a warning, so only the low end is
    // reported.
    const Case cases[] = {{-5, false, "ParticleChance is an invalid number. Clamping the value to make it valid"},
                          {0, false, "ParticleChance is zero. Consider disabling the script since no particles will be generated"},
                          {1, false, nullptr},
                          {100, true, nullptr},
                          {250, true, nullptr}};
    GameObject* effect = GameObject::CreateTemplate("Sparks");
    for (const Case& c : cases) {
        // The spawn rests on a random draw, so each row is repeated 20 times to catch an outcome
        // that is only likely.
        for (int run = 0; run < 20; ++run) {
            // The count below is per run; without this, warnings from earlier runs would add up.
            log.Clear();
            GameObject* go = GameObject::Create("Emitter");
            auto* g = go->AddComponent<game::GenerateParticles>();
            g->particles = effect;
            g->particleChance = c.chance;
            Frames(1);
            // The effect is made as a child of the emitter, so the child count tells whether it
            // spawned.
            ASSERT_EQ(go->transform().childCount(), c.spawns ? 1 : 0) << c.chance;
            if (c.spawns) {
                EXPECT_EQ(go->transform().GetChild(0)->gameObject().name(), "Sparks(Clone)");
            }
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warning ? 1 : 0) << c.chance;
            if (c.warning) {
                EXPECT_TRUE(log.Contains(c.warning, engine::LogLevel::Warning));
            }
            // Only negative values are rewritten. A chance of 0 gets a different warning and is
            // not checked here.
            if (c.chance < 0) {
                EXPECT_EQ(g->particleChance, 1);
            }
            engine::DestroyImmediate(go);
        }
    }
}

TEST_F(SmallEffectsTest, LightFadesWithItsTimeConstantAndGoesBelowTheThreshold) {
    GameObject* flash = GameObject::Create("Flash");
    auto* light = flash->AddComponent<engine::Light>();
    light->intensity = 2;
    flash->AddComponent<game::LightDecay>()->lightTime = 1;
    // Watches the object without keeping it alive. `light` is a plain pointer, so it may be read
    // only while this reference still holds.
    engine::Ref<GameObject> ref(flash);
    Seconds(1);
    ASSERT_TRUE(ref);
    // After one time constant 2 has fallen to 2/e = 0.736; the tolerance covers fading in
    // frame-sized steps.
    EXPECT_NEAR(light->intensity, 2 * std::exp(-1.0f), 0.03f);
    // 2 e^-t drops under 0.05 at t = ln 40, about 3.7 s, so at 5 s in all the object must be gone.
    Seconds(4);
    EXPECT_FALSE(ref);  // 2 e^-4 = 0.037 < 0.05

    struct Case {
        float start, lightTime;
        float timeScale;
    };
    // Below the threshold at once; and a time constant of 0 even in a frame of no time (paused).
    for (Case c : {Case{0.04f, 1, 1}, Case{3, 0, 1}, Case{3, 0, 0}, Case{3, -1, 0}}) {
        // At scale 0 a frame takes no time, and dividing it by a time constant of 0 would give
        // 0/0. The object must still go within one frame. The start value of 3 is far above the
        // threshold, so those rows can pass only because of the time constant.
        engine::Time::SetTimeScale(c.timeScale);
        GameObject* go = GameObject::Create("Light");
        go->AddComponent<engine::Light>()->intensity = c.start;
        go->AddComponent<game::LightDecay>()->lightTime = c.lightTime;
        engine::Ref<GameObject> r(go);
        Frames(1);
        EXPECT_FALSE(r) << c.start << " " << c.lightTime << " " << c.timeScale;
    }
}

TEST_F(SmallEffectsTest, ClearSceneRemovesBoxesAndShrapnelWhenAPressOnItIsReleased) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    GameObject* button = GameObject::Create("Clear");
    // Straight ahead of the camera, which stands unmoved at the origin, so a press at the screen
    // centre lands on it and one in the corner does not.
    button->transform().SetPosition({0, 0, 10});
    button->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
    button->AddComponent<game::ClearScene>();
    std::vector<engine::Ref<GameObject>> tagged;
    // "box" appears twice, so clearing only the first object found with a tag would fail the test.
    for (const char* tag : {"box", "shrapnel", "box"}) {
        GameObject* go = GameObject::Create("Piece");
        go->SetTag(tag);
        // Well off to the side, so the pieces do not come between the camera and the button.
        go->transform().SetPosition({30, 0, 0});
        tagged.emplace_back(go);
    }
    GameObject* other = GameObject::Create("Other");
    Frames(2);
    const engine::Vector2 centre(engine::Screen::width / 2.0f, engine::Screen::height / 2.0f);
    const engine::Vector2 corner(5, 5);
    // Press, drag and release fall in separate frames, so the component sees each as its own step.
    // The pointer is moved before the button changes, so the press counts at the intended place.
    // Two frames follow the release to let the removals finish.
    auto click = [&](engine::Vector2 down, engine::Vector2 up) {
        engine::Input::Feed(engine::InputEvent::Move(down));
        engine::Input::Feed(engine::InputEvent::Button(0, true, down));
        Frames(1);
        engine::Input::Feed(engine::InputEvent::Move(up));
        Frames(1);
        engine::Input::Feed(engine::InputEvent::Button(0, false, up));
        Frames(2);
    };
    click(corner, centre);  // began elsewhere: nothing
    for (auto& t : tagged) EXPECT_TRUE(t);
    click(centre, corner);  // began on the button, released anywhere
    for (auto& t : tagged) EXPECT_FALSE(t);
    EXPECT_TRUE(engine::Ref<GameObject>(other));
    click(centre, centre);  // nothing left to clear: harmless
}

TEST_F(SmallEffectsTest, DisabledRendererLeavesTheObjectAndItsCollider) {
    GameObject* go = GameObject::Create("Wall");
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    // Added after the renderer and the collider, so both are in place when it starts. Only the
    // renderer may go off; the wall must go on blocking.
    go->AddComponent<game::DisableRenderer>();
    Frames(1);
    EXPECT_FALSE(r->enabled());
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(SmallEffectsTest, OnlyTheTyreSpinnerDependsOnTheFrameRate) {
    // Runs `fps` frames of 1/fps seconds, one second in all, and returns the turn reached. The
    // rotation is copied out before the object is destroyed.
    auto turned = [&](auto add, int fps) {
        GameObject* go = GameObject::Create("Spinner");
        add(go);
        Frames(fps, 1.0f / static_cast<float>(fps));
        const engine::Quaternion q = go->transform().localRotation();
        engine::DestroyImmediate(go);
        return q;
    };
    // 30 degrees a second (or per frame); over one second.
    auto rotate = [](GameObject* g) { g->AddComponent<game::Rotate>()->Speed = 30; };
    auto rotatey = [](GameObject* g) { g->AddComponent<game::Rotatey>()->Speed = 30; };
    auto tyre = [](GameObject* g) { g->AddComponent<game::RotateTyre>()->Speed = 1.5f; };
    using engine::Quaternion;
    for (int fps : {30, 60}) {
        // At 30 fps one frame turns 1 degree, more than the 0.5 allowed, so a spinner that skipped
        // its first frame would fail.
        EXPECT_NEAR(Quaternion::Angle(turned(rotate, fps), Quaternion::Euler(30, 0, 0)), 0, 0.5f) << fps;
        EXPECT_NEAR(Quaternion::Angle(turned(rotatey, fps), Quaternion::Euler(0, 30, 0)), 0, 0.5f) << fps;
    }
    // The tyre turns 1.5 degrees a frame about x: 45 at 30 fps, 90 at 60 fps.
    EXPECT_NEAR(Quaternion::Angle(turned(tyre, 30), Quaternion::Euler(45, 0, 0)), 0, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(turned(tyre, 60), Quaternion::Euler(90, 0, 0)), 0, 0.5f);
}

}  // namespace
