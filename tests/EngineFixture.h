// Shared test fixture: a fresh engine, an empty preference store in a temporary data folder, a fixed random seed
// and a log capture. Scenario tests build a small scene, drive frames and assert on objects and keys.
#pragma once

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bt_test {

// Collects log lines while alive (and still forwards errors to stderr for diagnosis).
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Debug::SetSink([this](engine::LogLevel l, std::string_view t) {
            lines.push_back({l, std::string(t)});
        });
    }
    ~LogCapture() { engine::Debug::SetSink(previous_); }
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    int Count(engine::LogLevel l) const {
        int n = 0;
        for (auto& x : lines) n += x.level == l;
        return n;
    }
    bool Contains(std::string_view needle, engine::LogLevel l) const {
        for (auto& x : lines)
            if (x.level == l && x.text.find(needle) != std::string::npos) return true;
        return false;
    }
    bool Contains(std::string_view needle) const {
        for (auto& x : lines)
            if (x.text.find(needle) != std::string::npos) return true;
        return false;
    }
    void Clear() { lines.clear(); }

private:
    engine::Debug::Sink previous_;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = (fs::temp_directory_path() / "brawltown-tests" /
                   (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid())))
                      .string();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir);
        engine::Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
        engine::Application::isHeadless = true;
        engine::Random::InitState(1234);
        engine::RegisterEngineModules();
        engine_ = std::make_unique<engine::Engine>();
        engine::PlayerPrefs::Load();
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir);
    }
    // Frames of 1/60 s unless told otherwise.
    void Frames(int n, float dt = 1.0f / 60.0f) { engine_->RunFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60.0f) { engine_->RunSeconds(s, dt); }
    engine::Engine& eng() { return *engine_; }

    std::string dataDir;
    LogCapture log;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bt_test
