/*
 * Message structures for the clan tournament, packed by msgpack as maps keyed by member name. A
 * match takes two calls: the begin request returns a key, and the result request sends a key with
 * the outcome. Configuration, boards and prize history are separate reads that share the record
 * structures declared before them. The prize type is registered with msgpack between two namespace
 * blocks, ahead of the structures that use it.
 */
#pragma once
// The clan tournament on the clan endpoint: its configuration, the boards, the prize history and
// the match key a result is pushed with. Times are milliseconds since 1970-01-01 00:00 UTC.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"

namespace Clan {

// Numbering starts at 1, so a zero from the wire is none of these prizes.
enum class ClanTourPrizeType : int32_t { TOP_CLAN = 1, TOP_USER = 2, TOP_WIN_STREAK = 3 };

}  // namespace Clan

// Namespace Clan is closed around this line because the macro must be used at global scope. It
// stands before ClanTourHistoryUser, which packs the type.
MSGPACK_ADD_ENUM(Clan::ClanTourPrizeType);

namespace Clan {

struct ReadClanTourConfigResponse : ClanBaseResponse {
    bool enable = false;
    bool ontime = false;
    // Subtract the current UTC time to get a countdown: an end of 1700000060000 read at
    // 1700000000000 leaves 60000 ms, or one minute. Showing the field itself as a duration would
    // be wrong.
    int64_t tillEndMs = 0;   // end of the running tournament (a point in time)
    int64_t tillNextMs = 0;  // start of the next one
    int64_t latestTime = 0;
    int32_t goldCost = 0;    // the bet of one match
    MSGPACK_DEFINE_MAP(status, enable, ontime, tillEndMs, tillNextMs, latestTime, goldCost);
};

struct ClanTourRecord {
    int32_t clanId = 0;
    Nullable<std::string> name;
    int32_t avatar = 0;
    int32_t flag = 0;
    int32_t avatarVip = 0;
    int32_t avatarBorder = 0;
    int32_t winCount = 0;
    int64_t time = 0;
    MSGPACK_DEFINE_MAP(clanId, name, avatar, flag, avatarVip, avatarBorder, winCount, time);
};

// One structure serves the user, win streak and member boards as well as the player's own entry,
// so which count matters depends on the list it came from.
struct ClanTourRecordUser {
    Nullable<std::string> userId;
    Nullable<std::string> name;
    int32_t clanId = 0;
    Nullable<std::string> clanName;
    int32_t memberId = 0;
    int32_t winCount = 0;
    int32_t winStreak = 0;
    int32_t maxWinStreak = 0;
    int64_t time = 0;
    int64_t timeMaxWin = 0;
    int32_t clanAvatar = 0;
    int32_t clanAvatarVip = 0;
    MSGPACK_DEFINE_MAP(userId, name, clanId, clanName, memberId, winCount, winStreak, maxWinStreak, time, timeMaxWin,
                       clanAvatar, clanAvatarVip);
};

struct ClanTourHistory {
    int32_t clanId = 0;
    Nullable<std::string> name;
    int32_t avatar = 0;
    int32_t flag = 0;
    int32_t avatarVip = 0;
    int32_t avatarBorder = 0;
    int32_t rank = 0;
    int32_t gold = 0;
    int64_t time = 0;
    MSGPACK_DEFINE_MAP(clanId, name, avatar, flag, avatarVip, avatarBorder, rank, gold, time);
};

struct ClanTourHistoryUser {
    Nullable<std::string> userId;
    Nullable<std::string> name;
    int32_t rank = 0;
    int32_t point = 0;
    int32_t gold = 0;
    // Starts as a real member because a zeroed value would name no prize. An answer without this
    // key therefore reads as TOP_USER.
    ClanTourPrizeType prizeType = ClanTourPrizeType::TOP_USER;
    int64_t time = 0;  // prizes of one tournament share it
    MSGPACK_DEFINE_MAP(userId, name, rank, point, gold, prizeType, time);
};

struct ReadTopClanTourResponse : ClanBaseResponse {
    std::vector<ClanTourRecord> topClan;
    std::vector<ClanTourRecordUser> topUser;
    std::vector<ClanTourRecordUser> topWinStreak;
    std::vector<ClanTourRecordUser> topMember;
    // Held by value, as is mine, so there is no null to test. If the answer lacks the key, the
    // entry keeps its defaults, with clanId 0.
    ClanTourRecord myClan;
    ClanTourRecordUser mine;
    MSGPACK_DEFINE_MAP(status, topClan, topUser, topWinStreak, topMember, myClan, mine);
};

struct ReadClanTourConfigRequest : ClanBaseRequest {
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadClanTourConfigRequest, READ_CLAN_TOUR_CONFIG)
    MSGPACK_DEFINE_MAP(type);
};

struct BeginMatchClanTourRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(BeginMatchClanTourRequest, BEGIN_MATCH_CLAN_TOUR)
    MSGPACK_DEFINE_MAP(type, userId);
};
struct BeginMatchClanTourResponse : ClanBaseResponse {
    // Keep this until the match ends; PushClanTourResultRequest has a field of the same type for
    // it.
    int32_t key = 0;
    MSGPACK_DEFINE_MAP(status, key);
};

struct PushClanTourResultRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    // Starts as false, so a win has to be set before sending; a request left as built reports a
    // loss.
    bool win = false;
    int32_t key = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(PushClanTourResultRequest, PUSH_CLAN_TOUR_RESULT)
    MSGPACK_DEFINE_MAP(type, userId, win, key);
};
using PushClanTourResultResponse = ClanBaseResponse;

struct ReadTopClanTourRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t clanId = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadTopClanTourRequest, READ_TOP_CLAN_TOUR)
    MSGPACK_DEFINE_MAP(type, userId, clanId);
};

struct ReadClanTourHistoryRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t clanId = 0;
    int32_t skip = 0;
    // Pages are three records by default, not the ten of the duel lists, so the second page starts
    // at skip 3.
    int32_t limit = 3;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadClanTourHistoryRequest, READ_CLAN_TOUR_HISTORY)
    MSGPACK_DEFINE_MAP(type, userId, clanId, skip, limit);
};
// Clan and user prizes come in two lists under one skip and limit. There is no total here, unlike
// in the duel history.
struct ReadClanTourHistoryResponse : ClanBaseResponse {
    std::vector<ClanTourHistory> clanRecs;
    std::vector<ClanTourHistoryUser> userRecs;
    MSGPACK_DEFINE_MAP(status, clanRecs, userRecs);
};

}  // namespace Clan
