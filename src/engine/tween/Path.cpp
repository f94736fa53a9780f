/*
 * Build cleans the control points and measures the curve into a table of running lengths;
 * PointAtDistance searches that table to turn a distance back into a segment and a parameter, and
 * PointOnSegment evaluates the position. Build uses PointOnSegment too, so points, type and closed
 * flag must be set before the measuring starts.
 */
#include "engine/tween/Path.h"

#include <algorithm>

namespace engine::tween {

void Path::Clear() {
    points_.clear();
    cumulative_.clear();
    length_ = 0.0f;
}

void Path::Build(std::span<const Vector3> points, PathType type, bool closed, int samplesPerSegment) {
    Clear();
    // Points closer than about 1e-6 to the last one kept count as repeats (the limit is on the
    // squared distance).
    for (const Vector3& p : points)
        if (points_.empty() || (p - points_.back()).sqrMagnitude() > 1e-12f) points_.push_back(p);
    if (closed && points_.size() > 1 && (points_.front() - points_.back()).sqrMagnitude() <= 1e-12f)
        points_.pop_back();  // the closing segment brings it back anyway
    type_ = type;
    closed_ = closed && points_.size() > 1;
    samples_ = type == PathType::Linear ? 1 : std::max(1, samplesPerSegment);

    // The table ends up with segmentCount() * samples_ + 1 entries, which PointAtDistance relies
    // on to turn an index into a parameter.
    cumulative_.push_back(0.0f);
    const int segments = segmentCount();
    Vector3 prev = first();
    // Summed in double so that many small steps do not pile up float rounding.
    double total = 0.0;
    for (int s = 0; s < segments; ++s) {
        for (int j = 1; j <= samples_; ++j) {
            const Vector3 p = PointOnSegment(s, static_cast<float>(j) / static_cast<float>(samples_));
            total += (p - prev).magnitude();
            cumulative_.push_back(static_cast<float>(total));
            prev = p;
        }
    }
    length_ = static_cast<float>(total);
}

int Path::segmentCount() const {
    const int n = pointCount();
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

Vector3 Path::first() const { return points_.empty() ? Vector3::zero() : points_.front(); }

Vector3 Path::last() const {
    if (points_.empty()) return Vector3::zero();
    return closed_ ? points_.front() : points_.back();
}

// An open path needs two points or more here, which PointOnSegment ensures by returning early. The
// double modulo wraps negative indices: with n = 4, i = -1 gives 3.
Vector3 Path::Control(int i) const {
    const int n = pointCount();
    if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
    // Open ends: mirror the neighbour so the curve leaves and arrives along its end segments.
    if (i < 0) return points_[0] * 2.0f - points_[1];
    if (i >= n) return points_[static_cast<size_t>(n - 1)] * 2.0f - points_[static_cast<size_t>(n - 2)];
    return points_[static_cast<size_t>(i)];
}

Vector3 Path::PointOnSegment(int segment, float u) const {
    if (points_.empty()) return Vector3::zero();
    if (segmentCount() == 0) return points_.front();
    segment = std::clamp(segment, 0, segmentCount() - 1);
    const Vector3 p1 = Control(segment), p2 = Control(segment + 1);
    if (u <= 0.0f) return p1;
    if (u >= 1.0f) return p2;
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
    const Vector3 p0 = Control(segment - 1), p3 = Control(segment + 2);
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vector3 Path::PointAtDistance(float distance) const {
    // The negated test also sends NaN to the start, and an empty table is never searched.
    if (segmentCount() == 0 || !(distance > 0.0f)) return first();
    if (distance >= length_) return last();
    // The table sample at or after `distance`, then the parameter between it and the one before.
    const auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), distance);
    const size_t i = static_cast<size_t>(it - cumulative_.begin());
    const float a = cumulative_[i - 1], b = cumulative_[i];
    const float f = b > a ? (distance - a) / (b - a) : 0.0f;
    const float g = (static_cast<float>(i - 1) + f) / static_cast<float>(samples_);
    // Rounding can bring g up to the segment count; the cap then yields u = 1 on the last segment.
    const int segment = std::min(static_cast<int>(g), segmentCount() - 1);
    return PointOnSegment(segment, g - static_cast<float>(segment));
}

}  // namespace engine::tween
