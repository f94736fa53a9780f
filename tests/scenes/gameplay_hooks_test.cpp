// The gameplay folders reach the quests, achievements, match and developer panel above them only
// through the hooks the scenes hand down; these check the hand-over itself.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "liveops/AchivermentManager.h"
#include "round/hooks/DeveloperPanel.h"
#include "round/hooks/PvPMatch.h"
#include "framework/Hook.h"
#include "round/hooks/RoundProgress.h"
#include "round/hooks/TournamentRun.h"
#include "support/EngineTest.h"

namespace {

// Exercises the Hook objects through which gameplay code calls into higher folders: how an unset
// one fails, whether the start-up wiring filled the real ones, and what some of the installed
// handlers do. Apart from the local hook in the first test, the hooks are shared objects that the
// fixture's set-up must already have filled, since no test body installs a handler. The later
// tests call a hook and then read the effect on AchivermentManager's statics or in the returned
// value.
class GameplayHooksTest : public testsupport::EngineTest {};

// A hook nobody handed down is a wiring fault: it throws with its own name rather than let a
// quest's progress or a grant go missing without a word.
TEST_F(GameplayHooksTest, AnUnsetHookThrowsWithItsName) {
    // A local hook keeps the test independent of the start-up wiring, which has no way to give
    // this one a handler.
    Hook<void(int)> unset{"test::unset"};
    EXPECT_FALSE(unset.IsSet());
    try {
        unset(1);
        // Reached only when the call returns normally, which would mean the missing handler went
        // unnoticed.
        FAIL() << "an unset hook returned";
    } catch (const std::logic_error& e) {
        // Looks for the name anywhere in the message, so the wording around it can change freely.
        // An exception of a type not derived from std::logic_error skips this handler and fails
        // the test.
        EXPECT_NE(std::string(e.what()).find("test::unset"), std::string::npos) << e.what();
    }
}

// Every start (the game's and the fixtures') has handed every hook down.
TEST_F(GameplayHooksTest, EveryHookIsHandedDownAtStart) {
    // Name and state are read once, while the array is built, so the rows are a snapshot taken
    // after the fixture's set-up. The list is kept by hand: a new hook is checked here only once
    // it has a row.
    const struct {
        const char* name;
        // Holds the result of IsSet and never calls the hook, so rows such as leaveRoom or
        // sendResult cause no side effects.
        bool set;
    } kHooks[] = {
        {round_progress::quest.Name(), round_progress::quest.IsSet()},
        {round_progress::chooseEndlessNext.Name(), round_progress::chooseEndlessNext.IsSet()},
        {round_progress::feat.Name(), round_progress::feat.IsSet()},
        {round_progress::endlessStage.Name(), round_progress::endlessStage.IsSet()},
        {round_progress::campaignLevelPassed.Name(), round_progress::campaignLevelPassed.IsSet()},
        {round_progress::weeklyQuestTarget.Name(), round_progress::weeklyQuestTarget.IsSet()},
        {round_progress::dailyGold.Name(), round_progress::dailyGold.IsSet()},
        {round_progress::haptic.Name(), round_progress::haptic.IsSet()},
        {round_progress::showGold.Name(), round_progress::showGold.IsSet()},
        {round_progress::showCrystal.Name(), round_progress::showCrystal.IsSet()},
        {round_progress::showItems.Name(), round_progress::showItems.IsSet()},
        {round_progress::showRevealOnly.Name(), round_progress::showRevealOnly.IsSet()},
        {developer_panel::open.Name(), developer_panel::open.IsSet()},
        {developer_panel::countHarmlessDeath.Name(), developer_panel::countHarmlessDeath.IsSet()},
        {developer_panel::bossLevelOverride.Name(), developer_panel::bossLevelOverride.IsSet()},
        {developer_panel::useOldBosses.Name(), developer_panel::useOldBosses.IsSet()},
        {developer_panel::bossTestRunning.Name(), developer_panel::bossTestRunning.IsSet()},
        {pvp_match::config.Name(), pvp_match::config.IsSet()},
        {pvp_match::existingConfig.Name(), pvp_match::existingConfig.IsSet()},
        {pvp_match::leaveRoom.Name(), pvp_match::leaveRoom.IsSet()},
        {pvp_match::fire.Name(), pvp_match::fire.IsSet()},
        {pvp_match::player.Name(), pvp_match::player.IsSet()},
        {pvp_match::superWingUsed.Name(), pvp_match::superWingUsed.IsSet()},
        {pvp_match::survivalRound.Name(), pvp_match::survivalRound.IsSet()},
        {pvp_match::survivalNextWave.Name(), pvp_match::survivalNextWave.IsSet()},
        {pvp_match::shipSkill.Name(), pvp_match::shipSkill.IsSet()},
        {pvp_match::powerBracket.Name(), pvp_match::powerBracket.IsSet()},
        {pvp_match::enemyHealthBonusPercent.Name(), pvp_match::enemyHealthBonusPercent.IsSet()},
        {pvp_match::extraShipCooldown.Name(), pvp_match::extraShipCooldown.IsSet()},
        {pvp_match::winPoints.Name(), pvp_match::winPoints.IsSet()},
        {pvp_match::losePoints.Name(), pvp_match::losePoints.IsSet()},
        {pvp_match::canLeaveRoom.Name(), pvp_match::canLeaveRoom.IsSet()},
        {pvp_match::clickLeave.Name(), pvp_match::clickLeave.IsSet()},
        {tournament_run::listen.Name(), tournament_run::listen.IsSet()},
        {tournament_run::stopListening.Name(), tournament_run::stopListening.IsSet()},
        {tournament_run::sendResult.Name(), tournament_run::sendResult.IsSet()},
        {tournament_run::resultSent.Name(), tournament_run::resultSent.IsSet()},
        {tournament_run::entryFee.Name(), tournament_run::entryFee.IsSet()},
        {tournament_run::feeInCrystals.Name(), tournament_run::feeInCrystals.IsSet()},
    };
    // EXPECT rather than ASSERT, so one run names all the hooks left unset.
    for (const auto& hook : kHooks) EXPECT_TRUE(hook.set) << hook.name;
}

// Each achievement the round reports moves its own counter by one, and only that one, and is
// stored at once.
TEST_F(GameplayHooksTest, EachReportedFeatMovesItsOwnCounter) {
    using F = round_progress::Feat;
    using A = AchivermentManager;
    // Holds the address of each static counter, so the loops below read live values and can
    // recognise the reported feat's own counter by comparing pointers.
    const struct {
        F feat;
        int* counter;
    } kFeats[] = {
        {F::ChickenKill, &A::coutChickenKill},       {F::BoosterUse, &A::coutBoosterUse},
        {F::QuestItem, &A::collectQuestItem},        {F::BossKill, &A::timesKillboss},
        {F::CampaignWave, &A::timesPassWaveCampaign}, {F::TournamentJoin, &A::timeJoinTournament},
        {F::CampaignVictory, &A::timesVictoryCampaign}, {F::EndlessPlay, &A::timesPlayEndless},
        {F::EventJoin, &A::timeJoinEvent},
    };
    for (const auto& row : kFeats) {
        SCOPED_TRACE(static_cast<int>(row.feat));
        // Taken afresh for each feat because earlier passes have already moved some counters.
        // Comparing differences also makes the starting values irrelevant.
        int before[std::size(kFeats)];
        for (size_t i = 0; i < std::size(kFeats); ++i) before[i] = *kFeats[i].counter;
        // Read before the report so that the check at the end of the pass counts only the stores
        // this one feat caused.
        const int stores = A::updates();
        round_progress::feat(row.feat);
        for (size_t i = 0; i < std::size(kFeats); ++i) {
            // Reporting BossKill, for example, must give a difference of 1 in row 3 and 0 in the
            // other eight, which catches a feat wired to the wrong counter as well as one that
            // moves two.
            EXPECT_EQ(*kFeats[i].counter - before[i], kFeats[i].counter == row.counter ? 1 : 0) << "row " << i;
        }
        // Exactly one more store per report: a handler that put the store off until later would
        // fail, and so would one that stored twice.
        EXPECT_EQ(A::updates(), stores + 1);
    }
}

// The best endless stage only rises.
TEST_F(GameplayHooksTest, TheBestEndlessStageOnlyRises) {
    // The steps build on each other, so their order matters: 3 sets the best, 2 is lower and
    // leaves it, 3 again equals it and changes nothing, and 7 raises it.
    const struct {
        int stage;
        int best;
    } kSteps[] = {{3, 3}, {2, 3}, {3, 3}, {7, 7}};
    for (const auto& step : kSteps) {
        round_progress::endlessStage(step.stage);
        // Checked after every step, because a drop to 2 at the second step would be hidden by the
        // later 7 if only the end were compared.
        EXPECT_EQ(AchivermentManager::maxStagePassEndless, step.best) << "after stage " << step.stage;
    }
}

// Outside a match round the match player's record has nothing to write into.
TEST_F(GameplayHooksTest, NoMatchPlayerOutsideAMatchRound) {
    // The hook can be called without a match and still returns a Player, but with null pointers,
    // so a caller has to test life and shipSkill before writing through them.
    const pvp_match::Player me = pvp_match::player();
    EXPECT_EQ(me.life, nullptr);
    EXPECT_EQ(me.shipSkill, nullptr);
    EXPECT_FALSE(pvp_match::survivalRound());
}

}  // namespace
