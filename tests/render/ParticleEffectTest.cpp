/*
 * Checks particle effects in two ways. The shape tests call Emit on a bare effect with a chosen
 * time, so no scene or clock is involved. The scene test lets steps advance the effect's own time
 * and reads the outcome from a render list rebuilt after each change, which also shows that
 * switching the object on restarts the play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderList.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Distance is measured from the origin, where a bare effect is centred; an empty list gives 0.
float Farthest(const std::vector<ParticleEffect::Particle>& ps) {
    float d = 0;
    for (const auto& p : ps) d = std::max(d, glm::length(p.Position));
    return d;
}

TEST(ParticleEffectShapes, EveryShapeDrawsShortLivedOrLoopingParticles) {
    // Relies on Ring being the last shape and the values running from 0 without gaps; a shape
    // added after Ring would go untested.
    for (int shape = 0; shape <= static_cast<int>(ParticleShape::Ring); ++shape) {
        ParticleEffect e;
        e.Shape = static_cast<ParticleShape>(shape);
        e.Count = 8;
        e.Duration = 1.f;
        std::vector<ParticleEffect::Particle> early, late, over;
        e.Emit(0.3f, early);
        e.Emit(0.8f, late);
        e.Emit(1.2f, over);
        EXPECT_FALSE(early.empty()) << "shape " << shape;
        EXPECT_TRUE(over.empty()) << "shape " << shape << " draws after its play is over";
        for (const auto& p : early) {
            EXPECT_GT(p.Color.w, 0.f);
            EXPECT_LE(p.Color.w, 1.f);
            EXPECT_TRUE(std::isfinite(p.Position.x) && std::isfinite(p.Position.y));
        }
        // With a Duration of 1 s, 1.3 s lies past the end, so particles here can come only from
        // looping.
        e.Loop = true;
        over.clear();
        e.Emit(1.3f, over);
        EXPECT_FALSE(over.empty()) << "shape " << shape << " stops although it loops";
    }
}

TEST(ParticleEffectShapes, BurstFliesOutAndFades) {
    ParticleEffect e;
    e.Shape = ParticleShape::Burst;
    e.Count = 12;
    e.Radius = 1.5f;
    e.EndColor = {1, 1, 1, 0};
    std::vector<ParticleEffect::Particle> start, mid, end;
    e.Emit(0.02f, start);
    e.Emit(0.4f, mid);
    e.Emit(0.95f, end);
    EXPECT_EQ(start.size(), 13u);  // the flash and the sparks
    EXPECT_GT(Farthest(mid), Farthest(start) + 0.5f);
    EXPECT_LT(end.back().Color.w, start.back().Color.w * 0.2f);
    // Counts past the cap are held to it.
    e.Count = 100000;
    std::vector<ParticleEffect::Particle> capped;
    e.Emit(0.1f, capped);
    // The extra one is the flash, which comes on top of the capped sparks.
    EXPECT_LE(capped.size(), static_cast<size_t>(ParticleEffect::MaxCount + 1));
}

class ParticleEffectSceneTest : public EngineFixture {};

TEST_F(ParticleEffectSceneTest, ActivatingTheObjectReplaysTheEffectInTheRenderList) {
    auto* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 1, -6});
    cam->AddComponent<Camera>();
    GameObject* fx = GameObject::Create("Puff");
    auto* effect = fx->AddComponent<ParticleEffect>();
    effect->Shape = ParticleShape::Puff;
    effect->Count = 6;
    effect->Duration = 1.5f;
    fx->SetActive(false);
    Step(1);

    RenderList list;
    list.Build(Camera::Current(), 16.f / 9.f);
    EXPECT_EQ(list.Particles, 0) << "an inactive effect draws nothing";

    fx->SetActive(true);
    // 30 steps are 0.5 s, inside the 1.5 s play; the 90 further steps below bring it to 2 s.
    Step(30);
    list.Build(Camera::Current(), 16.f / 9.f);
    EXPECT_GT(list.Particles, 0);
    for (const DrawItem& item : list.Transparent) EXPECT_TRUE(item.Transparent);
    EXPECT_TRUE(list.Opaque.empty());

    Step(90);  // 2 s in: over
    list.Build(Camera::Current(), 16.f / 9.f);
    EXPECT_EQ(list.Particles, 0);

    // The game shows the effect again by switching it off and on: it plays from the start.
    fx->SetActive(false);
    fx->SetActive(true);
    // No step runs between switching on and this check, so activation itself must reset the time,
    // which stood past 1.5 s.
    EXPECT_LT(effect->Elapsed(), 0.01f);
    Step(3);
    list.Build(Camera::Current(), 16.f / 9.f);
    EXPECT_GT(list.Particles, 0);
}

}  // namespace
