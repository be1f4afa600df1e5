/*
 * Turns the selected character's stored item numbers into visible objects, with one shared lookup
 * run over four lists.
 */
#include "gameplay/player/ActivatingProps.h"

#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {
namespace {

void ShowItem(const std::vector<engine::Ref<engine::GameObject>>& list, const std::string& key) {
    const int v = engine::PlayerPrefs::GetInt(key);
    // Item numbers start at 1: with three hats, 3 shows element 2 and 4 returns here. A 0 must
    // return as well, because v - 1 would index before the list.
    if (v <= 0 || static_cast<size_t>(v) > list.size()) return;
    if (engine::GameObject* item = list[v - 1].get()) item->SetActive(true);
}

}  // namespace

void ActivatingProps::Start() {
    const int n = PlayerKeys::SelectedCharacter();
    ShowItem(Weapons, PlayerKeys::SelectedWeaponNo(n));
    ShowItem(Hats, PlayerKeys::SelectedHatNo(n));
    ShowItem(SunGlasses, PlayerKeys::SelectedGlassesNo(n));
    ShowItem(Masks, PlayerKeys::SelectedMaskNo(n));
}

void ActivatingProps::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Weapons", Weapons);
    r("Hats", Hats);
    r("SunGlasses", SunGlasses);
    r("Masks", Masks);
}

}  // namespace game
