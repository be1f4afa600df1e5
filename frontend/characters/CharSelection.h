// CharSelection: the character-selection screen ("CharSel", also opened as "charSel"). One of the nine
// characters is shown at a time; "Next"/"Prev" step through them (9 wraps to 1) while the camera (this
// component's object) glides to the character's stand. An owned character can be selected for play or sent to
// customisation; one that is not owned can be bought with coins (characters 3 to 9), or offered by video
// (3 to 9) or a share (2).
//
// "SelectedChar" is clamped to 1..9 before it picks a character.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ButtonActionTable.h"

namespace engine {
class Text;
}

namespace game {

class CharSelection : public engine::Behaviour {
    BT_OBJECT(CharSelection, engine::Behaviour)
  public:
    static engine::Ref<CharSelection>& Instance();
    // Coins per character; 0: not for sale (character 1 is owned from the start, 2 is shared for).
    static constexpr std::array<int, 9> kPrices = {0, 0, 35000, 55000, 75000, 100000, 125000, 150000, 200000};

    engine::Ref<engine::GameObject> Char1MovePos, Char2MovePos, Char3MovePos, Char4MovePos, Char5MovePos,
        Char6MovePos, Char7MovePos, Char8MovePos, Char9MovePos;
    float speedToMove = 3;
    float RotateSpeed = 90;
    int CurrentCount = 1;
    engine::Ref<engine::GameObject> BuyBtn, SelectBtn, CustomizeBtn, FShareToUnlock;
    std::vector<engine::Ref<engine::Text>> PlayerPricesTexts;
    engine::Ref<engine::GameObject> StarsObj;
    engine::Ref<engine::Text> TotalCoins;
    engine::Ref<engine::GameObject> VideoBtnForChar3, VideoBtnForChar4, VideoBtnForChar5, VideoBtnForChar6,
        VideoBtnForChar7, VideoBtnForChar8, VideoBtnForChar9;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    static const engine::ButtonActionTable<CharSelection>& Actions();

    void ButtonActions(std::string Button);
    void CheckLock();
    void MakeVideoBTnsFalse();

    void Next();
    void Prev();
    void Back();
    void Select();
    void Customize();
    void FbShare();
    void Buy();

  private:
    engine::GameObject* Stand(int n) const;
    engine::GameObject* VideoButton(int n) const;
    engine::Text* PriceLabel(int n) const;
    bool Owned(int n) const;
    int shownCoins_ = -1;
};

}  // namespace game
