/*
 * Turns the animator's current state and the figure's own movement into rotations and offsets for
 * up to seven limb transforms. Each frame LateUpdate measures ground speed, lets Classify and
 * TrailingNumber choose pose and side from the state name, and has Compute fill a Target with the
 * full pose for that instant. The result is blended from the values the limbs last showed and
 * applied on top of the rest pose recorded by FindLimbs, which therefore has to run first. Compute
 * changes no members; speed, phase and blend progress advance only in LateUpdate.
 */
#include "engine/render/FigurePose.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Indexed by Part, so the order has to match that enum.
constexpr const char* kPartNames[] = {"Body", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"};

// Depth first: a match deep below an earlier child wins over a later direct child, and t itself is
// not tested.
Transform* FindDescendant(Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* f = FindDescendant(*c, name)) return f;
    }
    return nullptr;
}

float Smooth(float e0, float e1, float x) {
    // Equal edges become a step, which avoids dividing by zero.
    if (e1 == e0) return x >= e1 ? 1.0f : 0.0f;
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// 0 -> 1 over [0, up], holds to `hold`, back to 0 by `down`.
float Pulse(float t, float up, float hold, float down) {
    return t < hold ? Smooth(0, up, t) : 1 - Smooth(hold, down, t);
}

bool Has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

// The state's trailing number (0 when none): "Punch2" -> 2.
int TrailingNumber(std::string_view s) {
    size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    int n = 0;
    // Reads at most six digits, so n cannot exceed 999999 or overflow.
    for (size_t k = i; k < s.size() && k < i + 6; ++k) n = n * 10 + (s[k] - '0');
    return n;
}

}  // namespace

FigurePoseKind FigurePose::Classify(std::string_view stateName) {
    std::string s(stateName);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    using K = FigurePoseKind;
    // The order decides names with several keywords: "JumpAttack" gives Punch, because attack is
    // tested before jump.
    if (Has(s, "dead") || Has(s, "death") || Has(s, "die")) return K::Dead;
    if (Has(s, "fall") || Has(s, "knock")) return K::Fall;
    if (Has(s, "hit") || Has(s, "damage") || Has(s, "hurt")) return K::Hit;
    if (Has(s, "super")) return K::SuperPower;
    if (Has(s, "throw")) return K::Throw;
    if (Has(s, "carry")) return K::Carry;
    if (Has(s, "lift")) return K::Lift;
    if (Has(s, "kick")) return K::Kick;
    if (Has(s, "punch") || Has(s, "attack")) return K::Punch;
    if (Has(s, "jump") || Has(s, "air")) return K::Jump;
    if (Has(s, "run") || Has(s, "walk") || Has(s, "move") || Has(s, "grounded") || Has(s, "locomotion"))
        return K::Locomotion;
    return K::Idle;
}

void FigurePose::FindLimbs() {
    for (int i = 0; i < kParts; ++i) {
        Limb& l = limbs_[i];
        Transform* t = FindDescendant(transform(), kPartNames[i]);
        l.t = t;
        // The rest pose has to be read before an offset is applied; read later, it would absorb
        // the pose being shown.
        if (t) {
            l.restRotation = t->localRotation();
            l.restPosition = t->localPosition();
        }
        l.euler = l.offset = l.fromEuler = l.fromOffset = Vector3::zero();
    }
    lastPosition_ = transform().position();
    found_ = true;
}

void FigurePose::Start() { FindLimbs(); }

void FigurePose::Compute(FigurePoseKind kind, float t, int side, Target& o) const {
    for (int i = 0; i < kParts; ++i) o.euler[i] = o.offset[i] = Vector3::zero();
    using K = FigurePoseKind;
    // Arms and legs hang along -Y: a negative X angle swings them forward, Z raises them sideways
    // (+Z for the right side, -Z for the left).
    const float amp = Mathf::Clamp01(speed_ / 5);
    // phase_ runs 0..1 per cycle. At 0.25, s is 1, so at full amp the left leg is 40 degrees
    // forward and the right 40 back, while each arm swings against the leg on its side.
    const float s = std::sin(phase_ * 2 * Mathf::PI);
    auto locomotion = [&](bool arms) {
        o.euler[kLegL].x += -40 * amp * s;
        o.euler[kLegR].x += 40 * amp * s;
        if (arms) {
            o.euler[kArmL].x += 35 * amp * s;
            o.euler[kArmR].x += -35 * amp * s;
        }
        o.euler[kTorso].x += 8 * amp;
        // The absolute value lifts the torso twice per cycle, once for each step.
        o.offset[kTorso].y += 0.05f * amp * std::fabs(s);
    };
    const float breath = std::sin(Time::time() * Mathf::PI);
    auto idle = [&] {
        o.offset[kTorso].y += 0.01f * breath * (1 - amp);
        o.euler[kArmL].z += -(5 + 2 * breath) * (1 - amp);
        o.euler[kArmR].z += (5 + 2 * breath) * (1 - amp);
    };
    const float sgn = side >= 0 ? 1.0f : -1.0f;  // +1 right, -1 left
    switch (kind) {
        case K::Idle:
        case K::Locomotion:
            // Both run because amp weighs them against each other: at 2.5 units per second each
            // contributes half.
            idle();
            locomotion(true);
            break;
        case K::Jump:
            o.euler[kArmL] = {-30, 0, -50};
            o.euler[kArmR] = {-30, 0, 50};
            o.euler[kLegL].x = -50;
            o.euler[kLegR].x = -10;
            o.euler[kTorso].x = 5;
            break;
        case K::Punch: {
            // At t = 0.15, k is 0.5 and the arm is at -45 degrees; it holds -90 from 0.3 to 0.45
            // and is back at 0 when t is 1.
            const float k = Pulse(t, 0.3f, 0.45f, 1.0f);
            const int hit = side >= 0 ? kArmR : kArmL, guard = side >= 0 ? kArmL : kArmR;
            o.euler[hit] = {-90 * k, 0, 10 * sgn * k};
            o.euler[guard] = {-45, 0, -15 * sgn};
            o.euler[kTorso].y = -25 * sgn * k;
            o.euler[kLegL].x = -15;
            o.euler[kLegR].x = 10;
            break;
        }
        case K::Kick: {
            const float k = Pulse(t, 0.35f, 0.5f, 1.0f);
            const int kickLeg = side >= 0 ? kLegR : kLegL, standLeg = side >= 0 ? kLegL : kLegR;
            o.euler[kickLeg].x = -85 * k;
            o.euler[standLeg].x = 10 * k;
            o.euler[kTorso].x = -15 * k;
            o.euler[kArmL].z = -30 * k;
            o.euler[kArmR].z = 30 * k;
            break;
        }
        case K::SuperPower: {
            const float k = Pulse(t, 0.25f, 0.8f, 1.0f);
            const float shake = std::sin(t * 80) * 3 * k;
            o.euler[kArmL] = {-160 * k + shake, 0, -20 * k};
            o.euler[kArmR] = {-160 * k - shake, 0, 20 * k};
            o.euler[kTorso].x = -15 * k;
            o.euler[kHead].x = -15 * k;
            o.offset[kBody].y = 0.15f * k;
            break;
        }
        case K::Lift: {
            const float k = Smooth(0, 0.6f, t);
            o.euler[kArmL] = {-60 - 110 * k, 0, -10};
            o.euler[kArmR] = {-60 - 110 * k, 0, 10};
            o.euler[kLegL].x = -10 * (1 - k);
            o.euler[kLegR].x = -10 * (1 - k);
            break;
        }
        case K::Carry:
            // Legs and torso only; the arms then hold the angle at which Lift ends, -60 - 110 =
            // -170.
            locomotion(false);
            o.euler[kArmL] = {-170, 0, -10};
            o.euler[kArmR] = {-170, 0, 10};
            break;
        case K::Throw: {
            // Starts at Carry's -170, and the two pieces meet at -50 when t is 0.4.
            const float a =
                t < 0.4f ? Mathf::Lerp(-170, -50, t / 0.4f) : Mathf::Lerp(-50, 0, (t - 0.4f) / 0.6f);
            o.euler[kArmL] = {a, 0, -10};
            o.euler[kArmR] = {a, 0, 10};
            o.euler[kTorso].x = 20 * Pulse(t, 0.3f, 0.45f, 1.0f);
            break;
        }
        case K::Hit: {
            const float k = Pulse(t, 0.15f, 0.3f, 1.0f);
            o.euler[kTorso].x = -20 * k;
            o.euler[kHead].x = -25 * k;
            o.euler[kArmL] = {20 * k, 0, -35 * k};
            o.euler[kArmR] = {20 * k, 0, 35 * k};
            o.euler[kBody].x = -8 * k;
            break;
        }
        case K::Fall: {
            // Down by 0.35, lying until 0.8, up again at 1. Dead has only the first factor and so
            // stays down.
            const float k = Smooth(0, 0.35f, t) * (1 - Smooth(0.8f, 1.0f, t));
            o.euler[kBody].x = -85 * k;
            o.offset[kBody].y = 0.2f * k;
            o.euler[kArmL].z = -60 * k;
            o.euler[kArmR].z = 60 * k;
            o.euler[kLegL].x = -10 * k;
            o.euler[kLegR].x = -10 * k;
            // Without a Body pivot the torso leans instead, so the fall still shows.
            if (!limbs_[kBody].t) o.euler[kTorso].x = -40 * k;
            break;
        }
        case K::Dead: {
            const float k = Smooth(0, 0.35f, t);
            o.euler[kBody].x = -88 * k;
            o.offset[kBody].y = 0.2f * k;
            o.euler[kArmL].z = -70 * k;
            o.euler[kArmR].z = 70 * k;
            o.euler[kHead].x = -10 * k;
            if (!limbs_[kBody].t) o.euler[kTorso].x = -60 * k;
            break;
        }
    }
}

void FigurePose::LateUpdate() {
    if (!found_) FindLimbs();
    const float dt = Time::deltaTime();
    // When no time has passed, speed and phase keep their values and the division by dt is
    // avoided.
    if (dt > 0) {
        Vector3 p = transform().position();
        Vector3 d = p - lastPosition_;
        d.y = 0;
        lastPosition_ = p;
        const float v = d.magnitude() / dt;
        // The exponential factor makes the smoothing independent of frame rate: two steps of dt
        // close the same share of a gap as one step of 2 dt.
        speed_ = Mathf::Lerp(speed_, v, 1 - std::exp(-dt * 10));
        // Uses the distance itself, not the smoothed speed: 0.4 units at a stride of 1.6 advance
        // the phase by 0.25. The floor of 0.1 covers a zero or negative stride.
        phase_ = std::fmod(phase_ + d.magnitude() / std::max(0.1f, strideLength), 1.0f);
    }

    FigurePoseKind kind = FigurePoseKind::Locomotion;
    float t = 0;
    int side = 1;
    if (Animator* a = GetComponent<Animator>(); a && a->isActiveAndEnabled() && a->layerCount() > 0) {
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        if (!info.name.empty()) {
            kind = Classify(info.name);
            // A looping state at 2.3 gives 0.3; a one-shot stays at 1 after its end, which keeps
            // Dead on the ground.
            t = info.loop ? info.normalizedTime - std::floor(info.normalizedTime)
                          : Mathf::Clamp01(info.normalizedTime);
            const int n = TrailingNumber(info.name);
            side = n > 0 && n % 2 == 0 ? -1 : 1;
        }
    }
    // A change of side alone also restarts the fade, as from Punch1 to Punch2. The start values
    // are copied before this frame overwrites euler and offset.
    if (kind != pose_ || side != side_) {
        for (Limb& l : limbs_) {
            l.fromEuler = l.euler;
            l.fromOffset = l.offset;
        }
        blend_ = 0;
    }
    pose_ = kind;
    side_ = side;
    if (dt > 0) blend_ = blendTime > 0 ? std::min(1.0f, blend_ + dt / blendTime) : 1.0f;
    const float w = Smooth(0, 1, blend_);

    Target target;
    Compute(kind, t, side, target);
    for (int i = 0; i < kParts; ++i) {
        Limb& l = limbs_[i];
        Transform* tr = l.t.get();
        if (!tr) continue;
        l.euler = Vector3::LerpUnclamped(l.fromEuler, target.euler[i], w);
        l.offset = Vector3::LerpUnclamped(l.fromOffset, target.offset[i], w);
        // Built from the stored rest pose each frame, so offsets do not accumulate.
        tr->SetLocalRotation(l.restRotation * Quaternion::Euler(l.euler));
        tr->SetLocalPosition(l.restPosition + l.offset);
    }
}

void FigurePose::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("strideLength", strideLength);
    r("blendTime", blendTime);
}

}  // namespace engine
