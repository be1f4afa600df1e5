// AppLovinAdsHandler: AppLovin. Its SDK answers with text messages to the object "PluginManager" (this
// handler's object): "LOADEDREWARDED" / "LOADFAILED" answer a preload, "REWARDAPPROVED" completes a show, and
// "HIDDENREWARDED" closes it. A close without its reward counts as closed early, so a new video is requested
// (without it nothing was requested after such a close).
#pragma once

#include "engine/core/Component.h"
#include "services/ads/RewardedVideoHandler.h"

#include <string>

namespace game {

class AppLovinAdsHandler : public engine::Behaviour, public RewardedVideoHandler {
    BT_OBJECT(AppLovinAdsHandler, engine::Behaviour)
public:
    static engine::Ref<AppLovinAdsHandler>& Instance();

    // Ids and keys come from the settings (AdNetworkSettings), never from code or scenes; empty when absent.
    std::string SDK_KEY;
    bool IsPreloadingRewardedVideo = false;

    void Awake() override;
    void Start() override;
    static void RegisterMethods(engine::MethodTable& m);
    void RequestRewardedVideo() override;
    void ShowRewardedVideo() override { ShowRewardedVideoAd(); }
    void ShowRewardedVideoAd();
    void onAppLovinEventReceived(std::string ev);

private:
    bool showing_ = false, rewarded_ = false;
};

}  // namespace game
