#pragma once
// A campaign round of the real "Level" scene on a level whose one enemy never moves, shoots or
// is hit (it has no collider), with the ship flown in. Tests pick a ship and weapon level, let
// the dispatcher fire one volley and read the live bullets; target enemies with colliders are
// placed where a test needs them.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/GameContext.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/StillLevel.h"

namespace shiptest {

constexpr int kLevel = 147;

// One bullet of a volley, relative to the ship: offset, angle (degrees, left positive), damage.
struct Shot {
    float dx, dy, angle, dmg;
};

inline bool ShotLess(const Shot& a, const Shot& b) {
    auto key = [](const Shot& s) {
        return std::tuple(std::lround(s.dx * 1000), std::lround(s.dy * 1000), std::lround(s.angle * 10),
                          std::lround(s.dmg * 1000));
    };
    return key(a) < key(b);
}

inline std::vector<Shot> Sorted(std::vector<Shot> v) {
    std::sort(v.begin(), v.end(), ShotLess);
    return v;
}

inline float SignedAngle(const engine::Transform* t) {
    float z = t->eulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    return z;
}

class ShipRound : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        testsupport::RegisterStillLevel(kLevel);
        GameContext::Instance()->isTutorial = false;
        GameManager::levelScene = kLevel;
        ItemManager::PlayMode = GamePlayMode::Campaign;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 1);
        engine::Random::InitState(11);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    void StartRound() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepUntil([] { return GameManager::state == GameManager::State::Playing; }, 120);
        ASSERT_EQ(GameManager::state, GameManager::State::Playing);
        ASSERT_NE(Player::Instance.get(), nullptr);
        StepSeconds(3.0f);
        pc = PlayerController::Instance.get();
        player = Player::Instance.get();
        ASSERT_NE(pc, nullptr);
        ASSERT_EQ(GameManager::Instance->countMove, 2) << "the ship has flown in";
        // The ship fires on its own once it has flown in: its guns are held and its shots in
        // flight cleared, so that a test sees only what it fires.
        pc->shootBanned = true;
        ClearBullets();
    }

    // Flies ship type `type` at `level`; `super` hands the patterns level 14. The guns are held
    // so that only the volleys a test asks for are fired.
    void Fly(int type, int level, bool super = false) {
        pc->shootBanned = true;
        player->SetShip(type, level);
        pc->super = super;
        ClearBullets();
    }

    std::vector<BulletController*> Bullets() const { return engine::FindObjectsOfType<BulletController>(); }
    void ClearBullets() {
        for (auto* b : Bullets()) b->Destroy2(true);
    }

    // The bullets alive now, relative to the ship.
    std::vector<Shot> Volley() const {
        const engine::Vector3 s = pc->transform()->position();
        std::vector<Shot> out;
        for (auto* b : Bullets()) {
            const engine::Vector3 p = b->transform()->position();
            out.push_back({p.x - s.x, p.y - s.y, SignedAngle(b->transform()), b->dmg});
        }
        return Sorted(out);
    }

    // A tap on the ship: the round's guns open at the player's first touch.
    void TouchOnce() {
        const engine::Vector3 p = pc->transform()->position();
        const engine::Vector2 at{540.0f + p.x * 150.0f, 960.0f + p.y * 150.0f};
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        StepFrames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        StepFrames(1);
    }

    // One shot through the ship's dispatcher, as the cadence fires it.
    std::vector<Shot> FireOnce() {
        ClearBullets();
        pc->Fire(pc->super);
        return Volley();
    }

    // A shootable enemy with a box collider, alive in the round.
    Enemy* Target(float x, float y, float hp = 1000.0f, float size = 0.6f) {
        auto* g = engine::GameObject::Create("Target");
        g->SetTag("Enemy");
        g->transform()->SetPosition({x, y, 0.0f});
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({size, size});
        Enemy* e = g->AddComponent<Enemy>();
        e->hp = e->maxHp = hp;
        return e;
    }

    PlayerController* pc = nullptr;
    Player* player = nullptr;
};

inline void ExpectVolley(const std::vector<Shot>& got, std::vector<Shot> want, float dmgTol = 1e-3f) {
    want = Sorted(want);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].dx, want[i].dx, 1e-3f);
        EXPECT_NEAR(got[i].dy, want[i].dy, 1e-3f);
        EXPECT_NEAR(got[i].angle, want[i].angle, 0.05f);
        EXPECT_NEAR(got[i].dmg, want[i].dmg, dmgTol);
    }
}

}  // namespace shiptest
