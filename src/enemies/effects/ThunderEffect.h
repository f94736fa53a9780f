#pragma once
// A lightning bolt drawn between a start and an end marker: a sprite object stretched and turned
// between them (3.5 units long at scale 1) and a line renderer that flickers through three frames,
// a new one every 0.05 s. With `isCreateBox` it also lays a trigger collider along the bolt,
// tagged "ShieldEnemy" on physics layer 10, which the ship's contact test treats like an enemy
// bullet. The twin mini-boss lays a bolt out once; a drone that follows moving ends calls Setup
// every frame.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class BoxCollider2D;
class LineRenderer;
}  // namespace engine

class ThunderEffect : public engine::Component {
public:
    static constexpr float kFrameSeconds = 0.05f;
    static constexpr int kColliderLayer = 10;

    engine::Vector3 m_StartPos{};
    engine::Vector3 m_EndPos{};
    bool isCreateBox = false;
    engine::Ref<engine::GameObject> m_StartObject;
    engine::Ref<engine::GameObject> m_EndObject;
    engine::Ref<engine::GameObject> m_LineObject;
    engine::Ref<engine::LineRenderer> m_LineRenderer;
    std::array<engine::SpriteRef, 3> m_SpriteList{};
    float m_Timer = 0.0f;
    int currentIndex = 0;
    engine::Ref<engine::BoxCollider2D> lineCollider;
    engine::Vector3 rotCollider{};
    engine::Vector3 saveRotCollider{};
    // The texture the line renderer's material shows now (its "_MainTex").
    engine::SpriteRef mainTexture;

    void Start() override;
    void Update() override;

    void Setup(const engine::Vector3& start, const engine::Vector3& end);
    void SetOrderLayer(const std::string& layerName, int z);
    void ShowStartPoint(bool isActive);
    void ShowEndPoint(bool isActive);

    // The Euler z of the stretched sprite for a bolt along d: its local x axis points along d.
    static float LineAngle(const engine::Vector3& d);
    // The three frames of the game's bolts ("Fx/Lightning0".."2"), 3.5 units long at scale 1.
    static std::array<engine::SpriteRef, 3> Frames();

private:
    void AddColliderToLine(engine::LineRenderer* line, const engine::Vector3& startPoint,
                           const engine::Vector3& endPoint);
    void ShowFrame(int index);
};
