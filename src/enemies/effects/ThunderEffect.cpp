/*
 * Draws a lightning bolt between two points as a stretched sprite that flickers through three
 * frames, with an optional trigger box along it. Setup places the end objects and stretches the
 * sprite between them. Update then reads the end objects each frame for the line renderer and the
 * box, but does not stretch the sprite again, so moved ends need another Setup to bring it along.
 */
#include "enemies/effects/ThunderEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/debug/MGDebug.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
// The sprite object is 3.5 units long at scale 1.
constexpr float kLineUnitsAtScaleOne = 3.5f;

// A missing end object counts as the origin, so the line and box then run to (0, 0, 0).
engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& g) {
    return g ? g->transform()->position() : engine::Vector3{};
}

}  // namespace

void ThunderEffect::Start() {
    // The flag is read here to create the box, so it must be set before Start; setting it later
    // leaves AddColliderToLine without a box and it returns at once.
    if (!isCreateBox) return;
    engine::GameObject* g = engine::GameObject::Create("LineCollider");
    g->SetTag("ShieldEnemy");
    g->SetLayer(kColliderLayer);
    if (m_LineRenderer) g->transform()->SetParent(m_LineRenderer->transform(), true);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    // Stays off until AddColliderToLine has its first end points, so the unsized box does not
    // touch anything.
    box->SetEnabled(false);
    lineCollider = box;
}

// Gives the rotation about z that turns a sprite lying along x towards d, by measuring clockwise
// from up and subtracting from 90. Right (1, 0) measures 90 and gives 0; up gives 90; left (-1, 0)
// measures 90, becomes 270 and gives -180. A zero vector gives 90.
float ThunderEffect::LineAngle(const engine::Vector3& d) {
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    float a = 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    if (len > 0.0f) a = std::acos(std::clamp(d.y / len, -1.0f, 1.0f)) * kRadToDeg;
    // The cross product of up and d points out of the screen when d leans left.
    if (-d.x > 0.0f) a = 360.0f - a;
    return 90.0f - a;
}

void ThunderEffect::Setup(const engine::Vector3& start, const engine::Vector3& end) {
    if (m_StartObject) m_StartObject->transform()->SetPosition(start);
    if (m_EndObject) m_EndObject->transform()->SetPosition(end);
    const engine::Vector3 d = end - start;
    if (m_LineObject) {
        engine::Transform* t = m_LineObject->transform();
        t->SetPosition((start + end) * 0.5f);
        t->SetEulerAngles({0.0f, 0.0f, LineAngle(d)});
        // Only the length is scaled: ends 7 units apart give an x scale of 2, and the thickness
        // stays the same.
        t->SetLocalScale({d.magnitude() / kLineUnitsAtScaleOne, 1.0f, 1.0f});
    }
    m_Timer = kFrameSeconds;
    ShowFrame(engine::Random::Range(0, 3));
    SetOrderLayer("object", 5);
}

void ThunderEffect::SetOrderLayer(const std::string& layerName, int z) {
    if (!m_LineRenderer) return;
    m_LineRenderer->sortingLayerName = layerName;
    m_LineRenderer->sortingOrder = z;
}

void ThunderEffect::ShowStartPoint(bool isActive) {
    if (m_StartObject) m_StartObject->SetActive(isActive);
}

void ThunderEffect::ShowEndPoint(bool isActive) {
    if (m_EndObject) m_EndObject->SetActive(isActive);
}

void ThunderEffect::ShowFrame(int index) {
    currentIndex = index;
    // The index is not checked; it must be 0 to 2.
    mainTexture = m_SpriteList[static_cast<size_t>(index)];
    // The stretched sprite object is what shows the frame on screen.
    if (m_LineObject && mainTexture) {
        if (auto* sprite = m_LineObject->GetComponent<engine::SpriteRenderer>()) sprite->sprite = mainTexture;
    }
}

std::array<engine::SpriteRef, 3> ThunderEffect::Frames() {
    std::array<engine::SpriteRef, 3> frames;
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string path = "Fx/Lightning" + std::to_string(i);
        // When no sprite is registered under the path, a bare one is registered with the same 3.5
        // unit length that Setup divides by, so the stretching still fits.
        if (!engine::Sprites::Has(path)) {
            engine::Sprite s;
            s.size = {kLineUnitsAtScaleOne, 0.5f};
            engine::Sprites::Register(path, s);
        }
        frames[i] = engine::Sprites::TryLoad(path);
    }
    return frames;
}

void ThunderEffect::Update() {
    m_Timer -= engine::Time::deltaTime();
    const engine::Vector3 p = PositionOf(m_StartObject);
    const engine::Vector3 q = PositionOf(m_EndObject);
    if (m_LineRenderer && m_LineRenderer->positionCount() >= 2) {
        m_LineRenderer->SetPosition(0, p);
        m_LineRenderer->SetPosition(1, q);
    }
    if (isCreateBox) AddColliderToLine(m_LineRenderer.get(), p, q);
    if (m_Timer <= 0.0f) {
        // The overshoot is dropped: a frame lasts at least 0.05 s.
        m_Timer = kFrameSeconds;
        // A step of 1 or 2 makes sure the frame changes: from frame 2 a step of 2 gives 4, which
        // wraps to 1.
        int next = currentIndex + engine::Random::Range(1, 3);
        if (next > 2) next -= 3;
        ShowFrame(next);
    }
}

void ThunderEffect::AddColliderToLine(engine::LineRenderer*, const engine::Vector3& startPoint,
                                      const engine::Vector3& endPoint) {
    engine::BoxCollider2D* box = lineCollider.get();
    if (!box) return;
    if (!box->enabled()) box->SetEnabled(true);
    const engine::Vector3 d = endPoint - startPoint;
    // The box lies along its own x axis, as long as the line and 0.5 thick; the rotation below
    // lines it up with the ends.
    box->SetSize({d.magnitude(), 0.5f});
    engine::Transform* t = box->transform();
    t->SetPosition((startPoint + endPoint) * 0.5f);
    const float angle = std::atan2(d.y, d.x) * kRadToDeg;
    rotCollider = {0.0f, 0.0f, angle};
    // The rotation is written and logged only when the angle differs from the last one, so a still
    // line does not fill the log every frame. Size and position are updated regardless.
    if (rotCollider.z != saveRotCollider.z) {
        t->SetLocalEulerAngles(rotCollider);
        MGDebug::Log(DevId::Lumis, "Set angle:" + std::to_string(angle));
        saveRotCollider = rotCollider;
    }
}
