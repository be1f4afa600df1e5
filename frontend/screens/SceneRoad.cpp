#include "frontend/screens/SceneRoad.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace game::road {

namespace {

// Lives with the running game, like every other piece of shared state.
struct RoadState {
    std::string handed;
};

std::string& Handed() { return engine::Engine::Get().State<RoadState>().handed; }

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
