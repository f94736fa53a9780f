// The frame visits only enabled components on active objects, and each phase only the classes
// with that callback, in creation order, with the rule for components that arrive mid-walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Ticker : public Component {
public:
    std::string label;
    std::function<void(Ticker&)> onUpdate;
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override {
        calls.push_back(label + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { calls.push_back(label + ".Late"); }
};

class FixedOnly : public Component {
public:
    void FixedUpdate() override { calls.push_back("fixed"); }
};

Ticker* MakeTicker(const std::string& label) {
    auto* t = GameObject::Create(label)->AddComponent<Ticker>();
    t->label = label;
    return t;
}

class WorldPhasesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    std::vector<std::string> Frame() {
        calls.clear();
        StepFrames(1);
        return calls;
    }
};

TEST_F(WorldPhasesTest, ClassesWithoutACallbackAreNotVisitedForIt) {
    static_assert(Component::CallbacksOf<FixedOnly>() == callback::kFixedUpdate);
    static_assert((Component::CallbacksOf<Ticker>() & (callback::kUpdate | callback::kLateUpdate)) ==
                  (callback::kUpdate | callback::kLateUpdate));
    static_assert((Component::CallbacksOf<Ticker>() & callback::kFixedUpdate) == 0);
    // Colliders react to contacts through their object's other components only.
    static_assert(Component::CallbacksOf<CircleCollider2D>() == 0);
    GameObject::Create("f")->AddComponent<FixedOnly>();
    EXPECT_EQ(Frame(), std::vector<std::string>({}));  // not started before its first frame
    EXPECT_EQ(Frame(), std::vector<std::string>({"fixed"}));
}

TEST_F(WorldPhasesTest, OrderIsCreationOrderThroughDisableAndDeactivateCycles) {
    Ticker* a = MakeTicker("a");
    Ticker* b = MakeTicker("b");
    Ticker* c = MakeTicker("c");
    EXPECT_EQ(Frame(), std::vector<std::string>({"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update",
                                                 "a.Late", "b.Late", "c.Late"}));
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    EXPECT_EQ(Frame(), std::vector<std::string>({"c.Update", "c.Late"}));
    // Back in the order they were made, not the order they came back in.
    b->SetEnabled(true);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Frame(), std::vector<std::string>({"a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
    // Off and on again between two frames changes nothing.
    c->SetEnabled(false);
    c->SetEnabled(true);
    EXPECT_EQ(Frame(), std::vector<std::string>({"a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
    Destroy(b->gameObject());
    Frame();
    EXPECT_EQ(Frame(), std::vector<std::string>({"a.Update", "c.Update", "a.Late", "c.Late"}));
}

TEST_F(WorldPhasesTest, ComponentsArrivingDuringUpdateWaitOrJoinAsTheyWouldInOneList) {
    Ticker* a = MakeTicker("a");
    Ticker* b = MakeTicker("b");
    Ticker* c = MakeTicker("c");
    Frame();
    a->SetEnabled(false);
    c->SetEnabled(false);
    // b, mid-walk: makes a new component (first updated next frame, started before it), and
    // turns a (earlier: already passed) and c (later: still ahead) back on.
    b->onUpdate = [&](Ticker& self) {
        self.onUpdate = nullptr;
        MakeTicker("d");
        a->SetEnabled(true);
        c->SetEnabled(true);
    };
    EXPECT_EQ(Frame(), std::vector<std::string>({"b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
    EXPECT_EQ(Frame(), std::vector<std::string>({"d.Start", "a.Update", "b.Update", "c.Update", "d.Update", "a.Late",
                                                 "b.Late", "c.Late", "d.Late"}));
}

// Every way a component stops being enabled on an active object takes it out of the frame from
// the next frame on, whoever else left or came back in the same frame, and every way back puts
// it back in creation order, once.
struct Leaving {
    const char* what;
    std::function<void(Ticker&)> leave;
    std::function<void(Ticker&)> comeBack;  // empty: gone for good
    bool atTheEndOfTheFrame = false;         // a Destroy: the frame it is asked in still visits it
};

TEST_F(WorldPhasesTest, EveryWayOfLeavingTakesAComponentOutAndEveryWayBackPutsItBackInOrder) {
    const Leaving ways[] = {
        {"disabled", [](Ticker& t) { t.SetEnabled(false); }, [](Ticker& t) { t.SetEnabled(true); }},
        {"its object deactivated", [](Ticker& t) { t.gameObject()->SetActive(false); },
         [](Ticker& t) { t.gameObject()->SetActive(true); }},
        {"its parent deactivated", [](Ticker& t) { t.transform()->parent()->gameObject()->SetActive(false); },
         [](Ticker& t) { t.transform()->parent()->gameObject()->SetActive(true); }},
        {"disabled and its object deactivated, then both undone",
         [](Ticker& t) {
             t.SetEnabled(false);
             t.gameObject()->SetActive(false);
         },
         [](Ticker& t) {
             t.gameObject()->SetActive(true);
             t.SetEnabled(true);
         }},
        {"destroyed", [](Ticker& t) { Destroy(&t); }, {}, true},
        {"destroyed at once", [](Ticker& t) { DestroyImmediate(&t); }, {}},
        {"its object destroyed", [](Ticker& t) { Destroy(t.gameObject()); }, {}, true},
        {"its parent destroyed at once", [](Ticker& t) { DestroyImmediate(t.transform()->parent()->gameObject()); }, {}},
    };
    for (const Leaving& way : ways) {
        SCOPED_TRACE(way.what);
        testsupport::ResetEngine();
        calls.clear();
        Ticker* a = MakeTicker("a");
        GameObject* holder = GameObject::Create("holder");
        Ticker* b = MakeTicker("b");
        b->transform()->SetParent(holder->transform());
        Ticker* c = MakeTicker("c");
        Frame();
        // b leaves while c goes off and on again and a leaves and comes back in the same frame.
        way.leave(*b);
        c->SetEnabled(false);
        c->SetEnabled(true);
        a->gameObject()->SetActive(false);
        a->gameObject()->SetActive(true);
        if (way.atTheEndOfTheFrame)
            EXPECT_EQ(Frame(), std::vector<std::string>({"a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
        EXPECT_EQ(Frame(), std::vector<std::string>({"a.Update", "c.Update", "a.Late", "c.Late"}));
        EXPECT_EQ(Frame(), std::vector<std::string>({"a.Update", "c.Update", "a.Late", "c.Late"}));
        if (!way.comeBack) continue;
        way.comeBack(*b);
        EXPECT_EQ(Frame(), std::vector<std::string>({"a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
        // Leaving during its own Update: the later phases of that frame already pass it by.
        b->onUpdate = [&](Ticker& self) {
            self.onUpdate = nullptr;
            way.leave(self);
        };
        EXPECT_EQ(Frame(), std::vector<std::string>({"a.Update", "b.Update", "c.Update", "a.Late", "c.Late"}));
        EXPECT_EQ(Frame(), std::vector<std::string>({"a.Update", "c.Update", "a.Late", "c.Late"}));
        way.comeBack(*b);
        EXPECT_EQ(Frame(), std::vector<std::string>({"a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
    }
}

// The stay callback reaches only the components that handle it; enter still reaches all that do.
class EnterOnly : public Component {
public:
    int enters = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++enters; }
};
class Stays : public Component {
public:
    int stays = 0;
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
};

TEST_F(WorldPhasesTest, StayCallbacksGoToTheirHandlersOnly) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    a->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    auto* enter = a->AddComponent<EnterOnly>();
    auto* stay = a->AddComponent<Stays>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<CircleCollider2D>();
    StepFrames(4);
    EXPECT_EQ(enter->enters, 1);
    EXPECT_EQ(stay->stays, 3);
    static_assert(Component::CallbacksOf<EnterOnly>() == callback::kTriggerEnter);
}

}  // namespace
