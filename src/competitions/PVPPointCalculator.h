#pragma once
// League points: the level 0..15 a point total stands for, its badge and stars, and the points a
// match puts at stake in each mode (by the players' levels, the combat-power range and how often
// the same one-against-one opponent was met before).
#include <array>
#include <string>
#include <vector>

#include "backend/messages/records/PvPRecords.h"

struct PvPBadgeInfo {
    PvPBadge badge = PvPBadge::Bronze;
    int stars = 0;
    int mBadge = 1;

    PvPBadgeInfo() = default;
    PvPBadgeInfo(int badgeNumber, int starCount) : badge(ToPvPBadgeEnum(badgeNumber)), stars(starCount), mBadge(badgeNumber) {}
    static PvPBadge ToPvPBadgeEnum(int badge);
    static PvPBadge ToPvPBadgeEnum(const std::string& badge);
    static PvPBadgeInfo Parse(int pvpLevel);
};

struct LastOpponentId {
    std::vector<std::string> opponents;  // at most kMax
    static constexpr std::size_t kMax = 9;
};

class PVPPointCalculator {
public:
    static constexpr std::array<int, 16> PointDatas = std::to_array(kPvPLeaguePoints);

    // Loads the past opponents from the preferences.
    PVPPointCalculator();

    static int GetLevelPvP(int point);
    static int GetBonusPointByLeage(int cpRange);

    int GetPVP2WinPoint(bool isCreateRoom, int myCPRange, int myPoint, const std::string& opponentId, int opponentPoint) const;
    int GetPVP2LosePoint(bool isCreateRoom, int myCPRange, int myPoint, const std::string& opponentId, int opponentPoint) const;
    // A room joined by its code (`isCreateRoom`) puts nothing at stake in these modes either: the
    // server moves no points for it, and the rule is the one it applies (backend/messages/PvPStake.h).
    int GetPVP2Vs2WinPoint(int myCPRange, const std::vector<int>& ourPoints, const std::vector<std::string>& optTeamMateId,
                           const std::vector<int>& optTeammatePoint, bool isCreateRoom = false) const;
    int GetPVP2Vs2LosePoint(int myCPRange, const std::vector<int>& ourPoints, const std::vector<std::string>& optTeamMateId,
                            const std::vector<int>& optTeammatePoint, bool isCreateRoom = false) const;
    // The own total is the stored league points.
    int GetPVP4WinPoint(int myCPRange, const std::vector<int>& optPoint, bool isCreateRoom = false) const;
    int GetPVP4LosePoint(int myCPRange, const std::vector<int>& optPoint, bool isCreateRoom = false) const;

    void AddOpponents(const std::string& opponentId);
    int GetPlayCountThisOpponent(const std::string& opponentId) const;
    const LastOpponentId& lastOpponents() const { return mLastOpponentId; }

private:
    int OneOnOne(bool win, bool isCreateRoom, int myCPRange, int myPoint, const std::string& opponentId, int opponentPoint) const;
    int TwoAgainstTwo(bool win, bool isCreateRoom, int myCPRange, const std::vector<int>& ourPoints,
                      const std::vector<std::string>& optIds, const std::vector<int>& optPoints) const;
    int FourPlayers(bool win, bool isCreateRoom, int myCPRange, const std::vector<int>& optPoint) const;
    LastOpponentId mLastOpponentId;
};
