// The content switches of the brawltown command line: --content, --check-content and the components in
// --dump.
#include "tests/engine/data/ContentFixture.h"

#include "engine/app/App.h"

#include <sys/wait.h>

#include <cstdlib>

using nlohmann::json;

namespace datatest {
namespace {

// Runs the whole application in-process with command line arguments against a small content folder
// of its own, and judges it by exit code, captured output and the dump file. Each test writes its
// files first and then calls Run, which adds the common arguments and registers the test
// components. The last test is separate: it starts the built game as a child process on the
// content it ships with.
class ContentApp : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep the folder apart from those of other tests and of test
        // processes running at the same time.
        dir = (std::filesystem::temp_directory_path() / "brawltown-tests" /
               (std::string("ContentApp.") + info->name() + "." + std::to_string(::getpid())))
                  .string();
        // Process ids are reused, so a folder left by an aborted run could still be here and mix
        // its files into this test.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/content/scenes");
        // Main is the scene to start with and Player the one declared tag, which is why Hero
        // counts as an unknown tag below.
        Write("settings.json", R"({"scenes": ["Main"], "tags": ["Player"]})");
    }
    void TearDown() override {
        // The data path is shared by the whole process. It is pointed back at the source tree's
        // content because the folder used here is deleted next.
        engine::Application::SetDataPath(std::string(BT_SOURCE_DIR) + "/content");
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(dir) / "content" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    int Run(std::vector<std::string> extra) {
        // Common to every run: no window, and both content and saved data inside the private
        // folder. The test's own switches follow.
        std::vector<std::string> args = {"--headless", "--content", dir + "/content", "--data-dir",
                                         dir + "/data"};
        args.insert(args.end(), extra.begin(), extra.end());
        // The callback registers the two component types the scenes here use; without it Marker
        // and Everything would be unknown to the application.
        return engine::RunApp(args, [] {
            engine::Register<Marker>();
            engine::Register<Everything>();
        });
    }
    std::string dir;
};

TEST_F(ContentApp, CheckContentReportsEveryProblemAndFails) {
    Write("scenes/Main.json",
          R"({"objects": [{"name": "A", "tag": "Hero", "components": [{"type": "Nope"}]}]})");
    // No scene refers to Box, so its problem shows up only if the check visits prefab files by
    // themselves.
    Write("prefabs/Box.json", R"({"components": [{"type": "Marker", "id": "one"}]})");
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    int code = Run({"--check-content"});
    std::string err = ::testing::internal::GetCapturedStderr();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("scenes/Main.json: object \"/A\", field \"tag\": \"Hero\" is not a tag"),
              std::string::npos)
        << err;
    EXPECT_NE(
        err.find(
            "scenes/Main.json: object \"/A\", field \"components[0].type\": unknown component type \"Nope\""),
        std::string::npos)
        << err;
    EXPECT_NE(
        err.find("prefabs/Box.json: object \"/Box\", field \"Marker.id\": expected an integer, got a string"),
        std::string::npos)
        << err;
    // Three in all: the tag and the component type in Main, and the id in Box.
    EXPECT_NE(out.find("content check: 3 problems"), std::string::npos) << out;
}

TEST_F(ContentApp, CheckContentPassesCleanContent) {
    Write("scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Marker"}]}]})");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"--check-content"}), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("content check: no problems"), std::string::npos);
}

TEST_F(ContentApp, BrokenSettingsStopTheGame) {
    Write("settings.json", R"({"scenes": "Main"})");
    ::testing::internal::CaptureStderr();
    // The frame limit makes the run end by itself if the settings were accepted by mistake, so the
    // test would fail instead of hanging.
    EXPECT_EQ(Run({"--frames", "1"}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("field \"scenes\": expected an array"),
              std::string::npos);
}

TEST_F(ContentApp, DumpListsComponentsWithTheirFields) {
    Write("scenes/Main.json", R"({"objects": [
        {"name": "Hero", "tag": "Player",
         "components": [{"type": "Marker", "id": 4}, {"type": "Everything", "obj": "/Hero", "mode": "Run"}]}]})");
    std::string dumpFile = dir + "/dump.json";
    ASSERT_EQ(Run({"--frames", "2", "--dump", dumpFile}), 0);
    std::ifstream in(dumpFile);
    json dump = json::parse(in);
    EXPECT_EQ(dump["scene"], "Main");
    // Stays null when no object has the path, which the is_object assertion below turns into a
    // failure showing the whole dump.
    json hero;
    for (auto& o : dump["objects"])
        if (o["path"] == "/Hero") hero = o;
    ASSERT_TRUE(hero.is_object()) << dump.dump(1);
    ASSERT_EQ(hero["components"].size(), 2u);
    // Compared as a whole, so the dump has to include enabled even though the scene never sets it,
    // and nothing beyond these three entries.
    EXPECT_EQ(hero["components"][0], json({{"type", "Marker"}, {"enabled", true}, {"id", 4}}));
    EXPECT_EQ(hero["components"][1]["obj"], "/Hero");
    EXPECT_EQ(hero["components"][1]["mode"], "Run");
}

// The content shipped with the game, checked by the game itself (every engine and game component registered).
TEST(ProjectContent, PassesTheContentCheck) {
    // popen captures standard output only, so the error stream is merged into it to get the
    // reported problems into the failure text.
    std::string cmd = std::string(BT_BUILD_DIR) + "/brawltown --headless --check-content 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    // The exit status has a meaning only if the process ended normally and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
}

}  // namespace
}  // namespace datatest
