/*
 * Plays a scripted conversation as timed steps over twelve bubbles that share the same code. Start
 * picks the opening bubble from PlayerPrefs, saves the original texts and schedules the typing; a
 * routine then types the text back and reveals the button. A press goes through ButtonActions to
 * its handler, where Press filters out repeats, and then either a delayed ChainStep brings in the
 * next speaker or Leave hands over to the loading screen. Of maps a bubble to its members and
 * kRows to its threshold, typing call and voice, so both must agree with the Bubble enum.
 */
#include "frontend/screens/AllPopUps.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ButtonActionTable.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendKeys.h"
#include "frontend/levels/SlotTable.h"
#include "frontend/screens/SceneRoad.h"
#include "gameplay/audio/SoundController.h"

#include <array>
#include <string_view>

namespace game {

using engine::PlayerPrefs;

namespace {

using K = FrontendKeys;

constexpr float kTypeAfter = 1.1f;
constexpr float kStepAfter = 0.5f;
constexpr float kLetterPause = 0.01f;
constexpr float kSlideToX = 15000;
constexpr float kSlideTime = 0.8f;

SoundController* Sound() { return SoundController::Static().get(); }

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool ActiveInScene(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// The bytes of one character of UTF-8 text starting at i (a lone continuation byte counts as one character).
size_t CharLength(std::string_view s, size_t i) {
    // UTF-8 continuation bytes have the top bits 10, which the 0xC0 mask tests. A two-byte
    // character such as C3 A9 gives 2, and the size check stops the scan at the end of the text.
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// What differs between bubbles besides their scene objects: the letter count that reveals the
// button, the method that Invoke runs, and an optional voice.
struct BubbleRow {
    int threshold;
    void (AllPopUps::*typingCall)();
    void (SoundController::*voice)();  // played by the typing call; null: the chain step plays it, or none
};

// Indexed by the Bubble value, so the rows must stay in enum order. A row left out would still
// compile, as the array fills up with zeros, and would leave a null typingCall for the last
// bubble.
constexpr std::array<BubbleRow, AllPopUps::kBubbles> kRows{{
    {138, &AllPopUps::CallBoss1TypeText, &SoundController::BossPopUp1Sound},
    {78, &AllPopUps::CallFirstAsst1TypeText, &SoundController::FirstAsstMsg1Sound},
    {125, &AllPopUps::CallBigManText1TypeText, nullptr},
    {58, &AllPopUps::CallFirstAsst2TypeText, nullptr},
    {135, &AllPopUps::CallBoss2TypeText, nullptr},
    {92, &AllPopUps::CallSecondAsst1TypeText, &SoundController::SecondAsstMsg1Sound},
    {112, &AllPopUps::CallBigMAn2TypeText, nullptr},
    {117, &AllPopUps::CallThirdAsst1TypeText, &SoundController::ThirdAsstMsg1Sound},
    {61, &AllPopUps::CallBigMAn3TypeText, nullptr},
    {119, &AllPopUps::CallFourthAsst1TypeText, &SoundController::FourthAsstMsg1Sound},
    {174, &AllPopUps::CallBigMAn4TypeText, nullptr},
    {200, &AllPopUps::CallBoss3TypeText, &SoundController::BossPopUp3Sound},
}};

}  // namespace

// Holds references to the component's own fields, so writing through a Parts changes the component
// itself. Start relies on this when it stores the messages.
struct AllPopUps::Parts {
    engine::Ref<engine::GameObject>& bubble;
    engine::Ref<engine::Text>& text;
    std::string& message;
    engine::Ref<engine::GameObject>& button;
};

// A new bubble needs its own case here: whatever leaves the switch without returning gets the
// parts of boss bubble 3, and that includes the kBubbles end marker.
AllPopUps::Parts AllPopUps::Of(Bubble b) {
    switch (b) {
        case kBoss1: return {BossPopUp1, BoxText1, BoosMessage1, BossContinueBtn1};
        case kFirstAsst1: return {FirstAssistantPopup1, FirstAsstText1, FirstAsstMsg1, FirstAsstContinue1};
        case kBigMan1: return {BigMAnPopUp1, BigManText1, BigManMsg1, BigManContinue1};
        case kFirstAsst2: return {FirstAssistantPopup2, FirstAsstText2, FirstAsstMsg2, FirstAsstContinue2};
        case kBoss2: return {BossPopUp2, BoxText2, BoosMessage2, BossContinueBtn2};
        case kSecondAsst:
            return {SecondAssistantPopUp1, SecondAssistantText1, SecondAssistantMessage1, SecondAssistantContinueBtn1};
        case kBigMan2: return {BigMAnPopUp2, BigMAnText2, BigMAnMessage2, BigMAnContinueBtn2};
        case kThirdAsst:
            return {ThirdAssistantPopUp1, ThirdAssistantText1, ThirdAssistantMessage1, ThirdAssistantContinueBtn1};
        case kBigMan3: return {BigMAnPopUp3, BigMAnText3, BigMAnMessage3, BigMAnContinueBtn3};
        case kFourthAsst:
            return {FourthAssistantPopUp1, FourthAssistantText1, FourthAssistantMessage1, FourthAssistantContinueBtn1};
        case kBigMan4: return {BigMAnPopUp4, BigMAnText4, BigMAnMessage4, BigMAnContinueBtn4};
        case kBoss3:
        case kBubbles: break;
    }
    return {BossPopUp3, BoxText3, BoosMessage3, BossContinueBtn3};
}

int AllPopUps::Threshold(Bubble b) { return kRows.at(b).threshold; }

// SceneOf returns an empty string, not null, outside the slot range, so testing the first
// character is enough. Slot 6 gives "Level5"; slot 0 gives "Menu".
std::string AllPopUps::SlotScene(int slot) {
    const char* scene = SlotTable::SceneOf(slot);
    return *scene ? scene : "Menu";
}

// The order matters: bubbles are shown first, then the texts are saved, and only then is typing
// scheduled, because scheduling clears the text and tests which bubbles are up.
void AllPopUps::Start() {
    // The scene runs on timed calls and routines; it must not inherit a clock a level's popup left at 0.
    engine::Time::SetTimeScale(1);

    // Both keys are read once, before any write below, so marking one chain as seen cannot change
    // the outcome of a later test in this run.
    const int intro = PlayerPrefs::GetInt(K::IsIntroDone);
    const int clicked = PlayerPrefs::GetInt(K::ClickedLevel);
    const auto show = [this](Bubble b) {
        SetActiveIfSet(Of(b).bubble, true);
        chainShown_ = true;
    };
    if (intro == 0) show(kBoss1);
    if (intro == 1 && clicked == 1) {
        show(kFirstAsst1);
        // With the value at 2, SlotTable::DialogueDue(1) no longer holds, so the next entry to
        // slot 1 opens its level directly.
        PlayerPrefs::SetInt(K::IsIntroDone, 2);
    }
    if (clicked == 6) {
        show(kSecondAsst);
        // The same key that SlotTable reads as the gate of slot 6; once it is 1, Destination(6)
        // gives "Level5". The three blocks below do this for slots 11, 16 and 21.
        PlayerPrefs::SetInt(K::SecondAsstdone, 1);
    }
    if (clicked == 11) {
        show(kThirdAsst);
        PlayerPrefs::SetInt(K::ThirdAsstdone, 1);
    }
    if (clicked == 16) {
        show(kFourthAsst);
        PlayerPrefs::SetInt(K::FourthAsstdone, 1);
    }
    if (clicked == 21) {
        show(kBoss3);
        PlayerPrefs::SetInt(K::BossAsst, 1);
    }

    // All twelve texts are saved now, including those of bubbles that come up later in a chain,
    // since ChainStep clears the text element before typing. A bubble without a text element gets
    // an empty message.
    TempCountForContinueBtn = 0;
    for (int b = 0; b < kBubbles; ++b) {
        Parts p = Of(static_cast<Bubble>(b));
        p.message = p.text ? p.text->text : std::string();
    }

    // Which bubbles are up: some are tested by the bubble, some by their text element.
    const auto textUp = [this](Bubble b) { return Of(b).text && ActiveInScene(&Of(b).text->gameObject()); };
    // Big man bubbles 2, 3 and 4 have no test here; their typing is scheduled by ChainStep when
    // the previous speaker is done.
    if (ActiveInScene(BossPopUp1)) ScheduleTyping(kBoss1);
    if (textUp(kFirstAsst1)) ScheduleTyping(kFirstAsst1);
    if (ActiveInScene(BigMAnPopUp1)) ScheduleTyping(kBigMan1);
    if (textUp(kFirstAsst2)) ScheduleTyping(kFirstAsst2);
    if (ActiveInScene(BossPopUp2)) ScheduleTyping(kBoss2);
    if (ActiveInScene(BossPopUp3)) ScheduleTyping(kBoss3);
    if (textUp(kSecondAsst)) ScheduleTyping(kSecondAsst);
    if (textUp(kThirdAsst)) ScheduleTyping(kThirdAsst);
    if (textUp(kFourthAsst)) ScheduleTyping(kFourthAsst);

    // Entered with no chain due (and nothing on screen to answer), the scene would show nothing and offer no
    // way out: go on to the level of the slot being entered.
    if (!chainShown_ && !ActiveInScene(BossPopUp2)) {
        engine::Debug::Log("AllPopUps::::no dialogue due; going on to slot {}", clicked);
        LeaveForSlot();
    }
}

// Clears the text at once, so the bubble stays empty during the 1.1 s before its typing call. The
// message must already have been saved, because this wipes the text it is taken from.
void AllPopUps::ScheduleTyping(Bubble b) {
    if (Of(b).text) Of(b).text->text.clear();
    Invoke(kRows.at(b).typingCall, kTypeAfter);
}

// Plays the voice only for rows that have one. Bubbles brought in by a chain step have null in
// their row, since ChainStep has already started their voice.
void AllPopUps::Type(Bubble b) {
    if (auto voice = kRows.at(b).voice)
        if (SoundController* s = Sound()) (s->*voice)();
    StartCoroutine(TypeText(b));
}

// Runs as a coroutine that adds one character per step, so several bubbles can be typing at the
// same time, each with its own message copy but with one common letter count.
engine::Routine AllPopUps::TypeText(Bubble b) {
    // The message is copied: a later press must not change the text being typed.
    const std::string message = Of(b).message;
    // Steps by whole characters, so the text element never holds half of a multi-byte one. An
    // empty message skips the loop and the button shows at once.
    for (size_t i = 0; i < message.size();) {
        const size_t n = CharLength(message, i);
        if (Of(b).text) Of(b).text->text.append(message, i, n);
        i += n;
        ++TempCountForContinueBtn;
        // Counted in characters, not bytes: for boss bubble 1 the 138th letter reveals the button,
        // and any remaining text goes on typing. The test is >= because letters from another
        // bubble may push the count past the threshold.
        if (TempCountForContinueBtn >= Threshold(b)) SetActiveIfSet(Of(b).button, true);
        co_await engine::NextFrame{};
        // Comes on top of the frame wait, so a letter takes at least one frame however short the
        // pause is.
        co_await engine::WaitForSeconds{kLetterPause};
    }
    // A text shorter than its threshold would otherwise never show its way on.
    SetActiveIfSet(Of(b).button, true);
}

void AllPopUps::CallBoss1TypeText() { Type(kBoss1); }
void AllPopUps::CallFirstAsst1TypeText() { Type(kFirstAsst1); }
void AllPopUps::CallBigManText1TypeText() { Type(kBigMan1); }
void AllPopUps::CallFirstAsst2TypeText() { Type(kFirstAsst2); }
void AllPopUps::CallBoss2TypeText() { Type(kBoss2); }
void AllPopUps::CallSecondAsst1TypeText() { Type(kSecondAsst); }
void AllPopUps::CallBigMAn2TypeText() { Type(kBigMan2); }
void AllPopUps::CallThirdAsst1TypeText() { Type(kThirdAsst); }
void AllPopUps::CallBigMAn3TypeText() { Type(kBigMan3); }
void AllPopUps::CallFourthAsst1TypeText() { Type(kFourthAsst); }
void AllPopUps::CallBigMAn4TypeText() { Type(kBigMan4); }
void AllPopUps::CallBoss3TypeText() { Type(kBoss3); }

// Moves the conversation from one speaker to the next: slide out, show, switch the voice, then
// schedule the typing. The callers pass the incoming bubble as the test too; testText chooses
// whether its text element or the bubble object must be active.
void AllPopUps::ChainStep(Bubble finished, Bubble next, void (SoundController::*voice)(), Bubble test,
                          bool testText, void (AllPopUps::*typingCall)()) {
    // The finished bubble slides off screen but stays shown; its typing, if still running, goes on.
    if (Of(finished).bubble) engine::Tween::MoveToX(Of(finished).bubble, {{"x", kSlideToX}, {"time", kSlideTime}});
    SetActiveIfSet(Of(next).bubble, true);
    if (SoundController* s = Sound()) {
        // Stops source 1 before the new voice starts. The size check is needed because index 1
        // exists only with two or more sources.
        if (s->audioSources.size() > 1 && s->audioSources[1]) s->audioSources[1]->Stop();
        (s->*voice)();
    }
    // Must come after the next bubble is switched on, or it would read as inactive. It can still
    // be false when a parent object is inactive, and then no typing is scheduled.
    const bool up = testText ? (Of(test).text && ActiveInScene(&Of(test).text->gameObject()))
                             : ActiveInScene(Of(test).bubble);
    if (!up) return;
    if (Of(next).text) Of(next).text->text.clear();
    Invoke(typingCall, kTypeAfter);
}

// The opening chain has three bubbles and so two steps: this one brings in big man 1, and
// CallBigManContinue1 brings in first assistant 2, whose button leaves for the level.
void AllPopUps::CallFirstAsstContinue1() {
    ChainStep(kFirstAsst1, kBigMan1, &SoundController::BigMAnMsg1Sound, kBigMan1, false,
              &AllPopUps::CallBigManText1TypeText);
}
void AllPopUps::CallBigManContinue1() {
    ChainStep(kBigMan1, kFirstAsst2, &SoundController::FirstAsstMsg2Sound, kFirstAsst2, true,
              &AllPopUps::CallFirstAsst2TypeText);
}
// The chains of slots 6, 11 and 16 have two bubbles each, so a single step like this one is enough
// before the big man's button leaves.
void AllPopUps::CallSecondAsstContinue1() {
    ChainStep(kSecondAsst, kBigMan2, &SoundController::BigMAnMsg2Sound, kBigMan2, true,
              &AllPopUps::CallBigMAn2TypeText);
}
void AllPopUps::CallThirdAsstContinue1() {
    ChainStep(kThirdAsst, kBigMan3, &SoundController::BigMAnMsg3Sound, kBigMan3, true,
              &AllPopUps::CallBigMAn3TypeText);
}
void AllPopUps::CallFourthAsstContinue1() {
    ChainStep(kFourthAsst, kBigMan4, &SoundController::BigMAnMsg4Sound, kBigMan4, true,
              &AllPopUps::CallBigMAn4TypeText);
}

// The common start of every continue press. False when this button has already acted: a second press of the
// same button must not type the next bubble again or load the level twice.
bool AllPopUps::Press(Bubble b, bool click) {
    if (pressed_.at(b)) return false;
    // Nothing in this class sets an entry back to false, so a button stays used up for as long as
    // the component lives.
    pressed_.at(b) = true;
    if (click)
        if (SoundController* s = Sound()) s->PlayClickSound();
    // The next bubble counts from 0, but typing that is still running adds to it. After a chain
    // press the next bubble starts typing 0.5 + 1.1 = 1.6 s later, and letters typed in between
    // already count.
    TempCountForContinueBtn = 0;
    return true;
}

// Lets only one departure through, whichever button or path asks first. An empty result from
// GoThroughLoading clears the flag again, so a later call can try once more.
void AllPopUps::Leave(const char* scene) {
    if (leaving_) return;
    leaving_ = true;
    // A build without the destination goes to the menu (or the first level) rather than staying here.
    if (road::GoThroughLoading({scene, "Menu", "Level1"}).empty()) leaving_ = false;
}

void AllPopUps::LeaveForSlot() {
    // Held in a named string so that the pointer from c_str() stays valid throughout the Leave
    // call.
    const std::string scene = SlotScene(PlayerPrefs::GetInt(K::ClickedLevel));
    Leave(scene.c_str());
}

void AllPopUps::OnBossContinue1() {
    // Press stands first, so the click and the count reset happen even if the bubble turns out not
    // to be active; only leaving depends on the bubble.
    if (Press(kBoss1, true) && ActiveInScene(BossPopUp1)) Leave("IntroLevel");
}
void AllPopUps::OnFirstAsstContinue1() {
    if (Press(kFirstAsst1, true)) Invoke(&AllPopUps::CallFirstAsstContinue1, kStepAfter);
}
void AllPopUps::OnBigManContinue1() {
    if (Press(kBigMan1, true)) Invoke(&AllPopUps::CallBigManContinue1, kStepAfter);
}
void AllPopUps::OnFirstAsstContinue2() {
    // Last bubble of the opening chain. The slot is fixed here and not read from "ClickedLevel",
    // as this chain is shown only for slot 1; SceneOf(1) is "Level1".
    if (Press(kFirstAsst2, true)) Leave(SlotTable::SceneOf(1));
}
void AllPopUps::OnBossContinue2() {
    if (!Press(kBoss2, true)) return;
    // Boss bubble 2 belongs to no chain: its button clears it away, and with no chain on screen it is also the
    // scene's way on.
    if (BossPopUp2) engine::Tween::MoveToX(BossPopUp2, {{"x", kSlideToX}, {"time", kSlideTime}});
    // While a chain is on screen, leaving is up to that chain's own last button.
    if (!chainShown_) LeaveForSlot();
}
void AllPopUps::OnBossContinue3() {
    if (Press(kBoss3, true) && ActiveInScene(BossPopUp3)) Leave(SlotTable::SceneOf(21));
}
void AllPopUps::OnSecondAsstContinue1() {
    if (Press(kSecondAsst, true)) Invoke(&AllPopUps::CallSecondAsstContinue1, kStepAfter);
}
void AllPopUps::OnBigManContinue2() {
    // Slot number, not level number: SceneOf(6) is "Level5". Likewise slots 11, 16 and 21 in the
    // other handlers give "Level9", "Level13" and "Level17".
    if (Press(kBigMan2, true)) Leave(SlotTable::SceneOf(6));
}
void AllPopUps::OnThirdAsstContinue1() {
    // This one advances without the click.
    if (Press(kThirdAsst, false)) Invoke(&AllPopUps::CallThirdAsstContinue1, kStepAfter);
}
void AllPopUps::OnBigManContinue3() {
    if (Press(kBigMan3, true)) Leave(SlotTable::SceneOf(11));
}
void AllPopUps::OnFourthAsstContinue1() {
    if (Press(kFourthAsst, true)) Invoke(&AllPopUps::CallFourthAsstContinue1, kStepAfter);
}
void AllPopUps::OnBigManContinue4() {
    if (Press(kBigMan4, true)) Leave(SlotTable::SceneOf(16));
}

// Built once, on the first call, and shared by ButtonActions and RegisterMethods. The strings are
// the names the buttons pass, so their mixed spelling ("BigMan", "BigMAn") has to stay exactly as
// it is.
const engine::ButtonActionTable<AllPopUps>& AllPopUps::Actions() {
    static const engine::ButtonActionTable<AllPopUps> table{
        {"BossContinueBtn1", &AllPopUps::OnBossContinue1},
        {"FirstAsstContinue1", &AllPopUps::OnFirstAsstContinue1},
        {"BigManContinue1", &AllPopUps::OnBigManContinue1},
        {"FirstAsstContinue2", &AllPopUps::OnFirstAsstContinue2},
        {"BossContinueBtn2", &AllPopUps::OnBossContinue2},
        {"BossContinueBtn3", &AllPopUps::OnBossContinue3},
        {"SecondAssistantContinueBtn1", &AllPopUps::OnSecondAsstContinue1},
        {"BigMAnContinueBtn2", &AllPopUps::OnBigManContinue2},
        {"ThirdAssistantContinueBtn1", &AllPopUps::OnThirdAsstContinue1},
        {"BigMAnContinueBtn3", &AllPopUps::OnBigManContinue3},
        {"FourthAssistantContinueBtn1", &AllPopUps::OnFourthAsstContinue1},
        {"BigMAnContinueBtn4", &AllPopUps::OnBigManContinue4},
    };
    return table;
}

void AllPopUps::ButtonActions(std::string ClickedButton) { Actions().Run(*this, ClickedButton); }

// Covers the bubbles, texts and buttons only. The messages are left out because Start fills them
// from the text elements, and the press and leaving flags begin fresh with each component.
void AllPopUps::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("BossPopUp1", BossPopUp1);
    r("FirstAssistantPopup1", FirstAssistantPopup1);
    r("BigMAnPopUp1", BigMAnPopUp1);
    r("FirstAssistantPopup2", FirstAssistantPopup2);
    r("BossPopUp2", BossPopUp2);
    r("SecondAssistantPopUp1", SecondAssistantPopUp1);
    r("BigMAnPopUp2", BigMAnPopUp2);
    r("ThirdAssistantPopUp1", ThirdAssistantPopUp1);
    r("BigMAnPopUp3", BigMAnPopUp3);
    r("FourthAssistantPopUp1", FourthAssistantPopUp1);
    r("BigMAnPopUp4", BigMAnPopUp4);
    r("BossPopUp3", BossPopUp3);
    r("BoxText1", BoxText1);
    r("FirstAsstText1", FirstAsstText1);
    r("BigManText1", BigManText1);
    r("FirstAsstText2", FirstAsstText2);
    r("BoxText2", BoxText2);
    r("SecondAssistantText1", SecondAssistantText1);
    r("BigMAnText2", BigMAnText2);
    r("ThirdAssistantText1", ThirdAssistantText1);
    r("BigMAnText3", BigMAnText3);
    r("FourthAssistantText1", FourthAssistantText1);
    r("BigMAnText4", BigMAnText4);
    r("BoxText3", BoxText3);
    r("BossContinueBtn1", BossContinueBtn1);
    r("FirstAsstContinue1", FirstAsstContinue1);
    r("BigManContinue1", BigManContinue1);
    r("FirstAsstContinue2", FirstAsstContinue2);
    r("BossContinueBtn2", BossContinueBtn2);
    r("SecondAssistantContinueBtn1", SecondAssistantContinueBtn1);
    r("BigMAnContinueBtn2", BigMAnContinueBtn2);
    r("ThirdAssistantContinueBtn1", ThirdAssistantContinueBtn1);
    r("BigMAnContinueBtn3", BigMAnContinueBtn3);
    r("FourthAssistantContinueBtn1", FourthAssistantContinueBtn1);
    r("BigMAnContinueBtn4", BigMAnContinueBtn4);
    r("BossContinueBtn3", BossContinueBtn3);
}

// Besides the button names, lists each method this class passes to Invoke: the twelve typing calls
// and the five chain steps. A new timed step belongs here as well.
void AllPopUps::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &AllPopUps::ButtonActions);
    m.Add("CallBoss1TypeText", &AllPopUps::CallBoss1TypeText);
    m.Add("CallFirstAsst1TypeText", &AllPopUps::CallFirstAsst1TypeText);
    m.Add("CallBigManText1TypeText", &AllPopUps::CallBigManText1TypeText);
    m.Add("CallFirstAsst2TypeText", &AllPopUps::CallFirstAsst2TypeText);
    m.Add("CallBoss2TypeText", &AllPopUps::CallBoss2TypeText);
    m.Add("CallSecondAsst1TypeText", &AllPopUps::CallSecondAsst1TypeText);
    m.Add("CallBigMAn2TypeText", &AllPopUps::CallBigMAn2TypeText);
    m.Add("CallThirdAsst1TypeText", &AllPopUps::CallThirdAsst1TypeText);
    m.Add("CallBigMAn3TypeText", &AllPopUps::CallBigMAn3TypeText);
    m.Add("CallFourthAsst1TypeText", &AllPopUps::CallFourthAsst1TypeText);
    m.Add("CallBigMAn4TypeText", &AllPopUps::CallBigMAn4TypeText);
    m.Add("CallBoss3TypeText", &AllPopUps::CallBoss3TypeText);
    m.Add("CallFirstAsstContinue1", &AllPopUps::CallFirstAsstContinue1);
    m.Add("CallBigManContinue1", &AllPopUps::CallBigManContinue1);
    m.Add("CallSecondAsstContinue1", &AllPopUps::CallSecondAsstContinue1);
    m.Add("CallThirdAsstContinue1", &AllPopUps::CallThirdAsstContinue1);
    m.Add("CallFourthAsstContinue1", &AllPopUps::CallFourthAsstContinue1);
}

}  // namespace game
