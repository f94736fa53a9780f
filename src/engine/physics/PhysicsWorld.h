#pragma once
// Internal: the Box2D world behind the engine world, the colliders and bodies in it, and the
// physics phase of the frame:
//   1. sync: transforms the game moved since the last sync are copied into Box2D (teleports),
//      colliders whose shape, scale, layer or body changed are updated, each taken into the
//      trigger grid as it is synced; the bodies marked dirty get their mass and parking settled;
//   2. one Box2D step with the frame's deltaTime (none while it is 0);
//   3. simulated bodies write their pose back to their transforms;
//   4. contacts recorded during the step are delivered (ContactTracker).
// Sleeping is off: a sleeping body moved by its transform would report nothing. Kinematic bodies
// with nothing in Box2D but themselves wait in a second world that is never stepped (Park).
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/TriggerGrid.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// Settings that outlive a physics world (kept in one place so that Physics2D can read and
// write them before any world exists).
struct PhysicsSettings {
    Vector2 gravity{0.0f, -9.81f};
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool autoSyncTransforms = true;
    uint32_t collides[32];  // bit b of row a: layers a and b collide
    // Response-free triggers are paired by the engine's own broad phase (TriggerGrid); off,
    // Box2D pairs everything (kept to check that both give the same events).
    bool ownTriggerPairs = true;
    // Those pairs form only where a side reacts to the other's tag (a component listing the
    // tags its trigger callbacks look at, see Component::TriggerTagsOf): a screen of shots
    // flying over enemies that ignore them costs nothing. Off, every overlap pairs (kept to
    // check that the pairs left out are only the ones nobody reacts to).
    bool reactingPairsOnly = true;
    PhysicsSettings();
    static PhysicsSettings& Get();
};

class PhysicsWorld {
public:
    // Creates the Box2D world (and registers the frame and reset hooks) on first use.
    static PhysicsWorld& Get();
    // Null while no world exists; never creates one.
    static PhysicsWorld* Existing();

    b2World& world() { return *world_; }
    ContactTracker& contacts() { return contacts_; }

    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);

    // Brings every body and collider up to date with the transforms.
    void SyncTransforms();
    // The same for one collider (and the body it rides on).
    void SyncCollider(Collider2D* c);
    // Re-applies the layer filter of every collider (after a matrix change).
    void RefilterAll();
    void Refilter(Collider2D* c);
    void ApplyGravity();
    // Switches between the engine's broad phase and Box2D for response-free triggers.
    void SetOwnTriggerPairs(bool value);

    // Body-level changes made through Rigidbody2D.
    void ConfigureBody(Rigidbody2D* rb);
    // Hands a quiet parked body the pose it is waiting for (see SyncBody), before anything reads
    // or changes its Box2D body.
    void FlushPose(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    // Material, trigger flag and density go straight to the fixtures.
    void ApplyFixtureSettings(Collider2D* c);

    // Where a collider's shapes are now: the body they share (pairs need different ones), its
    // pose, whether Box2D would call it dynamic (kinematic bodies are) and whether it is enabled.
    struct Placement {
        const void* owner = nullptr;
        b2Transform xf;
        bool dynamicBody = false;
        bool enabled = false;
    };
    static Placement PlacementOf(const Collider2D* c);
    // Whether the collider is kept out of Box2D (response-free triggers, while the engine pairs them).
    static bool WantsGrid(const Collider2D* c);
    // Every registered collider in the order they were made, with null for a free slot.
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    static float AngleOf(const Transform* t);
    // The layer matrix as contacts and queries apply it.
    static bool LayersCollide(int a, int b);

    size_t bodyCount() const { return bodies_.size() - bodyHoles_; }
    size_t colliderCount() const { return colliders_.size() - colliderHoles_; }
    // Room for `more` colliders beyond what the registry already has room for (pools ask at load
    // for the copies that may all come out at once).
    void ReserveColliders(size_t more) {
        const size_t room = std::max(colliders_.capacity(), colliders_.size()) + more;
        colliders_.reserve(room);
        colliderKeys_.reserve(room);
        colliderTransforms_.reserve(room);
        colliderObjects_.reserve(room);
        colliderCircles_.reserve(room);
    }

private:
    PhysicsWorld();
    static void Frame();
    void PrefetchBodies(size_t i) const;
    void PrefetchColliders(size_t i) const;
    static void OnReset();

    // True when the body is a quiet parked one (see SyncBody).
    bool SyncBody(Rigidbody2D* rb, float dt);
    bool SyncBody(Rigidbody2D* rb, const Transform* t, float dt);
    static bool QuietParked(const Rigidbody2D* rb);
    // Whether the body is synced by its collider's visit (rides_), and that visit's sync.
    void NoteRide(Rigidbody2D* rb);
    void SyncWaitingBody(Rigidbody2D* rb, float dt);
    bool Lagging(const Rigidbody2D* rb) const;
    void SyncColliderState(Collider2D* c);
    // The frame's sync, with the collider's transform and object as kept beside its slot; true
    // when the collider rides a body on its own object.
    bool SyncColliderState(Collider2D* c, const Transform* t, const GameObject* g);
    // Whether the body's registry slot says that its one collider is on its own object (see
    // rides_): then nothing needs to read the body's object to know it.
    bool RidesOwnObject(const Rigidbody2D* rb) const;
    void Attach(Collider2D* c);
    void Rebuild(Collider2D* c, const ShapeFrame& frame);
    void DestroyFixtures(Collider2D* c);
    void RebuildOnGrid(Collider2D* c, const ShapeFrame& frame);
    // Copies a registered collider's grid shape beside its slot, when it is one circle.
    void NoteShapes(const Collider2D* c);
    void CreateOwnBody(Collider2D* c);
    // After a change that may move a collider between Box2D and the grid.
    void CheckPlacement(Collider2D* c);
    bool ApplyGridMass(Rigidbody2D* rb);
    void WriteBack(Rigidbody2D* rb);
    // Kinematic bodies with nothing in Box2D but themselves sit out its step (see the .cpp).
    static bool Parkable(const Rigidbody2D* rb);
    void Park(Rigidbody2D* rb);
    bool IsParked(const b2Body* b) const;
    void MarkMassDirty(Rigidbody2D* rb);
    void SettleDirtyBodies();
    // Re-creates the body in `to` with the same state (the parking world or the stepped one).
    void MoveBody(Rigidbody2D* rb, b2World& to);
    void MoveParked(Rigidbody2D* rb, float dt);
    void MarkSubtree(Transform* t);
    // Closes the registries' free slots once they outnumber the occupied ones (see colliders_).
    void CloseHoles();

    class Filter : public b2ContactFilter {
    public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };

    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2World> parking_;  // parked bodies: never stepped (see Park)
    ContactTracker contacts_;
    TriggerGrid triggers_;
    Filter filter_;
    // The registries hold colliders and bodies in the order their components were made, which
    // for a pool's copies is the order their blocks lie in memory: the frame's walks over every
    // one of them then go through memory mostly forwards instead of hopping at random. A
    // component that leaves the simulation leaves its slot free (null) and takes it back when it
    // comes back (a pooled shot despawned and spawned again); a newcomer goes at the end. The
    // free slots are closed, and the order made whole again, only once they outnumber the
    // occupied ones.
    std::vector<Collider2D*> colliders_;
    std::vector<uint64_t> colliderKeys_;  // beside each slot: the order of the component it holds, or last held
    std::vector<const Transform*> colliderTransforms_;  // beside each slot: its collider's transform (null when free)
    // Beside each slot: its collider's object (null when free). The frame's walk reads the object
    // from here, not from the collider: for a shot on its own parked body, the collider's and the
    // body's first lines (their object pointers and little else the frame needs) are then not read.
    std::vector<const GameObject*> colliderObjects_;
    // Beside each slot: the shape of a collider kept on the grid when it is one circle (a shot),
    // so that the grid places it without reading the collider's shape list; `valid` off otherwise.
    // Refreshed wherever that list changes (NoteShapes).
    std::vector<TriggerGrid::Circle> colliderCircles_;
    size_t colliderHoles_ = 0;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<uint64_t> bodyKeys_;
    size_t bodyHoles_ = 0;
    // Beside each body of bodies_: its transform (which never changes), and whether it was a
    // parked body the game moves by its transform alone when this frame synced it (a free slot
    // is always quiet).
    std::vector<const Transform*> bodyTransforms_;
    std::vector<uint8_t> quiet_;
    // Beside each body: whether its Box2D body still waits for the pose held in the component
    // (a quiet parked body, see SyncBody), and that pose's rotation as Box2D computes it.
    std::vector<uint8_t> lagging_;
    std::vector<b2Rot> lagRot_;
    // Beside each body: whether it is parked and its one collider is on its own object. Nothing
    // but that collider reads its pose, so the frame syncs it when it visits the collider, whose
    // walk reads the body's component and transform anyway, instead of reading them once more
    // in a walk of its own. `waiting_` marks those not yet synced in the frame at hand.
    std::vector<uint8_t> rides_;
    std::vector<uint8_t> waiting_;
    size_t waitingBodies_ = 0;
    std::vector<std::pair<uint64_t, void*>> closing_;  // scratch of CloseHoles
    std::vector<Rigidbody2D*> dirtyBodies_;  // marked by MarkMassDirty, settled before the step
    ShapeList scratch_;
    bool stepping_ = false;
    uint64_t entries_ = 0;  // colliders that have entered the simulation
};

}  // namespace engine
