/*
 * Turns a loosely typed list of named parameters into a checked request for TweenSystem, which
 * runs the tween. Each public operation passes its own constant description to Launch, which reads
 * the parameters against it, logs what does not fit and hands over the rest. Stop and Count go
 * straight to the system if one exists. Parameter names are compared without regard to case
 * throughout, both here and in the argument list.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Debug.h"
#include "engine/tween/TweenLog.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace engine {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative char values
// other than EOF.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The comma expression assigns `out` and then returns true. An unknown word leaves `out` as it
// was, so the request keeps its earlier loop setting.
bool ParseLoop(std::string_view s, LoopType& out) {
    if (SameKey(s, "none")) return out = LoopType::None, true;
    if (SameKey(s, "loop")) return out = LoopType::Loop, true;
    if (SameKey(s, "pingPong")) return out = LoopType::PingPong, true;
    return false;
}

// What one operation accepts, and how it reads its target value.
struct Op {
    const char* name;
    TweenSystem::Kind kind;
    bool from;
    const char* vectorKey;  // "position", "scale", "amount", "rotation"; null for MoveToX/MoveToY
    int onlyAxis;           // -1: x, y and z; 0 or 1: MoveToX / MoveToY
    bool hasLocal;
    bool hasEase;
};

constexpr Op kMoveTo{"MoveTo", TweenSystem::Kind::Move, false, "position", -1, true, true};
constexpr Op kMoveFrom{"MoveFrom", TweenSystem::Kind::Move, true, "position", -1, true, true};
constexpr Op kMoveToX{"MoveToX", TweenSystem::Kind::Move, false, nullptr, 0, true, true};
constexpr Op kMoveToY{"MoveToY", TweenSystem::Kind::Move, false, nullptr, 1, true, true};
constexpr Op kScaleTo{"ScaleTo", TweenSystem::Kind::Scale, false, "scale", -1, false, true};
constexpr Op kScaleFrom{"ScaleFrom", TweenSystem::Kind::Scale, true, "scale", -1, false, true};
// With hasEase false, "easetype" is reported as an unknown parameter and ignored.
constexpr Op kPunchScale{"PunchScale", TweenSystem::Kind::Punch, false, "amount", -1, false, false};
constexpr Op kRotateTo{"RotateTo", TweenSystem::Kind::Rotate, false, "rotation", -1, true, true};

// Reads the parameters in order into a request that starts from its defaults. For MoveTo with "x"
// = 5 and "time" = 2, only axes[0] is set, values[0] is 5 and time is 2. One bad parameter does
// not cancel the tween; only a missing target or the lack of any coordinate does.
void Launch(const Op& op, const Ref<GameObject>& targetRef, const TweenArgs& args) {
    GameObject* target = targetRef.get();
    if (!target) {
        Debug::LogWarning("{}: Tween.{}: the target object is missing or destroyed", kTweenLog, op.name);
        return;
    }
    TweenSystem::Request request;
    request.kind = op.kind;
    request.from = op.from;
    const char* axisKeys[3] = {"x", "y", "z"};
    // Only logs. The caller leaves the request field alone, so a value of the wrong type has the
    // same effect as one not given.
    auto bad = [&](const std::string& key, const char* expected) {
        Debug::LogWarning("{}: Tween.{} on '{}': \"{}\" must be {}; ignored", kTweenLog, op.name,
                          target->name(), key, expected);
    };
    for (const auto& [key, value] : args.entries()) {
        int axis = -1;
        // A single-axis operation accepts just its own letter: for MoveToX, "y" leaves axis at -1
        // and falls through to the unknown-parameter warning.
        for (int i = 0; i < 3; ++i)
            if (SameKey(key, axisKeys[i]) && (op.onlyAxis < 0 || op.onlyAxis == i)) axis = i;
        if (axis >= 0) {
            if (const float* f = value.number()) {
                request.axes[axis] = true;
                request.values[axis] = *f;
            } else {
                bad(key, "a number");
            }
        } else if (op.vectorKey && SameKey(key, op.vectorKey)) {
            if (const Vector3* v = value.vector()) {
                // Fills only the coordinates not yet set, while a single "x" always overwrites.
                // The order therefore does not matter: "position" (1, 2, 3) with "x" = 9 gives (9,
                // 2, 3) either way.
                for (int i = 0; i < 3; ++i)
                    if (!request.axes[i])
                        request.axes[i] = true, request.values[i] = (*v)[i];  // x/y/z given too win
            } else {
                bad(key, "a vector");
            }
        } else if (SameKey(key, "time") || SameKey(key, "delay")) {
            const float* f = value.number();
            // Negative, infinite and NaN values are refused, so the default time or delay stays in
            // force.
            if (f && *f >= 0 && std::isfinite(*f))
                (SameKey(key, "time") ? request.time : request.delay) = *f;
            else
                bad(key, "a number of seconds, 0 or more");
        } else if (SameKey(key, "easetype") && op.hasEase) {
            // Accepts either the enum value or its name. Parse leaves request.ease untouched on
            // failure, so a misspelt name falls back to the earlier setting.
            if (const EaseType* e = value.ease())
                request.ease = *e;
            else if (const std::string* s = value.string(); !s || !Easing::Parse(*s, request.ease))
                bad(key, "an ease type (\"linear\", \"spring\", \"easeInCubic\", ...)");
        } else if (SameKey(key, "looptype")) {
            if (const LoopType* l = value.loop())
                request.loop = *l;
            else if (const std::string* s = value.string(); !s || !ParseLoop(*s, request.loop))
                bad(key, "\"none\", \"loop\" or \"pingPong\"");
        } else if ((SameKey(key, "islocal") && op.hasLocal) || SameKey(key, "ignoretimescale")) {
            if (const bool* b = value.boolean())
                (SameKey(key, "islocal") ? request.local : request.ignoreTimeScale) = *b;
            else
                bad(key, "true or false");
        } else if (SameKey(key, "oncomplete")) {
            if (const std::string* s = value.string())
                request.onComplete = *s;
            else
                bad(key, "a method name");
        } else if (SameKey(key, "oncompletetarget")) {
            if (const Ref<GameObject>* o = value.object()) {
                request.onCompleteTarget = *o;
                // Kept beside the reference so that an object given but null can be told apart
                // from no object given, where the tweened target is the default receiver.
                request.hasCompleteTarget = true;
            } else {
                bad(key, "an object");
            }
        } else {
            Debug::LogWarning("{}: Tween.{} on '{}': unknown parameter \"{}\"; ignored", kTweenLog, op.name,
                              target->name(), key);
        }
    }
    // Without a coordinate there is nothing to drive, so no tween is made and "oncomplete" is not
    // passed on either.
    if (!request.axes[0] && !request.axes[1] && !request.axes[2]) {
        // vectorKey is null for MoveToX and MoveToY, so `wanted` must be set for them to keep the
        // format call below from using it. The temporary string from that call lives until the log
        // statement ends, which keeps its c_str() valid.
        const char* wanted = op.onlyAxis == 0 ? "\"x\"" : op.onlyAxis == 1 ? "\"y\"" : nullptr;
        Debug::LogWarning("{}: Tween.{} on '{}': no {} given; nothing to do", kTweenLog, op.name,
                          target->name(),
                          wanted ? wanted : fmt::format("\"{}\" or \"x\"/\"y\"/\"z\"", op.vectorKey).c_str());
        return;
    }
    // The system is created by the first tween that gets this far. It receives the target
    // separately from the request.
    Engine::Get().GetOrAddSubsystem<TweenSystem>().Add(*target, request);
}

}  // namespace

void Tween::MoveTo(Ref<GameObject> target, const TweenArgs& args) { Launch(kMoveTo, target, args); }
void Tween::MoveFrom(Ref<GameObject> target, const TweenArgs& args) { Launch(kMoveFrom, target, args); }
void Tween::MoveToX(Ref<GameObject> target, const TweenArgs& args) { Launch(kMoveToX, target, args); }
void Tween::MoveToY(Ref<GameObject> target, const TweenArgs& args) { Launch(kMoveToY, target, args); }
void Tween::ScaleTo(Ref<GameObject> target, const TweenArgs& args) { Launch(kScaleTo, target, args); }
void Tween::ScaleFrom(Ref<GameObject> target, const TweenArgs& args) { Launch(kScaleFrom, target, args); }
void Tween::PunchScale(Ref<GameObject> target, const TweenArgs& args) { Launch(kPunchScale, target, args); }
void Tween::RotateTo(Ref<GameObject> target, const TweenArgs& args) { Launch(kRotateTo, target, args); }

// A null target is ignored without the warning Launch gives. GetSubsystem does not create the
// system, since without one there is nothing to stop.
void Tween::Stop(Ref<GameObject> target) {
    if (!target) return;
    if (auto* s = Engine::Get().GetSubsystem<TweenSystem>()) s->Stop(*target);
}

int Tween::Count(Ref<GameObject> target) {
    if (!target) return 0;
    auto* s = Engine::Get().GetSubsystem<TweenSystem>();
    // No system means that no tween was ever handed over, hence 0.
    return s ? s->Count(*target) : 0;
}

// Setting a name again replaces the value in place, keeping the entry's position and first
// spelling: "Time" after "time" leaves one entry. Returns the list itself so that calls can be
// chained.
TweenArgs& TweenArgs::Set(std::string key, Value value) {
    for (auto& e : entries_)
        if (SameKey(e.first, key)) {
            e.second = std::move(value);
            return *this;
        }
    entries_.emplace_back(std::move(key), std::move(value));
    return *this;
}

// Returns null when the name is absent. The pointer leads into the list, so do not keep it across
// a later Set, which may replace or move the value.
const TweenArgs::Value* TweenArgs::Find(std::string_view key) const {
    for (auto& e : entries_)
        if (SameKey(e.first, key)) return &e.second;
    return nullptr;
}

}  // namespace engine
