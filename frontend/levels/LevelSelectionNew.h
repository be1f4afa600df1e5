// LevelSelectionNew: the level-selection screen. It shows the 25 slots (all open from the first start), marks
// the chosen one, stores every choice in "ClickedLevel" at once, and on "NextBtn" enters the chosen slot by
// the slot table: `LevelToLoad` of Loading is set and "Loading" opens 0.6 s later.
//
// Once "NextBtn" was pressed the choice is final: slot presses (and a second "NextBtn") in the 0.6 s before
// the loading screen are ignored, so the slot that loads is the slot the results screens pay for.
//
// "ClickedLevel" and "UnLockedLevels" are clamped to 1..25 before they pick a list element. The two
// pictures of a slot button (`UnlockedSprite`, `PresentLevelSprite`) are the colours its image is drawn in.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ButtonActionTable.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelSelectionNew : public engine::Behaviour {
    BT_OBJECT(LevelSelectionNew, engine::Behaviour)
  public:
    static constexpr float kEnterDelay = 0.6f;

    std::vector<engine::Ref<engine::GameObject>> AllLevels, LockedLevels, PresentLevel;
    int ClickedLevel = 1;
    engine::Ref<engine::Text> presentLevelText;
    engine::Color PresentLevelSprite{0.98f, 0.78f, 0.2f, 1};
    engine::Color UnlockedSprite{0.2f, 0.7f, 0.3f, 1};
    engine::Ref<engine::GameObject> TempEnveHelp;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    static const engine::ButtonActionTable<LevelSelectionNew>& Actions();

    void ButtonActions(std::string ClickedButton);
    void CallNextPage();
    void close();

    void Back();
    void Next();
    // The slot buttons "1" .. "25".
    template <int N>
    void Slot() {
        PressSlot(N);
    }

  private:
    void PressSlot(int slot);
    void Choose(int slot);
    std::vector<engine::Ref<engine::Image>> images_;  // of AllLevels, found once
    int shownNumber_ = -1;
    bool entering_ = false;
};

}  // namespace game
