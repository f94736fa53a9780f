#pragma once
// The six small PvP boards kept on the realtime tree: one global board and one per badge tier,
// each the best 50 players by PvP points. A read delivers a board sorted, best first, and in the
// same step submits the player's own entry through a transaction on the board's node (insert or
// replace, keeping the board at its size). The manager also hands out the player's stable id,
// under which the rooms, history, arena, clan rooms and tournaments know this player.
//
// Results arrive in the frame's network poll. The caches live for the run: the first read of a
// board after start goes to the server, later ones are answered from the cache unless the
// caller asks to reload.
#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/records/PvPRecords.h"
#include "framework/Singleton.h"

// A row of the PvP boards.
struct PvPRankUser {
    std::string id;        // the stable id: the entry's key on a board
    std::string nickname;
    std::string userId;    // the social or platform id (avatars); may be empty
    int pvpPoint = 0;
    int stars = 0;
    int rank = 0;          // carried through the board unchanged, never computed here
    PvPBadge badge = PvPBadge::None;

    PvPRankUser() = default;
    PvPRankUser(std::string id_, std::string nickname_, std::string userId_, int pvpPoint_, int stars_, PvPBadge badge_)
        : id(std::move(id_)), nickname(std::move(nickname_)), userId(std::move(userId_)), pvpPoint(pvpPoint_),
          stars(stars_), badge(badge_) {}
    bool operator==(const PvPRankUser&) const = default;
};

class VeVUzUDuvevuRezid : public TSingleton<VeVUzUDuvevuRezid> {
public:
    static constexpr int MAX_GLOBAL_PVP_TOP_USER = 50;
    static constexpr int MAX_TOUR_TOP_BADGE_USER = 50;
    // A board this much over its size (concurrent writers) is cut before a submission.
    static constexpr int kCutAbove = 60;
    static constexpr int SEND_DURATION_IN_DAY = 1;
    static constexpr const char* NODE_PVP_LEADERBOARD = "PvPLeaderboard_V8";
    static constexpr const char* NODE_PVP_GLOBAL_LEADERBOARD = "PvPGlobalLeaderboard";
    static constexpr const char* NODE_PVP_GLOBAL_LEADERBOARD_SORTED = "PvPGlobalLeaderboard";
    static constexpr const char* NODE_PVP_COPPER_LEADERBOARD = "PvPCopperLeaderboard";
    static constexpr const char* NODE_PVP_SILVER_LEADERBOARD = "PvPSilverLeaderboard";
    static constexpr const char* NODE_PVP_GOLD_LEADERBOARD = "PvPGoldLeaderboard";
    static constexpr const char* NODE_PVP_PLATIUM_LEADERBOARD = "PvPPlatiumLeaderboard";
    static constexpr const char* NODE_PVP_DIAMOND_LEADERBOARD = "PvPDiamondLeaderboard";
    static constexpr const char* KEY_ID = "id";
    static constexpr const char* KEY_NICKNAME = "nickname";
    static constexpr const char* KEY_USERID = "userId";
    static constexpr const char* KEY_PVP_POINT = "pvpPoint";
    static constexpr const char* KEY_STARS = "stars";
    static constexpr const char* KEY_BADGE = "badge";
    static constexpr const char* KEY_RANK = "rank";

    using OnReceivedLeaderBoardUserEvent = std::function<void(const std::vector<PvPRankUser>& topUsers, int minBestValue)>;
    using OnReceivedUserInfoEvent = std::function<void(const std::optional<PvPRankUser>& user)>;

    void Init() {}

    // Delivers the global board (or the board of `pvpRankUser.badge`), sorted, and submits the
    // player's entry to it. From the cache, when there is one and no reload is asked, nothing is
    // submitted. A failed read answers with the cache as it was and 0.
    void ReadPvPLeaderboard(PvPRankUser pvpRankUser, bool globalTable, bool reloadFromServer,
                            OnReceivedLeaderBoardUserEvent callback);
    // Inserts or replaces the player's entry by transaction. Nothing is sent when the points are
    // below the board's cached minimum; a failed transaction answers an empty array and 0.
    void AddOrUpdatePvPLeaderBoard(PvPRankUser pvpRankUser, bool globalTable, OnReceivedLeaderBoardUserEvent callback);
    // The player's own entry on a board, or none (also when the read fails).
    void ReadOwnerInfo(const PvPRankUser& pvpRankUser, bool globalTable, OnReceivedUserInfoEvent callback);

    // The stored id under "currentID"; made when missing or a placeholder: the server's id for
    // this player when it has one, else 10 random characters.
    static std::string GetOrRandomUserId();

    // The board node's path, "PvPLeaderboard_V8/<board>"; none for a badge without a board.
    static std::optional<std::string> BoardPath(PvPBadge badge, bool globalTable);
    const std::vector<PvPRankUser>& GetLeaderboardRankUser(bool globalTable, PvPBadge badge) const;
    int GetMinTopPvPPoint(bool globalTable, PvPBadge badge) const;

    // Record conversion and ordering.
    static nlohmann::ordered_json ToDictionaryPvPRankUser(const PvPRankUser& user);
    static PvPRankUser ParseRankUser(const nlohmann::ordered_json& dictionary);
    // Every child that is an entry (an object), in the order the board gave them.
    static std::vector<PvPRankUser> ParsePvPRankUserList(const nlohmann::ordered_json& dictionary);
    // Highest points first; equal points keep their order.
    static std::vector<PvPRankUser> SortTopUser(std::vector<PvPRankUser> users);
    // Keeps the best 50 entries of a board, each under its id.
    static void SortAndCutTopUser(nlohmann::ordered_json& dictionary);

    // One run of the submission on the board's current value: true to commit `value` (changed),
    // false to leave the board as it is. `runningMin` is the lowest points of a full board seen
    // on this run (INT_MAX when none was looked for).
    static bool ApplySubmission(nlohmann::ordered_json& value, const PvPRankUser& user, int& runningMin);

private:
    struct Board {
        std::vector<PvPRankUser> users;
        int minTop = 0;
    };
    Board* BoardOf(bool globalTable, PvPBadge badge);
    const Board* BoardOf(bool globalTable, PvPBadge badge) const;
    void SaveLocalLeaderboardUsers(bool globalTable, PvPBadge badge, std::vector<PvPRankUser> users);
    void SaveLocalLeaderboardMinScore(bool globalTable, PvPBadge badge, int value);
    static void ReadBoard(engine::Ref<VeVUzUDuvevuRezid> self, const std::string& path, PvPRankUser user, bool globalTable,
                          std::vector<PvPRankUser> cached, OnReceivedLeaderBoardUserEvent callback);

    Board boards_[6];  // global, then badges 1 to 5
};
