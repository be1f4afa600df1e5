// StoryManager: the opening story, eight illustrated pages shown one after the other on a one-second tick,
// with a fade through black between pages and a caption under most of them. "Skip" leaves at any time; after
// the last page has been up for 7 s the continue button appears. Both lead to the main menu through the
// loading screen 1.5 s after the press.
//
// Page k runs the repeating tick `Image<k>Function`, which shows the page (its row of the page table) and counts
// one second. In the first frame in which a page's count passes its limit, the tick stops, the overlay fades to
// black (`MakeFadeIn`), clears again 1.1 s later (`MakeFadeOut`), and the next page's tick starts after 1.2 s, so
// the next page appears 0.1 s into the clearing. The last page's tick never stops: it keeps the last page up and
// counting until the scene is replaced.
//
// `BlackImage` carries an animator whose integer parameter "BlackImgFadeValue" is 2 for black and 1 for clear;
// the overlay's look follows the animator (OverlayFade).
//
// Depends on engine/core, engine/anim and frontend/screens/SceneRoad.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
template <class C>
class ButtonActionTable;
}

namespace game {

class StoryManager : public engine::Behaviour {
    BT_OBJECT(StoryManager, engine::Behaviour)
public:
    static constexpr int kPages = 8;

    engine::Ref<engine::GameObject> BlackImage;
    engine::Ref<engine::GameObject> Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8;
    engine::Ref<engine::GameObject> BorderImage;
    engine::Ref<engine::GameObject> TextForImage2, TextForImage3, TextForImage4, TextForImage5, TextForImage6,
        TextForImage8;
    engine::Ref<engine::GameObject> ContinueBtn;
    int TempCount1 = 0, TempCount2 = 0, TempCount3 = 0, TempCount4 = 0, TempCount5 = 0, TempCount6 = 0,
        TempCount7 = 0, TempCount8 = 0;
    bool TempBool1 = true, TempBool2 = true, TempBool3 = true, TempBool4 = true, TempBool5 = true,
         TempBool6 = true, TempBool7 = true, TempBool8 = true;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // The one handler of the scene's buttons; only "Skip" is one of its actions.
    void ButtonActions(std::string ClickedButton);
    static const engine::ButtonActionTable<StoryManager>& Actions();
    // The continue button's handler: leaves like "Skip".
    void NextPage();
    // The exit, 1.5 s after a press.
    void NextPage1();

    void MakeFadeIn();
    void MakeFadeOut();

    // The per-page ticks, run by name on a repeating timer.
    void Image1Function();
    void Image2Function();
    void Image3Function();
    void Image4Function();
    void Image5Function();
    void Image6Function();
    void Image7Function();
    void Image8Function();

    // The seconds a page stays before the switch (the switch comes when its count passes this).
    static int PageLimit(int page);

private:
    void OnSkip();
    void Leave();
    void ShowPage(int page);
    int& Count(int page);
    bool& Pending(int page);
    void SetFade(int value);
};

}  // namespace game
