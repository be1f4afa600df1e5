// Animator: runs an AnimatorController on its object - parameters, per-layer state machines with cross-fades,
// blend states, animation events and root motion.
//
// Ticking: every enabled animator on an active object advances once per frame in the engine's Animate phase
// (after Update, invokes and routines, before LateUpdate), by the frame's scaled time, or by the unscaled
// time when updateMode is UnscaledTime. A frame with no time to advance (time scale 0) does nothing at all:
// states, events and root motion wait, and deltaPosition reads zero.
//
// One tick, per layer: the playing state (and, during a cross-fade, the incoming one) advances by
// deltaTime * speed * state speed; then, unless a cross-fade is running, any-state transitions and then the
// current state's transitions are tested in file order and the first that holds starts. After all layers, the
// animation events that were passed are sent (SendMessage to the object: every component that registered the
// method), then root motion is handed on (below).
//
// Rules the game relies on:
// - During a cross-fade GetCurrentAnimatorStateInfo reports the source state until the blend ends;
//   GetNextAnimatorStateInfo reports the destination and IsInTransition is true. normalizedTime counts loops.
// - Play, CrossFade and the Set* calls take effect at once (a query right after them sees the change).
// - CrossFade(state, d): the blend lasts d times the destination state's length (at its own speed). The
//   destination starts at normalizedTime (0 when not given); a cross-fade to the current state restarts it,
//   blending from the running pass. A CrossFade to the state the layer is already fading to is ignored
//   (unless it names a start time), so code that asks every frame does not restart the blend for ever. A
//   CrossFade or Play during a blend ends it first, keeping whichever of the two states weighs more.
// - Play(state) without a time does nothing if the state is already current; with a time it restarts there.
// - Automatic transitions do not interrupt a running cross-fade. An exit time is tested over the interval the
//   state's time covered since it was last tested, so one passed during the incoming blend is not lost.
// - Animation events fire once per pass of their state: every loop of a looping state, once for a state that
//   does not loop; also while a state is fading out. Events of a state played backwards do not fire.
// - Unknown states and parameters (and parameters of another type) log a warning and change nothing; the
//   getters then return 0 / false.
// - Root motion comes from layer 0: the weighted mix of the playing states' motion velocities over the
//   clip time they covered (a state that does not loop stops moving once it has played through). It is
//   turned into deltaPosition (world) and deltaRotation (about the object's up axis). When a component on
//   the object overrides OnAnimatorMove it is called (every tick, whether or not applyRootMotion is set, so
//   the script decides, as the scene model does) and the animator moves nothing. Otherwise, with
//   applyRootMotion set, the animator moves the object: through the physics module's body mover when one is
//   installed and the object has a dynamic body, else by moving the transform.
// - Parameters, states and layer weights persist while the animator is disabled. Setting another controller
//   starts it afresh from its defaults.
// - SetFloat with damping moves the value towards the target like Mathf::SmoothDamp (critically damped, no
//   overshoot) with the parameter's own velocity; a plain SetFloat sets the value and stops that motion.
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class AnimatorSystem;

class Animator : public Behaviour {
    BT_OBJECT(Animator, Behaviour)
  public:
    Animator();
    ~Animator() override;

    // The id that the int overloads take: parameter names and state names or "<Layer>.<State>" paths.
    static int StringToHash(std::string_view name) { return AnimatorController::Hash(name); }

    // --- controller ---
    const Ref<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Replaces the controller (null: none) and starts it from its defaults. Controllers come from
    // Resources::Load<AnimatorController>(name).
    void SetRuntimeAnimatorController(Ref<AnimatorController> controller);

    // --- parameters (names or StringToHash ids) ---
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloatDamped(StringToHash(name), value, dampTime, deltaTime, name);
    }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    void SetFloat(int id, float value, float dampTime, float deltaTime) {
        SetFloatDamped(id, value, dampTime, deltaTime, {});
    }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    float GetFloat(int id) const { return GetFloat(id, {}); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int id, int value) { SetInteger(id, value, {}); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
    int GetInteger(int id) const { return GetInteger(id, {}); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int id, bool value) { SetBool(id, value, {}); }
    // Reads Bool parameters and (whether set) Trigger parameters.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
    bool GetBool(int id) const { return GetBool(id, {}); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), true, name); }
    void SetTrigger(int id) { SetTrigger(id, true, {}); }
    void ResetTrigger(std::string_view name) { SetTrigger(StringToHash(name), false, name); }
    void ResetTrigger(int id) { SetTrigger(id, false, {}); }

    // --- states ---
    // layer -1: the first layer that has the state.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = -Mathf::Infinity);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = -Mathf::Infinity);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layerIndex) const;
    // Clamped to 0..1. The base layer (0) always weighs 1.
    void SetLayerWeight(int layerIndex, float weight);

    // --- playback and root motion ---
    float speed = 1;  // multiplies every state's speed; 0 holds the animator still
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Root motion of the last tick, in world space.
    Vector3 deltaPosition() const { return deltaPosition_; }
    Quaternion deltaRotation() const { return deltaRotation_; }
    // deltaPosition divided by the tick's time.
    Vector3 velocity() const { return velocity_; }

    // The body mover: moves a dynamic rigid body of `go` by root motion (for example by setting its velocity
    // to delta / dt) and returns true; false when `go` has no dynamic body. Process-wide; installed once by
    // engine/app's module registration, which links both anim and physics.
    using BodyMover =
        std::function<bool(GameObject& go, Vector3 deltaPosition, Quaternion deltaRotation, float dt)>;
    static void SetBodyMover(BodyMover mover);

    void Reflect(Reflector& r) override;
    void OnLoaded() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimatorSystem;

    struct Playing {
        int state = -1;
        double time = 0;      // normalised, counting loops
        double prev = 0;      // time before the last advance
        double exitFrom = 0;  // exit times are tested over (exitFrom, time]
        float length = 1;     // effective length at the last advance (blend states change it)
        bool fresh = true;    // not advanced since it started: events at its start time are still due
    };
    struct LayerState {
        Playing cur, next;
        bool inTransition = false;
        float transitionElapsed = 0;   // animator seconds
        float transitionDuration = 0;  // animator seconds
        float weight = 1;
    };
    struct ParamSlot {
        float f = 0;
        int i = 0;
        bool b = false;
        float dampVelocity = 0;
    };
    struct PendingEvent {
        const AnimatorController::Event* event;
    };

    void Advance(float dt);
    void ResetToDefaults();
    // Advances `p` by `adt` animator seconds; adds its root motion (local) scaled by `weight`; queues events.
    void AdvancePlaying(const AnimatorController::Layer& layer, Playing& p, float adt, float weight,
                        Vector3* displacement, float* yaw);
    float ComputeWeights(const AnimatorController::State& s, std::vector<float>& w) const;
    void QueueEvents(const AnimatorController::State& s, const Playing& p);
    bool TransitionHolds(const AnimatorController::Transition& t, const Playing& from) const;
    void StartTransition(int layer, const AnimatorController::Transition& t);
    void BeginFade(int layer, int state, double startTime, float seconds);
    void EnterState(Playing& p, const AnimatorController::Layer& layer, int state, double time);
    void EndFadeKeepingHeavier(LayerState& ls);
    bool ResolveState(std::string_view name, int& layer, int& state, const char* op) const;
    AnimatorStateInfo Info(int layer, const Playing& p) const;
    bool ValidLayer(int layerIndex, const char* op) const;
    void HandOnRootMotion(float dt);

    ParamSlot* Param(int id, AnimatorControllerParameterType type, std::string_view name, const char* op);
    const ParamSlot* Param(int id, AnimatorControllerParameterType type, std::string_view name,
                           const char* op, bool triggerReadsAsBool) const;
    void SetFloat(int id, float value, std::string_view name);
    void SetFloatDamped(int id, float value, float dampTime, float deltaTime, std::string_view name);
    float GetFloat(int id, std::string_view name) const;
    void SetInteger(int id, int value, std::string_view name);
    int GetInteger(int id, std::string_view name) const;
    void SetBool(int id, bool value, std::string_view name);
    bool GetBool(int id, std::string_view name) const;
    void SetTrigger(int id, bool on, std::string_view name);

    void CheckEventReceivers(Reflector& r) const;

    Ref<AnimatorController> controller_;  // the content field "controller" (a resource name in files)
    const AnimatorController* active_ =
        nullptr;               // what layers_/params_ were built for; valid while controller_ is
    uint32_t generation_ = 0;  // bumped on every controller change
    std::vector<ParamSlot> params_;
    std::vector<LayerState> layers_;
    std::vector<float> weightScratch_;
    std::vector<PendingEvent> pendingEvents_;
    Vector3 deltaPosition_;
    Quaternion deltaRotation_;
    Vector3 velocity_;
    bool registered_ = false;
};

}  // namespace engine

BT_ENUM_NAMES(engine::AnimatorUpdateMode, {{"Normal", 0}, {"UnscaledTime", 1}})
