/*
 * Checks the player state that GAMESTATE loads at start and its helpers for keys, win rate, clan
 * emblems and leaderboards. Much of that state is static and outlives the component, so the tests
 * fill the store first, start the component and then read the static fields.
 */
#include <gtest/gtest.h>

#include "ProfileTest.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"

namespace profiletest {
namespace {

using engine::Prefs;

class GameStateTest : public ProfileTest {
protected:
    // The stepped frame lets the component's start code run, so stored values must be written
    // before this call.
    GAMESTATE* StartState() {
        auto* state = engine::GameObject::Create("GAMESTATE")->AddComponent<GAMESTATE>();
        StepFrames(1);
        return state;
    }
};

TEST_F(GameStateTest, StartReadsThePlayerAndTheDerivedLimits) {
    Prefs::SetString("currentID", "u-42");
    Prefs::SetString("NameUser", "Nova");
    DecodeData::Set(GAMESTATE::VIP, 11);
    Prefs::SetInt("TotalTurnPlayBossMode", 4);
    DecodeData::Set(GAMESTATE::CARD_LUCKY_SHIP, 3);
    StartState();
    EXPECT_EQ(GAMESTATE::user_id, "u-42");
    EXPECT_EQ(GAMESTATE::name, "Nova");
    EXPECT_EQ(GAMESTATE::timeWaitForOneTurn, 15);
    EXPECT_FALSE(GAMESTATE::isMaxTurnInBossWorld);  // 4 of 5 turns used
    EXPECT_FLOAT_EQ(GAMESTATE::percentLuckyShip, 1.15f);
}

TEST_F(GameStateTest, AStoreWithoutTurnsCountsThemAllUsed) {
    // The field is static, so it is set to a known value first; card level 5 must then leave 1.0,
    // where level 3 gives 1.15.
    GAMESTATE::percentLuckyShip = 1.0f;
    DecodeData::Set(GAMESTATE::CARD_LUCKY_SHIP, 5);
    StartState();
    EXPECT_EQ(GAMESTATE::timeWaitForOneTurn, 30);
    EXPECT_TRUE(GAMESTATE::isMaxTurnInBossWorld);
    EXPECT_FLOAT_EQ(GAMESTATE::percentLuckyShip, 1.0f);
}

TEST_F(GameStateTest, KeysWinRateAvatarsAndBoards) {
    EXPECT_EQ(GAMESTATE::SKIN + std::to_string(10) + std::to_string(2), "SkinDC102");
    // With no games played the rate is 0, so there is no division by zero.
    EXPECT_EQ(GAMESTATE::WinRatePvP(), 0);
    Prefs::SetInt("WinMulti2", 2);
    Prefs::SetInt("WinMulti4", 1);
    EXPECT_EQ(GAMESTATE::WinRatePvP(), 100);
    Prefs::SetInt("LoseMulti4", 1);
    // Wins and losses are summed over the modes: 2 + 1 wins against 1 loss is 3 of 4, or 75.
    EXPECT_EQ(GAMESTATE::WinRatePvP(), 75);

    auto* state = StartState();
    // Without lists, the numbered emblems, the basic ones' bound applying to both.
    EXPECT_EQ(state->GetAvatarClan(3, 0), "UI/Clan/ClanEmblem3");
    EXPECT_EQ(state->GetAvatarClan(7, 1), "UI/Clan/ClanEmblemVip7");
    EXPECT_EQ(state->GetAvatarClan(25, 0), "UI/Clan/ClanEmblem0");
    state->avatarClan = {"c0", "c1", "c2"};
    state->avatarVipClan = {"v0", "v1", "v2", "v3", "v4", "v5"};
    // Index 5 exists in the VIP list, but the basic list has only three entries and its bound
    // applies, so the first VIP emblem is returned.
    EXPECT_EQ(state->GetAvatarClan(5, 1), "v0");
    EXPECT_EQ(state->GetAvatarClan(2, 1), "v2");
    EXPECT_EQ(state->GetAvatarClan(1, 0), "c1");

    std::vector<User> board(4);
    const int scores[] = {9, 7, 7, 7}, spans[] = {1, 10, 30, 20};
    for (size_t i = 0; i < board.size(); ++i) {
        board[i].a = scores[i];
        board[i].timeSpan = spans[i];
    }
    // Equal scores are ordered by the larger timeSpan first, so 10, 30, 20 becomes 30, 20, 10. The
    // 9 stays in front although its span is the smallest.
    GAMESTATE::HandhleTopUser(board);
    EXPECT_EQ(board[0].timeSpan, 1);
    EXPECT_EQ(board[1].timeSpan, 30);
    EXPECT_EQ(board[2].timeSpan, 20);
    EXPECT_EQ(board[3].timeSpan, 10);

    EXPECT_FALSE(GAMESTATE::GetFriendByLevel(3).has_value());
    GAMESTATE::friend_.resize(2);
    GAMESTATE::friend_[1].c = 3;
    ASSERT_TRUE(GAMESTATE::GetFriendByLevel(3).has_value());
    EXPECT_EQ(GAMESTATE::GetFriendByLevel(3)->size(), 1u);
    // The list is static, so it is emptied to keep these entries out of later tests.
    GAMESTATE::friend_.clear();
}

}  // namespace
}  // namespace profiletest
