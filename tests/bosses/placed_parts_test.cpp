// The small parts the authored bosses carry, each watched doing its work in the boss's real
// round (boss mode, seeded): a table of boss, part and what the part does there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bosses/MGAnimHelpers.h"
#include "bosses/MGAttach.h"
#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "bosses/MGBossVariant.h"
#include "bosses/MGDimBurnEffect.h"
#include "enemies/effects/MGEffects.h"
#include "bosses/MGEnemy.h"
#include "bosses/MGPongGame.h"
#include "bosses/MGShots.h"
#include "bosses/MGTweens.h"
#include "bosses/hazards/MGCloaking.h"
#include "bosses/hazards/MGLaserMatrix.h"
#include "bosses/hazards/MGWebs.h"
#include "bosses/utility/MGOptimize_Particle.h"
#include "bosses/utility/MGSetupHelpers.h"
#include "bosses/utility/MGTransformHelpers.h"
#include "bosses/utility/MGTriggerBox.h"
#include "bosses/utility/MGVibrator.h"
#include "enemies/BossMove.h"
#include "enemies/MoveWave.h"
#include "enemies/SpaceShip.h"
#include "enemies/boss/PathMovement.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/Bullet.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "platform/Vibration.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/templates/PlayerTemplates.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "scenes/BossHazardTemplates.h"
#include "scenes/BossTemplates.h"
#include "scenes/GameRegistry.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Fixture shared by the table's checks and by the two tests at the end. The checks are free
// functions that receive it by reference, so what they call must be public: the stepping methods
// are re-exported for that, and the lookup helpers are static, needing nothing but the boss.
class PlacedParts : public testsupport::EngineTest {
public:
    // The table's checks step the round.
    using EngineTest::StepFrames;
    using EngineTest::StepSeconds;
    using EngineTest::StepUntil;

    // The game state, level and vibration log touched here are static and would otherwise carry
    // over from an earlier test. Leaving the state at StartGame matters most, because Play waits
    // for Playing and a leftover Playing would satisfy that part of its wait too early.
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 6);
        // Seeded before any scene is loaded, so that the random draws made while the round builds
        // and runs come from the same sequence on each run.
        engine::Random::InitState(4242);
        platform::Vibration::Reset();
    }

    // Boss mode on the named boss's level, played until the boss has come in.
    MGBossController* Play(const std::string& name, int difficulty = 1) {
        // A linear search by exact name. A name that matches nothing falls out of the loop,
        // records a failure and returns null, which is why callers assert on the result before
        // using it.
        for (const auto& b : boss_templates::AuthoredBosses()) {
            if (b.name != name) continue;
            // The same scene is loaded whichever boss is wanted, so the level and difficulty have
            // to be in place before the load for the right boss to come up.
            GameManager::levelScene = b.bossLevel;
            GameManager::difficultLevelBoss = difficulty;
            EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
            ItemManager::isInvi = true;
            // Waits at most 1200 steps, twenty seconds at sixty a second. A timeout is recorded as
            // a non-fatal failure, so the method still goes on and may return null or a boss that
            // is not yet in play.
            EXPECT_TRUE(StepUntil(
                [] {
                    MGBossController* c = MGBossController::instance.get();
                    // The null test comes first because the controller may not exist in the early
                    // steps. Started and active alone are not enough: the checks need the round
                    // itself to be Playing.
                    return c && c->gameObject()->activeInHierarchy() && c->started() &&
                           GameManager::state == GameManager::State::Playing;
                },
                60 * 20))
                << name;
            // The ship is put right on hazards and in lines of fire by several checks, so it must
            // survive them for the round to go on. Holding its fire keeps its own shots from
            // ending phases or adding hits that a check did not ask for.
            if (Player* ship = Player::Instance.get()) ship->canDie = false;
            testsupport::HoldFire();
            return MGBossController::instance.get();
        }
        ADD_FAILURE() << "no authored boss " << name;
        return nullptr;
    }

    // The boss's current phase ended at once; true once the next phase has begun.
    bool NextPhase(MGBossController& boss) {
        // The phase is read before the kill, so a controller that moves on inside the call is
        // still seen as having advanced. If no later phase begins within 300 steps the result is
        // false, and callers wrap this in ASSERT_TRUE to stop there.
        const int from = boss.currentPhase;
        boss.KillCurrentPhase(false);
        return StepUntil([&] { return boss.currentPhase > from; }, 60 * 5);
    }

    // Inactive children are searched too, so a part of a later phase can be found while it still
    // waits hidden. With several parts of one type this gives the first one found, and null when
    // there is none.
    template <class T>
    static T* Part(MGBossController& boss) {
        return boss.gameObject()->GetComponentInChildren<T>(true);
    }
    // Searches the whole scene instead of the boss's children, for objects that are deliberately
    // not parented to the boss, such as the Leaper's shadow or the name card.
    template <class T>
    static T* Anywhere() {
        const auto all = engine::FindObjectsOfType<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    // The path is relative to the boss, with a slash between levels as in "Guns/Stomp". A path
    // that leads nowhere gives null.
    static GameObject* Under(MGBossController& boss, const char* path) {
        engine::Transform* t = boss.transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Moves the ship at once, without flying it there, and does nothing if there is no player.
    // Triggers and aim react only when the round is next stepped, so callers step after this.
    static void PutShip(const Vector3& at) {
        if (Player* ship = Player::Instance.get()) ship->transform()->SetPosition(at);
    }
    // Looks at the animator's base layer alone, and a null animator counts as not being in the
    // state.
    static bool InState(engine::Animator* a, const char* state) {
        return a && a->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Bullets in flight that `shot` fired.
    static int FiredBy(engine::bullets::BaseShot* shot) {
        // A snapshot, not a running total: bullets that have gone back to the pool or stopped
        // flying drop out, so the number can fall between two calls. Checks therefore compare it
        // soon after the shot is due.
        int n = 0;
        for (engine::bullets::Bullet* b : engine::FindObjectsOfType<engine::bullets::Bullet>()) {
            if (b->gameObject()->activeInHierarchy() && b->isShooting() && b->parentShot() == shot) ++n;
        }
        return n;
    }
    // A pooled player bullet on its way up from `at`.
    static BulletController* PlayerShot(const Vector3& at, float dmg) {
        // The bullet comes from the pool, and the spawn may yield null, so the result has to be
        // checked. Damage is the one value that callers choose here.
        auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", at, engine::Quaternion::identity());
        if (b) b->setBull(0, 0, dmg, 1.0f, nullptr, 0, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
        return b;
    }
};

// One row of the table. The boss string must equal an authored boss's name exactly, since Play
// compares it so, and the check starts with that boss already in play.
struct Placed {
    const char* name;  // boss and part
    const char* boss;
    std::function<void(PlacedParts&, MGBossController&)> check;
};

// ---------------------------------------------------------------- Warden

void WardenVisorWatchesTheShip(PlacedParts& t, MGBossController& boss) {
    // The ship is held on each side for a second and a half to give the visor time to turn. The
    // two headings are compared through a remainder so that crossing zero does no harm: 350 on one
    // side and 20 on the other differ by 330, which wraps to -30, a turn of 30 degrees that passes
    // the limit of 20.
    auto* visor = PlacedParts::Part<BossMinimove>(boss);
    ASSERT_NE(visor, nullptr);
    PlacedParts::PutShip({-2.8f, -3.5f, 0.0f});
    t.StepSeconds(1.5f);
    const float left = visor->transform()->eulerAngles().z;
    PlacedParts::PutShip({2.8f, -3.5f, 0.0f});
    t.StepSeconds(1.5f);
    const float right = visor->transform()->eulerAngles().z;
    // Turned one way for a ship on the left, the other for one on the right.
    EXPECT_GT(std::fabs(std::remainder(left - right, 360.0f)), 20.0f) << left << " " << right;
}

void WardenTrimsFlashWithTheirWings(PlacedParts& t, MGBossController& boss) {
    const auto trims = boss.gameObject()->GetComponentsInChildren<MGAttachColor>(true);
    ASSERT_EQ(trims.size(), 2u);
    for (MGAttachColor* trim : trims) {
        // The colour is set on the target and read back from the trim after one step, so the trim
        // must copy it every frame and not just once at the start. Red stands out from whatever
        // colour the flash may have left.
        trim->target->color = engine::Color::red();
        t.StepFrames(1);
        EXPECT_EQ(trim->GetComponent<engine::SpriteRenderer>()->color, engine::Color::red());
        // The trim on the left side is drawn mirrored.
        const bool left = trim->transform()->position().x < 0.0f;
        // The expected sign comes from the trim's world position at this moment. A trim at x below
        // zero has to have a scale of -1, the other +1.
        EXPECT_FLOAT_EQ(trim->transform()->localScale().x, left ? -1.0f : 1.0f);
        EXPECT_NE(trim->GetComponent<MGFlipOnNegX>(), nullptr);
    }
}

// Warden's sentry fires its volleys at a ship in the cone below it and holds fire at one
// beside it.
void WardenSentryFiresAtAShipBelowIt(PlacedParts& t, MGBossController& boss) {
    auto* mind = PlacedParts::Part<MGMiniBoss>(boss);
    ASSERT_NE(mind, nullptr);
    ASSERT_EQ(mind->shots.size(), 2u);
    // Either of the two shots counts as a volley, so the check does not depend on which skill the
    // sentry picks first.
    auto fired = [&] { return PlacedParts::FiredBy(mind->shots[0].get()) + PlacedParts::FiredBy(mind->shots[1].get()); };
    // The ship kept low on the screen under the sentry as the boss moves.
    auto below = [&] { PlacedParts::PutShip({mind->transform()->position().x, -4.0f, 0.0f}); };
    // The ship is moved inside the condition because the boss keeps moving: placing it once would
    // let the sentry drift away until the ship left its cone.
    EXPECT_TRUE(t.StepUntil([&] { below(); return fired() > 0; }, 60 * 8)) << "no volley at a ship below";
    // The quiet half may start only from the idle clip. A volley already under way would otherwise
    // still be playing in the first frames of the loop and fail it.
    ASSERT_TRUE(t.StepUntil([&] { return mind->currentClipName() == "P0_S0"; }, 60 * 3));
    // For 420 frames the ship is kept three units to the side at the sentry's own height, well
    // outside a cone that points down. The clip is checked on each frame, since a short skill
    // could come and go between wider samples.
    for (int i = 0; i < 60 * 7; ++i) {
        PlacedParts::PutShip({mind->transform()->position().x + 3.0f, mind->transform()->position().y, 0.0f});
        t.StepFrames(1);
        ASSERT_EQ(mind->currentClipName(), "P0_S0") << "a skill at a ship beside it, frame " << i;
    }
}

// ---------------------------------------------------------------- Hive

void HiveHealersComeOutOfAFigureEight(PlacedParts& t, MGBossController& boss) {
    auto* eight = PlacedParts::Part<MoveFigure8>(boss);
    ASSERT_NE(eight, nullptr);
    ASSERT_TRUE(t.NextPhase(boss)) << "the hatch opens in the second phase";
    // The extremes start far outside any real position, so the first sample replaces both. Local
    // positions are used to leave the boss's own movement out of the measured width.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 240; ++i) {
        t.StepFrames(1);
        minX = std::min(minX, eight->transform()->localPosition().x);
        maxX = std::max(maxX, eight->transform()->localPosition().x);
    }
    // The sweep must be wider than 1.0, which shows real movement, yet no wider than 1.6 plus a
    // small float margin. A width of 1.5 passes, while 1.7 would mean the path has grown.
    EXPECT_GT(maxX - minX, 1.0f);
    EXPECT_LE(maxX - minX, 1.6f + 1e-3f);
}

void HiveBuildsItsMinionsBeforeTheFight(PlacedParts&, MGBossController& boss) {
    // Waiting and spawned copies are added together, so the count holds even if a minion is
    // already out. What is checked is how many were built, not where they are now.
    ASSERT_NE(PlacedParts::Part<MGExtraPool>(boss), nullptr);
    engine::Pool* pool = engine::PoolManager::Get("Pools");
    ASSERT_NE(pool, nullptr);
    // Built and waiting before any hatch has opened.
    EXPECT_GE(pool->DespawnedCount("MGBoss/Minion") + pool->SpawnedCount("MGBoss/Minion"), 4);
    EXPECT_GE(pool->DespawnedCount("MGBoss/Healer") + pool->SpawnedCount("MGBoss/Healer"), 1);
}

void HiveMinionsWeaveDownAndExplode(PlacedParts& t, MGBossController& boss) {
    ASSERT_TRUE(t.NextPhase(boss));
    MGSpawner* hatch = nullptr;
    // A boss can carry several spawners, so the hatch is picked by the prefab it releases. If more
    // than one matched, the last would be taken.
    for (MGSpawner* s : boss.gameObject()->GetComponentsInChildren<MGSpawner>(true)) {
        if (s->prefabShip == "MGBoss/Minion") hatch = s;
    }
    ASSERT_NE(hatch, nullptr);
    // Spawning by hand gives a known minion from a known moment, with no need to wait for the
    // hatch's own timing.
    MGEnemy* minion = hatch->Spawn();
    ASSERT_NE(minion, nullptr);
    auto* path = minion->GetComponent<PathMovement>();
    ASSERT_NE(path, nullptr);
    const Vector3 released = minion->transform()->position();
    float minX = released.x, maxX = released.x, minY = released.y;
    for (int i = 0; i < 150; ++i) {
        t.StepFrames(1);
        minX = std::min(minX, minion->transform()->position().x);
        maxX = std::max(maxX, minion->transform()->position().x);
        minY = std::min(minY, minion->transform()->position().y);
    }
    // The stored origin means something only once this flag is set, so it is asserted before the
    // origin is read in the descent check.
    ASSERT_TRUE(path->originalPositionSet);
    // Both directions are needed to tell a weave from a plain drop or a sideways patrol: over 1.2
    // units across, and more than 1.0 below the stored origin, within the 150 frames sampled.
    EXPECT_GT(maxX - minX, 1.2f) << "it patrols across, not straight down";
    EXPECT_LT(minY, path->originalPosition.y - 1.0f) << "below where the first minion came out";
    auto* ship = minion->GetComponent<SpaceShip>();
    ASSERT_NE(ship, nullptr);
    // The damage is far more than a minion could be expected to take, so one hit ends it. The
    // count must then be exactly one: a second explosion for the same death would also fail.
    testsupport::ShootAt(minion, 1.0e6f);
    t.StepFrames(2);
    EXPECT_EQ(ship->explosions, 1);
}

void HiveMinionBurstsIntoARingWhenItsFuseRunsOut(PlacedParts& t, MGBossController& boss) {
    ASSERT_TRUE(t.NextPhase(boss));
    MGSpawner* hatch = nullptr;
    for (MGSpawner* s : boss.gameObject()->GetComponentsInChildren<MGSpawner>(true)) {
        if (s->prefabShip == "MGBoss/Minion") hatch = s;
    }
    ASSERT_NE(hatch, nullptr);
    MGEnemy* minion = hatch->Spawn();
    ASSERT_NE(minion, nullptr);
    auto* fuse = minion->GetComponent<MGShotTrigger>();
    ASSERT_NE(fuse, nullptr);
    // The two waits bracket the fuse. At 2.8 seconds the minion must still be there with nothing
    // fired, and at 3.2 it must be gone, so the fuse has to run out inside that window of 0.4
    // seconds.
    t.StepSeconds(2.8f);
    EXPECT_TRUE(minion->gameObject()->activeSelf());
    EXPECT_EQ(PlacedParts::FiredBy(fuse->shot.get()), 0);
    t.StepSeconds(0.4f);
    EXPECT_FALSE(minion->gameObject()->activeSelf()) << "gone with its burst";
    // The minion is switched off and not destroyed, so its fuse and shot can still be read here.
    // The ring is at most 0.4 seconds old, early enough for its full number of bullets to be
    // counted in flight.
    EXPECT_EQ(PlacedParts::FiredBy(fuse->shot.get()), fuse->shot->bulletNum);
}

void HiveScoutTrailStartsCleanEachFlight(PlacedParts& t, MGBossController& boss) {
    auto* clear = PlacedParts::Part<MGAutoClearEffect>(boss);
    ASSERT_NE(clear, nullptr);
    ASSERT_EQ(clear->trs.size(), 1u);
    engine::TrailRenderer* trail = clear->trs[0].get();
    int longest = 0;
    bool emptiedAfterGrowing = false;
    // Stops as soon as the trail has been seen to empty, or after 480 frames without it.
    for (int i = 0; i < 60 * 8 && !emptiedAfterGrowing; ++i) {
        t.StepFrames(1);
        longest = std::max(longest, trail->positionCount());
        // The trail must have grown past four points before an empty one counts, or its state at
        // the start would pass. Counts of 0, 3, 9 and then 1 set the flag on the last sample,
        // because the longest so far is 9.
        if (longest > 4 && trail->positionCount() <= 1) emptiedAfterGrowing = true;
    }
    EXPECT_TRUE(emptiedAfterGrowing) << "longest trail " << longest;
    EXPECT_NE(clear->GetComponent<MGAutoClearTrail>(), nullptr);
}

// The scout's trail throws sparks where it sweeps across the ship's shots once it crosses two at
// a time; a single shot in its way throws none.
void HiveScoutTrailSparksAcrossShots(PlacedParts& t, MGBossController& boss) {
    auto* sweep = PlacedParts::Part<MGTrailCollider>(boss);
    ASSERT_NE(sweep, nullptr);
    ASSERT_NE(sweep->psHit, nullptr);
    engine::TrailRenderer* trail = sweep->tr.get();
    ASSERT_NE(trail, nullptr);
    PlacedParts::PutShip({0.0f, -4.5f, 0.0f});  // out of the scout's way
    // Eight points are needed so that two of them lie far enough apart to hold separate shots.
    ASSERT_TRUE(t.StepUntil([&] { return trail->positionCount() >= 8; }, 60 * 8));
    // Builds a motionless trigger box on the player's bullet layer. A real bullet would fly on out
    // of the trail between steps, while this stays on the chosen point.
    auto shotBox = [](const Vector3& at) {
        GameObject* g = GameObject::Create("ShotBox");
        g->SetLayer(player_templates::kBulletLayer);
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.2f, 0.2f});
        box->SetIsTrigger(true);
        return g;
    };
    const int n = trail->positionCount();
    // The two points lie one in from either end of the trail, so that they are still covered while
    // its ends shift during the next few steps. With eight points these are indices 1 and 6.
    const Vector3 a = trail->GetPosition(1);
    const Vector3 b = trail->GetPosition(n - 2);
    // Boxes 0.2 wide can touch only when their centres are within about 0.28 of each other, so a
    // gap above 0.5 makes sure the two are separate crossings.
    ASSERT_GT((a - b).magnitude(), 0.5f);
    const int before = sweep->psHit->playCount();
    GameObject* first = shotBox(a);
    // Two steps with one box in place give the collider time to notice it, so an unchanged play
    // count means that it was seen and ignored, not that it was missed.
    t.StepFrames(2);
    EXPECT_EQ(sweep->psHit->playCount(), before) << "one shot alone throws no spark";
    GameObject* second = shotBox(b);
    t.StepFrames(1);
    EXPECT_GT(sweep->psHit->playCount(), before) << "sparks once it crosses two";
    const Vector3 at = sweep->psHit->transform()->position();
    // The distance is taken in the plane, leaving depth out, and to the closer of the two boxes,
    // as the spark may appear at either.
    const float nearest = std::min(Vector3{at.x - a.x, at.y - a.y, 0.0f}.magnitude(),
                                   Vector3{at.x - b.x, at.y - b.y, 0.0f}.magnitude());
    EXPECT_LT(nearest, 0.6f) << at.x << "," << at.y;
    // The boxes belong to this check and no pool takes them back, so they are removed here. No
    // fatal assertion follows their creation, so these lines are reached even after a failed
    // expectation.
    engine::DestroyImmediate(first);
    engine::DestroyImmediate(second);
}

void HiveBubbleThinsWhenSlow(PlacedParts&, MGBossController& boss) {
    auto* thin = PlacedParts::Part<MGOptimize_Particle>(boss);
    ASSERT_NE(thin, nullptr);
    // The multiplier depends on how fast the machine runs, so the test holds it to the part's own
    // range and not to a fixed number.
    EXPECT_GE(thin->emissionMultiplier(), thin->range[0]);
    EXPECT_LE(thin->emissionMultiplier(), thin->range[1]);
    EXPECT_EQ(thin->ps.get(), thin->GetComponent<engine::ParticleSystem>());
}

// ---------------------------------------------------------------- Leaper

void LeaperJumpHidesItsLegsAndLandsWithABuzz(PlacedParts& t, MGBossController& boss) {
    auto* legs = PlacedParts::Part<MGModuleGroup>(boss);
    ASSERT_NE(legs, nullptr);
    ASSERT_EQ(legs->modules.size(), 2u);
    // Requests are counted from here, so any buzz made during the boss's entry does not matter.
    const int buzzes = platform::Vibration::requestCount();
    boss.anim->Play("P0_Jump");
    // Half a second in is mid-jump, and the further 0.6 seconds below bring the clip to 1.1
    // seconds, past the landing. The hit boxes must be off at the first point and on again at the
    // second.
    t.StepSeconds(0.5f);
    for (auto& leg : legs->modules) EXPECT_FALSE(leg->hitBox->enabled()) << "no hits in the air";
    t.StepSeconds(0.6f);
    for (auto& leg : legs->modules) EXPECT_TRUE(leg->hitBox->enabled()) << "hit again once landed";
    // Exactly one more request than before: a landing that buzzed twice would fail as surely as
    // one that did not buzz.
    EXPECT_EQ(platform::Vibration::requestCount(), buzzes + 1);
    EXPECT_EQ(platform::Vibration::lastAmplitude(), PlacedParts::Part<MGVibrator>(boss)->amplitude);
    // With the player's vibration switch off the landing lands silently.
    ItemManager::SetVibrate(0);
    boss.anim->Play("P0_Jump");
    // The whole jump in one wait, equal to the 0.5 and 0.6 seconds stepped above. The hit boxes
    // are checked after it to show the boss is down, and the unchanged count then shows that the
    // landing added no buzz.
    t.StepSeconds(1.1f);
    for (auto& leg : legs->modules) EXPECT_TRUE(leg->hitBox->enabled()) << "landed again";
    EXPECT_EQ(platform::Vibration::requestCount(), buzzes + 1) << "the switch holds for the boss's buzz";
    // The switch is a shared setting, so it is turned back on for the tests that follow. The
    // checks above are non-fatal, so this line runs even if one of them fails.
    ItemManager::SetVibrate(1);
}

void LeaperStompsAShipUnderItsBelly(PlacedParts& t, MGBossController& boss) {
    auto* belly = PlacedParts::Part<MGTriggerBox>(boss);
    ASSERT_NE(belly, nullptr);
    auto* stomp = PlacedParts::Under(boss, "Guns/Stomp")->GetComponent<engine::bullets::BaseShot>();
    ASSERT_NE(stomp, nullptr);
    t.StepSeconds(0.3f);
    // Counted before the ship moves, since stomp bullets from the boss's own attacks may already
    // be in flight. Only a rise over this number within three frames shows that the belly trigger
    // fired.
    const int before = PlacedParts::FiredBy(stomp);
    PlacedParts::PutShip(belly->transform()->position());
    t.StepFrames(3);
    EXPECT_GT(PlacedParts::FiredBy(stomp), before);
}

void LeaperShadowFollowsIt(PlacedParts& t, MGBossController& boss) {
    auto* shadow = PlacedParts::Anywhere<MGAttachTransform>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->transform()->IsChildOf(boss.transform())) << "the shadow stays on the floor";
    t.StepSeconds(3.0f);
    // Across the screen the shadow may lag its target by up to 0.25, but its height is pinned: it
    // has to be at -4.6 to within a thousandth, whatever the boss's jumps do.
    EXPECT_NEAR(shadow->transform()->position().x, shadow->target->position().x, 0.25f);
    EXPECT_NEAR(shadow->transform()->position().y, -4.6f, 1e-3f);
}

// ---------------------------------------------------------------- Bastion

void BastionKickFlashesTheArmLights(PlacedParts& t, MGBossController& boss) {
    ASSERT_TRUE(t.NextPhase(boss));
    auto* lights = PlacedParts::Part<MGSimpleAnimGroup>(boss);
    ASSERT_NE(lights, nullptr);
    // The size is asserted first because all_of is true for an empty list, and a group with no
    // lights would then pass as flashing.
    ASSERT_EQ(lights->anims.size(), 2u);
    bool flashed = false;
    for (int i = 0; i < 60 * 6 && !flashed; ++i) {
        t.StepFrames(1);
        // Both lights must be in the firing clip on the same frame, so one flashing after the
        // other does not count.
        flashed = std::all_of(lights->anims.begin(), lights->anims.end(),
                              [](const auto& a) { return PlacedParts::InState(a.get(), "Kick_Fire"); });
    }
    EXPECT_TRUE(flashed);
}

void BastionCoreComesInWhole(PlacedParts& t, MGBossController& boss) {
    // The core is found while it is still hidden in an earlier phase, and it takes two phase
    // changes to bring it in.
    MGBaseModule* core = PlacedParts::Part<MGSetHealthOnEnable>(boss)->module.get();
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(t.NextPhase(boss));
    // Stray damage while it waited hidden does not carry into its phase.
    core->hp = core->maxHp * 0.25f;
    // The core enters this phase at a quarter of its health, so finding it full afterwards shows
    // that being enabled refilled it. Had it been left at full health, the check would prove
    // nothing.
    ASSERT_TRUE(t.NextPhase(boss));
    ASSERT_TRUE(core->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(core->hp, core->maxHp);
    EXPECT_NEAR(PlacedParts::Under(boss, "Guns")->transform()->localPosition().y, -0.3f, 1e-4f);
    // Inactive children are not searched here, so the loop covers the flames that are showing in
    // this phase.
    for (engine::ParticleSystem* flame : PlacedParts::Part<MGParticleGroup>(boss)->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_TRUE(flame->isPlaying());
    auto* vent = PlacedParts::Part<MGAnimShake>(boss);
    const float y0 = vent->transform()->localPosition().y;
    t.StepFrames(2);
    EXPECT_NE(vent->transform()->localPosition().y, y0) << "the vent jitters";
    // The bulwark eats a bullet that would have reached the core's side.
    auto* wall = PlacedParts::Part<MGObstructor>(boss);
    // The bullet starts right on the bulwark with real damage. Two things must hold after three
    // frames: the bullet is gone, and the core's health, read just before, has not moved.
    BulletController* b = PlacedParts::PlayerShot(wall->transform()->position(), 50.0f);
    ASSERT_NE(b, nullptr);
    const float hp = core->hp;
    t.StepFrames(3);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(core->hp, hp);
}

// The core's exhaust flames heat a ship that flies in over them and leave one at a distance as
// it was.
void BastionExhaustFlamesHeatAShipInThem(PlacedParts& t, MGBossController& boss) {
    ASSERT_TRUE(t.NextPhase(boss));
    ASSERT_TRUE(t.NextPhase(boss));
    // Taken after both phase changes because this search skips inactive children, and the flames
    // must be live for the heating to be tested.
    const auto flames = boss.gameObject()->GetComponentsInChildren<MGFlameParticle>();
    ASSERT_EQ(flames.size(), 2u);
    Player* ship = Player::Instance.get();
    ASSERT_NE(ship, nullptr);
    // The cool case runs first, with the ship low and far from the flames, so heat left over from
    // the flames cannot spoil it.
    PlacedParts::PutShip({0.0f, -4.5f, 0.0f});
    t.StepSeconds(1.0f);
    EXPECT_LE(ship->temperature(), Player::TEMPERATURE_DEFAULT + 1e-3f) << "out of reach";
    PlacedParts::PutShip(flames[0]->transform()->position());
    t.StepSeconds(1.0f);
    // A margin of five degrees over the default after one second in the flame separates real
    // heating from small drift.
    EXPECT_GT(ship->temperature(), Player::TEMPERATURE_DEFAULT + 5.0f);
}

// ---------------------------------------------------------------- Weaver

void WeaverWallsGoWithIt(PlacedParts& t, MGBossController& boss) {
    auto* walls = PlacedParts::Part<MGAttachExistanceGrp>(boss);
    ASSERT_NE(walls, nullptr);
    // The list is copied because the group that holds it goes with the boss. The references in the
    // copy can still be asked afterwards whether their walls exist.
    const std::vector<engine::Ref<GameObject>> targets = walls->targets;
    ASSERT_EQ(targets.size(), 2u);
    for (const auto& w : targets) ASSERT_TRUE(w && w->activeInHierarchy());
    // Destruction is not immediate, so two frames are stepped: the boss goes first and the walls
    // it takes with it may follow a frame later.
    engine::Destroy(boss.gameObject());
    t.StepFrames(2);
    for (const auto& w : targets) EXPECT_FALSE(w) << "a wall outlived its boss";
}

void WeaverWebTanglesTheShip(PlacedParts& t, MGBossController& boss) {
    GameObject* web = PlacedParts::Under(boss, "Hazards/Web");
    ASSERT_NE(web, nullptr);
    auto* glint = web->GetComponentInChildren<MGAutoPlayParticle>(true);
    ASSERT_NE(glint, nullptr);
    EXPECT_FALSE(glint->ps->isPlaying());
    // No step is taken between switching the web on and reading the particles, so the glint must
    // start as part of the activation itself. It must stop just as directly when the web is
    // switched off below.
    web->SetActive(true);
    EXPECT_TRUE(glint->ps->isPlaying());
    PlacedParts::PutShip(web->transform()->position());
    // The debuff comes from the ship touching the web, which needs the round to step; moving the
    // ship alone does not apply it.
    t.StepFrames(3);
    PlayerController* pc = PlayerController::Instance.get();
    ASSERT_NE(pc, nullptr);
    EXPECT_TRUE(pc->debuffStatus[PlayerDebuff::Disoriented]);
    web->SetActive(false);
    EXPECT_FALSE(glint->ps->isPlaying());
}

void WeaverWheelLasersFadeOutAndComeBack(PlacedParts& t, MGBossController& boss) {
    auto* fade = PlacedParts::Part<MGFadeOutLaser>(boss);
    ASSERT_NE(fade, nullptr);
    ASSERT_EQ(fade->cols.size(), 3u);
    EXPECT_NE(std::find(boss.fadeOutLasers.begin(), boss.fadeOutLasers.end(), fade), boss.fadeOutLasers.end());
    auto* narrow = PlacedParts::Part<MGTweenLineWidth>(boss);
    ASSERT_NE(narrow, nullptr);
    ASSERT_TRUE(t.NextPhase(boss));
    // The clip is played directly and sampled at running times of 0.8, 1.1 and 2.75 seconds:
    // charging, lit and fading. Changing the clip's timing means changing these waits.
    boss.anim->Play("P1_S1");
    t.StepSeconds(0.8f);
    EXPECT_LT(narrow->lr->widthMultiplier, 1.0f) << "the aiming line narrows as it charges";
    t.StepSeconds(0.3f);
    for (auto& c : fade->cols) EXPECT_TRUE(c->enabled()) << "lit and hurting";
    t.StepSeconds(1.65f);
    // The colliders must be off while the beams are still narrowing, so a beam that is visibly
    // dying cannot hurt the ship.
    for (auto& c : fade->cols) EXPECT_FALSE(c->enabled()) << "a fading laser hurts no more";
    for (auto& l : fade->beams) EXPECT_LT(l->widthMultiplier, 1.0f);
}

void WeaverSpinnerShellsFlickerEachOnItsOwn(PlacedParts& t, MGBossController& boss) {
    const auto shells = boss.gameObject()->GetComponentsInChildren<MGCloakingInstance>(true);
    ASSERT_EQ(shells.size(), 2u);
    ASSERT_TRUE(shells[0]->mat && shells[1]->mat);
    // Sharing one material would make both shells fade together, since the progress value is
    // stored on the material.
    EXPECT_NE(shells[0]->mat, shells[1]->mat) << "each shell fades its own copy of the look";
    bool faded[2] = {false, false};
    bool apart = false;
    // Runs the full 600 frames and remembers what it saw, because the two shells need not fade at
    // the same time. Progress below 0.5 counts as faded, and a gap over 0.3 in one frame, such as
    // 0.9 against 0.4, shows them out of step.
    for (int i = 0; i < 60 * 10; ++i) {
        t.StepFrames(1);
        const float a0 = shells[0]->mat->GetFloat("_Progress"), a1 = shells[1]->mat->GetFloat("_Progress");
        faded[0] = faded[0] || a0 < 0.5f;
        faded[1] = faded[1] || a1 < 0.5f;
        apart = apart || std::fabs(a0 - a1) > 0.3f;
    }
    EXPECT_TRUE(faded[0] && faded[1]) << "both flicker out now and then";
    EXPECT_TRUE(apart) << "not in step";
    for (MGCloakingInstance* shell : shells) {
        // The module that takes hits is on the shell's parent, so the fading look and the hit box
        // are separate objects.
        MGBaseModule* spinner = shell->transform()->parent()->gameObject()->GetComponent<MGBaseModule>();
        ASSERT_NE(spinner, nullptr);
        EXPECT_TRUE(spinner->hitBox->enabled()) << "a flicker leaves the spinner open to hits";
    }
}

void WeaverMatrixAimLinesRunToTheFloor(PlacedParts& t, MGBossController& boss) {
    const auto ends = boss.gameObject()->GetComponentsInChildren<MGLineRendererPoints>(true);
    ASSERT_EQ(ends.size(), 5u);
    // The line is switched on by hand and stepped once, so its points are set without waiting for
    // the matrix attack.
    ends.front()->gameObject()->SetActive(true);
    t.StepFrames(1);
    ASSERT_EQ(ends.front()->lr->positionCount(), 2);
    EXPECT_NEAR(ends.front()->lr->GetPosition(1).y, -12.0f, 1e-4f);
}

// ---------------------------------------------------------------- Discus

void DiscusLampsStayUpright(PlacedParts& t, MGBossController& boss) {
    const auto lamps = boss.gameObject()->GetComponentsInChildren<MGKeepRotation>(true);
    ASSERT_EQ(lamps.size(), 4u);
    engine::Transform* disc = PlacedParts::Under(boss, "Body/Disc")->transform();
    bool turned = false;
    for (int i = 0; i < 60 * 8 && !turned; ++i) {
        t.StepFrames(1);
        // The angle is wrapped to between -180 and 180 first, so 350 counts as a turn of 10 and
        // not as one past 30.
        turned = std::fabs(std::remainder(disc->eulerAngles().z, 360.0f)) > 30.0f;
    }
    ASSERT_TRUE(turned) << "the disc turns between rounds of shots";
    // World angles are read, since a lamp parented to the disc must counter its turn. A lamp at
    // 359.8 wraps to -0.2 and is within the half degree allowed.
    for (MGKeepRotation* lamp : lamps) EXPECT_NEAR(std::remainder(lamp->transform()->eulerAngles().z, 360.0f), 0.0f, 0.5f);
}

void DiscusCoreGlowLightsWithItsPhase(PlacedParts& t, MGBossController& boss) {
    auto* glow = PlacedParts::Part<MGInstantiateOnAwake>(boss);
    ASSERT_NE(glow, nullptr);
    // The glow object may not have been made yet or may exist but be inactive, and either counts
    // as dark.
    EXPECT_FALSE(glow->go && glow->go->activeInHierarchy()) << "dark while the core waits";
    ASSERT_TRUE(t.NextPhase(boss));
    // Waits for the glow's holder to become active, as its effect is expected only from then on.
    ASSERT_TRUE(t.StepUntil([&] { return glow->gameObject()->activeInHierarchy(); }, 60 * 5));
    ASSERT_TRUE(glow->go);
    EXPECT_EQ(glow->go->transform()->parent(), glow->transform());
    EXPECT_TRUE(glow->go->activeInHierarchy());
    EXPECT_NE(glow->go->GetComponent<engine::ParticleSystem>(), nullptr);
}

// ---------------------------------------------------------------- Moth

void MothAntennaeTwitchEachLoop(PlacedParts& t, MGBossController& boss) {
    auto* twitch = PlacedParts::Part<MGTweenRotation>(boss);
    ASSERT_NE(twitch, nullptr);
    std::vector<float> poses;
    for (int i = 0; i < 60 * 6; ++i) {
        t.StepFrames(1);
        const float z = std::remainder(twitch->transform()->localEulerAngles().z, 360.0f);
        // A pose is recorded only when it is more than half a degree from the last one recorded.
        // Samples of 0, 0.3 and 0.7 give two poses, 0 and 0.7, so jitter does not add up to a
        // false count.
        if (poses.empty() || std::fabs(poses.back() - z) > 0.5f) poses.push_back(z);
    }
    EXPECT_GE(poses.size(), 3u) << "the antennae move to new poses";
}

void MothFluttersThenRests(PlacedParts& t, MGBossController& boss) {
    auto* flutter = PlacedParts::Part<MGRandomAnim>(boss);
    ASSERT_NE(flutter, nullptr);
    // The flutter is sampled at 0.2, 0.75 and 1.3 seconds into the clip: first flutter, second
    // flutter, then rest.
    boss.anim->Play("P0_S1");
    t.StepSeconds(0.2f);
    // The name is copied into a string so that it stays as it was once the animator moves on, for
    // the comparison with the second flutter. The search from position 0 is a prefix test, as the
    // flutters share the start of their names.
    const std::string first(flutter->anim->GetCurrentAnimatorStateInfo(0).name);
    EXPECT_EQ(first.rfind("Flutter", 0), 0u) << first;
    t.StepSeconds(0.55f);
    const std::string second(flutter->anim->GetCurrentAnimatorStateInfo(0).name);
    EXPECT_EQ(second.rfind("Flutter", 0), 0u) << second;
    EXPECT_NE(first, second) << "no flutter twice running";
    t.StepSeconds(0.55f);
    EXPECT_TRUE(PlacedParts::InState(flutter->anim.get(), "Rest"));
}

void MothDimsTheFiresOfItsLostParts(PlacedParts& t, MGBossController& boss) {
    ASSERT_NE(PlacedParts::Part<MGDimBurnEffect>(boss), nullptr);
    // Fetched while the first phase is still running, as the first object listed for it. Its
    // burning effect is then followed into the next phase, where its start alpha must reach 0.35
    // within five seconds.
    MGBaseModule* thorax = boss.phaseObjects[0][0].get();
    ASSERT_TRUE(t.NextPhase(boss));
    ASSERT_TRUE(thorax->effectBurning) << "the lost part burns on";
    // Dimmed as the core's first shot begins.
    EXPECT_TRUE(t.StepUntil([&] { return thorax->effectBurning->main.startColor.a == 0.35f; }, 60 * 5))
        << thorax->effectBurning->main.startColor.a;
}

// ---------------------------------------------------------------- Starfish

void StarfishBallKnowsItsGoalBursts(PlacedParts& t, MGBossController&) {
    MGPongBall* ball = MGPongBall::instance.get();
    ASSERT_NE(ball, nullptr);
    engine::Transform* burst = PoolUtils::Spawn(boss_hazard_templates::kPongPlayerBullet, {0.0f, 2.0f, 0.0f},
                                                engine::Quaternion::identity());
    ASSERT_NE(burst, nullptr);
    auto* fragment = burst->gameObject()->GetComponent<MGPongFragment>();
    ASSERT_NE(fragment, nullptr);
    // Searches the ball's list afresh on each call, so the same test serves before and after the
    // despawn.
    const auto listed = [&] {
        return std::any_of(ball->fragments.begin(), ball->fragments.end(), [&](const auto& f) { return f == fragment; });
    };
    // Checked with no step since the spawn, so the burst must join the ball's list as it is
    // spawned. Leaving is allowed one frame after the despawn.
    EXPECT_TRUE(listed());
    PoolUtils::Despawn(burst);
    t.StepFrames(1);
    EXPECT_FALSE(listed());
}

// The table is built on the first call and kept, so it is ready whenever the suite below is
// instantiated. A new row is enough to add a test. Names need to be unique and limited to letters,
// digits and underscores, because googletest builds test names from them.
const std::vector<Placed>& Table() {
    static const std::vector<Placed> table = {
        {"Warden_BossMinimove", "Warden", WardenVisorWatchesTheShip},
        {"Warden_MGAttachColor_MGFlipOnNegX", "Warden", WardenTrimsFlashWithTheirWings},
        {"Warden_MGMiniBoss", "Warden", WardenSentryFiresAtAShipBelowIt},
        {"Hive_MoveFigure8", "Hive", HiveHealersComeOutOfAFigureEight},
        {"Hive_MGExtraPool", "Hive", HiveBuildsItsMinionsBeforeTheFight},
        {"Hive_PathMovement_SpaceShip", "Hive", HiveMinionsWeaveDownAndExplode},
        {"Hive_MGShotTrigger", "Hive", HiveMinionBurstsIntoARingWhenItsFuseRunsOut},
        {"Hive_MGAutoClearEffect_MGAutoClearTrail", "Hive", HiveScoutTrailStartsCleanEachFlight},
        {"Hive_MGOptimize_Particle", "Hive", HiveBubbleThinsWhenSlow},
        {"Hive_MGTrailCollider", "Hive", HiveScoutTrailSparksAcrossShots},
        {"Leaper_MGModuleGroup_MGVibrator", "Leaper", LeaperJumpHidesItsLegsAndLandsWithABuzz},
        {"Leaper_MGTriggerBox", "Leaper", LeaperStompsAShipUnderItsBelly},
        {"Leaper_MGAttachTransform", "Leaper", LeaperShadowFollowsIt},
        {"Bastion_MGSimpleAnimGroup", "Bastion", BastionKickFlashesTheArmLights},
        {"Bastion_core_parts", "Bastion", BastionCoreComesInWhole},
        {"Bastion_MGFlameParticle", "Bastion", BastionExhaustFlamesHeatAShipInThem},
        {"Weaver_MGAttachExistanceGrp", "Weaver", WeaverWallsGoWithIt},
        {"Weaver_MGSetPlayerDebuff_MGAutoPlayParticle", "Weaver", WeaverWebTanglesTheShip},
        {"Weaver_MGFadeOutLaser_MGTweenLineWidth", "Weaver", WeaverWheelLasersFadeOutAndComeBack},
        {"Weaver_MGCloakingInstance", "Weaver", WeaverSpinnerShellsFlickerEachOnItsOwn},
        {"Weaver_MGLineRendererPoints", "Weaver", WeaverMatrixAimLinesRunToTheFloor},
        {"Discus_MGKeepRotation", "Discus", DiscusLampsStayUpright},
        {"Discus_MGInstantiateOnAwake", "Discus", DiscusCoreGlowLightsWithItsPhase},
        {"Moth_MGTweenRotation", "Moth", MothAntennaeTwitchEachLoop},
        {"Moth_MGRandomAnim", "Moth", MothFluttersThenRests},
        {"Moth_MGDimBurnEffect", "Moth", MothDimsTheFiresOfItsLostParts},
        {"Starfish_MGPongFragment", "Starfish", StarfishBallKnowsItsGoalBursts},
    };
    return table;
}

// Adds the table row to the fixture in a class of its own, so that the tests which take no row can
// go on using PlacedParts directly.
class PlacedPartRuns : public PlacedParts, public ::testing::WithParamInterface<Placed> {};

TEST_P(PlacedPartRuns, InItsBossRound) {
    const Placed& p = GetParam();
    MGBossController* boss = Play(p.boss);
    ASSERT_NE(boss, nullptr);
    // A fatal assertion inside a check only returns from that check, so nothing may be placed
    // after this call that relies on its success.
    p.check(*this, *boss);
}

INSTANTIATE_TEST_SUITE_P(Bosses, PlacedPartRuns, ::testing::ValuesIn(Table()), testsupport::CaseName{});

// Warden's name card stays where the boss came in, shows after its delay and is gone once its
// clip has played.
TEST_F(PlacedParts, WardenNameCardShowsWhereItCameInThenGoes) {
    // Play is not used here, because it returns only when the round is under way, and the card has
    // to be watched from the moment it exists.
    GameManager::levelScene = 8;
    GameManager::difficultLevelBoss = 1;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    ASSERT_TRUE(StepUntil([] { return Anywhere<MGAnimEventDialog>() != nullptr; }, 60 * 20));
    // A tracked reference, not a raw pointer, because the card removes itself during the loop and
    // must then read as empty.
    engine::Ref<MGAnimEventDialog> card = Anywhere<MGAnimEventDialog>();
    EXPECT_EQ(card->transform()->parent(), nullptr) << "it no longer moves with the boss";
    const Vector3 at = card->transform()->position();
    bool shown = false;
    for (int i = 0; i < 60 * 4 && card; ++i) {
        StepFrames(1);
        // Tested again after the step, as that step may be the one that destroyed the card; the
        // loop condition alone would be too late.
        if (card) {
            // Compared exactly, since a detached card has no reason to move at all, even by a
            // rounding error.
            EXPECT_EQ(card->transform()->position(), at);
            shown = shown || InState(card->anim.get(), "UI_Show");
        }
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(card) << "gone once its clip has played";
}

// The difficulty variants tune the ring and the volley of Bastion as one group, and its burst
// alone, by paths below the boss.
TEST_F(PlacedParts, BastionEasyVariantTunesItsRingAndVolleyTogether) {
    // The whole round is loaded afresh for each difficulty, so counts set by one variant are read
    // from a newly built boss.
    for (int d : {1, 2}) {
        MGBossController* boss = Play("Bastion", d);
        ASSERT_NE(boss, nullptr);
        auto* group = Part<MGShotGroupSetting>(*boss);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->shots.size(), 2u);
        // At difficulty 1 the group gives both shots 8 bullets. At 2 they differ, 12 for the ring
        // and 15 for the volley, so a setting that reached just one of the two would show up here.
        for (auto& shot : group->shots) EXPECT_EQ(shot->bulletNum, d == 1 ? 8 : (shot->gameObject()->name() == "Ring" ? 12 : 15)) << d;
        // The single-shot setting of the same variant reaches its shot too.
        EXPECT_EQ(Under(*boss, "Guns/Burst")->GetComponent<engine::bullets::BaseShot>()->bulletNum, d == 1 ? 16 : 24) << d;
    }
}

}  // namespace
