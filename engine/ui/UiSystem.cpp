/*
 * Builds one ordered list of graphics and uses it both for drawing and for hit testing, so the
 * graphic drawn on top is also the first to be offered the pointer. A build syncs the layout,
 * walks each root canvas and each canvas that sorts on its own, then sorts these groups and joins
 * their items. PollInput turns touches and mouse movement into down, move, up and hover calls,
 * which keep a state for each pointer id and send callbacks to components. Those callbacks may
 * change or destroy objects, so references are rechecked and event data is passed as a copy.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawSink.h"
#include "engine/ui/UiLog.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

// Screen pixels, used when no EventSystem is active to supply a threshold.
constexpr int kDefaultDragThreshold = 10;

// What an object inherits from those above it. It is passed by value, so a mask or CanvasGroup
// affects its own subtree and not its siblings. The clip rectangle has meaning only while clipped
// is true.
struct WalkState {
    Rect clip;
    bool clipped = false;
    float alpha = 1;
    bool blocks = true;
};

// A canvas met during a walk that must be sorted on its own, with the state inherited at that
// point.
struct Nested {
    Canvas* canvas;
    WalkState state;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not overlap give a size of zero, never a negative one: 0..10 against
    // 20..30 yields a width of 0 at 20.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Depth first in sibling order: the draw order within a canvas.
void Walk(Transform& t, WalkState st, bool groupRoot, bool overlay, std::vector<UiSystem::DrawItem>& out,
          std::vector<Nested>& nested) {
    // groupRoot is true only for the canvas a walk starts from. Without it, a canvas with
    // overrideSorting would file itself as nested each time its own group was walked, and
    // collecting would not end.
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    Mask* mask = nullptr;
    for (auto& c : go.components()) {
        if (auto* canvas = ObjectCast<Canvas>(c.get())) {
            if (!canvas->enabled()) return;  // a disabled canvas hides everything below it
            if (!groupRoot && canvas->overrideSorting) {
                // Drawn on its own, so masks above it do not clip it (an open dropdown list escapes its
                // scroll view); CanvasGroups above it still apply.
                WalkState own = st;
                own.clipped = false;
                nested.push_back({canvas, own});
                return;
            }
        } else if (auto* g = ObjectCast<CanvasGroup>(c.get()); g && g->enabled()) {
            // Alphas multiply down the tree, so 0.5 under 0.5 gives 0.25. Once a group stops
            // blocking raycasts, no group further down in the same walk can switch it back on.
            st.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            if (!g->blocksRaycasts) st.blocks = false;
        } else if (auto* m = ObjectCast<Mask>(c.get()); m && m->enabled()) {
            mask = m;
        }
    }
    // Own graphics are added before the children, so children draw over them, and before the mask
    // below takes effect, so a mask does not clip its own object. A hidden mask graphic is still
    // listed, marked not visible, and can take hits.
    for (auto& c : go.components())
        if (auto* g = ObjectCast<Graphic>(c.get()); g && g->isActiveAndEnabled())
            out.push_back({g, st.clip, st.clipped, st.alpha, !(mask && !mask->showMaskGraphic),
                           st.blocks && g->raycastTarget, overlay});
    if (mask)
        if (auto* rt = go.GetComponent<RectTransform>()) {
            const Rect r = rt->worldRect();
            // Nested masks narrow each other: the children see only the area common to all of
            // them.
            st.clip = st.clipped ? Intersect(st.clip, r) : r;
            st.clipped = true;
        }
    for (size_t i = 0; i < t.children().size(); ++i) Walk(*t.children()[i], st, false, overlay, out, nested);
}

// The first object from `from` upwards with a live component that has the callback.
GameObject* FindHandler(GameObject* from, unsigned callback) {
    // Disabled components are passed over, so the event can go to a handler further up. This is
    // also how a press on a label reaches the button that holds it.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if ((c->GetType().pointerCallbacks & callback) && c->isActiveAndEnabled())
                return &t->gameObject();
    return nullptr;
}

// Calls the callback on every live component of `go` that has it. Components may deactivate or destroy things
// from inside the call, so the list is walked by index and liveness is checked for each.
void Send(GameObject* go, unsigned callback, const PointerEventData& d) {
    if (!go) return;
    Ref<GameObject> alive(go);
    for (size_t i = 0; alive && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!(c->GetType().pointerCallbacks & callback) || !c->isActiveAndEnabled()) continue;
        // Expects a single callback bit; a combination of bits would fall to the default and call
        // nothing.
        switch (callback) {
            case kPointerDownCallback:
                c->OnPointerDown(d);
                break;
            case kPointerUpCallback:
                c->OnPointerUp(d);
                break;
            case kPointerClickCallback:
                c->OnPointerClick(d);
                break;
            case kPointerEnterCallback:
                c->OnPointerEnter(d);
                break;
            case kPointerExitCallback:
                c->OnPointerExit(d);
                break;
            case kDragCallback:
                c->OnDrag(d);
                break;
            default:
                break;
        }
    }
}

// Begin and end go to components that implement DragHandler, while the drag itself goes by
// callback bit through Send. A component that has only OnDrag therefore gets the moves without a
// begin or an end.
void SendDragLifecycle(GameObject* go, bool begin, const PointerEventData& d) {
    if (!go) return;
    Ref<GameObject> alive(go);
    for (size_t i = 0; alive && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        auto* h = ObjectCast<DragHandler>(c);
        if (!h || !c->isActiveAndEnabled()) continue;
        if (begin)
            h->OnBeginDrag(d);
        else
            h->OnEndDrag(d);
    }
}

bool Contains(const std::vector<Ref<GameObject>>& v, const GameObject* g) {
    return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
}

// Passes a graphic's geometry on to the renderer. It keeps a reference to the Draw2D, so it must
// not outlive the draw call it was made for.
class Draw2DSink final : public UiDrawSink {
public:
    explicit Draw2DSink(Draw2D& d) : d_(d) {}
    void AddTriangles(const Vertex2D* v, size_t n, const Texture2D* tex, const Rect* clip) override {
        d_.AddTriangles(v, n, tex, clip);
    }
    void AddGlyphs(Font& font, const std::vector<GlyphQuad>& quads, Color color, const Rect* clip) override {
        // The quads are already in screen pixels, so the offset is zero.
        d_.AddGlyphs(font, quads, {0, 0}, color, clip);
    }

private:
    Draw2D& d_;
};

}  // namespace

// The items of one independently sorted canvas. Groups are ordered as whole units by overlay,
// order and id, so the items of two groups never interleave.
struct UiSystem::Group {
    Canvas* canvas = nullptr;
    WalkState state;
    int order = 0;
    uint64_t id = 0;
    bool overlay = false;
    std::vector<DrawItem> items;
};

UiSystem::UiSystem() {
    // The renderer calls back into whichever UI system the current engine has; nothing dangles if this one
    // goes.
    RenderSystem& rs = RenderSystem::Get();
    rs.SetUiPass([](Draw2D& d) {
        if (auto* ui = Engine::Get().GetSubsystem<UiSystem>()) ui->Draw(d, false);
    });
    rs.SetOverlayPass([](Draw2D& d) {
        if (auto* ui = Engine::Get().GetSubsystem<UiSystem>()) ui->Draw(d, true);
    });
}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() { return Engine::Get().GetOrAddSubsystem<UiSystem>(); }

// -------------------------------------------------------------------------------------------------
// registries

void UiSystem::AddCanvas(Canvas& c) {
    // A canvas registered twice would be collected and drawn twice.
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

void UiSystem::RemoveCanvas(Canvas& c) {
    // Entries whose canvas no longer exists are dropped in the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

void UiSystem::AddEventSystem(EventSystem& e) {
    for (auto& r : eventSystems_)
        if (r.get() == &e) return;
    eventSystems_.emplace_back(&e);
}

void UiSystem::RemoveEventSystem(EventSystem& e) {
    std::erase_if(eventSystems_, [&](const Ref<EventSystem>& r) { return !r || r.get() == &e; });
}

EventSystem* UiSystem::currentEventSystem() const {
    // With several live event systems, the one registered first is used.
    for (auto& r : eventSystems_)
        if (EventSystem* e = r.get(); e && e->isActiveAndEnabled()) return e;
    return nullptr;
}

int UiSystem::dragThreshold() const {
    EventSystem* e = currentEventSystem();
    // A negative setting counts as 0, which lets the first movement start a drag.
    return e ? std::max(0, e->pixelDragThreshold) : kDefaultDragThreshold;
}

// ------------------------------------------------------------------------------------------------- overlay

Canvas& UiSystem::overlay() {
    // Built on first use and built again if the object has been destroyed since.
    if (Canvas* c = overlay_.get()) return *c;
    GameObject* go = GameObject::Create("OverlayLayer");
    go->AddComponent<RectTransform>();
    Canvas* c = go->AddComponent<Canvas>();
    // The flag makes CollectGroups skip this canvas among the scene canvases and add it
    // separately.
    c->overlayLayer_ = true;
    c->sortingOrder = SHRT_MAX;
    // Dialogs and toasts are laid out for the reference screen and must fit any window shape.
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    // Keeps the layer and whatever is open on it across scene loads.
    DontDestroyOnLoad(go);
    overlay_ = c;
    c->rectTransform().SyncLayout();
    return *c;
}

// ------------------------------------------------------------------------------------------------- layout

void UiSystem::UpdateLayout() {
    auto sync = [](GameObject& root) {
        root.ForEachInTree([](GameObject& g) {
            if (auto* rt = g.GetComponent<RectTransform>()) rt->SyncLayout();
        });
    };
    // Only root canvases are started from, since the tree walk reaches the canvases nested in
    // them.
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (Canvas* c = canvases_[i].get(); c && c->isRootCanvas()) sync(c->gameObject());
    // Reached through its own reference, so the layer is laid out whether or not it is in
    // canvases_.
    if (Canvas* o = overlay_.get()) sync(o->gameObject());
}

void UiSystem::CollectGroups(std::vector<Group>& groups) {
    // Done first because the loop below uses each canvas without a null check.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        if (c->isOverlayLayer() || !c->isRootCanvas() || !c->isActiveAndEnabled()) continue;
        groups.push_back({c, {}, c->sortingOrder, c->gameObject().GetInstanceID(), false, {}});
    }
    // The overlay may have been made while a scene was being built, before it could wake: look at its flags.
    if (Canvas* o = overlay_.get(); o && o->enabled() && o->gameObject().activeInHierarchy())
        groups.push_back({o, {}, o->sortingOrder, o->gameObject().GetInstanceID(), true, {}});
    std::vector<Nested> nested;
    // Nested canvases are appended while the loop runs and get their own walk in turn. The push
    // can move the whole vector, which is why groups are addressed by index and the items are
    // gathered in a local first.
    for (size_t i = 0; i < groups.size(); ++i) {
        nested.clear();
        std::vector<DrawItem> items;
        const bool overlay = groups[i].overlay;
        Walk(groups[i].canvas->transform(), groups[i].state, true, overlay, items, nested);
        groups[i].items = std::move(items);
        for (const Nested& n : nested)
            groups.push_back({n.canvas,
                              n.state,
                              n.canvas->sortingOrder,
                              n.canvas->gameObject().GetInstanceID(),
                              overlay,
                              {}});
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        // Scene groups come before overlay groups whatever their sorting order; within each kind a
        // lower order comes first. Equal orders fall back to the instance id, so canvases do not
        // swap places between frames. Scene orders 5 and 0 plus the overlay end up as 0, 5,
        // overlay.
        if (a.overlay != b.overlay) return b.overlay;
        if (a.order != b.order) return a.order < b.order;
        return a.id < b.id;
    });
}

// Each call rebuilds the same member, so the returned reference shows the latest build and not a
// snapshot.
const std::vector<UiSystem::DrawItem>& UiSystem::BuildDrawList() {
    UpdateLayout();
    std::vector<Group> groups;
    CollectGroups(groups);
    drawList_.clear();
    for (Group& g : groups) drawList_.insert(drawList_.end(), g.items.begin(), g.items.end());
    return drawList_;
}

void UiSystem::Draw(UiDrawSink& sink, bool overlayLayer) {
    BuildDrawList();
    // Both passes build the full list and then draw only their own half of it.
    for (const DrawItem& it : drawList_)
        if (it.overlayLayer == overlayLayer && it.visible)
            it.graphic->Populate(sink, it.clipped ? &it.clip : nullptr, it.alpha);
}

void UiSystem::Draw(Draw2D& draw, bool overlayLayer) {
    Draw2DSink sink(draw);
    Draw(sink, overlayLayer);
}

GameObject* UiSystem::Raycast(Vector2 p) {
    BuildDrawList();
    const bool routeScene = currentEventSystem() != nullptr;
    // Goes from the last item drawn to the first, so the topmost graphic wins. Without a live
    // EventSystem only the overlay layer can be hit. The result is the graphic's own object, even
    // if nothing on it handles events: callers look upwards for a handler, and graphics underneath
    // are not tried.
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        if (!it->raycastable || (!it->overlayLayer && !routeScene)) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (!it->graphic->IsRaycastLocationValid(p)) continue;
        return &it->graphic->gameObject();
    }
    return nullptr;
}

// ------------------------------------------------------------------------------------------------- pointers

UiSystem::PointerState& UiSystem::State(int id) {
    // Creates the entry for an id seen for the first time. IsPointerDown uses find instead, so
    // asking about an unknown pointer adds nothing.
    PointerState& s = pointers_[id];
    s.data.pointerId = id;
    return s;
}

bool UiSystem::IsPointerDown(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.down;
}

void UiSystem::UpdateHover(PointerState& s, GameObject* hit) {
    // The hit object and all its ancestors count as hovered. Moving from button A to button B in
    // the same panel sends an exit to A and an enter to B, and nothing to the panel, which is in
    // both lists.
    std::vector<Ref<GameObject>> now;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        now.emplace_back(&t->gameObject());
    const std::vector<Ref<GameObject>> before = std::move(s.hovered);
    // The new hover list is stored before any callback runs, so code called from one already sees
    // the new state.
    s.hovered = now;
    s.data.pointerEnter = hit;
    const PointerEventData d = s.data;
    for (auto& r : before)
        if (GameObject* g = r.get(); g && !Contains(now, g)) Send(g, kPointerExitCallback, d);
    for (auto& r : now)
        if (GameObject* g = r.get(); g && !Contains(before, g)) Send(g, kPointerEnterCallback, d);
}

void UiSystem::PointerDown(int id, Vector2 pos) {
    if (IsPointerDown(id)) PointerUp(id, State(id).data.position, false, true);  // a lift we never saw
    PointerState& s = State(id);
    // The hover list survives the reset; otherwise objects already under the pointer would get a
    // second enter.
    const std::vector<Ref<GameObject>> hovered = std::move(s.hovered);
    s.data = PointerEventData{};
    s.data.pointerId = id;
    s.hovered = hovered;
    s.data.position = pos;
    s.data.pressPosition = pos;
    GameObject* hit = Raycast(pos);
    // Enter and exit callbacks may destroy the hit object. Reading it back through the reference
    // then gives null, and no handler is found.
    Ref<GameObject> hitRef(hit);
    UpdateHover(s, hit);
    hit = hitRef.get();
    GameObject* press = FindHandler(hit, kPointerDownCallback);
    // An object that handles only clicks is still recorded as pressed, because PointerUp sends a
    // click only to the recorded object.
    if (!press) press = FindHandler(hit, kPointerClickCallback);
    s.data.pointerPress = press;
    // Looked up separately from the press, so a list above a button can own the drag while the
    // button owns the press.
    s.data.pointerDrag = FindHandler(hit, kDragCallback);
    s.data.eligibleForClick = true;
    s.down = true;
    const PointerEventData d = s.data;
    Send(press, kPointerDownCallback, d);
}

void UiSystem::PointerMove(int id, Vector2 pos) {
    if (!IsPointerDown(id)) return PointerHover(id, pos);
    PointerState& s = State(id);
    // Must come before the position is overwritten: the delta is the step since the last event.
    s.data.delta = pos - s.data.position;
    s.data.position = pos;
    if (s.data.delta.x == 0 && s.data.delta.y == 0) return;
    UpdateHover(s, Raycast(pos));
    // Distance is measured from the press, not per step, so a slow drag still gets there. A press
    // at (100, 100) that reaches (106, 108) has moved 10 pixels and starts a drag at a threshold
    // of 10.
    if (s.data.pointerDrag && !s.data.dragging &&
        (pos - s.data.pressPosition).magnitude() >= static_cast<float>(dragThreshold())) {
        s.data.dragging = true;
        SendDragLifecycle(s.data.pointerDrag.get(), true, PointerEventData(s.data));
        // A drag handler other than the pressed object takes the pointer over: the press ends without a
        // click.
        if (s.data.pointerPress && s.data.pointerPress.get() != s.data.pointerDrag.get()) {
            GameObject* press = s.data.pointerPress.get();
            s.data.eligibleForClick = false;
            s.data.pointerPress = nullptr;
            PointerEventData d = s.data;
            // The stored press is already cleared, but the event sent still names the object that
            // was pressed.
            d.pointerPress = press;
            Send(press, kPointerUpCallback, d);
        }
    }
    // Checked again because the callbacks above may have reset the state. The move that starts a
    // drag also delivers its first OnDrag.
    if (s.data.dragging && s.data.pointerDrag)
        Send(s.data.pointerDrag.get(), kDragCallback, PointerEventData(s.data));
}

void UiSystem::PointerUp(int id, Vector2 pos, bool keepHover, bool cancelled) {
    if (!IsPointerDown(id)) return;
    PointerState& s = State(id);
    s.data.delta = pos - s.data.position;
    s.data.position = pos;
    // Cleared before any callback, so a nested PointerUp for the same id returns at once.
    s.down = false;
    GameObject* hit = Raycast(pos);
    Ref<GameObject> hitRef(hit);
    const PointerEventData d = s.data;
    GameObject* press = d.pointerPress.get();
    Send(press, kPointerUpCallback, d);
    // Looked up after the up callback, so a handler it disabled gets no click. A release over a
    // different handler, as when the finger slid off the button, gives none either.
    GameObject* clickHandler = FindHandler(hitRef.get(), kPointerClickCallback);
    if (!cancelled && press && d.eligibleForClick && press == clickHandler)
        Send(press, kPointerClickCallback, d);
    // Sent for cancelled pointers too, so a drag handler that was told of the begin can finish its
    // drag.
    if (d.dragging) SendDragLifecycle(d.pointerDrag.get(), false, d);
    PointerState& after = State(id);
    after.data.pointerPress = nullptr;
    after.data.pointerDrag = nullptr;
    after.data.dragging = false;
    after.data.eligibleForClick = false;
    // A lifted finger hovers over nothing, so the objects under it get their exit; the mouse stays
    // where it is and keeps its hover.
    UpdateHover(after, keepHover ? hitRef.get() : nullptr);
}

void UiSystem::PointerHover(int id, Vector2 pos) {
    if (IsPointerDown(id)) return;
    PointerState& s = State(id);
    s.data.delta = pos - s.data.position;
    s.data.position = pos;
    UpdateHover(s, Raycast(pos));
}

bool UiSystem::Press(GameObject& target) {
    if (!target.activeInHierarchy()) {
        Debug::LogWarning("{}: press on '{}' ignored: the object is not active", ui::kUiLog, target.name());
        return false;
    }
    GameObject* handler = FindHandler(&target, kPointerClickCallback);
    auto* rt = target.GetComponent<RectTransform>();
    if (!handler || !rt) {
        Debug::LogWarning("{}: press on '{}' ignored: nothing there handles clicks", ui::kUiLog,
                          target.name());
        return false;
    }
    // The corners read below need a current layout, and Raycast refreshes it only later.
    UpdateLayout();
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their average is the centre: (0, 0) and (200, 50) give
    // (100, 25).
    const Vector2 centre = Vector2(corners[0] + corners[2]) * 0.5f;
    GameObject* hit = Raycast(centre);
    // Compares handlers rather than objects, since the topmost graphic may be a label inside the
    // button. A panel covering the target makes the press fail, as it would for a finger.
    if (FindHandler(hit, kPointerClickCallback) != handler) {
        Debug::LogWarning("{}: press on '{}' ignored: at its centre the pointer reaches '{}'", ui::kUiLog,
                          target.name(), hit ? hit->name() : std::string("nothing"));
        return false;
    }
    PointerDown(kScriptedPointerId, centre);
    PointerUp(kScriptedPointerId, centre);
    return true;
}

void UiSystem::PollInput() {
    UpdateLayout();
    // A hover test builds a draw list, a walk of every canvas. With the mouse resting where it was last tested
    // it is skipped, so most frames (and every headless one) don't pay for it; the cost of that: a control
    // moving under a resting mouse gets its enter/exit when the mouse next moves.
    const int touches = Input::touchCount();
    const Vector2 mouse(Input::mousePosition());
    const bool hoverMoved = mouse != lastHover_;
    // Touches (the mouse is touch 0 and keeps hovering after it lifts).
    // Input reports every touch's Ended or Canceled, so a pointer that is down always comes up here.
    for (int i = 0, n = touches; i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        // Finger 0 is the mouse; the flag becomes the keepHover argument of PointerUp. It hides
        // the outer mouse position inside this loop.
        const bool mouse = t.fingerId == 0;
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A touch we did not see begin (held across a scene load) is ignored until it lifts.
                if (IsPointerDown(t.fingerId)) PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, t.position, mouse);
                break;
            case TouchPhase::Canceled:
                PointerUp(t.fingerId, t.position, mouse, true);
                break;
        }
    }
    // While pointer 0 is held, PointerMove looks after its hover. lastHover_ changes only when a
    // hover test runs, so movement made during a press is still noticed after the release.
    if (!IsPointerDown(0) && hoverMoved) {
        PointerHover(0, mouse);
        lastHover_ = mouse;
    }
}

void UiSystem::OnSceneUnloading() {
    // Reset rather than erase: a callback up the stack may still hold a state.
    for (auto& [id, s] : pointers_) {
        s.data = PointerEventData{};
        s.data.pointerId = id;
        s.hovered.clear();
        // No exit or up callbacks are sent here. A finger held across the load is ignored,
        // including its lift, until it begins a new touch.
        s.down = false;
    }
}

}  // namespace engine
