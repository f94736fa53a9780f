// The generated content: the level generator's run time for the whole set, and the cost of a
// round frame during level 160's densest wave beside level 1's (enemies live three seconds each
// before the pilot destroys them, so the wave is as full as it gets).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/LoadLevelDesign.h"
#include "enemies/leveldata/CampaignLevels.h"
#include "enemies/leveldata/LevelDataReader.h"
#include "enemies/leveldata/LevelGenerator.h"
#include "enemies/leveldata/LevelPlan.h"
#include "enemies/rocks/Stone.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "scenes/GameRegistry.h"

namespace {

namespace ld = leveldata;

// The authored designs are read once, before the timed loop, so only GenerateLevels is measured.
// If the document can't be loaded, the list stays empty and the generator still runs.
void BM_GenerateAllLevels(benchmark::State& state) {
    std::vector<LevelDesign> authored;
    if (auto doc = ld::LoadDocument(LoadLevelDesign::kPath)) {
        for (const LevelDesign& d : ld::ReadLevelDesignFile(*doc).records) {
            if (ld::IsAuthoredLevel(d.level)) authored.push_back(d);
        }
    }
    size_t files = 0;
    for (auto _ : state) {
        auto out = ld::GenerateLevels(25, ld::DifficultyCurve{}, authored);
        files = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_GenerateAllLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

// The enemy wave of `level` with the most enemies (1-based).
int DensestWave(int level) {
    // Levels count from 1 and the list from 0, so level 160 is entry 159. A level of 0 would wrap
    // to a huge index.
    const ld::CampaignLevel& l = ld::CampaignLevels()[static_cast<size_t>(level - 1)];
    int best = 1;
    size_t most = 0;
    for (size_t w = 0; w < l.waves.size(); ++w) {
        // Other kinds of wave are skipped but still counted by w, so the result stays the wave's
        // place in the whole level.
        if (l.waves[w].kind != ld::CampaignWave::Kind::Enemies) continue;
        auto doc = ld::LoadDocument("DataEnemy/" + l.waves[w].data);
        const size_t n = doc ? ld::ReadEnemyFile(*doc).records.size() : 0;
        // Strictly greater, so the earliest wave wins a tie: counts of 12, 30 and 30 give wave 2.
        // A file that can't be read counts as 0, and with no enemies at all the answer stays 1.
        if (n > most) {
            most = n;
            best = static_cast<int>(w) + 1;
        }
    }
    return best;
}

// Median frame cost (seconds) while `wave` of `level` plays; 0 when the round failed.
double WaveFrameCost(int level, int wave) {
    // Starts from an empty world with a fixed seed and clock, so the two levels are compared under
    // the same starting conditions.
    engine::World::Reset();
    engine::Random::InitState(7);
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 10, 0, 0, 0), 0);
    engine::Prefs::UseMemory();
    scenes::RegisterGame();
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = level;
    GameManager::difficultLevelCampaign = 0;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, level);
    if (!engine::SceneManager::LoadSceneImmediate("Level")) return 0.0;
    constexpr int kLifeFrames = 180;
    // The frame each enemy was first seen in, keyed by its address; seen is the next frame's copy
    // under construction.
    std::unordered_map<const void*, int> bornAt, seen;
    std::vector<double> costs;
    // Gives up after 54,000 frames, 900 seconds at 60 a second, so a round that stalls can't hang
    // the benchmark.
    for (int frame = 0; frame < 60 * 900 && GameManager::state != GameManager::State::Win; ++frame) {
        LevelManager* lm = LevelManager::Existing();
        if (lm && lm->GetWave() > wave) break;
        seen.clear();
        // A copy, so the list can change while damage is dealt inside the loop.
        auto alive = GameManager::aliveEnemies;
        for (const auto& e : alive) {
            if (!e || e->hp <= 0.0f) continue;
            auto it = bornAt.find(e.get());
            const int born = it != bornAt.end() ? it->second : frame;
            seen.emplace(e.get(), born);
            // An enemy first seen in frame 100 is hit from frame 280 on, in each frame until its
            // hp is gone.
            if (frame - born >= kLifeFrames) e->TakeDamageByLazer(1.0e7f, 100.0f);
        }
        // Stones get no three seconds: they are hit in every frame.
        for (Stone* s : engine::FindObjectsOfType<Stone>()) s->TakeDamageByLaser(1.0e7f);
        // Only enemies alive in this frame carry over. A dead one's entry is dropped, so a later
        // enemy at the same address starts its own count.
        bornAt.swap(seen);
        ItemManager::isInvi = true;
        if (Player* ship = Player::Instance.get()) ship->SetTemperature(Player::TEMPERATURE_DEFAULT);
        const auto t0 = std::chrono::steady_clock::now();
        // Only the step is timed; the kills and bookkeeping above stay out of the cost.
        engine::World::Step();
        const double cost = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The wave number is read after the step, so the frame that moves on to the wave is
        // counted and the one that leaves it is not.
        if (lm && lm->GetWave() == wave) costs.push_back(cost);
    }
    ItemManager::isInvi = false;
    engine::World::Reset();
    if (costs.empty()) return 0.0;
    std::sort(costs.begin(), costs.end());
    return costs[costs.size() / 2];
}

void BM_DensestWaveLevel160VsLevel1(benchmark::State& state) {
    const int w1 = DensestWave(1), w160 = DensestWave(ld::kCampaignLevelCount);
    double first = 0.0, last = 0.0;
    for (auto _ : state) {
        first = WaveFrameCost(1, w1);
        last = WaveFrameCost(ld::kCampaignLevelCount, w160);
        // WaveFrameCost returns 0 when the scene did not load or the wave gave no frames; stopping
        // here also keeps the ratio below from dividing by zero.
        if (first <= 0.0 || last <= 0.0) {
            state.SkipWithError("a densest wave was not reached");
            return;
        }
    }
    state.counters["level1_wave"] = w1;
    state.counters["level160_wave"] = w160;
    state.counters["level1_frame_median_us"] = first * 1e6;
    state.counters["level160_frame_median_us"] = last * 1e6;
    state.counters["ratio_160_to_1"] = last / first;
}
BENCHMARK(BM_DensestWaveLevel160VsLevel1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
