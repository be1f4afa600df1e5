// The facade's rewarded-video mediation: which list position a request cycle starts at (the showing type and
// its rotation), the waterfall to the next position when a network fails, the show, and the hand-over of a
// completed show to the grant.
//
// Bounds the configuration cannot break:
// - one cycle asks at most one pass over the list (as many asks as entries); when all of them failed the state
//   goes back to NONE and a new cycle starts after a delay that doubles with each such cycle in a row
//   (kFirstRetrySeconds up to kLongestRetrySeconds); a ready video resets the delay;
// - an entry that names no rewarded network (or whose handler is not in the build) counts as a failed network;
// - a network that fails inside its request (it answers at once) does not recurse: the waterfall goes on in a
//   loop;
// - a network that never answers counts as failed after kLoadTimeLimitSeconds;
// - the backup count is clamped to the list length;
// - a completion or an early close counts only for a show that is open: one grant per show.
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/ads/BridgeManager_Kestrun.h"
#include "services/ads/RewardedVideoHandler.h"
#include "services/core/MainThread.h"
#include "services/core/PluginManager.h"
#include "services/core/ServerDataHandler.h"

#include <algorithm>
#include <map>

namespace game {

namespace {

constexpr float kFirstRetrySeconds = 5;
constexpr float kLongestRetrySeconds = 160;
constexpr float kLoadTimeLimitSeconds = 30;

struct MediationState {
    int RotationRewardedAdsPreference = -1;
    int LevelFailCount = 0;
    std::map<ADS, engine::Ref<engine::Behaviour>> handlers;
};
MediationState& State() { return engine::Engine::Get().State<MediationState>(); }

const BaseData* Base() {
    const ServerDataHandler* h = ServerDataHandler::Instance.get();
    return h && h->BaseData ? &*h->BaseData : nullptr;
}

int ListLength() {
    const BaseData* b = Base();
    return b ? static_cast<int>(b->RewardVideoAds.size()) : 0;
}

int BackupCount() {
    const BaseData* b = Base();
    return b ? std::clamp(b->BackupRotationalRewardedAdsCount, 0, ListLength()) : 0;
}

bool Backup() {
    const BaseData* b = Base();
    return b && b->RewardedAdsShowingType == ADSHOWINGTYPE::BACKUP_ROTATIONAL;
}

bool IsNetworkValue(ADS a) { return a >= ADS::ENGINEADS && a <= ADS::APPLOVIN; }

}  // namespace

const char* RewardTypeName(RewardType_Kestrun t) {
    switch (t) {
        case RewardType_Kestrun::Revive: return "Revive";
        case RewardType_Kestrun::DoubleReward: return "DoubleReward";
        case RewardType_Kestrun::Hammer: return "Hammer";
        case RewardType_Kestrun::REWARD: return "REWARD";
        case RewardType_Kestrun::unlock: return "unlock";
    }
    return "?";
}

RewardedVideoHandler* RewardedVideoHandler::For(ADS network) {
    auto& h = State().handlers;
    auto it = h.find(network);
    if (it == h.end() || !it->second) return nullptr;
    return dynamic_cast<RewardedVideoHandler*>(it->second.get());
}

void RewardedVideoHandler::Enter(ADS network, engine::Behaviour* handler) { State().handlers[network] = handler; }

void QueueForHandler(const engine::Ref<engine::Behaviour>& handler, std::function<void()> event) {
    MainThread::Call([ref = handler, event = std::move(event)] {
        if (ref) event();
    });
}

void ReportReady(ADS network, const std::string& logLine) {
    engine::Debug::Log("{}", logLine);
    if (PluginManager* pm = PluginManager::Instance.get()) pm->OnRewardedReady(network);
}
void ReportFailed(ADS network, const std::string& logLine) {
    engine::Debug::Log("{}", logLine);
    if (PluginManager* pm = PluginManager::Instance.get()) pm->OnRewardedFailed(network);
}
void ReportCompleted() {
    if (PluginManager* pm = PluginManager::Instance.get()) pm->OnRewardedVideoFinished();
}
void ReportClosedEarly() {
    if (PluginManager* pm = PluginManager::Instance.get()) pm->OnRewardVideoMiddleClosed();
}

int& PluginManager::RotationRewardedAdsPreference() { return State().RotationRewardedAdsPreference; }
int& PluginManager::LevelFailCount() { return State().LevelFailCount; }

void PluginManager::RequestRewardedVideoAd() {
    const BaseData* base = Base();
    if (!base) return;
    if (base->RewardedAdsShowingType == ADSHOWINGTYPE::NORMAL)
        RequestRewardedVideoAd(0);
    else
        RequestRotationRewardedAd();
}

void PluginManager::RequestRotationRewardedAd() {
    int& pref = RotationRewardedAdsPreference();
    pref += 1;
    if (Backup()) {
        BackupRotationalRewardedAdsCountInGame = 1;
        if (pref >= BackupCount()) pref = 0;
    }
    if (pref >= ListLength()) pref = 0;
    RequestRewardedVideoAd(pref);
}

void PluginManager::RequestRewardedVideoAd(int index) {
    if (!isInternetAvailable) return;
    if (LoadedRewardedAd != ADS::NONE && LoadedRewardedAd != ADS::NEWREQUEST) return;
    if (LoadedRewardedAd == ADS::NONE) asksThisCycle_ = 0;  // a new cycle (NEWREQUEST continues one)
    AskFrom(index);
}

// Asks `index` and, while networks fail inside their request, the waterfall's next positions, at most one pass.
void PluginManager::AskFrom(int index) {
    const BaseData* base = Base();
    const int length = ListLength();
    for (;;) {
        LoadedRewardedAd = ADS::LOADING;
        if (index < 0 || index >= length) {
            LoadedRewardedAd = ADS::NONE;
            return;
        }
        RewardedVideoAdIndex = index;
        ++asksThisCycle_;
        const int serial = ++askSerial_;
        RewardedVideoHandler* handler = RewardedVideoHandler::For(base->RewardVideoAds[index]);
        failedInAsk_ = handler == nullptr;
        if (!handler)
            engine::Debug::LogWarning("Rewarded video: entry {} names no rewarded network in this build; skipped",
                                      index);
        if (handler) {
            asking_ = true;
            handler->RequestRewardedVideo();
            asking_ = false;
        }
        if (!failedInAsk_) {
            if (LoadedRewardedAd == ADS::LOADING && serial == askSerial_) {
                CancelInvoke(&PluginManager::RewardedLoadTimedOut);
                Invoke(&PluginManager::RewardedLoadTimedOut, kLoadTimeLimitSeconds);
            }
            return;
        }
        // The waterfall step, without recursion.
        LoadedRewardedAd = ADS::NEWREQUEST;
        if (asksThisCycle_ >= length) {
            EndFailedPass();
            return;
        }
        index = NextWaterfallPosition();
    }
}

// Every position of this pass failed: the cycle ends and a new one starts after the growing delay.
void PluginManager::EndFailedPass() {
    LoadedRewardedAd = ADS::NONE;
    const float delay = std::min(kLongestRetrySeconds, kFirstRetrySeconds * float(1 << std::min(failedCycles_, 10)));
    ++failedCycles_;
    engine::Debug::Log("Rewarded video: no network filled; next try in {} s", delay);
    CancelInvoke(&PluginManager::RetryRewardedVideoAd);
    Invoke(&PluginManager::RetryRewardedVideoAd, delay);
}

int PluginManager::NextWaterfallPosition() {
    int i = RewardedVideoAdIndex + 1;
    int& n = BackupRotationalRewardedAdsCountInGame;
    const int b = BackupCount();
    const int length = ListLength();
    if (Backup()) {
        if (i == b && n < b) {
            i = 0;
        } else if (n == b) {
            i = b;
        }
        n = n == length ? 1 : n + 1;
    }
    if (i >= length) i = 0;
    RewardedVideoAdIndex = i;
    RotationRewardedAdsPreference() = i;
    return i;
}

void PluginManager::OnRewardedReady(ADS network) {
    const BaseData* base = Base();
    // Only the network asked last may fill the request under way; a late or repeated answer changes nothing.
    if (LoadedRewardedAd != ADS::LOADING || !base || RewardedVideoAdIndex >= ListLength() ||
        base->RewardVideoAds[RewardedVideoAdIndex] != network)
        return;
    LoadedRewardedAd = network;
    failedCycles_ = 0;
    CancelInvoke(&PluginManager::RewardedLoadTimedOut);
}

void PluginManager::OnRewardedFailed(ADS network) {
    const BaseData* base = Base();
    const bool asked =
        base && RewardedVideoAdIndex < ListLength() && base->RewardVideoAds[RewardedVideoAdIndex] == network;
    if (asking_) {
        if (asked) failedInAsk_ = true;
        return;
    }
    // A late or repeated failure of an ask already answered or given up on.
    if (LoadedRewardedAd != ADS::LOADING || !asked) return;
    CancelInvoke(&PluginManager::RewardedLoadTimedOut);
    failedInAsk_ = true;
    // Continue the cycle as the loop in AskFrom does: the failed ask counts, the next position follows.
    LoadedRewardedAd = ADS::NEWREQUEST;
    if (asksThisCycle_ >= ListLength()) {
        EndFailedPass();
        return;
    }
    AskFrom(NextWaterfallPosition());
}

void PluginManager::RewardedLoadTimedOut() {
    if (LoadedRewardedAd != ADS::LOADING) return;
    engine::Debug::LogWarning("Rewarded video: the network at {} did not answer in {} s", RewardedVideoAdIndex,
                              kLoadTimeLimitSeconds);
    const BaseData* base = Base();
    if (base && RewardedVideoAdIndex < ListLength()) OnRewardedFailed(base->RewardVideoAds[RewardedVideoAdIndex]);
}

void PluginManager::RetryRewardedVideoAd() { RequestRewardedVideoAd(); }

void PluginManager::ShowRewardedVideoAd(RewardType_Kestrun placement) { ShowRewardedVideoAd(placement, {}); }

void PluginManager::ShowRewardedVideoAd(RewardType_Kestrun placement, std::function<void()> unlockGrant) {
    if (!isInternetAvailable) {
        ShowToast("Network Not Available");
        return;
    }
    if (!IsNetworkValue(LoadedRewardedAd)) {
        ShowToast("No Ads please try later...");
        if (BridgeManager_Kestrun* b = BridgeManager_Kestrun::Instance().get()) b->OnNoRewardedVideoAdsFound();
        return;
    }
    RewardPlacement = placement;
    const BaseData* base = Base();
    RewardedVideoAdsCount = ListLength();
    if (!base || RewardedVideoAdIndex >= RewardedVideoAdsCount) return;
    RewardedVideoHandler* handler = RewardedVideoHandler::For(base->RewardVideoAds[RewardedVideoAdIndex]);
    if (handler) {
        showOpen_ = true;
        unlockGrant_ = std::move(unlockGrant);
        handler->ShowRewardedVideo();
    }
    if (LoadedRewardedAd != ADS::LOADING) LoadedRewardedAd = ADS::NONE;
}

void PluginManager::OnRewardedVideoFinished() {
    MainThread::Call([] {
        if (PluginManager* pm = Instance.get()) pm->CompleteShow();
    });
}

void PluginManager::OnRewardVideoMiddleClosed() {
    MainThread::Call([] {
        if (PluginManager* pm = Instance.get()) pm->EndShowEarly();
    });
}

void PluginManager::CompleteShow() {
    if (!showOpen_) {
        engine::Debug::LogWarning("Rewarded video: a completion no open show asked for; ignored");
        return;
    }
    showOpen_ = false;
    if (BridgeManager_Kestrun* b = BridgeManager_Kestrun::Instance().get()) b->MainThreadOnRewardedFinished();
    unlockGrant_ = nullptr;
}

void PluginManager::EndShowEarly() {
    if (!showOpen_) return;
    showOpen_ = false;
    unlockGrant_ = nullptr;
    if (BridgeManager_Kestrun* b = BridgeManager_Kestrun::Instance().get()) b->OnRewardVideoMiddleClosed();
}

std::function<void()> PluginManager::TakeUnlockGrant() { return std::exchange(unlockGrant_, nullptr); }

void PluginManager::OnNoAdsFound() { DismissLoading(); }

void PluginManager::ShowLevelCompletedInterstitialAd() {
    if (Hooks().setReachedPage) Hooks().setReachedPage("Level_Completed");
}

void PluginManager::ShowPauseToHomeInterstitalAd() {
    if (Hooks().setReachedPage) Hooks().setReachedPage("Pause_To_Home");
}

void PluginManager::ShowLevelFailedInterstitialAd() {
    const BaseData* base = Base();
    int& count = LevelFailCount();
    if (!base || !base->isalterAds) {
        if (Hooks().setReachedPage) Hooks().setReachedPage("Level_Failed");
    } else if (count % 2 == 0) {
        engine::Debug::Log("Level Failed Ad Called");
        if (Hooks().setReachedPage) Hooks().setReachedPage("Level_Failed");
    }
    ++count;
}

}  // namespace game
