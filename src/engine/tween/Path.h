#pragma once
// The geometry of a path tween: straight segments or a Catmull-Rom curve through control
// points, open or closed, with an arc-length table so that a tween can move along it at constant
// speed (equal shares of time cover equal lengths, however unevenly the points are spaced).
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine::tween {

enum class PathType { Linear, CatmullRom };

class Path {
public:
    // Rebuilds from the control points; consecutive repeats are dropped (they would stall the
    // curve). `samplesPerSegment` is the arc-length table's detail on curves (at least 1;
    // straight segments are exact with one).
    void Build(std::span<const Vector3> points, PathType type, bool closed, int samplesPerSegment);
    void Clear();

    float length() const { return length_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    int segmentCount() const;
    bool closed() const { return closed_; }
    // Where the path starts and ends (a closed path ends where it starts).
    Vector3 first() const;
    Vector3 last() const;

    // The point `distance` along the path, clamped to [0, length]; the ends are exact.
    Vector3 PointAtDistance(float distance) const;
    // The point at parameter u in [0, 1] of one segment (uniform Catmull-Rom on curves).
    Vector3 PointOnSegment(int segment, float u) const;

private:
    Vector3 Control(int i) const;

    std::vector<Vector3> points_;
    std::vector<float> cumulative_;  // arc length at each table sample, starting with 0
    PathType type_ = PathType::Linear;
    bool closed_ = false;
    int samples_ = 1;
    float length_ = 0.0f;
};

}  // namespace engine::tween
