/*
 * Checks what hurts, protects and changes the player's ship: hits and lives in each kind of round,
 * safe zones, temperature, debuffs and the evolve transformation. A test sets up round flags and
 * held items, spawns the ship, then calls the player's handlers directly and reads the result in
 * the same call. Timed effects are bracketed by two steps, one ending just before the limit and
 * one just after it. Much of the state is static, such as GameManager::state and the ItemManager
 * flags, and what the spawn itself reads has to be set before SpawnShip.
 */
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "framework/GameContext.h"
#include "player/MGCanvasHUD.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "PlayerFixture.h"

namespace {

// Adds an enemy bullet that can hit the ship on demand, with no flight or physics step in between.
class LifeTest : public PlayerTest {
protected:
    engine::Collider2D* EnemyBullet() {
        // Built on the first hit and reused by later ones. GoogleTest makes a new fixture for each
        // test, so the pointer starts out null every time.
        if (!ebull) {
            auto* go = engine::GameObject::Create("EnemyBullet");
            // The tag decides what the touch does: the same kind of collider tagged "poison"
            // lowers the gun level instead of killing.
            go->SetTag("Ebull");
            ebull = go->AddComponent<engine::BoxCollider2D>();
        }
        return ebull;
    }
    void Hit() { player->OnTriggerEnter2D(EnemyBullet()); }
    engine::Collider2D* ebull = nullptr;
};

}  // namespace

TEST_F(LifeTest, CampaignDeathIsFinal) {
    SpawnShip();
    Hit();
    EXPECT_TRUE(player->isDie);
    EXPECT_FALSE(ship->activeSelf());
    EXPECT_EQ(GameManager::state, GameManager::State::GameOver);
}

TEST_F(LifeTest, EndlessLivesAreSpentOneByOneWithASafeZone) {
    auto* gm = MakeRound(false);
    gm->endless = true;
    // Two lives are traced to the end: the first hit leaves 1, the hit inside the safe zone leaves
    // 1, and the hit after 3.1 s leaves 0.
    gm->endlessLife = 2;
    SpawnShip();
    // Starts well above 6 so that the drop in gun level on losing a life can be seen.
    pc->levelBull = 13;
    Hit();
    EXPECT_FALSE(player->isDie);
    EXPECT_EQ(gm->endlessLife, 1);
    // The remaining lives are also saved. The default of -1 makes a missing key fail instead of
    // passing as a count.
    EXPECT_EQ(engine::Prefs::GetInt("SaveLife", -1), 1);
    EXPECT_EQ(pc->levelBull, 6);
    EXPECT_TRUE(player->safeLife);
    EXPECT_TRUE(player->safeZone->activeSelf());
    Hit();  // ignored while safe
    EXPECT_EQ(gm->endlessLife, 1);
    StepSeconds(3.1f);
    EXPECT_FALSE(player->safeLife);
    EXPECT_FALSE(player->safeZone->activeSelf());
    Hit();  // the last life: game over and the final death in the same call
    EXPECT_EQ(gm->endlessLife, 0);
    EXPECT_EQ(GameManager::state, GameManager::State::GameOver);
    EXPECT_TRUE(player->isDie);
}

TEST_F(LifeTest, ExtraLifeItemAbsorbsTheFirstDeath) {
    // Set before the spawn, because the bubble must already show when SpawnShip returns.
    ItemManager::life = true;
    SpawnShip();
    EXPECT_TRUE(player->safeZone->activeSelf()) << "the held item shows the bubble";
    Hit();
    EXPECT_FALSE(player->isDie);
    EXPECT_FALSE(ItemManager::life);
    EXPECT_FALSE(player->safeZone->activeSelf());
    // After 2.1 s the ship can be hurt again, and with the item used up the next hit is final.
    StepSeconds(2.1f);
    Hit();
    EXPECT_TRUE(player->isDie);
}

TEST_F(LifeTest, ExtraLifeItemIsDroppedInAnEventRound) {
    ItemManager::life = true;
    auto* gm = MakeRound(false);
    // The event flag must be in place before the spawn: the item is dropped there, without any
    // hit.
    gm->isEvent = true;
    SpawnShip();
    EXPECT_FALSE(ItemManager::life);
}

TEST_F(LifeTest, PvPLivesAreToldToTheMatch) {
    auto* gm = MakeRound<PvPGameManager>(false);
    gm->endless = true;
    gm->multiPlayer = true;
    gm->playerData.life = 1;
    SpawnShip();
    // Only what the hit sends: a round may already have synced its wave time.
    const size_t before = PvPGameFlowHandler::Instance()->firedEvents.size();
    Hit();
    EXPECT_EQ(gm->playerData.life, 0);
    const auto& events = PvPGameFlowHandler::Instance()->firedEvents;
    // An ASSERT, because the lines below index the two new entries and would read past the end if
    // fewer had been sent. Their order counts as well: 3 first, then 8.
    ASSERT_EQ(events.size(), before + 2u);
    EXPECT_EQ(events[before], 3);
    EXPECT_EQ(events[before + 1], 8);
    EXPECT_TRUE(player->isDie);
    EXPECT_NE(GameManager::state, GameManager::State::GameOver) << "the match decides the end";
}

TEST_F(LifeTest, ShipTenSecondLifeCostsNoLife) {
    auto* gm = MakeRound(false);
    gm->endless = true;
    gm->endlessLife = 3;
    SpawnShip();
    // Ship 10 is number 9 in typeBull, which counts from 0. The controller and the type both have
    // to be set before the hit, which otherwise costs a life as in any endless round.
    player->ship10Controller = ship->AddComponent<Ship10Controller>();
    pc->typeBull = 9;
    Hit();
    EXPECT_EQ(gm->endlessLife, 3);
    // The default is 1, so a 2 proves that the second form was written to the saved state.
    EXPECT_EQ(engine::Prefs::GetInt(GAMESTATE::STATE_GUN10_ENDLESS, 1), 2);
    EXPECT_TRUE(player->ship10Controller->isRelife);
}

TEST_F(LifeTest, ShieldsAndWaitWinIgnoreHitsButPoisonStillBites) {
    SpawnShip();
    ItemManager::isInvi = true;
    Hit();
    EXPECT_FALSE(player->isDie);
    // Each protection is cleared before the next is tried, so every hit is stopped by one cause
    // alone.
    ItemManager::isInvi = false;
    player->safeLifeShieldBomb = true;
    Hit();
    EXPECT_FALSE(player->isDie);
    player->safeLifeShieldBomb = false;
    GameManager::state = GameManager::State::WaitWin;
    Hit();
    EXPECT_FALSE(player->isDie);
    // The round is still in WaitWin here, so the poison gets through the same state that has just
    // stopped a bullet. Level 13 leaves room for the drop to 6.
    pc->levelBull = 13;
    auto* go = engine::GameObject::Create("poison");
    go->SetTag("poison");
    player->OnTriggerEnter2D(go->AddComponent<engine::BoxCollider2D>());
    EXPECT_EQ(pc->levelBull, 6);
    EXPECT_TRUE(pc->fxBeFrozen->activeSelf());
    StepSeconds(2.6f);
    EXPECT_FALSE(pc->fxBeFrozen->activeSelf());
}

TEST_F(LifeTest, ReviveGivesThreeSecondsOfSafeZone) {
    SpawnShip();
    Hit();
    ASSERT_TRUE(player->isDie);
    // The campaign death moved the round to GameOver, so the test puts it back to Playing before
    // the revival.
    GameManager::state = GameManager::State::Playing;
    player->Relife();
    EXPECT_FALSE(player->isDie);
    EXPECT_TRUE(ship->activeSelf());
    EXPECT_TRUE(player->safeZone->activeSelf());
    // A hit at 2.9 s must neither kill nor lengthen the zone: at 3.1 s the protection is gone all
    // the same.
    StepSeconds(2.9f);
    Hit();
    EXPECT_FALSE(player->isDie) << "still inside the safe zone";
    StepSeconds(0.2f);
    EXPECT_FALSE(player->safeLife);
    EXPECT_FALSE(player->safeZone->activeSelf());
    Hit();
    EXPECT_TRUE(player->isDie);
}

TEST_F(LifeTest, TutorialDeathRespawnsAtOnceWhereTheShipWas) {
    GameContext::Instance()->isTutorial = true;
    SpawnShip(false);
    StepSeconds(1.6f);
    ship->transform()->SetPosition({1, -2, 0});
    Hit();
    EXPECT_TRUE(player->isDieOnTutorial);
    EXPECT_FALSE(player->isDie);
    StepSeconds(1.05f);
    EXPECT_FALSE(player->isDieOnTutorial);
    EXPECT_TRUE(player->safeLife);
    EXPECT_FLOAT_EQ(ship->transform()->position().x, 1.0f);
}

TEST_F(LifeTest, DeathsAreHarmlessWhileCanDieIsOff) {
    SpawnShip();
    player->canDie = false;
    Hit();
    Hit();
    EXPECT_FALSE(player->isDie);
}

TEST_F(LifeTest, TemperatureBands) {
    SpawnShip();
    // Values lie on the edges and just beside them: 70 and above burns, 30 and below chills, 0
    // freezes. The frozen case comes last because the particle check after the loop needs the ship
    // still frozen.
    struct Case {
        float t;
        TemperatureState state;
    } cases[] = {{50, TemperatureState::normal}, {70, TemperatureState::burned}, {69.9f, TemperatureState::normal},
                 {30, TemperatureState::chilled}, {30.1f, TemperatureState::normal}, {0, TemperatureState::frozen}};
    for (const auto& c : cases) {
        // Clears the freeze timer and the state, so no case inherits anything from the one before.
        player->curTempFrozenDur = -1;
        player->tempState = TemperatureState::normal;
        player->SetTemperature(c.t);
        EXPECT_EQ(player->tempState, c.state) << c.t;
    }
    EXPECT_TRUE(player->psTempFrozen->isPlaying());
    player->SetTemperature(100);
    EXPECT_TRUE(player->isDie) << "100 degrees kills";
    player->SetTemperature(100);  // a dead ship does not die again
    EXPECT_FLOAT_EQ(player->temperature(), 100.0f);
}

TEST_F(LifeTest, FrameHeatIsCappedAndTheShipDriftsBackToFifty) {
    SpawnShip();
    // The HUD is attached because its copy of the temperature state is compared further down.
    GameManager::Instance->hud = engine::GameObject::Create("HUD")->AddComponent<MGCanvasHUD>();
    // Of the 12 degrees only 5 count in one frame, so 50 becomes 55. Two seconds of drift at 1.5
    // degrees each then give 52.
    player->AddTempInFrame(12);
    StepFrames(1);
    EXPECT_NEAR(player->temperature(), 55.0f, 0.05f);
    StepSeconds(2.0f);
    EXPECT_NEAR(player->temperature(), 52.0f, 0.1f);  // 1.5 degrees per second
    player->SetTemperature(0);
    // The freeze lasts about 3 s: it still holds at 2.9 s and has eased to chilled by 3.1 s.
    StepSeconds(2.9f);
    EXPECT_EQ(player->tempState, TemperatureState::frozen);
    EXPECT_FLOAT_EQ(player->temperature(), 0.0f) << "held while frozen";
    StepSeconds(0.2f);
    EXPECT_EQ(player->tempState, TemperatureState::chilled);
    EXPECT_EQ(GameManager::Instance->hud->curTempState, TemperatureState::chilled);
    Player::isElementalShieldOn = true;
    const float held = player->temperature();
    player->SetTemperature(90);
    EXPECT_FLOAT_EQ(player->temperature(), held) << "the elemental shield pins the value";
}

TEST_F(LifeTest, DebuffsRunTheirTimeAndEnd) {
    SpawnShip();
    pc->ApplyDebuff(PlayerDebuff::Disoriented, 5.0f);
    EXPECT_TRUE(pc->IsDebuffOn(PlayerDebuff::Disoriented));
    StepSeconds(1.0f);
    pc->ApplyDebuff(PlayerDebuff::Disoriented, 2.0f);  // shorter: the longer time stays
    auto* overlay = pc->screenEffects[ScreenEffect::Blind].get();
    ASSERT_NE(overlay, nullptr);
    // The shorter second call leaves the duration alone, yet it does reset the overlay's speed,
    // which follows the 2 s just passed.
    EXPECT_FLOAT_EQ(overlay->GetComponentInChildren<engine::Animator>()->speed(), 9.0f / 2.0f);
    // Stands at 4.9 s, where the first 5 s still run; had the second call replaced them, the
    // debuff would have ended at 3 s.
    StepSeconds(3.9f);
    EXPECT_TRUE(pc->IsDebuffOn(PlayerDebuff::Disoriented));
    StepSeconds(0.2f);
    EXPECT_FALSE(pc->IsDebuffOn(PlayerDebuff::Disoriented));
    EXPECT_FLOAT_EQ(pc->debuffDuration[PlayerDebuff::Disoriented], -1.0f);

    pc->ApplyDebuff(PlayerDebuff::Jammed, 1.0f);
    EXPECT_NE(pc->screenEffects[ScreenEffect::Frozen].get(), nullptr);
    EXPECT_TRUE(pc->debuffEffects[PlayerDebuff::Jammed]->isPlaying());
    StepSeconds(1.1f);
    EXPECT_FALSE(pc->IsDebuffOn(PlayerDebuff::Jammed));
    EXPECT_FALSE(pc->debuffEffects[PlayerDebuff::Jammed]->isEmitting());
}

TEST_F(LifeTest, FrozenGunsThawAfterThreeSeconds) {
    SpawnShip();
    pc->fxBeFrozen->SetActive(true);
    pc->isFrozen = true;
    pc->StartCooldownFrozen();
    // Bullets fired before the freeze are removed, so any bullet found later left a frozen gun.
    ClearBullets();
    StepSeconds(2.9f);
    EXPECT_TRUE(Bullets().empty());
    StepSeconds(0.2f);
    EXPECT_FALSE(pc->isFrozen);
    EXPECT_FALSE(pc->fxBeFrozen->activeSelf());
    StepFrames(10);
    EXPECT_FALSE(Bullets().empty());
}

TEST_F(LifeTest, EvolveWaitsThenTransformsAndShipEightRaisesItsBubble) {
    // Index 7 is ship 8, matching typeBull 7 below. At level 0 the transformation would never
    // come.
    ItemManager::evolveLevel[7] = 1;
    SpawnShip();
    pc->typeBull = 7;
    player->evolveIntervalMult = 1.0f;
    player->evolveActiveDurMult = 2.0f;
    player->QueueEvolve();
    EXPECT_GE(player->evolve_currentQueueTime, 15.0f);
    EXPECT_LE(player->evolve_currentQueueTime, 22.0f);
    // The random wait of 15 to 22 s was checked above and is now cut short to save time.
    player->evolve_currentQueueTime = 0.05f;
    StepSeconds(0.1f);
    EXPECT_TRUE(pc->isPlayingTransAnim) << "no fire during the transformation";
    EXPECT_TRUE(player->safeSpaceShip8->activeSelf());
    // Ends the intro by hand instead of waiting for its animation. The active time starts here: 12
    // s with the multiplier at 2.
    player->Evolve_OnFinishAnim_Intro();
    EXPECT_FLOAT_EQ(player->evolve_currentActiveTime, 12.0f);
    EXPECT_FALSE(pc->isPlayingTransAnim);
    StepSeconds(12.3f);
    EXPECT_TRUE(player->safeSpaceShip8->activeSelf()) << "the bubble lasts the active time + 0.5 s";
    StepSeconds(0.3f);
    EXPECT_FALSE(player->safeSpaceShip8->activeSelf());
}

TEST_F(LifeTest, EvolveLevelZeroNeverTransforms) {
    SpawnShip();
    // Longer than the longest wait of 22 s, so a queued transformation would have shown itself by
    // now.
    StepSeconds(30.0f);
    EXPECT_FLOAT_EQ(player->evolve_currentActiveTime, -1.0f);
    EXPECT_FALSE(pc->isPlayingTransAnim);
}
