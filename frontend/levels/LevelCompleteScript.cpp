/*
 * Settles a won level and presents the result. Start does the bookkeeping in one pass: it reads
 * the progress keys, lets RewardFor choose the tier, stores the raised progress and the new
 * balance, and only then leaves the visible part to a coroutine, count-ups and timed calls. Those
 * later steps and the buttons read the stored keys again instead of receiving values from Start,
 * so the keys have to be written before any of them runs. Button names are mapped to methods by
 * the table in Actions.
 */
#include "frontend/levels/LevelCompleteScript.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ButtonActionTable.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendFacade.h"
#include "frontend/FrontendKeys.h"
#include "frontend/ScreenUtil.h"
#include "frontend/levels/CountUpText.h"
#include "gameplay/audio/SoundController.h"

namespace game {

using engine::PlayerPrefs;

// In each reward every row adds up to cash, for example 2000 + 3000 + 2000 = 7000, because the
// three lines are shown as a breakdown of the amount paid. A changed amount needs all three of its
// rows changed with it.
const LevelCompleteScript::Reward LevelCompleteScript::kFirstClearLow = {
    7000, {{{2000, 3000, 2000}, {1500, 2500, 3000}, {4000, 1000, 2000}}}};
const LevelCompleteScript::Reward LevelCompleteScript::kFirstClearMid = {
    14000, {{{5000, 4000, 5000}, {4000, 4000, 6000}, {3000, 5000, 6000}}}};
const LevelCompleteScript::Reward LevelCompleteScript::kFirstClearHigh = {
    21000, {{{10000, 5000, 6000}, {8000, 7000, 6000}, {7000, 7000, 7000}}}};
const LevelCompleteScript::Reward LevelCompleteScript::kReplay = {
    1500, {{{400, 600, 500}, {400, 600, 500}, {400, 600, 500}}}};

// Works only on its arguments and stores nothing; the caller writes the keys. Clicked 10 with
// unlocked 10 and unpaid raises to 11 and pays the middle tier, while clicked 4 with unlocked 10
// is a replay and leaves raised at 10. Clicked 25 with unlocked 25 stays at 25 through the min and
// pays the high tier, but only until alreadyPaid is true.
const LevelCompleteScript::Reward& LevelCompleteScript::RewardFor(int clicked, int unlocked, bool alreadyPaid,
                                                                  bool& firstClear, int& raised) {
    raised = std::clamp(unlocked, 1, FrontendKeys::kSlots);
    firstClear = clicked == raised && !alreadyPaid;
    if (!firstClear) return kReplay;
    raised = std::min(raised + 1, FrontendKeys::kSlots);
    if (raised <= 10) return kFirstClearLow;
    if (raised <= 19) return kFirstClearMid;
    return kFirstClearHigh;
}

const engine::ButtonActionTable<LevelCompleteScript>& LevelCompleteScript::Actions() {
    // A function-local static is built once, on the first call, and the same table then serves
    // both the button dispatch and RegisterMethods.
    static const engine::ButtonActionTable<LevelCompleteScript> table{
        {"Next", &LevelCompleteScript::Next},
        {"Home", &LevelCompleteScript::Home},
        {"MoreGames", &LevelCompleteScript::MoreGames},
        {"Share", &LevelCompleteScript::Share},
        {"FeaturedGame", &LevelCompleteScript::FeaturedGame},
    };
    return table;
}

void LevelCompleteScript::Start() {
    screen::BeginScreen();
    RandomNum = engine::Random::Range(0, 3);
    PlayerPrefs::SetInt(FrontendKeys::CanShowPause, 1);
    StartCoroutine(PlayAnim());
    // The flag is read before it is set, so the win that sets it still shows WellDoneObj, and
    // later wins show LevelCompleteObj.
    const bool introWon = PlayerPrefs::GetInt(FrontendKeys::IsIntroDone) > 0;
    if (!introWon) PlayerPrefs::SetInt(FrontendKeys::IsIntroDone, 1);
    screen::SetActive(WellDoneObj, !introWon);
    screen::SetActive(LevelCompleteObj, introWon);
    // The sounds run on their own timers, separate from the PlayAnim coroutine; changing the pace
    // of the stars there does not move them.
    Invoke(&LevelCompleteScript::CallStar1, 0.2f);
    Invoke(&LevelCompleteScript::CallStar2, 0.5f);
    Invoke(&LevelCompleteScript::CallStar3, 0.8f);
    Invoke(&LevelCompleteScript::CallFinalLC, 1.22f);

    // A missing key is stored as kSlots and a larger value is brought down to it, so the value
    // read below is never above kSlots.
    if (!PlayerPrefs::HasKey(FrontendKeys::UnLockedLevels) ||
        PlayerPrefs::GetInt(FrontendKeys::UnLockedLevels) >= FrontendKeys::kSlots)
        PlayerPrefs::SetInt(FrontendKeys::UnLockedLevels, FrontendKeys::kSlots);
    const int clicked = PlayerPrefs::GetInt(FrontendKeys::ClickedLevel);
    const int unlocked = PlayerPrefs::GetInt(FrontendKeys::UnLockedLevels);
    const std::string paidKey = FrontendKeys::FirstClearPaid(clicked);
    bool firstClear = false;
    int raised = unlocked;
    const Reward& reward =
        RewardFor(clicked, unlocked, PlayerPrefs::GetInt(paidKey) == 1, firstClear, raised);
    // Progress and the paid mark are written together. The mark is kept per slot, which is what
    // turns the next win of the last slot into a replay although its number still equals the
    // unlocked value.
    if (firstClear) {
        PlayerPrefs::SetInt(FrontendKeys::UnLockedLevels, raised);
        PlayerPrefs::SetInt(paidKey, 1);
    }
    // The clamp keeps the index inside the three rows whatever RandomNum holds.
    const auto& row = reward.rows[std::clamp(RandomNum, 0, 2)];
    CountUpText::Show(EnemiesText, 0, row[0]);
    CountUpText::Show(PropertyDamageText, 0, row[1]);
    CountUpText::Show(SwagText, 0, row[2]);
    CountUpText::Show(LevelCash, 0, reward.cash);
    // The old balance is kept for the display: with 2000 stored and a reward of 7000, TotalScore
    // becomes 9000 at once while TotalCash rolls from 2000 to 9000 further down.
    const int before = PlayerPrefs::GetInt(FrontendKeys::TotalScore);
    PlayerPrefs::SetInt(FrontendKeys::TotalScore, before + reward.cash);

    screen::SetActive(NextBtn, true);
    screen::SlideIn(NextBtn, 1.5f);
    screen::SlideIn(HomeBtn, 1.8f);
    screen::SlideIn(MoreGamesBtn, 1.8f);
    screen::SlideIn(ShareBtn, 1.8f);
    CountUpText::Show(TotalCash, before, before + reward.cash);
    Invoke(&LevelCompleteScript::CheckAch, 1);
    Invoke(&LevelCompleteScript::ShowAd, 1.2f);
    Invoke(&LevelCompleteScript::ShowLevelUp, 1.6f);
}

void LevelCompleteScript::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Next();
}

// Shows the stars one after another, waiting 0.2 seconds before each. A star that is not set is
// skipped, but its wait and its effect still take place, so the others keep their timing.
engine::Routine LevelCompleteScript::PlayAnim() {
    const engine::Ref<engine::GameObject> stars[] = {Star1, Star2, Star3};
    const engine::Ref<engine::GameObject> effects[] = {particle1, particle2, particle3};
    for (int n = 0; n < 3; ++n) {
        co_await engine::WaitForSeconds{0.2f};
        if (stars[n]) {
            stars[n]->SetActive(true);
            engine::Tween::ScaleFrom(stars[n], {{"x", 3}, {"y", 3}, {"time", 0.3f}});
        }
        screen::SetActive(effects[n], true);
    }
}

void LevelCompleteScript::CallStar1() {
    if (auto* s = screen::Sound()) s->PlayStar1();
}
void LevelCompleteScript::CallStar2() {
    if (auto* s = screen::Sound()) s->PlayStar2();
}
void LevelCompleteScript::CallStar3() {
    if (auto* s = screen::Sound()) s->PlayStar3();
}
void LevelCompleteScript::CallFinalLC() {
    if (auto* s = screen::Sound()) s->PlayFinalLc();
}

void LevelCompleteScript::CheckAch() { FrontendFacade::Get().ShowAcheivments(); }
void LevelCompleteScript::ShowAd() { FrontendFacade::Get().ShowLevelCompletedInterstitialAd(); }

void LevelCompleteScript::ShowLevelUp() {
    // This tests the stored value and not whether this win raised it, so a replay made while the
    // value stands at 6 shows the popup as well.
    const int u = PlayerPrefs::GetInt(FrontendKeys::UnLockedLevels);
    if (std::find(kLevelUpValues.begin(), kLevelUpValues.end(), u) != kLevelUpValues.end())
        screen::SetActive(LevelUpObj, true);
}

void LevelCompleteScript::LevelCompleteButtonAction(std::string ButtonClick) {
    Actions().Run(*this, ButtonClick);
}

void LevelCompleteScript::Next() {
    screen::PlayClick();
    // Start has already raised the value: a first clear of slot 5 stores 6, so this press opens
    // the first cut-scene. The back key takes the same path through Update.
    switch (PlayerPrefs::GetInt(FrontendKeys::UnLockedLevels)) {
        case 6:
            engine::SceneManager::LoadScene("Kidnap1");
            break;
        case 16:
            engine::SceneManager::LoadScene("Kidnap2");
            break;
        default:
            engine::SceneManager::LoadScene("CharSel");
            break;
    }
}

void LevelCompleteScript::Home() {
    screen::PlayClick();
    engine::SceneManager::LoadScene("Menu");
}

void LevelCompleteScript::MoreGames() {
    screen::PlayClick();
    screen::OpenPublisherPage(PublisherName);
}

void LevelCompleteScript::Share() { FrontendFacade::Get().NativeShare(ShareTarget::FACEBOOK); }

void LevelCompleteScript::FeaturedGame() { screen::OpenGamePage(FeaturedGameId); }

void LevelCompleteScript::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("TotalCash", TotalCash);
    r("LevelCash", LevelCash);
    r("EnemiesText", EnemiesText);
    r("PropertyDamageText", PropertyDamageText);
    r("SwagText", SwagText);
    r("Star1", Star1);
    r("Star2", Star2);
    r("Star3", Star3);
    r("particle1", particle1);
    r("particle2", particle2);
    r("particle3", particle3);
    r("NextBtn", NextBtn);
    r("HomeBtn", HomeBtn);
    r("MoreGamesBtn", MoreGamesBtn);
    r("ShareBtn", ShareBtn);
    r("WellDoneObj", WellDoneObj);
    r("LevelCompleteObj", LevelCompleteObj);
    r("LevelUpObj", LevelUpObj);
    r("PublisherName", PublisherName);
    r("FeaturedGameId", FeaturedGameId);
}

void LevelCompleteScript::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "LevelCompleteButtonAction", &LevelCompleteScript::LevelCompleteButtonAction);
    m.Add("CallStar1", &LevelCompleteScript::CallStar1);
    m.Add("CallStar2", &LevelCompleteScript::CallStar2);
    m.Add("CallStar3", &LevelCompleteScript::CallStar3);
    m.Add("CallFinalLC", &LevelCompleteScript::CallFinalLC);
    m.Add("CheckAch", &LevelCompleteScript::CheckAch);
    m.Add("ShowAd", &LevelCompleteScript::ShowAd);
    m.Add("ShowLevelUp", &LevelCompleteScript::ShowLevelUp);
}

}  // namespace game
