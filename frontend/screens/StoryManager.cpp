/*
 * Plays the slideshow as a small state machine driven by timed calls. A page's tick applies its
 * row of the page table and raises its count; Update compares the counts with the limits and hands
 * over from one page's tick to the next. The counts and pending flags are the only link between
 * the two sides, so a tick never has to know what follows it. Leaving runs on a separate timed
 * call, whichever page is up.
 */
#include "frontend/screens/StoryManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/ButtonActionTable.h"
#include "frontend/screens/SceneRoad.h"

#include <array>

namespace game {

namespace {

using PageObj = engine::Ref<engine::GameObject> StoryManager::*;

// One row per page: how long it stays, and what its tick turns on and off each time it runs.
struct PageRow {
    int limit;
    // Slots a row leaves out are null member pointers, which ShowPage skips.
    std::array<PageObj, 3> on;
    std::array<PageObj, 3> off;
};

const std::array<PageRow, StoryManager::kPages>& Pages() {
    using S = StoryManager;
    static const std::array<PageRow, S::kPages> rows{{
        {7, {}, {}},
        {12, {&S::BorderImage, &S::Image2, &S::TextForImage2}, {&S::Image1}},
        {12, {&S::Image3, &S::TextForImage3}, {&S::Image2, &S::TextForImage2}},
        {12, {&S::Image4, &S::TextForImage4}, {&S::Image3, &S::TextForImage3}},
        {7, {&S::Image5, &S::TextForImage5}, {&S::Image4, &S::TextForImage4}},
        {12, {&S::Image6, &S::TextForImage6}, {&S::Image5, &S::TextForImage5}},
        // The seventh page is a full picture: no caption and no border.
        {7, {&S::Image7}, {&S::Image6, &S::TextForImage6, &S::BorderImage}},
        {7, {&S::BorderImage, &S::Image8, &S::TextForImage8}, {&S::Image7, &S::TextForImage6}},
    }};
    return rows;
}

using Tick = void (StoryManager::*)();
// Entry 0 is page 1's tick. The order must match the rows of Pages() and the arrays in Count and
// Pending, since all are indexed by page - 1.
constexpr std::array<Tick, StoryManager::kPages> kTicks{
    &StoryManager::Image1Function, &StoryManager::Image2Function, &StoryManager::Image3Function,
    &StoryManager::Image4Function, &StoryManager::Image5Function, &StoryManager::Image6Function,
    &StoryManager::Image7Function, &StoryManager::Image8Function,
};

constexpr float kFirstTick = 0.01f;
constexpr float kTickPeriod = 1.0f;
// This delay and kNextPageAfter both run from the frame of the switch, not one after the other.
constexpr float kFadeBackAfter = 1.1f;
constexpr float kNextPageAfter = 1.2f;
constexpr float kLeaveAfter = 1.5f;
constexpr int kFadeClear = 1;
constexpr int kFadeBlack = 2;

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// Pages are numbered from 1; at() throws std::out_of_range for 0 or 9.
int StoryManager::PageLimit(int page) { return Pages().at(page - 1).limit; }

// Returns a reference, so ++Count(3) changes TempCount3 itself.
int& StoryManager::Count(int page) {
    std::array<int*, kPages> counts{&TempCount1, &TempCount2, &TempCount3, &TempCount4,
                                    &TempCount5, &TempCount6, &TempCount7, &TempCount8};
    return *counts.at(page - 1);
}

// True until the page's hand-over has been done; Update clears it through the reference.
bool& StoryManager::Pending(int page) {
    std::array<bool*, kPages> flags{&TempBool1, &TempBool2, &TempBool3, &TempBool4,
                                    &TempBool5, &TempBool6, &TempBool7, &TempBool8};
    return *flags.at(page - 1);
}

void StoryManager::Start() {
    // The slideshow runs on timed calls; a scene entered while a level's popup held the clock must not freeze.
    engine::Time::SetTimeScale(1);
    for (int page = 1; page <= kPages; ++page) Pending(page) = true;
    TempCount1 = 0;
    SetFade(kFadeClear);
    InvokeRepeating(kTicks[0], kFirstTick, kTickPeriod);
}

void StoryManager::Update() {
    // Stops before the last page because kTicks[page] is already the following page's tick: for
    // page 1 it is Image2Function.
    for (int page = 1; page < kPages; ++page) {
        // A finished page's count stays above its limit, so without the flag every later frame
        // would restart the fade and the next tick. Page 1 has limit 7 and switches once its count
        // is 8, about 7 s after its first tick.
        if (Count(page) <= PageLimit(page) || !Pending(page)) continue;
        CancelInvoke(kTicks[page - 1]);
        MakeFadeIn();
        Invoke(&StoryManager::MakeFadeOut, kFadeBackAfter);
        InvokeRepeating(kTicks[page], kNextPageAfter, kTickPeriod);
        Pending(page) = false;
    }
    // The last page has no successor: it only reveals the button, once, while its tick goes on
    // counting.
    if (TempCount8 > PageLimit(kPages) && TempBool8) {
        SetActiveIfSet(ContinueBtn, true);
        TempBool8 = false;
    }
}

// Runs on every tick of the page, so the same objects are set again each second; only the count
// differs between runs.
void StoryManager::ShowPage(int page) {
    const PageRow& row = Pages().at(page - 1);
    for (PageObj on : row.on)
        if (on) SetActiveIfSet(this->*on, true);
    for (PageObj off : row.off)
        if (off) SetActiveIfSet(this->*off, false);
    ++Count(page);
}

// Page 1's row is empty, so counting is all there is to do; nothing here activates Image1.
void StoryManager::Image1Function() { ++TempCount1; }
void StoryManager::Image2Function() { ShowPage(2); }
void StoryManager::Image3Function() { ShowPage(3); }
void StoryManager::Image4Function() { ShowPage(4); }
void StoryManager::Image5Function() { ShowPage(5); }
void StoryManager::Image6Function() { ShowPage(6); }
void StoryManager::Image7Function() { ShowPage(7); }
void StoryManager::Image8Function() { ShowPage(8); }

void StoryManager::SetFade(int value) {
    static const int id = engine::Animator::StringToHash("BlackImgFadeValue");
    // Without an overlay or its animator the fade is skipped, but the pages still change on time.
    if (!BlackImage) return;
    if (auto* animator = BlackImage->GetComponent<engine::Animator>()) animator->SetInteger(id, value);
}

void StoryManager::MakeFadeIn() { SetFade(kFadeBlack); }
void StoryManager::MakeFadeOut() { SetFade(kFadeClear); }

const engine::ButtonActionTable<StoryManager>& StoryManager::Actions() {
    static const engine::ButtonActionTable<StoryManager> table{
        {"Skip", &StoryManager::OnSkip},
    };
    return table;
}

void StoryManager::ButtonActions(std::string ClickedButton) { Actions().Run(*this, ClickedButton); }

void StoryManager::OnSkip() { Leave(); }
void StoryManager::NextPage() { Leave(); }
// The page ticks are not cancelled here, so the slideshow goes on during the wait.
void StoryManager::Leave() { Invoke(&StoryManager::NextPage1, kLeaveAfter); }

void StoryManager::NextPage1() {
    // The menu follows the story; a build without it goes on to the first level rather than stopping here.
    road::GoThroughLoading({"Menu", "Level1"});
}

// Only the object references are listed; the counts and flags are run-time state.
void StoryManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("BlackImage", BlackImage);
    r("Image1", Image1);
    r("Image2", Image2);
    r("Image3", Image3);
    r("Image4", Image4);
    r("Image5", Image5);
    r("Image6", Image6);
    r("Image7", Image7);
    r("Image8", Image8);
    r("BorderImage", BorderImage);
    r("TextForImage2", TextForImage2);
    r("TextForImage3", TextForImage3);
    r("TextForImage4", TextForImage4);
    r("TextForImage5", TextForImage5);
    r("TextForImage6", TextForImage6);
    r("TextForImage8", TextForImage8);
    r("ContinueBtn", ContinueBtn);
}

// The ticks, MakeFadeOut and NextPage1 are started by timers, so a method newly passed to Invoke
// or InvokeRepeating belongs in this list too.
void StoryManager::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &StoryManager::ButtonActions);
    m.Add("NextPage", &StoryManager::NextPage);
    m.Add("NextPage1", &StoryManager::NextPage1);
    m.Add("MakeFadeIn", &StoryManager::MakeFadeIn);
    m.Add("MakeFadeOut", &StoryManager::MakeFadeOut);
    m.Add("Image1Function", &StoryManager::Image1Function);
    m.Add("Image2Function", &StoryManager::Image2Function);
    m.Add("Image3Function", &StoryManager::Image3Function);
    m.Add("Image4Function", &StoryManager::Image4Function);
    m.Add("Image5Function", &StoryManager::Image5Function);
    m.Add("Image6Function", &StoryManager::Image6Function);
    m.Add("Image7Function", &StoryManager::Image7Function);
    m.Add("Image8Function", &StoryManager::Image8Function);
}

}  // namespace game
