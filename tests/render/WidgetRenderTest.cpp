/*
 * Draws a scene of canvas widgets into a GL frame and reads the pixels back to check shapes,
 * fills, icons, text, button tint, a world-space canvas and the input caret. SetUp writes the
 * atlas and scene, starts the ImGui layer on the fixture's window and loads the scene. Tests then
 * capture frames through RenderWithWidgets and probe colours at positions worked out from the
 * scene's anchors and sizes. Some change a component between two captures and compare the results.
 */
#include "engine/core/GameObject.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteAtlas.h"
#include "render/GlSceneFixture.h"

using namespace engine;

namespace {

// A canvas whose reference resolution is the window's, so canvas units are pixels (y up).
const char* WidgetSceneJson = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "ClearColor": "#000000"}]},
  {"name": "Canvas", "components": [
     {"type": "RectTransform"},
     {"type": "Canvas", "ReferenceResolution": [640, 360]}],
   "children": [
     {"name": "Panel", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0.5, 1], "SizeDelta": [0, 0]},
        {"type": "Image", "Color": "#FF0000"}]},
     {"name": "Pie", "components": [
        {"type": "RectTransform", "AnchorMin": [0.75, 0.5], "AnchorMax": [0.75, 0.5], "SizeDelta": [200, 200]},
        {"type": "Image", "Atlas": "Test", "Sprite": "disc", "Type": 3, "FillMethod": 4, "FillOrigin": 0,
         "FillAmount": 0.25}]},
     {"name": "Label", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [0.5, 1], "Pivot": [0.5, 1],
         "SizeDelta": [0, 60], "AnchoredPosition": [0, -10]},
        {"type": "Text", "Text": "<color=#00FF00>免费</color> OK", "FontSize": 40, "Color": "#FFFFFF"}]},
     {"name": "Field", "components": [
        {"type": "RectTransform", "AnchorMin": [0.75, 1], "AnchorMax": [0.75, 1], "Pivot": [0.5, 1],
         "SizeDelta": [200, 40], "AnchoredPosition": [0, -10]},
        {"type": "InputField", "Text": "", "TextComponent": {"ref": "Canvas/Field/FieldText"}}],
      "children": [{"name": "FieldText", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
        {"type": "Text", "Text": "", "FontSize": 30, "Color": "#FFFF00", "Alignment": 3}]}]},
     {"name": "Icon", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "SizeDelta": [60, 60], "AnchoredPosition": [600, 40]},
        {"type": "Image", "Atlas": "Test", "Sprite": "stop_button"}]},
     {"name": "Press", "components": [
        {"type": "RectTransform", "AnchorMin": [0.25, 0], "AnchorMax": [0.25, 0], "Pivot": [0.5, 0],
         "SizeDelta": [120, 60], "AnchoredPosition": [0, 20]},
        {"type": "Image", "Color": "#2040FF"},
        {"type": "Button"}]}
  ]},
  {"name": "Label3D", "position": [2.8, -1.8, 5], "scale": [0.005, 0.005, 0.005], "components": [
     {"type": "RectTransform", "SizeDelta": [100, 100]},
     {"type": "Canvas", "RenderMode": 1}],
   "children": [{"name": "Tag", "components": [
     {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
     {"type": "Image", "Color": "#FF00FF"}]}]}
]})";

class WidgetRenderTest : public GlSceneFixture {
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before the window and GL context are used. The assets are written before the
    // scene loads because its images name the Test atlas and its sprites.
    void SetUp() override {
        GlSceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Screen::SetSize(Width, Height);
        WriteAsset("atlases/Test.json", R"({"sprites": [{"name": "disc", "color": "#00FF00", "shape": "circle"},
                                                {"name": "stop_button", "color": "#0000FF", "shape": "rect",
                                                 "icon": "material:stop", "glyphColor": "#FFFFFF"}]})");
        WriteAsset("scenes/Widgets.json", WidgetSceneJson);
        std::string error;
        ASSERT_TRUE(_ui.Init(_window.Handle(), _window.GlContext(), AssetsDir(), error)) << error;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Widgets"));
        Step(2);
    }
    // GoogleTest runs this even when SetUp skipped or failed, so Shutdown can be reached without
    // Init having run. The layer goes before the base TearDown because it was started on the
    // fixture's window and context. The resets clear static state that would otherwise carry over
    // into the next test.
    void TearDown() override {
        _ui.Shutdown();
        Screen::ResetForTests();
        EventSystem::ResetForTests();
        SpriteAtlas::UnloadAll();
        GlSceneFixture::TearDown();
    }
    // The order matters: the world is rendered first so the widgets land on top, widget drawing
    // has to fall between NewFrame and Render, and the read comes last to catch both. No game step
    // happens here, so a change made between two captures must show without one.
    CapturedFrame RenderWithWidgets() {
        _renderer.Render(Width, Height);
        _ui.NewFrame();
        _ui.DrawWidgets(Width, Height);
        _ui.Render();
        return FrameCapture::ReadFramebuffer(Width, Height);
    }
    // Pixel at canvas units (origin bottom-left, y up).
    static Rgb AtCanvas(const CapturedFrame& img, float x, float y) {
        // Captured rows count from the top: in a frame 360 high, canvas y 50 is row 310.
        return Sample(img, static_cast<int>(x), static_cast<int>(Height - y));
    }
    ImGuiLayer _ui;
};

TEST_F(WidgetRenderTest, ImagesFillTheirRectanglesAndRadialFillsCutAPie) {
    CapturedFrame frame = RenderWithWidgets();
    // The panel's anchors span half the width with no added size, so it covers x 0 to 320 at full
    // height.
    EXPECT_TRUE(Dominant(AtCanvas(frame, 100, 180), 'r'));
    EXPECT_TRUE(Dominant(AtCanvas(frame, 300, 300), 'r'));
    EXPECT_EQ(AtCanvas(frame, 400, 40).R, 0);  // right half: the camera's black
    // A quarter of the disc, clockwise from the bottom: the lower-left quadrant.
    Vector2 c{480, 180};
    // The pie's centre is 0.75 x 640 = 480 and 0.5 x 360 = 180, with a radius of 100. Probes 40
    // away on both axes are about 57 from the centre, well inside the disc; the one 95 away on
    // both is about 134 out, past the circle but within the 200-unit square.
    EXPECT_TRUE(Dominant(AtCanvas(frame, c.x - 40, c.y - 40), 'g'));
    EXPECT_LT(AtCanvas(frame, c.x + 40, c.y + 40).G, 30);
    EXPECT_LT(AtCanvas(frame, c.x + 40, c.y - 40).G, 30);
    EXPECT_LT(AtCanvas(frame, c.x - 40, c.y + 40).G, 30);
    // Outside the circle, inside the square: nothing.
    EXPECT_LT(AtCanvas(frame, c.x - 95, c.y - 95).G, 30);

    // Three quarters clockwise from the bottom covers lower left, upper left and upper right,
    // leaving only the lower right empty.
    GameObject::Find("Pie")->GetComponent<engine::Image>()->SetFillAmount(0.75f);
    frame = RenderWithWidgets();
    EXPECT_TRUE(Dominant(AtCanvas(frame, c.x - 40, c.y + 40), 'g'));
    EXPECT_TRUE(Dominant(AtCanvas(frame, c.x + 40, c.y + 40), 'g'));
    EXPECT_LT(AtCanvas(frame, c.x + 40, c.y - 40).G, 30);
}

TEST_F(WidgetRenderTest, AnIconSpriteDrawsItsPictureFromTheIconFontOverItsShape) {
    CapturedFrame frame = RenderWithWidgets();
    const Rgb centre = AtCanvas(frame, 600, 40);
    // The shape under the icon is pure blue, so strong red here can only come from the white
    // glyph.
    EXPECT_GT(centre.R, 200) << "the icon's white square covers the middle";
    EXPECT_GT(centre.B, 200);
    // The icon spans x 570 to 630 and y 10 to 70, so this probe is 4 units in from its lower-left
    // corner.
    EXPECT_TRUE(Dominant(AtCanvas(frame, 574, 14), 'b')) << "the shape shows around the icon";
}

TEST_F(WidgetRenderTest, TextDrawsItsColourRunsInsideItsRectangle) {
    CapturedFrame frame = RenderWithWidgets();
    int white = 0, green = 0, outside = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const uint8_t* p = frame.At(x, y);
            bool isWhite = p[0] > 200 && p[1] > 200 && p[2] > 200;
            bool isGreen = p[1] > 200 && p[0] < 120 && p[2] < 120;
            // The label hangs 10 below the top edge and is 60 high, which gives rows 10 to 69 of
            // the left half.
            bool inLabel = x < Width / 2 && y >= 10 && y < 70;
            if (inLabel) {
                white += isWhite;
                green += isGreen;
            } else if (isWhite && x < Width / 2) {
                // Only the left half counts as outside, since the icon on the right has a white
                // glyph of its own.
                ++outside;
            }
        }
    EXPECT_GT(white, 40) << "\"OK\" in the label's colour";
    // The green run is made of Chinese characters, so it is only checked when a font that has them
    // is found.
    auto font = FontLibrary::FindCjkFont();
    if (font && font->HasChinese) {
        EXPECT_GT(green, 40) << "the green run";
    }
    EXPECT_EQ(outside, 0);
}

TEST_F(WidgetRenderTest, PressedButtonDarkens) {
    CapturedFrame frame = RenderWithWidgets();
    // The button is centred on x 0.25 x 640 = 160 and spans y 20 to 80, so this is its middle.
    Rgb idle = AtCanvas(frame, 160, 50);
    ASSERT_TRUE(Dominant(idle, 'b')) << idle;
    auto* button = GameObject::Find("Press")->GetComponent<Button>();
    // The handler is called directly, so the test does not depend on pointer hit testing.
    button->OnPointerDown(PointerEventData{});
    frame = RenderWithWidgets();
    Rgb pressed = AtCanvas(frame, 160, 50);
    EXPECT_LT(pressed.B, idle.B - 20) << idle << " -> " << pressed;
    button->OnPointerUp(PointerEventData{});
    frame = RenderWithWidgets();
    // Release must restore the exact idle blue, not just something lighter than the pressed
    // colour.
    EXPECT_EQ(AtCanvas(frame, 160, 50).B, idle.B);
}

TEST_F(WidgetRenderTest, WorldSpaceCanvasIsDrawnWhereTheCameraSeesIt) {
    CapturedFrame frame = RenderWithWidgets();
    // A half-unit square five units ahead, below and right of the screen-space widgets.
    Rgb middle = At(frame, {2.8f, -1.8f, 5});
    // The tag is magenta: red and blue are high and green is low.
    EXPECT_GT(middle.R, 200) << middle;
    EXPECT_GT(middle.B, 200) << middle;
    EXPECT_LT(middle.G, 40) << middle;
    // 100 units at scale 0.005 make a square 0.5 wide, reaching 0.25 from its centre; a probe 0.5
    // to the side is clear of it.
    EXPECT_LT(At(frame, {2.8f + 0.5f, -1.8f, 5}).B, 40);
}

TEST_F(WidgetRenderTest, FocusedFieldShowsACaretAfterItsText) {
    auto* field = GameObject::Find("Field")->GetComponent<InputField>();
    // Counts strongly yellow pixels, the colour of the field's text. The field starts empty, so
    // the first count must be zero and whatever appears on focus is the caret.
    auto countYellow = [](const CapturedFrame& img) {
        int n = 0;
        // The field: canvas x 380..580, y 310..350 (pixel rows 10..50).
        for (int y = 10; y < 50; ++y)
            for (int x = 380; x < 580; ++x) {
                const uint8_t* p = img.At(x, y);
                n += p[0] > 200 && p[1] > 200 && p[2] < 80;
            }
        return n;
    };
    EXPECT_EQ(countYellow(RenderWithWidgets()), 0);
    EventSystem::SetFocus(field);
    int caretOnly = countYellow(RenderWithWidgets());
    EXPECT_GT(caretOnly, 10);
    field->SetText("abc");
    // The caret alone already gives yellow pixels, so the typed text has to add more than 20
    // beyond that count.
    EXPECT_GT(countYellow(RenderWithWidgets()), caretOnly + 20);
    // Focus is static while the field belongs to the scene, so it is let go before the scene is
    // torn down.
    EventSystem::SetFocus(nullptr);
}

}  // namespace
