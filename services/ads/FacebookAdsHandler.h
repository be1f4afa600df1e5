// FacebookAdsHandler: the social network's ad network. A request answers at once while the rewarded object is
// valid, else loads it; the server's reward validation is the completed outcome, its refusal (or no answer)
// closed early. The SDK's rewarded object cannot load again once disposed, so a closed video's object is
// disposed of and a new one made for the next request.
#pragma once

#include "engine/core/Component.h"
#include "engine/sdk/AdNetworks.h"
#include "services/ads/RewardedVideoHandler.h"

#include <memory>
#include <string>

namespace game {

class FacebookAdsHandler : public engine::Behaviour, public RewardedVideoHandler {
    BT_OBJECT(FacebookAdsHandler, engine::Behaviour)
public:
    static engine::Ref<FacebookAdsHandler>& Instance();

    // Ids and keys come from the settings (AdNetworkSettings), never from code or scenes; empty when absent.
    std::string rewarded_placement_id;
    std::unique_ptr<engine::sdk::FacebookRewardedVideoAd> rewardedVideoAd;

    void Awake() override;
    void Initialize();
    void RequestRewardedVideo() override;
    void ShowRewardedVideo() override;

private:
    void MakeRewardedObject();
    void rewardedVideoCallBacks();
};

}  // namespace game
