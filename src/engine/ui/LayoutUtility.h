#pragma once
// The sizes an element asks of layout, per axis (0 = horizontal, 1 = vertical). Each of its
// enabled providers (a LayoutElement, a layout group, a Text or Image) reports a value; the
// highest priority with a value of 0 or more wins, ties take the largest, none gives 0.
// Preferred is never below min.
namespace engine {

class RectTransform;

struct LayoutUtility {
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

}  // namespace engine
