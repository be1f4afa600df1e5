#include "engine/tween/TweenSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenLog.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Frame times are floats summed frame by frame: a 1 s tween at 60 frames a second may reach 0.99999994 s on
// its 60th frame. Times this close to the end count as the end, so tweens finish on the frame a person
// expects.
constexpr float kTimeSlack = 1e-5f;

bool Overlaps(const TweenSystem::Request& a, const TweenSystem::Request& b) {
    auto group = [](TweenSystem::Kind k) {
        return k == TweenSystem::Kind::Punch ? TweenSystem::Kind::Scale : k;  // a punch drives the scale
    };
    if (group(a.kind) != group(b.kind)) return false;
    for (int i = 0; i < 3; ++i)
        if (a.axes[i] && b.axes[i]) return true;
    return false;
}

}  // namespace

float TweenSystem::Punch(float t) {
    if (t <= 0 || t >= 1) return 0;
    return (1 - t) * (1 - t) * std::sin(6 * Mathf::PI * t);
}

Vector3 TweenSystem::Read(const Rec& r) const {
    Transform& t = r.target->transform();
    switch (r.request.kind) {
        case Kind::Move:
            return r.request.local ? t.localPosition() : t.position();
        case Kind::Scale:
        case Kind::Punch:
            return t.localScale();
        case Kind::Rotate:
            return r.request.local ? t.localEulerAngles() : t.eulerAngles();
    }
    return {};
}

void TweenSystem::Write(Rec& r, Vector3 v) const {
    Transform& t = r.target->transform();
    switch (r.request.kind) {
        case Kind::Move:
            if (r.request.local)
                t.SetLocalPosition(v);
            else
                t.SetPosition(v);
            break;
        case Kind::Scale:
        case Kind::Punch:
            t.SetLocalScale(v);
            break;
        case Kind::Rotate:
            if (r.request.local)
                t.SetLocalRotation(Quaternion::Euler(v));
            else
                t.SetRotation(Quaternion::Euler(v));
            break;
    }
}

void TweenSystem::Add(GameObject& target, const Request& request) {
    Rec r;
    r.target = &target;
    r.request = request;
    r.delayLeft = std::max(0.0f, request.delay);
    if (request.from) {
        // The object jumps to the "from" value now and holds it through the delay.
        r.end = Read(r);
        r.start = r.end;
        for (int i = 0; i < 3; ++i)
            if (request.axes[i]) r.start[i] = request.values[i];
        Write(r, r.start);
    }
    tweens_.push_back(std::move(r));
}

void TweenSystem::Stop(const GameObject& target) {
    for (auto& r : tweens_)
        if (r.target.get() == &target) r.dead = true;
    if (!stepping_) std::erase_if(tweens_, [](const Rec& r) { return r.dead; });
}

int TweenSystem::Count(const GameObject& target) const {
    int n = 0;
    for (auto& r : tweens_) n += !r.dead && r.target.get() == &target;
    return n;
}

void TweenSystem::Start(size_t index) {
    Rec& r = tweens_[index];
    r.started = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Rec& o = tweens_[i];
        if (i != index && !o.dead && o.started && o.target == r.target && Overlaps(o.request, r.request))
            o.dead = true;
    }
    if (r.request.from) return;  // start and end were fixed at the call
    r.start = Read(r);
    r.end = r.start;
    for (int i = 0; i < 3; ++i) {
        if (!r.request.axes[i]) continue;
        switch (r.request.kind) {
            case Kind::Rotate:  // the short way round
                r.end[i] = r.start[i] + Mathf::DeltaAngle(r.start[i], r.request.values[i]);
                break;
            case Kind::Punch:
                r.end[i] = r.request.values[i];
                break;  // the amount
            default:
                r.end[i] = r.request.values[i];
                break;
        }
    }
}

void TweenSystem::Apply(Rec& r, float progress) {
    Vector3 v = Read(r);  // coordinates the tween does not drive keep whatever they are now
    if (r.request.kind == Kind::Punch) {
        float k = Punch(progress);
        for (int i = 0; i < 3; ++i)
            if (r.request.axes[i]) v[i] = r.start[i] + r.end[i] * k;
    } else {
        float f = Easing::Evaluate(r.request.ease, progress);
        Vector3 a = r.reverse ? r.end : r.start;
        Vector3 b = r.reverse ? r.start : r.end;
        for (int i = 0; i < 3; ++i)
            if (r.request.axes[i]) v[i] = f == 1 ? b[i] : a[i] + (b[i] - a[i]) * f;  // the end value exactly
        if (r.request.kind == Kind::Rotate)
            for (int i = 0; i < 3; ++i)
                if (!r.request.axes[i])
                    v[i] = r.start[i];  // Euler angles read back may be another decomposition
    }
    Write(r, v);
}

void TweenSystem::Complete(size_t index) {
    Rec& r = tweens_[index];
    std::string message = r.request.onComplete;
    Ref<GameObject> receiver = r.request.hasCompleteTarget ? r.request.onCompleteTarget : r.target;
    bool receiverNamed = r.request.hasCompleteTarget;
    if (r.request.loop == LoopType::None) {
        r.dead = true;
    } else {
        r.elapsed = std::max(0.0f, r.elapsed - r.request.time);
        if (r.request.time <= 0)
            r.elapsed = 0;
        else if (r.elapsed >= r.request.time)
            r.elapsed = std::fmod(r.elapsed, r.request.time);  // one frame spanned several cycles
        if (r.request.loop == LoopType::PingPong) r.reverse = !r.reverse;
    }
    if (message.empty()) return;
    // `r` may move while the message runs (a receiver may start tweens): nothing below touches it.
    if (GameObject* go = receiver.get())
        go->SendMessage(message);
    else if (receiverNamed)
        Debug::LogWarning("{}: oncomplete \"{}\": the oncompletetarget object is gone", kTweenLog, message);
}

void TweenSystem::LateStep(float dt) {
    stepping_ = true;
    const float unscaled = Time::unscaledDeltaTime();
    // Tweens made during this step (by an oncomplete receiver) take their first step in the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Rec& r = tweens_[i];
        if (r.dead) continue;
        GameObject* go = r.target.get();
        if (!go) {
            r.dead = true;
            continue;
        }
        if (!go->activeInHierarchy()) continue;
        float step = r.request.ignoreTimeScale ? unscaled : dt;
        if (step <= 0) continue;
        if (r.delayLeft > 0) {
            r.delayLeft -= step;
            if (r.delayLeft > kTimeSlack) continue;
            step = std::max(0.0f, -r.delayLeft);  // the part of this frame after the delay ran out
            r.delayLeft = 0;
        }
        if (!r.started) Start(i);
        r.elapsed += step;
        bool finished = r.elapsed >= r.request.time - kTimeSlack;
        Apply(r, finished ? 1.0f : r.elapsed / r.request.time);
        if (finished) Complete(i);
    }
    stepping_ = false;
    std::erase_if(tweens_, [](const Rec& r) { return r.dead; });
}

}  // namespace engine
