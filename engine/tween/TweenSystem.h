// TweenSystem (internal to engine/tween): the per-engine list of tweens, stepped in the LateStep phase in the
// order they were made. Tween.cpp turns the named parameters into a Request; the system owns everything after
// that.
#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/TweenArgs.h"

#include <string>
#include <vector>

namespace engine {

class TweenSystem : public Subsystem {
  public:
    enum class Kind { Move, Scale, Punch, Rotate };

    struct Request {
        Kind kind = Kind::Move;
        bool axes[3] = {false, false, false};  // the coordinates the tween drives
        Vector3 values;                        // target (to), start (from) or amount (punch), per driven axis
        bool from = false;
        bool local = false;
        bool ignoreTimeScale = false;
        float time = 1;
        float delay = 0;
        EaseType ease = EaseType::EaseOutExpo;
        LoopType loop = LoopType::None;
        std::string onComplete;
        Ref<GameObject> onCompleteTarget;
        bool hasCompleteTarget = false;
    };

    void Add(GameObject& target, const Request& request);
    void Stop(const GameObject& target);
    int Count(const GameObject& target) const;

    void LateStep(float dt) override;

    // The punch curve: 0 at both ends, a first bump of about 0.84 near t = 0.08, then a decaying wobble.
    static float Punch(float t);

  private:
    struct Rec {
        Ref<GameObject> target;
        Request request;
        Vector3 start, end;  // per driven axis (Euler degrees for rotations, base scale for punches)
        float delayLeft = 0;
        float elapsed = 0;
        bool started = false;
        bool reverse = false;  // the return half of a ping-pong
        bool dead = false;
    };

    Vector3 Read(const Rec& r) const;
    void Write(Rec& r, Vector3 v) const;
    void Start(size_t index);
    void Apply(Rec& r, float progress);
    void Complete(size_t index);

    std::vector<Rec> tweens_;
    bool stepping_ = false;
};

}  // namespace engine
