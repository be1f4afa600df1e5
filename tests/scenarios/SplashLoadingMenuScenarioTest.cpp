// The screens before the game: the splash and its first-run defaults, the loading screen's timed bar and its
// fallback, the menu's buttons and first-run writes, the settings switches (kept across a restart) and the
// timed cut-scene switch. Every screen is driven by its buttons through scripted presses.
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "frontend/screens/Loading.h"
#include "frontend/screens/MenuScript.h"
#include "tests/scenarios/FrontendRig.h"

using engine::PlayerPrefs;
using game::Loading;

namespace {

class SplashLoadingMenu : public bt_test::FrontendScenario {
  protected:
    void SetUp() override {
        FrontendScenario::SetUp();
        Loading::LevelToLoad().clear();
    }
};

TEST_F(SplashLoadingMenu, FirstLaunchWritesTheDefaultsAndTheSplashOpensTheStoryAfterElevenSeconds) {
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(Open("Splash"));
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::Screen::NeverSleep);
    for (const char* key : {"TotalScore", "IsIntroDone"}) EXPECT_EQ(Key(key), 0) << key;
    EXPECT_EQ(Key("UnLockedLevels"), 25);
    EXPECT_EQ(Key("SoundBool"), 1);
    EXPECT_EQ(Key("MusicBool"), 1);
    Seconds(10.8f);
    EXPECT_EQ(Scene(), "Splash");
    Seconds(0.3f);
    EXPECT_EQ(Scene(), "story");
}

TEST_F(SplashLoadingMenu, TheSplashKeepsTheStoredSettingsAndProgress) {
    SetKey("SoundBool", 0);
    SetKey("MusicBool", 0);
    SetKey("TotalScore", 4200);
    SetKey("UnLockedLevels", 7);
    SetKey("IsIntroDone", 2);
    ASSERT_TRUE(Open("Splash"));
    Seconds(11.2f);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_EQ(Key("SoundBool"), 0);
    EXPECT_EQ(Key("MusicBool"), 0);
    EXPECT_EQ(Key("TotalScore"), 4200);
    EXPECT_EQ(Key("UnLockedLevels"), 7);
}

TEST_F(SplashLoadingMenu, LoadingCountsItsBarForAboutFiveSecondsThenOpensTheScene) {
    Loading::LevelToLoad() = "Settings";
    ASSERT_TRUE(Open("Loading"));
    Seconds(2.0f);
    EXPECT_EQ(Scene(), "Loading");
    const std::string percent = TextAt("/Canvas/LoadingBar/Caption");
    const int shown = std::stoi(percent);
    EXPECT_GE(shown, 38);
    EXPECT_LE(shown, 42);
    EXPECT_EQ(percent.back(), '%');
    auto* fill = Find("/Canvas/LoadingBar/Fill")->GetComponent<engine::Image>();
    EXPECT_NEAR(fill->fillAmount, shown * 0.01f, 1e-4f);
    Seconds(2.6f);
    EXPECT_EQ(Scene(), "Loading");  // 4.6 s: still counting
    Seconds(0.6f);
    EXPECT_EQ(Scene(), "Settings");
    EXPECT_EQ(Loading::LevelToLoad(), "Settings");  // never cleared
}

TEST_F(SplashLoadingMenu, LoadingFallsBackForAnEmptyOrUnknownSceneAndRunsAfterAPausedLevel) {
    struct Case {
        const char* levelToLoad;
        const char* opens;
    };
    for (const Case& c : {Case{"", "Level1"}, Case{"Level13", "Level13"}, Case{"NoSuchScene", "Menu"}}) {
        SCOPED_TRACE(c.levelToLoad);
        Loading::LevelToLoad() = c.levelToLoad;
        // A level paused by a popup leaves the time scale at 0; the loading screen runs on timed calls.
        engine::Time::SetTimeScale(0);
        ASSERT_TRUE(Open("Loading"));
        EXPECT_EQ(engine::Time::timeScale(), 1);
        Seconds(5.3f);
        EXPECT_EQ(Scene(), c.opens);
    }
    EXPECT_TRUE(log.Contains("no scene named \"NoSuchScene\"", engine::LogLevel::Warning));
}

TEST_F(SplashLoadingMenu, MenuFirstVisitOwnsEveryCharacterAndPreloadsAVideo) {
    PlayerPrefs::DeleteAll();
    SetKey("SoundBool", 1);
    SetKey("Player4Buyed", 0);  // an earlier value is left alone
    ASSERT_TRUE(Open("Menu"));
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(PlayerPrefs::GetInt(fmt::format("Player{}Buyed", n)), n == 4 ? 0 : 1) << n;
    EXPECT_EQ(Key("TotalScore"), 0);
    EXPECT_EQ(Key("IsIntroDone"), 0);
    EXPECT_EQ(calls["RequestRewardedVideoAd"], 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayingForFirstTime"));
    Seconds(0.6f);
    EXPECT_EQ(Key("PlayingForFirstTime"), 1);

    // The more-games button pops in after five seconds.
    EXPECT_FALSE(Shown("/Canvas/Moregames"));
    Seconds(4.6f);
    EXPECT_TRUE(Shown("/Canvas/Moregames"));
}

TEST_F(SplashLoadingMenu, MenuButtonsOpenTheirScreensWithAClick) {
    struct Case {
        int introDone;
        const char* button;
        const char* opens;
    };
    // "Play" before the intro level is won opens the opening dialogue.
    for (const Case& c : {Case{0, "Play", "AllPopUpScene"}, Case{1, "Play", "CharSel"}, Case{2, "Play", "CharSel"},
                          Case{1, "Settings", "Settings"}}) {
        SCOPED_TRACE(c.button);
        SetKey("IsIntroDone", c.introDone);
        ASSERT_TRUE(Open("Menu"));
        Audio().Clear();
        Press(fmt::format("/Canvas/{}", c.button));
        Frames(1);
        EXPECT_EQ(Scene(), c.opens);
        EXPECT_EQ(Played("Click"), 1u);
    }
}

TEST_F(SplashLoadingMenu, MenuPlayGoesOnToCharacterSelectionInABuildWithoutTheDialogueScene) {
    DropFromBuild("AllPopUpScene");
    SetKey("IsIntroDone", 0);
    ASSERT_TRUE(Open("Menu"));
    Press("/Canvas/Play");
    Frames(1);
    EXPECT_EQ(Scene(), "CharSel");
}

TEST_F(SplashLoadingMenu, MenuServiceButtonsQuitPanelAndBackKey) {
    ASSERT_TRUE(Open("Menu"));
    Audio().Clear();
    Press("/Canvas/Achievement");
    Press("/Canvas/Leaderboard");
    EXPECT_EQ(calls["ShowAcheivments"], 1);
    EXPECT_EQ(calls["ShowLeaderboard"], 1);
    EXPECT_EQ(Played("Click"), 2u);

    Seconds(5.2f);  // the more-games button is up
    Audio().Clear();
    Press("/Canvas/Moregames");
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), "market://search?q=pub:Brawltown");
    EXPECT_EQ(Played("Click"), 0u);  // the store link goes without a click

    auto* panel = Find("/Canvas/QuitPanel");
    EXPECT_EQ(panel->transform().localPosition().x, -15000);
    Press("/Canvas/Quit");
    EXPECT_EQ(panel->transform().localPosition().x, 0);
    Press("/Canvas/QuitPanel/Frame/No");
    EXPECT_EQ(panel->transform().localPosition().x, -15000);

    BackKey();
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_FALSE(engine::Application::quitRequested());
    Press("/Canvas/Quit");
    Press("/Canvas/QuitPanel/Frame/Yes");
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::ResetQuit();
}

TEST_F(SplashLoadingMenu, FrameRateMeterAveragesWindowsAndSkipsFramesOfZeroLength) {
    ASSERT_TRUE(Open("Menu"));
    Seconds(1.2f, 1.0f / 30);
    EXPECT_NEAR(game::MenuScript::fps(), 30, 0.5f);
    EXPECT_NEAR(PlayerPrefs::GetFloat("TotalFps"), 30, 0.5f);
    // A paused frame has no length; counting it would divide by zero.
    engine::Time::SetTimeScale(0);
    Frames(5);
    engine::Time::SetTimeScale(1);
    Seconds(1.2f, 1.0f / 30);
    EXPECT_NEAR(game::MenuScript::fps(), 30, 0.5f);
    // Below 20 fps the window is not reset: it keeps growing and the average is taken over all of it.
    Seconds(2.0f, 1.0f / 10);
    EXPECT_NEAR(game::MenuScript::fps(), 10, 0.5f);
    EXPECT_GE(Find("/Menu")->GetComponent<game::MenuScript>()->frames,
              15);  // a reset window would hold at most 5
}

class SettingsScreen : public bt_test::FrontendScenario {
  protected:
    float KnobX(const char* knob) {
        return Find(fmt::format("/Canvas/Switches/{}", knob))->transform().localPosition().x;
    }
};

TEST_F(SettingsScreen, SwitchesToggleOncePerHalfSecondAndTheKnobsFollowTheKeys) {
    SetKey("SoundBool", 1);
    SetKey("MusicBool", 1);
    ASSERT_TRUE(Open("Settings"));
    EXPECT_FLOAT_EQ(KnobX("SoundKnob"), -198);
    EXPECT_FLOAT_EQ(KnobX("MusicKnob"), 187.7f);

    Audio().Clear();
    Press("/Canvas/Switches/MusicBtn");
    EXPECT_EQ(Key("MusicBool"), 0);
    EXPECT_EQ(Played("Click"), 1u);  // the click is decided before the toggle
    Press("/Canvas/Switches/MusicBtn");
    EXPECT_EQ(Key("MusicBool"), 0);  // locked for half a second
    Frames(1);
    EXPECT_FLOAT_EQ(KnobX("MusicKnob"), 245.7f);
    Seconds(0.5f);

    // Music off: no button of the screen clicks, even with sound effects on.
    Audio().Clear();
    Press("/Canvas/Switches/SoundBtn");
    EXPECT_EQ(Key("SoundBool"), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(KnobX("SoundKnob"), -138.4f);
    Seconds(0.5f);
    Press("/Canvas/Switches/MusicBtn");
    EXPECT_EQ(Key("MusicBool"), 1);
    EXPECT_EQ(Played("Click"), 0u);
    EXPECT_GE(Played("MenuMusic"), 1u);
}

TEST_F(SettingsScreen, SwitchesOffAreKeptAcrossARestart) {
    SetKey("IsIntroDone", 2);  // a returning player: the splash leads to the menu
    SetKey("SoundBool", 1);
    SetKey("MusicBool", 1);
    ASSERT_TRUE(Open("Settings"));
    Press("/Canvas/Switches/MusicBtn");
    Press("/Canvas/Switches/SoundBtn");
    Press("/Canvas/BackBtn");
    Frames(1);
    EXPECT_EQ(Scene(), "Menu");
    ASSERT_TRUE(PlayerPrefs::Save());

    // A new process: a fresh engine reads the stored file and starts on the splash.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    PlayerPrefs::Load();
    std::string error;
    ASSERT_TRUE(engine::LoadContent(error)) << error;
    ASSERT_TRUE(Open("Splash"));
    Seconds(11.2f);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_EQ(Key("SoundBool"), 0);
    EXPECT_EQ(Key("MusicBool"), 0);
    ASSERT_TRUE(Open("Settings"));
    EXPECT_FLOAT_EQ(KnobX("SoundKnob"), -138.4f);
    EXPECT_FLOAT_EQ(KnobX("MusicKnob"), 245.7f);
}

TEST_F(SettingsScreen, BackKeyReturnsToTheMenu) {
    ASSERT_TRUE(Open("Settings"));
    BackKey();
    EXPECT_EQ(Scene(), "Menu");
}

class CutScenes : public bt_test::FrontendScenario {};

TEST_F(CutScenes, EachCutSceneSpeaksOnceAfterOneSecondThenOpensCharacterSelection) {
    for (const auto& [scene, clip] : {std::pair{"Kidnap1", "Kidnap1"}, std::pair{"Kidnap2", "Kidnap2"}}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(Open(scene));
        Audio().Clear();
        Seconds(0.9f);
        EXPECT_EQ(Played(clip), 0u);
        Seconds(0.2f);
        EXPECT_EQ(Played(clip), 1u);
        Seconds(6.0f);
        EXPECT_EQ(Scene(), "CharSel");
    }
}

}  // namespace
