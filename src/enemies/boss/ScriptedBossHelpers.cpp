/*
 * Runs the timed extras of several bosses: growth, gun changes, lasers, sounds and diving
 * companions. The classes don't call one another; each works on the objects put into its fields,
 * mostly from a coroutine started in Start that waits, switches objects on or off and sets
 * animator parameters. In the state cycle control takes a detour, as the coroutine only sets a
 * number and the animator's clip events call back the handlers that switch the guns. Parts left
 * empty are skipped.
 */
#include "enemies/boss/ScriptedBossHelpers.h"

#include "enemies/Enemy.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/tween/Tweening.h"
#include "framework/sound/SoundManager.h"
#include "profile/GAMESTATE.h"
#include "round/TimeController.h"
#include "round/GameManager.h"

namespace tw = engine::tween;

namespace {

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

void SetInt(const engine::Ref<engine::Animator>& a, const char* name, int v) {
    if (a) a->SetInteger(name, v);
}

}  // namespace

// ---------------------------------------------------------------- half-hp growth

void Boss120Controller::Start() {
    scaleBoss = {0.8f, 0.8f, 1.0f};
    if (bossTrans) bossTrans->SetLocalScale(scaleBoss);
}

void Boss120Controller::Update() {
    // Makes the change happen once; healing above half afterwards does not undo it.
    if (isChangeState || !enemy) return;
    // Exactly half counts: with maxHp 1000 the change comes at 500.
    if (enemy->health() > enemy->maxHp * 0.5f) return;
    isChangeState = true;
    if (animBoss) animBoss->SetBool("IsSpeed", true);
    StartCoroutine(Grow());
}

engine::Routine Boss120Controller::Grow() {
    // The fast mode starts at once and the growth from 0.8 to 0.9 a second later. The transform is
    // tested after the wait because it may have gone in between.
    co_await engine::WaitForSeconds{1.0f};
    if (bossTrans) tw::DOScale(bossTrans.get(), 0.9f, 0.3f);
}

// ---------------------------------------------------------------- state cycle

void Boss128controller::Awake() {
    // These strings must match the event names in the animation clips letter for letter, odd
    // spelling included. Correcting one side alone cuts the clip off from its gun.
    RegisterHandler("SetActivceGun1", [this] { SetActivceGun1(); });
    RegisterHandler("SetActivceGun2", [this] { SetActivceGun2(); });
    RegisterHandler("SetActivceGun3", [this] { SetActivceGun3(); });
    RegisterHandler("SetinActivceGun1", [this] { SetinActivceGun1(); });
    RegisterHandler("SetinActivceGun2", [this] { SetinActivceGun2(); });
    RegisterHandler("SetinActivceGun3", [this] { SetinActivceGun3(); });
}

void Boss128controller::Start() {
    if (Gun1) ubhGUn1 = Gun1->GetComponent<engine::bullets::ShotCtrl>();
    if (Gun2) ubhGUn2 = Gun2->GetComponent<engine::bullets::ShotCtrl>();
    if (Gun3) ubhGUn3 = Gun3->GetComponent<engine::bullets::ShotCtrl>();
    StartCoroutine(Cycle());
}

// State 1 comes at 35 s, 2 at 45 s and 5 at 55 s, then 1 again at 90 s. State 5 therefore lasts 35
// seconds and the others 10, in a cycle of 55.
engine::Routine Boss128controller::Cycle() {
    for (;;) {
        co_await engine::WaitForSeconds{35.0f};
        SetInt(animBoss, "State", 1);
        co_await engine::WaitForSeconds{10.0f};
        SetInt(animBoss, "State", 2);
        co_await engine::WaitForSeconds{10.0f};
        SetInt(animBoss, "State", 5);
    }
}

namespace {
void GunOn(const engine::Ref<engine::GameObject>& gun, const engine::Ref<engine::bullets::ShotCtrl>& ctrl) {
    Show(gun, true);
    // Started explicitly, so a gun whose controller does not start by itself when shown still
    // fires.
    if (ctrl) ctrl->StartShotRoutine();
}
}  // namespace

void Boss128controller::SetActivceGun1() { GunOn(Gun1, ubhGUn1); }
void Boss128controller::SetActivceGun2() { GunOn(Gun2, ubhGUn2); }
void Boss128controller::SetActivceGun3() { GunOn(Gun3, ubhGUn3); }
void Boss128controller::SetinActivceGun1() { Show(Gun1, false); }
void Boss128controller::SetinActivceGun2() { Show(Gun2, false); }
void Boss128controller::SetinActivceGun3() { Show(Gun3, false); }

// ---------------------------------------------------------------- boss sound and end

void BossCampain::Start() { StartCoroutine(Sound()); }

engine::Routine BossCampain::Sound() {
    for (;;) {
        co_await engine::WaitForSeconds{waitSound};
        GameManager* gm = GameManager::Instance.get();
        // Ends the loop for good, so outside a world boss round the sound is not played even once.
        if (!gm || !gm->isBossWorld) co_return;
        if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(GAMESTATE::SOUND_TRANSFORM10);
    }
}

// The boss being disabled is what moves these rounds on to WaitWin. It need not have died: hiding
// its object during the fight has the same effect.
void BossCampain::OnDisable() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && (gm->bossCampaign || gm->isBossWorld || gm->isClanBoss)) GameManager::state = GameManager::State::WaitWin;
}

// ---------------------------------------------------------------- warned laser

void BossLaserControl::Start() { StartCoroutine(Laser()); }

// With a start delay of 8, a life of 3 and a pause of 6, the warning shows at 8 s, the beam from
// 10 to 13 s and the next warning at 19 s. The two are never switched on together by this loop.
engine::Routine BossLaserControl::Laser() {
    co_await engine::WaitForSeconds{timeDelayStart};
    for (;;) {
        Show(obNotiLaser, true);
        co_await engine::WaitForSeconds{2.0f};
        Show(obNotiLaser, false);
        Show(obLaser, true);
        co_await engine::WaitForSeconds{timeLife};
        Show(obLaser, false);
        co_await engine::WaitForSeconds{timeNextTurn};
    }
}

// ---------------------------------------------------------------- world-boss gun stages

BossWorldGunController::GunBossWorld BossWorldGunController::StageAt(int t) {
    // Both limits belong to the earlier stage: 60 is still State1 and 61 is State2, 150 is State2
    // and 151 is State3.
    if (t <= 60) return GunBossWorld::State1;
    if (t <= 150) return GunBossWorld::State2;
    return GunBossWorld::State3;
}

void BossWorldGunController::Update() {
    // Without a clock the time reads 0, which holds the boss at the first stage.
    const int t = timeController ? timeController->timebonus : 0;
    const GunBossWorld wanted = StageAt(t);
    // Keeps the objects and the animator from being set again each frame; the work is done only
    // when the stage changes.
    if (GunState == wanted) return;
    GunState = wanted;
    TranferStateAnim();
}

void BossWorldGunController::SetActiveGun2(bool status) {
    for (auto& g : Gun2) Show(g, status);
}

void BossWorldGunController::SetActiveGun3(bool status) {
    for (auto& g : Gun3) Show(g, status);
}

// Each stage sets all three gun groups, so the result is right whichever stage came before, even
// if one was skipped.
void BossWorldGunController::TranferStateAnim() {
    switch (GunState) {
        case GunBossWorld::State1:
            SetInt(anim, "State", 0);
            Show(Gun1, true);
            SetActiveGun2(false);
            SetActiveGun3(false);
            break;
        case GunBossWorld::State2:
            SetInt(anim, "State", 1);
            Show(Gun1, false);
            SetActiveGun2(true);
            SetActiveGun3(false);
            break;
        case GunBossWorld::State3:
            SetInt(anim, "State", 2);
            Show(Gun1, false);
            SetActiveGun2(false);
            SetActiveGun3(true);
            break;
        case GunBossWorld::Noting: break;
    }
}

// Counts 60 seconds from this component's start, not from the round's clock as the other gun
// controller does.
void BossWorldGunController1::Start() { Invoke("NextSate2", 60.0f, [this] { NextSate2(); }); }

void BossWorldGunController1::SetActiveGun2(bool status) {
    for (auto& g : Gun2) Show(g, status);
}

void BossWorldGunController1::NextSate2() {
    Show(Gun1, false);
    SetActiveGun2(true);
    // This and Firelazer keep each other going: the coroutine waits, runs its laser phase, calls
    // back here and ends. Each pass takes 6 + 3.78 = 9.78 seconds, so the phases begin at 66 s,
    // 75.78 s and so on.
    StartCoroutine(Firelazer());
}

engine::Routine BossWorldGunController1::Firelazer() {
    co_await engine::WaitForSeconds{6.0f};
    SetInt(anim, "NextState", 1);
    Show(Lazer, true);
    co_await engine::WaitForSeconds{3.78f};
    SetInt(anim, "NextState", 2);
    NextSate2();
}

// ---------------------------------------------------------------- diving companions

void BossWorldCup::Start() {
    // The loop reads these copies, so changing the configured times after Start has no effect on
    // it.
    waitAtt = timeDelayAtt;
    durAtt = timeDurationAtt;
    nextAtt = timeNextAtt;
    StartCoroutine(Dive());
}

engine::Routine BossWorldCup::Dive() {
    for (;;) {
        // Each turn draws afresh, so one companion may dive twice running. With times of 4, 2.5
        // and 3 it dives at 4 s, turns back at 6.5 s and the next draw is at 9.5 s.
        const int r = engine::Random::Range(0, 3);
        co_await engine::WaitForSeconds{waitAtt};
        // Looked up after the wait, so a companion destroyed meanwhile is skipped and its turn
        // passes without a dive.
        engine::Transform* part = miniBoss[static_cast<size_t>(r)].get();
        if (part) tw::DOMoveY(part, -4.5f, 1.4f);
        // Should be longer than the 1.4 seconds of the dive, or the way back begins before the
        // companion is down.
        co_await engine::WaitForSeconds{durAtt};
        // `part` is a plain pointer held across a wait, so the handle in the array is asked again
        // whether the companion still exists.
        if (part && miniBoss[static_cast<size_t>(r)]) tw::DOMoveY(part, 9.8f, 1.4f);
        co_await engine::WaitForSeconds{nextAtt};
    }
}
