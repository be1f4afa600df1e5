// The road through a level slot: level selection and the slot table with its dialogue gates, the won level's
// results (the payout table, the level-up popup, where "Next" leads) and the lost level's results ("Retry"
// through the slot table). Screens are driven by their buttons through scripted presses.
#include "engine/core/Time.h"
#include "frontend/levels/SlotTable.h"
#include "frontend/screens/Loading.h"
#include "gameplay/player/PlayerController.h"
#include "tests/scenarios/FrontendRig.h"

using engine::PlayerPrefs;
using game::Loading;

namespace {

// Base of the two results fixtures below as well, so whatever `SetUp` resets here is reset for the
// won-level and lost-level tests too.
class LevelRoad : public bt_test::FrontendScenario {
  protected:
    void SetUp() override {
        FrontendScenario::SetUp();
        // The name is held behind a static accessor and would outlive a test. Emptied here, a
        // scene name found later can only come from the test's own presses.
        Loading::LevelToLoad().clear();
    }
    // The number fills both places: 7 gives "/Canvas/Slots/Slot7/7", the button beside that slot's
    // "Lock" and "Marker".
    static std::string SlotButton(int k) { return fmt::format("/Canvas/Slots/Slot{}/{}", k, k); }
};

TEST_F(LevelRoad, FirstOpeningChoosesTheNewestSlotAndShowsEverySlotOpen) {
    // With the store emptied, the 25s expected below have to be written by opening the screen.
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(Open("LevelSelectionNew"));
    EXPECT_EQ(Key("UnLockedLevels"), 25);
    EXPECT_EQ(Key("ClickedLevel"), 25);
    // Every slot is open but its dialogue is still due: a gate at 0 sends its slot to
    // "AllPopUpScene" in the slot table.
    for (const char* k :
         {"secondAsstdone", "ThirdAsstdone", "FourthAsstdone", "BossAsst", "TempAd1", "TempAd2"})
        EXPECT_EQ(Key(k), 0) << k;
    for (int k = 1; k <= 25; ++k) {
        EXPECT_TRUE(Shown(SlotButton(k))) << k;
        EXPECT_FALSE(Shown(fmt::format("/Canvas/Slots/Slot{}/Lock", k))) << k;
        // Comparing with `k == 25` checks both sides at once: the marker shows on slot 25 and is
        // hidden on the other 24.
        EXPECT_EQ(Shown(fmt::format("/Canvas/Slots/Slot{}/Marker", k)), k == 25) << k;
    }
    EXPECT_EQ(TextAt("/Canvas/Info/Number"), "25");
    EXPECT_FALSE(Shown("/Canvas/EnvelopeHelp"));
}

TEST_F(LevelRoad, ASlotPressIsStoredAtOnceAndNextEntersItsSceneThroughLoading) {
    ASSERT_TRUE(Open("LevelSelectionNew"));
    Press(SlotButton(7));
    // Read before the test steps a frame; the number and the marker get one frame to follow.
    EXPECT_EQ(Key("ClickedLevel"), 7);
    Frames(1);
    EXPECT_EQ(TextAt("/Canvas/Info/Number"), "7");
    EXPECT_TRUE(Shown("/Canvas/Slots/Slot7/Marker"));
    EXPECT_FALSE(Shown("/Canvas/Slots/Slot25/Marker"));

    Press("/Canvas/NextBtn");
    // Slot and level numbers drift apart because assistant levels take slots of their own: slot 5
    // is "AssistantLevel1", so slot 7 is "Level6", and by slot 22 the level is "Level18".
    EXPECT_EQ(Loading::LevelToLoad(), "Level6");
    // The two waits bracket the delay before the scene change: still on the selection at 0.55 s,
    // on "Loading" by 0.65 s.
    Seconds(0.55f);
    EXPECT_EQ(Scene(), "LevelSelectionNew");
    Seconds(0.1f);
    EXPECT_EQ(Scene(), "Loading");
}

TEST_F(LevelRoad, TheChoiceIsFinalOnceNextWasPressed) {
    ASSERT_TRUE(Open("LevelSelectionNew"));
    Press(SlotButton(12));
    Press("/Canvas/NextBtn");
    Seconds(0.2f);
    // These presses fall 0.2 s after "Next", inside the delay before "Loading" opens, when the
    // buttons are still on screen. Slot 3 must replace neither the stored slot nor the scene to
    // load.
    Press(SlotButton(3));
    Press("/Canvas/NextBtn");
    EXPECT_EQ(Key("ClickedLevel"), 12);
    EXPECT_EQ(Loading::LevelToLoad(), "Level10");
    // That is 0.7 s after the first "Next" but only 0.5 s after the second. If the second press
    // restarted the delay, the selection would still be showing.
    Seconds(0.5f);
    EXPECT_EQ(Scene(), "Loading");
}

TEST_F(LevelRoad, SlotTableScenesAndDialogueGates) {
    struct Case {
        int slot;
        // Null for a slot tested without a gate; the loop then leaves all the gates open.
        const char* key;
        int value;
        const char* opens;
    };
    const Case cases[] = {
        {1, "IsIntroDone", 1, "AllPopUpScene"},
        {1, "IsIntroDone", 2, "Level1"},
        {2, nullptr, 0, "Level2"},
        {5, nullptr, 0, "AssistantLevel1"},
        {6, "secondAsstdone", 0, "AllPopUpScene"},
        {6, "secondAsstdone", 1, "Level5"},
        {11, "ThirdAsstdone", 0, "AllPopUpScene"},
        {16, "FourthAsstdone", 1, "Level13"},
        {21, "BossAsst", 0, "AllPopUpScene"},
        {22, nullptr, 0, "Level18"},
        {25, nullptr, 0, "BossLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("slot {} {}={}", c.slot, c.key ? c.key : "-", c.value));
        // Stored keys carry over from one row to the next, so all gates are opened first and only
        // the row's own key can close one. Without this, the 0 set for slot 6 would still be there
        // for the rows after it.
        for (const char* k : {"secondAsstdone", "ThirdAsstdone", "FourthAsstdone", "BossAsst"}) SetKey(k, 1);
        SetKey("IsIntroDone", 2);
        if (c.key) SetKey(c.key, c.value);
        EXPECT_EQ(game::SlotTable::Destination(c.slot), c.opens);
    }
    // 0 and 26 are the nearest values outside the slots 1 to 25; both give an empty scene name.
    EXPECT_EQ(game::SlotTable::Destination(0), "");
    EXPECT_EQ(game::SlotTable::Destination(26), "");
}

TEST_F(LevelRoad, AClosedGateEntersTheLevelItselfInABuildWithoutTheDialogueScene) {
    DropFromBuild("AllPopUpScene");
    SetKey("secondAsstdone", 0);
    // The same slot and gate value give "AllPopUpScene" in the table test; only the dropped scene
    // makes the difference.
    EXPECT_EQ(game::SlotTable::Destination(6), "Level5");
    EXPECT_EQ(Key("secondAsstdone"), 0);  // the dialogue is still due in a build that has it
}

TEST_F(LevelRoad, StoredSlotValuesOutOfRangeAreClamped) {
    SetKey("UnLockedLevels", 30);
    ASSERT_TRUE(Open("LevelSelectionNew"));
    EXPECT_EQ(Key("UnLockedLevels"), 25);
    EXPECT_EQ(Key("ClickedLevel"), 25);
    // A value written by hand (or an older build) must not pick a slot that does not exist.
    for (int bad : {0, -4, 99}) {
        // Written while the screen is already open, so the range has to hold for later reads too
        // and not just at opening. 0 and -4 show slot 1, 99 shows slot 25.
        SetKey("ClickedLevel", bad);
        Frames(2);
        EXPECT_EQ(TextAt("/Canvas/Info/Number"), bad > 25 ? "25" : "1") << bad;
    }
}

TEST_F(LevelRoad, EnvelopeHelpIsOfferedWithTwoOpenSlotsUntilDismissed) {
    SetKey("UnLockedLevels", 2);
    ASSERT_TRUE(Open("LevelSelectionNew"));
    EXPECT_TRUE(Shown("/Canvas/EnvelopeHelp"));
    // Already 1 while the help is still up, so it records the offer and not the dismissal.
    EXPECT_EQ(Key("TempForEnveHelp"), 1);
    // Slot 3 is the first one beyond the two open slots.
    EXPECT_FALSE(Shown(SlotButton(3)));
    Press("/Canvas/EnvelopeHelp/Frame/Close");
    EXPECT_FALSE(Shown("/Canvas/EnvelopeHelp"));
}

TEST_F(LevelRoad, BackButtonClicksAndTheBackKeyDoesNotBothOpenCharacterSelection) {
    ASSERT_TRUE(Open("LevelSelectionNew"));
    Audio().Clear();
    BackKey();
    EXPECT_EQ(Scene(), "CharSel");
    EXPECT_EQ(Played("Click"), 0u);
    ASSERT_TRUE(Open("LevelSelectionNew"));
    Press("/Canvas/BackBtn");
    Frames(1);
    EXPECT_EQ(Scene(), "CharSel");
    EXPECT_EQ(Played("Click"), 1u);
}

// ---- results of a won level

class LevelComplete : public LevelRoad {
  protected:
    // Stores the progress, then opens the results. The order matters because opening the scene
    // pays out at once from these keys. `coins` replaces the balance, so a test that wins
    // repeatedly must pass the current one back in.
    void Win(int clicked, int unlocked, int coins = 0, const char* scene = "Levelcomplete") {
        SetKey("IsIntroDone", 2);
        SetKey("ClickedLevel", clicked);
        SetKey("UnLockedLevels", unlocked);
        SetKey("TotalScore", coins);
        ASSERT_TRUE(Open(scene));
    }
    std::string Card(const char* text) { return TextAt(fmt::format("/Canvas/Card/{}", text)); }
};

TEST_F(LevelComplete, PayoutTableByFirstClearTierAndReplay) {
    struct Case {
        int clicked, unlocked;
        int reward, unlockedAfter;
        bool levelUp;
    };
    // Rows sit at the tier edges: a first clear (clicked equals unlocked) pays 7000 at slots 1 and
    // 9, 14000 at 10 and 18, 21000 at 19 and 24, and opens one more slot. A replay pays 1500 and
    // opens none. The level-up popup does not follow the first clear: it shows for the replay of 3
    // but not for the first clear of 10.
    const Case cases[] = {
        {9, 9, 7000, 10, true},     {1, 1, 7000, 2, false},    {10, 10, 14000, 11, false},
        {18, 18, 14000, 19, false}, {19, 19, 21000, 20, true}, {24, 24, 21000, 25, false},
        {3, 6, 1500, 6, true},      {2, 9, 1500, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("slot {} of {}", c.clicked, c.unlocked));
        // Counts add up across rows, and each row expects exactly one of each report.
        calls.clear();
        // Starting from 500 tells a reward that is added from one that overwrites the balance:
        // slot 9 must end at 7500, not 7000.
        Win(c.clicked, c.unlocked, 500);
        // The store is complete as soon as the scene is open; only the figures on screen take time
        // to count up.
        EXPECT_EQ(Key("UnLockedLevels"), c.unlockedAfter);
        EXPECT_EQ(Key("TotalScore"), 500 + c.reward);
        EXPECT_EQ(Key("CanShowPause"), 1);
        Seconds(1.55f);
        EXPECT_FALSE(Shown("/Canvas/LevelUp"));
        Seconds(0.1f);
        EXPECT_EQ(Shown("/Canvas/LevelUp"), c.levelUp);
        Seconds(1.0f);
        // The reward and the balance have counted up to their values, and the three lines add up to it.
        EXPECT_EQ(Card("LevelCash"), std::to_string(c.reward));
        EXPECT_EQ(TextAt("/Canvas/Coins/Amount"), std::to_string(500 + c.reward));
        EXPECT_EQ(std::stoi(Card("EnemiesText")) + std::stoi(Card("PropertyDamageText")) +
                      std::stoi(Card("SwagText")),
                  c.reward);
        EXPECT_EQ(calls["ShowAcheivments"], 1);
        EXPECT_EQ(calls["Level_Completed"], 1);
    }
}

TEST_F(LevelComplete, TheLastSlotPaysItsFirstClearOnceThoughItStaysTheNewestSlot) {
    // There is no slot 26 to open, so clicked equals unlocked after this win as well, and that
    // comparison alone cannot tell a replay. The balance runs 0, 21000, then 22500 and 24000 at
    // 1500 a replay.
    Win(25, 25);
    EXPECT_EQ(Key("TotalScore"), 21000);
    EXPECT_EQ(Key("UnLockedLevels"), 25);
    Win(25, 25, Key("TotalScore"));
    EXPECT_EQ(Key("TotalScore"), 22500);
    Win(25, 25, Key("TotalScore"));
    EXPECT_EQ(Key("TotalScore"), 24000);
}

TEST_F(LevelComplete, IntroLevelResultOnAFreshStore) {
    // Without a stored "IsIntroDone" the page shows the intro's result, with its own banner, and
    // moves the key to 1.
    PlayerPrefs::DeleteAll();
    SetKey("SoundBool", 1);
    ASSERT_TRUE(Open("LevelComplete"));
    EXPECT_EQ(Key("IsIntroDone"), 1);
    EXPECT_EQ(Key("UnLockedLevels"), 25);
    EXPECT_EQ(Key("TotalScore"), 1500);
    EXPECT_TRUE(Shown("/Canvas/WellDone"));
    EXPECT_FALSE(Shown("/Canvas/LevelCompleteBanner"));
    Seconds(2.0f);
    // The three lines add up to the 1500 paid: 400 + 600 + 500.
    EXPECT_EQ(Card("EnemiesText"), "400");
    EXPECT_EQ(Card("PropertyDamageText"), "600");
    EXPECT_EQ(Card("SwagText"), "500");
}

TEST_F(LevelComplete, StarsAndTheirSoundsComeOneByOneAndTheCashCountsUp) {
    Win(4, 4);
    Audio().Clear();
    EXPECT_FALSE(Shown("/Canvas/Stars/Star1"));
    EXPECT_TRUE(Shown("/Canvas/Next"));
    const float nextY = Find("/Canvas/Next")->transform().position().y;
    EXPECT_LT(nextY, 0);  // sliding in from below the screen
    Seconds(0.25f);
    EXPECT_TRUE(Shown("/Canvas/Stars/Star1"));
    EXPECT_TRUE(Shown("/Canvas/Stars/particle1"));
    EXPECT_FALSE(Shown("/Canvas/Stars/Star2"));
    const int rolling = std::stoi(Card("LevelCash"));
    EXPECT_LT(rolling, 7000);  // still counting
    Seconds(0.4f);
    EXPECT_TRUE(Shown("/Canvas/Stars/Star3"));
    // 1.35 s after the opening, each sound must have played exactly once.
    Seconds(0.7f);
    for (const char* clip : {"Star1", "Star2", "Star3", "LevelComplete"}) EXPECT_EQ(Played(clip), 1u) << clip;
    EXPECT_TRUE(Shown("/Canvas/Next"));
}

TEST_F(LevelComplete, NextLeadsOnByTheStoredProgress) {
    struct Case {
        int clicked, unlocked;
        const char* opens;
    };
    // Both rows that open "Kidnap1" leave "UnLockedLevels" at 6: the first clear of 5 raises it to
    // 6, the replay of 3 keeps it there. Slot 15 likewise ends at 16.
    for (const Case& c : {Case{5, 5, "Kidnap1"}, Case{3, 6, "Kidnap1"}, Case{15, 15, "Kidnap2"},
                          Case{25, 25, "CharSel"}, Case{7, 12, "CharSel"}}) {
        SCOPED_TRACE(c.opens);
        Win(c.clicked, c.unlocked);
        Seconds(1.7f);
        if (Shown("/Canvas/LevelUp")) {
            // The level-up popup covers the screen until its "ok".
            Press("/Canvas/Next");
            EXPECT_EQ(Scene(), "Levelcomplete");
            // The popup's "ok" appears later than the popup itself, so it needs this wait before
            // it can be pressed.
            Seconds(1.2f);
            Press("/Canvas/LevelUp/Frame/ok");
            Seconds(0.5f);
        }
        // Drops any sound made so far, so that the single click counted below belongs to the
        // "Next" that leads on.
        Audio().Clear();
        Press("/Canvas/Next");
        Frames(1);
        EXPECT_EQ(Scene(), c.opens);
        EXPECT_EQ(Played("Click"), 1u);
    }
}

TEST_F(LevelComplete, HomeShareAndStoreButtons) {
    // A replay of slot 2 with 9 open brings no level-up popup, so nothing covers the buttons.
    Win(2, 9);
    Seconds(2.0f);
    Press("/Canvas/Share");
    EXPECT_EQ(calls["NativeShare0"], 1);
    Press("/Canvas/FeaturedGame");
    EXPECT_EQ(engine::Application::openedURLs().back(), "market://details?id=com.brawltown.game");
    Press("/Canvas/MoreGames");
    EXPECT_EQ(engine::Application::openedURLs().back(), "market://search?q=pub:Brawltown");
    Press("/Canvas/Home");
    Frames(1);
    EXPECT_EQ(Scene(), "Menu");
}

TEST_F(LevelComplete, AWonLevelOpensTheResultsAndAPausedLevelDoesNotFreezeThem) {
    SetKey("SelectedChar", 1);
    SetKey("ClickedLevel", 1);
    SetKey("UnLockedLevels", 25);
    ASSERT_TRUE(Open("Level1"));
    ASSERT_TRUE(game::PlayerController::Instance());
    // Stands in for a level left paused. The results have to set the scale back to 1, or anything
    // timed by scaled time would stand still.
    engine::Time::SetTimeScale(0);
    game::PlayerController::Instance()->CallLevelComplete();
    Frames(2);
    ASSERT_EQ(Scene(), "Levelcomplete");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Seconds(1.0f);
    EXPECT_TRUE(Shown("/Canvas/Stars/Star3"));
}

TEST_F(LevelComplete, LevelUpOkPaysOncePerPopup) {
    SetKey("LevelUpCount", 4);
    Win(9, 9);
    Seconds(1.7f);
    ASSERT_TRUE(Shown("/Canvas/LevelUp"));
    EXPECT_FALSE(Shown("/Canvas/LevelUp/Frame/ok"));
    Seconds(1.2f);
    ASSERT_TRUE(Shown("/Canvas/LevelUp/Frame/ok"));
    EXPECT_EQ(TextAt("/Canvas/LevelUp/Frame/LevelUpNum"), "4");
    // Read after the level's own payout, so the difference below is the popup's 1000 alone.
    const int before = Key("TotalScore");
    Audio().Clear();
    Press("/Canvas/LevelUp/Frame/ok");
    // The popup is still closing at this point; a second press must neither pay again nor move the
    // count from 5 to 6.
    Press("/Canvas/LevelUp/Frame/ok");
    EXPECT_EQ(Key("TotalScore"), before + 1000);
    EXPECT_EQ(Key("LevelUpCount"), 5);
    EXPECT_EQ(Played("Click"), 0u);
    EXPECT_FALSE(Shown("/Canvas/LevelUp/Frame/RightMark"));
    Seconds(0.45f);
    EXPECT_FALSE(Shown("/Canvas/LevelUp"));
}

TEST_F(LevelComplete, FirstLevelUpShowsOne) {
    // With no stored count the popup starts at 1.
    PlayerPrefs::DeleteKey("LevelUpCount");
    Win(2, 2);
    Seconds(2.9f);
    EXPECT_EQ(TextAt("/Canvas/LevelUp/Frame/LevelUpNum"), "1");
}

// ---- results of a lost level

class LevelFail : public LevelRoad {};

TEST_F(LevelFail, RetryEntersTheSameSlotAgainThroughLoading) {
    struct Case {
        int introDone, clicked;
        const char* levelToLoad;
    };
    // With the intro not done, slot 4 is ignored and "IntroLevel" is entered. At 1 only slot 1 is
    // held back by the intro's dialogue, so slot 6 goes straight to "Level5".
    for (const Case& c : {Case{0, 4, "IntroLevel"}, Case{2, 22, "Level18"}, Case{2, 5, "AssistantLevel1"},
                          Case{2, 25, "BossLevel"}, Case{1, 6, "Level5"}}) {
        SCOPED_TRACE(c.levelToLoad);
        SetKey("IsIntroDone", c.introDone);
        SetKey("ClickedLevel", c.clicked);
        // Opens slot 6's gate; closed, it would lead to the dialogue scene instead of "Level5".
        SetKey("secondAsstdone", 1);
        SetKey("TotalScore", 3333);
        ASSERT_TRUE(Open("LevelFail"));
        EXPECT_EQ(Key("CanShowPause"), 1);
        EXPECT_EQ(TextAt("/Canvas/Coins/Amount"), "3333");
        Seconds(1.9f);  // the buttons have slid in
        Audio().Clear();
        Press("/Canvas/Retry");
        Press("/Canvas/Retry");
        EXPECT_EQ(Loading::LevelToLoad(), c.levelToLoad);
        EXPECT_EQ(Key("ClickedLevel"), c.clicked);
        Seconds(0.6f);
        EXPECT_EQ(Scene(), "Loading");
        EXPECT_EQ(Played("Click"), 0u);
        // Neither the loss nor the retry changes the balance.
        EXPECT_EQ(Key("TotalScore"), 3333);
    }
}

TEST_F(LevelFail, RetryOfTheFirstSlotOpensItsDialogueAtOnceAndABadSlotDoesNothing) {
    SetKey("IsIntroDone", 1);
    SetKey("ClickedLevel", 1);
    ASSERT_TRUE(Open("LevelFail"));
    Press("/Canvas/Retry");
    // One frame is enough here: the dialogue opens directly, without the delay and the "Loading"
    // scene that a level goes through.
    Frames(1);
    EXPECT_EQ(Scene(), "AllPopUpScene");

    // The page does not clamp the slot as level selection does: 40 must not become 25 and enter
    // "BossLevel".
    SetKey("ClickedLevel", 40);
    ASSERT_TRUE(Open("LevelFail"));
    Press("/Canvas/Retry");
    // Longer than the 0.6 s in which a valid retry reaches "Loading", so a late scene change would
    // show up.
    Seconds(1.0f);
    EXPECT_EQ(Scene(), "LevelFail");
}

TEST_F(LevelFail, HomeAndTheBackKeyOpenTheMenuAndThePageIsReported) {
    ASSERT_TRUE(Open("LevelFail"));
    Seconds(1.2f);
    // Checked before the page is opened a second time below, while one visit means one report.
    EXPECT_EQ(calls["Level_Failed"], 1);
    BackKey();
    EXPECT_EQ(Scene(), "Menu");
    ASSERT_TRUE(Open("LevelFail"));
    Press("/Canvas/Home");
    Frames(1);
    EXPECT_EQ(Scene(), "Menu");
}

}  // namespace
