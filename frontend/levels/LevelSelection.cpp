/*
 * Runs level choice on a map of 3D objects. Start normalizes the progress keys, places the camera
 * object and shows the open slots. Update turns a released pointer into a ray, and Touch turns the
 * name of the hit object into a slot number. Touch then stores the slot and either loads the
 * dialogue directly or hands the destination to Loading for CallNextPage to pick up after the
 * delay. From the first accepted touch on, entering_ makes Touch ignore the rest.
 */
#include "frontend/levels/LevelSelection.h"

#include <charconv>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ButtonActionTable.h"
#include "frontend/FrontendKeys.h"
#include "frontend/ScreenUtil.h"
#include "frontend/levels/SlotTable.h"
#include "frontend/screens/Loading.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// The slot of an object named "Level<s>" (s 1..25), or 0.
int SlotOfObject(std::string_view name) {
    // The whole rest of the name has to be a number in range: "Level7" gives 7, while "Level",
    // "Level7b" and "Level26" give 0. The end pointer is compared with last to reject trailing
    // characters.
    constexpr std::string_view prefix = "Level";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
    int s = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, s);
    return ec == std::errc() && end == last && s >= 1 && s <= FrontendKeys::kSlots ? s : 0;
}

}  // namespace

const engine::ButtonActionTable<LevelSelection>& LevelSelection::Actions() {
    static const engine::ButtonActionTable<LevelSelection> table{
        {"BackBtn", &LevelSelection::Back},
    };
    return table;
}

void LevelSelection::Start() {
    screen::BeginScreen();
    entering_ = false;
    if (!PlayerPrefs::HasKey(FrontendKeys::UnLockedLevels))
        PlayerPrefs::SetInt(FrontendKeys::UnLockedLevels, FrontendKeys::kSlots);
    // Only missing keys are written, so progress already stored is kept.
    for (const char* k : {FrontendKeys::SecondAsstdone, FrontendKeys::ThirdAsstdone,
                          FrontendKeys::FourthAsstdone, FrontendKeys::BossAsst})
        if (!PlayerPrefs::HasKey(k)) PlayerPrefs::SetInt(k, 0);
    if (PlayerPrefs::GetInt(FrontendKeys::UnLockedLevels) >= FrontendKeys::kSlots)
        PlayerPrefs::SetInt(FrontendKeys::UnLockedLevels, FrontendKeys::kSlots);
    // Slots count from 1 and the lists from 0, so slot 4 is AllLevels[3]. A list shorter than the
    // progress, or an unset entry, leaves the camera where the scene put it.
    const int u = FrontendKeys::UnlockedLevels();
    if (u <= static_cast<int>(AllLevels.size()) && AllLevels[u - 1]) {
        const engine::Vector3 p = AllLevels[u - 1]->transform().localPosition();
        transform().SetPosition(engine::Vector3(p.x, p.y + 2, -7.49f));
    }
    // The two lists are checked separately because they may differ in length from each other and
    // from the number of open slots.
    for (int k = 0; k < u; ++k) {
        if (k < static_cast<int>(AllLevels.size())) screen::SetActive(AllLevels[k], true);
        if (k < static_cast<int>(LockedLevels.size())) screen::SetActive(LockedLevels[k], false);
    }
}

void LevelSelection::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::SceneManager::LoadScene("CharSel");
    // A choice is made on release, not on press, and a release that hits no collider does nothing.
    if (!engine::Input::GetMouseButtonUp(0)) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit) ||
        !hit.collider)
        return;
    // Here the click sound depends on MusicBool, while Back plays it without that check.
    if (PlayerPrefs::GetInt(FrontendKeys::MusicBool) == 1) screen::PlayClick();
    Touch(hit.collider->gameObject());
}

void LevelSelection::Touch(engine::GameObject& touched) {
    const int s = SlotOfObject(touched.name());
    if (s == 0 || s > static_cast<int>(AllLevels.size()) || entering_) return;
    // The flag is set before anything is scheduled, so a second touch cannot replace the stored
    // slot or the destination while the delayed call is pending.
    entering_ = true;
    PlayerPrefs::SetInt(FrontendKeys::ClickedLevel, s);
    engine::Tween::PunchScale(engine::Ref<engine::GameObject>(&touched),
                              {{"x", 0.1f}, {"y", 0.1f}, {"time", 0.5f}});
    const std::string destination = SlotTable::Destination(s);
    // Only slot 1 with the dialogue as its destination skips the loading scene; any other slot, or
    // slot 1 with another destination, goes through it.
    if (s == 1 && destination == SlotTable::kDialogueScene) {
        engine::SceneManager::LoadScene(destination);
        return;
    }
    Loading::LevelToLoad() = destination;
    Invoke(&LevelSelection::CallNextPage, 0.6f);
}

void LevelSelection::ButtonActions(std::string Button) { Actions().Run(*this, Button); }

void LevelSelection::Back() {
    screen::PlayClick();
    engine::SceneManager::LoadScene("CharSel");
}

void LevelSelection::CallNextPage() { engine::SceneManager::LoadScene("Loading"); }

void LevelSelection::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("AllLevels", AllLevels);
    r("LockedLevels", LockedLevels);
}

void LevelSelection::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &LevelSelection::ButtonActions);
    m.Add("CallNextPage", &LevelSelection::CallNextPage);
}

}  // namespace game
