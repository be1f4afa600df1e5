/*
 * Runs the main menu: seeds preferences, acts on named button presses and measures the frame rate.
 * A button's name reaches MenuButtonAction, which runs the matching row of the Actions table. Each
 * Update first saves the rate held in the shared fps() and then samples the current frame, so a
 * new reading reaches "TotalFps" one frame later.
 */
#include "frontend/screens/MenuScript.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ButtonActionTable.h"
#include "frontend/FrontendFacade.h"
#include "frontend/FrontendKeys.h"
#include "frontend/ScreenUtil.h"

namespace game {

using engine::PlayerPrefs;

namespace {
struct MenuState {
    float fps = 0;
};
}  // namespace

// Built once, on first use. The sign-in rows keep their names known to the table while doing
// nothing.
const engine::ButtonActionTable<MenuScript>& MenuScript::Actions() {
    static const engine::ButtonActionTable<MenuScript> table{
        {"Play", &MenuScript::Play},
        {"Achievement", &MenuScript::Achievement},
        {"Leaderboard", &MenuScript::Leaderboard},
        {"Settings", &MenuScript::Settings},
        {"Moregames", &MenuScript::Moregames},
        {"Quit", &MenuScript::Quit},
        {"Yes", &MenuScript::Yes},
        {"No", &MenuScript::No},
        {"SignIn", &MenuScript::Nothing},
        {"SignOut", &MenuScript::Nothing},
    };
    return table;
}

float& MenuScript::fps() { return engine::Engine::Get().State<MenuState>().fps; }

namespace {

// The quit panel waits off screen here.
const engine::Vector3 kQuitAway(-15000, 0, 0);

}  // namespace

void MenuScript::Start() {
    screen::BeginScreen();
    FrontendFacade::Get().RequestRewardedVideoAd();
    // The key and storedFps_ are zeroed together because Update compares with the member, not the
    // store. fps() outlives the scene, so on a return to the menu the first Update writes the
    // earlier reading back.
    PlayerPrefs::SetFloat(FrontendKeys::TotalFps, 0);
    storedFps_ = 0;
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
    StartCoroutine(PlayAnim());
    if (!PlayerPrefs::HasKey(FrontendKeys::IsIntroDone)) PlayerPrefs::SetInt(FrontendKeys::IsIntroDone, 0);
    if (!PlayerPrefs::HasKey(FrontendKeys::TotalScore)) PlayerPrefs::SetInt(FrontendKeys::TotalScore, 0);
    for (int n = 1; n <= FrontendKeys::kCharacters; ++n)
        if (!PlayerPrefs::HasKey(FrontendKeys::PlayerBuyed(n)))
            PlayerPrefs::SetInt(FrontendKeys::PlayerBuyed(n), 1);
    Invoke(&MenuScript::CheckSignIn, 0.5f);
}

void MenuScript::Update() {
    // "TotalFps" follows the measured rate; it is written only when the rate changed (once a window), not
    // looked up in the store every frame.
    if (fps() != storedFps_) {
        storedFps_ = fps();
        PlayerPrefs::SetFloat(FrontendKeys::TotalFps, storedFps_);
    }
    CalFps();
    // The back key has no effect on the menu.
}

void MenuScript::CalFps() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    timeleft -= dt;
    // Dividing the time scale by the scaled frame time gives the real rate: at half speed a 0.02 s
    // frame has a delta of 0.01, and 0.5 / 0.01 = 50.
    accum += engine::Time::timeScale() / dt;
    ++frames;
    // timeleft starts at 0, so the first counted frame closes a window of its own and gives a
    // reading at once.
    if (timeleft > 0) return;
    fps() = accum / frames;
    // Below 20 timeleft stays spent, so each later frame averages again over all samples so far,
    // until the result reaches 20.
    if (fps() >= 20) {
        accum = 0;
        frames = 0;
        timeleft = updateInterval;
    }
}

// Seeds one key, half a second after Start; no sign-in takes place here.
void MenuScript::CheckSignIn() {
    if (!PlayerPrefs::HasKey(FrontendKeys::PlayingForFirstTime))
        PlayerPrefs::SetInt(FrontendKeys::PlayingForFirstTime, 1);
}

engine::Routine MenuScript::PlayAnim() {
    co_await engine::WaitForSeconds{5};
    // Tested after the wait, at the moment the button is needed.
    if (!NextBtn) co_return;
    NextBtn->SetActive(true);
    engine::Tween::ScaleFrom(NextBtn,
                             {{"x", 1.25f}, {"y", 1.25f}, {"time", 0.3f}, {"easetype", "easeInQuart"}});
}

void MenuScript::MenuButtonAction(std::string Button) { Actions().Run(*this, Button); }

void MenuScript::Play() {
    screen::PlayClick();
    const bool introWon = PlayerPrefs::GetInt(FrontendKeys::IsIntroDone) != 0;
    if (!introWon && engine::SceneManager::Exists("AllPopUpScene"))
        engine::SceneManager::LoadScene("AllPopUpScene");
    else
        engine::SceneManager::LoadScene("charSel");
}

void MenuScript::Achievement() {
    screen::PlayClick();
    FrontendFacade::Get().ShowAcheivments();
}

void MenuScript::Leaderboard() {
    screen::PlayClick();
    FrontendFacade::Get().ShowLeaderboard();
}

void MenuScript::Settings() {
    screen::PlayClick();
    engine::SceneManager::LoadScene("Settings");
}

void MenuScript::Moregames() { screen::OpenPublisherPage(PublisherName); }

void MenuScript::Quit() {
    screen::PlayClick();
    // The panel is moved, not activated: the zero position brings it into view and No sends it
    // back to kQuitAway.
    if (QuitObj) QuitObj->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
}

void MenuScript::Yes() {
    screen::PlayClick();
    engine::Application::Quit();
}

void MenuScript::No() {
    screen::PlayClick();
    if (QuitObj) QuitObj->transform().SetLocalPosition(kQuitAway);
}

void MenuScript::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("NextBtn", NextBtn);
    r("updateInterval", updateInterval);
    r("QuitObj", QuitObj);
    r("PublisherName", PublisherName);
}

void MenuScript::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "MenuButtonAction", &MenuScript::MenuButtonAction);
    m.Add("CheckSignIn", &MenuScript::CheckSignIn);
    m.Add("CalFps", &MenuScript::CalFps);
}

}  // namespace game
