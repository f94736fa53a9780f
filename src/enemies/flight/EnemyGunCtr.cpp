#include "enemies/flight/EnemyGunCtr.h"

#include <algorithm>

#include "enemies/flight/EnemyFly.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/LinearShot.h"

void EnemyGunCtr::Awake() {
    RegisterHandler("StartShot", [this] { StartShot(); });
    RegisterHandler("Next", [this] { Next(); });
}

void EnemyGunCtr::SetAnim(int index) {
    attackState = index;
    if (anim && anim->HasParameter("Attack")) {
        anim->SetInteger("Attack", index);
        return;
    }
    // Without an attack animation to raise them, the shot and the next leg come on their own
    // time: a gunner must never stop where its last leg left it (above the screen, say), or its
    // wave would never end.
    if (index != 1) return;
    const float gap = enemFly && enemFly->timeBetwenMove > 0.0f ? enemFly->timeBetwenMove : kAttackSeconds;
    Invoke("StartShot", std::min(kShotAt, gap * 0.5f), [this] { StartShot(); });
    Invoke("Next", gap, [this] { Next(); });
}

void EnemyGunCtr::StartShot() {
    if (shot) shot->Shot();
}

void EnemyGunCtr::Next() {
    SetAnim(0);
    if (enemFly) enemFly->MoveTele();
}
