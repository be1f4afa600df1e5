// LevelCompleteScript: the results of a won level ("Levelcomplete", and "LevelComplete" after the intro
// level). When the scene starts it marks the intro level as won, pays the reward into "TotalScore" (shown
// split into three lines), raises "UnLockedLevels" on a first clear of the newest open slot, shows three
// stars with their sounds, slides the buttons in, and at fixed progress values shows the level-up popup.
// Everything it decides is stored before a button can be pressed.
//
// Reward: a first clear is a win of the newest open slot ("ClickedLevel" equal to "UnLockedLevels" before the
// raise); its tier follows the raised value (1..10: 7,000; 11..19: 14,000; 20..25: 21,000). Any other win is
// a replay of 1,500. A slot pays its first-clear reward once ("FirstClearPaid<slot>"): once every slot is
// open "UnLockedLevels" stays at 25, and slot 25 would otherwise count as a first clear on every win.
//
// "Next" (and the back key) goes on by the stored "UnLockedLevels": 6 opens the cut-scene "Kidnap1", 16
// "Kidnap2", anything else character selection.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/ButtonActionTable.h"
#include "frontend/ScreenUtil.h"

namespace engine {
class Text;
}

namespace game {

class LevelCompleteScript : public engine::Behaviour {
    BT_OBJECT(LevelCompleteScript, engine::Behaviour)
  public:
    struct Reward {
        int cash;
        std::array<std::array<int, 3>, 3> rows;  // [RandomNum][enemies, property damage, swag]
    };
    static const Reward kFirstClearLow, kFirstClearMid, kFirstClearHigh, kReplay;
    static constexpr std::array<int, 7> kLevelUpValues = {3, 6, 10, 13, 17, 20, 24};

    engine::Ref<engine::Text> TotalCash, LevelCash, EnemiesText, PropertyDamageText, SwagText;
    engine::Ref<engine::GameObject> Star1, Star2, Star3, particle1, particle2, particle3;
    engine::Ref<engine::GameObject> NextBtn, HomeBtn, MoreGamesBtn, ShareBtn;
    engine::Ref<engine::GameObject> WellDoneObj, LevelCompleteObj, LevelUpObj;
    int RandomNum = 0;
    std::string PublisherName = screen::kPublisherName;
    std::string FeaturedGameId = screen::kFeaturedGameId;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    static const engine::ButtonActionTable<LevelCompleteScript>& Actions();

    void LevelCompleteButtonAction(std::string ButtonClick);
    void CallStar1();
    void CallStar2();
    void CallStar3();
    void CallFinalLC();
    void CheckAch();
    void ShowAd();
    void ShowLevelUp();
    engine::Routine PlayAnim();

    // The reward of a win by the keys before it (pure: tests and the screen share it).
    // `clicked` and `unlocked` as stored; returns the reward and sets `firstClear` and the raised value.
    static const Reward& RewardFor(int clicked, int unlocked, bool alreadyPaid, bool& firstClear,
                                   int& raised);

    void Next();
    void Home();
    void MoreGames();
    void Share();
    void FeaturedGame();
};

}  // namespace game
