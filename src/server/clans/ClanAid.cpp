// Clan aid: a member asks the clan for one unit of an item, another member gives it, the asker
// claims it. The server keeps the records and the two cooldowns; the asker and the item of a gift
// are the server's record (never what a chat message said), a request is given once, claimed
// once and only by its asker, and no member gives to themselves.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/ClanAidMessages.h"
#include "backend/messages/ClanStatus.h"
#include "server/backend/Dispatch.h"
#include "server/clans/ClanAid.h"
#include "server/clans/ClanRoute.h"
#include "server/clans/ClanStore.h"
#include "server/clock/ServerClock.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::clans {

namespace {

using namespace Clan;
using backend::RequestContext;

// Ok and S are both int32_t because the handler lambdas have several returns and deduce their type
// from them; returning a bare ClanStt beside a status would not compile.
constexpr int32_t Ok = 0;
int32_t S(ClanStt status) { return static_cast<int32_t>(status); }

// Accepts plain digits only, since stoll by itself would also take leading blanks, a sign or
// trailing text. The 18-digit cap keeps the value inside int64_t, so stoll cannot throw for range.
// A missing id becomes an empty string and is refused.
std::optional<int64_t> AidId(const Nullable<std::string>& text) {
    const std::string id = text.value_or("");
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(id);
}

// ReadRow reads these columns by position, so a change in their order or number must be made in
// both places.
constexpr const char* kAidColumns =
    "SELECT id, clan_id, player_id, name, aid_type, at_ms, approved, aided_id, aided_name, aided_ms, claimed FROM clan_aids";

// A request moves one way: open, then approved by Accept, then claimed by Claim; Delete removes it
// only while it is still open. The claimed flag sits beside the aid because the handlers test it,
// while replies carry only the aid.
struct Row {
    ClanAid aid;
    bool claimed = false;
};

// The id leaves as decimal text, the form AidId parses when a client sends it back. The times are
// in milliseconds, as Ask and Accept write them.
Row ReadRow(const db::Statement& s) {
    Row r;
    r.aid.aidId = std::to_string(s.ColumnInt(0));
    r.aid.clanId = static_cast<int32_t>(s.ColumnInt(1));
    r.aid.userId = s.ColumnText(2);
    r.aid.name = s.ColumnText(3);
    r.aid.aidType = static_cast<int32_t>(s.ColumnInt(4));
    r.aid.time = s.ColumnInt(5);
    r.aid.approved = s.ColumnInt(6) != 0;
    r.aid.aidedUserId = s.ColumnText(7);
    r.aid.aidedName = s.ColumnText(8);
    r.aid.aidedTime = s.ColumnInt(9);
    r.claimed = s.ColumnInt(10) != 0;
    return r;
}

// Looks up by id alone, with no filter on clan, player or state, so each caller must check those
// before it acts on the row or shows it.
std::optional<Row> AidById(db::Connection& db, int64_t id) {
    Stmt s(db, (std::string(kAidColumns) + " WHERE id = ?1").c_str());
    s.Int(1, id);
    if (s.Step() != db::kRow) return std::nullopt;
    return ReadRow(s);
}

// Open requests (not yet claimed), newest first.
std::vector<ClanAid> Aids(db::Connection& db, const char* where, int64_t clan, const std::string& player, int skip, int limit) {
    // The where text becomes part of the SQL, so it must be a fixed literal from this code;
    // request values go in through the bound parameters. Both ?1 and ?2 are bound on every call,
    // so the condition has to mention both.
    Stmt s(db, (std::string(kAidColumns) + " WHERE " + where + " AND claimed = 0 ORDER BY id DESC LIMIT ?3 OFFSET ?4").c_str());
    s.Int(1, clan);
    s.Text(2, player);
    s.Int(3, PageLimit(limit));
    // A negative skip from the client counts as no skip.
    s.Int(4, std::max(0, skip));
    std::vector<ClanAid> records;
    while (s.Step() == db::kRow) records.push_back(ReadRow(s).aid);
    return records;
}

// Unix seconds, unlike the milliseconds in clan_aids; zero means the player has not yet done it,
// and Remaining then reports no wait.
struct Times {
    int64_t lastAsk = 0;
    int64_t lastGive = 0;
};

Times TimesOf(db::Connection& db, const std::string& player) {
    Times t;
    Stmt s(db, "SELECT last_ask, last_give FROM clan_aid_times WHERE player_id = ?1");
    s.Text(1, player);
    if (s.Step() == db::kRow) {
        t.lastAsk = s.ColumnInt(0);
        t.lastGive = s.ColumnInt(1);
    }
    return t;
}

// Makes sure the player's row exists before updating it, since an UPDATE on a missing row would
// silently start no cooldown. Only the named column changes, so asking leaves the giving cooldown
// alone. The column name is spliced into the SQL and must be one of the table's two time columns.
void SetTime(db::Connection& db, const std::string& player, const char* column, int64_t now) {
    Stmt insert(db, "INSERT INTO clan_aid_times (player_id, last_ask, last_give) VALUES (?1, 0, 0) ON CONFLICT (player_id) DO NOTHING");
    insert.Text(1, player);
    Done(db, insert);
    Stmt update(db, (std::string("UPDATE clan_aid_times SET ") + column + " = ?2 WHERE player_id = ?1").c_str());
    update.Text(1, player);
    update.Int(2, now);
    Done(db, update);
}

// Milliseconds until the cooldown that began at `last` ends; 0 when it has.
int64_t Remaining(int64_t last, int64_t cooldown, int64_t now) { return last == 0 ? 0 : std::max<int64_t>(0, last + cooldown - now) * 1000; }

// Gives the caller's membership, or nothing with status set to the refusal, which the handlers
// return as it is. Clan, player id and name then come from this record, not from the request.
std::optional<Member> Caller(db::Connection& db, const RequestContext& context, int32_t& status) {
    std::optional<Member> m = MemberOf(db, context.playerId);
    status = m ? Ok : S(ClanStt::USER_NOT_JOIN_CLAN);
    return m;
}

AskClanAidResponse Ask(const AskClanAidRequest& request, const RequestContext& context) {
    if (request.aidType < 1 || request.aidType > kClanAidTypes) return Refused<AskClanAidResponse>(S(ClanStt::INVALID_PARAM));
    // Read once, so that the cooldown test, the request's timestamp and the new cooldown start all
    // use the same moment.
    const int64_t now = context.clock.NowUnixSeconds();
    return Answer<AskClanAidResponse>(context.store, [&](db::Connection& db, AskClanAidResponse& response) {
        int32_t status = Ok;
        const std::optional<Member> m = Caller(db, context, status);
        if (!m) return status;
        // The client's clan id is only compared; the row below is written with the clan from the
        // membership record.
        if (request.clanId != m->clan) return S(ClanStt::DIFFERENT_CLAN);
        // Remaining works in seconds and answers in milliseconds: with a cooldown of 600, a last
        // ask at 1000 and now at 1400, it gives (1000 + 600 - 1400) * 1000 = 200000, and the ask
        // is refused. At 1600 it gives 0 and the ask goes on.
        if (Remaining(TimesOf(db, m->player).lastAsk, kAidAskCooldownSeconds, now) > 0) return S(ClanStt::TIME_INVALID);
        // The search is by player, not clan, so requests made in an earlier clan count too; "?1 =
        // ?1" merely uses up the clan parameter, which is why 0 will do. An approved request
        // blocks a new ask of any type until it is claimed, while an open one blocks only its own
        // type. Rows come newest first, and the first match picks the status.
        for (const ClanAid& open : Aids(db, "player_id = ?2 AND ?1 = ?1", 0, m->player, 0, 50)) {
            if (open.approved) return S(ClanStt::NEED_CLAIM_OLD_AID);
            if (open.aidType == request.aidType) return S(ClanStt::AID_TYPE_HAD_SENT_BEFORE);
        }
        Stmt s(db,
               "INSERT INTO clan_aids (clan_id, player_id, name, aid_type, at_ms, approved, aided_id, aided_name, aided_ms, claimed)"
               " VALUES (?1, ?2, ?3, ?4, ?5, 0, '', '', 0, 0) RETURNING id");
        s.Int(1, m->clan);
        s.Text(2, m->player);
        s.Text(3, m->name);
        s.Int(4, request.aidType);
        s.Int(5, now * 1000);
        const int64_t id = InsertedId(db, s);
        SetTime(db, m->player, "last_ask", now);
        // Reads the stored row back, so the reply is built by ReadRow just like every later fetch
        // of this request.
        const std::optional<Row> made = AidById(db, id);
        if (!made) return S(ClanStt::ERROR);
        response.data = made->aid;
        // The cooldown has just begun, so the wait is its full length, turned into milliseconds.
        response.delayAskMs = kAidAskCooldownSeconds * 1000;
        return Ok;
    });
}

FetchSentClanAidResponse FetchSent(const FetchSentClanAidRequest& request, const RequestContext& context) {
    return AnswerRead<FetchSentClanAidResponse>(context.store, [&](db::Connection& db, FetchSentClanAidResponse& response) {
        int32_t status = Ok;
        const std::optional<Member> m = Caller(db, context, status);
        if (!m) return status;
        // Lists the player's requests in whatever clan they were made, including approved ones
        // waiting to be claimed.
        response.records = Aids(db, "player_id = ?2 AND ?1 = ?1", 0, m->player, request.skip, request.limit);
        // Counts the records in this reply, after skip and limit have been applied.
        response.total = static_cast<int32_t>(response.records->size());
        return Ok;
    });
}

// The clan's requests still to be given, the caller's own left out.
FetchClanAidResponse FetchClan(const FetchClanAidRequest& request, const RequestContext& context) {
    return AnswerRead<FetchClanAidResponse>(context.store, [&](db::Connection& db, FetchClanAidResponse& response) {
        int32_t status = Ok;
        const std::optional<Member> m = Caller(db, context, status);
        if (!m) return status;
        if (request.clanId != m->clan) return S(ClanStt::DIFFERENT_CLAN);
        // Approved requests are left out because Accept would refuse them, as it would the
        // caller's own.
        response.records = Aids(db, "clan_id = ?1 AND player_id <> ?2 AND approved = 0", m->clan, m->player, request.skip, request.limit);
        response.total = static_cast<int32_t>(response.records->size());
        return Ok;
    });
}

AcceptClanAidResponse Accept(const AcceptClanAidRequest& request, const RequestContext& context) {
    const std::optional<int64_t> id = AidId(request.aidId);
    if (!id) return Refused<AcceptClanAidResponse>(S(ClanStt::INVALID_PARAM));
    const int64_t now = context.clock.NowUnixSeconds();
    return Answer<AcceptClanAidResponse>(context.store, [&](db::Connection& db, AcceptClanAidResponse& response) {
        int32_t status = Ok;
        const std::optional<Member> m = Caller(db, context, status);
        if (!m) return status;
        const std::optional<Row> row = AidById(db, *id);
        // A claimed request is answered like one that doesn't exist. The checks below run in a
        // fixed order, so a request that fails several of them reports the first: a player's own
        // approved request gives OWNERS_AID.
        if (!row || row->claimed) return S(ClanStt::INVALID_PARAM);
        // The row holds the clan the asker belonged to when asking, so that clan's members are the
        // ones who may give.
        if (row->aid.clanId != m->clan) return S(ClanStt::DIFFERENT_CLAN);
        if (row->aid.userId == m->player) return S(ClanStt::OWNERS_AID);
        if (row->aid.approved) return S(ClanStt::AID_HAD_BEEN_APPROVED);
        if (Remaining(TimesOf(db, m->player).lastGive, kAidGiveCooldownSeconds, now) > 0) return S(ClanStt::TIME_INVALID);
        // The condition repeats the test above inside the statement, so a giver already recorded
        // is not overwritten.
        Stmt s(db, "UPDATE clan_aids SET approved = 1, aided_id = ?2, aided_name = ?3, aided_ms = ?4 WHERE id = ?1 AND approved = 0");
        s.Int(1, *id);
        s.Text(2, m->player);
        s.Text(3, m->name);
        s.Int(4, now * 1000);
        Done(db, s);
        // The giving cooldown starts only once all refusals are behind, so a failed attempt costs
        // the player no wait.
        SetTime(db, m->player, "last_give", now);
        AddToMember(db, m->player, kAidGivePoints, 0, now);
        response.point = kAidGivePoints;
        response.delayAcceptMs = kAidGiveCooldownSeconds * 1000;
        return Ok;
    });
}

// Needs no clan membership: the request is matched by its asker, so a player who has left the clan
// can still claim what was given.
ClaimClanAidResponse Claim(const ClaimClanAidRequest& request, const RequestContext& context) {
    const std::optional<int64_t> id = AidId(request.aidId);
    if (!id) return Refused<ClaimClanAidResponse>(S(ClanStt::INVALID_PARAM));
    return Answer<ClaimClanAidResponse>(context.store, [&](db::Connection& db, ClaimClanAidResponse& response) {
        const std::optional<Row> row = AidById(db, *id);
        // Someone else's request gets the same answer as a missing one, so the reply does not
        // reveal that it exists.
        if (!row || row->aid.userId != context.playerId) return S(ClanStt::INVALID_PARAM);
        if (row->claimed) return S(ClanStt::DONE_BEFORE);
        if (!row->aid.approved) return S(ClanStt::AID_NOT_APPROVED);
        Stmt s(db, "UPDATE clan_aids SET claimed = 1 WHERE id = ?1 AND claimed = 0");
        s.Int(1, *id);
        Done(db, s);
        // The item type comes from the stored row; the request supplies only the id.
        response.aidType = row->aid.aidType;
        return Ok;
    });
}

DeleteClanAidResponse Delete(const DeleteClanAidRequest& request, const RequestContext& context) {
    const std::optional<int64_t> id = AidId(request.aidId);
    if (!id) return Refused<DeleteClanAidResponse>(S(ClanStt::INVALID_PARAM));
    // The reply carries nothing but a status, so Refused wraps the transaction's result even when
    // that is Ok.
    return Refused<DeleteClanAidResponse>(Transaction(context.store, [&](db::Connection& db) {
        const std::optional<Row> row = AidById(db, *id);
        if (!row || row->aid.userId != context.playerId || row->claimed) return S(ClanStt::INVALID_PARAM);
        // A given item is the asker's to claim, not to throw away.
        if (row->aid.approved) return S(ClanStt::AID_HAD_BEEN_APPROVED);
        Stmt s(db, "DELETE FROM clan_aids WHERE id = ?1");
        s.Int(1, *id);
        Done(db, s);
        return Ok;
    }));
}

// Reports both waits by the same calculation Ask and Accept enforce, so a wait shown as 0 is one
// they no longer refuse for. A player with no row in clan_aid_times gets 0 for both.
ReadClanAidInfoResponse Info(const ReadClanAidInfoRequest&, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return AnswerRead<ReadClanAidInfoResponse>(context.store, [&](db::Connection& db, ReadClanAidInfoResponse& response) {
        int32_t status = Ok;
        const std::optional<Member> m = Caller(db, context, status);
        if (!m) return status;
        const Times t = TimesOf(db, m->player);
        response.delayAskMs = Remaining(t.lastAsk, kAidAskCooldownSeconds, now);
        response.delayAcceptMs = Remaining(t.lastGive, kAidGiveCooldownSeconds, now);
        return Ok;
    });
}

// A request of the caller's own clan, as the server has it now.
GetClanAidResponse Get(const GetClanAidRequest& request, const RequestContext& context) {
    const std::optional<int64_t> id = AidId(request.aidId);
    if (!id) return Refused<GetClanAidResponse>(S(ClanStt::INVALID_PARAM));
    return AnswerRead<GetClanAidResponse>(context.store, [&](db::Connection& db, GetClanAidResponse& response) {
        int32_t status = Ok;
        const std::optional<Member> m = Caller(db, context, status);
        if (!m) return status;
        const std::optional<Row> row = AidById(db, *id);
        // A missing request and one of another clan look alike: the status is Ok and data stays
        // unset, so the client must check data and not just the status. Claimed requests are still
        // returned.
        if (row && row->aid.clanId == m->clan) response.data = row->aid;
        return Ok;
    });
}

}  // namespace

// Ties each request code to its handler; a new handler is not reached by clients until it has an
// entry here, with the request and response types of its own signature.
void RegisterClanAidHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    table.Add(Endpoint::Clan, Op<AskClanAidRequest, AskClanAidResponse>(ClanRequestType::ASK_CLAN_AID, Ask));
    table.Add(Endpoint::Clan, Op<FetchSentClanAidRequest, FetchSentClanAidResponse>(ClanRequestType::FETCH_SENT_CLAN_AID, FetchSent));
    table.Add(Endpoint::Clan, Op<FetchClanAidRequest, FetchClanAidResponse>(ClanRequestType::FETCH_CLAN_AID, FetchClan));
    table.Add(Endpoint::Clan, Op<AcceptClanAidRequest, AcceptClanAidResponse>(ClanRequestType::ACCEPT_CLAN_AID, Accept));
    table.Add(Endpoint::Clan, Op<ClaimClanAidRequest, ClaimClanAidResponse>(ClanRequestType::CLAIM_CLAN_AID, Claim));
    table.Add(Endpoint::Clan, Op<DeleteClanAidRequest, DeleteClanAidResponse>(ClanRequestType::DELETE_CLAN_AID, Delete));
    table.Add(Endpoint::Clan, Op<ReadClanAidInfoRequest, ReadClanAidInfoResponse>(ClanRequestType::READ_CLAN_AID_INFO, Info));
    table.Add(Endpoint::Clan, Op<GetClanAidRequest, GetClanAidResponse>(ClanRequestType::GET_CLAN_AID, Get));
}

}  // namespace server::clans
