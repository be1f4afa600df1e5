/*
 * Drives one showing of the popup as a chain of timed calls: enabling it reopens payment and
 * schedules the reveal, and the button press settles the score and schedules the closing. The coin
 * total and the level-up count live in PlayerPrefs, so they carry over between showings, while
 * paid_ covers a single showing.
 */
#include "frontend/levels/LevelUpScript.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ButtonActionTable.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendKeys.h"
#include "frontend/ScreenUtil.h"

namespace game {

using engine::PlayerPrefs;

const engine::ButtonActionTable<LevelUpScript>& LevelUpScript::Actions() {
    static const engine::ButtonActionTable<LevelUpScript> table{
        {"ok", &LevelUpScript::Ok},
    };
    return table;
}

void LevelUpScript::OnEnable() {
    paid_ = false;
    // Seeds the count only when the key is absent. The first popup therefore shows 1, its "ok"
    // stores 2, and the next popup shows 2.
    if (!PlayerPrefs::HasKey(FrontendKeys::LevelUpCount)) PlayerPrefs::SetInt(FrontendKeys::LevelUpCount, 1);
    if (BgImg)
        engine::Tween::ScaleFrom(BgImg, {{"x", 0}, {"y", 0}, {"time", 1}, {"easetype", "easeOutElastic"}});
    Invoke(&LevelUpScript::MakeBtnsTrue, 1.1f);
}

void LevelUpScript::MakeBtnsTrue() {
    if (LevelUpNum) LevelUpNum->text = std::to_string(PlayerPrefs::GetInt(FrontendKeys::LevelUpCount));
    screen::SetActive(OkBtn, true);
    if (LevelUpNum) screen::SetActive(engine::Ref<engine::GameObject>(&LevelUpNum->gameObject()), true);
}

void LevelUpScript::ButtonActions(std::string Btn) { Actions().Run(*this, Btn); }

void LevelUpScript::Ok() {
    if (paid_) return;
    // Set before the 0.4 s wait: OkBtn is not hidden here, so this flag is what holds off further
    // presses until OnEnable clears it.
    paid_ = true;
    PlayerPrefs::SetInt(FrontendKeys::TotalScore, PlayerPrefs::GetInt(FrontendKeys::TotalScore) + kBonus);
    PlayerPrefs::SetInt(FrontendKeys::LevelUpCount, PlayerPrefs::GetInt(FrontendKeys::LevelUpCount) + 1);
    screen::SetActive(RightMark, false);
    Invoke(&LevelUpScript::MakeThisFalse, 0.4f);
}

void LevelUpScript::MakeThisFalse() { screen::SetActive(LevelUpObj, false); }

void LevelUpScript::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("LevelUpObj", LevelUpObj);
    r("RightMark", RightMark);
    r("OkBtn", OkBtn);
    r("BgImg", BgImg);
    r("LevelUpNum", LevelUpNum);
}

void LevelUpScript::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &LevelUpScript::ButtonActions);
    m.Add("MakeBtnsTrue", &LevelUpScript::MakeBtnsTrue);
    m.Add("MakeThisFalse", &LevelUpScript::MakeThisFalse);
}

}  // namespace game
