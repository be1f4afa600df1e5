// The character video unlock on the character-selection screen "CharSel" over the persistent services object
// (fake ad networks): the label counts down per finished video, an early close counts nothing, the count is
// kept across a restart, the last video owns the character and the screen offers "Select"; a video counts for
// the button that started it even when the player has flipped to another character, or left the screen, by
// the time it ends.
#include "tests/services/AdsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/RegisterFrontend.h"
#include "frontend/characters/CharSelection.h"
#include "frontend/characters/WatchToUnlockWeapon.h"

namespace {

using bt_test::AdsFixture;
using engine::PlayerPrefs;
using game::ADS;
using game::WatchToUnlockWeapon;

class CharacterUnlock : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        game::RegisterFrontend();
        // Characters 3 and 4 are not owned; the screen opens on 3.
        PlayerPrefs::SetInt("Player3Buyed", 0);
        PlayerPrefs::SetInt("Player4Buyed", 0);
        PlayerPrefs::SetInt("SelectedChar", 3);
        OpenScreen();
    }
    void OpenScreen() {
        Boot({ADS::ADMOB});
        ASSERT_TRUE(eng().LoadSceneNow("CharSel"));
        Frames(2);
    }
    static engine::GameObject* VideoButton(int n) {
        return engine::GameObject::Find("/Canvas/Videos/VideoBtnForChar" + std::to_string(n));
    }
    // Touches the shown video button of character `n` with a video ready.
    void Touch(int n) {
        pm->RequestRewardedVideoAd();
        Settle();
        ASSERT_EQ(pm->LoadedRewardedAd, ADS::ADMOB);
        engine::GameObject* button = VideoButton(n);
        ASSERT_TRUE(button) << "the video button of character " << n << " is not shown";
        button->GetComponent<engine::Button>()->Press();
        ASSERT_TRUE(ads->ShowOpen());
    }
    void Watch(int n, bool finish = true) {
        Touch(n);
        finish ? ads->FinishShow() : ads->CloseShow();
        Settle();
    }
    static int Watched(int n) { return PlayerPrefs::GetInt("Player" + std::to_string(n) + "UnlockVideosWatched"); }
    static int Owned(int n) { return PlayerPrefs::GetInt("Player" + std::to_string(n) + "Buyed"); }
    static std::string Label(int n) {
        return VideoButton(n)->GetComponent<WatchToUnlockWeapon>()->WatchText->text;
    }
    static void Flip(const char* button) { game::CharSelection::Instance()->ButtonActions(button); }
};

TEST_F(CharacterUnlock, CountsFinishedVideosAcrossARestartAndUnlocksOnTheLast) {
    ASSERT_EQ(VideoButton(3)->GetComponent<WatchToUnlockWeapon>()->TotalViews, 2);
    EXPECT_EQ(Label(3), "Watch 2\nvideos\nto unlock");
    Watch(3);
    EXPECT_EQ(Label(3), "Watch 1\nvideos\nto unlock");
    EXPECT_EQ(Toasts().back(), "Watch 1 more videosto unlock");
    Watch(3, false);  // closed early: counts nothing
    EXPECT_EQ(Watched(3), 1);
    EXPECT_EQ(Label(3), "Watch 1\nvideos\nto unlock");

    // The game is closed and started again: the button starts where the player left it.
    PlayerPrefs::Save();
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    PlayerPrefs::Load();
    std::string error;
    ASSERT_TRUE(engine::LoadContent(error)) << error;
    engine::SceneManager::RegisterScene("AdsRig", [] {});
    ads = engine::sdk::FakeAdBackend::Install();
    OpenScreen();
    EXPECT_EQ(Label(3), "Watch 1\nvideos\nto unlock");

    EXPECT_FALSE(engine::GameObject::Find("/Canvas/Select"));
    Watch(3);
    EXPECT_EQ(Owned(3), 1);
    EXPECT_EQ(Toasts().back(), "Succefully Unlocked New Player..");
    EXPECT_FALSE(VideoButton(3)) << "the video button of an owned character is still shown";
    EXPECT_TRUE(engine::GameObject::Find("/Canvas/Select"));
    EXPECT_EQ(Watched(4), 0) << "another character's count moved";
}

TEST_F(CharacterUnlock, AVideoCountsForTheButtonThatStartedIt) {
    Touch(3);
    Flip("Next");  // the player looks at character 4 while the video plays
    ASSERT_TRUE(VideoButton(4));
    ads->FinishShow();
    Settle();
    EXPECT_EQ(Watched(3), 1);
    EXPECT_EQ(Watched(4), 0);
    EXPECT_EQ(Label(4), "Watch 3\nvideos\nto unlock");

    // The screen is left before the next video ends: the count is still kept, and it unlocks.
    Flip("Prev");
    Touch(3);
    ASSERT_TRUE(eng().LoadSceneNow("AdsRig"));
    Frames(1);
    ads->FinishShow();
    Settle();
    EXPECT_EQ(Watched(3), 2);
    EXPECT_EQ(Owned(3), 1);
}

TEST_F(CharacterUnlock, WithoutAVideoOrAFacadeATouchPaysNothing) {
    VideoButton(3)->GetComponent<engine::Button>()->Press();  // nothing loaded yet
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "No Ads please try later...");
    engine::Destroy(&pm->gameObject());
    Frames(1);
    VideoButton(3)->GetComponent<engine::Button>()->Press();
    Settle();
    EXPECT_EQ(Watched(3), 0);
    EXPECT_EQ(Label(3), "Watch 2\nvideos\nto unlock");
}

}  // namespace
