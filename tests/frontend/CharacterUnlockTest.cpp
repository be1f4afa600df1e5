// The character video unlock on a small stand-in of the selection screen (the buttons of characters 3 and 4
// over the persistent services object, on the fake ad networks): the label counts down per finished video, an
// early close counts nothing, the count is kept across a restart, the last video owns the character and tells
// the screen; a video counts for the button that started it even when the screen has changed or gone by the
// time it ends.
#include "tests/services/AdsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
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
        game::RegisterCharacterUnlock();
        BootAndScreen();
    }
    void BootAndScreen() {
        Boot({ADS::ADMOB});
        for (int n : {3, 4}) {
            auto* go = engine::GameObject::Create("Video" + std::to_string(n));
            auto* button = go->AddComponent<WatchToUnlockWeapon>();
            button->WatchText = go->AddComponent<engine::Text>();
            button->PlayerNum = n;
            button->TotalViews = 3;
            buttons[n] = button;
        }
        WatchToUnlockWeapon::Hooks().checkLock = [this] { ++checkLocks; };
        Frames(1);
    }
    // A video for the button of character `n` is played; `finish` watches it to the end, else closes it early.
    void Watch(int n, bool finish = true) {
        pm->RequestRewardedVideoAd();
        Settle();
        ASSERT_EQ(pm->LoadedRewardedAd, ADS::ADMOB);
        buttons[n]->Touch();
        ASSERT_TRUE(ads->ShowOpen());
        finish ? ads->FinishShow() : ads->CloseShow();
        Settle();
    }
    static int Watched(int n) { return PlayerPrefs::GetInt("Player" + std::to_string(n) + "UnlockVideosWatched"); }
    static int Owned(int n) { return PlayerPrefs::GetInt("Player" + std::to_string(n) + "Buyed"); }
    std::string Label(int n) { return buttons[n]->WatchText->text; }

    std::map<int, engine::Ref<WatchToUnlockWeapon>> buttons;
    int checkLocks = 0;
};

TEST_F(CharacterUnlock, CountsFinishedVideosAcrossARestartAndUnlocksOnTheLast) {
    EXPECT_EQ(Label(3), "Watch 3\nvideos\nto unlock");
    Watch(3);
    EXPECT_EQ(Label(3), "Watch 2\nvideos\nto unlock");
    EXPECT_EQ(Toasts().back(), "Watch 2 more videosto unlock");
    Watch(3, false);  // closed early: counts nothing
    EXPECT_EQ(Watched(3), 1);
    EXPECT_EQ(Label(3), "Watch 2\nvideos\nto unlock");

    // The game is closed and started again: the button starts where the player left it.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    PlayerPrefs::Load();
    std::string error;
    ASSERT_TRUE(engine::LoadContent(error)) << error;
    engine::SceneManager::RegisterScene("AdsRig", [] {});
    ads = engine::sdk::FakeAdBackend::Install();
    BootAndScreen();
    EXPECT_EQ(Label(3), "Watch 2\nvideos\nto unlock");
    EXPECT_EQ(buttons[3]->TotalViews, 2);

    Watch(3);
    EXPECT_EQ(Owned(3), 0);
    EXPECT_EQ(checkLocks, 0);
    Watch(3);
    EXPECT_EQ(Owned(3), 1);
    EXPECT_EQ(checkLocks, 1);
    EXPECT_EQ(Toasts().back(), "Succefully Unlocked New Player..");
    EXPECT_EQ(Watched(4), 0) << "another character's count moved";
}

TEST_F(CharacterUnlock, AVideoCountsForTheButtonThatStartedIt) {
    pm->RequestRewardedVideoAd();
    Settle();
    buttons[3]->Touch();
    // The player flips to character 4 while the video plays: 3's button is hidden, 4's shown.
    buttons[3]->gameObject().SetActive(false);
    ads->FinishShow();
    Settle();
    EXPECT_EQ(Watched(3), 1);
    EXPECT_EQ(Watched(4), 0);

    // The screen is left before the next video ends: the count is still kept.
    buttons[3]->gameObject().SetActive(true);
    pm->RequestRewardedVideoAd();
    Settle();
    buttons[3]->Touch();
    engine::Destroy(&buttons[3]->gameObject());
    Frames(1);
    ASSERT_FALSE(buttons[3]);
    ads->FinishShow();
    Settle();
    EXPECT_EQ(Watched(3), 2);
    EXPECT_EQ(Toasts().back(), "Watch 1 more videosto unlock");
}

TEST_F(CharacterUnlock, WithoutAVideoOrAFacadeATouchPaysNothing) {
    buttons[3]->Touch();  // nothing loaded yet
    EXPECT_EQ(Toasts().back(), "No Ads please try later...");
    engine::Destroy(&pm->gameObject());
    Frames(1);
    buttons[3]->Touch();
    Settle();
    EXPECT_EQ(Watched(3), 0);
    EXPECT_EQ(Label(3), "Watch 3\nvideos\nto unlock");
}

}  // namespace
