/*
 * Works out the league points a match puts at stake, turns a league level into a badge with stars,
 * and remembers recent opponents. The stake rules themselves are in pvpstake; the methods here
 * gather their inputs, chiefly how often an opponent was met, and pass the result back unchanged.
 * The constructor loads the opponent list and AddOpponents extends and saves it. Since the
 * one-on-one and two-against-two stakes read that list, an opponent added before the stake is
 * asked for already counts in it.
 */
#include "competitions/PVPPointCalculator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/messages/PvPStake.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"

// A number outside 1 to 5 becomes Bronze, so the cast cannot yield a value outside that range.
PvPBadge PvPBadgeInfo::ToPvPBadgeEnum(int badge) { return badge >= 1 && badge <= 5 ? static_cast<PvPBadge>(badge) : PvPBadge::Bronze; }

PvPBadge PvPBadgeInfo::ToPvPBadgeEnum(const std::string& badge) {
    if (badge == "Silver") return PvPBadge::Silver;
    if (badge == "Gold") return PvPBadge::Gold;
    if (badge == "Platinum") return PvPBadge::Platinum;
    if (badge == "Diamond") return PvPBadge::Diamond;
    return PvPBadge::Bronze;
}

// Three levels share a badge. Level 7 gives 6 / 3 = 2, so badge number 3 with 6 % 3 + 1 = 1 star,
// and level 15 gives badge number 5 with 3 stars. Level 0 gives badge number 1 with no stars.
// Above 15 the badge falls back to Bronze while mBadge keeps the computed number.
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
    // With exceptions turned off, bad text yields a discarded value that is not an object, so the
    // check below catches it. That check also has to come before json["opponents"], as a missing
    // key must not be read from a const object.
    const auto json = nlohmann::json::parse(stored, nullptr, false);
    if (!json.is_object() || !json.contains("opponents") || !json["opponents"].is_array()) {
        engine::Log::Warning("PvP: the stored list of past opponents is unreadable; starting a new one");
        return;
    }
    for (const auto& id : json["opponents"]) {
        // Entries that are not strings are skipped, and those beyond the limit are left out.
        if (id.is_string() && mLastOpponentId.opponents.size() < LastOpponentId::kMax) mLastOpponentId.opponents.push_back(id.get<std::string>());
    }
}

int PVPPointCalculator::GetLevelPvP(int point) { return pvpstake::LeagueLevel(point); }

int PVPPointCalculator::GetBonusPointByLeage(int cpRange) { return pvpstake::RangeBonus(cpRange); }

int PVPPointCalculator::OneOnOne(bool win, bool isCreateRoom, int myCPRange, int myPoint, const std::string& opponentId, int opponentPoint) const {
    return pvpstake::OneOnOne(win, isCreateRoom, myCPRange, myPoint, opponentPoint, GetPlayCountThisOpponent(opponentId));
}

int PVPPointCalculator::GetPVP2WinPoint(bool isCreateRoom, int myCPRange, int myPoint, const std::string& opponentId, int opponentPoint) const {
    return OneOnOne(true, isCreateRoom, myCPRange, myPoint, opponentId, opponentPoint);
}
int PVPPointCalculator::GetPVP2LosePoint(bool isCreateRoom, int myCPRange, int myPoint, const std::string& opponentId, int opponentPoint) const {
    return OneOnOne(false, isCreateRoom, myCPRange, myPoint, opponentId, opponentPoint);
}

int PVPPointCalculator::TwoAgainstTwo(bool win, bool isCreateRoom, int myCPRange, const std::vector<int>& ourPoints,
                                      const std::vector<std::string>& optIds, const std::vector<int>& optPoints) const {
    std::vector<int> meetings;
    // The rule gets one meeting count per opponent point, in the same order. An opponent without
    // an id counts as never met: two points and one id give that id's count and then 0.
    for (std::size_t i = 0; i < optPoints.size(); ++i) meetings.push_back(i < optIds.size() ? GetPlayCountThisOpponent(optIds[i]) : 0);
    return pvpstake::TwoAgainstTwo(win, isCreateRoom, myCPRange, {ourPoints.begin(), ourPoints.end()},
                                   {optPoints.begin(), optPoints.end()}, meetings);
}

int PVPPointCalculator::GetPVP2Vs2WinPoint(int myCPRange, const std::vector<int>& ourPoints, const std::vector<std::string>& optTeamMateId,
                                           const std::vector<int>& optTeammatePoint, bool isCreateRoom) const {
    return TwoAgainstTwo(true, isCreateRoom, myCPRange, ourPoints, optTeamMateId, optTeammatePoint);
}
int PVPPointCalculator::GetPVP2Vs2LosePoint(int myCPRange, const std::vector<int>& ourPoints, const std::vector<std::string>& optTeamMateId,
                                            const std::vector<int>& optTeammatePoint, bool isCreateRoom) const {
    return TwoAgainstTwo(false, isCreateRoom, myCPRange, ourPoints, optTeamMateId, optTeammatePoint);
}

// The caller passes the opponents' points alone; the player's own come from storage, 0 if none are
// stored. Earlier meetings play no part in this mode.
int PVPPointCalculator::FourPlayers(bool win, bool isCreateRoom, int myCPRange, const std::vector<int>& optPoint) const {
    return pvpstake::OneAgainstThree(win, isCreateRoom, myCPRange, DecodeData::Get(stored_keys::PVP_POINT, 0),
                                     {optPoint.begin(), optPoint.end()});
}

int PVPPointCalculator::GetPVP4WinPoint(int myCPRange, const std::vector<int>& optPoint, bool isCreateRoom) const {
    return FourPlayers(true, isCreateRoom, myCPRange, optPoint);
}
int PVPPointCalculator::GetPVP4LosePoint(int myCPRange, const std::vector<int>& optPoint, bool isCreateRoom) const {
    return FourPlayers(false, isCreateRoom, myCPRange, optPoint);
}

// An id already in the list is added again on purpose: GetPlayCountThisOpponent counts the
// repeats. An empty id is ignored and nothing is saved.
void PVPPointCalculator::AddOpponents(const std::string& opponentId) {
    if (opponentId.empty()) return;
    auto& list = mLastOpponentId.opponents;
    list.push_back(opponentId);
    // The nine most recent opponents count: the oldest gives way.
    while (list.size() > LastOpponentId::kMax) list.erase(list.begin());
    engine::Prefs::SetString(stored_keys::LAST_OPPONENT, nlohmann::json{{"opponents", list}}.dump());
}

// The result runs from 0 to 9, as the list holds no more, and it falls again when older meetings
// drop out.
int PVPPointCalculator::GetPlayCountThisOpponent(const std::string& opponentId) const {
    return static_cast<int>(std::count(mLastOpponentId.opponents.begin(), mLastOpponentId.opponents.end(), opponentId));
}
