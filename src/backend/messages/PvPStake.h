#pragma once
// The league points a PvP match puts at stake: one rule for the waiting room and win dialog
// (which show it) and the server (which moves the points), so the two never disagree.
//  - one against one: win 20 + b - a + bonus, lose 15 + a - b + bonus (a the player's league
//    level, b the opponent's), divided by n(n + 1) when the opponent was met n times before;
//  - two against two: the four one-against-one values of the own side's totals against each
//    opponent, summed and divided by 4;
//  - one against three: bonus + the mean of (20 + o - own) (win) or (15 + own - o) (lose) over
//    the three opponents.
// The bonus is that of the player's combat-power range (0, 4, .. 20 for ranges 1 to 6). A room
// joined by its code puts nothing at stake in any mode.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/messages/records/PvPRecords.h"

namespace pvpstake {

// The league level (0 to 15) of a point total; a negative total is level 0.
inline int LeagueLevel(int64_t points) {
    int level = 0;
    for (int k = 1; k <= kPvPSeasonStages; ++k)
        if (points >= kPvPLeaguePoints[k]) level = k;
    return level;
}

// The combat-power range's bonus (ranges 1 to 6); any other range adds nothing.
inline int RangeBonus(int range) {
    static constexpr std::array<int, 6> kBonus = {0, 4, 8, 12, 16, 20};
    return range >= 1 && range <= 6 ? kBonus[static_cast<std::size_t>(range) - 1] : 0;
}

// What a one-against-one win adds (`win`) or a loss takes; `meetings` is how often the opponent
// is among the player's last opponents.
inline int OneOnOne(bool win, bool coded, int range, int64_t myPoints, int64_t opponentPoints, int meetings) {
    if (coded) return 0;
    const int a = LeagueLevel(myPoints), b = LeagueLevel(opponentPoints);
    int value = (win ? 20 + b - a : 15 + a - b) + RangeBonus(range);
    if (meetings > 0) value /= meetings * (meetings + 1);
    return value;
}

// Two against two: `ours` the own side's totals, `theirs` the opponents' with `meetings[i]` the
// player's past meetings with opponent i (missing entries count as none).
inline int TwoAgainstTwo(bool win, bool coded, int range, const std::vector<int64_t>& ours,
                         const std::vector<int64_t>& theirs, const std::vector<int>& meetings) {
    if (coded) return 0;
    int sum = 0;
    for (int64_t mine : ours)
        for (std::size_t i = 0; i < theirs.size(); ++i)
            sum += OneOnOne(win, false, range, mine, theirs[i], i < meetings.size() ? meetings[i] : 0);
    return sum / 4;
}

// One against three: the first three opponents' totals count (a missing one as 0 points).
inline int OneAgainstThree(bool win, bool coded, int range, int64_t myPoints, const std::vector<int64_t>& opponents) {
    if (coded) return 0;
    const int own = LeagueLevel(myPoints);
    int sum = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const int o = LeagueLevel(i < opponents.size() ? opponents[i] : 0);
        sum += win ? 20 + o - own : 15 + own - o;
    }
    return RangeBonus(range) + sum / 3;
}

}  // namespace pvpstake
