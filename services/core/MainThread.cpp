#include "services/core/MainThread.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "services/core/ServiceLog.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

namespace game {

namespace {

// The queues are deliberately never destroyed: worker threads may still queue while the process exits.
// `count` mirrors the size so that a pass over an empty queue is one atomic read, not a lock.
template <class T>
struct Queue {
    std::mutex lock;
    std::deque<T> entries;
    std::atomic<size_t> count{0};

    void Push(T value) {
        std::lock_guard g(lock);
        entries.push_back(std::move(value));
        count.store(entries.size(), std::memory_order_release);
    }
    std::optional<T> Pop() {
        if (count.load(std::memory_order_acquire) == 0) return std::nullopt;
        std::lock_guard g(lock);
        if (entries.empty()) return std::nullopt;
        std::optional<T> head(std::move(entries.front()));
        entries.pop_front();
        count.store(entries.size(), std::memory_order_release);
        return head;
    }
    size_t Size() const { return count.load(std::memory_order_acquire); }
};

Queue<MainThread::CallInfo>& calls() {
    static auto* q = new Queue<MainThread::CallInfo>;
    return *q;
}
Queue<MainThread::Func>& functions() {
    static auto* q = new Queue<MainThread::Func>;
    return *q;
}

template <class F>
void RunGuarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        engine::Debug::LogError("{}: a queued main-thread callback failed: {}", kServicesLog, e.what());
    } catch (...) {
        engine::Debug::LogError("{}: a queued main-thread callback failed with an unknown error", kServicesLog);
    }
}

}  // namespace

void MainThread::Call(Func func) {
    if (func) functions().Push(std::move(func));
}

void MainThread::Call(Function func, std::any parameter) {
    if (func) calls().Push(CallInfo{std::move(func), std::move(parameter)});
}

void MainThread::Drain() {
    while (auto c = calls().Pop()) RunGuarded([&] { c->Execute(); });
    while (auto f = functions().Pop()) RunGuarded([&] { (*f)(); });
}

size_t MainThread::PendingCount() { return calls().Size() + functions().Size(); }

void MainThread::Start() { StartCoroutine(Executer()); }

engine::Routine MainThread::Executer() {
    // Unscaled frame time rather than the wall clock: it ignores the time scale as the wall clock does, and
    // headless runs at a fixed frame (tests, --headless) stay repeatable.
    for (;;) {
        const float due = engine::Time::unscaledTime() + kPassInterval;
        co_await engine::WaitUntil{[due] { return engine::Time::unscaledTime() >= due; }};
        Drain();
    }
}

}  // namespace game
