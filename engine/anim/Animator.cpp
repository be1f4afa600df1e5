/*
 * Steps the state machines of one animator controller and sends out what they produce: events,
 * root motion and state queries. Game code writes parameters; Advance moves each layer's playing
 * states on, queues the events they passed, tests transitions against the parameters, and then
 * sends the events before handing on the root motion. Parameter slots, layers and the weight
 * buffer are built by ResetToDefaults for one controller, remembered in active_, and the other
 * methods treat a controller_ that differs from active_ as no controller at all. Entering a state
 * evaluates its blend, so parameters and the weight buffer must be ready before any state is
 * entered.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimLog.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using ParamType = AnimatorControllerParameterType;

// A tick never fires more passes of one state's events than this: a very short looping clip played at a huge
// speed would otherwise send thousands of messages in one frame.
constexpr long kMaxEventPassesPerTick = 64;

// One mover serves all animators. The function-local static is built on first use, so installing
// it does not depend on the order in which other statics are initialised.
Animator::BodyMover& BodyMoverSlot() {
    static Animator::BodyMover mover;
    return mover;
}

const char* TypeName(ParamType t) {
    switch (t) {
        case ParamType::Float:
            return "Float";
        case ParamType::Int:
            return "Int";
        case ParamType::Bool:
            return "Bool";
        case ParamType::Trigger:
            return "Trigger";
    }
    return "?";
}

// Callers that pass only a hash leave the name empty, so the warning falls back to the number.
std::string ParamLabel(int id, std::string_view name) {
    return name.empty() ? fmt::format("with id {}", id) : fmt::format("\"{}\"", name);
}

// Exit time `e` lies in (a, b]: once per loop when below 1, once in all when 1 or more.
bool Crossed(double a, double b, double e) {
    // A state that stood still or ran backwards crosses nothing, so exit times fire only in
    // forward play.
    if (b <= a) return false;
    if (e < 1) {
        // k is the last loop whose exit point is not beyond b. With a = 0.9, b = 1.3 and e = 0.25,
        // k = floor(1.05) = 1 and 1.25 > 0.9, so it was crossed. With b = 0.1, k is -1: the first
        // exit point is still ahead.
        double k = std::floor(b - e);
        return k >= 0 && k + e > a;
    }
    return e > a && e <= b;
}

// Accepts "State" or "Layer.State". The pieces are compared in place, so no joined string is built
// for a look-up.
bool NameMatches(std::string_view query, const AnimatorController::Layer& layer,
                 const AnimatorController::State& state) {
    if (query == state.name) return true;
    return query.size() == layer.name.size() + 1 + state.name.size() &&
           query.substr(0, layer.name.size()) == layer.name && query[layer.name.size()] == '.' &&
           query.substr(layer.name.size() + 1) == state.name;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view n) const {
    // A default-made info, as returned for a bad layer or outside a blend, has an empty name and
    // matches nothing, not even an empty query.
    if (name.empty()) return false;
    if (n == name) return true;
    // The info does not carry its layer's name, so a dotted query can only be compared by the hash
    // of the full path.
    return n.find('.') != std::string_view::npos && AnimatorController::Hash(n) == fullPathHash;
}

Animator::Animator() = default;
Animator::~Animator() = default;

// Replaces the mover for every animator, present and future. While the slot is empty,
// HandOnRootMotion moves the transform itself.
void Animator::SetBodyMover(BodyMover mover) { BodyMoverSlot() = std::move(mover); }

// ----------------------------------------------------------------------------------------------------
// lifecycle

void Animator::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("controller", controller_);
    r("applyRootMotion", applyRootMotion);
    r("updateMode", updateMode);
    if (attached() && controller_) CheckEventReceivers(r);
}

// Reports each event function that no component on this object can receive, so that the mistake
// shows when content is read and not during play.
void Animator::CheckEventReceivers(Reflector& r) const {
    // Events are sent to this object's components by name; one that none of them registers would only warn,
    // every time it fires, while the level runs. Content is read with every component of the object attached.
    std::vector<std::string_view> reported;
    for (const auto& layer : controller_->layers())
        for (const auto& state : layer.states)
            for (const auto& e : state.events) {
                // Several states often share one event; only the first state that names a missing
                // function is reported.
                if (std::find(reported.begin(), reported.end(), e.function) != reported.end()) continue;
                bool received = false;
                for (const auto& c : gameObject().components())
                    received = received || c->GetType().FindMethod(e.function) != nullptr;
                if (received) continue;
                reported.push_back(e.function);
                r.RejectName(Reflector::NameProblem::UnknownEventReceiver, "controller",
                             fmt::format("the event \"{}\" of state \"{}\" in controller \"{}\" calls a method "
                                         "that no component of \"{}\" registers",
                                         e.function, state.name, controller_->name(), gameObject().name()));
            }
}

// Reflection writes controller_ without going through the setter, which leaves active_ behind. If
// the two already agree, the running states and parameters are kept.
void Animator::OnLoaded() {
    // The loader (or Instantiate) set the controller field directly: start it.
    if (controller_.get() != active_) {
        ++generation_;
        ResetToDefaults();
    }
}

// registered_ keeps the animator in the system's list at most once, and the system is created by
// the first animator that needs it.
void Animator::OnEnable() {
    if (!registered_) {
        Engine::Get().GetOrAddSubsystem<AnimatorSystem>().Add(*this);
        registered_ = true;
    }
}

void Animator::OnDisable() {
    if (registered_) {
        // Looks the system up without creating it: when it is already gone there is nothing to
        // leave, and a late disable must not bring a new one to life.
        if (auto* s = Engine::Get().GetSubsystem<AnimatorSystem>()) s->Remove(*this);
        registered_ = false;
    }
}

// ----------------------------------------------------------------------------------------------------
// controller

void Animator::SetRuntimeAnimatorController(Ref<AnimatorController> controller) {
    // Assigning the same controller again also restarts it from its defaults. The new generation
    // tells a running event loop in Advance that its queue was emptied under it.
    controller_ = std::move(controller);
    ++generation_;
    ResetToDefaults();
}

// Rebuilds all run-time state from the controller. With no controller everything stays empty, and
// the parameter and layer calls then warn and return neutral values.
void Animator::ResetToDefaults() {
    active_ = controller_.get();
    params_.clear();
    layers_.clear();
    pendingEvents_.clear();
    deltaPosition_ = {};
    deltaRotation_ = Quaternion::identity();
    velocity_ = {};
    if (!active_) return;
    const AnimatorController& c = *active_;
    for (const auto& p : c.parameters()) {
        ParamSlot s;
        s.f = p.defaultFloat;
        s.i = p.defaultInt;
        // Only a Bool takes a default here; a trigger begins unset whatever its parameter entry
        // holds.
        s.b = p.type == ParamType::Bool && p.defaultBool;
        params_.push_back(s);
    }
    // One buffer is shared by all states, so it is sized for the largest motion count of any
    // layer, and at least 1 because ComputeWeights writes the first entry even for a single
    // motion.
    size_t scratch = 1;
    for (size_t l = 0; l < c.layers().size(); ++l)
        scratch = std::max(scratch, static_cast<size_t>(c.maxMotions(static_cast<int>(l))));
    weightScratch_.assign(scratch, 0.0f);
    layers_.resize(c.layers().size());
    for (size_t l = 0; l < layers_.size(); ++l) {
        const auto& layer = c.layers()[l];
        // The base layer has full weight whatever the content says; SetLayerWeight refuses to
        // change it as well.
        layers_[l].weight = l == 0 ? 1.0f : layer.defaultWeight;
        EnterState(layers_[l].cur, layer, layer.defaultState, 0);
    }
    pendingEvents_.reserve(8);
}

// ----------------------------------------------------------------------------------------------------
// parameters

const Animator::ParamSlot* Animator::Param(int id, ParamType type, std::string_view name, const char* op,
                                           bool triggerReadsAsBool) const {
    // params_ is indexed by the parameters of active_. If the field now names another controller,
    // those indices would be meaningless, so this counts as having none.
    const AnimatorController* c = controller_.get() == active_ ? active_ : nullptr;
    if (!c) {
        Debug::LogWarning("{}: {}({}) on '{}': the animator has no controller", kAnimLog, op,
                          ParamLabel(id, name), this->name());
        return nullptr;
    }
    int idx = c->FindParameter(id);
    // Names are compared as well as hashes, so an unknown name never lands on a parameter that shares its
    // hash.
    if (idx >= 0 && !name.empty() && c->parameters()[static_cast<size_t>(idx)].name != name) idx = -1;
    if (idx < 0) {
        Debug::LogWarning("{}: {} on '{}': parameter {} does not exist in controller \"{}\"", kAnimLog, op,
                          this->name(), ParamLabel(id, name), c->name());
        return nullptr;
    }
    ParamType actual = c->parameters()[static_cast<size_t>(idx)].type;
    // A trigger may be read as a bool but not written as one: only GetBool passes this flag, and
    // the non-const overload always passes false.
    bool readsTrigger = triggerReadsAsBool && type == ParamType::Bool && actual == ParamType::Trigger;
    if (actual != type && !readsTrigger) {
        Debug::LogWarning("{}: {} on '{}': parameter {} is of type {}, not {}", kAnimLog, op, this->name(),
                          ParamLabel(id, name), TypeName(actual), TypeName(type));
        return nullptr;
    }
    // params_ was filled in the order of parameters(), so one index fits both.
    return &params_[static_cast<size_t>(idx)];
}

Animator::ParamSlot* Animator::Param(int id, ParamType type, std::string_view name, const char* op) {
    // Shares the look-up and its warnings with the const version; dropping const is sound because
    // this overload runs on a non-const animator.
    return const_cast<ParamSlot*>(static_cast<const Animator*>(this)->Param(id, type, name, op, false));
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    if (ParamSlot* p = Param(id, ParamType::Float, name, "SetFloat")) {
        p->f = value;
        // A direct set ends any smoothing in progress, so a later damped set starts without
        // leftover velocity.
        p->dampVelocity = 0;
    }
}

// Moves the value part of the way to the target on each call, so it has to be called every frame
// with that frame's time. The smoothing velocity is kept in the slot between calls.
void Animator::SetFloatDamped(int id, float value, float dampTime, float deltaTime, std::string_view name) {
    ParamSlot* p = Param(id, ParamType::Float, name, "SetFloat");
    if (!p) return;
    if (dampTime <= 0) {
        p->f = value;
        p->dampVelocity = 0;
        return;
    }
    // With no time passed, both the value and its velocity stay as they were.
    if (deltaTime <= 0) return;
    p->f = Mathf::SmoothDamp(p->f, value, p->dampVelocity, dampTime, deltaTime);
}

float Animator::GetFloat(int id, std::string_view name) const {
    // A failed look-up has already warned; the caller gets 0, the same as a parameter that holds
    // 0.
    const ParamSlot* p = Param(id, ParamType::Float, name, "GetFloat", false);
    return p ? p->f : 0.0f;
}

void Animator::SetInteger(int id, int value, std::string_view name) {
    if (ParamSlot* p = Param(id, ParamType::Int, name, "SetInteger")) p->i = value;
}

int Animator::GetInteger(int id, std::string_view name) const {
    const ParamSlot* p = Param(id, ParamType::Int, name, "GetInteger", false);
    return p ? p->i : 0;
}

void Animator::SetBool(int id, bool value, std::string_view name) {
    if (ParamSlot* p = Param(id, ParamType::Bool, name, "SetBool")) p->b = value;
}

bool Animator::GetBool(int id, std::string_view name) const {
    const ParamSlot* p = Param(id, ParamType::Bool, name, "GetBool", true);
    return p && p->b;
}

void Animator::SetTrigger(int id, bool on, std::string_view name) {
    // Setting and resetting share the slot's bool. A set trigger stays set until a transition that
    // has it among its conditions starts, or until it is reset.
    if (ParamSlot* p = Param(id, ParamType::Trigger, name, on ? "SetTrigger" : "ResetTrigger")) p->b = on;
}

// ---------------------------------------------------------------------------------------------------- states

bool Animator::ValidLayer(int layerIndex, const char* op) const {
    // The layer count alone is not enough: layers_ may still hold the entries of an earlier
    // controller when the field was changed without a reset.
    if (layerIndex >= 0 && layerIndex < static_cast<int>(layers_.size()) && controller_.get() == active_ &&
        active_)
        return true;
    if (!active_ || controller_.get() != active_)
        Debug::LogWarning("{}: {}({}) on '{}': the animator has no controller", kAnimLog, op, layerIndex,
                          name());
    else
        Debug::LogWarning("{}: {}({}) on '{}': no layer {} (the controller has {})", kAnimLog, op, layerIndex,
                          name(), layerIndex, layers_.size());
    return false;
}

// Layer is both input and output: zero or more searches that layer alone, a negative value
// searches all of them in order and receives the index of the first match. On failure it warns,
// and layer is left unchanged.
bool Animator::ResolveState(std::string_view stateName, int& layer, int& state, const char* op) const {
    const AnimatorController* c = controller_.get() == active_ ? active_ : nullptr;
    if (!c) {
        Debug::LogWarning("{}: {}(\"{}\") on '{}': the animator has no controller", kAnimLog, op, stateName,
                          name());
        return false;
    }
    int hash = AnimatorController::Hash(stateName);
    auto lookIn = [&](int l) {
        // The hash finds the candidate quickly; comparing the text afterwards rejects a different
        // name that happens to share the hash.
        int s = c->FindState(l, hash);
        const auto& lay = c->layers()[static_cast<size_t>(l)];
        return s >= 0 && NameMatches(stateName, lay, lay.states[static_cast<size_t>(s)]) ? s : -1;
    };
    if (layer >= 0) {
        if (layer >= static_cast<int>(c->layers().size())) {
            Debug::LogWarning("{}: {}(\"{}\", layer {}) on '{}': no such layer (the controller has {})",
                              kAnimLog, op, stateName, layer, name(), c->layers().size());
            return false;
        }
        state = lookIn(layer);
    } else {
        state = -1;
        for (int l = 0; l < static_cast<int>(c->layers().size()) && state < 0; ++l)
            if ((state = lookIn(l)) >= 0) layer = l;
    }
    if (state < 0) {
        Debug::LogWarning("{}: {} on '{}': state \"{}\" could not be found in controller \"{}\"", kAnimLog,
                          op, name(), stateName, c->name());
        return false;
    }
    return true;
}

// Fills the first n entries of w with the motions' shares and returns the blended length in
// seconds. Callers pass the shared weightScratch_, so the weights hold only until the next call.
float Animator::ComputeWeights(const AnimatorController::State& s, std::vector<float>& w) const {
    const size_t n = s.motions.size();
    if (n == 1 || s.blend == AnimatorController::Blend::None) {
        w[0] = 1;
        return s.motions[0].length;
    }
    // Thresholds are taken as ascending. Outside their range the nearest end motion plays alone.
    if (s.blend == AnimatorController::Blend::OneD) {
        float x = params_[static_cast<size_t>(s.blendParameterX)].f;
        std::fill(w.begin(), w.begin() + static_cast<long>(n), 0.0f);
        if (x <= s.motions[0].threshold) {
            w[0] = 1;
        } else if (x >= s.motions[n - 1].threshold) {
            w[n - 1] = 1;
        } else {
            // Finds the pair of thresholds around x. For thresholds 0, 2 and 6 with x = 3, i stops
            // at 1 and t = (3 - 2) / (6 - 2) = 0.25, giving weights 0, 0.75 and 0.25. The end
            // cases above and the strict upper bound keep the divisor above zero.
            size_t i = 0;
            while (i + 2 < n && x >= s.motions[i + 1].threshold) ++i;
            float t = (x - s.motions[i].threshold) / (s.motions[i + 1].threshold - s.motions[i].threshold);
            w[i] = 1 - t;
            w[i + 1] = t;
        }
    } else {
        // Gradient-band interpolation: each motion's weight falls linearly from 1 at its own position to 0 at
        // every other motion's, taking the smallest of those bands; then the weights are normalised. A point
        // on a motion gives that motion alone.
        Vector2 p{params_[static_cast<size_t>(s.blendParameterX)].f,
                  params_[static_cast<size_t>(s.blendParameterY)].f};
        float sum = 0;
        for (size_t i = 0; i < n; ++i) {
            Vector2 d = p - s.motions[i].position;
            // The bands form an n by n table stored row by row; row i holds motion i's falloff
            // towards each other motion. The inner loop stops early once the weight reaches 0,
            // since a minimum cannot rise again.
            const Vector2* band = &s.bands[i * n];
            float wi = 1;
            for (size_t j = 0; j < n && wi > 0; ++j)
                if (j != i) wi = std::min(wi, 1 - Vector2::Dot(d, band[j]));
            w[i] = std::max(0.0f, wi);
            sum += w[i];
        }
        if (sum > 1e-6f) {
            for (size_t i = 0; i < n; ++i) w[i] /= sum;
        } else {
            // Cannot happen for distinct positions, but never divide by zero: take the nearest motion.
            size_t best = 0;
            for (size_t i = 1; i < n; ++i)
                if ((s.motions[i].position - p).sqrMagnitude() <
                    (s.motions[best].position - p).sqrMagnitude())
                    best = i;
            for (size_t i = 0; i < n; ++i) w[i] = i == best ? 1.0f : 0.0f;
        }
    }
    // All motions share one normalised time, so their lengths blend too: 1 s at weight 0.75 and 2
    // s at 0.25 make a cycle of 1.25 s.
    float len = 0;
    for (size_t i = 0; i < n; ++i) len += w[i] * s.motions[i].length;
    // AdvancePlaying divides by this length, so a blend of very short motions is held above zero.
    return std::max(len, 0.001f);
}

// Time, prev and exitFrom all begin at the same point, so a state entered at 0.5 does not report
// events or exit times before it. The fresh flag lets an event placed exactly on the start time
// still fire.
void Animator::EnterState(Playing& p, const AnimatorController::Layer& layer, int state, double time) {
    p.state = state;
    p.time = p.prev = p.exitFrom = time;
    p.fresh = true;
    p.length = ComputeWeights(layer.states[static_cast<size_t>(state)], weightScratch_);
}

// Starts a blend into the state, or cuts to it when the duration is not positive. It overwrites
// ls.next, so a blend already running has to be ended first, as CrossFade does.
void Animator::BeginFade(int layer, int state, double startTime, float seconds) {
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    const auto& lay = active_->layers()[static_cast<size_t>(layer)];
    if (seconds <= 0) {
        ls.inTransition = false;
        EnterState(ls.cur, lay, state, startTime);
        return;
    }
    EnterState(ls.next, lay, state, startTime);
    ls.inTransition = true;
    ls.transitionElapsed = 0;
    ls.transitionDuration = seconds;
}

// A layer can blend only two states, so a new blend needs one source. From the halfway point that
// is the destination: 0.2 s into a 0.3 s fade keeps next, 0.1 s keeps cur.
void Animator::EndFadeKeepingHeavier(LayerState& ls) {
    if (!ls.inTransition) return;
    if (ls.transitionElapsed >= 0.5f * ls.transitionDuration) ls.cur = ls.next;
    ls.inTransition = false;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int l = layer, s = -1;
    if (!ResolveState(stateName, l, s, "CrossFade")) return;
    LayerState& ls = layers_[static_cast<size_t>(l)];
    // A time that is not finite means the caller gave none; the state then starts at 0 and a
    // repeated request is not a restart.
    bool explicitTime = std::isfinite(normalizedTimeOffset);
    // Asked again for the blend that is already running: keep it (see the header).
    if (ls.inTransition && ls.next.state == s && !explicitTime) return;
    EndFadeKeepingHeavier(ls);
    const auto& st = active_->layers()[static_cast<size_t>(l)].states[static_cast<size_t>(s)];
    // The duration is a fraction of the destination's length at its own speed: 0.25 of a 1.2 s
    // state at speed 2 is 0.15 s. A speed of 0 counts as 1 so that the division holds.
    float length = ComputeWeights(st, weightScratch_);
    float stateSpeed = std::fabs(st.speed) > 0 ? std::fabs(st.speed) : 1.0f;
    float seconds = std::max(0.0f, normalizedTransitionDuration) * length / stateSpeed;
    BeginFade(l, s, explicitTime ? normalizedTimeOffset : 0.0, seconds);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int l = layer, s = -1;
    if (!ResolveState(stateName, l, s, "Play")) return;
    LayerState& ls = layers_[static_cast<size_t>(l)];
    // Without a start time, calling Play every frame is harmless: a state already playing alone
    // goes on, and one being faded in takes over at once at the time it has reached.
    if (!std::isfinite(normalizedTime)) {
        if (!ls.inTransition && ls.cur.state == s) return;
        if (ls.inTransition && ls.next.state == s) {
            ls.cur = ls.next;
            ls.inTransition = false;
            return;
        }
    }
    // Drops any blend and restarts the state. This includes playing the state that is being faded
    // out without a start time, which begins again from 0.
    ls.inTransition = false;
    EnterState(ls.cur, active_->layers()[static_cast<size_t>(l)], s,
               std::isfinite(normalizedTime) ? normalizedTime : 0.0);
}

// Callers must have checked the layer. normalizedTime counts whole loops as well, so 2.25 is a
// quarter of the way through the third pass.
AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const auto& st = active_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
    info.name = st.name;
    info.shortNameHash = st.nameHash;
    info.fullPathHash = st.fullPathHash;
    info.normalizedTime = static_cast<float>(p.time);
    info.length = p.length;
    info.speed = st.speed;
    info.loop = st.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (!ValidLayer(layerIndex, "GetCurrentAnimatorStateInfo")) return {};
    return Info(layerIndex, layers_[static_cast<size_t>(layerIndex)].cur);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    if (!ValidLayer(layerIndex, "GetNextAnimatorStateInfo")) return {};
    const LayerState& ls = layers_[static_cast<size_t>(layerIndex)];
    // Outside a blend ls.next still holds an old state, so an empty info is returned in its place.
    return ls.inTransition ? Info(layerIndex, ls.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const {
    return ValidLayer(layerIndex, "IsInTransition") && layers_[static_cast<size_t>(layerIndex)].inTransition;
}

float Animator::GetLayerWeight(int layerIndex) const {
    return ValidLayer(layerIndex, "GetLayerWeight") ? layers_[static_cast<size_t>(layerIndex)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    // The base layer is skipped without a warning.
    if (!ValidLayer(layerIndex, "SetLayerWeight") || layerIndex == 0) return;
    layers_[static_cast<size_t>(layerIndex)].weight = Mathf::Clamp01(weight);
}

// ----------------------------------------------------------------------------------------------------
// ticking

void Animator::QueueEvents(const AnimatorController::State& s, const Playing& p) {
    // Events count in the interval (prev, time], so one that lies exactly on the end of a tick
    // fires in that tick and not again in the next.
    const double a = p.prev, b = p.time;
    const bool closed = p.fresh;  // the state's start time itself still counts
    auto due = [&](double t) { return (t > a || (closed && t >= a)) && t <= b; };
    if (!s.loop) {
        for (const auto& e : s.events)
            if (due(e.time)) pendingEvents_.push_back({&e});
        return;
    }
    // Each whole number is one pass of the clip. From 0.8 to 2.1 an event at 0.5 is tested at 0.5,
    // 1.5 and 2.5, and only 1.5 is due. When a tick spans too many passes, the earliest are
    // dropped.
    long k0 = static_cast<long>(std::floor(a)), k1 = static_cast<long>(std::floor(b));
    if (k1 - k0 > kMaxEventPassesPerTick) k0 = k1 - kMaxEventPassesPerTick;
    for (long k = k0; k <= k1; ++k)
        for (const auto& e : s.events)
            if (due(static_cast<double>(k) + e.time)) pendingEvents_.push_back({&e});
}

// Moves one state on by adt and adds its root motion, scaled by its share of the blend.
// Displacement is null for layers that do not move the object; yaw is then left alone too.
void Animator::AdvancePlaying(const AnimatorController::Layer& layer, Playing& p, float adt, float weight,
                              Vector3* displacement, float* yaw) {
    const auto& s = layer.states[static_cast<size_t>(p.state)];
    float length = ComputeWeights(s, weightScratch_);
    p.length = length;
    // Seconds become a fraction of the state: 0.02 s at speed 1.5 in a 0.6 s state is 0.05.
    double dn = static_cast<double>(adt) * s.speed / length;
    p.prev = p.time;
    p.time += dn;
    // A paused state keeps its fresh flag, so an event on its start time still fires once it
    // moves.
    if (dn == 0) return;
    if (displacement && weight > 0) {
        double a = p.prev, b = p.time;
        if (!s.loop) {  // a clip that does not loop holds its last pose and stops moving
            a = std::clamp(a, 0.0, 1.0);
            b = std::clamp(b, 0.0, 1.0);
        }
        // The part of the clip covered in this tick, negative when it runs backwards, which takes
        // the root motion back as well.
        float clip = static_cast<float>(b - a);
        if (clip != 0)
            for (size_t i = 0; i < s.motions.size(); ++i) {
                if (weightScratch_[i] == 0) continue;
                // Turns that part into seconds of this motion's own clip, which its velocities are
                // measured in: half a fade, a motion weight of 1 and 0.05 of a 0.6 s clip give
                // 0.015 s.
                float k = weight * weightScratch_[i] * clip * s.motions[i].length;
                *displacement += s.motions[i].velocity * k;
                *yaw += s.motions[i].angularVelocity * k;
            }
    }
    // Both states of a blend queue their events, however small their share. Playing backwards
    // sends none.
    if (!s.events.empty() && dn > 0) QueueEvents(s, p);
    p.fresh = false;
}

// The exit time and all conditions must hold in the same evaluation; a transition with neither
// holds at once. The exit test starts at exitFrom and not at prev.
bool Animator::TransitionHolds(const AnimatorController::Transition& t, const Playing& from) const {
    if (t.hasExitTime && !Crossed(from.exitFrom, from.time, t.exitTime)) return false;
    const auto& params = active_->parameters();
    for (const auto& c : t.conditions) {
        const ParamSlot& v = params_[static_cast<size_t>(c.parameter)];
        bool isFloat = params[static_cast<size_t>(c.parameter)].type == ParamType::Float;
        // Greater and Less work on floats and ints alike, while If and IfNot read the bool that
        // Bool and Trigger parameters share.
        float x = isFloat ? v.f : static_cast<float>(v.i);
        bool ok = true;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = x > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = x < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Consumes only the triggers this transition names; others stay set and can fire a later one. The
// fade length is a fraction of the source state's length, unlike CrossFade, which measures by the
// destination.
void Animator::StartTransition(int layer, const AnimatorController::Transition& t) {
    const auto& params = active_->parameters();
    for (const auto& c : t.conditions)
        if (params[static_cast<size_t>(c.parameter)].type == ParamType::Trigger)
            params_[static_cast<size_t>(c.parameter)].b = false;
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    const auto& src = active_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.cur.state)];
    float srcSpeed = std::fabs(src.speed) > 0 ? std::fabs(src.speed) : 1.0f;
    BeginFade(layer, t.destination, t.offset, t.duration * ls.cur.length / srcSpeed);
}

void Animator::Advance(float dt) {
    const AnimatorController* c = controller_.get() == active_ ? active_ : nullptr;
    // Clears the motion of the last tick, so readers do not see an animator without a controller,
    // or in a frame of no time, as still moving. It also keeps dt above zero for the velocity
    // below.
    if (dt <= 0 || !c) {
        deltaPosition_ = {};
        deltaRotation_ = Quaternion::identity();
        velocity_ = {};
        return;
    }
    const float adt = dt * speed;
    Vector3 displacement;
    float yaw = 0;
    pendingEvents_.clear();
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerState& ls = layers_[l];
        const auto& layer = c->layers()[l];
        // Only the base layer moves the object; the others contribute poses and events.
        Vector3* disp = l == 0 ? &displacement : nullptr;
        bool evaluate = true;
        if (ls.inTransition) {
            // The blend advances by the size of the step, so it also completes when the animator
            // plays backwards.
            ls.transitionElapsed += std::fabs(adt);
            float p = std::min(1.0f, ls.transitionElapsed / ls.transitionDuration);
            AdvancePlaying(layer, ls.cur, adt, 1 - p, disp, &yaw);
            AdvancePlaying(layer, ls.next, adt, p, disp, &yaw);
            if (p >= 1) {
                // The destination becomes current; its exit times are tested from where it started.
                ls.cur = ls.next;
                ls.inTransition = false;
            } else {
                evaluate = false;  // automatic transitions do not interrupt a blend
            }
        } else {
            AdvancePlaying(layer, ls.cur, adt, 1, disp, &yaw);
        }
        if (!evaluate) continue;
        const AnimatorController::Transition* fire = nullptr;
        // Any-state transitions come before the state's own, and in each list the first that holds
        // wins. At most one transition starts per layer in a tick.
        for (const auto& t : layer.anyStateTransitions) {
            if (t.destination == ls.cur.state && !t.canTransitionToSelf) continue;
            if (TransitionHolds(t, ls.cur)) {
                fire = &t;
                break;
            }
        }
        if (!fire)
            for (const auto& t : layer.states[static_cast<size_t>(ls.cur.state)].transitions)
                if (TransitionHolds(t, ls.cur)) {
                    fire = &t;
                    break;
                }
        // Exit times up to here are used up. If the conditions failed as an exit time of 0.8 went
        // by, the transition waits for 1.8. During a blend this line is not reached, so the whole
        // blend is tested when it ends.
        ls.cur.exitFrom = ls.cur.time;
        if (fire) StartTransition(static_cast<int>(l), *fire);
    }

    // A root object's world pose is its local pose: reading that avoids rebuilding its world matrix, which
    // the move below marks dirty again every frame.
    Transform& tr = transform();
    const bool root = tr.parent() == nullptr;
    const Quaternion rot = root ? tr.localRotation() : tr.rotation();
    if (yaw == 0) {
        deltaPosition_ = rot * displacement;
        deltaRotation_ = Quaternion::identity();
    } else {
        // Moving while turning follows an arc; its chord points along the heading halfway through the turn,
        // so a turning walk ends where the clip would have taken it at any frame rate. The half-angle sine
        // and cosine serve the chord (a turn by yaw/2 about local up) and the quaternion of the whole turn
        // alike.
        const float h = 0.5f * yaw * Mathf::Deg2Rad;
        const float sh = std::sin(h), ch = std::cos(h);
        // Example: a 90 degree turn with a displacement of 1 along z gives h = 45 degrees and a
        // chord of about (0.71, 0, 0.71).
        Vector3 chord{displacement.x * ch + displacement.z * sh, displacement.y,
                      displacement.z * ch - displacement.x * sh};
        deltaPosition_ = rot * chord;
        // The object's own up axis in world space, so the turn is applied from the left of its
        // rotation.
        Vector3 axis = rot * Vector3::up();
        deltaRotation_ = Quaternion(axis.x * sh, axis.y * sh, axis.z * sh, ch);
    }
    // Divided by the real frame time and not by the scaled one, so the animator's speed shows in
    // the velocity.
    velocity_ = deltaPosition_ / dt;

    if (!pendingEvents_.empty()) {
        // Handlers may disable or destroy this animator, or swap its controller: stop sending once they do.
        Ref<Animator> self(this);
        // Changing the controller empties the queue and raises generation_, so a difference means
        // the remaining entries are gone. Leaving early also skips this tick's root motion.
        const uint32_t generation = generation_;
        const size_t n = pendingEvents_.size();
        for (size_t i = 0; i < n; ++i) {
            const AnimatorController::Event& e = *pendingEvents_[i].event;
            gameObject().SendMessage(e.function, e.argument);
            // `self` first: once it reads null no member may be touched.
            if (!self || generation_ != generation || !controller_) return;
        }
        pendingEvents_.clear();
    }
    HandOnRootMotion(dt);
}

// Offers the tick's motion to the object's own components first, then to the body mover, and last
// to the transform. Each stage runs only if the one before it did not take the motion.
void Animator::HandOnRootMotion(float dt) {
    GameObject& go = gameObject();
    Ref<Animator> self(this);
    bool handled = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < go.components().size(); ++i) {
        Component* comp = go.components()[i].get();
        if (!comp->GetType().overridesOnAnimatorMove || !comp->isActiveAndEnabled()) continue;
        // One enabled handler takes over the motion completely, even with applyRootMotion off;
        // further handlers on the object are still called.
        handled = true;
        comp->OnAnimatorMove();
        if (!self) return;
    }
    if (handled || !applyRootMotion) return;
    bool moves = deltaPosition_.sqrMagnitude() > 0 || deltaRotation_ != Quaternion::identity();
    if (!moves) return;
    // HOOK(physics): a dynamic rigid body is moved by the body mover (SetBodyMover) that engine/app installs
    // with the physics module; without one, or for an object without a dynamic body, the transform moves.
    if (const BodyMover& mover = BodyMoverSlot(); mover && mover(go, deltaPosition_, deltaRotation_, dt))
        return;
    Transform& tr = transform();
    // Without a parent, local and world pose are the same, so the cheaper local setters serve, and
    // the rotation is written only when it changes. A child must go through its world pose,
    // because the deltas are in world space.
    if (!tr.parent()) {
        tr.SetLocalPosition(tr.localPosition() + deltaPosition_);
        if (deltaRotation_ != Quaternion::identity())
            tr.SetLocalRotation(deltaRotation_ * tr.localRotation());
    } else {
        tr.SetPositionAndRotation(tr.position() + deltaPosition_, deltaRotation_ * tr.rotation());
    }
}

}  // namespace engine
