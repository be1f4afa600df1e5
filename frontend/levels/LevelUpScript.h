// LevelUpScript: the level-up popup inside the level-complete results. When it becomes active it pops its
// background in (elastic, 1 s), shows the level-up number and the "ok" button 1.1 s later; "ok" pays 1,000
// coins, counts the level-up in "LevelUpCount" and closes the popup 0.4 s later.
//
// "ok" pays once per showing of the popup: presses while it closes do nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ButtonActionTable.h"

namespace engine {
class Text;
}

namespace game {

class LevelUpScript : public engine::Behaviour {
    BT_OBJECT(LevelUpScript, engine::Behaviour)
  public:
    static constexpr int kBonus = 1000;

    engine::Ref<engine::GameObject> LevelUpObj, RightMark, OkBtn, BgImg;
    engine::Ref<engine::Text> LevelUpNum;

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    static const engine::ButtonActionTable<LevelUpScript>& Actions();

    void ButtonActions(std::string Btn);
    void MakeBtnsTrue();
    void MakeThisFalse();

    void Ok();

  private:
    bool paid_ = false;
};

}  // namespace game
