// FigurePose: poses a figure built from primitives (a player, an enemy) from its Animator, so fights read
// clearly without skeletal meshes.
//
// Rig: limb objects found by name anywhere below the figure's root (the object carrying FigurePose):
//   "Body"  optional pivot of the whole figure at its feet; tilted for hits, falls and death
//   "Torso", "Head"
//   "ArmL", "ArmR", "LegL", "LegR"  pivots at the shoulder / hip, the visible part hanging below (-Y)
// Missing limbs are skipped. Limb rotations are offsets from the pose each limb had when the figure started,
// so a prefab's own rest pose is kept.
//
// Each frame (LateUpdate, after the animators ran) the current state of animator layer 0 picks a pose by its
// name, case-insensitively, first match wins:
//   dead/death/die -> Dead, fall/knock -> Fall, hit/damage/hurt -> Hit, super -> SuperPower, throw -> Throw,
//   carry -> Carry, lift -> Lift, kick -> Kick, punch/attack -> Punch, jump/air -> Jump,
//   run/walk/move/grounded/locomotion -> Locomotion, anything else -> Idle.
// The pose moves with the state's normalizedTime (one pass 0..1); Punch and Kick alternate sides by the
// state's number ("Punch1" right, "Punch2" left, ...). Locomotion (and Carry) swing arms and legs with the
// figure's measured ground speed, one stride cycle per `strideLength` travelled, fading into Idle as the
// figure stops. Without an Animator the figure shows Locomotion/Idle from its speed. A change of pose
// cross-fades from wherever the limbs were over `blendTime` seconds, so switching states never pops; within a
// pose the limbs follow it exactly (a lagging filter would flatten a fast run cycle).
#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace engine {

enum class FigurePoseKind {
    Idle,
    Locomotion,
    Jump,
    Punch,
    Kick,
    SuperPower,
    Lift,
    Carry,
    Throw,
    Hit,
    Fall,
    Dead
};

class FigurePose : public Behaviour {
    BT_OBJECT(FigurePose, Behaviour)
  public:
    float strideLength = 1.6f;
    float blendTime = 0.12f;

    static FigurePoseKind Classify(std::string_view stateName);
    FigurePoseKind pose() const { return pose_; }
    // Measured ground speed (units per second, smoothed).
    float speed() const { return speed_; }

    void Reflect(Reflector& r) override;
    void Start() override;
    void LateUpdate() override;

  private:
    enum Part { kBody, kTorso, kHead, kArmL, kArmR, kLegL, kLegR, kParts };
    struct Limb {
        Ref<Transform> t;
        Quaternion restRotation;
        Vector3 restPosition;
        Vector3 euler;                  // offset shown last frame, degrees
        Vector3 offset;                 // position offset shown last frame
        Vector3 fromEuler, fromOffset;  // what the cross-fade starts from
    };
    struct Target {
        Vector3 euler[kParts];
        Vector3 offset[kParts];
    };
    void FindLimbs();
    void Compute(FigurePoseKind kind, float t, int side, Target& out) const;

    Limb limbs_[kParts];
    FigurePoseKind pose_ = FigurePoseKind::Idle;
    int side_ = 1;
    float blend_ = 1;  // cross-fade progress 0..1
    Vector3 lastPosition_;
    float speed_ = 0;
    float phase_ = 0;
    bool found_ = false;
};

}  // namespace engine
