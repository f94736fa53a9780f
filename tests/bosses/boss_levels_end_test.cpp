// Every boss fight ends: the real ship, firing its own weapon at the power a player has on that
// level, flown under the boss's reachable parts, beats each authored boss in the campaign and in
// boss mode, and the classic boss of the generated levels, within a bounded fight. A boss that
// heals, shields or spawns faster than that ship can hurt it would keep the round open for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "bosses/MGEnemy.h"
#include "bosses/MGShots.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "enemies/Enemy.h"
#include "framework/GameContext.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "scenes/BossTemplates.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

// The weakest weapon a campaign ship can bring to its boss: the start level, halved by a lost life.
constexpr int kCampaignWeaponLevel = 0;
// The longest a fight may last: the slowest boss against the weakest ship takes a few minutes.
constexpr int kFightFrames = 60 * 60 * 10;

struct Fight {
    std::string name;
    bool bossMode;
    int level;
    int difficulty;  // boss mode only
};

void PrintTo(const Fight& f, std::ostream* os) { *os << f.name; }

std::vector<Fight> Fights() {
    std::vector<Fight> out;
    for (const boss_templates::AuthoredBoss& b : boss_templates::AuthoredBosses()) {
        if (b.campaignLevel > 0) out.push_back({std::string(b.name) + "_Campaign", false, b.campaignLevel, 0});
        // Later boss-mode slots of a boss build the same fight as its first.
        for (int d = 1; d <= 3; ++d) out.push_back({std::string(b.name) + "_Boss" + std::to_string(d), true, b.bossLevel, d});
    }
    // The generated levels end with the classic boss, the first of them with the weakest ship.
    out.push_back({"Classic_Campaign8", false, 8, 0});
    return out;
}

class BossLevels : public testsupport::EngineTest, public ::testing::WithParamInterface<Fight> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        engine::Random::InitState(77);
    }

    static bool LastWave() {
        LevelManager* lm = LevelManager::Instance();
        return lm && lm->GetWave() >= lm->waveLength;
    }

    static bool BossPlays() { return GameManager::state == GameManager::State::Playing && LastWave() && Aim(); }

    // As the game's pilot flies: under the nearest enemy above the ship, whatever it is (the
    // boss's minions and healers included).
    static Enemy* Nearest(const engine::Vector3& at) {
        Enemy* best = nullptr;
        float bestD = 1e9f;
        for (const auto& ref : GameManager::aliveEnemies) {
            Enemy* e = ref.get();
            if (!e || e->hp <= 0.0f || !e->gameObject()->activeInHierarchy()) continue;
            const engine::Vector3 p = e->transform()->position();
            if (p.y < at.y || p.y > 6.4f) continue;
            const float d = std::abs(p.x - at.x) + 0.3f * (p.y - at.y);
            if (d < bestD) {
                bestD = d;
                best = e;
            }
        }
        return best;
    }

    // What the ship flies under: a modular boss's most hurt part it can reach, or the classic boss.
    static Enemy* Aim() {
        MGBossController* c = MGBossController::instance.get();
        if (!c || !c->gameObject()->activeInHierarchy()) {
            for (const auto& e : GameManager::aliveEnemies) {
                if (e && e->boss && e->hp > 0.0f && e->gameObject()->activeInHierarchy()) return e.get();
            }
            return nullptr;
        }
        if (c->currentPhase < 0 || c->currentPhase >= static_cast<int>(c->phaseObjects.size())) return nullptr;
        MGBaseModule* best = nullptr;
        for (auto& ref : c->phaseObjects[static_cast<size_t>(c->currentPhase)]) {
            MGBaseModule* m = ref.get();
            if (!m || m->isDead || !m->gameObject()->activeInHierarchy() || !m->hitBox || !m->hitBox->enabled()) continue;
            if (!best || m->hp < best->hp) best = m;
        }
        return best;
    }
};

TEST_P(BossLevels, TheShipAtTheLevelsPowerEndsTheFight) {
    const Fight& f = GetParam();
    DecodeData::Set(GAMESTATE::LEVEL, std::max(f.level, 6));
    GameManager::levelScene = f.level;
    if (f.bossMode) GameManager::difficultLevelBoss = f.difficulty;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(f.bossMode ? "BossCampaign" : "Level"));
    // The waves before the boss are cleared at once: only the boss fight is under test.
    ASSERT_TRUE(StepUntil(BossPlays, 60 * 600, [] {
        if (GameManager::state == GameManager::State::Playing && !LastWave()) testsupport::KillEverything();
    })) << f.name << ": no boss";
    PlayerController* ship = PlayerController::Instance.get();
    ASSERT_NE(ship, nullptr);
    // Boss mode hands the ship its full weapon itself; a campaign ship has what the drops gave.
    if (!f.bossMode) ship->DownBull(kCampaignWeaponLevel);
    // A finger on the glass, as a player's: the round waits for the first touch before the ship
    // fires. It stays put; the ship is steered below.
    engine::Input::InjectTouch(0, engine::TouchPhase::Began,
                               {static_cast<float>(engine::Screen::width()) * 0.5f,
                                static_cast<float>(engine::Screen::height()) * 0.3f});
    const float start = engine::Time::time();
    const bool ended = StepUntil(
        [] {
            return GameManager::state == GameManager::State::WaitWin || GameManager::state == GameManager::State::Win;
        },
        kFightFrames, [ship] {
            // It does not dodge, so it is shielded as by the invincibility item.
            ItemManager::isInvi = true;
            if (Enemy* m = Nearest(ship->transform()->position()); m || (m = Aim())) {
                const engine::Vector3 at = ship->transform()->position();
                const float x = std::clamp(m->transform()->position().x, -3.4f, 3.4f);
                ship->transform()->SetPosition({at.x + std::clamp(x - at.x, -0.2f, 0.2f), at.y, at.z});
            }
        });
    MGBossController* c = MGBossController::instance.get();
    std::string alive;
    for (const auto& e : GameManager::aliveEnemies) {
        if (e) alive += " " + e->gameObject()->name();
    }
    EXPECT_TRUE(ended) << f.name << " still fights after " << (engine::Time::time() - start) << " s: phase "
                       << (c ? c->currentPhase : -1) << ", boss " << (c ? c->hp : -1.0f) << " of "
                       << (c ? c->maxHp : -1.0f) << ", weapon " << ship->levelBull << ", "
                       << GameManager::aliveEnemies.size() << " enemies alive:" << alive;
}

INSTANTIATE_TEST_SUITE_P(All, BossLevels, ::testing::ValuesIn(Fights()),
                         [](const ::testing::TestParamInfo<Fight>& i) { return i.param.name; });

}  // namespace

namespace {

// The Hive's hatch spawns minions and a healer; what it spawned is bounded while it lives and
// gone once it dies.
class HiveSpawns : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 12);
        engine::Random::InitState(9);
    }

    static int LiveMinions() {
        int n = 0;
        for (const auto& e : GameManager::aliveEnemies) {
            if (e && e->hp > 0.0f && dynamic_cast<MGEnemy*>(e.get())) ++n;
        }
        return n;
    }
};

TEST_F(HiveSpawns, ARestartedSpawnerKeepsItsCapAndADeadHatchTakesItsShipsAlong) {
    const boss_templates::AuthoredBoss* hive = nullptr;
    for (const auto& b : boss_templates::AuthoredBosses()) {
        if (std::string(b.name) == "Hive") hive = &b;
    }
    ASSERT_NE(hive, nullptr);
    GameManager::levelScene = hive->bossLevel;
    GameManager::difficultLevelBoss = 1;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    ItemManager::isInvi = true;
    ASSERT_TRUE(StepUntil(
        [] {
            MGBossController* c = MGBossController::instance.get();
            return c && c->started() && GameManager::state == GameManager::State::Playing;
        },
        60 * 20));
    // The test kills the modules itself, when it means to.
    testsupport::HoldFire();
    engine::Ref<MGBossController> c = MGBossController::instance;
    for (auto& m : c->phase0Objs) testsupport::ShootAt(m.get(), m->hp + 1.0f);
    ASSERT_EQ(c->currentPhase, 1);
    auto* minions = dynamic_cast<MGSpawner*>(c->mainSpawner.get());
    ASSERT_NE(minions, nullptr);
    // The boss restarts the spawner every time its spawning shot plays: the ships out already
    // still count, so the cap holds however often it does.
    int most = 0;
    StepUntil([] { return false; }, 60 * 30, [&] {
        ItemManager::isInvi = true;
        if (engine::Time::frameCount() % 30 == 0) minions->StartSpawning();
        most = std::max(most, LiveMinions());
    });
    EXPECT_GT(most, 0) << "the hatch spawned";
    EXPECT_LE(most, minions->maxShipCount + 1) << "its minions up to the cap, and one healer";
    // The hatch dies: its minions and healer go with it and no more come during the core's phase.
    MGBaseModule* hatch = c->phase1Objs[0].get();
    testsupport::ShootAt(hatch, hatch->hp + 1.0f);
    ASSERT_EQ(c->currentPhase, 2);
    StepFrames(2);
    EXPECT_EQ(LiveMinions(), 0);
    StepUntil([] { return false; }, 60 * 20, [] { ItemManager::isInvi = true; });
    EXPECT_EQ(LiveMinions(), 0) << "a dead hatch spawned again";
}

}  // namespace
