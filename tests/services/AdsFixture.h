// Fixture for the rewarded-video tests: the persistent "PluginManager" object with the facade, the dispatcher,
// the configuration (its base document set by the test), the native bridge on the fake plugin, the grant and
// the six ad-network handlers, all on the fake ad networks. The facade's start-up goes offline at once into an
// empty scene; the test then says whether the run is online.
#pragma once

#include "tests/services/ServicesFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/FakeAds.h"
#include "services/ads/AdmobHandler_Kestrun.h"
#include "services/ads/AppLovinAdsHandler.h"
#include "services/ads/BridgeManager_Kestrun.h"
#include "services/ads/EngineAdsHandler_Kestrun.h"
#include "services/ads/FacebookAdsHandler.h"
#include "services/ads/IronSourceHandler.h"
#include "services/ads/VungleAdHandler_Kestrun.h"
#include "services/core/ServerDataHandler.h"
#include "services/native/KestrunLibHandler_Kestrun.h"

#include <string>
#include <vector>

namespace bt_test {

class AdsFixture : public ServicesFixture {
protected:
    using ADS = game::ADS;
    using Answer = engine::sdk::FakeAdBackend::Answer;

    void SetUp() override {
        ServicesFixture::SetUp();
        ads = engine::sdk::FakeAdBackend::Install();
        NoServer();
        engine::SceneManager::RegisterScene("AdsRig", [] {});
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        engine::sdk::AdBackend::SetCurrent(nullptr);
    }

    // The persistent object, online, with the rewarded list `list` shown by `type` with `backups` main networks.
    void Boot(std::vector<ADS> list, game::ADSHOWINGTYPE type = game::ADSHOWINGTYPE::NORMAL, int backups = 0) {
        auto* go = engine::GameObject::Create("PluginManager");
        go->AddComponent<game::MainThread>();
        data = go->AddComponent<game::ServerDataHandler>();
        go->AddComponent<game::KestrunLibHandler_Kestrun>();
        go->AddComponent<game::BridgeManager_Kestrun>();
        go->AddComponent<game::EngineAdsHandler_Kestrun>();
        go->AddComponent<game::AdmobHandler_Kestrun>();
        go->AddComponent<game::VungleAdHandler_Kestrun>();
        go->AddComponent<game::IronSourceHandler>();
        go->AddComponent<game::FacebookAdsHandler>();
        go->AddComponent<game::AppLovinAdsHandler>();
        pm = go->AddComponent<game::PluginManager>();
        pm->NextScene = "AdsRig";
        Frames(2);
        ASSERT_EQ(ActiveScene(), "AdsRig");
        pm->isInternetAvailable = true;
        game::BaseData base;
        base.RewardVideoAds = std::move(list);
        base.RewardedAdsShowingType = type;
        base.BackupRotationalRewardedAdsCount = backups;
        data->BaseData = base;
    }
    // Frames until the dispatcher and the SDK messages have delivered what is queued.
    void Settle(int frames = 3) { Frames(frames); }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> t;
        for (const auto& c : plugin->calls)
            if (c.method == "showMessage") t.push_back(c.args[0]);
        return t;
    }

    std::shared_ptr<engine::sdk::FakeAdBackend> ads;
    game::PluginManager* pm = nullptr;
    game::ServerDataHandler* data = nullptr;
};

}  // namespace bt_test
