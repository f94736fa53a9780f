// The executable's pilot asked for ship 10 on a new profile, which can neither pay for a round
// with it in the loadout nor unlock it in the hangar: the run ends at once with the reason, not
// after waiting out a screen that never lets it on. With the gold for it, the pilot flies ship
// 10 through a campaign round: its shots home in on the enemies, and the round is won with kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/SceneManager.h"
#include "liveops/AchivermentManager.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "profile/CurrencyReasons.h"
#include "profile/GoldInapp.h"
#include "round/GameManager.h"

namespace {

TEST(PilotShips, AShipTheNewProfileCannotPayForEndsTheRunWithTheReason) {
    struct Case {
        const char* name;
        void (*ask)(Pilot::Options&);
        const char* says;
    } cases[] = {
        {"ship_pick", [](Pilot::Options& p) { p.ship = 10; }, "ship 10 is not affordable: a round with it costs"},
        {"ship_unlock", [](Pilot::Options& p) { p.unlockShip = 10; }, "ship 10 cannot be unlocked: it opens after campaign level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions o;
        o.prefsPath = TempProfile(c.name);
        o.seed = 3;
        o.seedGiven = true;
        o.seconds = 1500;
        o.pilotOptions.quiet = true;
        c.ask(o.pilotOptions);
        testing::internal::CaptureStderr();
        const int status = RunGame(o);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(status, 0);
        EXPECT_NE(err.find(std::string("voidrush: the pilot gave up: ") + c.says), std::string::npos) << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
        EXPECT_EQ(err.find("stuck in scene"), std::string::npos);
    }
}

// Ship 10 in a real campaign round, flown by the pilot from the loadout's ship chooser (the gold
// for its use is there when the level select first shows, as rounds played before would have
// left it). Every player shot in the air is followed frame by frame: a shot that ends on an enemy
// turned, while it turned, toward the place it hit; and the round is won with kills.
TEST(PilotShips, ShipTenWinsARoundWithShotsThatTurnTowardTheEnemies) {
    RunOptions o;
    o.prefsPath = TempProfile("ship_ten_round");
    o.seed = 3;
    o.seedGiven = true;
    o.seconds = 1500;
    o.pilotOptions.quiet = true;
    o.pilotOptions.ship = 10;
    bool afterTutorial = false, paid = false, flownTen = false, won = false;
    int killsAtStart = -1, kills = 0;
    // A shot's flight so far: where it was and where its nose pointed, frame by frame.
    struct Flight {
        std::vector<engine::Vector3> at, up;
    };
    const auto angle = [](engine::Vector3 a, engine::Vector3 b) {
        const float la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
        if (la < 1e-4f || lb < 1e-4f) return 0.0f;
        return std::acos(std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0f, 1.0f));
    };
    // Of the shots that ended on an enemy (where one was the frame before), each frame's turn:
    // toward the point it hit, or away from it.
    long toward = 0, away = 0, hits = 0;
    std::vector<engine::Vector3> enemiesBefore;
    std::unordered_map<const BulletController*, Flight> flights;
    const auto ended = [&](const Flight& f) {
        const engine::Vector3 end = f.at.back();
        const bool onEnemy = std::any_of(enemiesBefore.begin(), enemiesBefore.end(),
                                         [&](engine::Vector3 e) { return std::hypot(e.x - end.x, e.y - end.y) < 1.0f; });
        if (!onEnemy || f.at.size() < 5) return;
        ++hits;
        for (size_t k = 1; k + 1 < f.at.size(); ++k) {
            if (std::fabs(f.up[k - 1].x * f.up[k].y - f.up[k - 1].y * f.up[k].x) < 0.01f) continue;  // flying straight
            const engine::Vector3 to{end.x - f.at[k].x, end.y - f.at[k].y, 0.0f};
            if (std::hypot(to.x, to.y) < 0.3f) continue;  // already there
            (angle(f.up[k], to) < angle(f.up[k - 1], to) ? toward : away) += 1;
        }
    };
    o.beforeStep = [&] {
        const std::string scene = engine::SceneManager::GetActiveScene().name;
        if (scene == "ChoseLevel") {
            afterTutorial = true;
            if (!paid) {
                paid = true;
                GoldInapp::UpdateGold(200000, CollectGold::Campaign);
            }
        }
        if (scene != "Level" || !afterTutorial || !Player::Instance || Player::Instance->currentPlayerType != 9) {
            flights.clear();
            return;
        }
        flownTen = true;
        const int killed = AchivermentManager::coutChickenKill + AchivermentManager::timesKillboss;
        if (killsAtStart < 0) killsAtStart = killed;
        kills = killed - killsAtStart;
        if (GameManager::state == GameManager::State::Win) won = true;
        std::unordered_map<const BulletController*, Flight> now;
        for (BulletController* b : engine::FindObjectsOfType<BulletController>()) {
            const engine::Vector3 at = b->transform()->position();
            const engine::Vector3 up = b->transform()->up();
            auto was = flights.find(b);
            // The same shot a frame on; a pooled shot fired again starts somewhere else.
            if (was != flights.end() && std::hypot(at.x - was->second.at.back().x, at.y - was->second.at.back().y) < 1.0f) {
                Flight f = std::move(was->second);
                flights.erase(was);
                f.at.push_back(at);
                f.up.push_back(up);
                now[b] = std::move(f);
            } else {
                if (was != flights.end()) {
                    ended(was->second);
                    flights.erase(was);
                }
                now[b] = Flight{{at}, {up}};
            }
        }
        for (const auto& [shot, f] : flights) ended(f);  // gone since the last frame
        flights.swap(now);
        enemiesBefore.clear();
        for (const auto& e : GameManager::aliveEnemies)
            if (e && e->gameObject()->activeInHierarchy()) enemiesBefore.push_back(e->transform()->position());
    };
    const int status = RunGame(o);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(flownTen) << "ship 10 flew a campaign round";
    EXPECT_TRUE(won) << "the round was won";
    EXPECT_GT(kills, 10);
    EXPECT_GT(hits, 20) << "shots that ended on an enemy";
    EXPECT_GT(toward, 20) << "turns toward the point hit " << toward << ", away " << away;
    EXPECT_GT(toward, 4 * away) << "turns toward the point hit " << toward << ", away " << away;
}

}  // namespace
