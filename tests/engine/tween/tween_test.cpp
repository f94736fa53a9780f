/*
 * Exercises single tweens: how they bring a value to its end, loop, pause, restart and die, and
 * which callbacks run on the way. A typical test starts a tween, hangs a Counts on it, steps
 * frames of 1/60 s and then compares position, handle state and callback totals. Handles can still
 * be asked for IsActive after their tween has ended. Unless auto-kill is turned off, a finished
 * tween is killed right after OnComplete, so both callbacks are expected together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tweening.h"
#include "support/EngineTest.h"

using namespace engine;
using tween::Ease;
using tween::LoopType;
using tween::Tween;

namespace {

// Counts every callback of one tween.
struct Counts {
    int start = 0, update = 0, step = 0, complete = 0, kill = 0;
    std::vector<std::string> order;

    // Fills all five callback slots and returns the handle for more chaining. The lambdas hold a
    // pointer to this object, so it must stay in place for as long as the tween may call them.
    // Setting a slot again later replaces the one from here, which some tests below rely on.
    // Updates are counted but kept out of the order list.
    Tween& Watch(Tween& t) {
        t.OnStart([this] { ++start; order.push_back("start"); })
            .OnUpdate([this] { ++update; })
            .OnStepComplete([this] { ++step; order.push_back("step"); })
            .OnComplete([this] { ++complete; order.push_back("complete"); })
            .OnKill([this] { ++kill; order.push_back("kill"); });
        return t;
    }
};

class TweenTest : public testsupport::EngineTest {
protected:
    Transform* NewTransform(const char* name = "mover") { return GameObject::Create(name)->transform(); }
};

TEST_F(TweenTest, MoveReachesExactEndOnTheFrameItNames) {
    Transform* t = NewTransform();
    const Vector3 end{3.3f, -1.7f, 0.25f};
    Tween tw = tween::DOMove(t, end, 1.0f).SetEase(Ease::Linear);
    StepFrames(1);  // the first frame's time counts
    EXPECT_NEAR(t->position().x, 3.3f / 60.0f, 1e-5f);
    // 59 of the 60 frames: the tween must neither end early nor snap to its end before time.
    StepFrames(58);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_NE(t->position(), end);
    StepFrames(1);
    EXPECT_EQ(t->position(), end);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, PerAxisTweensOnOneTransformCombine) {
    Transform* t = NewTransform();
    t->SetLocalPosition({0.0f, 0.0f, 7.0f});
    tween::DOLocalMoveX(t, 2.0f, 0.5f);
    tween::DOLocalMoveY(t, -3.0f, 1.0f);
    StepFrames(60);
    // Each tween writes its own axis alone: x stays at 2 after its tween ended on frame 30, and z
    // keeps the 7 that neither touches.
    EXPECT_EQ(t->localPosition(), Vector3(2.0f, -3.0f, 7.0f));
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndOvershootCarries) {
    // midFrames counts from the start, with 30 frames to a loop. Incremental has done 2.5 loops
    // after 75 frames: two whole changes of 1 plus half of the third, so x is 2.5.
    struct Case {
        LoopType type;
        int loops;
        int midFrames;
        float midX;
        float endX;
    } cases[] = {
        {LoopType::Restart, 3, 45, 0.5f, 1.0f},      // 1.5 loops in: half way through the second
        {LoopType::Yoyo, 2, 45, 0.5f, 0.0f},         // on the way back
        {LoopType::Yoyo, 3, 75, 0.5f, 1.0f},         // third loop runs forwards again
        {LoopType::Incremental, 3, 75, 2.5f, 3.0f},  // each loop adds the change again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        World::Reset();
        Transform* t = NewTransform();
        Counts n;
        Tween tw = tween::DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        n.Watch(tw);
        StepFrames(c.midFrames);
        EXPECT_NEAR(t->position().x, c.midX, 1e-4f);
        // Whole-number division: 45 / 30 is 1 finished loop, 75 / 30 is 2.
        EXPECT_EQ(tw.CompletedLoops(), c.midFrames / 30);
        StepFrames(c.loops * 30 - c.midFrames);
        EXPECT_EQ(t->position().x, c.endX);
        EXPECT_EQ(n.step, c.loops);
        EXPECT_EQ(n.complete, 1);
        EXPECT_FALSE(tw.IsActive());
    }

    // One long frame crosses several loops: the time left over carries into the next loop.
    World::Reset();
    Time::SetFixedDeltaTime(0.25f);
    Transform* t = NewTransform();
    Counts n;
    Tween tw = tween::DOMoveX(t, 1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(5, LoopType::Incremental);
    n.Watch(tw);
    StepFrames(1);
    // 0.25 s is 2.5 loops of 0.1 s, so two steps fire and x is 2.5. The second frame brings the
    // total to 0.5 s, exactly five loops.
    EXPECT_NEAR(t->position().x, 2.5f, 1e-4f);
    EXPECT_EQ(n.step, 2);
    StepFrames(1);
    EXPECT_EQ(t->position().x, 5.0f);
    EXPECT_EQ(n.step, 5);
    EXPECT_EQ(n.complete, 1);
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    Transform* t = NewTransform();
    Counts n;
    Tween tw = tween::DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    n.Watch(tw);
    StepFrames(315);  // 10.5 loops
    EXPECT_TRUE(tw.IsPlaying());
    EXPECT_EQ(n.step, 10);
    EXPECT_EQ(n.complete, 0);
    // Ten loops are done and the eleventh runs forwards again, so half way means 0.5 on the way
    // up.
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(tw.Duration(), std::numeric_limits<float>::infinity());
    tw.Kill();
    EXPECT_EQ(n.kill, 1);
    EXPECT_EQ(n.complete, 0);
}

TEST_F(TweenTest, CallbacksFireExactlyOnceInOrder) {
    Transform* t = NewTransform();
    Counts n;
    Tween tw = tween::DOMoveX(t, 1.0f, 0.5f).SetLoops(2);
    n.Watch(tw);
    // Twice as long as needed: the update count stops at 60 and nothing fires again after the
    // kill.
    StepFrames(120);
    EXPECT_EQ(n.start, 1);
    EXPECT_EQ(n.update, 60);
    EXPECT_EQ(n.order, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
}

TEST_F(TweenTest, KillAndCompleteDiffer) {
    struct Case {
        const char* name;
        void (*act)(Tween&, Transform*);
        bool atEnd;
        int complete;
    } cases[] = {
        {"Kill", [](Tween& tw, Transform*) { tw.Kill(); }, false, 0},
        {"Kill(true)", [](Tween& tw, Transform*) { tw.Kill(true); }, true, 1},
        {"Complete", [](Tween& tw, Transform*) { tw.Complete(); }, true, 1},
        {"Kill by target", [](Tween&, Transform* t) { EXPECT_EQ(tween::Kill(t), 1); }, false, 0},
        {"Complete by target", [](Tween&, Transform* t) { EXPECT_EQ(tween::Complete(t), 1); }, true, 1},
        {"Kill by id", [](Tween&, Transform*) { EXPECT_EQ(tween::KillById("mover"), 1); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        Transform* t = NewTransform();
        Counts n;
        // Three loops of 1 s, stopped half way through the first. Completing ends all three at
        // once and leaves x at 1, while killing leaves it at 0.5.
        Tween tw = tween::DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3).SetId("mover");
        n.Watch(tw);
        StepFrames(30);
        c.act(tw, t);
        const float x = t->position().x;
        EXPECT_EQ(x, c.atEnd ? 1.0f : 0.5f);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_EQ(n.complete, c.complete);
        EXPECT_EQ(n.kill, 1);
        StepFrames(10);
        EXPECT_EQ(t->position().x, x);
        EXPECT_EQ(n.kill, 1);
    }
}

TEST_F(TweenTest, PauseAndPlayByTargetAndId) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    // Ids may be numbers or strings and work beside the target: a is paused through its transform
    // and resumed through its id.
    Tween ta = tween::DOMoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear).SetId(7);
    tween::DOMoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear).SetId("boss");
    StepFrames(15);
    EXPECT_EQ(tween::Pause(a), 1);
    EXPECT_EQ(tween::PauseById("boss"), 1);
    EXPECT_FALSE(ta.IsPlaying());
    EXPECT_TRUE(tween::IsTweening(a));  // paused tweens still count
    EXPECT_EQ(tween::PlayingCount(), 0);
    StepFrames(20);
    EXPECT_NEAR(a->position().x, 0.25f, 1e-4f);
    EXPECT_NEAR(b->position().x, 0.25f, 1e-4f);
    EXPECT_EQ(tween::PlayById(7), 1);
    EXPECT_EQ(tween::PlayById(8), 0);
    StepFrames(15);
    EXPECT_NEAR(a->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(b->position().x, 0.25f, 1e-4f);
    EXPECT_EQ(tween::Play(b), 1);
    // b needs 45 more frames from 0.25. a has 30 left and is done before that, so nothing is
    // active at the end.
    StepFrames(45);
    EXPECT_EQ(b->position().x, 1.0f);
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TimeScaleChangesMidTweenAndUnscaledUpdate) {
    Transform* t = NewTransform();
    Tween tw = tween::DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    StepFrames(30);
    // A new scale leaves the 0.5 already covered alone. 30 frames at half speed add 0.25; then 15
    // at double speed could add 0.5 where 0.25 is missing, and x stops at exactly 1.
    tw.SetTimeScale(0.5f);
    StepFrames(30);
    EXPECT_NEAR(t->position().x, 0.75f, 1e-4f);
    tw.SetTimeScale(2.0f);
    StepFrames(15);
    EXPECT_EQ(t->position().x, 1.0f);

    // The world's time scale stops ordinary tweens; SetUpdate(true) ones keep going.
    Transform* scaled = NewTransform("scaled");
    Transform* unscaled = NewTransform("unscaled");
    tween::DOMoveX(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    tween::DOMoveX(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    StepFrames(30);
    EXPECT_EQ(scaled->position().x, 0.0f);
    EXPECT_NEAR(unscaled->position().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, SpeedBasedRelativeAndDelay) {
    Transform* t = NewTransform();
    // With SetSpeedBased the 5.0 is a speed, not a time. The length then depends on where the
    // object starts, so Duration is read after the first frame.
    Tween tw = tween::DOMove(t, {3.0f, 4.0f, 0.0f}, 5.0f).SetSpeedBased().SetEase(Ease::Linear);
    StepFrames(1);
    EXPECT_NEAR(tw.Duration(), 1.0f, 1e-6f);  // 5 units at 5 units per second
    StepFrames(59);
    EXPECT_EQ(t->position(), Vector3(3.0f, 4.0f, 0.0f));

    // Relative: measured from where the object is when the tween starts, after its delay.
    Counts n;
    Tween rel = tween::DOMoveX(t, 1.0f, 0.5f).SetRelative().SetDelay(0.5f);
    n.Watch(rel);
    StepFrames(10);
    // Moved during the delay, so the tween must add its 1 to this 10 and end at 11. Had it read x
    // when it was made, it would end at 4.
    t->SetPosition({10.0f, 0.0f, 0.0f});
    StepFrames(19);
    EXPECT_EQ(n.start, 0);
    StepFrames(1);
    EXPECT_EQ(n.start, 1);
    StepFrames(30);
    EXPECT_EQ(t->position().x, 11.0f);
    EXPECT_EQ(n.complete, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesOnFirstUpdate) {
    Transform* t = NewTransform();
    Counts n;
    Tween tw = tween::DOMoveX(t, 4.0f, 0.0f);
    n.Watch(tw);
    int calls = 0, calledOnFrame = -1;
    tween::DelayedCall(0.0f, [&] { ++calls; });
    tween::DelayedCall(0.5f, [&] { calledOnFrame = Time::frameCount(); });
    // Even a tween of no length waits for an update: making it moves nothing.
    EXPECT_EQ(t->position().x, 0.0f);
    StepFrames(1);
    EXPECT_EQ(t->position().x, 4.0f);
    EXPECT_EQ(n.order, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_EQ(calls, 1);
    StepFrames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOnFrame, 30);
}

class Holder : public Component {};

TEST_F(TweenTest, DestroyedTargetDiesSilently) {
    Transform* t = NewTransform();
    Counts n;
    Tween tw = tween::DOMoveX(t, 1.0f, 1.0f);
    n.Watch(tw);
    // A value tween tied to a component by SetTarget.
    auto* holder = GameObject::Create("holder")->AddComponent<Holder>();
    float value = 0.0f;
    Counts m;
    // To reads and writes through these lambdas, which refer to the local value. SetTarget is what
    // ties the tween's life to an object.
    Tween tv = tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(holder);
    m.Watch(tv);
    StepFrames(10);
    DestroyImmediate(t->gameObject());
    Destroy(holder->gameObject());  // at the end of this frame: the tween runs this frame still
    StepFrames(1);
    const float seen = value;
    StepFrames(60);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(tv.IsActive());
    EXPECT_EQ(value, seen);
    EXPECT_EQ(n.complete + n.kill + m.complete + m.kill, 0);
    // Destroyed from inside its own callback: the rest of its callbacks never come.
    Transform* u = NewTransform("self");
    Counts k;
    // With no length, the tween's whole life would fit in one frame. The OnUpdate set below takes
    // the place of the counting one, and once it destroys the target, the step, complete and kill
    // that would follow are dropped.
    Tween tu = tween::DOMoveX(u, 1.0f, 0.0f);
    k.Watch(tu).OnUpdate([u] { DestroyImmediate(u->gameObject()); });
    StepFrames(1);
    EXPECT_EQ(k.step + k.complete + k.kill, 0);
    EXPECT_FALSE(tu.IsActive());

    // Stale handles are harmless.
    tw.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] { FAIL(); });
    // On a live tween this would run OnComplete, and with it FAIL. The tween is gone, and Restart
    // can't bring it back either.
    tw.Kill(true);
    tw.Restart();
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensMadeAndKilledInCallbacks) {
    Transform* t = NewTransform();
    // A chase: each leg starts the next from its OnComplete, as enemy movers do.
    int legs = 0;
    Tween current;
    // Captures itself by reference, so it has to outlive the tweens that call it. The fourth call
    // finds legs at 4 and ends the chain.
    std::function<void()> next = [&] {
        if (++legs > 3) return;
        current = tween::DOMoveX(t, static_cast<float>(legs), 0.25f).SetEase(Ease::Linear).OnComplete(next);
    };
    next();
    // 15 frames finish the first leg. Its OnComplete has already made the second, so legs is 2
    // while x still stands at 1.
    StepFrames(15);
    EXPECT_EQ(legs, 2);  // the second leg starts on the next frame
    EXPECT_EQ(t->position().x, 1.0f);
    StepFrames(15);
    EXPECT_EQ(t->position().x, 2.0f);
    StepFrames(15);
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_FALSE(current.IsActive());

    // Killing every tween of the transform from inside one of them, and making one in OnKill.
    Counts a, b;
    Tween ta = tween::DOMoveY(t, 5.0f, 1.0f);
    Tween tb = tween::DOScale(t, 2.0f, 1.0f);
    a.Watch(ta);
    b.Watch(tb);
    Tween late;
    // Takes the place of the counting OnUpdate. ta was made first and runs first, so it kills
    // itself and tb in the middle of the frame's updates.
    ta.OnUpdate([&] { tween::Kill(t); });
    // This replaces the OnKill that Watch set, so it has to count the kill itself.
    tb.OnKill([&] {
        ++b.kill;
        // Made on the same transform while Kill(t) is at work: that call must not sweep it up, and
        // it runs on the next frame.
        late = tween::DOMoveX(t, -1.0f, 0.0f);
    });
    StepFrames(1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(a.kill + b.kill, 2);
    EXPECT_EQ(b.update, 0);  // killed before its turn this frame
    EXPECT_TRUE(late.IsActive());
    StepFrames(1);
    EXPECT_EQ(t->position().x, -1.0f);
}

TEST_F(TweenTest, RestartAndAutoKillOff) {
    Transform* t = NewTransform();
    Counts n;
    // Without auto-kill a finished tween stays active, and OnKill waits for the explicit Kill at
    // the end.
    Tween tw = tween::DOMoveX(t, 1.0f, 0.5f).SetAutoKill(false);
    n.Watch(tw);
    StepFrames(30);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_EQ(n.kill, 0);
    // Puts x back to its start value at once, with no frame in between. The second run fires
    // OnStart and OnComplete again.
    tw.Restart();
    EXPECT_EQ(t->position().x, 0.0f);
    StepFrames(30);
    EXPECT_EQ(t->position().x, 1.0f);
    EXPECT_EQ(n.start, 2);
    EXPECT_EQ(n.complete, 2);
    tw.Kill();
    EXPECT_EQ(n.kill, 1);
}

TEST_F(TweenTest, RotationsTakeTheirModeWay) {
    Transform* t = NewTransform();
    t->SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    // From 10 to -440 is a turn of -450 degrees, more than once round. The end reads as -440 + 720
    // = 280.
    tween::DOLocalRotate(t, {0.0f, 0.0f, -440.0f}, 1.0f, tween::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    StepFrames(30);
    EXPECT_NEAR(t->localEulerAngles().z, 145.0f, 0.05f);  // 10 - 225
    StepFrames(30);
    EXPECT_NEAR(t->localEulerAngles().z, 280.0f, 0.05f);

    Transform* f = NewTransform("fast");
    f->SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    tween::DOLocalRotate(f, {0.0f, 0.0f, 350.0f}, 1.0f).SetEase(Ease::Linear);  // the short way, through 0
    StepFrames(30);
    // 10 to 350 is -20 degrees the short way, so half of it is 0; the long way would be at 180.
    // DeltaAngle accepts 359.99 as close to 0.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, f->localEulerAngles().z), 0.0f, 0.05f);
    StepFrames(30);
    EXPECT_NEAR(f->localEulerAngles().z, 350.0f, 0.05f);
}

// A plain struct, not a component: having color() and SetColor() is enough for DOColor and DOFade.
// They are given its address, so it must outlive their tweens.
struct Swatch {
    Color c = Color::white();
    Color color() const { return c; }
    void SetColor(const Color& v) { c = v; }
};

// The same pair on a component. SetColor takes its argument by value here and by reference in
// Swatch, and both forms must be accepted.
class SwatchComponent : public Component {
public:
    Color c = Color::white();
    Color color() const { return c; }
    void SetColor(Color v) { c = v; }
};

TEST_F(TweenTest, ColourAndFadeOnAnythingWithAColour) {
    Swatch s;
    tween::DOColor(&s, Color{0.0f, 0.5f, 1.0f, 0.0f}, 0.5f);
    Swatch fade;
    fade.c = Color::red();
    tween::DOFade(&fade, 0.0f, 0.5f).SetEase(Ease::Linear);
    StepFrames(15);
    // Fading changes alpha alone: red stays at 1 while alpha goes half way from 1 to 0.
    EXPECT_EQ(fade.c.r, 1.0f);
    EXPECT_NEAR(fade.c.a, 0.5f, 1e-4f);
    StepFrames(15);
    EXPECT_EQ(s.c, Color(0.0f, 0.5f, 1.0f, 0.0f));
    EXPECT_EQ(fade.c, Color(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(tween::Kill(&s), 0);

    // A component with a colour is also the tween's life line.
    auto* sc = GameObject::Create("sprite")->AddComponent<SwatchComponent>();
    Tween tw = tween::DOColor(sc, Color::black(), 1.0f);
    EXPECT_TRUE(tween::IsTweening(sc));
    StepFrames(5);
    DestroyImmediate(sc->gameObject());
    StepFrames(1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, BadInputIsRejectedWithAClearError) {
    Tween tw = tween::DOMove(nullptr, {1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DOMove needs a target"));
    Transform* t = NewTransform();
    Tween neg = tween::DOMoveX(t, 2.0f, -1.0f).SetTimeScale(-3.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "negative"));
    EXPECT_EQ(neg.timeScale(), 0.0f);
    // The negative scale was stored as 0, which would hold the tween still, so it is raised before
    // stepping. The negative length then acts like zero, and x reaches 2 on the first frame.
    neg.SetTimeScale(1.0f);
    StepFrames(1);
    EXPECT_EQ(t->position().x, 2.0f);
}

}  // namespace
