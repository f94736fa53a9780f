#include "server/store/Store.h"

#include <pthread.h>
#include <sqlite3.h>

#include <filesystem>

#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>
#include <thread>

#include "server/store/PgConnection.h"
#include "server/store/PgMigrations.h"

namespace server {

namespace {

constexpr size_t kMaxReaders = 16;
// The log's length (in pages, 64 MiB of 4 KiB pages) past which the checkpointer holds the
// writer to start it again, and what is left for that held pass to copy.
constexpr int kRestartLogFrames = 16384;
constexpr int kShortRestFrames = 512;
constexpr const char* kMapPages = "PRAGMA mmap_size=1073741824";

// Each step takes the schema from version i to i + 1. Never edit a step that has shipped:
// append a new one.
constexpr std::array<std::string_view, 28> kMigrations = {
    // 1: the manual clock's reading (one row).
    "CREATE TABLE server_clock (id INTEGER PRIMARY KEY CHECK (id = 1), unix_seconds INTEGER NOT NULL);",
    // 2: players (the install's secret as its SHA-256) and their bearer tokens (SHA-256 too).
    "CREATE TABLE players (id TEXT PRIMARY KEY, device_id TEXT NOT NULL, secret_sha256 BLOB NOT NULL,"
    " created_at INTEGER NOT NULL);"
    "CREATE TABLE sessions (token_sha256 BLOB PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players (id)"
    " ON DELETE CASCADE, expires_at INTEGER NOT NULL);"
    "CREATE INDEX sessions_player ON sessions (player_id);"
    // The social and platform accounts each player has bound its device to (code 83).
    "CREATE TABLE social_links (provider TEXT NOT NULL, account_id TEXT NOT NULL, player_id TEXT NOT NULL"
    " REFERENCES players (id) ON DELETE CASCADE, PRIMARY KEY (provider, account_id));"
    "CREATE UNIQUE INDEX social_links_player ON social_links (provider, player_id);",
    // 3: the installation reports of the analytics-report endpoint, as received.
    "CREATE TABLE analytics_reports (id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, type INTEGER NOT NULL,"
    " device_id TEXT, os TEXT, country TEXT, campaign TEXT, network TEXT, custom INTEGER NOT NULL,"
    " engage_id INTEGER NOT NULL, delay_ms INTEGER NOT NULL, act_type INTEGER, amount REAL, currency TEXT);",
    // 4: the cloud saves, the last few versions of each player's profile document.
    "CREATE TABLE saves (player_id TEXT NOT NULL REFERENCES players (id) ON DELETE CASCADE,"
    " version INTEGER NOT NULL, document TEXT NOT NULL, device_type INTEGER NOT NULL,"
    " saved_at INTEGER NOT NULL, PRIMARY KEY (player_id, version));",
    // 5 (clans): clans and their members (one clan per player: the player is the key), join
    // requests, recent departures, the per-day counts of donations, sign-ins and contributed
    // points, and mail with each player's state of it.
    "CREATE TABLE clans (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE, created_ms INTEGER NOT NULL,"
    " avatar INTEGER NOT NULL, avatar_vip INTEGER NOT NULL, avatar_border INTEGER NOT NULL, flag INTEGER NOT NULL,"
    " description TEXT NOT NULL, req_level INTEGER NOT NULL, join_fee INTEGER NOT NULL, clan_point INTEGER NOT NULL,"
    " clan_gold INTEGER NOT NULL, max_size INTEGER NOT NULL);"
    "CREATE TABLE clan_members (player_id TEXT PRIMARY KEY, clan_id INTEGER NOT NULL REFERENCES clans (id)"
    " ON DELETE CASCADE, name TEXT NOT NULL, role INTEGER NOT NULL, join_ms INTEGER NOT NULL, point INTEGER NOT NULL,"
    " gold INTEGER NOT NULL, act_ms INTEGER NOT NULL, claimed_tiers INTEGER NOT NULL);"
    "CREATE INDEX clan_members_clan ON clan_members (clan_id);"
    "CREATE TABLE clan_requests (id INTEGER PRIMARY KEY, clan_id INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE,"
    " player_id TEXT NOT NULL, name TEXT NOT NULL, cp INTEGER NOT NULL, fee INTEGER NOT NULL, at_ms INTEGER NOT NULL,"
    " status INTEGER NOT NULL, UNIQUE (clan_id, player_id));"
    "CREATE INDEX clan_requests_player ON clan_requests (player_id);"
    "CREATE TABLE clan_departures (player_id TEXT NOT NULL, clan_id INTEGER NOT NULL, at INTEGER NOT NULL);"
    "CREATE TABLE clan_counts (player_id TEXT NOT NULL, period INTEGER NOT NULL, kind INTEGER NOT NULL,"
    " amount INTEGER NOT NULL, PRIMARY KEY (player_id, period, kind));"
    "CREATE TABLE mail (id INTEGER PRIMARY KEY, sender_id TEXT NOT NULL, sender_name TEXT NOT NULL, to_id TEXT,"
    " title TEXT NOT NULL, text TEXT NOT NULL, items_type TEXT NOT NULL, items_amount TEXT NOT NULL,"
    " at_ms INTEGER NOT NULL, global INTEGER NOT NULL, link TEXT NOT NULL);"
    "CREATE INDEX mail_to ON mail (to_id);"
    "CREATE INDEX mail_sender ON mail (sender_id, at_ms);"
    "CREATE TABLE mail_state (mail_id INTEGER NOT NULL REFERENCES mail (id) ON DELETE CASCADE, player_id TEXT NOT NULL,"
    " read INTEGER NOT NULL DEFAULT 0, claimed INTEGER NOT NULL DEFAULT 0, deleted INTEGER NOT NULL DEFAULT 0,"
    " spam INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (mail_id, player_id));"
    "CREATE TABLE mail_blocks (player_id TEXT NOT NULL, blocked_id TEXT NOT NULL, PRIMARY KEY (player_id, blocked_id));",
    // 6 (live-ops data): the realtime tree (one row per top-level node), the remote
    // configuration values and the analytics sink.
    "CREATE TABLE rtdb_nodes (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE remote_config (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE analytics_events (id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, player_id TEXT,"
    " name TEXT NOT NULL, params TEXT NOT NULL);"
    "CREATE TABLE user_properties (player_id TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY (player_id, name));",
    // 7 (pvp history): each player's own records of its matches, one per match key.
    "CREATE TABLE pvp_history (id INTEGER PRIMARY KEY, player_id TEXT NOT NULL, pvp_id TEXT NOT NULL,"
    " played_at INTEGER NOT NULL, record BLOB NOT NULL, UNIQUE (player_id, pvp_id));"
    "CREATE INDEX pvp_history_by_player ON pvp_history (player_id, played_at);",
    // 8 (clan activities): each clan's boss (its hour, the day of its window, the hit points left
    // per part), each member's fights of a day's boss, and clan aid.
    "CREATE TABLE clan_bosses (clan_id INTEGER PRIMARY KEY REFERENCES clans (id) ON DELETE CASCADE,"
    " hour INTEGER NOT NULL, day INTEGER NOT NULL, curr_hp TEXT NOT NULL, defeated_at INTEGER NOT NULL);"
    "CREATE TABLE clan_boss_fighters (player_id TEXT NOT NULL, day INTEGER NOT NULL, clan_id INTEGER NOT NULL,"
    " name TEXT NOT NULL, score INTEGER NOT NULL, fights INTEGER NOT NULL, open_fight INTEGER NOT NULL,"
    " joined_at INTEGER NOT NULL, PRIMARY KEY (player_id, day));"
    "CREATE INDEX clan_boss_fighters_clan ON clan_boss_fighters (clan_id, day);"
    // Clan aid: the requests (given once, claimed once) and each member's last ask and gift.
    "CREATE TABLE clan_aids (id INTEGER PRIMARY KEY, clan_id INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE,"
    " player_id TEXT NOT NULL, name TEXT NOT NULL, aid_type INTEGER NOT NULL, at_ms INTEGER NOT NULL,"
    " approved INTEGER NOT NULL, aided_id TEXT NOT NULL, aided_name TEXT NOT NULL, aided_ms INTEGER NOT NULL,"
    " claimed INTEGER NOT NULL);"
    "CREATE INDEX clan_aids_clan ON clan_aids (clan_id);"
    "CREATE TABLE clan_aid_times (player_id TEXT PRIMARY KEY, last_ask INTEGER NOT NULL, last_give INTEGER NOT NULL);",
    // 9 (social): the development identity provider's accounts and friendships, the accounts a
    // player proved holding with a verified token (one per provider), the app's scores and the
    // uploaded photos.
    "CREATE TABLE social_accounts (provider TEXT NOT NULL, subject TEXT NOT NULL, name TEXT NOT NULL,"
    " email TEXT NOT NULL, picture TEXT NOT NULL, PRIMARY KEY (provider, subject));"
    "CREATE TABLE social_friends (subject TEXT NOT NULL, friend TEXT NOT NULL, PRIMARY KEY (subject, friend));"
    "CREATE TABLE social_bindings (provider TEXT NOT NULL, subject TEXT NOT NULL, player_id TEXT NOT NULL"
    " REFERENCES players (id) ON DELETE CASCADE, bound_at INTEGER NOT NULL, PRIMARY KEY (provider, player_id));"
    "CREATE INDEX social_bindings_subject ON social_bindings (provider, subject);"
    "CREATE TABLE social_scores (subject TEXT PRIMARY KEY, score INTEGER NOT NULL, updated_at INTEGER NOT NULL);"
    "CREATE TABLE social_photos (id INTEGER PRIMARY KEY, subject TEXT NOT NULL, png BLOB NOT NULL,"
    " uploaded_at INTEGER NOT NULL);",
    // 10 (receipts): each store transaction counted once, with the product and the VIP points it
    // earned its player.
    "CREATE TABLE store_receipts (transaction_id TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players (id)"
    " ON DELETE CASCADE, product_id TEXT NOT NULL, vip_points INTEGER NOT NULL, issued_at INTEGER NOT NULL,"
    " counted_at INTEGER NOT NULL);"
    "CREATE INDEX store_receipts_player ON store_receipts (player_id);",
    // 11 (events): the limited-time events with each player's best entry and claimed rank reward,
    // the world bosses with each player's damage (last_total: the total of the last report
    // counted, so a report sent again counts once), and the players' board records.
    "CREATE TABLE events (id INTEGER PRIMARY KEY, begin_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL,"
    " enable INTEGER NOT NULL);"
    "CREATE TABLE event_entries (event_id INTEGER NOT NULL REFERENCES events (id) ON DELETE CASCADE,"
    " player_id TEXT NOT NULL, name TEXT NOT NULL, level INTEGER NOT NULL, coins INTEGER NOT NULL,"
    " score INTEGER NOT NULL, at_ms INTEGER NOT NULL, PRIMARY KEY (event_id, player_id));"
    "CREATE INDEX event_entries_score ON event_entries (event_id, score DESC, at_ms);"
    "CREATE TABLE event_claims (event_id INTEGER NOT NULL, player_id TEXT NOT NULL, at_ms INTEGER NOT NULL,"
    " PRIMARY KEY (event_id, player_id));"
    "CREATE TABLE world_bosses (id INTEGER PRIMARY KEY, begin_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL,"
    " boss_type INTEGER NOT NULL, start_hp INTEGER NOT NULL, curr_hp INTEGER NOT NULL, dead INTEGER NOT NULL,"
    " description TEXT NOT NULL, lucky_user TEXT NOT NULL, turn_cap INTEGER NOT NULL);"
    "CREATE TABLE world_boss_players (boss_id INTEGER NOT NULL REFERENCES world_bosses (id) ON DELETE CASCADE,"
    " player_id TEXT NOT NULL, name TEXT NOT NULL, damage INTEGER NOT NULL, total_damage INTEGER NOT NULL,"
    " last_total INTEGER NOT NULL, left INTEGER NOT NULL, at_ms INTEGER NOT NULL, PRIMARY KEY (boss_id, player_id));"
    "CREATE INDEX world_boss_players_total ON world_boss_players (boss_id, total_damage DESC, at_ms);"
    "CREATE TABLE leaderboard (player_id TEXT PRIMARY KEY, country TEXT NOT NULL, weight INTEGER NOT NULL,"
    " record BLOB NOT NULL, at_ms INTEGER NOT NULL);"
    "CREATE INDEX leaderboard_weight ON leaderboard (weight DESC, at_ms);"
    "CREATE INDEX leaderboard_country ON leaderboard (country, weight DESC, at_ms);",
    // 12 (tournaments): the schedules, each run's entry, every player's best result per round,
    // the rank scores paid (once per player and round) and the names on the all-time board.
    "CREATE TABLE tournament_schedules (id INTEGER PRIMARY KEY, first_day INTEGER NOT NULL, days INTEGER NOT NULL,"
    " league INTEGER NOT NULL, req INTEGER NOT NULL, bonus_type TEXT NOT NULL, num_tour INTEGER NOT NULL,"
    " start_time TEXT NOT NULL, play_dur INTEGER NOT NULL, reward_dur INTEGER NOT NULL, wait_dur INTEGER NOT NULL,"
    " rank_rewards TEXT NOT NULL);"
    "CREATE TABLE tournament_entries (id INTEGER PRIMARY KEY, player_id TEXT NOT NULL, day INTEGER NOT NULL,"
    " start TEXT NOT NULL, league INTEGER NOT NULL, fee INTEGER NOT NULL, entered_at INTEGER NOT NULL,"
    " used INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX tournament_entries_round ON tournament_entries (day, start, league, player_id);"
    "CREATE TABLE tournament_results (player_id TEXT NOT NULL, day INTEGER NOT NULL, start TEXT NOT NULL,"
    " league INTEGER NOT NULL, schedule_id INTEGER NOT NULL, reward_at INTEGER NOT NULL, nickname TEXT NOT NULL,"
    " wave INTEGER NOT NULL, ma_time TEXT NOT NULL, run_seconds INTEGER NOT NULL, reached_at INTEGER NOT NULL,"
    " PRIMARY KEY (player_id, day, start, league));"
    "CREATE INDEX tournament_results_board ON tournament_results (day, start, league, wave DESC);"
    "CREATE TABLE tournament_claims (player_id TEXT NOT NULL, day INTEGER NOT NULL, start TEXT NOT NULL,"
    " league INTEGER NOT NULL, rank INTEGER NOT NULL, score INTEGER NOT NULL, claimed_at INTEGER NOT NULL,"
    " PRIMARY KEY (player_id, day, start, league));"
    "CREATE TABLE tournament_players (player_id TEXT PRIMARY KEY, nickname TEXT NOT NULL, user_id TEXT NOT NULL,"
    " country_code TEXT NOT NULL);",
    // 13 (gift codes): the seeded codes with their awards, and who redeemed each.
    "CREATE TABLE gift_codes (code TEXT PRIMARY KEY, enable INTEGER NOT NULL, type INTEGER NOT NULL,"
    " used INTEGER NOT NULL, tit TEXT NOT NULL, set1 TEXT NOT NULL, set2 TEXT NOT NULL, set3 TEXT NOT NULL,"
    " max_players INTEGER NOT NULL);"
    "CREATE TABLE gift_code_uses (code TEXT NOT NULL REFERENCES gift_codes (code), player_id TEXT NOT NULL,"
    " at INTEGER NOT NULL, PRIMARY KEY (code, player_id));",
    // 14 (pvp season): each player's PvP board record, the season stages each player has
    // claimed (one row per player and season), each player's latest arena run, and the survival
    // rooms with their players.
    "CREATE TABLE pvp_scores (player_id TEXT PRIMARY KEY, pvp_id TEXT NOT NULL, nickname TEXT NOT NULL,"
    " pvp_point INTEGER NOT NULL, badge INTEGER NOT NULL, at_ms INTEGER NOT NULL);"
    "CREATE INDEX pvp_scores_point ON pvp_scores (pvp_point DESC, at_ms);"
    "CREATE INDEX pvp_scores_badge ON pvp_scores (badge, pvp_point DESC, at_ms);"
    "CREATE TABLE pvp_season_claims (player_id TEXT NOT NULL, season INTEGER NOT NULL, claimed INTEGER NOT NULL,"
    " PRIMARY KEY (player_id, season));"
    "CREATE TABLE pvp_arena (player_id TEXT PRIMARY KEY, pvp_id TEXT NOT NULL, nickname TEXT NOT NULL,"
    " user_id TEXT NOT NULL, win INTEGER NOT NULL, hearts INTEGER NOT NULL, country TEXT NOT NULL, at_ms INTEGER NOT NULL);"
    "CREATE INDEX pvp_arena_board ON pvp_arena (win DESC, hearts DESC, at_ms);"
    "CREATE TABLE survival_rooms (id TEXT PRIMARY KEY, range_id INTEGER NOT NULL, status INTEGER NOT NULL,"
    " created_ms INTEGER NOT NULL, begin_ms INTEGER NOT NULL, deadlines INTEGER NOT NULL, level TEXT NOT NULL);"
    "CREATE INDEX survival_rooms_waiting ON survival_rooms (range_id, status, created_ms);"
    "CREATE TABLE survival_players (room_id TEXT NOT NULL REFERENCES survival_rooms (id) ON DELETE CASCADE,"
    " player_id TEXT NOT NULL, survival_id TEXT NOT NULL, name TEXT NOT NULL, wave INTEGER NOT NULL, dead INTEGER NOT NULL,"
    " last_ping_ms INTEGER NOT NULL, joined_ms INTEGER NOT NULL, PRIMARY KEY (room_id, player_id));",
    // 15 (clan tournament, duels and market): the tournament's match keys (one result each), the
    // season's players and clans with their wins, the prizes of finished seasons; duel challenges,
    // the clans' matches and each side's duel results; each member's market re-draws and clan-gold
    // packs of a day.
    "CREATE TABLE clan_tour_keys (key INTEGER PRIMARY KEY, player_id TEXT NOT NULL, clan_id INTEGER NOT NULL,"
    " season INTEGER NOT NULL, issued_at INTEGER NOT NULL, used INTEGER NOT NULL);"
    "CREATE TABLE clan_tour_players (season INTEGER NOT NULL, player_id TEXT NOT NULL, name TEXT NOT NULL,"
    " clan_id INTEGER NOT NULL, wins INTEGER NOT NULL, streak INTEGER NOT NULL, max_streak INTEGER NOT NULL,"
    " win_ms INTEGER NOT NULL, max_ms INTEGER NOT NULL, PRIMARY KEY (season, player_id));"
    "CREATE TABLE clan_tour_clans (season INTEGER NOT NULL, clan_id INTEGER NOT NULL, wins INTEGER NOT NULL,"
    " win_ms INTEGER NOT NULL, PRIMARY KEY (season, clan_id));"
    "CREATE TABLE clan_tour_prizes (season INTEGER NOT NULL, kind INTEGER NOT NULL, rank INTEGER NOT NULL,"
    " player_id TEXT NOT NULL, clan_id INTEGER NOT NULL, name TEXT NOT NULL, point INTEGER NOT NULL,"
    " gold INTEGER NOT NULL, at_ms INTEGER NOT NULL, PRIMARY KEY (season, kind, rank, player_id));"
    "CREATE TABLE clan_tour_settled (season INTEGER PRIMARY KEY);"
    "CREATE TABLE clan_pvp_reqs (id INTEGER PRIMARY KEY, clan_id INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE,"
    " to_clan_id INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE, at_ms INTEGER NOT NULL, status INTEGER NOT NULL);"
    "CREATE TABLE clan_pvp_matches (id INTEGER PRIMARY KEY, clan_a INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE,"
    " clan_b INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE, begin_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL);"
    "CREATE TABLE clan_pvp_results (id INTEGER PRIMARY KEY, match_id INTEGER NOT NULL REFERENCES clan_pvp_matches (id)"
    " ON DELETE CASCADE, player_id TEXT NOT NULL, clan_id INTEGER NOT NULL, op_player_id TEXT NOT NULL,"
    " op_clan_id INTEGER NOT NULL, name TEXT NOT NULL, op_name TEXT NOT NULL, win INTEGER NOT NULL,"
    " at_ms INTEGER NOT NULL, paired INTEGER NOT NULL, settled INTEGER NOT NULL, outcome INTEGER NOT NULL);"
    "CREATE INDEX clan_pvp_results_match ON clan_pvp_results (match_id, player_id);"
    "CREATE TABLE clan_market_days (player_id TEXT NOT NULL, day INTEGER NOT NULL, rerolls INTEGER NOT NULL,"
    " gold_buys INTEGER NOT NULL, PRIMARY KEY (player_id, day));",
    // 16: the chat: which player each chat id belongs to, and the last messages of every channel
    // (those forwarded to the clan history marked, read by the clan endpoint).
    "CREATE TABLE chat_identities (app TEXT NOT NULL, chat_id TEXT NOT NULL, player_id TEXT NOT NULL,"
    " bound_ms INTEGER NOT NULL, PRIMARY KEY (app, chat_id));"
    "CREATE TABLE chat_messages (id INTEGER PRIMARY KEY, app TEXT NOT NULL, version TEXT NOT NULL, channel TEXT NOT NULL,"
    " sender TEXT NOT NULL, payload TEXT NOT NULL, hooked INTEGER NOT NULL, at_ms INTEGER NOT NULL);"
    "CREATE INDEX chat_messages_channel ON chat_messages (app, version, channel, id);"
    "CREATE INDEX chat_messages_hooked ON chat_messages (channel, hooked, id);",
    // 17: the credential of each development sign-in account (SHA-256 of its secret; none until
    // the account's first sign-in sets it).
    "ALTER TABLE social_accounts ADD COLUMN secret_sha256 BLOB;",
    // 18 (world boss turns): each player's turns on a boss, when the next one comes back, and
    // the video and bought turns taken.
    "CREATE TABLE world_boss_turns (boss_id INTEGER NOT NULL REFERENCES world_bosses (id) ON DELETE CASCADE,"
    " player_id TEXT NOT NULL, turns INTEGER NOT NULL, regain_at_ms INTEGER NOT NULL, video_used INTEGER NOT NULL,"
    " bought_at_ms INTEGER NOT NULL, PRIMARY KEY (boss_id, player_id));",
    // 19 (pvp stakes): the last one-against-one opponents of each player, by their PvP id, that
    // divide the points a match against the same opponent puts at stake.
    "CREATE TABLE pvp_opponents (id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL,"
    " opponent_id TEXT NOT NULL, at_ms INTEGER NOT NULL);"
    "CREATE INDEX pvp_opponents_player ON pvp_opponents (player_id, opponent_id);",
    // 20 (pvp rewards): the rank and progress rewards each player was paid, once per stage.
    "CREATE TABLE pvp_reward_claims (player_id TEXT NOT NULL, kind INTEGER NOT NULL, stage INTEGER NOT NULL,"
    " at_ms INTEGER NOT NULL, PRIMARY KEY (player_id, kind, stage));",
    // 21 (world boss purchases): the last turn bought with gold on a boss, by the purchase's id and
    // the price recorded, and whether it is still to be played.
    "ALTER TABLE world_boss_turns ADD COLUMN bought_id TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE world_boss_turns ADD COLUMN bought_price INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE world_boss_turns ADD COLUMN bought_held INTEGER NOT NULL DEFAULT 0;",
    // 22 (world boss prices): every purchase of a turn by its id, so an old one sent again never
    // buys again, and the gold a minute of waiting costs, from the boss's live-ops data.
    "CREATE TABLE world_boss_purchases (boss_id INTEGER NOT NULL REFERENCES world_bosses (id) ON DELETE CASCADE,"
    " player_id TEXT NOT NULL, buy_id TEXT NOT NULL, price INTEGER NOT NULL, at_ms INTEGER NOT NULL,"
    " PRIMARY KEY (boss_id, player_id, buy_id));"
    "ALTER TABLE world_bosses ADD COLUMN turn_gold_per_minute INTEGER NOT NULL DEFAULT 1000;",
    // 23 (gift-code claims): the device's id of the claim each redemption answered, so that a
    // resend of that claim is answered as it was.
    "ALTER TABLE gift_code_uses ADD COLUMN claim_id TEXT NOT NULL DEFAULT '';",
    // 24: the player an operator handed a development sign-in account to that has no credential
    // yet (a seeded one); that player's own sign-in sets the credential.
    "ALTER TABLE social_accounts ADD COLUMN handed_to TEXT;",
    // 25: the look-ups that went through whole tables, by their own keys: a registration's check
    // that its device id is nobody else's, the sweep of expired sessions, an account id named
    // without its provider, and a player's clan departures and a clan's duel requests.
    "CREATE INDEX players_device ON players (device_id);"
    "CREATE INDEX sessions_expiry ON sessions (expires_at);"
    "CREATE INDEX social_accounts_subject ON social_accounts (subject);"
    "CREATE INDEX social_bindings_by_subject ON social_bindings (subject, player_id);"
    "CREATE INDEX social_links_account ON social_links (account_id, player_id);"
    "CREATE INDEX clan_departures_player ON clan_departures (player_id, clan_id, at);"
    "CREATE INDEX clan_pvp_reqs_clan ON clan_pvp_reqs (clan_id, status);",
    // 26: more look-ups that read whole tables as they grew: the global mail (newest first) and a
    // player's mail in the order it is listed, a clan's duel matches on either side, the duel
    // results still to settle, and a player's clan tournament prizes.
    "CREATE INDEX mail_global ON mail (at_ms, id) WHERE global = 1;"
    "CREATE INDEX mail_to_listed ON mail (to_id, at_ms, id);"
    "DROP INDEX mail_to;"  // the index above leads with the same column
    "CREATE INDEX clan_pvp_matches_a ON clan_pvp_matches (clan_a, end_ms);"
    "CREATE INDEX clan_pvp_matches_b ON clan_pvp_matches (clan_b, end_ms);"
    "CREATE INDEX clan_pvp_results_unsettled ON clan_pvp_results (at_ms) WHERE settled = 0;"
    "CREATE INDEX clan_tour_prizes_player ON clan_tour_prizes (player_id, season, kind);",
    // 27: a join request outlives its clan: a deleted clan's requests stay (turned down, with the
    // fee they recorded) until the player withdraws them, showing the clan as it was; a withdrawal
    // notes when it was made, so that it is kept as long as a device may ask it again and then
    // cleared. One open request per player and clan, a withdrawn one never standing in the way.
    "CREATE TABLE clan_requests_kept (id INTEGER PRIMARY KEY, clan_id INTEGER NOT NULL, player_id TEXT NOT NULL,"
    " name TEXT NOT NULL, cp INTEGER NOT NULL, fee INTEGER NOT NULL, at_ms INTEGER NOT NULL, status INTEGER NOT NULL,"
    " gone_clan_name TEXT, gone_avatar INTEGER NOT NULL DEFAULT 0, gone_flag INTEGER NOT NULL DEFAULT 0,"
    " gone_avatar_vip INTEGER NOT NULL DEFAULT 0, gone_avatar_border INTEGER NOT NULL DEFAULT 0,"
    " withdrawn_ms INTEGER NOT NULL DEFAULT 0);"
    "INSERT INTO clan_requests_kept (id, clan_id, player_id, name, cp, fee, at_ms, status)"
    " SELECT id, clan_id, player_id, name, cp, fee, at_ms, status FROM clan_requests;"
    "DROP TABLE clan_requests;"
    "ALTER TABLE clan_requests_kept RENAME TO clan_requests;"
    "CREATE INDEX clan_requests_player ON clan_requests (player_id);"
    "CREATE UNIQUE INDEX clan_requests_open ON clan_requests (clan_id, player_id) WHERE status < 2 AND gone_clan_name IS NULL;"
    "CREATE INDEX clan_requests_withdrawn ON clan_requests (withdrawn_ms) WHERE status = 2;",
    // 28: nothing here. On PostgreSQL this step adds the functions that make a save, a sign-in
    // and a registration one round trip each; SQLite is in this process, where a statement costs
    // no trip.
    "SELECT 1;",
};

static_assert(kMigrations.size() == kPostgresMigrations.size(),
              "every schema step exists in both dialects");

// PostgreSQL: the connections that read beside the writer.
constexpr size_t kPostgresReaders = 8;
// PostgreSQL: the connections that write beside the writer (WithDbConcurrent). Each request that
// writes waits on the database's round trips, not on this process: with the writer alone the
// node's writes were one at a time.
constexpr size_t kPostgresWriters = 8;
constexpr size_t kPostgresConnections = 1 + kPostgresReaders + kPostgresWriters;
// The session lock servers sharing one database take in turn while they put first-start data in.
constexpr int64_t kSeedLockKey = 1448235863;

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Exec(sqlite3* db, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : Message(db);
    sqlite3_free(message);
    return false;
}

// The first column of the first row of a query, read as an integer.
bool QueryInt(sqlite3* db, const char* sql, int64_t& out, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = Message(db);
        return false;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) out = sqlite3_column_int64(stmt, 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) error = Message(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Reads the file's header and pages without writing: the checks that decide whether it is ours.
std::string CheckBeforeWriting(sqlite3* db, const std::string& path, int64_t& version) {
    std::string error;
    int64_t application = 0, tables = 0;
    if (!QueryInt(db, "PRAGMA user_version", version, error) ||
        !QueryInt(db, "PRAGMA application_id", application, error) ||
        !QueryInt(db, "SELECT count(*) FROM sqlite_schema", tables, error)) {
        return path + " is not a readable database (" + error + ")";
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        return path + " is damaged (" + Message(db) + ")";
    }
    std::string verdict;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (text && std::string_view(text) != "ok" && verdict.empty()) verdict = text;
    }
    if (rc != SQLITE_DONE && verdict.empty()) verdict = Message(db);
    sqlite3_finalize(stmt);
    if (!verdict.empty()) return path + " is damaged (" + verdict + ")";

    if (application != Store::kApplicationId && (application != 0 || tables != 0 || version != 0)) {
        return path + " is not a voidrush-server database (it belongs to another program)";
    }
    if (version > Store::CurrentSchemaVersion()) {
        return path + " was written by a newer voidrush-server (schema version " + std::to_string(version) +
               ", this one knows up to " + std::to_string(Store::CurrentSchemaVersion()) + ")";
    }
    return {};
}

}  // namespace

int Store::CurrentSchemaVersion() { return static_cast<int>(kMigrations.size()); }

Store::Opened Store::Open(const std::string& path) {
    if (db::IsPostgresUrl(path)) return OpenPostgres(path);
    Opened result;
    // An empty file is not a new database: it is one whose contents were lost (truncated, or
    // copied while being written). Taking it as new would start over silently.
    if (path != ":memory:") {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec &&
            !std::filesystem::exists(path + "-wal", ec)) {
            result.error = path + " is empty (0 bytes): it is not a database, and may be one that lost its contents;"
                                  " move it away to start a new database there";
            return result;
        }
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        result.error = "cannot open " + path + ": " + Message(db);
        sqlite3_close(db);
        return result;
    }
    int64_t version = 0;
    std::string error = CheckBeforeWriting(db, path, version);
    // A writer of another process may hold the file for a moment; wait rather than fail.
    if (error.empty()) sqlite3_busy_timeout(db, 5000);
    if (error.empty() && path != ":memory:" && !Exec(db, "PRAGMA journal_mode=WAL", error)) {
        error = "cannot use " + path + ": " + error;
    }
    // The writer reads its pages through a mapping of the file rather than a read call each. Only
    // the writer: a reader's next transaction after anyone else's commit drops its whole mapping
    // (and its page cache) and maps the file again; with commits thousands of times a second the
    // readers' unmapping and mapping took a sixth of the server's processor, and each unmapping
    // interrupted every thread of the process to flush its address translations.
    if (error.empty() && path != ":memory:" && !Exec(db, kMapPages, error)) error = "cannot use " + path + ": " + error;
    if (error.empty() && !Exec(db, "PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON", error)) {
        error = "cannot use " + path + ": " + error;
    }
    for (int64_t step = version; error.empty() && step < CurrentSchemaVersion(); ++step) {
        std::string sql = "BEGIN IMMEDIATE;\n" + std::string(kMigrations[static_cast<size_t>(step)]) +
                          "\nPRAGMA application_id=" + std::to_string(kApplicationId) +
                          ";\nPRAGMA user_version=" + std::to_string(step + 1) + ";\nCOMMIT;";
        if (!Exec(db, sql, error)) {
            std::string ignored;
            Exec(db, "ROLLBACK", ignored);
            error = "cannot bring " + path + " to schema version " + std::to_string(step + 1) + ": " + error;
        }
    }
    if (!error.empty()) {
        sqlite3_close(db);
        result.error = error;
        return result;
    }
    result.store.reset(new Store(db));
    // Readers beside the writer: a file in WAL lets them read while it writes. An in-memory
    // database is private to its one connection.
    if (path != ":memory:" && path.rfind("file:", 0) != 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        const size_t count = std::clamp<size_t>(cores, 2, kMaxReaders);
        Store& store = *result.store;
        store.readers_.all.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            sqlite3* reader = nullptr;
            if (sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
                sqlite3_close(reader);
                break;  // the writer alone still serves every read
            }
            sqlite3_busy_timeout(reader, 5000);
            store.readers_.all.push_back(
                Reader{reader, std::make_unique<StatementCache>(reader), std::make_unique<db::SqliteConnection>(reader)});
        }
        for (Reader& reader : store.readers_.all) store.readers_.free.push_back(&reader);
        store.StartCheckpoints(path);
    }
    return result;
}

void Store::StartCheckpoints(const std::string& path) {
    sqlite3* own = nullptr;
    if (sqlite3_open_v2(path.c_str(), &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(own);
        return;  // the writer keeps checkpointing on its own commits
    }
    // Holding the writer it waits for readers of the log's old part; those are short, and writes
    // wait meanwhile, so it gives up soon (and tries again on its next round).
    sqlite3_busy_timeout(own, 10);
    // A connection learns that the file is in WAL only when it first reads it; until then a
    // checkpoint through it does nothing, and the log was never copied into the file at all.
    if (sqlite3_exec(own, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(own);
        return;
    }
    sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    checkpointer_ = std::thread([this, own] {
        std::unique_lock lock(checkpointMutex_);
        while (!stopping_) {
            checkpointWake_.wait_for(lock, std::chrono::milliseconds(500), [&] { return stopping_; });
            if (stopping_) break;
            lock.unlock();
            // Passive: it waits for no reader or writer, and copies what it can.
            int logFrames = -1;
            int copied = -1;
            sqlite3_wal_checkpoint_v2(own, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
            // A log that was copied whole is written again from its start by the next write, but
            // only if no write came between; under steady writes one always does, and the log
            // then grew for as long as the writes went on (a gigabyte in a minute of heavy load).
            // So a long log is finished with the writer held, and the next write starts it
            // again. The passes just before copy what came in meanwhile until little is left,
            // so the writes wait only for that little and the pass's two flushes.
            if (logFrames > kRestartLogFrames) {
                for (int pass = 0; pass < 4; ++pass) {
                    const int before = copied;
                    if (sqlite3_wal_checkpoint_v2(own, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) !=
                            SQLITE_OK ||
                        copied - before < kShortRestFrames) {
                        break;
                    }
                }
                const HeldWriter writer(*this);
                sqlite3_wal_checkpoint_v2(own, "main", SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
            }
            lock.lock();
        }
        sqlite3_close(own);
    });
}

Store::~Store() {
    // Its thread reads through the connections below.
    boardFeed_.reset();
    if (writerThread_.joinable()) {
        {
            std::lock_guard queue(queueMutex_);
            writerStopping_ = true;
        }
        writerWake_.notify_one();
        writerThread_.join();
    }
    if (checkpointer_.joinable()) {
        {
            std::lock_guard lock(checkpointMutex_);
            stopping_ = true;
        }
        checkpointWake_.notify_all();
        checkpointer_.join();
    }
    for (Pool* pool : {&readers_, &writers_}) {
        for (Reader& reader : pool->all) {
            reader.conn.reset();
            reader.statements.reset();
            if (reader.db) sqlite3_close(reader.db);
        }
    }
    writer_.reset();
    writerStatements_.reset();
    if (db_) sqlite3_close(db_);
}

namespace {

// The writer seen by one write of a shared transaction: its transaction is a savepoint inside
// the one the writes share, so its Commit keeps its changes for the shared commit and its
// Rollback undoes its own changes alone. As on the writer itself, a second Begin while one is
// open, or a Commit with none open, fails.
class SharedTransactionConnection final : public db::Connection {
public:
    explicit SharedTransactionConnection(db::Connection& writer) : writer_(writer) {}
    db::Dialect dialect() const override { return writer_.dialect(); }
    sqlite3* sqlite() override { return writer_.sqlite(); }
    std::unique_ptr<db::Cursor> Prepare(const char* sql) override { return writer_.Prepare(sql); }
    bool Exec(const char* sql, std::string& error) override { return writer_.Exec(sql, error); }
    using db::Connection::Exec;
    int64_t Changes() override { return writer_.Changes(); }
    std::string Error() override { return writer_.Error(); }
    bool Begin() override {
        if (open_) return false;
        open_ = Run("SAVEPOINT one_write");
        return open_;
    }
    bool Commit() override {
        if (!open_) return false;
        open_ = false;
        if (Run("RELEASE one_write")) return true;
        Undo();
        return false;
    }
    void Rollback() override {
        if (!open_) return;
        open_ = false;
        Undo();
    }
    // After the write's work has returned: a transaction it left open is undone, as the writer
    // would undo it for a work that returned (or threw) without ending it.
    void Finish() { Rollback(); }

private:
    bool Run(const char* sql) {
        server::Statement statement(writer_.sqlite(), sql);
        return statement && statement.Step() == SQLITE_DONE;
    }
    void Undo() {
        // Both only while the shared transaction stands: a failure that ended it has undone this
        // write with the rest, and the writes then run again alone.
        if (sqlite3_get_autocommit(writer_.sqlite())) return;
        Run("ROLLBACK TO one_write");
        Run("RELEASE one_write");
    }
    db::Connection& writer_;
    bool open_ = false;
};

}  // namespace

size_t Store::WritesWaiting() {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

void Store::WriteInTurn(QueuedWrite& write) {
    {
        std::lock_guard queue(queueMutex_);
        queue_.push_back(&write);
        if (writerIdle_) writerWake_.notify_one();
    }
    write.finished.acquire();
    if (write.thrown) std::rethrow_exception(write.thrown);
}

void Store::WriteLoop() {
    pthread_setname_np(pthread_self(), "store-writer");  // as top -H and a profile show it
    std::unique_lock queue(queueMutex_);
    for (;;) {
        writerIdle_ = true;
        writerWake_.wait(queue, [&] { return writerStopping_ || !queue_.empty(); });
        writerIdle_ = false;
        if (queue_.empty()) return;  // stopping, and every write queued has been answered
        queue.unlock();
        for (int waiting; (waiting = othersWaiting_.load()) > 0;) othersWaiting_.wait(waiting);
        std::vector<QueuedWrite*> turn;
        {
            // The writes queued while the writer was held go together.
            std::lock_guard writer(mutex_);
            {
                std::lock_guard again(queueMutex_);
                const size_t count = std::min(queue_.size(), kMostWritesTogether);
                turn.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
                queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
            }
            StatementCache::Scope scope(writerStatements_.get());
            RunTogether(turn);
        }
        // Each caller's write lives on its caller's stack: released, it may be gone at once.
        for (QueuedWrite* done : turn) done->finished.release();
        queue.lock();
    }
}

Store::HeldWriter::HeldWriter(Store& store) : store_(store) {
    store_.othersWaiting_.fetch_add(1);
    store_.mutex_.lock();
    store_.othersWaiting_.fetch_sub(1);
    store_.othersWaiting_.notify_all();
}

void Store::RunAlone(QueuedWrite& write) {
    write.thrown = nullptr;
    try {
        write.run(*writer_);
    } catch (...) {
        write.thrown = std::current_exception();
    }
    // A work never leaves a transaction open for the next one to commit by mistake.
    writer_->Rollback();
}

void Store::RunTogether(const std::vector<QueuedWrite*>& writes) {
    if (writes.size() == 1 || !writer_->Begin()) {
        for (QueuedWrite* write : writes) RunAlone(*write);
        return;
    }
    SharedTransactionConnection shared(*writer_);
    bool standing = true;
    for (QueuedWrite* write : writes) {
        try {
            write->run(shared);
        } catch (...) {
            write->thrown = std::current_exception();
        }
        shared.Finish();
        // A failure the database answers by ending the whole transaction (a full disk, an I/O
        // error) undid the writes before this one too.
        if (sqlite3_get_autocommit(db_)) {
            standing = false;
            break;
        }
    }
    if (standing && writer_->Commit()) {
        groupCommits_.fetch_add(1);
        return;
    }
    writer_->Rollback();
    // Nothing of the shared transaction was kept: each write again, on its own, so each caller
    // is answered by its own write's outcome.
    for (QueuedWrite* write : writes) RunAlone(*write);
}

Store::Turn::Turn(Pool& pool) : pool_(pool) {
    std::unique_lock lock(pool_.mutex);
    pool_.freed.wait(lock, [&] { return !pool_.free.empty(); });
    reader = pool_.free.back();
    pool_.free.pop_back();
}

Store::Turn::~Turn() {
    {
        std::lock_guard lock(pool_.mutex);
        pool_.free.push_back(reader);
    }
    pool_.freed.notify_one();
}

namespace {

// The first column of the first row, read as an integer (nullopt without a row or on a failure).
std::optional<int64_t> Scalar(db::Connection& db, const char* sql) {
    db::Statement statement(db, sql);
    if (statement && statement.Step() == db::kRow) return statement.ColumnInt(0);
    return std::nullopt;
}

}  // namespace

int Store::SchemaVersion() {
    return WithDb([](db::Connection& db) {
        const char* sql = db.dialect() == db::Dialect::Sqlite ? "PRAGMA user_version"
                                                               : "SELECT version FROM voidrush_schema WHERE id = 1";
        return static_cast<int>(Scalar(db, sql).value_or(0));
    });
}

std::optional<int64_t> Store::TryManualClockReading() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return std::nullopt;
    StatementCache::Scope scope(writerStatements_.get());
    return Scalar(*writer_, "SELECT unix_seconds FROM server_clock WHERE id = 1");
}

std::optional<int64_t> Store::ManualClockReading() {
    return WithDb([](db::Connection& db) { return Scalar(db, "SELECT unix_seconds FROM server_clock WHERE id = 1"); });
}

void Store::SetManualClockReading(int64_t unixSeconds) {
    WithDb([&](db::Connection& db) {
        db::Statement statement(db, "INSERT INTO server_clock (id, unix_seconds) VALUES (1, ?1) "
                                    "ON CONFLICT (id) DO UPDATE SET unix_seconds = excluded.unix_seconds");
        if (!statement) return;
        statement.Int(1, unixSeconds);
        statement.Step();
    });
}

std::optional<int64_t> Store::AdvanceManualClock(int64_t seconds) {
    return WithDb([&](db::Connection& db) -> std::optional<int64_t> {
        db::Statement statement(
            db, "UPDATE server_clock SET unix_seconds = unix_seconds + ?1 WHERE id = 1 RETURNING unix_seconds");
        if (!statement) return std::nullopt;
        statement.Int(1, seconds);
        if (statement.Step() == db::kRow) return statement.ColumnInt(0);
        return std::nullopt;
    });
}

bool Store::AddReport(const StoredReport& report, std::string& error) {
    return WithDb([&](db::Connection& db) {
        db::Statement statement(db, "INSERT INTO analytics_reports (received_at, type, device_id, os, country, campaign,"
                                    " network, custom, engage_id, delay_ms, act_type, amount, currency)"
                                    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
        if (!statement) {
            error = db.Error();
            return false;
        }
        statement.Int(1, report.receivedAt);
        statement.Int(2, report.type);
        statement.TextOrNull(3, report.deviceId);
        statement.TextOrNull(4, report.os);
        statement.TextOrNull(5, report.country);
        statement.TextOrNull(6, report.campaign);
        statement.TextOrNull(7, report.network);
        statement.Int(8, report.custom);
        statement.Int(9, report.engageId);
        statement.Int(10, report.delayMs);
        if (report.actType) statement.Int(11, *report.actType);
        else statement.Null(11);
        if (report.amount) statement.Double(12, *report.amount);
        else statement.Null(12);
        statement.TextOrNull(13, report.currency);
        const bool ok = statement.Step() == db::kDone;
        if (!ok) error = db.Error();
        return ok;
    });
}

std::vector<StoredReport> Store::Reports() {
    return WithDb([](db::Connection& db) {
        std::vector<StoredReport> rows;
        db::Statement statement(db, "SELECT received_at, type, device_id, os, country, campaign, network, custom,"
                                    " engage_id, delay_ms, act_type, amount, currency FROM analytics_reports ORDER BY id");
        if (!statement) return rows;
        while (statement.Step() == db::kRow) {
            StoredReport row;
            row.receivedAt = statement.ColumnInt(0);
            row.type = static_cast<int>(statement.ColumnInt(1));
            row.deviceId = statement.ColumnText(2);
            row.os = statement.ColumnText(3);
            row.country = statement.ColumnText(4);
            row.campaign = statement.ColumnText(5);
            row.network = statement.ColumnText(6);
            row.custom = static_cast<int>(statement.ColumnInt(7));
            row.engageId = static_cast<int>(statement.ColumnInt(8));
            row.delayMs = statement.ColumnInt(9);
            if (!statement.IsNull(10)) row.actType = static_cast<int>(statement.ColumnInt(10));
            if (!statement.IsNull(11)) row.amount = statement.ColumnDouble(11);
            row.currency = statement.ColumnText(12);
            rows.push_back(std::move(row));
        }
        return rows;
    });
}

Store::Opened Store::OpenPostgres(const std::string& url) {
    Opened result;
    std::string error;
    std::unique_ptr<db::Connection> writer = db::ConnectPostgres(url, error);
    if (!writer) {
        result.error = error;
        return result;
    }
    // What the database holds before anything is written to it: a database of another program
    // or of a newer server is refused and left as it was.
    const auto named = [&](const char* sql) { return Scalar(*writer, sql); };
    const std::optional<int64_t> tables =
        named("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()");
    const std::optional<int64_t> hasMeta = named("SELECT count(*) FROM information_schema.tables"
                                                 " WHERE table_schema = current_schema() AND table_name = 'voidrush_schema'");
    if (!tables || !hasMeta) {
        result.error = "cannot read the store's database: " + writer->Error();
        return result;
    }
    if (*hasMeta) {
        const std::optional<int64_t> application = named("SELECT application_id FROM voidrush_schema WHERE id = 1");
        const std::optional<int64_t> version = named("SELECT version FROM voidrush_schema WHERE id = 1");
        if (application != kApplicationId) {
            result.error = "the store's database is not a voidrush-server database (it belongs to another program)";
            return result;
        }
        if (version.value_or(0) > CurrentSchemaVersion()) {
            result.error = "the store's database was written by a newer voidrush-server (schema version " +
                           std::to_string(*version) + ", this one knows up to " +
                           std::to_string(CurrentSchemaVersion()) + ")";
            return result;
        }
    } else if (*tables > 0) {
        result.error = "the store's database is not a voidrush-server database (it holds other tables)";
        return result;
    }
    // Each step in its own transaction, under a lock held to its end, so servers started at once on
    // one database bring it up to date once between them.
    for (;;) {
        db::Transaction step(*writer);
        if (!step || !writer->Exec("SELECT pg_advisory_xact_lock(1448235862)", error)) {
            result.error = "cannot bring the store's database up to date: " + (error.empty() ? writer->Error() : error);
            return result;
        }
        int64_t version = 0;
        if (named("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()"
                  " AND table_name = 'voidrush_schema'")
                .value_or(0) == 0) {
            const std::string meta = "CREATE TABLE voidrush_schema (id BIGINT PRIMARY KEY CHECK (id = 1),"
                                     " application_id BIGINT NOT NULL, version BIGINT NOT NULL);"
                                     "INSERT INTO voidrush_schema VALUES (1, " +
                                     std::to_string(kApplicationId) + ", 0)";
            if (!writer->Exec(meta.c_str(), error)) {
                result.error = "cannot bring the store's database to schema version 1: " + error;
                return result;
            }
        } else {
            version = named("SELECT version FROM voidrush_schema WHERE id = 1").value_or(0);
        }
        if (version >= CurrentSchemaVersion()) {
            step.Commit();
            break;
        }
        const std::string sql = std::string(kPostgresMigrations[static_cast<size_t>(version)]) +
                                "\nUPDATE voidrush_schema SET version = " + std::to_string(version + 1) + " WHERE id = 1";
        if (!writer->Exec(sql.c_str(), error) || !step.Commit()) {
            result.error = "cannot bring the store's database to schema version " + std::to_string(version + 1) + ": " +
                           (error.empty() ? writer->Error() : error);
            return result;
        }
    }
    result.store.reset(new Store(std::move(writer)));
    Store& store = *result.store;
    // The whole pool or nothing: a node that quietly ran on fewer connections than its threads
    // expect would queue every request behind them, and the cluster would look healthy.
    for (auto [pool, count] : {std::pair{&store.readers_, kPostgresReaders}, std::pair{&store.writers_, kPostgresWriters}}) {
        for (size_t i = 0; i < count; ++i) {
            std::unique_ptr<db::Connection> conn = db::ConnectPostgres(url, error);
            if (!conn) {
                const size_t opened = 1 + store.readers_.all.size() + store.writers_.all.size();
                result.error = "cannot open the store's pool: " + std::to_string(kPostgresConnections) +
                               " connections are needed per server, only " + std::to_string(opened) +
                               " could be opened (" + error +
                               "); raise max_connections on the PostgreSQL server or run fewer servers on it";
                result.store.reset();
                return result;
            }
            pool->all.push_back(Reader{nullptr, nullptr, std::move(conn)});
        }
    }
    for (Pool* pool : {&store.readers_, &store.writers_}) {
        for (Reader& conn : pool->all) pool->free.push_back(&conn);
    }
    return result;
}

Store::SeedTurn::SeedTurn(Store& store) : store_(store) {
    if (store.dialect() != db::Dialect::Postgres) return;
    store.WithDb([&](db::Connection& db) {
        const std::string sql = "SELECT pg_advisory_lock(" + std::to_string(kSeedLockKey) + ")";
        if (db.Exec(sql.c_str(), error)) {
            held_ = true;
        } else {
            error = "cannot take the first-start data's lock on the store's database: " + error;
        }
    });
}

Store::SeedTurn::~SeedTurn() {
    if (!held_) return;
    store_.WithDb([&](db::Connection& db) {
        const std::string sql = "SELECT pg_advisory_unlock(" + std::to_string(kSeedLockKey) + ")";
        db.Exec(sql.c_str());
    });
}

}  // namespace server
