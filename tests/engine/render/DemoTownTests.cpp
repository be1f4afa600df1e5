// The demo town block (the scene render_bench measures) renders offscreen into a full, non-blank frame.
#include "bench/DemoTown.h"
#include "engine/anim/AnimModule.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

class DemoTownTest : public rendertest::OffscreenFixture {};

TEST_F(DemoTownTest, RendersAFullFrameWithHudAndRadar) {
    RegisterAnimModule();
    demotown::Town town;
    town.Build();
    Frames(30);
    Render(1280, 720);

    // Not blank: many distinct colours over the frame, and no large part of it is the clear colour.
    std::set<int> colours;
    int black = 0;
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 7) {
            const rendertest::Pixel p = At(x, y);
            colours.insert((p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8));
            black += p.r + p.g + p.b < 15;
        }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_LT(black, 200);

    // The HUD's health bar (top left) and the radar viewport's dark green (top right) are there.
    const rendertest::Pixel health = At(60, 720 - 37);
    EXPECT_GT(health.r, 180);
    EXPECT_LT(health.g, 80);
    const rendertest::Pixel radar = At(static_cast<int>(0.81f * 1280), static_cast<int>(0.97f * 720));
    EXPECT_LT(radar.r, 80);
    EXPECT_GT(radar.g, radar.r);

    // Hundreds of primitives, a handful of draw calls.
    const RenderStats& st = RenderSystem::Get().stats();
    EXPECT_GT(st.meshInstances, 300);
    EXPECT_LT(st.drawCalls, 150);

    // The figures took their poses from their animators.
    GameObject* hero = GameObject::Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetComponent<FigurePose>()->pose(), FigurePoseKind::Punch);
    EXPECT_EQ(GameObject::Find("Downed")->GetComponent<FigurePose>()->pose(), FigurePoseKind::Dead);
}
