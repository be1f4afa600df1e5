// Small development and test components.
//   InitDemo_1          when it wakes, scatters `count` random templates of `objects` over x, z in [70, 930] at
//                       height PosY, each turned about its up axis by a random angle (a demo level).
//   Reset               the R key (on release) puts its object back where and how it stood at start.
//   Test                logs every frame whether a pointer is down on its area (class-wide `active`, kept in
//                       the running game's state).
//   FPSHUD              asks for 60 frames a second as soon as it wakes; then, on an object without a screen text,
//                       switches itself off (the target stays). It shows nothing.
//   NewBehaviourScript  does nothing.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

class InitDemo_1 : public engine::Behaviour {
    BT_OBJECT(InitDemo_1, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    int count = 0;
    float PosY = 0;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
};

class Reset : public engine::Behaviour {
    BT_OBJECT(Reset, engine::Behaviour)
public:
    engine::Vector3 startPos;
    engine::Quaternion startRot;

    void Start() override;
    void Update() override;
};

class Test : public engine::Behaviour {
    BT_OBJECT(Test, engine::Behaviour)
public:
    static bool& active();

    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
};

class FPSHUD : public engine::Behaviour {
    BT_OBJECT(FPSHUD, engine::Behaviour)
public:
    static constexpr int kTargetFrameRate = 60;

    void Awake() override;
    void Start() override;
};

class NewBehaviourScript : public engine::Behaviour {
    BT_OBJECT(NewBehaviourScript, engine::Behaviour)
};

}  // namespace game
