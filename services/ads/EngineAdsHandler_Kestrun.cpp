/*
 * Adapts the engine's own ad SDK to the shared rewarded video reports. Awake reads the settings
 * and installs the hook that lets PluginManager run Initialize, which passes the id to the SDK.
 * Requests never wait: they report ready or failed from the SDK's current state, and a show
 * reports later through its result callback.
 */
#include "services/ads/EngineAdsHandler_Kestrun.h"

#include "engine/core/Engine.h"
#include "engine/sdk/AdNetworks.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/core/PluginManager.h"

namespace game {

namespace {
struct EngineAdsState {
    engine::Ref<EngineAdsHandler_Kestrun> Instance;
};
}  // namespace

engine::Ref<EngineAdsHandler_Kestrun>& EngineAdsHandler_Kestrun::Instance() {
    return engine::Engine::Get().State<EngineAdsState>().Instance;
}

void EngineAdsHandler_Kestrun::Awake() {
    Instance() = this;
    Enter(ADS::ENGINEADS, this);
    AdID = AdNetworkSettings::Text("EngineAds", "AdID").value_or("");
    testMode = AdNetworkSettings::Flag("EngineAds", "testMode", false);
    auto& hooks = PluginManager::Hooks();
    // An existing hook is kept, and the lambda finds the current instance at call time, so it does
    // not hold on to an old handler.
    if (!hooks.initEngineAds)
        hooks.initEngineAds = [] {
            if (EngineAdsHandler_Kestrun* h = Instance().get()) h->Initialize();
        };
}

void EngineAdsHandler_Kestrun::Initialize() {
    auto& sdk = engine::sdk::EngineAdsSdk::Get();
    // A second call does not initialise the SDK again, and an empty id leaves it off. The flag
    // below is set in all these cases, so it means that this step has run, not that the SDK can
    // show ads.
    if (sdk.isSupported() && !sdk.isInitialized() && !AdID.empty()) sdk.Initialize(AdID, testMode);
    isIntialized = true;
}

void EngineAdsHandler_Kestrun::RequestRewardedVideo() {
    if (engine::sdk::EngineAdsSdk::Get().IsReady(REWARDED_VIDEO))
        ReportReady(ADS::ENGINEADS, "EngineAds Rewarded Ad Loaded");
    else
        ReportFailed(ADS::ENGINEADS, "EngineAds Rewarded Ad Failed");
}

void EngineAdsHandler_Kestrun::ShowRewardedVideo() {
    engine::Ref<engine::Behaviour> self(this);
    engine::sdk::EngineAdsSdk::Get().Show(REWARDED_VIDEO, [self](engine::sdk::ShowResult result) {
        // The result is captured by value, because the queued function runs after the SDK's
        // callback has returned.
        QueueForHandler(self, [result] {
            if (result == engine::sdk::ShowResult::Finished)
                ReportCompleted();
            else if (result == engine::sdk::ShowResult::Skipped)
                ReportClosedEarly();
        });
    });
}

}  // namespace game
