// AllPopUps: the dialogue scene between chapters ("AllPopUpScene"). When the scene starts it picks the dialogue
// chain from the progress keys, then types each speech bubble letter by letter (most with a recorded voice),
// shows the bubble's continue button once enough letters are typed, slides a finished bubble off screen, starts
// the next speaker, and at the chain's end leaves for the chapter's level through the loading screen.
//
// Chains (every test that holds at the start takes effect; a chain counts as seen once it is shown):
//   "IsIntroDone" 0                       boss 1                                        -> "IntroLevel"
//   "IsIntroDone" 1 and "ClickedLevel" 1  first assistant 1, big man 1, first assistant 2 -> "Level1"
//   "ClickedLevel" 6 / 11 / 16            second / third / fourth assistant, big man 2 / 3 / 4
//                                                                                   -> "Level5" / "Level9" / "Level13"
//   "ClickedLevel" 21                     boss 3                                        -> "Level17"
// Boss bubble 2 belongs to no chain; it is typed only when the scene shows it from the start.
//
// `TempCountForContinueBtn` counts the letters typed since the last continue press, shared by all bubbles: a
// bubble's button shows once the count reaches the bubble's threshold. Letters still being typed into a bubble
// that slides away keep counting towards the next bubble's threshold.
//
// No screen is a dead end:
// - entered when no chain's test holds (and no bubble is up), the scene goes on at once to the slot's level;
// - a bubble shows its continue button when its typing ends, also when its text is shorter than the threshold;
// - boss bubble 2's button slides the bubble away and, with no chain on screen, goes on to the slot's level;
// - each continue button acts once, so a double press cannot type the next bubble twice or load twice.
//
// Depends on engine/core, engine/ui, engine/tween, gameplay/audio (the voices and the click) and
// frontend/screens/SceneRoad; the slots' scenes and the gate keys come from frontend/levels/SlotTable and
// frontend/FrontendKeys.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <array>
#include <string>

namespace engine {
class Text;
template <class C>
class ButtonActionTable;
}

namespace game {

class SoundController;

class AllPopUps : public engine::Behaviour {
    BT_OBJECT(AllPopUps, engine::Behaviour)
public:
    // The twelve bubbles, in the order of the design's bubble table.
    enum Bubble {
        kBoss1,
        kFirstAsst1,
        kBigMan1,
        kFirstAsst2,
        kBoss2,
        kSecondAsst,
        kBigMan2,
        kThirdAsst,
        kBigMan3,
        kFourthAsst,
        kBigMan4,
        kBoss3,
        kBubbles
    };

    engine::Ref<engine::GameObject> BossPopUp1, FirstAssistantPopup1, BigMAnPopUp1, FirstAssistantPopup2, BossPopUp2,
        SecondAssistantPopUp1, BigMAnPopUp2, ThirdAssistantPopUp1, BigMAnPopUp3, FourthAssistantPopUp1, BigMAnPopUp4,
        BossPopUp3;
    engine::Ref<engine::Text> BoxText1, FirstAsstText1, BigManText1, FirstAsstText2, BoxText2, SecondAssistantText1,
        BigMAnText2, ThirdAssistantText1, BigMAnText3, FourthAssistantText1, BigMAnText4, BoxText3;
    std::string BoosMessage1, FirstAsstMsg1, BigManMsg1, FirstAsstMsg2, BoosMessage2, SecondAssistantMessage1,
        BigMAnMessage2, ThirdAssistantMessage1, BigMAnMessage3, FourthAssistantMessage1, BigMAnMessage4,
        BoosMessage3;
    engine::Ref<engine::GameObject> BossContinueBtn1, FirstAsstContinue1, BigManContinue1, FirstAsstContinue2,
        BossContinueBtn2, SecondAssistantContinueBtn1, BigMAnContinueBtn2, ThirdAssistantContinueBtn1,
        BigMAnContinueBtn3, FourthAssistantContinueBtn1, BigMAnContinueBtn4, BossContinueBtn3;
    int TempCountForContinueBtn = 0;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // The one handler of the scene's buttons; each continue button passes its own name.
    void ButtonActions(std::string ClickedButton);
    static const engine::ButtonActionTable<AllPopUps>& Actions();

    // Typing calls, run by name 1.1 s after a bubble is shown.
    void CallBoss1TypeText();
    void CallFirstAsst1TypeText();
    void CallBigManText1TypeText();
    void CallFirstAsst2TypeText();
    void CallBoss2TypeText();
    void CallSecondAsst1TypeText();
    void CallBigMAn2TypeText();
    void CallThirdAsst1TypeText();
    void CallBigMAn3TypeText();
    void CallFourthAsst1TypeText();
    void CallBigMAn4TypeText();
    void CallBoss3TypeText();

    // Chain steps, run by name 0.5 s after a continue press: the finished bubble slides away, the next speaker
    // comes in.
    void CallFirstAsstContinue1();
    void CallBigManContinue1();
    void CallSecondAsstContinue1();
    void CallThirdAsstContinue1();
    void CallFourthAsstContinue1();

    // The letter count at which bubble b's continue button shows.
    static int Threshold(Bubble b);
    // The scene a slot's level lives in (the slot table's; the scene left for when no chain is due); "Menu"
    // outside 1..25.
    static std::string SlotScene(int slot);

private:
    struct Parts;
    Parts Of(Bubble b);
    engine::Routine TypeText(Bubble b);
    void Type(Bubble b);
    void ScheduleTyping(Bubble b);
    void ChainStep(Bubble finished, Bubble next, void (SoundController::*voice)(), Bubble test,
                   bool testText, void (AllPopUps::*typingCall)());
    bool Press(Bubble b, bool click);
    void Leave(const char* scene);
    void LeaveForSlot();

    void OnBossContinue1();
    void OnFirstAsstContinue1();
    void OnBigManContinue1();
    void OnFirstAsstContinue2();
    void OnBossContinue2();
    void OnBossContinue3();
    void OnSecondAsstContinue1();
    void OnBigManContinue2();
    void OnThirdAsstContinue1();
    void OnBigManContinue3();
    void OnFourthAsstContinue1();
    void OnBigManContinue4();

    std::array<bool, kBubbles> pressed_{};
    bool chainShown_ = false;
    bool leaving_ = false;
};

}  // namespace game
