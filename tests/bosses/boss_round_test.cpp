// The authored modular bosses in real rounds: boss mode ("BossCampaign", which loads
// "DataBossCampaign/LevelBoss<n>-<d>") and the end of campaign levels 2 to 5 in the "Level"
// scene, seeded. Hit points, phases, criticals, anger, stun, clean-up, and a pilot that wins
// while an idle one loses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bosses/MGAnimEvent.h"
#include "bosses/MGAttach.h"
#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "bosses/MGBossMove.h"
#include "bosses/MGShots.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "engine/physics/Collider2D.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "scenes/BossTemplates.h"
#include "scenes/GameRegistry.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

using boss_templates::AuthoredBoss;

// Base fixture: SetUp puts the global game state into a known form, StartBossMode loads the round,
// and the helpers below find, count and shoot what is in it. State such as levelScene and
// GameManager::state is static, so each test sets what it depends on before it loads a scene.
class BossRound : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 6);
        // With a fixed seed, the random draws start from the same point in each test, so a failing
        // round can be run again.
        engine::Random::InitState(4242);
    }

    // Boss mode on the boss's level; true once the boss has flown in and plays.
    bool StartBossMode(const AuthoredBoss& b, int difficulty = 1) {
        // Level and difficulty go in before the load, because LoadSceneImmediate builds the scene
        // within the call and the boss wave is picked from them.
        GameManager::levelScene = b.bossLevel;
        GameManager::difficultLevelBoss = difficulty;
        if (!engine::SceneManager::LoadSceneImmediate("BossCampaign")) return false;
        if (WaitForBoss()) return true;
        // What went wrong, for the failure message.
        for (const auto& l : log.lines()) {
            // ADD_FAILURE is not fatal, so the loop reports each warning and error in the log
            // before the false result makes the caller's ASSERT_TRUE stop the test.
            if (l.level >= engine::LogLevel::Warning) ADD_FAILURE() << l.text;
        }
        return false;
    }

    // Gives the boss at most 1200 frames, 20 seconds at 60 frames a second. All four conditions
    // must hold together: an instance alone may still be inactive, not started, or flying in
    // before the state turns to Playing.
    bool WaitForBoss() {
        return StepUntil(
            [] {
                // The instance is read again on each check, since it is null until the boss
                // exists; the && chain in the return keeps the later calls off a null pointer.
                MGBossController* c = MGBossController::instance.get();
                return c && c->gameObject()->activeInHierarchy() && c->started() &&
                       GameManager::state == GameManager::State::Playing;
            },
            60 * 20);
    }

    // Returns a plain pointer, which cannot tell that its object has died. Tests that outlive the
    // boss keep an engine::Ref instead, which turns false once the object is destroyed.
    static MGBossController* Boss() { return MGBossController::instance.get(); }

    // Live modules of the boss's current phase that bullets can reach.
    static std::vector<MGBaseModule*> Targets() {
        std::vector<MGBaseModule*> out;
        MGBossController* c = Boss();
        // Without a boss, or with a phase index past the last list, the result is empty. With
        // three lists, indices 0 to 2 are usable and 3 ends here instead of reading past the
        // vector.
        if (!c || c->currentPhase >= static_cast<int>(c->phaseObjects.size())) return out;
        for (auto& m : c->phaseObjects[static_cast<size_t>(c->currentPhase)]) {
            if (m && !m->isDead && m->gameObject()->activeInHierarchy() && m->hitBox && m->hitBox->enabled()) {
                out.push_back(m.get());
            }
        }
        return out;
    }

    // The test pilot: a player bullet on every reachable module of the current phase, ten
    // times a second, each for `dmg`.
    static std::function<void()> Pilot(float dmg) {
        // The counter sits behind a shared_ptr because std::function copies its callable: all
        // copies advance the same count, and the lambda can change it without being mutable.
        auto frame = std::make_shared<int>(0);
        return [frame, dmg] {
            // The increment comes first in the condition, so frames outside Playing count too.
            // Volleys fall on calls 6, 12, 18 and so on; one that falls outside Playing is
            // dropped, not postponed.
            if (++*frame % 6 != 0 || GameManager::state != GameManager::State::Playing) return;
            // Targets are gathered anew for each volley, so modules revealed by a phase change are
            // hit from the next volley on and dead ones drop out.
            for (MGBaseModule* m : Targets()) testsupport::ShootAt(m, dmg);
        };
    }

    // Counts the flying bullets that came from this boss. Bullets hang under the pool's root and
    // not under the boss, so each is matched through its parentShot against the shots found in the
    // boss's hierarchy, inactive ones included. Bullets of the player or of other enemies do not
    // match.
    static int LiveBulletsOf(MGBossController* c) {
        int n = 0;
        const auto shots = c->gameObject()->GetComponentsInChildren<engine::bullets::BaseShot>(true);
        for (engine::Transform* t : engine::bullets::BulletPool::root()->children()) {
            auto* b = t->gameObject()->GetComponent<engine::bullets::Bullet>();
            if (b && b->isShooting() && std::find(shots.begin(), shots.end(), b->parentShot()) != shots.end()) ++n;
        }
        return n;
    }
};

class EachBoss : public BossRound, public ::testing::WithParamInterface<AuthoredBoss> {};

TEST_P(EachBoss, TotalHitPointsAreTheModulesSumAfterTheStartMultiplier) {
    const AuthoredBoss& b = GetParam();
    ASSERT_TRUE(StartBossMode(b)) << b.name;
    MGBossController* c = Boss();
    EXPECT_EQ(c->phaseObjects.size(), 3u);
    // A tolerance is used because adding many floats in a different order can change the last
    // digits.
    EXPECT_NEAR(c->hp, c->SumOfModules(), 0.01f);
    EXPECT_FLOAT_EQ(c->hp, c->maxHp);
    // Shares from the configuration file sum to 1, so the boss holds its own hit points x 1.8.
    float shares = 0.0f;
    for (auto& m : c->childModules) shares += m->parentHealthShare;
    EXPECT_NEAR(shares, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c->hpMult, 1.8f);
    EXPECT_GT(c->hp, 0.0f);
}

TEST_P(EachBoss, PilotBeatsItAndTheRoundIsWon) {
    const AuthoredBoss& b = GetParam();
    ASSERT_TRUE(StartBossMode(b)) << b.name;
    engine::Ref<MGBossController> c = Boss();
    // This pilot does not dodge: its ship is shielded, as by the invincibility item.
    ItemManager::isInvi = true;
    // Phase 0 is already being fought, so the count starts at 1 and goes up on each change of
    // index: a boss that goes from 0 to 1 and dies there gives 2.
    int phasesSeen = 1, last = 0;
    auto pilot = Pilot(40.0f);
    // Accepts WaitWin as well as Win, since the round passes through a waiting state first; the
    // last expectation then demands the real Win within ten more seconds. The limit of 60 * 240
    // frames is four minutes.
    const bool won = StepUntil(
        [] { return GameManager::state == GameManager::State::WaitWin || GameManager::state == GameManager::State::Win; },
        60 * 240, [&] {
            pilot();
            // The boss can be destroyed by the volley just fired, so the Ref is tested before the
            // phase is read.
            if (c && c->currentPhase != last) {
                last = c->currentPhase;
                ++phasesSeen;
            }
        });
    ASSERT_TRUE(won) << b.name << " state " << static_cast<int>(GameManager::state) << " phase " << last << " boss "
                     << (c ? c->hp : -1.0f) << " targets " << Targets().size() << " at " << engine::Time::time();
    EXPECT_EQ(phasesSeen, b.phases) << b.name << " fought every phase";
    EXPECT_FALSE(c) << "the boss object is gone";
    EXPECT_TRUE(StepUntil([] { return GameManager::state == GameManager::State::Win; }, 60 * 10));
}

TEST_P(EachBoss, IdlePilotLosesToIt) {
    const AuthoredBoss& b = GetParam();
    ASSERT_TRUE(StartBossMode(b)) << b.name;
    const bool lost = StepUntil(
        [] {
            return GameManager::state == GameManager::State::GameOver || GameManager::state == GameManager::State::Die;
        },
        60 * 240);
    EXPECT_TRUE(lost) << b.name << " state " << static_cast<int>(GameManager::state);
    EXPECT_GT(engine::Time::time(), 5.0f) << "the ship lasts a while";
    // Boss() is checked first because the instance may be null; the loss must come from a boss
    // that still has hit points, not from a round that ended without one.
    EXPECT_TRUE(Boss() && Boss()->hp > 0.0f);
}

// A return to the start point, as the bosses' animation events ask for it, hands the boss to one
// move: between frames the boss never covers more ground than one move's fastest step allows.
// Chases and jumps (their own, faster motions) are left out of the check.
TEST_P(EachBoss, ReturnsToItsStartPointLeaveOneMoveDrivingIt) {
    const AuthoredBoss& b = GetParam();
    ASSERT_TRUE(StartBossMode(b)) << b.name;
    engine::Ref<MGBossController> c = Boss();
    auto* move = c->GetComponent<MGBossMove>();
    ASSERT_NE(move, nullptr);
    testsupport::HoldFire();
    // The fastest step of one move: an ease-out quintic (slope 5 at its start) over the longest
    // way between the points the boss moves among (its waypoints, its start point and where it
    // stood when sent back), in the shortest of the mover's durations, at its time scale.
    std::vector<engine::Vector3> points;
    // Each waypoint is entered both with and without moveOffset, so the bound covers a move to
    // either place. Empty references in the lists are skipped.
    auto addPoints = [&](const std::vector<engine::Ref<engine::Transform>>& list) {
        for (const auto& w : list) {
            if (!w) continue;
            points.push_back(w->position());
            points.push_back(w->position() + move->moveOffset);
        }
    };
    addPoints(move->listtranform);
    for (const auto& l : move->waypointLists) addPoints(l.waypoints);
    ASSERT_TRUE(move->oriPoint) << b.name;
    points.push_back(move->oriPoint->position());
    // Largest distance between any two known points. It is computed on each call because the loop
    // below adds points while the check runs.
    auto longest = [&] {
        float d = 0.0f;
        for (const auto& p : points)
            for (const auto& q : points) d = std::max(d, (p - q).magnitude());
        return d;
    };
    // The shortest duration gives the fastest move, hence the loosest bound that one move can
    // justify. With moveDurMult 1 and speed 3 the candidates are 2, 3 and 1, so 1 second is taken.
    const float shortest = std::min({2.0f * move->moveDurMult, move->speed * move->moveDurMult, 1.0f});
    // An ease-out quintic, 1 - (1 - t)^5, starts at five times its mean speed; dividing by 60
    // turns that into a step per frame. A longest way of 6 units in 1 second at scale 1 gives 5 *
    // 6 / 60 + 0.01 = 0.51 units. Scales below 1 do not tighten the bound, and the 0.01 absorbs
    // rounding.
    auto cap = [&] { return 5.0f * longest() / shortest * std::max(move->moveSpdMult, 1.0f) / 60.0f + 0.01f; };
    engine::Vector3 last = c->transform()->position();
    float worst = 0.0f;
    bool free = false;  // the last frame was neither a chase nor a jump
    auto watch = [&] {
        // Set again on each frame so that the ship outlasts the whole check, whatever happens to
        // the flag in between; a lost round would cut the movement short.
        ItemManager::isInvi = true;
        if (!c) return;
        const engine::Vector3 p = c->transform()->position();
        const bool now = !move->isChasingPlayer && !move->seqJump.IsPlaying() && !c->isJumping;
        // A step lies between two frames, so both must be free of chases and jumps. The first call
        // after a chase or jump, like the very first call, only records the position.
        if (free && now) {
            const float d = (p - last).magnitude();
            worst = std::max(worst, d);
            EXPECT_LE(d, cap()) << b.name << " moved " << d << " in one frame at " << engine::Time::time();
        }
        free = now;
        last = p;
    };
    // Four returns, 45 frames or 0.75 seconds apart, so that a new one can arrive while an earlier
    // move is still under way. Two moves driving the boss together would show up as steps beyond
    // the cap.
    for (int i = 0; i < 4 && c; ++i) {
        // The place where the boss stands is added before the return starts, because the return
        // begins there and may be longer than any way between waypoints.
        points.push_back(c->transform()->position());
        move->ReturnToStart();
        // The predicate is never true, so this simply runs 45 frames with watch called along the
        // way.
        StepUntil([] { return false; }, 45, watch);
    }
    StepUntil([] { return false; }, 60 * 8, watch);
    ASSERT_TRUE(c) << "the boss lives through the check";
    // A boss that stood still, or one that was never measured, would pass the cap without proving
    // anything.
    EXPECT_GT(worst, 0.0f) << b.name << " moved";
}

INSTANTIATE_TEST_SUITE_P(Authored, EachBoss, ::testing::ValuesIn(boss_templates::AuthoredBosses()),
                         testsupport::CaseName{});

// ---- phases, criticals and shots (on the Warden, the first boss) ----

TEST_F(BossRound, PhaseChangesWhenItsModulesDieAndOnlyItsShotsAreDrawn) {
    ASSERT_TRUE(StartBossMode(boss_templates::AuthoredBosses()[0]));
    MGBossController* c = Boss();
    ASSERT_EQ(c->currentPhase, 0);
    // A module of phase 1 (still hidden) cannot be reached yet.
    MGBaseModule* core = c->phase1Objs[0].get();
    EXPECT_FALSE(core->gameObject()->activeInHierarchy());
    for (auto& m : c->phase0Objs) {
        const float before = c->hp;
        // One point more than the module has left, so a single bullet kills it: a module with 50
        // is hit for 51. No frame is stepped in this loop, so the death, the drop in the boss's
        // total and the phase change below must all happen within the call.
        testsupport::ShootAt(m.get(), m->hp + 1.0f);
        EXPECT_TRUE(m->isDead);
        EXPECT_LT(c->hp, before);
    }
    EXPECT_EQ(c->currentPhase, 1);
    EXPECT_TRUE(core->gameObject()->activeInHierarchy());
    EXPECT_EQ(c->anim->GetInteger("phase"), 1);
    // The choice of shot may be random, so it is drawn several times; index 0, the main shot, must
    // not come up in any of the six.
    for (int i = 0; i < 6; ++i) {
        const int s = c->GetNextShotIndex();
        ASSERT_EQ(s, 1) << "phase 1 has one shot besides its main shot";
    }
    // No particular index is asked for here, and the phase has a single shot besides its main one,
    // so the result is certain. The name changes at once, while the animator needs the frames
    // stepped below to enter the matching clip.
    c->SwitchShotType(-1, "");
    EXPECT_EQ(c->currentShotTypeName, "P1_S1");
    StepFrames(2);
    EXPECT_EQ(c->currentClipName(), "P1_S1");
}

TEST_F(BossRound, CriticalModuleOfTheLastPhaseKillsTheBossAndEndsTheWave) {
    ASSERT_TRUE(StartBossMode(boss_templates::AuthoredBosses()[0]));
    engine::Ref<MGBossController> c = Boss();
    // Skips the first phase without shooting; the next line relies on the phase having moved on
    // before the call returns.
    c->KillCurrentPhase(false);
    ASSERT_EQ(c->currentPhase, 1);
    MGBaseModule* core = c->phase1Objs[0].get();
    ASSERT_TRUE(core->isCritical);
    testsupport::ShootAt(core, core->hp + 1.0f);
    // The boss object goes away within the next frames, not inside the killing hit, so the Ref is
    // checked after stepping.
    StepFrames(2);
    EXPECT_FALSE(c);
    EXPECT_TRUE(StepUntil([] { return GameManager::state == GameManager::State::WaitWin; }, 60 * 5));
}

TEST_F(BossRound, DestroyedBossCleansUpItsShotsAttachmentsAndFragments) {
    ASSERT_TRUE(StartBossMode(boss_templates::AuthoredBosses()[3]));  // Bastion, through its variant
    engine::Ref<MGBossController> c = Boss();
    auto* link = c->transform()->parent()->gameObject()->GetComponent<MGAttachExistance>();
    ASSERT_TRUE(link) << "the variant ties the boss to its wave";
    // Taken while the boss lives: the link sits on the boss's parent and may go with it, whereas
    // this Ref can still report afterwards that the wave was destroyed.
    engine::Ref<engine::GameObject> wave = link->target;
    ASSERT_TRUE(wave);
    // Registers a body part as a death piece, so that the death leaves an object behind that can
    // be found by the name "Fragment - Plate".
    c->deadExpPieces.emplace_back(c->transform()->Find("Body/Plate")->gameObject());
    // At least one bullet must be in flight before the kill, or the count of zero afterwards would
    // mean nothing.
    ASSERT_TRUE(StepUntil([&] { return LiveBulletsOf(c.get()) > 0; }, 60 * 10)) << "the boss shoots";
    // Emptying the hit points and calling CheckDie directly starts the death without a player
    // bullet, and lets the bullet count be read before any further frame runs.
    c->hp = 0.0f;
    c->CheckDie();
    EXPECT_EQ(LiveBulletsOf(c.get()), 0) << "its bullets went back to the pool";
    StepFrames(2);
    EXPECT_FALSE(c);
    EXPECT_FALSE(wave);
    engine::GameObject* fragment = engine::GameObject::Find("Fragment - Plate");
    ASSERT_NE(fragment, nullptr);
    engine::Ref<engine::GameObject> frag(fragment);
    StepSeconds(4.2f);
    EXPECT_FALSE(frag) << "fragments are removed four seconds after the death";
}

// ---- multipliers, anger and stun ----

TEST_F(BossRound, AngerRaisesSpeedsOncePerSecondAndMultipliersNeverCompound) {
    ASSERT_TRUE(StartBossMode(boss_templates::AuthoredBosses()[0]));
    MGBossController* c = Boss();
    const float ori = c->oriAnimSpeed;
    const float hp0 = c->hp;
    c->SetHPMult(2.0f);
    const float hp2 = c->hp;
    EXPECT_NEAR(hp2, 2.0f * hp0, 0.01f);
    // A zero argument leaves the multiplier as it stands and applies it again. From 100 hit
    // points, the call with 2 gives 200, and this call and ApplyStatMult must both keep 200 rather
    // than reach 400 or 0.
    c->SetHPMult(0.0f);
    c->ApplyStatMult();
    EXPECT_NEAR(c->hp, hp2, 0.01f) << "re-applying scales from the recorded values";
    c->SetAngry(true);
    // The extra hundredth of a second carries the clock just past the first tick; the following
    // full second then ends just past the second one. At multiplier 1 and original speed 1 the
    // animator reads 1.01, then 1.02.
    StepSeconds(1.01f);
    EXPECT_NEAR(c->anim->speed(), (c->animSpeedMult + 0.01f) * ori, 1e-5f);
    StepSeconds(1.0f);
    EXPECT_NEAR(c->anim->speed(), (c->animSpeedMult + 0.02f) * ori, 1e-5f);
    for (auto& s : c->allShots) EXPECT_NEAR(s->speedMult, c->bulletSpeedMult + 0.02f, 1e-5f);
    // Two calls with no time between them must give the same speed. In the example above that is
    // 1.03 after both; if each call built on the current animator speed, the second would go
    // higher.
    c->SetAnimSpeedMult(0.0f);
    c->SetAnimSpeedMult(0.0f);
    EXPECT_NEAR(c->anim->speed(), (c->animSpeedMult + 0.03f) * ori, 1e-5f) << "no compounding";
}

TEST_F(BossRound, StunFreezesEverythingAndRestoresExactly) {
    ASSERT_TRUE(StartBossMode(boss_templates::AuthoredBosses()[0]));
    MGBossController* c = Boss();
    // A multiplier other than 1 makes the saved speed differ from the original one, so a stun that
    // restored the wrong value would be noticed.
    c->SetAnimSpeedMult(1.5f);
    const float speed = c->anim->speed();
    c->phase0Objs[0]->ApplyStun(1.0f);  // a module's stun stuns the boss
    EXPECT_TRUE(c->isStunned());
    EXPECT_EQ(c->anim->speed(), 0.0f);
    EXPECT_TRUE(c->isUsingBeam);
    // The animator's speed is 0 at this moment. Recording it again here would make the boss wake
    // up with speed 0.
    c->ApplyStun(0.5f);  // shorter: only extends when longer, records nothing new
    c->SetAngry(true);   // an anger tick during the stun keeps the boss frozen
    // 0.9 seconds is past the second stun's 0.5 but short of the first one's 1.0, so the boss must
    // still be frozen; the next 0.3 seconds carry it to 1.2, past the end.
    StepSeconds(0.9f);
    EXPECT_EQ(c->anim->speed(), 0.0f);
    StepSeconds(0.3f);
    EXPECT_FALSE(c->isStunned());
    // The speed comes back with one anger step added: with an original speed of 1, 1.5 becomes
    // 1.51.
    EXPECT_NEAR(c->anim->speed(), speed + 0.01f * c->oriAnimSpeed, 1e-5f);
    EXPECT_FALSE(c->isUsingBeam);
}

// ---- movement: jumps, chases, held moves (the Leaper) ----

class LeaperMoves : public BossRound {
protected:
    void SetUp() override {
        BossRound::SetUp();
        const auto& all = boss_templates::AuthoredBosses();
        // Looks the boss up by name, so these tests do not depend on its place in the list. If it
        // is not found, the fatal assertion in SetUp keeps the test body from running.
        const auto it = std::find_if(all.begin(), all.end(), [](const AuthoredBoss& b) {
            return std::string(b.name) == "Leaper";
        });
        ASSERT_NE(it, all.end());
        ASSERT_TRUE(StartBossMode(*it));
        move = Boss()->GetComponent<MGBossMove>();
        ASSERT_NE(move, nullptr);
        // No jumps by chance unless a case asks for them.
        Boss()->jumpRate.assign(3, 0.0f);
    }
    // Puts the animator into a chosen state and steps one frame so that the state is current when
    // the boss next asks which clip is playing.
    void Hold(const char* state) {
        Boss()->anim->Play(state);
        StepFrames(1);
    }
    // Belongs to the boss found in SetUp, so it is usable only while that boss lives.
    MGBossMove* move = nullptr;
};

TEST_F(LeaperMoves, JumpRolledOutsideAMainShotWaitsForOneWithEnoughMainShots) {
    MGBossController* c = Boss();
    c->jumpRate = {1.0f};
    Hold("P0_S1");
    c->mainShotCount = 1;
    // Calling the end-of-move handler directly makes the decision about the next move happen now
    // instead of when the running move ends. With a rate of 1 the roll cannot fail.
    move->OnCompleteMove();
    ASSERT_TRUE(move->isJumpQueued) << "a jump is due but the boss is not in a main shot";
    StepFrames(10);
    EXPECT_TRUE(move->isJumpQueued);
    std::string clipAtJump;
    // The callback notes the clip while the jump is waiting, so the string ends up holding the one
    // that played around the moment the queue was cleared. Main shots carry "_S0" in their clip
    // name.
    ASSERT_TRUE(StepUntil([this] { return !move->isJumpQueued; }, 60 * 5,
                          [&] { clipAtJump = Boss()->currentClipName(); }));
    EXPECT_NE(clipAtJump.find("_S0"), std::string::npos) << clipAtJump;
    EXPECT_GE(c->mainShotCount, move->minMainToJump);
    StepFrames(1);
    EXPECT_EQ(c->currentClipName(), "P0_Jump");
    EXPECT_TRUE(move->isMoving());
}

// The Leaper jumps only with its legs (phase 0): a jump rolled just before the legs fall is
// carried into the core's phase, which has no jump states. It still leaps, and never asks its
// animator for a state it does not have.
TEST_F(LeaperMoves, AJumpCarriedIntoThePhaseWithoutJumpStatesLeapsWithoutAskingForThem) {
    MGBossController* c = Boss();
    c->jumpRate = {1.0f};
    Hold("P0_S1");
    // With no main shots counted, the jump cannot be made before the legs are killed, which is
    // what carries it into the next phase.
    c->mainShotCount = 0;
    move->OnCompleteMove();
    ASSERT_TRUE(move->isJumpQueued);
    c->KillCurrentPhase(false);
    ASSERT_TRUE(StepUntil([c] { return c->currentPhase == 1; }, 60 * 10));
    // Checks the premise of the test: if the animator had this state, the missing-state errors
    // looked for below could not occur.
    ASSERT_FALSE(c->anim->HasState(0, "P1_Jump"));
    // Now enough main shots are counted for the carried jump. The rate list has one entry, for
    // phase 0, so phase 1 rolls no jump of its own and the leap seen here must be the queued one.
    c->mainShotCount = move->minMainToJump;
    ASSERT_TRUE(StepUntil([this] { return !move->isJumpQueued; }, 60 * 20)) << "the carried jump is made";
    StepFrames(2);
    EXPECT_TRUE(move->isMoving()) << "it leaps";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "P1_Jump"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "P1_JumpPre"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "could not be found"));
}

TEST_F(LeaperMoves, OnlyAFairlyUprightBossAboveTheShipJumpsAndPhasesPastTheRatesNever) {
    struct Case {
        const char* name;
        float tilt;
        std::vector<float> rates;
        bool jumps;
    };
    // Both signs of a small tilt are tried because -20 degrees can also read as 340; a plain
    // comparison of that number with a limit would refuse a boss that is nearly upright. The last
    // case has an empty list, so phase 0 already lies past its end and must count as no jump.
    const Case cases[] = {
        {"tilted -20", -20.0f, {1.0f}, true},
        {"tilted +20", 20.0f, {1.0f}, true},
        {"tilted 40", 40.0f, {1.0f}, false},
        {"rate 0", 0.0f, {0.0f}, false},
        {"no rate for the phase", 0.0f, {}, false},
    };
    MGBossController* c = Boss();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Hold("P0_S1");  // a rolled jump queues, so the decision shows
        // Both flags are cleared because the cases share one boss, and a jump queued by an earlier
        // case would otherwise count for this one.
        move->isJumpQueued = false;
        move->isMoveQueued = false;
        c->jumpRate = k.rates;
        c->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, k.tilt));
        move->OnCompleteMove();
        EXPECT_EQ(move->isJumpQueued, k.jumps);
        if (!k.jumps) { EXPECT_TRUE(move->isMoving()) << "the next waypoint move starts instead"; }
    }
    move->isJumpQueued = false;
}

TEST_F(LeaperMoves, MoveWaitsWhileTheBossHoldsStillAndResumesOnTheNextFrame) {
    MGBossController* c = Boss();
    move->StopMoving(false);
    EXPECT_FALSE(move->isMoving());
    move->StopMoving(false);
    EXPECT_FALSE(move->isMoveQueued) << "stopping a finished move queues nothing";
    // This flag holds the boss in place, and a stun sets it too. A move that comes due meanwhile
    // is queued, and stays queued for as long as the flag is set.
    c->isUsingBeam = true;
    move->OnCompleteMove();
    EXPECT_TRUE(move->isMoveQueued);
    EXPECT_FALSE(move->isMoving());
    StepFrames(5);
    EXPECT_TRUE(move->isMoveQueued);
    c->isUsingBeam = false;
    StepFrames(1);
    EXPECT_FALSE(move->isMoveQueued);
    EXPECT_TRUE(move->isMoving());
}

TEST_F(LeaperMoves, ChaseRampsUpAndDownThenTheWaypointMovesResume) {
    MGBossController* c = Boss();
    // Both multipliers are set to 1 so that the chase times and speeds below can be compared with
    // the plain field values.
    c->SetAnimSpeedMult(1.0f);
    move->moveSpdMult = 1.0f;
    move->StartChasing();
    EXPECT_TRUE(move->isChasingPlayer);
    EXPECT_FALSE(move->isMoving()) << "the chase replaces the running move";
    EXPECT_FLOAT_EQ(move->_chaseSpeed, 0.0f);
    const float y0 = c->transform()->position().y;
    // Half the ramp time must leave the speed strictly between 0 and chaseSpeed. The next step
    // adds the other half plus 0.05 seconds, three frames of margin, to reach the full speed.
    StepSeconds(move->chaseAcceTime * 0.5f);
    EXPECT_GT(move->_chaseSpeed, 0.0f);
    EXPECT_LT(move->_chaseSpeed, move->chaseSpeed);
    StepSeconds(move->chaseAcceTime * 0.5f + 0.05f);
    EXPECT_NEAR(move->_chaseSpeed, move->chaseSpeed, 1e-4f);
    EXPECT_LT(c->transform()->position().y, y0) << "the boss advances down toward the ship";
    // Stopping only begins the slowdown: isChasingPlayer stays true until the speed is back at 0,
    // and waypoint moves are held off until then so that two motions do not drive the boss
    // together.
    move->StopChasing();
    StepSeconds(move->chaseAcceTime * 0.5f);
    EXPECT_TRUE(move->isChasingPlayer) << "still slowing down";
    EXPECT_FALSE(move->isMoving());
    StepSeconds(move->chaseAcceTime * 0.5f + 0.05f);
    EXPECT_FALSE(move->isChasingPlayer);
    EXPECT_FLOAT_EQ(move->_chaseSpeed, 0.0f);
    EXPECT_TRUE(move->isMoving()) << "waypoint moves resume once stopped";
}

// ---- campaign ----

TEST_F(BossRound, CampaignLevelsTwoToFiveEndWithAModularBoss) {
    for (const AuthoredBoss& b : boss_templates::AuthoredBosses()) {
        // A campaignLevel of 0 marks a boss that ends no campaign level.
        if (b.campaignLevel == 0) continue;
        // Level 4 takes its boss from a boss wave path, while the other levels use their campaign
        // wave 6.
        const std::string path = b.campaignLevel == 4 ? LevelManager::BossWavePath(4, 1)
                                                      : LevelManager::CampaignWavePath(b.campaignLevel, 6);
        engine::GameObject* wave = engine::Instantiate(path);
        ASSERT_NE(wave, nullptr) << path;
        // The argument true includes inactive children, since the boss may be switched off in a
        // wave that has just been created.
        EXPECT_NE(wave->GetComponentInChildren<MGBossController>(true), nullptr) << path;
        // Removed at once, so that the bosses of two waves do not exist side by side in the next
        // pass.
        engine::DestroyImmediate(wave);
    }
}

TEST_F(BossRound, CampaignLevelTwoIsWonThroughItsModularBoss) {
    // Scene level and stored level are both set to 2, replacing the 6 stored by the fixture,
    // before the scene is loaded.
    GameManager::levelScene = 2;
    DecodeData::Set(GAMESTATE::LEVEL, 2);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    bool sawBoss = false;
    auto pilot = Pilot(40.0f);
    const bool won = StepUntil([] { return GameManager::state == GameManager::State::Win; }, 60 * 300, [&] {
        // Until the boss is active, everything on the field is cleared to hurry through the
        // ordinary waves. From then on only the pilot's bullets are used, so the win has to come
        // through the boss's own phases.
        if (!Boss() || !Boss()->gameObject()->activeInHierarchy()) {
            testsupport::KillEverything();
            return;
        }
        sawBoss = true;
        pilot();
    });
    EXPECT_TRUE(won) << static_cast<int>(GameManager::state) << " wave " << LevelManager::Instance()->GetWave();
    // Without this, a level that reached Win with no boss appearing would pass.
    EXPECT_TRUE(sawBoss);
}

}  // namespace
