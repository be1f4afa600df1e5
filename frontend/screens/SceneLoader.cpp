/*
 * Gives five build positions a method each, taking no argument, and registers them by name. The
 * numbers follow the build's scene order, so reordering the scenes changes what each button opens
 * without any change here.
 */
#include "frontend/screens/SceneLoader.h"

#include "engine/core/SceneManager.h"

namespace game {

void SceneLoader::LoadScene0() { engine::SceneManager::LoadScene(0); }
void SceneLoader::LoadScene1() { engine::SceneManager::LoadScene(1); }
void SceneLoader::LoadScene2() { engine::SceneManager::LoadScene(2); }
void SceneLoader::LoadScene3() { engine::SceneManager::LoadScene(3); }
void SceneLoader::LoadScene4() { engine::SceneManager::LoadScene(4); }

void SceneLoader::RegisterMethods(engine::MethodTable& m) {
    m.Add("LoadScene0", &SceneLoader::LoadScene0);
    m.Add("LoadScene1", &SceneLoader::LoadScene1);
    m.Add("LoadScene2", &SceneLoader::LoadScene2);
    m.Add("LoadScene3", &SceneLoader::LoadScene3);
    m.Add("LoadScene4", &SceneLoader::LoadScene4);
}

}  // namespace game
