// Response-free triggers are paired by the engine's own broad phase; Box2D pairs the rest. Both
// ways must give the game the same trigger events, frame by frame: checked on a table of body
// kinds and layers, on a dense field of shots, and on a seeded campaign round.
#include <gtest/gtest.h>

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
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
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
            events.emplace(Time::frameCount(), kind, self->gameObject()->creationOrder() - first_,
                           other->gameObject()->creationOrder() - first_);
        };
    }
    ~Recorder() {
        if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->contacts().observer = nullptr;
    }
    std::set<Event> events;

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
std::set<Event> SeededRound(bool own, int frames) {
    testsupport::ResetEngine(7);
    scenes::RegisterGame();
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = 1;
    GameManager::difficultLevelCampaign = 0;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    PhysicsWorld::Get().SetOwnTriggerPairs(own);
    const uint64_t first = NextCreationOrder();
    Recorder rec(first);
    EXPECT_TRUE(SceneManager::LoadSceneImmediate("Level"));
    for (int f = 0; f < frames; ++f) {
        ItemManager::isInvi = true;
        World::Step();
    }
    ItemManager::isInvi = false;
    return rec.events;
}

TEST_F(TriggerPairsTest, ASeededRoundGivesTheSameEventsInTheSameFrames) {
    const auto box2d = SeededRound(false, 1800);
    const auto own = SeededRound(true, 1800);
    EXPECT_GT(box2d.size(), 50u);
    EXPECT_EQ(own, box2d);
}

}  // namespace
