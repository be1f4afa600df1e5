/*
 * Wraps engine calls in null and no-change checks, so screens can make them every frame with
 * references the scene may have left unset.
 */
#include "frontend/ScreenUtil.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "gameplay/audio/SoundController.h"

namespace game::screen {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

void SetNumber(const engine::Ref<engine::Text>& text, int value, int& shown) {
    // A null text returns before shown is updated, so the number is still written once there is a
    // text.
    if (!text || shown == value) return;
    shown = value;
    text->text = std::to_string(value);
}

SoundController* Sound() { return SoundController::Static().get(); }

void PlayClick() {
    if (SoundController* s = Sound()) s->PlayClickSound();
}

void BeginScreen() { engine::Time::SetTimeScale(1); }

void SlideIn(const engine::Ref<engine::GameObject>& button, float seconds) {
    // The slide ends where the button stands at the time of the call, so call this while it is in
    // its final place.
    if (button) engine::Tween::MoveFrom(button, {{"y", -1000}, {"time", seconds}});
}

void OpenPublisherPage(const std::string& publisher) {
    engine::Application::OpenURL("market://search?q=pub:" + publisher);
}

void OpenGamePage(const std::string& packageId) {
    engine::Application::OpenURL("market://details?id=" + packageId);
}

}  // namespace game::screen
