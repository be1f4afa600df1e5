// Small helpers every screen uses: null-safe show/hide and text, the click and other sounds through the
// scene's sound controller (silent when the scene has none), the store links, and the start of a screen.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {
class SoundController;

namespace screen {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on);
void SetText(const engine::Ref<engine::Text>& text, const std::string& value);
// Sets the text to `value` in decimal only when it differs from `shown` (the last value written; start it at
// kNothingShown), so per-frame callers build no string while the value stands still.
constexpr int kNothingShown = -2147483647 - 1;
void SetNumber(const engine::Ref<engine::Text>& text, int value, int& shown);
// The scene's sound controller, or null.
SoundController* Sound();
void PlayClick();

// A screen runs on timed calls and tweens, so it starts at time scale 1 whatever a paused level left behind.
void BeginScreen();

// Slides a button in from below the screen (world height -1000) to where the scene put it.
void SlideIn(const engine::Ref<engine::GameObject>& button, float seconds);

// The store links' defaults; each screen's scene object may set its own.
constexpr const char* kPublisherName = "Brawltown";
constexpr const char* kFeaturedGameId = "com.brawltown.game";

// The store's publisher search and a game's store page.
void OpenPublisherPage(const std::string& publisher);
void OpenGamePage(const std::string& packageId);

}  // namespace screen
}  // namespace game
