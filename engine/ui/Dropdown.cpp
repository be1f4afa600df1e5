/*
 * Keeps a selected index with its caption and builds the list of options as ordinary UI objects
 * when it opens. A click toggles between Show and Hide. Show puts a blocker on the root canvas and
 * a list under the dropdown; a row's button goes through SetValue and then Hide, the blocker's
 * goes straight to Hide. Both objects are kept as references, which Hide uses to tear them down.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

// Sorting orders of the open list and of the full-screen blocker under it: above any scene canvas, below the
// overlay layer.
constexpr int kBlockerOrder = 30000;
// One above the blocker, so the rows lie over it and get their presses first.
constexpr int kListOrder = 30001;

RectTransform& MakeUiObject(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
    GameObject* go = GameObject::Create(name, &parent);
    go->SetLayer(parent.gameObject().layer());
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return *rt;
}

// The object's own Canvas lifts it out of its parent's sibling order, and Masks above it no longer
// clip it.
void OwnSorting(GameObject& go, int order) {
    Canvas* c = go.AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = order;
}

}  // namespace

void Dropdown::Set(int v, bool notify) {
    const int n = static_cast<int>(options.size());
    // With 3 options a request for 7 becomes 2. The empty case is separate because std::clamp
    // needs its upper bound not to be below the lower one.
    v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    if (v == value_) return;
    value_ = v;
    // The caption changes before any handler runs, so handlers see the new value and text
    // together.
    RefreshShownValue();
    if (!notify) return;
    // A handler may destroy this dropdown or edit its bindings, so the loop runs on a copy and the
    // member event is touched only after checking alive.
    Ref<Dropdown> alive(this);
    const std::vector<MethodBinding> calls = onValueChanged;
    for (const MethodBinding& b : calls) b.Call(Arg{v});
    if (alive) valueChanged.Raise(v);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.get())
        t->text = value_ >= 0 && value_ < static_cast<int>(options.size())
                      ? options[static_cast<size_t>(value_)].text
                      : std::string();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker hangs under the root canvas, not under this object, so without this it would
    // stay behind and cover the screen.
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    RectTransform* self = GetComponent<RectTransform>();
    Canvas* canvas = self ? self->canvas() : nullptr;
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!self || !root) return;
    Ref<Dropdown> me(this);

    // A clear full-screen button under the list: a press anywhere else closes it.
    RectTransform& blocker = MakeUiObject("Blocker", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    OwnSorting(blocker.gameObject(), kBlockerOrder);
    blocker.gameObject().AddComponent<Image>()->color = Color::clear();
    Button* close = blocker.gameObject().AddComponent<Button>();
    close->clicked.Add([me] {
        if (me) me->Hide();
    });
    blocker_ = &blocker.gameObject();

    const Rect r = self->rect();
    const float rowH = std::max(r.height, 20.0f);
    const float pad = 4;
    // Three rows of 30 units give 3 * 30 + 2 * 4 = 98. This is in canvas units, hence the
    // multiplication by the scale factor before comparing with the world rect.
    const float listH = rowH * static_cast<float>(options.size()) + 2 * pad;
    // Below the dropdown, unless that runs off the bottom of the screen.
    const bool above = self->worldRect().yMin() - listH * root->scaleFactor() < 0;
    RectTransform& list = MakeUiObject("Dropdown List", transform(), {0, above ? 1.0f : 0.0f},
                                       {1, above ? 1.0f : 0.0f}, {0.5f, above ? 0.0f : 1.0f}, {}, {0, listH});
    OwnSorting(list.gameObject(), kListOrder);
    list.gameObject().AddComponent<Image>()->color = {0.97f, 0.97f, 0.97f, 1};
    list_ = &list.gameObject();

    const int fontSize = captionText ? captionText->fontSize : 24;
    items_.clear();
    for (size_t i = 0; i < options.size(); ++i) {
        // Rows hang from the top edge of the list: with 30-unit rows, row 2 starts at -4 - 60 =
        // -64.
        RectTransform& row =
            MakeUiObject("Item " + std::to_string(i) + ": " + options[i].text, list.transform(), {0, 1},
                         {1, 1}, {0.5f, 1}, {0, -pad - rowH * static_cast<float>(i)}, {-2 * pad, rowH});
        Image* bg = row.gameObject().AddComponent<Image>();
        bg->color = static_cast<int>(i) == value_ ? Color{0.78f, 0.86f, 1, 1} : Color::white();
        Button* b = row.gameObject().AddComponent<Button>();
        const int index = static_cast<int>(i);
        b->clicked.Add([me, index] {
            if (!me) return;
            me->SetValue(index);
            me->Hide();
        });
        RectTransform& label =
            MakeUiObject("Item Label", row.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, 0});
        Text* t = label.gameObject().AddComponent<Text>();
        t->text = options[i].text;
        t->fontSize = fontSize;
        t->color = {0.1f, 0.1f, 0.12f, 1};
        t->alignment = TextAnchor::MiddleLeft;
        // The label lets the pointer through to the row's button behind it.
        t->raycastTarget = false;
        items_.emplace_back(&row.gameObject());
    }
}

void Dropdown::Hide() {
    // Deactivate at once (no more drawing or presses this frame); the objects go at the end of the frame.
    for (Ref<GameObject>* r : {&list_, &blocker_})
        if (GameObject* go = r->get()) {
            go->SetActive(false);
            Destroy(go);
            // With the references cleared, a second Hide finds nothing to destroy.
            r->Reset();
        }
    items_.clear();
}

void Dropdown::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("options", options);
    // Goes to the field directly, without the clamping and notification of Set, which is why
    // RefreshShownValue checks the range itself.
    r("value", value_);
    r("captionText", captionText);
    r("onValueChanged", onValueChanged);
}

}  // namespace engine
