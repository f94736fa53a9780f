#pragma once
// The developer's auto-pilot of the player's own ship, for watching a boss fight fly itself. A
// grid of small trigger boxes ("sensors") covers the play field; a sensor that an enemy or an
// enemy bullet touches, or that lies on the path an enemy bullet is about to fly, switches itself
// off for a moment, and the ship is put on the best sensor still on. While the pong game's ball
// is in play it slides the ship sideways instead, so that its front shield meets the ball.
// The ship is moved by writing its transform; it fires on its own.
//
// Switched on only by the developer toggle (Toggle below): the first time it creates the
// "MGPlayerAI" object at the origin with a gravity-free body and this component; afterwards it
// enables or disables the component.
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class Transform;
}  // namespace engine

class MGPlayerAI;

class MGPlayerAI_Sensor : public engine::Component {
public:
    engine::Ref<MGPlayerAI> owner;
    engine::Ref<engine::BoxCollider2D> col;
    int index = -1;  // place in the owner's grid

    void Deactivate(engine::Collider2D* collision);
    void OnTriggerEnter2D(engine::Collider2D* other) override { Deactivate(other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Deactivate(other); }
};

class MGPlayerAI : public engine::Component {
public:
    // The layer the developer toggle puts the sensors on; it meets only the danger layers.
    static constexpr int kSensorLayer = 14;
    static constexpr const char* kObjectName = "MGPlayerAI";

    int sensorCount = 20;
    float moveSpeed = 100.0f;
    float screenWidth = 7.0f;
    float screenHeight = 12.5f;
    float sensitivity = 15.0f;
    float sensorHeight = 1.0f;
    float delayReactive = 0.2f;
    engine::Vector2 defaultBoxCastSize{0.3f, 0.3f};
    engine::LayerMask sensorLayer;
    // The enemy bullets seen at the last refresh, with their last position and displacement.
    // The bullets are pooled and reused, so the maps grow to the pool's size at most.
    std::vector<engine::GameObject*> enemyBullets;
    engine::Ref<engine::Transform> uop;
    std::unordered_map<const engine::GameObject*, engine::Vector3> bullVelocity;
    std::unordered_map<const engine::GameObject*, engine::Vector3> bullPos;
    std::vector<engine::Ref<engine::BoxCollider2D>> sensors;
    bool hasSensors = false;  // a grid was built (sensors set)
    float halfScreenWidth = 0.0f;
    int layerDanger = 0;
    int rowCount = 0;
    float pong_offsetRefresh = 1.0f;
    float pong_tillNextOffset = -1.0f;
    float pong_cOffset = 0.0f;
    float pong_offset = 1.2f;
    int pong_limitX = 3;
    engine::Vector3 pong_impactPoint{};
    engine::Vector3 targetPos{};
    std::vector<engine::BoxCollider2D*> safeZones;
    float sensorWidth = 0.0f;

    // The developer toggle: creates the auto-pilot on first use (again after its scene went),
    // else switches its component. Returns it.
    static MGPlayerAI* Toggle(bool on);
    static MGPlayerAI* Existing();
    static void ResetStatics();

    engine::BoxCollider2D* CreateSensor(float width);
    void RefreshBullets();
    void GetNearestSafePos();
    // Switches the sensor off now and on again after delayReactive (three times that with x2).
    void ReactiveSensor(engine::Collider2D* col, bool x2);
    engine::Routine DelayInit();
    void Init() {}

    void OnEnable() override;
    void Update() override;

    // Seconds until the sensor comes on again; 0 when it is on. For the developer view.
    bool SensorOn(int index) const;

private:
    friend class MGPlayerAI_SensorClock;
    void Dodge();
    void SteerPong();
    // Sensors waiting to come back on, each with the time it does, in start order per wait length
    // (all waits of one length end in the order they started).
    struct Pending {
        int sensor;
        double at;
    };
    struct Queue {
        std::vector<Pending> ring;
        size_t head = 0, size = 0;
        void Push(Pending p);
        bool Empty() const { return size == 0; }
        const Pending& Front() const { return ring[head]; }
        void Pop();
        void Clear() { head = size = 0; }
    };
    Queue shortWaits_, longWaits_;
    void WakeSensors();
    std::vector<engine::RaycastHit2D> castHits_;
};

// Brings sensors back on when their waits end, also while the auto-pilot itself is disabled.
class MGPlayerAI_SensorClock : public engine::Component {
public:
    engine::Ref<MGPlayerAI> owner;
    void Update() override;
};
