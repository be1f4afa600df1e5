/*
 * Connects the mediation's rewarded requests and shows to the Vungle SDK. Awake reads the settings
 * and enters the handler for its network; the initVungle hook later calls Initialize, which starts
 * the SDK. A show, or a request that has to load, subscribes to one SDK event first. That event is
 * queued to the main thread, where OnFinished or OnPlayable ends the subscription and reports the
 * outcome.
 */
#include "services/ads/VungleAdHandler_Kestrun.h"

#include "engine/core/Engine.h"
#include "engine/sdk/AdNetworks.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/core/PluginManager.h"

namespace game {

namespace {
struct VungleState {
    engine::Ref<VungleAdHandler_Kestrun> Instance;
};
engine::sdk::VungleSdk& Sdk() { return engine::sdk::VungleSdk::Get(); }
}  // namespace

// Kept in the engine's state and returned by reference so that Awake can assign it; hooks and
// queued events therefore reach the handler that woke last.
engine::Ref<VungleAdHandler_Kestrun>& VungleAdHandler_Kestrun::Instance() {
    return engine::Engine::Get().State<VungleState>().Instance;
}

void VungleAdHandler_Kestrun::Awake() {
    Instance() = this;
    Enter(ADS::VUNGLE, this);
    appID = AdNetworkSettings::Text("Vungle", "appID").value_or("");
    RewardedVideoPlacementID = AdNetworkSettings::Text("Vungle", "RewardedVideoPlacementID").value_or("");
    SkippableAdPlacementID = AdNetworkSettings::Text("Vungle", "SkippableAdPlacementID").value_or("");
    auto& hooks = PluginManager::Hooks();
    if (!hooks.initVungle)
        hooks.initVungle = [] {
            if (VungleAdHandler_Kestrun* h = Instance().get()) h->Initialize();
        };
}

void VungleAdHandler_Kestrun::OnApplicationPause(bool paused) {
    if (paused)
        Sdk().onPause();
    else
        Sdk().onResume();
}

void VungleAdHandler_Kestrun::Initialize() {
    if (appID.empty() || RewardedVideoPlacementID.empty()) return;  // not configured: the SDK stays off
    engine::Ref<engine::Behaviour> self(this);
    Sdk().onInitializeEvent = [self] {
        QueueForHandler(self, [] {
            Instance()->isInitialized = true;
            Sdk().onInitializeEvent = nullptr;
        });
    };
    Sdk().init(appID, {RewardedVideoPlacementID, SkippableAdPlacementID});
}

void VungleAdHandler_Kestrun::RequestRewardedVideo() {
    // Without the ids no load is started and no event would follow, so the failure is reported at
    // once and the mediation can step on.
    if (appID.empty() || RewardedVideoPlacementID.empty()) {
        ReportFailed(ADS::VUNGLE, "Vungle Rewarded Ad Failed");
        return;
    }
    if (Sdk().IsAdvertAvailable(RewardedVideoPlacementID)) {
        ReportReady(ADS::VUNGLE, "Vungle Rewarded Ad Loaded");
        return;
    }
    engine::Ref<engine::Behaviour> self(this);
    // Subscribed before loadAd, so an answer raised during that call is not lost.
    Sdk().adPlayableEvent = [self](const std::string& placement, bool playable) {
        QueueForHandler(self, [placement, playable] { Instance()->OnPlayable(placement, playable); });
    };
    Sdk().loadAd(RewardedVideoPlacementID);
}

void VungleAdHandler_Kestrun::OnPlayable(const std::string& placement, bool playable) {
    // Returning before the event is cleared keeps the subscription until the rewarded placement
    // itself answers.
    if (placement != RewardedVideoPlacementID) return;
    Sdk().adPlayableEvent = nullptr;
    if (playable)
        ReportReady(ADS::VUNGLE, "Vungle Rewarded Ad Loaded");
    else
        ReportFailed(ADS::VUNGLE, "Vungle Rewarded Ad Failed");
}

void VungleAdHandler_Kestrun::ShowRewardedVideo() {
    engine::Ref<engine::Behaviour> self(this);
    Sdk().onAdFinishedEvent = [self](const std::string& placement, bool completed) {
        QueueForHandler(self, [placement, completed] { Instance()->OnFinished(placement, completed); });
    };
    Sdk().playAd(RewardedVideoPlacementID);
}

void VungleAdHandler_Kestrun::OnFinished(const std::string& placement, bool completedView) {
    // As in OnPlayable, the end of another placement's ad leaves the subscription in place.
    if (placement != RewardedVideoPlacementID) return;
    Sdk().onAdFinishedEvent = nullptr;
    if (completedView)
        ReportCompleted();
    else
        ReportClosedEarly();
}

}  // namespace game
