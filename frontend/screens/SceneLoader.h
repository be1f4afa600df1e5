// SceneLoader: a developer panel: buttons of a scene bound to LoadScene0 .. LoadScene4 open the scenes at
// build positions 0 to 4. A position the build does not have logs an error and changes nothing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SceneLoader : public engine::Behaviour {
    BT_OBJECT(SceneLoader, engine::Behaviour)
  public:
    static void RegisterMethods(engine::MethodTable& m);

    void LoadScene0();
    void LoadScene1();
    void LoadScene2();
    void LoadScene3();
    void LoadScene4();
};

}  // namespace game
