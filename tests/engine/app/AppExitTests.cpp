// How a run ends when its input is bad or its progress cannot be kept: usage and status 2 for a bad command
// line, status 1 with a message when the preferences could not be saved.
#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Makes progress the way a level does: it stores a preference as it wakes.
class ProgressMaker : public engine::Behaviour {
    BT_OBJECT(ProgressMaker, engine::Behaviour)
public:
    void Awake() override { engine::PlayerPrefs::SetInt("UnLockedLevels", 2); }
};

class AppExit : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = (fs::temp_directory_path() / "brawltown-tests" /
               (std::string("AppExit.") + info->name() + "." + std::to_string(::getpid())))
                  .string();
        fs::remove_all(dir);
        Write("content/settings.json", R"({"scenes": ["Main"]})");
        Write("content/scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "ProgressMaker"}]}]})");
    }
    void TearDown() override {
        engine::Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
        fs::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = fs::path(dir) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    // Runs with the test content; returns the status, stderr in `err`.
    int Run(std::vector<std::string> extra, std::string dataDir = "") {
        std::vector<std::string> args = {"--headless", "--frames", "2", "--content", dir + "/content",
                                         "--data-dir", dataDir.empty() ? dir + "/data" : dataDir};
        args.insert(args.end(), extra.begin(), extra.end());
        ::testing::internal::CaptureStderr();
        int code = engine::RunApp(args, [] { engine::Register<ProgressMaker>(); });
        err = ::testing::internal::GetCapturedStderr();
        return code;
    }
    std::string dir, err;
};

TEST_F(AppExit, BadStartInputPrintsTheUsage) {
    Write("bad-input.json", R"([{"t": 1e999, "key": "Space", "down": true}])");
    const std::vector<std::string> cases[] = {
        {"--scene", "NoSuch"},
        {"--input", dir + "/bad-input.json"},
        {"--input", dir + "/missing.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c), 2) << c[1];
        EXPECT_NE(err.find("usage: brawltown"), std::string::npos) << c[1] << ": " << err;
    }
}

TEST_F(AppExit, ARunWhoseProgressCannotBeSavedFails) {
    EXPECT_EQ(Run({}), 0) << err;
    Write("not-a-folder", "x");
    EXPECT_EQ(Run({}, dir + "/not-a-folder"), 1);
    EXPECT_NE(err.find("your progress could not be saved"), std::string::npos) << err;
}

}  // namespace
