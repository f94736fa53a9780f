/*
 * Runs a falling rock, or a chicken when that flag is set, from spawn to removal. SetInfo gives it
 * health, speed, look and drop chances, Update moves it, and the damage methods lower hp and call
 * Kill when it is spent. Kill hands out score and pickups, then ExplosionEnding plays the effects
 * and Destroy removes the object. Leaving the screen or touching "destroyall" goes straight to
 * Destroy, so it earns nothing. Rocks go back to a pool, so flags, colliders and effects must be
 * reset between uses, while chickens are really destroyed.
 */
#include "enemies/rocks/Stone.h"

#include "enemies/EnemyRecords.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/BonusController.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/LevelManager.h"
#include "round/RoundWidgets.h"
#include "round/hooks/RoundProgress.h"

namespace {

// Null when no round is running, so callers test the result; Wave() makes no such test and needs a
// LevelManager.
GameManager* Round() { return GameManager::Instance.get(); }
int Wave() { return LevelManager::Instance()->GetWave(); }
bool Playing() { return GameManager::state == GameManager::State::Playing; }
bool PvP1v1Or4(const GameManager* gm) { return gm && (gm->multiPlayer || gm->fourPvP); }
// CP ranges count from 1; the tables are read inside their bounds (a tournament in range 6
// uses the last tournament row).
template <size_t N>
float CpFactor(const std::array<float, N>& table) {
    const int i = std::clamp(static_cast<int>(ItemManager::activeTourCP) - 1, 0, static_cast<int>(N) - 1);
    return table[static_cast<size_t>(i)];
}

}  // namespace

void Stone::Awake() {
    mTransform = transform();
    mPlayerController = PlayerController::Instance;
    // A dropRateQuest of 10 gives 2.5, the limit that QuestRoll compares its roll with.
    dropQuestRate = static_cast<float>(ItemManager::dropRateQuest) * 0.15f + 1.0f;
    mCollider2D = GetComponent<engine::Collider2D>();
    if (!mSpriteRenderer) mSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Done in Awake and not in OnEnable, so that switching the object on again does not double the
    // speed again.
    if (chicken) speed *= 2.0f;
}

// Gives the object working chances as soon as it is switched on; for a rock set up through SetInfo
// the same steps run again with the record's values.
void Stone::OnEnable() {
    Init();
    if (!chicken) SetDeathBurstChance();
}

// Clears the special states, so a reused rock starts as a plain one and a hop cut short does not
// block later hops.
void Stone::OnDisable() {
    isIron = false;
    isExplose = false;
    checkTake = false;
}

int Stone::TypeSlot() const { return std::clamp(type_ - 1, 0, 2); }

// Rolls whether the bonus is kept and sets the burst chance to 0, so percentBonus must be set
// before this call and the burst chance after it. A percentBonus of 100 always keeps the bonus.
void Stone::Init() {
    if (dropBonus && engine::Random::Range(0, 100) > percentBonus) dropBonus = false;
    randomFireSpecial = -1.0f;
    maxFireSpecial = 0.0f;
    if (chicken) {
        if (mCollider2D) mCollider2D->SetIsTrigger(true);
        Invoke("ChickenStart", engine::Random::Range(0.3f, 2.0f), [this] {
            if (auto* a = GetComponentInChildren<engine::Animator>()) a->SetInteger("state", 1);
        });
    }
}

// Sets the limit that DeathBurst compares its roll with. Modes without a case, and campaign
// difficulties other than 1 and 2, keep the 0 from Init, which means no burst outside special
// mode.
void Stone::SetDeathBurstChance() {
    GameManager* gm = Round();
    if (ItemManager::isSpecialMode) {
        maxFireSpecial = 30.0f;
        return;
    }
    switch (ItemManager::PlayMode) {
        case GamePlayMode::Endless:
            waveIndex = Wave();
            // Wave 50 gives 5; the cap of 20 is reached at wave 200.
            maxFireSpecial = std::min(0.1f * static_cast<float>(waveIndex), 20.0f);
            break;
        case GamePlayMode::PVP:
            waveIndex = Wave();
            maxFireSpecial = CpFactor(percentSpecialPVP) * static_cast<float>(waveIndex);
            break;
        case GamePlayMode::Campaign:
            if (GameManager::difficultLevelCampaign == 1) maxFireSpecial = 5.0f;
            else if (GameManager::difficultLevelCampaign == 2) maxFireSpecial = 10.0f;
            break;
        case GamePlayMode::Tournament:
            waveIndex = Wave();
            maxFireSpecial = std::min(CpFactor(percentSpecialTour) * static_cast<float>(waveIndex), 20.0f);
            break;
        default:
            break;
    }
    (void)gm;
}

// The order matters: the drop chance is set before Init rolls it, and health, speed and burst
// chance are set before RollIronAndExplose, which may multiply or replace them.
void Stone::SetInfo(int type, float hp_, float speed_, bool /*isDrop*/, int percentDrop, int point) {
    if (type < 1 || type > 3) {
        engine::Log::Warning("Stone: rock type " + std::to_string(type) + " is not 1..3; shown as the nearest");
    }
    type_ = std::clamp(type, 1, 3);
    dropBonus = true;
    percentBonus = percentDrop;
    speed = speed_;
    pointForDie = point;
    // Each difficulty step adds 20% of the base health per wave: 10 points at difficulty 1 in wave
    // 5 become 20, and difficulty 0 adds nothing.
    hp = hp_ + hp_ * (static_cast<float>(GameManager::difficultLevelCampaign) * 0.2f * static_cast<float>(Wave()));
    Init();
    if (!chicken) {
        SetDeathBurstChance();
        if (type_ == 3 && !ItemManager::isSpecialMode) RollIronAndExplose();
    }
    // Iron and explosive rocks have already been given their own look, which the normal sprite
    // would replace.
    if (!ItemManager::isSpecialMode && !isIron && !isExplose) {
        const int slot = TypeSlot();
        if (bCol2D[slot]) bCol2D[slot]->SetEnabled(true);
        if (effectSub[slot]) effectSub[slot]->SetActive(true);
        // Each type has its own stretch of the sprite list: type 1 starts at entry 0, type 2 at 2
        // and type 3 at 4. The test below skips entries that a short list lacks.
        const int k = engine::Random::Range(2 * type_ - 2, 2 * type_);
        if (k >= 0 && static_cast<size_t>(k) < sprites.size()) ShowLook(sprites[static_cast<size_t>(k)]);
    }
    // Ends any beam pause from an earlier use, so the first beam contact hurts the rock at once.
    checkStayDmg = false;
}

// Works out both limits for the mode, then rolls for iron first and for explosive only if that
// fails. With both limits at 10, about 9 rocks in 100 become explosive, not 10.
void Stone::RollIronAndExplose() {
    const float wave = static_cast<float>(Wave());
    const float level = static_cast<float>(GameManager::levelScene);
    switch (ItemManager::PlayMode) {
        case GamePlayMode::Endless:
            maxIronStone = std::min(0.1f * wave, 10.0f);
            if (wave >= 80.0f) maxExploseStone = std::min(wave * 0.5f * 0.1f, 10.0f);
            break;
        case GamePlayMode::PVP:
            maxIronStone = std::min(CpFactor(percentSpecialPVP) * wave, 15.0f);
            maxExploseStone = maxIronStone;
            break;
        case GamePlayMode::Campaign:
            // Level 40 gives 40 * 0.05 + 5 = 7; at level 80 both limits are 9.
            if (GameManager::levelScene >= 40) maxIronStone = std::min(level * 0.05f + 5.0f, 15.0f);
            if (GameManager::levelScene >= 80) maxExploseStone = std::min(level * 0.05f + 5.0f, 20.0f);
            break;
        default:
            break;
    }
    randomIronStone = engine::Random::Range(0.0f, 100.0f);
    if (randomIronStone < maxIronStone) {
        isIron = true;
        if (fxIronStone) fxIronStone->SetActive(true);
        ShowLook(sprIronStone);
        speed = engine::Random::Range(1.5f * speed, 2.0f * speed);
        // Leaving here keeps a rock from being iron and explosive at once.
        return;
    }
    randomExploseStone = engine::Random::Range(0.0f, 100.0f);
    if (randomExploseStone < maxExploseStone) {
        // Overrides the results of Init and SetDeathBurstChance: the bonus is kept whatever was
        // rolled, and the burst limit rises to 100.
        percentBonus = 100;
        maxFireSpecial = 100.0f;
        dropBonus = true;
        isExplose = true;
        if (bCol2D[2]) bCol2D[2]->SetEnabled(true);
        if (effectSub[2]) effectSub[2]->SetActive(true);
        ShowLook(sprIronExplose);
        hp *= 3.0f;
    }
}

// An empty sprite leaves the present look in place.
void Stone::ShowLook(const engine::SpriteRef& look) {
    if (mSpriteRenderer && look) mSpriteRenderer->sprite = look;
}

void Stone::Update() {
    if (!Playing()) return;
    // Rocks gain 2 units of speed per difficulty step, so speed 3 at difficulty 2 falls at 7;
    // chickens do not.
    const float v = chicken ? speed : speed + 2.0f * static_cast<float>(GameManager::difficultLevelCampaign);
    mTransform->Translate(mTransform->TransformDirection({0.0f, -engine::Time::deltaTime() * v, 0.0f}));
    if (mTransform->localPosition().y <= -8.0f) Destroy();
}

void Stone::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !gameObject()->activeInHierarchy()) return;
    if (other->CompareTag("destroyall")) {
        Destroy();
        return;
    }
    if (other->CompareTag("protect10")) {
        // The ball is used up and the rock explodes, but Kill is not called, so there is no score
        // and no pickup.
        other->gameObject()->SetActive(false);
        if (Player::Instance && Player::Instance->ship10Controller) {
            Player::Instance->ship10Controller->countBall -= 1;
            Player::Instance->ship10Controller->CheckBallState();
        }
        ExplosionEnding();
        return;
    }
    // Iron stops bullet damage only: the bullet flies on, and the beam, laser and TakeDame paths
    // do not test isIron. The hp test keeps a spent rock from being killed twice.
    if (!other->CompareTag("bull") || hp <= 0.0f || isIron) return;
    BulletController* b = other->GetComponent<BulletController>();
    if (!b) return;
    hp -= b->dmg;
    if (chicken && !checkTake) HitHop();
    if (hp <= 0.0f) Kill(KillPath::Bullet);
    // Also runs after a killing hit, so that bullet is used up too. An InvisibleBullet goes on
    // with less damage, while type 31 and skill 10 bullets pass through unchanged.
    if (b->InvisibleBullet) b->DecreaseDamageAfterHitEnemy(30.0f);
    else if (b->GetTypeBullet() != 31 && !b->isSkill10) b->Destroy();
}

// Called as long as the beam overlaps, so checkStayDmg limits the damage to one hit per second.
// The chicken's hop comes before that test and can repeat during the pause.
void Stone::OnTriggerStay2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("bullDrone8") || !Playing() || hp <= 0.0f) return;
    if (chicken && !checkTake) {
        BulletController::SpawnImpact("EffHitBull7", mTransform->position(), engine::Quaternion::identity(),
                                      ImpactType::BulletImpact);
        HitHop();
    }
    if (checkStayDmg) return;
    Invoke("ReStayDmg", 1.0f, [this] { checkStayDmg = false; });
    float damage = 0.0f;
    if (const auto* beam = other->GetComponent<BulletDrone8>()) {
        damage = beam->damage;
        if (beam->multWithBullLvl && PlayerController::Instance) {
            // A beam of damage 2 at levelBull 3 takes 2 * 4 = 8.
            damage *= static_cast<float>(PlayerController::Instance->levelBull + 1);
        }
    }
    hp -= damage;
    checkStayDmg = true;
    if (hp <= 0.0f) {
        hp = 0.0f;
        Kill(KillPath::Beam);
    }
}

void Stone::TakeDamageByLaser(float dmg) {
    if (!gameObject()->activeInHierarchy() || hp <= 0.0f) return;
    hp -= dmg;
    if (chicken && !checkTake) HitHop();
    if (hp <= 0.0f) Kill(KillPath::Laser);
}

// Returns the health left, 0 after a killing hit. It kills by the Beam path, so it gives no quest
// or drone pickup.
float Stone::TakeDame(int dame) {
    if (hp <= 0.0f) return hp;
    hp -= static_cast<float>(dame);
    if (hp <= 0.0f) {
        hp = 0.0f;
        Kill(KillPath::Beam);
    }
    return hp;
}

// Makes the first two children jump and land where they started. checkTake blocks a new hop until
// the first child's jump is over.
void Stone::HitHop() {
    checkTake = true;
    const int n = mTransform->childCount();
    for (int i = 0; i < std::min(n, 2); ++i) {
        engine::Transform* c = mTransform->GetChild(i);
        const engine::Vector3 lp = c->localPosition();
        auto t = engine::tween::DOLocalJump(c, lp, lp.y + 0.1f, 1, 0.2f);
        if (i == 0) t.OnComplete([this] { checkTake = false; });
    }
    // With no child there is no tween to clear the flag, and the chicken would never hop again.
    if (n == 0) checkTake = false;
    if (PlayerController::Instance && PlayerController::Instance->typeBull == 8) {
        PoolUtils::Spawn("EffHitBull8", mTransform->position() + engine::Vector3{0.0f, 0.5f, 0.0f},
                         engine::Quaternion::identity());
    }
}

// Pays out one kill: extra rolls for bullets only, score in the modes that count it, then at most
// one of power-up, super or ordinary bonus. ExplosionEnding must come last, because it removes the
// object whose position the pickups use.
void Stone::Kill(KillPath path) {
    if (path == KillPath::Bullet) {
        QuestRoll();
        DroneRoll();
    }
    GameManager* gm = Round();
    if (gm && (gm->endless || gm->isEvent || gm->isTournament) && UIGameplay::instance &&
        UIGameplay::instance->scoreController) {
        UIGameplay::instance->scoreController->AddPoint(pointForDie);
    }
    if (ItemManager::powerUp) {
        const bool simplyDisarm = PvP1v1Or4(gm) || (gm && (gm->isEvent || gm->bossCampaign));
        // If the time test fails, powerUp stays set and a later kill tries again; this rock then
        // drops no ordinary bonus either. In the modes of simplyDisarm the flag is cleared without
        // a pickup.
        if (!simplyDisarm && BonusController::IsDropBonusTimePass(kBonusPowerUp, true)) {
            DropPickup(kBonusPowerUp);
            round_progress::feat(round_progress::Feat::BoosterUse);
            round_progress::quest(1, round_progress::QuestSlot::Other, 28);
            ItemManager::powerUp = false;
        } else if (simplyDisarm) {
            ItemManager::powerUp = false;
        }
    } else if (ItemManager::superPower) {
        // Narrower than the power-up case: events and boss campaigns do not cancel a super.
        const bool simplyDisarm = PvP1v1Or4(gm);
        if (!simplyDisarm && BonusController::IsDropBonusTimePass(kBonusSuper, true)) {
            DropPickup(kBonusSuper);
            round_progress::feat(round_progress::Feat::BoosterUse);
            round_progress::quest(1, round_progress::QuestSlot::Other, 28);
            ItemManager::superPower = false;
        } else if (simplyDisarm) {
            ItemManager::superPower = false;
        }
    } else if (dropBonus) {
        DropByRule(path);
    }
    ExplosionEnding();
}

// The laser drops the very kind that GetRandomType offers. For a bullet that offer only decides
// whether anything drops, and the roll below picks the kind; the beam goes to that roll without an
// offer. With random ships the beam drops nothing, and offers below kBonusPowerUp are refused.
void Stone::DropByRule(KillPath path) {
    PlayerController* pc = PlayerController::Instance.get();
    const int typeBull = pc ? pc->typeBull : 0;
    const int levelBull = pc ? pc->levelBull : 0;
    const bool randomShips = ItemManager::IsPVPRandomShip();
    if (path == KillPath::Beam) {
        if (randomShips) return;
    } else {
        const int offered = BonusController::GetRandomType(typeBull, levelBull);
        if (offered == -1 || (randomShips && offered < kBonusPowerUp)) return;
        if (path == KillPath::Laser) {
            if (BonusController::IsDropBonusTimePass(offered, true)) DropPickup(offered);
            return;
        }
    }
    const int r = engine::Random::Range(0, 100);
    // A roll of 74 gives a power-up and 75 a super, so about one in four is a super.
    const int kind = r > 74 ? kBonusSuper : kBonusPowerUp;
    if (BonusController::IsDropBonusTimePass(kind, true)) DropPickup(kind);
}

void Stone::DropPickup(int kind) {
    auto* b = PoolUtils::Spawn<BonusController>("Bonus", mTransform->position(), engine::Quaternion::identity());
    if (!b) return;
    // The super has its own setup call and does not go through SetType.
    if (kind == kBonusSuper) b->SuperPower();
    else b->SetType(kind);
}

void Stone::QuestRoll() {
    GameManager* gm = Round();
    // Quest pickups need a stored LEVEL of at least 11; PvP, boss worlds and level 0 never give
    // them.
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) <= 10 || !ItemManager::isQuestAvaiable) return;
    if (PvP1v1Or4(gm) || (gm && gm->isBossWorld) || GameManager::levelScene == 0) return;
    randomSpawnQuest = engine::Random::Range(0.0f, 101.0f);
    if (randomSpawnQuest < dropQuestRate) {
        PoolUtils::Spawn("BonusQuest", mTransform->position(), engine::Quaternion::identity());
    }
}

void Stone::DroneRoll() {
    GameManager* gm = Round();
    if (ItemManager::isSpecialDrone || ItemManager::countAvaiableMini == 0) return;
    if (ItemManager::PlayMode == GamePlayMode::Campaign && GameManager::levelScene == 0) return;
    // One drone pickup at a time: the flag set at the end of this method blocks further rolls
    // until it is cleared elsewhere.
    if (gm && gm->isDropMini) return;
    randomMini = engine::Random::Range(0, 101);
    // Only a roll of exactly 0 goes on, roughly one kill in a hundred.
    if (randomMini != 0) return;
    bonusMini = engine::Random::Range(0, ItemManager::countAvaiableMini);
    if (Player* p = Player::Instance.get()) {
        auto active = [p](int k) {
            return static_cast<size_t>(k) < p->miniShip.size() && p->miniShip[static_cast<size_t>(k)] &&
                   p->miniShip[static_cast<size_t>(k)]->activeSelf();
        };
        // Kinds 6 and 7 are not offered while that drone is active; leaving here does not set
        // isDropMini, so a later kill can still drop one.
        if ((bonusMini == 6 || bonusMini == 7) && active(bonusMini)) return;
    }
    if (auto* m = PoolUtils::Spawn<BonusMiniController>("BonusMini", mTransform->position(),
                                                        engine::Quaternion::identity())) {
        m->SetType(bonusMini);
    }
    if (gm) {
        gm->isDropMini = true;
        gm->ReCheckDropMini();
    }
}

// Also reached from the "protect10" contact, so a chicken destroyed that way counts as a
// ChickenKill too.
void Stone::ExplosionEnding() {
    PoolUtils::Spawn(chicken ? "ExplosionSpecial" : "ExStone", mTransform->position(), engine::Quaternion::identity());
    if (chicken) {
        round_progress::feat(round_progress::Feat::ChickenKill);
    }
    SoundManager::Instance()->PlaySoundFx(chicken ? GAMESTATE::SOUND_ENEMY_DIE : GAMESTATE::SOUND_STONE_EXPLOSE);
    Destroy();
}

void Stone::DeathBurst() {
    // Chickens never burst, nor do rocks below local y -4, which includes those that Update
    // removes at -8.
    if (chicken || mTransform->localPosition().y < -4.0f) return;
    randomFireSpecial = engine::Random::Range(0.0f, 101.0f);
    if (randomFireSpecial > maxFireSpecial) return;
    if (isExplose) {
        // With no player the ship is taken to be at y -1000, so the distance test below passes and
        // the burst is still fired.
        const engine::Vector3 ship = PlayerController::Instance && PlayerController::Instance->TransformPref
                                         ? PlayerController::Instance->TransformPref->position()
                                         : engine::Vector3{0.0f, -1000.0f, 0.0f};
        distanceToPlayer = engine::Vector3::Distance(mTransform->position(), ship);
        // An explosive rock within 3 units of the ship does not fire.
        if (distanceToPlayer > 3.0f && fireStoneExplose) fireStoneExplose->StartShotRoutine();
    } else if (fireSpecial) {
        fireSpecial->StartShotRoutine();
    }
}

void Stone::Destroy() {
    if (chicken) {
        engine::Destroy(gameObject());
        return;
    }
    // In special mode SetInfo switches on no colliders or effects, so there are none to switch off
    // here.
    if (ItemManager::isSpecialMode) {
        DeathBurst();
        PoolUtils::Despawn(mTransform.get(), true);
        return;
    }
    for (auto& c : bCol2D) {
        if (c) c->SetEnabled(false);
    }
    if (isIron) {
        if (fxIronStone) fxIronStone->SetActive(false);
        isIron = false;
    }
    for (auto& fx : effectSub) {
        if (fx) fx->SetActive(false);
    }
    // The test for 0 is needed because a roll of exactly 0 would pass the comparison in
    // DeathBurst. The burst comes before isExplose is cleared, since that flag picks the shot, and
    // before the despawn, since it uses the position.
    if (maxFireSpecial != 0.0f) DeathBurst();
    isExplose = false;
    PoolUtils::Despawn(mTransform.get(), true);
}

void Stone::SpawnEvolveStone() {
    GameManager* gm = Round();
    // Drops only while stateDropStone is 1, and then on rolls of 0 to 19, about one in five.
    // Moving the state to 2 stops further drops until it is set back to 1.
    if (!gm || gm->stateDropStone != 1 || engine::Random::Range(0, 100) > 19) return;
    PoolUtils::Spawn("BonusEvolve", mTransform->position(), mTransform->rotation());
    gm->stateDropStone = 2;
}
