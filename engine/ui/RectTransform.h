#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of a widget, laid out in its parent's rectangle. Anchors are fractions of the
// parent's rectangle (0,0 bottom-left, 1,1 top-right); the pivot is a fraction of this
// rectangle; AnchoredPosition places the pivot relative to the anchor point (the anchors
// blended by the pivot); SizeDelta is the size beyond the anchors' span (the size itself when
// both anchors are equal). Scale and rotation are the Transform's.
//
// The engine keeps the Transform's local x and y at the pivot's place in the parent, so world
// x and y of widgets on a screen canvas are canvas units. Moving the Transform directly (a
// tween) moves AnchoredPosition with it. Layout runs at the start of every frame (and the
// renderer runs it before drawing) and on every Set call here; after writing the fields
// directly, call ForceUpdate when the new geometry is needed within the same frame.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 AnchoredPosition{0, 0};
    Vector2 SizeDelta{100, 100};
    Vector2 Pivot{0.5f, 0.5f};

    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 sizeDelta);
    // Size of the rectangle itself whatever the anchors (adjusts SizeDelta).
    void SetSize(Vector2 size);

    // This rectangle in its own space, relative to the pivot (before scale and rotation).
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().Size(); }
    // The parent's rectangle as the anchors see it (a zero rectangle without a widget parent).
    Rect ParentRect() const;
    // Where the pivot sits in the parent's space for a given parent rectangle.
    Vector2 PivotPositionIn(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;

    // Corners in world space (canvas units on a screen canvas): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    // A canvas-space point inside the rectangle (scale and rotation included); never true for a
    // rectangle collapsed by a zero scale.
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;
    // A screen point in this rectangle's space relative to the pivot; false without a canvas.
    bool ScreenToLocalPoint(Vector2 screen, Vector2& local) const;
    // The root canvas above (nullptr when there is none).
    Canvas* GetCanvas() const;

    // Brings this transform and its active children up to date now.
    void ForceUpdate();
    // Layout internals: sync the Transform with the parent's rectangle given; sync `node` and
    // its active children inside `parentRect`.
    void SyncTransform(const Rect& parentRect);
    static void SyncSubtree(Transform* node, const Rect& parentRect);
    // The same for a transform known not to be a canvas root.
    void SyncBelowRoot(const Rect& parentRect);
    Rect AnchoredRect(const Rect& parentRect) const;

    void OnEnable() override;

private:
    bool IsCanvasRoot() const;
    Vector2 _lastLocal{0, 0};
    bool _synced = false;
};

}  // namespace engine
