#pragma once
// Internal: collider shapes expressed in the space of the body they ride on.
#include <box2d/box2d.h>

#include <vector>

#include "engine/Math.h"

namespace engine {

// Where a collider's own space sits in its body: position and angle (radians) of the collider's
// object in body space, and the object's world scale.
struct ShapeFrame {
    Vector2 position{};
    float angle = 0.0f;
    Vector2 scale{1.0f, 1.0f};

    // Collider space (before scale) to body space.
    b2Vec2 Map(Vector2 p) const { return MapScaled({p.x * scale.x, p.y * scale.y}); }
    // Already scaled point to body space.
    b2Vec2 MapScaled(Vector2 p) const {
        float c = std::cos(angle), s = std::sin(angle);
        return {c * p.x - s * p.y + position.x, s * p.x + c * p.y + position.y};
    }
};

struct ShapeDesc {
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    const b2Shape& shape() const {
        return type == b2Shape::e_circle ? static_cast<const b2Shape&>(circle) : static_cast<const b2Shape&>(polygon);
    }
};

// Reused between builds so that steady-state rebuilds allocate nothing. Nearly every collider
// is one shape: the first is kept in the list's own block, beside the count (a screen of shots
// reads each one's shape every frame, and a second block would be one more wait on memory).
struct ShapeList {
    int count = 0;

    void Clear() { count = 0; }
    ShapeDesc& Add() {
        if (count == 0) {
            ++count;
            return first_;
        }
        if (count - 1 == static_cast<int>(more_.size())) more_.emplace_back();
        return more_[static_cast<size_t>(count++ - 1)];
    }
    ShapeDesc& at(int i) { return i == 0 ? first_ : more_[static_cast<size_t>(i - 1)]; }
    const ShapeDesc& at(int i) const { return i == 0 ? first_ : more_[static_cast<size_t>(i - 1)]; }
    void AddCircle(b2Vec2 center, float radius);
    // Validates the outline (no point closer than Box2D's weld distance, some area); a convex
    // outline of up to eight points becomes one polygon, others are triangulated. False when
    // nothing usable remains.
    bool AddPolygon(const b2Vec2* points, int count);

private:
    ShapeDesc first_;
    std::vector<ShapeDesc> more_;
    bool AddConvex(const b2Vec2* points, int count);
    std::vector<b2Vec2> work_;
    std::vector<int> index_;
};

}  // namespace engine
