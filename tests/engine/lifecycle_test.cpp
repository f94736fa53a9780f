/*
 * Pins down when the engine calls a component's callbacks, how objects are created, found,
 * parented and destroyed, and how messages and application events reach components. Most tests put
 * a recording component on objects, change something, step a frame and compare the recorded calls
 * with the expected order. The recording goes to one list shared by the whole file, cleared before
 * each test. Some effects happen inside the call itself, such as waking or DestroyImmediate, while
 * Start, Update and plain Destroy wait for a stepped frame; the position of StepFrames in a test
 * therefore matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TypeName.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Lives outside the components so that the entries written while they are being destroyed can
// still be read afterwards.
std::vector<std::string> calls;

// Writes one entry per callback, as label and callback name. The label is read at the moment of
// the call, so an entry made before a test renames the probe still carries the default "p".
class Probe : public Component {
public:
    std::string label = "p";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Not added to an object in these tests, so a search for it must come back empty.
class Other : public Component {};

// Leaves its parent for the scene's root as it is enabled, as a boss's name card does.
class Leaver : public Component {
public:
    void OnEnable() override {
        calls.push_back("leaver.OnEnable");
        // Takes this object out of the parent's child list while the engine is still going through
        // that list to enable the children.
        transform()->SetParent(nullptr, true);
    }
};

namespace ns {
class Named : public Component {};
}  // namespace ns

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is global and would otherwise carry entries over from the test before.
        calls.clear();
    }
};

TEST_F(LifecycleTest, OrderOfCallbacksOverAFrame) {
    auto* go = GameObject::Create("a");
    auto* a = go->AddComponent<Probe>();
    a->label = "a";  // set after Awake: an object built at run time wakes at once
    auto* b = go->AddComponent<Probe>();
    b->label = "b";
    StepFrames(1);
    // Waking and enabling happen inside AddComponent, hence the "p" labels. The frame then runs
    // phase by phase across both components: both Starts, both Updates, both LateUpdates.
    std::vector<std::string> expected = {"p.Awake", "p.OnEnable", "p.Awake", "p.OnEnable", "a.Start",
                                         "b.Start", "a.Update",   "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(calls, expected);

    calls.clear();
    // Switching off and on again repeats OnDisable and OnEnable at once, but neither Awake nor
    // Start, which run once in a component's life.
    go->SetActive(false);
    go->SetActive(true);
    Destroy(go);
    EXPECT_TRUE(go->IsAlive());  // destruction waits for the end of the frame
    StepFrames(1);
    // An object marked for destruction still gets its Update and LateUpdate in that frame. At the
    // end both components are disabled before either receives OnDestroy.
    expected = {"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable", "a.Update",  "b.Update",
                "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeAwake) {
    // The function builds the template that Instantiate copies. Its own probes record nothing, and
    // the labels set after AddComponent are already in place when the copy wakes.
    Resources::RegisterTemplate("Enemies/Probe", [](GameObject& root) {
        root.AddComponent<Probe>()->label = "tpl";
        auto* child = GameObject::Create("child", root.transform());
        child->AddComponent<Probe>()->label = "child";
    });
    auto* go = Instantiate(*Resources::Load("Enemies/Probe"));
    // The copy is named after the last part of the template path, with "(Clone)" added.
    EXPECT_EQ(go->name(), "Probe(Clone)");
    // The root is woken and enabled completely before its child begins.
    std::vector<std::string> expected = {"tpl.Awake", "tpl.OnEnable", "child.Awake", "child.OnEnable"};
    EXPECT_EQ(calls, expected);
    EXPECT_NE(go->transform()->Find("child"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndDisabledComponentsSkipStart) {
    auto* parent = GameObject::Create("parent");
    // Has to come before the probe is added: under an active parent AddComponent would wake it
    // immediately.
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent->transform());
    auto* p = child->AddComponent<Probe>();
    EXPECT_TRUE(calls.empty());
    // The child's own switch is still on; it is inactive through its parent alone.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    p->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, std::vector<std::string>{"p.Awake"});  // awake even when disabled
    StepFrames(2);
    EXPECT_EQ(calls.size(), 1u);
    p->SetEnabled(true);
    StepFrames(1);
    // OnEnable follows directly from SetEnabled. Start was held back while the component was
    // disabled and now runs in the next frame, ahead of the first Update.
    std::vector<std::string> expected = {"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, AChildThatLeavesAsItIsEnabledSkipsNoSiblingAfterIt) {
    GameObject* parent = GameObject::Create("Parent");
    // Building under an inactive parent saves up the waking, so that a single SetActive(true)
    // enables the four children in one pass.
    parent->SetActive(false);
    GameObject* first = GameObject::Create("First", parent->transform());
    first->AddComponent<Probe>()->label = "first";
    GameObject::Create("Leaver", parent->transform())->AddComponent<Leaver>();
    GameObject* next = GameObject::Create("Next", parent->transform());
    next->AddComponent<Probe>()->label = "next";
    GameObject* last = GameObject::Create("Last", parent->transform());
    last->AddComponent<Probe>()->label = "last";
    calls.clear();
    // When Leaver drops out, Next moves into its place in the list. A walk that simply went on to
    // the following index would pass over Next.
    parent->SetActive(true);
    for (GameObject* g : {first, next, last}) EXPECT_TRUE(g->activeInHierarchy()) << g->name();
    const auto enabled = [](const std::string& c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); };
    EXPECT_TRUE(enabled("leaver.OnEnable"));
    EXPECT_TRUE(enabled("next.OnEnable")) << "the sibling after the one that left";
    EXPECT_TRUE(enabled("last.OnEnable"));
    // Four children were created and one has left.
    EXPECT_EQ(parent->transform()->children().size(), 3u);
}

TEST_F(LifecycleTest, RefsReadEmptyOnceTheTargetIsDestroyed) {
    auto* go = GameObject::Create("x");
    Ref<Probe> p = go->AddComponent<Probe>();
    Ref<GameObject> g = go;
    // A handle to a derived type converts to one of its base type and follows the same object.
    Ref<Component> asBase = p;
    Destroy(go);
    // Destroy only marks the object, so the handles stay valid until the frame has ended.
    EXPECT_TRUE(p && g && asBase);
    StepFrames(1);
    EXPECT_FALSE(p);
    EXPECT_FALSE(g);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(p == nullptr);

    // A new object that reuses the slot does not revive old handles.
    auto* again = GameObject::Create("y");
    EXPECT_FALSE(g);
    EXPECT_TRUE(Ref<GameObject>(again));

    auto* z = GameObject::Create("z");
    Ref<Probe> q = z->AddComponent<Probe>();
    // Removes the single component at once, with no frame stepped; the object z lives on.
    DestroyImmediate(q.get());
    EXPECT_FALSE(q);
    EXPECT_EQ(z->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(calls.back(), "p.OnDestroy");
}

TEST_F(LifecycleTest, DestroyWithDelayUsesScaledTime) {
    auto* go = GameObject::Create("x");
    Ref<GameObject> g = go;
    Destroy(go, 0.5f);
    // At 0.45 s the delay of 0.5 s has not run out; the next step brings the time to 0.55 s.
    // Stopping well clear of 0.5 s keeps the test independent of rounding in the summed frame
    // times.
    StepSeconds(0.45f);
    EXPECT_TRUE(g);
    StepSeconds(0.1f);
    EXPECT_FALSE(g);
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsSafeAndChildrenGoToo) {
    // Destroys another object and then its own from inside Update, while the engine is still going
    // through the components of that frame.
    struct Killer : Component {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim) DestroyImmediate(victim);
            victim = nullptr;
            // Must be the last statement: it destroys the object that holds this component, so no
            // member may be touched after it.
            DestroyImmediate(gameObject());
        }
    };
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* bChild = GameObject::Create("bc", b->transform());
    Ref<Probe> probe = bChild->AddComponent<Probe>();
    a->AddComponent<Killer>()->victim = b;
    Ref<GameObject> ra = a;
    StepFrames(2);
    EXPECT_FALSE(ra);
    // The probe sits on a child of the victim, so its handle going empty shows that children are
    // destroyed along with their parent.
    EXPECT_FALSE(probe);
    EXPECT_EQ(World::objectCount(), 0u);
}

TEST_F(LifecycleTest, LookUpsByTypeNameTagAndPath) {
    auto* canvas = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel", canvas->transform());
    auto* button = GameObject::Create("Button", panel->transform());
    button->SetTag("Player");
    // Placed on the middle object so that it can be found downwards from the canvas and upwards
    // from the button.
    auto* p1 = panel->AddComponent<Probe>();
    auto* hidden = GameObject::Create("Hidden");
    auto* p2 = hidden->AddComponent<Probe>();
    // An inactive object is left out by Find and by the default type search; passing true to
    // FindObjectsOfType brings it in.
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), button);
    EXPECT_EQ(FindObjectOfType<Probe>(), p1);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Probe>(true), (std::vector<Probe*>{p1, p2}));
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), p1);
    EXPECT_EQ(button->GetComponentInParent<Probe>(), p1);
    // The path is relative to the transform it is called on, so the canvas's own name is not part
    // of it.
    EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform());
}

TEST_F(LifecycleTest, TypeNamesKeepNamespacesWithDots) {
    // Namespaces are joined with dots, and the unnamed one around these tests appears as
    // {anonymous}. The short form keeps what follows the last dot.
    EXPECT_EQ(TypeName<ns::Named>(), "{anonymous}.ns.Named");
    EXPECT_EQ(ShortTypeName<ns::Named>(), "Named");
    EXPECT_EQ(ShortTypeName<Probe>(), "Probe");
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPose) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({1, 2, 0});
    parent->transform()->SetEulerAngles({0, 0, 90});
    auto* child = GameObject::Create("child");
    child->transform()->SetPosition({1, 3, 0});
    // Called without the second argument, SetParent keeps the child's place in the world and works
    // out a new local position.
    child->transform()->SetParent(parent->transform());
    EXPECT_NEAR(child->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(child->transform()->position().y, 3, 1e-5);
    // Local offset (0,1) rotated by the parent's 90 degrees points along -x.
    EXPECT_NEAR(child->transform()->localPosition().x, 1, 1e-5);
    // The child lies (1, 3) - (1, 2) = (0, 1) away from its parent in the world. Undoing the
    // parent's 90 degree turn makes that (1, 0) in local terms.
    EXPECT_NEAR(child->transform()->localPosition().y, 0, 1e-5);
    parent->transform()->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform()->position().x, 0, 1e-5);
    // With the parent at the origin, the local (1, 0) turned by 90 degrees is (0, 1). The child
    // moves along while its local position stays the same.
    EXPECT_NEAR(child->transform()->position().y, 1, 1e-5);
}

TEST_F(LifecycleTest, ApplicationEventsReachEnabledComponentsOfActiveObjects) {
    struct Listener : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* on = GameObject::Create("on")->AddComponent<Listener>();
    auto* off = GameObject::Create("off")->AddComponent<Listener>();
    auto* disabled = GameObject::Create("disabled")->AddComponent<Listener>();
    off->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    // Application events are delivered within the call, so no frame needs to be stepped before the
    // checks.
    World::SendApplicationPause(true);
    World::SendApplicationPause(false);
    World::SendApplicationQuit();
    EXPECT_EQ(on->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(off->seen.empty());
    EXPECT_TRUE(disabled->seen.empty());
}

TEST_F(LifecycleTest, NamedHandlersAndMessages) {
    struct Receiver : Component {
        int hits = 0;
        float last = 0;
        void Awake() override {
            // Awake runs inside AddComponent, so the handlers are ready for a message sent
            // straight afterwards.
            RegisterHandler("Hit", [this] { ++hits; });
            RegisterHandler("Value", MessageHandler([this](const MessageArg& a) {
                // An argument of another type, or none, leaves the last value untouched.
                if (auto* f = std::get_if<float>(&a)) last = *f;
            }));
        }
    };
    auto* root = GameObject::Create("root");
    auto* r1 = root->AddComponent<Receiver>();
    auto* child = GameObject::Create("child", root->transform());
    auto* r2 = child->AddComponent<Receiver>();
    // SendMessage stays with the components of the root itself, while BroadcastMessage also goes
    // down to the children. That is why the second receiver has the value but no hit.
    root->SendMessage("Hit");
    root->BroadcastMessage("Value", 2.5f);
    EXPECT_EQ(r1->hits, 1);
    EXPECT_EQ(r2->hits, 0);
    EXPECT_FLOAT_EQ(r2->last, 2.5f);
    // The quiet form has to come first: the log keeps its entries, so the check for no mention of
    // the name would fail after the error provoked below.
    root->SendMessage("Missing", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(log.Contains("Missing"));
    root->SendMessage("Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Missing has no receiver!"));
}

}  // namespace
