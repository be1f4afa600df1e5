/*
 * Runs the engine's coroutines. A started routine becomes an entry in routines_ and is resumed at
 * once up to its first wait; after that RunRoutines resumes it whenever its wait condition holds.
 * Killing an entry marks it and frees its frame, but erasing it from routines_ is left to the end
 * of RunRoutines, so indices stay valid while routine bodies start or stop others. A component's
 * routineCount_ follows its entries that are not yet killed.
 */
#include "engine/core/Engine.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/EngineInternal.h"

#include <algorithm>

namespace engine {

// Rethrows the exception in flight to sort it by type. Swallowing it here ends only this routine
// instead of carrying the exception into the caller of ResumeRoutine.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Debug::LogError("routine stopped by an unknown exception");
    }
}

// Release passes ownership of the frame to this method, so the refusal path has to destroy it. The
// returned id may already belong to a finished routine, because the first stretch runs before the
// return.
RoutineHandle Engine::StartCoroutine(Component& c, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return {};
    if (!c.gameObject_->activeInHierarchy_ || c.gameObject_->template_) {
        Debug::LogWarning("routine on '{}' not started: the object is inactive", c.name());
        h.destroy();
        return {};
    }
    auto e = std::make_unique<RoutineEntry>();
    e->handle = h;
    e->owner = &c;
    e->ownerRef = Ref<Component>(&c);
    e->id = nextRoutineId_++;
    ++c.routineCount_;
    RoutineHandle out{e->id};
    routines_.push_back(std::move(e));
    ResumeRoutine(routines_.size() - 1);
    return out;
}

void Engine::KillRoutine(RoutineEntry& e) {
    if (e.killed) return;
    e.killed = true;
    if (Component* c = e.ownerRef.get()) --c->routineCount_;
    // A routine that stops itself is still executing on this frame, so ResumeRoutine destroys it
    // once control is back.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void Engine::StopCoroutine(Component& c, RoutineHandle h) {
    for (auto& e : routines_)
        if (e && e->id == h.id && e->owner == &c) KillRoutine(*e);
}

void Engine::StopAllCoroutines(Component& c) {
    if (c.routineCount_ == 0) return;
    for (auto& e : routines_)
        if (e && e->owner == &c && !e->killed) KillRoutine(*e);
}

// Resumes one routine; returns true when it is finished (and removed).
bool Engine::ResumeRoutine(size_t index) {
    RoutineEntry* e = routines_[index].get();
    e->running = true;
    // A body that suspends without setting a new wait leaves None, which RunRoutines treats like
    // NextFrame.
    e->handle.promise().wait = WaitKind::None;
    e->handle.resume();
    e = routines_[index].get();  // the vector may have grown; the entry itself is stable
    e->running = false;
    e->suspendFrame = clock.frameCount;
    if (e->handle.done() || e->killed) {
        // KillRoutine has already lowered the count for a killed entry; lowering it again would
        // make it wrong.
        if (!e->killed) {
            e->killed = true;
            if (Component* c = e->ownerRef.get()) --c->routineCount_;
        }
        if (e->handle) e->handle.destroy();
        e->handle = {};
        return true;
    }
    return false;
}

void Engine::RunRoutines(bool endOfFrame) {
    double now = clock.time;
    double real = detail::RealtimeNow();
    bool scaledClockRuns = clock.timeScale > 0;
    // Routines started during this pass lie beyond n and have already had their first run.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e || e->killed || !e->handle) continue;
        if (!e->ownerRef) {
            KillRoutine(*e);
            continue;
        }
        auto& p = e->handle.promise();
        bool ready = false;
        if (endOfFrame) {
            // There is no frame check here, so a wait begun this frame ends this frame.
            ready = p.wait == WaitKind::EndOfFrame;
        } else if (e->suspendFrame < clock.frameCount) {
            switch (p.wait) {
                case WaitKind::None:
                case WaitKind::NextFrame: ready = true; break;
                // With a time scale of 0 these waits stay pending; the small tolerance absorbs
                // rounding in the time sum.
                case WaitKind::Seconds: ready = scaledClockRuns && now + 1e-9 >= p.until; break;
                case WaitKind::RealtimeSeconds: ready = real >= p.until; break;
                case WaitKind::Until: ready = !p.predicate || p.predicate(); break;
                case WaitKind::EndOfFrame: break;
            }
        }
        if (ready) ResumeRoutine(i);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return !e || (e->killed && !e->running); });
}

}  // namespace engine
