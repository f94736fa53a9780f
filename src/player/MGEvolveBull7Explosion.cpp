#include "player/MGEvolveBull7Explosion.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/Player.h"

void MGEvolveBull7Explosion::Awake() {
    if (BulletController* b = bulletCtrl.get()) b->frozenDur = frozenDur;
}

void MGEvolveBull7Explosion::Fire(engine::Vector3 targetPos) { StartCoroutine(Blast(targetPos)); }

engine::Routine MGEvolveBull7Explosion::Blast(engine::Vector3 targetPos) {
    const Player* p = Player::Instance.get();
    if (auto* l = psTrailL.get()) {
        if (p && p->evolve7_gun2L) l->transform()->SetPosition(p->evolve7_gun2L->position());
        l->Play();
    }
    if (auto* r = psTrailR.get()) {
        if (p && p->evolve7_gun2R) r->transform()->SetPosition(p->evolve7_gun2R->position());
        r->Play();
    }
    co_await engine::NextFrame{};
    transform()->SetPosition(targetPos);
    if (auto* l = psTrailL.get()) l->transform()->SetLocalPosition({});
    if (auto* r = psTrailR.get()) r->transform()->SetLocalPosition({});
    if (auto* c = col.get()) {
        engine::tween::Kill(c->transform());
        c->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        c->SetEnabled(true);
        engine::tween::DOScale(c->transform(), 1.0f, 0.2f);
    }
    if (auto* e = psExplosion.get()) e->Play();
    co_await engine::WaitForSeconds{colLifeTime};
    if (auto* c = col.get()) c->SetEnabled(false);
    co_await engine::WaitForSeconds{lifeTime - colLifeTime};
    PoolUtils::Despawn(transform());
}
