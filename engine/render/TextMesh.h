// TextMesh: text drawn in the 3D world on the object's local XY plane, reading left to right along +X with +Y
// up, so it reads correctly to a camera looking along the object's +Z. Unlit (fog still applies) and drawn on
// both sides.
//
// Size: one line is characterSize * fontSize / 10 world units tall (fontSize 0 counts as 10), before the
// object's scale. `anchor` says which point of the text block sits at the object's position, and `alignment`
// lines up the lines within the block.
#pragma once

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

#include <string>

namespace engine {

class TextMesh : public Renderer {
    BT_OBJECT(TextMesh, Renderer)
  public:
    std::string text;
    int fontSize = 0;
    float characterSize = 1;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1;
    FontStyle fontStyle = FontStyle::Normal;

    // The laid-out block size in local units.
    Vector2 size();

    Bounds bounds() const override;
    void Submit(const RenderView& view) override;
    void Reflect(Reflector& r) override;

  private:
    const TextLayoutResult& Layout();
    float EmSize() const { return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 10) / 10; }

    // The layout is kept until a field it depends on changes.
    TextLayoutResult layout_;
    std::string laidText_;
    float laidEm_ = -1, laidSpacing_ = -1;
    TextAnchor laidAnchor_ = TextAnchor::UpperLeft;
    TextAlignment laidAlignment_ = TextAlignment::Left;
    FontStyle laidStyle_ = FontStyle::Normal;
};

}  // namespace engine
