#include "enemies/variants/FallingBomb.h"

#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenManager.h"

void FallingBomb::Awake() {
    if (!enemy) enemy = GetComponent<Enemy>();
}

void FallingBomb::OnEnable() {
    Enemy* e = enemy.get();
    if (!e) return;
    // A bomb back from the pool has 0 or less left from its last blast or kill, and an enemy
    // without hit points can neither be shot nor lasered.
    e->hp = e->maxHp = hp;
    e->pointForDie = pointForDie;
    e->typeEnemy = kBombLook;
    e->isFire = false;
    e->dropBonus = false;
    e->checkTake = false;
    // A bomb that burst while its shield blinked on went back to the pool with it shown.
    if (e->objShield) e->objShield->SetActive(false);
    e->protectByShield = false;
}

void FallingBomb::OnDisable() {
    // A bomb shot down halfway through its drop must not be pulled along by that drop in its
    // next life.
    engine::tween::Kill(transform());
}
