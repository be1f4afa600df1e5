// MainThread: the hand-over point from other threads (SDK callbacks, download completions) to the engine's
// main thread. Any thread queues a callback with Call; the component's routine `Executer` drains both queues
// on the main thread in passes 0.01 s apart, the argument queue first, each head first.
//
// - There is one pair of queues per process (class-wide), each with its own lock. A callback is taken off its
//   queue under the lock and run with no lock held, so a callback (or another thread) may queue more work
//   while a pass runs; what is queued during a pass runs in the same pass, after what was there before.
// - A callback queued from the main thread runs in the next pass, never inside Call.
// - Starting a second dispatcher (or the same one again after a scene change) never drops queued work: the
//   queues are made once and only ever emptied by running what they hold.
// - A callback that throws is logged with its message and taken off the queue; the rest still run.
// - The wait between passes is on unscaled time: a popup that leaves the time scale at 0 does not hold the
//   callbacks (a reward grant, the start-up chain's continuations) until something resumes the game.
//
// The component belongs on the persistent object "PluginManager", so its routine lives across scene loads.
#pragma once

#include "engine/core/Component.h"

#include <any>
#include <functional>

namespace game {

class MainThread : public engine::Behaviour {
    BT_OBJECT(MainThread, engine::Behaviour)
public:
    using Func = std::function<void()>;
    using Function = std::function<void(const std::any&)>;
    struct CallInfo {
        Function func;
        std::any parameter;
        void Execute() const { func(parameter); }
    };

    static constexpr float kPassInterval = 0.01f;

    // Any thread.
    static void Call(Func func);
    static void Call(Function func, std::any parameter);

    // Main thread: one pass over both queues (what the routine runs every kPassInterval seconds).
    static void Drain();
    // Entries waiting in both queues (any thread).
    static size_t PendingCount();

    void Start() override;
    engine::Routine Executer();
};

}  // namespace game
