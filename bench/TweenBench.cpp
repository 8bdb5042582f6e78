#include <benchmark/benchmark.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/World.h"
#include "engine/tween/detail/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int Count = 1000;
constexpr float Frame = 1.f / 60.f;

// One frame of 1,000 running tweens: a third moving, a third scaling (yoyo), a third turning
// through full turns, each on its own object, with a mix of eases.
void BM_Update1000TransformTweens(benchmark::State& state) {
    PlayerLoop::ResetForTests();
    Tweens::KillAll();
    const Ease eases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce, Ease::Linear};
    for (int i = 0; i < Count; ++i) {
        Transform* t = GameObject::Create("T")->transform();
        Tween tween;
        switch (i % 3) {
            case 0:
                tween = Tweens::Move(t, {10, 0, 5}, 2.f);
                break;
            case 1:
                tween = Tweens::Scale(t, 1.1f, 0.3f);
                break;
            default:
                tween = Tweens::Rotate(t, {0, 2520 + 45, 0}, 4.5f, RotateMode::FastBeyond360);
                break;
        }
        tween.SetLoops(-1, LoopType::Yoyo).SetEase(eases[i % 5]);
    }
    TweenManager::Update(Frame, Frame);
    for (auto _ : state) TweenManager::Update(Frame, Frame);
    state.SetItemsProcessed(state.iterations() * Count);
    Tweens::KillAll();
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_Update1000TransformTweens)->Unit(benchmark::kMicrosecond);

// The same with getter/setter tweens on plain numbers eased by a curve (fades, fills, bars).
void BM_Update1000ValueTweens(benchmark::State& state) {
    Tweens::KillAll();
    std::vector<float> values(Count, 0.f);
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    curve.AddKey({0.5f, 0.8f, 1, 1});
    for (int i = 0; i < Count; ++i) {
        float* v = &values[i];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f).SetEase(curve).SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager::Update(Frame, Frame);
    for (auto _ : state) TweenManager::Update(Frame, Frame);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * Count);
    Tweens::KillAll();
}
BENCHMARK(BM_Update1000ValueTweens)->Unit(benchmark::kMicrosecond);

// 1,000 animators advancing their states, with a damped float set on each, as the locomotion
// driver does every frame.
void BM_Tick1000Animators(benchmark::State& state) {
    PlayerLoop::ResetForTests();
    std::vector<Animator*> animators;
    for (int i = 0; i < Count; ++i) {
        auto* a = GameObject::Create("Bot")->AddComponent<Animator>();
        a->AddState("Idle").AddState("Walk").AddState("Run").AddParameter("Forward", AnimatorParameterType::Float);
        a->Play("Walk");
        animators.push_back(a);
    }
    float target = 0;
    for (auto _ : state) {
        target = 1.f - target;
        for (Animator* a : animators) {
            a->SetFloat("Forward", target, 0.1f, Frame);
            a->Tick(Frame);
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
    PlayerLoop::ResetForTests();
}
BENCHMARK(BM_Tick1000Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
