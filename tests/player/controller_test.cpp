/*
 * Drives the ship through a round and checks its flight phases, steering, rate of fire and item
 * panel. SpawnShip builds a round if there is none, and by default steps until the ship has flown
 * in, which is when countMove reaches 2. From there tests inject touches and step frames, or call
 * Move and Fire directly to leave input and cadence out. Round state, the elemental shield flag
 * and the time scale are static, so they are shared beyond a single ship.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "player/PlayerTables.h"
#include "player/PowerController.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"
#include "round/ItemInGamePlay.h"
#include "player/FirePatterns.h"
#include "PlayerFixture.h"

TEST_F(PlayerTest, FliesInThenOutThroughTheFlightPhases) {
    // Skips the usual fly-in wait, so the test can watch phase 1 from its first frame.
    SpawnShip(false);
    StepFrames(1);
    EXPECT_EQ(GameManager::Instance->countMove, 1);
    EXPECT_FLOAT_EQ(ship->transform()->localPosition().y, -100.0f);
    StepSeconds(1.0f);  // the fly-in starts after 1 s
    EXPECT_EQ(GameManager::Instance->countMove, 1);
    EXPECT_TRUE(Bullets().empty()) << "no fire while flying in";
    StepSeconds(0.55f);
    EXPECT_EQ(GameManager::Instance->countMove, 2);
    EXPECT_NEAR(ship->transform()->localPosition().y, 0.0f, 1e-3f);
    StepFrames(10);
    EXPECT_FALSE(Bullets().empty()) << "firing once in play";

    // Setting phase 3 by hand starts the fly-out. The ship first dips to about -50, phase 4 is
    // reached within 0.85 s, and phase 5 within 1.9 s with the ship at 1300.
    GameManager::Instance->countMove = 3;
    StepSeconds(0.4f);
    EXPECT_EQ(GameManager::Instance->countMove, 3);
    EXPECT_LT(ship->transform()->localPosition().y, -40.0f);
    EXPECT_GT(ship->transform()->localPosition().y, -60.0f);
    StepSeconds(0.45f);
    EXPECT_EQ(GameManager::Instance->countMove, 4);
    StepSeconds(1.05f);
    EXPECT_EQ(GameManager::Instance->countMove, 5);
    EXPECT_NEAR(ship->transform()->localPosition().y, 1300.0f, 1e-3f);
}

TEST_F(PlayerTest, PhaseZeroBecomesPlayOnTheNextFrame) {
    SpawnShip();
    GameManager::Instance->countMove = 0;
    StepFrames(1);
    // Phase 0 goes straight to 2, without the fly-in of phase 1.
    EXPECT_EQ(GameManager::Instance->countMove, 2);
}

TEST_F(PlayerTest, FingerDragMovesTheShipByItsMovementInsideThePlayArea) {
    SpawnShip();
    // The finger lands three units below the ship on purpose: the ship must follow the finger's
    // movement and not jump to its position. The move to (1, -2.5) is a change of (1, 0.5), which
    // is where the ship ends up.
    Touch(engine::TouchPhase::Began, 0.0f, -3.0f);
    StepFrames(1);
    EXPECT_NEAR(ship->transform()->position().x, 0.0f, 1e-4f) << "the first frame of a touch never moves";
    Touch(engine::TouchPhase::Moved, 1.0f, -2.5f);
    StepFrames(1);
    EXPECT_NEAR(ship->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(ship->transform()->position().y, 0.5f, 1e-3f);
    // Far past the right and top edges: each axis stops at its bound.
    Touch(engine::TouchPhase::Moved, 9.0f, 20.0f);
    StepFrames(1);
    // The finger moved by (8, 22.5), which would put the ship at (9, 23); x is held at 3.6 and y
    // at 6.4. The next drag does the same at the opposite corner.
    EXPECT_FLOAT_EQ(ship->transform()->position().x, 3.6f);
    EXPECT_FLOAT_EQ(ship->transform()->position().y, 6.4f);
    Touch(engine::TouchPhase::Moved, -30.0f, -40.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(ship->transform()->position().x, -3.6f);
    EXPECT_FLOAT_EQ(ship->transform()->position().y, -6.4f);
    const size_t before = Bullets().size();
    StepFrames(30);
    EXPECT_GT(Bullets().size(), before) << "keeps firing while dragged";
    Touch(engine::TouchPhase::Ended, -30.0f, -40.0f);
    StepFrames(2);
    EXPECT_FALSE(pc->checkTouch);
}

TEST_F(PlayerTest, ATapThatLiftsAtOnceNeverMovesTheShip) {
    SpawnShip();
    Touch(engine::TouchPhase::Began, 2.0f, 2.0f);
    // Both events are injected before a frame runs, so the touch begins and ends without a frame
    // between them.
    Touch(engine::TouchPhase::Ended, 2.0f, 2.0f);
    StepFrames(3);
    EXPECT_NEAR(ship->transform()->position().x, 0.0f, 1e-4f);
}

TEST_F(PlayerTest, MovementRulesOfDebuffsAndTemperature) {
    SpawnShip();
    // Each row moves the ship by one unit to the right from the origin, so expectX is the factor
    // applied to the movement. Chill halves it, the ice shield type raises that to 0.75, the
    // elemental shield restores it in full, and disorientation flips the sign. The factors
    // combine: disoriented and chilled gives -0.5.
    struct Case {
        const char* name;
        bool disoriented;
        float temperature;
        bool elementalShield;
        ShieldType shield;
        float expectX;
    } cases[] = {
        {"plain", false, 50, false, ShieldType::Basic, 1.0f},
        {"disoriented", true, 50, false, ShieldType::Basic, -1.0f},
        {"chilled", false, 20, false, ShieldType::Basic, 0.5f},
        {"chilled, ice shield type", false, 20, false, ShieldType::Ice, 0.75f},
        {"chilled, elemental shield on", false, 20, true, ShieldType::Basic, 1.0f},
        {"disoriented and chilled", true, 20, false, ShieldType::Basic, -0.5f},
        {"frozen", false, 0, false, ShieldType::Basic, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ship->transform()->SetPosition({0, 0, 0});
        pc->debuffStatus[PlayerDebuff::Disoriented] = c.disoriented;
        // The temperature is set with the shield off and from a normal state, and the row's own
        // shield flag is applied afterwards. This way the row before does not affect how the
        // temperature state is reached.
        Player::isElementalShieldOn = false;
        player->tempState = TemperatureState::normal;
        player->SetTemperature(c.temperature);
        Player::isElementalShieldOn = c.elementalShield;
        pc->shieldType = c.shield;
        pc->Move({1.0f, 0.0f});
        EXPECT_NEAR(ship->transform()->position().x, c.expectX, 1e-5f);
    }
    Player::isElementalShieldOn = false;
    pc->canMoveY = false;
    // 7 lies outside the vertical bound of 6.4, so an unchanged y shows that neither the move nor
    // the clamp touched it.
    ship->transform()->SetPosition({0, 7, 0});
    player->SetTemperature(50);
    pc->Move({0.0f, -1.0f});
    EXPECT_FLOAT_EQ(ship->transform()->position().y, 7.0f) << "with vertical movement off y stays, unclamped";
}

// Checks the delay between shots in seconds for ship type, level, super mode and evolution. The
// evolved row's 0.0918 is 0.85 of the 0.108 in the first row. Super mode is not always faster:
// type 3 goes from 0.08 to 0.12.
TEST_F(PlayerTest, ShotDelayTable) {
    struct Case {
        int type, level;
        bool super, evolve;
        float delay;
    } cases[] = {
        {0, 0, false, false, 0.108f}, {0, 5, false, true, 0.0918f}, {0, 13, true, false, 0.108f},
        {1, 7, false, false, 0.115f}, {1, 7, true, false, 0.12f},   {2, 4, false, false, 0.115f},
        {2, 5, false, false, 0.1125f}, {2, 13, true, false, 0.05f}, {3, 3, false, false, 0.08f},
        {3, 3, true, false, 0.12f},   {4, 9, false, false, 0.115f}, {5, 13, false, false, 0.085f},
        {5, 0, true, false, 0.07f},   {6, 3, true, false, 0.08f},   {7, 3, false, false, 0.08f},
        {8, 3, false, false, 0.07f},  {9, 13, false, false, 0.255f}, {9, 0, true, false, 0.225f},
        {12, 0, false, false, 0.115f}, {12, 0, true, false, 0.12f},
        // Levels past the tables are read at their ends.
        {9, 40, false, false, 0.255f}, {5, -3, false, false, 0.15f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(PlayerTables::ShotDelay(c.type, c.level, c.super, c.evolve), c.delay, 1e-6f)
            << "type " << c.type << " level " << c.level;
    }
}

// Index 14 is the last of fifteen entries. At also accepts an index past the end, such as 99, and
// reads the last entry; the two tables below are indexed directly and must be given a valid
// position.
TEST_F(PlayerTest, PerLevelTablesHoldFifteenEntries) {
    EXPECT_FLOAT_EQ(PlayerTables::At(PlayerTables::dmgLaze, 14), 45.375f);
    EXPECT_FLOAT_EQ(PlayerTables::At(PlayerTables::bullet9MainDamage, 3), 9.28f);
    EXPECT_FLOAT_EQ(PlayerTables::At(PlayerTables::dmgBullet10, 99), 50.0f);
    EXPECT_EQ(PlayerTables::maxSubBullet[13], 12);
    EXPECT_FLOAT_EQ(PlayerTables::valueShip[9], 3.0f);
}

// Shots over one second at the frame rate: a shot whenever the time since the last one
// reaches the delay.
TEST_F(PlayerTest, CadenceFollowsLevelSuperModeAndBurn) {
    SpawnShip();
    // Counts shots by watching the timer: pc->sec grows from frame to frame and drops when a shot
    // resets it. Counting bullets would mislead, since one shot can release several and old ones
    // leave the screen.
    auto shotsPerSecond = [&] {
        ClearBullets();
        StepFrames(1);
        int shots = 0;
        for (int i = 0; i < 60; ++i) {
            const float before = pc->sec;
            StepFrames(1);
            if (pc->sec < before) ++shots;
        }
        return shots;
    };
    const int normal = shotsPerSecond();
    // Integer division makes the expected value 8, and the tolerance allows 7 to 9, depending on
    // where in the cycle the second starts.
    EXPECT_NEAR(normal, 60 / 7, 1);  // 0.108 s is 6.48 frames: a shot every 7th frame
    pc->typeBull = 9;
    pc->levelBull = 0;
    EXPECT_NEAR(shotsPerSecond(), 2, 1);  // 0.45 s
    player->SuperPower();
    // 0.225 s is 13.5 frames, so a shot comes every 14th frame, about four a second.
    EXPECT_NEAR(shotsPerSecond(), 4, 1);  // 0.225 s in super mode
    pc->typeBull = 8;
    // SuperPower left super mode on; it is cleared so that the normal delay of the next type is
    // measured.
    pc->super = false;
    const int ship9 = shotsPerSecond();
    player->SetTemperature(80);  // burned, no elemental shield: 0.07 / 0.5
    EXPECT_EQ(player->tempState, TemperatureState::burned);
    // Burning doubles the delay to 0.14 s, or 8.4 frames: a shot every 9th frame, against every
    // 5th at 0.07 s.
    const int burned = shotsPerSecond();
    EXPECT_LT(burned, ship9);
    EXPECT_NEAR(pc->shootDelay, 0.14f, 1e-5f);
    pc->shieldType = ShieldType::Fire;
    // The delay is worked out again during a frame, so one must pass before the new shield type
    // shows. The fire type softens the burn from a divisor of 0.5 to 0.75, giving about 0.093 s.
    StepFrames(1);
    EXPECT_NEAR(pc->shootDelay, 0.07f / 0.75f, 1e-5f);
}

TEST_F(PlayerTest, BansStopFire) {
    SpawnShip();
    struct Case {
        const char* name;
        void (*set)(PlayerController&, Player&);
    } cases[] = {
        {"boss ban", [](PlayerController& c, Player&) { c.shootBanned = true; }},
        {"frozen guns", [](PlayerController& c, Player&) { c.isFrozen = true; }},
        {"frozen temperature", [](PlayerController&, Player& p) { p.SetTemperature(0); }},
        {"transformation", [](PlayerController& c, Player&) { c.isPlayingTransAnim = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what earlier rows set, including the time left of a freeze, so that silence in a
        // row comes from its own ban and not from one before it.
        pc->shootBanned = pc->isFrozen = pc->isPlayingTransAnim = false;
        player->curTempFrozenDur = -1;
        player->SetTemperature(50);
        c.set(*pc, *player);
        ClearBullets();
        // 20 frames are a third of a second, long enough for about three shots at the 0.108 s
        // delay if the ban did not hold.
        StepFrames(20);
        EXPECT_TRUE(Bullets().empty());
    }
}

TEST_F(PlayerTest, RoundEndStatesStopMovementAndFire) {
    SpawnShip();
    GameManager::state = GameManager::State::WaitWin;
    ClearBullets();
    StepFrames(10);
    EXPECT_FALSE(Bullets().empty()) << "WaitWin keeps firing until the fly-out";
    GameManager::state = GameManager::State::Win;
    // The bullets fired during WaitWin are removed, otherwise they would be taken for shots fired
    // after the win.
    ClearBullets();
    Touch(engine::TouchPhase::Began, 0, 0);
    Touch(engine::TouchPhase::Moved, 1, 0);
    StepFrames(10);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_NEAR(ship->transform()->position().x, 0.0f, 1e-5f);
}

TEST_F(PlayerTest, ShipTypeWithoutPatternFiresShipOnesWithALogLine) {
    SpawnShip();
    // Registering a null pattern leaves type 3 without one, which forces the fallback. At level 4
    // ship one's pattern releases five bullets.
    ASSERT_TRUE(FirePatterns::Register(3, nullptr));
    pc->typeBull = 3;
    pc->levelBull = 4;
    ClearBullets();
    pc->Fire(false);
    EXPECT_EQ(Bullets().size(), 5u);
    EXPECT_TRUE(log.Contains("ship type 3 has no fire pattern yet"));
    pc->Fire(false);
    // The second shot adds no further line, so a ship that keeps firing does not flood the log.
    EXPECT_EQ(log.Count("ship type 3 has no fire pattern yet"), 1);
}

TEST_F(PlayerTest, ItemPanelOpensInSlowMotionOnReleaseAndClosesAfterAQuarterSecond) {
    ItemManager::activeBoom = true;
    SpawnShip();
    // The round start opens the panel once.
    StepSeconds(0.5f);
    // The half second above lets the opening at round start pass, so the slow motion seen below
    // comes from this touch being released.
    Touch(engine::TouchPhase::Began, 0, 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Touch(engine::TouchPhase::Ended, 0, 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), ItemManager::rate_Slow_Motion);
    EXPECT_TRUE(ItemInGamePlay::Instance()->isShown);
    // The quarter second runs in slowed game time, so it is divided by the rate: at a rate of 0.5
    // it would take half a second of stepping. The extra 0.1 is a margin.
    StepSeconds(0.25f / ItemManager::rate_Slow_Motion + 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ItemInGamePlay::Instance()->isShown);
}
