// Loading: the loading screen every level (and the menu after the story) is entered through. It loads the
// scene named in the class-wide `LevelToLoad` in the background with its activation held, counts a timed bar
// from 0 to 100 % in about 5 s (one step each 0.05 s; past 97 it jumps to 100) and releases the new scene in
// the frame the bar is full. The new scene shows once the bar is full and the load has finished.
//
// `LevelToLoad` is set by the screen that leads here, in the same frame it loads "Loading"; empty means
// "Level1"; it is never cleared. A name that is not a scene of the build would leave the bar full for ever:
// the screen warns and loads "Menu" instead.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Loading : public engine::Behaviour {
    BT_OBJECT(Loading, engine::Behaviour)
  public:
    // Kept with the running game (reset with its engine).
    static std::string& LevelToLoad();

    std::shared_ptr<engine::AsyncOperation> AsynObj;
    int RandomNumForLoad = 0;
    engine::Ref<engine::Image> LoadingImage;
    engine::Ref<engine::Text> Percenttext;
    bool TempBool = true;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void FillImage();
    void LoadLevel();

    // The scene a load of `name` really opens: `name`, or "Level1" for an empty one, or "Menu" when the build
    // has no such scene.
    static std::string Destination(const std::string& name);

  private:
    int shown_ = -1;
};

}  // namespace game
