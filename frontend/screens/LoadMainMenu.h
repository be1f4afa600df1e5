// LoadMainMenu: the splash. It keeps the screen awake, writes the first-run defaults and 11 s later opens the
// story slideshow while the intro level has not been won ("IsIntroDone" 0), the menu afterwards.
//
// Decisions: the sound switches are set to on only when absent, so the player's settings survive a restart;
// until the story scene is built, a first run goes to the menu (the story is skipped, not a dead end).
#pragma once

#include "engine/core/Component.h"

namespace game {

class LoadMainMenu : public engine::Behaviour {
    BT_OBJECT(LoadMainMenu, engine::Behaviour)
  public:
    static constexpr float kSplashSeconds = 11;

    void Start() override;
    static void RegisterMethods(engine::MethodTable& m);

    // Timed: opens "story" or "Menu".
    void LoadNextScene();
};

}  // namespace game
