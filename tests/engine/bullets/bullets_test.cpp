/*
 * Exercises the bullet emitters through a simulated engine that moves on only when a test steps
 * it, by frames or by seconds. Tests create a gun object with an emitter on it, call its Shot or
 * let a controller do so, step time, then read the bullets in flight, the pool's counts or the
 * frames at which firing effects played. Time steps work out at 60 frames per second, so half a
 * second is 30 frames. Bullets come from a shared pool and go back to it, which is why counts and
 * creation order depend on what an earlier part of the same test launched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletMath.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/BulletTimer.h"
#include "engine/bullets/CircleShot.h"
#include "engine/bullets/LinearShot.h"
#include "engine/bullets/NwayShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/bullets/ShotEffects.h"
#include "engine/pool/Pool.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace engine::bullets;

namespace {

constexpr const char* kBullet = "Bullets/Dot";
constexpr const char* kOtherBullet = "Bullets/Ring";

// Records what the emitter on its object plays, with the frame it happened on.
class EffectsProbe : public ShotEffects {
public:
    std::vector<int> fired;
    int finished = 0;
    void PlayFiringEffects(BaseShot&) override { fired.push_back(Time::frameCount()); }
    void OnShotFinished(BaseShot&) override { ++finished; }
};

class BulletsTest : public testsupport::EngineTest {
protected:
    // The two templates differ only in their path. That gives a test a second pool entry to draw
    // from when copies left over from kBullet would spoil the creation order.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::RegisterTemplate(kBullet, [](GameObject& root) { root.SetTag("Ebull"); });
        Resources::RegisterTemplate(kOtherBullet, [](GameObject& root) { root.SetTag("Ebull"); });
    }

    // Puts an emitter of the wanted kind on a new object at the given place, firing kBullet at 2
    // units per second. Fields not set here keep the emitter's defaults, and tests change what
    // they need before calling Shot.
    template <class T>
    T* MakeShot(Vector3 at = {}) {
        auto* g = GameObject::Create("Gun");
        g->transform()->SetPosition(at);
        auto* s = g->AddComponent<T>();
        s->bulletTemplate = kBullet;
        s->bulletSpeed = 2.0f;
        return s;
    }

    // Flying bullets, oldest copy first (the launch order while no copy has been reused).
    static std::vector<Bullet*> Flying() {
        // The search also returns copies that are not shooting, so isShooting decides what counts.
        // A reused copy keeps its old place in the order, which makes the order unfit for checking
        // launches once copies have been released.
        std::vector<Bullet*> out;
        for (Bullet* b : FindObjectsOfType<Bullet>())
            if (b->isShooting()) out.push_back(b);
        return out;
    }
    // Heading in degrees, growing counter-clockwise from straight up: 0 is up, 90 left, 180 down
    // and 270 right.
    static float Heading(const Bullet* b) { return b->transform()->eulerAngles().z; }
};

TEST(BulletMathTest, AnglesFollowThePackageConvention) {
    struct Case {
        int way;
        float base, between, expected;
    };
    // Way 0 flies at the base angle; odd ways step to the plus side and even ways to the minus
    // side, one spacing further out per pair. Way 3 gives 180 + 2 x 10 = 200, way 4 gives 180 - 2
    // x 10 = 160, and way 7 gives 175 + 4 x 10 = 215.
    for (const Case& c : std::vector<Case>{{0, 180, 10, 180}, {1, 180, 10, 190}, {2, 180, 10, 170},
                                           {3, 180, 10, 200}, {4, 180, 10, 160}, {7, 175, 10, 215}}) {
        EXPECT_FLOAT_EQ(ShiftedAngle(c.way, c.base, c.between), c.expected) << "way " << c.way;
    }
    EXPECT_NEAR(AngleFromTo({0, 0, 0}, {0, 5, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(AngleFromTo({0, 0, 0}, {-1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(AngleFromTo({1, 1, 0}, {1, -2, 0}), 180.0f, 1e-4f);
    EXPECT_NEAR(AngleFromTo({0, 0, 0}, {3, 0, 0}), 270.0f, 1e-4f);
    // In the XZ plane the positive x direction reads 90, where the same offset in the default
    // plane reads 270.
    EXPECT_NEAR(AngleFromTo({0, 0, 0}, {1, 0, 0}, Axis::XZ), 90.0f, 1e-4f);
    EXPECT_NEAR(DirectionOf(90.0f).x, -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(NormalizeAngle(-30.0f), 330.0f);
}

TEST_F(BulletsTest, NwayRowsFanAroundTheCentreWithHalfShiftForEvenRows) {
    auto* odd = MakeShot<NwayShot>();
    odd->bulletNum = 3;
    odd->wayNum = 3;
    odd->Shot();
    std::vector<float> got;
    for (Bullet* b : Flying()) got.push_back(Heading(b));
    // The angles come from the emitter's own defaults, a centre of 180 and 10 degrees between
    // ways, since the test sets neither.
    EXPECT_EQ(got, (std::vector<float>{180, 190, 170}));

    // Releasing the first volley keeps its three bullets out of the counts and headings read
    // below.
    for (Bullet* b : Flying()) b->Release();
    auto* even = MakeShot<NwayShot>();
    even->bulletTemplate = kOtherBullet;  // fresh copies, so creation order is launch order
    even->bulletNum = 16;
    even->wayNum = 8;
    even->nextLineDelay = 0.5f;
    even->Shot();
    std::vector<float> row;
    for (Bullet* b : Flying()) row.push_back(Heading(b));
    // With an even number of ways no bullet takes the centre line. The base moves back by half a
    // spacing, 180 - 5 = 175, and the ways alternate from there, so the row ends up symmetrical
    // about 180: 175 with 185, 165 with 195, out to 145 with 215.
    const std::vector<float> expected{175, 185, 165, 195, 155, 205, 145, 215};
    ASSERT_EQ(row.size(), expected.size());  // the second row waits its delay
    for (size_t i = 0; i < row.size(); ++i) EXPECT_NEAR(row[i], expected[i], 1e-3f);
    StepSeconds(0.5f);
    // 16 bullets over 8 ways make two rows. Once the second has left there is nothing more to
    // launch, so the emitter stops shooting although its bullets still fly.
    EXPECT_EQ(Flying().size(), 16u);
    EXPECT_FALSE(even->shooting());
}

TEST_F(BulletsTest, AimedShotFliesAtTheTarget) {
    auto* player = GameObject::Create("Ship");
    player->SetTag("Player");
    player->transform()->SetPosition({3, -4, 0});
    auto* shot = MakeShot<LinearShot>({0, 0, 0});
    shot->bulletNum = 1;
    // The emitter is given no target object here; it has to find the ship for itself.
    shot->aim = true;
    shot->Shot();
    // At MakeShot's 2 units per second, half a second carries the bullet one unit.
    StepSeconds(0.5f);
    auto bullets = Flying();
    ASSERT_EQ(bullets.size(), 1u);
    const Vector3 p = bullets[0]->transform()->position();
    EXPECT_NEAR(p.x, 0.6f, 1e-3f);  // 1 unit along (3, -4) / 5
    EXPECT_NEAR(p.y, -0.8f, 1e-3f);
    EXPECT_EQ(bullets[0]->parentShot(), shot);
}

TEST_F(BulletsTest, HomingTurnsAtItsAngleSpeedTowardsAMovingTarget) {
    auto* target = GameObject::Create("Ship");
    target->SetTag("Player");
    target->transform()->SetPosition({20, 0, 0});
    auto* shot = MakeShot<LinearShot>();
    shot->bulletNum = 1;
    // The low speed keeps the bullet close to its start, about 0.125 units in the first quarter
    // second, so the direction to the target stays near 270 while the turn is measured.
    shot->bulletSpeed = 0.5f;
    shot->homing = true;
    shot->homingAngleSpeed = 90.0f;
    shot->homingMult = 2.0f;  // 180 degrees per second
    shot->angle = 180.0f;
    shot->Shot();
    Bullet* b = Flying().at(0);
    StepSeconds(0.25f);
    // 90 degrees per second times the multiplier 2, over 0.25 s, is 45 degrees of turn: 180 + 45 =
    // 225, still short of the target's 270.
    EXPECT_NEAR(Heading(b), 225.0f, 1.0f);  // from down towards the right, capped by the turn speed

    // The target moves above the bullet; the bullet comes round to it.
    target->transform()->SetPosition({0, 10, 0});
    StepSeconds(2.0f);
    const float wanted = AngleFromTo(b->transform()->position(), target->transform()->position());
    // Two seconds allow 360 degrees of turning, enough to reach the new direction from wherever
    // the bullet pointed. The difference is taken on the circle because the wanted heading lies
    // near the wrap between 360 and 0.
    EXPECT_NEAR(Mathf::DeltaAngle(Heading(b), wanted), 0.0f, 1.0f);
}

TEST_F(BulletsTest, BulletsReturnToThePoolAfterTheirTimeOrOffThePlayArea) {
    auto* ring = MakeShot<CircleShot>();
    ring->bulletNum = 6;
    ring->bulletSpeed = 1.0f;
    ring->autoReleaseTime = 1.0f;
    ring->Shot();
    Pool* pool = BulletPool::Get();
    EXPECT_EQ(pool->SpawnedCount(kBullet), 6);
    StepSeconds(0.9f);
    EXPECT_EQ(pool->SpawnedCount(kBullet), 6);
    // Brings the flight to the full 1.0 s of autoReleaseTime. The step before it stopped at 0.9 s
    // to show that nothing is released early.
    StepSeconds(0.1f);
    EXPECT_EQ(pool->SpawnedCount(kBullet), 0);
    EXPECT_EQ(pool->DespawnedCount(kBullet), 6);

    // Reused for the next shot; a fast bullet leaves the area long before its release time.
    const size_t objects = World::objectCount();
    auto* fast = MakeShot<LinearShot>();
    fast->bulletNum = 1;
    fast->bulletSpeed = 30.0f;
    fast->Shot();
    // The bullet itself adds no object, because it is one of the six idle copies from the ring.
    EXPECT_EQ(World::objectCount(), objects + 1);  // only the new gun
    StepSeconds(0.5f);  // 15 units down: past -14
    EXPECT_EQ(pool->SpawnedCount(kBullet), 0);
}

TEST_F(BulletsTest, ControllerRunsItsListWithMultipliersAndPauses) {
    auto* a = MakeShot<LinearShot>();
    auto* b = MakeShot<LinearShot>();
    for (auto* s : {a, b}) s->bulletNum = 1;
    auto* fxA = a->gameObject()->AddComponent<EffectsProbe>();
    auto* fxB = b->gameObject()->AddComponent<EffectsProbe>();
    auto* ctrl = GameObject::Create("Ctrl")->AddComponent<ShotCtrl>();
    ctrl->shotList = {{a, 0.5f}, {b, 0.5f}};
    // Firing frames are compared relative to this one, so the test does not depend on the absolute
    // frame number.
    const int f0 = Time::frameCount();
    ctrl->StartShotRoutine();
    EXPECT_TRUE(ctrl->shooting());
    StepFrames(60);
    // Starting the routine fires the first entry at once, in frame f0. Each delay of 0.5 s is 30
    // frames, so b follows at f0 + 30, and then the list starts over with a at f0 + 60.
    EXPECT_EQ(fxA->fired, (std::vector<int>{f0, f0 + 60}));
    EXPECT_EQ(fxB->fired, (std::vector<int>{f0 + 30}));

    // The shared timer paused for 30 frames: the sequence and the bullets stand still.
    BulletTimer::Pause();
    const Vector3 frozen = Flying().at(0)->transform()->position();
    StepFrames(30);
    EXPECT_EQ(Flying().at(0)->transform()->position(), frozen);
    BulletTimer::Resume();
    StepFrames(30);
    // b was due at f0 + 90; the 30 paused frames push it to f0 + 120.
    EXPECT_EQ(fxB->fired, (std::vector<int>{f0 + 30, f0 + 120}));

    // Delays stretched by both multipliers (2 x 1.5) from the next wait on, and held by the
    // controller's own pause flag.
    ctrl->shotDelayMult = 2.0f;
    ctrl->bossShotDelayMult = 1.5f;
    StepFrames(30);
    // This wait began at f0 + 120, before the multipliers changed, and keeps its old length of 30
    // frames.
    EXPECT_EQ(fxA->fired.back(), f0 + 150);
    ctrl->pauseShot = true;
    StepFrames(100);
    ctrl->pauseShot = false;
    // The new wait is 0.5 s x 2 x 1.5 = 1.5 s, or 90 frames, and the 100 frames under pauseShot do
    // not count towards it. After 89 frames b must still be silent; the single frame stepped next
    // completes the wait.
    StepFrames(89);
    EXPECT_EQ(fxB->fired.size(), 2u);
    StepFrames(1);
    EXPECT_EQ(fxB->fired.back(), f0 + 150 + 100 + 90);

    ctrl->StopShotRoutine();
    StepFrames(400);
    // a fired at f0, f0 + 60 and f0 + 150. The 400 frames are far longer than the 90-frame wait,
    // so a routine still running would have added to this.
    EXPECT_EQ(fxA->fired.size(), 3u);
    EXPECT_FALSE(ctrl->shooting());
}

TEST_F(BulletsTest, CompletionMessageFiresOncePerShot) {
    auto* receiver = GameObject::Create("Boss");
    int done = 0;
    receiver->AddComponent<Component>()->RegisterHandler("OnShotDone", [&done] { ++done; });
    auto* shot = MakeShot<NwayShot>();
    auto* fx = shot->gameObject()->AddComponent<EffectsProbe>();
    shot->bulletNum = 10;
    shot->wayNum = 5;
    shot->nextLineDelay = 0.2f;
    shot->callbackReceiver = receiver;
    shot->callbackMethod = "OnShotDone";
    shot->Shot();
    shot->Shot();  // refused: still shooting
    // Ten bullets over five ways make two rows, and the second is still waiting its 0.2 s, so the
    // shot is not complete yet.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(fx->fired.size(), 1u);
    StepSeconds(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fx->finished, 1);
    EXPECT_EQ(Flying().size(), 10u);

    // An empty pool ends the rows early; the shot still finishes, once.
    BulletPool::Get()->AddToPool({kBullet, 0, 12});
    shot->eachBulletEffects = true;
    fx->fired.clear();
    shot->Shot();
    StepSeconds(1.0f);
    // The first shot's ten bullets are still out, so the limit of 12 leaves room for two more.
    EXPECT_EQ(Flying().size(), 12u);
    EXPECT_EQ(fx->fired.size(), 2u);  // one per bullet launched
    EXPECT_EQ(done, 2);

    // A shot without bullets warns and never finishes.
    shot->bulletNum = 0;
    shot->Shot();
    StepFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "bulletNum"));
    // The refused shot sends no completion message, so the count stays at the two finished shots.
    EXPECT_EQ(done, 2);
}

}  // namespace
