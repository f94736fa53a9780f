/*
 * Runs the emitters, minion spawners and moving gun parts of bosses. Shots start from a direct
 * call, a handler registered by name or a coroutine, and end in an emitter's Shot. Spawners keep a
 * list of their ships, which the cap, the death penalty and the clean-up on disable share. Aiming
 * turns a part frame by frame, while recoil is gathered from the emitters' effects and applied in
 * LateUpdate. Start calls that launch a coroutine first stop the component's earlier ones, so one
 * loop runs at a time.
 */
#include "bosses/MGShots.h"

#include <algorithm>

#include "bosses/MGAnimHelpers.h"
#include "bosses/MGEnemy.h"
#include "bosses/MGTweens.h"
#include "enemies/boss/PathMovement.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweening.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"

namespace tw = engine::tween;
using engine::bullets::Bullet;

// ---------------------------------------------------------------- spread shot

void MGUbhSpreadNwayShot::Shot() {
    if (bulletNum < 1 || bulletSpeed <= 0.0f || _WayNum < 1) {
        engine::Log::Warning("Cannot shot because BulletNum or BulletSpeed or WayNum is not set.");
        return;
    }
    // A call made while the shot is still marked as running is ignored. The mark is set only after
    // BaseShot::Shot has run.
    if (shooting_) return;
    BaseShot::Shot();
    shooting_ = true;
    // The whole pattern leaves within the frame.
    float speed = bulletSpeed;
    int way = 0;
    for (int i = 0; i < bulletNum; ++i) {
        // A full row starts the next one at a lower speed: 20 bullets in 8 ways at speed 2 with a
        // step of 0.5 leave as 8 at 2, 8 at 1.5 and 4 at 1. A speed that falls to zero or below is
        // raised by the step until positive, so no row stands still.
        if (way >= _WayNum) {
            speed -= _DiffSpeed;
            while (speed <= 0.0f) speed += std::abs(_DiffSpeed);
            way = 0;
        }
        Bullet* bullet = GetBullet(transform()->position(), transform()->rotation());
        // With no bullet to be had the rest of the pattern is given up, but FinishedShot below
        // still runs.
        if (!bullet) break;
        // An even number of ways has no middle bullet, so the base moves by half a step: 8 ways,
        // 10 degrees apart around 180, start from 175.
        float base = _WayNum % 2 == 0 ? _CenterAngle - _BetweenAngle / 2.0f : _CenterAngle;
        // The transform's z angle replaces the whole base, _CenterAngle included; angleOffset is
        // still added afterwards.
        if (useLocalAngle) base = transform()->eulerAngles().z;
        // Drawn anew for each bullet, so the spacing inside a row varies instead of the whole fan
        // turning.
        if (randomAngleOffset != 0.0f) base += engine::Random::Range(-randomAngleOffset, randomAngleOffset);
        const float angle = engine::bullets::ShiftedAngle(way, base + angleOffset, _BetweenAngle);
        engine::Transform* target = ResolveTarget(_TargetTransform, _SetTargetFromTag, _TargetTagName);
        if (_HomingAngleSpeed > 0.0f) ShotBullet(bullet, speed, angle, true, target, _HomingAngleSpeed * homingMult);
        else ShotBullet(bullet, speed, angle);
        AutoReleaseBullet(bullet);
        ++way;
    }
    FinishedShot();
}

// ---------------------------------------------------------------- shuffle shot

void MGShuffleShot::Awake() {
    RegisterHandler("StartShooting", [this] { StartShooting(); });
    RegisterHandler("StopShooting", [this] { StopShooting(); });
    if (!hasLinger) return;
    for (auto& p : shotPoints) {
        // The particle systems are looked up once and keyed by shot point, so Run finds them
        // without a component search per shot. A point without one stores null, which Run tests.
        if (p) psLingers[p.get()] = p->gameObject()->GetComponent<engine::ParticleSystem>();
    }
}

void MGShuffleShot::StartShooting() {
    StopAllCoroutines();
    // Without a fixed gap the total duration is shared among the points: 2 s over 8 points gives
    // 0.25 s. The empty list is kept out of the division.
    gap = fixedGap > 0.0f ? fixedGap : (shotPoints.empty() ? totalShotDur : totalShotDur / static_cast<float>(shotPoints.size()));
    StartCoroutine(Run());
}

void MGShuffleShot::StopShooting() { StopAllCoroutines(); }

// Fires one round over the points, then repeats while fixedGap is above zero; with no fixed gap it
// ends after a single round. Each round copies shotPoints afresh, so changes to that list count
// from the next round.
engine::Routine MGShuffleShot::Run() {
    do {
        curShotPoints = shotPoints;
        if (isShuffled) {
            for (int i = static_cast<int>(curShotPoints.size()) - 1; i > 0; --i) {
                // The upper bound is exclusive, so j runs from 0 to i and an entry may stay where
                // it is, which keeps all orders equally likely.
                const int j = engine::Random::Range(0, i + 1);
                std::swap(curShotPoints[static_cast<size_t>(i)], curShotPoints[static_cast<size_t>(j)]);
            }
        }
        for (size_t i = 0; i < curShotPoints.size(); ++i) {
            engine::Transform* p = curShotPoints[i].get();
            if (p && shot && (!skipInactive || p->gameObject()->activeInHierarchy())) {
                // All points share one emitter, so it is moved to the point before each shot, and
                // turned as well when useLocalAngle is set.
                shot->transform()->SetPosition(p->position());
                if (useLocalAngle) shot->transform()->SetRotation(p->rotation());
                shot->Shot();
                if (hasLinger) {
                    if (auto it = psLingers.find(p); it != psLingers.end() && it->second) it->second->Play(true);
                }
            }
            // The wait also follows a skipped point, so inactive points leave pauses and the round
            // keeps its length.
            co_await engine::WaitForSeconds{gap};
        }
        // An empty list never reaches the wait above; without this yield a repeating round would
        // spin forever within one frame.
        if (curShotPoints.empty()) co_await engine::NextFrame{};
    } while (fixedGap > 0.0f);
}

// ---------------------------------------------------------------- shot trigger

void MGShotTrigger::Awake() { RegisterHandler("Fire", [this] { Fire(); }); }

// Turns back on what Fire switched off, so an object that is enabled again can fire again. The
// animator speed is drawn only when randomSpeed holds exactly two values, lower and upper bound.
void MGShotTrigger::OnEnable() {
    if (desCol) desCol->SetEnabled(true);
    for (auto& g : disableOnFire) {
        if (g) g->SetActive(true);
    }
    if (randomSpeed.size() == 2 && anim) anim->SetSpeed(engine::Random::Range(randomSpeed[0], randomSpeed[1]));
}

void MGShotTrigger::Fire() {
    if (shot) shot->Shot();
    for (auto& g : disableOnFire) {
        if (g) g->SetActive(false);
    }
    if (!desOnFire) return;
    if (desDelay > 0.0f) {
        // The collider goes off at once, while the enemy itself stays for desDelay seconds until
        // DelayedRemove takes it away.
        if (desCol) desCol->SetEnabled(false);
        StartCoroutine(DelayedRemove());
    } else {
        desOnFire->Des();
    }
}

engine::Routine MGShotTrigger::DelayedRemove() {
    co_await engine::WaitForSeconds{desDelay};
    // Tested again because the enemy may be gone by the time the wait ends.
    if (desOnFire) desOnFire->Des();
}

// ---------------------------------------------------------------- spawners

MGEnemy* MGSimpleSpawner::Spawn() {
    engine::Transform* t = PoolUtils::Spawn(prefabShip, transform()->position(), engine::Quaternion::identity());
    if (!t) return nullptr;
    MGEnemy* ship = t->gameObject()->GetComponentInChildren<MGEnemy>(true);
    if (!ship) return nullptr;
    // Whichever of hp and maxHp is zero is filled from the other: hp 0 with maxHp 50 becomes 50 of
    // 50, while 30 of 50 is left alone.
    if (ship->hp == 0.0f && ship->maxHp > 0.0f) ship->hp = ship->maxHp;
    else if (ship->hp > 0.0f && ship->maxHp == 0.0f) ship->maxHp = ship->hp;
    // A ship that flies a path starts it over each time it leaves the spawner, as a pooled ship
    // comes back from wherever its last flight ended.
    if (PathMovement* path = t->gameObject()->GetComponentInChildren<PathMovement>(true)) path->ReinitStartPoint();
    // Set again after the path restart, so the ship stands at the spawner whatever the restart did
    // to its position.
    t->SetPosition(transform()->position());
    if (disableOnSpawn) disableOnSpawn->SetActive(false);
    if (psSpawn) psSpawn->Play(true);
    const engine::Ref<MGEnemy> ref(ship);
    // A pooled ship can come back while its old entry is still listed; a second entry would count
    // it twice against the cap.
    if (std::find(spawnedShips.begin(), spawnedShips.end(), ref) == spawnedShips.end()) spawnedShips.push_back(ref);
    if (!acSpawn.empty()) SoundManager::Instance()->PlaySoundFx(acSpawn);
    return ship;
}

// Counts the ships with health left and drops the entries of those that are gone. An active ship
// at zero health stays listed but is not counted.
int MGSimpleSpawner::GetAliveShipCount() {
    int alive = 0;
    // Walks from the back, so erasing an entry shifts only those already visited.
    for (int i = static_cast<int>(spawnedShips.size()) - 1; i >= 0; --i) {
        MGEnemy* s = spawnedShips[static_cast<size_t>(i)].get();
        // A pooled ship that went back to its pool counts as gone.
        if (!s || !s->gameObject()->activeInHierarchy()) {
            spawnedShips.erase(spawnedShips.begin() + i);
            continue;
        }
        if (s->health() > 0.0f) ++alive;
    }
    return alive;
}

void MGSimpleSpawner::OnDisable() {
    StopAllCoroutines();
    // The walk uses a copy and the list is emptied first: a death that leads to ApplyDeathPenalty
    // prunes spawnedShips, which would upset a walk over the list itself.
    const auto ships = spawnedShips;
    spawnedShips.clear();
    for (auto& s : ships) {
        if (!s || !s->gameObject()->activeInHierarchy()) continue;
        s->SetHealth(0.0f);
        s->CheckDie();
    }
}

void MGSpawner::Awake() { RegisterHandler("StartSpawning", [this] { StartSpawning(); }); }

void MGSpawner::OnEnable() {
    // A penalty left from before the spawner was disabled must not hold up its first ship.
    currentDeathPenalty = -1.0f;
    if (spawnOnEnable) StartSpawning();
}

void MGSpawner::StartSpawning() {
    // Ships still alive from an earlier start keep counting against the cap and still die with
    // the spawner: forgetting them let a boss that restarts its spawner fill the screen with
    // ships no cap held and no clean-up reached.
    GetAliveShipCount();
    // Makes spawnDelay apply again after every restart, not just the first time.
    isFirstSpawn = true;
    StopAllCoroutines();
    StartCoroutine(SpawnRoutine());
}

engine::Routine MGSpawner::SpawnRoutine() {
    while (true) {
        // A cap of zero means no cap. A blocked looping spawner looks again every half second; one
        // that does not loop ends here without spawning.
        const bool blocked = currentDeathPenalty > 0.0f || (maxShipCount != 0 && GetAliveShipCount() >= maxShipCount);
        if (blocked) {
            if (!loop) co_return;
            co_await engine::WaitForSeconds{0.5f};
            continue;
        }
        if (isFirstSpawn && spawnDelay > 0.0f) co_await engine::WaitForSeconds{spawnDelay};
        isFirstSpawn = false;
        for (auto& t : spawnTweens) {
            if (t) t->PlayForward(true);
        }
        if (spawnEffect) spawnEffect->Play(true);
        if (MGEnemy* ship = Spawn()) {
            ship->parentSpawner = this;
            if (auto* healer = dynamic_cast<MGHealer*>(ship); healer && owner) healer->targetShip = owner;
            // Comes after Spawn, which has by then filled in hp and maxHp.
            ship->SetHealthMult(healthMult);
        }
        if (!loop) co_return;
        co_await engine::WaitForSeconds{gap};
    }
}

void MGSpawner::Update() {
    if (currentDeathPenalty > 0.0f) currentDeathPenalty -= engine::Time::deltaTime();
}

void MGSpawner::ApplyDeathPenalty() {
    // Pauses spawning when a death leaves the ships at one below the cap or more. With a cap of
    // 10, nine left start the pause and eight do not. With no cap there is no penalty.
    if (maxShipCount >= 1 && GetAliveShipCount() >= maxShipCount - 1) currentDeathPenalty = deathPenalty;
}

// ---------------------------------------------------------------- aim

void MGModuleAim::Start() {
    if (aimOnStart) StartAim();
}

void MGModuleAim::StartAim() {
    if (!enabled()) return;
    // A return to rest still running would turn the part against Update, so it is ended first.
    if (twn.IsActive()) twn.Kill(false);
    isAiming = true;
}

void MGModuleAim::StopAim() {
    isAiming = false;
    // Eases the part back to zero local rotation over recoverTime; StartAim can cut this short.
    twn = tw::DOLocalRotate(transform(), engine::Vector3::zero(), recoverTime);
}

void MGModuleAim::Update() {
    if (!isAiming || GameManager::state != GameManager::State::Playing || !PlayerController::Instance) return;
    toAngle = engine::bullets::AngleFromTo(transform()->position(), PlayerController::Instance->transform()->position()) +
              offset;
    myAngle = transform()->eulerAngles().z;
    // trackSpeed is in degrees per second: 180 over a 0.02 s frame turns at most 3.6 degrees. Zero
    // or less snaps straight to the target.
    curAngle = trackSpeed > 0.0f
                   ? engine::Mathf::MoveTowardsAngle(myAngle, toAngle,
                                                     engine::Time::deltaTime() * trackSpeed * trackSpeedMult)
                   : toAngle;
    engine::Vector3 e = transform()->eulerAngles();
    e.z = curAngle;
    transform()->SetEulerAngles(e);
    // The turn is made in world angles, but the limits hold relative to the parent, so the local
    // angle is read back after the turn.
    engine::Vector3 local = transform()->localEulerAngles();
    const float r = engine::bullets::NormalizeAngle(local.z);
    // Angles above 180 stand for negative ones, so minAngle is compared 360 higher. With limits
    // -15 and 60, a local 100 becomes 60 and a local 330, which is -30, becomes 345. A limit of
    // zero leaves that side free.
    if (r <= 180.0f && maxAngle != 0.0f && r > maxAngle) local.z = maxAngle;
    else if (r > 180.0f && minAngle != 0.0f && r < minAngle + 360.0f) local.z = minAngle + 360.0f;
    else return;
    transform()->SetLocalEulerAngles(local);
}

// ---------------------------------------------------------------- recoil

void MGRecoilController::Awake() {
    if (!recoilContainer) recoilContainer = transform();
    allShots.clear();
    for (auto* s : gameObject()->GetComponentsInChildren<engine::bullets::BaseShot>(true)) {
        allShots.emplace_back(s);
        auto* fx = s->gameObject()->GetComponent<MGShotEffects>();
        if (!fx) fx = s->gameObject()->AddComponent<MGShotEffects>();
        // A controller already set on the effects is kept, so an emitter can kick another
        // container than this one.
        if (!fx->recoilController) fx->recoilController = this;
    }
}

// Kicks add up until LateUpdate, so several emitters firing in one frame give one combined push.
void MGRecoilController::Recoil(const engine::Vector3& direction) { recoilDir = recoilDir + direction; }

void MGRecoilController::LateUpdate() {
    if (!recoilContainer) return;
    if (recoilDir != engine::Vector3::zero()) {
        // A frame with a kick only pushes; the return starts in the next frame without one.
        recoilContainer->SetLocalPosition(recoilContainer->localPosition() + recoilDir);
        recoilDir = engine::Vector3::zero();
    } else if (recoilContainer->localPosition() != engine::Vector3::zero()) {
        // Covers a share of the remaining distance each frame, so the return slows as it nears
        // local zero: at speed 1, a 0.02 s frame takes back 2 percent. Local zero is the rest
        // position, so the container must not need an offset of its own.
        recoilContainer->SetLocalPosition(engine::Vector3::Lerp(recoilContainer->localPosition(), engine::Vector3::zero(),
                                                                engine::Time::deltaTime() * recoilRecoverSpeed));
    }
}

// ---------------------------------------------------------------- firing effects

void MGShotEffects::PlayFiringEffects(engine::bullets::BaseShot& shot) {
    for (auto& ps : muzzleFlashes) {
        if (ps) ps->Play(true);
    }
    // The named sound comes first; the audio source plays only when no name is set.
    if (!shotSound.empty()) SoundManager::Instance()->PlaySoundFx(shotSound);
    else if (shotSource) shotSource->Play();
    if (recoilController && shot.recoilDistance != 0.0f) {
        // The kick follows the emitter's up direction, and a negative recoilDistance pushes the
        // opposite way.
        recoilController->Recoil(shot.transform()->up() * shot.recoilDistance);
    }
    if (animFire) animFire->Recoil();
}

void MGShotEffects::OnShotFinished(engine::bullets::BaseShot&) {
    // With finishState empty the animator is left in whatever state it has.
    if (animator && !finishState.empty()) animator->Play(finishState);
}
