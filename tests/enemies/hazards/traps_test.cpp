// The trap cycle of the late campaign levels and drone missions, its launchers and the hazard
// objects they put in play, all in the real level scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/TrapManager.h"
#include "enemies/traps/TrapLaunchers.h"
#include "enemies/traps/TrapObjects.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "framework/utils/PoolUtils.h"
#include "enemies/hazards/HazardRound.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "support/CaseName.h"

namespace {

using hazards::HazardRound;
using Mode = TrapManager::TrapMode;

// ---------------------------------------------------------------- which rounds get a cycle

struct ModeCase {
    const char* name;
    int level;
    bool hostOn;  // the round switches the trap host on
    Mode mode;
};

class TrapModes : public HazardRound, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TrapModes, LateCampaignLevelsExceptBossLevelsRunTheCampaignCycle) {
    const ModeCase& c = GetParam();
    LoadLevel(c.level);
    TrapManager* t = Traps();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->activeSelf(), c.hostOn);
    // The mode is compared only where the host is on, so the `None` in the L148 row just fills the
    // field. L152, L156 and L160 are the rows where a running host must have picked no cycle.
    if (c.hostOn) {
        EXPECT_EQ(t->mode(), c.mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TrapModes,
                         ::testing::Values(ModeCase{"L148", 148, false, Mode::None},
                                           ModeCase{"L149", 149, true, Mode::Campaign},
                                           ModeCase{"L152", 152, true, Mode::None},
                                           ModeCase{"L155", 155, true, Mode::Campaign},
                                           ModeCase{"L156", 156, true, Mode::None},
                                           ModeCase{"L159", 159, true, Mode::Campaign},
                                           ModeCase{"L160", 160, true, Mode::None}),
                         testsupport::CaseName{});

// ---------------------------------------------------------------- the cycle itself

struct Firing {
    // Engine clock at the firing, not seconds since `Watch` began. Callers who want the first
    // delay need their own start time.
    float at;
    int trap;
};

class TrapCycle : public HazardRound {
protected:
    // Steps the scene frame by frame and takes each change of `currentTrap` as a firing. The cycle
    // does not pick the hazard that fired last, so a change marks every firing; a repeated index
    // would leave no entry and would show up as one long gap instead.
    std::vector<Firing> Watch(TrapManager* t, float seconds) {
        std::vector<Firing> out;
        // Read before the first step, so the hazard already current when the watch begins is not
        // reported as a firing.
        int last = t->currentTrap;
        // Counts 60 frames to the second: 240 s is 14400 steps.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < frames; ++f) {
            StepFrames(1);
            if (t->currentTrap != last) {
                last = t->currentTrap;
                out.push_back({engine::Time::time(), last});
            }
        }
        return out;
    }
};

TEST_F(TrapCycle, Level149FiresTheFirstFourHazardsWithinItsDelaysAndNeverTwiceInARow) {
    LoadLevel(149);
    TrapManager* t = Traps();
    ASSERT_TRUE(t && t->mode() == Mode::Campaign);
    const float start = engine::Time::time();
    const std::vector<Firing> fired = Watch(t, 240.0f);
    // At the slowest, a firing every 30 s, the eighth would land right on the 240-s edge, so seven
    // is the count that is certain to fit.
    ASSERT_GE(fired.size(), 7u) << "delays of 15 to 30 s fit at least seven firings in four minutes";
    EXPECT_EQ(t->maxTrapEnable, 4);
    float prev = start;
    int prevTrap = 0;  // the cycle starts as if the explosion field had fired last
    for (const Firing& f : fired) {
        // The slack covers frame steps: 0.02 s is just over one frame of 1/60 s, and 0.05 s is
        // three frames.
        EXPECT_GE(f.at - prev, 15.0f - 0.02f);
        EXPECT_LE(f.at - prev, 30.0f + 0.05f);
        EXPECT_GE(f.trap, 0);
        EXPECT_LT(f.trap, 4);
        EXPECT_NE(f.trap, prevTrap);
        prev = f.at;
        prevTrap = f.trap;
    }
}

TEST_F(TrapCycle, DroneMissionCycleUsesTheMissionsPoolAndShorterDelays) {
    // The three mission values go in before the load, because the trap host picks its cycle when
    // it is first activated.
    ItemManager::isSpecialMode = true;
    ItemManager::isSpecialDrone = true;
    ItemManager::levelDroneSpecial = 1;
    LoadLevel(0);
    TrapManager* t = Traps();
    ASSERT_TRUE(t && t->gameObject()->activeSelf());
    EXPECT_EQ(t->mode(), Mode::DroneMission);
    EXPECT_EQ(t->maxTrapEnable, 6);
    EXPECT_GE(t->timeNext, 15.0f);
    EXPECT_LE(t->timeNext, 24.0f);
    const std::vector<Firing> fired = Watch(t, 80.0f);
    // Three delays of at most 24 s take 72 s, which fits in the 80 s watched.
    ASSERT_GE(fired.size(), 3u);
    for (size_t i = 1; i < fired.size(); ++i) EXPECT_NE(fired[i].trap, fired[i - 1].trap);
    // The mission's end screen stops the cycle.
    t->StopAll();
    // 30 s is longer than the longest delay of 24 s, so a cycle that was still running would have
    // fired within this watch.
    EXPECT_TRUE(Watch(t, 30.0f).empty());
}

TEST_F(TrapCycle, EventCycleNeedsProgressElevenAndDrawsFromItsPool) {
    // The two values stand on either side of the threshold: 10 must leave the manager without a
    // cycle, 11 must start the event one.
    for (int progress : {10, 11}) {
        DecodeData::Set(stored_keys::EVENT_LEVEL + GAMESTATE::nameEvent, progress);
        LoadLevel(5);
        GameManager* gm = GameManager::Instance.get();
        // Set after the load, since the round's `GameManager` is fetched from the scene just
        // loaded. The manager that scene already holds has woken by then, hence the second one
        // below.
        gm->isCampaign = false;
        gm->isEvent = true;
        // A fresh manager: the host picks its cycle on its first activation.
        engine::GameObject* host = engine::GameObject::Create("EventTraps");
        // Switched off before the component is added, so the manager's first activation is the
        // `SetActive(true)` below, with the event flags already in place.
        host->SetActive(false);
        auto* m = host->AddComponent<TrapManager>();
        host->SetActive(true);
        StepFrames(1);
        EXPECT_EQ(m->mode(), progress >= 11 ? Mode::Event : Mode::None) << progress;
        if (progress >= 11) {
            EXPECT_EQ(m->maxTrapEnable, 4);
            EXPECT_GE(m->timeNext, 30.0f);
            EXPECT_LE(m->timeNext, 50.0f);
        }
    }
}

TEST_F(TrapCycle, WindowsLastFiveSecondsAndShipSkillsRepeatOnTheirCooldowns) {
    LoadLevel(5);
    TrapManager* t = ActiveTraps();
    t->ActiveFrozen();
    t->ActiveShield();
    EXPECT_TRUE(t->isFrozen && t->isShield);
    // Put in by hand so that the reset to 0 at the end of the frozen window can be seen; without
    // it the count could have been 0 all along.
    t->countEnemyFrozen = 3;
    StepSeconds(4.9f);
    EXPECT_TRUE(t->isFrozen);
    // Both windows opened together, so this is 5.1 s into each: 4.9 s was still inside, and now
    // both must be closed.
    StepSeconds(0.2f);
    EXPECT_FALSE(t->isFrozen || t->isShield);
    EXPECT_EQ(t->countEnemyFrozen, 0);

    // Ship 3's skill fires rockets at once and again 80 s later; ships without a skill do nothing.
    t->ActiveSkillShip(5);
    // The skill's handle stays empty for ship 5, which shows that no repeating skill was started
    // for it.
    EXPECT_FALSE(t->corActiveSkill33);
    // Spawn counts are compared as differences from this point, so rockets taken earlier do not
    // matter.
    const int before = Taken("EnemyBomb");
    t->ActiveSkillShip(3);
    StepSeconds(7.0f);
    const int firstWave = Taken("EnemyBomb") - before;
    EXPECT_GE(firstWave, 3);
    // 77 s after the skill began, still short of the 80-s cooldown. The 10 s after it reach 87 s,
    // which gives the second wave the same 7 s the first one had.
    StepSeconds(70.0f);
    EXPECT_EQ(Taken("EnemyBomb") - before, firstWave) << "nothing more before the cooldown";
    StepSeconds(10.0f);
    EXPECT_GT(Taken("EnemyBomb") - before, firstWave);
    t->StopSkillShip(3);
    const int stopped = Taken("EnemyBomb");
    // Longer than a whole 80-s cooldown, so a skill loop that had survived the stop would have
    // fired again.
    StepSeconds(90.0f);
    EXPECT_EQ(Taken("EnemyBomb"), stopped);
}

// ---------------------------------------------------------------- launchers

struct LauncherCase {
    const char* name;
    int index;           // hazard index of the cycle
    const char* object;  // what the wave puts in play
    // Fewest and most objects in one wave, both ends included.
    int minN, maxN;
    float first, last;   // when the first and the last object may come (s after Active)
};

class Launchers : public HazardRound, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(Launchers, WaveSizeAndTimingStayInTheirRanges) {
    const LauncherCase& c = GetParam();
    LoadLevel(5);
    TrapManager* t = ActiveTraps();
    ASSERT_NE(t->Launcher(c.index), nullptr);
    // Several waves from the seeded stream: each stays in its ranges.
    for (int wave = 0; wave < 4; ++wave) {
        // Starts the hazard directly through its launcher, without waiting for the cycle to choose
        // it.
        t->Launcher(c.index)->Active();
        // Listens for 1 s past the latest allowed time. An object that comes late is then recorded
        // and fails the upper bound below, and does not slip into the next wave's count.
        const std::vector<float> times = SpawnTimes(c.object, c.last + 1.0f);
        EXPECT_GE(static_cast<int>(times.size()), c.minN) << "wave " << wave;
        EXPECT_LE(static_cast<int>(times.size()), c.maxN) << "wave " << wave;
        for (float at : times) {
            EXPECT_GE(at, c.first - 0.02f) << "wave " << wave;
            EXPECT_LE(at, c.last + 0.05f) << "wave " << wave;
        }
    }
}

// `first` is the shortest delay plus the warning, if there is one, and `last` the longest. Where
// delays add up, the largest count multiplies the longest step: gifts start at 2.5 + 1.5 = 4 s and
// end at 3 x 5.5 + 1.5 = 18 s, webs end at 2 x 2 + 1.5 = 5.5 s, and totems, which have no warning,
// at 4 x 3 = 12 s. A change to a launcher's delays or counts has to be carried over here.
INSTANTIATE_TEST_SUITE_P(
    AllSpawning, Launchers,
    ::testing::Values(
        // Own delays of 1 to 3 s, then a 2-s warning.
        LauncherCase{"ExplosionField", 0, "FxTrapExplose", 3, 5, 3.0f, 5.0f},
        LauncherCase{"BlackHoles", 1, "BlackHole", 2, 4, 1.0f, 3.0f},
        // Own delays of 1.5 to 5 s, then a 1.5-s warning; six columns in the scene.
        LauncherCase{"Rockets", 3, "EnemyBomb", 3, 6, 3.0f, 6.5f},
        // One step of 1 to 3 s: totem i at (i + 1) steps.
        LauncherCase{"Totems", 4, "TrapTotem", 1, 4, 1.0f, 12.0f},
        // Running totals of 0.5 to 2 s, then a 1.5-s warning.
        LauncherCase{"Webs", 5, "Bull_StickyBomb", 1, 2, 2.0f, 5.5f},
        LauncherCase{"ThunderWalls", 7, "TrapWallThunder", 1, 3, 1.0f, 9.0f},
        // Running totals of 2.5 to 5.5 s, then a 1.5-s warning.
        LauncherCase{"Gifts", 9, "Drone1_Gift", 2, 3, 4.0f, 18.0f}),
    testsupport::CaseName{});

TEST_F(HazardRound, MarkersWarnWhereTheHazardComes) {
    LoadLevel(5);
    TrapManager* t = ActiveTraps();
    // The explosion marker sits on its spot at once but shows only after the delay.
    t->trapExplose->Active();
    StepFrames(1);
    engine::GameObject* marker = t->trapExplose->noti[0].get();
    // Copied while the marker waits, so the blast can be compared with it after the marker has
    // gone.
    const engine::Vector3 spot = marker->transform()->position();
    EXPECT_FALSE(marker->activeSelf());
    StepSeconds(3.05f);
    EXPECT_TRUE(marker->activeSelf()) << "shown from the end of its delay for 2 s";
    // Now just over 5.1 s in: the longest delay, 3 s, and the 2-s warning after it are both over.
    StepSeconds(2.05f);
    EXPECT_FALSE(marker->activeSelf());
    bool found = false;
    // The blast is looked for in two places, among the pool's children by name and among the
    // objects tagged `Ebull`. `rfind` from position 0 is a prefix test, so a name with something
    // after `FxTrapExplose` matches too.
    for (engine::Transform* c : Pool()->transform()->children()) {
        if (c->gameObject()->name().rfind("FxTrapExplose", 0) == 0 && (c->position() - spot).magnitude() < 1e-4f) found = true;
    }
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Ebull")) {
        if ((g->transform()->position() - spot).magnitude() < 1e-4f) found = true;
    }
    EXPECT_TRUE(found) << "the blast comes where the marker was";

    // A gift's marker shows at y 5.5 and the gift itself appears at y 8.5, above the field.
    t->trapGift->Active();
    // Zero stands for "no marker seen yet", which works because the expected height is not zero.
    // The wait ends on the first frame that shows a marker; the first is due after at most 5.5 s,
    // within the 8 s allowed.
    float markerY = 0.0f;
    StepUntil([&] {
        for (const auto& m : t->trapGift->noti) {
            if (m && m->activeSelf()) markerY = m->transform()->position().y;
        }
        return markerY != 0.0f;
    }, 60 * 8);
    EXPECT_FLOAT_EQ(markerY, 5.5f);
}

TEST_F(HazardRound, ThunderWallsStandOnSuccessiveRowsDown) {
    LoadLevel(5);
    TrapManager* t = ActiveTraps();
    // Rows differ from wave to wave, so several waves are tried.
    for (int wave = 0; wave < 6; ++wave) {
        t->trapWall->Active();
        std::vector<float> rows;
        const int before = Taken("TrapWallThunder");
        // Ends as soon as three walls, the most a wave has, were taken, or after 10 s, since a
        // smaller wave does not reach three and its last wall is due by 9 s.
        for (int f = 0; f < 60 * 10 && Taken("TrapWallThunder") - before < 3; ++f) {
            StepFrames(1);
            for (TrapWallItem* w : engine::FindObjectsOfType<TrapWallItem>()) {
                const float y = w->transform()->position().y;
                // Its first thunder phase, before it moves.
                if (w->countActive == 1 && w->thunderLine->activeSelf() &&
                    std::find(rows.begin(), rows.end(), y) == rows.end()) {
                    // A wall is met on many frames but stands still in its first phase, so exact
                    // comparison keeps one entry for its row.
                    rows.push_back(y);
                }
            }
        }
        // Sorting through reverse iterators puts the highest row first, so each difference below
        // is a positive 1.0: rows 0, 1, -1 become 1, 0, -1. A single row leaves no gap to check.
        std::sort(rows.rbegin(), rows.rend());
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_FLOAT_EQ(rows[i - 1] - rows[i], 1.0f) << "wave " << wave;
        for (float y : rows) {
            EXPECT_GE(y, -5.0f);
            EXPECT_LE(y, 2.0f);
        }
        // A wall lasts 18 s, so this wave's walls are gone before the next wave is started.
        StepSeconds(20.0f);
    }
}

TEST_F(HazardRound, LaserWavePicksTwoInThreeAndEachPairRunsThreeSeconds) {
    LoadLevel(5);
    TrapManager* t = ActiveTraps();
    TrapLaserArena* lasers = t->trapLaser.get();
    int picked = 0, waves = 0;
    for (; waves < 30; ++waves) {
        lasers->Active();
        // The choice is made inside `Active()`, so the list can be read at once, before any time
        // passes.
        picked += static_cast<int>(lasers->listIndexActive.size());
        StepSeconds(25.0f);
    }
    // Four laser pairs over 30 waves make 120 choices. Two in three is about 80 picked, and the
    // bounds accept more than 60 and fewer than 96.
    const double share = static_cast<double>(picked) / (4.0 * waves);
    EXPECT_GT(share, 0.5);
    EXPECT_LT(share, 0.8);

    // One pair by itself: markers for 1.5 s, beams for 1.5 s, then off and back at its start.
    engine::GameObject* pairObj = lasers->laser[0].get();
    auto* pair = pairObj->GetComponent<TrapLaserItem>();
    // Switching the pair's object on runs it without the launcher. The steps below reach 1.2 s
    // (markers), 1.7 s (beams) and 3.1 s (past the 3-s end).
    pairObj->SetActive(true);
    StepSeconds(1.2f);
    EXPECT_TRUE(pair->noti1->gameObject()->activeSelf());
    EXPECT_FALSE(pair->laser1->gameObject()->activeSelf());
    EXPECT_NEAR((pair->noti1->position() - pair->target1).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(pair->target2.x - pair->target1.x, 3.0f, 1e-4f) << "type 1 spans 1.5 either side";
    StepSeconds(0.5f);
    EXPECT_FALSE(pair->noti1->gameObject()->activeSelf());
    EXPECT_TRUE(pair->laser1->gameObject()->activeSelf());
    StepSeconds(1.4f);
    EXPECT_FALSE(pairObj->activeSelf());
    // Beams and markers must return to their saved places, because the same pair object is
    // switched on again in later waves.
    EXPECT_NEAR((pair->laser1->position() - pair->savePos1).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((pair->noti2->position() - pair->savePos2).magnitude(), 0.0f, 1e-4f);
}

// ---------------------------------------------------------------- trap objects

TEST_F(HazardRound, TimedHazardsEndOnTimeAndGoBackToThePool) {
    LoadLevel(5);
    // Black holes: mirrored on the right half only, gone after 3 s.
    engine::Transform* left = PoolUtils::Spawn("BlackHole", {0.0f, -3.0f, 0.0f}, engine::Quaternion::identity());
    engine::Transform* right = PoolUtils::Spawn("BlackHole", {1.0f, -3.0f, 0.0f}, engine::Quaternion::identity());
    ASSERT_TRUE(left && right);
    // A hole exactly on the middle line counts as left and keeps its scale; one at x 1 is flipped.
    EXPECT_FLOAT_EQ(left->GetComponent<BlackHole>()->trap->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(right->GetComponent<BlackHole>()->trap->localScale().x, -1.0f);
    StepSeconds(2.9f);
    EXPECT_EQ(Live("BlackHole"), 2);
    StepSeconds(0.2f);
    EXPECT_EQ(Live("BlackHole"), 0);

    // Totem: harmless for 4 s, harmful for 15 s, then its closing effect.
    engine::Transform* totem = PoolUtils::Spawn("TrapTotem", {0.0f, 2.0f, 0.0f}, engine::Quaternion::identity());
    auto* item = totem->GetComponent<TrapTotemItem>();
    const int tele = Taken("FxEnemyTele");
    StepSeconds(3.9f);
    EXPECT_FALSE(item->boxCollider->enabled());
    StepSeconds(0.2f);
    EXPECT_TRUE(item->boxCollider->enabled());
    // 18.9 s after the spawn: 4 s harmless and 15 s harmful end at 19 s, so the totem is still in
    // play here and gone 0.2 s later.
    StepSeconds(14.8f);
    EXPECT_EQ(Live("TrapTotem"), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(Live("TrapTotem"), 0);
    EXPECT_EQ(Taken("FxEnemyTele"), tele + 1);
    // Reused, it starts harmless again.
    totem = PoolUtils::Spawn("TrapTotem", {0.0f, 2.0f, 0.0f}, engine::Quaternion::identity());
    StepFrames(1);
    EXPECT_FALSE(totem->GetComponent<TrapTotemItem>()->boxCollider->enabled());

    // Thunder wall: three 3-s phases each followed by a 3-s pause, end-post blasts at 18 s.
    engine::Transform* wallT = PoolUtils::Spawn("TrapWallThunder", {0.0f, -4.0f, 0.0f}, engine::Quaternion::identity());
    auto* wall = wallT->GetComponent<TrapWallItem>();
    const int blasts = Taken("ExplosionSpecial");
    StepSeconds(1.0f);
    EXPECT_TRUE(wall->thunderLine->activeSelf());
    // The bolt is a line between the two end posts, hence two points. In a pause the points are
    // cleared as well as the object hidden.
    EXPECT_EQ(wall->lrThunder->positionCount(), 2);
    StepSeconds(2.5f);
    EXPECT_FALSE(wall->thunderLine->activeSelf());
    EXPECT_EQ(wall->lrThunder->positionCount(), 0);
    StepSeconds(1.0f);
    // 4.5 s in, within the first pause: the wall has already moved to the row it drew for its next
    // phase.
    EXPECT_NEAR(wallT->position().y, wall->posNewY, 1e-3f);
    EXPECT_GE(wall->posNewY, -5.0f);
    EXPECT_LE(wall->posNewY, 2.5f);
    // Reaches 17.9 s of the 18 that three rounds of 3 s on and 3 s off take, so the wall is in its
    // last pause with all three phases counted.
    StepSeconds(13.4f);
    EXPECT_EQ(wall->countActive, 3);
    EXPECT_EQ(Live("TrapWallThunder"), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(Live("TrapWallThunder"), 0);
    // One blast for each of the two end posts.
    EXPECT_EQ(Taken("ExplosionSpecial"), blasts + 2);
}

TEST_F(HazardRound, GhostsSpiralOutAndBackAndTheThirdClosesThePortal) {
    LoadLevel(5);
    TrapManager* t = ActiveTraps();
    TrapGhostFly* fly = t->trapGhost.get();
    fly->Active();
    StepSeconds(1.4f);
    EXPECT_TRUE(fly->noti->activeSelf());
    EXPECT_FALSE(fly->blackHole->activeSelf());
    // 1.6 s in: the 1.5-s warning is over and the portal has opened.
    StepSeconds(0.2f);
    EXPECT_TRUE(fly->blackHole->activeSelf());
    // The ghosts come out one after another, `randomTime` apart. The spacing is drawn for the
    // wave, so the wait is worked out from the launcher's own value.
    StepSeconds(1.0f + 3.0f * fly->randomTime);
    for (const auto& g : fly->listGhost) EXPECT_TRUE(g->activeSelf());
    auto* ghost = fly->listGhost[0]->GetComponent<TrapGhostItem>();
    StepSeconds(8.0f);
    // The ghost's child carries the spiral: its local y is the distance from the centre, which
    // grows to 6 and then shrinks again.
    EXPECT_GT(ghost->child->localPosition().y, 4.0f) << "on its way out to 6 units";
    StepSeconds(15.0f);
    for (const auto& g : fly->listGhost) EXPECT_FALSE(g->activeSelf());
    // Each ghost that returns adds to this count, and the third one shuts the portal.
    EXPECT_EQ(fly->countHide, 3);
    EXPECT_FALSE(fly->blackHole->activeSelf());
}

TEST_F(HazardRound, PoisonCloudSinksToTheBottomWhileDrifting) {
    LoadLevel(5);
    TrapManager* t = ActiveTraps();
    TrapPoisonArena* poison = t->trapPoison.get();
    poison->Active();
    EXPECT_TRUE(poison->poisonFx->activeSelf());
    StepSeconds(6.0f);
    // The cloud goes from y 8 to y -6 in 12 s. Halfway through, at 6 s, a constant speed puts it
    // at y 1; an eased descent would miss that by more than the 0.05 allowed.
    EXPECT_NEAR(poison->poisonTrans->position().y, (8.0f + -6.0f) / 2.0f, 0.05f) << "a constant-speed descent";
    EXPECT_LE(std::abs(poison->poisonTrans->position().x), 3.5f);
    EXPECT_FALSE(poison->isDone);
    StepSeconds(6.1f);
    EXPECT_TRUE(poison->isDone);
    EXPECT_NEAR(poison->poisonTrans->position().y, -6.0f, 1e-3f);
}

}  // namespace
