// Tween: moves, scales, punches and turns objects over time.
//
//   MoveTo / MoveFrom    "position" (Vector3) and/or "x", "y", "z"; "islocal" (default false: world)
//   MoveToX / MoveToY    "x" / "y" only (the other coordinates are left alone); "islocal"
//   ScaleTo / ScaleFrom  "scale" (Vector3) and/or "x", "y", "z" (local scale)
//   PunchScale           "amount" (Vector3) and/or "x", "y", "z": bounces out by the amount and back
//   RotateTo             "rotation" (Euler degrees) and/or "x", "y", "z"; "islocal"; the short way round
// Every operation also takes "time" (seconds, default 1), "delay" (seconds, default 0), "easetype" (name or
// EaseType, default easeOutExpo; not for PunchScale, which has its own decaying wobble), "looptype" ("none",
// "loop", "pingPong"), "ignoretimescale" (default false), "oncomplete" (a method name) and "oncompletetarget"
// (the object that receives it; default the target).
//
// Rules:
// - Tweens advance in the LateStep phase (after LateUpdate), on scaled time unless "ignoretimescale": at time
//   scale 0 they wait, delays included. A tween created in a frame makes its first step in that frame.
// - A "to" tween reads its start value when it starts (after its delay). A "from" tween puts the object at
//   the given value at once and holds it there through the delay, then returns it to where it was at the
//   call.
// - The last step sets the end value exactly; then "oncomplete" is sent (SendMessage) to its target. A
//   looping tween sends it at the end of every cycle and runs until stopped.
// - Only the named coordinates are driven: MoveToX leaves y and z free for other code.
// - When a tween starts, it stops the running tweens of the same target that drive any of the same
//   coordinates (position, scale or rotation); two tweens fighting over one value would otherwise make it
//   jump.
// - A tween waits while its target is inactive in the hierarchy, and dies with its target. Stop(target) ends
//   every tween of the target where it stands, without sending "oncomplete".
// - UI objects are tweened through their Transform like any other object (a RectTransform reads a moved
//   Transform back into its anchoredPosition).
#pragma once

#include "engine/tween/TweenArgs.h"

namespace engine {

class Tween {
  public:
    static void MoveTo(Ref<GameObject> target, const TweenArgs& args);
    static void MoveFrom(Ref<GameObject> target, const TweenArgs& args);
    static void MoveToX(Ref<GameObject> target, const TweenArgs& args);
    static void MoveToY(Ref<GameObject> target, const TweenArgs& args);
    static void ScaleTo(Ref<GameObject> target, const TweenArgs& args);
    static void ScaleFrom(Ref<GameObject> target, const TweenArgs& args);
    static void PunchScale(Ref<GameObject> target, const TweenArgs& args);
    static void RotateTo(Ref<GameObject> target, const TweenArgs& args);

    static void Stop(Ref<GameObject> target);
    // Running and waiting tweens of `target`.
    static int Count(Ref<GameObject> target);
};

}  // namespace engine
