// The whole first-run road with the real screens, as a new player meets it: the game started at build index
// 0 (the service start-up chain, offline), the splash, the story skipped through the loading screen, the
// menu, the opening dialogue, the intro level and its results, character selection, level selection, slot 1
// with the first chapter's dialogue, "Level1" through the loading screen, its results (paid and unlocked), and
// a lost level's "Retry". Only the fights themselves are left out: the intro level's end, the level's win and
// its way out of a loss are called as the level calls them (the level scenarios play those parts).
#include <cstdlib>
#include <functional>

#include "engine/ui/Button.h"
#include "frontend/screens/AllPopUps.h"
#include "frontend/screens/Loading.h"
#include "gameplay/hud/IntroHelpManager.h"
#include "gameplay/player/PlayerController.h"
#include "tests/scenarios/FrontendRig.h"

using engine::PlayerPrefs;

namespace {

class FirstRunRoad : public bt_test::FrontendScenario {
  protected:
    void SetUp() override {
        setenv("BRAWLTOWN_SERVICES_URL", "http://127.0.0.1:9", 1);  // no network: the chain goes straight on
        FrontendScenario::SetUp();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        FrontendScenario::TearDown();
        unsetenv("BRAWLTOWN_SERVICES_URL");
    }
    // Frames until the active scene is `scene`, at most `limit` seconds, and one more for its objects to
    // start; true when it is.
    bool ReachScene(const std::string& scene, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60) && Scene() != scene; ++i) Frames(1);
        if (Scene() != scene) return false;
        Frames(1);
        return Scene() == scene;
    }
    // Frames until `shown` is on screen, at most `limit` seconds, then a click on it.
    bool ClickWhenShown(const engine::Ref<engine::GameObject>& shown, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !(shown && shown->activeInHierarchy()); ++i) Frames(1);
        if (!shown || !shown->activeInHierarchy()) return false;
        auto* button = shown->GetComponent<engine::Button>();
        if (!button) return false;
        button->Press();
        Frames(1);
        return true;
    }
    static game::AllPopUps* Dialogue() {
        auto* go = Find("AllPopUps");
        return go ? go->GetComponent<game::AllPopUps>() : nullptr;
    }
};

TEST_F(FirstRunRoad, FromBuildIndexZeroThroughTheIntroToTheFirstLevelAndItsResults) {
    ASSERT_TRUE(Open(engine::SceneManager::SceneNameAt(0)));
    ASSERT_TRUE(ReachScene("Splash", 10)) << Scene();
    EXPECT_EQ(Key("IsIntroDone"), 0);
    EXPECT_EQ(Key("SoundBool"), 1);

    // A first run: the story, skipped, leads to the menu through the loading screen.
    ASSERT_TRUE(ReachScene("story", 11.5f)) << Scene();
    Seconds(2);
    Press("/Canvas/Skip");
    ASSERT_TRUE(ReachScene("Loading", 2)) << Scene();
    EXPECT_EQ(game::Loading::LevelToLoad(), "Menu");
    ASSERT_TRUE(ReachScene("Menu", 6)) << Scene();

    // "Play" before the intro level is won: the boss's bubble, then the intro level.
    Press("/Canvas/Play");
    ASSERT_TRUE(ReachScene("AllPopUpScene", 1)) << Scene();
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_FALSE(Dialogue()->FirstAssistantPopup1->activeInHierarchy());  // only the opening chain
    ASSERT_TRUE(ClickWhenShown(Dialogue()->BossContinueBtn1, 12));
    ASSERT_TRUE(ReachScene("Loading", 1)) << Scene();
    EXPECT_EQ(game::Loading::LevelToLoad(), "IntroLevel");
    ASSERT_TRUE(ReachScene("IntroLevel", 6)) << Scene();
    EXPECT_EQ(Key("IsIntroDone"), 0);

    // The tutorial's end (its final shot) leads to the intro's results: the intro counts as won.
    Frames(2);
    auto* help = Find("IntroHelp")->GetComponent<game::IntroHelpManager>();
    ASSERT_NE(help, nullptr);
    help->CallWellDone();
    ASSERT_TRUE(ReachScene("LevelComplete", 3)) << Scene();
    EXPECT_EQ(Key("IsIntroDone"), 1);
    EXPECT_EQ(Key("TotalScore"), 1500);
    EXPECT_TRUE(Shown("/Canvas/WellDone"));
    Seconds(2);
    Press("/Canvas/Next");
    ASSERT_TRUE(ReachScene("CharSel", 1)) << Scene();

    // Character selection: every character is owned after the menu's first visit; the shown one is chosen.
    Press("/Canvas/Next");
    Press("/Canvas/Select");
    ASSERT_TRUE(ReachScene("LevelSelectionNew", 1)) << Scene();
    EXPECT_EQ(Key("SelectedChar"), 2);

    // Slot 1 with the intro won: the first chapter's dialogue, then "Level1" through the loading screen.
    Press("/Canvas/Slots/Slot1/1");
    Press("/Canvas/NextBtn");
    EXPECT_EQ(Key("ClickedLevel"), 1);
    EXPECT_EQ(game::Loading::LevelToLoad(), "AllPopUpScene");
    ASSERT_TRUE(ReachScene("AllPopUpScene", 6.7f)) << Scene();
    EXPECT_EQ(Key("IsIntroDone"), 2);
    ASSERT_TRUE(ClickWhenShown(Dialogue()->FirstAsstContinue1, 12));
    ASSERT_TRUE(ClickWhenShown(Dialogue()->BigManContinue1, 14));
    ASSERT_TRUE(ClickWhenShown(Dialogue()->FirstAsstContinue2, 12));
    ASSERT_TRUE(ReachScene("Loading", 1)) << Scene();
    EXPECT_EQ(game::Loading::LevelToLoad(), "Level1");
    ASSERT_TRUE(ReachScene("Level1", 6)) << Scene();

    // The level won. The first run opened every slot, so slot 1 is not the newest one: the replay reward.
    ASSERT_TRUE(game::PlayerController::Instance());
    game::PlayerController::Instance()->CallLevelComplete();
    ASSERT_TRUE(ReachScene("Levelcomplete", 1)) << Scene();
    EXPECT_EQ(Key("TotalScore"), 1500 + 1500);
    EXPECT_EQ(Key("UnLockedLevels"), 25);
}

TEST_F(FirstRunRoad, AReturningPlayerClearsTheNewestSlotThenLosesTheNextAndRetries) {
    SetKey("IsIntroDone", 2);
    SetKey("UnLockedLevels", 1);
    SetKey("TotalScore", 100);
    SetKey("SelectedChar", 3);
    ASSERT_TRUE(Open("Splash"));
    ASSERT_TRUE(ReachScene("Menu", 11.5f)) << Scene();
    Press("/Canvas/Play");
    ASSERT_TRUE(ReachScene("CharSel", 1)) << Scene();
    Press("/Canvas/Select");
    ASSERT_TRUE(ReachScene("LevelSelectionNew", 1)) << Scene();
    EXPECT_EQ(Key("SelectedChar"), 3);
    EXPECT_FALSE(Shown("/Canvas/Slots/Slot2/2"));  // only the first slot is open

    Press("/Canvas/Slots/Slot1/1");
    Press("/Canvas/NextBtn");
    EXPECT_EQ(game::Loading::LevelToLoad(), "Level1");
    ASSERT_TRUE(ReachScene("Loading", 1)) << Scene();
    ASSERT_TRUE(ReachScene("Level1", 6)) << Scene();

    // The newest slot cleared: 7,000 paid and slot 2 opened; "Next" leads back to character selection.
    ASSERT_TRUE(game::PlayerController::Instance());
    game::PlayerController::Instance()->CallLevelComplete();
    ASSERT_TRUE(ReachScene("Levelcomplete", 1)) << Scene();
    EXPECT_EQ(Key("TotalScore"), 7100);
    EXPECT_EQ(Key("UnLockedLevels"), 2);
    Seconds(2.5f);
    EXPECT_EQ(TextAt("/Canvas/Coins/Amount"), "7100");
    Press("/Canvas/Next");
    ASSERT_TRUE(ReachScene("CharSel", 1)) << Scene();
    Press("/Canvas/Select");
    ASSERT_TRUE(ReachScene("LevelSelectionNew", 1)) << Scene();
    EXPECT_EQ(Key("ClickedLevel"), 2);  // the newest slot is chosen
    EXPECT_TRUE(Shown("/Canvas/Slots/Slot2/2"));
    // With two slots open the envelope help covers the slots once.
    ASSERT_TRUE(Shown("/Canvas/EnvelopeHelp"));
    Press("/Canvas/EnvelopeHelp/Frame/Close");

    // Slot 1 again, lost this time: "Retry" enters the same slot through the loading screen, paying nothing.
    Press("/Canvas/Slots/Slot1/1");
    Press("/Canvas/NextBtn");
    EXPECT_EQ(Key("ClickedLevel"), 1);
    EXPECT_EQ(game::Loading::LevelToLoad(), "Level1");
    ASSERT_TRUE(ReachScene("Loading", 1)) << Scene();
    ASSERT_TRUE(ReachScene("Level1", 7)) << Scene();
    // The level's way out of a loss (its revive popup's "Close") belongs to the level.
    engine::SceneManager::LoadScene("LevelFail");
    ASSERT_TRUE(ReachScene("LevelFail", 1)) << Scene();
    Seconds(2);
    Press("/Canvas/Retry");
    EXPECT_EQ(game::Loading::LevelToLoad(), "Level1");
    ASSERT_TRUE(ReachScene("Loading", 1)) << Scene();
    ASSERT_TRUE(ReachScene("Level1", 6)) << Scene();
    EXPECT_EQ(Key("TotalScore"), 7100);
    EXPECT_EQ(Key("ClickedLevel"), 1);
}

}  // namespace
