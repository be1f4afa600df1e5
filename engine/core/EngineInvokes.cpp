/*
 * Schedules method calls by name against scaled time. Entries live in a slab of reusable slots,
 * while a heap of small items orders them by due time. Cancelling only marks an entry; its slot
 * becomes free once RunInvokes pops the matching heap item. That keeps one queued item per slot in
 * use, outside the moment its call runs.
 */
#include "engine/core/Engine.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineInternal.h"

#include <algorithm>

namespace engine {

void Engine::Invoke(Component& c, std::string_view method, float delay, float period) {
    const Method* m = c.GetType().FindMethod(method);
    if (!m) {
        Debug::LogWarning("Invoke: {} on '{}' has no method '{}'", c.GetType().name, c.name(), method);
        return;
    }
    uint32_t slot;
    if (!freeInvokes_.empty()) {
        slot = freeInvokes_.back();
        freeInvokes_.pop_back();
    } else {
        slot = static_cast<uint32_t>(invokes_.size());
        invokes_.emplace_back();
    }
    InvokeEntry& e = invokes_[slot];
    e.target = Ref<Component>(&c);
    e.owner = &c;
    e.method = m;
    e.period = period;
    e.used = true;
    e.cancelled = false;
    ++c.invokeCount_;
    // A negative delay counts as zero: at time 2.0, a delay of 0.5 is due at 2.5 and one of -1 at
    // 2.0. The sequence number keeps equal due times in scheduling order.
    HeapItem item{clock.time + std::max(0.0f, delay), invokeSeq_++, slot};
    // Calls scheduled by a running call wait for the next pass, so a method that invokes itself
    // with zero delay cannot keep this one going forever.
    if (runningInvokes_) {
        invokeIncoming_.push_back(item);
    } else {
        invokeHeap_.push_back(item);
        // The standard heap puts the largest item in front, so the comparison is reversed to get
        // the earliest.
        std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), [](const HeapItem& a, const HeapItem& b) {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        });
    }
}

void Engine::CancelInvoke(Component& c, std::string_view method, bool all) {
    if (c.invokeCount_ == 0) return;
    const Method* m = all ? nullptr : c.GetType().FindMethod(method);
    if (!all && !m) return;
    for (auto& e : invokes_) {
        if (e.owner != &c || !e.used || e.cancelled || (!all && e.method != m)) continue;
        if (e.target.get() != &c) continue;
        e.cancelled = true;
        if (--c.invokeCount_ == 0) break;  // none of its calls is left
    }
}

bool Engine::IsInvoking(const Component& c, std::string_view method, bool any) const {
    if (c.invokeCount_ == 0) return false;
    const Method* m = any ? nullptr : c.GetType().FindMethod(method);
    if (!any && !m) return false;
    for (auto& e : invokes_)
        if (e.owner == &c && e.used && !e.cancelled && (any || e.method == m) && e.target.get() == &c)
            return true;
    return false;
}

void Engine::RunInvokes() {
    auto cmp = [](const HeapItem& a, const HeapItem& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; };
    runningInvokes_ = true;
    while (!invokeHeap_.empty() && invokeHeap_.front().due <= clock.time + 1e-9) {
        std::pop_heap(invokeHeap_.begin(), invokeHeap_.end(), cmp);
        HeapItem item = invokeHeap_.back();
        invokeHeap_.pop_back();
        InvokeEntry& e = invokes_[item.slot];
        Component* target = e.target.get();
        bool repeat = e.period >= 0 && !e.cancelled && target;
        if (!e.cancelled && target) {
            const Method* m = e.method;
            // Settled before the call, so inside its own method a one-shot no longer counts as
            // invoking and CancelInvoke cannot lower the count twice.
            if (!repeat) {
                --target->invokeCount_;
                e.cancelled = true;
            }
            (*m)(*target, Arg{});
        }
        // The call may have cancelled this entry (CancelInvoke inside the method).
        InvokeEntry& after = invokes_[item.slot];
        // The entry is looked up again because the call may have scheduled others and grown the
        // slab, which moves its entries.
        if (repeat && !after.cancelled && after.target) {
            // Counts from the previous due time, not the clock, so lateness does not add up: due
            // at 1.0 with period 0.5 and run at 1.02, it is next due at 1.5.
            item.due += std::max(after.period, 1e-4f);
            item.seq = invokeSeq_++;
            invokeIncoming_.push_back(item);
        } else {
            after.used = false;
            after.target.Reset();
            after.owner = nullptr;
            freeInvokes_.push_back(item.slot);
        }
    }
    runningInvokes_ = false;
    for (auto& it : invokeIncoming_) {
        invokeHeap_.push_back(it);
        std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), cmp);
    }
    invokeIncoming_.clear();
}

}  // namespace engine
