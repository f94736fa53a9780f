#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

enum Kind { kEnter, kStay, kExit };
// Only the components whose class handles a trigger callback are called with it.
constexpr uint8_t kTriggerCallback[3] = {callback::kTriggerEnter, callback::kTriggerStay, callback::kTriggerExit};
constexpr uint32_t kRemoved = 0xffffffffu;

// The receiving side's collider of the trigger callback running now (Physics2D::triggerCollider).
Collider2D* gTriggerSelf = nullptr;

// Sets the collider for the length of one callback; a callback that causes another (nested
// delivery) gets its own and the outer one's comes back.
class TriggerSelfScope {
public:
    explicit TriggerSelfScope(Collider2D* self) : saved_(gTriggerSelf) { gTriggerSelf = self; }
    ~TriggerSelfScope() { gTriggerSelf = saved_; }
    TriggerSelfScope(const TriggerSelfScope&) = delete;
    TriggerSelfScope& operator=(const TriggerSelfScope&) = delete;

private:
    Collider2D* saved_;
};

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

Vector2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

// Whether any component the collider's callbacks reach has a stay callback: most pairs (shots
// crossing shots) have none, and then a frame of touching costs nothing.
bool HandlesStay(const Collider2D* c) {
    const GameObject* g = c->gameObject();
    if (g->componentCallbacks() & callback::kTriggerStay) return true;
    const Rigidbody2D* rb = c->attachedRigidbody();
    return rb && rb->gameObject() != g && (rb->gameObject()->componentCallbacks() & callback::kTriggerStay);
}

}  // namespace

// ---------------------------------------------------------------- pair map

size_t ContactTracker::Hash(uint64_t a, uint64_t b) {
    uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
    h ^= h >> 29;
    return static_cast<size_t>(h * 0xBF58476D1CE4E5B9ull);
}

const uint32_t* ContactTracker::Find(uint64_t a, uint64_t b) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(a, b) & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.used) return nullptr;
        if (s.a == a && s.b == b) return &s.pair;
    }
}

uint32_t* ContactTracker::Find(uint64_t a, uint64_t b) {
    return const_cast<uint32_t*>(static_cast<const ContactTracker*>(this)->Find(a, b));
}

void ContactTracker::Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    used_ = 0;
    for (const Slot& s : old)
        if (s.used) Insert(s.a, s.b, s.pair);
}

void ContactTracker::Insert(uint64_t a, uint64_t b, uint32_t pair) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    size_t i = Hash(a, b) & mask;
    while (slots_[i].used) i = (i + 1) & mask;
    slots_[i] = Slot{a, b, pair, true};
    ++used_;
}

void ContactTracker::Erase(uint64_t a, uint64_t b) {
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    size_t i = Hash(a, b) & mask;
    while (slots_[i].used && !(slots_[i].a == a && slots_[i].b == b)) i = (i + 1) & mask;
    if (!slots_[i].used) return;
    slots_[i].used = false;
    --used_;
    // Backward-shift the run so that lookups never meet a hole inside it.
    for (size_t j = (i + 1) & mask; slots_[j].used; j = (j + 1) & mask) {
        size_t home = Hash(slots_[j].a, slots_[j].b) & mask;
        bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        slots_[j].used = false;
        i = j;
    }
}

// ---------------------------------------------------------------- recording

uint32_t ContactTracker::NewPair() {
    uint32_t idx;
    if (!free_.empty()) {
        idx = free_.back();
        free_.pop_back();
        pairs_[idx] = Pair{};
    } else {
        idx = static_cast<uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    return idx;
}

void ContactTracker::Record(Pair& p, b2Contact* contact, bool aIsFixtureA) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const int n = std::min(contact->GetManifold()->pointCount, 2);
    b2Vec2 normal = aIsFixtureA ? wm.normal : -wm.normal;
    b2Body* bodyA = (aIsFixtureA ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
    b2Body* bodyB = (aIsFixtureA ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
    p.pointCount = n;
    p.normal = ToVec(normal);
    for (int i = 0; i < n; ++i) {
        p.points[i] = ToVec(wm.points[i]);
        p.separations[i] = wm.separations[i];
    }
    b2Vec2 at = n > 0 ? wm.points[0] : bodyA->GetWorldCenter();
    p.velocityA = ToVec(bodyA->GetLinearVelocityFromWorldPoint(at));
    p.velocityB = ToVec(bodyB->GetLinearVelocityFromWorldPoint(at));
}

uint32_t ContactTracker::PairOf(Collider2D* ca, Collider2D* cb, bool& aFirst) {
    aFirst = ca->GetInstanceID() < cb->GetInstanceID();
    Collider2D* lo = aFirst ? ca : cb;
    Collider2D* hi = aFirst ? cb : ca;
    const uint64_t idLo = lo->GetInstanceID(), idHi = hi->GetInstanceID();

    uint32_t* found = Find(idLo, idHi);
    if (found) {
        Pair& old = pairs_[*found];
        if (old.incA != lo->incarnation_ || old.incB != hi->incarnation_) {
            // A side left and came back: the old contact waits for its Exit on its own.
            old.inMap = false;
            Erase(idLo, idHi);
            found = nullptr;
        }
    }
    if (found) return *found;
    const uint32_t idx = NewPair();
    Pair& p = pairs_[idx];
    p.a.Reset(lo);
    p.b.Reset(hi);
    p.idA = idLo;
    p.idB = idHi;
    p.incA = lo->incarnation_;
    p.incB = hi->incarnation_;
    p.inMap = true;
    p.live = true;
    Insert(idLo, idHi, idx);
    order_.push_back(idx);
    return idx;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    bool aFirst = false;
    Pair& p = pairs_[PairOf(ca, cb, aFirst)];
    ++p.touching;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    if (!p.trigger && p.touching == 1 && !p.enteredA && !p.enteredB) Record(p, contact, aFirst == true);
}

void ContactTracker::BeginOwnPairs() {
    ++ownRound_;
    ownPrevious_.swap(ownPairs_);
    ownPairs_.clear();
}

void ContactTracker::OwnTouch(Collider2D* a, Collider2D* b) {
    if (!a || !b || a == b) return;
    bool aFirst = false;
    const uint32_t idx = PairOf(a, b, aFirst);
    Pair& p = pairs_[idx];
    if (p.ownRound == ownRound_) return;
    p.own = true;
    p.ownRound = ownRound_;
    p.trigger = true;
    ownPairs_.push_back(idx);
}

void ContactTracker::EndOwnPairs() {
    // A slot reused since by another pair was cleared then; clearing it again changes nothing.
    for (uint32_t idx : ownPrevious_)
        if (idx < pairs_.size() && pairs_[idx].ownRound != ownRound_) pairs_[idx].own = false;
    ownPrevious_.clear();
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    uint64_t a = ca->GetInstanceID(), b = cb->GetInstanceID();
    if (a > b) std::swap(a, b);
    if (uint32_t* found = Find(a, b)) {
        Pair& p = pairs_[*found];
        if (p.touching > 0) --p.touching;
    }
}

// ---------------------------------------------------------------- delivery

bool ContactTracker::Valid(const Pair& p, const Collider2D* a, const Collider2D* b) {
    // Raw reads are safe here: the caller resolved both handles this frame, and the memory of
    // objects destroyed since is only released at the end of the frame.
    return a->registered_ && a->incarnation_ == p.incA && a->ShapeCount() > 0 && b->registered_ &&
           b->incarnation_ == p.incB && b->ShapeCount() > 0;
}

void ContactTracker::Notify(Pair& p, Collider2D* a, Collider2D* b, bool sideA, int kind) {
    Collider2D* self = sideA ? a : b;
    Collider2D* other = sideA ? b : a;
    if (p.trigger && observer) observer(kind, self, other);

    Collision2D collision;
    if (!p.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = self->attachedRigidbody();
        if (kind == kEnter) {
            const Vector2 vSelf = sideA ? p.velocityA : p.velocityB;
            const Vector2 vOther = sideA ? p.velocityB : p.velocityA;
            collision.relativeVelocity = vOther - vSelf;
            const Vector2 normal = sideA ? -p.normal : p.normal;
            collision.contactCount = p.pointCount;
            for (int i = 0; i < p.pointCount; ++i)
                collision.contacts[i] = ContactPoint2D{p.points[i], normal, p.separations[i], other, self};
        }
    }

    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody2D* rb = self->attachedRigidbody())
        if (rb->gameObject() != targets[0]) targets[1] = rb->gameObject();

    for (GameObject* g : targets) {
        if (!g) continue;
        const auto& comps = g->components();
        const size_t count = comps.size();
        for (size_t i = 1; i < count; ++i) {  // 0 is the Transform
            if (!World::IsLive(g) || !g->activeInHierarchy()) break;
            if (kind != kExit && !Valid(p, a, b)) return;
            if (kind == kExit && (!World::IsLive(a) || !World::IsLive(b))) return;
            Component* c = comps[i].get();
            if (!World::IsLive(c)) continue;
            if (p.trigger && !(c->callbacks() & kTriggerCallback[kind])) continue;
            if (p.trigger) {
                const TriggerSelfScope scope(self);
                if (kind == kEnter) c->OnTriggerEnter2D(other);
                else if (kind == kStay) c->OnTriggerStay2D(other);
                else c->OnTriggerExit2D(other);
            } else {
                if (kind == kEnter) c->OnCollisionEnter2D(collision);
                else if (kind == kExit) c->OnCollisionExit2D(collision);
            }
        }
    }
}

Collider2D* ContactTracker::TriggerSelf() { return gTriggerSelf; }

void ContactTracker::Deliver() {
    // Callbacks cannot start new contacts (those only begin inside a step), so the lists do not
    // grow here; contacts they end are seen by the checks in Notify and by the next delivery.
    // The pairs that began since the last delivery enter in the order of their two sides' ids,
    // not in the order the broad phase happened to find them: whichever finds them (Box2D or the
    // trigger grid), the frame's callbacks, and what they despawn and spawn, come in one order.
    // (std::sort, not a stable sort: that one takes a buffer from the heap every frame.)
    std::sort(order_.begin() + static_cast<std::ptrdiff_t>(std::min(delivered_, order_.size())), order_.end(),
              [this](uint32_t x, uint32_t y) {
                  return std::tie(pairs_[x].idA, pairs_[x].idB, x) < std::tie(pairs_[y].idA, pairs_[y].idB, y);
              });
    const size_t n = order_.size();
    bool removed = false;
    for (size_t k = 0; k < n; ++k) {
        const uint32_t idx = order_[k];
        Pair& p = pairs_[idx];
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        if (a && b && (p.touching > 0 || p.own) && Valid(p, a, b)) {
            if (!p.enteredA && !p.enteredB) {
                p.enteredA = true;
                Notify(p, a, b, true, kEnter);
                if (Valid(p, a, b)) {
                    p.enteredB = true;
                    Notify(p, a, b, false, kEnter);
                }
            } else if (p.trigger) {
                if (p.enteredA && HandlesStay(a)) Notify(p, a, b, true, kStay);
                if (p.enteredB && HandlesStay(b)) Notify(p, a, b, false, kStay);
            }
            continue;
        }
        // Ended. A side destroyed since the last frame ends it silently.
        if (a && b) {
            if (p.enteredA) Notify(p, a, b, true, kExit);
            if (p.enteredB) Notify(p, a, b, false, kExit);
        }
        if (p.inMap) Erase(p.idA, p.idB);
        p = Pair{};
        free_.push_back(idx);
        order_[k] = kRemoved;
        removed = true;
    }
    if (removed) order_.erase(std::remove(order_.begin(), order_.end(), kRemoved), order_.end());
    delivered_ = order_.size();
}

bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b) return false;
    uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
    if (x > y) std::swap(x, y);
    const uint32_t* found = Find(x, y);
    if (!found) return false;
    const Pair& p = pairs_[*found];
    if (p.touching > 0) return true;
    // A side that left the simulation since the broad phase ran is no longer touching.
    return p.own && p.a.get() && p.b.get() && Valid(p, p.a.get(), p.b.get());
}

void ContactTracker::Clear() {
    pairs_.clear();
    free_.clear();
    order_.clear();
    delivered_ = 0;
    ownPairs_.clear();
    ownPrevious_.clear();
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
}

}  // namespace engine
