/*
 * Tries candidate scenes in order, warning about each one the build lacks, and leaves for the
 * first it has.
 */
#include "frontend/screens/SceneRoad.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "frontend/screens/Loading.h"

namespace game::road {

std::string GoThroughLoading(std::initializer_list<const char*> road) {
    for (const char* scene : road) {
        if (!engine::SceneManager::Exists(scene)) {
            engine::Debug::LogWarning("SceneRoad::::the build has no scene \"{}\"", scene);
            continue;
        }
        // Set before the load because Loading reads it in its Start; a direct load sets it too.
        Loading::LevelToLoad() = scene;
        if (engine::SceneManager::Exists(kLoading))
            engine::SceneManager::LoadScene(kLoading);
        else
            engine::SceneManager::LoadScene(scene);
        return scene;
    }
    return {};
}

}  // namespace game::road
