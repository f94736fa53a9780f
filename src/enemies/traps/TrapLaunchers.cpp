/*
 * Schedules waves of trap hazards with coroutines. In the common pattern Active() draws a count
 * and starts one coroutine per hazard, which waits, shows a warning where the trap has one, then
 * spawns or switches on its hazard. Delays are either independent draws, so hazards can arrive in
 * any order, or steps added to nextTime, which keeps a wave in sequence. Fields such as
 * randomTime, nextTime and posY are shared by a launcher's coroutines, so a hazard keeps its own
 * spot in locals across a wait. Integer draws exclude their upper bound.
 */
#include "enemies/traps/TrapLaunchers.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/tween/Tweening.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"

namespace tw = engine::tween;
using engine::Random;
using engine::Vector3;

namespace traps {

// Marker and position are taken by value because the coroutine still uses its arguments after the
// caller's expression has ended. The full wait passes even without a marker, so a missing one does
// not bring the hazard forward.
engine::Routine ShowMarker(engine::Ref<engine::GameObject> marker, Vector3 at, float seconds) {
    if (marker) {
        marker->transform()->SetPosition(at);
        marker->SetActive(true);
    }
    co_await engine::WaitForSeconds{seconds};
    // Tested again because the marker may have been destroyed during the wait.
    if (marker) marker->SetActive(false);
}

// Returns nothing, so a caller cannot tell whether a hazard appeared. The rocket does not come
// through here; it spawns from the pool directly.
void SpawnHazard(const char* name, const Vector3& at) {
    BulletController::SpawnImpact(name, at, engine::Quaternion::identity(), ImpactType::BulletImpact);
}

}  // namespace traps

namespace {

// A marker array shorter than the wave it serves loses the extra hazards rather than reading
// past its end.
engine::Ref<engine::GameObject> MarkerAt(const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
    // An index out of range gives an empty reference. Rocket() ends on one, while ShowMarker()
    // just waits and lets its caller spawn without a warning.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : engine::Ref<engine::GameObject>{};
}

}  // namespace

// ---------------------------------------------------------------- rockets

void TrapRocket::Active() {
    const int markers = static_cast<int>(noti.size());
    if (markers < 1) return;
    // Six markers give 3 to 6 rockets. With two markers the lower bound drops to 2, so the draw is
    // exactly 2 and the range stays valid.
    maxRocket = Random::Range(std::min(3, markers), markers + 1);
    for (int i = 0; i < maxRocket; ++i) StartCoroutine(Rocket(i));
}

engine::Routine TrapRocket::Rocket(int i) {
    randomTime = Random::Range(1.5f, 5.0f);
    co_await engine::WaitForSeconds{randomTime};
    engine::Ref<engine::GameObject> marker = MarkerAt(noti, i);
    // The marker supplies the column, so without it there is no place to drop the bomb and the
    // rocket is skipped.
    if (!marker) co_return;
    // Read before the warning wait, so the bomb still falls in this column if the marker is gone
    // by then.
    const float x = marker->transform()->position().x;
    marker->SetActive(true);
    co_await engine::WaitForSeconds{waitExplose};
    if (marker) marker->SetActive(false);
    PoolUtils::Spawn("EnemyBomb", {x, 8.0f, 0.0f}, engine::Quaternion::identity());
}

// ---------------------------------------------------------------- explosion field

void TrapExploseArena::Active() {
    // Gives 3, 4 or 5 explosions, which is why five markers cover the largest wave.
    const int n = Random::Range(3, 6);
    for (int i = 0; i < n; ++i) StartCoroutine(Explose(i));
}

engine::Routine TrapExploseArena::Explose(int i) {
    randomTime = Random::Range(1.0f, 3.0f);
    // Kept in a local because the other explosions of the wave overwrite randomTime.
    const float delay = randomTime;
    const float x = Random::Range(-3.0f, 3.0f);
    const float y = Random::Range(-5.0f, 0.0f);
    const Vector3 at{x, y, 0.0f};
    // The spot is marked at once but the marker shows only when the delay is over.
    engine::Ref<engine::GameObject> marker = MarkerAt(noti, i);
    if (marker) marker->transform()->SetPosition(at);
    co_await engine::WaitForSeconds{delay};
    // Awaiting the marker puts the blast after the warning: a delay of 1.5 s and the default 2 s
    // warning give an explosion 3.5 s after the start.
    co_await traps::ShowMarker(marker, at, waitExplose);
    traps::SpawnHazard("FxTrapExplose", at);
}

// ---------------------------------------------------------------- poison cloud

void TrapPoisonArena::Awake() {
    if (poisonFx) poisonTrans = poisonFx->transform();
}

void TrapPoisonArena::Active() {
    if (!poisonTrans) return;
    // Cleared before Drift() starts; left true from the last run, it would end the sideways drift
    // after one leg.
    isDone = false;
    if (posStart) poisonTrans->SetPosition(posStart->position());
    poisonFx->SetActive(true);
    // Stops the movement of an earlier run, which would otherwise pull the cloud away from its new
    // path.
    tw::Kill(poisonTrans.get());
    engine::Ref<TrapPoisonArena> self(this);
    // The end of the sinking is what stops Drift(). From a start height of 8 the cloud covers 14
    // units in 12 s, about 1.2 units per second.
    tw::DOMoveY(poisonTrans.get(), -6.0f, 12.0f).SetEase(tw::Ease::Linear).OnComplete([self] {
        if (self) self->isDone = true;
    });
    StartCoroutine(Drift());
}

// The sideways tween lasts as long as the wait, so one leg ends as the next begins. isDone is
// tested between legs: if they have taken 11.5 s when the 12 s sinking is nearly over, one more
// leg of 2 to 4 s still runs.
engine::Routine TrapPoisonArena::Drift() {
    do {
        xRandom = Random::Range(-3.5f, 3.5f);
        randomTime = Random::Range(2.0f, 4.0f);
        const float wait = randomTime;
        if (poisonTrans) tw::DOMoveX(poisonTrans.get(), xRandom, wait).SetEase(tw::Ease::Linear);
        co_await engine::WaitForSeconds{wait};
    } while (!isDone);
}

// ---------------------------------------------------------------- lasers

void TrapLaserArena::Active() {
    listIndexActive.clear();
    nextTime = 0.0f;
    for (int i = 0; i < static_cast<int>(laser.size()); ++i) {
        // Draws 0, 1 or 2 and picks on 0 and 1. A wave can be empty: with four lasers that happens
        // once in 81 on average.
        if (Random::Range(0, 3) <= 1) listIndexActive.push_back(i);
    }
    for (int index : listIndexActive) StartCoroutine(EnableLaser(index));
}

engine::Routine TrapLaserArena::EnableLaser(int index) {
    // Draws of 4 and 5 switch lasers on at 4 s and 9 s. The smallest gap, 3.5 s, is longer than
    // the 3 s a laser pair runs with its default times.
    nextTime += Random::Range(3.5f, 5.0f);
    co_await engine::WaitForSeconds{nextTime};
    if (index < static_cast<int>(laser.size()) && laser[static_cast<size_t>(index)]) {
        laser[static_cast<size_t>(index)]->SetActive(true);
    }
}

// ---------------------------------------------------------------- webs

void TrapWebSpider::Active() {
    nextTime = 0.0f;
    const int n = Random::Range(1, 3);
    for (int i = 0; i < n; ++i) StartCoroutine(Web(i));
}

engine::Routine TrapWebSpider::Web(int i) {
    randomTime = Random::Range(0.5f, 2.0f);
    // The second web builds on the first one's total, so draws of 1.0 and 1.5 start the warnings
    // at 1.0 s and 2.5 s.
    nextTime += randomTime;
    co_await engine::WaitForSeconds{nextTime};
    const float x = Random::Range(-3.0f, 3.0f);
    const float y = Random::Range(-5.0f, 0.0f);
    const Vector3 at{x, y, 0.0f};
    co_await traps::ShowMarker(MarkerAt(noti, i), at, waitNoti);
    traps::SpawnHazard("Bull_StickyBomb", at);
}

// ---------------------------------------------------------------- ghosts

void TrapGhostFly::Active() {
    // Finished ghosts raise this count, and the portal closes when it reaches 3, so a wave has to
    // start from zero.
    countHide = 0;
    // Drawn once for the wave: a value of 1.0 releases the ghosts 1, 2 and 3 s after the portal
    // opens.
    randomTime = Random::Range(0.5f, 1.5f);
    nextTime = 0.0f;
    StartCoroutine(Open());
}

engine::Routine TrapGhostFly::Open() {
    if (noti) noti->SetActive(true);
    co_await engine::WaitForSeconds{waitHide};
    if (noti) noti->SetActive(false);
    if (blackHole) {
        blackHole->SetActive(true);
        // A shrink still running from Hide() would work against the growth started next.
        tw::Kill(blackHole->transform());
        tw::DOScale(blackHole->transform(), 2.0f, 0.5f);
    }
    for (int i = 0; i < 3; ++i) StartCoroutine(Ghost(i));
}

engine::Routine TrapGhostFly::Ghost(int i) {
    nextTime += randomTime;
    co_await engine::WaitForSeconds{nextTime};
    if (i < static_cast<int>(listGhost.size()) && listGhost[static_cast<size_t>(i)]) {
        listGhost[static_cast<size_t>(i)]->SetActive(true);
    }
}

// Called by the third ghost to finish. The portal is left at scale zero, so the next opening grows
// from nothing again.
void TrapGhostFly::Hide() {
    if (!blackHole) return;
    engine::Ref<engine::GameObject> portal = blackHole;
    tw::Kill(portal->transform());
    tw::DOScale(portal->transform(), 0.0f, 0.5f).OnComplete([portal] {
        if (portal) portal->SetActive(false);
    });
}

// ---------------------------------------------------------------- gifts

void TrapGift::Active() {
    nextTime = 0.0f;
    const int n = Random::Range(2, 4);
    for (int i = 0; i < n; ++i) StartCoroutine(Gift(i));
}

engine::Routine TrapGift::Gift(int i) {
    randomTime = Random::Range(2.5f, 5.5f);
    nextTime += randomTime;
    co_await engine::WaitForSeconds{nextTime};
    const float x = Random::Range(-3.0f, 3.0f);
    // The marker shares the gift's x, so it shows the column in which the gift will fall.
    co_await traps::ShowMarker(MarkerAt(noti, i), {x, 5.5f, 0.0f}, waitHide);
    // The gift appears above the top of the field and falls in on its own.
    traps::SpawnHazard("Drone1_Gift", {x, 8.5f, 0.0f});
}

// ---------------------------------------------------------------- totems

void TrapTotemArena::Active() {
    const int n = Random::Range(1, 5);
    nextTime = 0.0f;
    randomTime = Random::Range(1.0f, 3.0f);
    // The step is passed as an argument, so the wave keeps one even spacing: a draw of 2.0 brings
    // totems at 2, 4 and 6 s.
    for (int i = 0; i < n; ++i) StartCoroutine(Totem(randomTime));
}

engine::Routine TrapTotemArena::Totem(float step) {
    nextTime += step;
    co_await engine::WaitForSeconds{nextTime};
    const float x = Random::Range(-3.0f, 3.0f);
    const float y = Random::Range(-1.0f, 5.5f);
    traps::SpawnHazard("TrapTotem", {x, y, 0.0f});
}

// ---------------------------------------------------------------- thunder walls

void TrapWallArena::Active() {
    const int n = Random::Range(1, 4);
    nextTime = 0.0f;
    posY = Random::Range(-2, 4);
    for (int i = 0; i < n; ++i) StartCoroutine(Wall());
}

engine::Routine TrapWallArena::Wall() {
    // Lowered before use, and read before the wait because the next wall moves it on. A start draw
    // of 1 with three walls gives rows 0, -1 and -2.
    posY -= 1;
    const float y = static_cast<float>(posY);
    randomTime = Random::Range(1.0f, 3.0f);
    nextTime += randomTime;
    co_await engine::WaitForSeconds{nextTime};
    traps::SpawnHazard("TrapWallThunder", {0.0f, y, 0.0f});
}

// ---------------------------------------------------------------- black holes

void TrapBlackHole::Active() {
    const int n = Random::Range(2, 5);
    // No running total here, so two holes may open almost together.
    for (int i = 0; i < n; ++i) StartCoroutine(Hole());
}

engine::Routine TrapBlackHole::Hole() {
    randomTime = Random::Range(1.0f, 3.0f);
    co_await engine::WaitForSeconds{randomTime};
    const float x = Random::Range(-3.5f, 3.5f);
    const float y = Random::Range(-6.0f, -2.0f);
    traps::SpawnHazard("BlackHole", {x, y, 0.0f});
}
