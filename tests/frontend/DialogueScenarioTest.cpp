// The dialogue scene as shipped in "AllPopUpScene": the chain the progress keys pick, the typing with its voice
// and continue thresholds, each chain's way to its level through the loading screen, and the ways on where a
// bubble or the whole scene would otherwise be a dead end.
#include "tests/frontend/ScreenFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/Text.h"
#include "frontend/screens/AllPopUps.h"
#include "frontend/screens/Loading.h"

#include <functional>
#include <vector>

using engine::GameObject;
using engine::PlayerPrefs;
using game::AllPopUps;

namespace {

class DialogueScenario : public bt_test::ScreenFixture {
protected:
    // Loads the scene; `before` runs after the load and before the scene starts.
    void Open(const std::function<void()>& before = {}) {
        PlayerPrefs::SetInt("SoundBool", 1);  // as every launch leaves it
        ASSERT_TRUE(eng().LoadSceneNow("AllPopUpScene"));
        popups = GameObject::Find("AllPopUps")->GetComponent<AllPopUps>();
        ASSERT_NE(popups, nullptr);
        if (before) before();
    }
    // A fresh game entering the scene with the given progress keys, `level` standing in for the destination.
    void Enter(int intro, int clicked, const char* level) {
        TearDown();
        SetUp();
        StandIns({"Loading", level});
        PlayerPrefs::SetInt("IsIntroDone", intro);
        PlayerPrefs::SetInt("ClickedLevel", clicked);
        Open();
    }
    // Runs frames until `go` is shown (or `limit` seconds pass); true when it was.
    bool WaitFor(const engine::Ref<GameObject>& go, float limit = 20) {
        for (float t = 0; t < limit; t += 1.0f / 60) {
            if (Shown(go)) return true;
            Frames(1);
        }
        return Shown(go);
    }
    void Click(const engine::Ref<GameObject>& button) {
        ASSERT_TRUE(button);
        button->GetComponent<engine::Button>()->Press();
    }
    int PlaysOf(const char* clip) {
        return static_cast<int>(engine::AudioSystem::Get().recorder()->PlaysOf(clip).size());
    }
    AllPopUps* popups = nullptr;
};

TEST_F(DialogueScenario, EachChainTypesItsBubblesAndGoesOnToItsLevel) {
    using Btn = engine::Ref<GameObject> AllPopUps::*;
    struct Case {
        int intro, clicked;
        std::vector<Btn> presses;  // the continue buttons, in order
        const char* level;
        const char* key;  // the gate the chain opens, and its value after the scene started
        int keyValue;
    };
    const Case cases[] = {
        {0, 0, {&AllPopUps::BossContinueBtn1}, "IntroLevel", "IsIntroDone", 0},
        {0, 1, {&AllPopUps::BossContinueBtn1}, "IntroLevel", "IsIntroDone", 0},
        {1, 1,
         {&AllPopUps::FirstAsstContinue1, &AllPopUps::BigManContinue1, &AllPopUps::FirstAsstContinue2},
         "Level1", "IsIntroDone", 2},
        {1, 6, {&AllPopUps::SecondAssistantContinueBtn1, &AllPopUps::BigMAnContinueBtn2}, "Level5", "secondAsstdone", 1},
        {2, 11, {&AllPopUps::ThirdAssistantContinueBtn1, &AllPopUps::BigMAnContinueBtn3}, "Level9", "ThirdAsstdone", 1},
        {2, 16, {&AllPopUps::FourthAssistantContinueBtn1, &AllPopUps::BigMAnContinueBtn4}, "Level13", "FourthAsstdone",
         1},
        {2, 21, {&AllPopUps::BossContinueBtn3}, "Level17", "BossAsst", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Enter(c.intro, c.clicked, c.level);
        Frames(1);
        // The keys are written when the scene starts, before anything is typed.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.keyValue);
        for (Btn b : c.presses) {
            ASSERT_TRUE(WaitFor(popups->*b)) << (popups->*b)->name();
            Click(popups->*b);
        }
        Frames(2);
        EXPECT_EQ(Active(), "Loading");
        EXPECT_EQ(game::Loading::LevelToLoad(), c.level);
        if (c.intro == 1 && c.clicked == 6) {
            EXPECT_EQ(PlayerPrefs::GetInt("IsIntroDone"), 1);
        }
    }
}

TEST_F(DialogueScenario, TheOpeningBubbleTypesWithItsVoiceAndShowsContinueAtItsThreshold) {
    PlayerPrefs::SetInt("IsIntroDone", 0);
    Open();
    Frames(1);
    EXPECT_TRUE(Shown(popups->BossPopUp1));
    EXPECT_FALSE(Shown(popups->FirstAssistantPopup1));
    EXPECT_EQ(popups->BoxText1->text, "");
    Seconds(1.0f);
    EXPECT_EQ(PlaysOf("BossPopUp1"), 0);
    Seconds(0.2f);
    EXPECT_EQ(PlaysOf("BossPopUp1"), 1);
    // The button comes with the 138th letter and not before.
    while (popups->TempCountForContinueBtn < AllPopUps::Threshold(AllPopUps::kBoss1) - 1) {
        EXPECT_FALSE(Shown(popups->BossContinueBtn1));
        Frames(1);
    }
    EXPECT_FALSE(Shown(popups->BossContinueBtn1));
    while (popups->TempCountForContinueBtn < AllPopUps::Threshold(AllPopUps::kBoss1)) Frames(1);
    EXPECT_TRUE(Shown(popups->BossContinueBtn1));
    Seconds(10);
    EXPECT_EQ(popups->BoxText1->text, popups->BoosMessage1);
}

TEST_F(DialogueScenario, AllButTheThirdAssistantsButtonClick) {
    StandIns({"Loading", "Level1", "Level9"});
    PlayerPrefs::SetInt("IsIntroDone", 1);
    PlayerPrefs::SetInt("ClickedLevel", 1);
    Open();
    ASSERT_TRUE(WaitFor(popups->FirstAsstContinue1));
    Click(popups->FirstAsstContinue1);
    EXPECT_EQ(PlaysOf("Click"), 1);

    TearDown();
    SetUp();
    StandIns({"Loading", "Level9"});
    PlayerPrefs::SetInt("ClickedLevel", 11);
    Open();
    ASSERT_TRUE(WaitFor(popups->ThirdAssistantContinueBtn1));
    Click(popups->ThirdAssistantContinueBtn1);
    EXPECT_EQ(PlaysOf("Click"), 0);
    EXPECT_EQ(popups->TempCountForContinueBtn, 0);
    // The big man speaks at the chain step, 0.5 s after the press.
    Seconds(0.6f);
    EXPECT_EQ(PlaysOf("BigManMsg3"), 1);
    EXPECT_TRUE(Shown(popups->BigMAnPopUp3));
}

TEST_F(DialogueScenario, NoChainDueGoesOnToTheSlotsLevel) {
    struct Case {
        int intro, clicked;
        const char* level;
    };
    const Case cases[] = {{2, 3, "Level3"}, {2, 1, "Level1"}, {1, 25, "BossLevel"}, {2, 0, "Menu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Enter(c.intro, c.clicked, c.level);
        Frames(2);
        EXPECT_EQ(Active(), "Loading");
        EXPECT_EQ(game::Loading::LevelToLoad(), c.level);
    }
}

TEST_F(DialogueScenario, ATextShorterThanItsThresholdStillShowsItsButtonWhenTyped) {
    StandIns({"Loading", "Level1"});
    PlayerPrefs::SetInt("IsIntroDone", 1);
    PlayerPrefs::SetInt("ClickedLevel", 1);
    Open([&] { popups->FirstAsstText1->text = "Pay up."; });
    Seconds(1.5f);
    EXPECT_EQ(popups->FirstAsstText1->text, "Pay up.");
    EXPECT_TRUE(Shown(popups->FirstAsstContinue1));
}

TEST_F(DialogueScenario, BossBubbleTwoLeadsOnWhenTheSceneShowsIt) {
    StandIns({"Loading", "Level3"});
    PlayerPrefs::SetInt("IsIntroDone", 2);
    PlayerPrefs::SetInt("ClickedLevel", 3);
    Open([&] { popups->BossPopUp2->SetActive(true); });
    Frames(2);
    EXPECT_EQ(Active(), "AllPopUpScene");
    ASSERT_TRUE(WaitFor(popups->BossContinueBtn2));
    EXPECT_EQ(popups->BoxText2->text.substr(0, 10), popups->BoosMessage2.substr(0, 10));
    Click(popups->BossContinueBtn2);
    Frames(2);
    EXPECT_EQ(Active(), "Loading");
    EXPECT_EQ(game::Loading::LevelToLoad(), "Level3");
}

TEST_F(DialogueScenario, ADoublePressTypesTheNextBubbleOnce) {
    StandIns({"Loading", "Level1"});
    PlayerPrefs::SetInt("IsIntroDone", 1);
    PlayerPrefs::SetInt("ClickedLevel", 1);
    Open();
    ASSERT_TRUE(WaitFor(popups->FirstAsstContinue1));
    Seconds(3);  // the rest of the bubble
    Click(popups->FirstAsstContinue1);
    Frames(1);
    Click(popups->FirstAsstContinue1);
    ASSERT_TRUE(WaitFor(popups->BigManContinue1));
    Seconds(6);
    EXPECT_EQ(popups->BigManText1->text, popups->BigManMsg1);
    EXPECT_EQ(PlaysOf("BigManMsg1"), 1);
    EXPECT_EQ(PlaysOf("Click"), 1);
}

}  // namespace
