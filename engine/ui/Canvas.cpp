/*
 * Enabled canvases register themselves in one shared list, which the static queries filter into
 * sorted screen layers, world canvases and the roots to lay out. A layout pass first pins a
 * screen-space root to the screen, then hands its rectangle down to the rect transforms below.
 * Sizes and point conversions go through ScaleFactor, which reads the root canvas's settings and
 * caches the result there. Graphics are gathered one layer at a time, parents before children.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
uint64_t orderCounter = 0;

// Compares raw pointers, and uses the same sweep to drop entries whose canvas no longer exists.
void Unregister(Canvas* canvas) {
    std::erase_if(Registry(), [canvas](const Ref<Canvas>& r) { return r.Raw() == canvas || !r; });
}

void Collect(Transform* t, std::vector<Graphic*>& out, bool isLayerRoot) {
    GameObject* go = t->gameObject();
    if (!go->ActiveInHierarchy()) return;
    // The layer's own root is exempt from this test; otherwise a nested canvas with
    // OverrideSorting would stop at itself and collect nothing.
    if (!isLayerRoot)
        if (Canvas* c = FindExact<Canvas>(go); c && c->Enabled() && c->OverrideSorting) return;
    for (auto& component : go->Components())
        if (auto* g = ComponentCast<Graphic>(component.get()); g && g->IsActiveAndEnabled()) out.push_back(g);
    for (Transform* child : t->Children()) Collect(child, out, false);
}

}  // namespace

REGISTER_COMPONENT(Canvas, [](auto& f) {
    f.Field("RenderMode", &Canvas::RenderMode)
        .Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("ScaleWithScreen", &Canvas::ScaleWithScreen)
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Field("Expand", &Canvas::Expand)
        .Field("ConstantScale", &Canvas::ConstantScale)
        .Field("SortingOrder", &Canvas::SortingOrder)
        .Field("OverrideSorting", &Canvas::OverrideSorting);
});

bool Canvas::IsRootCanvas() const {
    for (Transform* t = transform()->Parent(); t; t = t->Parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->Parent(); t; t = t->Parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

// Without OverrideSorting a nested canvas's own SortingOrder has no effect; the outermost canvas's
// value is reported instead.
bool Canvas::IsSortingLayer() const { return OverrideSorting || IsRootCanvas(); }
int Canvas::EffectiveSortingOrder() const {
    if (IsSortingLayer()) return SortingOrder;
    return const_cast<Canvas*>(this)->RootCanvas()->SortingOrder;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (!root->ScaleWithScreen) return std::max(root->ConstantScale, 1e-4f);
    // Asked for every layout pass: keep the answer while the screen and the settings stay.
    ScaleInputs in{Screen::Width(), Screen::Height(), root->ReferenceResolution, root->MatchWidthOrHeight, root->Expand};
    // The cache sits on the root, so nested canvases share one answer, and comparing the inputs
    // makes a resize or changed setting recompute it.
    if (root->_scaleKnown && in == root->_scaleInputs) return root->_scale;
    float rw = std::max(root->ReferenceResolution.x, 1.f), rh = std::max(root->ReferenceResolution.y, 1.f);
    // Blending logarithms makes doubling and halving cancel out. With a 1920x1080 reference on a
    // 3840x1080 screen, logW is 1 and logH is 0: a match of 0.5 gives 2^0.5, about 1.41, while
    // Expand takes the smaller and gives 1.
    float logW = std::log2(static_cast<float>(in.Width) / rw);
    float logH = std::log2(static_cast<float>(in.Height) / rh);
    root->_scale = root->Expand ? std::exp2(std::min(logW, logH))
                                : std::exp2(Mathf::Lerp(logW, logH, Mathf::Clamp01(root->MatchWidthOrHeight)));
    root->_scaleInputs = in;
    root->_scaleKnown = true;
    return root->_scale;
}

Vector2 Canvas::Size() const {
    float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Rect Canvas::LocalRect() const {
    Vector2 size = Size();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return screen / ScaleFactor(); }
Vector2 Canvas::CanvasToScreen(Vector2 canvas) const { return canvas * ScaleFactor(); }

void Canvas::PlaceRoot() {
    if (RenderMode != CanvasRenderMode::ScreenSpace || !IsRootCanvas()) return;
    Transform* t = transform();
    Vector2 size = Size();
    // Nothing moved and the size is the same as when the last pass found the root in place.
    uint64_t version = t->Version();
    if (_placedKnown && version == _placedVersion && size == _placedSize) return;
    Vector3 target{size.x * 0.5f, size.y * 0.5f, 0.f};
    if (glm::length(t->Position() - target) > 1e-4f) t->SetPosition(target);
    if (Quat::Angle(t->Rotation(), Quat::Identity) > 1e-3f) t->SetRotation(Quat::Identity);
    if (t->LocalScale() != Vector3(1, 1, 1)) t->SetLocalScale({1, 1, 1});
    // Only a pass that left the version unchanged allows the early return above. After a
    // correction that changed it, the next call compares the transform again.
    _placedKnown = t->Version() == version;
    _placedVersion = version;
    _placedSize = size;
}

void Canvas::UpdateLayout() {
    PlaceRoot();
    Rect rect;
    if (RenderMode == CanvasRenderMode::ScreenSpace && IsRootCanvas())
        rect = LocalRect();
    else if (auto* rt = GetComponent<RectTransform>())
        rect = rt->GetRect();
    // A canvas that is neither a screen-space root nor has a RectTransform passes down the default
    // rectangle.
    for (Transform* child : transform()->Children()) RectTransform::SyncSubtree(child, rect);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(transform(), out, true); }

std::vector<Canvas*> Canvas::ScreenLayers() {
    std::vector<Canvas*> layers;
    for (auto& ref : Registry()) {
        Canvas* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled() || !c->IsSortingLayer()) continue;
        // The root's mode decides, so a nested layer's own RenderMode is ignored here.
        if (c->RootCanvas()->RenderMode != CanvasRenderMode::ScreenSpace) continue;
        layers.push_back(c);
    }
    std::stable_sort(layers.begin(), layers.end(), [](Canvas* a, Canvas* b) {
        // Lower orders come first and so lie underneath: orders 5, 0, 5 become 0, 5, 5, with the
        // two equal ones placed by _order.
        if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
        return a->_order < b->_order;
    });
    return layers;
}

std::vector<Canvas*> Canvas::WorldCanvases() {
    std::vector<Canvas*> out;
    for (auto& ref : Registry())
        if (Canvas* c = ref.Get();
            c && c->IsActiveAndEnabled() && c->RenderMode == CanvasRenderMode::WorldSpace && c->IsRootCanvas())
            out.push_back(c);
    return out;
}

void Canvas::UpdateAllLayouts() {
    // Copy: a layout pass never adds canvases, but keep the walk independent of the registry.
    std::vector<Canvas*> roots;
    for (auto& ref : Registry())
        if (Canvas* c = ref.Get(); c && c->gameObject()->ActiveInHierarchy() && c->IsRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) c->UpdateLayout();
}

void Canvas::OnEnable() {
    // Numbered once, on the first enable, so switching a canvas off and on keeps its place among
    // equal sorting orders. Zero means not numbered yet, which is why the counter is incremented
    // before use.
    if (_order == 0) _order = ++orderCounter;
    // Removing any earlier entry first keeps each canvas in the list once; a duplicate would be
    // returned twice as a layer.
    Unregister(this);
    Registry().emplace_back(this);
    // Lays out at once, so the widgets below need not wait for the next full pass.
    UpdateLayout();
}

void Canvas::OnDisable() { Unregister(this); }
void Canvas::OnDestroy() { Unregister(this); }

void Canvas::Describe(DescribeList& out) const { out.emplace_back("sortingOrder", std::to_string(SortingOrder)); }

}  // namespace engine
