/*
 * Exercises coroutines run by a component: when each kind of wait resumes, in what order routines
 * run and what ends them. The routines append to a trace vector on their own component, and the
 * tests step the engine by frames or seconds and compare that trace. Expected frame numbers rest
 * on 60 stepped frames per second. The last cases turn to awaiting a shared operation and to
 * delayed calls by name, which are checked through flags and counters instead of the trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> trace;

    // Passes through three kinds of wait in turn. Each entry carries the frame number in which the
    // code after the wait ran, so a resume one frame early or late changes the text.
    Routine Steps() {
        trace.push_back("start@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        trace.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{0.5f};
        trace.push_back("half@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        trace.push_back("eof@" + std::to_string(Time::frameCount()));
    }

    // Waits after the last entry too, so Inner(2) writes inner0 at once, inner1 one frame later
    // and returns only on the second frame.
    Routine Inner(int n) {
        for (int i = 0; i < n; ++i) {
            trace.push_back("inner" + std::to_string(i));
            co_await NextFrame{};
        }
    }

    Routine Outer() {
        trace.push_back("outer-begin");
        // The outer routine goes on in the same frame in which the inner one returns, with no
        // extra frame between them.
        co_await Inner(2);
        trace.push_back("outer-end");
    }

    // Taking the tag by value copies it into the coroutine's own frame. A reference would dangle
    // after the first wait, since the temporary string made from the literal dies with the calling
    // statement.
    Routine Forever(std::string tag) {
        for (;;) {
            trace.push_back(tag);
            co_await NextFrame{};
        }
    }

    bool flag = false;
    // Needs the flag to turn true and later false again. The lambdas capture this, so they read
    // the current flag at each check, not its value at the start.
    Routine Gate() {
        co_await WaitUntil{[this] { return flag; }};
        trace.push_back("until");
        co_await WaitWhile{[this] { return flag; }};
        trace.push_back("while");
    }

    Routine RealtimeWait() {
        co_await WaitForSecondsRealtime{0.25f};
        trace.push_back("real");
    }
};

class RoutineTest : public testsupport::EngineTest {
protected:
    Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenResumesByFrameAndTime) {
    auto* r = MakeRunner();
    r->StartCoroutine(r->Steps());
    EXPECT_EQ(r->trace, std::vector<std::string>{"start@0"});
    StepFrames(1);
    EXPECT_EQ(r->trace.back(), "next@1");
    // 0.5 s after frame 1 is frame 31 at 60 frames per second.
    StepFrames(29);
    // This is frame 30, only 29 frames or about 0.483 s into the wait, so nothing new may appear
    // yet.
    EXPECT_EQ(r->trace.back(), "next@1");
    StepFrames(1);
    // The end-of-frame wait resumes later in the same frame.
    std::vector<std::string> expected = {"start@0", "next@1", "half@31", "eof@31"};
    EXPECT_EQ(r->trace, expected);
}

TEST_F(RoutineTest, NestedRoutineAndAwaitingAHandle) {
    auto* r = MakeRunner();
    r->StartCoroutine(r->Outer());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"outer-begin", "inner0"}));
    StepFrames(1);
    EXPECT_EQ(r->trace.back(), "inner1");
    StepFrames(1);
    EXPECT_EQ(r->trace.back(), "outer-end");
}

TEST_F(RoutineTest, ResumeInStartOrderAndStopRules) {
    auto* r = MakeRunner();
    Coroutine a = r->StartCoroutine(r->Forever("a"));
    r->StartCoroutine(r->Forever("b"));
    // Drops the entries both routines wrote while being started, leaving only the order in which
    // they resume.
    r->trace.clear();
    StepFrames(1);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"a", "b"}));

    r->StopCoroutine(a);
    r->trace.clear();
    StepFrames(1);
    EXPECT_EQ(r->trace, std::vector<std::string>{"b"});

    // Disabling the component does not stop its routines...
    r->SetEnabled(false);
    r->trace.clear();
    StepFrames(1);
    EXPECT_EQ(r->trace, std::vector<std::string>{"b"});
    // ...deactivating the object does, for good.
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    r->trace.clear();
    StepFrames(2);
    EXPECT_TRUE(r->trace.empty());
    // An empty trace could also mean paused routines; the zero count shows that they are gone.
    EXPECT_EQ(Routines::Count(), 0u);

    r->StartCoroutine(r->Forever("c"));
    r->StopAllCoroutines();
    // Checked without stepping a frame: the count must drop as soon as the routines are stopped.
    EXPECT_EQ(Routines::Count(), 0u);

    r->StartCoroutine(r->Forever("d"));
    Destroy(r->gameObject());
    StepFrames(2);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    auto* r = MakeRunner();
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(r->Forever("x")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, PredicatesRealtimeAndTimeScale) {
    auto* r = MakeRunner();
    r->StartCoroutine(r->Gate());
    StepFrames(3);
    EXPECT_TRUE(r->trace.empty());
    r->flag = true;
    StepFrames(1);
    // The flag is still true, so the routine is now held by its second wait and writes nothing
    // more.
    EXPECT_EQ(r->trace, std::vector<std::string>{"until"});
    r->flag = false;
    StepFrames(1);
    EXPECT_EQ(r->trace.back(), "while");

    // Scaled waits stand still while time is frozen; realtime waits do not.
    r->trace.clear();
    Time::SetTimeScale(0.0f);
    r->StartCoroutine(r->Steps());
    r->StartCoroutine(r->RealtimeWait());
    StepSeconds(1.0f);
    // One second is 60 frames, so the start lies 60 frames back and the next-frame entry 59. No
    // half entry follows because scaled time stands still, while the 0.25 s realtime wait has run
    // out.
    EXPECT_EQ(r->trace, (std::vector<std::string>{"start@" + std::to_string(Time::frameCount() - 60),
                                                  "next@" + std::to_string(Time::frameCount() - 59), "real"}));
}

class AsyncThing : public AsyncOperation {
public:
    void Finish() { Complete(); }
};

TEST_F(RoutineTest, AwaitsAnAsyncOperation) {
    struct Waiter : Component {
        std::shared_ptr<AsyncThing> op = std::make_shared<AsyncThing>();
        bool resumed = false;
        Routine Run() {
            co_await op;
            resumed = true;
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    StepFrames(2);
    EXPECT_FALSE(w->resumed);
    w->op->Finish();
    // The flag is read only after a further frame, so the test does not depend on whether the
    // waiter resumes inside Finish.
    StepFrames(1);
    EXPECT_TRUE(w->resumed);
}

TEST_F(RoutineTest, InvokeRepeatCancelAndByName) {
    struct Caller : Component {
        int once = 0, rep = 0, named = 0;
        // Registered on waking, so that an Invoke given just this name and no callable finds
        // something to run.
        void Awake() override { RegisterHandler("Named", [this] { ++named; }); }
    };
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("Once", 0.5f, [c] { ++c->once; });
    c->InvokeRepeating("Rep", 0.0f, 0.25f, [c] { ++c->rep; });
    c->Invoke("Named", 0.1f);
    EXPECT_TRUE(c->IsInvoking("Once"));
    StepSeconds(1.0f);
    EXPECT_EQ(c->once, 1);
    EXPECT_FALSE(c->IsInvoking("Once"));
    EXPECT_EQ(c->named, 1);
    EXPECT_EQ(c->rep, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0: waits land on the frame they name
    c->CancelInvoke("Rep");
    StepSeconds(1.0f);
    // Left running, the repeat would have added four calls in this second, making nine.
    EXPECT_EQ(c->rep, 5);
    // Without a name the query covers every pending call: the two single ones have fired and the
    // repeat is cancelled.
    EXPECT_FALSE(c->IsInvoking());

    c->Invoke("Unknown", 0.0f);
    StepFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown"));
}

}  // namespace
