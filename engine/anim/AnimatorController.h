// AnimatorController: the immutable description of one content/animators/<Name>.json - parameters, layers,
// states, blend states, transitions and animation events - that Animator components run. A controller has no
// playback state of its own, so any number of animators share one.
//
// Controllers are resources: Resources::Load<AnimatorController>("Player1Animator") reads
// content/animators/Player1Animator.json once per engine session (RegisterAnimModule installs the loader),
// and a scene names one in the Animator's "controller" field. A file with problems loads as null; every
// problem is reported with the file and the path of the field.
//
// File format (every key is checked; unknown keys, wrong types and dangling names are content errors):
//
//   { "parameters": [ {"name": "Forward", "type": "Float", "default": 0},   Float, Int, Bool or Trigger
//                     {"name": "Hit", "type": "Trigger"} ],
//     "layers": [ {
//       "name": "Base Layer", "weight": 1,
//       "defaultState": "Grounded",                                          default: the first state
//       "anyState": [ <transition>, ... ],                      tested before the current state's own
//       "states": [
//         {"name": "Punch1", "length": 0.6, "loop": false, "speed": 1,
//          "velocity": [0, 0, 0.5], "angularVelocity": 0,     root motion: local m/s, deg/s about up
//          "events": [ {"time": 0.4, "function": "Hit", "string": "Right"} ],    or "int", "float", none
//          "transitions": [ <transition>, ... ]},
//         {"name": "Grounded", "loop": true,
//          "blend": {"parameters": ["Forward", "Turn"],              one (1D) or two (2D) Float parameters
//                    "motions": [ {"position": [0, 0], "length": 1, "velocity": [0, 0, 0]},
//                                 {"position": [1, 0], "length": 1, "velocity": [0, 0, 4]}, ... ]}} ]
//     } ] }
//
//   <transition> = {"to": "Grounded",
//                   "conditions": [ {"parameter": "DeadValue", "mode": "Equals", "threshold": 1} ],
//                   "exitTime": 0.9, "duration": 0.25, "offset": 0, "canTransitionToSelf": false}
//
// A controller over a base names it and patches it; the result is exactly the controller the full file
// would give:
//
//   { "base": "PlayerAnimatorBase",                              bases may have bases; no cycles
//     "parameters": [ {"name": "Forward", "type": "Float", "default": 1} ],   replaces by name, or adds
//     "layers": { "Base Layer": {                                 keyed by the base's layer names
//       "weight": 1, "defaultState": "Idle", "anyState": [...],   replace the base's values
//       "states": { "Punch1": {"length": 0.42},                   merged into the base's state: objects
//                   "Grounded": {"blend": {"motions": [...]}},    merge key by key, arrays and scalars
//                   "Taunt": {"length": 2},                       replace, null removes a key; a new name
//                   "Kick3": null } } } }                         adds a state, null removes one
//
// Meaning of the values:
// - `length` is the clip's length in seconds at speed 1 (at least 0.001); `speed` multiplies the rate.
// - A transition needs an exit time, at least one condition, or both. "exitTime" (normalised, counting
//   loops when 1 or more) makes it fire only in the frame in which the state's time passes that point;
//   below 1 it is tested once in every loop. "duration" is normalised to the source state's length (default
//   0.25); "offset" is the destination's start time (normalised).
// - Condition modes: If/IfNot on Bool and Trigger parameters; Greater/Less on Float and Int; Equals and
//   NotEqual on Int. A trigger stays set until a transition that tests it fires (which resets it) or
//   ResetTrigger.
// - "canTransitionToSelf" (any-state transitions only) defaults to false: an any-state transition whose
//   condition stays true would otherwise restart its destination in every frame.
// - 1D blend motions carry a "threshold" (strictly increasing); 2D motions a distinct "position". Weights
//   are linear between neighbouring thresholds (clamped at the ends) in 1D and gradient-band (cartesian)
//   interpolation in 2D; a blend state's length and root motion are the weighted mix of its motions'.
// - Layer 0 is the base layer: its weight is always 1 and it alone supplies root motion.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/ContentProblem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

class AnimatorController : public Object {
    BT_OBJECT(AnimatorController, Object)
  public:
    struct Parameter {
        std::string name;
        int nameHash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = -1;  // index into parameters()
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int destination = -1;  // state index in the same layer
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0;
        float duration = 0.25f;
        float offset = 0;
        bool canTransitionToSelf = false;
    };
    struct Motion {
        float length = 1;
        Vector3 velocity;           // local, metres per second of clip time
        float angularVelocity = 0;  // degrees per second of clip time about the local up axis
        float threshold = 0;        // 1D blend
        Vector2 position;           // 2D blend
    };
    struct Event {
        float time = 0;  // normalised, 0..1
        std::string function;
        Arg argument;
    };
    enum class Blend { None, OneD, TwoD };
    struct State {
        std::string name;
        int nameHash = 0;
        int fullPathHash = 0;  // "<Layer>.<State>"
        float speed = 1;
        bool loop = false;
        Blend blend = Blend::None;
        int blendParameterX = -1;
        int blendParameterY = -1;
        std::vector<Motion> motions;  // one for a plain state
        // 2D blends: bands[i * n + j] = (p_j - p_i) / |p_j - p_i|^2, so that motion i's band weight towards j
        // at point p is 1 - dot(p - p_i, bands[i * n + j]) without a division per frame.
        std::vector<Vector2> bands;
        std::vector<Transition> transitions;
        std::vector<Event> events;  // sorted by time
    };
    struct Layer {
        std::string name;
        float defaultWeight = 1;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
    };

    // Reads a controller from `text`; `file` names the source in problems. Null when there are problems (all
    // of them are appended to `problems`).
    static std::unique_ptr<AnimatorController> FromText(std::string_view text, const std::string& file,
                                                        std::string name,
                                                        std::vector<ContentProblem>& problems);
    static std::unique_ptr<AnimatorController> FromFile(const std::string& file, std::string name,
                                                        std::vector<ContentProblem>& problems);

    // content/animators/<name>.json, where the resource and a base of that name are read from.
    static std::string PathOf(const std::string& name);

    // The name hash used for parameters and states (32-bit FNV-1a).
    static int Hash(std::string_view s);

    const std::string& name() const override { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    // Index of the parameter with this name hash, or -1.
    int FindParameter(int nameHash) const;
    // Index of the state in `layer` whose name or "<Layer>.<State>" path has this hash, or -1.
    int FindState(int layer, int hash) const;
    // The largest number of motions of any state in `layer` (sizes the animators' weight buffers).
    int maxMotions(int layer) const { return maxMotions_[static_cast<size_t>(layer)]; }

  private:
    AnimatorController() = default;
    friend class AnimatorControllerReader;

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    std::vector<int> maxMotions_;
};

}  // namespace engine
