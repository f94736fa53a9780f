#pragma once
// Sizes its own rect to what its content asks for (the min or preferred size of the groups,
// graphics and layout elements on the same object), per axis, keeping anchors and pivot.
#include "engine/ui/LayoutController.h"

namespace engine {

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m) { fit_[0] = m; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m) { fit_[1] = m; }

    void SetLayout(int axis) override;
    uint64_t InputSignature() const override;

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
