/*
 * Runs the timed lives of the hazard objects. OnEnable() resets what the last use changed and
 * starts either a Life() coroutine or, for the ghost, a chain of tweens whose callbacks lead to
 * the next stage. The coroutines switch colliders, lines and beams on and off between waits, while
 * the tweens do the moving. The ghost also reports back to its launcher through the trap manager,
 * which is how the portal learns that a wave is over.
 */
#include "enemies/traps/TrapObjects.h"

#include "enemies/TrapManager.h"
#include "enemies/traps/TrapLaunchers.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweening.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"

namespace tw = engine::tween;
using engine::Vector3;

// ---------------------------------------------------------------- black hole

void BlackHole::Awake() { mTrans = transform(); }

// The side is judged from the position at the moment of enabling. The scale is set in both cases
// because a reused copy may still be mirrored from its last place.
void BlackHole::OnEnable() {
    if (trap) {
        // A hole on the right half faces the other way; x = 0 counts as left.
        trap->SetLocalScale(mTrans->position().x > 0.0f ? Vector3{-1.0f, 1.0f, 1.0f} : Vector3::one());
    }
    StartCoroutine(Life());
}

engine::Routine BlackHole::Life() {
    co_await engine::WaitForSeconds{waitHide};
    PoolUtils::Despawn(mTrans.get(), false);
}

// ---------------------------------------------------------------- totem

void TrapTotemItem::Awake() {
    mTrans = transform();
    // Turned by 10 degrees an update, the wing needs 36 updates for a full circle, which is 0.6 s
    // at 60 frames per second.
    rot = {0.0f, 0.0f, -10.0f};
}

void TrapTotemItem::OnEnable() { StartCoroutine(Life()); }

// The collider has to be switched off at the start of each life, since the previous one left it
// on. With the rise, the harmful time and no other pause, a life lasts 19 s.
engine::Routine TrapTotemItem::Life() {
    // Visible but harmless while it rises.
    if (boxCollider) boxCollider->SetEnabled(false);
    co_await engine::WaitForSeconds{4.0f};
    if (boxCollider) boxCollider->SetEnabled(true);
    co_await engine::WaitForSeconds{15.0f};
    // Played before the despawn, while the totem still stands at the spot the effect should mark.
    BulletController::SpawnImpact("FxEnemyTele", mTrans->position(), engine::Quaternion::identity(),
                                  ImpactType::BulletImpact);
    PoolUtils::Despawn(mTrans.get(), false);
}

// Per rendered frame, not per second: the turn speed follows the frame rate.
void TrapTotemItem::Update() {
    if (wing) wing->Rotate(rot);
}

// ---------------------------------------------------------------- thunder wall

void TrapWallItem::Awake() { mTrans = transform(); }

void TrapWallItem::OnEnable() {
    // A reused copy comes back with the count at 3; without the reset the loop would run once and
    // stop.
    countActive = 0;
    StartCoroutine(Life());
}

// One pass is a thunder phase and a pause, 6 s with the default wait, so three passes take 18 s.
// The last pass also moves the wall, and the posts explode at that final height.
engine::Routine TrapWallItem::Life() {
    do {
        // Two points tell LateUpdate() to draw the line; setting the count to 0 below makes it
        // stop.
        if (lrThunder) lrThunder->SetPositionCount(2);
        countActive += 1;
        if (thunderLine) thunderLine->SetActive(true);
        co_await engine::WaitForSeconds{waitHide};
        if (thunderLine) thunderLine->SetActive(false);
        if (lrThunder) lrThunder->SetPositionCount(0);
        posNewY = engine::Random::Range(-5.0f, 2.5f);
        // The move takes 1 s of the 3 s pause, so the wall stands still at its new height before
        // the thunder returns.
        tw::DOMoveY(mTrans.get(), posNewY, 1.0f);
        co_await engine::WaitForSeconds{waitHide};
    } while (countActive < kPhases);
    if (posDie1) PoolUtils::Spawn("ExplosionSpecial", posDie1->position(), engine::Quaternion::identity());
    if (posDie2) PoolUtils::Spawn("ExplosionSpecial", posDie2->position(), engine::Quaternion::identity());
    PoolUtils::Despawn(mTrans.get(), true);
}

// The thunder runs between the two end posts.
void TrapWallItem::LateUpdate() {
    if (!lrThunder || lrThunder->positionCount() != 2 || !posDie1 || !posDie2) return;
    // Refreshed each frame because the posts move with the wall.
    lrThunder->SetPosition(0, posDie1->position());
    lrThunder->SetPosition(1, posDie2->position());
}

// ---------------------------------------------------------------- laser pair

void TrapLaserItem::Awake() {
    // The beam's position is the saved start for its marker as well; OnDisable() puts both back
    // there.
    if (laser1) savePos1 = laser1->position();
    if (laser2) savePos2 = laser2->position();
}

void TrapLaserItem::OnEnable() {
    // Has to come before Life(), which sends markers and beams to these targets.
    SetTargets();
    StartCoroutine(Life());
}

// Draws a centre and places the two targets at equal distances from it. Type 2 with centre (1, -3)
// gives x = -1 and x = 3 at that height; type 4 with y = -3 gives y = -5 and y = -1 at x = 0.
void TrapLaserItem::SetTargets() {
    struct Layout {
        int type;
        bool vertical;
        float half;
    };
    // The pair's layout by type; any other type keeps the targets of the run before.
    static constexpr Layout kLayouts[] = {{1, false, 1.5f}, {2, false, 2.0f}, {3, false, 6.0f}, {4, true, 2.0f}};
    for (const Layout& l : kLayouts) {
        if (l.type != typeLaser) continue;
        if (l.vertical) {
            const float y = engine::Random::Range(-5.0f, -1.0f);
            target = {0.0f, y, 0.0f};
            target1 = target - Vector3{0.0f, l.half, 0.0f};
            target2 = target + Vector3{0.0f, l.half, 0.0f};
        } else {
            const float x = engine::Random::Range(-2.0f, 2.0f);
            const float y = engine::Random::Range(-5.0f, -1.0f);
            target = {x, y, 0.0f};
            target1 = target - Vector3{l.half, 0.0f, 0.0f};
            target2 = target + Vector3{l.half, 0.0f, 0.0f};
        }
        return;
    }
}

// The markers travel first and the beams then take the same paths, so the warning shows where the
// beams will stop. Each move takes 1 s of the default 1.5 s wait, leaving half a second at rest on
// the target.
engine::Routine TrapLaserItem::Life() {
    auto show = [](const engine::Ref<engine::Transform>& t, bool on) {
        if (t) t->gameObject()->SetActive(on);
    };
    show(noti1, true);
    show(noti2, true);
    if (noti1) tw::DOMove(noti1.get(), target1, 1.0f);
    if (noti2) tw::DOMove(noti2.get(), target2, 1.0f);
    co_await engine::WaitForSeconds{waitNoti};
    show(noti1, false);
    show(noti2, false);
    show(laser1, true);
    show(laser2, true);
    if (laser1) tw::DOMove(laser1.get(), target1, 1.0f);
    if (laser2) tw::DOMove(laser2.get(), target2, 1.0f);
    co_await engine::WaitForSeconds{waitNoti};
    show(laser1, false);
    show(laser2, false);
    // Comes last because switching off leads to OnDisable(), which resets the positions for the
    // next run.
    gameObject()->SetActive(false);
}

void TrapLaserItem::OnDisable() {
    // Every run starts with marker and beam at the beam's saved start.
    for (auto* t : {laser1.get(), noti1.get()}) {
        if (!t) continue;
        // Killed before the reset, or a move cut short by an early switch-off could carry the part
        // away from its start again.
        tw::Kill(t);
        t->SetPosition(savePos1);
    }
    for (auto* t : {laser2.get(), noti2.get()}) {
        if (!t) continue;
        tw::Kill(t);
        t->SetPosition(savePos2);
    }
}

// ---------------------------------------------------------------- ghost

void TrapGhostItem::OnEnable() {
    if (!child) return;
    tw::DOScale(child.get(), 0.5f, 0.5f);
    engine::Ref<TrapGhostItem> self(this);
    // The body moves straight along its pivot's y axis while Update() turns the pivot, and the two
    // together make the spiral.
    tw::DOLocalMoveY(child.get(), 6.0f, 10.0f).SetEase(tw::Ease::Linear).OnComplete([self] {
        if (self) self->FlyBack();
    });
}

void TrapGhostItem::FlyBack() {
    engine::Ref<TrapGhostItem> self(this);
    tw::DOLocalMoveY(child.get(), 0.0f, 10.0f).SetEase(tw::Ease::Linear).OnComplete([self] {
        if (self) self->Finish();
    });
}

// The ghost is counted before it shrinks, so the third one and the portal vanish over the same
// half second. Without a manager or ghost launcher the ghost still shrinks and switches off.
void TrapGhostItem::Finish() {
    if (TrapManager* m = TrapManager::instance.get()) {
        if (TrapGhostFly* fly = m->trapGhost.get()) {
            fly->countHide += 1;
            // Tested for equality so that the closing starts once per count, not again for a later
            // ghost.
            if (fly->countHide == 3) fly->Hide();
        }
    }
    engine::Ref<engine::GameObject> self(gameObject());
    tw::DOScale(child.get(), 0.0f, 0.5f).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

// A ghost switched off before it finished never counts toward closing the portal.
void TrapGhostItem::OnDisable() {
    if (child) tw::Kill(child.get());
}

// Per rendered frame, like the totem's wing.
void TrapGhostItem::Update() {
    // At 60 updates per second this is 180 degrees a second, so the 20 s flight out and back makes
    // about ten turns.
    if (parent) parent->Rotate({0.0f, 0.0f, -3.0f});
}
