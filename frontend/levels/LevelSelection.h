// LevelSelection: the older map variant of level selection. The player touches 3D slot objects on a map (each
// named "Level" followed by its slot number, with a collider) instead of pressing buttons; the map camera
// (this component's object) starts above the newest open slot. A touched slot is stored in "ClickedLevel",
// punched, and entered by the slot table; slot 1 while its dialogue is due opens the dialogue at once. No
// scene of the build uses the variant; the game opens "LevelSelectionNew".
//
// As on the button screen, the first slot entered is final: touches in the 0.6 s before the loading screen
// opens are ignored.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ButtonActionTable.h"

namespace game {

class LevelSelection : public engine::Behaviour {
    BT_OBJECT(LevelSelection, engine::Behaviour)
  public:
    std::vector<engine::Ref<engine::GameObject>> AllLevels, LockedLevels;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    static const engine::ButtonActionTable<LevelSelection>& Actions();

    void ButtonActions(std::string Button);
    void CallNextPage();
    void Back();

    // What a touch on the object named `name` does (the pointer ray calls this).
    void Touch(engine::GameObject& touched);

  private:
    bool entering_ = false;
};

}  // namespace game
