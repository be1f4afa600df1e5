// Registration of engine/ui: the components content can name (Canvas, CanvasScaler, RectTransform, Image,
// Text, Button, Toggle, ToggleGroup, Dropdown, ScrollRect, CanvasGroup, Mask, EventSystem). Called once from
// the application's module registration; idempotent.
//
// Dependencies: engine/ui uses engine/core, engine/render (Draw2D, fonts, textures) and engine/input
// (pointers); engine/sdk builds its overlay dialogs on it, and engine/app registers it. Nothing in
// engine/render or engine/input depends on engine/ui: the UI plugs itself into the renderer's UI and overlay
// passes and into the scripted input's press hook.
#pragma once

namespace engine {

void RegisterUiModule();

}  // namespace engine
