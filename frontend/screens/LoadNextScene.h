// LoadNextScene: the timed switch of a cut-scene: `TimeToLoad` seconds after its scene starts it opens the
// scene named in its own `LevelToLoad` (set on the scene object; unrelated to Loading's class-wide field).
// A name that is not in the build opens "Menu", so a cut-scene never strands the player.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class LoadNextScene : public engine::Behaviour {
    BT_OBJECT(LoadNextScene, engine::Behaviour)
  public:
    std::string LevelToLoad;
    float TimeToLoad = 0;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void LoadNext();
};

}  // namespace game
