/*
 * Builds the rects and labels that overlay screens are made of. AddLabel goes through MakeRect, so
 * a label is placed by the same rules as a plain rect.
 */
#include "engine/sdk/OverlayWidgets.h"

#include "engine/core/GameObject.h"

namespace engine::sdk {

RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot({0.5f, 0.5f});
    // The size is added to the anchored span: anchors {0, 0} to {1, 1} with size {0, 0} fill the
    // parent, while equal anchors make it the full size.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Text* AddLabel(RectTransform* parent, const std::string& name, const std::string& text, int size, Vector2 pos,
               Vector2 box, TextAnchor align) {
    RectTransform* rt = MakeRect(&parent->transform(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, box);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = Color::white();
    t->raycastTarget = false;
    return t;
}

}  // namespace engine::sdk
