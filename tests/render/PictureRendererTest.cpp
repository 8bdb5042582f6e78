/*
 * Composes pictures of a small figure into render lists, exercises the queue of picture requests,
 * then draws one picture with GL and reads its pixels back. A source registered under a name turns
 * the part after the slash into a subject; the finished texture is stored and found under the full
 * name. The compose and queue tests need no window, while the drawing test is skipped where no GL
 * context can be made. Sources are registered through static functions, so the tests that add one
 * also remove it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureRenderer.h"
#include "engine/render/Pictures.h"
#include "render/GlSceneFixture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A figure-like subject standing on the ground: a red body, a green hat that is off (a skin not
// worn), a blue part the picture leaves out, and a grey part that is off and stays off.
struct Subject {
    GameObject* Root;
    GameObject *Body, *Hat, *Left, *Off;

    // The root is never moved from where it was created, so the tests reuse these offsets as world
    // points, such as the hat at height 1.3.
    static GameObject* Part(GameObject* parent, const char* name, Vector3 at, const Color& colour, bool active) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(at);
        go->AddComponent<MeshRenderer>()->Color = colour;
        go->SetActive(active);
        return go;
    }
    Subject() {
        Root = GameObject::Create("Figure");
        Root->SetActive(false);  // like a template's box that is off: the picture still shows it
        Body = Part(Root, "Body", {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1}, true);
        Hat = Part(Root, "Hat", {0, 1.3f, 0}, {0.2f, 0.9f, 0.1f, 1}, false);
        Left = Part(Root, "Left", {2, 0.5f, 0}, {0.3f, 0.1f, 0.9f, 1}, true);
        Off = Part(Root, "Off", {-2, 0.5f, 0}, {0.4f, 0.4f, 0.4f, 1}, false);
    }
    // Shown and Hidden override the active flags for the picture alone: the hat is off but drawn,
    // Left is on but left out. Off is in neither list, so its own flag keeps it out.
    PictureSubject Picture(PictureFraming framing) const {
        PictureSubject s;
        s.Root = Root;
        s.Shown = {Hat};
        s.Hidden = {Left};
        s.Framing = framing;
        s.Background = {1.f, 0.95f, 0.6f, 1.f};
        return s;
    }
};

// Comparing x and y with w tests the range -1 to 1 without dividing. The w check rejects points
// behind the camera, and depth limits are not tested.
bool Inside(const RenderList& list, const Vector3& world) {
    const Vector4 clip = list.View.ViewProjection * Vector4(world, 1.f);
    return clip.w > 0 && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
}

using PictureComposeTest = EngineFixture;

TEST_F(PictureComposeTest, APictureDrawsWhatItShowsFramedAndNothingElse) {
    Subject subject;
    for (PictureFraming framing : {PictureFraming::ThreeQuarter, PictureFraming::Portrait, PictureFraming::TopDown}) {
        SCOPED_TRACE(static_cast<int>(framing));
        const RenderList list = PictureRenderer::Compose(subject.Picture(framing), 200, 150);
        ASSERT_TRUE(list.HasCamera);
        std::vector<float> reds;
        // The red channel identifies a part, as each has its own value: 0.9 body, 0.2 hat, 0.3
        // Left, 0.4 Off. Sorting keeps the check independent of draw order.
        for (const DrawItem& item : list.Opaque) reds.push_back(item.Color.x);
        std::sort(reds.begin(), reds.end());
        EXPECT_EQ(reds, (std::vector<float>{0.2f, 0.9f})) << "the body and the hat it wears, not the parts left out";
        EXPECT_TRUE(Inside(list, {0, 1.3f, 0})) << "the hat is out of the picture";
        // Whole figures keep their feet; a portrait is cut at the chest.
        EXPECT_EQ(Inside(list, {0, 0.02f, 0}), framing != PictureFraming::Portrait);
        EXPECT_EQ(list.View.ClearColor, (Vector4{1.f, 0.95f, 0.6f, 1.f}));
        EXPECT_EQ(list.Shadows.size(), framing == PictureFraming::ThreeQuarter ? 1u : 0u);
    }
    // Nothing of the world changed to draw it.
    EXPECT_FALSE(subject.Root->ActiveSelf());
    EXPECT_FALSE(subject.Hat->ActiveSelf());
    EXPECT_TRUE(subject.Left->ActiveSelf());
}

TEST_F(PictureComposeTest, PicturesAreAskedForOnlyWhileARendererRunsAndWhatShowsGoesFirst) {
    GameObject* cube = GameObject::Create("Cube");
    // The source receives the text after the slash, so "test/cube" arrives as "cube". An empty
    // result means that it does not know the name, and Describe passes that on.
    ASSERT_TRUE(Pictures::AddSource("test", [cube](std::string_view what) -> std::optional<PictureSubject> {
        if (what != "cube") return std::nullopt;
        PictureSubject s;
        s.Root = cube;
        return s;
    }));
    EXPECT_TRUE(Pictures::Describe("test/cube").has_value());
    EXPECT_FALSE(Pictures::Describe("test/ball").has_value());
    EXPECT_FALSE(Pictures::Describe("nothing/cube").has_value());
    EXPECT_FALSE(Pictures::Describe("cube").has_value());

    // Headless: nothing is asked for, nothing is drawn.
    EXPECT_EQ(Pictures::Find("test/cube", {100, 100}), nullptr);
    EXPECT_EQ(Pictures::Pending(), 0u);

    Pictures::SetRendering(true);
    Pictures::Expect("test/a", {100, 50});
    Pictures::Expect("test/b", {100, 100});
    Pictures::Expect("test/a", {100, 50});  // once
    // Nothing is drawn yet, so Find returns null, but asking marks the picture as showing now.
    // That moves test/b ahead of test/a, although test/a was expected first.
    EXPECT_EQ(Pictures::Find("test/b", {100, 100}), nullptr);
    std::optional<Pictures::Request> first = Pictures::NextRequest(), second = Pictures::NextRequest();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Name, "test/b");
    EXPECT_EQ(second->Name, "test/a");
    // Pictures are drawn at 1.5 times the size asked for: 100 x 50 becomes 150 x 75.
    EXPECT_EQ(second->Width, 150);
    EXPECT_EQ(second->Height, 75);
    EXPECT_FALSE(Pictures::NextRequest());
    // Texture 7 is a made-up id; this test has no GL context and checks just the bookkeeping.
    Pictures::Store("test/a", {7, 150, 75});
    ASSERT_NE(Pictures::Find("test/a", {}), nullptr);
    EXPECT_EQ(Pictures::Find("test/a", {})->Texture, 7u);
    EXPECT_EQ(Pictures::Pending(), 0u) << "a drawn picture is not asked for again";
    EXPECT_EQ(Pictures::TakeAll().size(), 1u);
    Pictures::SetRendering(false);
    Pictures::RemoveSource("test");
    EXPECT_FALSE(Pictures::Describe("test/cube").has_value());
}

using PictureRendererTest = GlSceneFixture;

TEST_F(PictureRendererTest, ThePictureShowsTheSubjectInTheMiddleOnItsBackground) {
    Subject subject;
    // The lambda holds a reference to the local subject, so the source must be removed before this
    // test returns.
    ASSERT_TRUE(Pictures::AddSource("figure", [&subject](std::string_view) -> std::optional<PictureSubject> {
        return subject.Picture(PictureFraming::ThreeQuarter);
    }));
    PictureRenderer pictures;
    // Init comes before Expect because requests count only while a renderer runs, and this test
    // does not turn rendering on itself.
    pictures.Init();
    Pictures::Expect("figure/any", {100, 100});
    EXPECT_EQ(pictures.DrawPending(_renderer, 1.0), 1);
    const PictureTexture* picture = Pictures::Find("figure/any", {});
    ASSERT_NE(picture, nullptr);
    constexpr int Side = 150;
    EXPECT_EQ(picture->Width, Side);
    const std::vector<unsigned char> pixels = PictureRenderer::ReadPixels(*picture);
    ASSERT_EQ(pixels.size(), size_t{Side} * Side * 4);
    auto at = [&](int x, int y) {
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * Side + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    // Row 0 is the bottom of the picture: the body is sampled at row 46, the hat above it at row
    // 117 and the background near the top left corner. Multiplying before dividing matters, since
    // 31 / 100 alone would be 0 in integers.
    const Rgb corner = at(2, Side - 3), body = at(Side / 2, Side * 31 / 100), hat = at(Side / 2, Side * 78 / 100);
    // The background's red of 1 and green of 0.95 come to about 255 and 242, so both limits leave
    // some room.
    EXPECT_GT(corner.R, 230) << corner;
    EXPECT_GT(corner.G, 220) << corner;
    EXPECT_TRUE(Dominant(body, 'r')) << body;
    EXPECT_TRUE(Dominant(hat, 'g')) << hat;
    EXPECT_EQ(pictures.Stats().Drawn, 1);
    // Shut down here, while the fixture's window and its GL context are still open; TearDown
    // closes them.
    pictures.Shutdown();
    EXPECT_EQ(Pictures::Find("figure/any", {}), nullptr) << "the textures went with the renderer";
    Pictures::RemoveSource("figure");
}

}  // namespace
