/*
 * Collects messages from different threads in one process-wide inbox and hands them to game
 * objects when the subsystem is polled. Post touches only the inbox, while PollInput first counts
 * down a pending resume and then empties the inbox through DeliverPending. OpenExternal starts
 * that countdown.
 */
#include "engine/sdk/SdkMessages.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/SdkLog.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace engine::sdk {

namespace {

struct Message {
    std::string receiver, method, arg;
};

// `any` lets the per-frame delivery skip the lock while nothing was posted.
struct Inbox {
    std::mutex lock;
    std::deque<Message> messages;
    std::atomic<bool> any{false};
};

// Never destroyed: SDK threads may still post while the process exits.
Inbox& inbox() {
    static auto* box = new Inbox;
    return *box;
}

}  // namespace

SdkMessages& SdkMessages::Get() { return Engine::Get().GetOrAddSubsystem<SdkMessages>(); }

void SdkMessages::Post(std::string receiver, std::string method, std::string arg) {
    std::lock_guard g(inbox().lock);
    inbox().messages.push_back({std::move(receiver), std::move(method), std::move(arg)});
    inbox().any.store(true, std::memory_order_release);
}

void SdkMessages::DeliverPending() {
    if (!inbox().any.load(std::memory_order_acquire)) return;
    std::deque<Message> batch;
    {
        std::lock_guard g(inbox().lock);
        batch.swap(inbox().messages);
        // Cleared under the lock, so a Post that comes right after sets it again and its message
        // is not stranded.
        inbox().any.store(false, std::memory_order_release);
    }
    // The lock is released by now: a receiver may call Post without deadlocking, and its message
    // waits for the next delivery.
    for (const Message& m : batch) {
        GameObject* target = GameObject::Find(m.receiver);
        if (!target) {
            Debug::LogWarning("{}: no object \"{}\" to receive {}(\"{}\")", kSdkLog, m.receiver, m.method, m.arg);
            continue;
        }
        target->SendMessage(m.method, Arg(m.arg));
    }
}

void SdkMessages::PollInput() {
    // -1 means idle. Starting from 2, two polls count down to 0 and the third resumes and leaves
    // -1. A negative `frames` would therefore never resume.
    if (resumeIn_ >= 0 && resumeIn_-- == 0) Application::SetPaused(false);
    DeliverPending();
}

void SdkMessages::LeaveAndReturn(int frames) {
    Application::SetPaused(true);
    resumeIn_ = frames;
}

void SdkMessages::OpenExternal(const std::string& url) {
    Application::OpenURL(url);
    Get().LeaveAndReturn();
}

}  // namespace engine::sdk
