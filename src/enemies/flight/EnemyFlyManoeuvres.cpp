// EnemyFly: the manoeuvres after the entry flight and the stun and freeze holds.
#include <algorithm>

#include "enemies/BossMove.h"
#include "enemies/Enemy.h"
#include "enemies/flight/EnemyFly.h"
#include "enemies/flight/FlightMath.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweening.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/PlayerController.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "enemies/PVPDifficultyHandler.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"

namespace tw = engine::tween;

namespace {

// Where a point lies on screen (0..1 across the view); without a camera the portrait play field.
engine::Vector3 Viewport(const engine::Vector3& world) {
    // The camera gives the true view; the fallback maps x from -3.6..3.6 and y from -6.4..6.4 onto
    // 0..1, so x = 0 becomes 0.5 and x = 5.04 becomes 1.2.
    if (engine::Camera* cam = engine::Camera::main()) return cam->WorldToViewportPoint(world);
    return {(world.x + 3.6f) / 7.2f, (world.y + 6.4f) / 12.8f, 0.0f};
}

}  // namespace

// Null while there is no player or it has no transform, so callers must test the result before
// reading a position.
engine::Transform* EnemyFly::PlayerTransform() const {
    PlayerController* pc = PlayerController::Instance.get();
    return pc ? pc->TransformPref.get() : nullptr;
}

// ---------------------------------------------------------------- chase

void EnemyFly::MoveToChar() {
    engine::Transform* player = PlayerTransform();
    if (!player) {
        // The chase keeps itself alive: with no player it asks again in 3 seconds, otherwise the
        // finished tween calls back in. The target is read once per leg, so a moving player is
        // only followed from leg to leg.
        Invoke("MoveToChar", 3.0f, [this] { MoveToChar(); });
        return;
    }
    const engine::Vector3 p = player->position();
    engine::Vector3 target = p;
    tw::Ease ease = tw::Ease::Linear;
    if (newType) {
        const float u = engine::Random::Range(-0.8f, 0.8f);
        // Hovers 3 units above the player but stays in view: a player at y = 3.5 would give 6.5,
        // past 6.4, so 6.2 is used.
        const float y = p.y + 3.0f > 6.4f ? 6.2f : p.y + 3.0f;
        target = {p.x + u, y, p.z};
        ease = tw::Ease::InOutQuad;
    }
    const int k = engine::Random::Range(-1, 1);
    Track(tw::DOMove(mTransform.get(), target, durationMoveToChar + static_cast<float>(k))
              .SetEase(ease)
              .OnComplete([this] { MoveToChar(); }));
}

// ---------------------------------------------------------------- jump

void EnemyFly::Jump() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->GetGameMode() == GamePlayMode::PVP) {
        static PVPDifficultyHandler handler;
        // Leaving here schedules nothing. A repeating jump is queued again only by EndMoveLocal
        // after a landing, so a refused jump also ends that chain.
        if (!handler.IsEnemyMoveToPlayerEnable(LevelManager::Instance()->GetWave())) return;
    }
    // Must be saved before the tween moves the enemy: EndJump flies back to it. Local space keeps
    // the slot right even if the parent moves meanwhile.
    localPos = mTransform->localPosition();
    engine::Transform* player = PlayerTransform();
    if (!player) return;
    // Slow lengthens the jump and each difficulty level takes off a fifth of durationHit: 1 second
    // with no slow at level 2 gives 1 * (1 + 0 - 0.4) = 0.6 seconds.
    const float duration =
        durationHit * (1.0f + speedEnemySlow - 0.2f * static_cast<float>(GameManager::difficultLevelCampaign));
    Track(tw::DOJump(mTransform.get(), player->position(), mTransform->position().y + 1.0f, 1, duration)
              .SetEase(tw::Ease::OutSine)
              .OnComplete([this] { EndJump(); }));
}

void EnemyFly::EndJump() {
    Track(tw::DOLocalMove(mTransform.get(), localPos, 1.0f).OnComplete([this] { EndMoveLocal(); }));
}

void EnemyFly::EndMoveLocal() {
    if (jumpToChar) Invoke("Jump", delayJump, [this] { Jump(); });
    // Arms the next hit-triggered jump only once the enemy is back in its slot, so hits during the
    // flight don't restart it.
    if (hitTofly) checkHit = true;
    if (flyEndless > 0.0f) Invoke("Jump", delayFlyEndless, [this] { Jump(); });
}

void EnemyFly::TakeDmg() {
    if (!checkHit) return;
    // Cleared first, so one arming gives one jump however many hits follow.
    checkHit = false;
    Jump();
}

// ---------------------------------------------------------------- place swap

void EnemyFly::Swapped() {
    swapping = false;
    Invoke("Swapping", nextSwad, [this] { Swapping(); });
}

void EnemyFly::Swapping() {
    // Set before the search: this enemy is among its parent's children, and the flag makes it fail
    // the test below, so it can't pick itself.
    swapping = true;
    engine::Transform* parent = mTransform->parent();
    const bool active = gameObject()->activeInHierarchy();
    // An active enemy with no siblings leaves without queuing another try. An inactive one goes
    // on, finds no partner and retries through Swapped.
    if ((!parent || parent->childCount() <= 1) && active) return;
    EnemyFly* partner = nullptr;
    if (parent && active) {
        const int n = parent->childCount();
        // Makes n random draws, not a scan, so the same child can come up twice and a free one can
        // be missed; the next try then comes after nextSwad seconds.
        for (int i = 0; i < n; ++i) {
            const int index = engine::Random::Range(0, n);
            EnemyFly* candidate = parent->GetChild(index)->gameObject()->GetComponent<EnemyFly>();
            if (candidate && !candidate->isSwapped && index != lastIndexSwapped && !candidate->swapping) {
                // Claims the partner at once so that no other enemy's search takes it;
                // OpSwapping's tween releases it on landing.
                candidate->swapping = true;
                lastIndexSwapped = index;
                partner = candidate;
                break;
            }
        }
    }
    if (!partner) {
        Swapped();
        return;
    }
    float d = engine::Vector3::Distance(mTransform->localPosition(), partner->mTransform->localPosition());
    // Anything farther than 1.5 counts as 2, which caps the jump at 2 / 1.1, about 1.8 seconds.
    // Both enemies get the same d so that their jumps match.
    if (d > 1.5f) d = 2.0f;
    const engine::Vector3 mine = mTransform->localPosition();
    Track(tw::DOLocalJump(mTransform.get(), partner->mTransform->localPosition(), 1.0f, 1, d / 1.1f)
              .SetEase(tw::Ease::OutSine)
              .OnComplete([this] { Swapped(); }));
    partner->OpSwapping(mine, d);
}

// The passive half of a swap: it only frees the flag at the end, while the enemy that began the
// swap queues the next one.
void EnemyFly::OpSwapping(engine::Vector3 opLocal, float dist) {
    Track(tw::DOLocalJump(mTransform.get(), opLocal, 1.0f, 1, dist / 1.1f)
              .SetEase(tw::Ease::OutSine)
              .OnComplete([this] { swapping = false; }));
}

// ---------------------------------------------------------------- move around the player

void EnemyFly::MoveAroundChar() {
    localPos = mTransform->localPosition();
    // From here Update flies the enemy frame by frame until it leaves the screen; localPos is the
    // slot it returns to.
    moveAroudChar = true;
}

void EnemyFly::Update() {
    if (!moveAroudChar) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* player = PlayerTransform();
    const engine::Vector3 pos = mTransform->position();
    if (player) {
        const engine::Vector3 p = player->position();
        // The vector runs from the player to the enemy, so with it as up, the enemy's down side
        // faces the player. Without a player the last heading stays.
        rote = flight::LookUpAlong({pos.x - p.x, pos.y - p.y, 0.0f});
    }
    timeAround += dt;
    // Homing lasts 4 seconds at up to 200 degrees a second; after that the heading is fixed, so
    // the enemy flies straight on and is sure to leave the view.
    if (timeAround < 4.0f) {
        mTransform->SetRotation(engine::Quaternion::RotateTowards(mTransform->rotation(), rote, 200.0f * dt));
    }
    mTransform->SetPosition(engine::Vector3::MoveTowards(pos, vectorDown->position(), 5.0f * dt));
    const engine::Vector3 v = Viewport(mTransform->position());
    // The margin of 0.2 view sizes lets the enemy get well out of sight before it is moved to the
    // top.
    if (v.x < -0.2f || v.x > 1.2f || v.y > 1.2f || v.y < -0.2f) {
        moveAroudChar = false;
        EndMoveAroundChar();
        timeAround = 0.0f;
    }
}

void EnemyFly::EndMoveAroundChar() {
    // Re-enters from above the view, at the x where it left, and slides down to its saved slot.
    mTransform->SetPosition({mTransform->position().x, 10.0f, 0.0f});
    mTransform->SetRotation(engine::Quaternion::identity());
    Track(tw::DOLocalMove(mTransform.get(), localPos, 1.0f));
    // The delay runs from the start of the 1 second slide, so it has to outlast the slide for
    // MoveAroundChar to save the finished slot and not a point on the way.
    if (isLoopMoveAroud) Invoke("MoveAroundChar", delayNextMoveAround, [this] { MoveAroundChar(); });
}

// ---------------------------------------------------------------- squid

void EnemyFly::DoSquidMove() {
    engine::Transform* player = PlayerTransform();
    const engine::Vector3 p = player ? player->position() : engine::Vector3{0.0f, -4.0f, 0.0f};
    const float u1 = engine::Random::Range(-2.0f, 2.0f);
    const float u2 = engine::Random::Range(-2.0f, 2.0f);
    const engine::Vector3 aim{p.x + u1, p.y + u2, 0.0f};
    const engine::Vector3 pos = mTransform->position();
    rote = flight::LookUpAlong({pos.x - aim.x, pos.y - aim.y, 0.0f});
    // Turns first, then swims. The aim is captured by value so that the swim goes where the enemy
    // turned, even if the player has moved since.
    Track(tw::DORotateQuaternion(mTransform.get(), rote, 0.5f).OnComplete([this, aim] { MoveSquid(aim); }));
}

void EnemyFly::MoveSquid(engine::Vector3 tem) {
    // Below 1 the swim stops short of the aim, above 1 it overshoots: from y = 4 to an aim at y =
    // -4, 0.8 ends at -2.4 and 1.1 at -4.8.
    const float r = engine::Random::Range(0.8f, 1.1f);
    const engine::Vector3 pos = mTransform->position();
    engine::Vector3 t = pos + (tem - pos) * r;
    // Length cut off at a side wall is moved into y: x = 4.3 becomes 3.8 and y drops by 0.5, while
    // x = -4.3 raises y by 0.5. The y limits come second because this step changes y.
    if (t.x < -3.8f) {
        t.y -= t.x + 3.8f;
        t.x = -3.8f;
    } else if (t.x > 3.8f) {
        t.y -= t.x - 3.8f;
        t.x = 3.8f;
    }
    if (t.y < -6.27f) {
        t.x -= t.y + 6.27f;
        t.y = -6.27f;
    } else if (t.y > 6.27f) {
        t.x -= t.y - 6.27f;
        t.y = 6.27f;
    }
    t.z = 0.0f;
    const float v = engine::Random::Range(-0.5f, 0.5f);
    Track(tw::DOMove(mTransform.get(), t, durationSquidMove + v).SetEase(tw::Ease::InOutQuad).OnComplete([this] {
        // The tween's time scale doesn't reach this pause, so it is divided by hand: 2 seconds at
        // a multiplier of 2 wait 1 second.
        Invoke("DoSquidMove", durationBetweentSquidMove / moveSpdMult, [this] { DoSquidMove(); });
    }));
}

// ---------------------------------------------------------------- slot walk

void EnemyFly::DoSwappEnemy() {
    if (pathsIDSwap.empty() || totalPointSwapp <= 0) return;
    if (currentSwapp < 0 || currentSwapp >= static_cast<int>(pathsIDSwap.size())) currentSwapp = 0;
    const int id = pathsIDSwap[static_cast<size_t>(currentSwapp)];
    currentSwapp += 1;
    // Wraps at the smaller of the two limits: ids {4, 7, 9} with a total of 2 give 4, 7, 4, and
    // with a total of 5 give 4, 7, 9, 4.
    if (currentSwapp >= totalPointSwapp || currentSwapp >= static_cast<int>(pathsIDSwap.size())) currentSwapp = 0;
    auto it = GAMESTATE::listSwappEne.find(id);
    // An id with no known slot ends the walk, since only a finished step queues the next.
    if (it == GAMESTATE::listSwappEne.end()) return;
    Track(tw::DOLocalMove(mTransform.get(), it->second, durationSwap).OnComplete([this] {
        Invoke("DoSwappEnemy", 1.0f, [this] { DoSwappEnemy(); });
    }));
}

// ---------------------------------------------------------------- holds

void EnemyFly::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("bull")) return;
    const BulletController* b = other->GetComponent<BulletController>();
    // Comes before the controller test, so a "bull" collider without a BulletController still sets
    // off the jump.
    if (checkHit) {
        Jump();
        checkHit = false;
    }
    if (!b) return;
    const int kind = b->GetTypeBullet();
    if (kind == 20 && startCheckStun) {
        const int skin = ItemManager::indexSkinSpaceship7;
        Stun(skin == 1 ? 1.0f : (skin == 2 ? 1.5f : 0.5f));
        return;
    }
    const bool isBoss = enemy && enemy->boss;
    // Bosses are held for two thirds of the time in both cases: 3 seconds become 2, and a
    // frozenDur of 1.5 becomes 1.
    if (kind == 200) {
        BeFrozen(isBoss ? 2.0f : 3.0f);
    } else if (b->frozenDur > 0.0f) {
        BeFrozen(isBoss ? b->frozenDur * 2.0f / 3.0f : b->frozenDur);
    }
}

void EnemyFly::Stun(float delay) {
    // A stun during a stun is dropped; it neither extends nor restarts the running one.
    if (checkStun) return;
    tw::Pause(mTransform.get());
    checkStun = true;
    Invoke("CancelStun", delay, [this] { CancelStun(); });
}

void EnemyFly::CancelStun() {
    tw::Play(mTransform.get());
    checkStun = false;
}

void EnemyFly::BeFrozen(float delay) {
    if (!enemy || enemy->checkFrozen || enemy->isLucky || enemy->isTeleAttack) return;
    if (enemy->slowedDuration > 0.0f) enemy->RemoveSlowed();
    engine::Vector3 p = mTransform->position();
    p.y += 0.5f;
    PoolUtils::Spawn("EffHitBull8Skin1", p, engine::Quaternion::identity());
    // Fire is put out for the length of the freeze and remembered, so that CancelFrozen can light
    // it again.
    if (enemy->isFire) {
        isHaveFire = true;
        enemy->isFire = false;
    }
    if (enemy->boss) {
        // A boss is moved by tweens on its BossMove's transform, so those are the ones to pause,
        // and CancelFrozen must resume the same ones.
        if (enemy->bossMove && enemy->bossMove->mTransform) tw::Pause(enemy->bossMove->mTransform.get());
    } else {
        tw::Pause(mTransform.get());
        enemy->ShowFrozen();
    }
    enemy->checkFrozen = true;
    Invoke("CancelFrozen", delay, [this] { CancelFrozen(); });
}

void EnemyFly::CancelFrozen() {
    if (!gameObject()->activeInHierarchy() || !enemy) return;
    tw::Play(mTransform.get());
    PoolUtils::Spawn("EffHitBull7", mTransform->position(), engine::Quaternion::identity());
    if (isHaveFire) {
        enemy->isFire = true;
        enemy->ActiveFire();
    }
    if (enemy->boss) {
        if (enemy->bossMove && enemy->bossMove->mTransform) tw::Play(enemy->bossMove->mTransform.get());
    } else {
        if (enemy->frozenObj) enemy->frozenObj->SetActive(false);
        enemy->StartAnim();
    }
    // Until this is cleared, BeFrozen turns away every new freeze.
    enemy->checkFrozen = false;
}
