// The clan boss: one boss per clan and day, open for a window that starts at the clan's hour.
// The server keeps the boss's hit points per part, each member's fights and score, and takes a
// fight's damage only from a member who joined a fight inside the window, only for the current
// boss, at most the cap per fight and never more than a part has left, so two members hitting at
// once both count and the boss dies once.

#include <algorithm>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backend/messages/ClanBossMessages.h"
#include "backend/messages/ClanStatus.h"
#include "server/backend/Dispatch.h"
#include "server/clans/ClanBoss.h"
#include "server/clans/ClanRoute.h"
#include "server/clans/ClanStore.h"
#include "server/clock/ServerClock.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::clans {

namespace {

using namespace Clan;
using backend::RequestContext;

// Answers a member's requests about the clan boss. The handlers work inside an AnswerMember
// callback that hands them the database and the caller's Member and takes back a status code. They
// share two tables: clan_bosses with a row per clan, and clan_boss_fighters with a row per player
// and day. CurrentBoss has to run before a handler uses the boss, because it makes or renews the
// row that Damage and Modify then only update. Join opens a fight in the fighter's row and the
// next accepted Damage closes it, so one join is good for one damage report at most.
constexpr int32_t Ok = 0;
int32_t S(ClanStt status) { return static_cast<int32_t>(status); }

std::string Text(const Nullable<std::string>& value) { return value.value_or(""); }

// The hit points live in one text column, such as "500000,0,250000". Only the order ties a number
// to its part, so it must stay the order of kBossStartHp.
std::string JoinHp(const std::vector<int64_t>& hp) {
    std::string text;
    for (size_t i = 0; i < hp.size(); ++i) text += (i ? "," : "") + std::to_string(hp[i]);
    return text;
}

// Reverses JoinHp. Empty pieces are skipped, so an empty text gives an empty list; CurrentBoss
// checks the count before it uses the result. std::stoll throws on a piece that is no number, so
// the column must hold nothing but what JoinHp writes.
std::vector<int64_t> SplitHp(const std::string& text) {
    std::vector<int64_t> hp;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        if (!part.empty()) hp.push_back(std::stoll(part));
    }
    return hp;
}

struct Window {
    int64_t begin = 0;  // Unix seconds
    int64_t end = 0;
    bool open = false;
};

// The window that is open now, or else today's (which may be over or still to come).
Window WindowAt(int hourUtc, int64_t now) {
    Window w;
    // The integer division drops the time of day and leaves midnight UTC. For now = 90000 and hour
    // 12 this gives 86400 + 43200 = 129600.
    w.begin = (now / 86400) * 86400 + hourUtc * 3600;
    w.end = w.begin + kBossWindowSeconds;
    // With hour 22 today's window ends at 02:00 tomorrow. At 01:00 yesterday's is still running,
    // since 01:00 is before 02:00, today's end less a day, so both ends move back a day. At 03:00
    // nothing moves and today's window is still to come.
    if (now < w.begin && now < w.end - 86400) {  // yesterday's window runs past midnight
        w.begin -= 86400;
        w.end -= 86400;
    }
    // The begin belongs to the window and the end does not: one from 12:00 to 16:00 is closed at
    // 16:00:00 sharp.
    w.open = now >= w.begin && now < w.end;
    return w;
}

// One clan's boss as the handlers see it. currHp has as many entries as kBossStartHp; CurrentBoss
// sees to that and Damage relies on it when it indexes by part.
struct Boss {
    int64_t clan = 0;
    int hour = kBossDefaultHourUtc;
    int64_t day = 0;  // the day its window opens on
    std::vector<int64_t> currHp;
    Window window;
    // The day is part of the id, so a report that names an earlier day's boss no longer matches in
    // Damage. Clan 42 on day 20000 has the id "42-20000".
    std::string Id() const { return std::to_string(clan) + "-" + std::to_string(day); }
};

// The clan's boss as of now: made on first use, renewed with full hit points for each new day.
Boss CurrentBoss(db::Connection& db, int64_t clan, int64_t now) {
    Boss boss;
    boss.clan = clan;
    std::optional<int64_t> storedDay;
    std::string storedHp;
    {
        // The inner block ends this statement before the same row is written further down. Without
        // a row the default hour stays and storedDay stays empty, which leads to the insert.
        Stmt s(db, "SELECT hour, day, curr_hp FROM clan_bosses WHERE clan_id = ?1");
        s.Int(1, clan);
        if (s.Step() == db::kRow) {
            boss.hour = static_cast<int>(s.ColumnInt(0));
            storedDay = s.ColumnInt(1);
            storedHp = s.ColumnText(2).value_or("");
        }
    }
    boss.window = WindowAt(boss.hour, now);
    // Taken from the window's begin and not from now, so a window that runs past midnight keeps
    // one boss: with hour 22, 23:00 and 01:00 the next morning give the same day.
    boss.day = boss.window.begin / 86400;
    const std::vector<int64_t> start(kBossStartHp.begin(), kBossStartHp.end());
    if (storedDay && *storedDay == boss.day) {
        boss.currHp = SplitHp(storedHp);
        // A stored list with another number of parts than kBossStartHp, say after that table was
        // changed, counts as full hit points. Nothing is written here; the row follows with the
        // next accepted Damage.
        if (boss.currHp.size() != start.size()) boss.currHp = start;
        return boss;
    }
    boss.currHp = start;
    // On conflict the hour is left alone, as it is the member's setting and not the day's. Setting
    // defeated_at back to 0 lets Damage record the new boss's defeat.
    Stmt w(db,
           "INSERT INTO clan_bosses (clan_id, hour, day, curr_hp, defeated_at) VALUES (?1, ?2, ?3, ?4, 0)"
           " ON CONFLICT (clan_id) DO UPDATE SET day = ?3, curr_hp = ?4, defeated_at = 0");
    w.Int(1, clan);
    w.Int(2, boss.hour);
    w.Int(3, boss.day);
    w.Text(4, JoinHp(boss.currHp));
    Done(db, w);
    return boss;
}

ClanBossInfo ToInfo(const Boss& boss) {
    ClanBossInfo info;
    info.bossId = boss.Id();
    info.clanId = static_cast<int32_t>(boss.clan);
    // The server counts in seconds, the message in milliseconds.
    info.beginTime = boss.window.begin * 1000;
    info.endTime = boss.window.end * 1000;
    info.startHp.assign(kBossStartHp.begin(), kBossStartHp.end());
    info.currHp = boss.currHp;
    return info;
}

struct Fighter {
    int64_t score = 0;
    int fights = 0;
    bool openFight = false;
    int64_t joinedAt = 0;
};

// A player without a row for the day gets Fighter's defaults: no fights, so Join has room, and no
// open fight, so Damage refuses.
Fighter FighterOf(db::Connection& db, const std::string& player, int64_t day) {
    Fighter f;
    Stmt s(db, "SELECT score, fights, open_fight, joined_at FROM clan_boss_fighters WHERE player_id = ?1 AND day = ?2");
    s.Text(1, player);
    s.Int(2, day);
    if (s.Step() == db::kRow) {
        f.score = s.ColumnInt(0);
        f.fights = static_cast<int>(s.ColumnInt(1));
        f.openFight = s.ColumnInt(2) != 0;
        f.joinedAt = s.ColumnInt(3);
    }
    return f;
}

// Who fought today's boss, best score first.
std::vector<TopClanBossRecord> Fighters(db::Connection& db, int64_t clan, int64_t day, int64_t activeSince) {
    Stmt s(db,
           "SELECT player_id, name, score FROM clan_boss_fighters WHERE clan_id = ?1 AND day = ?2"
           " AND (?3 = 0 OR (open_fight = 1 AND joined_at >= ?3)) ORDER BY score DESC, player_id LIMIT 50");
    s.Int(1, clan);
    s.Int(2, day);
    // 0 lifts the filter and lists the whole day, as Top needs; a time keeps only those whose
    // fight is still open and was joined at or after it. Ties in score go by player id, so the
    // order is stable between calls.
    s.Int(3, activeSince);
    std::vector<TopClanBossRecord> records;
    while (s.Step() == db::kRow) {
        TopClanBossRecord r;
        r.userId = s.ColumnText(0);
        r.name = s.ColumnText(1);
        r.clanId = static_cast<int32_t>(clan);
        r.score = s.ColumnInt(2);
        records.push_back(std::move(r));
    }
    return records;
}

// Works for any response that has boss, record and remainFree. It reads the fighter's row afresh,
// so Damage must call it after its own update or the answer would show the old score.
template <class Response>
void FillConfig(Response& response, db::Connection& db, const Boss& boss, const Member& member) {
    response.boss = ToInfo(boss);
    const Fighter f = FighterOf(db, member.player, boss.day);
    TopClanBossRecord record;
    record.userId = member.player;
    record.name = member.name;
    record.clanId = static_cast<int32_t>(boss.clan);
    record.score = f.score;
    response.record = record;
    // fights counts paid fights too and can pass the free ones: 2 fights leave 1, while 5 would
    // give -2 and are shown as 0.
    response.remainFree = std::max(0, kBossFreeFights - f.fights);
}

ReadClanBossConfigResponse ReadConfig(const ReadClanBossConfigRequest&, const RequestContext& context) {
    return AnswerMember<ReadClanBossConfigResponse>(context.store, context.playerId, [&](db::Connection& db, ReadClanBossConfigResponse& response, const Member& member) {
        const Member* m = &member;
        // Even this read can write, because CurrentBoss may insert or renew the row.
        FillConfig(response, db, CurrentBoss(db, m->clan, context.clock.NowUnixSeconds()), *m);
        return Ok;
    });
}

// A fight is counted when it is joined and not when its damage arrives, so an abandoned one still
// uses up one of the day's kBossMaxFights. The refusals all come before the write and cost
// nothing.
JoinClanBossResponse Join(const JoinClanBossRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return AnswerMember<JoinClanBossResponse>(context.store, context.playerId, [&](db::Connection& db, JoinClanBossResponse& response, const Member& member) {
        const Member* m = &member;
        if (request.clanId != m->clan) return S(ClanStt::DIFFERENT_CLAN);
        const Boss boss = CurrentBoss(db, m->clan, now);
        if (!boss.window.open) return S(ClanStt::NOT_IN_BOSS_TIME);
        // The int64_t{0} start makes the sum run in 64 bits; a plain 0 would add in int.
        if (std::accumulate(boss.currHp.begin(), boss.currHp.end(), int64_t{0}) < 1) return S(ClanStt::DONE_BEFORE);
        const Fighter f = FighterOf(db, m->player, boss.day);
        if (f.fights >= kBossMaxFights) return S(ClanStt::REACHED_LIMIT);
        Stmt s(db,
               "INSERT INTO clan_boss_fighters (player_id, day, clan_id, name, score, fights, open_fight, joined_at)"
               " VALUES (?1, ?2, ?3, ?4, 0, 1, 1, ?5) ON CONFLICT (player_id, day)"
               " DO UPDATE SET fights = clan_boss_fighters.fights + 1, open_fight = 1, joined_at = ?5, name = ?4");
        s.Text(1, m->player);
        s.Int(2, boss.day);
        s.Int(3, m->clan);
        s.Text(4, m->name);
        s.Int(5, now);
        Done(db, s);
        // Read after the insert, so that the caller's own new fight can be in the list.
        response.records = Fighters(db, m->clan, boss.day, now - kBossActiveSeconds);
        return Ok;
    });
}

DamageClanBossResponse Damage(const DamageClanBossRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return AnswerMember<DamageClanBossResponse>(context.store, context.playerId, [&](db::Connection& db, DamageClanBossResponse& response, const Member& member) {
        const Member* m = &member;
        // Not const, unlike in the other fight handlers: the damage is taken off this copy first,
        // then the copy is stored and answered.
        Boss boss = CurrentBoss(db, m->clan, now);
        if (Text(request.bossId) != boss.Id()) return S(ClanStt::INVALID_PARAM);
        const Fighter f = FighterOf(db, m->player, boss.day);
        // Only the fight a join opened counts, and only while its window lasts (a fight begun
        // near the end may finish a little after it).
        if (!f.openFight) return S(ClanStt::FORBIDDEN_ACCESS);
        if (now < boss.window.begin || now >= boss.window.end + kBossFightGraceSeconds) return S(ClanStt::NOT_IN_BOSS_TIME);
        // A shorter list is fine and leaves the remaining parts untouched; a longer one would
        // index past currHp below.
        if (request.damage.size() > boss.currHp.size()) return S(ClanStt::INVALID_PARAM);
        int64_t asked = 0;
        for (int64_t d : request.damage) {
            // A negative value would heal the boss. Bounding each value before adding it also
            // keeps the sum far from overflow.
            if (d < 0 || d > kBossMaxDamagePerFight) return S(ClanStt::INVALID_PARAM);
            asked += d;
        }
        // The cap holds for the fight as a whole: 100000 and 60000 each pass alone, but their sum
        // of 160000 is refused.
        if (asked > kBossMaxDamagePerFight) return S(ClanStt::INVALID_PARAM);
        int64_t dealt = 0;
        for (size_t i = 0; i < request.damage.size(); ++i) {
            // The score gets what was taken and not what was asked: 5000 against a part with 1200
            // left takes 1200 and leaves the part at 0.
            const int64_t taken = std::min(request.damage[i], boss.currHp[i]);
            boss.currHp[i] -= taken;
            dealt += taken;
        }
        const bool defeated = std::accumulate(boss.currHp.begin(), boss.currHp.end(), int64_t{0}) < 1;
        Stmt b(db,
               "UPDATE clan_bosses SET curr_hp = ?2, defeated_at = CASE WHEN ?3 AND defeated_at = 0 THEN ?4"
               " ELSE defeated_at END WHERE clan_id = ?1");
        b.Int(1, boss.clan);
        b.Text(2, JoinHp(boss.currHp));
        // Only the blow that empties the boss sets defeated_at; reports of fights still open at
        // that moment keep the first time.
        b.Int(3, defeated ? 1 : 0);
        b.Int(4, now);
        Done(db, b);
        // Score and open_fight change in one statement, so the same fight cannot be scored again:
        // a repeated report finds no open fight.
        Stmt s(db, "UPDATE clan_boss_fighters SET score = score + ?3, open_fight = 0 WHERE player_id = ?1 AND day = ?2");
        s.Text(1, m->player);
        s.Int(2, boss.day);
        s.Int(3, dealt);
        Done(db, s);
        FillConfig(response, db, boss, *m);
        return Ok;
    });
}

ReadTopClanBossResponse Top(const ReadTopClanBossRequest&, const RequestContext& context) {
    return AnswerMember<ReadTopClanBossResponse>(context.store, context.playerId, [&](db::Connection& db, ReadTopClanBossResponse& response, const Member& member) {
        const Member* m = &member;
        const Boss boss = CurrentBoss(db, m->clan, context.clock.NowUnixSeconds());
        response.records = Fighters(db, m->clan, boss.day, 0);
        // Stays 0 for a caller who is not in the list, either without a fight that day or behind
        // the 50 listed.
        int rank = 0;
        for (size_t i = 0; i < response.records->size(); ++i) {
            if ((*response.records)[i].userId == m->player) rank = static_cast<int>(i) + 1;
        }
        response.rank = std::to_string(rank);
        return Ok;
    });
}

ReadClanBossUserActiveResponse Active(const ReadClanBossUserActiveRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return AnswerMember<ReadClanBossUserActiveResponse>(context.store, context.playerId, [&](db::Connection& db, ReadClanBossUserActiveResponse& response, const Member& member) {
        const Member* m = &member;
        if (request.clanId != m->clan) return S(ClanStt::DIFFERENT_CLAN);
        const Boss boss = CurrentBoss(db, m->clan, now);
        response.records = Fighters(db, m->clan, boss.day, now - kBossActiveSeconds);
        return Ok;
    });
}

// The leader moves the opening hour (sent in UTC+7) while no window is open; today's boss and
// its hit points stay.
ModifyClanBossResponse Modify(const ModifyClanBossRequest& request, const RequestContext& context) {
    if (request.hour < 0 || request.hour > 23) return Refused<ModifyClanBossResponse>(S(ClanStt::BOSS_TIME_INVALID));
    const int64_t now = context.clock.NowUnixSeconds();
    return AnswerMember<ModifyClanBossResponse>(context.store, context.playerId, [&](db::Connection& db, ModifyClanBossResponse& response, const Member& member) {
        const Member* m = &member;
        if (m->role != static_cast<int>(MemberType::LEADER)) return S(ClanStt::FORBIDDEN_ACCESS);
        // Also makes sure the clan has a row, without which the UPDATE below would change nothing.
        Boss boss = CurrentBoss(db, m->clan, now);
        if (boss.window.open) return S(ClanStt::BOSS_ONGOING);
        // Adding 24 keeps the remainder from going negative: hour 3 in UTC+7 gives (3 - 7 + 24) %
        // 24 = 20.
        const int hourUtc = (request.hour - kBossHourZone + 24) % 24;
        Stmt s(db, "UPDATE clan_bosses SET hour = ?2 WHERE clan_id = ?1");
        s.Int(1, m->clan);
        s.Int(2, hourUtc);
        Done(db, s);
        // A window on the same day keeps the day's boss and its hit points.
        boss = CurrentBoss(db, m->clan, now);
        FillConfig(response, db, boss, *m);
        return Ok;
    });
}

}  // namespace

// The handlers are local to this file, so these entries are the only way to reach them from the
// dispatch table.
void RegisterClanBossHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    table.Add(Endpoint::Clan, Op<ReadClanBossConfigRequest, ReadClanBossConfigResponse>(ClanRequestType::READ_CLAN_BOSS_CONFIG, ReadConfig));
    table.Add(Endpoint::Clan, Op<JoinClanBossRequest, JoinClanBossResponse>(ClanRequestType::JOIN_CLAN_BOSS, Join));
    table.Add(Endpoint::Clan, Op<DamageClanBossRequest, DamageClanBossResponse>(ClanRequestType::DAMAGE_CLAN_BOSS, Damage));
    table.Add(Endpoint::Clan, Op<ReadTopClanBossRequest, ReadTopClanBossResponse>(ClanRequestType::READ_TOP_CLAN_BOSS, Top));
    table.Add(Endpoint::Clan,
              Op<ReadClanBossUserActiveRequest, ReadClanBossUserActiveResponse>(ClanRequestType::READ_CLAN_BOSS_USER_ACTIVE, Active));
    table.Add(Endpoint::Clan, Op<ModifyClanBossRequest, ModifyClanBossResponse>(ClanRequestType::MODIFY_CLAN_BOSS, Modify));
}

}  // namespace server::clans
