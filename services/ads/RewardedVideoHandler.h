// RewardedVideoHandler: what every ad-network handler offers the mediation (one rewarded request and one show),
// and the per-engine table through which the mediation reaches the handler of a list entry. Handlers enter
// themselves when they wake and leave when destroyed.
//
// A handler fills the facade's start-up hooks (PluginManager::Hooks) that are still empty when it wakes; a hook
// already set (a test's stand-in) is kept. Its hooks reach it through its Instance, so a later handler object
// of the same kind is reached by the same hook.
//
// Handlers report back to the facade on the main thread only: an SDK event that arrives on another thread is
// queued on MainThread first, so the mediation state is never touched from two threads.
#pragma once

#include "engine/core/Component.h"
#include "services/core/ServerData.h"

namespace game {

class RewardedVideoHandler {
public:
    virtual ~RewardedVideoHandler() = default;
    virtual void RequestRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;

    // The live handler of `network`, or null (no such handler in the build, or not a rewarded network).
    static RewardedVideoHandler* For(ADS network);
    static void Enter(ADS network, engine::Behaviour* handler);
};

// The common contract of the handlers with the mediation (main thread): a video is ready (the handler's ready
// log line, the state becomes `network`), loading failed (the failed log line, the waterfall step), the video
// shown was completed, or closed before its end.
void ReportReady(ADS network, const std::string& logLine);
void ReportFailed(ADS network, const std::string& logLine);
void ReportCompleted();
void ReportClosedEarly();

// Queues an SDK event of `handler` on the dispatcher; it runs on the main thread while the handler lives. Any
// thread: the handle is taken on the main thread (when the SDK call was made) and only copied here.
void QueueForHandler(const engine::Ref<engine::Behaviour>& handler, std::function<void()> event);

}  // namespace game
