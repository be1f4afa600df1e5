// IronSourceHandler: IronSource. Its SDK loads by itself, so a request answers at once from the availability
// check; a show ends in the closed event, which is completed when the rewarded event came before it and closed
// early otherwise. The SDK gets the app's pause state.
#pragma once

#include "engine/core/Component.h"
#include "services/ads/RewardedVideoHandler.h"

#include <string>

namespace game {

class IronSourceHandler : public engine::Behaviour, public RewardedVideoHandler {
    BT_OBJECT(IronSourceHandler, engine::Behaviour)
public:
    static engine::Ref<IronSourceHandler>& Instance();

    // Ids and keys come from the settings (AdNetworkSettings), never from code or scenes; empty when absent.
    std::string App_ID;
    bool isInitialized = false;
    bool isRewardAvailable = false;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void Initialize();
    void RequestRewardedVideo() override;
    void ShowRewardedVideo() override;
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdClosedEvent();
};

}  // namespace game
