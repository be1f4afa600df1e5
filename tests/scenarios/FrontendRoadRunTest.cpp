// The game as a player starts it: `brawltown --headless` from build index 0 (the service start-up chain,
// which opens the splash), driven by a scripted input file and checked through the --dump written at exit: a
// returning player's road through the menu, character selection and level selection to slot 2; a new player's
// road through the story, the menu and the opening dialogue to the intro level; a corrupt preference file; and
// stored values out of range.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/EngineFixture.h"

namespace {

class FrontendRoadRun : public bt_test::EngineFixture {
  protected:
    // Runs the game binary offline (the service URL points at a closed port); returns its exit status and
    // collects what it printed.
    int Run(const std::string& args, std::string& out) {
        const std::string cmd = "BRAWLTOWN_SERVICES_URL=http://127.0.0.1:9 " + std::string(BT_BUILD_DIR) +
                                "/brawltown --headless " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        const int status = pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(FrontendRoadRun, AReturningPlayerGoesFromTheSplashToSlotTwoAndBackToTheMenu) {
    const std::string data = dataDir + "/player";
    std::filesystem::create_directories(data);
    std::ofstream(data + "/prefs.json") << R"({"IsIntroDone": 2, "TotalScore": 1200, "SoundBool": 0})";
    const std::string script = dataDir + "/road.json";
    std::ofstream(script) << R"([
        {"t": 12.0, "press": "/Canvas/Play"},
        {"t": 13.0, "press": "/Canvas/Select"},
        {"t": 14.0, "press": "/Canvas/Slots/Slot2/2"},
        {"t": 14.5, "press": "/Canvas/NextBtn"}
    ])";
    const std::string dump = dataDir + "/dump.json";
    std::string out;
    ASSERT_EQ(Run(fmt::format("--data-dir {} --input {} --seconds 17 --dump {}", data, script, dump), out), 0)
        << out;
    nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
    // Slot 2 was entered: the loading screen is counting towards its level.
    EXPECT_EQ(state["scene"], "Loading") << out;
    EXPECT_EQ(state["prefs"]["ClickedLevel"], 2);
    EXPECT_EQ(state["prefs"]["SelectedChar"], 1);
    EXPECT_EQ(state["prefs"]["SoundBool"], 0);  // the player's setting survived the splash
    EXPECT_EQ(state["prefs"]["TotalScore"], 1200);

    // The whole road: the loading screen opens slot 2's level.
    out.clear();
    ASSERT_EQ(Run(fmt::format("--data-dir {} --input {} --seconds 23 --dump {}", data, script, dump), out), 0)
        << out;
    state = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(state["scene"], "Level2") << out;
    EXPECT_EQ(out.find("no scene named"), std::string::npos) << out;
}

TEST_F(FrontendRoadRun, ACorruptPreferenceFileIsKeptAsideAndTheGameStartsAsAFirstRun) {
    const std::string data = dataDir + "/player";
    std::filesystem::create_directories(data);
    std::ofstream(data + "/prefs.json") << "{\"TotalScore\": 12";  // cut off mid-write by an older build
    const std::string dump = dataDir + "/dump.json";
    std::string out;
    ASSERT_EQ(Run(fmt::format("--data-dir {} --seconds 13 --dump {}", data, dump), out), 0) << out;
    nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(state["scene"], "story") << out;
    EXPECT_EQ(state["prefs"]["IsIntroDone"], 0);
    EXPECT_EQ(state["prefs"]["SoundBool"], 1);
    EXPECT_TRUE(std::filesystem::exists(data + "/prefs.json.corrupt")) << out;
    EXPECT_NE(out.find("is corrupt"), std::string::npos) << out;
}

TEST_F(FrontendRoadRun, StoredValuesOutOfRangeAreClampedOnTheRoadToALevel) {
    const std::string data = dataDir + "/player";
    std::filesystem::create_directories(data);
    std::ofstream(data + "/prefs.json")
        << R"({"IsIntroDone": 2, "UnLockedLevels": 99, "ClickedLevel": -3, "SelectedChar": 42, "TotalScore": 10})";
    const std::string script = dataDir + "/road.json";
    std::ofstream(script) << R"([
        {"t": 12.0, "press": "/Canvas/Play"},
        {"t": 13.0, "press": "/Canvas/Select"},
        {"t": 14.0, "press": "/Canvas/NextBtn"}
    ])";
    const std::string dump = dataDir + "/dump.json";
    std::string out;
    ASSERT_EQ(Run(fmt::format("--data-dir {} --input {} --seconds 15 --dump {}", data, script, dump), out), 0)
        << out;
    nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(state["scene"], "Loading") << out;
    EXPECT_EQ(state["prefs"]["SelectedChar"], 9);
    EXPECT_EQ(state["prefs"]["UnLockedLevels"], 25);
    EXPECT_EQ(state["prefs"]["ClickedLevel"], 25);  // the newest open slot is the one offered
}

TEST_F(FrontendRoadRun, ANewPlayerGoesFromBuildIndexZeroThroughTheStoryAndTheOpeningDialogueToTheIntroLevel) {
    const std::string data = dataDir + "/player";
    std::filesystem::create_directories(data);
    const std::string script = dataDir + "/road.json";
    // The continue button shows once the boss's text is typed; presses before that find it hidden.
    std::ofstream(script) << R"([
        {"t": 13.0, "press": "/Canvas/Skip"},
        {"t": 21.0, "press": "/Canvas/Play"},
        {"t": 27.0, "press": "/Canvas/BossPopUp1/Outline/BossContinueBtn1"},
        {"t": 28.0, "press": "/Canvas/BossPopUp1/Outline/BossContinueBtn1"},
        {"t": 29.0, "press": "/Canvas/BossPopUp1/Outline/BossContinueBtn1"}
    ])";
    const std::string dump = dataDir + "/dump.json";
    std::string out;
    ASSERT_EQ(Run(fmt::format("--data-dir {} --input {} --seconds 37 --dump {}", data, script, dump), out), 0)
        << out;
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(state["scene"], "IntroLevel") << out;
    EXPECT_EQ(state["prefs"]["IsIntroDone"], 0);
    EXPECT_EQ(state["prefs"]["Player9Buyed"], 1);  // the menu was passed on the way
}

}  // namespace
