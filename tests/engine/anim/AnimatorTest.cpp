/*
 * Drives an Animator through hand-built controllers and checks which state it is in, how far it
 * has run and which clip events reached a recording component. Spawn builds one object with the
 * recorder and the animator, the test sets parameters or calls Play, and time then passes either
 * through StepFrames and StepSeconds or through direct Advance calls. Expected numbers rest on a
 * frame of 1/60 s. Tests that loop over cases reset the world and spawn again, so no parameter or
 * state carries over. The global allocation operators are replaced as well, which lets the last
 * test count heap use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "support/EngineTest.h"

// Counts heap allocations so the steady-state frame can be checked for none. GCC sees the
// malloc inside the replacement new and warns wherever delete is inlined, wrongly.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Atomic because the replaced operators serve the whole program, so another thread may allocate
// while a test runs.
std::atomic<long> gAllocations{0};
}
// Replaces the global operator, so allocations made by the standard library through it are counted
// too. malloc(0) may return null, which would look like a failure here, so a request for 0 bytes
// becomes 1.
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
// Reports failure by returning null instead of throwing, as the nothrow form must.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Memory from the operators above comes from malloc, so each form of delete has to end in free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::GameObject;
using engine::MessageArg;

// Records every event it answers, as "Name" or "Name:arg".
class EventLog : public engine::Component {
public:
    // In the order the events were answered, which tests compare as a whole list.
    std::vector<std::string> calls;
    void Awake() override {
        for (const char* n : {"OnStart", "OnMid", "OnEnd", "OnShot"}) {
            std::string name = n;
            // The name is captured by value because the loop's string is gone by the time an event
            // arrives.
            RegisterHandler(name, [this, name](const MessageArg& a) {
                std::string s = name;
                // A MessageArg holds one alternative at a time, so at most one of these three
                // checks adds a suffix. A float is written with six decimals: 1.5 becomes
                // ":1.500000".
                if (auto* str = std::get_if<std::string>(&a)) s += ":" + *str;
                if (auto* i = std::get_if<int>(&a)) s += ":" + std::to_string(*i);
                if (auto* f = std::get_if<float>(&a)) s += ":" + std::to_string(*f);
                calls.push_back(s);
            });
        }
    }
    // Counts an event with or without its argument: "OnShot" matches both "OnShot" and "OnShot:3".
    // The colon in the prefix keeps a longer name that merely starts the same from being counted.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls)
            if (c == name || c.rfind(name + ":", 0) == 0) ++n;
        return n;
    }
};

AnimationClip Clip(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    return AnimationClip{std::move(name), length, loop, std::move(events)};
}

class AnimatorTest : public testsupport::EngineTest {
protected:
    // Idle (loop, 1 s) is the default; each parameter kind leads to its own state.
    std::shared_ptr<AnimatorController> MakeController() {
        // Clips and parameters go in before the states and transitions that name them, since a
        // state with an unknown clip or a transition on an unknown parameter is refused.
        auto c = std::make_shared<AnimatorController>("Boss");
        c->AddClip(Clip("Idle", 1.0f, true, {{0.0f, "OnStart"}, {0.5f, "OnMid"}, {1.0f, "OnEnd"}}));
        c->AddClip(Clip("Intro", 1.0f, false, {{0.0f, "OnStart"}, {0.5f, "OnMid"}, {1.0f, "OnEnd"}}));
        c->AddClip(Clip("Attack", 0.5f, false));
        c->AddClip(Clip("Shield", 2.0f, true));
        c->AddClip(Clip("Phase2", 1.0f, true));
        c->AddClip(Clip("Slow", 1.0f, true));
        c->AddTrigger("Fire");
        c->AddBool("isShielded");
        c->AddInt("phase");
        // Starts at 1, well above the 0.25 that leads to Slow, so a fresh animator stays in Idle.
        c->AddFloat("hp", 1.0f);
        for (const char* s : {"Idle", "Intro", "Attack", "Shield", "Phase2", "Slow"}) c->AddState(s);
        c->AddTransition(0, "Idle", "Attack", {{"Fire", AnimatorConditionMode::If}});
        // No condition, only an exit time of 1: Attack leaves by itself after one full pass, at
        // 0.5 s.
        c->AddTransition(0, "Attack", "Idle", {}, 1.0f);
        c->AddTransition(0, "Idle", "Shield", {{"isShielded", AnimatorConditionMode::If}});
        c->AddTransition(0, "Shield", "Idle", {{"isShielded", AnimatorConditionMode::IfNot}});
        // phase is not used up as a trigger is, so this condition still holds once Phase2 is
        // running. The state must not be entered again each frame.
        c->AddTransition(0, AnimatorController::kAnyState, "Phase2", {{"phase", AnimatorConditionMode::Equals, 2}},
                         {}, 0.0f, false);
        c->AddTransition(0, "Idle", "Slow", {{"hp", AnimatorConditionMode::Less, 0.25f}});
        c->AddTransition(0, "Intro", "Idle", {}, 1.0f);
        return c;
    }

    // Without an argument the controller of MakeController is used. go and rec are overwritten, so
    // they refer to the latest object only; a test that needs an earlier recorder has to keep its
    // own pointer or copy.
    Animator* Spawn(std::shared_ptr<const AnimatorController> c = nullptr) {
        go = GameObject::Create("Boss");
        rec = go->AddComponent<EventLog>();
        Animator* a = go->AddComponent<Animator>();
        a->SetController(c ? c : MakeController());
        return a;
    }

    // A layer that does not exist gives an empty string.
    std::string State(Animator* a, int layer = 0) {
        return std::string(a->GetCurrentAnimatorStateInfo(layer).name);
    }

    GameObject* go = nullptr;
    EventLog* rec = nullptr;
};

// Each case starts in Idle, changes one parameter and gives the animator one frame to react. The
// "stays" cases pin the edges: 0.25 is not less than 0.25, and phase 3 does not equal 2.
TEST_F(AnimatorTest, ParametersDriveTransitions) {
    struct Case {
        const char* what;
        std::function<void(Animator*)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"trigger", [](Animator* a) { a->SetTrigger("Fire"); }, "Attack"},
        {"bool true", [](Animator* a) { a->SetBool("isShielded", true); }, "Shield"},
        {"bool false stays", [](Animator* a) { a->SetBool("isShielded", false); }, "Idle"},
        {"int equals", [](Animator* a) { a->SetInteger("phase", 2); }, "Phase2"},
        {"int other value stays", [](Animator* a) { a->SetInteger("phase", 3); }, "Idle"},
        {"float less", [](Animator* a) { a->SetFloat("hp", 0.2f); }, "Slow"},
        {"float at threshold stays", [](Animator* a) { a->SetFloat("hp", 0.25f); }, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the object and parameters of the previous case would still be in the
        // world.
        engine::World::Reset();
        Animator* a = Spawn();
        StepFrames(1);
        EXPECT_EQ(State(a), "Idle");
        c.set(a);
        StepFrames(1);
        EXPECT_EQ(State(a), c.expected);
    }
}

TEST_F(AnimatorTest, TriggerWaitsUntilUsedAndExitTimeReturns) {
    Animator* a = Spawn();
    // Shield falls back to Idle as soon as isShielded is false, so it has to be true for the state
    // to last the three frames.
    a->SetBool("isShielded", true);
    a->Play("Shield");
    a->SetTrigger("Fire");  // Shield has no transition on Fire: the trigger stays set
    StepFrames(3);
    EXPECT_TRUE(a->IsTriggerSet("Fire"));
    // Opens the way out of Shield and also keeps Idle from going straight back there.
    a->SetBool("isShielded", false);
    StepFrames(1);  // back to Idle, where the waiting trigger is used at the next frame
    EXPECT_EQ(State(a), "Idle");
    StepFrames(1);
    EXPECT_EQ(State(a), "Attack");
    EXPECT_FALSE(a->IsTriggerSet("Fire"));
    // Attack (0.5 s, exit time 1) returns to Idle on its 30th frame, not before.
    StepFrames(28);
    // The frame that entered Attack already counts as its first: 1 + 28 = 29 frames are 0.483 s,
    // and the next one reaches 0.5 s.
    EXPECT_EQ(State(a), "Attack");
    StepFrames(1);
    EXPECT_EQ(State(a), "Idle");

    // A trigger taken back before the next frame leaves no trace.
    a->SetTrigger("Fire");
    a->ResetTrigger("Fire");
    StepFrames(1);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItself) {
    Animator* a = Spawn();
    a->SetInteger("phase", 2);
    StepFrames(30);
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Phase2"));
    // Had the state been entered anew each frame, its time would never get past the first 1/60.
    EXPECT_NEAR(info.normalizedTime, 30.0f / 60.0f, 1e-4f);
}

TEST_F(AnimatorTest, ExitTimeCarriesTheRestOfTheFrameIntoTheNextState) {
    Animator* a = Spawn();
    // Play replaces Idle before any time has passed, so the list below holds no event from the
    // Idle that Spawn entered.
    a->Play("Intro");
    a->Advance(2.5f);  // Intro ends at 1 s; Idle gets the remaining 1.5 s
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // Idle is 1 s long, so 1.5 s is one and a half passes.
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-5f);
    // Intro's three events once; then Idle's first pass and the start and middle of its second.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"OnStart", "OnMid", "OnEnd", "OnStart", "OnMid", "OnEnd",
                                                    "OnStart", "OnMid"}));
}

TEST_F(AnimatorTest, LoopingExitTimeBelowOneWaitsForTheNextCrossing) {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(Clip("Loop", 1.0f, true));
    c->AddClip(Clip("Out", 1.0f, false));
    c->AddBool("done");
    c->AddState("Loop");
    c->AddState("Out");
    // On a looping clip an exit time below 1 gives one chance per pass, here at 0.5 s, 1.5 s, 2.5
    // s and so on. Setting done at 0.7 s has missed the first chance, and the transition must wait
    // rather than fire at once.
    c->AddTransition(0, "Loop", "Out", {{"done", AnimatorConditionMode::If}}, 0.5f);
    Animator* a = Spawn(c);
    StepFrames(42);  // 0.7 s: past this loop's 0.5
    a->SetBool("done", true);
    // 42 + 47 = 89 frames, one short of the 90 that make 1.5 s.
    StepFrames(47);  // 1.48 s
    EXPECT_EQ(State(a), "Loop");
    StepFrames(1);  // 1.5 s
    EXPECT_EQ(State(a), "Out");
}

TEST_F(AnimatorTest, LeavingALoopAtItsEndDoesNotStartAnotherPass) {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(Clip("Loop", 1.0f, true, {{0.0f, "OnStart"}, {1.0f, "OnEnd"}}));
    c->AddClip(Clip("Out", 1.0f, false));
    c->AddState("Loop");
    c->AddState("Out");
    // An exit time of 2 means two whole passes.
    c->AddTransition(0, "Loop", "Out", {}, 2.0f);
    Animator* a = Spawn(c);
    StepSeconds(2.0f);
    EXPECT_EQ(State(a), "Out");
    // The starts are at 0 s and 1 s, the ends at 1 s and 2 s. The moment 2 s would also begin a
    // third pass, but the state is left there, so that pass must not announce itself.
    EXPECT_EQ(rec->Count("OnStart"), 2);
    EXPECT_EQ(rec->Count("OnEnd"), 2);
}

TEST_F(AnimatorTest, NormalizedTimeOfLoopingAndOneShotClips) {
    struct Case {
        const char* state;
        float advance;
        float normalized;
        int starts, mids, ends;
    };
    // Normalized time counts finished passes in both; only a looping clip fires its events again.
    const Case cases[] = {
        {"Idle", 3.25f, 3.25f, 4, 3, 3},
        {"Idle", 1.0f, 1.0f, 2, 1, 1},
        {"Intro", 0.9f, 0.9f, 1, 1, 0},
        {"Intro", 1.0f, 1.0f, 1, 1, 1},
    };
    auto c = MakeController();
    // Without the exit, Intro stays past its end.
    auto noExit = std::make_shared<AnimatorController>();
    noExit->AddClip(*c->FindClip("Idle"));
    noExit->AddClip(*c->FindClip("Intro"));
    noExit->AddState("Idle");
    noExit->AddState("Intro");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.state) + " " + std::to_string(k.advance));
        engine::World::Reset();
        Animator* a = Spawn(noExit);
        a->Play(k.state);
        a->Advance(k.advance);
        auto info = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(k.state));
        EXPECT_NEAR(info.normalizedTime, k.normalized, 1e-5f);
        EXPECT_EQ(info.loop, std::string(k.state) == "Idle");
        EXPECT_EQ(rec->Count("OnStart"), k.starts);
        EXPECT_EQ(rec->Count("OnMid"), k.mids);
        EXPECT_EQ(rec->Count("OnEnd"), k.ends);
    }
}

TEST_F(AnimatorTest, EventsFireOncePerPassWhetherSteppedOrJumped) {
    // 3 s at 60 frames per second, and the same 3 s in jumps of 0.7 s and one of 0.2 s.
    Animator* stepped = Spawn();
    // Spawn below will overwrite rec.
    EventLog* steppedLog = rec;
    StepSeconds(3.0f);
    // A copy, because the component goes away with the world's reset.
    auto steppedCalls = steppedLog->calls;
    EXPECT_NEAR(stepped->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.0f, 1e-4f);

    engine::World::Reset();
    Animator* jumped = Spawn();
    jumped->SetEnabled(false);  // driven by hand
    // 4 x 0.7 + 0.2 = 3 s. The jump from 0.7 to 1.4 s crosses an end and a start at once, and both
    // must be fired in that order.
    for (int i = 0; i < 4; ++i) jumped->Advance(0.7f);
    jumped->Advance(0.2f);
    EXPECT_EQ(rec->calls, steppedCalls);
    // The ends at 1, 2 and 3 s; the start at 3 s is counted as well, which makes four. Steps added
    // up in floats may miss 3 by rounding, and the events on that border must still arrive.
    EXPECT_EQ(rec->Count("OnEnd"), 3);
    EXPECT_EQ(rec->Count("OnStart"), 4);
}

TEST_F(AnimatorTest, EndOfClipEventFiresOnTheFrameTheClipEnds) {
    Animator* a = Spawn();
    a->Play("Intro");
    StepFrames(59);
    EXPECT_EQ(rec->Count("OnEnd"), 0);
    StepFrames(1);
    EXPECT_EQ(rec->Count("OnEnd"), 1);
    // The same frame fires the last event and takes the exit to Idle, so the event is not lost to
    // the transition.
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, EventArgumentsAndMissingReceivers) {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(Clip("Shoot", 1.0f, false,
                    {{0.1f, "OnShot", std::string("Gun/Left")}, {0.2f, "OnShot", 3}, {0.3f, "OnShot", 1.5f},
                     {0.4f, "OnNobody"}}));
    c->AddState("Shoot");
    // The returned animator is not needed; the test reads the recorder that Spawn left in rec.
    Spawn(c);
    StepSeconds(0.5f);
    // OnNobody has no handler, so it is missing here and shows up as a logged error instead. The
    // events before it are delivered as usual.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"OnShot:Gun/Left", "OnShot:3", "OnShot:1.500000"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnNobody"));
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateCutsTheOldClipOff) {
    Animator* a = Spawn();
    // Keeps Shield from returning to Idle during the second Advance.
    a->SetBool("isShielded", true);
    a->Play("Intro");
    rec->RegisterHandler("OnMid", [a] { a->Play("Shield"); });
    a->Advance(0.9f);  // would reach Intro's end without the cut
    a->Advance(0.3f);
    EXPECT_EQ(State(a), "Shield");
    // The handler runs at 0.5 s, and the 0.4 s left of that call are dropped, not given to Shield.
    // Only the later 0.3 s count: 0.3 / 2 = 0.15, where carrying the rest over would give 0.35.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f / 2.0f, 1e-5f);
    // Both calls together make 1.2 s, so an Intro still running would have fired its end at 1 s.
    EXPECT_EQ(rec->Count("OnEnd"), 0);
}

TEST_F(AnimatorTest, PlayErrorsChangeNothing) {
    Animator* a = Spawn();
    StepFrames(10);
    auto before = a->GetCurrentAnimatorStateInfo(0);
    // An unknown state and a layer that does not exist both leave the running state and its time
    // as they were. No time passes in between, so the times can be compared exactly.
    a->Play("NoSuchState");
    a->Play("Shield", 5);
    auto after = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.normalizedTime, before.normalizedTime);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchState"));
    // Setting an unknown parameter logs a warning and does not create it.
    a->SetBool("nope", true);
    EXPECT_EQ(a->GetInteger("isShielded"), 0);  // wrong type: 0 and a warning
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nope"));
    EXPECT_FALSE(a->HasParameter("nope"));
    EXPECT_TRUE(a->HasParameter("phase"));
}

TEST_F(AnimatorTest, BadControllerDataIsRejected) {
    AnimatorController c("Bad");
    // One late event does not cost the whole clip: the clip is accepted and keeps the event at 0.5
    // s.
    EXPECT_TRUE(c.AddClip(Clip("A", 1.0f, false, {{2.0f, "OnLate"}, {0.5f, "OnMid"}})));
    EXPECT_EQ(c.FindClip("A")->events.size(), 1u);  // the event past the end is dropped
    // Normalized time is time divided by length, so a clip needs a length above zero. The next
    // line adds a name already taken, and the first clip keeps it.
    EXPECT_FALSE(c.AddClip(Clip("Zero", 0.0f, false)));
    EXPECT_FALSE(c.AddClip(Clip("A", 1.0f, false)));
    c.AddInt("n");
    // The clip is looked up when the state is added, and -1 tells the caller that no state was
    // made.
    EXPECT_EQ(c.AddState(0, "S", "Missing"), -1);
    c.AddState("A");
    EXPECT_FALSE(c.AddTransition(0, "A", "Nowhere", {}, 1.0f));
    EXPECT_FALSE(c.AddTransition(0, "A", "A", {{"unknown", AnimatorConditionMode::If}}));
    EXPECT_FALSE(c.AddTransition(0, "A", "A", {{"n", AnimatorConditionMode::If}}));  // int needs a comparison
    // With neither a condition nor an exit time, nothing would hold this transition back.
    EXPECT_FALSE(c.AddTransition(0, "A", "A", {}));                                 // would always fire
    EXPECT_EQ(c.GetClipLength("A"), 1.0f);
    EXPECT_EQ(c.GetClipLength("Missing"), 0.0f);
}

TEST_F(AnimatorTest, LayersRunTheirOwnStates) {
    auto c = MakeController();
    int eyes = c->AddLayer("Eyes");
    // The event comes at 0.25 s of a 0.5 s loop, so one second brings it at 0.25 and 0.75 s: two
    // calls. Idle on layer 0 reaches its middle once in that time, which shows that both layers
    // run side by side.
    c->AddClip(Clip("Blink", 0.5f, true, {{0.25f, "OnShot", std::string("blink")}}));
    c->AddClip(Clip("Glare", 1.0f, false));
    c->AddState(eyes, "Blink", "Blink");
    c->AddState(eyes, "Glare", "Glare");
    // Both layers wait for the same trigger, so the test can tell which of them gets it.
    c->AddTransition(eyes, "Blink", "Glare", {{"Fire", AnimatorConditionMode::If}});
    Animator* a = Spawn(c);
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Eyes"), 1);
    StepSeconds(1.0f);
    EXPECT_EQ(rec->Count("OnShot"), 2);
    EXPECT_EQ(rec->Count("OnMid"), 1);

    // Layer 0 takes the trigger first and uses it up; the eyes keep blinking.
    a->SetTrigger("Fire");
    StepFrames(1);
    EXPECT_EQ(State(a, 0), "Attack");
    EXPECT_EQ(State(a, 1), "Blink");

    a->Play("Glare");  // only the eyes layer has it
    EXPECT_EQ(State(a, 0), "Attack");
    EXPECT_EQ(State(a, 1), "Glare");
    EXPECT_EQ(a->GetCurrentClip(1)->name, "Glare");
    // A layer index out of range gives an empty info instead of failing.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(7).name, "");
}

TEST_F(AnimatorTest, SpeedAndTimeScale) {
    struct Case {
        float speed;
        float timeScale;
        engine::AnimatorUpdateMode mode;
        float normalized;
    };
    // Sixty frames are one second of real time and the clip lasts one second, so the expected
    // value is speed times time scale: 1 x 0.5 = 0.5. In UnscaledTime mode the time scale drops
    // out, and a scale of 0 still gives 1.
    const Case cases[] = {
        {1.0f, 1.0f, engine::AnimatorUpdateMode::Normal, 1.0f},
        {2.0f, 1.0f, engine::AnimatorUpdateMode::Normal, 2.0f},
        {0.0f, 1.0f, engine::AnimatorUpdateMode::Normal, 0.0f},
        {1.0f, 0.5f, engine::AnimatorUpdateMode::Normal, 0.5f},
        {1.0f, 0.0f, engine::AnimatorUpdateMode::Normal, 0.0f},
        {1.0f, 0.0f, engine::AnimatorUpdateMode::UnscaledTime, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.speed) + " x " + std::to_string(k.timeScale));
        engine::World::Reset();
        Animator* a = Spawn();
        // The any-state transition needs phase 2, which is not set here.
        a->Play("Slow");  // 1 s loop without a way out
        a->SetSpeed(k.speed);
        a->SetUpdateMode(k.mode);
        engine::Time::SetTimeScale(k.timeScale);
        StepFrames(60);
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, k.normalized, 1e-4f);
    }
}

TEST_F(AnimatorTest, DeactivationRestartsButDisablingPauses) {
    Animator* a = Spawn();
    a->SetBool("isShielded", true);
    StepFrames(30);
    ASSERT_EQ(State(a), "Shield");

    a->SetEnabled(false);
    StepFrames(30);
    a->SetEnabled(true);
    EXPECT_EQ(State(a), "Shield");
    // Thirty frames are 0.5 s of the 2 s clip, which is 0.25. The thirty frames while disabled add
    // nothing.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);

    // Switching the object off and on, unlike disabling the component, returns to the default
    // state and resets the parameters.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_FALSE(a->GetBool("isShielded"));

    // With this flag the same switch keeps the state. No frame is stepped afterwards, because
    // isShielded is false again and Shield would leave for Idle.
    a->keepAnimatorStateOnDisable = true;
    a->Play("Shield");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(State(a), "Shield");
}

TEST_F(AnimatorTest, CopiesOfATemplateShareClipsButNotState) {
    std::shared_ptr<const AnimatorController> shared = MakeController();
    // The function runs once per Instantiate and captures the shared pointer by value, so the
    // registered template keeps the controller alive and each copy gets the same one.
    engine::Resources::RegisterTemplate("Enemies/Boss", [shared](GameObject& root) {
        root.AddComponent<EventLog>();
        root.AddComponent<Animator>()->SetController(shared);
    });
    GameObject* first = engine::Instantiate("Enemies/Boss");
    GameObject* second = engine::Instantiate("Enemies/Boss");
    Animator* a = first->GetComponent<Animator>();
    Animator* b = second->GetComponent<Animator>();
    EXPECT_EQ(a->runtimeAnimatorController(), b->runtimeAnimatorController());
    EXPECT_EQ(a->GetClips().size(), 6u);
    EXPECT_EQ(a->GetClipLength("Shield"), 2.0f);
    // Parameters belong to the animator, not to the controller: the trigger set on a must not move
    // b.
    a->SetTrigger("Fire");
    StepFrames(1);
    EXPECT_EQ(State(a), "Attack");
    EXPECT_EQ(State(b), "Idle");
    EXPECT_EQ(second->GetComponent<EventLog>()->Count("OnStart"), 1);
}

TEST_F(AnimatorTest, SteadyFramesDoNotAllocate) {
    Animator* a = Spawn();
    a->SetEnabled(false);  // driven by hand
    // The first advance happens before counting starts, so one-time setup is not held against the
    // steady frames.
    a->Advance(0.1f);
    // Ten seconds of Idle add about thirty entries, so the list never has to grow while
    // allocations are counted.
    rec->calls.reserve(1000);  // the recorder's names are short enough not to allocate
    long before = gAllocations.load();
    for (int i = 0; i < 600; ++i) {
        a->Advance(1.0f / 60.0f);
        // Stays above 0.25, so Idle is never left and the loop measures frames without a
        // transition.
        a->SetFloat("hp", 0.9f);
        (void)a->GetCurrentAnimatorStateInfo(0);
    }
    EXPECT_EQ(gAllocations.load() - before, 0);
    // 0.1 s plus 600 frames make 10.1 s, which holds ten ends. This proves that events were really
    // fired during the frames that allocated nothing.
    EXPECT_EQ(rec->Count("OnEnd"), 10);
}

}  // namespace
