/*
 * Switches a bullet container's children on with it, then checks each frame whether anything in it
 * still justifies keeping it.
 */
#include "player/BulletAutoRelease.h"

void BulletAutoRelease::OnEnable() {
    if (!bull) return;
    for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(true);
}

void BulletAutoRelease::Update() {
    engine::Transform* t = mTransform ? mTransform.get() : transform();
    if (t->childCount() == 0 && !bull) {
        engine::Destroy(gameObject());
        return;
    }
    if (!bull) return;
    bool anyActive = false;
    // Listed parts alone decide when there are some, and a null entry counts as inactive;
    // otherwise the direct children decide.
    if (!coreObjects.empty()) {
        for (const auto& part : coreObjects) anyActive = anyActive || (part && part->activeSelf());
    } else {
        for (engine::Transform* child : t->children()) anyActive = anyActive || child->gameObject()->activeSelf();
    }
    if (!anyActive) gameObject()->SetActive(false);
}
