// CharSetUpScript: the customisation screen ("CharSetUp") for the character in "SelectedChar". It shows the
// character's model wearing its equipped items and four tab panels of item buttons (weapons, hats, sun
// glasses, masks). Touching an item (a 2D collider named "Weapons<k>", "Hats<k>", "SunGlasses<k>" or
// "Masks<k>" under the pointer, on an open tab) puts an owned item on, or buys one not yet owned for 2,500
// coins and puts it on; "None" takes everything off. Ownership and the equipped item of each kind are stored
// per character, and the level dresses the character from them.
//
// Decisions:
// - A touch the player cannot pay for changes nothing: the worn item of that kind stays on.
// - The item buttons are picked with a 2D ray at the pointer's world x and y, so the screen's camera is
//   orthographic and looks along +z (a perspective ray would sweep across the neighbouring buttons).
// - A character's worn-item lists left empty on the scene object are taken from its model's ActivatingProps:
//   the same lists, in the same order, the level dresses the character from.
// - The model shows "WeaponValue" by its animation set: 1 (a weapon on) switches its animator to the
//   character's weapon controller ("<controller>Weapon"), 2 ("None") back to the plain one.
// - "SelectedChar" and stored item numbers are clamped to their ranges before they pick a list element.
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

class CharSetUpScript : public engine::Behaviour {
    BT_OBJECT(CharSetUpScript, engine::Behaviour)
  public:
    using List = std::vector<engine::Ref<engine::GameObject>>;
    enum class Kind { Weapon = 0, Hat = 1, SunGlass = 2, Mask = 3 };
    static constexpr int kPrice = 2500;

    List Weapons, Hats, SunGlasses, Masks;
    engine::Ref<engine::GameObject> WeaponsObj, HatsObj, SunGlassesObj, MasksObj;
    std::array<List, 9> PlayerWeapons, Playerhats, PlayerSunGlasses, PlayerMasks;  // Player<N>Weapons, ...
    List Players;
    List WeaponsPrices, HatsPrices, SunGlassesPrices, MasksPrices;
    engine::Ref<engine::Text> TotalCoins;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    static const engine::ButtonActionTable<CharSetUpScript>& Actions();

    void ButtonActions(std::string ClickedButton);
    void CheckPricesLocks();
    void CheckAch();

    // Touching item k of a kind for the character in "SelectedChar" (the pointer pick calls this).
    void TouchItem(Kind kind, int k);

    void Back();
    void Continue();
    void ShowWeapons();
    void ShowHats();
    void ShowSunGlasses();
    void ShowMasks();
    void None();

    // Keys of character n's item k of a kind.
    static std::string OwnedKey(Kind kind, int n, int k);
    static std::string EquippedKey(Kind kind, int n);

  private:
    List& Worn(Kind kind, int n);
    List& ButtonsOf(Kind kind);
    List& PricesOf(Kind kind);
    void PutOn(Kind kind, int n, int k);
    void SetWeaponValue(int n, int value);
    void ShowTab(const engine::Ref<engine::GameObject>& chosen);
    void Pick();
    int Character() const;
    int shownCoins_ = -1;
};

}  // namespace game
