// Shared pieces of the render tests: one offscreen graphics context per test process (SDL's offscreen driver
// on Mesa; contexts are process-wide) attached to each test's engine, and pixel reads of a rendered frame.
#pragma once

#include "engine/core/Application.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "tests/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace rendertest {

struct Pixel {
    int r, g, b, a;
};

class OffscreenFixture : public bt_test::EngineFixture {
  protected:
    static void SetUpTestSuite() {
        // Created once and kept to the end of the process: it outlives the engines of the single tests.
        if (!context) {
            engine::GraphicsOptions o;
            o.mode = engine::GraphicsMode::Offscreen;
            context = new engine::GraphicsContext(o);
        }
    }
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterRenderModule();
        engine::RenderSystem::Get().Attach(*context);
    }
    void TearDown() override {
        engine::RenderSystem::Get().Detach();
        EngineFixture::TearDown();
    }
    void Render(int w = 320, int h = 180) {
        width = w;
        height = h;
        pixels = engine::RenderSystem::Get().RenderToPixels(w, h);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h * 4);
        // BT_RENDER_TEST_DUMP=dir keeps every frame a test renders, to look at when a pixel check fails.
        if (const char* dir = std::getenv("BT_RENDER_TEST_DUMP")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            engine::WritePng(std::string(dir) + "/" + info->name() + "-" + std::to_string(++dumped) + ".png",
                             w, h, pixels);
        }
    }
    // Pixel (x, y) of the last frame, origin bottom-left.
    Pixel At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    static inline engine::GraphicsContext* context = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, dumped = 0;
};

}  // namespace rendertest
