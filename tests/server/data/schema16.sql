-- The server database's schema at version 16 (before social accounts had a secret), as that
-- server's migrations 1 to 16 left it: a test opens a file of that age with the newer server.
-- 1
CREATE TABLE server_clock (id INTEGER PRIMARY KEY CHECK (id = 1), unix_seconds INTEGER NOT NULL);
-- 2
CREATE TABLE players (id TEXT PRIMARY KEY, device_id TEXT NOT NULL, secret_sha256 BLOB NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE sessions (token_sha256 BLOB PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players (id) ON DELETE CASCADE, expires_at INTEGER NOT NULL);
CREATE INDEX sessions_player ON sessions (player_id);
CREATE TABLE social_links (provider TEXT NOT NULL, account_id TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players (id) ON DELETE CASCADE, PRIMARY KEY (provider, account_id));
CREATE UNIQUE INDEX social_links_player ON social_links (provider, player_id);
-- 3
CREATE TABLE analytics_reports (id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, type INTEGER NOT NULL, device_id TEXT, os TEXT, country TEXT, campaign TEXT, network TEXT, custom INTEGER NOT NULL, engage_id INTEGER NOT NULL, delay_ms INTEGER NOT NULL, act_type INTEGER, amount REAL, currency TEXT);
-- 4
CREATE TABLE saves (player_id TEXT NOT NULL REFERENCES players (id) ON DELETE CASCADE, version INTEGER NOT NULL, document TEXT NOT NULL, device_type INTEGER NOT NULL, saved_at INTEGER NOT NULL, PRIMARY KEY (player_id, version));
-- 5
CREATE TABLE clans (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE, created_ms INTEGER NOT NULL, avatar INTEGER NOT NULL, avatar_vip INTEGER NOT NULL, avatar_border INTEGER NOT NULL, flag INTEGER NOT NULL, description TEXT NOT NULL, req_level INTEGER NOT NULL, join_fee INTEGER NOT NULL, clan_point INTEGER NOT NULL, clan_gold INTEGER NOT NULL, max_size INTEGER NOT NULL);
CREATE TABLE clan_members (player_id TEXT PRIMARY KEY, clan_id INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE, name TEXT NOT NULL, role INTEGER NOT NULL, join_ms INTEGER NOT NULL, point INTEGER NOT NULL, gold INTEGER NOT NULL, act_ms INTEGER NOT NULL, claimed_tiers INTEGER NOT NULL);
CREATE INDEX clan_members_clan ON clan_members (clan_id);
CREATE TABLE clan_requests (id INTEGER PRIMARY KEY, clan_id INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE, player_id TEXT NOT NULL, name TEXT NOT NULL, cp INTEGER NOT NULL, fee INTEGER NOT NULL, at_ms INTEGER NOT NULL, status INTEGER NOT NULL, UNIQUE (clan_id, player_id));
CREATE INDEX clan_requests_player ON clan_requests (player_id);
CREATE TABLE clan_departures (player_id TEXT NOT NULL, clan_id INTEGER NOT NULL, at INTEGER NOT NULL);
CREATE TABLE clan_counts (player_id TEXT NOT NULL, period INTEGER NOT NULL, kind INTEGER NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY (player_id, period, kind));
CREATE TABLE mail (id INTEGER PRIMARY KEY, sender_id TEXT NOT NULL, sender_name TEXT NOT NULL, to_id TEXT, title TEXT NOT NULL, text TEXT NOT NULL, items_type TEXT NOT NULL, items_amount TEXT NOT NULL, at_ms INTEGER NOT NULL, global INTEGER NOT NULL, link TEXT NOT NULL);
CREATE INDEX mail_to ON mail (to_id);
CREATE INDEX mail_sender ON mail (sender_id, at_ms);
CREATE TABLE mail_state (mail_id INTEGER NOT NULL REFERENCES mail (id) ON DELETE CASCADE, player_id TEXT NOT NULL, read INTEGER NOT NULL DEFAULT 0, claimed INTEGER NOT NULL DEFAULT 0, deleted INTEGER NOT NULL DEFAULT 0, spam INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (mail_id, player_id));
CREATE TABLE mail_blocks (player_id TEXT NOT NULL, blocked_id TEXT NOT NULL, PRIMARY KEY (player_id, blocked_id));
-- 6
CREATE TABLE rtdb_nodes (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE remote_config (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE analytics_events (id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, player_id TEXT, name TEXT NOT NULL, params TEXT NOT NULL);
CREATE TABLE user_properties (player_id TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (player_id, name));
-- 7
CREATE TABLE pvp_history (id INTEGER PRIMARY KEY, player_id TEXT NOT NULL, pvp_id TEXT NOT NULL, played_at INTEGER NOT NULL, record BLOB NOT NULL, UNIQUE (player_id, pvp_id));
CREATE INDEX pvp_history_by_player ON pvp_history (player_id, played_at);
-- 8
CREATE TABLE clan_bosses (clan_id INTEGER PRIMARY KEY REFERENCES clans (id) ON DELETE CASCADE, hour INTEGER NOT NULL, day INTEGER NOT NULL, curr_hp TEXT NOT NULL, defeated_at INTEGER NOT NULL);
CREATE TABLE clan_boss_fighters (player_id TEXT NOT NULL, day INTEGER NOT NULL, clan_id INTEGER NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL, fights INTEGER NOT NULL, open_fight INTEGER NOT NULL, joined_at INTEGER NOT NULL, PRIMARY KEY (player_id, day));
CREATE INDEX clan_boss_fighters_clan ON clan_boss_fighters (clan_id, day);
CREATE TABLE clan_aids (id INTEGER PRIMARY KEY, clan_id INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE, player_id TEXT NOT NULL, name TEXT NOT NULL, aid_type INTEGER NOT NULL, at_ms INTEGER NOT NULL, approved INTEGER NOT NULL, aided_id TEXT NOT NULL, aided_name TEXT NOT NULL, aided_ms INTEGER NOT NULL, claimed INTEGER NOT NULL);
CREATE INDEX clan_aids_clan ON clan_aids (clan_id);
CREATE TABLE clan_aid_times (player_id TEXT PRIMARY KEY, last_ask INTEGER NOT NULL, last_give INTEGER NOT NULL);
-- 9
CREATE TABLE social_accounts (provider TEXT NOT NULL, subject TEXT NOT NULL, name TEXT NOT NULL, email TEXT NOT NULL, picture TEXT NOT NULL, PRIMARY KEY (provider, subject));
CREATE TABLE social_friends (subject TEXT NOT NULL, friend TEXT NOT NULL, PRIMARY KEY (subject, friend));
CREATE TABLE social_bindings (provider TEXT NOT NULL, subject TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players (id) ON DELETE CASCADE, bound_at INTEGER NOT NULL, PRIMARY KEY (provider, player_id));
CREATE INDEX social_bindings_subject ON social_bindings (provider, subject);
CREATE TABLE social_scores (subject TEXT PRIMARY KEY, score INTEGER NOT NULL, updated_at INTEGER NOT NULL);
CREATE TABLE social_photos (id INTEGER PRIMARY KEY, subject TEXT NOT NULL, png BLOB NOT NULL, uploaded_at INTEGER NOT NULL);
-- 10
CREATE TABLE store_receipts (transaction_id TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players (id) ON DELETE CASCADE, product_id TEXT NOT NULL, vip_points INTEGER NOT NULL, issued_at INTEGER NOT NULL, counted_at INTEGER NOT NULL);
CREATE INDEX store_receipts_player ON store_receipts (player_id);
-- 11
CREATE TABLE events (id INTEGER PRIMARY KEY, begin_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL, enable INTEGER NOT NULL);
CREATE TABLE event_entries (event_id INTEGER NOT NULL REFERENCES events (id) ON DELETE CASCADE, player_id TEXT NOT NULL, name TEXT NOT NULL, level INTEGER NOT NULL, coins INTEGER NOT NULL, score INTEGER NOT NULL, at_ms INTEGER NOT NULL, PRIMARY KEY (event_id, player_id));
CREATE INDEX event_entries_score ON event_entries (event_id, score DESC, at_ms);
CREATE TABLE event_claims (event_id INTEGER NOT NULL, player_id TEXT NOT NULL, at_ms INTEGER NOT NULL, PRIMARY KEY (event_id, player_id));
CREATE TABLE world_bosses (id INTEGER PRIMARY KEY, begin_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL, boss_type INTEGER NOT NULL, start_hp INTEGER NOT NULL, curr_hp INTEGER NOT NULL, dead INTEGER NOT NULL, description TEXT NOT NULL, lucky_user TEXT NOT NULL, turn_cap INTEGER NOT NULL);
CREATE TABLE world_boss_players (boss_id INTEGER NOT NULL REFERENCES world_bosses (id) ON DELETE CASCADE, player_id TEXT NOT NULL, name TEXT NOT NULL, damage INTEGER NOT NULL, total_damage INTEGER NOT NULL, last_total INTEGER NOT NULL, left INTEGER NOT NULL, at_ms INTEGER NOT NULL, PRIMARY KEY (boss_id, player_id));
CREATE INDEX world_boss_players_total ON world_boss_players (boss_id, total_damage DESC, at_ms);
CREATE TABLE leaderboard (player_id TEXT PRIMARY KEY, country TEXT NOT NULL, weight INTEGER NOT NULL, record BLOB NOT NULL, at_ms INTEGER NOT NULL);
CREATE INDEX leaderboard_weight ON leaderboard (weight DESC, at_ms);
CREATE INDEX leaderboard_country ON leaderboard (country, weight DESC, at_ms);
-- 12
CREATE TABLE tournament_schedules (id INTEGER PRIMARY KEY, first_day INTEGER NOT NULL, days INTEGER NOT NULL, league INTEGER NOT NULL, req INTEGER NOT NULL, bonus_type TEXT NOT NULL, num_tour INTEGER NOT NULL, start_time TEXT NOT NULL, play_dur INTEGER NOT NULL, reward_dur INTEGER NOT NULL, wait_dur INTEGER NOT NULL, rank_rewards TEXT NOT NULL);
CREATE TABLE tournament_entries (id INTEGER PRIMARY KEY, player_id TEXT NOT NULL, day INTEGER NOT NULL, start TEXT NOT NULL, league INTEGER NOT NULL, fee INTEGER NOT NULL, entered_at INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE INDEX tournament_entries_round ON tournament_entries (day, start, league, player_id);
CREATE TABLE tournament_results (player_id TEXT NOT NULL, day INTEGER NOT NULL, start TEXT NOT NULL, league INTEGER NOT NULL, schedule_id INTEGER NOT NULL, reward_at INTEGER NOT NULL, nickname TEXT NOT NULL, wave INTEGER NOT NULL, ma_time TEXT NOT NULL, run_seconds INTEGER NOT NULL, reached_at INTEGER NOT NULL, PRIMARY KEY (player_id, day, start, league));
CREATE INDEX tournament_results_board ON tournament_results (day, start, league, wave DESC);
CREATE TABLE tournament_claims (player_id TEXT NOT NULL, day INTEGER NOT NULL, start TEXT NOT NULL, league INTEGER NOT NULL, rank INTEGER NOT NULL, score INTEGER NOT NULL, claimed_at INTEGER NOT NULL, PRIMARY KEY (player_id, day, start, league));
CREATE TABLE tournament_players (player_id TEXT PRIMARY KEY, nickname TEXT NOT NULL, user_id TEXT NOT NULL, country_code TEXT NOT NULL);
-- 13
CREATE TABLE gift_codes (code TEXT PRIMARY KEY, enable INTEGER NOT NULL, type INTEGER NOT NULL, used INTEGER NOT NULL, tit TEXT NOT NULL, set1 TEXT NOT NULL, set2 TEXT NOT NULL, set3 TEXT NOT NULL, max_players INTEGER NOT NULL);
CREATE TABLE gift_code_uses (code TEXT NOT NULL REFERENCES gift_codes (code), player_id TEXT NOT NULL, at INTEGER NOT NULL, PRIMARY KEY (code, player_id));
-- 14
CREATE TABLE pvp_scores (player_id TEXT PRIMARY KEY, pvp_id TEXT NOT NULL, nickname TEXT NOT NULL, pvp_point INTEGER NOT NULL, badge INTEGER NOT NULL, at_ms INTEGER NOT NULL);
CREATE INDEX pvp_scores_point ON pvp_scores (pvp_point DESC, at_ms);
CREATE INDEX pvp_scores_badge ON pvp_scores (badge, pvp_point DESC, at_ms);
CREATE TABLE pvp_season_claims (player_id TEXT NOT NULL, season INTEGER NOT NULL, claimed INTEGER NOT NULL, PRIMARY KEY (player_id, season));
CREATE TABLE pvp_arena (player_id TEXT PRIMARY KEY, pvp_id TEXT NOT NULL, nickname TEXT NOT NULL, user_id TEXT NOT NULL, win INTEGER NOT NULL, hearts INTEGER NOT NULL, country TEXT NOT NULL, at_ms INTEGER NOT NULL);
CREATE INDEX pvp_arena_board ON pvp_arena (win DESC, hearts DESC, at_ms);
CREATE TABLE survival_rooms (id TEXT PRIMARY KEY, range_id INTEGER NOT NULL, status INTEGER NOT NULL, created_ms INTEGER NOT NULL, begin_ms INTEGER NOT NULL, deadlines INTEGER NOT NULL, level TEXT NOT NULL);
CREATE INDEX survival_rooms_waiting ON survival_rooms (range_id, status, created_ms);
CREATE TABLE survival_players (room_id TEXT NOT NULL REFERENCES survival_rooms (id) ON DELETE CASCADE, player_id TEXT NOT NULL, survival_id TEXT NOT NULL, name TEXT NOT NULL, wave INTEGER NOT NULL, dead INTEGER NOT NULL, last_ping_ms INTEGER NOT NULL, joined_ms INTEGER NOT NULL, PRIMARY KEY (room_id, player_id));
-- 15
CREATE TABLE clan_tour_keys (key INTEGER PRIMARY KEY, player_id TEXT NOT NULL, clan_id INTEGER NOT NULL, season INTEGER NOT NULL, issued_at INTEGER NOT NULL, used INTEGER NOT NULL);
CREATE TABLE clan_tour_players (season INTEGER NOT NULL, player_id TEXT NOT NULL, name TEXT NOT NULL, clan_id INTEGER NOT NULL, wins INTEGER NOT NULL, streak INTEGER NOT NULL, max_streak INTEGER NOT NULL, win_ms INTEGER NOT NULL, max_ms INTEGER NOT NULL, PRIMARY KEY (season, player_id));
CREATE TABLE clan_tour_clans (season INTEGER NOT NULL, clan_id INTEGER NOT NULL, wins INTEGER NOT NULL, win_ms INTEGER NOT NULL, PRIMARY KEY (season, clan_id));
CREATE TABLE clan_tour_prizes (season INTEGER NOT NULL, kind INTEGER NOT NULL, rank INTEGER NOT NULL, player_id TEXT NOT NULL, clan_id INTEGER NOT NULL, name TEXT NOT NULL, point INTEGER NOT NULL, gold INTEGER NOT NULL, at_ms INTEGER NOT NULL, PRIMARY KEY (season, kind, rank, player_id));
CREATE TABLE clan_tour_settled (season INTEGER PRIMARY KEY);
CREATE TABLE clan_pvp_reqs (id INTEGER PRIMARY KEY, clan_id INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE, to_clan_id INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE, at_ms INTEGER NOT NULL, status INTEGER NOT NULL);
CREATE TABLE clan_pvp_matches (id INTEGER PRIMARY KEY, clan_a INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE, clan_b INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE, begin_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL);
CREATE TABLE clan_pvp_results (id INTEGER PRIMARY KEY, match_id INTEGER NOT NULL REFERENCES clan_pvp_matches (id) ON DELETE CASCADE, player_id TEXT NOT NULL, clan_id INTEGER NOT NULL, op_player_id TEXT NOT NULL, op_clan_id INTEGER NOT NULL, name TEXT NOT NULL, op_name TEXT NOT NULL, win INTEGER NOT NULL, at_ms INTEGER NOT NULL, paired INTEGER NOT NULL, settled INTEGER NOT NULL, outcome INTEGER NOT NULL);
CREATE INDEX clan_pvp_results_match ON clan_pvp_results (match_id, player_id);
CREATE TABLE clan_market_days (player_id TEXT NOT NULL, day INTEGER NOT NULL, rerolls INTEGER NOT NULL, gold_buys INTEGER NOT NULL, PRIMARY KEY (player_id, day));
-- 16
CREATE TABLE chat_identities (app TEXT NOT NULL, chat_id TEXT NOT NULL, player_id TEXT NOT NULL, bound_ms INTEGER NOT NULL, PRIMARY KEY (app, chat_id));
CREATE TABLE chat_messages (id INTEGER PRIMARY KEY, app TEXT NOT NULL, version TEXT NOT NULL, channel TEXT NOT NULL, sender TEXT NOT NULL, payload TEXT NOT NULL, hooked INTEGER NOT NULL, at_ms INTEGER NOT NULL);
CREATE INDEX chat_messages_channel ON chat_messages (app, version, channel, id);
CREATE INDEX chat_messages_hooked ON chat_messages (channel, hooked, id);
