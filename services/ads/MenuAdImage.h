// MenuAdImage: the house-ad picture of the menu-ad panel. It draws a texture decoded at run time (the
// downloaded image; content sprites come from content/images/ only) over its whole rectangle, and reports
// a tap to the scene's MenuAdHandler_Kestrun.
#pragma once

#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace game {

class MenuAdImage : public engine::Graphic {
    BT_OBJECT(MenuAdImage, engine::Graphic)
public:
    std::shared_ptr<engine::Texture2D> texture;

    void Populate(engine::UiDrawSink& sink, const engine::Rect* clip, float alpha) override;
    void OnPointerClick(const engine::PointerEventData& e) override;
};

}  // namespace game
