/*
 * Copies a transform's values into a snapshot and back, and moves a follower towards its target.
 */
#include "framework/utils/SmallHelpers.h"

void MGData_Transform::GetData(const engine::Transform* t) {
    // A null source leaves the earlier snapshot as it was.
    if (!t) return;
    localPosition = t->localPosition();
    localRotation = t->localRotation();
    localScale = t->localScale();
    position = t->position();
    rotation = t->rotation();
    lossyScale = t->lossyScale();
}

void MGData_Transform::SetData(engine::Transform* t, bool isLocal) const {
    if (!t) return;
    if (isLocal) {
        t->SetLocalPosition(localPosition);
        t->SetLocalRotation(localRotation);
    } else {
        t->SetPosition(position);
        t->SetRotation(rotation);
    }
    t->SetLocalScale(localScale);
}

void LefpToPoint::Update() {
    if (!isLefp) return;
    // The reference is resolved again each frame; while it yields null, the object stays where it
    // is.
    engine::Transform* target = targetTranform.get();
    if (!target) return;
    transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), target->position(), speedLefp));
}
