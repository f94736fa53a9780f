/*
 * Works out how many points a match is worth from the level gap between the players, a bonus for
 * the combat power range and how often the same opponent was met lately. Points are first mapped
 * to levels, and the one-on-one and team results share OneOnOne, while the four-player result has
 * its own formula without the repeat reduction. Losses come back as positive amounts too. The list
 * of recent opponents is loaded on construction and stored again with each addition.
 */
#include "pvp/PVPPointCalculator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "profile/DecodeData.h"
#include "profile/StoredKeys.h"

PvPBadge PvPBadgeInfo::ToPvPBadgeEnum(int badge) { return badge >= 1 && badge <= 5 ? static_cast<PvPBadge>(badge) : PvPBadge::Bronze; }

PvPBadge PvPBadgeInfo::ToPvPBadgeEnum(const std::string& badge) {
    if (badge == "Silver") return PvPBadge::Silver;
    if (badge == "Gold") return PvPBadge::Gold;
    if (badge == "Platinum") return PvPBadge::Platinum;
    if (badge == "Diamond") return PvPBadge::Diamond;
    return PvPBadge::Bronze;
}

// Three levels make one badge: level 7 gives m = 2, so badge 3 with 1 star, and level 15 gives
// badge 5 with 3 stars. Level 0 still lands on the first badge, but with 0 stars. mBadge keeps the
// computed number even where badge falls back to Bronze.
PvPBadgeInfo PvPBadgeInfo::Parse(int pvpLevel) {
    const int m = (pvpLevel - 1) / 3;  // toward zero, as the remainder below keeps the dividend's sign
    PvPBadgeInfo info;
    info.mBadge = m + 1;
    info.badge = m >= 0 && m <= 4 ? static_cast<PvPBadge>(m + 1) : PvPBadge::Bronze;
    info.stars = (pvpLevel - 1) % 3 + 1;
    return info;
}

PVPPointCalculator::PVPPointCalculator() {
    const std::string stored = engine::Prefs::GetString(stored_keys::LAST_OPPONENT, "");
    if (stored.empty()) return;
    // With exceptions turned off, broken text yields a discarded value that fails is_object below,
    // so a damaged entry leaves the list empty instead of throwing.
    const auto json = nlohmann::json::parse(stored, nullptr, false);
    if (!json.is_object() || !json.contains("opponents") || !json["opponents"].is_array()) {
        engine::Log::Warning("PvP: the stored list of past opponents is unreadable; starting a new one");
        return;
    }
    for (const auto& id : json["opponents"]) {
        if (id.is_string() && mLastOpponentId.opponents.size() < LastOpponentId::kMax) mLastOpponentId.opponents.push_back(id.get<std::string>());
    }
}

int PVPPointCalculator::GetLevelPvP(int point) {
    // Relies on PointDatas rising: the first threshold above the point ends the search, and a
    // point equal to a threshold already belongs to the higher level.
    for (int level = 0; level < 15; ++level)
        if (point < PointDatas[static_cast<std::size_t>(level) + 1]) return level;
    return 15;
}

int PVPPointCalculator::GetBonusPointByLeage(int cpRange) {
    static constexpr std::array<int, 6> kBonus = {0, 4, 8, 12, 16, 20};
    return cpRange >= 1 && cpRange <= 6 ? kBonus[static_cast<std::size_t>(cpRange) - 1] : 0;
}

int PVPPointCalculator::OneOnOne(bool win, bool isCreateRoom, int myCPRange, int myPoint, const std::string& opponentId, int opponentPoint) const {
    if (isCreateRoom) return 0;
    const int a = GetLevelPvP(myPoint), b = GetLevelPvP(opponentPoint);
    // Beating a higher level pays more and losing to it costs less. With own level 3, opponent
    // level 5 and range 2, a win gives 20 + 5 - 3 + 4 = 26 and a loss 15 + 3 - 5 + 4 = 17.
    int value = (win ? 20 + b - a : 15 + a - b) + GetBonusPointByLeage(myCPRange);
    const int n = GetPlayCountThisOpponent(opponentId);
    // Earlier meetings shrink the value quickly: 26 becomes 13 after one, 4 after two and 2 after
    // three. The count must be taken before AddOpponents records the current opponent, or a first
    // meeting would already be halved.
    if (n > 0) value /= n * (n + 1);
    return value;
}

int PVPPointCalculator::GetPVP2WinPoint(bool isCreateRoom, int myCPRange, int myPoint, const std::string& opponentId, int opponentPoint) const {
    return OneOnOne(true, isCreateRoom, myCPRange, myPoint, opponentId, opponentPoint);
}
int PVPPointCalculator::GetPVP2LosePoint(bool isCreateRoom, int myCPRange, int myPoint, const std::string& opponentId, int opponentPoint) const {
    return OneOnOne(false, isCreateRoom, myCPRange, myPoint, opponentId, opponentPoint);
}

namespace {
template <class F>
int TeamSum(const std::vector<int>& ourPoints, const std::vector<std::string>& ids, const std::vector<int>& points, F&& one) {
    int sum = 0;
    // Each of our players is paired with each opponent, and the fixed divisor of 4 is the pair
    // count of two against two; a shorter list therefore lowers the result. An opponent without an
    // id is passed as an empty one, which AddOpponents never records.
    for (int mine : ourPoints)
        for (std::size_t i = 0; i < points.size(); ++i) sum += one(mine, i < ids.size() ? ids[i] : std::string(), points[i]);
    return sum / 4;
}
}  // namespace

// The optTeamMateId and optTeammatePoint lists are the opposing side, matched by index.
int PVPPointCalculator::GetPVP2Vs2WinPoint(int myCPRange, const std::vector<int>& ourPoints, const std::vector<std::string>& optTeamMateId,
                                           const std::vector<int>& optTeammatePoint) const {
    return TeamSum(ourPoints, optTeamMateId, optTeammatePoint,
                   [&](int mine, const std::string& id, int theirs) { return OneOnOne(true, false, myCPRange, mine, id, theirs); });
}
int PVPPointCalculator::GetPVP2Vs2LosePoint(int myCPRange, const std::vector<int>& ourPoints, const std::vector<std::string>& optTeamMateId,
                                            const std::vector<int>& optTeammatePoint) const {
    return TeamSum(ourPoints, optTeamMateId, optTeammatePoint,
                   [&](int mine, const std::string& id, int theirs) { return OneOnOne(false, false, myCPRange, mine, id, theirs); });
}

int PVPPointCalculator::FourPlayers(bool win, int myCPRange, const std::vector<int>& optPoint) const {
    const int own = GetLevelPvP(DecodeData::Get(stored_keys::PVP_POINT, 0));
    int sum = 0;
    // Three opponents are always counted: a missing one enters with point 0, and extra ones are
    // ignored. At own level 4 against levels 4, 5 and 7, a win gives (20 + 21 + 23) / 3 = 21, and
    // the range bonus is added once afterwards.
    for (std::size_t i = 0; i < 3; ++i) {
        const int o = GetLevelPvP(i < optPoint.size() ? optPoint[i] : 0);
        sum += win ? 20 + o - own : 15 + own - o;
    }
    return GetBonusPointByLeage(myCPRange) + sum / 3;
}

int PVPPointCalculator::GetPVP4WinPoint(int myCPRange, const std::vector<int>& optPoint) const { return FourPlayers(true, myCPRange, optPoint); }
int PVPPointCalculator::GetPVP4LosePoint(int myCPRange, const std::vector<int>& optPoint) const { return FourPlayers(false, myCPRange, optPoint); }

void PVPPointCalculator::AddOpponents(const std::string& opponentId) {
    if (opponentId.empty()) return;
    auto& list = mLastOpponentId.opponents;
    // Repeated ids are kept on purpose, since GetPlayCountThisOpponent counts the copies.
    list.push_back(opponentId);
    // The nine most recent opponents count: the oldest gives way.
    while (list.size() > LastOpponentId::kMax) list.erase(list.begin());
    engine::Prefs::SetString(stored_keys::LAST_OPPONENT, nlohmann::json{{"opponents", list}}.dump());
}

int PVPPointCalculator::GetPlayCountThisOpponent(const std::string& opponentId) const {
    return static_cast<int>(std::count(mLastOpponentId.opponents.begin(), mLastOpponentId.opponents.end(), opponentId));
}
