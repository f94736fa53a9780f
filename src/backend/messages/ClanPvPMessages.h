/*
 * Plain data structures that msgpack carries as maps for the duel part of the clan protocol. A
 * challenge goes out with the other clan's number, comes back in the received and sent lists as
 * ClanPvPReq records, and is then cancelled or answered by the reqId of such a record. Beginning a
 * match and reading its history work on a matchId instead. Requests take their code from the
 * constructor macro, and responses add their fields to the status of ClanBaseResponse.
 */
#pragma once
// Clan duels on the clan endpoint: challenges between clans, the clans' current match, the turns a
// member has left in it and the duel results each side stores. Times are milliseconds since
// 1970-01-01 00:00 UTC. The match record itself is in ClanMessages.h (the clan read carries it).
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"

namespace Clan {

// The plain clan fields describe the challenging side and the "to" fields the challenged one. Both
// carry name and badge numbers, so a list can show either clan from the record alone.
struct ClanPvPReq {
    Nullable<std::string> reqId;
    int32_t clanId = 0;
    Nullable<std::string> clanName;
    int32_t clanAvatar = 0;
    int32_t clanFlag = 0;
    int32_t clanAvatarVip = 0;
    int32_t clanAvatarBorder = 0;
    int32_t toClanId = 0;
    Nullable<std::string> toClanName;
    int32_t toClanAvatar = 0;
    int32_t toClanFlag = 0;
    int32_t toClanAvatarVip = 0;
    int32_t toClanAvatarBorder = 0;
    int64_t time = 0;
    // How far the challenge itself has got, in the same states as a join request. It is separate
    // from the status of the response that carries the record.
    JoinClanReqStatus status = JoinClanReqStatus::PENDING;
    // The member names become the map keys, so renaming a field changes the protocol while
    // reordering this list does not. A field left out of the list is neither written nor read.
    MSGPACK_DEFINE_MAP(reqId, clanId, clanName, clanAvatar, clanFlag, clanAvatarVip, clanAvatarBorder, toClanId,
                       toClanName, toClanAvatar, toClanFlag, toClanAvatarVip, toClanAvatarBorder, time, status);
};

// One duel as one of its two players saw it.
struct ClanPvPHistory {
    Nullable<std::string> matchId;
    int32_t clanId = 0;
    int32_t opClanId = 0;
    Nullable<std::string> userId;
    Nullable<std::string> opUserId;
    Nullable<std::string> name;
    Nullable<std::string> opName;
    int32_t cp = 0;
    int32_t opCp = 0;
    // Told from the side of userId, like cp and name; the "op" fields belong to the opponent.
    bool win = false;
    int64_t timestamp = 0;
    MSGPACK_DEFINE_MAP(matchId, clanId, opClanId, userId, opUserId, name, opName, cp, opCp, win, timestamp);
};

struct SendClanPvPRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t opClanId = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(SendClanPvPRequest, SEND_CLAN_PVP)
    MSGPACK_DEFINE_MAP(type, userId, opClanId);
};
using SendClanPvPResponse = ClanBaseResponse;

struct FetchReceivedClanPvPRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    // Paging is by offset: skip 0 with limit 10 asks for the first ten records, skip 10 for the
    // next ten.
    int32_t skip = 0;
    int32_t limit = 10;
    VOIDRUSH_CLAN_REQUEST_CTOR(FetchReceivedClanPvPRequest, FETCH_RECEIVED_CLAN_PVP)
    MSGPACK_DEFINE_MAP(type, userId, skip, limit);
};
struct FetchReceivedClanPvPResponse : ClanBaseResponse {
    std::vector<ClanPvPReq> records;
    int32_t total = 0;
    MSGPACK_DEFINE_MAP(status, records, total);
};
struct FetchSentClanPvPRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t skip = 0;
    int32_t limit = 10;
    VOIDRUSH_CLAN_REQUEST_CTOR(FetchSentClanPvPRequest, FETCH_SENT_CLAN_PVP)
    MSGPACK_DEFINE_MAP(type, userId, skip, limit);
};
// The key list is repeated because it hides the inherited one. A field added to
// FetchReceivedClanPvPResponse must be added here too, or sent challenges would be read without
// it.
struct FetchSentClanPvPResponse : FetchReceivedClanPvPResponse {
    MSGPACK_DEFINE_MAP(status, records, total);
};

struct CancelSentClanPvPRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> reqId;
    VOIDRUSH_CLAN_REQUEST_CTOR(CancelSentClanPvPRequest, CANCEL_SENT_CLAN_PVP)
    MSGPACK_DEFINE_MAP(type, userId, reqId);
};
using CancelSentClanPvPResponse = ClanBaseResponse;

struct ReadClanPvPInfoRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadClanPvPInfoRequest, READ_CLAN_PVP_INFO)
    MSGPACK_DEFINE_MAP(type, userId);
};
struct ReadClanPvPInfoResponse : ClanBaseResponse {
    // Nullable, so test it before use: a response can carry a status and no match.
    Nullable<ClanPvPMatch> match;
    int32_t remain = 0;  // duels the member has left in the match
    MSGPACK_DEFINE_MAP(status, match, remain);
};

struct ApproveClanPvPRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> reqId;
    // One message both accepts and refuses. The default is a refusal, so accepting has to be set
    // explicitly.
    bool accept = false;
    VOIDRUSH_CLAN_REQUEST_CTOR(ApproveClanPvPRequest, APPROVE_CLAN_PVP)
    MSGPACK_DEFINE_MAP(type, userId, reqId, accept);
};
// Has the fields of the info read, so code that takes a ReadClanPvPInfoResponse can take this
// answer as well.
struct ApproveClanPvPResponse : ReadClanPvPInfoResponse {
    MSGPACK_DEFINE_MAP(status, match, remain);
};

struct BeginClanPvPMatchRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> matchId;
    VOIDRUSH_CLAN_REQUEST_CTOR(BeginClanPvPMatchRequest, BEGIN_CLAN_PVP_MATCH)
    MSGPACK_DEFINE_MAP(type, userId, matchId);
};
using BeginClanPvPMatchResponse = ClanBaseResponse;

// Has no userId of its own beside the record; the player is named inside data.
struct StoreClanPvPHistoryRequest : ClanBaseRequest {
    Nullable<ClanPvPHistory> data;
    VOIDRUSH_CLAN_REQUEST_CTOR(StoreClanPvPHistoryRequest, STORE_CLAN_PVP_HISTORY)
    MSGPACK_DEFINE_MAP(type, data);
};
using StoreClanPvPHistoryResponse = ClanBaseResponse;

// Selects by clan and match rather than by user, so the request names no member.
struct ReadClanPvPHistoryRequest : ClanBaseRequest {
    int32_t clanId = 0;
    Nullable<std::string> matchId;
    int32_t skip = 0;
    int32_t limit = 10;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadClanPvPHistoryRequest, READ_CLAN_PVP_HISTORY)
    MSGPACK_DEFINE_MAP(type, clanId, matchId, skip, limit);
};
struct ReadClanPvPHistoryResponse : ClanBaseResponse {
    std::vector<ClanPvPHistory> records;
    int32_t total = 0;
    MSGPACK_DEFINE_MAP(status, records, total);
};

}  // namespace Clan
