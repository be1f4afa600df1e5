// Level1 and the effects components: the level asks for 60 frames a second, and its town is drawn piece by
// piece (the renderer already instances the town's boxes into a dozen draws; merging it measured no better, see
// render_bench --merge), so every building keeps its own renderer and collider.
#include "tests/EngineFixture.h"
#include "tests/scenarios/GameModules.h"

#include "engine/core/Application.h"
#include "engine/data/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/effects/DeveloperControls.h"

namespace {

class Level1EffectsScenario : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        engine::Application::targetFrameRate = -1;
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
    }
    void TearDown() override {
        engine::Application::targetFrameRate = -1;
        EngineFixture::TearDown();
    }
};

TEST_F(Level1EffectsScenario, LevelRunsAtSixtyFramesWithItsTownDrawnAsBuilt) {
    ASSERT_TRUE(eng().LoadSceneNow("Level1"));
    Frames(5);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    auto* hud = engine::FindObjectOfType<game::FPSHUD>();
    EXPECT_EQ(hud, nullptr);  // switched itself off: it has no text to show

    engine::GameObject* building = engine::GameObject::Find("/Town/Buildings/Building3");
    ASSERT_TRUE(building);
    EXPECT_TRUE(building->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(building->GetComponent<engine::BoxCollider>()->enabled());
}

}  // namespace
