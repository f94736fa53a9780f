/*
 * Defines the shared run state and the small rules computed from it. Start fills session values
 * from the stored profile, and ResetStatics returns the statics of both macro lists to their
 * initial state. The remaining methods pick clan pictures, compute the win rate, and order or
 * filter player lists.
 */
#include "profile/GAMESTATE.h"

#include <utility>

#include "engine/Prefs.h"
#include "profile/ClanRunRecords.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"

// The clan records the header only declares: X(type, name), each value-initialised.
#define GAMESTATE_CLAN_STATICS(X)                        \
    X(Clan::ClanBossInfo, clanBoss)                      \
    X(Clan::ReadClanTourConfigResponse, clanTourConfig)  \
    X(Clan::ReadTopClanTourResponse, clanTourInfo)       \
    X(Clan::ClanPvPHistory, dataEndClanPvP)              \
    X(std::optional<Clan::ClanPvPMatch>, clanPvPMatch)   \
    X(Clan::ClanInfo, clanInfo)                          \
    X(Clan::MemberInfo, memberInfo)
// The type is a macro argument, so one with a comma outside parentheses, such as a map, needs an
// alias first.
#define GAMESTATE_DEFINE_CLAN_STATIC(type, name) type GAMESTATE::name{};
GAMESTATE_CLAN_STATICS(GAMESTATE_DEFINE_CLAN_STATIC)
#undef GAMESTATE_DEFINE_CLAN_STATIC

void GAMESTATE::ResetStatics() {
    // A static missing from both lists keeps its value across a reset.
    GAMESTATE_STATICS(VOIDRUSH_STATIC_RESET)
    GAMESTATE_CLAN_STATICS(VOIDRUSH_STATIC_RESET)
}

// The turn limit has to be set before the boss turns are compared, since it serves as both the
// limit and the default. VIP 11 and above get 5 turns and the shorter wait. A lucky ship card
// outside 1..4 leaves percentLuckyShip unchanged.
void GAMESTATE::Start() {
    engine::DontDestroyOnLoad(gameObject());
    user_id = engine::Prefs::GetString(stored_keys::CURRENT_ID);
    name = engine::Prefs::GetString(stored_keys::NAME_USER);
    if (DecodeData::Get(VIP, 0) > 10) {
        timeWaitForOneTurn = 15;
        turnLimitBossWorld = 5;
    } else {
        timeWaitForOneTurn = 30;
        turnLimitBossWorld = 3;
    }
    // A store without the key counts as having used every turn.
    isMaxTurnInBossWorld = engine::Prefs::GetInt(stored_keys::TOTAL_TURN_PLAY_BOSS_MODE, turnLimitBossWorld) >= turnLimitBossWorld;
    switch (DecodeData::Get(CARD_LUCKY_SHIP, 0)) {
        case 1: percentLuckyShip = 1.05f; break;
        case 2: percentLuckyShip = 1.1f; break;
        case 3: percentLuckyShip = 1.15f; break;
        case 4: percentLuckyShip = 1.2f; break;
        default: break;
    }
}

std::string GAMESTATE::GetAvatarClan(int index, int type) const {
    // Without picture lists of its own the game shows its numbered emblems, so a clan never goes
    // without one.
    if (avatarClan.empty() && avatarVipClan.empty()) {
        constexpr int kEmblems = 20;
        if (index < 0 || index >= kEmblems) index = 0;
        return std::string(type == 0 ? "UI/Clan/ClanEmblem" : "UI/Clan/ClanEmblemVip") + std::to_string(index);
    }
    // The clan list's bound applies to both lists.
    if (index < 0 || index >= static_cast<int>(avatarClan.size())) index = 0;
    // An index valid for the clan list may lie past the end of a shorter VIP list; the result is
    // then an empty string.
    const auto& list = type == 0 ? avatarClan : avatarVipClan;
    if (index >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(index)];
}

int GAMESTATE::WinRatePvP() {
    int wins = engine::Prefs::GetInt(stored_keys::WIN_MULTI2) + engine::Prefs::GetInt(stored_keys::WIN_MULTI4);
    int losses = engine::Prefs::GetInt(stored_keys::LOSE_MULTI2) + engine::Prefs::GetInt(stored_keys::LOSE_MULTI4);
    if (wins + losses == 0) return 0;
    // Multiplying first keeps the integer percentage: 7 wins and 2 losses give 700 / 9 = 77.
    return wins * 100 / (wins + losses);
}

// Swaps only entries with equal a, so the order of the a values stays as it came and the larger
// timeSpan moves ahead within a tie. Pairs (5, 1), (5, 9), (3, 4) become (5, 9), (5, 1), (3, 4).
void GAMESTATE::HandhleTopUser(std::vector<User>& board) {
    for (size_t i = 0; i < board.size(); ++i) {
        for (size_t j = i + 1; j < board.size(); ++j) {
            if (board[i].a == board[j].a && board[i].timeSpan < board[j].timeSpan) std::swap(board[i], board[j]);
        }
    }
}

// Returns copies, so changing them does not affect friend_; no match gives nullopt, never an empty
// list.
std::optional<std::vector<User>> GAMESTATE::GetFriendByLevel(int level) {
    std::vector<User> found;
    for (const User& user : friend_) {
        if (user.c == level) found.push_back(user);
    }
    if (found.empty()) return std::nullopt;
    return found;
}
