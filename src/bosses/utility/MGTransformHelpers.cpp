/*
 * The components write transforms from lifecycle callbacks: per frame for the follower and the
 * held rotation, on enable for the mirror and the presets.
 */
#include "bosses/utility/MGTransformHelpers.h"

#include "engine/render/Camera.h"

void MGStickGUItoWorld::Update() {
    const engine::Transform* target = targetWorldObject.get();
    if (!target) return;
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector3 p = cam->WorldToScreenPoint(target->position() + offset);
    const engine::Vector3 own = transform()->position();
    // Only x and y follow the target; z stays the object's own.
    if (p.x != own.x || p.y != own.y) transform()->SetPosition({p.x, p.y, own.z});
}

void MGKeepRotation::KeepOri() { transform()->SetRotation(_oriRot); }

void MGFlipOnNegX::OnEnable() {
    // Overwrites the whole local scale, and x = 0 counts as the right half.
    transform()->SetLocalScale(transform()->position().x < 0.0f ? engine::Vector3{-1.0f, 1.0f, 1.0f}
                                                                : engine::Vector3{1.0f, 1.0f, 1.0f});
}

void MGSetPositions::OnEnable() {
    for (const MGPair_Transform_Position& pair : transPos) {
        if (engine::Transform* t = pair.t.get()) t->SetLocalPosition(pair.p);
    }
}
