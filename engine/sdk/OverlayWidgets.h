// OverlayWidgets: the few pieces the desktop SDK stand-ins build their full-screen overlays from (dialogs,
// the web page, the video ad), so every stand-in screen is laid out the same way.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine::sdk {

// A rect under `parent` with its anchors, centred pivot, position and size.
RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pos, Vector2 size);
// A white label centred in a `box` at `pos`; it lets touches through.
Text* AddLabel(RectTransform* parent, const std::string& name, const std::string& text, int size, Vector2 pos,
               Vector2 box, TextAnchor align = TextAnchor::MiddleCenter);

}  // namespace engine::sdk
