// Every wave of every campaign level ends, the generator's levels and the ship missions
// included: each level is played in the real "Level" scene by a pilot that can only shoot what
// has come on the screen, as a ship's bullets can, and each wave must be over within a minute.
// A wave whose enemies never come on the screen (or park off it) fails, with where they wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "enemies/Enemy.h"
#include "enemies/rocks/Stone.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "framework/startup/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "scenes/GameRegistry.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

constexpr float kWaveSeconds = 60.0f;

// Where the ship's bullets reach: up to the top of the play field the bullets live in, and
// across the camera's view.
bool OnScreen(const engine::Vector3& p) {
    const engine::Camera* cam = engine::Camera::main();
    const float halfH = ItemManager::sizeYCamera;
    const float halfW = std::min(5.0f, (cam ? cam->orthographicSize * cam->aspect() : halfH * 0.5625f));
    return std::abs(p.x) <= halfW && std::abs(p.y) <= halfH;
}

// Shoots, ten times a second, what has come on the screen: an enemy or rock falls once it has
// been on the screen for kTakes seconds in all (a ship's fire takes a while too), and the
// reachable modules of a boss's phase are hit while on it. Nothing off the screen is touched.
constexpr float kTakes = 8.0f;

std::function<void()> OnScreenPilot() {
    auto frame = std::make_shared<int>(0);
    auto seen = std::make_shared<std::map<const engine::Object*, float>>();
    return [frame, seen] {
        ItemManager::isInvi = true;
        if (++*frame % 6 != 0 || GameManager::state != GameManager::State::Playing) return;
        const float step = 6.0f * engine::Time::deltaTime();
        auto alive = GameManager::aliveEnemies;
        for (const auto& e : alive) {
            if (!e || e->hp <= 0.0f || !e->gameObject()->activeInHierarchy() || !OnScreen(e->transform()->position())) continue;
            if (((*seen)[e.get()] += step) >= kTakes) e->TakeDamageByLazer(1.0e7f, 100.0f);
        }
        for (Stone* s : engine::FindObjectsOfType<Stone>()) {
            if (!OnScreen(s->transform()->position())) continue;
            if (((*seen)[s] += step) >= kTakes) s->TakeDamageByLaser(1.0e7f);
        }
        MGBossController* c = MGBossController::instance.get();
        if (!c || c->currentPhase >= static_cast<int>(c->phaseObjects.size())) return;
        for (auto& m : c->phaseObjects[static_cast<size_t>(c->currentPhase)]) {
            if (m && !m->isDead && m->gameObject()->activeInHierarchy() && m->hitBox && m->hitBox->enabled() &&
                OnScreen(m->transform()->position())) {
                testsupport::ShootAt(m.get(), 400.0f);
            }
        }
    };
}

// Where the living enemies are, for a wave that does not end.
std::string Waiting() {
    std::string s;
    int n = 0;
    for (const auto& e : GameManager::aliveEnemies) {
        if (!e || e->hp <= 0.0f) continue;
        const engine::Vector3 p = e->transform()->position();
        if (++n > 8) {
            s += " ...";
            break;
        }
        s += " " + e->gameObject()->name() + "@(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")" +
             (OnScreen(p) ? "" : " off screen");
    }
    return s.empty() ? " none alive" : s;
}

struct Level {
    const char* kind;  // "campaign" or "mission"
    int number;
};

class EveryWaveEnds : public testsupport::EngineTest, public ::testing::WithParamInterface<Level> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        engine::Random::InitState(1);
    }
    void TearDown() override {
        ItemManager::isSpecialMode = false;
        EngineTest::TearDown();
    }
};

TEST_P(EveryWaveEnds, InItsRound) {
    const Level& l = GetParam();
    const bool mission = std::string(l.kind) == "mission";
    GameManager::levelScene = mission ? 1 : l.number;
    DecodeData::Set(GAMESTATE::LEVEL, mission ? 20 : l.number);
    ItemManager::isSpecialMode = mission;
    ItemManager::isSpecialSkin = false;
    ItemManager::levelSpecial = mission ? l.number : 0;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    auto pilot = OnScreenPilot();
    LevelManager* lm = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (lm = LevelManager::Existing()) && lm->waveLength > 0; }, 60 * 10));
    const auto done = [] {
        return GameManager::state == GameManager::State::Win || GameManager::state == GameManager::State::WaitWin ||
               GameManager::state == GameManager::State::GameOver;
    };
    // Wave by wave: each is over, and the next shown, within its minute.
    for (int wave = lm->GetWave(); !done();) {
        const bool moved = StepUntil([&] { return done() || lm->GetWave() != wave; }, static_cast<int>(60 * kWaveSeconds), pilot);
        ASSERT_TRUE(moved) << l.kind << " " << l.number << ": wave " << wave << " of " << lm->waveLength
                           << " does not end; waiting:" << Waiting();
        wave = lm->GetWave();
    }
    EXPECT_NE(GameManager::state, GameManager::State::GameOver) << l.kind << " " << l.number;
    // Each wave flew in and was fought.
    EXPECT_GT(engine::Time::time(), 4.0f * static_cast<float>(lm->waveLength)) << l.kind << " " << l.number;
    EXPECT_TRUE(GameManager::Instance && GameManager::Instance->levelError.empty()) << GameManager::Instance->levelError;
}

std::vector<Level> AllLevels() {
    std::vector<Level> out;
    for (int n = 1; n <= 160; ++n) out.push_back({"campaign", n});
    for (int n = 1; n <= 10; ++n) out.push_back({"mission", n});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryWaveEnds, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<Level>& info) {
                             return std::string(info.param.kind) + std::to_string(info.param.number);
                         });

}  // namespace

