#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Screen.h"
#include "engine/window/WindowLoop.h"
#include "render/GlSceneFixture.h"
#include "render/PngFile.h"

using namespace engine;

namespace {

// Pushes window events into the running loop, as the desktop would.
struct EventScript : MonoBehaviour {
    static inline std::vector<bool> Pauses;
    static inline std::vector<bool> Focus;
    static inline std::vector<float> Deltas;
    int QuitAtFrame = -1;
    int MinimiseAtFrame = -1;
    int frame = 0;

    static void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = 1;
        SDL_PushEvent(&e);
    }
    void Update() override {
        ++frame;
        Deltas.push_back(Time::UnscaledDeltaTime());
        if (frame == MinimiseAtFrame) {
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        }
        if (frame == MinimiseAtFrame + 2) {
            PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        if (frame == QuitAtFrame) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }
    void OnApplicationPause(bool paused) override { Pauses.push_back(paused); }
    void OnApplicationFocus(bool focused) override { Focus.push_back(focused); }
};
REGISTER_COMPONENT(EventScript);

class WindowLoopTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EventScript::Pauses.clear();
        EventScript::Focus.clear();
        EventScript::Deltas.clear();
        WriteAsset("scenes/RenderTest.json", TestSceneJson);
        ASSERT_TRUE(SceneManager::LoadSceneNow("RenderTest"));
        options.Width = 640;
        options.Height = 360;
        options.Hidden = true;
    }
    // Skips when this machine cannot open a GL window at all.
    int RunOrSkip() {
        int code = WindowLoop::Run(options);
        if (code != 0 && WindowLoop::LastRun().Frames == 0) skipped = true;
        return code;
    }
    WindowOptions options;
    bool skipped = false;
};

TEST_F(WindowLoopTest, ScreenshotAfterNFramesShowsTheScene) {
    std::string path = AssetsDir() + "/shot.png";
    options.ScreenshotPath = path;
    options.Frames = 3;
    int code = RunOrSkip();
    if (skipped) GTEST_SKIP() << "no GL window can be opened here";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(WindowLoop::LastRun().Frames, 3);
    EXPECT_TRUE(WindowLoop::LastRun().ScreenshotWritten);
    EXPECT_EQ(Time::FrameCount(), 3);

    const CapturedFrame image = LoadPng(path);
    const int w = image.Width, h = image.Height;
    ASSERT_EQ(w, 640) << "the screenshot cannot be read";
    ASSERT_EQ(h, 360);
    // Rows come out top first: the red cube sits where the camera puts it, not mirrored.
    Vector3 p = Camera::Current()->WorldToScreenPoint({-2.5f, 0.5f, -0.5f}, {w, h});
    Rgb red = Sample(image, static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_TRUE(Dominant(red, 'r')) << red;
    EXPECT_GE(DistinctColours(image), 5);
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

TEST_F(WindowLoopTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
    options.ScreenshotPath = AssetsDir() + "/no/such/folder/shot.png";
    options.Frames = 1;
    int code = RunOrSkip();
    if (skipped) GTEST_SKIP() << "no GL window can be opened here";
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(WindowLoop::LastRun().ScreenshotWritten);
    EXPECT_FALSE(std::filesystem::exists(options.ScreenshotPath));
}

TEST_F(WindowLoopTest, GameQuittingBeforeTheScreenshotFrameFailsTheRun) {
    GameObject::Create("Script")->AddComponent<EventScript>()->QuitAtFrame = 2;
    options.ScreenshotPath = AssetsDir() + "/late.png";
    options.Frames = 10;
    int code = RunOrSkip();
    if (skipped) GTEST_SKIP() << "no GL window can be opened here";
    EXPECT_EQ(code, 1);
    EXPECT_LT(WindowLoop::LastRun().Frames, 10);
    EXPECT_FALSE(std::filesystem::exists(options.ScreenshotPath));
}

TEST_F(WindowLoopTest, WindowEventsReachTheGameAndQuitEndsTheLoop) {
    auto* script = GameObject::Create("Script")->AddComponent<EventScript>();
    script->MinimiseAtFrame = 2;
    script->QuitAtFrame = 6;
    options.Frames = 50;
    int code = RunOrSkip();
    if (skipped) GTEST_SKIP() << "no GL window can be opened here";
    EXPECT_EQ(code, 0);
    // Events pushed during frame 6 are read at the start of frame 7, which still runs.
    EXPECT_EQ(WindowLoop::LastRun().Frames, 7);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(EventScript::Pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(EventScript::Focus, (std::vector<bool>{false, true}));
}

TEST_F(WindowLoopTest, GameStepsByRealTimeAtTheTargetRate) {
    GameObject::Create("Script")->AddComponent<EventScript>();
    Application::SetTargetFrameRate(30);
    options.Frames = 6;
    int code = RunOrSkip();
    Application::SetTargetFrameRate(-1);
    if (skipped) GTEST_SKIP() << "no GL window can be opened here";
    ASSERT_EQ(code, 0);
    ASSERT_EQ(EventScript::Deltas.size(), 6u);
    // The game sees real time, and paced frames start no sooner than one period after another
    // on average (a late frame may be made up by a short one).
    float paced = 0;
    for (size_t i = 1; i < EventScript::Deltas.size(); ++i) paced += EventScript::Deltas[i];
    EXPECT_GT(paced, 5.f / 30.f * 0.95f);
}

// The test scene with an interface over it: a panel with a label in the top-left corner.
std::string SceneWithInterface() {
    std::string scene = TestSceneJson;
    scene.erase(scene.rfind(']'));
    return scene + R"(,
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "ReferenceResolution": [640, 360]}],
   "children": [
     {"name": "Panel", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [0, 1], "Pivot": [0, 1],
         "SizeDelta": [260, 70], "AnchoredPosition": [10, -10]},
        {"type": "Image", "Color": "#2040C0"}],
      "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
        {"type": "Text", "Text": "Ready 123", "FontSize": 36, "Color": "#FFFFFF"}]}]}]}
]})";
}

// Pixels of the rectangle [x0, x1) x [y0, y1) that differ between two frames of one size.
int DifferingPixels(const CapturedFrame& a, const CapturedFrame& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y))) ++n;
    return n;
}

// The world drawn at half the window's size is stretched onto it; the interface is drawn over
// it at the window's own size, the same pixels as at full scale.
TEST_F(WindowLoopTest, AtHalfScaleTheWorldIsStretchedAndTheInterfaceStaysSharp) {
    WriteAsset("scenes/RenderTest.json", SceneWithInterface());
    std::vector<CapturedFrame> shots;
    for (float scale : {1.f, 0.5f}) {
        ASSERT_TRUE(SceneManager::LoadSceneNow("RenderTest"));
        options.ScreenshotPath = AssetsDir() + "/scale.png";
        options.Frames = 3;
        options.RenderScale = scale;
        int code = RunOrSkip();
        if (skipped) GTEST_SKIP() << "no GL window can be opened here";
        ASSERT_EQ(code, 0);
        EXPECT_FLOAT_EQ(WindowLoop::LastRun().LastFrame.Scale, scale);
        shots.push_back(LoadPng(options.ScreenshotPath));
        ASSERT_EQ(shots.back().Width, 640);
        ASSERT_EQ(shots.back().Height, 360);
    }
    const CapturedFrame& full = shots[0];
    const CapturedFrame& half = shots[1];
    // The world is all there: the red cube where the camera puts it, the other colours around.
    Vector3 p = Camera::Current()->WorldToScreenPoint({-2.5f, 0.5f, -0.5f}, {640, 360});
    Rgb red = Sample(half, static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_TRUE(Dominant(red, 'r')) << red;
    EXPECT_GE(DistinctColours(half), 5);
    // ... drawn at another size: edges fall elsewhere.
    EXPECT_GT(DifferingPixels(full, half, 0, 100, 640, 360), 500);
    // The panel and its label, pixel for pixel as at full scale, with the label's glyphs in it.
    EXPECT_EQ(DifferingPixels(full, half, 12, 12, 268, 78), 0);
    EXPECT_GE(DistinctColours(half, 0.0005), 2);
    int white = 0;
    for (int y = 12; y < 78; ++y)
        for (int x = 12; x < 268; ++x)
            if (half.At(x, y)[0] > 200 && half.At(x, y)[2] > 200) ++white;
    EXPECT_GT(white, 100) << "the label's glyphs";
}

}  // namespace

namespace {

// F11 and the settings ask through Screen; the window follows, and the run reports how it was left
// (the program keeps that for the next run), with the size it had when not full screen.
TEST_F(WindowLoopTest, TheWindowFollowsTheFullScreenWishAndReportsHowItWasLeft) {
    bool sawFullscreen = false;
    options.Frames = 8;
    options.AfterStep = [&](int frame) {
        if (frame == 2) Screen::SetFullScreen(true);
        if (frame == 5) sawFullscreen = Screen::FullScreen();
    };
    int code = RunOrSkip();
    if (skipped) GTEST_SKIP() << "no GL window can be opened here";
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(sawFullscreen);
    EXPECT_TRUE(WindowLoop::LastRun().EndedFullscreen);
    EXPECT_EQ(WindowLoop::LastRun().WindowedWidth, 640);
    EXPECT_EQ(WindowLoop::LastRun().WindowedHeight, 360);

    options.Fullscreen = false;
    options.AfterStep = [](int frame) {
        if (frame == 2) Screen::SetFullScreen(false);
    };
    Screen::SetFullScreen(true);  // left over from before: the new window says how it opened
    ASSERT_EQ(RunOrSkip(), 0);
    EXPECT_FALSE(WindowLoop::LastRun().EndedFullscreen);
}

}  // namespace
