// DragHandler: the start and the end of a drag, for components that need them besides OnDrag (a ScrollRect
// remembers where the content was when the drag began). Mix it into a component class; the event system calls
// OnBeginDrag when the pointer first moves past the drag threshold and OnEndDrag when it is released, on the
// components of the object that receives the drag.
#pragma once

namespace engine {

struct PointerEventData;

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
