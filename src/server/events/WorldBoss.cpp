// The shared world boss: its fight window and hit points, every player's damage and the top list.
// Reports from many players land one after the other under the store's lock, each in its own
// transaction, so none is lost and the hit points never go below zero.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "backend/messages/EventMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/events/EventQueries.h"
#include "server/store/Db.h"
#include "server/events/EventRegistration.h"
#include "server/events/Events.h"
#include "server/store/Store.h"

namespace server::events {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl::WorldBoss;
using VaskClientLib::Data::EventStt;

constexpr size_t kMaxName = 64;

int32_t S(EventStt status) { return static_cast<int32_t>(status); }
int64_t NowMs(const backend::RequestContext& context) { return context.clock.NowUnixSeconds() * 1000; }

struct StoredBoss {
    WorldBossConfig config;
    int64_t turnCap = 0;
    bool fighting(int64_t nowMs) const { return config.beginTime <= nowMs && nowMs < config.endTime; }
};

constexpr const char* kBossColumns =
    "SELECT b.id, b.begin_ms, b.end_ms, b.boss_type, b.start_hp, b.curr_hp, b.dead, b.description, b.lucky_user,"
    " b.turn_cap, (SELECT count(*) FROM world_boss_players p WHERE p.boss_id = b.id) FROM world_bosses b ";

std::optional<StoredBoss> ReadBoss(db::Statement& statement) {
    if (statement.Step() != db::kRow) return std::nullopt;
    StoredBoss boss;
    WorldBossConfig& c = boss.config;
    c.id = static_cast<int32_t>(statement.ColumnInt(0));
    c.beginTime = statement.ColumnInt(1);
    c.endTime = statement.ColumnInt(2);
    c.bossType = static_cast<int32_t>(statement.ColumnInt(3));
    c.startHp = statement.ColumnInt(4);
    c.currHp = statement.ColumnInt(5);
    c.dead = statement.ColumnInt(6) != 0;
    c.description = statement.ColumnText(7).value_or("");
    c.luckyUser = statement.ColumnText(8).value_or("");
    boss.turnCap = statement.ColumnInt(9);
    c.userCount = static_cast<int32_t>(statement.ColumnInt(10));
    return boss;
}

// The boss being fought, else the next to come; none once every window has closed.
std::optional<StoredBoss> CurrentBoss(db::Connection& db, int64_t nowMs) {
    db::Statement statement(db, (std::string(kBossColumns) + "WHERE b.end_ms > ?1 ORDER BY b.begin_ms LIMIT 1").c_str());
    statement.Int(1, nowMs);
    return ReadBoss(statement);
}

std::optional<StoredBoss> BossById(db::Connection& db, int32_t id) {
    db::Statement statement(db, (std::string(kBossColumns) + "WHERE b.id = ?1").c_str());
    statement.Int(1, id);
    return ReadBoss(statement);
}

int32_t Clamp(int32_t size) { return size < 1 ? 1 : (size > kMaxBossTopSize ? kMaxBossTopSize : size); }

std::vector<WorldBossUser> Top(db::Connection& db, int32_t bossId, int32_t size) {
    std::vector<WorldBossUser> records;
    db::Statement top(db, "SELECT player_id, name, damage, total_damage FROM world_boss_players WHERE boss_id = ?1"
                      " AND total_damage > 0 ORDER BY total_damage DESC, at_ms LIMIT ?2");
    top.Int(1, bossId);
    top.Int(2, Clamp(size));
    while (top.Step() == db::kRow) {
        WorldBossUser user;
        user.id = top.ColumnText(0).value_or("");
        user.name = top.ColumnText(1).value_or("");
        user.bossId = bossId;
        user.damage = top.ColumnInt(2);
        user.totalDamage = top.ColumnInt(3);
        records.push_back(std::move(user));
    }
    return records;
}

// The player's place by total damage (ties share a place): one more than the players who dealt
// more; empty without damage.
std::string Rank(db::Connection& db, int32_t bossId, const std::string& playerId) {
    db::Statement rank(db, "SELECT (SELECT COUNT(*) FROM world_boss_players WHERE boss_id = ?1 AND total_damage >"
                       " me.total_damage) + 1 FROM world_boss_players AS me WHERE me.boss_id = ?1 AND"
                       " me.player_id = ?2 AND me.total_damage > 0");
    rank.Int(1, bossId);
    rank.Text(2, playerId);
    return RankText(rank);
}

BossTurns ReadTurns(db::Connection& db, int32_t bossId, const std::string& playerId) {
    BossTurns t;
    db::Statement read(db, "SELECT turns, regain_at_ms, video_used, bought_at_ms, bought_id, bought_price, bought_held"
                       " FROM world_boss_turns WHERE boss_id = ?1 AND player_id = ?2");
    read.Int(1, bossId);
    read.Text(2, playerId);
    if (read.Step() == db::kRow) {
        t.turns = read.ColumnInt(0);
        t.regainAtMs = read.ColumnInt(1);
        t.videoUsed = read.ColumnInt(2) != 0;
        t.boughtAtMs = read.ColumnInt(3);
        t.boughtId = read.ColumnText(4).value_or("");
        t.boughtPrice = read.ColumnInt(5);
        t.boughtHeld = read.ColumnInt(6) != 0;
    }
    return t;
}

bool WriteTurns(db::Connection& db, int32_t bossId, const std::string& playerId, const BossTurns& t) {
    db::Statement write(db, "INSERT INTO world_boss_turns (boss_id, player_id, turns, regain_at_ms, video_used, bought_at_ms,"
                        " bought_id, bought_price, bought_held) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
                        " ON CONFLICT (boss_id, player_id) DO UPDATE SET"
                        " turns = excluded.turns, regain_at_ms = excluded.regain_at_ms,"
                        " video_used = excluded.video_used, bought_at_ms = excluded.bought_at_ms,"
                        " bought_id = excluded.bought_id, bought_price = excluded.bought_price,"
                        " bought_held = excluded.bought_held");
    write.Int(1, bossId);
    write.Text(2, playerId);
    write.Int(3, t.turns);
    write.Int(4, t.regainAtMs);
    write.Int(5, t.videoUsed ? 1 : 0);
    write.Int(6, t.boughtAtMs);
    write.Text(7, t.boughtId);
    write.Int(8, t.boughtPrice);
    write.Int(9, t.boughtHeld ? 1 : 0);
    return write.Step() == db::kDone;
}

ReadWorldBossConfigResponse Config(const ReadWorldBossConfigRequest&, const backend::RequestContext& context) {
    ReadWorldBossConfigResponse response;
    context.store.WithDb([&](db::Connection& db) {
        if (auto boss = CurrentBoss(db, NowMs(context))) response.boss = boss->config;
        else response.status = S(EventStt::TIME_OUT_OF_RANGE);
    });
    return response;
}

bool MarkInFight(db::Connection& db, int32_t bossId, const std::string& playerId, bool left, int64_t now) {
    db::Statement upsert(db, "INSERT INTO world_boss_players (boss_id, player_id, name, damage, total_damage,"
                         " last_total, \"left\", at_ms) VALUES (?1, ?2, '', 0, 0, 0, ?3, ?4)"
                         " ON CONFLICT (boss_id, player_id) DO UPDATE SET \"left\" = excluded.\"left\"");
    upsert.Int(1, bossId);
    upsert.Text(2, playerId);
    upsert.Int(3, left ? 1 : 0);
    upsert.Int(4, now);
    return upsert.Step() == db::kDone;
}

// Joining (or, with `left`, leaving) the fight marks the player as taking part. A join with a
// price also buys a turn for gold, in the same transaction: the answer names the price recorded
// (by the boss's price a minute, BossTurnPrice), which is all the device takes.
JoinWorldBossResponse Join(const JoinWorldBossRequest& request, const backend::RequestContext& context) {
    JoinWorldBossResponse response;
    const int64_t now = NowMs(context);
    const bool buying = request.buyPrice != 0 || !request.buyId.empty();
    if (buying && (request.left || request.buyPrice <= 0 || request.buyId.empty() || request.buyId.size() > kMaxPurchaseId)) {
        response.status = S(EventStt::DATA_INVALID);
        return response;
    }
    context.store.WithDb([&](db::Connection& db) {
        const bool ok = InTransaction(db, [&] {
            const auto boss = BossById(db, request.bossId);
            if (!boss) {
                response.status = S(EventStt::DATA_INVALID);
                return true;
            }
            if (buying) {
                // Servers sharing a PostgreSQL database take a boss's purchases one at a time (as
                // its damage reports): purchases at once through several would each find this
                // period's turn still for sale, and the player would pay for each.
                db::Statement lock(db, db::Sql{"SELECT turn_gold_per_minute FROM world_bosses WHERE id = ?1",
                                               "SELECT turn_gold_per_minute FROM world_bosses WHERE id = ?1 FOR UPDATE"});
                lock.Int(1, request.bossId);
                if (lock.Step() != db::kRow) return false;
                const int64_t goldPerMinute = lock.ColumnInt(0);
                if (!boss->fighting(now) || boss->config.dead) {
                    response.status = S(EventStt::TIME_OUT_OF_RANGE);
                    return true;
                }
                // A purchase recorded before, the last or an older one, is answered as it was then
                // and buys nothing more.
                db::Statement known(db, "SELECT price FROM world_boss_purchases WHERE boss_id = ?1 AND player_id = ?2"
                                        " AND buy_id = ?3");
                known.Int(1, request.bossId);
                known.Text(2, context.playerId);
                known.Text(3, request.buyId);
                const int rc = known.Step();
                if (rc == db::kRow) {
                    response.boughtPrice = static_cast<int32_t>(known.ColumnInt(0));
                } else if (rc != db::kDone) {
                    return false;
                } else {
                    BossTurns turns = ReadTurns(db, request.bossId, context.playerId);
                    const std::optional<int64_t> price = BossTurnPrice(request.buyPrice, goldPerMinute);
                    if (!price) {
                        response.status = S(EventStt::DATA_INVALID);
                        return true;
                    }
                    switch (BuyBossTurn(turns, request.buyId, *price, now)) {
                        case BossPurchase::Refused:
                            response.status = S(EventStt::NO_TURN_LEFT);
                            return true;
                        case BossPurchase::StillHeld:
                            response.boughtPrice = 0;
                            break;
                        case BossPurchase::Again:
                            response.boughtPrice = static_cast<int32_t>(turns.boughtPrice);
                            break;
                        case BossPurchase::Bought: {
                            if (!WriteTurns(db, request.bossId, context.playerId, turns)) return false;
                            db::Statement record(db, "INSERT INTO world_boss_purchases (boss_id, player_id, buy_id, price, at_ms)"
                                                     " VALUES (?1, ?2, ?3, ?4, ?5)");
                            record.Int(1, request.bossId);
                            record.Text(2, context.playerId);
                            record.Text(3, request.buyId);
                            record.Int(4, turns.boughtPrice);
                            record.Int(5, now);
                            if (record.Step() != db::kDone) return false;
                            response.boughtPrice = static_cast<int32_t>(turns.boughtPrice);
                            break;
                        }
                    }
                }
            }
            if (!MarkInFight(db, request.bossId, context.playerId, request.left, now)) return false;
            response.boss = BossById(db, request.bossId)->config;
            return true;
        });
        if (!ok) {
            response = JoinWorldBossResponse{};
            response.status = S(EventStt::DATA_INVALID);
        }
    });
    return response;
}

// One turn's damage, only from a player who joined the fight (and has not left it since). A
// report names the player's running total after the turn: a total already
// counted is a report sent again and changes nothing. A new report spends one of the player's
// turns (SpendBossTurn) and is refused without one. The turn's damage must be within the boss's
// cap per turn; the hit points left take the rest of the final blow, whose player becomes the
// boss's lucky player.
DamageWorldBossResponse Damage(const DamageWorldBossRequest& request, const backend::RequestContext& context) {
    DamageWorldBossResponse response;
    if (!request.user || request.user->damage < 0 || request.user->totalDamage < request.user->damage ||
        request.user->name.size() > kMaxName) {
        response.status = S(EventStt::DATA_INVALID);
        return response;
    }
    const WorldBossUser& user = *request.user;
    const int64_t now = NowMs(context);
    context.store.WithDb([&](db::Connection& db) {
        const bool ok = InTransaction(db, [&] {
            // Servers sharing a PostgreSQL database count one report of a boss at a time.
            db::Statement lock(db, db::Sql{"SELECT 1 FROM world_bosses WHERE id = ?1",
                                           "SELECT 1 FROM world_bosses WHERE id = ?1 FOR UPDATE"});
            lock.Int(1, user.bossId);
            if (const int rc = lock.Step(); rc != db::kRow && rc != db::kDone) return false;
            const auto boss = BossById(db, user.bossId);
            if (!boss || !boss->fighting(now)) {
                response.status = S(EventStt::TIME_OUT_OF_RANGE);
                return true;
            }
            if (user.damage > boss->turnCap) {
                response.status = S(EventStt::DATA_INVALID);
                return true;
            }
            // Damage counts only from a player in the fight: one who joined it and has not left.
            db::Statement last(db, "SELECT last_total, \"left\" FROM world_boss_players WHERE boss_id = ?1 AND player_id = ?2");
            last.Int(1, user.bossId);
            last.Text(2, context.playerId);
            if (last.Step() != db::kRow || last.ColumnInt(1) != 0) {
                response.status = S(EventStt::DATA_INVALID);
                return true;
            }
            const int64_t lastTotal = last.ColumnInt(0);
            // Each report is answered with what it counted: a total below the last one counted
            // is an old report (nothing counts), one on a boss already dead counts nothing
            // either; only the last report sent again is answered as the success it had.
            if (user.totalDamage < lastTotal) response.status = S(EventStt::DATA_INVALID);
            if (user.totalDamage > lastTotal && boss->config.dead) response.status = S(EventStt::TIME_OUT_OF_RANGE);
            if (user.totalDamage > lastTotal && !boss->config.dead) {
                // A new turn's report: it needs a turn the player holds on this server.
                BossTurns turns = ReadTurns(db, user.bossId, context.playerId);
                if (!SpendBossTurn(turns, now)) {
                    response.status = S(EventStt::NO_TURN_LEFT);
                    return true;
                }
                if (!WriteTurns(db, user.bossId, context.playerId, turns)) return false;
                const int64_t counted = std::min(user.damage, boss->config.currHp);
                db::Statement upsert(db, "INSERT INTO world_boss_players (boss_id, player_id, name, damage, total_damage,"
                                     " last_total, \"left\", at_ms) VALUES (?1, ?2, ?3, ?4, ?4, ?5, 0, ?6)"
                                     " ON CONFLICT (boss_id, player_id) DO UPDATE SET name = excluded.name,"
                                     " damage = excluded.damage, total_damage = world_boss_players.total_damage + excluded.damage,"
                                     " last_total = excluded.last_total, \"left\" = 0, at_ms = excluded.at_ms");
                upsert.Int(1, user.bossId);
                upsert.Text(2, context.playerId);
                upsert.Text(3, user.name);
                upsert.Int(4, counted);
                upsert.Int(5, user.totalDamage);
                upsert.Int(6, now);
                if (upsert.Step() != db::kDone) return false;
                if (counted > 0) {
                    const bool killed = counted == boss->config.currHp;
                    db::Statement hit(db, "UPDATE world_bosses SET curr_hp = curr_hp - ?2, dead = ?3,"
                                          " lucky_user = CASE WHEN CAST(?3 AS BIGINT) = 1 THEN ?4 ELSE lucky_user END WHERE id = ?1");
                    hit.Int(1, user.bossId);
                    hit.Int(2, counted);
                    hit.Int(3, killed ? 1 : 0);
                    hit.Text(4, nlohmann::json{{"id", context.playerId}, {"name", user.name}, {"idLukyReward", 1}}.dump());
                    if (hit.Step() != db::kDone) return false;
                }
            }
            response.boss = BossById(db, user.bossId)->config;
            response.records = Top(db, user.bossId, request.size);
            response.rank = Rank(db, user.bossId, context.playerId);
            return true;
        });
        if (!ok) {
            response = DamageWorldBossResponse{};
            response.status = S(EventStt::DATA_INVALID);
        }
    });
    return response;
}

ReadTopWorldBossResponse TopList(const ReadTopWorldBossRequest& request, const backend::RequestContext& context) {
    ReadTopWorldBossResponse response;
    context.store.WithDb([&](db::Connection& db) {
        if (!BossById(db, request.bossId)) {
            response.status = S(EventStt::DATA_INVALID);
            return;
        }
        response.records = Top(db, request.bossId, request.size);
        response.rank = Rank(db, request.bossId, context.playerId);
    });
    return response;
}

}  // namespace

bool SpendBossTurn(BossTurns& t, int64_t nowMs) {
    // The turn paid for is the one the device plays when it bought it.
    if (t.boughtHeld) {
        t.boughtHeld = false;
        return true;
    }
    BossTurns next = t;
    if (next.turns < kBossTurnCap) {
        if (next.regainAtMs <= 0) next.regainAtMs = nowMs + kBossTurnRegainMs;
        if (nowMs >= next.regainAtMs) {
            const int64_t regained = (nowMs - next.regainAtMs) / kBossTurnRegainMs + 1;
            next.turns = std::min<int64_t>(kBossTurnCap, next.turns + regained);
            next.regainAtMs += regained * kBossTurnRegainMs;
        }
        if (next.turns >= kBossTurnCap) next.regainAtMs = 0;
    }
    if (next.turns > 0) {
        // The first turn taken from a full stock starts the clock.
        if (next.turns >= kBossTurnCap) next.regainAtMs = nowMs + kBossTurnRegainMs;
        next.turns -= 1;
    } else if (!next.videoUsed) {
        next.videoUsed = true;
    } else if (next.boughtAtMs < 0 || nowMs - next.boughtAtMs >= kBossTurnRegainMs) {
        next.boughtAtMs = nowMs;
    } else {
        return false;
    }
    t = next;
    return true;
}

std::optional<int64_t> BossTurnPrice(int64_t asked, int64_t goldPerMinute) {
    if (goldPerMinute < 1) goldPerMinute = kBossTurnGoldPerMinute;
    if (asked < goldPerMinute || asked % goldPerMinute != 0 || asked / goldPerMinute > kBossTurnLongestWaitMinutes) {
        return std::nullopt;
    }
    return asked;
}

BossPurchase BuyBossTurn(BossTurns& t, const std::string& id, int64_t price, int64_t nowMs) {
    if (!id.empty() && id == t.boughtId) return BossPurchase::Again;
    if (t.boughtHeld) return BossPurchase::StillHeld;
    if (t.boughtAtMs >= 0 && nowMs - t.boughtAtMs < kBossTurnRegainMs) return BossPurchase::Refused;
    t.boughtAtMs = nowMs;
    t.boughtId = id;
    t.boughtPrice = price;
    t.boughtHeld = true;
    return BossPurchase::Bought;
}

void RegisterWorldBossHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    using backend::Typed;
    table.Add(Endpoint::General, Typed<ReadWorldBossConfigRequest, ReadWorldBossConfigResponse>(VaskRequestType::READ_WORLD_BOSS_CONFIG, {}, Config));
    table.Add(Endpoint::General, Typed<JoinWorldBossRequest, JoinWorldBossResponse>(VaskRequestType::JOIN_WORLD_BOSS, {}, Join));
    table.Add(Endpoint::General, Typed<DamageWorldBossRequest, DamageWorldBossResponse>(VaskRequestType::DAMAGE_WORLD_BOSS, {"user.id"}, Damage));
    table.Add(Endpoint::General, Typed<ReadTopWorldBossRequest, ReadTopWorldBossResponse>(VaskRequestType::READ_TOP_WORLD_BOSS, {"id"}, TopList));
}

}  // namespace server::events
