// Clan duels: a leader challenges another clan, that clan's leader accepts and the two clans have
// one match for a day, in which each member has a few duels against members of the other clan.
// Each duel's two players report it from their own side; the server pairs the two reports and
// settles the duel once: agreeing reports give the win to the one both name, disagreeing ones
// (both claim the win, or both the loss) settle as no result, and a report the other side never
// matches stands as it was sent once the wait is over. A settled duel pays its winner once, and a
// late report of a settled duel is recorded without reopening it.
#include "server/clans/ClanPvP.h"

#include <algorithm>
#include <string>
#include <vector>

#include "backend/messages/ClanPvPMessages.h"
#include "backend/messages/ClanStatus.h"
#include "server/backend/Dispatch.h"
#include "server/clans/ClanRoute.h"
#include "server/clans/ClanStore.h"
#include "server/clock/ServerClock.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::clans {

namespace {

using namespace Clan;
using backend::RequestContext;

// Runs a clan duel from challenge to settled result over three tables. Send puts a challenge into
// clan_pvp_reqs, and Approve turns it into a row of clan_pvp_matches that lasts kDuelMatchSeconds.
// During the match Begin checks that a member may fight, and StoreReport writes each report to
// clan_pvp_results and pairs it with the opponent's. No timer settles lone reports: SettleLone
// does it whenever Info, History or StoreReport runs. The columns settled and paired are separate
// on purpose, since a report settled alone stays unpaired until the other side's late report
// answers it.
constexpr int32_t Ok = 0;
int32_t S(ClanStt status) { return static_cast<int32_t>(status); }

// Third value of the outcome column beside 1 for a win and 0 for a loss. New rows are stored with
// outcome 0 as well, so the column means something only where settled is 1.
constexpr int kOutcomeVoid = -1;

std::string MatchIdText(int64_t id) { return kDuelMatchPrefix + std::to_string(id); }
// Reverses MatchIdText and gives nothing for any text that is not the prefix followed by 1 to 18
// digits. The limit of 18 matters for std::stoll, which throws when a number does not fit: the
// largest 18-digit number is below the 64-bit maximum of about 9.2e18, while some 19-digit ones
// are above it.
std::optional<int64_t> MatchIdOf(const std::string& text) {
    const std::string prefix = kDuelMatchPrefix;
    if (text.size() <= prefix.size() || text.size() > prefix.size() + 18 || text.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::string digits = text.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(digits);
}
// Request ids go out as bare numbers, so the check is the one of MatchIdOf without a prefix. A
// missing id counts as empty and is refused; a minus sign is no digit, so negative ids are refused
// too.
std::optional<int64_t> ReqIdOf(const Nullable<std::string>& text) {
    const std::string id = text.value_or("");
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(id);
}

struct MatchRow {
    int64_t id = 0;
    int64_t clanA = 0;
    int64_t clanB = 0;
    int64_t beginMs = 0;
    int64_t endMs = 0;
    // Expects one of the match's two clans; for any other id it would answer clanA.
    int64_t Other(int64_t clan) const { return clan == clanA ? clanB : clanA; }
};

// The clan's newest match that has not ended `graceSeconds` before now.
std::optional<MatchRow> MatchOf(db::Connection& db, int64_t clan, int64_t nowSeconds, int64_t graceSeconds = 0) {
    Stmt s(db,
           "SELECT id, clan_a, clan_b, begin_ms, end_ms FROM clan_pvp_matches WHERE (clan_a = ?1 OR clan_b = ?1)"
           " AND end_ms > ?2 ORDER BY id DESC LIMIT 1");
    s.Int(1, clan);
    // Times are stored in milliseconds, hence the factor. A grace moves the limit back: with 600
    // seconds of it, a match that ended 599 seconds ago is still found and one that ended 600
    // seconds ago is not.
    s.Int(2, (nowSeconds - graceSeconds) * 1000);
    if (s.Step() != db::kRow) return std::nullopt;
    // Filled by position, so the SELECT's columns and MatchRow's fields must keep the same order.
    return MatchRow{s.ColumnInt(0), s.ColumnInt(1), s.ColumnInt(2), s.ColumnInt(3), s.ColumnInt(4)};
}

// Describes the match from the side of `clan`, so the two clans get different opponents for the
// same row. If the other clan can no longer be found, its id and the times are still sent and its
// name and pictures stay unset.
ClanPvPMatch ToMatch(db::Connection& db, const MatchRow& row, int64_t clan) {
    ClanPvPMatch match;
    match.matchId = MatchIdText(row.id);
    match.opClanId = static_cast<int32_t>(row.Other(clan));
    if (const std::optional<ClanInfo> op = ClanById(db, row.Other(clan))) {
        match.opClanName = op->name;
        match.opClanAvatar = op->avatar;
        match.opClanFlag = op->flag;
        match.opClanAvatarVip = op->avatarVip;
        match.opClanAvatarBorder = op->avatarBorder;
    }
    match.beginTime = row.beginMs;
    match.endTime = row.endMs;
    return match;
}

// Each report the player stored in the match uses up one turn, whatever came of it. The opponent's
// report of the same duel counts against the opponent only.
int TurnsLeft(db::Connection& db, int64_t match, const std::string& player) {
    Stmt s(db, "SELECT COUNT(*) FROM clan_pvp_results WHERE match_id = ?1 AND player_id = ?2");
    s.Int(1, match);
    s.Text(2, player);
    return std::max(0, kDuelTurns - static_cast<int>(Scalar(db, s)));
}

// The outcome of Require: member may be read only while refusal is Ok, which is why the handlers
// test refusal first.
struct Caller {
    std::optional<Member> member;
    int32_t refusal = Ok;
};
// Looks the membership up anew on each call, so a member who has left the clan or lost the
// leader's role is refused at the next request.
Caller Require(db::Connection& db, const std::string& player, bool leader) {
    Caller c{MemberOf(db, player), Ok};
    if (!c.member) c.refusal = S(ClanStt::USER_NOT_JOIN_CLAN);
    else if (leader && c.member->role != static_cast<int>(MemberType::LEADER)) c.refusal = S(ClanStt::FORBIDDEN_ACCESS);
    return c;
}

// Pays the clan and the member the same points. Nothing here remembers an earlier payment, so
// callers must call it only at the moment a duel goes from unsettled to settled.
void PayWin(db::Connection& db, const std::string& player, int64_t clan, int64_t nowSeconds) {
    AddToClan(db, clan, kDuelWinPoints, 0, 0);
    AddToMember(db, player, kDuelWinPoints, 0, nowSeconds);
}

// Pass 0 as `paired` for a report that settles alone. StoreReport looks for paired = 0, so this
// keeps the row open to a late answer.
void SetSettled(db::Connection& db, int64_t id, int64_t paired, int outcome) {
    Stmt s(db, "UPDATE clan_pvp_results SET settled = 1, paired = ?2, outcome = ?3 WHERE id = ?1");
    s.Int(1, id);
    s.Int(2, paired);
    s.Int(3, outcome);
    Done(db, s);
}

// Lone reports whose wait is over stand as they were sent.
void SettleLone(db::Connection& db, int64_t nowSeconds) {
    struct Lone {
        int64_t id;
        std::string player;
        int64_t clan;
        bool win;
    };
    // The due rows are gathered first and changed afterwards, so the SELECT is not still running
    // over the table whose settled column is being updated.
    std::vector<Lone> due;
    {
        Stmt s(db, "SELECT id, player_id, clan_id, win FROM clan_pvp_results WHERE settled = 0 AND at_ms <= ?1");
        // A report is due as soon as its age reaches kDuelReportWaitSeconds. The query covers all
        // matches, not just the caller's, so any clan's request settles everybody's overdue
        // reports.
        s.Int(1, (nowSeconds - kDuelReportWaitSeconds) * 1000);
        while (s.Step() == db::kRow) due.push_back({s.ColumnInt(0), s.ColumnText(1).value_or(""), s.ColumnInt(2), s.ColumnInt(3) != 0});
    }
    for (const Lone& r : due) {
        // Settled before it is paid, and the query above takes only unsettled rows, so a later
        // call does not find the report again and pay it twice.
        SetSettled(db, r.id, 0, r.win ? 1 : 0);
        if (r.win) PayWin(db, r.player, r.clan, nowSeconds);
    }
}

// Records the caller's report and settles the duel when the other side's report is in.
int32_t StoreReport(db::Connection& db, const Member& me, const ClanPvPHistory& data, int64_t now) {
    const std::optional<int64_t> matchId = MatchIdOf(data.matchId.value_or(""));
    if (!matchId) return S(ClanStt::INVALID_PARAM);
    // The grace lets a duel fought in the match's last minutes be reported after its end. MatchOf
    // gives the clan's newest match only, so a report that names an earlier one is refused once a
    // newer match exists.
    const std::optional<MatchRow> match = MatchOf(db, me.clan, now, kDuelResultGraceSeconds);
    if (!match || match->id != *matchId) return S(ClanStt::TIME_INVALID);
    const std::optional<Member> op = MemberOf(db, data.opUserId.value_or(""));
    // The opponent must be in the other clan of this match right now, which also rules out naming
    // oneself or a clan mate.
    if (!op || op->clan != match->Other(me.clan)) return S(ClanStt::INVALID_PARAM);
    // Checked before the insert, because the new row itself is counted as a turn.
    if (TurnsLeft(db, match->id, me.player) < 1) return S(ClanStt::REACHED_LIMIT);
    // Must come before the pairing. If the opponent's report has outlived its wait, it is settled
    // and paid here first, and the lookup below then sees it as settled; otherwise it could be
    // settled as a fresh pair although its time was over.
    SettleLone(db, now);

    Stmt insert(db,
                "INSERT INTO clan_pvp_results (match_id, player_id, clan_id, op_player_id, op_clan_id, name, op_name, win,"
                " at_ms, paired, settled, outcome) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0, 0, 0) RETURNING id");
    insert.Int(1, match->id);
    insert.Text(2, me.player);
    insert.Int(3, me.clan);
    insert.Text(4, op->player);
    insert.Int(5, op->clan);
    insert.Text(6, me.name);
    insert.Text(7, op->name);
    insert.Int(8, data.win ? 1 : 0);
    insert.Int(9, now * 1000);
    // The row goes in unsettled and unpaired. If no counterpart turns up, that is already the
    // state in which SettleLone will find it later.
    const int64_t mine = InsertedId(db, insert);

    // The other side's oldest report of a duel against the caller that no report of the caller
    // answers yet.
    Stmt other(db,
               "SELECT id, win, settled, outcome FROM clan_pvp_results WHERE match_id = ?1 AND player_id = ?2"
               " AND op_player_id = ?3 AND paired = 0 ORDER BY id LIMIT 1");
    // Two players may meet more than once, and reports carry no duel number, so they pair in the
    // order they came. If the opponent has sent reports 11 and 12, the caller's first report takes
    // 11, which then has a paired id, and the second takes 12.
    other.Int(1, match->id);
    other.Text(2, op->player);
    other.Text(3, me.player);
    // The caller is first to report this duel, so the result stays open until the other side
    // answers or the wait runs out.
    if (other.Step() != db::kRow) return Ok;
    const int64_t theirs = other.ColumnInt(0);
    const bool theyWon = other.ColumnInt(1) != 0;
    const bool theirsSettled = other.ColumnInt(2) != 0;
    const int theirOutcome = static_cast<int>(other.ColumnInt(3));
    if (theirsSettled) {
        // Settled alone already (and paid if it stood as a win): this late report follows it.
        const int outcome = theirOutcome == kOutcomeVoid ? kOutcomeVoid : 1 - theirOutcome;
        // The late report takes the opposite of the standing result, even if it claims something
        // else: against a lone report settled as a win (1) it gets 1 - 1 = 0, a loss. There is no
        // PayWin on this path.
        SetSettled(db, mine, theirs, outcome);
        // Only paired changes, so the settled result of the other row stays as it is. Without the
        // link the row would still look unanswered and the caller's next report would be paired
        // with it again.
        Stmt link(db, "UPDATE clan_pvp_results SET paired = ?2 WHERE id = ?1");
        link.Int(1, theirs);
        link.Int(2, mine);
        Done(db, link);
        return Ok;
    }
    // The reports agree when exactly one of them claims the win. Both rows are then settled with
    // opposite outcomes and each holds the other's id.
    if (theyWon != data.win) {
        SetSettled(db, mine, theirs, data.win ? 1 : 0);
        SetSettled(db, theirs, mine, theyWon ? 1 : 0);
        // Exactly one side is paid, and only here, as both rows were unsettled until now.
        if (data.win) PayWin(db, me.player, me.clan, now);
        else PayWin(db, op->player, op->clan, now);
    } else {
        // Both claimed the win or both the loss, so neither side is paid. Both rows still count as
        // a used turn.
        SetSettled(db, mine, theirs, kOutcomeVoid);
        SetSettled(db, theirs, mine, kOutcomeVoid);
    }
    return Ok;
}

constexpr const char* kReqColumns =
    "SELECT r.id, r.clan_id, r.to_clan_id, r.at_ms, r.status FROM clan_pvp_reqs r";

// Gives one page of challenges, newest first, and sets `total` to the count of all that match,
// whatever the page. `where` becomes part of the SQL text, so it must be a fixed condition from
// the code that uses alias r and ?1 for the clan; values from a request are bound and never joined
// into the text.
std::vector<ClanPvPReq> Reqs(db::Connection& db, const char* where, int64_t clan, int skip, int limit, int32_t& total) {
    std::vector<ClanPvPReq> records;
    {
        Stmt count(db, (std::string("SELECT COUNT(*) FROM clan_pvp_reqs r WHERE ") + where).c_str());
        count.Int(1, clan);
        total = static_cast<int32_t>(Scalar(db, count));
    }
    Stmt s(db, (std::string(kReqColumns) + " WHERE " + where + " ORDER BY r.id DESC LIMIT ?2 OFFSET ?3").c_str());
    s.Int(1, clan);
    // A page holds at most 10 challenges, whatever limit the device asks for. A negative skip is
    // read as 0 in the next line.
    s.Int(2, std::min(PageLimit(limit), 10));
    s.Int(3, std::max(0, skip));
    while (s.Step() == db::kRow) {
        ClanPvPReq r;
        r.reqId = std::to_string(s.ColumnInt(0));
        r.clanId = static_cast<int32_t>(s.ColumnInt(1));
        r.toClanId = static_cast<int32_t>(s.ColumnInt(2));
        r.time = s.ColumnInt(3);
        r.status = static_cast<JoinClanReqStatus>(s.ColumnInt(4));
        records.push_back(r);
    }
    // Names and pictures are looked up now and not stored with the challenge, so the list shows
    // the clans as they are today. A clan that is not found leaves its fields unset.
    for (ClanPvPReq& r : records) {
        if (const std::optional<ClanInfo> from = ClanById(db, r.clanId)) {
            r.clanName = from->name;
            r.clanAvatar = from->avatar;
            r.clanFlag = from->flag;
            r.clanAvatarVip = from->avatarVip;
            r.clanAvatarBorder = from->avatarBorder;
        }
        if (const std::optional<ClanInfo> to = ClanById(db, r.toClanId)) {
            r.toClanName = to->name;
            r.toClanAvatar = to->avatar;
            r.toClanFlag = to->flag;
            r.toClanAvatarVip = to->avatarVip;
            r.toClanAvatarBorder = to->avatarBorder;
        }
    }
    return records;
}

// Only a leader may challenge. The checks run from the cheapest to the counts of earlier
// challenges, and nothing is written unless all of them pass.
SendClanPvPResponse Send(const SendClanPvPRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return Answer<SendClanPvPResponse>(context.store, [&](db::Connection& db, SendClanPvPResponse&) {
        const Caller c = Require(db, context.playerId, true);
        if (c.refusal != Ok) return c.refusal;
        if (request.opClanId == c.member->clan) return S(ClanStt::INVALID_PARAM);
        if (!ClanById(db, request.opClanId)) return S(ClanStt::CLAN_NOT_EXIST);
        // Asked without a grace, so a match blocks a new challenge only until its end, even while
        // its last duels can still be reported.
        if (MatchOf(db, c.member->clan, now)) return S(ClanStt::CLAN_HAD_OTHER_PVP_MATCH);
        if (MatchOf(db, request.opClanId, now)) return S(ClanStt::OP_CLAN_HAD_OTHER_PVP_MATCH);
        // Status 0 marks a challenge still waiting for an answer. A rejected one has status 1 and
        // does not stand in the way of asking the same clan again.
        Stmt same(db, "SELECT COUNT(*) FROM clan_pvp_reqs WHERE clan_id = ?1 AND to_clan_id = ?2 AND status = 0");
        same.Int(1, c.member->clan);
        same.Int(2, request.opClanId);
        if (Scalar(db, same) > 0) return S(ClanStt::REQUEST_HAD_SENT_RECENTLY);
        Stmt sent(db, "SELECT COUNT(*) FROM clan_pvp_reqs WHERE clan_id = ?1 AND status = 0");
        sent.Int(1, c.member->clan);
        // Only waiting challenges count, so cancelling one or getting an answer makes room for
        // another.
        if (Scalar(db, sent) >= kMaxSentDuelChallenges) return S(ClanStt::REACHED_MAX_CLAN_REQUEST);
        Stmt insert(db, "INSERT INTO clan_pvp_reqs (clan_id, to_clan_id, at_ms, status) VALUES (?1, ?2, ?3, 0)");
        insert.Int(1, c.member->clan);
        insert.Int(2, request.opClanId);
        insert.Int(3, now * 1000);
        Done(db, insert);
        return Ok;
    });
}

FetchReceivedClanPvPResponse FetchReceived(const FetchReceivedClanPvPRequest& request, const RequestContext& context) {
    return AnswerRead<FetchReceivedClanPvPResponse>(context.store, [&](db::Connection& db, FetchReceivedClanPvPResponse& response) {
        const Caller c = Require(db, context.playerId, false);
        if (c.refusal != Ok) return c.refusal;
        // The receiving clan sees only what it can still answer, whereas FetchSent has no status
        // condition and so also shows the sender its rejected challenges.
        response.records = Reqs(db, "r.to_clan_id = ?1 AND r.status = 0", c.member->clan, request.skip, request.limit, response.total);
        return Ok;
    });
}

FetchSentClanPvPResponse FetchSent(const FetchSentClanPvPRequest& request, const RequestContext& context) {
    return AnswerRead<FetchSentClanPvPResponse>(context.store, [&](db::Connection& db, FetchSentClanPvPResponse& response) {
        const Caller c = Require(db, context.playerId, false);
        if (c.refusal != Ok) return c.refusal;
        response.records = Reqs(db, "r.clan_id = ?1", c.member->clan, request.skip, request.limit, response.total);
        return Ok;
    });
}

CancelSentClanPvPResponse Cancel(const CancelSentClanPvPRequest& request, const RequestContext& context) {
    const std::optional<int64_t> id = ReqIdOf(request.reqId);
    if (!id) return Refused<CancelSentClanPvPResponse>(S(ClanStt::INVALID_PARAM));
    return Answer<CancelSentClanPvPResponse>(context.store, [&](db::Connection& db, CancelSentClanPvPResponse&) {
        const Caller c = Require(db, context.playerId, true);
        if (c.refusal != Ok) return c.refusal;
        // The clan in the condition keeps a leader from deleting another clan's challenge: a
        // foreign or unknown id deletes no row and is answered with INVALID_PARAM.
        Stmt s(db, "DELETE FROM clan_pvp_reqs WHERE id = ?1 AND clan_id = ?2");
        s.Int(1, *id);
        s.Int(2, c.member->clan);
        Done(db, s);
        return db.Changes() == 1 ? Ok : S(ClanStt::INVALID_PARAM);
    });
}

ApproveClanPvPResponse Approve(const ApproveClanPvPRequest& request, const RequestContext& context) {
    const std::optional<int64_t> id = ReqIdOf(request.reqId);
    if (!id) return Refused<ApproveClanPvPResponse>(S(ClanStt::INVALID_PARAM));
    const int64_t now = context.clock.NowUnixSeconds();
    return Answer<ApproveClanPvPResponse>(context.store, [&](db::Connection& db, ApproveClanPvPResponse& response) {
        const Caller c = Require(db, context.playerId, true);
        if (c.refusal != Ok) return c.refusal;
        Stmt req(db, "SELECT clan_id FROM clan_pvp_reqs WHERE id = ?1 AND to_clan_id = ?2 AND status = 0");
        req.Int(1, *id);
        req.Int(2, c.member->clan);
        // Covers an unknown id, a challenge to another clan and one already answered, all with the
        // same status.
        if (req.Step() != db::kRow) return S(ClanStt::INVALID_PARAM);
        const int64_t challenger = req.ColumnInt(0);
        // Handled before the match checks, so a leader can turn a challenge down even while a
        // match is running. The row is kept with status 1 for the sender to see.
        if (!request.accept) {
            Stmt reject(db, "UPDATE clan_pvp_reqs SET status = 1 WHERE id = ?1");
            reject.Int(1, *id);
            Done(db, reject);
            return Ok;
        }
        // Both clans are checked again, since either may have begun another match after the
        // challenge was sent. The challenge stays waiting in that case and can be accepted later.
        if (MatchOf(db, c.member->clan, now)) return S(ClanStt::CLAN_HAD_OTHER_PVP_MATCH);
        if (MatchOf(db, challenger, now)) return S(ClanStt::OP_CLAN_HAD_OTHER_PVP_MATCH);
        // An accepted challenge is removed and the match row takes its place, so it cannot be
        // accepted a second time.
        Stmt drop(db, "DELETE FROM clan_pvp_reqs WHERE id = ?1");
        drop.Int(1, *id);
        Done(db, drop);
        Stmt insert(db, "INSERT INTO clan_pvp_matches (clan_a, clan_b, begin_ms, end_ms) VALUES (?1, ?2, ?3, ?4)");
        insert.Int(1, challenger);
        insert.Int(2, c.member->clan);
        insert.Int(3, now * 1000);
        insert.Int(4, (now + kDuelMatchSeconds) * 1000);
        Done(db, insert);
        // Read back to learn the id the database gave the match, which the answer needs for its
        // matchId.
        const std::optional<MatchRow> match = MatchOf(db, c.member->clan, now);
        if (!match) return S(ClanStt::ERROR);
        response.match = ToMatch(db, *match, c.member->clan);
        // Nobody has reported in a match this new, so the full number of turns is right without a
        // count.
        response.remain = kDuelTurns;
        return Ok;
    });
}

ReadClanPvPInfoResponse Info(const ReadClanPvPInfoRequest&, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return Answer<ReadClanPvPInfoResponse>(context.store, [&](db::Connection& db, ReadClanPvPInfoResponse& response) {
        const Caller c = Require(db, context.playerId, false);
        if (c.refusal != Ok) return c.refusal;
        // Settling writes and pays, so this request changes data although it only asks for
        // information.
        SettleLone(db, now);
        const std::optional<MatchRow> match = MatchOf(db, c.member->clan, now);
        // Having no match is a normal answer and not a refusal: the status is Ok and `match` stays
        // unset.
        if (!match) return Ok;
        response.match = ToMatch(db, *match, c.member->clan);
        response.remain = TurnsLeft(db, match->id, c.member->player);
        return Ok;
    });
}

// Only tells the device whether a duel may start now. Nothing is stored and no turn is taken; the
// turn is used when the report arrives, so StoreReport checks the turns again.
BeginClanPvPMatchResponse Begin(const BeginClanPvPMatchRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return AnswerRead<BeginClanPvPMatchResponse>(context.store, [&](db::Connection& db, BeginClanPvPMatchResponse&) {
        const Caller c = Require(db, context.playerId, false);
        if (c.refusal != Ok) return c.refusal;
        const std::optional<MatchRow> match = MatchOf(db, c.member->clan, now);
        if (!match || MatchIdText(match->id) != request.matchId.value_or("")) return S(ClanStt::TIME_INVALID);
        return TurnsLeft(db, match->id, c.member->player) > 0 ? Ok : S(ClanStt::REACHED_LIMIT);
    });
}

// Checks what needs no database first: there must be a record, and a reporter named in it must be
// the caller. A record without a reporter is accepted as the caller's own.
StoreClanPvPHistoryResponse Store_(const StoreClanPvPHistoryRequest& request, const RequestContext& context) {
    if (!request.data) return Refused<StoreClanPvPHistoryResponse>(S(ClanStt::INVALID_PARAM));
    // The record names its reporter; it may only be the caller.
    const std::string reporter = request.data->userId.value_or("");
    if (!reporter.empty() && reporter != context.playerId) return Refused<StoreClanPvPHistoryResponse>(S(ClanStt::FORBIDDEN_ACCESS));
    const int64_t now = context.clock.NowUnixSeconds();
    return Answer<StoreClanPvPHistoryResponse>(context.store, [&](db::Connection& db, StoreClanPvPHistoryResponse&) {
        const Caller c = Require(db, context.playerId, false);
        if (c.refusal != Ok) return c.refusal;
        return StoreReport(db, *c.member, *request.data, now);
    });
}

// The match's duels of the caller's clan as the server settled them, newest first.
ReadClanPvPHistoryResponse History(const ReadClanPvPHistoryRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return Answer<ReadClanPvPHistoryResponse>(context.store, [&](db::Connection& db, ReadClanPvPHistoryResponse& response) {
        const Caller c = Require(db, context.playerId, false);
        if (c.refusal != Ok) return c.refusal;
        // 0 stands for the caller's own clan; any other clan's history is refused.
        if (request.clanId != 0 && request.clanId != c.member->clan) return S(ClanStt::DIFFERENT_CLAN);
        const std::optional<int64_t> matchId = MatchIdOf(request.matchId.value_or(""));
        if (!matchId) return S(ClanStt::INVALID_PARAM);
        // Done before the rows are read, so that reports whose wait is over already appear with
        // their final result.
        SettleLone(db, now);
        // The clan is part of both queries, so naming a match the clan had no part in gives a
        // total of 0 and an empty list.
        Stmt count(db, "SELECT COUNT(*) FROM clan_pvp_results WHERE match_id = ?1 AND clan_id = ?2");
        count.Int(1, *matchId);
        count.Int(2, c.member->clan);
        response.total = static_cast<int32_t>(Scalar(db, count));
        Stmt s(db,
               "SELECT player_id, op_player_id, clan_id, op_clan_id, name, op_name, win, settled, outcome, at_ms"
               " FROM clan_pvp_results WHERE match_id = ?1 AND clan_id = ?2 ORDER BY id DESC LIMIT ?3 OFFSET ?4");
        s.Int(1, *matchId);
        s.Int(2, c.member->clan);
        s.Int(3, std::min(PageLimit(request.limit), 10));
        s.Int(4, std::max(0, request.skip));
        while (s.Step() == db::kRow) {
            ClanPvPHistory h;
            h.matchId = MatchIdText(*matchId);
            h.userId = s.ColumnText(0);
            h.opUserId = s.ColumnText(1);
            h.clanId = static_cast<int32_t>(s.ColumnInt(2));
            h.opClanId = static_cast<int32_t>(s.ColumnInt(3));
            h.name = s.ColumnText(4);
            h.opName = s.ColumnText(5);
            // A settled row shows the server's outcome and an open one what its reporter claimed.
            // The message has only win or not, so a duel without a result (-1) reads as not won,
            // just like a loss.
            h.win = s.ColumnInt(7) != 0 ? s.ColumnInt(8) == 1 : s.ColumnInt(6) != 0;
            h.timestamp = s.ColumnInt(9);
            response.records.push_back(h);
        }
        return Ok;
    });
}

}  // namespace

// Lets code outside this file ask for a clan's running match, seen from that clan's side. It
// applies no grace and settles nothing, so it only reads.
std::optional<ClanPvPMatch> CurrentDuelMatch(db::Connection& db, int64_t clan, int64_t nowSeconds) {
    const std::optional<MatchRow> match = MatchOf(db, clan, nowSeconds);
    if (!match) return std::nullopt;
    return ToMatch(db, *match, clan);
}

// Each entry binds a request type to its handler together with the message types it takes and
// gives, and the three must belong to the same request.
void RegisterClanPvPHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    table.Add(Endpoint::Clan, Op<SendClanPvPRequest, SendClanPvPResponse>(ClanRequestType::SEND_CLAN_PVP, Send));
    table.Add(Endpoint::Clan, Op<FetchReceivedClanPvPRequest, FetchReceivedClanPvPResponse>(ClanRequestType::FETCH_RECEIVED_CLAN_PVP, FetchReceived));
    table.Add(Endpoint::Clan, Op<FetchSentClanPvPRequest, FetchSentClanPvPResponse>(ClanRequestType::FETCH_SENT_CLAN_PVP, FetchSent));
    table.Add(Endpoint::Clan, Op<CancelSentClanPvPRequest, CancelSentClanPvPResponse>(ClanRequestType::CANCEL_SENT_CLAN_PVP, Cancel));
    table.Add(Endpoint::Clan, Op<ApproveClanPvPRequest, ApproveClanPvPResponse>(ClanRequestType::APPROVE_CLAN_PVP, Approve));
    table.Add(Endpoint::Clan, Op<ReadClanPvPInfoRequest, ReadClanPvPInfoResponse>(ClanRequestType::READ_CLAN_PVP_INFO, Info));
    table.Add(Endpoint::Clan, Op<BeginClanPvPMatchRequest, BeginClanPvPMatchResponse>(ClanRequestType::BEGIN_CLAN_PVP_MATCH, Begin));
    table.Add(Endpoint::Clan, Op<StoreClanPvPHistoryRequest, StoreClanPvPHistoryResponse>(ClanRequestType::STORE_CLAN_PVP_HISTORY, Store_));
    table.Add(Endpoint::Clan, Op<ReadClanPvPHistoryRequest, ReadClanPvPHistoryResponse>(ClanRequestType::READ_CLAN_PVP_HISTORY, History));
}

}  // namespace server::clans
