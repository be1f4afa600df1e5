/*
 * Dresses one character and sells items for it, with PlayerPrefs as the lasting state and the
 * model's item objects as its picture. Start seeds missing keys, fills the worn-item lists, then
 * shows the selected model in its stored items. After that a pointer release goes through Pick,
 * which turns the touched collider's name into a kind and number, to TouchItem, which checks
 * ownership and coins, and on to PutOn, which shows and stores the item. Tables indexed by Kind
 * serve the four kinds with one code path, and item numbers count from 1 while list positions
 * count from 0.
 */
#include "frontend/characters/CharSetUpScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ButtonActionTable.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendFacade.h"
#include "frontend/FrontendKeys.h"
#include "frontend/ScreenUtil.h"
#include "gameplay/player/ActivatingProps.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {

using engine::PlayerPrefs;

namespace {

using Kind = CharSetUpScript::Kind;
constexpr Kind kAllKinds[] = {Kind::Weapon, Kind::Hat, Kind::SunGlass, Kind::Mask};
// The order a touch is matched in, and the order the model is dressed in.
constexpr Kind kTouchOrder[] = {Kind::Hat, Kind::Weapon, Kind::SunGlass, Kind::Mask};
// Indexed by Kind's value, so the order must follow the enum. These are the collider names; the
// stored keys below use other words for three of the kinds, as in Weapons3 against Player2Weapon3.
constexpr const char* kButtonPrefix[] = {"Weapons", "Hats", "SunGlasses", "Masks"};
// Part of the saved key, so a changed word would lose the purchases already stored under the old
// one.
constexpr const char* kOwnedInfix[] = {"Weapon", "Hats", "SunGlass", "Mask"};

const engine::Vector3 kTabShown(0, -0.25f, 0);
const engine::Vector3 kTabAway(0, -0.25f, 0.45f);

int Index(Kind k) { return static_cast<int>(k); }

void ShowAll(CharSetUpScript::List& list, bool on) {
    for (auto& item : list) screen::SetActive(item, on);
}

// Callers pass a number minus 1, so a stored 0 (nothing worn) arrives as -1 and gives null.
engine::GameObject* At(const CharSetUpScript::List& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

// The item number of a touched button: "Hats3" -> 3 for the prefix "Hats"; 0 for anything else.
int ItemOfName(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
    int k = 0;
    auto rest = name.substr(prefix.size());
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), k);
    // All of the rest must be a number that fits an int, so Hats3x gives 0. A minus sign does
    // parse, Hats-3 giving -3, which Pick rejects with its lower bound.
    return ec == std::errc() && end == rest.data() + rest.size() ? k : 0;
}

}  // namespace

const engine::ButtonActionTable<CharSetUpScript>& CharSetUpScript::Actions() {
    static const engine::ButtonActionTable<CharSetUpScript> table{
        {"Back", &CharSetUpScript::Back},
        {"Continue", &CharSetUpScript::Continue},
        {"Weapns", &CharSetUpScript::ShowWeapons},
        {"Hats", &CharSetUpScript::ShowHats},
        {"SunGlasses", &CharSetUpScript::ShowSunGlasses},
        {"Masks", &CharSetUpScript::ShowMasks},
        {"None", &CharSetUpScript::None},
    };
    return table;
}

// Character 2's third weapon is Player2Weapon3; the value 1 under it means owned.
std::string CharSetUpScript::OwnedKey(Kind kind, int n, int k) {
    return fmt::format("Player{}{}{}", n, kOwnedInfix[Index(kind)], k);
}

std::string CharSetUpScript::EquippedKey(Kind kind, int n) {
    switch (kind) {
        case Kind::Weapon:
            return PlayerKeys::SelectedWeaponNo(n);
        case Kind::Hat:
            return PlayerKeys::SelectedHatNo(n);
        case Kind::SunGlass:
            return PlayerKeys::SelectedGlassesNo(n);
        case Kind::Mask:
            return PlayerKeys::SelectedMaskNo(n);
    }
    return {};
}

int CharSetUpScript::Character() const { return FrontendKeys::Selected(); }

// Returns the list itself, not a copy, since Start fills empty ones through it. The table follows
// the order of Kind.
CharSetUpScript::List& CharSetUpScript::Worn(Kind kind, int n) {
    std::array<List, 9>* lists[] = {&PlayerWeapons, &Playerhats, &PlayerSunGlasses, &PlayerMasks};
    return (*lists[Index(kind)])[std::clamp(n, 1, 9) - 1];
}

CharSetUpScript::List& CharSetUpScript::ButtonsOf(Kind kind) {
    List* lists[] = {&Weapons, &Hats, &SunGlasses, &Masks};
    return *lists[Index(kind)];
}

CharSetUpScript::List& CharSetUpScript::PricesOf(Kind kind) {
    List* lists[] = {&WeaponsPrices, &HatsPrices, &SunGlassesPrices, &MasksPrices};
    return *lists[Index(kind)];
}

void CharSetUpScript::Start() {
    screen::BeginScreen();
    // The video-ad network the customisation screen initialises belongs to the service layer.
    if (!PlayerPrefs::HasKey(FrontendKeys::CustomizeAchievement))
        PlayerPrefs::SetInt(FrontendKeys::CustomizeAchievement, 0);
    // Every character is prepared, not just the one shown; the dressing step below needs these
    // lists filled first.
    for (int n = 1; n <= FrontendKeys::kCharacters; ++n) {
        const std::string weapon = PlayerKeys::IsPlayerSelectedWeapon(n);
        if (!PlayerPrefs::HasKey(weapon)) PlayerPrefs::SetInt(weapon, 0);
        for (Kind kind : kAllKinds) {
            const std::string key = EquippedKey(kind, n);
            if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
        }
        // Worn-item lists not set on the scene object come from the model's own item lists.
        engine::GameObject* model = At(Players, n - 1);
        if (auto* props = model ? model->GetComponent<ActivatingProps>() : nullptr) {
            if (Worn(Kind::Weapon, n).empty()) Worn(Kind::Weapon, n) = props->Weapons;
            if (Worn(Kind::Hat, n).empty()) Worn(Kind::Hat, n) = props->Hats;
            if (Worn(Kind::SunGlass, n).empty()) Worn(Kind::SunGlass, n) = props->SunGlasses;
            if (Worn(Kind::Mask, n).empty()) Worn(Kind::Mask, n) = props->Masks;
        }
    }
    const int n = Character();
    if (engine::GameObject* model = At(Players, n - 1)) model->SetActive(true);
    for (Kind kind : kTouchOrder) {
        const int k = PlayerPrefs::GetInt(EquippedKey(kind, n));
        // A stored number counts only if the item is also owned, so a leftover or unset one is
        // skipped.
        if (k <= 0 || PlayerPrefs::GetInt(OwnedKey(kind, n, k)) != 1) continue;
        if (engine::GameObject* item = At(Worn(kind, n), k - 1)) item->SetActive(true);
        if (kind == Kind::Weapon) SetWeaponValue(n, 1);
    }
    CheckPricesLocks();
}

// Tags are only hidden here, not shown again, as nothing on this screen takes ownership away.
// After a purchase, call it once both the coins and the ownership are stored, because it reads
// both.
void CharSetUpScript::CheckPricesLocks() {
    screen::SetNumber(TotalCoins, PlayerPrefs::GetInt(FrontendKeys::TotalScore), shownCoins_);
    const int n = Character();
    for (Kind kind : kAllKinds) {
        List& tags = PricesOf(kind);
        for (int k = 1; k <= static_cast<int>(tags.size()); ++k)
            if (PlayerPrefs::GetInt(OwnedKey(kind, n, k)) == 1) screen::SetActive(tags[k - 1], false);
    }
}

void CharSetUpScript::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::SceneManager::LoadScene("CharSel");
    if (engine::Input::GetMouseButtonUp(0)) Pick();
}

void CharSetUpScript::Pick() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
    // With the camera looking along +z the direction's x and y are 0, so the ray stays on the
    // pointer's point.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
        engine::Vector2(ray.origin.x, ray.origin.y), engine::Vector2(ray.direction.x, ray.direction.y));
    if (!hit.collider) return;
    engine::GameObject& touched = hit.collider->gameObject();
    // Keeps items on a closed tab out of reach.
    if (!touched.activeInHierarchy()) return;
    for (Kind kind : kTouchOrder) {
        const int k = ItemOfName(touched.name(), kButtonPrefix[Index(kind)]);
        // A number past the end of the button list is ignored before any click sound or animation.
        if (k < 1 || k > static_cast<int>(ButtonsOf(kind).size())) continue;
        screen::PlayClick();
        engine::Tween::PunchScale(engine::Ref<engine::GameObject>(&touched),
                                  {{"x", 0.1f}, {"y", 0.1f}, {"time", 0.5f}});
        TouchItem(kind, k);
        return;
    }
}

void CharSetUpScript::TouchItem(Kind kind, int k) {
    const int n = Character();
    // An item the character's model does not have cannot be shown, bought or worn.
    if (k < 1 || k > static_cast<int>(Worn(kind, n).size())) return;
    const bool owned = PlayerPrefs::GetInt(OwnedKey(kind, n, k)) == 1;
    // At 2500 an item, 6000 coins buy two and leave 1000, so a third is refused.
    const int coins = PlayerPrefs::GetInt(FrontendKeys::TotalScore);
    if (!owned && coins < kPrice) return;  // refused: what the character wears stays on
    // Takes off whatever of this kind is worn, so at most one item per kind shows. It has to come
    // after the refusal above.
    ShowAll(Worn(kind, n), false);
    if (!owned) {
        // The flag is set before the call is scheduled, so only the first purchase leads to
        // CheckAch.
        if (PlayerPrefs::GetInt(FrontendKeys::CustomizeAchievement) == 0) {
            PlayerPrefs::SetInt(FrontendKeys::CustomizeAchievement, 1);
            Invoke(&CharSetUpScript::CheckAch, 1);
        }
        PlayerPrefs::SetInt(OwnedKey(kind, n, k), 1);
        PutOn(kind, n, k);
        PlayerPrefs::SetInt(FrontendKeys::TotalScore, coins - kPrice);
        CheckPricesLocks();
    } else {
        PutOn(kind, n, k);
    }
}

// Does not remove the previous item: the caller has to hide the kind's list first. A weapon also
// sets its own flag and the armed animation set.
void CharSetUpScript::PutOn(Kind kind, int n, int k) {
    if (kind == Kind::Weapon) {
        PlayerPrefs::SetInt(PlayerKeys::IsPlayerSelectedWeapon(n), 1);
        SetWeaponValue(n, 1);
    }
    if (engine::GameObject* item = At(Worn(kind, n), k - 1)) item->SetActive(true);
    PlayerPrefs::SetInt(EquippedKey(kind, n), k);
}

// Derives the controller's name from the current one: Hero with value 1 becomes HeroWeapon, and
// HeroWeapon with value 2 becomes Hero. A request for the state already shown returns early, so
// the suffix is not added twice.
void CharSetUpScript::SetWeaponValue(int n, int value) {
    engine::GameObject* model = At(Players, n - 1);
    auto* animator = model ? model->GetComponent<engine::Animator>() : nullptr;
    if (!animator || !animator->runtimeAnimatorController()) return;
    std::string name = animator->runtimeAnimatorController()->name();
    constexpr std::string_view suffix = "Weapon";
    // Strictly longer, so a controller named just Weapon is not cut down to an empty name.
    const bool armed = name.size() > suffix.size() && name.ends_with(suffix);
    if (value == 1 && !armed)
        name += suffix;
    else if (value == 2 && armed)
        name.resize(name.size() - suffix.size());
    else
        return;
    // If no controller of that name loads, the present one stays on.
    if (auto controller = engine::Resources::Load<engine::AnimatorController>(name))
        animator->SetRuntimeAnimatorController(controller);
}

void CharSetUpScript::CheckAch() { FrontendFacade::Get().ShowAcheivments(); }

void CharSetUpScript::ButtonActions(std::string ClickedButton) { Actions().Run(*this, ClickedButton); }

void CharSetUpScript::Back() {
    screen::PlayClick();
    engine::SceneManager::LoadScene("CharSel");
}

void CharSetUpScript::Continue() {
    screen::PlayClick();
    engine::SceneManager::LoadScene("LevelSelectionNew");
}

// With a null chosen tab the others still close and none opens.
void CharSetUpScript::ShowTab(const engine::Ref<engine::GameObject>& chosen) {
    screen::PlayClick();
    for (const auto* tab : {&WeaponsObj, &HatsObj, &SunGlassesObj, &MasksObj}) {
        // The chosen tab is left out, so picking the open one again does not hide it.
        if (!*tab || tab->get() == chosen.get()) continue;
        engine::Tween::MoveTo(*tab, {{"position", kTabAway}, {"time", 0.3f}});
        (*tab)->SetActive(false);
    }
    if (!chosen) return;
    chosen->SetActive(true);
    engine::Tween::MoveTo(chosen, {{"position", kTabShown}, {"time", 0.3f}});
}

void CharSetUpScript::ShowWeapons() { ShowTab(WeaponsObj); }
void CharSetUpScript::ShowHats() { ShowTab(HatsObj); }
void CharSetUpScript::ShowSunGlasses() { ShowTab(SunGlassesObj); }
void CharSetUpScript::ShowMasks() { ShowTab(MasksObj); }

// Clears what is worn but not what is owned, so an item can be put on again later without paying.
void CharSetUpScript::None() {
    screen::PlayClick();
    const int n = Character();
    SetWeaponValue(n, 2);
    for (Kind kind : kAllKinds) {
        ShowAll(Worn(kind, n), false);
        PlayerPrefs::SetInt(EquippedKey(kind, n), 0);
    }
    PlayerPrefs::SetInt(PlayerKeys::IsPlayerSelectedWeapon(n), 0);
}

void CharSetUpScript::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Weapons", Weapons);
    r("Hats", Hats);
    r("SunGlasses", SunGlasses);
    r("Masks", Masks);
    r("WeaponsObj", WeaponsObj);
    r("HatsObj", HatsObj);
    r("SunGlassesObj", SunGlassesObj);
    r("MasksObj", MasksObj);
    // Field names are built once per class, as Reflect runs for every load and dump.
    static const auto names = [] {
        // The outer index is the kind, in Kind's order, and the inner one the character minus 1:
        // names[1][2] is Player3hats, with a small h like the member.
        std::array<std::array<std::string, 9>, 4> n;
        for (int i = 0; i < 9; ++i) {
            n[0][i] = fmt::format("Player{}Weapons", i + 1);
            n[1][i] = fmt::format("Player{}hats", i + 1);
            n[2][i] = fmt::format("Player{}SunGlasses", i + 1);
            n[3][i] = fmt::format("Player{}Masks", i + 1);
        }
        return n;
    }();
    for (int i = 0; i < 9; ++i) {
        r(names[0][i].c_str(), PlayerWeapons[i]);
        r(names[1][i].c_str(), Playerhats[i]);
        r(names[2][i].c_str(), PlayerSunGlasses[i]);
        r(names[3][i].c_str(), PlayerMasks[i]);
    }
    r("Players", Players);
    r("WeaponsPrices", WeaponsPrices);
    r("HatsPrices", HatsPrices);
    r("SunGlassesPrices", SunGlassesPrices);
    r("MasksPrices", MasksPrices);
    r("TotalCoins", TotalCoins);
}

void CharSetUpScript::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &CharSetUpScript::ButtonActions);
    m.Add("CheckPricesLocks", &CharSetUpScript::CheckPricesLocks);
    m.Add("CheckAch", &CharSetUpScript::CheckAch);
}

}  // namespace game
