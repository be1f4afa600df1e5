// EngineAdsHandler_Kestrun: the engine vendor's video-ad network. Its SDK loads the placements by itself once
// initialised, so a request answers at once from the ready check; a show ends in the finish callback
// (finished: completed, skipped: closed early, failed: nothing).
#pragma once

#include "engine/core/Component.h"
#include "services/ads/RewardedVideoHandler.h"

#include <string>

namespace game {

class EngineAdsHandler_Kestrun : public engine::Behaviour, public RewardedVideoHandler {
    BT_OBJECT(EngineAdsHandler_Kestrun, engine::Behaviour)
public:
    static engine::Ref<EngineAdsHandler_Kestrun>& Instance();
    static constexpr const char* REWARDED_VIDEO = "rewardedVideo";
    static constexpr const char* SKIPPABLE_VIDEO = "video";

    // Ids and keys come from the settings (AdNetworkSettings), never from code or scenes; empty when absent.
    std::string AdID;
    bool testMode = false;
    bool isIntialized = false;

    void Awake() override;
    void Initialize();
    void RequestRewardedVideo() override;
    void ShowRewardedVideo() override;
};

}  // namespace game
