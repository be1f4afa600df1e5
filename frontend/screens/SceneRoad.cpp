#include "frontend/screens/SceneRoad.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"

namespace game::road {

namespace {

std::string& Handed() {
    static std::string scene;
    return scene;
}

}  // namespace

const std::string& HandedToLoading() { return Handed(); }

std::string GoThroughLoading(std::initializer_list<const char*> road) {
    for (const char* scene : road) {
        if (!engine::SceneManager::Exists(scene)) {
            engine::Debug::LogWarning("SceneRoad::::the build has no scene \"{}\"", scene);
            continue;
        }
        Handed() = scene;
        if (engine::SceneManager::Exists(kLoading))
            engine::SceneManager::LoadScene(kLoading);
        else
            engine::SceneManager::LoadScene(scene);
        return scene;
    }
    return {};
}

}  // namespace game::road
