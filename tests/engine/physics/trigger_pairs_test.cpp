// Response-free triggers are paired by the engine's own broad phase and kept out of Box2D; Box2D
// pairs the rest. Both ways must give the game the same trigger events, frame by frame: checked
// on a table of body kinds and layers, on a dense field of shots, and on a seeded campaign
// round; and the same answers to ray, circle and overlap queries on that round. The broad phase
// also leaves out the pairs neither side reacts to (by the tags components list): those, and
// only those, are missing from a round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerGrid.h"
#include "framework/GameContext.h"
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
            const Event e{Time::frameCount(), kind, self->gameObject()->creationOrder() - first_,
                          other->gameObject()->creationOrder() - first_};
            (enemyLayer ? withinEnemyLayer : events).insert(e);
            if (!enemyLayer && !TriggerGrid::Reacts(self, other)) unreacted.insert(e);
        };
    }
    ~Recorder() {
        if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->contacts().observer = nullptr;
    }
    std::set<Event> events;
    std::set<Event> withinEnemyLayer;  // both sides on the enemies' layer
    std::set<Event> unreacted;         // of `events`, those of pairs neither side reacts to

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
    PhysicsSettings::Get().reactingPairsOnly = false;  // these objects have no callbacks at all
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

// Which layers the dense field's objects are on: the ship with the rocks and the floor, the
// player's bullets, and the shots with the enemies (the crowd); and the one kept from itself.
struct FieldLayers {
    int ship = 0;
    int bullets = 8;
    int shots = 9;
    int apart = 8;
};

// Shots flying through one another and through enemies and a ship, as a boss's pattern does.
// With `crowdLeaves`, most shots leave at once (as a wave's shots all go back to their pool), come
// back in the opposite order and a third of them are then destroyed, so that the physics
// registries close their free slots and take in newcomers out of their order.
std::set<Event> DenseField(bool own, bool crowdLeaves = false, size_t* collidersLeft = nullptr,
                           const FieldLayers& layers = {}) {
    testsupport::ResetEngine(99);
    Physics2D::IgnoreLayerCollision(layers.apart, layers.apart);
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    PhysicsSettings::Get().reactingPairsOnly = false;
    const uint64_t first = NextCreationOrder();
    Recorder rec(first);
    std::vector<std::pair<Transform*, Vector2>> movers;
    Side ship{Kind::Kinematic, true, layers.ship};
    movers.emplace_back(Make("Ship", ship, {0.0f, -4.0f})->transform(), Vector2{0.5f, 0.0f});
    for (int i = 0; i < 20; ++i) {
        GameObject* e = Make("Enemy", {Kind::Kinematic, true, layers.shots},
                             {Random::Range(-3.0f, 3.0f), Random::Range(0.0f, 5.0f)});
        auto* box = e->AddComponent<BoxCollider2D>();
        box->SetSize({0.8f, 0.5f});
        box->SetIsTrigger(true);
        movers.emplace_back(e->transform(), Vector2{Random::Range(-1.0f, 1.0f), 0.0f});
    }
    for (int i = 0; i < 300; ++i) {
        const bool mine = i % 5 == 0;
        GameObject* g = Make(mine ? "Bullet" : "Shot", {Kind::Kinematic, true, mine ? layers.bullets : layers.shots},
                             {Random::Range(-3.8f, 3.8f), Random::Range(-6.4f, 6.4f)});
        movers.emplace_back(g->transform(), Vector2{Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)});
    }
    // A wall of solid bodies that some shots cross, and a sensor as wide as the field.
    for (int i = 0; i < 5; ++i)
        Make("Rock", {Kind::Dynamic, false, layers.ship}, {-3.0f + 1.5f * static_cast<float>(i), -1.0f});
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(layers.ship);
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
        constexpr size_t kShots = 21, kShotsEnd = 321;  // movers[kShots, kShotsEnd) are the shots
        if (!crowdLeaves) {
            // Now and then a shot leaves and another comes back, as pooled shots do.
            if (f % 7 == 0) movers[static_cast<size_t>(30 + f % 200)].first->gameObject()->SetActive(f % 14 != 0);
        } else if (f == 80) {
            for (size_t i = kShots; i < kShotsEnd; ++i)
                if (i % 10 != 0) movers[i].first->gameObject()->SetActive(false);
        } else if (f == 120) {
            for (size_t i = kShotsEnd - 1; i >= kShots; --i)
                if (i % 10 != 0) movers[i].first->gameObject()->SetActive(true);
        } else if (f == 160) {
            std::vector<std::pair<Transform*, Vector2>> kept;
            for (size_t i = 0; i < movers.size(); ++i) {
                if (i >= kShots && i < kShotsEnd && i % 3 == 0) DestroyImmediate(movers[i].first->gameObject());
                else kept.push_back(movers[i]);
            }
            movers.swap(kept);
        } else if (f == 200) {
            // Leaving and coming back once more: each slot the registries kept is found again.
            for (size_t i = kShots; i < 200; i += 2) movers[i].first->gameObject()->SetActive(false);
            World::Step();
            for (size_t i = kShots; i < 200; i += 2) movers[i].first->gameObject()->SetActive(true);
        }
        World::Step();
    }
    if (collidersLeft) *collidersLeft = PhysicsWorld::Get().colliderCount();
    return rec.events;
}

// The grid looks for a pair on two layers from the side whose layer holds more entries, and
// leaves a crowd on a layer kept from itself out of its buckets: the crowd on the highest and on
// the lowest layer, and on a kept-apart layer below the bullets' (which then meet one another).
TEST_F(TriggerPairsTest, ADenseFieldOfShotsGivesTheSameEventsInTheSameFrames) {
    const struct {
        const char* name;
        FieldLayers layers;
    } cases[] = {
        {"the crowd on the highest layer, meeting itself", {0, 8, 9, 8}},
        {"the crowd on the lowest layer, meeting itself", {9, 8, 0, 8}},
        {"the crowd on a layer kept from itself, below the bullets'", {0, 9, 8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto box2d = DenseField(false, false, nullptr, c.layers);
        const auto own = DenseField(true, false, nullptr, c.layers);
        EXPECT_GT(box2d.size(), 1000u);
        EXPECT_EQ(own, box2d);
    }
}

TEST_F(TriggerPairsTest, ACrowdOfShotsLeavingAndComingBackMeetsAsBefore) {
    size_t leftBox2d = 0, leftOwn = 0;
    const auto box2d = DenseField(false, true, &leftBox2d);
    const auto own = DenseField(true, true, &leftOwn);
    EXPECT_EQ(own, box2d);
    // The crowd came back and met things again, after its slots were closed and after the last
    // round of leaving.
    const auto metAfter = [&](int frame) {
        return std::count_if(own.begin(), own.end(), [frame](const Event& e) { return std::get<0>(e) > frame; });
    };
    EXPECT_GT(metAfter(130), 100);
    EXPECT_GT(metAfter(205), 20);
    // Ship, 20 enemies of two colliders, 300 shots less the 100 destroyed, 5 rocks and the floor.
    EXPECT_EQ(leftOwn, 1u + 40u + 200u + 5u + 1u);
    EXPECT_EQ(leftBox2d, leftOwn);
}

// A shot (a kinematic trigger, parked outside Box2D's step) flies past a still trigger; from
// frame 15 on its shape changes (`change` is called before every frame with its number). The
// grid keeps a shot's one circle beside its registry slot, so a change that does not reach that
// copy would leave the shot meeting by its old shape.
std::set<Event> FlyPast(const std::function<void(GameObject*, int)>& change, bool own) {
    testsupport::ResetEngine();
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    PhysicsSettings::Get().reactingPairsOnly = false;  // these objects have no callbacks at all
    const uint64_t first = NextCreationOrder();
    Recorder rec(first);
    Make("Still", {Kind::None, true, 0}, {0.0f, 0.0f});
    GameObject* shot = Make("Shot", {Kind::Kinematic, true, 0}, {-3.0f, 0.0f});
    for (int f = 0; f < 40; ++f) {
        change(shot, f);
        shot->transform()->SetPosition(Vector3(-3.0f + 0.1f * static_cast<float>(f), 0.0f, 0.0f));
        World::Step();
    }
    return rec.events;
}

TEST_F(TriggerPairsTest, AShotWhoseShapeChangesInFlightMeetsByItsNewShape) {
    const auto circle = [](GameObject* g) { return g->GetComponent<CircleCollider2D>(); };
    const struct {
        const char* name;
        std::function<void(GameObject*, int)> change;
        bool meetsOtherwise;  // whether its contacts differ from the unchanged flight's
    } cases[] = {
        {"grows", [&](GameObject* g, int f) { if (f == 15) circle(g)->SetRadius(0.9f); }, true},
        {"shrinks", [&](GameObject* g, int f) { if (f == 15) circle(g)->SetRadius(0.05f); }, true},
        {"moves off its centre", [&](GameObject* g, int f) { if (f == 15) circle(g)->SetOffset({0.0f, 1.5f}); }, true},
        {"is scaled with its object",
         [](GameObject* g, int f) { if (f == 15) g->transform()->SetLocalScale({3.0f, 3.0f, 1.0f}); }, true},
        // Out of the simulation for a frame, far from the other: it leaves its slot and takes it back.
        {"is disabled and enabled again",
         [&](GameObject* g, int f) {
             if (f == 15 || f == 16) circle(g)->SetEnabled(f == 16);
         },
         false},
        {"grows while out of the simulation",
         [&](GameObject* g, int f) {
             if (f == 15) circle(g)->SetEnabled(false);
             if (f == 16) {
                 circle(g)->SetRadius(0.9f);
                 circle(g)->SetEnabled(true);
             }
         },
         true},
    };
    const auto unchanged = FlyPast([](GameObject*, int) {}, true);
    ASSERT_FALSE(unchanged.empty());
    EXPECT_EQ(FlyPast([](GameObject*, int) {}, false), unchanged);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto own = FlyPast(c.change, true);
        EXPECT_EQ(own, FlyPast(c.change, false));
        if (c.meetsOtherwise) EXPECT_NE(own, unchanged);
        else EXPECT_EQ(own, unchanged);
    }
}

// A campaign round with the ship unhurt: its own shots, the enemies' shots, pickups and the
// enemies all meet through the game's own templates.
struct RoundEvents {
    std::set<Event> events, unreacted;
    size_t withinEnemyLayer = 0;
};

// Box2D forms every overlapping pair, so the comparisons with it keep every pair on the grid too.
RoundEvents PlayRound(bool own, int frames, bool enemyLayerMeets, int level, bool reactingOnly) {
    testsupport::ResetEngine(7);
    scenes::RegisterGame();
    if (enemyLayerMeets) Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer, false);
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = level;
    GameManager::difficultLevelCampaign = 0;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, level);
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    PhysicsSettings::Get().reactingPairsOnly = reactingOnly;
    const uint64_t first = NextCreationOrder();
    Recorder rec(first);
    EXPECT_TRUE(SceneManager::LoadSceneImmediate("Level"));
    for (int f = 0; f < frames; ++f) {
        ItemManager::isInvi = true;
        World::Step();
    }
    ItemManager::isInvi = false;
    return {rec.events, rec.unreacted, rec.withinEnemyLayer.size()};
}

std::set<Event> SeededRound(bool own, int frames, bool enemyLayerMeets = false, size_t* withinEnemyLayer = nullptr,
                            int level = 1) {
    RoundEvents r = PlayRound(own, frames, enemyLayerMeets, level, false);
    if (withinEnemyLayer) *withinEnemyLayer = r.withinEnemyLayer;
    return r.events;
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

// Components for the reacting-pairs table: what they list and what they were told.
struct Told {
    int enter = 0, stay = 0, exit = 0;
};
class ListsPlayer : public Component {
public:
    using TriggerTagsOwner = ListsPlayer;
    static constexpr std::string_view kTriggerTags[] = {"Player"};
    Told told;
    void OnTriggerEnter2D(Collider2D*) override { ++told.enter; }
    void OnTriggerExit2D(Collider2D*) override { ++told.exit; }
};
class ListsBull : public Component {
public:
    using TriggerTagsOwner = ListsBull;
    static constexpr std::string_view kTriggerTags[] = {"bull"};
    Told told;
    void OnTriggerEnter2D(Collider2D*) override { ++told.enter; }
    void OnTriggerStay2D(Collider2D*) override { ++told.stay; }
    void OnTriggerExit2D(Collider2D*) override { ++told.exit; }
};
class ListsNothing : public Component {
public:
    Told told;
    void OnTriggerEnter2D(Collider2D*) override { ++told.enter; }
};
class ExtendsListsBull : public ListsBull {  // reacts to more, lists nothing of its own
public:
    void OnTriggerEnter2D(Collider2D*) override { ++told.enter; }
};
class NoCallbacks : public Component {};

enum class Handler { ListsPlayer, ListsBull, ListsNothing, ExtendsListsBull, None };

Told* AddHandler(GameObject* g, Handler h) {
    switch (h) {
        case Handler::ListsPlayer: return &g->AddComponent<ListsPlayer>()->told;
        case Handler::ListsBull: return &g->AddComponent<ListsBull>()->told;
        case Handler::ListsNothing: return &g->AddComponent<ListsNothing>()->told;
        case Handler::ExtendsListsBull: return &g->AddComponent<ExtendsListsBull>()->told;
        case Handler::None: g->AddComponent<NoCallbacks>(); return nullptr;
    }
    return nullptr;
}

TEST_F(TriggerPairsTest, OnlyPairsOneSideReactsToAreFormedAndBothSidesAreTold) {
    struct Case {
        const char* what;
        Handler a;
        const char* tagA;
        Handler b;
        const char* tagB;
        bool meet;
    } cases[] = {
        {"a shot over an enemy, neither caring", Handler::ListsPlayer, "Ebull", Handler::ListsBull, "Enemy", false},
        {"a shot reaching the ship", Handler::ListsPlayer, "Ebull", Handler::None, "Player", true},
        {"a player bullet reaching an enemy", Handler::ListsPlayer, "bull", Handler::ListsBull, "Enemy", true},
        {"a handler that lists nothing reacts to all", Handler::ListsPlayer, "Ebull", Handler::ListsNothing, "Enemy", true},
        {"a subclass without its own list reacts to all", Handler::ListsPlayer, "Ebull", Handler::ExtendsListsBull,
         "Enemy", true},
        {"nobody to tell", Handler::None, "Ebull", Handler::None, "Enemy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ResetEngine();
        GameObject* a = Make("A", {Kind::Kinematic, true, 9}, {0.0f, 0.0f});
        GameObject* b = Make("B", {Kind::None, true, 0}, {0.1f, 0.0f});
        a->SetTag(c.tagA);
        b->SetTag(c.tagB);
        Told* ta = AddHandler(a, c.a);
        Told* tb = AddHandler(b, c.b);
        World::StepFrames(3);
        if (ta) {
            EXPECT_EQ(ta->enter, c.meet ? 1 : 0);
        }
        if (tb) {
            EXPECT_EQ(tb->enter, c.meet ? 1 : 0);
        }
        EXPECT_EQ(PhysicsWorld::Get().contacts().IsTouching(a->GetComponent<Collider2D>(), b->GetComponent<Collider2D>()),
                  c.meet);
    }
}

TEST_F(TriggerPairsTest, ATagChangeWhileOverlappingStartsOrEndsThePair) {
    testsupport::ResetEngine();
    GameObject* shot = Make("Shot", {Kind::Kinematic, true, 9}, {0.0f, 0.0f});
    GameObject* enemy = Make("Enemy", {Kind::None, true, 0}, {0.1f, 0.0f});
    shot->SetTag("Ebull");
    enemy->SetTag("Enemy");
    Told* own = AddHandler(shot, Handler::ListsPlayer);
    Told* target = AddHandler(enemy, Handler::ListsBull);
    World::StepFrames(2);
    EXPECT_EQ(target->enter, 0);
    shot->SetTag("bull");  // now the enemy cares
    World::StepFrames(3);
    EXPECT_EQ(target->enter, 1);
    EXPECT_EQ(own->enter, 1);
    EXPECT_GE(target->stay, 1);
    shot->SetTag("Ebull");
    World::Step();
    EXPECT_EQ(target->exit, 1);
    EXPECT_EQ(own->exit, 1);
}

// Kinematic trigger bodies sit out Box2D's step and are moved by the engine; with the grid off
// they keep fixtures and Box2D moves them. Both must put them at the same places.
struct Motion {
    const char* what;
    Vector2 velocity;
    float degreesPerSecond;
    float drag, angularDrag;
    Vector2 offset;   // the collider's, moving the body's centre of mass off its origin
    bool movePosition;  // follows a point each frame instead
};

std::vector<std::tuple<float, float, float>> Flight(const Motion& m, bool own) {
    testsupport::ResetEngine();
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    GameObject* g = Make("Shot", {Kind::Kinematic, true, 9}, {0.5f, -1.0f});
    auto* rb = g->GetComponent<Rigidbody2D>();
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize({0.4f, 0.2f});
    box->SetIsTrigger(true);
    box->SetOffset(m.offset);
    rb->SetDrag(m.drag);
    rb->SetAngularDrag(m.angularDrag);
    rb->SetVelocity(m.velocity);
    rb->SetAngularVelocity(m.degreesPerSecond);
    std::vector<std::tuple<float, float, float>> track;
    for (int f = 0; f < 90; ++f) {
        if (m.movePosition) rb->MovePosition({0.5f + 0.05f * static_cast<float>(f), std::sin(0.1f * static_cast<float>(f))});
        World::Step();
        const Vector3 p = g->transform()->position();
        track.emplace_back(p.x, p.y, rb->rotation());
    }
    return track;
}

TEST_F(TriggerPairsTest, KinematicBodiesOutsideBox2DsStepMoveAsBox2DMovedThem) {
    const Motion motions[] = {
        {"straight", {1.5f, -2.0f}, 0.0f, 0.0f, 0.05f, {}, false},
        {"turning with drag", {0.5f, 0.25f}, 120.0f, 0.7f, 0.3f, {}, false},
        {"faster than a step may travel or turn", {400.0f, 0.0f}, 8000.0f, 0.0f, 0.0f, {}, false},
        {"centre of mass off the origin", {0.0f, 1.0f}, 90.0f, 0.0f, 0.0f, {0.3f, 0.1f}, false},
        {"following MovePosition", {}, 0.0f, 0.0f, 0.0f, {}, true},
        {"still", {}, 0.0f, 0.0f, 0.0f, {}, false},
    };
    for (const Motion& m : motions) {
        SCOPED_TRACE(m.what);
        const auto box2d = Flight(m, false);
        const auto own = Flight(m, true);
        ASSERT_EQ(own.size(), box2d.size());
        for (size_t f = 0; f < own.size(); ++f) {
            EXPECT_NEAR(std::get<0>(own[f]), std::get<0>(box2d[f]), 1e-4f) << "frame " << f;
            EXPECT_NEAR(std::get<1>(own[f]), std::get<1>(box2d[f]), 1e-4f) << "frame " << f;
            EXPECT_NEAR(std::get<2>(own[f]), std::get<2>(box2d[f]), 1e-3f) << "frame " << f;
        }
    }
}

// A parked shot the game moves by its transform alone hands Box2D its pose only when something
// needs it. Whatever the game then does to it (reads it, gives it a velocity or a move, turns it
// into a falling body, gives it a solid shape, takes it out of the simulation and back), it goes
// on from where the game put it last, as the same shot in Box2D's step does.
struct AfterGliding {
    const char* what;
    std::function<void(GameObject&, Rigidbody2D&)> act;  // once, after the gliding frames
    std::function<void(Rigidbody2D&, int)> perFrame;    // every frame after it (may be empty)
};

// Per frame: the body's place and angle, then where its colliders' boxes are (the carried
// child's included).
using GlideTrack = std::vector<std::vector<float>>;

// A trigger made before the shot (so that the frame's walk meets it first), far away until a case
// hangs it under the shot.
GameObject* spark = nullptr;

GlideTrack GlideThen(const AfterGliding& a, bool own) {
    testsupport::ResetEngine();
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    spark = Make("Spark", {Kind::None, true, 9}, {50.0f, 50.0f});
    GameObject* g = Make("Shot", {Kind::Kinematic, true, 9}, {0.5f, -1.0f});
    auto* rb = g->GetComponent<Rigidbody2D>();
    World::Step();
    // Moved and turned by its transform only: nothing reads the body meanwhile.
    for (int f = 0; f < 20; ++f) {
        g->transform()->SetPosition(Vector3(0.5f + 0.07f * static_cast<float>(f), -1.0f + 0.03f * static_cast<float>(f), 0.0f));
        g->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 4.0f * static_cast<float>(f)));
        World::Step();
    }
    a.act(*g, *rb);
    GlideTrack track;
    for (int f = 0; f < 30; ++f) {
        if (a.perFrame) a.perFrame(*rb, f);
        World::Step();
        const Vector3 p = g->transform()->position();
        const Vector2 body = rb->position();
        EXPECT_NEAR(body.x, p.x, 1e-5f) << "frame " << f;
        EXPECT_NEAR(body.y, p.y, 1e-5f) << "frame " << f;
        std::vector<float> row{p.x, p.y, rb->rotation()};
        for (Collider2D* c : g->GetComponentsInChildren<Collider2D>()) {
            row.push_back(c->bounds().center.x);
            row.push_back(c->bounds().center.y);
        }
        track.push_back(row);
    }
    return track;
}

TEST_F(TriggerPairsTest, AParkedShotMovedByItsTransformGoesOnFromWhereTheGameLastPutIt) {
    const AfterGliding cases[] = {
        {"read at once", [](GameObject& g, Rigidbody2D& rb) {
             const Vector3 p = g.transform()->position();
             EXPECT_FLOAT_EQ(rb.position().x, p.x);
             EXPECT_FLOAT_EQ(rb.position().y, p.y);
             EXPECT_NEAR(rb.rotation(), 76.0f, 1e-3f);
         }, {}},
        {"given a velocity and a spin", [](GameObject&, Rigidbody2D& rb) {
             rb.SetVelocity({1.0f, -2.0f});
             rb.SetAngularVelocity(90.0f);
         }, {}},
        {"following MovePosition", [](GameObject&, Rigidbody2D&) {},
         [](Rigidbody2D& rb, int f) { rb.MovePosition({2.0f + 0.05f * static_cast<float>(f), 0.0f}); }},
        {"turned into a falling body", [](GameObject&, Rigidbody2D& rb) {
             rb.SetBodyType(RigidbodyType2D::Dynamic);
             rb.SetGravityScale(1.0f);
         }, {}},
        {"given a solid shape", [](GameObject& g, Rigidbody2D& rb) {
             g.AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
             rb.SetVelocity({0.0f, 1.0f});
         }, {}},
        {"out of the simulation and back", [](GameObject&, Rigidbody2D& rb) {
             rb.SetSimulated(false);
             rb.SetSimulated(true);
             rb.SetVelocity({-1.0f, 0.0f});
         }, {}},
        {"given a heavier mass", [](GameObject&, Rigidbody2D& rb) {
             rb.SetMass(5.0f);
             rb.SetVelocity({0.5f, 0.5f});
         }, {}},
        {"moved and carrying another object's trigger from then on", [](GameObject& g, Rigidbody2D& rb) {
             g.transform()->SetPosition(Vector3(-1.0f, 2.0f, 0.0f));
             spark->transform()->SetParent(g.transform(), false);
             spark->transform()->SetLocalPosition(Vector3(0.4f, 0.0f, 0.0f));
             rb.SetAngularVelocity(45.0f);
         }, {}},
    };
    for (const AfterGliding& a : cases) {
        SCOPED_TRACE(a.what);
        const GlideTrack box2d = GlideThen(a, false);
        const GlideTrack own = GlideThen(a, true);
        ASSERT_EQ(own.size(), box2d.size());
        for (size_t f = 0; f < own.size(); ++f) {
            ASSERT_EQ(own[f].size(), box2d[f].size()) << "frame " << f;
            for (size_t k = 0; k < own[f].size(); ++k)
                EXPECT_NEAR(own[f][k], box2d[f][k], k == 2 ? 1e-3f : 1e-4f) << "frame " << f << ", value " << k;
        }
    }
}

// A parked shot moved by its transform meets what it reaches in the frame it reaches it, found
// by the grid and by queries at the pose the game gave it last, as Box2D finds it.
int FrameTheShotReachesTheWall(bool own) {
    testsupport::ResetEngine();
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    PhysicsSettings::Get().reactingPairsOnly = false;
    GameObject* shot = Make("Shot", {Kind::Kinematic, true, 8}, {-3.0f, 0.0f});
    Make("Wall", {Kind::Kinematic, true, 10}, {0.0f, 0.0f});
    Recorder rec(shot->creationOrder());
    for (int f = 0; f < 40; ++f) {
        shot->transform()->SetPosition(Vector3(-3.0f + 0.1f * static_cast<float>(f), 0.0f, 0.0f));
        World::Step();
        for (const Event& e : rec.events) {
            if (std::get<2>(e) != 0) continue;
            const Vector3 at = shot->transform()->position();
            EXPECT_EQ(Physics2D::OverlapPoint({at.x - 0.25f, 0.0f}), shot->GetComponent<CircleCollider2D>());
            EXPECT_EQ(Physics2D::OverlapPoint({at.x - 0.35f, 0.0f}), nullptr);
            EXPECT_NEAR(shot->GetComponent<CircleCollider2D>()->bounds().center.x, at.x, 1e-5f);
            return f;
        }
    }
    return -1;
}

TEST_F(TriggerPairsTest, AParkedShotIsFoundWhereTheGameLastPutIt) {
    const int own = FrameTheShotReachesTheWall(true);
    // The circles (0.3 each) touch once the shot is within 0.6 of the wall: at x = -0.6.
    EXPECT_GE(own, 23);
    EXPECT_LE(own, 24);
    EXPECT_EQ(own, FrameTheShotReachesTheWall(false));
}

// Enemy shots fly over enemies and neither reacts to the other: with only reacting pairs formed,
// exactly those events are gone and the round plays on event for event as before.
TEST_F(TriggerPairsTest, PairsNeitherSideReactsToAreLeftOutAndTheRoundPlaysAsBefore) {
    for (int level : {6, 40}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const RoundEvents every = PlayRound(true, 1800, false, level, false);
        const RoundEvents reacting = PlayRound(true, 1800, false, level, true);
        EXPECT_GT(every.unreacted.size(), 0u);
        EXPECT_TRUE(reacting.unreacted.empty());
        std::set<Event> expected;
        std::set_difference(every.events.begin(), every.events.end(), every.unreacted.begin(), every.unreacted.end(),
                            std::inserter(expected, expected.end()));
        EXPECT_GT(expected.size(), 50u);
        EXPECT_EQ(reacting.events, expected);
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
        for (Collider2D* c : PhysicsWorld::Get().colliders()) onGrid += c && c->onGrid() ? 1 : 0;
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
