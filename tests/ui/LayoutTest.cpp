/*
 * Checks where RectTransforms end up for given anchors, pivots, offsets and screen sizes. Each
 * test builds a canvas with rectangles below it, sets layout fields, lets the layout run and
 * compares the results with hand-worked numbers. Writing a field directly takes effect at the next
 * Step, while setters such as SetSizeDelta are expected to act at once. Positions are in canvas
 * units with the origin at the bottom left, so on the default canvas the centre is (640, 360).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LayoutTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // One test changes the screen size, and the expected numbers elsewhere assume the default
        // one, so it is reset both here and in TearDown.
        Screen::ResetForTests();
    }
    void TearDown() override {
        Screen::ResetForTests();
        EngineFixture::TearDown();
    }

    // A canvas whose units are screen pixels at the default 1280x720.
    static Canvas* MakeCanvas(Vector2 reference = {1280, 720}) {
        GameObject* go = GameObject::Create("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        canvas->ReferenceResolution = reference;
        go->AddComponent<RectTransform>();
        // Lays the canvas out now, so rectangles added below it have a sized parent before the
        // first Step.
        canvas->UpdateLayout();
        return canvas;
    }
    static RectTransform* MakeRect(const char* name, Transform* parent) {
        GameObject* go = GameObject::Create(name);
        // The object is parented before the RectTransform is added, so the component finds its
        // parent in place. Passing false keeps the local values instead of the world position.
        go->transform()->SetParent(parent, false);
        return go->AddComponent<RectTransform>();
    }
};

void ExpectRect(const Rect& r, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(r.X, expected.X, 1e-3) << label;
    EXPECT_NEAR(r.Y, expected.Y, 1e-3) << label;
    EXPECT_NEAR(r.Width, expected.Width, 1e-3) << label;
    EXPECT_NEAR(r.Height, expected.Height, 1e-3) << label;
}

// One placement and its expected result. A Rect is written as x, y, width, height, with x and y at
// its lower left corner.
struct LayoutCase {
    const char* Label;
    Vector2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
    Rect ExpectedRect;      // in its own space, relative to the pivot
    Vector2 ExpectedLocal;  // the pivot in the parent's space
};

// Size is the parent's size times the anchor span plus SizeDelta: for "stretched with margins" 400
// − 20 = 380 and 200 − 40 = 160. The rectangle starts at −pivot × size, here (-190, -80). The
// pivot lands on the anchor point plus AnchoredPosition: the bottom-left case gives (-200, -100) +
// (10, 20) = (-190, -80).
TEST_F(LayoutTest, RectsFollowAnchorsPivotAndSize) {
    // The parent is 400 x 200 around its centre: its rectangle is (-200, -100) .. (200, 100).
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-190, -80}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {-100, -50, 100, 50}, {190, 80}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {5, 0}, {-20, -40}, {-190, -80, 380, 160}, {5, 0}},
        {"stretched across, pivot at the bottom",
         {0, .5f},
         {1, .5f},
         {.5f, 0},
         {0, 10},
         {0, 60},
         {-200, 0, 400, 60},
         {0, 10}},
        {"pivot top-left", {.5f, .5f}, {.5f, .5f}, {0, 1}, {5, 5}, {100, 50}, {0, -50, 100, 50}, {5, 5}},
        {"stretched up the left side", {0, 0}, {0, 1}, {0, .5f}, {0, 0}, {80, 0}, {0, -100, 80, 200}, {-200, 0}},
    };
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Parent", canvas->transform());
    parent->SetSizeDelta({400, 200});
    for (const LayoutCase& c : cases) {
        // The cases pile up as siblings under one parent. That is harmless, because a rectangle
        // depends on its parent and not on its neighbours.
        RectTransform* rt = MakeRect(c.Label, parent->transform());
        rt->AnchorMin = c.AnchorMin;
        rt->AnchorMax = c.AnchorMax;
        rt->Pivot = c.Pivot;
        rt->AnchoredPosition = c.AnchoredPosition;
        rt->SizeDelta = c.SizeDelta;
        Step();
        ExpectRect(rt->GetRect(), c.ExpectedRect, c.Label);
        Vector3 local = rt->transform()->LocalPosition();
        EXPECT_NEAR(local.x, c.ExpectedLocal.x, 1e-3) << c.Label;
        EXPECT_NEAR(local.y, c.ExpectedLocal.y, 1e-3) << c.Label;
        // World x and y are canvas units: the parent's pivot sits at the canvas centre.
        Vector3 world = rt->transform()->Position();
        EXPECT_NEAR(world.x, 640 + c.ExpectedLocal.x, 1e-3) << c.Label;
        EXPECT_NEAR(world.y, 360 + c.ExpectedLocal.y, 1e-3) << c.Label;
    }
}

TEST_F(LayoutTest, CanvasScalesWithTheScreenAndCoversIt) {
    Canvas* canvas = MakeCanvas({1920, 1080});
    RectTransform* corner = MakeRect("TopRight", canvas->transform());
    // Anchors and pivot all at the top right pin that corner of the widget to the same corner of
    // the canvas, whatever its size.
    corner->AnchorMin = corner->AnchorMax = corner->Pivot = {1, 1};
    corner->SizeDelta = {200, 100};
    Step();
    // 1280x720 is the reference shrunk by 2/3 on both axes.
    EXPECT_NEAR(canvas->ScaleFactor(), 2.f / 3.f, 1e-5);
    EXPECT_NEAR(canvas->Size().x, 1920, 1e-2);
    EXPECT_NEAR(canvas->Size().y, 1080, 1e-2);
    // 1280 x 720 pixels divided by 2/3 is 1920 x 1080 units, so a 200 x 100 widget in the corner
    // starts at (1720, 980). Converting its far corner back gives the screen's own size.
    Rect r = corner->WorldRect();
    ExpectRect(r, {1720, 980, 200, 100}, "top-right widget");
    Vector2 screen = canvas->CanvasToScreen(r.Max());
    EXPECT_NEAR(screen.x, 1280, 1e-2);
    EXPECT_NEAR(screen.y, 720, 1e-2);

    // A wider screen: width and height are blended half and half.
    Screen::SetSize(2560, 1080);
    Step();
    // The blend is done on logarithms: the width ratio is 4/3 and the height ratio 1, so the
    // factor is √(4/3), about 1.155. The canvas is then about 2217 x 935 units, and the widget
    // must follow its new corner.
    float expected = std::exp2(0.5f * (std::log2(2560.f / 1920.f) + std::log2(1080.f / 1080.f)));
    EXPECT_NEAR(canvas->ScaleFactor(), expected, 1e-5);
    Vector2 size = canvas->Size();
    Rect moved = corner->WorldRect();
    EXPECT_NEAR(moved.XMax(), size.x, 1e-2);
    EXPECT_NEAR(moved.YMax(), size.y, 1e-2);
    EXPECT_NEAR(canvas->ScreenToCanvas({2560, 1080}).x, size.x, 1e-2);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Panel", canvas->transform());
    rt->AnchoredPosition = {-60, 116.65f};
    Step();
    // A tween moves the transform itself.
    Vector3 local = rt->transform()->LocalPosition();
    // The layout has to read this move back into AnchoredPosition: -60 + 30 = -30 and 116.65 − 10
    // = 106.65. If it only wrote from the field to the transform, tweens on widgets would be
    // undone each frame.
    rt->transform()->SetLocalPosition(local + Vector3{30, -10, 0});
    Step();
    EXPECT_NEAR(rt->AnchoredPosition.x, -30, 1e-3);
    EXPECT_NEAR(rt->AnchoredPosition.y, 106.65, 1e-3);
    EXPECT_NEAR(rt->transform()->LocalPosition().x, -30, 1e-3);

    // An explicit position wins over a transform move not yet synced.
    rt->transform()->SetLocalPosition({500, 500, 0});
    // The later explicit call drops the pending transform move, so the layout must not read 500
    // back into the field.
    rt->SetAnchoredPosition({1, 2});
    Step();
    EXPECT_EQ(rt->AnchoredPosition, Vector2(1, 2));
    EXPECT_NEAR(rt->transform()->LocalPosition().y, 2, 1e-4);
}

TEST_F(LayoutTest, ParentResizeMovesAnchoredChildrenAndScaleShowsInCorners) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Parent", canvas->transform());
    parent->SetSizeDelta({200, 200});
    RectTransform* child = MakeRect("Child", parent->transform());
    // Anchored to the parent's bottom right corner, so the child's x is half the parent's width:
    // 100 at first, and 150 once the parent is 300 wide. No Step is needed, since SetSizeDelta
    // also places the children.
    child->AnchorMin = child->AnchorMax = {1, 0};
    child->SetSizeDelta({20, 20});
    EXPECT_NEAR(child->transform()->LocalPosition().x, 100, 1e-4);

    parent->SetSizeDelta({300, 200});
    EXPECT_NEAR(child->transform()->LocalPosition().x, 150, 1e-4);

    parent->transform()->SetLocalScale({2, 2, 1});
    auto corners = child->GetWorldCorners();
    // Child centre at (150, -100) in the parent, scaled by 2 about the canvas centre.
    EXPECT_NEAR(corners[0].x, 640 + 2 * 140, 1e-3);
    // Corner 0 is the lower left and corner 2 the upper right. The child is 20 x 20, so its left
    // edge is at 140 and its top at -90 in the parent, both doubled by the scale.
    EXPECT_NEAR(corners[2].y, 360 + 2 * -90, 1e-3);
    EXPECT_TRUE(child->ContainsCanvasPoint({640 + 300, 360 - 200}));
    // This is where the child would be without the scale. Scaled, it covers x from 920 to 960 and
    // y from 140 to 180, so (790, 260) lies outside.
    EXPECT_FALSE(child->ContainsCanvasPoint({640 + 150, 360 - 100}));
}

TEST_F(LayoutTest, InactiveWidgetIsPlacedWhenItBecomesActive) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Hidden", canvas->transform());
    rt->gameObject()->SetActive(false);
    rt->AnchoredPosition = {70, 80};
    // A frame passes while the widget is hidden. The check below has no Step after activation, so
    // becoming active must itself place it at 640 + 70 and 360 + 80.
    Step();
    rt->gameObject()->SetActive(true);
    // Placed at once, not a frame later.
    EXPECT_NEAR(rt->transform()->Position().x, 710, 1e-3);
    EXPECT_NEAR(rt->transform()->Position().y, 440, 1e-3);
}

TEST_F(LayoutTest, RootCanvasIsKeptOnTheScreen) {
    Canvas* canvas = MakeCanvas();
    canvas->transform()->SetPosition({5, 5, 5});
    canvas->transform()->SetLocalScale({3, 3, 3});
    // The layout overwrites whatever was written to the root canvas's transform: it returns to the
    // screen centre with a scale of 1.
    Step();
    EXPECT_NEAR(canvas->transform()->Position().x, 640, 1e-3);
    EXPECT_NEAR(canvas->transform()->Position().y, 360, 1e-3);
    EXPECT_EQ(canvas->transform()->LocalScale(), Vector3(1, 1, 1));
}

}  // namespace
