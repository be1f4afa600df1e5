#include "services/ads/VungleAdHandler_Kestrun.h"

#include "engine/core/Engine.h"
#include "engine/sdk/AdNetworks.h"
#include "services/core/PluginManager.h"

namespace game {

namespace {
struct VungleState {
    engine::Ref<VungleAdHandler_Kestrun> Instance;
};
engine::sdk::VungleSdk& Sdk() { return engine::sdk::VungleSdk::Get(); }
}  // namespace

engine::Ref<VungleAdHandler_Kestrun>& VungleAdHandler_Kestrun::Instance() {
    return engine::Engine::Get().State<VungleState>().Instance;
}

void VungleAdHandler_Kestrun::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("appID", appID);
    r("RewardedVideoPlacementID", RewardedVideoPlacementID);
    r("SkippableAdPlacementID", SkippableAdPlacementID);
}

void VungleAdHandler_Kestrun::Awake() {
    Instance() = this;
    Enter(ADS::VUNGLE, this);
    PluginManager::Hooks().initVungle = [] {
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
    if (Sdk().IsAdvertAvailable(RewardedVideoPlacementID)) {
        ReportReady(ADS::VUNGLE, "Vungle Rewarded Ad Loaded");
        return;
    }
    engine::Ref<engine::Behaviour> self(this);
    Sdk().adPlayableEvent = [self](const std::string& placement, bool playable) {
        QueueForHandler(self, [placement, playable] { Instance()->OnPlayable(placement, playable); });
    };
    Sdk().loadAd(RewardedVideoPlacementID);
}

void VungleAdHandler_Kestrun::OnPlayable(const std::string& placement, bool playable) {
    if (placement != RewardedVideoPlacementID) return;
    Sdk().adPlayableEvent = nullptr;
    if (playable)
        ReportReady(ADS::VUNGLE, "Vungle Rewarded Ad Loaded");
    else
        ReportFailed("Vungle Rewarded Ad Failed");
}

void VungleAdHandler_Kestrun::ShowRewardedVideo() {
    engine::Ref<engine::Behaviour> self(this);
    Sdk().onAdFinishedEvent = [self](const std::string& placement, bool completed) {
        QueueForHandler(self, [placement, completed] { Instance()->OnFinished(placement, completed); });
    };
    Sdk().playAd(RewardedVideoPlacementID);
}

void VungleAdHandler_Kestrun::OnFinished(const std::string& placement, bool completedView) {
    if (placement != RewardedVideoPlacementID) return;
    Sdk().onAdFinishedEvent = nullptr;
    if (completedView)
        ReportCompleted();
    else
        ReportClosedEarly();
}

}  // namespace game
