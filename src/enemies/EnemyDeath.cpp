// Enemy: the death check, the kill steps, drops, quest items, score and removal.
#include <array>
#include <string>

#include "enemies/effects/MGEffects.h"
#include "enemies/Enemy.h"
#include "enemies/SpaceShip.h"
#include "enemies/SpawnEnemy.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "profile/ShipKeys.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/SyncDataUtil.h"
#include "enemies/PVPDifficultyHandler.h"
#include "round/BonusController.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/LevelManager.h"
#include "round/RoundCamera.h"
#include "round/RoundWidgets.h"
#include "round/hooks/RoundProgress.h"

namespace {

// Null when no round manager exists, so callers test the pointer before they use it.
GameManager* Round() { return GameManager::Instance.get(); }

// True for the two-sided and the four-player match alike; a null manager counts as no PvP.
bool IsPvP(const GameManager* gm) { return gm && (gm->multiPlayer || gm->fourPvP); }

// A drone pickup brings one of the drones the player owns (index = drone number - 1), drawn
// evenly; -1 when none is owned. Counting the owned drones alone would hand out the first ones
// whether or not they were unlocked.
int DrawOwnedDrone() {
    // The owned drones are packed at the front: owning drones 2 and 5 gives owned = {1, 4} and n =
    // 2, so the draw picks slot 0 or 1. This relies on the integer Range leaving out its upper
    // bound, since slot n is not filled.
    std::array<int, SyncDataUtil::MAX_DRONE> owned{};
    int n = 0;
    for (int drone = 1; drone <= SyncDataUtil::MAX_DRONE; ++drone) {
        if (ItemManager::GetMiniShip(drone) == 1) owned[static_cast<size_t>(n++)] = drone - 1;
    }
    if (n == 0) return -1;
    return owned[static_cast<size_t>(engine::Random::Range(0, n))];
}

void ShowTutorialItem(BonusController* bonus) {
    if (!bonus) return;
    if (auto* tm = TutorialManager::Existing()) tm->CheckShowTutorialWithItem(bonus);
}

// One row ties a campaign level to the ship it can give away: level is compared with levelScene,
// ship selects the ownership key, and kind is the pickup type passed to Drop.
struct ShipGift {
    int level, ship, kind;
};
// In each row kind is ship - 1, because ownership keys count from 1 and pickup kinds from 0. Each
// level appears once, so the first match decides.
constexpr std::array<ShipGift, 7> kShipGifts{{{9, 4, 3}, {17, 5, 4}, {25, 6, 5}, {33, 7, 6}, {41, 8, 7}, {57, 9, 8},
                                              {70, 10, 9}}};

}  // namespace

// PvP difficulty gates; the PvP round keeps its handler here until its controller lands.
static PVPDifficultyHandler& PvPDifficulty() {
    // Built on the first call and then shared by all enemies for the rest of the run.
    static PVPDifficultyHandler handler;
    return handler;
}

// Runs the whole death sequence once hp has reached zero. The tutorial boss's gift sits before the
// hp test, so it can appear while the boss is still alive.
void Enemy::CheckDie() {
    GameContext* ctx = GameContext::Instance();
    if (ctx->isTutorial && boss && dropShipTutorial) {
        // Cleared first so that later checks on the same boss do not drop the gift again.
        dropShipTutorial = false;
        BonusController* bonus = Drop(6);
        isForceDropBonus = true;
        ShowTutorialItem(bonus);
    }
    if (hp > 0.0f) return;
    // An enemy that may not die yet is refilled to full hp and goes on; nothing is counted or
    // dropped.
    if (!canDie) {
        hp = maxHp;
        return;
    }
    // Must come before CommonKillSteps: a counted drop sets isForceDropBonus, which makes the
    // ordinary Drop() there give nothing more.
    CountKill();
    if (!ctx->isTutorial) {
        SpawnQuest();
        if (isLucky) SpawnLucky();
        else SpawnMiniship();
    }
    CommonKillSteps(false);
    if (boss) BossDes();
    else Des();
}

// A kill by a laser or a ray counts like any other, so the wave's counted drops come with it.
void Enemy::LaserKill() {
    // Neither hp nor canDie is tested here, so the caller must already have decided that the enemy
    // dies.
    CountKill();
    if (isLucky) SpawnLucky();
    else SpawnMiniship();
    // The true flag lets a special-drone laser use up a pending booster without dropping its item.
    CommonKillSteps(true);
    if (boss) BossDes();
    else Des();
}

// Raises the shared death count and compares it with spawBonusIndex, the kill number at which the
// next counted drop is due. The tutorial takes these numbers from its two lists; a normal round
// has a single one.
void Enemy::CountKill() {
    GameContext* ctx = GameContext::Instance();
    ItemManager::enemyDeathCount += 1;
    if (ctx->isTutorial) {
        if (ItemManager::spawBonusIndex == ItemManager::enemyDeathCount) {
            // L stays bound to the list chosen here, even when firstWave changes further down.
            const std::vector<int>& L =
                ctx->firstWave ? ctx->tutorialWave1BonusIndexConfig : ctx->tutorialWave2BonusIndexConfig;
            const bool first = !L.empty() && ItemManager::enemyDeathCount == L[0];
            // Only the first drop of the second list is the super item; the other tutorial drops
            // are power-ups.
            const int kind = (!ctx->firstWave && first) ? 11 : 10;
            BonusController* bonus = Drop(kind);
            isForceDropBonus = true;
            if (first) ShowTutorialItem(bonus);
            // Schedules the next drop. With a first list {3, 8} and nextBonusIndex at 1, kill 3
            // sets the due number to 8 and the index to 2, which equals the size, so the index
            // returns to 0 and firstWave ends. Kill 8 then already reads the second list and
            // schedules that list's first number.
            if (ctx->nextBonusIndex >= 0 && ctx->nextBonusIndex < static_cast<int>(L.size())) {
                ItemManager::spawBonusIndex = L[static_cast<size_t>(ctx->nextBonusIndex)];
                ctx->nextBonusIndex += 1;
                if (ctx->nextBonusIndex == static_cast<int>(L.size())) {
                    ctx->nextBonusIndex = 0;
                    ctx->firstWave = false;
                }
            }
        }
        return;
    }
    GameManager* gm = Round();
    if (gm && gm->IsAffectDiffiult() && ItemManager::spawBonusIndex == ItemManager::enemyDeathCount) {
        // Clearing the due number makes it good for one drop; the item is then an even draw
        // between super and power-up.
        ItemManager::spawBonusIndex = 0;
        Drop(engine::Random::Range(0, 100) < 50 ? 11 : 10);
        isForceDropBonus = true;
    }
}

// Steps shared by both ways of dying: score, explosion, sound and the item. It runs before Des or
// BossDes because the drops and explosions need the enemy's position.
void Enemy::CommonKillSteps(bool laser) {
    GameManager* gm = Round();
    // Points are added only in endless, event and tournament rounds, and only while the gameplay
    // screen has a score controller.
    if (gm && (gm->endless || gm->isEvent || gm->isTournament) && UIGameplay::instance &&
        UIGameplay::instance->scoreController) {
        UIGameplay::instance->scoreController->AddPoint(pointForDie);
    }
    if (boss || enemyOld) {
        SpaceshipExplode();
    } else if (useDefaultExplosion) {
        if (ItemManager::isSpecialMode) {
            PoolUtils::Spawn("ExplosionSpecial", mTransform->position(), engine::Quaternion::identity());
        } else {
            BulletController::SpawnImpact("Explosion", mTransform->position(), engine::Quaternion::identity(),
                                          ImpactType::DeadExplosion);
        }
    }
    SoundManager::Instance()->PlaySoundFx(GAMESTATE::SOUND_ENEMY_DIE);
    const bool pvp = IsPvP(gm);
    // A pending booster takes the place of the enemy's own drop. If both boosters are pending,
    // this kill uses powerUp and the next one superPower.
    if (ItemManager::powerUp) {
        const bool skip = pvp || (gm && (gm->isEvent || gm->bossCampaign)) || (laser && ItemManager::isSpecialDrone);
        if (!skip) {
            Drop(10);
            round_progress::feat(round_progress::Feat::BoosterUse);
            round_progress::quest(1, round_progress::QuestSlot::Other, 28);
        }
        // Cleared even when the drop was skipped, so the booster is spent on the first kill either
        // way.
        ItemManager::powerUp = false;
    } else if (ItemManager::superPower) {
        // Looser than the power-up rule: boss campaign rounds do not block it, and an event round
        // blocks it only for laser kills.
        const bool skip = pvp || (laser && (ItemManager::isSpecialDrone || (gm && gm->isEvent)));
        if (!skip) {
            Drop(11);
            round_progress::feat(round_progress::Feat::BoosterUse);
            round_progress::quest(1, round_progress::QuestSlot::Other, 28);
        }
        ItemManager::superPower = false;
    } else if (dropBonus) {
        Drop();
    }
}

void Enemy::SpaceshipExplode() {
    if (spaceShip) spaceShip->Explosion();
}

// Drops the given kind without asking any drop rule, so the checks belong to the caller. The
// result is null when the pool yields no bonus.
BonusController* Enemy::Drop(int index) {
    BonusController* bonus = PoolUtils::Spawn<BonusController>("Bonus", mTransform->position(),
                                                                engine::Quaternion::identity());
    if (bonus) bonus->SetType(index);
    return bonus;
}

// The enemy's ordinary drop, which tests its own conditions. A ship gift comes first, and only
// without one is the usual roll made.
void Enemy::Drop() {
    GameManager* gm = Round();
    if (isLucky || isForceDropBonus || (gm && gm->bossCampaign)) return;
    if (!DropBonusTryShip()) CheckDropBonus();
}

// Gives a ship the player lacks on wave 9 of certain levels. On level 17 with ship 5 not owned it
// drops kind 4 and returns true; with the ship owned it returns false and the caller makes its
// normal roll.
bool Enemy::DropBonusTryShip() {
    if (LevelManager::Instance()->GetWave() != 9 || ItemManager::checkDrop) return false;
    for (const ShipGift& g : kShipGifts) {
        if (g.level != GameManager::levelScene) continue;
        if (DecodeData::Get(ship_keys::OwnedKey(g.ship), 0) != 0) return false;
        Drop(g.kind);
        // Shared by all enemies, so the rest of the wave cannot drop the gift again while it is
        // set.
        ItemManager::checkDrop = true;
        return true;
    }
    return false;
}

// A kind forced by the level data drops without a roll or time gate; normal enemies go through
// percentBonus first.
void Enemy::CheckDropBonus() {
    switch (dropBonusEnemy) {
        case DropBonusEnemy::super: Drop(11); return;
        case DropBonusEnemy::bullet: Drop(10); return;
        case DropBonusEnemy::normal: {
            const int r = engine::Random::Range(0, 100);
            // With percentBonus 30, rolls 0 to 29 go on and 30 to 99 give nothing; with 0 nothing
            // drops.
            if (r >= percentBonus) return;
            // dropType 2 or 1 fixes the item. Otherwise percentBonus also picks the table: 50 and
            // above gives items, 49 and below goes to the ship draw.
            if (dropType == 2) DropPowerOrSuperBonus(true);
            else if (dropType == 1) DropPowerOrSuperBonus(false);
            else if (percentBonus > 49) CheckDropItem();
            else CheckDropShip();
            return;
        }
    }
}

// The time gate is asked for the same kind that would drop; when it refuses, the enemy drops
// nothing.
void Enemy::DropPowerOrSuperBonus(bool superItem) {
    const int kind = superItem ? 11 : 10;
    if (BonusController::IsDropBonusTimePass(kind, false)) Drop(kind);
}

void Enemy::DropPowerItem() {
    if (BonusController::IsDropBonusTimePass(10, false)) Drop(10);
}

// One roll serves both the gate and the item, so the two splits must agree: 24 asks for kind 11
// and makes a super item, 25 asks for kind 10 and sets type 10.
void Enemy::CheckDropItem() {
    const int r = engine::Random::Range(0, 100);
    if (!BonusController::IsDropBonusTimePass(r < 25 ? 11 : 10, false)) return;
    BonusController* bonus = PoolUtils::Spawn<BonusController>("Bonus", mTransform->position(),
                                                                engine::Quaternion::identity());
    if (!bonus) return;
    if (r > 24) bonus->SetType(10);
    else bonus->SuperPower();
}

void Enemy::CheckDropShip() {
    // Without a player controller the draw falls back to bullet type 0 at level 1.
    const int typeBull = PlayerController::Instance ? PlayerController::Instance->typeBull : 0;
    const int levelBull = PlayerController::Instance ? PlayerController::Instance->levelBull : 1;
    const int kind = BonusController::GetRandomType(typeBull, levelBull);
    // Under the PvP random-ship rule, kinds 0 to 9, the ships, are dropped from the result, while
    // 10 and 11 can still appear.
    if (IsPvP(Round()) && ItemManager::IsPVPRandomShip() && kind >= 0 && kind <= 9) return;
    const bool passed = BonusController::IsDropBonusTimePass(kind, false);
    // A kind of -1 means that the draw chose nothing.
    if (kind != -1 && passed) Drop(kind);
}

// Draw a chooses between power item and ship, and draw b decides whether it appears. Rounds that
// match neither branch give nothing.
void Enemy::CheckDropBonusForBoss() {
    GameManager* gm = Round();
    const int a = engine::Random::Range(0, 100);
    const int b = engine::Random::Range(0, 100);
    if (!gm) return;
    if (gm->endless || IsPvP(gm) || gm->isBossWorld || gm->isClanBoss) {
        if (a < 50) {
            // The chance shrinks as the player's bullets grow: level 3 needs b < 70, and at level
            // 10 the bound is 0, so nothing drops.
            if (b < 100 - 10 * gm->GetLevelBullPlayer()) DropPowerItem();
        } else if (b <= 50) {
            CheckDropShip();
        }
    } else if (gm->bossCampaign) {
        if (b <= 50) CheckDropShip();
    }
}

// Rolls for a quest item, which needs a stored level above 10 and quests available, and is left
// out of PvP, boss world and level scene 0.
void Enemy::SpawnQuest() {
    GameManager* gm = Round();
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) <= 10 || !ItemManager::isQuestAvaiable) return;
    if (IsPvP(gm) || (gm && gm->bossWorld) || GameManager::levelScene == 0) return;
    randomSpawnQuest = engine::Random::Range(0.0f, 101.0f);
    const engine::Vector3 p = mTransform->position();
    if (boss) {
        if (randomSpawnQuest <= dropQuestBoss) {
            PoolUtils::Spawn("BonusQuest", p, engine::Quaternion::identity());
            // A boss that dropped one item rolls again for a second; 0 to 4 out of 0 to 100
            // succeeds.
            randomQuestBoss = engine::Random::Range(0, 101);
            if (randomQuestBoss <= 4) PoolUtils::Spawn("BonusQuest", p, engine::Quaternion::identity());
        }
    } else if (randomSpawnQuest < dropQuestEnemy) {
        PoolUtils::Spawn("BonusQuest", p, engine::Quaternion::identity());
    }
}

void Enemy::SpawnLucky() {
    engine::Vector3 p = mTransform->position();
    if (useDefaultExplosion) PoolUtils::Spawn("ExplosionSpecial", p, engine::Quaternion::identity());
    // Only the local copy moves, so the explosion stays on the enemy and the item appears half a
    // unit above it.
    p.y += 0.5f;
    PoolUtils::Spawn("BonusLucky", p, engine::Quaternion::identity());
}

// Takes the enemy away without a kill: no count, score or item. Des likewise leaves lucky enemies
// out of SpawnEnemy::count, so the count needs no change here.
void Enemy::HideLuckyEnemy() {
    PoolUtils::Spawn("FxEnemyTele", mTransform->position(), engine::Quaternion::identity());
    RemoveFromAlive();
    PoolUtils::Despawn(mTransform.get(), true);
}

// Rare drone drop from ordinary enemies, at most one while isDropMini is set. Each early return
// leaves the kill without a drone.
void Enemy::SpawnMiniship() {
    GameManager* gm = Round();
    if (ItemManager::isSpecialDrone || ItemManager::countAvaiableMini == 0) return;
    if (gm && gm->isCampaign && GameManager::levelScene == 0) return;
    if ((gm && gm->isDropMini) || boss) return;
    randomMini = engine::Random::Range(0, 101);
    // Only 0 and 1 out of 0 to 100 pass, roughly a 2 percent chance.
    if (randomMini > 1) return;
    bonusMini = DrawOwnedDrone();
    if (bonusMini < 0) return;
    // Indexes 6 and 7 are drones 7 and 8. If the drawn one is already flying with the player, the
    // drop is given up and no other drone is drawn.
    if ((bonusMini == 6 || bonusMini == 7) && Player::Instance) {
        const auto& drones = Player::Instance->miniShip;
        const size_t i = static_cast<size_t>(bonusMini);
        if (i < drones.size() && drones[i] && drones[i]->activeInHierarchy()) return;
    }
    engine::Vector3 p = mTransform->position();
    p.y += 0.5f;
    if (auto* mini = PoolUtils::Spawn<BonusMiniController>("BonusMini", p, engine::Quaternion::identity())) {
        mini->SetType(bonusMini);
    }
    if (gm) {
        // This flag is shared with SpawnMiniByBoss, so a drone from either source blocks the
        // other.
        gm->isDropMini = true;
        gm->ReCheckDropMini();
    }
}

// The boss version has no chance roll; WaitSpawnMiniBossQuano supplies the randomness through its
// waiting time.
void Enemy::SpawnMiniByBoss() {
    GameManager* gm = Round();
    if (ItemManager::isSpecialDrone || !boss || mMGBaseModule || ItemManager::countAvaiableMini == 0) return;
    if ((GameManager::levelScene != 0 || !(gm && gm->isCampaign)) && !(gm && gm->isDropMini)) {
        bonusMini = DrawOwnedDrone();
        if (bonusMini < 0) return;
        if (auto* mini = PoolUtils::Spawn<BonusMiniController>("BonusMini", mTransform->position(),
                                                               engine::Quaternion::identity())) {
            mini->SetType(bonusMini);
        }
        if (gm) {
            gm->isDropMini = true;
            gm->ReCheckDropMini();
        }
    }
}

// Never ends by itself. It draws a new wait before each try, and tries made while isDropMini is
// set do nothing.
engine::Routine Enemy::WaitSpawnMiniBossQuano() {
    for (;;) {
        randomMini = engine::Random::Range(1, 40);
        co_await engine::WaitForSeconds{static_cast<float>(randomMini)};
        SpawnMiniByBoss();
    }
}

engine::Routine Enemy::AllowMiniShipByBoss() {
    // Uses whatever randomMini holds when the routine starts; it draws no value of its own.
    co_await engine::WaitForSeconds{static_cast<float>(randomMini)};
    isAllowSpawn = true;
}

// True only in PvP, on waves where the difficulty handler does not allow death shots; other modes
// always get false.
bool Enemy::IsExplosionDisable() const {
    GameManager* gm = Round();
    return gm && gm->GetGameMode() == GamePlayMode::PVP &&
           !PvPDifficulty().IsEnemyExploseEnable(LevelManager::Instance()->GetWave());
}

// The same wave gate for dive attacks.
bool Enemy::IsGalagaDisable() const {
    GameManager* gm = Round();
    return gm && gm->GetGameMode() == GamePlayMode::PVP &&
           !PvPDifficulty().IsEnemyGalagaEnable(LevelManager::Instance()->GetWave());
}

// Hangs the return slot back under the enemy at its origin, so that it travels with the enemy
// again.
void Enemy::ReturnSlotHome() {
    if (!posReturn) return;
    posReturn->SetParent(mTransform.get(), false);
    posReturn->SetLocalPosition(engine::Vector3::zero());
}

// Death of an ordinary enemy. Effects that need its position come first, then its attack state is
// undone because the pooled object will be used again, and the return to the pool comes near the
// end.
void Enemy::Des() {
    // A second death path on an enemy already back in the pool would count it twice.
    if (boss || !gameObject()->activeInHierarchy()) return;
    for (auto& ps : psPlayOnDes) {
        if (ps) ps->Play();
    }
    const engine::Vector3 p = mTransform->position();
    if (bull6_injExp && PlayerController::Instance) PlayerController::Instance->Bull6_InjectedExplode(p);
    if (elemDBombType != ElementType::None) {
        // For example, the Ice element asks the pool for "ElemDBomb_Ice".
        const std::string name = std::string("ElemDBomb_") + ElementTypeName(elemDBombType);
        if (engine::Transform* t = PoolUtils::Spawn(name, p, engine::Quaternion::identity())) {
            if (auto* fx = t->gameObject()->GetComponent<MGEffectOneShot>()) fx->Play();
        }
    }
    if (typeEnemy == 11) {
        BulletController::SpawnImpact("FxEnemyBombDestroy", p, engine::Quaternion::identity(),
                                      ImpactType::BulletImpact);
    }
    GameContext* ctx = GameContext::Instance();
    if (isFast) {
        round_progress::quest(1, round_progress::QuestSlot::Campaign, 6);
        ReturnSlotHome();
    }
    if (isTeleAttack) {
        ReturnSlotHome();
        // Restores full scale and the collider, so a reused enemy does not start out shrunken or
        // unhittable.
        if (childrenTrans) childrenTrans->SetLocalScale(engine::Vector3::one());
        if (boxCollider) boxCollider->SetEnabled(true);
    }
    if (isFlyAttack) {
        ReturnSlotHome();
        if (!IsGalagaDisable()) {
            if (flyWeapon) flyWeapon->gameObject()->SetActive(false);
            isFlyAttack = false;
        }
    }
    if (isFrozenAttack && PlayerController::Instance) {
        PlayerController* pc = PlayerController::Instance.get();
        // A type 8 ship with evolve time left cannot be frozen. A player already frozen is skipped
        // too, so a second such kill does not start the cooldown again.
        const bool evolve8 = pc->typeBull == 8 && Player::Instance && Player::Instance->evolve_currentActiveTime > 0.0f;
        if (!pc->isFrozen && !evolve8) {
            if (pc->fxBeFrozen) pc->fxBeFrozen->SetActive(true);
            pc->isFrozen = true;
            if (fxFrozenAtt) fxFrozenAtt->SetActive(false);
            pc->StartCooldownFrozen();
        }
    }
    // Both routines are stopped and their handles emptied, so a reused enemy holds no handle from
    // its former life.
    if (waitFastAttackCouroutine) StopCoroutine(waitFastAttackCouroutine);
    if (waitTeleCouroutine) StopCoroutine(waitTeleCouroutine);
    waitFastAttackCouroutine = {};
    waitTeleCouroutine = {};
    if (!ctx->isTutorial) {
        round_progress::feat(round_progress::Feat::ChickenKill);
        round_progress::quest(1, round_progress::QuestSlot::Campaign, 4);
        // Has to run before isShield is cleared below. It feeds the same quest number as isFast,
        // so an enemy with both flags adds two.
        if (isShield) round_progress::quest(1, round_progress::QuestSlot::Campaign, 6);
    }
    // These enemies are destroyed instead of pooled, and the return skips the reset, the death
    // burst and the SpawnEnemy::count change.
    if (enemyOld && !dontDestroy) {
        RemoveFromAlive();
        engine::Destroy(gameObject());
        return;
    }
    // Calls still pending would otherwise fire on the enemy after it has been reused.
    CancelInvoke();
    if (objShield && objShield->activeSelf()) {
        objShield->SetActive(false);
        protectByShield = false;
    }
    if (fxFire && fxFire->activeSelf()) fxFire->SetActive(false);
    isShield = false;
    // Must run before the despawn, since it measures from the enemy's position and starts its
    // shot.
    DeathBurst();
    RemoveFromAlive();
    PoolUtils::Despawn(mTransform.get(), true);
    // Lucky enemies are not part of this count, so their death must not lower it.
    if (!isLucky) SpawnEnemy::count -= 1;
}

// Decides whether the dying enemy fires a last shot. Special mode rolls here; otherwise
// randomFireSpecial must already hold a roll, with -1 meaning none. Without a player position the
// far-off fallback makes the distance test pass.
void Enemy::DeathBurst() {
    const engine::Vector3 player = PlayerController::Instance && PlayerController::Instance->TransformPref
                                       ? PlayerController::Instance->TransformPref->position()
                                       : engine::Vector3{0.0f, -1000.0f, 0.0f};
    bool fire = false;
    if (!ItemManager::isSpecialMode) {
        if (randomFireSpecial != -1.0f && randomFireSpecial <= maxRandomFire) {
            distanceToPlayer = engine::Vector3::Distance(mTransform->position(), player);
            // The player must be more than 3 units away, so no shot starts right on top of the
            // ship.
            fire = distanceToPlayer > 3.0f && !IsExplosionDisable();
        }
    } else if (!ItemManager::isSpecialDrone) {
        const int ls = ItemManager::levelSpecial;
        // Level 3 gives a limit of 7, level 7 gives 8, and level 8 or more gives 25, compared with
        // a roll from 0 to 101.
        maxRandomFire = ls <= 3 ? 7.0f : (ls <= 7 ? 8.0f : 25.0f);
        randomFireSpecial = engine::Random::Range(0.0f, 101.0f);
        if (randomFireSpecial <= maxRandomFire) {
            distanceToPlayer = engine::Vector3::Distance(mTransform->position(), player);
            fire = distanceToPlayer > 3.0f;
        }
    }
    if (!fire) return;
    if (fireSpecial) fireSpecial->StartShotRoutine();
    round_progress::quest(1, round_progress::QuestSlot::Campaign, 5);
}

// The boss counterpart of Des: feats, camera shake and vibration, then removal and the crystals.
void Enemy::BossDes() {
    GameManager* gm = Round();
    round_progress::feat(round_progress::Feat::BossKill);
    if (gm && gm->endless) round_progress::quest(1, round_progress::QuestSlot::Endless, 17);
    if (UIGameplay::instance && UIGameplay::instance->mCamera) {
        UIGameplay::instance->mCamera->ShakeCamera(true, 1.0f, 0.5f, 10, 90.0f, false);
    }
    round_progress::haptic(2);
    // Afterwards only the local gm is used, so nothing here depends on the boss object still
    // existing.
    ObjBossDes(false, 0.0f);
    if (gm) gm->DropCrystal();
}

// Removes the boss in one of two ways. With parentDes set, that object is destroyed at once and
// both arguments are ignored; otherwise the target is the parent, or the boss itself when it has
// none, and the arguments choose between hiding, instant and delayed removal.
void Enemy::ObjBossDes(bool disableOnly, float destroyDelay) {
    if (!parentDes) {
        engine::Transform* parent = transform()->parent();
        engine::GameObject* target = parent ? parent->gameObject() : gameObject();
        if (disableOnly) {
            target->SetActive(false);
            // The engine's delayed destroy outlives the hidden boss.
            if (destroyDelay > 0.0f) engine::Destroy(target, destroyDelay);
        } else if (destroyDelay == 0.0f) {
            InstantDestroy();
        } else {
            DelayDestroy(destroyDelay);
        }
        return;
    }
    // The health bar is destroyed on its own, through its parent if it has one, so that its frame
    // goes too.
    if (hpBoss) {
        engine::Transform* barParent = hpBoss->transform()->parent();
        engine::Destroy(barParent ? barParent->gameObject() : hpBoss.get());
    }
    engine::Destroy(parentDes.get());
}

// Destroying the parent takes the boss and its siblings along; a boss without a parent is
// destroyed alone.
void Enemy::DelayDestroy(float delay) {
    engine::Transform* parent = transform()->parent();
    engine::Destroy(parent ? parent->gameObject() : gameObject(), delay);
}
