#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic;

enum class CanvasRenderMode : int { ScreenSpace = 0,
                                    WorldSpace = 1 };

// The root of a widget tree. A screen-space root canvas covers the screen: its size in canvas
// units follows the reference resolution (scaled with the screen by default), its origin is the
// bottom-left corner, y up, and the engine keeps its transform there, so the world x and y of
// every widget below are canvas units. World-space canvases (name labels over characters) keep
// their own transform and get no pointer events.
//
// Canvases draw in SortingOrder, higher on top (ties: the one created first is below); a
// nested canvas with OverrideSorting draws as a layer of its own, otherwise with its parent.
class Canvas final : public Component {
public:
    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpace;
    Vector2 ReferenceResolution{1920, 1080};
    bool ScaleWithScreen = true;
    // 0: scale by width, 1: by height, between: blended (logarithmically).
    float MatchWidthOrHeight = 0.5f;
    // The whole reference rectangle stays on the screen whatever its shape (the smaller of the
    // width and height scales); MatchWidthOrHeight is then not used.
    bool Expand = false;
    // Screen pixels per canvas unit when not scaling with the screen.
    float ConstantScale = 1.f;
    int SortingOrder = 0;
    bool OverrideSorting = false;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // A layer of its own in the draw order (a root, or a nested canvas overriding the order).
    bool IsSortingLayer() const;
    int EffectiveSortingOrder() const;

    // Screen pixels per canvas unit (taken from the root canvas).
    float ScaleFactor() const;
    // Size in canvas units of a screen-space root.
    Vector2 Size() const;
    // The root's own rectangle around its centre, as RectTransform::GetRect reports rectangles.
    Rect LocalRect() const;
    // Screen pixels (bottom-left origin) to canvas units and back.
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;

    // Keeps a screen-space root's transform on the screen (centre of the canvas, no rotation,
    // unit scale).
    void PlaceRoot();
    // Places the root and brings every active rect transform below it up to date.
    void UpdateLayout();
    // The graphics of this layer in draw order (later ones on top); nested layers left out.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    // Active screen-space layers, bottom first.
    static std::vector<Canvas*> ScreenLayers();
    // Active world-space root canvases.
    static std::vector<Canvas*> WorldCanvases();
    // Lays out every active canvas. Runs at the start of each frame; the renderer calls it
    // again before drawing, so changes made during the frame show at once.
    static void UpdateAllLayouts();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(DescribeList& out) const override;

private:
    struct ScaleInputs {
        int Width = 0, Height = 0;
        Vector2 ReferenceResolution{0, 0};
        float MatchWidthOrHeight = 0;
        bool Expand = false;
        bool operator==(const ScaleInputs&) const = default;
    };
    uint64_t _order = 0;
    mutable ScaleInputs _scaleInputs;
    mutable float _scale = 1.f;
    mutable bool _scaleKnown = false;
    bool _placedKnown = false;
    uint64_t _placedVersion = 0;
    Vector2 _placedSize{0, 0};
};

}  // namespace engine
