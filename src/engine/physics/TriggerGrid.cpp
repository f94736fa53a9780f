#include "engine/physics/TriggerGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Cells a little larger than a bullet: a bullet sits in one to four of them.
constexpr float kCell = 0.5f;
constexpr float kInvCell = 1.0f / kCell;
// Buckets per frame: a power of two, about two per grid node so that a chain rarely holds a
// stranger; a quiet scene clears only a few of them.
constexpr uint32_t kMinBuckets = 256, kMaxBuckets = 1u << 16;
// A node keeps its entry's layer slot beside the entry's index, so that walking a bucket for one
// layer never reads the entries of the others (on a screen of shots, nearly every node met).
constexpr uint32_t kSlotBits = 6;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
// A collider spanning more cells than this (a screen-wide sensor) is tested against every
// other one instead of filling the grid.
constexpr int kBigCells = 64;
// Box2D calls shapes closer than this overlapping; boxes grow by it so none is missed.
constexpr float kSlack = 20.0f * b2_epsilon;

inline int CellOf(float v) { return static_cast<int>(std::floor(v * kInvCell)); }

// Each layer has its own buckets, so that a collider only walks the layers it can meet: a
// screen of shots on a layer kept from itself never enumerates shot against shot.
inline uint32_t Bucket(int x, int y, int layer, uint32_t mask) {
    const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                       static_cast<uint32_t>(layer) * 83492791u;
    return h & mask;
}

inline int LayerSlot(int layer) { return layer >= 0 && layer <= 31 ? layer : 32; }

}  // namespace

bool TriggerGrid::Handles(const Collider2D* c) {
    return c->isTrigger_ && !(c->rb_ && c->rb_->bodyType() == RigidbodyType2D::Dynamic);
}

namespace {

uint64_t InterestOf(const Collider2D* c) {
    const GameObject* self = c->gameObject();
    uint64_t interest = self->triggerInterest();
    // Callbacks also go to the object of the body the collider rides on.
    if (const Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->gameObject() != self)
        interest |= rb->gameObject()->triggerInterest();
    return interest;
}

}  // namespace

bool TriggerGrid::Reacts(const Collider2D* a, const Collider2D* b) {
    return (InterestOf(a) & b->gameObject()->tagBit()) || (InterestOf(b) & a->gameObject()->tagBit());
}

bool TriggerGrid::Overlap(const Entry& a, const Entry& b) {
    const b2Transform& xa = a.xf;
    const b2Transform& xb = b.xf;
    for (int ia = 0; ia < a.collider->ShapeCount(); ++ia) {
        const b2Shape* sa = a.collider->ShapeAt(ia);
        for (int ib = 0; ib < b.collider->ShapeCount(); ++ib) {
            const b2Shape* sb = b.collider->ShapeAt(ib);
            if (sa->GetType() == b2Shape::e_circle && sb->GetType() == b2Shape::e_circle) {
                // What b2TestOverlap computes for two circles, without the general machinery.
                const auto* ca = static_cast<const b2CircleShape*>(sa);
                const auto* cb = static_cast<const b2CircleShape*>(sb);
                const b2Vec2 pa = b2Mul(xa, ca->m_p), pb = b2Mul(xb, cb->m_p);
                const float d = b2Distance(pa, pb);
                const float r = ca->m_radius + cb->m_radius;
                if (d <= r || d <= b2_epsilon || d - r < 10.0f * b2_epsilon) return true;
                continue;
            }
            for (int i = 0; i < sa->GetChildCount(); ++i)
                for (int j = 0; j < sb->GetChildCount(); ++j)
                    if (b2TestOverlap(sa, i, sb, j, xa, xb)) return true;
        }
    }
    return false;
}

void TriggerGrid::Test(uint32_t i, uint32_t j, ContactTracker& contacts) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    if (!a.handled && !b.handled) return;
    if (a.body == b.body) return;
    if (!a.dynamicBody && !b.dynamicBody) return;
    if (!b2TestOverlap(a.box, b.box)) return;
    if (!PhysicsWorld::LayersCollide(a.layer, b.layer)) return;
    if (!(a.interest & b.tagBit) && !(b.interest & a.tagBit)) return;
    if (Overlap(a, b)) contacts.OwnTouch(a.collider, b.collider);
}

void TriggerGrid::Begin(ContactTracker& contacts) {
    contacts.BeginOwnPairs();
    entries_.clear();
    big_.clear();
    anyHandled_ = false;
    reactingOnly_ = PhysicsSettings::Get().reactingPairsOnly;
    std::fill(std::begin(layerTags_), std::end(layerTags_), 0);
    std::fill(std::begin(layerInterest_), std::end(layerInterest_), 0);
    std::fill(std::begin(layerCount_), std::end(layerCount_), 0);
}

void TriggerGrid::Gather(Collider2D* c, const GameObject* g, bool bodyOnOwnObject, const Circle* circle) {
    {
        const bool oneCircle = circle && circle->valid;
        const int count = oneCircle ? 1 : c->ShapeCount();
        if (count == 0) return;
        const PhysicsWorld::Placement at = PhysicsWorld::PlacementOf(c);
        if (!at.enabled) return;
        b2AABB box;
        bool first = true;
        if (oneCircle) {
            // What b2CircleShape::ComputeAABB gives, from the copy beside the slot.
            const b2Vec2 p = at.xf.p + b2Mul(at.xf.q, circle->center);
            box.lowerBound.Set(p.x - circle->radius, p.y - circle->radius);
            box.upperBound.Set(p.x + circle->radius, p.y + circle->radius);
            first = false;
        }
        for (int i = 0; !oneCircle && i < count; ++i) {
            const b2Shape* shape = c->ShapeAt(i);
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                b2AABB part;
                shape->ComputeAABB(&part, at.xf, child);
                if (first) box = part;
                else box.Combine(part);
                first = false;
            }
        }
        box.lowerBound -= b2Vec2(kSlack, kSlack);
        box.upperBound += b2Vec2(kSlack, kSlack);
        const bool handled = Handles(c);
        anyHandled_ = anyHandled_ || handled;
        // What InterestOf reads, with the collider synced (its body is the one it rides) and the
        // body's object read only when it is not the collider's own.
        uint64_t interest = kAnyTag;
        if (reactingOnly_) {
            interest = g->triggerInterest();
            if (c->rb_ && !bodyOnOwnObject) interest |= c->rb_->gameObject()->triggerInterest();
        }
        entries_.push_back({c, at.owner, at.xf, box, g->layer(), reactingOnly_ ? g->tagBit() : kAnyTag, interest,
                            handled, at.dynamicBody, false});
        const int slot = LayerSlot(g->layer());
        ++layerCount_[slot];
        layerTags_[slot] |= entries_.back().tagBit;
        layerInterest_[slot] |= entries_.back().interest;
    }
}

void TriggerGrid::Pair(ContactTracker& contacts) {
    if (!anyHandled_) {
        contacts.EndOwnPairs();
        return;
    }

    // Layers meet both ways: a layer slot's row of the matrix together with its column, so that
    // either side of a pair can be the one that looks for it (Test applies the matrix itself).
    const auto& collides = PhysicsSettings::Get().collides;
    uint64_t rows[33];
    for (int s = 0; s < 32; ++s) rows[s] = uint64_t{collides[s]} | (uint64_t{1} << 32);
    rows[32] = (uint64_t{1} << 33) - 1;
    uint64_t meetsOf[33];
    for (int s = 0; s < 33; ++s) {
        meetsOf[s] = rows[s];
        for (int l = 0; l < 33; ++l)
            if ((rows[l] >> s) & 1) meetsOf[s] |= uint64_t{1} << l;
    }
    // A pair on two layers is looked for from the side on the fuller layer (ties: the higher
    // slot), in the buckets of the other. A screen of shots then looks into the few buckets of
    // the ship and its bullets, which stay in the cache however many shots there are, and nothing
    // looks into the shots' buckets: the shots' own layer, which does not meet itself, is not put
    // in the buckets at all.
    auto outranks = [this](int s, int l) {
        return layerCount_[s] != layerCount_[l] ? layerCount_[s] > layerCount_[l] : s > l;
    };
    uint64_t looked = 0;  // layer slots some entry looks into
    for (int s = 0; s < 33; ++s) {
        if (layerCount_[s] == 0) continue;
        if ((rows[s] >> s) & 1) looked |= uint64_t{1} << s;
        for (int l = 0; l < 33; ++l)
            if (l != s && layerCount_[l] > 0 && ((meetsOf[s] >> l) & 1) && outranks(s, l)) looked |= uint64_t{1} << l;
    }
    size_t bucketed = 0;
    for (int s = 0; s < 33; ++s)
        if ((looked >> s) & 1) bucketed += layerCount_[s];

    // A small entry spans one to four cells.
    uint32_t buckets = kMinBuckets;
    while (buckets < kMaxBuckets && buckets < 4 * bucketed) buckets <<= 1;
    const uint32_t mask = buckets - 1;
    // The buckets, nodes and cell list keep the room they would take with every entry in the
    // buckets: which layers go in changes from frame to frame, and a frame in which they change
    // must not take memory from the heap that a frame with the same entries did not.
    uint32_t room = kMinBuckets;
    while (room < kMaxBuckets && room < 4 * entries_.size()) room <<= 1;
    heads_.reserve(room);
    if (cell_.capacity() < entries_.capacity()) cell_.reserve(entries_.capacity());
    size_t cells = 0;  // nodes with every small entry in
    heads_.assign(buckets, -1);
    nodeEntry_.clear();
    nodeNext_.clear();
    seen_.assign(entries_.size(), 0);
    uint64_t present = 0;  // layer slots holding an entry in the grid (slot 32: out of range)
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const int x0 = CellOf(e.box.lowerBound.x), x1 = CellOf(e.box.upperBound.x);
        const int y0 = CellOf(e.box.lowerBound.y), y1 = CellOf(e.box.upperBound.y);
        if (static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > kBigCells) {
            e.big = true;
            big_.push_back(i);
            continue;
        }
        const int slot = LayerSlot(e.layer);
        present |= uint64_t{1} << slot;
        cells += static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1);
        if (!((looked >> slot) & 1)) continue;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const uint32_t b = Bucket(x, y, slot, mask);
                nodeEntry_.push_back(i << kSlotBits | static_cast<uint32_t>(slot));
                nodeNext_.push_back(heads_[b]);
                heads_[b] = static_cast<int32_t>(nodeEntry_.size() - 1);
            }
        }
    }
    if (nodeEntry_.capacity() < cells) {
        nodeEntry_.reserve(std::bit_ceil(cells));
        nodeNext_.reserve(std::bit_ceil(cells));
    }
    // Each pair once: entry i meets the later entries of its own layer that share a cell with it,
    // and every entry of each layer it outranks that does. Whichever side finds a pair, the test
    // takes the earlier entry first, as the contacts' order does not depend on the order pairs
    // are found in (they begin in the order of their sides' ids).
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.big) continue;
        const int slot = LayerSlot(e.layer);
        uint64_t meets = present & looked & meetsOf[slot];
        // A layer none of whose entries reacts to this one, nor this one to any of them, holds no
        // pair Test would keep: a screen of shots over a formation that ignores them walks none.
        for (uint64_t m = meets; m; m &= m - 1) {
            const int layer = __builtin_ctzll(m);
            if ((layer == slot ? !((rows[slot] >> slot) & 1) : !outranks(slot, layer)) ||
                (!(e.interest & layerTags_[layer]) && !(layerInterest_[layer] & e.tagBit)))
                meets &= ~(uint64_t{1} << layer);
        }
        if (meets == 0) continue;
        const int x0 = CellOf(e.box.lowerBound.x), x1 = CellOf(e.box.upperBound.x);
        const int y0 = CellOf(e.box.lowerBound.y), y1 = CellOf(e.box.upperBound.y);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                cell_.clear();
                for (uint64_t m = meets; m; m &= m - 1) {
                    const int layer = __builtin_ctzll(m);
                    for (int32_t n = heads_[Bucket(x, y, layer, mask)]; n >= 0; n = nodeNext_[n]) {
                        const uint32_t node = nodeEntry_[n];
                        if (static_cast<int>(node & kSlotMask) != layer) continue;
                        const uint32_t j = node >> kSlotBits;
                        if ((layer == slot && j <= i) || seen_[j] == i + 1) continue;
                        cell_.push_back(j);
                    }
                }
                std::sort(cell_.begin(), cell_.end(), [](uint32_t a, uint32_t b) { return a > b; });
                for (uint32_t j : cell_) {
                    if (seen_[j] == i + 1) continue;
                    seen_[j] = i + 1;
                    Test(std::min(i, j), std::max(i, j), contacts);
                }
            }
        }
    }
    for (uint32_t b : big_) {
        for (uint32_t j = 0; j < entries_.size(); ++j) {
            if (j == b || (entries_[j].big && j < b)) continue;
            Test(std::min(b, j), std::max(b, j), contacts);
        }
    }
    contacts.EndOwnPairs();
}

}  // namespace engine
