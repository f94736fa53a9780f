#pragma once
// An orthographic camera, enough to map touches to the world and back. Screen points are in
// pixels from the bottom-left of Screen; viewport points run 0..1; z of a screen or viewport
// point is the distance in front of the camera.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
public:
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();

    bool orthographic = true;  // perspective projection is not simulated
    float orthographicSize = 6.4f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    Color backgroundColor = Color::black();

    // Screen width / height unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    void Awake() override;
    void OnDestroy() override;

private:
    float aspect_ = 0.0f;
};

}  // namespace engine
