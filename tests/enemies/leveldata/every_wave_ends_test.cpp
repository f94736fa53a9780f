// Every wave of every campaign level ends, the generator's levels and the ship missions
// included: each level is played in the real "Level" scene by a pilot that can only shoot what
// has come on the screen where the player sees it (below the HUD's top strip), and each wave
// must be over within a minute. A wave whose enemies never come on the screen (or park off it,
// or under the strip) fails, with where they wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <span>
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
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"
#include "framework/GameContext.h"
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

// Where the player sees the field, as the round's frame draws it: below the top strip of the
// HUD (its lowest line across the middle, the mode line) and across the camera's view. An enemy
// waiting under the strip is hidden behind the words, so it counts as off the screen.
float visibleTop = 0.0f;

class ModeLine : public engine::Painter {
public:
    float bottom = -1.0f;  // painter pixels, y down; -1 when not drawn
    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override { bottom = -1.0f; }
    void BeginElement(const engine::Graphic* element) override { element_ = element; }
    void FillFan(std::span<const engine::Vector2>, engine::Color) override {}
    void DrawText(const engine::TextDraw& d) override {
        if (element_ && element_->gameObject()->name() == "ModeLabel" && !d.text.empty()) bottom = d.min.y + d.size.y;
    }

private:
    const engine::Graphic* element_ = nullptr;
};

float VisibleTop() {
    const engine::Camera* cam = engine::Camera::main();
    ModeLine line;
    engine::FrameDrawer().Draw(line);
    if (!cam || line.bottom < 0.0f) return ItemManager::sizeYCamera;
    const float h = static_cast<float>(engine::Screen::height());
    return std::min(ItemManager::sizeYCamera, cam->ScreenToWorldPoint({0.0f, h - line.bottom, 0.0f}).y);
}

bool OnScreen(const engine::Vector3& p, float top) {
    const engine::Camera* cam = engine::Camera::main();
    const float halfH = ItemManager::sizeYCamera;
    const float halfW = std::min(5.0f, (cam ? cam->orthographicSize * cam->aspect() : halfH * 0.5625f));
    return std::abs(p.x) <= halfW && p.y <= top && p.y >= -halfH;
}
// Enemies and rocks are seen below the HUD's strip; a boss's parts, which reach across the top
// of the screen, wherever the bullets reach.
bool Seen(const engine::Vector3& p) { return OnScreen(p, visibleTop); }
bool Reached(const engine::Vector3& p) { return OnScreen(p, ItemManager::sizeYCamera); }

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
            if (!e || e->hp <= 0.0f || !e->gameObject()->activeInHierarchy() || !Seen(e->transform()->position())) continue;
            if (((*seen)[e.get()] += step) >= kTakes) e->TakeDamageByLazer(1.0e7f, 100.0f);
        }
        for (Stone* s : engine::FindObjectsOfType<Stone>()) {
            if (!Seen(s->transform()->position())) continue;
            if (((*seen)[s] += step) >= kTakes) s->TakeDamageByLaser(1.0e7f);
        }
        MGBossController* c = MGBossController::instance.get();
        if (!c || c->currentPhase >= static_cast<int>(c->phaseObjects.size())) return;
        for (auto& m : c->phaseObjects[static_cast<size_t>(c->currentPhase)]) {
            if (m && !m->isDead && m->gameObject()->activeInHierarchy() && m->hitBox && m->hitBox->enabled() &&
                Reached(m->transform()->position())) {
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
             (Seen(p) ? "" : p.y > visibleTop && p.y <= ItemManager::sizeYCamera ? " under the HUD" : " off screen");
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
    visibleTop = VisibleTop();
    ASSERT_LT(visibleTop, ItemManager::sizeYCamera) << "the round draws its mode line under the top edge";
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

