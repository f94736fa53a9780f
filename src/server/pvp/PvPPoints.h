#pragma once
// League points move only by a match's stake, and only for a match the rooms refereed: the room
// server hands over the result of every end-of-match table it relayed, and this module computes
// each player's stake from the points this server holds (never the ones a client publishes or
// posts), then moves them once. The stake tables are the waiting room's:
//  - one against one: win 20 + b - a + bonus, lose 15 + a - b + bonus (a the player's league
//    level, b the opponent's), divided by n(n + 1) when the opponent is among the player's last
//    nine opponents n times; 0 in a room joined by its code;
//  - two against two: the four one-against-one values of the own side's totals against each
//    opponent, summed and divided by 4;
//  - one against three: bonus + the mean of (20 + o - own) (win) or (15 + own - o) (lose).
// The bonus is that of the player's combat-power range (0, 4, .. 20 for ranges 1 to 6). A total
// never goes below 0. Points only change hands: the winners together gain at most what the losers
// together lose (each winner's stake cut in the same proportion), so an opponent with nothing to
// lose, a fresh second account among them, gives nothing. And only a match the server saw played
// moves them: it ran at least kMinStakedMatchMs from its level event, and every listed player
// published its own table during it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace server {
class Store;
}

namespace server::pvp {

// The rule itself is shared with the client's display: backend/messages/PvPStake.h.

// One player of a refereed match, as the room saw it.
struct MatchPlayer {
    std::string playerId;  // the session's player
    std::string pvpId;     // the id its records carry
    std::string name;
    bool won = false;
    int64_t team = 0;
    int64_t combatPower = 0;
    // Still in the room at the end: only these move (one who left takes no result from the
    // table), the others count as opponents.
    bool present = true;
};
struct RefereedMatch {
    int maxPlayers = 2;
    bool coded = false;  // a room named by its creator (a room code): no points at stake
    bool teams = false;  // two against two
    std::vector<MatchPlayer> players;  // every player the end table lists
    // The players (session ids) in the room when its level event started the match.
    std::vector<std::string> startedWith;
    // From the level event to the end table, as the room's clock saw it (-1: no level event).
    int64_t lengthMs = -1;
    // The PvP ids that published a table of their own during the match.
    std::vector<std::string> reported;
};

inline constexpr int64_t kMinStakedMatchMs = 10'000;

// Whether the match puts points at stake: a room not named by a code, as many distinct players
// as its mode needs listed, each of them there when the match started and heard from during it,
// and a match that lasted.
bool Stakes(const RefereedMatch& match);

// The league level (0 to 15) of a point total: how many season stages its points reach.
int LeagueLevel(int64_t points);
// The badge (1 to 5) of a league level: three levels each, level 0 counting as the first.
int LeagueBadge(int level);
// The combat-power range (1 to 5) of a combat power, by the devices' built-in bounds.
inline constexpr std::array<int64_t, 4> kCombatPowerRanges = {100000, 200000, 300000, 450000};
int CombatPowerRange(int64_t combatPower);
int RangeBonus(int range);
// One against one: what a win adds (`win`) or a loss takes, with `meetings` the times the
// opponent is among the player's last opponents.
int OneOnOneStake(bool win, bool coded, int range, int64_t myPoints, int64_t opponentPoints, int meetings);

// The opponents a player's one-against-one stakes remember.
inline constexpr int kOpponentsKept = 9;

// Moves every listed player's points by its stake (computed before any of them moves) and
// remembers one-against-one opponents. False when the store failed (nothing moved then).
bool SettleMatch(Store& store, const RefereedMatch& match, int64_t nowMs);

}  // namespace server::pvp
