/*
 * Answers the game's clan requests: founding and joining clans, member management, donations and
 * daily points, the award ladder and the clan pages. RegisterClanHandlers ties each request type
 * to a handler, which gets the decoded request and a context holding the caller's id, the clock
 * and the store. Handlers that change data run their checks and writes together in one
 * Transaction, while lookups go through Read. Where an operation needs a clan, Require comes
 * first, and its refusal has to be tested before the membership is used. No state is kept in this
 * code between calls; everything lasting is in the database.
 */
#include "server/clans/Clans.h"

#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanStatus.h"
#include "backend/messages/JoinFeeAnswer.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/clans/ClanAid.h"
#include "server/clans/ClanBoss.h"
#include "server/clans/ClanMarket.h"
#include "server/clans/ClanPvP.h"
#include "server/clans/ClanTour.h"
#include "server/clans/ClanRoute.h"
#include "server/clans/ClanStore.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::clans {

namespace {

using namespace Clan;
using backend::RequestContext;

constexpr int32_t Ok = 0;
// Turns the enum into the plain number an answer carries. It also gives the refusals the same type
// as Ok, which the handlers' lambdas depend on: their return type is deduced, so every return in
// one lambda must have the same type.
int32_t S(ClanStt status) { return static_cast<int32_t>(status); }

// The name and description limits are compared with std::string::size, so they count bytes, not
// characters: a name of eight three-byte UTF-8 characters already fills the 24.
constexpr size_t kMaxClanName = 24;
constexpr size_t kMaxDescription = 200;
constexpr size_t kMaxPlayerName = 32;
constexpr int kMaxReqLevel = 160;
constexpr int kMaxJoinFee = 1000000;

// An absent field and an empty one look the same after this, so a handler that must refuse a
// missing value has to test the text itself.
std::string Text(const Nullable<std::string>& value) { return value.value_or(""); }

// Days since 1970-01-01 UTC. This number is the key the daily counts are stored under, so a count
// starts afresh at 00:00 UTC without anything having to reset it.
int64_t Day(int64_t unixSeconds) { return unixSeconds / 86400; }
// The calendar day in UTC, 1 to 31, to agree with Day, which also turns over at UTC midnight.
// gmtime_r fills the local struct, where gmtime would share one buffer between threads.
int DayOfMonth(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return utc.tm_mday;
}
// Milliseconds, although the argument is in seconds. At 90000 (01:00 on day 1) the next day starts
// at 172800, so the result is 82800 * 1000 = 82800000. Exactly at midnight it is a whole day,
// 86400000, not 0.
int64_t MsToNextDay(int64_t unixSeconds) { return ((Day(unixSeconds) + 1) * 86400 - unixSeconds) * 1000; }

// The period a contribution source's cap counts over: a day, or for the weekly quests a week.
int64_t CapPeriod(int supply, int64_t unixSeconds) {
    // Day 0 was a Thursday, so these weeks turn over on Thursday 00:00 UTC, unlike the
    // tournament's Monday. Days 19999 to 20005 all give week 2857. Week numbers and day numbers
    // can share one key because the source is part of the key too.
    return supply == static_cast<int>(ClanPointSupply::WeeklyQuest) ? Day(unixSeconds) / 7 : Day(unixSeconds);
}

// The daily-count kinds beside the contribution sources (0-5).
constexpr int kKindDonation = 100;
// CountOf and AddCount take these kinds and the contribution sources through the same argument, so
// a new kind needs a number that neither group uses, or two limits would eat into one count.
constexpr int kKindAttend = 101;

// Accepts 1 to 24 bytes without ASCII control characters. The loop variable is unsigned so that
// the bytes of UTF-8 letters, 0x80 and up, are not taken for negative values and refused by the
// first comparison.
bool ValidClanName(const std::string& name) {
    if (name.empty() || name.size() > kMaxClanName) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// The caller's name as other players see it: what the game sends, cut to a sane length.
std::string PlayerName(const Nullable<std::string>& sent) {
    std::string name = Text(sent);
    if (name.size() > kMaxPlayerName) name.resize(kMaxPlayerName);
    return name;
}

// Runs the work on the store's connection and hands back whatever it returns, so a handler can
// produce a status, a list or a complete response. Work that writes belongs in Transaction
// instead, so that its steps take effect together.
template <class Work>
auto Read(const RequestContext& context, Work&& work) {
    return context.store.WithDb([&](db::Connection& db) { return work(db); });
}


// Builds an answer that carries a status and leaves the other fields at their defaults. The type
// has to be named at the call, since it cannot be deduced from the status.
template <class Response>
Response Status(int32_t status) {
    Response response;
    response.status = status;
    return response;
}

// The caller's membership, or the refusal of a caller with no clan.
struct Membership {
    // Empty when the caller has no clan. It is filled on success and also on FORBIDDEN_ACCESS, so
    // its presence alone does not mean that the operation is allowed; refusal decides that.
    std::optional<Member> member;
    int32_t refusal = Ok;
};
// Looks up the caller's membership and, with leader set, also demands the leader's role. Nothing
// is thrown for a refusal: the caller gets it in the result and must return it before reading
// member.
Membership Require(db::Connection& db, const std::string& player, bool leader) {
    Membership m;
    if (leader) {
        // Servers sharing a PostgreSQL database take one leader-only operation of a player at a
        // time: the caller's row is locked first, so the role read next is the one committed
        // last (two hand-overs at once through two servers would otherwise leave two leaders).
        db::Statement lock(db, db::Sql{"SELECT 1 FROM clan_members WHERE player_id = ?1",
                                       "SELECT 1 FROM clan_members WHERE player_id = ?1 FOR UPDATE"});
        lock.Text(1, player);
        // Finding no row is fine here, because MemberOf then finds no membership either and the
        // caller is refused below. Any other result is a database error and goes to Fail.
        if (const int rc = lock.Step(); rc != db::kRow && rc != db::kDone) Fail(db);
    }
    m.member = MemberOf(db, player);
    // The missing membership is tested first, which is what makes reading the role in the next
    // branch valid.
    if (!m.member) m.refusal = S(ClanStt::USER_NOT_JOIN_CLAN);
    else if (leader && m.member->role != static_cast<int>(MemberType::LEADER)) m.refusal = S(ClanStt::FORBIDDEN_ACCESS);
    return m;
}

// A clan's settings as the leader sends them, checked against the tables.
int32_t CheckSettings(const ClanInfo& clan) {
    // Shared by Create and Edit. The limits are inclusive: a required level of 160 passes and 161
    // is refused. The name is not looked at here; Create tests it separately with ValidClanName.
    if (Text(clan.description).size() > kMaxDescription) return S(ClanStt::INVALID_PARAM);
    if (clan.reqLevel < 0 || clan.reqLevel > kMaxReqLevel) return S(ClanStt::INVALID_PARAM);
    if (clan.joinFee < 0 || clan.joinFee > kMaxJoinFee) return S(ClanStt::INVALID_PARAM);
    if (clan.avatar < 0 || clan.avatar > 99) return S(ClanStt::INVALID_PARAM);
    return Ok;
}

// Builds the clan page for both ReadOwn and ReadFull from one pass over the members. The caller
// matters just for the member field, so the same clan gives an outsider the same page without that
// field.
ReadFullClanInfoResponse FullInfo(db::Connection& db, const ClanInfo& clan, const std::string& caller) {
    ReadFullClanInfoResponse response;
    response.clan = clan;
    const std::vector<Member> members = MembersOf(db, clan.clanId);
    std::vector<MemberInfo> infos;
    for (const Member& m : members) {
        infos.push_back(ToInfo(m));
        if (m.role == static_cast<int>(MemberType::LEADER)) {
            response.leaderUserId = m.player;
            response.leaderName = m.name;
        }
        // Filled when the caller belongs to this clan, and otherwise left at its default.
        if (m.player == caller) response.member = ToInfo(m);
    }
    response.members = std::move(infos);
    response.clanRank = std::to_string(ClanRank(db, clan.clanId));
    response.rank = response.clanRank;
    // The price of the next place, or 0 when the clan has reached its largest size.
    response.expandCost = ExpandCost(clan.maxSize);
    return response;
}

// --- membership ---

CreateClanResponse Create(const CreateClanRequest& request, const RequestContext& context) {
    const ClanInfo settings = request.clan.value_or(ClanInfo{});
    const std::string name = Text(settings.name);
    // A request without a clan body ends here too, because its settings are default ones and its
    // name is empty. These checks need no database, so a bad request is turned away before a
    // transaction is opened.
    if (!ValidClanName(name) || CheckSettings(settings) != Ok) return Status<CreateClanResponse>(S(ClanStt::INVALID_PARAM));
    const int64_t now = context.clock.NowUnixSeconds();
    return Status<CreateClanResponse>(Transaction(context.store, [&](db::Connection& db) {
        // Both checks share the transaction with the inserts below. A player who is already in a
        // clan hears that first, even when the name is also taken.
        if (MemberOf(db, context.playerId)) return S(ClanStt::USER_HAD_JOINED_CLAN);
        if (ClanByName(db, name)) return S(ClanStt::CLAN_EXISTED);
        // The settings come from the game, so the fields that belong to the server are overwritten
        // before the insert. Otherwise a request could found a clan that starts with points, gold
        // or extra places of its own choosing.
        ClanInfo clan = settings;
        clan.name = name;
        // The clan's creation time is in milliseconds, while the member's joining time passed to
        // InsertMember below is in seconds.
        clan.createdTime = now * 1000;
        // Any value other than 0 is stored as 1.
        clan.avatarVip = settings.avatarVip != 0 ? 1 : 0;
        clan.clanPoint = 0;
        clan.clanGold = 0;
        clan.maxSize = kStartSize;
        const int64_t id = InsertClan(db, clan);
        InsertMember(db, id, context.playerId, PlayerName(request.name), MemberType::LEADER, now);
        // The founder now has a clan, so join requests sent to other clans must not stay open for
        // their leaders to approve.
        CloseRequestsOf(db, context.playerId);
        return Ok;
    }));
}

EditClanResponse Edit(const EditClanRequest& request, const RequestContext& context) {
    const ClanInfo settings = request.clan.value_or(ClanInfo{});
    if (CheckSettings(settings) != Ok) return Status<EditClanResponse>(S(ClanStt::INVALID_PARAM));
    return Status<EditClanResponse>(Transaction(context.store, [&](db::Connection& db) {
        // The clan to edit is taken from the caller's membership, not from the request, so a
        // leader cannot name someone else's clan.
        const Membership m = Require(db, context.playerId, true);
        if (m.refusal != Ok) return m.refusal;
        UpdateSettings(db, m.member->clan, settings);
        return Ok;
    }));
}

// The answer carries the fee recorded with the request, which the game takes.
Clan::JoinFeeResponse AskJoin(const AskJoinClanRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    Clan::JoinFeeResponse response;
    response.status = Transaction(context.store, [&](db::Connection& db) {
        if (MemberOf(db, context.playerId)) return S(ClanStt::USER_HAD_JOINED_CLAN);
        const std::optional<ClanInfo> clan = ClanById(db, request.clanId);
        if (!clan) return S(ClanStt::CLAN_NOT_EXIST);
        // This is the state at the moment of asking. Requests hold no place, so several can wait
        // for the last one, and Approve has to test the size again.
        if (clan->memberCount >= clan->maxSize) return S(ClanStt::CLAN_IS_FULL);
        // The last argument is the earliest leaving time that still blocks: now less the waiting
        // period. The clan is passed as well as the player.
        if (LeftRecently(db, context.playerId, request.clanId, now - kRejoinWaitSeconds)) {
            return S(ClanStt::USER_HAD_LEFT_RECENTLY);
        }
        if (HasRequest(db, context.playerId, request.clanId)) return S(ClanStt::REQUEST_HAD_SENT_RECENTLY);
        if (PendingRequests(db, context.playerId) >= kMaxPendingRequests) return S(ClanStt::REACHED_MAX_CLAN_REQUEST);
        // The fee is the clan's own, whatever the game believes it to be.
        response.fee = clan->joinFee;
        // A first-start clan has no player to approve requests: the server admits at once, and the
        // player's other requests are closed with their fees still owed back.
        if (LedByServer(db, request.clanId)) {
            // No request row is written on this path, so the player has nothing to withdraw later;
            // the fee in the answer is the price of the place itself.
            InsertMember(db, request.clanId, context.playerId, PlayerName(request.name), MemberType::MEMBER, now);
            CloseRequestsOf(db, context.playerId);
            return Ok;
        }
        // The fee is stored with the request because the leader may change the clan's fee while it
        // waits. If it was 500 when asked and is 800 now, a withdrawal still gives back 500.
        InsertRequest(db, request.clanId, context.playerId, PlayerName(request.name), request.cp, clan->joinFee, now);
        return Ok;
    });
    // The game takes the fee it finds in the answer, so a refusal must carry 0.
    if (response.status != Ok) response.fee = 0;
    return response;
}

FetchJoinClanResponse FetchJoin(const FetchJoinClanRequest& request, const RequestContext& context) {
    FetchJoinClanResponse response;
    response.status = Read(context, [&](db::Connection& db) {
        // Any member may list the clan's waiting requests; the leader's role is demanded only when
        // one is answered, in Approve.
        const Membership m = Require(db, context.playerId, false);
        if (m.refusal != Ok) return m.refusal;
        response.records = RequestsOfClan(db, m.member->clan, request.skip, request.limit, response.total);
        return Ok;
    });
    return response;
}

ApproveJoinClanResponse Approve(const ApproveJoinClanRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return Status<ApproveJoinClanResponse>(Transaction(context.store, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, true);
        if (m.refusal != Ok) return m.refusal;
        const std::optional<PendingRequest> asked = RequestById(db, Text(request.reqId));
        // Gone already: approved or withdrawn by someone else a moment ago.
        if (!asked) return S(ClanStt::INVALID_PARAM);
        // The request id comes from the game, so it has to be matched with the leader's own clan.
        // Without this a leader could accept or reject requests sent to other clans.
        if (asked->clan != m.member->clan) return S(ClanStt::DIFFERENT_CLAN);
        if (!request.accept) {
            RejectRequest(db, asked->id);
            return Ok;
        }
        // The player may have joined another clan since asking. Letting the insert go ahead would
        // put one player in two clans, so the leftover requests are closed and the leader is told.
        if (MemberOf(db, asked->player)) {
            CloseRequestsOf(db, asked->player);
            return S(ClanStt::USER_HAD_JOINED_CLAN);
        }
        const std::optional<ClanInfo> clan = ClanById(db, asked->clan);
        // The clan may have filled up since the request was sent. With 29 of 30 places taken and
        // two requests waiting, the first approval succeeds and the second stops here, leaving its
        // request in place. A clan that cannot be found gets the same answer.
        if (!clan || clan->memberCount >= clan->maxSize) return S(ClanStt::CLAN_IS_FULL);
        InsertMember(db, asked->clan, asked->player, asked->name, MemberType::MEMBER, now);
        // The approved request's fee paid for the place; the player's other requests are closed
        // with theirs still owed back.
        DeleteRequest(db, asked->id);
        // Must come after the delete above: closing first would include the approved request,
        // whose fee has been spent.
        CloseRequestsOf(db, asked->player);
        return Ok;
    }));
}

LeaveClanResponse Leave(const LeaveClanRequest&, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return Status<LeaveClanResponse>(Transaction(context.store, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, false);
        if (m.refusal != Ok) return m.refusal;
        // A leader who wants to go has to hand the clan over with Relinquish first, or remove it
        // with Delete once alone in it. This keeps a clan with members from losing its leader.
        if (m.member->role == static_cast<int>(MemberType::LEADER)) return S(ClanStt::LEADER_SHALL_NOT_LEAVE);
        RemoveMember(db, context.playerId, m.member->clan, now);
        return Ok;
    }));
}

KickMemberResponse Kick(const KickMemberRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return Status<KickMemberResponse>(Transaction(context.store, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, true);
        if (m.refusal != Ok) return m.refusal;
        const std::string target = Text(request.kickUserId);
        // Kicking oneself would get round the rule in Leave that a leader cannot simply go.
        if (target == context.playerId) return S(ClanStt::INVALID_PARAM);
        const std::optional<Member> kicked = MemberOf(db, target);
        if (!kicked) return S(ClanStt::USER_NOT_FOUND);
        // MemberOf finds a player in whatever clan they belong to, so the target's clan has to be
        // compared with the leader's before anything is removed.
        if (kicked->clan != m.member->clan) return S(ClanStt::DIFFERENT_CLAN);
        RemoveMember(db, target, kicked->clan, now);
        return Ok;
    }));
}

RelinquishLeaderResponse Relinquish(const RelinquishLeaderRequest& request, const RequestContext& context) {
    return Status<RelinquishLeaderResponse>(Transaction(context.store, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, true);
        if (m.refusal != Ok) return m.refusal;
        const std::string successor = Text(request.successorUserId);
        // Naming oneself would only step down and up again, so it is refused as a bad request.
        if (successor == context.playerId) return S(ClanStt::INVALID_PARAM);
        const std::optional<Member> next = MemberOf(db, successor);
        if (!next) return S(ClanStt::USER_NOT_FOUND);
        if (next->clan != m.member->clan) return S(ClanStt::DIFFERENT_CLAN);
        // The two role changes belong to one transaction, so others do not see the clan between
        // them with no leader. A second hand-over by the same player that waited on the lock in
        // Require then reads MEMBER and is refused.
        SetRole(db, context.playerId, MemberType::MEMBER);
        SetRole(db, successor, MemberType::LEADER);
        return Ok;
    }));
}

DeleteClanResponse Delete(const DeleteClanRequest&, const RequestContext& context) {
    return Status<DeleteClanResponse>(Transaction(context.store, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, true);
        if (m.refusal != Ok) return m.refusal;
        // The count includes the leader, so 1 means the leader is alone. Everyone else must have
        // left or been kicked before the clan can go.
        if (MembersOf(db, m.member->clan).size() > 1) return S(ClanStt::CLAN_NOT_EMPTY);
        DeleteClan(db, m.member->clan);
        return Ok;
    }));
}

ExpandClanSizeResponse Expand(const ExpandClanSizeRequest&, const RequestContext& context) {
    return Status<ExpandClanSizeResponse>(Transaction(context.store, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, true);
        if (m.refusal != Ok) return m.refusal;
        const std::optional<ClanInfo> clan = ClanById(db, m.member->clan);
        if (!clan) return S(ClanStt::CLAN_NOT_EXIST);
        const int cost = ExpandCost(clan->maxSize);
        // ExpandCost gives 0 at the largest size. Without this test a full-grown clan would pass
        // the gold check below and grow further for nothing.
        if (cost < 1) return S(ClanStt::REACHED_LIMIT);
        if (clan->clanGold < cost) return S(ClanStt::NOT_ENOUGH_GOLD);
        // The arguments after the clan are changes to its points, its gold and its size: no
        // points, the cost taken away and one place added. The clan's own gold pays, not the
        // leader's.
        AddToClan(db, clan->clanId, 0, -cost, 1);
        return Ok;
    }));
}

FetchJoinClanResponse FetchSent(const FetchSentJoinClanRequest& request, const RequestContext& context) {
    FetchJoinClanResponse response;
    Read(context, [&](db::Connection& db) {
        // Needs no membership, since a player with open requests usually has no clan yet.
        response.records = RequestsOfPlayer(db, context.playerId, request.skip, request.limit, response.total);
        return Ok;
    });
    return response;
}

// A refused or closed request is withdrawn too: the game clears those when it lists the sent
// ones. The answer carries the fee recorded with the request, which the game gives back. The
// withdrawal is kept: asked again, it is refused as done before, with the fee it recorded, so a
// game whose first answer was lost on the way gives that fee back then, and only then.
Clan::JoinFeeResponse CancelSent(const CancelSentJoinClanRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    Clan::JoinFeeResponse response;
    response.status = Transaction(context.store, [&](db::Connection& db) {
        PruneWithdrawn(db, now);
        const std::string reqId = Text(request.reqId);
        const std::optional<PendingRequest> asked = RequestById(db, reqId, true);
        // The id alone is not enough: a request that belongs to another player is treated as not
        // found and falls through to the checks below.
        if (asked && asked->player == context.playerId) {
            WithdrawRequest(db, asked->id, now);
            response.fee = static_cast<int32_t>(asked->fee);
            return Ok;
        }
        // Reached when the request is no longer there to withdraw. The lookup takes the player as
        // well as the id, so one player cannot collect the fee of another's withdrawal.
        if (const std::optional<int64_t> fee = WithdrawnFee(db, reqId, context.playerId)) {
            response.fee = static_cast<int32_t>(*fee);
            return S(ClanStt::DONE_BEFORE);
        }
        return S(ClanStt::INVALID_PARAM);
    });
    // DONE_BEFORE is a refusal that still carries a fee, which is why it is spared here. Clearing
    // it would lose the refund of a game that missed the first answer.
    if (response.status != Ok && response.status != S(ClanStt::DONE_BEFORE)) response.fee = 0;
    return response;
}

// --- reading clans ---

SearchClanResponse Search(const SearchClanRequest& request, const RequestContext& context) {
    SearchClanResponse response;
    response.clans = Read(context, [&](db::Connection& db) { return SearchByName(db, Text(request.clanName), request.skip, request.limit); });
    return response;
}

FetchRandomClanResponse FetchRandom(const FetchRandomClanRequest& request, const RequestContext& context) {
    FetchRandomClanResponse response;
    response.clans = Read(context, [&](db::Connection& db) { return OpenClans(db, request.level, request.gold, request.size); });
    return response;
}

ReadTopClanResponse ReadTop(const ReadTopClanRequest&, const RequestContext& context) {
    ReadTopClanResponse response;
    Read(context, [&](db::Connection& db) {
        response.clans = TopClans(db, 20);
        const std::optional<Member> m = MemberOf(db, context.playerId);
        // The caller's clan is ranked among all clans, so the rank may lie outside the 20 listed.
        // A caller without a clan gets an empty text.
        response.rank = m ? std::to_string(ClanRank(db, m->clan)) : "";
        return Ok;
    });
    return response;
}

ReadTopMemberResponse ReadTopMembers(const ReadTopMemberRequest& request, const RequestContext& context) {
    ReadTopMemberResponse response;
    response.status = Read(context, [&](db::Connection& db) {
        int64_t clanId = request.clanId;
        // Clan id 0 stands for the caller's own clan and needs a membership. Any other id can be
        // read by anyone, member or not.
        if (clanId == 0) {
            const Membership m = Require(db, context.playerId, false);
            if (m.refusal != Ok) return m.refusal;
            clanId = m.member->clan;
        }
        if (!ClanById(db, clanId)) return S(ClanStt::CLAN_NOT_EXIST);
        std::vector<MemberInfo> infos;
        int rank = 0;
        for (const Member& m : MembersOf(db, clanId)) {
            infos.push_back(ToInfo(m));
            // The rank is the caller's place in the order MembersOf returns, counted from 1
            // because the entry has already been added. It stays 0, and is sent as an empty text,
            // when the caller is not in this clan.
            if (m.player == context.playerId) rank = static_cast<int>(infos.size());
        }
        response.members = std::move(infos);
        response.rank = rank > 0 ? std::to_string(rank) : "";
        return Ok;
    });
    return response;
}

ReadClanInfoResponse ReadOwn(const ReadClanInfoRequest&, const RequestContext& context) {
    return Read(context, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, false);
        if (m.refusal != Ok) return Status<ReadClanInfoResponse>(m.refusal);
        const std::optional<ClanInfo> clan = ClanById(db, m.member->clan);
        if (!clan) return Status<ReadClanInfoResponse>(S(ClanStt::CLAN_NOT_EXIST));
        // The page is built as for ReadFull and converted to this answer's type; the current duel
        // is then added, which FullInfo does not supply.
        ReadClanInfoResponse own = static_cast<ReadClanInfoResponse>(FullInfo(db, *clan, context.playerId));
        own.clanPvPMatch = CurrentDuelMatch(db, m.member->clan, context.clock.NowUnixSeconds());
        return own;
    });
}

ReadFullClanInfoResponse ReadFull(const ReadFullClanInfoRequest& request, const RequestContext& context) {
    return Read(context, [&](db::Connection& db) {
        // A clan is asked for by its id, or (clan id 0) as the clan a given player belongs to:
        // a profile knows the player, not the clan.
        int32_t clanId = request.clanId;
        if (clanId == 0 && request.userId && !request.userId->empty()) {
            // A player without a clan leaves the id at 0, and the lookup below then decides the
            // answer.
            if (const std::optional<Member> member = MemberOf(db, *request.userId)) clanId = member->clan;
        }
        const std::optional<ClanInfo> clan = ClanById(db, clanId);
        if (!clan) return Status<ReadFullClanInfoResponse>(S(ClanStt::CLAN_NOT_EXIST));
        return FullInfo(db, *clan, context.playerId);
    });
}

// --- donations, points, sign-in, the award ladder ---

CheckDonateClanResponse CheckDaily(const RequestContext& context, int kind, int perDay) {
    // Serves both the donation check and, through CheckAttend, the sign-in check; kind picks the
    // count and perDay its limit. It changes nothing, so Donate and Attend repeat the same tests
    // when the real request arrives.
    const int64_t now = context.clock.NowUnixSeconds();
    CheckDonateClanResponse response;
    response.status = Read(context, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, false);
        if (m.refusal != Ok) return m.refusal;
        if (DayOfMonth(now) > kLastDonationDay) return S(ClanStt::NOT_IN_FIRST_27_DAYS_OF_MONTH);
        // With one sign-in a day, remain is 1 before it and 0 after. On a refusal this line is not
        // reached, and remain and tillNext keep their defaults.
        response.remain = perDay - static_cast<int>(CountOf(db, context.playerId, Day(now), kind));
        response.tillNext = MsToNextDay(now);
        return Ok;
    });
    return response;
}

DonateClanResponse Donate(const DonateClanRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    // The result is both the validity test and the clan's share: 150000 gold gives the clan 15,
    // while 15000 gives 0 and is refused.
    const int clanGold = DonationClanGold(request.gold);
    if (clanGold == 0) return Status<DonateClanResponse>(S(ClanStt::INVALID_PARAM));
    DonateClanResponse response;
    response.status = Transaction(context.store, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, false);
        if (m.refusal != Ok) return m.refusal;
        if (DayOfMonth(now) > kLastDonationDay) return S(ClanStt::NOT_IN_FIRST_27_DAYS_OF_MONTH);
        // Counting and adding in one transaction ties the limit to the donation it allows. The day
        // comes from the time read at the start, so a request that runs across midnight is still
        // tested and counted on one day.
        if (CountOf(db, context.playerId, Day(now), kKindDonation) >= kDonationsPerDay) return S(ClanStt::REACHED_LIMIT);
        AddCount(db, context.playerId, Day(now), kKindDonation, 1);
        AddToClan(db, m.member->clan, kDonationPoints, clanGold, 0);
        // The member gets the same points as the clan. They are what the award ladder in Claim is
        // measured against.
        AddToMember(db, context.playerId, kDonationPoints, 0, now);
        // Read again after the additions, so the answer shows the clan with this donation in it.
        response.clan = ClanById(db, m.member->clan);
        return Ok;
    });
    if (response.status != Ok) response.clan.reset();
    return response;
}

CheckContributeClanPointResponse CheckContribute(const CheckContributeClanPointRequest&, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    CheckContributeClanPointResponse response;
    response.status = Read(context, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, false);
        if (m.refusal != Ok) return m.refusal;
        std::vector<int32_t> remain;
        // The position in the list is the source's number, and the game has to read it that way.
        // The same number selects the cap, the period and the count, so the three stay in step.
        for (int s = 0; s < kClanPointSupplies; ++s) {
            remain.push_back(kContributionCaps[static_cast<size_t>(s)] -
                             static_cast<int32_t>(CountOf(db, context.playerId, CapPeriod(s, now), s)));
        }
        response.remain = std::move(remain);
        response.tillNext = MsToNextDay(now);
        return Ok;
    });
    return response;
}

ContributeClanPointResponse Contribute(const ContributeClanPointRequest& request, const RequestContext& context) {
    const int supply = static_cast<int>(request.supply);
    // The source comes from the game as an enum that may hold any number, and it indexes the caps
    // below, so its range is tested first. Points of 0 or less are refused, as a negative amount
    // would lower the totals.
    if (supply < 0 || supply >= kClanPointSupplies || request.point <= 0) {
        return Status<ContributeClanPointResponse>(S(ClanStt::INVALID_PARAM));
    }
    const int64_t now = context.clock.NowUnixSeconds();
    return Status<ContributeClanPointResponse>(Transaction(context.store, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, false);
        if (m.refusal != Ok) return m.refusal;
        const int64_t period = CapPeriod(supply, now);
        const int64_t left = kContributionCaps[static_cast<size_t>(supply)] - CountOf(db, context.playerId, period, supply);
        if (left <= 0) return S(ClanStt::REACHED_LIMIT);
        // What is over the cap is not counted.
        const int taken = static_cast<int>(std::min<int64_t>(left, request.point));
        // For the sources the count adds up points, where donations and sign-ins count occasions.
        // Count, clan and member all get the capped amount.
        AddCount(db, context.playerId, period, supply, taken);
        AddToClan(db, m.member->clan, taken, 0, 0);
        AddToMember(db, context.playerId, taken, 0, now);
        return Ok;
    }));
}

CheckAttendClanResponse CheckAttend(const CheckAttendClanRequest&, const RequestContext& context) {
    // A sign-in follows the same rules as a donation check, with its own count and a limit of one
    // a day. The fields are copied over because the two answers are different types.
    const CheckDonateClanResponse daily = CheckDaily(context, kKindAttend, 1);
    CheckAttendClanResponse response;
    response.status = daily.status;
    response.remain = daily.remain;
    response.tillNext = daily.tillNext;
    return response;
}

AttendClanResponse Attend(const AttendClanRequest&, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return Status<AttendClanResponse>(Transaction(context.store, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, false);
        if (m.refusal != Ok) return m.refusal;
        if (DayOfMonth(now) > kLastDonationDay) return S(ClanStt::NOT_IN_FIRST_27_DAYS_OF_MONTH);
        // A second sign-in on the same UTC day is answered DONE_BEFORE, where a donation over its
        // limit gets REACHED_LIMIT.
        if (CountOf(db, context.playerId, Day(now), kKindAttend) >= 1) return S(ClanStt::DONE_BEFORE);
        AddCount(db, context.playerId, Day(now), kKindAttend, 1);
        AddToClan(db, m.member->clan, kAttendPoints, 0, 0);
        AddToMember(db, context.playerId, kAttendPoints, 0, now);
        return Ok;
    }));
}

CheckClaimAccumClanAwardResponse CheckClaim(const CheckClaimAccumClanAwardRequest&, const RequestContext& context) {
    CheckClaimAccumClanAwardResponse response;
    response.status = Read(context, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, false);
        if (m.refusal != Ok) return m.refusal;
        // The number of ladder tiers already taken, which is also the index of the tier Claim will
        // look at next.
        response.claimed = m.member->claimed;
        return Ok;
    });
    return response;
}

// The next tier only, once, when the member's own points (the server's) reach it; the points the
// game sends are not trusted.
ClaimAccumClanAwardResponse Claim(const ClaimAccumClanAwardRequest&, const RequestContext& context) {
    return Status<ClaimAccumClanAwardResponse>(Transaction(context.store, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, false);
        if (m.refusal != Ok) return m.refusal;
        // The number of tiers claimed doubles as the index of the next one, since the ladder
        // counts from 0: a member with two claimed is measured against entry 2, the third tier.
        // When the number equals the ladder's length there is nothing left to claim.
        const int tier = m.member->claimed;
        if (tier >= static_cast<int>(kLadderPoints.size())) return S(ClanStt::DONE_BEFORE);
        if (m.member->point < kLadderPoints[static_cast<size_t>(tier)]) return S(ClanStt::REACHED_LIMIT);
        // Points are compared, not spent, so a member far ahead can claim several tiers, one
        // request at a time. The two ladder tables must be equally long, as one index reads both.
        ClaimTier(db, context.playerId, tier, kLadderClanGold[static_cast<size_t>(tier)]);
        return Ok;
    }));
}

ReadHistoryTopMemberResponse HistoryMember(const ReadHistoryTopMemberRequest&, const RequestContext&) {
    // No award period has been closed on this server yet: an empty history.
    ReadHistoryTopMemberResponse response;
    response.records = std::vector<MemberRewardHistory>{};
    return response;
}

ReadHistoryTopClanResponse HistoryClan(const ReadHistoryTopClanRequest&, const RequestContext&) {
    ReadHistoryTopClanResponse response;
    // Empty for the same reason as in HistoryMember; the list is set explicitly so that the game
    // gets an answer with no entries.
    response.records = std::vector<ClanRewardHistory>{};
    return response;
}

VipDailyBenefitResponse VipBenefit(const VipDailyBenefitRequest& request, const RequestContext& context) {
    // Levels 0 to 12 are accepted, both ends included. The handler only confirms that the caller
    // is in a clan; it records nothing, so repeated calls get the same answer while the membership
    // lasts.
    if (request.vip < 0 || request.vip > 12) return Status<VipDailyBenefitResponse>(S(ClanStt::INVALID_PARAM));
    return Status<VipDailyBenefitResponse>(Read(context, [&](db::Connection& db) { return Require(db, context.playerId, false).refusal; }));
}

// The membership stays with the player the session names; a move is accepted only to an account
// bound to that player, and there is nothing else to move.
TransferClanAccountResponse Transfer(const TransferClanAccountRequest& request, const RequestContext& context) {
    return Status<TransferClanAccountResponse>(Read(context, [&](db::Connection& db) {
        return BoundToPlayer(db, Text(request.toId), context.playerId) ? Ok : S(ClanStt::FORBIDDEN_ACCESS);
    }));
}

ChangeClanPasswordResponse ChangePassword(const ChangeClanPasswordRequest&, const RequestContext& context) {
    // Clans have no password here: the leader hears ERROR (a status every peer knows), anyone
    // else is refused.
    return Status<ChangeClanPasswordResponse>(Read(context, [&](db::Connection& db) {
        const Membership m = Require(db, context.playerId, true);
        return m.refusal != Ok ? m.refusal : S(ClanStt::ERROR);
    }));
}

}  // namespace

int DonationClanGold(int64_t gold) {
    // 10000-100000 gold in steps of 10000 plus 0-10 crystals at 20000 each: every multiple of
    // 10000 from 10000 to 300000.
    if (gold < 10000 || gold > 300000 || gold % 10000 != 0) return 0;
    // The range check above bounds the result to 1 through 30. A valid donation therefore cannot
    // give 0, which leaves 0 free to mean a refused amount.
    return static_cast<int>(gold / 10000);
}

// The price in clan gold of one more place: 20 at the starting size and 5 more for each place
// added since, so three places above the start cost 20 + 15 = 35. The max keeps the price at 20
// for a clan below the starting size. A result of 0 means the clan can grow no further, and
// callers must test for it.
int ExpandCost(int maxSize) {
    if (maxSize >= kMaxSize) return 0;
    return 20 + 5 * std::max(0, maxSize - kStartSize);
}

// Declared here by hand, so a change to the function's parameters has to be repeated on this line,
// or the program will not link.
void RegisterMailHandlers(backend::DispatchTable& table);

// Fills the table for the whole clan area, including the mail, boss, aid, tournament, duel, market
// and channel history handlers, so one call is enough. Each Op names the request and response
// types, which must match the handler given with them.
void RegisterClanHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    table.Add(Endpoint::Clan, Op<CreateClanRequest, CreateClanResponse>(ClanRequestType::CREATE_CLAN, Create));
    table.Add(Endpoint::Clan, Op<EditClanRequest, EditClanResponse>(ClanRequestType::EDIT_CLAN, Edit));
    table.Add(Endpoint::Clan, Op<AskJoinClanRequest, Clan::JoinFeeResponse>(ClanRequestType::ASK_JOIN_CLAN, AskJoin));
    table.Add(Endpoint::Clan, Op<FetchJoinClanRequest, FetchJoinClanResponse>(ClanRequestType::FETCH_JOIN_CLAN, FetchJoin));
    table.Add(Endpoint::Clan, Op<ApproveJoinClanRequest, ApproveJoinClanResponse>(ClanRequestType::APPROVE_JOIN_CLAN, Approve));
    table.Add(Endpoint::Clan, Op<LeaveClanRequest, LeaveClanResponse>(ClanRequestType::LEAVE_CLAN, Leave));
    table.Add(Endpoint::Clan, Op<KickMemberRequest, KickMemberResponse>(ClanRequestType::KICK_MEMBER, Kick));
    table.Add(Endpoint::Clan, Op<FetchRandomClanRequest, FetchRandomClanResponse>(ClanRequestType::FETCH_RANDOM_CLAN, FetchRandom));
    table.Add(Endpoint::Clan, Op<SearchClanRequest, SearchClanResponse>(ClanRequestType::SEARCH_CLAN, Search));
    table.Add(Endpoint::Clan, Op<ReadTopClanRequest, ReadTopClanResponse>(ClanRequestType::READ_TOP_CLAN, ReadTop));
    table.Add(Endpoint::Clan, Op<ReadTopMemberRequest, ReadTopMemberResponse>(ClanRequestType::READ_TOP_MEMBER, ReadTopMembers));
    table.Add(Endpoint::Clan, Op<ReadClanInfoRequest, ReadClanInfoResponse>(ClanRequestType::READ_CLAN_INFO, ReadOwn));
    // CheckDaily takes a kind and a limit instead of a request, so a small lambda supplies the
    // donation ones. Sign-in has its own handler, CheckAttend, because its answer is another type.
    table.Add(Endpoint::Clan, Op<CheckDonateClanRequest, CheckDonateClanResponse>(
                                  ClanRequestType::CHECK_DONATE_CLAN, [](const auto&, const RequestContext& context) {
                                      return CheckDaily(context, kKindDonation, kDonationsPerDay);
                                  }));
    table.Add(Endpoint::Clan, Op<DonateClanRequest, DonateClanResponse>(ClanRequestType::DONATE_CLAN, Donate));
    table.Add(Endpoint::Clan, Op<CheckContributeClanPointRequest, CheckContributeClanPointResponse>(
                                  ClanRequestType::CHECK_CONTRIBUTE_CLAN_POINT, CheckContribute));
    table.Add(Endpoint::Clan, Op<ContributeClanPointRequest, ContributeClanPointResponse>(
                                  ClanRequestType::CONTRIBUTE_CLAN_POINT, Contribute));
    table.Add(Endpoint::Clan, Op<DeleteClanRequest, DeleteClanResponse>(ClanRequestType::DELETE_CLAN, Delete));
    table.Add(Endpoint::Clan, Op<ReadHistoryTopClanRequest, ReadHistoryTopClanResponse>(ClanRequestType::READ_HISTORY_TOP_CLAN, HistoryClan));
    table.Add(Endpoint::Clan, Op<ReadHistoryTopMemberRequest, ReadHistoryTopMemberResponse>(
                                  ClanRequestType::READ_HISTORY_TOP_MEMBER, HistoryMember));
    table.Add(Endpoint::Clan, Op<RelinquishLeaderRequest, RelinquishLeaderResponse>(ClanRequestType::RELINQUISH_LEADER, Relinquish));
    table.Add(Endpoint::Clan, Op<FetchSentJoinClanRequest, FetchJoinClanResponse>(ClanRequestType::FETCH_SENT_JOIN_CLAN, FetchSent));
    // Answers with the same type as ASK_JOIN_CLAN, because both carry a fee: there the game takes
    // it, here it gives it back.
    table.Add(Endpoint::Clan, Op<CancelSentJoinClanRequest, Clan::JoinFeeResponse>(
                                  ClanRequestType::CANCEL_SENT_JOIN_CLAN, CancelSent));
    table.Add(Endpoint::Clan, Op<CheckAttendClanRequest, CheckAttendClanResponse>(ClanRequestType::CHECK_ATTEND_CLAN, CheckAttend));
    table.Add(Endpoint::Clan, Op<AttendClanRequest, AttendClanResponse>(ClanRequestType::ATTEND_CLAN, Attend));
    table.Add(Endpoint::Clan, Op<CheckClaimAccumClanAwardRequest, CheckClaimAccumClanAwardResponse>(
                                  ClanRequestType::CHECK_CLAIM_ACCUM_CLAN_AWARD, CheckClaim));
    table.Add(Endpoint::Clan, Op<ClaimAccumClanAwardRequest, ClaimAccumClanAwardResponse>(
                                  ClanRequestType::CLAIM_ACCUM_CLAN_AWARD, Claim));
    table.Add(Endpoint::Clan, Op<TransferClanAccountRequest, TransferClanAccountResponse>(
                                  ClanRequestType::TRANSFER_CLAN_ACCOUNT, Transfer));
    table.Add(Endpoint::Clan, Op<ExpandClanSizeRequest, ExpandClanSizeResponse>(ClanRequestType::EXPAND_CLAN_SIZE, Expand));
    // A clan's page is open to anyone: the id in the body names whose clan to show, not the caller.
    table.Add(Endpoint::Clan, Op<ReadFullClanInfoRequest, ReadFullClanInfoResponse>(ClanRequestType::READ_FULL_CLAN_INFO, ReadFull, {}));
    table.Add(Endpoint::Clan, Op<VipDailyBenefitRequest, VipDailyBenefitResponse>(ClanRequestType::VIP_DAILY_BENEFIT, VipBenefit));
    table.Add(Endpoint::Clan, Op<ChangeClanPasswordRequest, ChangeClanPasswordResponse>(
                                  ClanRequestType::CHANGE_CLAN_PASSWORD, ChangePassword));
    RegisterMailHandlers(table);
    RegisterClanBossHandlers(table);
    RegisterClanAidHandlers(table);
    RegisterClanTourHandlers(table);
    RegisterClanPvPHandlers(table);
    RegisterClanMarketHandlers(table);
    RegisterChannelHistoryHandlers(table);
}

}  // namespace server::clans
