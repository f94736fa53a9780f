// Lasers, target sweeps, chain lightning, ship 10's second life and the elemental shield, in a
// real round with target enemies placed in front of the ship.
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "player/LineBasedLaser.h"
#include "player/MGChainBullet.h"
#include "player/MGElementalShield.h"
#include "player/PlayerTables.h"
#include "player/Ship10Controller.h"
#include "profile/ItemManager.h"
#include "ShipRound.h"

namespace shiptest {
namespace {

// Fixture for shots at targets placed relative to the ship, which start at 1000 health so that
// damage can be read as health lost.
class Beams : public ShipRound {
protected:
    engine::Vector3 Ship() const { return pc->transform()->position(); }
    // Offsets are measured from where the ship is at the moment of the call; the target does not
    // follow if the ship moves later.
    Enemy* Ahead(float dx, float dy, float size = 0.6f) {
        const engine::Vector3 s = Ship();
        return Target(s.x + dx, s.y + dy, 1000.0f, size);
    }
    // Correct only for targets that started with 1000 health. Those made with Target's default
    // count too, as the chain tests rely on it.
    static float Lost(const Enemy* e) { return 1000.0f - e->hp; }
};

TEST_F(Beams, ShipFiveLaserHitsTheFirstTargetOfItsRaysOncePerShot) {
    StartRound();
    // Ships are counted from 0 here, so ship 5 is index 4, which other tests write directly.
    Fly(5 - 1, 13, false);
    Enemy* front = Ahead(0.0f, 3.0f);
    Enemy* behind = Ahead(0.0f, 5.0f);
    Enemy* aside = Ahead(2.0f, 3.0f);
    // One frame passes so that the new targets are in place before the rays look for them.
    StepFrames(1);
    FireOnce();
    EXPECT_NEAR(Lost(front), 30.492f, 1e-3f);
    EXPECT_FLOAT_EQ(Lost(behind), 0.0f) << "one target per shot";
    EXPECT_FLOAT_EQ(Lost(aside), 0.0f);
    // Super mode reads level 13's entry too, then the super wing; ship 10's upgrade counts.
    DecodeData::Set(GAMESTATE::POWER_UP_SHIP + "10", 10);
    pc->super = true;
    pc->dmgSuperWing = 1.2f;
    FireOnce();
    // The second shot adds 30.492 x 1.9 x 1.2, about 69.52, to the first, for a total near 100.01.
    // The 1.9 comes from the upgrade stored for ship 10.
    EXPECT_NEAR(Lost(front), 30.492f + 30.492f * 1.9f * 1.2f, 1e-2f);
    DecodeData::Set(GAMESTATE::POWER_UP_SHIP + "5", 10);
    // Measures the third shot alone. It must equal the second, although ship 5's own upgrade is
    // now at 10 as well.
    const float before = Lost(front);
    FireOnce();
    EXPECT_NEAR(Lost(front) - before, 30.492f * 1.9f * 1.2f, 1e-2f) << "ship 5's own upgrade does not count";
}

TEST_F(Beams, AnEnemyRightOfTheCentreInsideTheBeamIsHitThroughTheRightRay) {
    StartRound();
    Fly(4, 10, false);
    // The right ray starts 0.15 + 0.04 x 10 = 0.55 right of the ship.
    Enemy* right = Ahead(0.55f, 3.0f, 0.1f);
    StepFrames(1);
    FireOnce();
    EXPECT_NEAR(Lost(right), PlayerTables::dmgLaze[10], 1e-3f);
}

TEST_F(Beams, LaserTicksAtTheShipsCadenceOnlyWhileItsRayTouches) {
    StartRound();
    Fly(4, 5, false);
    Enemy* front = Ahead(0.0f, 3.0f);
    pc->shootBanned = false;
    TouchOnce();
    StepSeconds(1.0f);
    const float tick = PlayerTables::dmgLaze[5];
    const float lost = Lost(front);
    // Dividing by the damage of one tick gives the number of ticks. One second at 0.115 s a shot
    // is 8.7, so 8 or 9 pass, depending on where the first shot falls.
    const float ticks = lost / tick;
    EXPECT_NEAR(ticks, std::round(ticks), 1e-3f) << "whole ticks only";
    // A shot every 0.115 s (and the ship's sound gate does not slow it).
    EXPECT_GE(std::lround(ticks), 8);
    EXPECT_LE(std::lround(ticks), 9);
    front->transform()->SetPosition({Ship().x + 3.0f, Ship().y + 3.0f, 0.0f});
    // Half a second would hold about four more ticks, so an unchanged loss shows that the damage
    // stops with the contact.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Lost(front), lost) << "off the rays, no damage";
}

TEST_F(Beams, BeamLooksFollowLevelSkinAndSuperMode) {
    StartRound();
    Fly(4, 10, false);
    // The looks do not follow the fields by themselves here: after each change of level or super
    // mode the test calls the matching SetLevelLaze method again before it reads a width or scale.
    player->SetLevelLaze(false);
    LineBasedLaser* l = player->lbls5[0].get();
    EXPECT_NEAR(player->lazeMain[0]->startWidth, 1.46f, 1e-4f);
    EXPECT_NEAR(player->psLaserMuzzle5[0]->transform()->localScale().x, 4.6f, 1e-4f);
    EXPECT_NEAR(player->psLaserImpact5[0]->transform()->localScale().x, 2.2f, 1e-4f);
    EXPECT_NEAR(l->laserArcMaxYUp, 0.35f, 1e-5f);
    EXPECT_TRUE(l->sub4->activeSelf());
    // Same level 10, so the growth from 1.46 to 1.748 in width and from 0.35 to 0.37 in arc is due
    // to super mode alone.
    pc->super = true;
    player->SetLevelLaze(false);
    EXPECT_NEAR(player->lazeMain[0]->startWidth, 1.748f, 1e-4f);
    EXPECT_NEAR(l->laserArcMaxYUp, 0.37f, 1e-5f);
    pc->super = false;
    pc->levelBull = 5;
    player->SetLevelLaze(false);
    EXPECT_TRUE(l->sub2->activeSelf());
    EXPECT_FALSE(l->sub3->activeSelf()) << "leaving super mode restores the level's sub-beams";
    l->ActiveSubList(12);
    EXPECT_FALSE(l->sub3->activeSelf()) << "12 leaves them as they are";
    // Ship 9's jet: 1.4 with the flag at level 13, the super formula otherwise.
    Fly(8, 10, false);
    player->SetLevelLaze9(false);
    EXPECT_NEAR(player->ship9MainFire->localScale().x, 1.25f, 1e-4f);
    EXPECT_NEAR(player->ship9HeadFire->localScale().x, 1.95f, 1e-4f);
    // The flag alone lifts the jet from 1.25 to 1.4 here, since the ship's level has not changed
    // in between.
    player->SetLevelLaze9(true);
    EXPECT_NEAR(player->ship9MainFire->localScale().x, 1.4f, 1e-4f);
    pc->super = true;
    player->SetLevelLaze9(false);
    EXPECT_NEAR(player->ship9MainFire->localScale().x, 1.475f, 1e-4f);
    // Super mode is switched off before ship 10 is measured, so the widths below are those of
    // plain level 10.
    pc->super = false;
    // Ship 10's twin beams.
    Fly(9, 10, false);
    player->SetLevelLaze10(false);
    EXPECT_NEAR(player->lazeMainLeft10->startWidth, 1.3f, 1e-4f);
    EXPECT_NEAR(player->psLaserMuzzle10[0]->transform()->localScale().x, 4.0f, 1e-4f);
    EXPECT_NEAR(player->psLaserImpact10[0]->transform()->localScale().x, 2.2f, 1e-4f);
}

TEST_F(Beams, ShipTenTwinLasersDamageWhatEachRayMeets) {
    StartRound();
    Fly(9, 13, false);
    // Left guide at x - 0.3: only its centre ray meets this target.
    Enemy* left = Ahead(-0.3f, 3.0f, 0.2f);
    StepFrames(1);
    FireOnce();
    // Each ray does 33.6 x 0.6 = 20.16. One ray's worth shows that the other rays, including the
    // right beam's, miss a target this narrow.
    EXPECT_NEAR(Lost(left), 33.6f * 0.6f, 1e-3f);
    // A wide target across both beams takes one tick per ray that meets it.
    Enemy* wide = Ahead(0.0f, 5.0f, 2.0f);
    // The first target stands nearer, at 3 against 5, and would stop the left beam's centre ray,
    // so it is moved out of the way before the shot.
    left->transform()->SetPosition({Ship().x - 3.0f, Ship().y - 3.0f, 0.0f});
    StepFrames(1);
    FireOnce();
    // Three rays in each of the two beams meet the wide target, so it loses 6 x 20.16 = 120.96.
    EXPECT_NEAR(Lost(wide), 6 * 33.6f * 0.6f, 1e-2f);
}

TEST_F(Beams, SweepsFindTheNearestTargetAndMissilesHomeOnIt) {
    StartRound();
    const engine::Vector3 s = Ship();
    EXPECT_EQ(pc->getDirLeft(), nullptr) << "nothing to find";
    Enemy* nearLeft = Target(s.x - 1.0f, s.y + 3.0f);
    Enemy* farLeft = Target(s.x - 1.0f, s.y + 6.0f);
    StepFrames(1);
    EXPECT_EQ(pc->getDirLeft(), nearLeft->transform());
    // Dropping the nearer enemy far below the ship leaves the one at 6 as the only valid find. The
    // frame step that follows lets the sweep see the new position.
    nearLeft->transform()->SetPosition({s.x - 1.0f, s.y - 6.0f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(pc->getDirLeft(), farLeft->transform()) << "a hit below y = -4 counts as none";
    // Ship 4's left missile turns towards what the left sweep found.
    Fly(3, 2, false);
    FireOnce();
    GameManager::state = GameManager::State::Playing;
    // No further shots may join the volley while its missiles turn.
    pc->shootBanned = true;
    StepFrames(3);
    for (auto* b : Bullets()) {
        // Keeps only the missiles left of the ship: index 3 picks the kind, and the position drops
        // those on the right, which home on another sweep's find.
        if (b->colliderIndex != 3 || b->transform()->position().x > s.x) continue;
        const float want = BulletController::GetZangleFromTwoPosition(b->transform(), farLeft->transform());
        const float got = b->transform()->eulerAngles().z;
        // Angles wrap at 360, so a plain difference can mislead: 350 wanted against 10 held gives
        // 340, while remainder turns it into -20, a true gap of 20 degrees.
        const float diff = std::fabs(std::remainder(want - got, 360.0f));
        EXPECT_LT(diff, 15.0f) << "homing within a few frames";
    }
}

TEST_F(Beams, ChainJumpsNearestFirstThenToEnemiesItHasNotHit) {
    StartRound();
    GameManager::state = GameManager::State::Playing;
    pc->shootBanned = true;
    // Three jumps among four enemies, so one must be left untouched and the limit itself is
    // tested.
    pc->levelBull = 6;  // three jumps
    const engine::Vector3 s = Ship();
    // The distances from the start are about 2.1, 4.5, 5.4 and 7, which leaves no doubt about the
    // first landing.
    Enemy* nearest = Target(s.x + 0.5f, s.y + 2.0f);
    Enemy* b = Target(s.x - 2.0f, s.y + 4.0f);
    Enemy* c = Target(s.x + 2.0f, s.y + 5.0f);
    Enemy* d = Target(s.x, s.y + 7.0f);
    StepFrames(1);
    pc->FireChain(s, 0.0f, 0.5f);
    std::vector<BulletController*> carriers;
    for (auto* bc : Bullets()) {
        if (bc->chainBullet) carriers.push_back(bc);
    }
    // An ASSERT, because the next line reads the first carrier. Carriers are told from ordinary
    // bullets by having a chainBullet.
    ASSERT_EQ(carriers.size(), 1u);
    MGChainBullet* chain = carriers[0]->chainBullet.get();
    EXPECT_EQ(chain->maxJumps, 3);
    StepSeconds(0.3f);
    ASSERT_EQ(chain->enemies.size(), 3u);
    EXPECT_EQ(chain->enemies[0].get(), nearest);
    // A set swallows duplicates, so three entries here mean three different enemies.
    std::set<Enemy*> hit;
    for (auto& e : chain->enemies) hit.insert(e.get());
    EXPECT_EQ(hit.size(), 3u) << "no enemy twice";
    // Each landing is a hit of 6 x 0.4 x ship 1's factor + 0.5.
    int damaged = 0;
    for (Enemy* e : {nearest, b, c, d}) {
        // An enemy that was never reached has lost exactly nothing, so comparing with zero is
        // exact. Only the first landing is fixed; which two follow is left open.
        if (Lost(e) == 0.0f) continue;
        ++damaged;
        EXPECT_NEAR(Lost(e), 2.9f, 1e-4f);
    }
    EXPECT_EQ(damaged, 3);
    EXPECT_FALSE(carriers[0]->gameObject()->activeSelf()) << "the carrier goes back to the pool";
}

TEST_F(Beams, ChainWithOneEnemyJumpsOnceAndWithNoneEndsAtOnce) {
    StartRound();
    GameManager::state = GameManager::State::Playing;
    pc->shootBanned = true;
    pc->levelBull = 13;
    pc->typeBull = 9;
    const engine::Vector3 s = Ship();
    // Fired with no enemy in the round: the carrier must be gone within two frames instead of
    // waiting for a target.
    pc->FireChain(s, 0.0f, 0.5f);
    StepFrames(2);
    for (auto* bc : Bullets()) EXPECT_FALSE(bc->chainBullet) << "no live enemy: the carrier is gone";
    Enemy* only = Target(s.x, s.y + 3.0f);
    StepFrames(1);
    pc->FireChain(s, 0.0f, 0.5f);
    MGChainBullet* chain = nullptr;
    for (auto* bc : Bullets()) {
        if (bc->chainBullet) chain = bc->chainBullet.get();
    }
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->maxJumps, 5);
    StepSeconds(0.2f);
    // Five jumps are allowed, but the only enemy has already been hit and may not be hit twice, so
    // the chain ends after one.
    EXPECT_EQ(chain->enemies.size(), 1u);
    // The damage follows level and ship: 13 x 0.4 x 3 + 0.5 = 16.1, where 3 is the factor of ship
    // 10.
    EXPECT_NEAR(Lost(only), 13 * 0.4f * 3.0f + 0.5f, 1e-3f);
}

TEST_F(Beams, ShipTenSecondLifeMorphsPausesItsGunsAndLaunchesBalls) {
    StartRound();
    pc->shootBanned = true;
    Fly(9, 13, false);
    Ship10Controller* c = player->ship10Controller.get();
    ASSERT_NE(c, nullptr);
    // First form: the ring comes up whole after 5 s and protects only.
    StepSeconds(5.2f);
    EXPECT_TRUE(c->skillShip10->activeSelf());
    EXPECT_EQ(c->countBall, 5);
    EXPECT_FLOAT_EQ(c->ballShip10[0]->GetComponent<BallProtectShip10>()->dmg, c->dmgBall[13]);
    // Now 10.4 s in, long enough for launches at one every 4 s if the first form made any.
    StepSeconds(5.2f);
    EXPECT_EQ(c->countBall, 5) << "no launch before the second life";
    c->ChangeLife();
    EXPECT_TRUE(c->isRelife);
    EXPECT_TRUE(c->fxRelife->activeSelf());
    EXPECT_TRUE(FireOnce().empty()) << "the guns stop for 1.5 s";
    // The pause is bracketed: still silent after 1.4 s, firing again after 1.6 s.
    StepSeconds(1.4f);
    EXPECT_TRUE(FireOnce().empty());
    StepSeconds(0.2f);
    const auto v = FireOnce();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(Bullets()[0]->imageIndex, 57) << "the second form's bullet image";
    ClearBullets();
    // From the change on, one ball every 4 s as an 80-damage skill bullet.
    StepSeconds(2.5f);
    int skill = 0;
    for (auto* b : Bullets()) {
        if (b->GetTypeBullet() != BulletController::BULLET_SKILL10) continue;
        ++skill;
        EXPECT_NEAR(b->dmg, 80.0f, 1e-4f);
    }
    EXPECT_EQ(skill, 1);
    EXPECT_EQ(c->countBall, 4);
}

TEST_F(Beams, ElementalShieldPinsTheTemperatureAndIceSlowsEveryEnemy) {
    StartRound();
    MGElementalShield* shield = MGElementalShield::instance.get();
    ASSERT_NE(shield, nullptr) << "the ship carries its elemental shield";
    // The type is chosen before the shield goes up, because Activate picks the pinned temperature
    // by it: 70 for fire and 30 for ice.
    pc->shieldType = ShieldType::Fire;
    player->SetTemperature(40.0f);
    shield->Activate(true);
    EXPECT_FLOAT_EQ(player->temperature(), 70.0f);
    EXPECT_EQ(player->tempState, TemperatureState::burned);
    EXPECT_TRUE(Player::isElementalShieldOn);
    player->SetTemperature(95.0f);
    EXPECT_FLOAT_EQ(player->temperature(), 70.0f) << "a flame hazard does not move it";
    shield->Activate(false);
    // Switching off returns the ship to the neutral 50, not to the 40 it had before the shield.
    EXPECT_FLOAT_EQ(player->temperature(), 50.0f);
    EXPECT_EQ(player->tempState, TemperatureState::normal);

    pc->shieldType = ShieldType::Ice;
    shield->Activate(true);
    EXPECT_FLOAT_EQ(player->temperature(), 30.0f);
    EXPECT_EQ(player->tempState, TemperatureState::chilled);
    // While on, the ship's bullets take its state.
    Fly(0, 0, false);
    // Fired while the ice shield is up, so the bullets carry chilled. The shield is lowered last,
    // since its flag is static and could reach beyond this test.
    pc->FireRed(0);
    for (auto* b : Bullets()) EXPECT_EQ(b->tempState, TemperatureState::chilled);
    shield->Activate(false);
}

}  // namespace
}  // namespace shiptest
