#pragma once
// A trail behind a moving object: while emitting, the object's world position is sampled after
// every frame's LateUpdate once it has moved minVertexDistance, and points older than `time`
// seconds drop off. Nothing is drawn.
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Drops every point (an object returned to its pool starts without a stale trail).
    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    void OnDisable() override { Clear(); }
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> points_;
};

}  // namespace engine
