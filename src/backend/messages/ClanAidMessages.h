/*
 * Carries clan aid between the game and the server as plain records: a request gets its code from
 * VOIDRUSH_CLAN_REQUEST_CTOR when it is constructed, the sender fills the other members, and
 * MSGPACK_DEFINE_MAP writes the listed ones for the peer to read into the same struct. The aidId
 * ties the steps together: asking answers with a ClanAid, and accepting, claiming, deleting and
 * getting one name it by that id. Both ends compile these structs, so renaming a member changes
 * its key on the wire.
 */
#pragma once
// Clan aid on the clan endpoint: the aid record as the server keeps it and the eight messages
// that ask, list, give, claim, delete and read it. Times are milliseconds since 1970-01-01 UTC.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"

namespace Clan {

// The item asked for, 1..17 (CHEST_EPIC .. SHIP_10); it travels as its number.
struct ClanAid {
    Nullable<std::string> aidId;
    int32_t clanId = 0;
    Nullable<std::string> userId;
    Nullable<std::string> name;
    // The default 0 lies outside the valid range, so an aid whose type was not filled in can be
    // told from a real one.
    int32_t aidType = 0;
    int64_t time = 0;
    bool approved = false;
    Nullable<std::string> aidedUserId;
    Nullable<std::string> aidedName;
    int64_t aidedTime = 0;
    MSGPACK_DEFINE_MAP(aidId, clanId, userId, name, aidType, time, approved, aidedUserId, aidedName, aidedTime);
};
// Both the number of items and the highest valid aidType. As the types start at 1, a table of 17
// entries is read at aidType - 1: type 17 is entry 16.
inline constexpr int32_t kClanAidTypes = 17;

struct AskClanAidRequest : ClanBaseRequest {
    int32_t clanId = 0;
    Nullable<std::string> userId;
    Nullable<std::string> name;
    int32_t aidType = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(AskClanAidRequest, ASK_CLAN_AID)
    MSGPACK_DEFINE_MAP(type, clanId, userId, name, aidType);
};
// The record and the delay are separate keys and data may be empty, so test data itself before
// reading it.
struct AskClanAidResponse : ClanBaseResponse {
    int64_t delayAskMs = 0;
    Nullable<ClanAid> data;
    MSGPACK_DEFINE_MAP(status, delayAskMs, data);
};

struct FetchSentClanAidRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t skip = 0;
    int32_t limit = 20;
    VOIDRUSH_CLAN_REQUEST_CTOR(FetchSentClanAidRequest, FETCH_SENT_CLAN_AID)
    MSGPACK_DEFINE_MAP(type, userId, skip, limit);
};
struct FetchClanAidRequest : ClanBaseRequest {
    int32_t clanId = 0;
    int32_t skip = 0;
    int32_t limit = 50;
    VOIDRUSH_CLAN_REQUEST_CTOR(FetchClanAidRequest, FETCH_CLAN_AID)
    MSGPACK_DEFINE_MAP(type, clanId, skip, limit);
};
// Answers both lists, the clan's and the sender's own, through the alias below; a member added
// here appears in both.
struct FetchClanAidResponse : ClanBaseResponse {
    Nullable<std::vector<ClanAid>> records;
    int32_t total = 0;
    MSGPACK_DEFINE_MAP(status, records, total);
};
using FetchSentClanAidResponse = FetchClanAidResponse;

// Takes a name beside the id, unlike claim and delete; ClanAid has such a pair in aidedUserId and
// aidedName.
struct AcceptClanAidRequest : ClanBaseRequest {
    Nullable<std::string> aidId;
    Nullable<std::string> userId;
    Nullable<std::string> name;
    VOIDRUSH_CLAN_REQUEST_CTOR(AcceptClanAidRequest, ACCEPT_CLAN_AID)
    MSGPACK_DEFINE_MAP(type, aidId, userId, name);
};
struct AcceptClanAidResponse : ClanBaseResponse {
    int32_t point = 0;
    int64_t delayAcceptMs = 0;
    MSGPACK_DEFINE_MAP(status, point, delayAcceptMs);
};

struct ClaimClanAidRequest : ClanBaseRequest {
    Nullable<std::string> aidId;
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(ClaimClanAidRequest, CLAIM_CLAN_AID)
    MSGPACK_DEFINE_MAP(type, aidId, userId);
};
// Names the item by its number, so the caller need not still hold the ClanAid; 0 is no item.
struct ClaimClanAidResponse : ClanBaseResponse {
    int32_t aidType = 0;
    MSGPACK_DEFINE_MAP(status, aidType);
};

struct DeleteClanAidRequest : ClanBaseRequest {
    Nullable<std::string> aidId;
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(DeleteClanAidRequest, DELETE_CLAN_AID)
    MSGPACK_DEFINE_MAP(type, aidId, userId);
};
using DeleteClanAidResponse = ClanBaseResponse;

struct ReadClanAidInfoRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadClanAidInfoRequest, READ_CLAN_AID_INFO)
    MSGPACK_DEFINE_MAP(type, userId);
};
// Brings together the two delays that AskClanAidResponse and AcceptClanAidResponse each report
// singly.
struct ReadClanAidInfoResponse : ClanBaseResponse {
    int64_t delayAskMs = 0;
    int64_t delayAcceptMs = 0;
    MSGPACK_DEFINE_MAP(status, delayAskMs, delayAcceptMs);
};

struct GetClanAidRequest : ClanBaseRequest {
    Nullable<std::string> aidId;
    VOIDRUSH_CLAN_REQUEST_CTOR(GetClanAidRequest, GET_CLAN_AID)
    MSGPACK_DEFINE_MAP(type, aidId);
};
struct GetClanAidResponse : ClanBaseResponse {
    Nullable<ClanAid> data;
    MSGPACK_DEFINE_MAP(status, data);
};

}  // namespace Clan
