/*
 * Runs the ball ring as a chain of coroutines. WaitReActiveSkill refills the hidden ring, waits
 * and shows it through ReStartSkill; WaitAttackSkill then repeats once per timeSkill until
 * countBall falls below 1, which leads back to the refill. ChangeLife breaks into this chain and
 * sets isRelife, after which each attack step also launches a ball.
 */
#include "player/Ship10Controller.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"

namespace {

// The range matches the 14-entry damage arrays, so the result can index them directly; without a
// controller it is 0.
int WeaponLevel() {
    const PlayerController* pc = PlayerController::Instance.get();
    return pc ? std::clamp(pc->levelBull, 0, 13) : 0;
}

void PlayState(engine::Animator* a, const char* state) {
    if (a && a->HasState(0, state)) a->Play(state, -1, 0.0f);
}

}  // namespace

// Levels 0 to 12 rise by 5 from 10 to 70; level 13 jumps by 10 to 80.
std::array<float, 14> Ship10Controller::MakeSkillDamage() {
    std::array<float, 14> d{};
    for (size_t i = 0; i < 13; ++i) d[i] = 10.0f + 5.0f * static_cast<float>(i);
    d[13] = 80.0f;
    return d;
}

// Same ramp as the skill damage, but level 13 keeps the step of 5 and ends at 75.
std::array<float, 14> Ship10Controller::MakeBallDamage() {
    std::array<float, 14> d{};
    for (size_t i = 0; i < 13; ++i) d[i] = 10.0f + 5.0f * static_cast<float>(i);
    d[13] = 75.0f;
    return d;
}

void Ship10Controller::SetBallSprites(const std::vector<engine::SpriteRef>& sprites) {
    const int skin = ItemManager::indexSkinSpaceship10;
    // A skin index with no matching sprite leaves the balls as they look now.
    if (skin < 0 || static_cast<size_t>(skin) >= sprites.size()) return;
    for (auto& b : ballShip10) {
        if (!b) continue;
        if (auto* sr = b->GetComponent<engine::SpriteRenderer>()) sr->sprite = sprites[static_cast<size_t>(skin)];
    }
}

void Ship10Controller::Awake() {
    if (skillShip10) animSkill10 = skillShip10->GetComponent<engine::Animator>();
    timeSkill = kTimeSkill;
    SetBallSprites(ballSprites1);
}

void Ship10Controller::OnEnable() {
    PlayState(animSkill10.get(), "SkillGun10Start");
    isAllowAttack = true;
    // Each enable begins with the refill, so the ring stays hidden for one timeSkill before it
    // appears.
    StartCoroutine(WaitReActiveSkill());
}

// Ends the running cycle, since OnEnable starts a new one.
void Ship10Controller::OnDisable() { StopAllCoroutines(); }

void Ship10Controller::CheckBallState() {
    if (countBall < 1 && skillShip10) skillShip10->SetActive(false);
}

void Ship10Controller::DisableSkill() {
    if (skillShip10) skillShip10->SetActive(false);
    for (size_t i = 0; i < ballShip10.size() && i < kBalls; ++i) {
        if (ballShip10[i]) ballShip10[i]->SetActive(true);
    }
    // Must agree with the balls just switched on, because countBall decides when the ring counts
    // as empty.
    countBall = kBalls;
}

void Ship10Controller::ReStartSkill() {
    if (skillShip10) skillShip10->SetActive(true);
    StartCoroutine(WaitAttackSkill());
}

engine::Routine Ship10Controller::WaitReActiveSkill() {
    DisableSkill();
    co_await engine::WaitForSeconds{timeSkill};
    ReStartSkill();
}

// One step of the cycle. Before the second life it launches nothing and only checks after each
// wait whether the ring has been used up.
engine::Routine Ship10Controller::WaitAttackSkill() {
    co_await engine::WaitForSeconds{timeSkill};
    if (isRelife) {
        for (auto& b : ballShip10) {
            // Balls already used are inactive and are skipped; the break below limits a step to
            // one launch.
            if (!b || !b->activeInHierarchy()) continue;
            FireSkill(b->transform()->position(), dmgSkill[static_cast<size_t>(WeaponLevel())]);
            b->SetActive(false);
            countBall -= 1;
            break;
        }
    }
    // After the morph, with five balls left, launches come at 4, 8, 12, 16 and 20 s. The refill
    // then waits 4 s, and the next launch follows 4 s after the ring returns.
    if (countBall < 1) StartCoroutine(WaitReActiveSkill());
    else StartCoroutine(WaitAttackSkill());
}

void Ship10Controller::FireSkill(engine::Vector3 posFire, float dmg) {
    const int p10 = DecodeData::Get(GAMESTATE::POWER_UP_SHIP + "10", 0);
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer_skill10", posFire, engine::Quaternion::identity());
    if (!b) return;
    // Each power-up step adds 9% of the base damage: 80 at step 5 gives 80 * 1.45 = 116.
    b->setBull(ItemManager::indexSkinSpaceship10 + 92, 14, dmg * (1.0f + 0.09f * static_cast<float>(p10)), 17.0f,
               nullptr, BulletController::BULLET_SKILL10, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
}

void Ship10Controller::ChangeLife() {
    // Without this the old cycle would run beside the one started below, and both would use up
    // balls.
    StopAllCoroutines();
    // Set before ReStartSkill, because the waits read timeSkill when they begin.
    timeSkill = kTimeSkillRelife;
    isRelife = true;
    SetBallSprites(ballSprites2);
    StartCoroutine(ShowFxRelife());
    PlayState(animShip10.get(), "Morph");
    // Used balls are not restored here: the cycle goes on with those left, and an empty ring goes
    // to the refill after the first wait.
    ReStartSkill();
}

// The guns are held for the first 1.5 s, while the effect stays on for 1.5 + 4 = 5.5 s in all.
engine::Routine Ship10Controller::ShowFxRelife() {
    isAllowAttack = false;
    if (fxRelife) fxRelife->SetActive(true);
    StartCoroutine(PlaySoundRelife());
    co_await engine::WaitForSeconds{kGunPause};
    isAllowAttack = true;
    co_await engine::WaitForSeconds{timeSkill};
    if (fxRelife) fxRelife->SetActive(false);
}

engine::Routine Ship10Controller::PlaySoundRelife() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(GAMESTATE::SOUND_BOMB);
    co_await engine::WaitForSeconds{0.35f};
    // The manager is fetched again because it may have gone during the wait.
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(GAMESTATE::SOUND_TRANSFORM10);
}

void BallProtectShip10::OnEnable() {
    const Ship10Controller* c = ship10Controller.get();
    // Read once per enable, so a level change affects a ball only when it is next enabled.
    dmg = c ? c->dmgBall[static_cast<size_t>(WeaponLevel())] : 0.0f;
}

void BombLaser::DisableOj() { PoolUtils::Despawn(transform()); }
