/*
 * Computes widget rectangles from anchors and keeps each Transform's local x and y at the pivot's
 * place. Rectangles are not stored: GetRect climbs through ParentRect on each call, while a
 * subtree sync passes them down from parent to child. _lastLocal holds the position written by the
 * last sync, which is how a later sync tells a direct move of the Transform from a change of
 * layout. Parents must be synced before children for world-space results to be right.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/ComponentLookup.h"

namespace engine {

REGISTER_COMPONENT(RectTransform, [](auto& f) {
    f.Field("AnchorMin", &RectTransform::AnchorMin)
        .Field("AnchorMax", &RectTransform::AnchorMax)
        .Field("AnchoredPosition", &RectTransform::AnchoredPosition)
        .Field("SizeDelta", &RectTransform::SizeDelta)
        .Field("Pivot", &RectTransform::Pivot);
});

bool RectTransform::IsCanvasRoot() const {
    Canvas* c = GetComponent<Canvas>();
    return c && c->IsRootCanvas();
}

// Looks at the direct parent only. Under a zero rectangle the anchors all fall on the parent's
// origin, so position and size come from AnchoredPosition and SizeDelta alone.
Rect RectTransform::ParentRect() const {
    Transform* parent = transform()->Parent();
    if (!parent) return {};
    GameObject* p = parent->gameObject();
    if (auto* rt = p->GetComponent<RectTransform>()) return rt->GetRect();
    if (auto* c = p->GetComponent<Canvas>(); c && c->IsRootCanvas() && c->RenderMode == CanvasRenderMode::ScreenSpace)
        return c->LocalRect();
    return {};
}

// A screen-space root takes its canvas's rectangle and ignores its anchors; a world-space root
// still uses its own fields.
Rect RectTransform::RectIn(const Rect& parent) const {
    if (Canvas* c = GetComponent<Canvas>(); c && c->RenderMode == CanvasRenderMode::ScreenSpace && c->IsRootCanvas())
        return c->LocalRect();
    return AnchoredRect(parent);
}

Rect RectTransform::AnchoredRect(const Rect& parent) const {
    Vector2 aMin = parent.Min() + AnchorMin * parent.Size();
    Vector2 aMax = parent.Min() + AnchorMax * parent.Size();
    // Parent 400 wide, anchors 0 to 1, SizeDelta -20: the width is 380, and with pivot 0.5 the
    // left edge is at -190.
    Vector2 size = aMax - aMin + SizeDelta;
    return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const { return RectIn(ParentRect()); }

Vector2 RectTransform::PivotPositionIn(const Rect& parent) const {
    Vector2 aMin = parent.Min() + AnchorMin * parent.Size();
    Vector2 aMax = parent.Min() + AnchorMax * parent.Size();
    // Parent from -200 to 200, anchors 0.25 and 0.75: aMin is -100 and aMax 100, so pivot 0.5
    // rests at 0 plus AnchoredPosition.
    return aMin + (aMax - aMin) * Pivot + AnchoredPosition;
}

void RectTransform::SyncTransform(const Rect& parentRect) {
    // A root canvas is placed by its Canvas (screen) or by whoever owns it (world).
    if (!IsCanvasRoot()) SyncBelowRoot(parentRect);
}

void RectTransform::SyncBelowRoot(const Rect& parentRect) {
    Transform* t = transform();
    Vector3 local = t->LocalPosition();
    // Someone moved the Transform itself since the last sync (a tween, SetParent keeping the
    // world position): carry the move into AnchoredPosition.
    if (_synced && (local.x != _lastLocal.x || local.y != _lastLocal.y))
        AnchoredPosition += Vector2{local.x, local.y} - _lastLocal;
    // After a tween from 10 to 15, AnchoredPosition has gained 5, so with an unchanged layout the
    // target is 15 too and the move is kept.
    Vector2 target = PivotPositionIn(parentRect);
    // Written only on a difference, and z is left as it was.
    if (local.x != target.x || local.y != target.y) t->SetLocalPosition({target.x, target.y, local.z});
    _lastLocal = target;
    // Until the first sync there is no position to compare with, so AnchoredPosition from content
    // wins over the Transform's own.
    _synced = true;
}

namespace {

// Below a canvas root no object is a root itself, which spares the canvas lookups per node.
void SyncChildren(Transform* node, const Rect& ownRect);

void SyncNode(Transform* node, const Rect& parentRect) {
    GameObject* go = node->gameObject();
    if (!go->ActiveInHierarchy()) return;  // synced when it becomes active
    // Stays zero for a node without a RectTransform, matching what ParentRect gives its children.
    Rect own;
    if (auto* rt = FindExact<RectTransform>(go)) {
        rt->SyncBelowRoot(parentRect);
        own = rt->AnchoredRect(parentRect);
    }
    SyncChildren(node, own);
}

void SyncChildren(Transform* node, const Rect& ownRect) {
    for (Transform* child : node->Children()) SyncNode(child, ownRect);
}

}  // namespace

void RectTransform::SyncSubtree(Transform* node, const Rect& parentRect) {
    GameObject* go = node->gameObject();
    if (!go->ActiveInHierarchy()) return;
    // The root of a canvas: its children lay out in the canvas's own rectangle.
    if (Canvas* canvas = go->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        // The canvas lays out its own subtree, so parentRect is not used for it.
        canvas->UpdateLayout();
        return;
    }
    SyncNode(node, parentRect);
}

void RectTransform::ForceUpdate() {
    // Ancestors first, so world-space queries right after see placed parents.
    std::vector<RectTransform*> chain;
    for (Transform* t = transform()->Parent(); t; t = t->Parent())
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) chain.push_back(rt);
    // The root comes first because every position below is relative to it.
    if (Canvas* root = GetCanvas()) root->PlaceRoot();
    // The chain was gathered from the nearest parent upwards, so it is walked backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncTransform((*it)->ParentRect());
    SyncSubtree(transform(), ParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // An explicit position wins over a pending move of the Transform.
    Vector3 local = transform()->LocalPosition();
    // Matching the current position makes the sync see no move; otherwise a tween's offset would
    // be added to the new position.
    _lastLocal = {local.x, local.y};
    AnchoredPosition = position;
    SyncTransform(ParentRect());
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    SizeDelta = sizeDelta;
    // Children anchor to this rectangle, so a new size has to reach them; a new position moves
    // them through the Transform.
    SyncSubtree(transform(), ParentRect());
}

void RectTransform::SetSize(Vector2 size) {
    Rect parent = ParentRect();
    // With anchors 0 to 1 across a parent 400 wide, a wanted width of 300 gives SizeDelta -100.
    Vector2 span = (AnchorMax - AnchorMin) * parent.Size();
    SetSizeDelta(size - span);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetRect();
    Transform* t = transform();
    return {t->TransformPoint({r.XMin(), r.YMin(), 0}), t->TransformPoint({r.XMin(), r.YMax(), 0}),
            t->TransformPoint({r.XMax(), r.YMax(), 0}), t->TransformPoint({r.XMax(), r.YMin(), 0})};
}

Rect RectTransform::WorldRect() const {
    auto corners = GetWorldCorners();
    // All four corners are compared, since rotation can make any of them the extreme: a 100x100
    // square turned by 45 degrees has bounds about 141 wide.
    Vector2 lo{corners[0]}, hi{corners[0]};
    for (const Vector3& c : corners) {
        lo = glm::min(lo, Vector2{c});
        hi = glm::max(hi, Vector2{c});
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsCanvasPoint(Vector2 p) const {
    Vector3 scale = transform()->LossyScale();
    // A panel scaled to nothing (a popup about to grow) must not catch pointers.
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return false;
    // Taking the point into local space lets a plain rectangle test handle rotation and scale.
    Vector3 local = transform()->InverseTransformPoint({p.x, p.y, 0});
    return GetRect().Contains({local.x, local.y});
}

bool RectTransform::ScreenToLocalPoint(Vector2 screen, Vector2& local) const {
    Canvas* canvas = GetCanvas();
    // World-space canvases are refused as well, and local is left untouched on failure.
    if (!canvas || canvas->RenderMode != CanvasRenderMode::ScreenSpace) return false;
    Vector2 p = canvas->ScreenToCanvas(screen);
    Vector3 l = transform()->InverseTransformPoint({p.x, p.y, 0});
    local = {l.x, l.y};
    return true;
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* root = nullptr;
    // The climb starts at this object and does not stop at the first canvas, so with nested
    // canvases the topmost one is returned.
    for (Transform* t = transform(); t; t = t->Parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

// Subtree syncs skip inactive objects, so the position is brought up to date here.
void RectTransform::OnEnable() { SyncTransform(ParentRect()); }

}  // namespace engine
