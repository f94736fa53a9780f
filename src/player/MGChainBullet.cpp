#include "player/MGChainBullet.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "enemies/Enemy.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"

void MGChainBullet::Awake() {
    if (!bulletController) bulletController = GetComponent<BulletController>();
    if (maxLength >= 1 && lrChain) {
        for (int i = 0; i < maxLength - 1; ++i) {
            engine::GameObject* copy = engine::GameObject::Create("ChainLink", lrChain->transform()->parent());
            auto* lr = copy->AddComponent<engine::LineRenderer>();
            lr->startWidth = lrChain->startWidth;
            lr->endWidth = lrChain->endWidth;
            lrs.emplace_back(lr);
        }
    }
    linkTextureScale.assign(lrs.size(), 1.0f);
    linkTextureOffset.assign(lrs.size(), 0.0f);
    enemies.reserve(16);
    exclude_.reserve(16);
    points.reserve(static_cast<size_t>(std::max(maxLength, 1)) + 16);
}

void MGChainBullet::OnEnable() {
    if (shootOnEnable) Shoot();
}

void MGChainBullet::Shoot() {
    if (!enabled() || !gameObject()->activeInHierarchy()) return;
    StopAllCoroutines();
    if (engine::LineRenderer* lr = lrChain.get()) {
        const engine::Vector3 p = transform()->position();
        lr->SetPositionCount(2);
        lr->SetPosition(0, p);
        lr->SetPosition(1, p);
    }
    enemies.clear();
    exclude_.clear();
    curJumps = maxJumps;
    StartCoroutine(MainLoop());
    if (BulletController* b = bulletController.get()) b->Stop();
}

engine::Routine MGChainBullet::MainLoop() {
    while (Jump()) co_await engine::WaitForSeconds{gapDur};
    if (BulletController* b = bulletController.get()) b->Destroy2(false);
}

bool MGChainBullet::Jump() {
    if (maxJumps >= 1 && curJumps <= 0) return false;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return false;
    const engine::Vector3 p = transform()->position();
    Enemy* target = nullptr;
    if (curJumps == maxJumps) {
        target = gm->GetClosestEnemyInRange(p, -1.0f, &exclude_);
        if (target) {
            if (PlayerController* pc = PlayerController::Instance.get(); pc && pc->psEBomb_Fire) pc->psEBomb_Fire->Play();
        }
    } else {
        target = gm->GetRandomEnemyInRange(p, chainRange, &exclude_);
    }
    if (!target) return false;
    enemies.emplace_back(target);
    exclude_.push_back(target);
    currentTarget = target;
    if (isTeleport) {
        RefreshPoints();
        const engine::Vector3 at = target->transform()->position();
        if (auto* hit = PoolUtils::Spawn<MGChainBullet_Hit>("PSChainHit", at, engine::Quaternion::identity())) {
            hit->target = target->transform();
            if (hit->ps) hit->ps->Play();
        }
        transform()->SetPosition(at);
        if (acHit) {
            if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(acHit);
        }
    }
    curJumps -= 1;
    return true;
}

void MGChainBullet::Update() { RefreshPoints(); }

void MGChainBullet::RefreshPoints() {
    if (!lrChain) return;
    points.clear();
    if (Player* p = Player::Instance.get()) points.push_back(p->transform()->position());
    for (auto& e : enemies) {
        if (e) points.push_back(e->transform()->position());
    }
    const size_t keep = static_cast<size_t>(std::max(maxLength, 0));
    if (points.size() > keep) points.erase(points.begin(), points.begin() + static_cast<long>(points.size() - keep));
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < lrs.size(); ++i) {
        engine::LineRenderer* lr = lrs[i].get();
        if (!lr) continue;
        const bool shown = i + 1 < points.size();
        if (lr->gameObject()->activeSelf() != shown) lr->gameObject()->SetActive(shown);
        if (!shown) continue;
        const engine::Vector3 a = points[i], b = points[i + 1];
        if (lr->positionCount() != 2) lr->SetPositionCount(2);
        lr->SetPosition(0, a);
        lr->SetPosition(1, b);
        const float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        linkTextureScale[i] = len / textureLengthScale;
        linkTextureOffset[i] -= dt * linkAnimSpeed;
    }
}

void MGChainBullet_Hit::Update() {
    if (ps && !ps->isPlaying()) {
        PoolUtils::Despawn(transform());
        return;
    }
    if (engine::Transform* t = target.get()) {
        if (t->position() != transform()->position()) transform()->SetPosition(t->position());
    }
}
