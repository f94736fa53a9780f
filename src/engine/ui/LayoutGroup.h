#pragma once
// The base of layout groups: arranges the active children that have a RectTransform and are
// not marked ignoreLayout, inside its own rect less the padding. Children are anchored to the
// group's top-left corner and placed by their insets from it.
#include "engine/ui/LayoutController.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public LayoutController {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p) { padding_ = p; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

    // What the group asks of its own parent along `axis` (see LayoutUtility).
    virtual float minSize(int axis) const = 0;
    virtual float preferredSize(int axis) const = 0;
    virtual float flexibleSize(int axis) const = 0;

    uint64_t InputSignature() const override;

    // Calls f(RectTransform*) for each child taking part, in sibling order (or reversed).
    template <class F>
    void ForEachLayoutChild(F&& f, bool reversed = false) const;
    int layoutChildCount() const;

protected:
    virtual uint64_t SettingsSignature(uint64_t h) const = 0;
    // Offset from the top/left edge so that content of `required` size (padding excluded)
    // sits where childAlignment puts it.
    float GetStartOffset(int axis, float required) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    static bool TakesPart(const RectTransform* child);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine

#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <class F>
void LayoutGroup::ForEachLayoutChild(F&& f, bool reversed) const {
    const auto& children = transform()->children();
    const size_t n = children.size();
    for (size_t i = 0; i < n; ++i) {
        auto* rt = children[reversed ? n - 1 - i : i]->template GetComponent<RectTransform>();
        if (rt && TakesPart(rt)) f(rt);
    }
}

}  // namespace engine
