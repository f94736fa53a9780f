#pragma once
// Internal: the contacts between colliders, recorded from Box2D's callbacks during the step and
// delivered to the game after it. Box2D reports fixtures; the game sees colliders, so several
// fixtures of one collider count as one contact. A contact keeps its identity while the
// colliders' shapes are rebuilt (a scale tween, a move to another body); it ends when a side
// leaves the simulation or stops touching.
//
// Delivery rules:
//   Enter on the first physics frame the pair touches, Stay on each later frame, Exit when it
//   ends. Both colliders' objects receive each callback (and the object of the body a collider
//   rides on, when that is another object), on every component, in component order. While a
//   trigger callback runs, Physics2D::triggerCollider() names the receiving side's collider, so
//   a handler on the body's object can tell its own collider from one of its children's.
//   Nothing is delivered to an inactive or destroyed object, and no callback is ever handed a
//   destroyed collider: a contact whose other side was destroyed ends silently. A collider that
//   is disabled or whose object is deactivated ends its contacts with an Exit to the objects
//   still active, as the usual 2D engines do.
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Collider2D;

class ContactTracker : public b2ContactListener {
public:
    // b2ContactListener: only records.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Pairs found by the engine's own broad phase (TriggerGrid): between Begin and End, each
    // touching pair is reported once; a pair not reported since the last round stops touching.
    void BeginOwnPairs();
    void OwnTouch(Collider2D* a, Collider2D* b);
    void EndOwnPairs();

    // Calls the game. Safe against anything the callbacks do to objects and colliders.
    void Deliver();
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    // The receiving side's collider of the trigger callback being delivered now, or null.
    static Collider2D* TriggerSelf();
    // Sees every trigger callback about to be delivered (0 enter, 1 stay, 2 exit), once per side;
    // for checks that compare how pairs are found.
    std::function<void(int kind, Collider2D* self, Collider2D* other)> observer;
    void Clear();
    size_t pairCount() const { return order_.size(); }

private:
    struct Pair {
        Ref<Collider2D> a, b;  // a has the lower instance id
        uint64_t idA = 0, idB = 0;
        uint32_t incA = 0, incB = 0;
        int touching = 0;  // fixture contacts currently touching
        bool own = false;  // the engine's broad phase found it touching
        uint64_t ownRound = 0;
        bool trigger = false;
        bool enteredA = false, enteredB = false;
        bool inMap = false;
        bool live = false;
        // Solid contacts: what the contact looked like when it began (normal from a to b).
        int pointCount = 0;
        Vector2 points[2]{};
        float separations[2]{};
        Vector2 normal{};
        Vector2 velocityA{}, velocityB{};
    };

    // Open addressing on the two collider ids; no allocation once grown.
    struct Slot {
        uint64_t a = 0, b = 0;
        uint32_t pair = 0;
        bool used = false;
    };

    uint32_t* Find(uint64_t a, uint64_t b);
    const uint32_t* Find(uint64_t a, uint64_t b) const;
    void Insert(uint64_t a, uint64_t b, uint32_t pair);
    void Erase(uint64_t a, uint64_t b);
    void Grow();
    static size_t Hash(uint64_t a, uint64_t b);

    uint32_t NewPair();
    // The live pair of the two colliders, made when there is none (or only one of an earlier
    // life of either side, which then waits for its Exit on its own).
    uint32_t PairOf(Collider2D* ca, Collider2D* cb, bool& lowIsA);
    void Record(Pair& p, b2Contact* contact, bool aIsFixtureA);
    static bool Valid(const Pair& p, const Collider2D* a, const Collider2D* b);
    void Notify(Pair& p, Collider2D* a, Collider2D* b, bool sideA, int kind);

    std::vector<Pair> pairs_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live pairs in the order they began
    size_t delivered_ = 0;         // how many of order_ a delivery has seen: the rest began since
    std::vector<Slot> slots_;
    size_t used_ = 0;
    std::vector<uint32_t> ownPairs_, ownPrevious_;
    uint64_t ownRound_ = 0;
};

}  // namespace engine
