#pragma once
// World-wide 2D physics settings and queries.
//
// Queries see the transforms as they are now: with autoSyncTransforms (the default) every query
// first copies moved transforms into the simulation. Triggers are hit unless
// queriesHitTriggers is off; a shape that already overlaps the start of a cast is hit at
// distance 0 (queriesStartInColliders). Casts report each collider once, nearest first; hits at
// distance 0 come closest-centre first. Overlaps promise no order (Box2D's colliders come first,
// then the response-free triggers the engine keeps, in registration order).
//
// World::Reset drops every body and contact and restores gravity, the query switches and the
// layer collision matrix; layer names are kept.
#include <limits>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};     // where the surfaces meet
    Vector2 normal{};    // surface normal of the collider hit, facing the caster
    Vector2 centroid{};  // the cast shape's centre at the hit (the point, for a ray)
    float distance = 0.0f;
    float fraction = 0.0f;  // distance / the distance asked for

    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool value);
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
    // Copies every moved transform into the simulation now.
    static void SyncTransforms();

    // The layer collision matrix (symmetric; every pair collides at start).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static int GetLayerCollisionMask(int layer);
    static bool SetLayerName(int layer, std::string name) { return LayerMask::SetLayerName(layer, std::move(name)); }

    // While an OnTriggerEnter2D/Stay2D/Exit2D callback runs: the collider on the receiving side
    // of the contact. The callback reaches the collider's own object and the object of the body
    // it rides on, so for a child's collider on a parent's body this is the child's collider, not
    // the parent's. Null outside a trigger callback.
    static Collider2D* triggerCollider();

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);
    // Fills `results` (cleared first) and returns the count; reuses its capacity.
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                               float distance = Infinity, int layerMask = DefaultRaycastLayers);

    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                                   int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = Infinity, int layerMask = DefaultRaycastLayers);
    static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::vector<RaycastHit2D>& results,
                                  float distance = Infinity, int layerMask = DefaultRaycastLayers);

    // A box of `size` turned by `angle` degrees, swept; fills `results` like the ray cast.
    static int BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                               std::vector<RaycastHit2D>& results, float distance = Infinity,
                               int layerMask = DefaultRaycastLayers);

    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                     int layerMask = DefaultRaycastLayers);
    // `angle` in degrees.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
