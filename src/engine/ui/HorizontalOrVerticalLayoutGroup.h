#pragma once
// Lines children up along one axis with `spacing` between them. Along the line, each child
// gets its preferred size when the group controls that size (shrunk towards its min size when
// space is short, grown by its flexible share when there is room; childForceExpand makes every
// child at least flexible 1), else keeps its own size. Across the line, a controlled child
// fills the inner size when flexible, else takes its preferred size; childAlignment places
// what is left over.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool v) { forceExpand_[0] = v; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) { forceExpand_[1] = v; }
    bool childControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool v) { control_[0] = v; }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool v) { control_[1] = v; }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { reverse_ = v; }

    float minSize(int axis) const override { return Totals(axis).min; }
    float preferredSize(int axis) const override { return Totals(axis).preferred; }
    float flexibleSize(int axis) const override { return Totals(axis).flexible; }
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    uint64_t SettingsSignature(uint64_t h) const override;

private:
    struct Sizes {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    };
    Sizes ChildSizes(const RectTransform* child, int axis) const;
    Sizes Totals(int axis) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
    bool reverse_ = false;
};

}  // namespace engine
