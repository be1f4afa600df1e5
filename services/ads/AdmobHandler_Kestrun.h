// AdmobHandler_Kestrun: AdMob, for rewarded videos and for the one interstitial of the game, the start-up menu
// ad. Each SDK event is subscribed just before the request or show that may raise it and unsubscribed in the
// event itself, so every request or show is answered at most once; the events arrive on an SDK thread and are
// queued on the dispatcher before they touch anything.
#pragma once

#include "engine/core/Component.h"
#include "engine/sdk/AdNetworks.h"
#include "services/ads/RewardedVideoHandler.h"

#include <atomic>
#include <memory>
#include <string>

namespace game {

enum class RequestPage { Menu_Page = 0, Game_Page = 1 };

class AdmobHandler_Kestrun : public engine::Behaviour, public RewardedVideoHandler {
    BT_OBJECT(AdmobHandler_Kestrun, engine::Behaviour)
public:
    static engine::Ref<AdmobHandler_Kestrun>& Instance();

    // Ids and keys come from the settings (AdNetworkSettings), never from code or scenes; empty when absent.
    std::string InterstitialAdID;
    std::string rewardedVideoAdID;
    std::unique_ptr<engine::sdk::AdmobInterstitial> interstitial;
    engine::sdk::AdmobRewardBasedVideo* rewardBasedVideo = nullptr;
    bool isIntialized = false;

    void Awake() override;
    void Start() override;
    static void RegisterMethods(engine::MethodTable& m);

    void Initialize();
    void RequestInterstitial(RequestPage requestPage);
    void ShowInterstialAd();
    void RequestRewardedVideo() override;
    void ShowRewardedVideo() override;

private:
    void OnInterstitialAnswered(bool loaded);
};

}  // namespace game
