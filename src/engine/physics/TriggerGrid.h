#pragma once
// Internal: the pairs a response-free trigger takes part in, found by the engine's own broad
// phase instead of Box2D's contact machinery. A trigger collider that rides on no body, a
// static one or a kinematic one needs nothing of Box2D but the overlap test, and a screen full
// of such bullets costs Box2D far more in contact bookkeeping than the test itself. Such a
// collider has no Box2D fixture (nor a body of its own when it rides on none): its shapes are
// kept by the collider, and ray and shape queries look at them beside Box2D's. Every physics
// frame, just before Box2D steps, this grid finds which of them overlap what, with the rules a Box2D pair
// would follow (a dynamic body on one side, different bodies, enabled bodies, the layer matrix)
// and Box2D's own overlap test on the poses the step starts from, and hands the result to the
// contact tracker, which delivers these pairs like any other.
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

class Collider2D;
class ContactTracker;
class GameObject;

class TriggerGrid {
public:
    // Whether the collider's pairs are found here rather than by Box2D.
    static bool Handles(const Collider2D* c);

    // Whether either side's trigger callbacks react to the other's tag.
    static bool Reacts(const Collider2D* a, const Collider2D* b);

    // Finds the touching pairs that involve a handled collider, in three steps so that the
    // physics frame can take each collider in while it syncs it (its blocks are then already in
    // the cache): Begin, Gather for every collider in registry order with its pose final, then
    // Pair.
    // A collider's only shape when it is a circle, in body space (kept beside the registry's slot).
    struct Circle {
        b2Vec2 center{0.0f, 0.0f};
        float radius = 0.0f;
        bool valid = false;
    };

    // Gather takes the collider's object and whether its body (if any) is on that same object,
    // as the frame's walk knows them without reading the collider or the body, and the
    // collider's shape when it is one circle (null or not valid: read from the collider).
    void Begin(ContactTracker& contacts);
    void Gather(Collider2D* c, const GameObject* g, bool bodyOnOwnObject, const Circle* circle);
    void Pair(ContactTracker& contacts);

private:
    struct Entry {
        Collider2D* collider;
        const void* body;  // what the shapes ride on: pairs need two different ones
        b2Transform xf;
        b2AABB box;
        int layer;
        uint64_t tagBit;
        uint64_t interest;  // the tag bits its object's trigger callbacks react to
        bool handled;
        bool dynamicBody;
        bool big;
    };

    void Test(uint32_t i, uint32_t j, ContactTracker& contacts);
    static bool Overlap(const Entry& a, const Entry& b);

    std::vector<Entry> entries_;
    bool anyHandled_ = false;
    // Per layer slot (0..31, 32 out of range): the tags of its entries and the tags they react to.
    uint64_t layerTags_[33] = {};
    uint64_t layerInterest_[33] = {};
    uint32_t layerCount_[33] = {};  // per layer slot: how many entries it holds
    bool reactingOnly_ = true;
    std::vector<uint32_t> big_;
    // Buckets of a hashed grid: heads, then linked nodes (entry index and layer slot, next node).
    std::vector<int32_t> heads_;
    std::vector<uint32_t> nodeEntry_;
    std::vector<int32_t> nodeNext_;
    std::vector<uint32_t> seen_;  // per entry: the last entry it was paired with, plus one
    std::vector<uint32_t> cell_;  // the later entries sharing one cell with the entry at hand
};

}  // namespace engine
