/*
 * Builds sequences that play tweens, pauses and callbacks on one shared timeline, and checks when
 * each part runs and where it leaves its target. Traced and Mark log events with their frame
 * number into one trace, so a single comparison covers both order and timing. Frames last 1/60 s
 * unless a test sets a longer fixed step, so 0.5 s ends on frame 30. The later tests cover loops,
 * nesting, control through a child's target and a target destroyed midway.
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
using tween::Sequence;
using tween::Tween;

namespace {

class SequenceTest : public testsupport::EngineTest {
protected:
    Transform* NewTransform(const char* name = "mover") { return GameObject::Create(name)->transform(); }

    // Logs "<name>:<event>@<frame>" for the start and end of a tween.
    Tween Traced(Tween t, const std::string& name) {
        // The handle comes in by value, but the callbacks land on the tween itself, which is why
        // Traced(s, "S") works below with its result unused. They hold this, so they must not run
        // after the fixture is gone.
        t.OnStart([this, name] { Note(name + ":start"); }).OnComplete([this, name] { Note(name + ":end"); });
        return t;
    }
    void Note(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::frameCount())); }
    tween::Callback Mark(const std::string& name) {
        return [this, name] { Note(name); };
    }

    std::vector<std::string> trace;
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksKeepTheirPlaces) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Sequence s = tween::DOSequence();
    // D is placed at 0.25 and its own delay counts inside the sequence, so it moves b from 0.5 on,
    // after B has finished with it.
    s.Append(Traced(tween::DOMoveX(a, 1.0f, 0.5f), "A"))         // 0 .. 0.5
        .Join(Traced(tween::DOMoveY(b, 1.0f, 0.25f), "B"))       // 0 .. 0.25
        .AppendCallback(Mark("cb"))                              // 0.5
        .Append(Traced(tween::DOMoveX(a, 2.0f, 0.5f), "C"))      // 0.5 .. 1.0
        .Insert(0.25f, Traced(tween::DOMoveY(b, 3.0f, 0.5f).SetDelay(0.25f), "D"))  // 0.5 .. 1.0
        .AppendInterval(0.5f)                                    // ends at 1.5
        .InsertCallback(0.0f, Mark("first"));
    Traced(s, "S");
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    StepFrames(100);
    // Events at the same time run in the order they were added: frame 30 gives A's end, the
    // callback, then the starts of C and D. That is also why "first", though placed at 0, comes
    // after A and B have started.
    EXPECT_EQ(trace, (std::vector<std::string>{"S:start@1", "A:start@1", "B:start@1", "first@1", "B:end@15",
                                               "A:end@30", "cb@30", "C:start@30", "D:start@30", "C:end@60",
                                               "D:end@60", "S:end@90"}));
    EXPECT_EQ(a->position().x, 2.0f);
    EXPECT_EQ(b->position().y, 3.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OvershootGoesToWhatFollows) {
    // The frame spends 0.1 s on the first tween, and the other 0.15 s must go to the second within
    // the same frame.
    Time::SetFixedDeltaTime(0.25f);
    Transform* t = NewTransform();
    Sequence s = tween::DOSequence();
    s.Append(tween::DOMoveX(t, 1.0f, 0.1f).SetEase(Ease::Linear))
        .Append(tween::DOMoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear));
    StepFrames(1);
    EXPECT_EQ(t->position().x, 1.0f);
    EXPECT_NEAR(t->position().y, 0.15f, 1e-5f);
}

TEST_F(SequenceTest, OneLongFrameFiresEveryCallbackOnceInOrder) {
    // One frame is longer than the whole 0.3 s timeline, so everything is logged on frame 1. The
    // two extra frames would show a callback that ran twice.
    Time::SetFixedDeltaTime(5.0f);
    Transform* t = NewTransform();
    Sequence s = tween::DOSequence();
    s.AppendCallback(Mark("0"))
        .Append(Traced(tween::DOMoveX(t, 1.0f, 0.1f), "A"))
        .AppendCallback(Mark("1"))
        .Append(Traced(tween::DOMoveX(t, 2.0f, 0.0f), "Z"))  // zero length inside a sequence
        .AppendCallback(Mark("2"))
        .Append(Traced(tween::DOMoveX(t, 3.0f, 0.2f), "B"));
    s.OnComplete(Mark("done"));
    StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"0@1", "A:start@1", "A:end@1", "1@1", "Z:start@1", "Z:end@1", "2@1",
                                               "B:start@1", "B:end@1", "done@1"}));
    EXPECT_EQ(t->position().x, 3.0f);

    // An empty sequence completes on its first update.
    int done = 0;
    tween::DOSequence().OnComplete([&] { ++done; });
    StepFrames(2);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, LoopingSequencesRewindOrPlayBack) {
    // A pass takes 1 s. At 1.25 s Restart is 0.25 s into the timeline, where x is 0.5, while Yoyo
    // is at 1 - 0.25 = 0.75 s of it, where x is 1.5.
    struct Case {
        LoopType type;
        float at1_25, at1_75, atEnd;  // x after 1.25 s, 1.75 s and at the end of two loops
    } cases[] = {
        {LoopType::Restart, 0.5f, 1.5f, 2.0f},  // second pass starts from the first start value
        {LoopType::Yoyo, 1.5f, 0.5f, 0.0f},     // second pass plays the timeline backwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        World::Reset();
        trace.clear();
        Transform* t = NewTransform();
        int childEnds = 0, steps = 0, ends = 0;
        Sequence s = tween::DOSequence();
        s.Append(tween::DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++childEnds; }))
            .Append(tween::DOMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { trace.push_back("cb"); });
        s.SetLoops(2, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++ends; });
        StepFrames(75);
        EXPECT_NEAR(t->position().x, c.at1_25, 1e-4f);
        StepFrames(30);
        EXPECT_NEAR(t->position().x, c.at1_75, 1e-4f);
        StepFrames(15);
        EXPECT_EQ(t->position().x, c.atEnd);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(ends, 1);
        // Children and callbacks fire once per forward pass.
        EXPECT_EQ(childEnds, c.type == LoopType::Restart ? 2 : 1);
        EXPECT_EQ(trace.size(), c.type == LoopType::Restart ? 2u : 1u);
    }
}

TEST_F(SequenceTest, NestedSequencesAndInfiniteLoops) {
    Transform* t = NewTransform();
    Sequence inner = tween::DOSequence();
    inner.Append(tween::DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tween::DOMoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear));
    inner.SetLoops(2);
    Sequence outer = tween::DOSequence();
    outer.AppendInterval(0.5f).Append(inner).Append(Traced(tween::DOMoveY(t, 1.0f, 0.5f), "after"));
    outer.SetLoops(-1);  // inside: 0.5 s wait, 2 s of inner loops, 0.5 s after
    EXPECT_FLOAT_EQ(outer.Duration(false), 3.0f);
    // 1 s in: the 0.5 s wait, then the first half of an inner loop, which ends with x at 1.
    StepFrames(60);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    // Frame 105 is 1.75 s, or 1.25 s into the inner sequence: half way up in its second loop.
    StepFrames(45);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);  // second loop of the inner sequence
    StepFrames(45);
    EXPECT_EQ(trace, (std::vector<std::string>{"after:start@150"}));
    StepFrames(200);  // into the outer sequence's second pass
    // At frame 350 the trace holds a start on 150, an end on 180 and the second pass's start on
    // 330; its end would come on 360.
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_TRUE(outer.IsPlaying());
    EXPECT_EQ(outer.CompletedLoops(), 1);
}

TEST_F(SequenceTest, KillPauseAndCompleteReachSequencesThroughTheirChildren) {
    Transform* t = NewTransform();
    int childCallbacks = 0, seqKills = 0, seqEnds = 0;
    // Both children count into childCallbacks, the first when killed and the second when
    // completed, so one number shows which child callbacks get through when the sequence is killed
    // or completed.
    auto build = [&] {
        Sequence s = tween::DOSequence();
        s.Append(tween::DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).OnKill([&] { ++childCallbacks; }))
            .Append(tween::DOMoveX(t, 2.0f, 0.5f).OnComplete([&] { ++childCallbacks; }));
        s.OnKill([&] { ++seqKills; }).OnComplete([&] { ++seqEnds; });
        return s;
    };

    Sequence s = build();
    StepFrames(15);
    // The result counts the sequence once, not its two children.
    EXPECT_EQ(tween::Pause(t), 1);  // the sequence moves t through its child
    StepFrames(15);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(tween::Play(t), 1);
    EXPECT_EQ(tween::Kill(t), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(seqKills, 1);
    EXPECT_EQ(childCallbacks, 0);  // children die silently with their sequence

    Sequence c = build();
    StepFrames(10);
    // Complete jumps to the end of the timeline, and the finished sequence is then killed, which
    // takes seqKills from 1 to 2. The first child's OnKill stays silent here too.
    c.Complete();
    EXPECT_EQ(t->position().x, 2.0f);
    EXPECT_EQ(seqEnds, 1);
    EXPECT_EQ(seqKills, 2);
    EXPECT_EQ(childCallbacks, 1);  // the second child's OnComplete

    // A nested tween is driven by its sequence only.
    Tween child = tween::DOMoveY(t, 1.0f, 1.0f);
    Sequence holder = tween::DOSequence();
    holder.Append(child);
    child.Kill();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a sequence"));
    // After one frame the sequence is running and takes no more children: the Append below logs a
    // warning.
    StepFrames(1);
    holder.Append(tween::DOMoveY(t, 2.0f, 1.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already started"));
}

TEST_F(SequenceTest, ChildWhoseTargetDiesIsSkipped) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Sequence s = tween::DOSequence();
    s.Append(tween::DOMoveX(a, 1.0f, 0.5f)).Append(tween::DOMoveX(b, 1.0f, 0.5f));
    int ends = 0;
    s.OnComplete([&] { ++ends; });
    StepFrames(10);
    DestroyImmediate(a->gameObject());
    // Frame 60 is the end of the full timeline: b has had its 0.5 s although a died during its
    // own.
    StepFrames(50);
    EXPECT_EQ(b->position().x, 1.0f);
    EXPECT_EQ(ends, 1);
}

}  // namespace
