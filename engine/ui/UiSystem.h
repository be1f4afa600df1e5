// UiSystem: the engine's UI subsystem. It keeps the canvases, lays them out, decides the draw order, routes
// pointer input to UI objects and owns the overlay layer.
//
// Frame: in the input phase (after engine/input has polled) every canvas is laid out and the pointers are
// routed, so pointer callbacks run before the frame's FixedUpdate and Update see their effects; at render
// time the canvases are laid out again (tweens ran in LateStep) and drawn, the scene canvases in the
// renderer's UI pass and the overlay layer in its overlay pass.
//
// Draw order: canvases drawn on their own (root canvases and overrideSorting ones) in ascending sortingOrder,
// ties by creation order, the overlay layer last; within a canvas, depth first in sibling order. Raycasts go
// the other way: the topmost graphic with raycastTarget under the point wins (CanvasGroup.blocksRaycasts off
// and Masks exclude graphics). Only the overlay layer is routed while no EventSystem is enabled.
//
// Pointer rules (per pointer; the mouse is touch 0):
// - Down: the hit object and its ancestors are searched upwards for the first object with a component that
//   handles OnPointerDown (else OnPointerClick): it becomes pointerPress and gets OnPointerDown. The first
//   with an OnDrag handler becomes pointerDrag.
// - Move: past pixelDragThreshold from the press the drag begins (DragHandler::OnBeginDrag); if pointerDrag
//   differs from pointerPress, pointerPress gets OnPointerUp and loses the press (no click). While dragging,
//   every move sends OnDrag to pointerDrag, wherever the pointer is.
// - Up: pointerPress gets OnPointerUp; OnPointerClick follows only when the object that handles clicks under
//   the pointer is pointerPress (released over the object that was pressed). A drag ends (OnEndDrag).
// - Enter/Exit go to every object entered or left on the path from the hit object to the root. A touch leaves
//   everything when it lifts; the mouse keeps hovering.
// Callbacks go only to components that are enabled on active objects.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class UiDrawSink;
class Draw2D;

class UiSystem : public Subsystem {
public:
    UiSystem();
    ~UiSystem() override;

    // The current engine's UI system (created on first use).
    static UiSystem& Get();

    // Polls after engine/input (InputSystem::kOrder, -100), so it routes this frame's touches.
    int order() const override { return 50; }
    void PollInput() override;
    void OnSceneUnloading() override;

    // --- layers ---
    // The always-on-top overlay layer for the phone SDK stand-ins (toasts, dialogs, video ads): a root canvas
    // above every scene canvas, always routed, kept across scene loads (1280x720 reference, matched halfway
    // between width and height). Created on first use; made again if something destroyed it.
    Canvas& overlay();

    // --- layout and drawing ---
    // Lays out every canvas: root canvases follow the screen, RectTransforms follow their anchors.
    void UpdateLayout();

    struct DrawItem {
        Graphic* graphic = nullptr;
        Rect clip;  // screen pixels; meaningful when `clipped`
        bool clipped = false;
        float alpha = 1;      // CanvasGroup alphas multiplied
        bool visible = true;  // false for a Mask's hidden graphic
        bool raycastable = false;
        bool overlayLayer = false;
    };
    // Every graphic to draw this frame, back to front (lays out first). Valid until objects change.
    const std::vector<DrawItem>& BuildDrawList();
    // Puts the graphics of the scene canvases (overlayLayer false) or of the overlay layer into the sink.
    void Draw(UiDrawSink& sink, bool overlayLayer);
    void Draw(Draw2D& draw, bool overlayLayer);

    // The topmost routed raycast target under the screen point, or null.
    GameObject* Raycast(Vector2 screenPoint);

    // --- pointer routing ---
    // One call per pointer event; PollInput feeds these from engine/input. `keepHover` (the mouse) keeps the
    // pointer's hover after it lifts.
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position, bool keepHover = false, bool cancelled = false);
    // A pointer that is not pressed moved (the mouse hovering).
    void PointerHover(int pointerId, Vector2 position);
    // Whether a pointer is currently pressed.
    bool IsPointerDown(int pointerId) const;

    // Scripted input: a tap (down and up) at the centre of `target`, routed like a real one. False, with a
    // warning, when the tap would not reach the object's click handler (inactive, not on a routed canvas,
    // covered by something else, or nothing there handles clicks).
    bool Press(GameObject& target);
    // The pointer id scripted presses use (never a real touch).
    static constexpr int kScriptedPointerId = 1000;

    // --- used by components ---
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddEventSystem(EventSystem& e);
    void RemoveEventSystem(EventSystem& e);
    EventSystem* currentEventSystem() const;

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the entered objects, hit object first
        bool down = false;
    };
    struct Group;

    void CollectGroups(std::vector<Group>& groups);
    PointerState& State(int id);
    void UpdateHover(PointerState& s, GameObject* hit);
    int dragThreshold() const;

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<EventSystem>> eventSystems_;
    Ref<Canvas> overlay_;
    std::vector<DrawItem> drawList_;
    std::map<int, PointerState> pointers_;
    Vector2 lastHover_{-1e9f, -1e9f};  // where the resting mouse was last hit-tested
};

}  // namespace engine
