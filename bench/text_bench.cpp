// Reading a label's shown text past its rich-text tags, for ordinary markup and for markup that
// is all '<' with no tag in it. Both should grow linearly with the text's length.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace {

engine::Text* MakeLabel(std::string text) {
    engine::World::Reset();
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    return label;
}

// "<b>ab</b><color=#fff>cd</color>" repeated to the length asked for.
void BM_TextShownWithTags(benchmark::State& state) {
    const std::string unit = "<b>ab</b><color=#fff>cd</color>";
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0))) text += unit;
    auto* label = MakeLabel(text);
    for (auto _ : state) benchmark::DoNotOptimize(label->visibleText());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_TextShownWithTags)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

// Every byte a '<' and the only '>' at the end: each '<' is a would-be tag start.
void BM_TextShownOpensThenOneClose(benchmark::State& state) {
    std::string text(static_cast<size_t>(state.range(0)), '<');
    text.back() = '>';
    auto* label = MakeLabel(text);
    for (auto _ : state) benchmark::DoNotOptimize(label->preferredWidth());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_TextShownOpensThenOneClose)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

// '<' and no '>' anywhere.
void BM_TextShownOpensOnly(benchmark::State& state) {
    auto* label = MakeLabel(std::string(static_cast<size_t>(state.range(0)), '<'));
    for (auto _ : state) benchmark::DoNotOptimize(label->visibleText());
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_TextShownOpensOnly)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

}  // namespace
