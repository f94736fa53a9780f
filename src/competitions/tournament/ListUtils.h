#pragma once
// Sorting and cutting of the tournament's player lists: a round's players by the wave they
// reached, the all-time board by score, both highest first with ties in the order given. A
// round's board as the database holds it (an object of player objects keyed by id) is cut to
// its ten best.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hangar/TournamentHandler.h"

namespace ListUtils {

// The records' own order: the larger wave (or score) first; negative when `a` goes first, 0 when
// equal, positive when `b` goes first. Compared with nothing the answer is 1, as a record
// compared with a missing one.
int CompareTo(const PlayerInfo& a, const PlayerInfo* b);
int CompareTo(const TopPlayerInfo& a, const TopPlayerInfo* b);

// A round's player from its database object ("id", "nickname", "wave", "maTime"); none for a
// value that is not an object. Missing or mistyped members keep their defaults.
std::optional<PlayerInfo> ParsePlayerInfo(const nlohmann::ordered_json& value);
std::optional<TopPlayerInfo> ParseTopPlayerInfo(const nlohmann::ordered_json& value);
nlohmann::ordered_json ToDictionary(const PlayerInfo& player);
nlohmann::ordered_json ToDictionary(const TopPlayerInfo& player);
// The players of a round's board, in the database's order; children that are not objects are
// skipped.
std::vector<PlayerInfo> ParsePlayerInfoList(const nlohmann::ordered_json& board);

template <class T>
std::vector<T> ParserListPlayer(const std::vector<T>& array) {
    return array;
}
template <class T>
std::vector<T> ParserPlayerArrays(const std::vector<T>& list) {
    return list;
}
template <class T>
void Swap(std::vector<T>& list, size_t indexA, size_t indexB) {
    if (indexA < list.size() && indexB < list.size()) std::swap(list[indexA], list[indexB]);
}

std::vector<PlayerInfo> SortTopUser(const std::vector<PlayerInfo>& array);
std::vector<TopPlayerInfo> SortTopAllUser(const std::vector<TopPlayerInfo>& array);
std::vector<PlayerInfo> SortTopCurrentUser(const std::vector<PlayerInfo>& array);
// Orders the board's players by wave and keeps the first ten, each under its id.
void SortAndCutTopUser(nlohmann::ordered_json& board);
// Sorts by the records' own order and keeps at most `max`.
void SortAndCut(std::vector<PlayerInfo>& list, size_t max);
void SortAndCut(std::vector<TopPlayerInfo>& list, size_t max);

inline constexpr size_t kTopUsersKept = 10;

}  // namespace ListUtils
