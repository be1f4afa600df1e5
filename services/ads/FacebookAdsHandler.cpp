/*
 * Manages Facebook rewarded videos, where each ad object serves one show and is then replaced.
 * Initialize or the first request creates the object through MakeRewardedObject, which also
 * attaches the callbacks. RequestRewardedVideo reports a valid ad at once or starts a load whose
 * answer comes through those callbacks. After a close the object is disposed and a fresh one takes
 * its place, ready for the next request.
 */
#include "services/ads/FacebookAdsHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/core/PluginManager.h"

namespace game {

namespace {
struct FacebookAdsState {
    engine::Ref<FacebookAdsHandler> Instance;
};
}  // namespace

engine::Ref<FacebookAdsHandler>& FacebookAdsHandler::Instance() {
    return engine::Engine::Get().State<FacebookAdsState>().Instance;
}

void FacebookAdsHandler::Awake() {
    Instance() = this;
    Enter(ADS::FACEBOOK, this);
    rewarded_placement_id = AdNetworkSettings::Text("FacebookAds", "rewarded_placement_id").value_or("");
    auto& hooks = PluginManager::Hooks();
    if (!hooks.initFacebookAds)
        hooks.initFacebookAds = [] {
            if (FacebookAdsHandler* h = Instance().get()) h->Initialize();
        };
}

void FacebookAdsHandler::Initialize() {
    // Without a placement id no ad object is made, and requests then report failure by themselves.
    if (!rewarded_placement_id.empty()) MakeRewardedObject();
}

void FacebookAdsHandler::MakeRewardedObject() {
    // Assigning the new object destroys the previous one along with its callbacks, so they must be
    // attached again each time. Creating objects only here keeps the two steps together.
    rewardedVideoAd = std::make_unique<engine::sdk::FacebookRewardedVideoAd>(rewarded_placement_id);
    rewardedVideoCallBacks();
}

// Needs rewardedVideoAd to be set, as it is dereferenced without a test. The callbacks only queue
// their work, and they capture a Ref to the handler rather than the ad object, which may be
// replaced in the meantime.
void FacebookAdsHandler::rewardedVideoCallBacks() {
    engine::Ref<engine::Behaviour> self(this);
    auto& ad = *rewardedVideoAd;
    ad.RewardedVideoAdDidLoad = [self] {
        QueueForHandler(self, [] { ReportReady(ADS::FACEBOOK, "Facebook RewardedVideo ad loaded."); });
    };
    ad.RewardedVideoAdDidFailWithError = [self](const std::string& error) {
        // The error text is copied into the queued function, since the reference belongs to the
        // SDK's call and may be gone when the queue runs.
        QueueForHandler(self, [error] {
            ReportFailed(ADS::FACEBOOK, "Facebook RewardedVideo ad failed to load with error: " + error);
        });
    };
    ad.RewardedVideoAdWillLogImpression = [self] {
        QueueForHandler(self, [] { engine::Debug::Log("RewardedVideo ad logged impression."); });
    };
    ad.RewardedVideoAdDidClick = [self] {
        QueueForHandler(self, [] { engine::Debug::Log("RewardedVideo ad clicked."); });
    };
    ad.RewardedVideoAdDidSucceed = [self] {
        QueueForHandler(self, [] {
            engine::Debug::Log("Rewarded video ad validated by server");
            ReportCompleted();
        });
    };
    // The reward depends on the server's validation: a refusal or a missing response ends the show
    // as closed early, so nothing is granted.
    ad.RewardedVideoAdDidFail = [self] {
        QueueForHandler(self, [] {
            engine::Debug::Log("Rewarded video ad not validated, or no response from server");
            ReportClosedEarly();
        });
    };
    ad.RewardedVideoAdDidClose = [self] {
        QueueForHandler(self, [] {
            engine::Debug::Log("Rewarded video ad did close.");
            FacebookAdsHandler* h = Instance().get();
            // Looked up again because the handler or its ad may have gone between the event and
            // this queued step.
            if (!h || !h->rewardedVideoAd) return;
            // Disposed before MakeRewardedObject drops the old object. The replacement is not
            // loaded here; that is left to the next RequestRewardedVideo.
            h->rewardedVideoAd->Dispose();
            h->MakeRewardedObject();
        });
    };
}

void FacebookAdsHandler::RequestRewardedVideo() {
    if (rewarded_placement_id.empty()) {
        ReportFailed(ADS::FACEBOOK,
                     "Facebook RewardedVideo ad failed to load with error: no placement id in the settings");
        return;
    }
    // Covers a request before Initialize and one that finds a disposed ad, so the object used
    // below exists and has its callbacks.
    if (!rewardedVideoAd || rewardedVideoAd->IsDisposed()) MakeRewardedObject();
    if (rewardedVideoAd->IsValid()) {
        ReportReady(ADS::FACEBOOK, "Facebook RewardedVideo ad loaded.");
        return;
    }
    rewardedVideoAd->LoadAd();
}

void FacebookAdsHandler::ShowRewardedVideo() {
    // Without an ad object the call does nothing and reports nothing.
    if (rewardedVideoAd) rewardedVideoAd->Show();
}

}  // namespace game
