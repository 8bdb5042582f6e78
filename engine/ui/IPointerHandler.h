#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to pointers on their widget (alongside Component):
//   class PressFeedback : public MonoBehaviour, public IPointerHandler { ... };
// A press goes to the nearest object, from the topmost widget under the pointer up through its
// parents, that has an enabled handler; every enabled handler on that object hears it. The same
// object then gets the drags and the release, and the click when the pointer is released over it.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    // The pointer moved while pressed on this object.
    virtual void OnDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine
