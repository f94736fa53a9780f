/*
 * Arranges children in equal cells: one half reports the size the grid asks for, the other places
 * the children. Both turn the child count and the constraint into columns and rows. SetLayout
 * works out the whole grid on each call but writes only the given axis. With a flexible constraint
 * the height asked for depends on the rect's current width, so the width must be settled before
 * axis 1 is measured.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

namespace engine {
namespace {

// Rounds up: 7 children in 3 columns need 3 rows. The sum is widened so that it cannot overflow
// even when b is INT_MAX, and a divisor of zero or less returns a.
int CeilDiv(int a, int b) { return b <= 0 ? a : static_cast<int>((static_cast<long long>(a) + b - 1) / b); }

}  // namespace

uint64_t GridLayoutGroup::SettingsSignature(uint64_t h) const {
    h = MixSignature(h, startCorner_);
    h = MixSignature(h, startAxis_);
    h = MixSignature(h, cellSize_);
    h = MixSignature(h, spacing_);
    h = MixSignature(h, constraint_);
    return MixSignature(h, constraintCount_);
}

// The counts are cells along the axis: columns for axis 0, rows for axis 1.
void GridLayoutGroup::CountsForSize(int axis, int& minCount, int& preferredCount) const {
    const int n = layoutChildCount();
    if (axis == 0) {
        if (constraint_ == Constraint::FixedColumnCount) {
            minCount = preferredCount = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minCount = preferredCount = CeilDiv(n, constraintCount_);
        } else {
            minCount = 1;
            // Aims for a roughly square grid: 10 children give a root of about 3.16, so 4 columns.
            preferredCount = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        return;
    }
    if (constraint_ == Constraint::FixedColumnCount) {
        minCount = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minCount = constraintCount_;
    } else {
        const float width = rectTransform()->rect().width;
        // One spacing is added because the last cell has no gap after it: width 320 without
        // padding, cells of 100 and gaps of 10 give 330 / 110 = 3 per row. The 0.001 keeps
        // rounding error from losing a cell that just fits.
        const int perRow = Mathf::Max(
            1, Mathf::FloorToInt((width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                                 (cellSize_.x + spacing_.x)));
        minCount = CeilDiv(n, perRow);
    }
    preferredCount = minCount;
}

float GridLayoutGroup::minSize(int axis) const {
    int minCount = 0, preferredCount = 0;
    CountsForSize(axis, minCount, preferredCount);
    const float cell = axis == 0 ? cellSize_.x : cellSize_.y;
    const float gap = axis == 0 ? spacing_.x : spacing_.y;
    const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // The final gap is taken off again: 3 cells of 100 with gaps of 10 make 330 - 10 = 320, plus
    // padding.
    return pad + (cell + gap) * static_cast<float>(minCount) - gap;
}

float GridLayoutGroup::preferredSize(int axis) const {
    int minCount = 0, preferredCount = 0;
    CountsForSize(axis, minCount, preferredCount);
    const float cell = axis == 0 ? cellSize_.x : cellSize_.y;
    const float gap = axis == 0 ? spacing_.x : spacing_.y;
    const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    return Mathf::Max(minSize(axis), pad + (cell + gap) * static_cast<float>(preferredCount) - gap);
}

void GridLayoutGroup::SetLayout(int axis) {
    const int n = layoutChildCount();
    if (n == 0) return;
    const Rect r = rectTransform()->rect();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        // When the children fit in one row, cellsY stays 1.
        if (n > cellsX) cellsY = CeilDiv(n, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (n > cellsY) cellsX = CeilDiv(n, cellsY);
    } else {
        auto fit = [](float space, float cell, float gap) {
            // Avoids dividing by a zero or negative step; INT_MAX stands for no limit and is
            // clamped to the child count below.
            if (cell + gap <= 0.0f) return INT_MAX;
            return Mathf::Max(1, Mathf::FloorToInt((space + gap + 0.001f) / (cell + gap)));
        };
        cellsX = fit(r.width - static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
        cellsY = fit(r.height - static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
    }

    // The corner's numeric value is decoded: odd values start at the far side in x, and 2 or 3 at
    // the far side in y, so the enum order matters.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    // Cells fill along the start axis first. The actual counts cover only cells in use, so
    // alignment ignores empty ones: 4 children with room for 3 by 5 occupy 3 columns and 2 rows.
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        actualX = Mathf::Clamp(cellsX, 1, n);
        actualY = Mathf::Clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = Mathf::Clamp(cellsY, 1, n);
        actualX = Mathf::Clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    int i = 0;
    ForEachLayoutChild([&](RectTransform* child) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index within the used columns: with 3 per row, child 3 is at column 0 of row
        // 1 and moves to column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        if (axis == 0) {
            SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
        } else {
            SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
        }
        ++i;
    });
}

}  // namespace engine
