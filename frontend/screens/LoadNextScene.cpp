/*
 * Starts a one-shot timer with its scene, then opens the scene that Loading::Destination settles
 * on. Only that name check is borrowed: Loading's shared LevelToLoad is neither read nor changed.
 */
#include "frontend/screens/LoadNextScene.h"

#include "engine/core/SceneManager.h"
#include "frontend/ScreenUtil.h"
#include "frontend/screens/Loading.h"

namespace game {

void LoadNextScene::Start() {
    screen::BeginScreen();
    Invoke(&LoadNextScene::LoadNext, TimeToLoad);
}

void LoadNextScene::LoadNext() { engine::SceneManager::LoadScene(Loading::Destination(LevelToLoad)); }

void LoadNextScene::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("LevelToLoad", LevelToLoad);
    r("TimeToLoad", TimeToLoad);
}

void LoadNextScene::RegisterMethods(engine::MethodTable& m) { m.Add("LoadNext", &LoadNextScene::LoadNext); }

}  // namespace game
