// SdkMessages: how the phone SDK stand-ins answer the game. Messages (receiver object, method, one text
// argument) may be posted from any thread; the subsystem delivers them on the main thread in the input phase
// of the next frame, in posting order, with SendMessage to the active object of that name (a missing receiver
// is logged and the message dropped). It also plays the pause/resume pair a phone sends when the game hands
// the screen to another app (a store page, a share sheet): OnApplicationPause(true) now, (false) a few frames
// later.
#pragma once

#include "engine/core/Engine.h"

#include <string>

namespace engine::sdk {

class SdkMessages : public Subsystem {
public:
    // The current engine's subsystem (created on first use; main thread).
    static SdkMessages& Get();

    // Any thread.
    static void Post(std::string receiver, std::string method, std::string arg);
    // Main thread: the game leaves for another app and comes back `frames` frames later.
    void LeaveAndReturn(int frames = 2);
    // Opens a store or web link the way the phone does: recorded by Application::OpenURL, then the pause
    // and resume of leaving for the store app and coming back.
    static void OpenExternal(const std::string& url);

    int order() const override { return -50; }
    void PollInput() override;

    // Delivers what is queued now (tests).
    static void DeliverPending();

private:
    int resumeIn_ = -1;
};

}  // namespace engine::sdk
