#pragma once
// Runs the layout of a branch of interface. A rebuild works on the rect and everything below
// it, horizontal first, then vertical; for each axis:
//   1. sizes, children before parents: every ContentSizeFitter sizes its own rect;
//   2. places, parents before children: every layout group arranges its children (so a child
//      resized by its parent then arranges its own children at the new size).
// Only active objects take part. The automatic pass after LateUpdate rebuilds the layout
// roots of controllers whose inputs changed and of rects marked for rebuild.
namespace engine {

class LayoutController;
class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Queues the rect's layout root for the automatic pass of this frame.
    static void MarkLayoutForRebuild(RectTransform* rect);

    // Internal: controllers join and leave the automatic pass, which the frame runs after
    // LateUpdate.
    static void Register(LayoutController* controller);
    static void Unregister(LayoutController* controller);
    static void RunAutomaticPass();
};

}  // namespace engine
