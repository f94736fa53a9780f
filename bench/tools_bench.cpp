// Four ways of reaching an object's transform for a position write: a component look-up per
// write, the engine's accessor per write, a kept pointer, and a kept pointer behind an accessor.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "tools/DeveloperTests.h"

namespace {

const engine::Vector3 kOrigin{0.0f, 0.0f, 0.0f};

TestTransformSpeed* Subject() {
    engine::World::Reset();
    auto* speed = engine::GameObject::Create("speed")->AddComponent<TestTransformSpeed>();
    speed->myTransform = speed->transform();
    return speed;
}

void BM_TransformByLookUp(benchmark::State& state) {
    TestTransformSpeed* s = Subject();
    for (auto _ : state) s->GetComponent<engine::Transform>()->SetPosition(kOrigin);
    engine::World::Reset();
}
BENCHMARK(BM_TransformByLookUp);

void BM_TransformByAccessor(benchmark::State& state) {
    TestTransformSpeed* s = Subject();
    for (auto _ : state) s->transform()->SetPosition(kOrigin);
    engine::World::Reset();
}
BENCHMARK(BM_TransformByAccessor);

void BM_TransformByKeptField(benchmark::State& state) {
    TestTransformSpeed* s = Subject();
    for (auto _ : state) s->myTransform->SetPosition(kOrigin);
    engine::World::Reset();
}
BENCHMARK(BM_TransformByKeptField);

void BM_TransformByProperty(benchmark::State& state) {
    TestTransformSpeed* s = Subject();
    for (auto _ : state) s->MyTransform()->SetPosition(kOrigin);
    engine::World::Reset();
}
BENCHMARK(BM_TransformByProperty);

}  // namespace
