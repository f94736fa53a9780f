#pragma once
// The straight line through two points (z ignored).
#include "engine/Math.h"

class MathfVector {
public:
    MathfVector(engine::Vector3 p1, engine::Vector3 p2) : point1(p1), point2(p2) {}
    // A line parallel to the asked axis has no single answer; the first point's coordinate is
    // given instead of an infinite or undefined one.
    float PointIntersectionByX(float x) const {
        if (point1.x == point2.x) return point1.y;
        return point1.y + (x - point1.x) / (point1.x - point2.x) * (point1.y - point2.y);
    }
    float PointIntersectionByY(float y) const {
        if (point1.y == point2.y) return point1.x;
        return point1.x + (y - point1.y) / (point1.y - point2.y) * (point1.x - point2.x);
    }
    engine::Vector3 point1;
    engine::Vector3 point2;
};
