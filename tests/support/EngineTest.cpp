#include "support/EngineTest.h"

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "scenes/GameStatics.h"
#include "scenes/hooks/ServiceHooks.h"

namespace testsupport {

void ResetEngine(unsigned seed) {
    // Before the first reset, so that every reset also puts the game's statics back.
    scenes::RegisterGameStaticResets();
    // The calls the backend, the services and the social sign-in make into the features, wired
    // as the game wires them at start-up.
    scenes::RegisterServiceHooks();
    engine::World::Reset();
    engine::Random::InitState(seed);
    // 2026-01-15 10:00:00 UTC, a Thursday.
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 10, 0, 0, 0), 0);
    engine::Prefs::UseMemory();
}

// Templates and scenes stay registered for the whole process, so a case starts with none:
// otherwise a case run after another in one process builds the earlier case's objects and
// loads the earlier case's scenes.
void EngineTest::SetUp() {
    engine::Resources::ClearTemplates();
    engine::SceneManager::ClearScenes();
    ResetEngine();
}

void EngineTest::TearDown() { engine::World::Reset(); }

void EngineTest::StepFrames(int frames) { engine::World::StepFrames(frames); }

void EngineTest::StepSeconds(float seconds) { engine::World::StepSeconds(seconds); }

bool EngineTest::StepUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& eachFrame) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        if (eachFrame) eachFrame();
        engine::World::StepFrames(1);
    }
    return done();
}

}  // namespace testsupport
