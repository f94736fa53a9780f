// The small components boss templates are made of, each on objects built here and run by the
// world's own frame loop and physics: the bounce and reflect shields, the tweens and fly-bys,
// and the attachments that move, show and clear objects together.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bosses/MGAttach.h"
#include "bosses/MGShield.h"
#include "bosses/MGTweens.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/LinearShot.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds single boss components on bare objects, steps the engine's frame loop and checks what
// they leave behind: velocities, positions, active flags, play counts. The fixture puts the game
// in the Playing state before each test, and the tests drive time with StepFrames, StepSeconds or
// StepUntil. Where a component must have its fields before it is enabled, its object is switched
// off, filled in and switched on again, so that order of calls matters. Tests that run a table
// destroy the objects of one case, or reset the engine, before the next.
class BossComponents : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameManager::state = GameManager::State::Playing;
        // A fixed seed gives the random draws the same sequence on every run, so a failure can be
        // repeated.
        engine::Random::InitState(99);
    }
};

// ---- shields ----

// A shield at height y with its particle graphic and impact effect, bouncing layer 8.
struct BounceShield {
    MGBounceShield* shield = nullptr;
    engine::ParticleSystem* graphic = nullptr;
    engine::ParticleSystem* impact = nullptr;
    explicit BounceShield(float y, float limit) {
        GameObject* g = GameObject::Create("BounceShield");
        g->transform()->SetPosition({0.0f, y, 0.0f});
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({3.0f, 0.4f});
        // Bounciness 1 without friction gives back the whole speed: a ball arriving at 8 would
        // leave at 8. A lower speed after the hit therefore comes from the shield component, not
        // from the collider.
        box->SetBounciness(1.0f);
        box->SetFriction(0.0f);
        graphic = GameObject::Create("Graphic", g->transform())->AddComponent<engine::ParticleSystem>();
        impact = GameObject::Create("Impact", g->transform())->AddComponent<engine::ParticleSystem>();
        // The shield is added while its object is off, so its enable step runs at the
        // SetActive(true) below, when graphic, effect, layer and limit are already in place.
        g->SetActive(false);
        shield = g->AddComponent<MGBounceShield>();
        shield->psShield = graphic;
        shield->psImpact = impact;
        // A layer mask holds one bit per layer: 1 << 8 is 256, the bit of layer 8. A ball on layer
        // 9 has bit 512 and does not match.
        shield->bounceLayer.value = 1 << 8;
        shield->pierceSpeedLimit = limit;
        g->SetActive(true);
    }
};

// No gravity and no friction, so the ball keeps exactly the velocity given here until it hits
// something.
engine::Rigidbody2D* Ball(Vector3 at, engine::Vector2 velocity, int layer) {
    GameObject* g = GameObject::Create("Ball");
    g->SetLayer(layer);
    g->transform()->SetPosition(at);
    auto* c = g->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.2f);
    c->SetFriction(0.0f);
    auto* body = g->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    body->SetVelocity(velocity);
    return body;
}

// Each case throws a ball at speed 8 from one unit beyond the shield and reads its velocity after
// the hit. In the first, -8 would rebound as +8 and the limit of 5 cuts that to 5; the second is
// its mirror image. The third ball is on a layer outside the mask, so neither the impact effect
// nor the graphic may react.
TEST_F(BossComponents, BounceShieldCapsTheReboundAndKnocksItsGraphicBack) {
    struct Case {
        const char* name;
        float shieldY, ballY, vy;
        int layer;
        float expectVy;  // after the bounce; 0: the shield did not react
    };
    const Case cases[] = {
        {"upper half: an upward rebound of 8 leaves at 5", 2.0f, 3.0f, -8.0f, 8, 5.0f},
        {"lower half: a downward rebound is capped the same way", -2.0f, -3.0f, 8.0f, 8, -5.0f},
        {"a layer that does not bounce", 2.0f, 3.0f, -8.0f, 9, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an engine without the previous shield and ball; the registration done in
        // SetUp is repeated after the reset.
        testsupport::ResetEngine();
        scenes::RegisterGame();
        BounceShield s(c.shieldY, 5.0f);
        const Vector3 rest = s.graphic->transform()->localPosition();
        s.impact->Stop();
        // The count is taken before the throw, so the later check compares with it: one play more
        // is the hit, however often the effect played while it was set up.
        const int plays = s.impact->playCount();
        engine::Rigidbody2D* ball = Ball({0.3f, c.ballY, 0.0f}, {1.0f, c.vy}, c.layer);
        // The graphic springs back quickly, so the knock is looked for on every frame and
        // remembered; one look at the end could miss it.
        bool knocked = false;
        // Both conditions are needed. A rebound from -8 to +8 has the same size and shows only in
        // the sign, while a slowed ball may show only in the size. The limit of 60 frames ends the
        // run when nothing is hit.
        StepUntil([&] { return std::abs(ball->velocity().y) < 7.9f || std::signbit(ball->velocity().y) != std::signbit(c.vy); },
                  60, [&] {
                      knocked = knocked || (s.graphic->transform()->localPosition() - rest).magnitude() > 0.1f;
                  });
        // One more frame lets a reaction that lands just after the contact take effect before
        // anything is measured.
        StepFrames(1);
        knocked = knocked || (s.graphic->transform()->localPosition() - rest).magnitude() > 0.1f;
        if (c.expectVy == 0.0f) {
            EXPECT_EQ(s.impact->playCount(), plays);
            EXPECT_FALSE(knocked);
            continue;
        }
        EXPECT_NEAR(ball->velocity().y, c.expectVy, 1e-3f);
        EXPECT_NEAR(ball->velocity().x, 1.0f, 0.05f) << "the sideways speed is kept";
        EXPECT_EQ(s.impact->playCount(), plays + 1);
        EXPECT_TRUE(knocked);
        StepSeconds(0.4f);
        EXPECT_NEAR((s.graphic->transform()->localPosition() - rest).magnitude(), 0.0f, 1e-4f) << "and it comes back";
    }
}

// Two Engage(true) calls must give one play, so engaging an engaged shield does not restart its
// effect. No frame is stepped after Engage(false): the graphic and the collider have to be off
// when the call returns.
TEST_F(BossComponents, ShieldEngagesOnceAndDropsAtOnceWithoutAFade) {
    GameObject* g = GameObject::Create("Shield");
    auto* col = g->AddComponent<engine::CircleCollider2D>();
    col->SetIsTrigger(true);
    auto* shield = g->AddComponent<MGShield>();
    shield->psShield = GameObject::Create("Ps", g->transform())->AddComponent<engine::ParticleSystem>();
    shield->col = col;
    shield->Engage(true);
    shield->Engage(true);
    EXPECT_EQ(shield->psShield->playCount(), 1);
    EXPECT_TRUE(col->enabled());
    shield->Engage(false);
    EXPECT_FALSE(shield->psShield->isPlaying());
    EXPECT_FALSE(col->enabled());
}

// Follows one bullet all the way: the aimed shot crosses the trigger, the shield holds the bullet
// in _bullet, and that bullet's parentShot leads back to the shooter. The return shot is then
// checked for its direction and for having fired.
TEST_F(BossComponents, ReflectShieldFiresBackTowardTheShotThatFired) {
    // The shooter up and to the left fires down at a reflecting shield at the origin.
    GameObject* shooter = GameObject::Create("Shooter");
    shooter->transform()->SetPosition({-2.0f, 3.0f, 0.0f});
    auto* gun = shooter->AddComponent<engine::bullets::LinearShot>();
    gun->bulletTemplate = "EnemyShotBullet";
    gun->bulletNum = 1;
    gun->bulletSpeed = 6.0f;
    gun->aim = true;  // at the shield
    gun->setTargetFromTag = false;
    GameObject* g = GameObject::Create("Reflect");
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({1.0f, 1.0f});
    // A kinematic body takes part in trigger contacts but is not moved by forces, so the shield
    // stays at the origin, from which the expected angle is worked out.
    g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* reflect = g->AddComponent<MGReflectShield>();
    auto* back = GameObject::Create("Back", g->transform())->AddComponent<engine::bullets::LinearShot>();
    back->bulletTemplate = "EnemyShotBullet";
    back->bulletNum = 1;
    back->bulletSpeed = 4.0f;
    back->angle = 0.0f;
    reflect->reflectShot = back;
    gun->targetTransform = g->transform();
    gun->Shot();
    // The shooter is the root of 13, about 3.6 units, away. At speed 6 the bullet needs some 0.6
    // s, or 36 frames, so 120 leaves room and still ends a run without a hit.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(reflect->_bullet); }, 120)) << "the bullet reached the shield";
    EXPECT_EQ(reflect->_bullet->parentShot(), gun);
    // The shot turns from straight up toward the shooter, up and to the left: atan(2 / 3).
    const float z = back->transform()->eulerAngles().z;
    // Positive z turns counterclockwise, from up toward the left, so the sign of the angle matters
    // as much as its size.
    EXPECT_NEAR(z, 33.69f, 0.5f);
    // A shot of one bullet may already have finished firing, so a bullet in flight counts as well.
    // Comparing parentShot with the return shot keeps the gun's own bullet from passing for it.
    EXPECT_TRUE(back->shooting() || [&] {
        for (engine::Transform* t : engine::bullets::BulletPool::root()->children()) {
            auto* b = t->gameObject()->GetComponent<engine::bullets::Bullet>();
            if (b && b->isShooting() && b->parentShot() == back) return true;
        }
        return false;
    }()) << "the shot fired back";
}

// ---- tweens ----

TEST_F(BossComponents, PositionTweenPingPongsAsManyLegsAsItsRepeats) {
    struct Case {
        int repeats;
        int legs;  // there, back, ...
    };
    for (const Case c : {Case{3, 3}, Case{0, 2}}) {
        SCOPED_TRACE(c.repeats);
        GameObject* g = GameObject::Create("Tw");
        auto* tw = g->AddComponent<MGTweenPosition>();
        tw->to = {1.0f, 0.0f, 0.0f};
        tw->duration = 0.5f;
        tw->repeats = c.repeats;
        tw->isPingPong = true;
        tw->PlayForward(true);
        std::vector<float> xs;
        // The condition never holds, so the run lasts its full length, about 126 frames for three
        // legs and 96 for two. The extra 0.6 s is longer than a leg of 0.5 s, so a leg too many
        // would be seen.
        StepUntil([] { return false; }, static_cast<int>(60 * (0.5f * static_cast<float>(c.legs) + 0.6f)),
                  [&] { xs.push_back(g->transform()->localPosition().x); });
        int legs = 0;
        int dir = 0;
        // Each change in the sign of the step opens a leg, and frames without movement are
        // skipped. Positions 0, 0.5, 1, 0.5, 0 give the steps +, +, -, - and so two legs; dir
        // starts at 0, so the first movement counts as one.
        for (size_t i = 1; i < xs.size(); ++i) {
            const float d = xs[i] - xs[i - 1];
            if (std::abs(d) < 1e-6f) continue;
            const int nd = d > 0.0f ? 1 : -1;
            if (nd != dir) ++legs;
            dir = nd;
        }
        EXPECT_EQ(legs, c.legs);
        // An odd number of legs ends at the target, an even number back at the start.
        EXPECT_NEAR(xs.back(), c.legs % 2 == 1 ? 1.0f : 0.0f, 1e-4f);
        engine::Destroy(g);
    }
}

// The second play must go on from the current position without taking it as the new start: from
// stays -1 although the object has moved on. The final 1.1 s covers a whole duration of 1 s,
// enough even if the time starts over.
TEST_F(BossComponents, SecondPlayRunsOnFromWhereItIsAndKeepsTheFirstStart) {
    GameObject* g = GameObject::Create("Tw");
    g->transform()->SetLocalPosition({-1.0f, 0.0f, 0.0f});
    auto* tw = g->AddComponent<MGTweenPosition>();
    tw->to = {1.0f, 0.0f, 0.0f};
    tw->duration = 1.0f;
    tw->PlayForward(true);
    StepSeconds(0.5f);
    const float mid = g->transform()->localPosition().x;
    EXPECT_GT(mid, -1.0f);
    tw->PlayForward(false);
    StepFrames(2);
    EXPECT_NEAR(g->transform()->localPosition().x, mid, 0.05f) << "no jump back to the start";
    EXPECT_FLOAT_EQ(tw->from.x, -1.0f);
    StepSeconds(1.1f);
    EXPECT_NEAR(g->transform()->localPosition().x, 1.0f, 1e-4f);
}

// The animator's speed divides the duration: at speed 2 a play takes 0.5 s, half its normal
// length. At speed 0 there is nothing to divide by, so the play logs a message and curDuration
// keeps its last value.
TEST_F(BossComponents, RotationTweenFollowsItsAnimatorsSpeedAndDrawsPairsFromABag) {
    GameObject* g = GameObject::Create("Rot");
    g->SetActive(false);
    auto* anim = g->AddComponent<engine::Animator>();
    anim->SetSpeed(2.0f);
    auto* rot = g->AddComponent<MGTweenRotation>();
    // Switched off before the object is enabled, because a play on enabling would take one pair
    // out of the bag and leave only two for the loop below.
    rot->playOnEnable = false;
    rot->relativeAnimSpeed = anim;
    // The three ends differ, so to.z tells which pair was drawn. Drawing without putting back
    // gives 10, 20 and 30 once each, in some order.
    rot->randomPairs = {{{0, 0, 0}, {0, 0, 10}}, {{0, 0, 0}, {0, 0, 20}}, {{0, 0, 0}, {0, 0, 30}}};
    g->SetActive(true);
    std::set<float> ends;
    for (int i = 0; i < 3; ++i) {
        rot->Play();
        EXPECT_FLOAT_EQ(rot->curDuration, 0.5f);
        ends.insert(rot->to.z);
    }
    EXPECT_EQ(ends.size(), 3u) << "three plays, three different pairs";
    EXPECT_TRUE(rot->currentPairs.empty());
    // currentPairs holds what is left in the bag. It is empty here, so this play refills it with
    // three pairs and takes one, leaving two.
    rot->Play();
    EXPECT_EQ(rot->currentPairs.size(), 2u) << "the fourth play starts a new bag";
    StepSeconds(0.55f);
    EXPECT_NEAR(g->transform()->localEulerAngles().z, rot->to.z, 0.01f) << "done in half the duration";
    anim->SetSpeed(0.0f);
    const float before = rot->curDuration;
    rot->Play();
    EXPECT_FLOAT_EQ(rot->curDuration, before);
    EXPECT_TRUE(log.Contains("Relative anim speed is zero"));
}

TEST_F(BossComponents, FlyByUsesEveryPairOncePerCycleAndOverlapsWhenTheGapIsShort) {
    GameObject* root = GameObject::Create("Root");
    GameObject* flyer = GameObject::Create("Flyer", root->transform());
    auto* tw = flyer->AddComponent<MGTweenPosition>();
    root->SetActive(false);
    auto* fly = root->AddComponent<MGRandomFlyBy>();
    fly->twn = tw;
    // The pairs fly at heights 2 and -2, so from.y alone tells which one is in use.
    const MGVectorPair a{{-3, 2, 0}, {3, 2, 0}}, b{{3, -2, 0}, {-3, -2, 0}};
    fly->pairs = {a, b};
    fly->delay = 0.1f;
    fly->gap = 0.6f;
    fly->flyDur = 1.0f;  // longer than the gap
    root->SetActive(true);
    fly->StartFlyBy();
    // Just after each start: which pair flies, and the flyer at that pair's start although the
    // previous flight (1 s) has not ended.
    StepSeconds(fly->delay + 0.05f);
    std::vector<float> starts;
    // Flights start at 0.1, 0.7, 1.3 and 1.9 s and are sampled 0.05 s later, at 0.15, 0.75, 1.35
    // and 1.95 s. Four samples of two pairs make two whole cycles.
    for (int i = 0; i < 4; ++i) {
        starts.push_back(fly->curPair.from.y);
        const Vector3 at = flyer->transform()->localPosition();
        EXPECT_NEAR(at.y, fly->curPair.from.y, 1e-4f);
        EXPECT_LT(std::abs(at.x - fly->curPair.from.x), 1.2f) << "restarted from the new pair's start";
        StepSeconds(fly->gap);
    }
    // The order within a cycle is random, so only samples of the same cycle are compared. Samples
    // 1 and 2 belong to different cycles and may show the same pair.
    EXPECT_NE(starts[0], starts[1]) << "each cycle flies both pairs";
    EXPECT_NE(starts[2], starts[3]);
    // A flight lasts longer than the gap: the flyer is moved to the next start mid-flight.
    fly->StopFlyBy();
    root->SetActive(false);
    EXPECT_NEAR(flyer->transform()->localPosition().x, 0.0f, 1e-5f) << "back where it was";
}

// ---- attachments ----

TEST_F(BossComponents, AttachTransformFollowsByItsSwitchesAndRate) {
    struct Case {
        const char* name;
        bool useLocal, position, xOnly, yOnly;
        float rate;
        Vector3 after1, after2;  // the attacher after one and after two frames
    };
    const Vector3 target{2.0f, 3.0f, 0.0f};
    // Rate 5 at 60 frames a second closes 5/60, about 0.083, of the remaining gap each frame. The
    // first frame reaches (0.17, 0.25); after the second 1 - (55/60)^2, about 0.16, of the way is
    // done, (0.32, 0.48). The second step is the smaller one, because it is a share of what
    // remains.
    const Case cases[] = {
        {"local with only the position switch stays", true, true, false, false, 0.0f, {}, {}},
        {"local y before x", true, false, true, true, 0.0f, {0, 3, 0}, {2, 3, 0}},
        {"world position snaps at rate 0", false, true, false, false, 0.0f, target, target},
        {"rate 5 covers about 8 % a frame", false, true, false, false, 5.0f,
         target * (5.0f / 60.0f), target * (1.0f - (1.0f - 5.0f / 60.0f) * (1.0f - 5.0f / 60.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* t = GameObject::Create("Target");
        t->transform()->SetPosition(target);
        GameObject* g = GameObject::Create("Attacher");
        auto* at = g->AddComponent<MGAttachTransform>();
        at->target = t->transform();
        at->useLocal = c.useLocal;
        at->position = c.position;
        at->posXonly = c.xOnly;
        at->posYonly = c.yOnly;
        at->lerpSpeedPos = c.rate;
        StepFrames(1);
        const Vector3 p1 = g->transform()->position();
        StepFrames(1);
        const Vector3 p2 = g->transform()->position();
        EXPECT_NEAR((p1 - c.after1).magnitude(), 0.0f, 2e-3f) << p1.x << "," << p1.y;
        EXPECT_NEAR((p2 - c.after2).magnitude(), 0.0f, 2e-3f) << p2.x << "," << p2.y;
        engine::Destroy(t);
        engine::Destroy(g);
        StepFrames(1);
    }
}

TEST_F(BossComponents, LinkedObjectsShowHideAndDieTogether) {
    GameObject* linked = GameObject::Create("Linked");
    GameObject* group = GameObject::Create("Group");
    GameObject* g = GameObject::Create("Owner");
    g->SetActive(false);
    g->AddComponent<MGAttachExistance>()->target = linked;
    g->AddComponent<MGAttachExistanceGrp>()->targets = {group};
    // Both linked objects start hidden, so only enabling the owner can explain that they are
    // shown.
    linked->SetActive(false);
    group->SetActive(false);
    g->SetActive(true);
    EXPECT_TRUE(linked->activeSelf());
    EXPECT_TRUE(group->activeSelf());
    g->SetActive(false);
    EXPECT_FALSE(linked->activeSelf());
    EXPECT_FALSE(group->activeSelf());
    g->SetActive(true);
    // A Ref turns false once its object is destroyed, while the raw pointers would dangle. They
    // have to be taken before the owner goes.
    const engine::Ref<GameObject> linkedRef(linked), groupRef(group);
    engine::Destroy(g);
    // Destruction is not finished inside the call, so frames must pass for the owner to go and
    // take the linked objects with it.
    StepFrames(2);
    EXPECT_FALSE(linkedRef) << "destroyed with its owner";
    EXPECT_FALSE(groupRef);
}

TEST_F(BossComponents, ReusedEffectStartsWithNoLeftoverParticlesOrTrail) {
    GameObject* g = GameObject::Create("Effect");
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    auto* trail = g->AddComponent<engine::TrailRenderer>();
    g->SetActive(false);
    auto* clear = g->AddComponent<MGAutoClearEffect>();
    clear->resetOnEnable = true;
    clear->ps = ps;
    clear->trs = {trail};
    g->SetActive(true);
    ps->Emit(20);
    // Moving 0.1 a frame gives the trail points to hold on to; an object at rest would leave none.
    for (int i = 0; i < 10; ++i) {
        g->transform()->SetPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        StepFrames(1);
    }
    // Without these two checks the zero counts below would also hold for an effect that never
    // emitted anything.
    ASSERT_GT(ps->particleCount(), 0);
    ASSERT_GT(trail->positionCount(), 0);
    g->SetActive(false);  // back to its pool
    g->transform()->SetPosition({5.0f, 5.0f, 0.0f});
    g->SetActive(true);  // reused elsewhere
    // Read straight after enabling, with no frame between: the clearing belongs to the enable
    // step. Later, a trail could already stretch from the old place to (5, 5).
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(trail->positionCount(), 0);
    // Clearing must empty the system without leaving it stopped, or the reused effect would show
    // nothing.
    EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
