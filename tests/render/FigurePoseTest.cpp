/*
 * Checks how animator states and movement become the drawn pose of a figure built from simple
 * parts. The first tests ask for poses and state matches directly, without a scene. The others
 * build a small figure, play states or move it, and read the drawn result from the poser's
 * matrices, which leave the real transforms alone. A rig links state names to actions and faces,
 * and names the parts used as eyes, mouths and disguise; without one the figure just stands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FigurePose.h"
#include "engine/render/FigurePoser.h"
#include "engine/render/FigureRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A quarter turn in radians. It serves both as the lean of a figure lying flat and as a gait
// phase.
constexpr float HalfPi = 1.5707963f;

// With the default length of one second, t is also the share of the state played: 0 is its start
// and 1 its end. The default speed of 0 keeps the gait out of the pose.
FigurePose PoseAt(FigureAction action, float t, float length = 1.f, float speed = 0.f, float phase = 0.f) {
    FigureMotion m;
    m.Action = action;
    m.StateTime = t;
    m.StateLength = length;
    m.Speed = speed;
    m.GaitPhase = phase;
    return FigurePose::For(m);
}

// One moment of an action and the condition its pose must meet. A condition rather than a full
// pose lets the fine detail of an animation change without breaking the test.
struct StateCase {
    FigureAction Action;
    float Time;
    std::function<bool(const FigurePose&)> Holds;
    const char* What;
};

TEST(FigurePoseTest, EachAnimatorStateHasItsOwnPose) {
    const StateCase cases[] = {
        {FigureAction::FallOver, 0.f, [](const FigurePose& p) { return std::abs(p.BodyLean) < 0.01f; }, "starts upright"},
        {FigureAction::FallOver, 1.f, [](const FigurePose& p) { return std::abs(p.BodyLean + HalfPi) < 0.01f; },
         "ends on its back"},
        {FigureAction::LieStill, 0.f, [](const FigurePose& p) { return std::abs(p.BodyLean + HalfPi) < 0.01f; },
         "lies from the start"},
        {FigureAction::GetUp, 0.f, [](const FigurePose& p) { return p.BodyLean < -1.5f; }, "rises from lying"},
        {FigureAction::GetUp, 1.f, [](const FigurePose& p) { return std::abs(p.BodyLean) < 0.01f; }, "ends standing"},
        {FigureAction::Reach, 0.5f, [](const FigurePose& p) { return p.ArmSwingL > 1.f && p.ArmSwingR > 1.f; },
         "reaches forward"},
        {FigureAction::Dance, 0.3f, [](const FigurePose& p) { return p.ArmRaiseL > 1.5f && p.ArmRaiseR > 1.5f; }, "arms up"},
        {FigureAction::Cheer, 0.2f, [](const FigurePose& p) { return p.BodyLift > 0.05f && p.ArmRaiseL > 2.f; },
         "hops, arms up"},
        {FigureAction::Sob, 0.4f, [](const FigurePose& p) { return p.HeadNod > 0.3f && p.ArmSwingL > 1.5f; },
         "hands at the face"},
        {FigureAction::Stand, 0.7f,
         [](const FigurePose& p) { return std::abs(p.LegSwingL) < 0.05f && std::abs(p.BodyLean) < 0.05f; }, "stands"},
    };
    for (const StateCase& c : cases)
        EXPECT_TRUE(c.Holds(PoseAt(c.Action, c.Time))) << static_cast<int>(c.Action) << " at " << c.Time << ": " << c.What;

    // A dance moves: the body turns one way, then the other.
    float turn1 = PoseAt(FigureAction::Dance, 0.2f).BodyTurn, turn2 = PoseAt(FigureAction::Dance, 0.65f).BodyTurn;
    // The product is negative only when the two turns have opposite signs; a dance that stood
    // still would give zero and fail.
    EXPECT_LT(turn1 * turn2, 0.f);
}

TEST(FigurePoseTest, GaitSwingsLimbsInOppositionAndGrowsWithSpeed) {
    const float quarter = HalfPi;  // the phase of the widest stride
    FigurePose walk = PoseAt(FigureAction::Stand, 0.f, 1.f, 1.5f, quarter);
    FigurePose run = PoseAt(FigureAction::RunInPlace, 0.f, 1.f, 6.f, quarter);
    for (const FigurePose* p : {&walk, &run}) {
        EXPECT_GT(std::abs(p->LegSwingL), 0.1f);
        // Left and right must mirror each other exactly, not just point opposite ways, so neither
        // side takes longer strides.
        EXPECT_FLOAT_EQ(p->LegSwingL, -p->LegSwingR);
        EXPECT_FLOAT_EQ(p->ArmSwingL, -p->ArmSwingR);
        EXPECT_LT(p->ArmSwingL * p->LegSwingL, 0.f) << "each arm swings against its own side's leg";
    }
    // Both poses use the same phase, so the difference comes from the speed and action, not from
    // the moment in the stride.
    EXPECT_GT(std::abs(run.LegSwingL), std::abs(walk.LegSwingL));
    EXPECT_GT(run.BodyLean, walk.BodyLean);
    // A figure running in place that does not move runs on the spot; a standing one stands.
    EXPECT_GT(std::abs(PoseAt(FigureAction::RunInPlace, 0.15f).LegSwingL), 0.3f);
    EXPECT_LT(std::abs(PoseAt(FigureAction::Stand, 0.15f).LegSwingL), 0.05f);
}

TEST(FigureRigTest, StatesMatchByNameOrPrefixAndTheFirstMatchWins) {
    FigureRig rig;
    // The flag allows a match by prefix: "Cry" also takes "Cry2", while "Die" without it leaves
    // "Dies" to the entry after it.
    rig.States = {{"Cry", true, FigureAction::Sob, FigureFace::Sad},
                  {"Die", false, FigureAction::FallOver, FigureFace::Sad},
                  {"Dies", false, FigureAction::Cheer, FigureFace::Happy}};
    struct Case {
        const char* State;
        const FigureStatePose* Expected;
    };
    // The expected results are addresses inside rig.States, so the list must not grow or be
    // replaced once this table is built. "Di" is shorter than any name and "cry" differs in case,
    // so neither matches.
    const Case cases[] = {{"Cry", &rig.States[0]}, {"Cry2", &rig.States[0]}, {"Die", &rig.States[1]}, {"Dies", &rig.States[2]}, {"Di", nullptr}, {"cry", nullptr}, {"", nullptr}};
    for (const Case& c : cases) EXPECT_EQ(rig.Find(c.State), c.Expected) << c.State;
}

// A little figure: Body holding Torso, Head (with an eye) and the left arm and leg.
class FigurePoserTest : public EngineFixture {
protected:
    // The camera must exist before anything is drawn, because DrawnCentre builds its list from the
    // current one. The rig is left out here so that a test can also run without it.
    void SetUp() override {
        EngineFixture::SetUp();
        auto* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 1, -6});
        cam->AddComponent<Camera>();
        figure = GameObject::Create("Figure");
        anim = figure->AddComponent<Animator>();
        anim->AddState("Idle", 0, 1.f).AddState("Die", 0, 1.f, false).AddState("Dance", 0, 1.f);
        // Body has no mesh of its own; it only groups the parts, so it never appears in the render
        // list.
        GameObject* body = Part("Body", figure, {0, 0, 0}, {1, 1, 1}, false);
        Part("Torso", body, {0, 0.9f, 0}, {0.5f, 0.4f, 0.3f});
        head = Part("Head", body, {0, 1.6f, 0}, {0.4f, 0.4f, 0.4f});
        // Its place and size are in the head's space, which is scaled by 0.4: the eye sits 0.18 in
        // front of the head's centre and is 0.08 high in the world.
        eye = Part("Eye", head, {0.2f, 0.1f, 0.45f}, {0.2f, 0.2f, 0.2f});
        arm = Part("ArmL", body, {-0.35f, 0.95f, 0}, {0.15f, 0.3f, 0.15f});
        leg = Part("LegL", body, {-0.12f, 0.35f, 0}, {0.18f, 0.35f, 0.18f});
        prop = Part("Crate", nullptr, {2, 0.5f, 0}, {1, 1, 1});
        Step(1);
    }
    // The parent is set first, so that pos and scale are then given in its space. Without a parent
    // they are world values.
    GameObject* Part(const char* name, GameObject* parent, Vector3 pos, Vector3 scale, bool mesh = true) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalScale(scale);
        if (mesh) go->AddComponent<MeshRenderer>()->Primitive = PrimitiveType::Capsule;
        return go;
    }
    // Where the renderer draws the part's centre this frame.
    Vector3 DrawnCentre(GameObject* part) {
        // The poser is updated before the list is built, since the list takes its matrices from
        // it.
        poser.Update();
        list.Build(Camera::Current(), 16.f / 9.f, {}, &poser);
        // Items are recognised by their matrix, which must equal the poser's exactly. The centre
        // is that matrix's last column. Two parts with the same matrix could not be told apart.
        for (const DrawItem& item : list.Opaque)
            if (item.Model == poser.ModelMatrix(*part->GetComponent<MeshRenderer>())) return Vector3(item.Model[3]);
        ADD_FAILURE() << part->Name() << " not drawn";
        return {};
    }

    // The figure's rig: dying falls over, dancing looks happy; the eye blinks, two mouths.
    FigureRig* Rig() {
        // Call this before reading any drawn result that depends on the rig. The poser is cleared
        // last, once the rig is complete.
        auto* rig = figure->AddComponent<FigureRig>();
        rig->States = {{"Die", false, FigureAction::FallOver, FigureFace::Sad},
                       {"Dance", false, FigureAction::Dance, FigureFace::Happy}};
        rig->Eyes = {"Eye"};
        // The mouths and the box are created only by the test that needs them, so other tests run
        // with a rig that names parts the figure does not have.
        rig->Mouths = {{FigureFace::Calm, "MouthCalm"}, {FigureFace::Happy, "MouthHappy"}};
        rig->Disguise = "Box";
        poser.Clear();
        return rig;
    }
    // Drawn height of the part's mesh this frame (0: hidden).
    float DrawnHeight(GameObject* part) {
        poser.Update();
        // The length of the matrix's second column is the mesh's scale along its own y axis, so it
        // stays the same when the part is tilted.
        return glm::length(Vector3(poser.ModelMatrix(*part->GetComponent<MeshRenderer>())[1]));
    }

    GameObject *figure, *head, *eye, *arm, *leg, *prop;
    Animator* anim;
    // Each test gets a new fixture object, so no pose or blink carries over from the test before.
    FigurePoser poser;
    RenderList list;
};

TEST_F(FigurePoserTest, ADyingFigureIsDrawnLyingWhileItsTransformsStayPut) {
    Rig();
    Vector3 restHead = DrawnCentre(head);
    EXPECT_NEAR(restHead.y, 1.6f, 0.1f);
    anim->Play("Die");
    // At 60 frames a second this is about 1.17 s, and the state lasts 1 s.
    Step(70);  // past the state's length
    Vector3 headNow = DrawnCentre(head);
    Vector3 eyeNow = DrawnCentre(eye);
    // Falling back by a quarter turn changes height into distance behind the feet: a head 1.6 up
    // ends about 1.6 back, close to the ground.
    EXPECT_LT(headNow.y, 0.5f) << "the head lies near the ground";
    EXPECT_LT(headNow.z, -1.f) << "fallen on its back, behind the feet";
    // On its back the figure faces up, so the eye's 0.18 in front of the head becomes about 0.18
    // above it.
    EXPECT_LT(std::abs(eyeNow.y - headNow.y), 0.3f) << "the eye goes with the head";
    // Game logic sees the rest pose.
    EXPECT_NEAR(head->transform()->Position().y, 1.6f, 1e-5f);
    // Meshes outside any animated figure are drawn where they are.
    EXPECT_EQ(DrawnCentre(prop), prop->transform()->Position());
}

TEST_F(FigurePoserTest, AWalkingFigureSwingsItsLimbsFromShoulderAndHip) {
    // Measured while the figure stands at the origin, so they compare directly with the later
    // positions taken relative to it.
    Vector3 restArm = DrawnCentre(arm), restLeg = DrawnCentre(leg);
    float widest = 0.f;
    for (int i = 0; i < 40; ++i) {
        figure->transform()->SetPosition({0, 0, 0.05f * static_cast<float>(i + 1)});  // 3 m/s
        Step(1);
        Vector3 a = DrawnCentre(arm) - figure->transform()->Position();
        Vector3 l = DrawnCentre(leg) - figure->transform()->Position();
        // The widest swing over all frames counts, since on a single frame the leg may just be
        // passing its rest position.
        widest = std::max(widest, std::abs(l.z - restLeg.z));
        // The shoulder stays on the body: the arm's top end keeps its place while it swings.
        Vector3 shoulder = Vector3(poser.ModelMatrix(*arm->GetComponent<MeshRenderer>()) * Vector4(0, 1, 0, 1)) -
                           figure->transform()->Position();
        // An arm hanging at rest is straight below its shoulder, so the two share the same x, here
        // -0.35. The figure walks along z, which leaves x free of its movement.
        EXPECT_NEAR(shoulder.x, restArm.x, 0.05f);
        (void)a;
    }
    EXPECT_GT(widest, 0.08f) << "the leg swings forward and back";
}

TEST_F(FigurePoserTest, WithoutARigEveryStateIsStanding) {
    Vector3 restHead = DrawnCentre(head);
    // The same state and time as in the dying test; only the rig is missing.
    anim->Play("Die");
    Step(70);
    EXPECT_NEAR(DrawnCentre(head).y, restHead.y, 0.1f) << "the engine knows no state by name";
    EXPECT_EQ(poser.FaceOf(*anim), FigureFace::Calm);
}

TEST_F(FigurePoserTest, TheRigPicksTheMouthOfTheStateAndTheEyesBlink) {
    // Both mouths sit in the same place on the head, so exactly one of them should be drawn at a
    // time.
    GameObject* calm = Part("MouthCalm", head, {0, -0.15f, 0.45f}, {0.2f, 0.05f, 0.05f});
    GameObject* happy = Part("MouthHappy", head, {0, -0.15f, 0.45f}, {0.25f, 0.12f, 0.05f});
    GameObject* box = Part("Box", figure, {0, 0.6f, 0}, {1, 1, 1});
    Rig();
    Step(1);
    EXPECT_GT(DrawnHeight(calm), 0.01f);
    // A hidden part is scaled to exactly zero, so no tolerance is needed.
    EXPECT_EQ(DrawnHeight(happy), 0.f);
    anim->Play("Dance");
    Step(2);
    EXPECT_EQ(DrawnHeight(calm), 0.f);
    // The happy mouth is 0.12 high in a head scaled by 0.4, which gives 0.048; the calm one comes
    // to 0.02.
    EXPECT_GT(DrawnHeight(happy), 0.04f);
    EXPECT_EQ(poser.FaceOf(*anim), FigureFace::Happy);

    // Over a few seconds the eye shuts briefly, and is open most of the time.
    const float open = 0.2f * 0.4f;  // the eye's height in the world
    int shut = 0, frames = 0;
    for (; frames < 300; ++frames) {
        Step(1);
        float h = DrawnHeight(eye);
        // The drawn eye must agree with the poser's own answer on every frame: under 0.04 when
        // shut, otherwise its full 0.08 with nothing in between.
        if (poser.EyesShut(*anim)) {
            ++shut;
            EXPECT_LT(h, open * 0.5f);
        } else {
            EXPECT_NEAR(h, open, 1e-3f);
        }
    }
    EXPECT_GT(shut, 0);
    // 300 frames are 5 s, and fewer than 60 of them may have the eye shut.
    EXPECT_LT(shut, frames / 5);

    // The disguise named by the rig waddles while the figure walks.
    Matrix4x4 rest = poser.ModelMatrix(*box->GetComponent<MeshRenderer>());
    bool moved = false;
    for (int i = 0; i < 30 && !moved; ++i) {
        figure->transform()->SetPosition({0, 0, 0.05f * static_cast<float>(i + 1)});
        Step(1);
        poser.Update();
        Matrix4x4 now = poser.ModelMatrix(*box->GetComponent<MeshRenderer>());
        // Taking away the figure's position and the box's rest place leaves only the waddle
        // itself.
        Vector3 offset = Vector3(now[3]) - figure->transform()->Position() - (Vector3(rest[3]) - Vector3{0, 0, 0});
        // Either a bob up or down or a sideways roll is enough. The roll shows as a y part in the
        // box's own x axis, which is zero while it stands level.
        moved = std::abs(offset.y) > 0.01f || std::abs(now[0][1]) > 0.01f;
    }
    EXPECT_TRUE(moved);
}

}  // namespace
