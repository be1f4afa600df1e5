// BridgeManager_Kestrun: where a completed rewarded video is granted, on the main thread (the facade queues it
// on the dispatcher). It sits on the persistent object "PluginManager".
//
// The game's side of the grants is registered by the game modules (the services never reach into game code):
// `Grants().revive` brings the active player back. The coin grant is the services' own; an unlock grant is the
// one the unlock button handed to the show it started.
#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace game {

class BridgeManager_Kestrun : public engine::Behaviour {
    BT_OBJECT(BridgeManager_Kestrun, engine::Behaviour)
public:
    static engine::Ref<BridgeManager_Kestrun>& Instance();
    struct GameGrants {
        std::function<void()> revive;
    };
    static GameGrants& Grants();

    static constexpr int kRewardCoins = 500;

    void Awake() override;
    void MainThreadOnRewardedFinished();
    void OnRewardVideoMiddleClosed();
    void OnNoRewardedVideoAdsFound() {}
    void OnSignInEvent(bool /*isSignIn*/) {}
};

}  // namespace game
