// What a round costs with the game's looks and sound: the campaign round (and a boss fight)
// stepped and drawn off-screen at the window's size with the drawings, starfield and panels on,
// and a frame's worth of the synthesised sound mixed (music and effects). Reports the CPU time of
// a whole frame as a share of one core at 60 frames a second, its 99th percentile, the atlas
// painting at start, and the process's resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BossFight.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioOutput.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Looks.h"
#include "engine/render/sdl/SdlPainter.h"
#include "framework/art/LookTable.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundSet.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"

namespace {

constexpr int kW = 540, kH = 960;
constexpr int kDeviceRate = 44100;

double ResidentMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == field) {
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
        std::getline(in, key);
    }
    return 0.0;
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Prepare() {
    engine::World::Reset();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Random::InitState(7);
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 10, 0, 0, 0), 0);
    engine::Prefs::UseMemory();
    engine::Screen::SetResolution(kW, kH);
    scenes::RegisterGame();
    art::InstallLooks();
    engine::AudioOutput::Open(kDeviceRate);
    sound_set::Install();
}

bool CampaignRound() {
    Prepare();
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = 1;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    if (!engine::SceneManager::LoadSceneImmediate("Level")) return false;
    ItemManager::isInvi = true;
    engine::World::StepFrames(60);
    return true;
}

// Frames as the window runs them: a step, a drawing, and the device's share of samples.
void RunFrames(benchmark::State& state) {
    auto image = engine::sdl::OffscreenImage::Create(kW, kH);
    if (!image) {
        state.SkipWithError("no off-screen image");
        return;
    }
    engine::FrameDrawer drawer;
    std::vector<int16_t> samples(kDeviceRate / 60);
    if (SoundManager* s = SoundManager::Instance()) s->PlayMusic(GAMESTATE::MUSIC_GAMEPLAY1, true);
    std::vector<double> ms;
    ms.reserve(8192);
    const double cpu0 = CpuSeconds();
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::World::Step();
        image->Draw(drawer);
        engine::AudioOutput::Mix(samples.data(), static_cast<int>(samples.size()));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++frames;
    }
    const double cpuPerFrame = (CpuSeconds() - cpu0) / static_cast<double>(std::max<int64_t>(frames, 1));
    std::sort(ms.begin(), ms.end());
    state.counters["core_share_at_60fps"] = cpuPerFrame * 60.0;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["rss_mb"] = ResidentMb("VmRSS:");
    state.counters["peak_rss_mb"] = ResidentMb("VmHWM:");
    engine::AudioOutput::Close();
}

void BM_LookedRoundFrame(benchmark::State& state) {
    if (!CampaignRound()) {
        state.SkipWithError("the round did not load");
        return;
    }
    RunFrames(state);
}
BENCHMARK(BM_LookedRoundFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_LookedBossFightFrame(benchmark::State& state) {
    Prepare();
    if (!bench::StartBossFight(12, 3, 7)) {
        state.SkipWithError("the boss never came");
        return;
    }
    art::InstallLooks();  // the fight's start reset the world, not the table; kept on regardless
    engine::AudioOutput::Open(kDeviceRate);
    sound_set::Install();
    RunFrames(state);
}
BENCHMARK(BM_LookedBossFightFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// Painting every drawing into the atlas, once at start.
void BM_PaintAtlas(benchmark::State& state) {
    art::InstallLooks();
    for (auto _ : state) {
        engine::Looks::Clear();
        art::InstallLooks();
        benchmark::DoNotOptimize(engine::Looks::Atlas().rgba.data());
    }
    state.counters["drawings"] = engine::Looks::count();
}
BENCHMARK(BM_PaintAtlas)->Unit(benchmark::kMillisecond)->Iterations(3);

// Making the whole sound set (effects and every music loop) at the mixer's rate.
void BM_SynthesiseSoundSet(benchmark::State& state) {
    for (auto _ : state) {
        size_t bytes = 0;
        for (const std::string& name : sound_set::NamedSounds()) bytes += sound_set::Make(name, sound_set::kSampleRate).samples.size() * 2;
        state.counters["pcm_mb"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_SynthesiseSoundSet)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
