/*
 * Defines the records and messages of the clan endpoint, and the bases and constructor macro that
 * the aid, boss, chat and market messages build on. A request is constructed with its code already
 * in `type`, filled by the caller and packed as a map; the answer is unpacked into the matching
 * response, where `status` is to be read before the rest. Records such as ClanInfo and MemberInfo
 * travel nested inside those messages. Nothing here checks values: ranges and permissions are left
 * to the code that sends or handles a message. The enumerations must be registered with
 * MessagePack before the first struct that lists one.
 */
#pragma once
// The clan endpoint's messages and the clan records they carry: clans, members, join requests,
// award histories, and the membership, donation, point, sign-in and award operations. Shared by
// the game and voidrush-server (voidrush_wire), laid out as BaseMessages.h describes: one map per
// message keyed by member names, the base's members first (`type`, `status`), enumerations as
// numbers, an absent text, list or record as nil. Every member travels, set or not.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/BaseMessages.h"
#include "backend/messages/ClanPointSupply.h"
#include "backend/messages/ClanRequestTypes.h"

// The numbers are the wire format, so existing ones must not be reordered. There is no number for
// an accepted request, just waiting and rejected.
enum class JoinClanReqStatus : int32_t { PENDING = 0, REJECTED = 1 };

namespace Clan {

using VaskClientLib::Message::Nullable;

// LEADER is 0, the value a zeroed or missing field gives; "not in a clan" is 2 and has to be set
// explicitly.
enum class MemberType : int32_t { LEADER = 0, MEMBER = 1, NOT_JOIN = 2 };

}  // namespace Clan

// These specialize MessagePack's templates, which has to happen at global scope, hence the
// namespace closed above and reopened below. Decoding casts the number without a range check: a
// peer's 7 for MemberType becomes a value that matches no enumerator, so a switch over these types
// needs a default path.
MSGPACK_ADD_ENUM(ClanPointSupply);
MSGPACK_ADD_ENUM(JoinClanReqStatus);
MSGPACK_ADD_ENUM(Clan::MemberType);

namespace Clan {

// Base of every clan request: the code is set by the concrete class's constructor.
struct ClanBaseRequest {
    // Value-initialized to 0 when the default constructor is used. On decoding, the peer's number
    // overwrites whatever a derived constructor put here.
    ClanRequestType type{};

    ClanBaseRequest() = default;
    explicit ClanBaseRequest(ClanRequestType requestType) : type(requestType) {}
    // The generated pack function is not virtual. Packing a derived request through a
    // ClanBaseRequest reference writes a map with `type` alone, so a send has to know the concrete
    // class.
    MSGPACK_DEFINE_MAP(type);
};

// Base of every clan response: 0 (ClanStt::OK) is success, anything else the refusal's reason. A
// body without `status` reads as 0.
struct ClanBaseResponse {
    // Because unlisted keys are skipped, any clan answer can be unpacked as a ClanBaseResponse to
    // look at the status first. Unpack into a fresh object: a key missing from the body leaves the
    // member as it was, so a reused one could keep an old refusal.
    int32_t status = 0;
    MSGPACK_DEFINE_MAP(status);
};

// --- records ---

struct ClanInfo {
    // As 0 is also the default, a freshly constructed record already reads as "no clan".
    int32_t clanId = 0;  // 0: no clan
    Nullable<std::string> name;
    int64_t createdTime = 0;
    int32_t avatar = 0;
    Nullable<std::string> description;
    int32_t reqLevel = 0;
    int32_t joinFee = 0;
    int32_t clanPoint = 0;
    int32_t clanGold = 0;
    int32_t memberCount = 0;
    int32_t maxSize = 0;
    int32_t flag = 0;
    int32_t avatarVip = 0;  // 0 the basic pictures, otherwise the VIP set
    int32_t avatarBorder = 0;
    // The map is written by hand, so a new member must be added here as well. One left out still
    // compiles, but it is not sent and stays at its default on the other side.
    MSGPACK_DEFINE_MAP(clanId, name, createdTime, avatar, description, reqLevel, joinFee, clanPoint, clanGold,
                       memberCount, maxSize, flag, avatarVip, avatarBorder);
};

struct MemberInfo {
    int32_t memberId = 0;
    Nullable<std::string> userId;
    Nullable<std::string> name;
    int32_t clanId = 0;
    // A body without this key also reads as LEADER, so the value alone does not prove leadership;
    // check that the record is really filled, for instance by its userId.
    MemberType memberType = MemberType::LEADER;  // 0 in an empty record
    int64_t joinTime = 0;
    int64_t leftTime = 0;
    int32_t point = 0;
    int32_t gold = 0;  // the member's own clan gold (the clan shop's currency)
    int64_t actTime = 0;
    MSGPACK_DEFINE_MAP(memberId, userId, name, clanId, memberType, joinTime, leftTime, point, gold, actTime);
};

struct JoinClanReq {
    Nullable<std::string> reqId;
    Nullable<std::string> userId;
    Nullable<std::string> name;
    int32_t cp = 0;
    int32_t clanId = 0;
    // The clan's name and picture are copied into the request record, so a list of requests can be
    // drawn without a ClanInfo for each clan. The keys carry a clan prefix and so cannot be read
    // into a ClanInfo directly.
    Nullable<std::string> clanName;
    int32_t clanAvatar = 0;
    int32_t clanFlag = 0;
    int32_t clanAvatarVip = 0;
    int32_t clanAvatarBorder = 0;
    int64_t time = 0;
    int32_t fee = 0;  // paid with the request, given back when it is withdrawn
    // The state of this one join request, unrelated to the `status` of the response that carries
    // it: a successful answer (0) may hold a record whose own status is REJECTED (1).
    JoinClanReqStatus status = JoinClanReqStatus::PENDING;
    MSGPACK_DEFINE_MAP(reqId, userId, name, cp, clanId, clanName, clanAvatar, clanFlag, clanAvatarVip,
                       clanAvatarBorder, time, fee, status);
};

struct ClanRewardHistory {
    int32_t clanId = 0;
    Nullable<std::string> name;
    int32_t point = 0;
    // A number here, whereas the `rank` of the top lists is text; the two cannot be decoded into
    // one another.
    int32_t rank = 0;
    int32_t gold = 0;
    int32_t prize = 0;
    int32_t totalGold = 0;
    int64_t time = 0;
    MSGPACK_DEFINE_MAP(clanId, name, point, rank, gold, prize, totalGold, time);
};

struct MemberRewardHistory {
    int32_t memberId = 0;
    Nullable<std::string> userId;
    Nullable<std::string> name;
    int32_t clanId = 0;
    Nullable<std::string> clanName;
    int32_t point = 0;
    int32_t rank = 0;
    // A fraction and not a percentage: 0.25 is a quarter of the prize.
    float rate = 0.0f;  // the member's share of the clan's prize, 0..1
    int32_t prize = 0;
    int64_t time = 0;
    MSGPACK_DEFINE_MAP(memberId, userId, name, clanId, clanName, point, rank, rate, prize, time);
};

// The clan's current clan-duel match.
struct ClanPvPMatch {
    Nullable<std::string> matchId;
    int32_t opClanId = 0;
    Nullable<std::string> opClanName;
    int32_t opClanAvatar = 0;
    int32_t opClanFlag = 0;
    int32_t opClanAvatarVip = 0;
    int32_t opClanAvatarBorder = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    MSGPACK_DEFINE_MAP(matchId, opClanId, opClanName, opClanAvatar, opClanFlag, opClanAvatarVip, opClanAvatarBorder,
                       beginTime, endTime);
};

// --- responses other messages derive from ---

struct SearchClanResponse : ClanBaseResponse {
    // Empty (nil on the wire) and an empty list are different answers; test that a list is held
    // before looking at its size.
    Nullable<std::vector<ClanInfo>> clans;
    MSGPACK_DEFINE_MAP(status, clans);
};
// Adds no member, but is a type of its own and not an alias, so code can overload on it separately
// from SearchClanResponse.
struct FetchRandomClanResponse : SearchClanResponse {
    MSGPACK_DEFINE_MAP(status, clans);
};
// Has to list `clans` again: this map replaces the inherited one, and listing just status and rank
// would drop the clans from the answer.
struct ReadTopClanResponse : SearchClanResponse {
    Nullable<std::string> rank;
    MSGPACK_DEFINE_MAP(status, clans, rank);
};

struct ReadClanInfoResponse : ClanBaseResponse {
    Nullable<MemberInfo> member;
    Nullable<ClanInfo> clan;
    Nullable<std::string> leaderUserId;
    Nullable<std::string> leaderName;
    Nullable<std::string> clanRank;
    // A body without this key leaves 0, which reads as "no more places", not as a free one.
    int32_t expandCost = 0;  // below 1: no more places can be bought
    // Empty when the answer carries no match; the other parts of the answer can be filled all the
    // same.
    Nullable<ClanPvPMatch> clanPvPMatch;
    MSGPACK_DEFINE_MAP(status, member, clan, leaderUserId, leaderName, clanRank, expandCost, clanPvPMatch);
};
// A superset of ReadClanInfoResponse: code that takes the smaller answer by reference can use this
// one too. `clanRank` comes from the base and `rank` is a second, separate key.
struct ReadFullClanInfoResponse : ReadClanInfoResponse {
    Nullable<std::vector<MemberInfo>> members;
    Nullable<std::string> rank;
    MSGPACK_DEFINE_MAP(status, member, clan, leaderUserId, leaderName, clanRank, expandCost, clanPvPMatch, members,
                       rank);
};

struct CheckDonateClanResponse : ClanBaseResponse {
    int32_t remain = 0;
    int64_t tillNext = 0;
    MSGPACK_DEFINE_MAP(status, remain, tillNext);
};
struct CheckAttendClanResponse : CheckDonateClanResponse {
    MSGPACK_DEFINE_MAP(status, remain, tillNext);
};

// --- the operations' messages, by code ---

#define VOIDRUSH_CLAN_REQUEST_CTOR(Name, Code) \
    Name() : ClanBaseRequest(ClanRequestType::Code) {}

// The constructor makes a request a non-aggregate, so it is filled member by member and not with a
// braced list. The answer is a bare status, which makes CreateClanResponse a second name for
// ClanBaseResponse. The other aliases of that kind are the same type too: they cannot be
// overloaded on, and an answer that gains a member must first become a struct.
struct CreateClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> name;
    Nullable<ClanInfo> clan;
    int32_t initFee = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(CreateClanRequest, CREATE_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, name, clan, initFee);
};
using CreateClanResponse = ClanBaseResponse;

// The whole ClanInfo travels, untouched members included. An edit that leaves reqLevel alone after
// constructing the record sends reqLevel 0, the same as one that asks for level 0.
struct EditClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> name;
    Nullable<ClanInfo> clan;
    VOIDRUSH_CLAN_REQUEST_CTOR(EditClanRequest, EDIT_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, name, clan);
};
using EditClanResponse = ClanBaseResponse;

struct AskJoinClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> name;
    int32_t cp = 0;
    int32_t clanId = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(AskJoinClanRequest, ASK_JOIN_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, name, cp, clanId);
};
using AskJoinClanResponse = ClanBaseResponse;

struct FetchJoinClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t skip = 0;
    // Sent as 0 if the caller sets nothing, unlike the aid lists, which default to 20 and 50; set
    // a page size before sending.
    int32_t limit = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(FetchJoinClanRequest, FETCH_JOIN_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, skip, limit);
};
struct FetchJoinClanResponse : ClanBaseResponse {
    Nullable<std::vector<JoinClanReq>> records;
    // A key of its own, not worked out from `records`, so it may differ from the number of entries
    // in this page.
    int32_t total = 0;
    MSGPACK_DEFINE_MAP(status, records, total);
};

struct ApproveJoinClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> reqId;
    // Defaults to false, so a request with this member forgotten is sent as a rejection and not as
    // an admission.
    bool accept = false;
    VOIDRUSH_CLAN_REQUEST_CTOR(ApproveJoinClanRequest, APPROVE_JOIN_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, reqId, accept);
};
using ApproveJoinClanResponse = ClanBaseResponse;

struct LeaveClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> pass;
    VOIDRUSH_CLAN_REQUEST_CTOR(LeaveClanRequest, LEAVE_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, pass);
};
using LeaveClanResponse = ClanBaseResponse;

struct KickMemberRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> kickUserId;
    Nullable<std::string> pass;
    VOIDRUSH_CLAN_REQUEST_CTOR(KickMemberRequest, KICK_MEMBER)
    MSGPACK_DEFINE_MAP(type, userId, kickUserId, pass);
};
using KickMemberResponse = ClanBaseResponse;

struct FetchRandomClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t level = 0;
    int32_t gold = 0;
    int32_t size = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(FetchRandomClanRequest, FETCH_RANDOM_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, level, gold, size);
};

struct SearchClanRequest : ClanBaseRequest {
    Nullable<std::string> clanName;
    int32_t skip = 0;
    int32_t limit = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(SearchClanRequest, SEARCH_CLAN)
    MSGPACK_DEFINE_MAP(type, clanName, skip, limit);
};

struct ReadTopClanRequest : ClanBaseRequest {
    int32_t clanId = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadTopClanRequest, READ_TOP_CLAN)
    MSGPACK_DEFINE_MAP(type, clanId);
};

struct ReadTopMemberRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t clanId = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadTopMemberRequest, READ_TOP_MEMBER)
    MSGPACK_DEFINE_MAP(type, userId, clanId);
};
struct ReadTopMemberResponse : ClanBaseResponse {
    Nullable<std::vector<MemberInfo>> members;
    Nullable<std::string> rank;
    MSGPACK_DEFINE_MAP(status, members, rank);
};

struct ReadClanInfoRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadClanInfoRequest, READ_CLAN_INFO)
    MSGPACK_DEFINE_MAP(type, userId);
};

// 42, 44, 61 and 63 share this shape: the caller and an unset timestamp.
#define VOIDRUSH_CLAN_TIMESTAMP_REQUEST(Name, Code)        \
    struct Name : ClanBaseRequest {                        \
        Nullable<std::string> userId;                      \
        int64_t timestamp = 0;                             \
        VOIDRUSH_CLAN_REQUEST_CTOR(Name, Code)             \
        MSGPACK_DEFINE_MAP(type, userId, timestamp);       \
    }
// Each line makes one struct, and the macro is undefined afterwards. VOIDRUSH_CLAN_REQUEST_CTOR
// has to stay defined, since the headers that include this one use it.
VOIDRUSH_CLAN_TIMESTAMP_REQUEST(CheckDonateClanRequest, CHECK_DONATE_CLAN);
VOIDRUSH_CLAN_TIMESTAMP_REQUEST(CheckContributeClanPointRequest, CHECK_CONTRIBUTE_CLAN_POINT);
VOIDRUSH_CLAN_TIMESTAMP_REQUEST(CheckAttendClanRequest, CHECK_ATTEND_CLAN);
VOIDRUSH_CLAN_TIMESTAMP_REQUEST(CheckClaimAccumClanAwardRequest, CHECK_CLAIM_ACCUM_CLAN_AWARD);
#undef VOIDRUSH_CLAN_TIMESTAMP_REQUEST

struct DonateClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t gold = 0;
    int64_t timestamp = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(DonateClanRequest, DONATE_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, gold, timestamp);
};
// Returns the clan record, where a point contribution answers with a bare status; `clan` may be
// empty, so test it before use.
struct DonateClanResponse : ClanBaseResponse {
    Nullable<ClanInfo> clan;
    MSGPACK_DEFINE_MAP(status, clan);
};

struct CheckContributeClanPointResponse : ClanBaseResponse {
    // Check both that a list is held and that it is long enough before indexing it by a supply's
    // number: supply n needs at least n + 1 entries.
    Nullable<std::vector<int32_t>> remain;  // indexed by ClanPointSupply
    int64_t tillNext = 0;
    MSGPACK_DEFINE_MAP(status, remain, tillNext);
};

struct ContributeClanPointRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    // A request that leaves this unset, or a body without the key, counts as DailyQuest, so a
    // forgotten supply is not noticeable on the wire.
    ClanPointSupply supply = ClanPointSupply::DailyQuest;
    int32_t point = 0;
    int64_t timestamp = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ContributeClanPointRequest, CONTRIBUTE_CLAN_POINT)
    MSGPACK_DEFINE_MAP(type, userId, supply, point, timestamp);
};
using ContributeClanPointResponse = ClanBaseResponse;

struct DeleteClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(DeleteClanRequest, DELETE_CLAN)
    MSGPACK_DEFINE_MAP(type, userId);
};
using DeleteClanResponse = ClanBaseResponse;

struct ReadHistoryTopClanRequest : ClanBaseRequest {
    int32_t clanId = 0;
    int32_t size = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadHistoryTopClanRequest, READ_HISTORY_TOP_CLAN)
    MSGPACK_DEFINE_MAP(type, clanId, size);
};
struct ReadHistoryTopClanResponse : ClanBaseResponse {
    Nullable<std::vector<ClanRewardHistory>> records;
    MSGPACK_DEFINE_MAP(status, records);
};

struct ReadHistoryTopMemberRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t size = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadHistoryTopMemberRequest, READ_HISTORY_TOP_MEMBER)
    MSGPACK_DEFINE_MAP(type, userId, size);
};
struct ReadHistoryTopMemberResponse : ClanBaseResponse {
    Nullable<std::vector<MemberRewardHistory>> records;
    MSGPACK_DEFINE_MAP(status, records);
};

// Both ids have the same type, so exchanging them compiles; userId is the caller, as in the other
// requests, and successorUserId the member who takes over.
struct RelinquishLeaderRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> successorUserId;
    VOIDRUSH_CLAN_REQUEST_CTOR(RelinquishLeaderRequest, RELINQUISH_LEADER)
    MSGPACK_DEFINE_MAP(type, userId, successorUserId);
};
using RelinquishLeaderResponse = ClanBaseResponse;

struct FetchSentJoinClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t skip = 0;
    int32_t limit = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(FetchSentJoinClanRequest, FETCH_SENT_JOIN_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, skip, limit);
};
using FetchSentJoinClanResponse = FetchJoinClanResponse;

struct CancelSentJoinClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> reqId;
    VOIDRUSH_CLAN_REQUEST_CTOR(CancelSentJoinClanRequest, CANCEL_SENT_JOIN_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, reqId);
};
using CancelSentJoinClanResponse = ClanBaseResponse;

struct AttendClanRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t point = 0;
    int64_t timestamp = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(AttendClanRequest, ATTEND_CLAN)
    MSGPACK_DEFINE_MAP(type, userId, point, timestamp);
};
using AttendClanResponse = ClanBaseResponse;

struct CheckClaimAccumClanAwardResponse : ClanBaseResponse {
    // The default 0 means that no tier has been claimed, so look at `status` first: a refusal
    // without this key reads the same.
    int32_t claimed = 0;  // ladder tiers already claimed
    MSGPACK_DEFINE_MAP(status, claimed);
};

struct ClaimAccumClanAwardRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int64_t timestamp = 0;
    int32_t userPoint = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ClaimAccumClanAwardRequest, CLAIM_ACCUM_CLAN_AWARD)
    MSGPACK_DEFINE_MAP(type, userId, timestamp, userPoint);
};
using ClaimAccumClanAwardResponse = ClanBaseResponse;

// Names the two accounts fromId and toId in place of the usual userId. The new name travels too,
// as MemberInfo stores a name beside the id.
struct TransferClanAccountRequest : ClanBaseRequest {
    Nullable<std::string> fromId;
    Nullable<std::string> toId;
    Nullable<std::string> toName;
    VOIDRUSH_CLAN_REQUEST_CTOR(TransferClanAccountRequest, TRANSFER_CLAN_ACCOUNT)
    MSGPACK_DEFINE_MAP(type, fromId, toId, toName);
};
using TransferClanAccountResponse = ClanBaseResponse;

struct ExpandClanSizeRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(ExpandClanSizeRequest, EXPAND_CLAN_SIZE)
    MSGPACK_DEFINE_MAP(type, userId);
};
using ExpandClanSizeResponse = ClanBaseResponse;

// Picks the clan by clanId, where ReadClanInfoRequest has nothing but the player's id to go by. An
// empty userId goes out as nil; the key is still present.
struct ReadFullClanInfoRequest : ClanBaseRequest {
    Nullable<std::string> userId;  // may be empty
    int32_t clanId = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadFullClanInfoRequest, READ_FULL_CLAN_INFO)
    MSGPACK_DEFINE_MAP(type, userId, clanId);
};

struct VipDailyBenefitRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t vip = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(VipDailyBenefitRequest, VIP_DAILY_BENEFIT)
    MSGPACK_DEFINE_MAP(type, userId, vip);
};
using VipDailyBenefitResponse = ClanBaseResponse;

// Both passwords are Nullable, so one that was not set travels as nil, which is distinct from an
// empty text.
struct ChangeClanPasswordRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> oldPass;
    Nullable<std::string> newPass;
    VOIDRUSH_CLAN_REQUEST_CTOR(ChangeClanPasswordRequest, CHANGE_CLAN_PASSWORD)
    MSGPACK_DEFINE_MAP(type, userId, oldPass, newPass);
};
using ChangeClanPasswordResponse = ClanBaseResponse;

}  // namespace Clan
