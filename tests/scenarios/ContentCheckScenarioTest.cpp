// brawltown --check-content over a small broken game content folder: a button bound to an action the HUD has
// no handler for, a button bound to a method the HUD does not register, and an animation event no component
// of its object receives, and a broken character table. Each is reported with its file, object and name; a
// game that loads the unknown action still runs, with a warning.
#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "gameplay/RegisterGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds the JSON of one button whose click calls `method` on the canvas's UiManager with `arg`.
// Both texts go in unescaped, so they must not contain quotes or backslashes.
std::string ButtonBoundTo(const char* name, const char* method, const char* arg) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "RectTransform"}, {"type": "Button",
        "onClick": [{"target": "/Canvas", "component": "UiManager", "method": ")" +
           method + R"(", "arg": ")" + arg + R"(", "hasArg": true}]}]})";
}

class ContentCheckScenario : public ::testing::Test {
  protected:
    // The folder name joins the test's name and the process number, so tests running side by side
    // do not write into each other's content. Anything left there under the same name is removed
    // first.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = (fs::temp_directory_path() / "brawltown-tests" /
               (std::string("ContentCheck.") + info->name() + "." + std::to_string(::getpid())))
                  .string();
        fs::remove_all(dir);
        Write("settings.json", R"({"scenes": ["Broken", "Loose"], "tags": ["Player"]})");
        // Three faults in four entries: 12 is outside 1 to 9, "Alto" is not an accepted voice, and
        // 3 appears twice, which is reported at the second entry, index 3.
        Write("characters.json",
              R"({"characters": [{"number": 12, "voice": "Male"}, {"number": 2, "voice": "Alto"},
            {"number": 3}, {"number": 3}]})");
        // The event calls "Hti", and the Hero object below carries nothing but an Animator, so no
        // component of it receives the call.
        Write("animators/Hero.json", R"({"layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Hti"}]}]}]})");
        // Fly has a registered method with an unknown action, and Ghost a method that is not
        // registered, so its argument does not matter. Kick is right in both and must not be
        // reported.
        Write("scenes/Broken.json", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiManager"}], "children": [)" +
                                        ButtonBoundTo("Fly", "ButtonActions", "Fly") + ", " +
                                        ButtonBoundTo("Ghost", "ButtonAction", "Punch") + ", " +
                                        ButtonBoundTo("Kick", "ButtonActions", "Kick") + R"(]},
            {"name": "Hero", "components": [{"type": "Animator", "controller": "Hero"}]}]})");
        // Holds just the unknown action, so that this scene can also be played in the second test.
        Write("scenes/Loose.json", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiManager"}], "children": [)" +
                                       ButtonBoundTo("Fly", "ButtonActions", "Fly") + "]}]}");
    }
    void TearDown() override {
        // Each run points the application at the temporary content, so the path goes back to the
        // source tree's content for the tests that follow, before the folder is deleted.
        engine::Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
        fs::remove_all(dir);
    }
    // `rel` is taken below the content folder; missing parent folders are created and an existing
    // file is replaced.
    void Write(const std::string& rel, const std::string& text) {
        const fs::path p = fs::path(dir) / "content" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    // Starts the whole application in this process with the temporary content and data folders,
    // adds `extra` after the common arguments and returns the exit code.
    int Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--content", dir + "/content", "--data-dir",
                                         dir + "/data"};
        args.insert(args.end(), extra.begin(), extra.end());
        return engine::RunApp(args, game::RegisterGame);
    }
    std::string dir;
};

TEST_F(ContentCheckScenario, ReportsAnUnknownActionAnUnregisteredMethodAndAnUnreceivedEvent) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // The problems are read from the error stream and the summary from standard output, so both
    // are captured around the run.
    const int code = Run({"--check-content"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    // Each entry is looked for as a part of the output, so a line may be given by its beginning
    // alone, and the order of the reports does not matter.
    for (const char* line : {
             "scenes/Broken.json: object \"/Canvas/Fly\", field \"Button.onClick[0].arg\": "
             "UiManager.ButtonActions "
             "has no handler for the action \"Fly\"",
             "scenes/Broken.json: object \"/Canvas/Ghost\", field \"Button.onClick[0].method\": UiManager "
             "registers "
             "no method \"ButtonAction\"",
             "scenes/Broken.json: object \"/Hero\", field \"Animator.controller\": the event \"Hti\" of "
             "state "
             "\"Idle\" in controller \"Hero\" calls a method that no component of \"Hero\" registers",
             "scenes/Loose.json: object \"/Canvas/Fly\", field \"Button.onClick[0].arg\"",
             "characters.json: object \"characters[0]\", field \"number\": 12 is not a character number 1..9",
             "characters.json: object \"characters[1]\", field \"voice\"",
             "characters.json: object \"characters[3]\", field \"number\": character 3 is listed twice",
         })
        EXPECT_NE(err.find(line), std::string::npos) << line << "\nnot in:\n" << err;
    EXPECT_EQ(err.find("\"/Canvas/Kick\""), std::string::npos) << err;  // a handled action is fine
    // Three problems in Broken, one in Loose and three in the character table make 7, so an extra
    // report would fail here even if every expected line is present.
    EXPECT_NE(out.find("content check: 7 problems"), std::string::npos) << out;
}

TEST_F(ContentCheckScenario, AGameLoadingAnUnknownActionRunsOnWithAWarning) {
    ::testing::internal::CaptureStderr();
    // The same button without --check-content: three frames are played and the exit code must be
    // 0.
    const int code = Run({"--scene", "Loose", "--frames", "3"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(err.find("has no handler for the action \"Fly\""), std::string::npos) << err;
    EXPECT_EQ(err.find("failed to load"), std::string::npos) << err;
}

}  // namespace
