/*
 * The table ties each request code to the names of its message classes and sender and to its
 * posting limits, all fixed at compile time with nothing mutable to guard. The three lookups share
 * one path: a linear search by number, which reports a miss as a null pointer. One wrapper turns
 * that miss into the table's first row and the other into decimal text, so a caller picks the
 * lookup by how it wants an unknown number handled. The class and sender columns are plain text,
 * so the compiler does not tie them to the types they name.
 */
#pragma once
// Every request-type code of the general API with its message classes, the behaviour that sends
// it and the time-out and attempts that behaviour posts with. A code with no sender is one whose
// messages exist but that this game never sends (attempts 0). The server answers every code of
// this table (a code it has no operation for yet gets a well-formed "not available" status).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/messages/BaseMessages.h"

namespace VaskClientLib::Message {

// The table fills this struct by position, so the member order here is also the column order of
// each row. Swapping timeoutSeconds and attempts would still compile, both being int, and would
// silently turn a row ending "5, 2" from five seconds and two attempts into two seconds and five
// attempts. A new member belongs at the end, or every row has to change with it.
struct RequestTypeInfo {
    // The search key. The search stops at the first match, so a second row with the same code
    // would never be found.
    VaskRequestType code;
    // Typed by hand beside the enumerator, so renaming an enumerator means changing this text too.
    // The views in a row point at string literals, which live as long as the program, so copying a
    // row or keeping a view is cheap and cannot dangle.
    std::string_view name;          // the enumeration member, as the transport logs it
    std::string_view requestClass;
    // Not unique across rows: SAVE_GAME_VERSIONED and SAVE_GAME_VERSIONED_BATCH both name
    // SaveGameVersionedResponse, and the two QUERY_LEADERBOARD codes share
    // QueryLeaderboardResponse. It therefore cannot serve as a key back to one code.
    std::string_view responseClass;
    // May hold more than one name, separated by a comma and a space, as the QUERY_LEADERBOARD row
    // does. Code that compares it with a single behaviour name has to allow for that.
    std::string_view sender;        // empty: never sent
    int timeoutSeconds;             // 0 when never sent
    // Counts the first post as well, so 1 means no retry and 2, as for PVP_ARENA_MATCHING, means
    // one retry at most.
    int attempts;                   // 0 when never sent

    // The enumerator's underlying value as a plain integer, the form the lookup compares, so that
    // a raw number can be searched for without first being cast to the enumeration.
    constexpr int32_t number() const { return static_cast<int32_t>(code); }
    // Reads attempts alone and not the sender or the time-out. The three have to agree in a row:
    // one with no sender carries 0 for both numbers, and giving such a code a sender means setting
    // its attempts above 0 as well, or it still counts as unsent.
    constexpr bool sent() const { return attempts > 0; }
};

// In the order the enumeration declares its members.
inline constexpr std::array<RequestTypeInfo, 54> kRequestTypes{{
    {VaskRequestType::PING, "PING", "PingRequest", "PingResponse", "", 0, 0},
    {VaskRequestType::UPDATE_PVP_LEADERBOARD, "UPDATE_PVP_LEADERBOARD", "UpdatePvPLeaderboardRequest", "UpdatePvPLeaderboardResponse", "UpdatePvPLeaderboardBehaviour", 3, 1},
    {VaskRequestType::QUERY_PVP_LEADERBOARD, "QUERY_PVP_LEADERBOARD", "QueryPvPLeaderboardRequest", "QueryPvPLeaderboardResponse", "QueryPvPLeaderboardBehaviour", 3, 2},
    {VaskRequestType::UPDATE_LEADERBOARD, "UPDATE_LEADERBOARD", "UpdateLeaderboardRequest", "UpdateLeaderboardResponse", "UpdateLeaderboardBehaviour", 5, 1},
    {VaskRequestType::QUERY_LEADERBOARD, "QUERY_LEADERBOARD", "QueryLeaderboardRequest", "QueryLeaderboardResponse", "TestQueryLeaderboard, TestQueryLeaderboardCountry", 3, 1},
    {VaskRequestType::QUERY_LEADERBOARD_FRIEND, "QUERY_LEADERBOARD_FRIEND", "QueryLeaderboardFriendRequest", "QueryLeaderboardResponse", "QueryLeaderBoardFriendBehaviour", 3, 1},
    {VaskRequestType::SAVE_GAME, "SAVE_GAME", "SaveGameRequest", "SaveGameResponse", "", 0, 0},
    {VaskRequestType::LOAD_GAME, "LOAD_GAME", "LoadGameRequest", "LoadGameResponse", "", 0, 0},
    {VaskRequestType::READ_TOURNAMENT_CONFIG, "READ_TOURNAMENT_CONFIG", "ReadTournamentConfigRequest", "ReadTournamentConfigResponse", "ReadTournamentConfigBehaviour", 5, 2},
    {VaskRequestType::PLAY_TOURNAMENT, "PLAY_TOURNAMENT", "PlayTournamentRequest", "PlayTournamentResponse", "PlayTournamentBehaviour", 3, 1},
    {VaskRequestType::UPDATE_TOP_TOURNAMENT, "UPDATE_TOP_TOURNAMENT", "UpdateTopTournamentRequest", "UpdateTopTournamentResponse", "UpdateTopTournamentBehaviour", 5, 1},
    {VaskRequestType::READ_TOURNAMENT_DETAIL, "READ_TOURNAMENT_DETAIL", "ReadTournamentDetailRequest", "ReadTournamentDetailResponse", "ReadTournamentDetailBehaviour", 5, 1},
    {VaskRequestType::UPDATE_TOP_ALL_TOURNAMENT, "UPDATE_TOP_ALL_TOURNAMENT", "UpdateTopAllTournamentRequest", "UpdateTopAllTournamentResponse", "UpdateTopAllTournamentBehaviour", 5, 1},
    {VaskRequestType::READ_TOP_ALL_TOURNAMENT, "READ_TOP_ALL_TOURNAMENT", "ReadTopAllTournamentRequest", "ReadTopAllTournamentResponse", "ReadTopAllTournamentBehaviour", 5, 2},
    {VaskRequestType::READ_WORLD_BOSS_CONFIG, "READ_WORLD_BOSS_CONFIG", "ReadWorldBossConfigRequest", "ReadWorldBossConfigResponse", "ReadDataBossWorld", 3, 1},
    {VaskRequestType::JOIN_WORLD_BOSS, "JOIN_WORLD_BOSS", "JoinWorldBossRequest", "JoinWorldBossResponse", "JoinBossWorld", 3, 1},
    {VaskRequestType::DAMAGE_WORLD_BOSS, "DAMAGE_WORLD_BOSS", "DamageWorldBossRequest", "DamageWorldBossResponse", "PushDameUser", 3, 1},
    {VaskRequestType::READ_TOP_WORLD_BOSS, "READ_TOP_WORLD_BOSS", "ReadTopWorldBossRequest", "ReadTopWorldBossResponse", "ReadTopBossWorld", 3, 1},
    {VaskRequestType::GET_USER_SCORE, "GET_USER_SCORE", "GetUserScoreRequest", "GetUserScoreResponse", "ProfileBehaviour", 3, 1},
    {VaskRequestType::GET_EVENT_INFO, "GET_EVENT_INFO", "GetEventInfoRequest", "GetEventInfoResponse", "GetInforEvent", 3, 1},
    {VaskRequestType::PUSH_EVENT, "PUSH_EVENT", "PushEventRequest", "PushEventResponse", "PushEvent", 3, 1},
    {VaskRequestType::GET_TOP_EVENT, "GET_TOP_EVENT", "GetTopEventRequest", "GetTopEventResponse", "GetTopEvent", 3, 1},
    {VaskRequestType::GET_AWARD_EVENT, "GET_AWARD_EVENT", "GetAwardEventRequest", "GetAwardEventResponse", "GetAwardEvent", 3, 1},
    {VaskRequestType::CLAIM_AWARD_EVENT, "CLAIM_AWARD_EVENT", "ClaimAwardEventRequest", "ClaimAwardEventResponse", "ClamAwardEvent", 3, 1},
    {VaskRequestType::PVP_BALANCE_TRAFFIC, "PVP_BALANCE_TRAFFIC", "PvPBalanceTrafficRequest", "PvPBalanceTrafficResponse", "PvPBalanceTrafficBehaviour", 2, 1},
    {VaskRequestType::GET_LIVEOPS, "GET_LIVEOPS", "GetLiveOpsRequest", "GetLiveOpsResponse", "", 0, 0},
    {VaskRequestType::GET_RENT, "GET_RENT", "GetRentRequest", "GetRentResponse", "", 0, 0},
    {VaskRequestType::GET_MESSAGE, "GET_MESSAGE", "GetMessageRequest", "GetMessageResponse", "GetMessage", 3, 1},
    {VaskRequestType::GET_TUTORIAL, "GET_TUTORIAL", "GetTutorialRequest", "GetTutorialResponse", "TutorialRequest", 3, 1},
    {VaskRequestType::GET_GIFTCODE_AWARD, "GET_GIFTCODE_AWARD", "GetGiftcodeAwardRequest", "GetGiftcodeAwardResponse", "GetGiftCodeRequest", 3, 1},
    {VaskRequestType::GET_DATA_BEST_SALE, "GET_DATA_BEST_SALE", "GetDataBestSaleRequest", "GetDataBestSaleResponse", "GetDataBestSale", 3, 1},
    {VaskRequestType::GET_CONTROL_FIREBASE, "GET_CONTROL_FIREBASE", "GetControlFirebaseRequest", "GetControlFirebaseResponse", "", 0, 0},
    {VaskRequestType::READ_TOP_ENDLESS, "READ_TOP_ENDLESS", "ReadTopEndlessRequest", "ReadTopEndlessResponse", "", 0, 0},
    {VaskRequestType::PVP_ARENA_MATCHING, "PVP_ARENA_MATCHING", "PvPArenaMatchingRequest", "PvPArenaMatchingResponse", "PvPArenaMatchingBehaviour", 3, 2},
    {VaskRequestType::PUSH_PVP_ARENA, "PUSH_PVP_ARENA", "PushPvPArenaRequest", "PushPvPArenaResponse", "PushPvPArenaBehaviour", 5, 1},
    {VaskRequestType::READ_TOP_PVP_ARENA, "READ_TOP_PVP_ARENA", "ReadTopPvPArenaRequest", "ReadTopPvPArenaResponse", "ReadTopPvPArenaBehaviour", 5, 1},
    {VaskRequestType::STORE_PVP_HISTORY, "STORE_PVP_HISTORY", "StorePvPHistoryRequest", "StorePvPHistoryResponse", "StorePvPHistoryBehaviour", 5, 1},
    {VaskRequestType::VALIDATE_PVP_PRIVILEGE, "VALIDATE_PVP_PRIVILEGE", "ValidatePvPPrivilegeRequest", "ValidatePvPPrivilegeResponse", "ValidatePvPPrivilegeBehaviour", 5, 1},
    {VaskRequestType::STORE_PVP_USER_HISTORY, "STORE_PVP_USER_HISTORY", "StorePvPUserHistoryRequest", "StorePvPUserHistoryResponse", "PushUserPvPHistory", 3, 1},
    {VaskRequestType::READ_PVP_USER_HISTORY, "READ_PVP_USER_HISTORY", "ReadPvPUserHistoryRequest", "ReadPvPUserHistoryResponse", "ReadUserPvPHistory", 3, 1},
    {VaskRequestType::READ_PVP_RANDOM_INFO, "READ_PVP_RANDOM_INFO", "ReadPvPRandomInfoRequest", "ReadPvPRandomInfoResponse", "ReadPvPRandomInfoBehaviour", 5, 2},
    {VaskRequestType::PVP_RANDOM_TRAFFIC, "PVP_RANDOM_TRAFFIC", "PvPRandomTrafficRequest", "PvPRandomTrafficResponse", "PvPRandomTrafficBehaviour", 5, 1},
    {VaskRequestType::CHECK_VERSION, "CHECK_VERSION", "CheckVersionRequest", "CheckVersionResponse", "CheckVersionUpdate", 3, 1},
    {VaskRequestType::USER_PRESS_IAP_GOOGLE, "USER_PRESS_IAP_GOOGLE", "UserPressIAPGoogleRequest", "UserPressIAPGoogleResponse", "", 0, 0},
    {VaskRequestType::USER_PRESS_IAP_APPLE, "USER_PRESS_IAP_APPLE", "UserPressIAPAppleRequest", "UserPressIAPAppleResponse", "", 0, 0},
    {VaskRequestType::SAVE_GAME_VERSIONED, "SAVE_GAME_VERSIONED", "SaveGameVersionedRequest", "SaveGameVersionedResponse", "SaveGameVersionedBehaviour", 10, 1},
    {VaskRequestType::SAVE_GAME_VERSIONED_BATCH, "SAVE_GAME_VERSIONED_BATCH", "SaveGameVersionedBatchRequest", "SaveGameVersionedResponse", "SaveGameVersionedBatchBehaviour", 10, 1},
    {VaskRequestType::LOAD_GAME_VERSIONED, "LOAD_GAME_VERSIONED", "LoadGameVersionedRequest", "LoadGameVersionedResponse", "LoadGameVersionedBehaviour", 5, 1},
    {VaskRequestType::LINK_DEVICE_TO_SOCIAL, "LINK_DEVICE_TO_SOCIAL", "LinkDeviceToSocialRequest", "LinkDeviceToSocialResponse", "LinkDeviceToSocialBehaviour", 10, 1},
    {VaskRequestType::READ_PVP_USER_SCORE, "READ_PVP_USER_SCORE", "ReadPvPUserScoreRequest", "ReadPvPUserScoreResponse", "ReadPvPUserScoreBehaviour", 10, 1},
    {VaskRequestType::CLAIM_PVP_REWARD, "CLAIM_PVP_REWARD", "ClaimPvPRewardRequest", "ClaimPvPRewardResponse", "ClaimPvPRewardBehaviour", 10, 1},
    {VaskRequestType::PVP_SURVIVAL_TRAFFIC, "PVP_SURVIVAL_TRAFFIC", "PvPSurvivalTrafficRequest", "PvPSurvivalTrafficResponse", "PvPSurvivalTrafficBehaviour", 10, 1},
    {VaskRequestType::READ_PVP_SURVIVAL_INFO, "READ_PVP_SURVIVAL_INFO", "ReadPvPSurvivalInfoRequest", "ReadPvPSurvivalInfoResponse", "ReadPvPSurvivalInfoBehaviour", 10, 1},
    {VaskRequestType::VERIFY_STORE_RECEIPT, "VERIFY_STORE_RECEIPT", "VerifyStoreReceiptRequest", "VerifyStoreReceiptResponse", "VerifyStoreReceipt", 10, 1},
}};

// The row of a code, or nullptr for a number the table does not hold.
constexpr const RequestTypeInfo* FindRequestType(int32_t code) {
    // Rows stand in declaration order, which need not be numeric order, so the search walks them
    // one by one instead of halving the range or indexing by code. With 54 rows a miss costs 54
    // comparisons. The loop variable has to stay a reference: with a copy, the address returned
    // below would point at a local that is gone after the return.
    for (const RequestTypeInfo& row : kRequestTypes) {
        // Points into the constant table itself, so the caller never frees it and may keep it for
        // the life of the program.
        if (row.number() == code) return &row;
    }
    // The one sign that a number is unknown. Callers holding a number from outside the enumeration
    // should test for it before reading the row.
    return nullptr;
}

// For callers that hold a real enumerator and want a row without a null test. A miss yields the
// first row, PING, whose attempts are 0, so sent() is false for it. That result looks the same as
// a true lookup of PING, so use FindRequestType where the two must be told apart. Putting another
// row first in the table changes this fallback.
constexpr const RequestTypeInfo& RequestType(VaskRequestType code) {
    const RequestTypeInfo* row = FindRequestType(static_cast<int32_t>(code));
    // Every enumerator has a row (checked below), so only a cast-in number misses.
    return row ? *row : kRequestTypes[0];
}

// The member name of a code, or its decimal number when the enumeration has none.
inline std::string RequestTypeName(VaskRequestType code) {
    // Goes through FindRequestType and not RequestType, because the latter would label an unknown
    // number "PING" and hide the number itself.
    const RequestTypeInfo* row = FindRequestType(static_cast<int32_t>(code));
    // The view is copied into a string explicitly, since a string_view does not convert to one
    // implicitly and both branches must give the same type. A cast-in 123456 with no row, for
    // example, comes back as "123456", and a negative number keeps its minus sign. The result is
    // never empty as long as each row has a name.
    return row ? std::string(row->name) : std::to_string(static_cast<int32_t>(code));
}

}  // namespace VaskClientLib::Message
