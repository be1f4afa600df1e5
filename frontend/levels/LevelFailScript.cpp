/*
 * Shows the balance after a lost level and leads the player back into play or out to the menu.
 * Start prepares the screen and schedules the ad. Retry is the only path with a state of its own:
 * it works out the destination from the stored keys, hands it to Loading, and lets CallNextPage
 * open the loading scene after a delay. The destination therefore has to be set before that scene
 * opens, and retrying_ blocks a second press in between.
 */
#include "frontend/levels/LevelFailScript.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/ButtonActionTable.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendFacade.h"
#include "frontend/FrontendKeys.h"
#include "frontend/ScreenUtil.h"
#include "frontend/levels/SlotTable.h"
#include "frontend/screens/Loading.h"

namespace game {

using engine::PlayerPrefs;

const engine::ButtonActionTable<LevelFailScript>& LevelFailScript::Actions() {
    static const engine::ButtonActionTable<LevelFailScript> table{
        {"Retry", &LevelFailScript::Retry},
        {"Home", &LevelFailScript::Home},
        {"MoreGames", &LevelFailScript::MoreGames},
        {"FeaturedGame", &LevelFailScript::FeaturedGame},
    };
    return table;
}

void LevelFailScript::Start() {
    screen::BeginScreen();
    retrying_ = false;
    PlayerPrefs::SetInt(FrontendKeys::CanShowPause, 1);
    screen::SlideIn(NextBtn, 1.5f);
    screen::SlideIn(HomeBtn, 1.8f);
    screen::SlideIn(MoreGamesBtn, 1.8f);
    if (TotalCash) TotalCash->text = std::to_string(PlayerPrefs::GetInt(FrontendKeys::TotalScore));
    Invoke(&LevelFailScript::ShowAd, 1.15f);
}

void LevelFailScript::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Home();
}

void LevelFailScript::LevelFailButtonAction(std::string ButtonClick) { Actions().Run(*this, ButtonClick); }

void LevelFailScript::Retry() {
    if (retrying_) return;
    // The intro is tested before ClickedLevel is read, because it is entered by scene name and not
    // through the slot table.
    if (PlayerPrefs::GetInt(FrontendKeys::IsIntroDone) == 0) {
        retrying_ = true;
        Loading::LevelToLoad() = "IntroLevel";
        Invoke(&LevelFailScript::CallNextPage, kRetryDelay);
        return;
    }
    const int slot = PlayerPrefs::GetInt(FrontendKeys::ClickedLevel);
    const std::string destination = SlotTable::Destination(slot);
    if (destination.empty()) return;  // no slot was played: nothing to retry
    // The flag is set only once a destination is known, so a press that finds none leaves the
    // button usable.
    retrying_ = true;
    if (slot == 1 && destination == SlotTable::kDialogueScene) {
        // The first chapter's dialogue opens at once, without the loading screen.
        engine::SceneManager::LoadScene(destination);
        return;
    }
    // Loading takes the scene name through this shared reference; the delayed call only opens the
    // loading scene and carries no destination itself.
    Loading::LevelToLoad() = destination;
    Invoke(&LevelFailScript::CallNextPage, kRetryDelay);
}

void LevelFailScript::Home() { engine::SceneManager::LoadScene("Menu"); }
void LevelFailScript::MoreGames() { screen::OpenPublisherPage(PublisherName); }
void LevelFailScript::FeaturedGame() { screen::OpenGamePage(FeaturedGameId); }
void LevelFailScript::CallNextPage() { engine::SceneManager::LoadScene("Loading"); }
void LevelFailScript::ShowAd() { FrontendFacade::Get().ShowLevelFailedInterstitialAd(); }

void LevelFailScript::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("TotalCash", TotalCash);
    r("NextBtn", NextBtn);
    r("HomeBtn", HomeBtn);
    r("MoreGamesBtn", MoreGamesBtn);
    r("PublisherName", PublisherName);
    r("FeaturedGameId", FeaturedGameId);
}

void LevelFailScript::RegisterMethods(engine::MethodTable& m) {
    // The timed methods are added by name below, next to the button handler that the table
    // registers.
    Actions().Register(m, "LevelFailButtonAction", &LevelFailScript::LevelFailButtonAction);
    m.Add("CallNextPage", &LevelFailScript::CallNextPage);
    m.Add("ShowAd", &LevelFailScript::ShowAd);
}

}  // namespace game
