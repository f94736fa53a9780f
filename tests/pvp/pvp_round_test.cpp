// The PvP round controller as the match flow's game callback: the ranking the flows decide by,
// the far-behind rule of each mode, which count-down owns the central text, how the stake is
// booked, and the result reaching the round through the facade.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "support/EngineTest.h"

namespace {

// Sets just the three fields the cases vary; the rest of the record keeps its defaults, so two
// players differ only by what a case spells out.
PvPPlayerData At(int wave, int waveTime, float matchTime) {
    PvPPlayerData d;
    d.wave = wave;
    d.waveTime = waveTime;
    d.matchTime = matchTime;
    return d;
}

class PvPRound : public testsupport::EngineTest {
protected:
    // The two mode flags are kept opposite, so a round is either team or one against one. They are
    // set after the component is added, so its own start-up code can't rely on them.
    PvPGameManager* Round(bool team = false) {
        auto* host = engine::GameObject::Create("pvp round");
        auto* round = host->AddComponent<PvPGameManager>();
        round->pvpTeam = team;
        round->multiPlayer = !team;
        return round;
    }
};

TEST_F(PvPRound, RanksByWavesThenWaveTimeThenTheShorterMatch) {
    auto* round = Round();
    struct Case {
        PvPPlayerData first, second;
        bool higher;
    };
    // In the first two rows the lower keys favour the other player: 13 waves win despite a wave
    // time of 0 against 50 and a match of 90 seconds against 10. A comparison in the wrong order
    // would therefore fail. Rows three and four swap the same pair to check both directions.
    const Case cases[] = {
        {At(13, 0, 90.0f), At(12, 50, 10.0f), true},
        {At(12, 40, 90.0f), At(12, 30, 10.0f), true},
        {At(12, 30, 50.0f), At(12, 30, 60.0f), true},
        {At(12, 30, 60.0f), At(12, 30, 50.0f), false},
        {At(12, 30, 60.0f), At(12, 30, 60.0f), false},  // all equal: neither ranks higher
    };
    for (const auto& c : cases) EXPECT_EQ(round->IsFirstHigherSecondResult(c.first, c.second), c.higher);
}

TEST_F(PvPRound, FarBehindNeedsSixWavesAndInOneAgainstOneThirtySecondsEach) {
    struct Case {
        bool team;
        PvPPlayerData player, leader;
        bool lost;
    };
    // The gap is the leader's wave minus the player's: 10 - 4 = 6 loses, 10 - 5 = 5 does not,
    // however long the match has run.
    const Case cases[] = {
        {false, At(4, 0, 25.0f), At(10, 0, 25.0f), false},  // six behind, too early
        {false, At(4, 0, 31.0f), At(10, 0, 31.0f), true},
        {false, At(4, 0, 31.0f), At(10, 0, 29.0f), false},  // the leader not yet past 30
        {false, At(5, 0, 40.0f), At(10, 0, 40.0f), false},  // five behind
        {true, At(4, 0, 5.0f), At(10, 0, 5.0f), true},      // two against two ignores the time
        {true, At(5, 0, 50.0f), At(10, 0, 50.0f), false},
    };
    for (const auto& c : cases) {
        auto* round = Round(c.team);
        EXPECT_EQ(round->IsLoseSoFarCompareWithLeader(c.player, c.leader), c.lost) << "team " << c.team << " wave " << c.player.wave;
        // Each case builds its own round, which registers as the game callback while enabled, so
        // it is removed before the next one.
        engine::Destroy(round->gameObject());
    }
}

TEST_F(PvPRound, TheFirstCountDownToWriteKeepsTheCentralText) {
    auto* round = Round();
    round->OnCountDownTickEvent("45");
    round->OnCountDownEndingMatchTickEvent("30");
    EXPECT_EQ(round->countDownText, "45");
    round->OnCountDownTickEvent("");
    EXPECT_EQ(round->countDownText, "");
    // The call that was ignored above now gets through, and the roles swap: the 12 holds the text
    // and the ordinary tick's 44 is dropped.
    round->OnCountDownEndingMatchTickEvent("12");
    round->OnCountDownTickEvent("44");
    EXPECT_EQ(round->countDownText, "12") << "the match's last seconds keep the text once they have it";
}

TEST_F(PvPRound, TheStakeIsTakenAndGivenBackInItsCurrency) {
    auto* round = Round();
    // The expectations below are absolute balances, so the gold is asserted to be exactly 500
    // before any stake is booked.
    GoldInapp::UpdateGold(500, CollectGold::Campaign);
    GoldInapp::UpdateCrystal(40, CollectCrystal::Achievement);
    ASSERT_EQ(GoldInapp::gold, 500);
    // The sign carries the direction: -100 takes the stake, +100 returns it.
    round->OnSubOrAddBetEvent(-100, BetType::Gold);
    EXPECT_EQ(GoldInapp::gold, 400);
    round->OnSubOrAddBetEvent(100, BetType::Gold);
    EXPECT_EQ(GoldInapp::gold, 500);
    round->OnSubOrAddBetEvent(-10, BetType::Crystal);
    EXPECT_EQ(GoldInapp::crystal, 30);
    round->OnSubOrAddBetEvent(0, BetType::Crystal);
    EXPECT_EQ(GoldInapp::crystal, 30);
}

TEST_F(PvPRound, WhileEnabledTheRoundIsTheGameCallbackAndShowsTheResultOnce) {
    auto* facade = PvPGameFlowHandler::Instance();
    auto* round = Round();
    ASSERT_EQ(facade->PVPController()->gameCallback, static_cast<IGameCallback*>(round));
    // The count lives in the stored preferences, so the test compares with the value before the
    // match rather than with 1.
    const int before = engine::Prefs::GetInt(stored_keys::PVP_MATCH_COUNT, 0);
    facade->DispatchGameFlowEvent(PvPGameFlowEvent::WinGame);
    // A repeated win must leave the state and the count as the first one set them.
    facade->DispatchGameFlowEvent(PvPGameFlowEvent::WinGame);
    EXPECT_EQ(round->state, GameManager::State::WinMulti);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::PVP_MATCH_COUNT, 0), before + 1) << "one match counted";
    // Deactivating the host must clear the callback, or the controller would keep a pointer to a
    // round that is no longer running.
    round->gameObject()->SetActive(false);
    EXPECT_EQ(facade->PVPController()->gameCallback, nullptr);
}

}  // namespace
