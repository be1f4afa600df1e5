/*
 * Pays out a finished rewarded video according to the placement stored in PluginManager. It first
 * gets the game running again, then asks for the next video, then grants the reward. Revive goes
 * through a function registered in Grants, coins are written straight to PlayerPrefs, and an
 * unlock runs the grant taken from PluginManager.
 */
#include "services/ads/BridgeManager_Kestrun.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/core/GameConstants_Kestrun.h"
#include "services/core/PluginManager.h"

namespace game {

namespace {
struct BridgeState {
    engine::Ref<BridgeManager_Kestrun> Instance;
};
}  // namespace

engine::Ref<BridgeManager_Kestrun>& BridgeManager_Kestrun::Instance() {
    return engine::Engine::Get().State<BridgeState>().Instance;
}

BridgeManager_Kestrun::GameGrants& BridgeManager_Kestrun::Grants() {
    // One set for the whole process, independent of a component instance, so it can be filled
    // before Awake. An unset function is empty, hence the test before revive is called.
    static GameGrants grants;
    return grants;
}

void BridgeManager_Kestrun::Awake() { Instance() = this; }

void BridgeManager_Kestrun::MainThreadOnRewardedFinished() {
    // Only a full pause is lifted; a scale such as 0.5 is left as it is.
    if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(1);
    PluginManager* pm = PluginManager::Instance.get();
    if (!pm) return;
    pm->RequestRewardedVideoAd();
    const RewardType_Kestrun placement = pm->RewardPlacement;
    engine::Debug::Log("On Rewarded Video Finished:::{}", RewardTypeName(placement));
    switch (placement) {
        case RewardType_Kestrun::Revive:
            if (Grants().revive) Grants().revive();
            break;
        case RewardType_Kestrun::REWARD:
            // Adds to the stored total: 1200 becomes 1700. The toast spells out 500 by itself, so
            // it has to change together with kRewardCoins.
            engine::PlayerPrefs::SetInt(
                GameConstants_Kestrun::TotalScore,
                engine::PlayerPrefs::GetInt(GameConstants_Kestrun::TotalScore) + kRewardCoins);
            pm->ShowToast("Congratulations! 500 Cash added succesfully.");
            break;
        case RewardType_Kestrun::unlock:
            if (auto grant = pm->TakeUnlockGrant()) grant();
            break;
        case RewardType_Kestrun::DoubleReward:
        case RewardType_Kestrun::Hammer: break;
    }
}

void BridgeManager_Kestrun::OnRewardVideoMiddleClosed() {
    if (PluginManager* pm = PluginManager::Instance.get()) pm->RequestRewardedVideoAd();
}

}  // namespace game
