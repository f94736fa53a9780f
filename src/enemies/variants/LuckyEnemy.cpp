#include "enemies/variants/LuckyEnemy.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace tw = engine::tween;

void LuckyEnemy::OnEnable() {
    engine::Transform* t = transform();
    // The spawner's rotation turns the glide: "down" is the enemy's own.
    const engine::Vector3 to = t->position() + t->rotation() * engine::Vector3{0.0f, -entryDistance, 0.0f};
    tw::DOMove(t, to, entryTime).OnComplete([this] { Sway(); });
}

void LuckyEnemy::Sway() {
    engine::Transform* t = transform();
    // Start towards the far side, so the first leg never stands still.
    const float first = t->position().x > 0.0f ? -swayX : swayX;
    tw::DOMoveX(t, first, swayTime).SetLoops(-1, tw::LoopType::Yoyo);
}

void LuckyEnemy::OnDisable() { tw::Kill(transform()); }
