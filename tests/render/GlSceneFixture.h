#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/GameWindow.h"
#include "support/EngineFixture.h"

// Three cubes (red, green, blue, left to right) and a raised yellow ball over a grey ground,
// seen from above and in front, lit by one sun.
inline const char* TestSceneJson = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -9], "rotation": [25, 0, 0],
   "components": [{"type": "Camera", "FieldOfView": 50, "ClearColor": "#202020"}]},
  {"name": "Sun", "rotation": [50, -30, 0],
   "components": [{"type": "Light", "Intensity": 0.8, "AmbientColor": [0.4, 0.4, 0.4]}]},
  {"name": "Ground", "scale": [20, 1, 20],
   "components": [{"type": "MeshRenderer", "Primitive": 4, "Color": "#909090"}]},
  {"name": "Red", "position": [-2.5, 0.5, 0],
   "components": [{"type": "MeshRenderer", "Color": "#E02020", "CastShadow": true}]},
  {"name": "Green", "position": [0, 0.5, 0],
   "components": [{"type": "MeshRenderer", "Color": "#20C020", "CastShadow": true}]},
  {"name": "Blue", "position": [2.5, 0.5, 0],
   "components": [{"type": "MeshRenderer", "Color": "#2040E0", "CastShadow": true}]},
  {"name": "Ball", "position": [0, 2.5, 3],
   "components": [{"type": "MeshRenderer", "Primitive": 1, "Color": "#F0D020", "CastShadow": true}]}
]})";

struct Rgb {
    int R, G, B;
};

// Mean of the 5 x 5 pixels around (x, y).
inline Rgb Sample(const engine::CapturedFrame& image, int x, int y) {
    int r = 0, g = 0, b = 0, n = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int px = std::clamp(x + dx, 0, image.Width - 1), py = std::clamp(y + dy, 0, image.Height - 1);
            const uint8_t* p = image.At(px, py);
            r += p[0], g += p[1], b += p[2], ++n;
        }
    return {r / n, g / n, b / n};
}

// Pixel where the current camera shows a world point (top-left origin).
inline Rgb At(const engine::CapturedFrame& image, const engine::Vector3& world) {
    engine::Vector3 p = engine::Camera::Current()->WorldToScreenPoint(world, {image.Width, image.Height});
    return Sample(image, static_cast<int>(p.x), static_cast<int>(p.y));
}

// Colours (in steps of 32) that cover at least `minShare` of the frame.
inline int DistinctColours(const engine::CapturedFrame& image, double minShare = 0.002) {
    std::map<int, int> counts;
    for (size_t i = 0; i + 2 < image.Pixels.size(); i += 3)
        ++counts[(image.Pixels[i] / 32) * 64 + (image.Pixels[i + 1] / 32) * 8 + image.Pixels[i + 2] / 32];
    int n = 0;
    size_t pixels = image.Pixels.size() / 3;
    for (auto& [key, count] : counts)
        if (count >= minShare * static_cast<double>(pixels)) ++n;
    return n;
}

// The channel ('r', 'g' or 'b') is bright and at least twice each of the others.
inline bool Dominant(const Rgb& c, char channel) {
    int v = channel == 'r' ? c.R : channel == 'g' ? c.G
                                                  : c.B;
    int o1 = channel == 'r' ? c.G : c.R;
    int o2 = channel == 'b' ? c.G : c.B;
    return v > 60 && v > 2 * o1 && v > 2 * o2;
}

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.R << ", " << c.G << ", " << c.B << ")";
}

// The scene in a hidden window with a GL context (skipped, with the reason, when none can be made).
class GlSceneFixture : public EngineFixture {
protected:
    static constexpr int Width = 640, Height = 360;

    void SetUp() override {
        EngineFixture::SetUp();
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowOptions options;
        options.Width = Width;
        options.Height = Height;
        options.Hidden = true;
        std::string error;
        if (!_window.Open(options, Api(), error)) GTEST_SKIP() << "no GL context can be made here: " << error;
        if (!_renderer.Init(Api(), error)) FAIL() << error;
    }
    void TearDown() override {
        _renderer.Shutdown();
        _window.Close();
        EngineFixture::TearDown();
    }
    virtual engine::ShaderApi Api() const { return engine::ShaderApi::Gl33; }

    void LoadTestScene() {
        WriteAsset("scenes/RenderTest.json", TestSceneJson);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("RenderTest"));
        Step(2);
    }
    engine::CapturedFrame Render() {
        _stats = _renderer.Render(Width, Height);
        return engine::FrameCapture::ReadFramebuffer(Width, Height);
    }

    engine::GameWindow _window;
    engine::SceneRenderer _renderer;
    engine::RenderStats _stats;
};
