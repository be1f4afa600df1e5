// Image: a rectangle of colour or a sprite (a PNG from content/images/, named without the extension, loaded
// and shared through the renderer's sprite cache; decoding needs no graphics context).
//
// Simple images fill their rectangle; Filled images draw the part of it that fillAmount selects (see
// ImageFill.h). With preserveAspect the sprite keeps its proportions, fitted inside the rectangle around the
// pivot. An image whose sprite cannot be loaded draws its colour, so a missing file still shows the layout
// (the loader logs the missing file once).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

enum class ImageType { Simple, Filled };

class Image : public Graphic {
    BT_OBJECT(Image, Graphic)
public:
    // Reflected as "imageType": in content, "type" is the component's own type name.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Drawn clamped to [0, 1].
    float fillAmount = 1;
    // The sprite's name ("" for none); loaded when first drawn or asked for.
    std::string sprite;

    // The loaded texture of `sprite`, or null (no sprite, or it failed to load).
    const Texture2D* texture() const;

    // The part of the rectangle the sprite is drawn in (local space), after preserveAspect.
    Rect drawRect() const;

    void Populate(UiDrawSink& sink, const Rect* clip, float alpha) override;
    void Reflect(Reflector& r) override;

private:
    mutable std::shared_ptr<Texture2D> texture_;
    mutable std::string loadedName_;
    mutable bool loaded_ = false;
};

}  // namespace engine

BT_ENUM_NAMES(engine::ImageType, {{"Simple", 0}, {"Filled", 1}})
