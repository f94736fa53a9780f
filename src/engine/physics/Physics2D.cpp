/*
 * Answers ray, circle and box queries in two stages: collect the shapes whose bounding boxes meet
 * the query's box, then test those exactly. Candidates come from Box2D's tree and from the
 * response-free triggers the engine keeps outside it. Casts leave sorted hits in a shared static
 * buffer, and overlaps fill the caller's vector or a shared one, so results must be copied out
 * before the next query and queries must not run on two threads at once. The settings functions
 * write PhysicsSettings and pass gravity and layer changes on to the world if there is one.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Casts farther than this are clipped; the play field is a few units across.
constexpr float kMaxCastDistance = 1.0e5f;

// The fixture's user data carries the collider's address as an integer. The const_cast is needed
// because GetUserData is not a const method; nothing is modified through it.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Collects candidates only: the tree compares enlarged boxes, so a fixture found here may still
// miss the exact shape. Returning true keeps the query going, also for fixtures that are filtered
// out.
struct Gather : b2QueryCallback {
    std::vector<b2Fixture*> found;
    int mask = 0;
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor() && !PhysicsSettings::Get().queriesHitTriggers) return true;
        Collider2D* c = ColliderOf(f);
        // The mask is shifted as unsigned so that bit 31 moves down without sign extension. With
        // DefaultRaycastLayers (all bits but bit 2), a collider on layer 2 yields 0 and is
        // skipped.
        if (!c || !((static_cast<unsigned>(mask) >> c->gameObject()->layer()) & 1u)) return true;
        found.push_back(f);
        return true;
    }
};

struct Hit {
    RaycastHit2D hit;
    float tie = 0.0f;  // among hits at distance 0: how far the caster's centre is from the shape
    // Among hits equally near: Box2D's in the order its tree gave them, then the engine's
    // triggers, the latest to enter the simulation first (as Box2D's tree tends to give them).
    uint64_t order = 0;
};

// Reused by every query so that steady-state queries allocate nothing.
Gather& Scratch() {
    static Gather g;
    return g;
}
std::vector<Hit>& HitScratch() {
    static std::vector<Hit> hits;
    return hits;
}

// Brings moved transforms into the simulation before a query looks at it. Null means there is no
// world, and callers then return no hits.
PhysicsWorld* Prepare() {
    PhysicsWorld* pw = PhysicsWorld::Existing();
    if (pw && PhysicsSettings::Get().autoSyncTransforms) pw->SyncTransforms();
    return pw;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Box2D's tree only holds the colliders it simulates; response-free triggers are kept by the
// engine. Calls `visit(collider, placement)` for each of those whose box meets `box` and whose
// layer is in `mask`, in registration order.
template <class Visit>
void VisitGrid(PhysicsWorld& pw, const b2AABB& box, int mask, Visit visit) {
    if (!PhysicsSettings::Get().queriesHitTriggers) return;  // they are all triggers
    for (Collider2D* c : pw.colliders()) {
        // The collider list can hold null entries. Colliders not on the grid are skipped here
        // because the tree query covers the simulated ones, and they would otherwise be found
        // twice.
        if (!c || !c->onGrid() || c->ShapeCount() == 0) continue;
        if (!((static_cast<unsigned>(mask) >> c->gameObject()->layer()) & 1u)) continue;
        const PhysicsWorld::Placement at = PhysicsWorld::PlacementOf(c);
        if (!at.enabled) continue;
        // One child box that meets the query's box is enough; the flag then ends both loops, so
        // visit runs at most once per collider.
        bool near = false;
        for (int i = 0; i < c->ShapeCount() && !near; ++i) {
            const b2Shape* shape = c->ShapeAt(i);
            for (int child = 0; child < shape->GetChildCount() && !near; ++child) {
                b2AABB part;
                shape->ComputeAABB(&part, at.xf, child);
                // Box2D's tree boxes are this much larger; the exact tests decide.
                part.lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
                part.upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
                near = b2TestOverlap(part, box);
            }
        }
        if (near) visit(c, at);
    }
}

// Keeps the better of two hits on the same collider (colliders with several fixtures).
void AddHit(std::vector<Hit>& hits, const Hit& h) {
    // Only a collider with several fixtures can already be in the list through another one, so the
    // others skip the linear search.
    if (h.hit.collider->fixtureCountForQueries() > 1) {
        for (Hit& old : hits) {
            if (old.hit.collider != h.hit.collider) continue;
            // A second fixture hit at fraction 0.25 replaces an earlier one at 0.4, while one at
            // 0.6 is dropped. At equal fractions, as when both overlap the start, the smaller tie
            // wins.
            if (h.hit.fraction < old.hit.fraction || (h.hit.fraction == old.hit.fraction && h.tie < old.tie)) {
                const uint64_t order = old.order;  // keeps its place among equals
                old = h;
                old.order = order;
            }
            return;
        }
    }
    hits.push_back(h);
}

// The order field settles full ties, which matters because std::sort does not keep equal elements
// in their original order.
bool Before(const Hit& a, const Hit& b) {
    if (a.hit.fraction != b.hit.fraction) return a.hit.fraction < b.hit.fraction;
    if (a.tie != b.tie) return a.tie < b.tie;
    return a.order < b.order;
}

// Every hit of a circle (radius 0: a ray), or of `boxCaster` when given (then radius is its bounding
// radius), swept from origin along dir over distance, sorted.
std::vector<Hit>& Cast(Vector2 origin, float radius, Vector2 direction, float distance, int mask,
                       const b2PolygonShape* boxCaster = nullptr) {
    std::vector<Hit>& hits = HitScratch();
    hits.clear();
    // Written as !(radius >= 0) so that a NaN radius is refused too. An infinite distance is
    // allowed, being the default, and is clipped below; NaN has to be stopped here because clamp
    // cannot repair it.
    if (!Finite(origin) || !Finite(direction) || !(radius >= 0.0f) || std::isnan(distance)) {
        Log::Error("Physics2D: cast with a non-finite origin or direction, or a negative radius");
        return hits;
    }
    PhysicsWorld* pw = Prepare();
    if (!pw) return hits;
    Vector2 dir = direction.normalized();
    // Infinity becomes 100000 and a negative distance becomes 0. Fractions are relative to this
    // clipped length: with the default distance, a hit 5 units away has fraction 0.00005.
    float dist = std::clamp(distance, 0.0f, kMaxCastDistance);
    // Without a direction there is nothing to sweep, so the cast only reports shapes that overlap
    // the origin.
    if (dir == Vector2::zero()) dist = 0.0f;
    const b2Vec2 p1(origin.x, origin.y);
    const b2Vec2 p2(origin.x + dir.x * dist, origin.y + dir.y * dist);
    // The slop also gives a ray along an axis, whose box would otherwise be flat, some thickness.
    const float pad = radius + b2_linearSlop;

    Gather& g = Scratch();
    g.found.clear();
    g.mask = mask;
    b2AABB box;
    box.lowerBound.Set(std::min(p1.x, p2.x) - pad, std::min(p1.y, p2.y) - pad);
    box.upperBound.Set(std::max(p1.x, p2.x) + pad, std::max(p1.y, p2.y) + pad);
    pw->world().QueryAABB(&g, box);

    const bool startIn = PhysicsSettings::Get().queriesStartInColliders;
    b2CircleShape caster;
    caster.m_p.SetZero();
    caster.m_radius = radius;
    // The proxy points at the vertices of the shape it is set from, so the caster must stay alive
    // and unchanged until the last test below.
    b2DistanceProxy casterProxy;
    if (boxCaster) casterProxy.Set(boxCaster, 0);
    else casterProxy.Set(&caster, 0);
    b2Transform at(p1, b2Rot(0.0f));

    // Tests one shape, child by child: first whether the caster already overlaps it at the start,
    // then where the sweep first meets it. Both candidate sources use it, and differ only in where
    // the transform and the order come from.
    auto castAt = [&](Collider2D* c, const b2Shape* shape, const b2Transform& xf, uint64_t order) {
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            Hit h;
            h.hit.collider = c;
            h.order = order;
            // Already overlapping at the start?
            bool overlapping = false;
            float core = 0.0f;
            // A ray has no extent, so its start counts as overlapping only when it lies inside the
            // shape. Box2D's edge and chain shapes contain no points and never overlap it this
            // way.
            if (radius == 0.0f && !boxCaster) {
                overlapping = shape->TestPoint(xf, p1);
            } else {
                b2DistanceInput in;
                in.proxyA.Set(shape, child);
                in.proxyB = casterProxy;
                in.transformA = xf;
                in.transformB = at;
                // With radii left out, the result is the distance between the bare cores, for two
                // circles their centres. That value serves as the tie-break, and the radii are
                // added by hand below.
                in.useRadii = false;
                b2SimplexCache cache;
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                core = out.distance;
                // A caster of radius 0.5 and a circle of radius 1 with centres 1.2 apart overlap,
                // since 1.2 <= 1.5. For a box, radius is only the bounding radius used for the
                // search area, so 0 takes its place.
                overlapping = out.distance <= (boxCaster ? 0.0f : radius) + shape->m_radius;
            }
            if (overlapping) {
                // With the switch off, the shape is dropped for the whole cast; it is not reported
                // farther along where the caster would leave it.
                if (!startIn) continue;
                h.hit.point = origin;
                // There is no entry surface to take a normal from, so the hit faces straight back
                // along the cast. For a zero direction this normal is zero.
                h.hit.normal = -dir;
                h.hit.centroid = origin;
                h.hit.distance = 0.0f;
                h.hit.fraction = 0.0f;
                // A ray leaves core at 0, so its hits at distance 0 are ranked by order alone.
                h.tie = core;
                AddHit(hits, h);
                continue;
            }
            // A cast of zero length ends here, after the overlap test; the sweeps below need a
            // real segment.
            if (dist <= 0.0f) continue;
            if (radius == 0.0f && !boxCaster) {
                b2RayCastInput in;
                in.p1 = p1;
                in.p2 = p2;
                in.maxFraction = 1.0f;
                b2RayCastOutput out;
                if (!shape->RayCast(&out, in, xf, child)) continue;
                h.hit.fraction = out.fraction;
                h.hit.point = {p1.x + (p2.x - p1.x) * out.fraction, p1.y + (p2.y - p1.y) * out.fraction};
                h.hit.centroid = h.hit.point;
                h.hit.normal = {out.normal.x, out.normal.y};
            } else {
                b2ShapeCastInput in;
                in.proxyA.Set(shape, child);
                in.proxyB = casterProxy;
                in.transformA = xf;
                in.transformB = at;
                // The caster is proxy B, so the translation moves it and lambda is the fraction of
                // the path covered at contact.
                in.translationB = p2 - p1;
                b2ShapeCastOutput out;
                if (!b2ShapeCast(&out, &in) || out.lambda > 1.0f) continue;
                Vector2 n{out.normal.x, out.normal.y};
                // Guarantees a normal that faces against the motion, which the contact point of a
                // circle below relies on.
                if (Vector2::Dot(n, dir) > 0.0f) n = -n;
                n = n.normalized();
                h.hit.fraction = out.lambda;
                h.hit.centroid = {p1.x + (p2.x - p1.x) * out.lambda, p1.y + (p2.y - p1.y) * out.lambda};
                h.hit.normal = n;
                // A circle's contact lies one radius from its centre, against the normal: centroid
                // (4, 0), normal (-1, 0) and radius 0.5 give (4.5, 0). A box has no such fixed
                // offset, so the cast's own point is used.
                h.hit.point = boxCaster ? Vector2{out.point.x, out.point.y} : h.hit.centroid - n * radius;
            }
            h.hit.distance = h.hit.fraction * dist;
            AddHit(hits, h);
        }
    };
    for (size_t i = 0; i < g.found.size(); ++i) {
        b2Fixture* f = g.found[i];
        castAt(ColliderOf(f), f->GetShape(), f->GetBody()->GetTransform(), i);
    }
    VisitGrid(*pw, box, mask, [&](Collider2D* c, const PhysicsWorld::Placement& place) {
        // Starting from 2^63 places these triggers behind the tree's hits, whose order is a small
        // index. Subtracting puts later entries first: entry order 7 sorts ahead of 3.
        const uint64_t order = (uint64_t{1} << 63) - c->entryOrder();
        for (int i = 0; i < c->ShapeCount(); ++i) castAt(c, c->ShapeAt(i), place.xf, order);
    });
    std::sort(hits.begin(), hits.end(), Before);
    return hits;
}

// Calls test(shape, child, transform) on each candidate and lists a collider at most once, however
// many of its shapes pass. The vector is cleared first, so it comes back empty when there is no
// world.
template <class Test>
std::vector<Collider2D*>& Overlap(const b2AABB& box, int mask, Test test, std::vector<Collider2D*>& out) {
    out.clear();
    PhysicsWorld* pw = Prepare();
    if (!pw) return out;
    Gather& g = Scratch();
    g.found.clear();
    g.mask = mask;
    pw->world().QueryAABB(&g, box);
    for (b2Fixture* f : g.found) {
        Collider2D* c = ColliderOf(f);
        // A collider goes into the list only when a fixture passes, so if its first fixture
        // misses, the next one still gets its turn.
        if (c->fixtureCountForQueries() > 1 && std::find(out.begin(), out.end(), c) != out.end()) continue;
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            if (test(shape, child, f->GetBody()->GetTransform())) {
                out.push_back(c);
                break;
            }
        }
    }
    VisitGrid(*pw, box, mask, [&](Collider2D* c, const PhysicsWorld::Placement& place) {
        for (int i = 0; i < c->ShapeCount(); ++i) {
            const b2Shape* shape = c->ShapeAt(i);
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                if (test(shape, child, place.xf)) {
                    out.push_back(c);
                    // Leaves only this visit; the walk goes on with the next collider.
                    return;
                }
            }
        }
    });
    return out;
}

std::vector<Collider2D*>& OverlapScratch() {
    static std::vector<Collider2D*> v;
    return v;
}

std::vector<Collider2D*>& CircleOverlap(Vector2 point, float radius, int mask, std::vector<Collider2D*>& out) {
    // Unlike a cast's distance, an infinite radius is refused rather than clipped, as the search
    // box is built straight from it.
    if (!Finite(point) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("Physics2D: overlap circle with a non-finite point or a negative radius");
        out.clear();
        return out;
    }
    b2CircleShape circle;
    circle.m_p.SetZero();
    circle.m_radius = radius;
    const b2Transform at(b2Vec2(point.x, point.y), b2Rot(0.0f));
    b2AABB box;
    box.lowerBound.Set(point.x - radius, point.y - radius);
    box.upperBound.Set(point.x + radius, point.y + radius);
    return Overlap(
        box, mask,
        [&](const b2Shape* shape, int child, const b2Transform& xf) {
            // A point asks for containment in the shape itself. The general overlap test counts
            // shape radii, so it would also accept points in the thin skin Box2D puts around
            // polygons.
            if (radius == 0.0f) return shape->TestPoint(xf, at.p);
            return b2TestOverlap(&circle, 0, shape, child, at, xf);
        },
        out);
}

std::vector<Collider2D*>& BoxOverlap(Vector2 point, Vector2 size, float angle, int mask, std::vector<Collider2D*>& out) {
    if (!Finite(point) || !Finite(size) || !std::isfinite(angle) || size.x < 0.0f || size.y < 0.0f) {
        Log::Error("Physics2D: overlap box with a non-finite or negative argument");
        out.clear();
        return out;
    }
    // A side of zero would make a degenerate polygon, so each half extent is at least
    // b2_linearSlop. Size (2, 0) becomes a thin box with half extents 1 and b2_linearSlop.
    const float hx = std::max(size.x * 0.5f, b2_linearSlop), hy = std::max(size.y * 0.5f, b2_linearSlop);
    b2PolygonShape poly;
    poly.SetAsBox(hx, hy);
    // Removes the skin radius SetAsBox's polygon carries, so the query box does not reach beyond
    // its size. It has to happen before ComputeAABB, which adds the radius to the bounds.
    poly.m_radius = 0.0f;
    const b2Transform at(b2Vec2(point.x, point.y), b2Rot(angle * Mathf::Deg2Rad));
    b2AABB box;
    poly.ComputeAABB(&box, at, 0);
    return Overlap(
        box, mask, [&](const b2Shape* shape, int child, const b2Transform& xf) { return b2TestOverlap(&poly, 0, shape, child, at, xf); },
        out);
}

}  // namespace

// ---------------------------------------------------------------- hits

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

// ---------------------------------------------------------------- settings

Vector2 Physics2D::gravity() { return PhysicsSettings::Get().gravity; }

void Physics2D::SetGravity(Vector2 g) {
    if (!Finite(g)) {
        Log::Error("Physics2D: gravity must be finite");
        return;
    }
    // Stored even without a world, so the value is kept in the settings; a world that already
    // exists is updated at once.
    PhysicsSettings::Get().gravity = g;
    if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->ApplyGravity();
}

Collider2D* Physics2D::triggerCollider() { return ContactTracker::TriggerSelf(); }

bool Physics2D::queriesHitTriggers() { return PhysicsSettings::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool value) { PhysicsSettings::Get().queriesHitTriggers = value; }
bool Physics2D::queriesStartInColliders() { return PhysicsSettings::Get().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool value) { PhysicsSettings::Get().queriesStartInColliders = value; }
bool Physics2D::autoSyncTransforms() { return PhysicsSettings::Get().autoSyncTransforms; }
void Physics2D::SetAutoSyncTransforms(bool value) { PhysicsSettings::Get().autoSyncTransforms = value; }

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->SyncTransforms();
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Physics2D.IgnoreLayerCollision: layers must be within 0..31");
        return;
    }
    // Both rows change together, which keeps the matrix symmetric. Ignoring layers 3 and 6 clears
    // bit 6 (64) in row 3 and bit 3 (8) in row 6.
    auto& rows = PhysicsSettings::Get().collides;
    if (ignore) {
        rows[layer1] &= ~(1u << layer2);
        rows[layer2] &= ~(1u << layer1);
    } else {
        rows[layer1] |= 1u << layer2;
        rows[layer2] |= 1u << layer1;
    }
    if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Out-of-range layers count as not ignored, and no error is logged.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !PhysicsWorld::LayersCollide(layer1, layer2);
}

int Physics2D::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer > 31) return 0;
    // A layer that collides with all 32 has every bit set, which reads as -1 when returned as int,
    // the same as AllLayers.
    return static_cast<int>(PhysicsSettings::Get().collides[layer]);
}

// ---------------------------------------------------------------- casts

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    // Radius 0 without a box selects the ray path. The hits are sorted, so the front one is the
    // nearest; it is returned by value because the buffer is reused by the next cast.
    auto& hits = Cast(origin, 0.0f, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front().hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> out;
    RaycastNonAlloc(origin, direction, out, distance, layerMask);
    return out;
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results, float distance,
                               int layerMask) {
    results.clear();
    for (const Hit& h : Cast(origin, 0.0f, direction, distance, layerMask)) results.push_back(h.hit);
    return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
    auto& hits = Cast(origin, radius, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front().hit;
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
    std::vector<RaycastHit2D> out;
    CircleCastNonAlloc(origin, radius, direction, out, distance, layerMask);
    return out;
}

int Physics2D::CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::vector<RaycastHit2D>& results,
                                  float distance, int layerMask) {
    results.clear();
    for (const Hit& h : Cast(origin, radius, direction, distance, layerMask)) results.push_back(h.hit);
    return static_cast<int>(results.size());
}

int Physics2D::BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                               std::vector<RaycastHit2D>& results, float distance, int layerMask) {
    // Cleared before the arguments are checked, so a refused call cannot leave the previous hits
    // behind.
    results.clear();
    if (!Finite(size) || !std::isfinite(angle) || size.x < 0.0f || size.y < 0.0f) {
        Log::Error("Physics2D: box cast with a non-finite or negative size or angle");
        return 0;
    }
    const float hx = std::max(size.x * 0.5f, b2_linearSlop), hy = std::max(size.y * 0.5f, b2_linearSlop);
    b2PolygonShape box;
    // The angle is baked into the polygon's vertices because Cast places the caster with an
    // unrotated transform. The box must be centred on zero, as the sweep moves that centre along
    // the path.
    box.SetAsBox(hx, hy, b2Vec2_zero, angle * Mathf::Deg2Rad);
    box.m_radius = 0.0f;
    // Half the diagonal encloses the box at any angle, so the search area misses nothing: size (6,
    // 8) has half extents 3 and 4 and radius 5. The exact tests use the box itself.
    for (const Hit& h : Cast(origin, std::sqrt(hx * hx + hy * hy), direction, distance, layerMask, &box))
        results.push_back(h.hit);
    return static_cast<int>(results.size());
}

// ---------------------------------------------------------------- overlaps

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // The first entry is simply the first found, not the nearest, so with several overlaps callers
    // must not depend on which one they get.
    auto& found = CircleOverlap(point, radius, layerMask, OverlapScratch());
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    CircleOverlap(point, radius, layerMask, out);
    return out;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results, int layerMask) {
    // The caller's vector is filled directly, without the shared buffer, so its contents stay
    // valid across later queries.
    return static_cast<int>(CircleOverlap(point, radius, layerMask, results).size());
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    auto& found = BoxOverlap(point, size, angle, layerMask, OverlapScratch());
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> out;
    BoxOverlap(point, size, angle, layerMask, out);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    // A radius of 0 turns the circle query into the containment test, so a point beside a collider
    // does not count.
    auto& found = CircleOverlap(point, 0.0f, layerMask, OverlapScratch());
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    CircleOverlap(point, 0.0f, layerMask, out);
    return out;
}

}  // namespace engine
