// Scenes by name and build index. Loads take effect at the end of the frame: the old scene's objects are destroyed
// (except those kept with DontDestroyOnLoad), sceneUnloaded fires, the new scene is built and woken, sceneLoaded
// fires, then the new scene starts. A scene that fails to build leaves the current scene running.
#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

enum class LoadSceneMode { Single };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    // While false, the operation parks at 0.9 and the new scene does not wake.
    bool allowSceneActivation = true;

private:
    friend class Engine;
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool isDone_ = false;
};

// Builds a scene's objects (while the scene is being built, nothing wakes). Returns false with a message when
// the scene cannot be built; whatever it created is then removed.
using SceneBuilder = std::function<bool(std::string& error)>;

class SceneManager {
public:
    static bool LoadScene(const std::string& name);  // false (and an error) for an unknown scene
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    // The scene at a build index; empty when there is none.
    static std::string SceneNameAt(int buildIndex);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();

    // Registration (content settings and tests).
    static void RegisterScene(const std::string& name, std::function<void()> builder);
    static void SetBuildList(std::vector<std::string> names);
    static void SetAlias(const std::string& alias, const std::string& name);
    // Called for names without a registered builder (the content loader). Returns an empty builder when it
    // does not know the name.
    static void SetSceneProvider(std::function<SceneBuilder(const std::string& name)> provider);
    // Resolves an alias; returns the name unchanged when it is not one.
    static std::string Resolve(const std::string& name);
    static bool Exists(const std::string& name);
};

}  // namespace engine
