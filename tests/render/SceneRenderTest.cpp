/*
 * Draws a test scene with the real GL renderer and judges the frames by their pixels. The tests
 * load the scene, render, and sample the colour where the camera projects a known world point;
 * many then change an object and render again to compare. Colours are checked by their strongest
 * channel or within a tolerance, not for exact values. A derived fixture repeats the basic checks
 * on an ES 3.0 context, and two tests compile the full list of shaders.
 */
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/SkySettings.h"
#include "render/GlSceneFixture.h"

using namespace engine;

namespace {

class SceneRenderTest : public GlSceneFixture {};

TEST_F(SceneRenderTest, CubesAppearWhereTheCameraProjectsThem) {
    LoadTestScene();
    CapturedFrame frame = Render();
    EXPECT_GE(DistinctColours(frame), 5) << "the frame is (nearly) blank";
    // The counts come from the latest Render call, so they have to be read before the next one.
    EXPECT_EQ(_stats.Objects, 5);

    Rgb red = At(frame, {-2.5f, 0.5f, -0.5f});  // centre of the red cube's front face
    Rgb green = At(frame, {0, 0.5f, -0.5f});
    Rgb blue = At(frame, {2.5f, 0.5f, -0.5f});
    Rgb ball = At(frame, {0, 2.5f, 2.5f});
    EXPECT_TRUE(Dominant(red, 'r')) << red;
    EXPECT_TRUE(Dominant(green, 'g')) << green;
    EXPECT_TRUE(Dominant(blue, 'b')) << blue;
    EXPECT_GT(ball.R, 120) << ball;
    EXPECT_GT(ball.G, 100) << ball;
    // Strong red and green with blue under half of green: the ball must look yellowish.
    EXPECT_LT(ball.B, ball.G / 2) << ball;

    // The top of each cube faces the sun more than its front does: lighting is not flat.
    Rgb redTop = At(frame, {-2.5f, 1.f, 0.f});
    EXPECT_TRUE(Dominant(redTop, 'r')) << redTop;
    // Both samples lie on one cube of one colour, so a difference can only come from the lighting.
    EXPECT_NE(redTop.R, red.R);
}

TEST_F(SceneRenderTest, RaisedBallLeavesASoftShadowOnTheGround) {
    LoadTestScene();
    CapturedFrame frame = Render();
    // One fewer than the five objects drawn, so not every object leaves a blob.
    EXPECT_EQ(_stats.Shadows, 4);
    Rgb under = At(frame, {0, 0, 3});   // below the ball
    Rgb clear = At(frame, {-5, 0, 3});  // same ground, nothing above
    // Both samples lie on the same ground, and the one below the ball must be at least 8 percent
    // darker.
    EXPECT_LT(under.R, clear.R * 0.92) << under << " vs " << clear;
    EXPECT_LT(under.G, clear.G * 0.92) << under << " vs " << clear;
    // The blob fades out: its rim is lighter than its centre.
    Rgb rim = At(frame, {0.9f, 0, 3});
    EXPECT_GT(rim.R, under.R);
}

TEST_F(SceneRenderTest, OutlineRingsTheObjectOnlyWhileEnabled) {
    LoadTestScene();
    // The limits are loose so that slight blending at the edges still counts, yet no plain red or
    // blue pixel passes, since both channels must be high.
    auto isMagenta = [](const uint8_t* p) { return p[0] > 200 && p[1] < 80 && p[2] > 200; };
    auto countMagenta = [&](const CapturedFrame& img, int& minX, int& maxX) {
        int n = 0;
        // With no hit, minX stays at the width and maxX at -1, so the range is visibly empty and
        // the first hit replaces both.
        minX = img.Width, maxX = -1;
        for (int y = 0; y < img.Height; ++y)
            for (int x = 0; x < img.Width; ++x)
                if (isMagenta(img.At(x, y))) {
                    ++n;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        return n;
    };
    GameObject* blue = GameObject::Find("Blue");
    ASSERT_NE(blue, nullptr);
    auto* outline = blue->AddComponent<Outline>();
    outline->Color = {1, 0, 1, 1};
    outline->Width = 4;
    CapturedFrame frame = Render();
    int minX = 0, maxX = 0;
    int ring = countMagenta(frame, minX, maxX);
    EXPECT_GT(ring, 200);
    // The ring must have pixels on both sides of the cube's projected centre; a patch on one side
    // would fail.
    Vector3 centre = Camera::Current()->WorldToScreenPoint({2.5f, 0.5f, 0}, {Width, Height});
    EXPECT_LT(minX, centre.x);
    EXPECT_GT(maxX, centre.x);
    EXPECT_TRUE(Dominant(At(frame, {2.5f, 0.5f, -0.5f}), 'b')) << "the outline covers the object itself";

    outline->SetEnabled(false);
    frame = Render();
    EXPECT_EQ(countMagenta(frame, minX, maxX), 0);
}

// A faint outline (the hint near the player) mixes its colour into what lies behind the rim, the
// same amount everywhere, even where the grown parts of one object overlap.
TEST_F(SceneRenderTest, AFaintOutlineMixesWithWhatIsBehindItsRim) {
    LoadTestScene();
    GameObject* blue = GameObject::Find("Blue");
    ASSERT_NE(blue, nullptr);
    GameObject* lid = GameObject::Create("Lid");  // a second part overlapping the cube's rim
    // Passing false skips keeping the world placement; the local position and scale set next
    // decide where the lid sits. It spans -0.2 to 0.6 across and 0.2 to 0.6 up, past the cube's
    // edges at 0.5.
    lid->transform()->SetParent(blue->transform(), false);
    lid->transform()->SetLocalPosition({0.2f, 0.4f, 0});
    lid->transform()->SetLocalScale({0.8f, 0.4f, 0.8f});
    lid->AddComponent<MeshRenderer>()->Color = {0, 0, 1, 1};
    // Taken with the lid but without the outline, so the next frame differs by the outline alone.
    const CapturedFrame withLid = Render();
    auto* outline = blue->AddComponent<Outline>();
    outline->Color = {1, 0, 1, 0.5f};
    outline->Width = 4;
    const CapturedFrame faint = Render();
    int rim = 0, offHalfway = 0;
    for (int y = 0; y < faint.Height; ++y)
        for (int x = 0; x < faint.Width; ++x) {
            const uint8_t* a = withLid.At(x, y);
            const uint8_t* b = faint.At(x, y);
            // Unchanged pixels are not part of the rim. A pixel that already had the mixed colour
            // would be skipped too.
            if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
            ++rim;
            // Half of magenta over what was there (rounding and gamma aside).
            const int expectR = (a[0] + 255) / 2, expectG = a[1] / 2, expectB = (a[2] + 255) / 2;
            // Blending twice where cube and lid overlap would show: over a red of 0, one half mix
            // gives 127 and two give 191, which is 64 off and beyond the limit of 40.
            if (std::abs(b[0] - expectR) > 40 || std::abs(b[1] - expectG) > 40 || std::abs(b[2] - expectB) > 40) ++offHalfway;
        }
    EXPECT_GT(rim, 200);
    // Allows fewer than one rim pixel in twenty to be off, for instance fewer than 20 of 400.
    EXPECT_LT(offHalfway, rim / 20) << offHalfway << " of " << rim << " rim pixels are not an even mix";
}

TEST_F(SceneRenderTest, TransparentObjectsBlendWithWhatIsBehind) {
    LoadTestScene();
    GameObject* glass = GameObject::Create("Glass");
    // The pane reaches from z = -1.3 to -1.1, in front of the cube's face at -0.5.
    glass->transform()->SetPosition({0, 0.6f, -1.2f});
    glass->transform()->SetLocalScale({1.2f, 1.2f, 0.2f});
    auto* r = glass->AddComponent<MeshRenderer>();
    r->Color = {1, 0, 0, 1};
    r->SetTransparent(0.5f);
    CapturedFrame frame = Render();
    Rgb mixed = At(frame, {0, 0.5f, -0.5f});  // green cube seen through red glass
    // Both colours must be present: red from the pane and green from the cube behind it.
    EXPECT_GT(mixed.R, 60) << mixed;
    EXPECT_GT(mixed.G, 40) << mixed;

    // The roles are swapped: green is now a blended object at full alpha and the pane is opaque.
    // Blended objects are drawn after opaque ones, so only the depth test keeps green from
    // covering the nearer pane.
    GameObject::Find("Green")->GetComponent<MeshRenderer>()->SetTransparent(1.f);
    r->SetOpaque();
    frame = Render();
    Rgb solid = At(frame, {0, 0.5f, -0.5f});
    EXPECT_TRUE(Dominant(solid, 'r')) << solid;
}

TEST_F(SceneRenderTest, SkyFillsTheBackgroundAndFogSwallowsDistantObjects) {
    LoadTestScene();
    auto* sky = GameObject::Create("Sky")->AddComponent<SkySettings>();
    sky->SkyColor = {0, 0, 1, 1};
    sky->FogColor = {1, 1, 0, 1};
    // Fog begins far beyond the scene, so the first frame shows the sky colour without the yellow
    // fog.
    sky->FogStart = 200;
    sky->FogEnd = 300;
    // Look up at the sky.
    Camera* cam = Camera::Current();
    cam->transform()->SetEulerAngles({-60, 0, 0});
    CapturedFrame frame = Render();
    // Row 3 is close to the top edge, the steepest direction in view.
    Rgb zenith = Sample(frame, Width / 2, 3);
    EXPECT_TRUE(Dominant(zenith, 'b')) << zenith;

    cam->transform()->SetEulerAngles({25, 0, 0});
    sky->FogStart = 0;
    sky->FogEnd = 0.5f;  // everything further than half a unit is fog
    frame = Render();
    // A red cube well past the fog's end must come out as pure fog colour: red and green full,
    // blue gone.
    Rgb fogged = At(frame, {-2.5f, 0.5f, -0.5f});
    EXPECT_GT(fogged.R, 240) << fogged;
    EXPECT_GT(fogged.G, 240) << fogged;
    EXPECT_LT(fogged.B, 20) << fogged;
}

TEST_F(SceneRenderTest, FlattenedAndMirroredObjectsStayLit) {
    LoadTestScene();
    CapturedFrame before = Render();
    Rgb groundBefore = At(before, {-5, 0, 3});
    Rgb frontBefore = At(before, {-2.5f, 0.5f, -0.5f});
    // A zero height cannot be inverted, so normals that relied on a plain inverse of the scale
    // would break; the ground must keep its brightness within 2 levels.
    GameObject::Find("Ground")->transform()->SetLocalScale({20, 0, 20});
    GameObject::Find("Red")->transform()->SetLocalScale({-1, 1, 1});
    CapturedFrame after = Render();
    Rgb groundAfter = At(after, {-5, 0, 3});
    Rgb frontAfter = At(after, {-2.5f, 0.5f, -0.5f});
    EXPECT_NEAR(groundAfter.G, groundBefore.G, 2) << groundBefore << " -> " << groundAfter;
    // Mirrored: still drawn (its triangles wind the other way) and lit the same way.
    EXPECT_NEAR(frontAfter.R, frontBefore.R, 2) << frontBefore << " -> " << frontAfter;
}

TEST_F(SceneRenderTest, EveryShaderCompilesForDesktopGl) {
    for (const ShaderProgramSource* source : ShaderSources::All()) {
        // A fresh program for each source, so a failed build cannot affect the next one.
        GlProgram program;
        std::string error;
        EXPECT_TRUE(program.Build(ShaderApi::Gl33, *source, error)) << source->Name << ": " << error;
    }
}

// The same shaders and renderer on an OpenGL ES 3.0 context, as a phone would run them.
class EsSceneRenderTest : public GlSceneFixture {
protected:
    // The only difference from the desktop fixture; the scene and the sampling stay the same.
    ShaderApi Api() const override { return ShaderApi::Es30; }
};

TEST_F(EsSceneRenderTest, ShadersCompileAndTheSceneDrawsOnEs3) {
    // Compiled one by one before drawing, so a failure names the shader instead of showing only as
    // a wrong picture.
    for (const ShaderProgramSource* source : ShaderSources::All()) {
        GlProgram program;
        std::string error;
        EXPECT_TRUE(program.Build(ShaderApi::Es30, *source, error)) << source->Name << ": " << error;
    }
    LoadTestScene();
    CapturedFrame frame = Render();
    EXPECT_TRUE(Dominant(At(frame, {-2.5f, 0.5f, -0.5f}), 'r'));
    EXPECT_TRUE(Dominant(At(frame, {2.5f, 0.5f, -0.5f}), 'b'));
}

}  // namespace
