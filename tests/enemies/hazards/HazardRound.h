#pragma once
// The real level scene for the hazard tests: every game template registered, a campaign round of
// the chosen level loaded into the "Level" scene, a seeded random stream, and helpers to watch the
// shared pool.
#include <string>
#include <vector>

#include "enemies/TrapManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/PooledObject.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace hazards {

class HazardRound : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        engine::Random::InitState(7);
    }

    // Loads the level scene for campaign level `level` and runs its first frame.
    void LoadLevel(int level) {
        GameManager::levelScene = level;
        DecodeData::Set(GAMESTATE::LEVEL, level);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepFrames(1);
        // Long watches outlast any ship the idle player could keep; the round must not end.
        if (Player* ship = Player::Instance.get()) ship->canDie = false;
        // The escorts and hazards are watched through their own lives: the ship holds its fire.
        testsupport::HoldFire();
    }

    TrapManager* Traps() const {
        GameManager* gm = GameManager::Instance.get();
        return gm ? gm->trapManager.get() : nullptr;
    }
    // The scene's trap host switched on by hand (a level below the trap levels runs no cycle).
    TrapManager* ActiveTraps() {
        TrapManager* t = Traps();
        if (t) t->gameObject()->SetActive(true);
        return t;
    }

    static engine::Pool* Pool() { return engine::PoolManager::Get("Pools"); }
    // Spawns of `tpl` from the shared pool so far, reused copies included.
    static int Taken(const char* tpl) {
        engine::Pool* p = Pool();
        if (!p) return 0;
        const std::string_view name(tpl);
        int spawns = 0;
        for (engine::PooledObject* item : engine::FindObjectsOfType<engine::PooledObject>(true)) {
            if (item->pool() != p) continue;
            const std::string& n = item->gameObject()->name();
            if (n.compare(0, name.size(), name) != 0) continue;
            if (n.size() > name.size() && n[name.size()] != '(') continue;
            spawns += static_cast<int>(item->life());
        }
        return spawns;
    }
    static int Live(const char* tpl) {
        engine::Pool* p = Pool();
        return p ? p->SpawnedCount(tpl) : 0;
    }

    // Steps `seconds` and returns the time (from now) of every copy of `tpl` taken meanwhile.
    std::vector<float> SpawnTimes(const char* tpl, float seconds) {
        std::vector<float> times;
        const float start = engine::Time::time();
        int seen = Taken(tpl);
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < frames; ++f) {
            StepFrames(1);
            const int now = Taken(tpl);
            for (; seen < now; ++seen) times.push_back(engine::Time::time() - start);
        }
        return times;
    }
};

}  // namespace hazards
