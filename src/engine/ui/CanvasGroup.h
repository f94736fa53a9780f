#pragma once
// Fades and locks a whole branch of interface. Its settings reach every element below it:
// an element is interactable only if no enabled group above it (up to and including the first
// one with ignoreParentGroups) says otherwise, and likewise for receiving touches.
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // Whether the groups on `object` and above let its elements be used / be touched.
    static bool GroupsAllowInteraction(const GameObject* object);
    static bool GroupsAllowRaycasts(const GameObject* object);
    // The product of the alphas of the groups that reach `object`.
    static float CombinedAlpha(const GameObject* object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
