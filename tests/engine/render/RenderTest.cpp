/*
 * Checks particle systems, sprite bounds, line and trail points and camera mapping through their
 * public state, without drawing anything. Each test builds objects in the engine's world, steps
 * frames where time matters, then compares the result with numbers worked out by hand. The
 * particle tests share one helper for a silent, non-looping system and cover how it ends, what
 * stopping does to live particles and how commands spread down a tree. Expected frame counts rest
 * on a step of one sixtieth of a second, and the camera numbers on a 1080 by 1920 screen.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemStopAction;
using engine::Vector3;

class RenderTest : public testsupport::EngineTest {
protected:
    // A one-second burst that does not loop; nothing plays until asked.
    ParticleSystem* MakeBurst(float rate, float lifetime, ParticleSystemStopAction action = ParticleSystemStopAction::None) {
        // The settings must be in place before EndConstruction, since a system with playOnAwake
        // left on is already playing once that call returns.
        engine::World::BeginConstruction();
        GameObject* g = GameObject::Create("Explosion");
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->main.duration = 1.0f;
        ps->main.loop = false;
        ps->main.startLifetime = lifetime;
        ps->main.playOnAwake = false;
        ps->main.stopAction = action;
        ps->emission.rateOverTime = rate;
        engine::World::EndConstruction();
        return ps;
    }
};

TEST_F(RenderTest, NonLoopingSystemStopsAfterItsDurationAndLastParticle) {
    struct Case {
        float rate, lifetime;
        // The frame in which the system stops is not counted: 1 s is 60 steps, so 59 are counted,
        // and 1.5 s is 90 steps, so 89.
        int framesPlaying;  // isPlaying holds for exactly this many frames after Play
        // Rate times lifetime: 10 a second living 0.5 s gives 5 alive at once.
        int peakParticles;
    };
    const Case cases[] = {
        {0.0f, 0.5f, 59, 0},    // nothing emitted: stops when the duration ends
        {10.0f, 0.5f, 89, 5},   // the last particle, born at 1 s, dies at 1.5 s
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rate);
        // Each case starts from an empty world, so the previous case's system is not stepped along
        // with the new one.
        engine::World::Reset();
        ParticleSystem* ps = MakeBurst(k.rate, k.lifetime);
        StepFrames(1);
        ps->Play();
        int frames = 0, peak = 0;
        // The cap ends the loop with a failed count, rather than a hang, if the system never
        // stops.
        while (ps->isPlaying() && frames < 1000) {
            StepFrames(1);
            peak = std::max(peak, ps->particleCount());
            if (ps->isPlaying()) ++frames;
        }
        EXPECT_EQ(frames, k.framesPlaying);
        EXPECT_EQ(peak, k.peakParticles);
        EXPECT_TRUE(ps->isStopped());
    }
}

TEST_F(RenderTest, StopActionsRunWhenTheSystemFinishes) {
    ParticleSystem* destroyed = MakeBurst(0.0f, 1.0f, ParticleSystemStopAction::Destroy);
    ParticleSystem* disabled = MakeBurst(0.0f, 1.0f, ParticleSystemStopAction::Disable);
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle. The disabled object stays alive, so a plain pointer is enough for it.
    engine::Ref<GameObject> gone = destroyed->gameObject();
    GameObject* hidden = disabled->gameObject();
    destroyed->Play();
    disabled->Play();
    StepSeconds(0.5f);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(hidden->activeSelf());
    // 1.1 s in all, just past the 1 s duration; with a rate of 0 there are no particles to wait
    // for.
    StepSeconds(0.6f);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(RenderTest, StopKeepsLiveParticlesUnlessCleared) {
    ParticleSystem* ps = MakeBurst(0.0f, 0.5f);
    // Looping rules out the duration as the cause, so only the Stop call can end this system.
    ps->main.loop = true;
    ps->Play();
    ps->Emit(3);
    ps->Stop();
    // Stopping ends emission at once, but the system counts as playing until its last live
    // particle dies, here 0.5 s later.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    StepSeconds(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    ps->Emit(3);
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());

    ps->main.maxParticles = 4;
    // Emit works on a stopped system too, and fills only up to maxParticles: 10 asked for, 4 made.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(RenderTest, PlayWithChildrenAndPlayOnAwake) {
    engine::World::BeginConstruction();
    GameObject* root = GameObject::Create("Boss");
    auto* parent = root->AddComponent<ParticleSystem>();
    parent->main.playOnAwake = false;
    GameObject* child = GameObject::Create("Sparks", root->transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->main.playOnAwake = false;
    GameObject* auto_ = GameObject::Create("Smoke", root->transform());
    auto* smoke = auto_->AddComponent<ParticleSystem>();
    engine::World::EndConstruction();
    EXPECT_TRUE(smoke->isPlaying());  // playOnAwake
    EXPECT_FALSE(sparks->isPlaying());

    parent->Play();
    EXPECT_TRUE(sparks->isPlaying());
    parent->Pause();
    EXPECT_TRUE(sparks->isPaused());
    parent->Stop();
    EXPECT_FALSE(sparks->isPlaying());

    auto_->SetActive(false);
    auto_->SetActive(true);
    // One start at EndConstruction and one on being activated again; the parent's Play in between
    // found it already playing and added none.
    EXPECT_EQ(smoke->playCount(), 2);
}

// A system that finishes while its tree is stopped may start another tree from its stop
// callback; the outer walk still reaches the systems after it.
TEST_F(RenderTest, StoppingATreeReachesEverySystemWhenACallbackPlaysAnotherTree) {
    engine::World::BeginConstruction();
    GameObject* root = GameObject::Create("Volley");
    root->AddComponent<ParticleSystem>()->main.playOnAwake = false;
    GameObject* first = GameObject::Create("First", root->transform());
    auto* firstPs = first->AddComponent<ParticleSystem>();
    firstPs->main.stopAction = ParticleSystemStopAction::Callback;
    GameObject* last = GameObject::Create("Last", root->transform());
    auto* lastPs = last->AddComponent<ParticleSystem>();
    GameObject* other = GameObject::Create("Other");
    auto* otherPs = other->AddComponent<ParticleSystem>();
    otherPs->main.playOnAwake = false;
    GameObject* otherChild = GameObject::Create("OtherChild", other->transform());
    auto* otherChildPs = otherChild->AddComponent<ParticleSystem>();
    otherChildPs->main.playOnAwake = false;
    // The handler sits on a separate component of the same object, and starts a second tree walk
    // while the first is still under way.
    first->AddComponent<engine::Component>()->RegisterHandler("OnParticleSystemStopped", [otherPs] { otherPs->Play(); });
    engine::World::EndConstruction();
    ASSERT_TRUE(firstPs->isPlaying());
    ASSERT_TRUE(lastPs->isPlaying());

    // No frame has been stepped, so no particle is alive and the first child finishes inside this
    // call, running its callback before the walk gets to the last one. The root itself was not
    // playing, yet its Stop still reaches the children.
    root->GetComponent<ParticleSystem>()->Stop();
    EXPECT_TRUE(otherPs->isPlaying());
    EXPECT_TRUE(otherChildPs->isPlaying());
    EXPECT_FALSE(firstPs->isPlaying());
    EXPECT_FALSE(lastPs->isPlaying()) << "the system after the one whose callback played another tree";
}

TEST_F(RenderTest, SpriteBoundsFollowPivotScaleAndFlip) {
    engine::Sprites::Register("Sprites/Ship", {"", {2.0f, 1.0f}, {0.5f, 0.0f}});
    GameObject* g = GameObject::Create("Ship");
    g->transform()->SetPosition({1.0f, 2.0f, 0.0f});
    g->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprites::Load("Sprites/Ship");
    ASSERT_TRUE(sr->sprite);
    EXPECT_EQ(sr->sprite->name, "Ship");
    auto b = sr->bounds();
    // A 2 by 1 sprite at scale 2 is 4 by 2. With the pivot at the middle of the bottom edge,
    // placed at (1, 2), it spans x from -1 to 3 and y from 2 to 4.
    EXPECT_EQ(b.min(), Vector3(-1.0f, 2.0f, 0.0f));
    EXPECT_EQ(b.max(), Vector3(3.0f, 4.0f, 0.0f));
    sr->flipY = true;  // mirrored about the pivot at the bottom edge
    EXPECT_EQ(sr->bounds().min(), Vector3(-1.0f, 0.0f, 0.0f));

    EXPECT_FALSE(engine::Sprites::Load("Sprites/Missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sprites/Missing"));
}

TEST_F(RenderTest, LineAndTrailKeepTheirPoints) {
    GameObject* g = GameObject::Create("Beam");
    auto* line = g->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0.0f, 5.0f, 0.0f});
    // With two points the valid indices are 0 and 1, so this one is logged and dropped. Point 0
    // stays at the origin, which makes the bounds 5 tall.
    line->SetPosition(2, {9.0f, 9.0f, 0.0f});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of bounds"));
    EXPECT_EQ(line->GetPosition(1), Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(line->bounds().size, Vector3(0.0f, 5.0f, 0.0f));

    auto* trail = g->AddComponent<engine::TrailRenderer>();
    trail->time = 0.5f;
    // One point is added per moving frame, and 20 frames last about 0.33 s, less than the trail's
    // 0.5 s, so none has aged out yet.
    for (int i = 0; i < 20; ++i) {
        g->transform()->Translate({0.0f, 0.2f, 0.0f});
        StepFrames(1);
    }
    EXPECT_EQ(trail->positionCount(), 20);
    StepSeconds(1.0f);  // standing still: the old points age out
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderTest, CameraMapsScreenAndWorldBothWays) {
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform()->SetPosition({2.0f, 1.0f, -10.0f});
    auto* cam = g->AddComponent<engine::Camera>();
    // An untagged second camera shows that main() goes by the tag; at the end it must not step in
    // for the inactive one either.
    GameObject::Create("Other")->AddComponent<engine::Camera>();
    ASSERT_EQ(engine::Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);

    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // The view reaches 6.4 units above and below its centre, so half its width is 6.4 * 1080 /
    // 1920 = 3.6. Screen z is the distance from the camera: 10 in front of z = -10 lands on z = 0.
    const float halfW = 6.4f * 1080.0f / 1920.0f;
    const Case cases[] = {
        {{540.0f, 960.0f, 10.0f}, {2.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, 10.0f}, {2.0f - halfW, 1.0f - 6.4f, 0.0f}},
        {{1080.0f, 1920.0f, 10.0f}, {2.0f + halfW, 1.0f + 6.4f, 0.0f}},
    };
    for (const Case& k : cases) {
        Vector3 w = cam->ScreenToWorldPoint(k.screen);
        EXPECT_NEAR(w.x, k.world.x, 1e-4f);
        EXPECT_NEAR(w.y, k.world.y, 1e-4f);
        EXPECT_NEAR(w.z, k.world.z, 1e-4f);
        Vector3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, k.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, k.screen.y, 1e-2f);
        EXPECT_NEAR(back.z, k.screen.z, 1e-4f);
    }
    Vector3 top = cam->ViewportToWorldPoint({0.5f, 1.0f, 0.0f});
    EXPECT_NEAR(top.y, 7.4f, 1e-5f);

    engine::Screen::SetResolution(1536, 2048);  // a tablet: wider view, same height
    // The aspect is now 1536 / 2048 = 0.75, which puts the right edge at 2 + 4.8 = 6.8.
    EXPECT_NEAR(cam->ScreenToWorldPoint({1536.0f, 0.0f, 0.0f}).x, 2.0f + 6.4f * 0.75f, 1e-4f);
    g->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
