/*
 * Referees survival rooms whose whole state lives in the database. No timer drives them here: a
 * request that touches a room loads it in a write transaction, Referee brings it up to the present
 * from the stored times, and Save writes the result back before the commit. Traffic gives a client
 * the range that it then sends to Join, which finds or creates a waiting room; Push reports waves
 * and deaths, and Leave gives the place up. Rooms move one way, from waiting to playing to
 * finished, and the handlers rely on Referee running before they judge a player's standing.
 */
#include "server/rooms/SurvivalReferee.h"

#include <algorithm>
#include <string>
#include <vector>

#include "backend/messages/SurvivalMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clans/ClanRoute.h"
#include "server/clock/ServerClock.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::rooms {

namespace {

using namespace Clan;
using backend::RequestContext;

constexpr int32_t kStatusBadRequest = 400;
// Also the answer when the room exists but the caller has no place in it, or when a trap comes
// from a player who is out or from a room that is not running.
constexpr int32_t kStatusNoRoom = 404;
constexpr int32_t kStatusStoreFailed = 500;
// Counted in bytes, so a name in a multi-byte script reaches the limit with fewer characters.
constexpr std::size_t kMaxTextBytes = 64;

struct Player {
    // playerId is the authenticated caller and, with the room, the key of the row; id is the
    // survival id the client sent, and is what View shows to the other players.
    std::string playerId, id, name;
    int32_t wave = 0;
    bool dead = false;  // reported dead, timed out, behind the wave deadline or left
    int64_t lastPingMs = 0;
};

struct Room {
    std::string id;
    int32_t range = 0;
    RoomStatus status = RoomStatus::WAITING;
    int64_t beginMs = 0;
    // Stored with the room so that a deadline is applied once, whichever request comes first after
    // it; both functions below derive the next deadline from this count.
    int32_t deadlines = 0;  // wave deadlines already applied
    std::string level;
    std::vector<Player> players;

    // The wave a player must have reached when the next deadline falls. If the first wave were 10
    // and the step 5, counts of 0, 1 and 2 would give 10, 15 and 20.
    int32_t RestrictWave() const { return kSurvivalFirstRestrictWave + kSurvivalRestrictStep * deadlines; }
    // Measured from beginMs, not from the request that happened to start the room, so a late first
    // request does not push the deadlines back.
    int64_t RestrictTime() const { return beginMs + kSurvivalFirstRestrictMs + kSurvivalRestrictEveryMs * deadlines; }
    int32_t Alive() const {
        return static_cast<int32_t>(std::count_if(players.begin(), players.end(), [](const Player& p) { return !p.dead; }));
    }
};

// Appends to room.players without clearing it, so pass an empty room or clear the list first.
// False means no row was read for that id, and the room is then left as it was.
bool Load(db::Connection& db, const std::string& roomId, Room& room) {
    // Locked to this transaction on PostgreSQL: a room is refereed by one server at a time.
    db::Statement r(db, db::Sql{"SELECT range_id, status, begin_ms, deadlines, level FROM survival_rooms WHERE id = ?1",
                                "SELECT range_id, status, begin_ms, deadlines, level FROM survival_rooms WHERE id = ?1 FOR UPDATE"});
    r.Text(1, roomId);
    if (r.Step() != db::kRow) return false;
    room.id = roomId;
    room.range = static_cast<int32_t>(r.ColumnInt(0));
    room.status = static_cast<RoomStatus>(r.ColumnInt(1));
    room.beginMs = r.ColumnInt(2);
    room.deadlines = static_cast<int32_t>(r.ColumnInt(3));
    room.level = r.ColumnText(4).value_or("");
    // Join order matters beyond display: View sorts stably, so players who are level keep this
    // order, and player_id settles equal join times.
    db::Statement u(db, "SELECT player_id, survival_id, name, wave, dead, last_ping_ms FROM survival_players WHERE room_id = ?1"
                    " ORDER BY joined_ms, player_id");
    u.Text(1, roomId);
    while (u.Step() == db::kRow)
        room.players.push_back(Player{u.ColumnText(0).value_or(""), u.ColumnText(1).value_or(""), u.ColumnText(2).value_or(""),
                                      static_cast<int32_t>(u.ColumnInt(3)), u.ColumnInt(4) != 0, u.ColumnInt(5)});
    return true;
}

// Only updates rows that exist. A player whom Referee erased from the vector keeps a row in
// survival_players until the caller deletes it, which Join, Push and Leave do with their own
// statements.
bool Save(db::Connection& db, const Room& room) {
    db::Statement r(db, "UPDATE survival_rooms SET status = ?2, begin_ms = ?3, deadlines = ?4 WHERE id = ?1");
    r.Text(1, room.id);
    r.Int(2, static_cast<int>(room.status));
    r.Int(3, room.beginMs);
    r.Int(4, room.deadlines);
    if (r.Step() != db::kDone) return false;
    for (const Player& p : room.players) {
        db::Statement u(db, "UPDATE survival_players SET wave = ?3, dead = ?4, last_ping_ms = ?5 WHERE room_id = ?1 AND player_id = ?2");
        u.Text(1, room.id);
        u.Text(2, p.playerId);
        u.Int(3, p.wave);
        u.Int(4, p.dead ? 1 : 0);
        u.Int(5, p.lastPingMs);
        if (u.Step() != db::kDone) return false;
    }
    return true;
}

// Runs `work(db)` in one write transaction (undone when it answers false).
template <class Work>
bool InTransaction(Store& store, Work&& work) {
    // The early return leaves the transaction uncommitted, so work must answer false only for a
    // failure. A missing room or player is not one: handlers answer true for it and keep the fact
    // in a flag, which keeps 404 apart from 500.
    return store.WithDb([&](db::Connection& db) {
        db::Transaction transaction(db);
        if (!transaction || !work(db)) return false;
        return transaction.Commit();
    });
}

// Brings the room to `now`: the start, the silent players, the wave deadlines, the end.
void Referee(Room& room, int64_t now) {
    if (room.status == RoomStatus::WAITING) {
        // A waiting room lets a silent player go, so that it does not hold a place.
        std::erase_if(room.players, [now](const Player& p) { return now - p.lastPingMs > kSurvivalPingTimeoutMs; });
        // Until the begin time nothing but the removal of silent players happens, even if the room
        // is already full.
        if (now < room.beginMs) return;
        // Counted after the silent players are gone, so they cannot help to start a match. The
        // minimum has to be at least 2, as a room started with one player would be finished by the
        // last line of this same pass.
        if (static_cast<int32_t>(room.players.size()) < kSurvivalMinUsers) {
            room.beginMs = now + kSurvivalWaitMs;  // not enough players yet: wait once more
            return;
        }
        // Falls through on purpose: a room first touched long after its begin time starts, applies
        // its missed deadlines and may finish in one call.
        room.status = RoomStatus::PLAYING;
    }
    // A finished room is frozen here, so its survivor is not marked dead for going silent
    // afterwards.
    if (room.status != RoomStatus::PLAYING) return;
    for (Player& p : room.players)
        if (!p.dead && now - p.lastPingMs > kSurvivalPingTimeoutMs) p.dead = true;
    // Catches up on each deadline missed since the last request. If deadlines fell 60 s after the
    // start and then every 30 s, a call at 125 s would apply those at 60, 90 and 120 and leave the
    // next at 150. A player exactly on the required wave stays in. The count rises after the
    // check, because RestrictWave and RestrictTime must describe the same deadline.
    while (now >= room.RestrictTime()) {
        for (Player& p : room.players)
            if (!p.dead && p.wave < room.RestrictWave()) p.dead = true;
        ++room.deadlines;
    }
    // Zero counts too: one pass can put out all the remaining players, and the room then ends with
    // nobody alive.
    if (room.Alive() <= 1) room.status = RoomStatus::FINISHED;
}

PvPSurvivalRoom View(const Room& room) {
    PvPSurvivalRoom view;
    view.roomId = room.id;
    view.roomStatus = room.status;
    view.beginTime = room.beginMs;
    // Sorts a copy, so the room itself keeps its join order. Living players come first, then
    // higher waves: A dead on wave 7, B alive on 3 and C alive on 5 are listed as C, B, A.
    std::vector<Player> order = room.players;
    std::stable_sort(order.begin(), order.end(), [](const Player& a, const Player& b) {
        if (a.dead != b.dead) return !a.dead;
        return a.wave > b.wave;
    });
    std::vector<PvPSurvivalUser> users;
    for (const Player& p : order) users.push_back(PvPSurvivalUser{p.id, p.name, p.wave, p.dead});
    view.users = std::move(users);
    view.alive = room.Alive();
    view.trapWaves = std::vector<int32_t>{};
    // Both values describe the next deadline still to come, as Referee has already counted those
    // that passed.
    view.restrictWave = room.RestrictWave();
    view.restrictTime = room.RestrictTime();
    view.dataLevel = room.level;
    return view;
}

// The clock gives whole seconds, so these times are multiples of 1000 and two requests within one
// second carry the same time.
int64_t NowMs(const RequestContext& context) { return context.clock.NowUnixSeconds() * 1000; }

JoinPvPSurvivalResponse Join(const JoinPvPSurvivalRequest& request, const RequestContext& context) {
    JoinPvPSurvivalResponse response;
    if (request.id.empty() || request.id.size() > kMaxTextBytes || request.name.size() > kMaxTextBytes ||
        request.dataLevel.size() > kSurvivalMaxLevelBytes) {
        response.status = kStatusBadRequest;
        return response;
    }
    const int64_t now = NowMs(context);
    Room room;
    const bool ok = InTransaction(context.store, [&](db::Connection& db) {
        // A waiting room of the range with a free place, else a new one; servers sharing a
        // PostgreSQL database place their players one at a time.
        if (db.dialect() == db::Dialect::Postgres) {
            // Held until the transaction ends. Without it two servers could both see the last free
            // place and overfill a room, or both count the same number of rooms and choose the
            // same new id.
            db::Statement one(db, "SELECT pg_advisory_xact_lock(7365)");
            if (one.Step() != db::kRow) return false;
        }
        // The ids are gathered first and the query is closed with its block, because the loop
        // below updates the very table it reads.
        std::vector<std::string> waiting;
        {
            db::Statement find(db, "SELECT id FROM survival_rooms WHERE range_id = ?1 AND status = 0 ORDER BY created_ms");
            find.Int(1, request.rangeId);
            while (find.Step() == db::kRow) waiting.push_back(find.ColumnText(0).value_or(""));
        }
        for (const std::string& id : waiting) {
            Room candidate;
            if (!Load(db, id, candidate)) continue;
            Referee(candidate, now);
            // Saved even if the room turns out not to be joinable: the pass may have started it or
            // moved its begin time, and that must not be lost.
            if (!Save(db, candidate)) return false;
            db::Statement gone(db, "DELETE FROM survival_players WHERE room_id = ?1 AND last_ping_ms < ?2");
            gone.Text(1, id);
            // Matches the strict comparison in Referee, so the rows deleted are those it dropped
            // from memory; a player silent for exactly the timeout stays in both.
            gone.Int(2, now - kSurvivalPingTimeoutMs);
            // The status is checked again because Referee may just have started the room, although
            // the query found it waiting. The delete runs only for a room that still waits; in a
            // started one, silent players keep their rows.
            if (candidate.status == RoomStatus::WAITING && gone.Step() == db::kDone &&
                static_cast<int32_t>(candidate.players.size()) < kSurvivalMaxUsers) {
                room = std::move(candidate);
                break;
            }
        }
        if (room.id.empty()) {
            db::Statement next(db, "SELECT COUNT(*) FROM survival_rooms");
            const int64_t n = next.Step() == db::kRow ? next.ColumnInt(0) : 0;
            // With 4 rooms stored the next is S5. This depends on finished rooms staying in the
            // table: if rows were removed, the count would fall and an id could come up twice.
            room.id = "S" + std::to_string(n + 1);
            room.range = request.rangeId;
            room.beginMs = now + kSurvivalWaitMs;
            // The player who opens the room sets the level for everyone; those who join later get
            // this one back in the view, and the level they sent is not used.
            room.level = request.dataLevel;
            // The literal 0 here and in the search above has to match the stored value of
            // RoomStatus::WAITING.
            db::Statement create(db, "INSERT INTO survival_rooms (id, range_id, status, created_ms, begin_ms, deadlines, level)"
                                 " VALUES (?1, ?2, 0, ?3, ?4, 0, ?5)");
            create.Text(1, room.id);
            create.Int(2, room.range);
            create.Int(3, now);
            create.Int(4, room.beginMs);
            create.Text(5, room.level);
            if (create.Step() != db::kDone) return false;
        }
        // One place per player and room: joining again only refreshes the name and the report time.
        db::Statement put(db, "INSERT INTO survival_players (room_id, player_id, survival_id, name, wave, dead, last_ping_ms, joined_ms)"
                          " VALUES (?1, ?2, ?3, ?4, 0, 0, ?5, ?5) ON CONFLICT (room_id, player_id) DO UPDATE SET"
                          " survival_id = ?3, name = ?4, last_ping_ms = ?5");
        put.Text(1, room.id);
        put.Text(2, context.playerId);
        put.Text(3, request.id);
        put.Text(4, request.name);
        put.Int(5, now);
        if (put.Step() != db::kDone) return false;
        // The room is read again to include the row just written; without the clear, Load would
        // list the players already there twice.
        room.players.clear();
        return Load(db, room.id, room);
    });
    if (!ok) {
        response.status = kStatusStoreFailed;
        return response;
    }
    response.room = View(room);
    response.maxUser = kSurvivalMaxUsers;
    response.minUser = kSurvivalMinUsers;
    response.maxWaitTimeMs = kSurvivalWaitMs;
    response.estBeginTime = room.beginMs;
    return response;
}

// A report moves the caller's own place only: its wave never goes back, and once out it stays
// out, so a death reported twice (the report is retried) counts once.
PushDataPvPSurvivalResponse Push(const PushDataPvPSurvivalRequest& request, const RequestContext& context) {
    PushDataPvPSurvivalResponse response;
    if (!request.data || request.data->wave < 0) {
        response.status = kStatusBadRequest;
        return response;
    }
    const int64_t now = NowMs(context);
    Room room;
    bool found = false;
    const bool ok = InTransaction(context.store, [&](db::Connection& db) {
        if (!Load(db, request.roomId, room)) return true;
        // Membership is settled before Referee runs, as it may drop a silent caller from a waiting
        // room. Such a caller still gets the room's view, but is no longer in it.
        auto me = std::find_if(room.players.begin(), room.players.end(), [&](const Player& p) { return p.playerId == context.playerId; });
        if (me == room.players.end()) return true;
        found = true;
        // The room is refereed up to this report first: a report that comes too late is out.
        Referee(room, now);
        // Searched again because Referee may have erased players, which invalidates the earlier
        // iterator.
        me = std::find_if(room.players.begin(), room.players.end(), [&](const Player& p) { return p.playerId == context.playerId; });
        if (me != room.players.end() && !me->dead && room.status != RoomStatus::FINISHED) {
            me->lastPingMs = now;
            me->wave = std::max(me->wave, request.data->wave);
            // A death counts only once the match runs; one reported in a waiting room is ignored,
            // though the report still refreshes the ping time.
            if (request.data->dead && room.status == RoomStatus::PLAYING) me->dead = true;
            // The second pass lets this report take effect at once: if it leaves one player alive,
            // the reply already shows the room as finished.
            Referee(room, now);
        }
        if (room.status == RoomStatus::WAITING) {
            db::Statement gone(db, "DELETE FROM survival_players WHERE room_id = ?1 AND last_ping_ms < ?2");
            gone.Text(1, room.id);
            gone.Int(2, now - kSurvivalPingTimeoutMs);
            if (gone.Step() != db::kDone) return false;
        }
        return Save(db, room);
    });
    if (!ok) response.status = kStatusStoreFailed;
    else if (!found) response.status = kStatusNoRoom;
    else response.room = View(room);
    return response;
}

// The range is the caller's band of points: rooms group players of like standing. The points are
// the client's own count, so they only choose whom the player waits with.
PvPSurvivalTrafficResponse Traffic(const PvPSurvivalTrafficRequest& request, const RequestContext&) {
    PvPSurvivalTrafficResponse response;
    if (request.id.empty() || request.id.size() > kMaxTextBytes || request.point < 0) {
        response.status = kStatusBadRequest;
        return response;
    }
    // Ranges run from 1 to kSurvivalRanges, and the last takes everyone above it. With 100 points
    // per range and 10 ranges, 0 points give 1, 250 give 3 and 5000 give 10.
    response.rangeId = std::min(request.point / kSurvivalPointsPerRange, kSurvivalRanges - 1) + 1;
    return response;
}

// The arena is open every day; it closes at midnight UTC and opens again at once.
ReadPvPSurvivalInfoResponse Info(const ReadPvPSurvivalInfoRequest& request, const RequestContext& context) {
    ReadPvPSurvivalInfoResponse response;
    if (request.id.size() > kMaxTextBytes) {
        response.status = kStatusBadRequest;
        return response;
    }
    constexpr int64_t kDayMs = 86'400'000;
    const int64_t now = NowMs(context);
    response.enable = true;
    response.ontime = true;
    // Unix time has its day boundaries at midnight UTC, so the remainder is the time since then.
    // At 18:00 it is 64,800,000, leaving 21,600,000 ms; at midnight exactly the result is a full
    // day, not 0.
    response.tillEndMs = kDayMs - now % kDayMs;
    response.tillNextMs = response.tillEndMs;
    return response;
}

// A trap may be sent only by a player still alive in a running room; nothing reads traps yet, so
// an accepted one changes nothing.
TrapPvPSurvivalResponse Trap(const TrapPvPSurvivalRequest& request, const RequestContext& context) {
    TrapPvPSurvivalResponse response;
    if (!request.trap) {
        response.status = kStatusBadRequest;
        return response;
    }
    const int64_t now = NowMs(context);
    bool member = false;
    const bool ok = InTransaction(context.store, [&](db::Connection& db) {
        Room room;
        if (!Load(db, request.roomId, room)) return true;
        Referee(room, now);
        member = room.status == RoomStatus::PLAYING &&
                 std::any_of(room.players.begin(), room.players.end(), [&](const Player& p) { return p.playerId == context.playerId && !p.dead; });
        // The refereed state is saved whether or not the trap is accepted, since time has moved on
        // for the room either way.
        return Save(db, room);
    });
    if (!ok) response.status = kStatusStoreFailed;
    else if (!member) response.status = kStatusNoRoom;
    return response;
}

LeavePvPSurvivalResponse Leave(const LeavePvPSurvivalRequest& request, const RequestContext& context) {
    LeavePvPSurvivalResponse response;
    const int64_t now = NowMs(context);
    bool member = false;
    const bool ok = InTransaction(context.store, [&](db::Connection& db) {
        Room room;
        if (!Load(db, request.roomId, room)) return true;
        // Checked before Referee, so a caller it drops for silence still has the row deleted below
        // and gets a success.
        member = std::any_of(room.players.begin(), room.players.end(), [&](const Player& p) { return p.playerId == context.playerId; });
        if (!member) return true;
        Referee(room, now);
        if (room.status == RoomStatus::WAITING) {
            db::Statement gone(db, "DELETE FROM survival_players WHERE room_id = ?1 AND player_id = ?2");
            gone.Text(1, room.id);
            gone.Text(2, context.playerId);
            // Save may still hold the player who left; its update then matches no row, which is
            // not an error in SQL.
            return gone.Step() == db::kDone && Save(db, room);
        }
        // In a started match the row stays and is marked dead, so the player remains in the
        // standings; the pass after it ends the match if at most one is left.
        for (Player& p : room.players)
            if (p.playerId == context.playerId) p.dead = true;
        Referee(room, now);
        return Save(db, room);
    });
    if (!ok) response.status = kStatusStoreFailed;
    else if (!member) response.status = kStatusNoRoom;
    return response;
}

}  // namespace

void RegisterSurvivalHandlers(backend::DispatchTable& table) {
    // The survival id is the app's own per-run name, not an account: the caller is the token's
    // player, and each report moves only that player's place.
    table.Add(backend::Endpoint::Clan, clans::Op<JoinPvPSurvivalRequest, JoinPvPSurvivalResponse>(ClanRequestType::JOIN_PVP_SURVIVAL, Join, {}));
    table.Add(backend::Endpoint::Clan,
              clans::Op<PushDataPvPSurvivalRequest, PushDataPvPSurvivalResponse>(ClanRequestType::PUSH_DATA_PVP_SURVIVAL, Push, {}));
    table.Add(backend::Endpoint::Clan, clans::Op<LeavePvPSurvivalRequest, LeavePvPSurvivalResponse>(ClanRequestType::LEAVE_PVP_SURVIVAL, Leave, {}));
    table.Add(backend::Endpoint::Clan, clans::Op<TrapPvPSurvivalRequest, TrapPvPSurvivalResponse>(ClanRequestType::TRAP_PVP_SURVIVAL, Trap, {}));
    using VaskClientLib::Message::VaskRequestType;
    // These two go to the General endpoint and use neither the store nor a room, so they work
    // without a transaction.
    table.Add(backend::Endpoint::General,
              backend::Typed<PvPSurvivalTrafficRequest, PvPSurvivalTrafficResponse>(VaskRequestType::PVP_SURVIVAL_TRAFFIC, {}, Traffic));
    table.Add(backend::Endpoint::General,
              backend::Typed<ReadPvPSurvivalInfoRequest, ReadPvPSurvivalInfoResponse>(VaskRequestType::READ_PVP_SURVIVAL_INFO, {}, Info));
}

}  // namespace server::rooms
