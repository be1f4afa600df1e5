// The road-block objective and the level timers.
//
// CountForRoadBlock (on the road block's trigger): every car ("CarObj") that enters counts once (it is retagged
// "None"); the player's first entry starts a one-second countdown tick (`Count`) from 144 s. Six cars complete
// task 1 and keep the late enemies away ("CanAttackPlayer" 1); the tick that shows 00:00 with fewer than six
// cars sends four enemies in. The red enemy's death completes task 2 and shows the home object. The counts fire
// when reached or passed, so two cars entering in one step still complete the task.
//
// LevelFailCounter: a fail countdown ticking once a second from its start; at 0 the level fails ("LevelFail"),
// unless the level has already ended (won or failing), which also stops the ticks. Timer shows it as mm:ss.
//
// All ticks run on the scaled clock: a popup that holds the time scale at 0 stops them. The revive popup, which
// leaves the time running, stops them too: its seconds are skipped.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class GameManagerScript;

class CountForRoadBlock : public engine::Behaviour {
    BT_OBJECT(CountForRoadBlock, engine::Behaviour)
public:
    int CountForRBlock = 0;
    int CountForEnemy = 0;
    engine::Ref<engine::GameObject> EnemyObj1, EnemyObj2, EnemyObj3, EnemyObj4;
    engine::Ref<engine::GameObject> RedEnemyObject, HomeObject, TaskObj;
    engine::Ref<engine::Text> TimeText, TargetText;
    bool TempBool = true;
    float displaySeconds = 0, displayMinutes = 0, roundedRestSeconds = 0;

    static constexpr int kCars = 6;
    static constexpr int kSeconds = 144;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void Count();
    // "mm:ss" of a countdown's rest; a negative rest shows its absolute value.
    static std::string Display(int rest);

private:
    engine::Ref<GameManagerScript> manager_;
    bool managerSearched_ = false;
    bool redEnemySet_ = false;
    int shownCount_ = -1;
};

class LevelFailCounter : public engine::Behaviour {
    BT_OBJECT(LevelFailCounter, engine::Behaviour)
public:
    int LevelFailCounteValue = 60;
    void Start() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void CallLevelFail();
};

class Timer : public engine::Behaviour {
    BT_OBJECT(Timer, engine::Behaviour)
public:
    engine::Ref<engine::Text> timer;
    engine::Ref<LevelFailCounter> lfc;
    int min = 0, sec = 0;
    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    int shown_ = -1;
};

}  // namespace game
