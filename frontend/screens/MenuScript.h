// MenuScript: the main menu, the hub the game returns to. At start it asks the facade to preload a rewarded
// video, keeps the screen awake, writes the first-run defaults (every character owned), pops the `NextBtn`
// in after 5 s and measures the frame rate into the class-wide `fps` (read later by the intro level). Its
// buttons open character selection (or the opening dialogue while the intro level has not been won),
// settings, the games-service screens, the publisher's store page and the quit panel.
//
// Frame-rate meter: windows of `updateInterval` s; the window resets only once its average reaches 20 fps, so
// a slow device averages over a growing window. A frame of zero length (time scale 0) is skipped: it would
// divide by zero and poison the average.
//
// Decision: while "AllPopUpScene" is not in the build, "Play" goes to character selection whatever
// "IsIntroDone" holds, so a first run is not stuck on the menu.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/ButtonActionTable.h"
#include "frontend/ScreenUtil.h"

namespace game {

class MenuScript : public engine::Behaviour {
    BT_OBJECT(MenuScript, engine::Behaviour)
  public:
    // Kept with the running game (reset with its engine): the intro level reads what the menu measured.
    static float& fps();

    engine::Ref<engine::GameObject> NextBtn;
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    engine::Ref<engine::GameObject> QuitObj;
    // The publisher's name in the more-games store link.
    std::string PublisherName = screen::kPublisherName;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    static const engine::ButtonActionTable<MenuScript>& Actions();

    void MenuButtonAction(std::string Button);
    void CalFps();
    void CheckSignIn();
    engine::Routine PlayAnim();

    // Button rows.
    void Play();
    void Achievement();
    void Leaderboard();
    void Settings();
    void Moregames();
    void Quit();
    void Yes();
    void No();
    void Nothing() {}

  private:
    float storedFps_ = 0;  // the value "TotalFps" holds
};

}  // namespace game
