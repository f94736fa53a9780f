/*
 * Turns the tournament's JSON player records into structs and back, and puts lists of them in
 * ranking order. CompareTo holds the ordering rule, Sorted applies it, and the public sorting and
 * cutting functions go through Sorted. SortAndCutTopUser chains the steps for a whole board:
 * parse, sort, cut and write back.
 */
#include "competitions/tournament/ListUtils.h"

#include <algorithm>
#include <type_traits>

namespace ListUtils {

namespace {

// The signs are turned round from the usual comparison, so an ascending sort puts the larger
// number first: 12 against 7 gives -1. Comparing instead of subtracting cannot overflow.
int Order(int mine, int theirs) {
    if (mine == theirs) return 0;
    return mine > theirs ? -1 : 1;
}

// Leaves `out` untouched when the key is missing or its value has the wrong type. For numbers only
// JSON integers are taken, so 12 is read while 12.0 and "12" are passed over.
template <class T>
void Read(const nlohmann::ordered_json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else {
        if (it->is_number_integer()) out = it->template get<T>();
    }
}

// Highest first; a stable sort keeps equal records in the order given.
template <class T>
std::vector<T> Sorted(std::vector<T> list) {
    // The strict `< 0` makes equal records come before neither one, as stable_sort requires.
    std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) { return CompareTo(a, &b) < 0; });
    return list;
}

}  // namespace

int CompareTo(const PlayerInfo& a, const PlayerInfo* b) { return b ? Order(a.wave, b->wave) : 1; }
int CompareTo(const TopPlayerInfo& a, const TopPlayerInfo* b) { return b ? Order(a.score, b->score) : 1; }

std::optional<PlayerInfo> ParsePlayerInfo(const nlohmann::ordered_json& value) {
    if (!value.is_object()) return std::nullopt;
    PlayerInfo p;
    Read(value, "id", p.id);
    Read(value, "nickname", p.nickname);
    Read(value, "wave", p.wave);
    Read(value, "maTime", p.maTime);
    return p;
}

std::optional<TopPlayerInfo> ParseTopPlayerInfo(const nlohmann::ordered_json& value) {
    if (!value.is_object()) return std::nullopt;
    TopPlayerInfo p;
    Read(value, "id", p.id);
    Read(value, "nickname", p.nickname);
    Read(value, "score", p.score);
    Read(value, "totalMatchs", p.totalMatchs);
    return p;
}

nlohmann::ordered_json ToDictionary(const PlayerInfo& player) {
    return {{"id", player.id}, {"nickname", player.nickname}, {"wave", player.wave}, {"maTime", player.maTime}};
}

nlohmann::ordered_json ToDictionary(const TopPlayerInfo& player) {
    return {{"id", player.id}, {"nickname", player.nickname}, {"score", player.score}};
}

std::vector<PlayerInfo> ParsePlayerInfoList(const nlohmann::ordered_json& board) {
    std::vector<PlayerInfo> out;
    if (!board.is_object()) return out;
    for (const auto& [key, child] : board.items()) {
        if (auto p = ParsePlayerInfo(child)) out.push_back(std::move(*p));
    }
    return out;
}

std::vector<PlayerInfo> SortTopUser(const std::vector<PlayerInfo>& array) { return Sorted(array); }
std::vector<TopPlayerInfo> SortTopAllUser(const std::vector<TopPlayerInfo>& array) { return Sorted(array); }
std::vector<PlayerInfo> SortTopCurrentUser(const std::vector<PlayerInfo>& array) { return Sorted(array); }

void SortAndCutTopUser(nlohmann::ordered_json& board) {
    std::vector<PlayerInfo> players = SortTopCurrentUser(ParsePlayerInfoList(board));
    // Cut only when longer: a bare resize would pad a board of four players with six empty ones.
    if (players.size() > kTopUsersKept) players.resize(kTopUsersKept);
    // Emptied and refilled in ranking order, which ordered_json keeps as the order of its keys.
    board = nlohmann::ordered_json::object();
    for (const PlayerInfo& p : players) board[p.id] = ToDictionary(p);
}

void SortAndCut(std::vector<PlayerInfo>& list, size_t max) {
    list = Sorted(std::move(list));
    if (list.size() > max) list.resize(max);
}

void SortAndCut(std::vector<TopPlayerInfo>& list, size_t max) {
    list = Sorted(std::move(list));
    if (list.size() > max) list.resize(max);
}

}  // namespace ListUtils
