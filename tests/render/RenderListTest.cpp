/*
 * Builds small scenes of real game objects and checks what RenderList makes of them: which meshes
 * are kept, in which order, and with which shadows, outlines, light and fog. Most tests create a
 * camera and some meshes, call Build and read the public lists, so no window or GL context is
 * involved. Other tests cover the ground probe that places shadow blobs, the choice of the current
 * camera and the camera's projection. Objects must be set up before Build, since the tests read
 * the results of that one call.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/PhysicsGroundProbe.h"
#include "engine/render/RenderList.h"
#include "engine/render/SkySettings.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// With the 60 degree vertical view that the projection test confirms, this ratio makes the view
// about 5.13 units wide to either side at distance 5 (5 x tan 30 x 16/9).
constexpr float Aspect = 16.f / 9.f;

// Helpers return the new component, so a test can chain the one setting it is about and leave the
// rest at the defaults.
class RenderListTest : public EngineFixture {
protected:
    // A camera at the origin looking along +Z.
    Camera* MakeCamera(const std::string& name = "Camera", float depth = 0) {
        GameObject* go = GameObject::Create(name);
        auto* cam = go->AddComponent<Camera>();
        cam->Depth = depth;
        return cam;
    }
    MeshRenderer* MakeMesh(const std::string& name, Vector3 position, PrimitiveType type = PrimitiveType::Cube) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->Primitive = type;
        return r;
    }
    // Reduces a draw list to its distances, so a whole order can be compared in one expectation.
    static std::vector<float> Distances(const std::vector<DrawItem>& items) {
        std::vector<float> out;
        for (const auto& i : items) out.push_back(i.Distance);
        return out;
    }
    // One list serves several Build calls within a test, so those tests also show that results of
    // an earlier build do not linger.
    RenderList list;
};

TEST_F(RenderListTest, HeadlessFramesNeverStartVideo) {
    // Checked before anything is made: if something earlier in the process had started video, the
    // same check after the frames would say nothing about them.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    MakeCamera();
    MakeMesh("Box", {0, 0, 5})->CastShadow = true;
    GameObject::Create("Sun")->AddComponent<Light>();
    GameObject::Create("Sky")->AddComponent<SkySettings>();
    MakeMesh("Marked", {1, 0, 5})->gameObject()->AddComponent<Outline>();
    // Five whole frames run with a camera, a shadow caster, a light, a sky and an outline present,
    // so the rendering components get their chance to touch SDL video.
    Step(5);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(RenderListTest, NoCameraDrawsNothing) {
    MakeMesh("Box", {0, 0, 5});
    // The result of Camera::Current() goes in unchecked, as there is no camera in this scene;
    // Build has to accept that and leave an empty list.
    list.Build(Camera::Current(), Aspect);
    EXPECT_FALSE(list.HasCamera);
    EXPECT_EQ(list.DrawCount(), 0u);
}

TEST_F(RenderListTest, CullsWhatLiesOutsideTheView) {
    Camera* cam = MakeCamera();
    // Pulls the far plane in to 50, so the mesh at z = 60 is out by distance alone although it
    // lies straight ahead.
    cam->Far = 50;
    MakeMesh("Ahead", {0, 0, 5});
    MakeMesh("Behind", {0, 0, -5});
    MakeMesh("FarLeft", {-40, 0, 5});
    MakeMesh("BeyondFar", {0, 0, 60});
    // Its centre is outside the view but its edge reaches in: kept.
    MeshRenderer* edge = MakeMesh("Edge", {0, 0, 5});
    // At 30 units wide and centred on x = 14 it spans -1 to 29, while the view ends near x = 5.13
    // at this depth. A test on the centre alone would drop it.
    edge->transform()->SetLocalScale({30, 1, 1});
    edge->transform()->SetPosition({14, 0, 5});
    list.Build(cam, Aspect);
    // Ahead and Edge stay; Behind, FarLeft and BeyondFar make up the three culled.
    EXPECT_EQ(list.Opaque.size(), 2u);
    EXPECT_EQ(list.Culled, 3);
}

TEST_F(RenderListTest, PartsTooSmallToSeeAreLeftOutOnlyWhenTheViewportIsKnown) {
    Camera* cam = MakeCamera();
    // The far plane lies beyond the meshes at 150, so size is the only reason left to drop them.
    cam->Far = 200;
    MakeMesh("Near", {0, 0, 5})->transform()->SetLocalScale({0.02f, 0.02f, 0.02f});  // a few pixels
    MakeMesh("FarSpeck", {0, 0, 150})->transform()->SetLocalScale({0.02f, 0.02f, 0.02f});
    MakeMesh("NoSize", {0, 0, 5})->transform()->SetLocalScale({0, 0, 0});
    MakeMesh("FarWall", {0, 0, 150})->transform()->SetLocalScale({10, 10, 1});
    MeshRenderer* glass = MakeMesh("FarGlass", {0, 0, 150});
    glass->transform()->SetLocalScale({0.02f, 0.02f, 0.02f});
    glass->SetTransparent(0.5f);
    // With 720 pixel rows one unit covers about 125 pixels at distance 5 and about 4.2 at distance
    // 150. The 0.02 cube is thus about 2.5 pixels near by but under a tenth of a pixel far off,
    // and the 10 unit wall still covers about 42.
    list.Build(cam, Aspect, {}, nullptr, 720);
    EXPECT_EQ(list.Opaque.size(), 2u);  // the near part and the far wall
    // FarSpeck and NoSize; the glass is just as small as the speck but is not counted.
    EXPECT_EQ(list.Culled, 2);
    EXPECT_EQ(list.Transparent.size(), 1u) << "blended things are kept (they are few and glow)";
    list.Build(cam, Aspect);
    // Without a viewport height there is no pixel size to judge by, so even the mesh scaled to
    // zero is kept.
    EXPECT_EQ(list.Opaque.size(), 4u);
}

TEST_F(RenderListTest, InactiveAndDisabledRenderersAreLeftOut) {
    Camera* cam = MakeCamera();
    MakeMesh("Shown", {0, 0, 5});
    // Two separate switches are covered: this one turns off the component, the next one the whole
    // object.
    MakeMesh("Off", {0, 0, 6})->SetEnabled(false);
    MakeMesh("Hidden", {0, 0, 7})->gameObject()->SetActive(false);
    list.Build(cam, Aspect);
    EXPECT_EQ(list.Opaque.size(), 1u);
}

TEST_F(RenderListTest, OpaqueFrontToBackTransparentBackToFrontQueuesFirst) {
    Camera* cam = MakeCamera();
    // Meshes are created out of order on purpose, so a list left in creation order would fail. All
    // are cubes, which keeps grouping by shape out of the result.
    MakeMesh("O10", {0, 0, 10});
    MakeMesh("O5", {0, 0, 5});
    // The nearest opaque mesh of all, so only its queue can put it last.
    MakeMesh("Late", {0, 0, 3})->RenderQueue = 2450;
    MakeMesh("T4", {0.5f, 0, 4})->SetTransparent(0.5f);
    MakeMesh("T12", {0.5f, 0, 12})->SetTransparent(0.5f);
    MakeMesh("T8", {0.5f, 0, 8})->SetTransparent(0.5f);
    list.Build(cam, Aspect);
    ASSERT_EQ(list.Opaque.size(), 3u);
    EXPECT_EQ(Distances(list.Opaque)[0], 5.f);
    EXPECT_EQ(Distances(list.Opaque)[1], 10.f);
    EXPECT_EQ(list.Opaque[2].Queue, 2450);  // a later queue draws later, however near
    ASSERT_EQ(list.Transparent.size(), 3u);
    // Blending mixes with what is already drawn, so the farthest has to come first: 12, then 8,
    // then 4.
    EXPECT_GT(list.Transparent[0].Distance, list.Transparent[1].Distance);
    EXPECT_GT(list.Transparent[1].Distance, list.Transparent[2].Distance);
    // The alpha given to SetTransparent reaches the draw item in the colour's fourth component.
    EXPECT_FLOAT_EQ(list.Transparent[0].Color.w, 0.5f);
}

TEST_F(RenderListTest, FullyTransparentIsSkippedAndOpaqueIgnoresAlpha) {
    Camera* cam = MakeCamera();
    // An alpha of zero would change no pixel, so the mesh goes into neither list.
    MakeMesh("Gone", {0, 0, 5})->SetTransparent(0.f);
    MeshRenderer* solid = MakeMesh("Solid", {0, 0, 6});
    solid->Alpha = 0.2f;  // without Transparent the alpha has no effect
    list.Build(cam, Aspect);
    EXPECT_TRUE(list.Transparent.empty());
    ASSERT_EQ(list.Opaque.size(), 1u);
    EXPECT_EQ(list.Opaque[0].Color.w, 1.f);
}

TEST_F(RenderListTest, UnknownPrimitiveIsReportedAndNotDrawn) {
    // Static because the sink lambda captures nothing and could not reach a local; cleared because
    // a static keeps its contents when the test is repeated in one process.
    static std::vector<std::string> errors;
    errors.clear();
    Log::SetSink([](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    Camera* cam = MakeCamera();
    // A value that names no shape, such as a damaged scene might hold.
    MakeMesh("Broken", {0, 0, 5})->Primitive = static_cast<PrimitiveType>(42);
    MakeMesh("Fine", {0, 0, 6});
    list.Build(cam, Aspect);
    // The second build meets the same broken mesh again and must add no second message.
    list.Build(cam, Aspect);
    // Taken off before the assertions: a failing ASSERT leaves the function at once and the sink
    // would stay on for later tests.
    Log::SetSink(nullptr);
    EXPECT_EQ(list.Opaque.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);  // once, not every frame
    EXPECT_NE(errors[0].find("Broken"), std::string::npos);
}

TEST_F(RenderListTest, ShadowBlobsLandOnTheGroundAndFadeWithHeight) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({0, 5, -5});
    cam->transform()->LookAt(Vector3{0, 0, 5});
    MeshRenderer* low = MakeMesh("Low", {-2, 0.5f, 5});
    MeshRenderer* high = MakeMesh("High", {2, 2.5f, 5});
    // Even its underside hangs ShadowReach + 1.5 above the floor, out of reach whether measured
    // from the centre or the bottom.
    MeshRenderer* tooHigh = MakeMesh("TooHigh", {0, RenderList::ShadowReach + 2, 5});
    MeshRenderer* noCast = MakeMesh("NoCast", {0, 0.5f, 8});
    low->CastShadow = high->CastShadow = tooHigh->CastShadow = true;
    noCast->CastShadow = false;
    // No probe is passed, and the blobs are expected on the plane y = 0. Low's cube touches it
    // with its underside, while High's hangs 2 units above.
    list.Build(cam, Aspect);
    ASSERT_EQ(list.Shadows.size(), 2u);
    // The order of the blobs is not part of the rule, so they are told apart by side: Low sits at
    // x = -2, High at x = 2.
    const ShadowBlob& a = list.Shadows[0].Center.x < 0 ? list.Shadows[0] : list.Shadows[1];
    const ShadowBlob& b = list.Shadows[0].Center.x < 0 ? list.Shadows[1] : list.Shadows[0];
    // The wide tolerance leaves room for a blob raised slightly above the ground.
    EXPECT_NEAR(a.Center.y, 0.f, 0.05f);
    EXPECT_NEAR(a.Center.z, 5.f, 1e-4f);
    EXPECT_NEAR(a.Strength, RenderList::ShadowStrength, 1e-4f);  // standing on the ground
    EXPECT_LT(b.Strength, a.Strength);
    EXPECT_GT(b.Radius, a.Radius);  // softer and wider when higher
}

TEST_F(RenderListTest, GroundProbeDecidesWhereBlobsGo) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({0, 5, -5});
    cam->transform()->LookAt(Vector3{0, 0, 5});
    // The cube's underside is at 1.5 - 0.5 = 1, exactly on the table top the probe reports.
    MeshRenderer* onTable = MakeMesh("OnTable", {0, 1.5f, 5});
    MeshRenderer* overHole = MakeMesh("OverHole", {3, 0.5f, 5});
    onTable->CastShadow = overHole->CastShadow = true;
    // A stand-alone probe takes the start point and a reach and returns the ground's height;
    // nullopt means no ground, and then no blob is made. OverHole at x = 3 takes that branch.
    GroundProbe probe = [](const Vector3& from, float) -> std::optional<float> {
        if (from.x > 2) return std::nullopt;  // nothing below
        return 1.f;                           // a table top at y = 1
    };
    list.Build(cam, Aspect, probe);
    ASSERT_EQ(list.Shadows.size(), 1u);
    EXPECT_NEAR(list.Shadows[0].Center.y, 1.f, 0.05f);
}

TEST_F(RenderListTest, OutlineCoversTheObjectAndItsChildrenWhileEnabled) {
    Camera* cam = MakeCamera();
    MeshRenderer* body = MakeMesh("Body", {0, 0, 5});
    MeshRenderer* head = MakeMesh("Head", {0, 1, 5});
    // The outline is put on the body alone; this parent link is what carries it to the head.
    head->transform()->SetParent(body->transform());
    MakeMesh("Other", {2, 0, 5});
    auto* outline = body->gameObject()->AddComponent<Outline>();
    outline->Width = 3;
    list.Build(cam, Aspect);
    int outlined = 0;
    for (const auto& item : list.Opaque) outlined += item.Outlined ? 1 : 0;
    // Body and Head; Other stands beside them with no outline among its parents.
    EXPECT_EQ(outlined, 2);

    outline->SetEnabled(false);
    list.Build(cam, Aspect);
    for (const auto& item : list.Opaque) EXPECT_FALSE(item.Outlined);
}

// A marker and a faint hint on one object, in either order of switching on: the see-through
// marker is the one drawn while it is on, the hint once it is off.
TEST_F(RenderListTest, OfTwoOutlinesOnAnObjectTheSeeThroughOneIsDrawn) {
    Camera* cam = MakeCamera();
    for (bool markerFirst : {true, false}) {
        SCOPED_TRACE(markerFirst ? "marker first" : "hint first");
        GameObject* go = MakeMesh("Item", {0, 0, 5})->gameObject();
        Outline* marker = nullptr;
        Outline* hint = nullptr;
        for (int i = 0; i < 2; ++i) {
            // The comparison picks the slot for each pass. With markerFirst false, pass 0 gives
            // true == false and fills hint, and pass 1 gives false == false and fills marker.
            Outline* o = go->AddComponent<Outline>();
            ((i == 0) == markerFirst ? marker : hint) = o;
        }
        marker->SeeThrough = true;
        marker->Color = {0.5f, 1, 0, 1};
        hint->Color = {1, 1, 0.8f, 0.4f};
        // Makes the hint the wider of the two, so neither width nor order of adding can explain
        // why the marker wins.
        hint->Width = 6;
        list.Build(cam, Aspect);
        ASSERT_EQ(list.Opaque.size(), 1u);
        EXPECT_TRUE(list.Opaque[0].OutlineSeeThrough);
        EXPECT_FLOAT_EQ(list.Opaque[0].OutlineColor.x, 0.5f);

        marker->SetEnabled(false);
        list.Build(cam, Aspect);
        ASSERT_EQ(list.Opaque.size(), 1u);
        EXPECT_TRUE(list.Opaque[0].Outlined);
        EXPECT_FALSE(list.Opaque[0].OutlineSeeThrough);
        // An alpha of 0.4 belongs to the hint alone, which proves that its settings took over and
        // not just the flag.
        EXPECT_FLOAT_EQ(list.Opaque[0].OutlineColor.w, 0.4f);
        // Removed at once, not at the end of a frame, so the second pass again finds a single
        // mesh.
        DestroyImmediate(go);
    }
}

// Goods on one face of a shelf are seen from that side only: behind it, or once the object is
// turned round, they are left out; a part without a side is always kept.
TEST_F(RenderListTest, APartSeenFromOneSideIsLeftOutFromBehind) {
    Camera* cam = MakeCamera();  // at the origin, looking along +Z
    struct Case {
        Vector3 SeenFrom;
        float Yaw;
        bool Drawn;
    } cases[] = {
        {{0, 0, -1}, 0, true},   // its face towards the camera
        {{0, 0, 1}, 0, false},   // its face away
        {{0, 0, 1}, 180, true},  // the same part turned round
        {{1, 0, 0}, 90, true},   // turned a quarter: its +x now faces the camera
        {{-1, 0, 0}, 90, false},
        {{0, 0, 0}, 0, true},  // no side
    };
    // SeenFrom is a direction in the object's own space and turns with it. A yaw of 90 carries +x
    // to -z, which from z = 5 points back at the camera, so {1,0,0} is drawn and {-1,0,0} is not.
    // The zero vector stands for no side.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seen from " << c.SeenFrom.x << "," << c.SeenFrom.z << " yaw " << c.Yaw);
        MeshRenderer* r = MakeMesh("Goods", {0, 0, 5});
        r->SeenFrom = c.SeenFrom;
        r->transform()->SetRotation(Quat::Euler({0, c.Yaw, 0}));
        // An uneven scale, to show that stretching the part does not upset the choice of side.
        r->transform()->SetLocalScale({2, 0.5f, 0.3f});
        list.Build(cam, Aspect);
        EXPECT_EQ(list.Opaque.size(), c.Drawn ? 1u : 0u);
        DestroyImmediate(r->gameObject());
    }
}

TEST_F(RenderListTest, LightSkyAndFogComeFromTheScene) {
    Camera* cam = MakeCamera();
    // Built first with an empty scene, to pin down the values used when no light or sky exists.
    list.Build(cam, Aspect);
    EXPECT_FALSE(list.View.Sky);
    EXPECT_FALSE(list.View.Fog);
    EXPECT_NEAR(glm::length(list.View.LightDirection), 1.f, 1e-4f);  // a default light

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
    auto* light = sun->AddComponent<Light>();
    light->Intensity = 2;
    light->Color = {1, 0.5f, 0.25f, 1};
    auto* sky = GameObject::Create("Sky")->AddComponent<SkySettings>();
    sky->FogStart = 10;
    sky->FogEnd = 5;  // inverted range: no fog, sky still shown
    list.Build(cam, Aspect);
    EXPECT_NEAR(list.View.LightDirection.y, -1.f, 1e-4f);
    // Colour and intensity are multiplied: green is 0.5 x 2 = 1.
    EXPECT_NEAR(list.View.LightColor.y, 1.f, 1e-4f);
    EXPECT_TRUE(list.View.Sky);
    EXPECT_FALSE(list.View.Fog);
    // Only the end changes, to 50 against a start of 10, so the valid range alone switches the fog
    // on.
    sky->FogEnd = 50;
    list.Build(cam, Aspect);
    EXPECT_TRUE(list.View.Fog);
}

TEST_F(RenderListTest, MirroredObjectsAreMarkedAndFlattenedOnesStillDrawn) {
    Camera* cam = MakeCamera();
    MeshRenderer* flat = MakeMesh("Flat", {0, -1, 5}, PrimitiveType::Plane);
    // A zero height makes the scale's determinant 0, which must count neither as mirrored nor as a
    // reason to drop the plane.
    flat->transform()->SetLocalScale({4, 0, 4});
    MeshRenderer* mirrored = MakeMesh("Mirrored", {1, 0, 5});
    // One negative axis reverses the winding of the triangles, and the renderer needs the flag to
    // cull the right side.
    mirrored->transform()->SetLocalScale({-1, 1, 1});
    list.Build(cam, Aspect);
    ASSERT_EQ(list.Opaque.size(), 2u);
    // The cube is the mirrored one and the plane is not, so the flag has to match the shape.
    for (const auto& item : list.Opaque) EXPECT_EQ(item.Mirrored, item.Primitive == PrimitiveType::Cube);
}

TEST_F(RenderListTest, OpaqueMeshesOfOneKindAreGroupedForInstancing) {
    Camera* cam = MakeCamera();
    MakeMesh("Ball", {0, 0, 4}, PrimitiveType::Sphere);
    MakeMesh("Box", {0, 0, 6});
    MakeMesh("Ball2", {0, 0, 8}, PrimitiveType::Sphere);
    MakeMesh("Box2", {0, 0, 3});
    // By distance alone the shapes would alternate: box 3, ball 4, box 6, ball 8. Grouping puts
    // each pair side by side, so one instanced draw can cover it.
    list.Build(cam, Aspect);
    ASSERT_EQ(list.Opaque.size(), 4u);
    EXPECT_EQ(list.Opaque[0].Primitive, list.Opaque[1].Primitive);
    EXPECT_EQ(list.Opaque[2].Primitive, list.Opaque[3].Primitive);
    EXPECT_LT(list.Opaque[0].Distance, list.Opaque[1].Distance);  // nearest first within a kind
}

// Whole draws go nearest first too, by their nearest mesh: the near ball's draw fills the depth
// buffer before the boxes behind it are shaded, though boxes would come first by kind.
TEST_F(RenderListTest, DrawsOfOneKindGoNearestFirstByTheirNearestMesh) {
    Camera* cam = MakeCamera();
    MakeMesh("FarBall", {0, 0, 9}, PrimitiveType::Sphere);
    MakeMesh("Box", {0, 0, 5});
    MakeMesh("NearBall", {0, 0, 2}, PrimitiveType::Sphere);
    MakeMesh("Box2", {0, 0, 6});
    // A cube like the boxes, but its pattern sets it apart as a draw of its own.
    MakeMesh("Floor", {0, -1, 12})->Pattern = SurfacePattern::Planks;
    MakeMesh("Late", {0, 0, 1})->RenderQueue = 2450;  // queues still come first
    list.Build(cam, Aspect);
    ASSERT_EQ(list.Opaque.size(), 6u);
    // The ball draw ranks by its nearest mesh at 2, so its far ball at 9 precedes the boxes at 5
    // and 6. The floor's distance is taken from the list itself and therefore not checked; Late at
    // 1 comes last because of its queue.
    EXPECT_EQ(Distances(list.Opaque), (std::vector<float>{2, 9, 5, 6, list.Opaque[4].Distance, 1}));
    EXPECT_EQ(list.Opaque[0].Primitive, PrimitiveType::Sphere);
    EXPECT_EQ(list.Opaque[1].Primitive, PrimitiveType::Sphere);
    EXPECT_EQ(list.Opaque[4].Pattern, SurfacePattern::Planks);
    EXPECT_EQ(list.Opaque[5].Queue, 2450);
}

TEST_F(RenderListTest, PhysicsProbeFindsTheColliderBelowOrFallsBackToTheFloor) {
    GameObject* table = GameObject::Create("Table");
    table->transform()->SetPosition({0, 0.5f, 5});
    table->AddComponent<BoxCollider>()->Size = {4, 1, 4};  // top at y = 1
    // A caster with its own collider: the ray starts inside it and must not stop there.
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 2.5f, 5});
    box->AddComponent<BoxCollider>();
    // Steps the engine before the probe is used, so that the new colliders are in place.
    Step(2);
    GroundProbe probe = PhysicsGroundProbe();
    // The start at y = 2 is half a unit below the box's centre; the table's top is at 0.5 + 0.5 =
    // 1.
    auto onTable = probe({0, 2, 5}, RenderList::ShadowReach);
    ASSERT_TRUE(onTable.has_value());
    EXPECT_NEAR(*onTable, 1.f, 1e-3f);
    // The table reaches only from x = -2 to 2, so there is no collider below this point and the
    // floor at y = 0 answers.
    auto beside = probe({10, 2, 5}, RenderList::ShadowReach);
    ASSERT_TRUE(beside.has_value());
    EXPECT_EQ(*beside, 0.f);
    // Starts below the floor; with nothing further down there is no ground, and the fallback must
    // not place it above the start.
    EXPECT_FALSE(probe({10, -3, 5}, RenderList::ShadowReach).has_value());
}

// One row of the camera table: settings for A and B, whether B's object is active, and the name of
// the camera that must win.
struct CameraCase {
    const char* Name;
    float DepthA, DepthB;
    bool MainA, MainB;
    bool ActiveB;
    const char* Expected;
    // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes.
    friend void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.Name; }
};

// Adds only the parameter interface, because EngineFixture already brings the test base class and
// TestWithParam would bring it a second time.
class CurrentCameraTest : public EngineFixture, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CurrentCameraTest, HighestDepthThenMainCameraThenLastEnabled) {
    const CameraCase& c = GetParam();
    auto make = [](const char* name, float depth, bool main) {
        GameObject* go = GameObject::Create(name);
        // The main camera is known by this tag alone; the object's name plays no part.
        if (main) go->SetTag("MainCamera");
        go->AddComponent<Camera>()->Depth = depth;
        return go;
    };
    make("A", c.DepthA, c.MainA);
    // B is always made second, so in a full tie it is the one enabled last.
    GameObject* b = make("B", c.DepthB, c.MainB);
    b->SetActive(c.ActiveB);
    ASSERT_NE(Camera::Current(), nullptr);
    EXPECT_EQ(Camera::Current()->gameObject()->Name(), c.Expected);
}

// The last argument turns each case name into part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentCameraTest,
                         ::testing::Values(CameraCase{"HigherDepthWins", 0, 1, true, false, true, "B"},
                                           CameraCase{"LowerDepthLoses", 2, 1, false, true, true, "A"},
                                           CameraCase{"TieGoesToMainCamera", 0, 0, true, false, true, "A"},
                                           CameraCase{"TieWithoutMainGoesToLast", 0, 0, false, false, true, "B"},
                                           CameraCase{"InactiveIsIgnored", 0, 5, false, false, false, "A"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RenderListTest, ProjectionPutsPointsWhereTheCameraLooks) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({0, 0, -10});
    Vector3 centre = cam->WorldToViewportPoint({0, 0, 0}, Aspect);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    // The third component is the distance ahead of the camera in units, not a 0 to 1 value.
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    Vector3 rightUp = cam->WorldToViewportPoint({1, 1, 0}, Aspect);
    EXPECT_GT(rightUp.x, 0.5f);
    EXPECT_GT(rightUp.y, 0.5f);
    // The top edge of the view at distance 10 with a 60 degree field of view.
    float top = 10.f * std::tan(30.f * Mathf::Deg2Rad);
    // 10 x tan 30 is about 5.77, which lands on 1 in viewport terms, where y grows upwards, and on
    // pixel row 0 in screen terms.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, top, 0}, Aspect).y, 1.f, 1e-4f);
    Vector3 screen = cam->WorldToScreenPoint({0, top, 0}, {1280, 720});
    EXPECT_NEAR(screen.y, 0.f, 0.1f);  // pixels count from the top
    // This point is 10 units behind the camera; the negative third component is how a caller can
    // tell.
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -20}, Aspect).z, 0.f);
}

}  // namespace
