/*
 * Checks which objects SightDetector lists in ObjectsInSight, using bare eyes and sphere targets
 * instead of whole characters. Eye sets a range of 12, a 90 degree field and a refresh on every
 * frame; tests change those values before or between steps. Sees searches the list as the last
 * refresh left it, so a frame has to be stepped before its answer means anything.
 */
#include "engine/physics/SphereCollider.h"
#include "game/bots/SightDetector.h"
#include "bots/BotsFixture.h"

class SightDetectorTest : public BotsFixture {
protected:
    SightDetector* Eye(const engine::Vector3& at, float yaw = 0.f) {
        engine::GameObject* go = engine::GameObject::Create("Eye");
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0, yaw, 0});
        auto* s = go->AddComponent<SightDetector>();
        s->Mask = -1;
        s->ViewDistance = 12;
        s->FieldOfView = 90;
        s->RefreshInterval = 0.f;
        return s;
    }
    static engine::GameObject* Target(const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Target");
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->Radius = 0.4f;
        // The sphere is centred 0.9 above the object's position, at body height rather than on the
        // floor.
        c->Center = {0, 0.9f, 0};
        return go;
    }
    static bool Sees(SightDetector* s, engine::GameObject* go) {
        for (auto& r : s->ObjectsInSight)
            if (r.Get() == go) return true;
        return false;
    }
};

// A 90 degree field reaches 45 degrees to either side. The side target is about 6 away, within
// range, but some 85 degrees off axis; the far one is dead ahead but at 14, beyond 12. Each
// therefore fails for one reason only.
TEST_F(SightDetectorTest, SeesOnlyInsideItsConeAndRange) {
    BuildRoom();
    SightDetector* s = Eye({0, 0, 0});
    engine::GameObject* ahead = Target({0, 0, 6});
    engine::GameObject* behind = Target({0, 0, -6});
    engine::GameObject* side = Target({6, 0, 0.5f});
    engine::GameObject* far = Target({0, 0, 14});
    Step(2);
    EXPECT_TRUE(Sees(s, ahead));
    EXPECT_FALSE(Sees(s, behind));
    EXPECT_FALSE(Sees(s, side));
    EXPECT_FALSE(Sees(s, far));
    EXPECT_FALSE(Sees(s, s->gameObject()));
}

TEST_F(SightDetectorTest, AWallHidesWhatStandsBehindIt) {
    BuildRoom(/*innerWall=*/true);  // wall across z = 4, x in [-1.5, 1.5]
    SightDetector* s = Eye({0, 0, 0});
    engine::GameObject* hidden = Target({0, 0, 7});
    // The line to this target crosses z = 4 at x of about 2.9, clear of the wall's edge at 1.5,
    // and lies about 36 degrees off axis, inside the cone.
    engine::GameObject* beside = Target({5, 0, 7});
    Step(2);
    EXPECT_FALSE(Sees(s, hidden));
    EXPECT_FALSE(s->CanSee(hidden));
    EXPECT_TRUE(Sees(s, beside));
    // Another character in between hides nothing.
    Target({5, 0, 3.5f});
    Step(2);
    EXPECT_TRUE(Sees(s, beside));
}

TEST_F(SightDetectorTest, ViewDistanceZeroLeavesTheListEmpty) {
    BuildRoom();
    SightDetector* s = Eye({0, 0, 0});
    Target({0, 0, 3});
    Step(2);
    // Proves the target was seen first, so the empty list afterwards is due to the zero distance.
    ASSERT_FALSE(s->ObjectsInSight.empty());
    s->SetViewDistance(0);
    Step(2);
    EXPECT_TRUE(s->ObjectsInSight.empty());
}

TEST_F(SightDetectorTest, RefreshIntervalIsHonoured) {
    BuildRoom();
    SightDetector* s = Eye({0, 0, 0});
    s->RefreshInterval = 0.5f;
    Step(2);
    ASSERT_TRUE(s->ObjectsInSight.empty());
    engine::GameObject* walkIn = Target({0, 0, 5});
    int framesUntilSeen = 0;
    // The cap of 120 frames ends the loop if the target is never seen; the upper bound below then
    // fails.
    while (!Sees(s, walkIn) && framesUntilSeen < 120) {
        Step();
        ++framesUntilSeen;
    }
    EXPECT_GT(framesUntilSeen, 2) << "not refreshed every frame";
    // At 60 frames a second, 0.5 s is 30 frames, which leaves two to spare.
    EXPECT_LE(framesUntilSeen, 32) << "refreshed within its interval";
    // And every frame when the interval is 0.
    s->RefreshInterval = 0.f;
    Step();
    engine::Destroy(walkIn);
    Step();
    engine::GameObject* second = Target({1, 0, 5});
    Step(2);
    EXPECT_TRUE(Sees(s, second));
}

TEST_F(SightDetectorTest, SeekersLookAllAtOnceFirstThenInTurnsSoNoFrameCastsEveryRay) {
    BuildRoom();
    std::vector<SightDetector*> eyes;
    for (int i = 0; i < 8; ++i) {
        // Eyes stand at x from -4 to 3. The farthest sees the target about 34 degrees off axis at
        // 7.2 units, so all eight have it in view and a missing entry can only mean no refresh.
        eyes.push_back(Eye({static_cast<float>(i) - 4.f, 0, 0}));
        eyes.back()->RefreshInterval = 0.2f;
    }
    engine::GameObject* target = Target({0, 0, 6});
    Step();
    for (SightDetector* s : eyes) EXPECT_TRUE(Sees(s, target)) << "the first look is at once";
    // From then on a detector refreshes when its list is rebuilt; count who does, frame by frame.
    int most = 0, total = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Emptying the lists before each step makes a refilled one proof of a refresh in that very
        // frame.
        for (SightDetector* s : eyes) s->ObjectsInSight.clear();
        Step();
        int refreshed = 0;
        for (SightDetector* s : eyes) refreshed += Sees(s, target) ? 1 : 0;
        most = std::max(most, refreshed);
        total += refreshed;
    }
    // Eight detectors shared over four turns gives two per frame.
    EXPECT_LE(most, 2) << "eight detectors in four turns";
    // Sixty frames are one second, room for about five looks each at 0.2 s; asking for four, 32 in
    // total, leaves slack for where the turns fall.
    EXPECT_GE(total, 8 * 4) << "each still looks every 0.2 s";
}
