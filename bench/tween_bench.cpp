// One frame of the tween library with many live tweens.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tweening.h"

namespace {

namespace tw = engine::tween;

void Reset() {
    engine::World::Reset();
    engine::Random::InitState(12345);
}

// 10,000 move tweens that never end (yoyo for ever), each on its own object.
void SetUpMoves(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Transform* t = engine::GameObject::Create("mover")->transform();
        const float x = static_cast<float>(i % 100);
        tw::DOMove(t, {x, 5.0f, 0.0f}, 1.0f + 0.001f * static_cast<float>(i % 7)).SetLoops(-1, tw::LoopType::Yoyo);
    }
}

// The tween phase alone.
void BM_TweenUpdateMoves(benchmark::State& state) {
    Reset();
    const int n = static_cast<int>(state.range(0));
    SetUpMoves(n);
    tw::UpdateTweens(1.0f / 60.0f, 1.0f / 60.0f);  // every tween has read its start values
    for (auto _ : state) tw::UpdateTweens(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    Reset();
}
BENCHMARK(BM_TweenUpdateMoves)->Arg(10000);

// A whole world frame with the same tweens (includes the core loop over the objects).
void BM_WorldFrameWithMoves(benchmark::State& state) {
    Reset();
    const int n = static_cast<int>(state.range(0));
    SetUpMoves(n);
    engine::World::Step();
    for (auto _ : state) engine::World::Step();
    state.SetItemsProcessed(state.iterations() * n);
    Reset();
}
BENCHMARK(BM_WorldFrameWithMoves)->Arg(10000);

// Sequences with callbacks and path tweens, which walk more of the library per tween.
void BM_TweenUpdatePathsInSequences(benchmark::State& state) {
    Reset();
    const int n = static_cast<int>(state.range(0));
    const engine::Vector3 points[] = {{1, 2, 0}, {3, -1, 0}, {-2, -3, 0}, {0, 4, 0}};
    int calls = 0;
    for (int i = 0; i < n; ++i) {
        engine::Transform* t = engine::GameObject::Create("flyer")->transform();
        tw::Sequence s = tw::DOSequence();
        s.Append(tw::DOPath(t, points, 2.0f, tw::PathType::CatmullRom).SetEase(tw::Ease::Linear))
            .AppendCallback([&calls] { ++calls; })
            .Append(tw::DOScale(t, 1.5f, 0.5f));
        s.SetLoops(-1);
    }
    tw::UpdateTweens(1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state) tw::UpdateTweens(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * n);
    Reset();
}
BENCHMARK(BM_TweenUpdatePathsInSequences)->Arg(2000);

}  // namespace
