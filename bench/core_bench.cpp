// One frame of the core loop: many components with Update, many running routines.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
};

// Its routine never ends: each resume adds one tick and suspends again until the next frame.
// Without the co_await the loop would never hand control back.
class Waiter : public engine::Component {
public:
    int ticks = 0;
    engine::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    engine::World::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    engine::World::Step();  // Start runs on the first frame
    for (auto _ : state) engine::World::Step();
    // Items are component updates: 10,000 components over 50 frames count as 500,000, so the rate
    // can be compared across component counts.
    state.SetItemsProcessed(state.iterations() * n);
    engine::World::Reset();
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000);

void BM_FrameWithRunningRoutines(benchmark::State& state) {
    engine::World::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* w = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    }
    // One step outside the timing, so the first frame's start-up work is not in the figure. The
    // routines were already started in the loop above.
    engine::World::Step();
    for (auto _ : state) engine::World::Step();
    state.SetItemsProcessed(state.iterations() * n);
    engine::World::Reset();
}
BENCHMARK(BM_FrameWithRunningRoutines)->Arg(1000);

}  // namespace
