// Drawing a busy round frame off-screen (SDL's software renderer, the window's default size of
// 540 x 960): the campaign round's scene with its HUD, 50 enemies and 2,000 enemy bullets
// spread over the play field, each frame drawn whole. Reports the median and 99th-percentile
// cost per drawn frame, and beside it the cost of one simulation step of the same scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"

namespace {

// BusyRound rebuilds the scene from a fixed seed, a fixed clock and in-memory preferences, so both
// benchmarks start from the same setup each time they are entered. One then times only drawing and
// the other only stepping. Each keeps one steady-clock sample per iteration, and Report turns the
// samples into two counters. A failed setup skips the benchmark with an error.
constexpr int kBullets = 2000;
constexpr int kEnemies = 50;

bool BusyRound() {
    engine::World::Reset();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Random::InitState(7);
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 10, 0, 0, 0), 0);
    engine::Prefs::UseMemory();
    engine::Screen::SetResolution(540, 960);
    scenes::RegisterGame();
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = 1;
    GameManager::state = GameManager::State::StartGame;
    // This is stored through Prefs, so UseMemory has to come first or the write would go to
    // whichever store was in use before.
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    if (!engine::SceneManager::LoadSceneImmediate("Level")) return false;
    engine::World::StepFrames(120);
    engine::FrameDrawer::SetTagShape("Enemy", engine::SpriteShape::Enemy);
    engine::FrameDrawer::SetTagShape("Ebull", engine::SpriteShape::Bullet);
    auto bulletLook = engine::Sprites::Register("Bench/Bullet", engine::Sprite{"EnemyBullet", {0.15f, 0.3f}});
    auto enemyLook = engine::Sprites::Register("Bench/Enemy", engine::Sprite{"Look3", {0.9f, 0.9f}});
    auto place = [](const char* tag, const engine::SpriteRef& look, int i, int n) {
        engine::GameObject* g = engine::GameObject::Create(tag);
        g->SetTag(tag);
        // Fills rows of 40. With n = 50 there are 50 / 40 + 1 = 2 rows, so i = 45 falls in column
        // 5, row 1 and lands at x = -2.7, y = 0. The + 1 also keeps the divisor above zero when n
        // is under 40.
        const float fx = static_cast<float>(i % 40) / 40.0f, fy = static_cast<float>(i / 40) / static_cast<float>(n / 40 + 1);
        g->transform()->SetPosition({-3.6f + 7.2f * fx, -6.0f + 12.0f * fy, 0.0f});
        // 37 shares no factor with 360, so all 360 whole degrees come up before one repeats; i =
        // 10 gives 370 % 360 = 10.
        g->transform()->SetEulerAngles({0, 0, static_cast<float>(i * 37 % 360)});
        g->AddComponent<engine::SpriteRenderer>()->sprite = look;
    };
    for (int i = 0; i < kBullets; ++i) place("Ebull", bulletLook, i, kBullets);
    for (int i = 0; i < kEnemies; ++i) place("Enemy", enemyLook, i, kEnemies);
    engine::World::Step();
    return true;
}

// Sorts the caller's samples in place, so their time order is lost. With no samples it sets no
// counters.
void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    // Up to 100 samples this picks the largest; 200 samples give index 198, which leaves one above
    // it.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_DrawBusyRoundFrame(benchmark::State& state) {
    if (!BusyRound()) {
        state.SkipWithError("the round did not load");
        return;
    }
    auto image = engine::sdl::OffscreenImage::Create(540, 960);
    if (!image) {
        state.SkipWithError("no off-screen image");
        return;
    }
    engine::FrameDrawer drawer;
    std::vector<double> ms;
    ms.reserve(4096);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        image->Draw(drawer);
        // The clock is read before push_back runs, so storing the sample is not part of it.
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, ms);
}
BENCHMARK(BM_DrawBusyRoundFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same scene's simulation step, for comparison (the extra objects only draw).
void BM_StepBusyRoundFrame(benchmark::State& state) {
    if (!BusyRound()) {
        state.SkipWithError("the round did not load");
        return;
    }
    std::vector<double> ms;
    ms.reserve(4096);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Each step moves the round on, so later samples measure a later moment of play, while the
        // drawing loop never steps the world.
        engine::World::Step();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, ms);
}
BENCHMARK(BM_StepBusyRoundFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
