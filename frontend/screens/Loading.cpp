/*
 * Fills a bar by timer, not by the real progress of the load. Start begins the held load and the
 * repeating FillImage, which only counts; Update draws the count, stops the timer near the end and
 * calls LoadLevel to let the new scene in.
 */
#include "frontend/screens/Loading.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ScreenUtil.h"

namespace game {

namespace {
struct LoadingState {
    std::string LevelToLoad;
};
}  // namespace

std::string& Loading::LevelToLoad() { return engine::Engine::Get().State<LoadingState>().LevelToLoad; }

std::string Loading::Destination(const std::string& name) {
    const std::string wanted = name.empty() ? "Level1" : name;
    if (engine::SceneManager::Exists(wanted)) return wanted;
    engine::Debug::LogWarning("Loading::::no scene named \"{}\" in the build; opening \"Menu\"", wanted);
    return "Menu";
}

void Loading::Start() {
    screen::BeginScreen();
    RandomNumForLoad = 0;
    TempBool = true;
    // The default is written back, but a fallback to "Menu" is not: the shared field then keeps
    // the missing name.
    if (LevelToLoad().empty()) LevelToLoad() = "Level1";
    AsynObj = engine::SceneManager::LoadSceneAsync(Destination(LevelToLoad()));
    if (AsynObj) AsynObj->allowSceneActivation = false;
    InvokeRepeating(&Loading::FillImage, 0, 0.05f);
}

void Loading::Update() {
    if (shown_ != RandomNumForLoad) {
        shown_ = RandomNumForLoad;
        if (Percenttext) Percenttext->text = std::to_string(RandomNumForLoad) + "%";
        if (LoadingImage) LoadingImage->fillAmount = RandomNumForLoad * 0.01f;
    }
    // This test stands before the jump below. At 98 a frame draws 98%, stops the timer and sets
    // 100; the next draws 100% and then releases the scene, once, as TempBool drops.
    if (RandomNumForLoad == 100 && TempBool) {
        LoadLevel();
        TempBool = false;
    }
    if (RandomNumForLoad > 97) {
        CancelInvoke(&Loading::FillImage);
        RandomNumForLoad = 100;
    }
}

void Loading::FillImage() { ++RandomNumForLoad; }

void Loading::LoadLevel() {
    if (AsynObj) AsynObj->allowSceneActivation = true;
}

void Loading::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("LoadingImage", LoadingImage);
    r("Percenttext", Percenttext);
}

void Loading::RegisterMethods(engine::MethodTable& m) {
    m.Add("FillImage", &Loading::FillImage);
    m.Add("LoadLevel", &Loading::LoadLevel);
}

}  // namespace game
