/*
 * Holds the splash for a fixed time, seeds missing preferences and then picks the next scene.
 * Start arms the timer and writes the defaults at once, so IsIntroDone has a value by the time
 * LoadNextScene reads it.
 */
#include "frontend/screens/LoadMainMenu.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "frontend/FrontendKeys.h"
#include "frontend/ScreenUtil.h"

namespace game {

using engine::PlayerPrefs;

namespace {

void SetIfAbsent(const char* key, int value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

}  // namespace

void LoadMainMenu::Start() {
    screen::BeginScreen();
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
    Invoke(&LoadMainMenu::LoadNextScene, kSplashSeconds);
    SetIfAbsent(FrontendKeys::SoundBool, 1);
    SetIfAbsent(FrontendKeys::MusicBool, 1);
    SetIfAbsent(FrontendKeys::TotalScore, 0);
    SetIfAbsent(FrontendKeys::IsIntroDone, 0);
    SetIfAbsent(FrontendKeys::UnLockedLevels, FrontendKeys::kSlots);
}

void LoadMainMenu::LoadNextScene() {
    // Any value of 1 or more counts as won. With 0 stored, "story" opens only if the build has it.
    const bool introWon = PlayerPrefs::GetInt(FrontendKeys::IsIntroDone) >= 1;
    if (!introWon && engine::SceneManager::Exists("story"))
        engine::SceneManager::LoadScene("story");
    else
        engine::SceneManager::LoadScene("Menu");
}

void LoadMainMenu::RegisterMethods(engine::MethodTable& m) {
    m.Add("LoadNextScene", &LoadMainMenu::LoadNextScene);
}

}  // namespace game
