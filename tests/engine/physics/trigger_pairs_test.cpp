// Response-free triggers are paired by the engine's own broad phase and kept out of Box2D; Box2D
// pairs the rest. Both ways must give the game the same trigger events, frame by frame: checked
// on a table of body kinds and layers, on a dense field of shots, and on a seeded campaign
// round; and the same answers to ray, circle and overlap queries on that round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/startup/GameContext.h"
#include "player/Player.h"
#include "player/templates/PlayerTemplates.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "enemies/templates/EnemyTemplates.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// One delivered trigger callback: frame, kind, receiving object and the other, named by the
// order they were created in since the run began (stable across two runs of the same scene).
using Event = std::tuple<int, int, uint64_t, uint64_t>;

class Recorder {
public:
    explicit Recorder(uint64_t firstObject) : first_(firstObject) {
        PhysicsWorld::Get().contacts().observer = [this](int kind, Collider2D* self, Collider2D* other) {
            const bool enemyLayer = self->gameObject()->layer() == kEnemyLayer && other->gameObject()->layer() == kEnemyLayer;
            (enemyLayer ? withinEnemyLayer : events)
                .emplace(Time::frameCount(), kind, self->gameObject()->creationOrder() - first_,
                         other->gameObject()->creationOrder() - first_);
        };
    }
    ~Recorder() {
        if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->contacts().observer = nullptr;
    }
    std::set<Event> events;
    std::set<Event> withinEnemyLayer;  // both sides on the enemies' layer

private:
    uint64_t first_;
};

uint64_t NextCreationOrder() {
    GameObject* probe = GameObject::Create("probe");
    const uint64_t order = probe->creationOrder() + 1;
    DestroyImmediate(probe);
    return order;
}

enum class Kind { None, Static, Kinematic, Dynamic };

struct Side {
    Kind body;
    bool trigger;
    int layer;
};

GameObject* Make(const char* name, const Side& s, Vector2 at) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(s.layer);
    g->transform()->SetPosition(at);
    if (s.body != Kind::None) {
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0.0f);
        rb->SetBodyType(s.body == Kind::Static      ? RigidbodyType2D::Static
                        : s.body == Kind::Kinematic ? RigidbodyType2D::Kinematic
                                                    : RigidbodyType2D::Dynamic);
    }
    auto* c = g->AddComponent<CircleCollider2D>();
    c->SetRadius(0.3f);
    c->SetIsTrigger(s.trigger);
    return g;
}

// B passes over A and away, then A is disabled while B sits on it, then both come back.
std::set<Event> PassOver(const Side& a, const Side& b, bool own) {
    testsupport::ResetEngine();
    Physics2D::IgnoreLayerCollision(8, 8);
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    const uint64_t first = NextCreationOrder();
    Recorder rec(first);
    GameObject* ga = Make("A", a, {0.0f, 0.0f});
    GameObject* gb = Make("B", b, {-2.0f, 0.0f});
    for (int f = 0; f < 40; ++f) {
        gb->transform()->SetPosition(Vector3(-2.0f + 0.1f * static_cast<float>(f), 0.0f, 0.0f));
        World::Step();
    }
    gb->transform()->SetPosition(Vector3(0.1f, 0.0f, 0.0f));
    World::StepFrames(2);
    ga->GetComponent<CircleCollider2D>()->SetEnabled(false);
    World::StepFrames(2);
    ga->GetComponent<CircleCollider2D>()->SetEnabled(true);
    World::StepFrames(2);
    gb->SetActive(false);
    World::StepFrames(2);
    gb->SetActive(true);
    World::StepFrames(2);
    return rec.events;
}

using TriggerPairsTest = testsupport::EngineTest;

TEST_F(TriggerPairsTest, EveryBodyKindAndLayerPairMeetsAsBox2DWouldHaveIt) {
    const Kind kinds[] = {Kind::None, Kind::Static, Kind::Kinematic, Kind::Dynamic};
    int meetingPairs = 0;
    for (Kind ka : kinds) {
        for (Kind kb : kinds) {
            for (int triggers = 1; triggers < 4; ++triggers) {  // at least one side a trigger
                for (auto [la, lb] : {std::pair{0, 9}, std::pair{8, 9}, std::pair{8, 8}}) {
                    const Side a{ka, (triggers & 1) != 0, la}, b{kb, (triggers & 2) != 0, lb};
                    SCOPED_TRACE(testing::Message() << "kinds " << static_cast<int>(ka) << "/" << static_cast<int>(kb)
                                                    << " triggers " << triggers << " layers " << la << "/" << lb);
                    const auto box2d = PassOver(a, b, false);
                    const auto own = PassOver(a, b, true);
                    EXPECT_EQ(own, box2d);
                    meetingPairs += !box2d.empty();
                    // Pairs the game relies on: a shot on a moving body meets what it flies over
                    // unless the layer matrix keeps them apart.
                    const bool moving = ka == Kind::Kinematic || ka == Kind::Dynamic || kb == Kind::Kinematic ||
                                        kb == Kind::Dynamic;
                    EXPECT_EQ(!own.empty(), moving && !(la == 8 && lb == 8));
                }
            }
        }
    }
    EXPECT_GT(meetingPairs, 0);
}

// Shots flying through one another and through enemies and a ship, as a boss's pattern does.
std::set<Event> DenseField(bool own) {
    testsupport::ResetEngine(99);
    Physics2D::IgnoreLayerCollision(8, 8);
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    const uint64_t first = NextCreationOrder();
    Recorder rec(first);
    std::vector<std::pair<Transform*, Vector2>> movers;
    Side ship{Kind::Kinematic, true, 0};
    movers.emplace_back(Make("Ship", ship, {0.0f, -4.0f})->transform(), Vector2{0.5f, 0.0f});
    for (int i = 0; i < 20; ++i) {
        GameObject* e = Make("Enemy", {Kind::Kinematic, true, 9}, {Random::Range(-3.0f, 3.0f), Random::Range(0.0f, 5.0f)});
        auto* box = e->AddComponent<BoxCollider2D>();
        box->SetSize({0.8f, 0.5f});
        box->SetIsTrigger(true);
        movers.emplace_back(e->transform(), Vector2{Random::Range(-1.0f, 1.0f), 0.0f});
    }
    for (int i = 0; i < 300; ++i) {
        const bool mine = i % 5 == 0;
        GameObject* g = Make(mine ? "Bullet" : "Shot", {Kind::Kinematic, true, mine ? 8 : 9},
                             {Random::Range(-3.8f, 3.8f), Random::Range(-6.4f, 6.4f)});
        movers.emplace_back(g->transform(), Vector2{Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)});
    }
    // A wall of solid bodies that some shots cross, and a sensor as wide as the field.
    for (int i = 0; i < 5; ++i) Make("Rock", {Kind::Dynamic, false, 0}, {-3.0f + 1.5f * static_cast<float>(i), -1.0f});
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0.0f, -6.0f, 0.0f));
    auto* wide = floor->AddComponent<BoxCollider2D>();
    wide->SetSize({9.0f, 1.0f});
    wide->SetIsTrigger(true);
    for (int f = 0; f < 240; ++f) {
        for (auto& [t, v] : movers) {
            Vector3 p = t->position();
            p.x += v.x / 60.0f;
            p.y += v.y / 60.0f;
            if (std::fabs(p.x) > 3.8f) v.x = -v.x;
            if (std::fabs(p.y) > 6.4f) v.y = -v.y;
            t->SetPosition(p);
        }
        // Now and then a shot leaves and another comes back, as pooled shots do.
        if (f % 7 == 0) movers[static_cast<size_t>(30 + f % 200)].first->gameObject()->SetActive(f % 14 != 0);
        World::Step();
    }
    return rec.events;
}

TEST_F(TriggerPairsTest, ADenseFieldOfShotsGivesTheSameEventsInTheSameFrames) {
    const auto box2d = DenseField(false);
    const auto own = DenseField(true);
    EXPECT_GT(box2d.size(), 1000u);
    EXPECT_EQ(own, box2d);
}

// A campaign round with the ship unhurt: its own shots, the enemies' shots, pickups and the
// enemies all meet through the game's own templates.
std::set<Event> SeededRound(bool own, int frames, bool enemyLayerMeets = false, size_t* withinEnemyLayer = nullptr,
                            int level = 1) {
    testsupport::ResetEngine(7);
    scenes::RegisterGame();
    if (enemyLayerMeets) Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer, false);
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = level;
    GameManager::difficultLevelCampaign = 0;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, level);
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    const uint64_t first = NextCreationOrder();
    Recorder rec(first);
    EXPECT_TRUE(SceneManager::LoadSceneImmediate("Level"));
    for (int f = 0; f < frames; ++f) {
        ItemManager::isInvi = true;
        World::Step();
    }
    ItemManager::isInvi = false;
    if (withinEnemyLayer) *withinEnemyLayer = rec.withinEnemyLayer.size();
    return rec.events;
}

TEST_F(TriggerPairsTest, ASeededRoundGivesTheSameEventsInTheSameFrames) {
    const auto box2d = SeededRound(false, 1800);
    const auto own = SeededRound(true, 1800);
    EXPECT_GT(box2d.size(), 50u);
    EXPECT_EQ(own, box2d);
}

// Shots, hazards and traps share the enemies' layer and none reacts to another, so the layer
// matrix keeps them apart: the round plays out with every other event as when they met.
TEST_F(TriggerPairsTest, EnemyShotsNoLongerMeetOneAnotherAndTheRoundPlaysAsBefore) {
    for (int level : {6, 40}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        size_t metBefore = 0, metNow = 0;
        const auto before = SeededRound(true, 1800, true, &metBefore, level);
        const auto now = SeededRound(true, 1800, false, &metNow, level);
        EXPECT_GT(metBefore, 0u);
        EXPECT_EQ(metNow, 0u);
        EXPECT_GT(now.size(), 500u);
        EXPECT_EQ(now, before);
    }
}

// A table of queries over the round as it stands: rays and circle casts from a lattice over
// the field in eight directions (the ship's own target cast among them), overlaps of circles,
// boxes and points, under each query setting. Casts list every hit nearest first; overlaps are
// compared as sets (their order was never promised).
struct QueryAnswer {
    std::vector<std::tuple<float, float, float, float, float, uint64_t>> hits;  // fraction, point, normal, object
    std::set<uint64_t> overlaps;
    uint64_t nearest = 0;  // what Raycast / CircleCast returned (0: nothing)
    bool operator==(const QueryAnswer&) const = default;
};

// `gridHits` counts the answers naming a collider kept out of Box2D.
std::vector<QueryAnswer> AskTheTable(uint64_t first, size_t& gridHits) {
    std::vector<QueryAnswer> out;
    auto id = [first, &gridHits](const Collider2D* c) {
        if (c && c->onGrid()) ++gridHits;
        return c ? c->gameObject()->creationOrder() - first + 1 : 0;
    };
    const int masks[] = {Physics2D::DefaultRaycastLayers, player_templates::kTargetMask};
    struct Setting {
        bool triggers, startIn;
    };
    const Setting settings[] = {{true, true}, {false, true}, {true, false}};
    for (const Setting& s : settings) {
        Physics2D::SetQueriesHitTriggers(s.triggers);
        Physics2D::SetQueriesStartInColliders(s.startIn);
        for (int mask : masks) {
            for (float x = -3.0f; x <= 3.01f; x += 1.5f) {
                for (float y = -6.0f; y <= 6.01f; y += 2.0f) {
                    const Vector2 o{x, y};
                    for (int d = 0; d < 8; ++d) {
                        const float a = static_cast<float>(d) * Mathf::PI / 4.0f;
                        const Vector2 dir{std::cos(a), std::sin(a)};
                        const float radii[] = {0.0f, 0.15f, 7.2f};
                        for (float r : radii) {
                            QueryAnswer q;
                            const float dist = r > 1.0f ? 12.8f : 20.0f;
                            const auto all = r == 0.0f ? Physics2D::RaycastAll(o, dir, dist, mask)
                                                       : Physics2D::CircleCastAll(o, r, dir, dist, mask);
                            for (const RaycastHit2D& h : all)
                                q.hits.emplace_back(h.fraction, h.point.x, h.point.y, h.normal.x, h.normal.y,
                                                    id(h.collider));
                            const RaycastHit2D one =
                                r == 0.0f ? Physics2D::Raycast(o, dir, dist, mask) : Physics2D::CircleCast(o, r, dir, dist, mask);
                            q.nearest = id(one.collider);
                            // Hits equally near may come in either order: the nearest is then any of them.
                            for (size_t b = 0, e = 0; b < q.hits.size(); b = e) {
                                auto key = [&](size_t k) {
                                    return std::make_tuple(std::get<0>(q.hits[k]), std::get<1>(q.hits[k]), std::get<2>(q.hits[k]));
                                };
                                for (e = b + 1; e < q.hits.size() && key(e) == key(b);) ++e;
                                if (e - b < 2) continue;
                                std::sort(q.hits.begin() + static_cast<long>(b), q.hits.begin() + static_cast<long>(e));
                                if (b == 0) q.nearest = 0;
                            }
                            out.push_back(std::move(q));
                        }
                    }
                    QueryAnswer ov;
                    for (Collider2D* c : Physics2D::OverlapCircleAll(o, 0.6f, mask)) ov.overlaps.insert(id(c));
                    for (Collider2D* c : Physics2D::OverlapBoxAll(o, {1.2f, 0.5f}, 30.0f, mask))
                        ov.overlaps.insert(id(c) + (1ull << 40));
                    for (Collider2D* c : Physics2D::OverlapPointAll(o, mask)) ov.overlaps.insert(id(c) + (2ull << 40));
                    out.push_back(std::move(ov));
                }
            }
        }
    }
    Physics2D::SetQueriesHitTriggers(true);
    Physics2D::SetQueriesStartInColliders(true);
    return out;
}

std::vector<QueryAnswer> QueriesOverASeededRound(bool own, int frames, size_t& gridHits, size_t& mostOnGrid) {
    testsupport::ResetEngine(7);
    scenes::RegisterGame();
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = 1;
    GameManager::difficultLevelCampaign = 0;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    const uint64_t first = NextCreationOrder();
    EXPECT_TRUE(SceneManager::LoadSceneImmediate("Level"));
    std::vector<QueryAnswer> answers;
    for (int f = 1; f <= frames; ++f) {
        ItemManager::isInvi = true;
        World::Step();
        if (f % 150 != 0) continue;
        size_t onGrid = 0;
        for (Collider2D* c : PhysicsWorld::Get().colliders()) onGrid += c->onGrid() ? 1 : 0;
        mostOnGrid = std::max(mostOnGrid, onGrid);
        for (QueryAnswer& q : AskTheTable(first, gridHits)) answers.push_back(std::move(q));
    }
    ItemManager::isInvi = false;
    return answers;
}

TEST_F(TriggerPairsTest, QueriesOverASeededRoundAnswerAsBox2DDid) {
    size_t box2dHits = 0, ownHits = 0, box2dOnGrid = 0, ownOnGrid = 0;
    const auto box2d = QueriesOverASeededRound(false, 1500, box2dHits, box2dOnGrid);
    const auto own = QueriesOverASeededRound(true, 1500, ownHits, ownOnGrid);
    // The round's shots, enemies and pickups really were kept out of Box2D on the new path, and
    // the table found them there.
    EXPECT_EQ(box2dOnGrid, 0u);
    EXPECT_GE(ownOnGrid, 5u);
    EXPECT_GT(ownHits, 1000u);
    ASSERT_EQ(own.size(), box2d.size());
    size_t differing = 0;
    for (size_t i = 0; i < own.size(); ++i) {
        if (own[i] == box2d[i]) continue;
        if (++differing <= 5) ADD_FAILURE() << "query " << i << " answers differently";
    }
    EXPECT_EQ(differing, 0u);
}

}  // namespace
