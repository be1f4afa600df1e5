// The revive popup in Level1 as shipped: a death opens it 3.1 s later; its video (the engine vendor's network,
// on the fake networks) revives the player with half health when watched to the end; a skipped video changes
// nothing; "Close" loads "LevelFail"; a result after the level is gone reaches nothing.
#include "tests/EngineFixture.h"
#include "tests/scenarios/LevelPopups.h"
#include "tests/scenarios/GameModules.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/sdk/FakeAds.h"
#include "gameplay/player/PlayerContacts.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/SaveMe.h"

namespace {

using engine::GameObject;

class RevivePopup : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bt_test::RegisterGameModules();
        ads = engine::sdk::FakeAdBackend::Install();
        std::string error;
        ASSERT_TRUE(engine::LoadContent(error)) << error;
        engine::SceneManager::RegisterScene("LevelFail", [] { GameObject::Create("LevelFailScreen"); });
        engine::PlayerPrefs::SetInt("SelectedChar", 1);
        ASSERT_TRUE(eng().LoadSceneNow("Level1"));
        bt_test::SkipLevelPopups();
        Frames(2);
        player = game::PlayerController::Instance().get();
        ASSERT_TRUE(player);
        popup = player->SaveMeObj.get();
        ASSERT_TRUE(popup);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::sdk::AdBackend::SetCurrent(nullptr);
    }
    void Die() {
        player->HealthOfThePlayer = 0;
        Seconds(3.0f);
        ASSERT_FALSE(popup->activeSelf()) << "the popup opened before 3.1 s";
        Seconds(0.3f);
        ASSERT_TRUE(popup->activeSelf());
    }
    void Press(const std::string& button) { popup->GetComponent<game::SaveMe>()->ButtonActions(button); }
    void VideoReady() {
        engine::sdk::EngineAdsSdk::Get().Initialize("test", true);
        ASSERT_TRUE(engine::sdk::EngineAdsSdk::Get().IsReady("rewardedVideo"));
    }

    std::shared_ptr<engine::sdk::FakeAdBackend> ads;
    game::PlayerController* player = nullptr;
    GameObject* popup = nullptr;
};

TEST_F(RevivePopup, AWatchedVideoBringsThePlayerBackWithHalfHealthAndALaterDeathOpensItAgain) {
    Die();
    EXPECT_TRUE(game::SaveMe::IsOpen());
    Press("VideoBtn");  // no video yet: the player stays down
    EXPECT_FALSE(ads->ShowOpen());
    EXPECT_EQ(player->HealthOfThePlayer, 0);

    VideoReady();
    Press("VideoBtn");
    ASSERT_TRUE(ads->ShowOpen());
    ads->FinishShow();
    Frames(1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(game::SaveMe::IsOpen());
    EXPECT_EQ(player->HealthOfThePlayer, 50);
    EXPECT_TRUE(GameObject::Find("/Canvas/HUD")->activeSelf());

    Seconds(2.2f);  // the death check is armed again
    Die();
}

TEST_F(RevivePopup, ASkippedVideoChangesNothingAndCloseLoadsLevelFail) {
    Die();
    VideoReady();
    Press("VideoBtn");
    ads->CloseShow();
    Frames(1);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(player->HealthOfThePlayer, 0);
    Press("Close");
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "LevelFail");
}

TEST_F(RevivePopup, TheLevelDoesNotEndUnderTheOpenPopup) {
    engine::SceneManager::RegisterScene("Levelcomplete", [] { GameObject::Create("LevelCompleteScreen"); });
    Die();
    auto* destination = GameObject::Create("Destination");
    destination->SetTag("Destination");
    auto* trigger = destination->AddComponent<engine::BoxCollider>();
    player->GetComponent<game::PlayerContacts>()->OnTriggerEnter(*trigger);
    Seconds(2.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Level1");
    EXPECT_TRUE(popup->activeSelf());
}

TEST_F(RevivePopup, AResultAfterTheLevelWasLeftReachesNothing) {
    Die();
    VideoReady();
    Press("VideoBtn");
    ASSERT_TRUE(ads->ShowOpen());
    ASSERT_TRUE(eng().LoadSceneNow("LevelFail"));
    Frames(1);
    ads->FinishShow();  // must not touch the popup or the player of the old level
    Frames(1);
    EXPECT_FALSE(game::PlayerController::Instance());
    EXPECT_FALSE(game::SaveMe::IsOpen());
}

}  // namespace
