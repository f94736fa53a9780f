/*
 * Keeps six leaderboards in memory and exchanges them with the realtime database. A read is
 * answered from the cache when it holds rows; otherwise the node is fetched, the sorted list
 * delivered and cached, and the player's own entry submitted. That submission is a transaction
 * around ApplySubmission, which depends only on its arguments, so the database can rerun it. The
 * cached minimum links the two paths: both write it, and a submission with fewer points is dropped
 * before any request. Database calls wait in WithIdentity, and their callbacks check the Ref to
 * the manager before using it.
 */
#include "competitions/boards/PvPBoards.h"

#include <algorithm>
#include <memory>

#include "backend/identity/BackendIdentity.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/utils/StringUtils.h"
#include "framework/utils/Util.h"
#include "platform/realtimedb/RealtimeDatabase.h"
#include "framework/StoredKeys.h"

using nlohmann::ordered_json;

namespace {

// Badge names as the boards store them.
const char* BadgeName(PvPBadge badge) {
    switch (badge) {
        case PvPBadge::Bronze: return "Bronze";
        case PvPBadge::Silver: return "Silver";
        case PvPBadge::Gold: return "Gold";
        case PvPBadge::Platinum: return "Platinum";
        case PvPBadge::Diamond: return "Diamond";
        case PvPBadge::None: break;
    }
    // None and any value outside the enum end here. The text does not round-trip: BadgeOf reads
    // "None" back as Bronze.
    return "None";
}

// Anything the boards do not name as a higher tier reads as the first tier.
PvPBadge BadgeOf(const std::string& text) {
    if (text == "Silver") return PvPBadge::Silver;
    if (text == "Gold") return PvPBadge::Gold;
    if (text == "Platinum") return PvPBadge::Platinum;
    if (text == "Diamond") return PvPBadge::Diamond;
    return PvPBadge::Bronze;
}

// Index into the caches: 0 the global board, 1..5 the badge boards; -1 for no board.
int BoardIndex(bool globalTable, PvPBadge badge) {
    // The global board wins over the badge, so a player whose badge has no board can still use it.
    if (globalTable) return 0;
    const int b = static_cast<int>(badge);
    return b >= 1 && b <= 5 ? b : -1;
}

std::string IdOf(const ordered_json& child) { return Util::TryGetDictString(nlohmann::json(child), VeVUzUDuvevuRezid::KEY_ID); }
int PointsOf(const ordered_json& child) { return Util::TryGetDictInt(nlohmann::json(child), VeVUzUDuvevuRezid::KEY_PVP_POINT); }

// The board's writes carry the player's token: one is fetched first when none is held yet.
void WithIdentity(std::function<void()> go) {
    // Runs go at once, inside the caller, when no exchange is handed back; otherwise go waits for
    // its completion. Callers therefore must not count on go having run, or not having run, when
    // this returns.
    if (auto exchange = BackendIdentity::Acquire()) {
        exchange->OnCompleted([exchange, go = std::move(go)] {
            BackendIdentity::Settle(exchange);
            go();
        });
        return;
    }
    go();
}

// Gives GetLeaderboardRankUser something to refer to when there is no board; a reference to a
// local vector would dangle.
const std::vector<PvPRankUser>& NoUsers() {
    static const std::vector<PvPRankUser> none;
    return none;
}

}  // namespace

// --- records ---

ordered_json VeVUzUDuvevuRezid::ToDictionaryPvPRankUser(const PvPRankUser& user) {
    return ordered_json{{KEY_ID, user.id},         {KEY_NICKNAME, user.nickname}, {KEY_USERID, user.userId},
                        {KEY_BADGE, BadgeName(user.badge)}, {KEY_STARS, user.stars},   {KEY_PVP_POINT, user.pvpPoint},
                        {KEY_RANK, user.rank}};
}

PvPRankUser VeVUzUDuvevuRezid::ParseRankUser(const ordered_json& dictionary) {
    const nlohmann::json d(dictionary);
    PvPRankUser user;
    user.id = Util::TryGetDictString(d, KEY_ID);
    user.nickname = Util::TryGetDictString(d, KEY_NICKNAME);
    user.userId = Util::TryGetDictString(d, KEY_USERID);
    user.pvpPoint = Util::TryGetDictInt(d, KEY_PVP_POINT);
    user.stars = Util::TryGetDictInt(d, KEY_STARS);
    user.rank = Util::TryGetDictInt(d, KEY_RANK);
    user.badge = BadgeOf(Util::TryGetDictString(d, KEY_BADGE));
    return user;
}

std::vector<PvPRankUser> VeVUzUDuvevuRezid::ParsePvPRankUserList(const ordered_json& dictionary) {
    std::vector<PvPRankUser> users;
    // An empty node arrives as null, which is not an object and gives an empty list.
    if (!dictionary.is_object()) return users;
    users.reserve(dictionary.size());
    for (const auto& child : dictionary) {
        // Every writer stores objects; anything else is not an entry and is passed over.
        if (child.is_object()) users.push_back(ParseRankUser(child));
    }
    return users;
}

std::vector<PvPRankUser> VeVUzUDuvevuRezid::SortTopUser(std::vector<PvPRankUser> users) {
    std::stable_sort(users.begin(), users.end(),
                     [](const PvPRankUser& a, const PvPRankUser& b) { return a.pvpPoint > b.pvpPoint; });
    return users;
}

// Rebuilds the board from parsed records: 63 entries leave the best 50, written best first, each
// under the id it carries rather than the key it had. Fields that PvPRankUser does not hold are
// lost on the way.
void VeVUzUDuvevuRezid::SortAndCutTopUser(ordered_json& dictionary) {
    std::vector<PvPRankUser> users = SortTopUser(ParsePvPRankUserList(dictionary));
    dictionary = ordered_json::object();
    const std::size_t keep = std::min<std::size_t>(users.size(), MAX_GLOBAL_PVP_TOP_USER);
    for (std::size_t i = 0; i < keep; ++i) dictionary[users[i].id] = ToDictionaryPvPRankUser(users[i]);
}

// --- the submission ---

bool VeVUzUDuvevuRezid::ApplySubmission(ordered_json& value, const PvPRankUser& user, int& runningMin) {
    // A rerun works on the value it is given: the lowest entry is looked for again.
    runningMin = INT_MAX;
    ordered_json entry = ToDictionaryPvPRankUser(user);
    // The first entry of a board. runningMin stays INT_MAX, which the caller turns into a minimum
    // of 0.
    if (!value.is_object()) {
        value = ordered_json::object();
        value[user.id] = std::move(entry);
        return true;
    }
    // The size before the cut decides whether there is room. 49 entries take a plain insert; at 55
    // one entry leaves for the new one and 55 remain; at 61 the board is first cut to 50.
    const std::size_t delivered = value.size();
    if (delivered > static_cast<std::size_t>(kCutAbove)) SortAndCutTopUser(value);
    for (const auto& child : value) {
        if (child.is_object() && IdOf(child) == user.id) {
            // The newest entry replaces the stored one even with fewer points. The return must
            // follow at once, as writing to the container can invalidate the loop's iterators.
            value[user.id] = std::move(entry);
            return true;
        }
    }
    if (delivered < static_cast<std::size_t>(MAX_GLOBAL_PVP_TOP_USER)) {
        value[user.id] = std::move(entry);
        return true;
    }
    std::string lowestKey;
    for (const auto& child : value) {
        const int points = PointsOf(child);
        if (points < runningMin) {
            runningMin = points;
            lowestKey = IdOf(child);
        }
    }
    // A tie gets in: against a lowest of 10, a player with 10 displaces that entry and one with 9
    // is refused. Refusing also discards the cut made above, because false commits nothing.
    if (user.pvpPoint < runningMin) return false;
    // runningMin keeps the points of the entry that leaves, so the minimum cached later can lie
    // below the board's new lowest but not above it.
    value.erase(lowestKey);
    value[user.id] = std::move(entry);
    return true;
}

// --- caches ---

VeVUzUDuvevuRezid::Board* VeVUzUDuvevuRezid::BoardOf(bool globalTable, PvPBadge badge) {
    const int i = BoardIndex(globalTable, badge);
    return i < 0 ? nullptr : &boards_[i];
}
const VeVUzUDuvevuRezid::Board* VeVUzUDuvevuRezid::BoardOf(bool globalTable, PvPBadge badge) const {
    const int i = BoardIndex(globalTable, badge);
    return i < 0 ? nullptr : &boards_[i];
}

const std::vector<PvPRankUser>& VeVUzUDuvevuRezid::GetLeaderboardRankUser(bool globalTable, PvPBadge badge) const {
    const Board* board = BoardOf(globalTable, badge);
    return board ? board->users : NoUsers();
}
int VeVUzUDuvevuRezid::GetMinTopPvPPoint(bool globalTable, PvPBadge badge) const {
    const Board* board = BoardOf(globalTable, badge);
    // Also 0 until a read or submission has stored a minimum, so points of 0 or more pass the
    // check in AddOrUpdatePvPLeaderBoard.
    return board ? board->minTop : 0;
}
void VeVUzUDuvevuRezid::SaveLocalLeaderboardUsers(bool globalTable, PvPBadge badge, std::vector<PvPRankUser> users) {
    if (Board* board = BoardOf(globalTable, badge)) board->users = std::move(users);
}
void VeVUzUDuvevuRezid::SaveLocalLeaderboardMinScore(bool globalTable, PvPBadge badge, int value) {
    if (Board* board = BoardOf(globalTable, badge)) board->minTop = value;
}

std::optional<std::string> VeVUzUDuvevuRezid::BoardPath(PvPBadge badge, bool globalTable) {
    // The order has to match BoardIndex, which also indexes boards_: entry 0 is the global node
    // and 1 to 5 follow the badge values. Swapping two would send players to another tier's board.
    static constexpr const char* kNodes[] = {NODE_PVP_GLOBAL_LEADERBOARD, NODE_PVP_COPPER_LEADERBOARD,
                                             NODE_PVP_SILVER_LEADERBOARD, NODE_PVP_GOLD_LEADERBOARD,
                                             NODE_PVP_PLATIUM_LEADERBOARD, NODE_PVP_DIAMOND_LEADERBOARD};
    const int i = BoardIndex(globalTable, badge);
    if (i < 0) return std::nullopt;
    return std::string(NODE_PVP_LEADERBOARD) + "/" + kNodes[i];
}

// --- reads and writes ---

void VeVUzUDuvevuRezid::ReadPvPLeaderboard(PvPRankUser pvpRankUser, bool globalTable, bool reloadFromServer,
                                          OnReceivedLeaderBoardUserEvent callback) {
    const std::optional<std::string> path = BoardPath(pvpRankUser.badge, globalTable);
    if (!path) {
        // No board holds this badge: nothing to read or join.
        if (callback) callback({}, 0);
        return;
    }
    // A copy, because it has to outlast this call: it is also the answer if the fetch fails.
    std::vector<PvPRankUser> cached = GetLeaderboardRankUser(globalTable, pvpRankUser.badge);
    if (!cached.empty() && !reloadFromServer) {
        // ReadBoard caches lists already sorted best first, so the last row has the lowest points.
        if (callback) callback(cached, cached.back().pvpPoint);
        return;
    }
    engine::Ref<VeVUzUDuvevuRezid> self(this);
    WithIdentity([self, path = *path, user = std::move(pvpRankUser), globalTable, cached = std::move(cached),
                  callback = std::move(callback)]() mutable {
        ReadBoard(self, path, std::move(user), globalTable, std::move(cached), std::move(callback));
    });
}

void VeVUzUDuvevuRezid::ReadBoard(engine::Ref<VeVUzUDuvevuRezid> self, const std::string& path, PvPRankUser user,
                                  bool globalTable, std::vector<PvPRankUser> cached, OnReceivedLeaderBoardUserEvent callback) {
    realtimedb::FirebaseDatabase::GetReference(path).GetValueAsync(
        [self, user = std::move(user), globalTable, cached = std::move(cached),
         callback = std::move(callback)](const realtimedb::TaskResult& result) {
            VeVUzUDuvevuRezid* boards = self.get();
            if (result.faulted || !boards) {
                if (result.faulted) engine::Log::Warning("PvP board: read failed: " + result.error);
                if (callback) callback(cached, 0);
                return;
            }
            const ordered_json& value = result.snapshot.Value();
            if (!value.is_object()) {
                boards->AddOrUpdatePvPLeaderBoard(user, globalTable, nullptr);
                if (callback) callback(cached, 0);
                return;
            }
            if (!callback) return;
            std::vector<PvPRankUser> sorted = SortTopUser(ParsePvPRankUserList(value));
            const int minimum = sorted.empty() ? 0 : sorted.back().pvpPoint;
            // The list is lent by reference and moved into the cache afterwards, so a callback has
            // to copy what it wants to keep. During the call the cache still holds the earlier
            // rows.
            callback(sorted, minimum);
            // The callback may have destroyed the manager.
            if (!self.get()) return;
            boards->SaveLocalLeaderboardUsers(globalTable, user.badge, std::move(sorted));
            // Stored before the submission, which compares the player's points with this value.
            boards->SaveLocalLeaderboardMinScore(globalTable, user.badge, minimum);
            boards->AddOrUpdatePvPLeaderBoard(user, globalTable, nullptr);
        });
}

void VeVUzUDuvevuRezid::AddOrUpdatePvPLeaderBoard(PvPRankUser pvpRankUser, bool globalTable,
                                                 OnReceivedLeaderBoardUserEvent callback) {
    // Whatever id the caller set is replaced, so the entry goes under the player's stored id.
    pvpRankUser.id = GetOrRandomUserId();
    const std::optional<std::string> path = BoardPath(pvpRankUser.badge, globalTable);
    if (!path) return;
    // With a minimum of 40, 39 stops here and 40 goes on. Neither this return nor the one above
    // calls the callback.
    if (pvpRankUser.pvpPoint < GetMinTopPvPPoint(globalTable, pvpRankUser.badge)) return;
    engine::Ref<VeVUzUDuvevuRezid> self(this);
    WithIdentity([self, path = *path, user = std::move(pvpRankUser), globalTable, callback = std::move(callback)] {
        // Shared because the transaction body and the completion can run after this function's
        // locals are gone. ApplySubmission resets it on each run, so the completion sees the value
        // of the last one.
        auto runningMin = std::make_shared<int>(INT_MAX);
        realtimedb::FirebaseDatabase::GetReference(path).RunTransaction(
            [user, runningMin](ordered_json& value) { return ApplySubmission(value, user, *runningMin); },
            [self, user, globalTable, runningMin, callback](const realtimedb::TaskResult& result) {
                if (result.faulted) {
                    engine::Log::Warning("PvP board: submission failed: " + result.error);
                    if (callback) callback({}, 0);
                    return;
                }
                // INT_MAX means no lowest entry was looked for: the player was already listed or
                // the board had room. Caching 0 then lets the next submission through to the
                // transaction.
                const int minimum = *runningMin == INT_MAX ? 0 : *runningMin;
                if (VeVUzUDuvevuRezid* boards = self.get()) boards->SaveLocalLeaderboardMinScore(globalTable, user.badge, minimum);
                if (callback) callback(SortTopUser(ParsePvPRankUserList(result.snapshot.Value())), minimum);
            });
    });
}

void VeVUzUDuvevuRezid::ReadOwnerInfo(const PvPRankUser& pvpRankUser, bool globalTable, OnReceivedUserInfoEvent callback) {
    const std::optional<std::string> path = BoardPath(pvpRankUser.badge, globalTable);
    // The id names a child: a text that is not one path part names none.
    if (!path || pvpRankUser.id.empty() || pvpRankUser.id.find_first_of("/.#$[]") != std::string::npos) {
        if (callback) callback(std::nullopt);
        return;
    }
    // The path is built now, since pvpRankUser is a reference that may be gone when the token
    // arrives.
    WithIdentity([entry = *path + "/" + pvpRankUser.id, callback = std::move(callback)] {
        realtimedb::FirebaseDatabase::GetReference(entry).GetValueAsync([callback](const realtimedb::TaskResult& result) {
            if (!callback) return;
            if (result.faulted || !result.snapshot.Value().is_object()) return callback(std::nullopt);
            callback(ParseRankUser(result.snapshot.Value()));
        });
    });
}

std::string VeVUzUDuvevuRezid::GetOrRandomUserId() {
    // Values older builds stored in place of an id.
    static constexpr const char* kPlaceholders[] = {"0000000000", "làlndfoasheose"};
    std::string id = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    if (!id.empty() && std::find(std::begin(kPlaceholders), std::end(kPlaceholders), id) == std::end(kPlaceholders)) {
        return id;
    }
    // The server already knows this player by an id: the game's requests name the player by it,
    // and an id of our own would have every check of the caller refuse them.
    id = BackendIdentity::PlayerId();
    if (id.empty()) id = StringUtils::RandomString(10);
    // Stored at once, so later calls return this id. A random one is kept too, even if the server
    // knows the player by another id afterwards.
    engine::Prefs::SetString(stored_keys::CURRENT_ID, id);
    return id;
}
