/*
 * Connects the IronSource SDK to the rewarded-video mediation. Awake enters the handler in the
 * mediation's table and offers PluginManager a hook that initialises the SDK; Start subscribes to
 * the SDK's events, which arrive as calls queued for the main thread. The rewarded event only sets
 * a flag, and the closed event turns that flag into the report for the show.
 */
#include "services/ads/IronSourceHandler.h"

#include "engine/core/Engine.h"
#include "engine/sdk/AdNetworks.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/core/PluginManager.h"

namespace game {

namespace {
struct IronSourceState {
    engine::Ref<IronSourceHandler> Instance;
};
engine::sdk::IronSourceSdk& Sdk() { return engine::sdk::IronSourceSdk::Get(); }
}  // namespace

engine::Ref<IronSourceHandler>& IronSourceHandler::Instance() {
    return engine::Engine::Get().State<IronSourceState>().Instance;
}

void IronSourceHandler::Awake() {
    Instance() = this;
    Enter(ADS::IRONSOURCE, this);
    App_ID = AdNetworkSettings::Text("IronSource", "App_ID").value_or("");
    // A hook that is already set stays. The lambda looks Instance up when it runs, so it
    // initialises the handler current at that time.
    auto& hooks = PluginManager::Hooks();
    if (!hooks.initIronSource)
        hooks.initIronSource = [] {
            if (IronSourceHandler* h = Instance().get()) h->Initialize();
        };
}

void IronSourceHandler::Start() {
    // The events that matter here; the SDK's others (opened, availability, clicks, interstitial) do nothing.
    engine::Ref<engine::Behaviour> self(this);
    // The captured reference lets QueueForHandler drop an event whose handler is gone by the time
    // it is run.
    Sdk().onRewardedVideoAdRewardedEvent = [self] {
        QueueForHandler(self, [] { Instance()->RewardedVideoAdRewardedEvent(); });
    };
    Sdk().onRewardedVideoAdClosedEvent = [self] {
        QueueForHandler(self, [] { Instance()->RewardedVideoAdClosedEvent(); });
    };
}

void IronSourceHandler::OnApplicationPause(bool paused) { Sdk().onApplicationPause(paused); }

void IronSourceHandler::Initialize() {
    if (App_ID.empty()) return;  // not configured: the SDK stays off and has no video to offer
    Sdk().init(App_ID, {"REWARDED_VIDEO", "INTERSTITIAL"});
    Sdk().validateIntegration();
    isInitialized = true;
}

void IronSourceHandler::RequestRewardedVideo() {
    // Either answer is given inside the request, so a failure only marks the ask as failed and
    // AskFrom's loop moves on.
    if (Sdk().isRewardedVideoAvailable())
        ReportReady(ADS::IRONSOURCE, "Ironsource Rewarded Ad Loaded");
    else
        ReportFailed(ADS::IRONSOURCE, "Ironsource Rewarded Ad Failed");
}

void IronSourceHandler::ShowRewardedVideo() { Sdk().showRewardedVideo(); }

void IronSourceHandler::RewardedVideoAdRewardedEvent() { isRewardAvailable = true; }

void IronSourceHandler::RewardedVideoAdClosedEvent() {
    if (isRewardAvailable) {
        // Cleared before reporting, so the next show has to earn its own reward.
        isRewardAvailable = false;
        ReportCompleted();
    } else {
        ReportClosedEarly();
    }
}

}  // namespace game
