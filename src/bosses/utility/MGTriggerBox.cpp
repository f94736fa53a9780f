/*
 * Calls the stored event when the entering collider matches the tag and the name, where those are
 * set.
 */
#include "bosses/utility/MGTriggerBox.h"

#include "engine/physics/Collider2D.h"

void MGTriggerBox::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!onTriggered || !other) return;
    if (!triggerTag.empty() && !other->CompareTag(triggerTag)) return;
    if (!triggerName.empty() && other->name() != triggerName) return;
    onTriggered();
}
