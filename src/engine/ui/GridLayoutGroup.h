#pragma once
// Children in cells of cellSize, filled along startAxis from startCorner. The number of
// columns (or rows) is fixed by the constraint, or with Flexible as many as fit in the rect.
// The block of used cells is placed by childAlignment.
#include "engine/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { startCorner_ = c; }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { startAxis_ = a; }
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s) { cellSize_ = s; }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 s) { spacing_ = s; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    float flexibleSize(int) const override { return -1.0f; }
    void SetLayout(int axis) override;

protected:
    uint64_t SettingsSignature(uint64_t h) const override;

private:
    // Columns (axis 0) or rows (axis 1) for the min and preferred sizes.
    void CountsForSize(int axis, int& minCount, int& preferredCount) const;

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
