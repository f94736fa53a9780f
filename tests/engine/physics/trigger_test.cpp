// Trigger and collision callbacks: when they come, who gets them, and what happens when a
// callback destroys or hides objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> events;

// Records "<frame> <object>.<label> <Kind> <other>".
class Recorder : public Component {
public:
    std::string label = "r";
    std::function<void(Collider2D*)> onEnter;
    void Log(const char* kind, const std::string& other) {
        events.push_back(std::to_string(Time::frameCount()) + " " + name() + "." + label + " " + kind + " " + other);
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        Log("Enter", other->name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Log("Stay", other->name()); }
    void OnTriggerExit2D(Collider2D* other) override { Log("Exit", other->name()); }
    void OnCollisionEnter2D(const Collision2D& c) override { Log("CollisionEnter", c.collider->name()); }
    void OnCollisionExit2D(const Collision2D& c) override { Log("CollisionExit", c.collider->name()); }
};

class TriggerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
    }

    // A trigger the game moves by its transform, with a kinematic body as the game sets it up.
    GameObject* Mover(const char* name, Vector2 at, float radius = 0.25f) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = g->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
        g->AddComponent<Recorder>();
        return g;
    }
    // A trigger with no body at all.
    GameObject* Target(const char* name, Vector2 at) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(true);
        g->AddComponent<Recorder>();
        return g;
    }
    std::vector<std::string> Kinds(const std::string& who) {
        std::vector<std::string> out;
        for (auto& e : events) {
            auto sp = e.find(' ');
            if (e.compare(sp + 1, who.size(), who) == 0) out.push_back(e.substr(sp + 1 + who.size() + 1));
        }
        return out;
    }
};

TEST_F(TriggerTest, MovingTriggerThroughAnotherGivesEnterStayExitToBothObjects) {
    GameObject* bullet = Mover("bullet", {-2.0f, 0.0f});
    GameObject* enemy = Target("enemy", {0.0f, 0.0f});
    enemy->AddComponent<Recorder>()->label = "second";
    // 0.5 units per frame: touches on the frames where |x| < 0.75.
    for (int i = 0; i < 9; ++i) {
        bullet->transform()->Translate({0.5f, 0.0f, 0.0f});
        StepFrames(1);
    }
    EXPECT_EQ(Kinds("bullet.r"), (std::vector<std::string>{"Enter enemy", "Stay enemy", "Stay enemy", "Exit enemy"}));
    EXPECT_EQ(Kinds("enemy.r"), (std::vector<std::string>{"Enter bullet", "Stay bullet", "Stay bullet", "Exit bullet"}));
    EXPECT_EQ(Kinds("enemy.second"), Kinds("enemy.r"));
    // Enter arrives on the frame the transform first overlaps (x = -0.5 on frame 3).
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().substr(0, 2), "3 ");
}

TEST_F(TriggerTest, TwoKinematicTriggersPairAndTeleportsReport) {
    GameObject* a = Mover("a", {0.0f, 0.0f});
    GameObject* b = Mover("b", {5.0f, 5.0f});
    StepSeconds(1.0f);  // long enough for Box2D to have put idle bodies to sleep
    EXPECT_TRUE(events.empty());
    b->transform()->SetPosition(Vector3(0.1f, 0.0f, 0.0f));
    StepFrames(1);
    EXPECT_EQ(Kinds("a.r"), (std::vector<std::string>{"Enter b"}));
    EXPECT_EQ(Kinds("b.r"), (std::vector<std::string>{"Enter a"}));
    b->transform()->SetPosition(Vector3(-40.0f, 3.0f, 0.0f));  // far beyond Box2D's per-step travel
    StepFrames(1);
    EXPECT_EQ(Kinds("a.r"), (std::vector<std::string>{"Enter b", "Exit b"}));
    (void)a;
}

TEST_F(TriggerTest, IgnoredLayersNeverPairAndReenablingRestoresPairs) {
    Physics2D::SetLayerName(8, "Player");
    Physics2D::SetLayerName(9, "Enemy");
    GameObject* a = Mover("a", {0.0f, 0.0f});
    GameObject* b = Target("b", {0.0f, 0.0f});
    a->SetLayer(LayerMask::NameToLayer("Player"));
    b->SetLayer(LayerMask::NameToLayer("Enemy"));
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    StepFrames(3);
    EXPECT_TRUE(events.empty());

    Physics2D::IgnoreLayerCollision(8, 9, false);
    StepFrames(1);
    EXPECT_EQ(Kinds("a.r"), (std::vector<std::string>{"Enter b"}));

    // Moving an object onto an ignored layer ends the contact.
    b->SetLayer(LayerMask::NameToLayer("Player"));
    Physics2D::IgnoreLayerCollision(8, 8);
    StepFrames(2);
    EXPECT_EQ(Kinds("a.r"), (std::vector<std::string>{"Enter b", "Exit b"}));
}

TEST_F(TriggerTest, DestroyInsideEnterIsSafeAndEndsAllCallbacks) {
    Ref<GameObject> bullet = Mover("bullet", {0.0f, 0.0f});
    GameObject* enemy = Target("enemy", {0.0f, 0.0f});
    GameObject* other = Target("other", {0.1f, 0.0f});
    // The enemy's handler kills the bullet at once, the other target's handler at the frame end.
    enemy->GetComponent<Recorder>()->onEnter = [](Collider2D* c) { DestroyImmediate(c->gameObject()); };
    other->GetComponent<Recorder>()->onEnter = [](Collider2D* c) { Destroy(c->gameObject()); };
    StepFrames(5);
    for (auto& e : events) EXPECT_EQ(e.find("bullet.r Exit"), std::string::npos) << e;
    // Nothing after the first frame: the bullet is gone and its contacts end silently.
    for (auto& e : events) EXPECT_EQ(e.substr(0, 2), "1 ") << e;
    EXPECT_FALSE(bullet);

    // Pooled bullets come and go during callbacks too: deferred destroy of the collider's object.
    enemy->GetComponent<Recorder>()->onEnter = nullptr;
    GameObject* b2 = Mover("b2", {0.1f, 0.0f});
    b2->GetComponent<Recorder>()->onEnter = [b2](Collider2D*) { Destroy(b2); };
    events.clear();
    StepFrames(3);
    EXPECT_EQ(Kinds("b2.r").size(), 2u);  // both targets, once each
}

TEST_F(TriggerTest, DeactivatingDuringCallbackStopsItsCallbacksAndExitsTheOther) {
    GameObject* bullet = Mover("bullet", {0.0f, 0.0f});
    GameObject* enemy = Target("enemy", {0.0f, 0.0f});
    // The bullet's first component hides the bullet (a pool despawn): its second never hears.
    auto* hider = bullet->GetComponent<Recorder>();
    hider->onEnter = [bullet](Collider2D*) { bullet->SetActive(false); };
    bullet->AddComponent<Recorder>()->label = "second";
    StepFrames(3);
    EXPECT_EQ(Kinds("bullet.r"), (std::vector<std::string>{"Enter enemy"}));
    EXPECT_TRUE(Kinds("bullet.second").empty());
    // The enemy never got its Enter, so it gets no Exit either.
    EXPECT_TRUE(Kinds("enemy.r").empty());

    // Reused from the pool: a fresh contact.
    hider->onEnter = nullptr;
    bullet->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Kinds("enemy.r"), (std::vector<std::string>{"Enter bullet"}));
    // Disabling only the enemy's collider ends the contact with an Exit on both sides.
    enemy->GetComponent<BoxCollider2D>()->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(Kinds("enemy.r"), (std::vector<std::string>{"Enter bullet", "Exit bullet"}));
    EXPECT_EQ(Kinds("bullet.r"), (std::vector<std::string>{"Enter enemy", "Enter enemy", "Exit enemy"}));
}

TEST_F(TriggerTest, ShapeChangesWhileTouchingKeepTheContact) {
    GameObject* blast = Mover("blast", {0.0f, 0.0f});
    GameObject* enemy = Target("enemy", {1.0f, 0.0f});
    (void)enemy;
    blast->transform()->SetLocalScale({0.01f, 0.01f, 1.0f});
    StepFrames(1);
    EXPECT_TRUE(events.empty());
    // A growing blast: the scale tween reaches the enemy and goes on growing.
    for (int i = 1; i <= 10; ++i) {
        float s = 0.5f * static_cast<float>(i);
        blast->transform()->SetLocalScale({s, s, 1.0f});
        StepFrames(1);
    }
    auto got = Kinds("blast.r");
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "Enter enemy");
    for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i], "Stay enemy");
}

TEST_F(TriggerTest, ChildColliderRidesOnItsParentsBody) {
    GameObject* ship = GameObject::Create("ship");
    ship->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    ship->AddComponent<Recorder>();
    GameObject* hitbox = GameObject::Create("hitbox", ship->transform());
    hitbox->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    hitbox->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    hitbox->AddComponent<Recorder>();
    Target("rock", {0.0f, 1.0f});
    StepFrames(1);
    EXPECT_EQ(hitbox->GetComponent<CircleCollider2D>()->attachedRigidbody(), ship->GetComponent<Rigidbody2D>());
    // Both the collider's object and the body's object hear of it.
    EXPECT_EQ(Kinds("hitbox.r"), (std::vector<std::string>{"Enter rock"}));
    EXPECT_EQ(Kinds("ship.r"), (std::vector<std::string>{"Enter rock"}));
}

TEST_F(TriggerTest, TheCallbackNamesWhichOfItsCollidersWasTouched) {
    // A body with a hit area of its own and a child's wide area: the body's object hears of both
    // contacts and tells them apart by the receiving collider.
    GameObject* ship = GameObject::Create("ship");
    ship->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* own = ship->AddComponent<CircleCollider2D>();
    own->SetIsTrigger(true);
    own->SetRadius(0.2f);
    auto* rec = ship->AddComponent<Recorder>();
    GameObject* wing = GameObject::Create("wing", ship->transform());
    wing->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    auto* wide = wing->AddComponent<CircleCollider2D>();
    wide->SetIsTrigger(true);
    wide->SetRadius(0.5f);
    std::vector<std::pair<std::string, Collider2D*>> seen;
    rec->onEnter = [&](Collider2D* other) { seen.emplace_back(other->name(), Physics2D::triggerCollider()); };
    Target("nearWing", {2.0f, 0.0f});
    Target("nearShip", {0.0f, 0.0f});
    StepFrames(1);
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& [other, self] : seen) EXPECT_EQ(self, other == "nearWing" ? wide : own) << other;
    EXPECT_EQ(Physics2D::triggerCollider(), nullptr) << "outside a callback";
}

TEST_F(TriggerTest, NothingHappensWhileTimeStands) {
    Mover("a", {0.0f, 0.0f});
    Target("b", {0.0f, 0.0f});
    Time::SetTimeScale(0.0f);
    StepFrames(3);
    EXPECT_TRUE(events.empty());
    Time::SetTimeScale(1.0f);
    StepFrames(1);
    EXPECT_EQ(Kinds("a.r"), (std::vector<std::string>{"Enter b"}));
}

}  // namespace
