// VungleAdHandler_Kestrun: Vungle. A request answers at once when the rewarded placement is available, else
// loads it and answers from the playable event; a show ends in the finished event (a completed view: completed,
// otherwise closed early). Events of other placements change nothing. The SDK is paused with the app.
#pragma once

#include "engine/core/Component.h"
#include "services/ads/RewardedVideoHandler.h"

#include <string>

namespace game {

class VungleAdHandler_Kestrun : public engine::Behaviour, public RewardedVideoHandler {
    BT_OBJECT(VungleAdHandler_Kestrun, engine::Behaviour)
public:
    static engine::Ref<VungleAdHandler_Kestrun>& Instance();

    // Ids and keys come from the settings (AdNetworkSettings), never from code or scenes; empty when absent.
    std::string appID;
    std::string RewardedVideoPlacementID;
    std::string SkippableAdPlacementID;
    bool isInitialized = false;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void Initialize();
    void RequestRewardedVideo() override;
    void ShowRewardedVideo() override;
    void OnPlayable(const std::string& placement, bool playable);
    void OnFinished(const std::string& placement, bool completedView);
};

}  // namespace game
