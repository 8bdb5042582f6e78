#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class InputField;

// Delivers pointers and keyboard focus to widgets, once per frame before Start (an EarlyUpdate
// loop system; rect layouts are brought up to date first).
//
// Hit testing: screen layers from the top (higher SortingOrder first), inside a layer later
// siblings and children above earlier ones; a graphic counts when it is active and enabled,
// a raycast target, not under a canvas group that lets pointers through, and contains the
// point. Only the topmost hit matters: it blocks what lies below even when nothing on it reacts.
//
// Events: press -> OnPointerDown to the handling object (see IPointerHandler); moves while
// pressed -> OnDrag; release -> OnPointerUp to that same object, then OnPointerClick when the
// release is over it again. A cancelled touch gets no click. The mouse's left button is pointer
// -1; fingers are their ids.
class EventSystem {
public:
    static void Process();

    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // Topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // The topmost widget object under the point, or nullptr.
    static GameObject* RaycastTop(Vector2 screenPosition);
    // The object that would handle a press on `hit` (itself or the nearest parent with an
    // enabled IPointerHandler), or nullptr.
    static GameObject* HandlerFor(GameObject* hit);
    // A widget is under the pointer (so cameras can ignore drags that belong to the interface);
    // never while the pointer is captured.
    static bool IsPointerOverUi(int pointerId = -1);
    // The object pressed by the pointer, while it is held.
    static GameObject* PressedObject(int pointerId = -1);

    static InputField* FocusedField();
    // Moves keyboard focus (nullptr: none); the field losing it hears OnEndEdit.
    static void SetFocus(InputField* field);

    static void ResetForTests();
};

}  // namespace engine
