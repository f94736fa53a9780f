/*
 * Cameras enlist themselves in a shared live list, which main searches, and convert points between
 * world, viewport and screen space. Viewport space is the hub: the screen-to-world and
 * world-to-screen conversions both chain through it. A camera joins the list in Awake and is
 * removed in OnDestroy and again in the destructor, while a world reset clears the whole list.
 */
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/Screen.h"
#include "engine/render/LiveList.h"

namespace engine {

namespace {

void EnsureHook() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    World::AddResetHook([] { LiveList<Camera>::Instance().Clear(); });
}

}  // namespace

Camera::~Camera() { LiveList<Camera>::Instance().Remove(this); }

void Camera::Awake() {
    EnsureHook();
    LiveList<Camera>::Instance().Add(this);
}

void Camera::OnDestroy() { LiveList<Camera>::Instance().Remove(this); }

Camera* Camera::main() {
    Camera* found = nullptr;
    LiveList<Camera>::Instance().ForEach([&](Camera* c) {
        // The walk has no early exit, so the test on found keeps the first match.
        if (!found && World::IsLive(c) && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) found = c;
    });
    return found;
}

float Camera::aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Transform* t = transform();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // The view's centre is viewport (0.5, 0.5). With size 6.4 and aspect 0.5, halfW is 3.2, so x =
    // 1 lands 3.2 units to the right.
    return t->position() + t->right() * ((v.x - 0.5f) * 2.0f * halfW) + t->up() * ((v.y - 0.5f) * 2.0f * halfH) +
           t->forward() * v.z;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& w) const {
    const Transform* t = transform();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    Vector3 d = w - t->position();
    // Inverse of ViewportToWorldPoint: 3.2 units right with halfW 3.2 gives 3.2 / 6.4 + 0.5 = 1. A
    // view without extent answers 0.5 instead of dividing by zero.
    float x = halfW > 0.0f ? Vector3::Dot(d, t->right()) / (2.0f * halfW) + 0.5f : 0.5f;
    float y = halfH > 0.0f ? Vector3::Dot(d, t->up()) / (2.0f * halfH) + 0.5f : 0.5f;
    return {x, y, Vector3::Dot(d, t->forward())};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(const Vector3& w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

}  // namespace engine
