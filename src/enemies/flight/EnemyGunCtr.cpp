#include "enemies/flight/EnemyGunCtr.h"

#include "enemies/flight/EnemyFly.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/LinearShot.h"

void EnemyGunCtr::Awake() {
    RegisterHandler("StartShot", [this] { StartShot(); });
    RegisterHandler("Next", [this] { Next(); });
}

void EnemyGunCtr::SetAnim(int index) {
    attackState = index;
    if (anim) anim->SetInteger("Attack", index);
}

void EnemyGunCtr::StartShot() {
    if (shot) shot->Shot();
}

void EnemyGunCtr::Next() {
    SetAnim(0);
    if (enemFly) enemFly->MoveTele();
}
