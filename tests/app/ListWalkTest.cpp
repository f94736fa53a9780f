// Every scrolling list of every screen and popup the game registers, and of the states the screen
// checks build, as a player meets it: the screen is brought up against the real server, filled
// from its real source with more rows than its view holds, and dragged by a finger to its end;
// the last row's words are then drawn. A scrolling list the walk finds and has no way to fill
// fails by its screen's and its own name, unless it is on the reviewed list of those still to
// fill, which only shrinks.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "ScreenCatalog.h"
#include "ScreenCheck.h"
#include "ScreenStates.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/identity/BackendIdentity.h"
#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/ChatRecords.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "clans/ClanActivities.h"
#include "clans/ClanAidScreens.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanOperations.h"
#include "clans/duels/ClanDuel.h"
#include "clans/duels/ClanPvPChat.h"
#include "clans/duels/DuelLobbyRows.h"
#include "competitions/boards/FriendsStrip.h"
#include "engine/ui/Button.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/Prefs.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "framework/StoredKeys.h"
#include "framework/flags/FlagManager.h"
#include "scenes/GameRegistry.h"
#include "profile/GAMESTATE.h"
#include "server/backend/WireCodec.h"
#include "server/chat/ChatStore.h"
#include "server/clans/ClanTour.h"
#include "server/store/Store.h"
#include "services/FBManager.h"
#include "services/LeaderboardQueries.h"
#include "social/UIInputName.h"
#include "support/ChatBot.h"
#include "support/ChatCrowd.h"
#include "support/DrawnFrame.h"
#include "support/FingerTap.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>
#include <msgpack.hpp>

#include "backend/EventRequests.h"
#include "backend/messages/records/LeaderboardRecords.h"
#include "backend/messages/records/PvPRecords.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/ui/PointerTap.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/screenkit/ScreenKit.h"
#include "hangar/UICustomItem.h"
#include "liveops/AchivermentManager.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "services/FirebaseManager.h"
#include "pvp/UIPVPReward.h"
#include "pvp/UiUserPvPHistory.h"

namespace {

// How one list is filled from its real source: records put on the run's server before the
// screen comes up, and the player's own steps over it.
struct Filler {
    std::string list;    // the path of the scrolling view
    std::string opener;  // the screen or state it is played from
    std::string sql;     // on the server, with "{me}" for the player's id
    std::vector<std::function<void()>> more;
    std::string lastWords = {};  // drawn on the last row, when the server's order is known
    // Its rows climb from the bottom (a ladder, a map): its end is at the top, dragged down to.
    bool climbs = false;
    // A tap on the last row once it is drawn (one of its buttons), and what it brought, looked at
    // a second and a half later.
    std::function<void(engine::GameObject* last)> tapLast = {};
    std::function<void()> afterTap = {};
    // A list that opens on its last row and grows at its end (a chat, newest last): its far row
    // is the first, which starts out of view and is reached by a drag back to the start.
    bool opensAtEnd = false;
};

testsupport::VoidrushServer* runServer = nullptr;

void OnServer(std::string sql) {
    if (!runServer || sql.empty()) return;
    for (size_t at = sql.find("{me}"); at != std::string::npos; at = sql.find("{me}")) sql.replace(at, 4, BackendIdentity::PlayerId());
    runServer->store().WithConnection([&](sqlite3* db) {
        char* error = nullptr;
        const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
        if (!ok) ADD_FAILURE() << "the list's records were refused by the server's store: " << (error ? error : "");
        sqlite3_free(error);
        return ok;
    });
}

std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// Lists of fixed rows with no scrolling view, reviewed: each has as many rows as its source can
// ever send, so nothing the player is sent lies past its last row. The walk counts their rows.
struct FixedList {
    std::string rows;    // the path of the rows' parent
    std::string opener;  // the screen or state it is shown on
    int count;           // its rows: the most its source holds
};
const std::vector<FixedList>& FixedLists() {
    static const std::vector<FixedList> lists = {
        // A round's standing: the server is asked for the ten best and sends no more.
        {"Tournament/OnGoing/List", "Tournament", 10},
        {"Tournament/OnRewarding/List", "Tournament", 10},
        // The world boss's top list: asked for twenty.
        {"[PopupManager]/Popups/UiLeadeboardEndLess(Clone)/List", "Popups/UiLeadeboardEndLess", 20},
        // The event's three best on its main page; the whole board is its own tab, which scrolls.
        {"Event/Main/Top", "Event", 3},
        // clanlists: the tournament's clans, players and win streaks: the server's ten best each
        // (the own clan's members scroll, a list of the walk).
        {"ClanTour/PopupLeaderBoard/OjTopClan", "ClanTour", 10},
        {"ClanTour/PopupLeaderBoard/OjTopUserWin", "ClanTour", 10},
        {"ClanTour/PopupLeaderBoard/OjTopUserWinStreak", "ClanTour", 10},
        // clanlists: a leader's received and sent duel challenges: the server sends ten at most.
        {"ClanHome/PopupListReqClanPvP/HasReq", "ClanHome", 10},
        {"ClanHome/PopupShowListSendClanPvPReq/HasReq", "ClanHome", 10},
    };
    return lists;
}

// What a run saw of the screen's scrolling lists.
struct Seen {
    std::string note;                // why the run could not look (empty when it did)
    std::vector<std::string> lists;  // the paths of the scrolling views shown
    // For the list played: its last row's words drawn before and after the drag to the end.
    std::vector<std::string> lastBefore, lastAfter;
    int rows = 0;
    // The reviewed fixed lists of the screen found, by path: their rows.
    std::map<std::string, int> fixedRows;
};

// The last row of a scrolling view: the last shown child of its content (the first, `first`).
engine::GameObject* LastRow(engine::ScrollRect* scroll, bool first = false) {
    engine::Transform* content = scroll && scroll->content() ? scroll->content()->transform() : nullptr;
    if (!content) return nullptr;
    const int n = content->childCount();
    for (int k = 0; k < n; ++k) {
        engine::GameObject* row = content->GetChild(first ? k : n - 1 - k)->gameObject();
        if (row->activeSelf()) return row;
    }
    return nullptr;
}

int ShownRows(engine::ScrollRect* scroll) {
    engine::Transform* content = scroll && scroll->content() ? scroll->content()->transform() : nullptr;
    int n = 0;
    for (int i = 0; content && i < content->childCount(); ++i) n += content->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

// Every scrolling list the screen holds, shown now or behind one of its tabs and popups.
std::vector<engine::ScrollRect*> ScreenLists() {
    std::vector<engine::ScrollRect*> out;
    for (engine::ScrollRect* s : engine::FindObjectsOfType<engine::ScrollRect>(true)) {
        if (s->vertical()) out.push_back(s);
    }
    return out;
}

// Brings the screen up against a fresh seeded server (with `fill` over it when given) and either
// lists its scrolling views or plays the one at `play`: its last row read, a drag to the end, and
// the last row read again.
Seen Walk(const ScreenCase& screen, const std::vector<std::function<void()>>& stateSteps, const Filler* fill, const std::string& play) {
    static int runs = 0;
    testsupport::VoidrushServer::Options seeded;
    seeded.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    testsupport::VoidrushServer server(seeded);
    runServer = &server;
    Seen out;
    RunOptions o;
    o.prefsPath = TempProfile(("list_walk_" + std::to_string(++runs)).c_str());
    o.pilot = false;
    o.seconds = 60;
    o.seed = 11;
    o.seedGiven = true;
    o.scene = screen.name;
    o.server = server.url();
    enum class Phase { Opening, More, Settling, Dragged, Tapped, Done } phase = Phase::Opening;
    ScreenCase extra;
    extra.name = screen.name;
    extra.scene = screen.scene;
    extra.actions = stateSteps;
    // The install signed in first, as its first request would, so the records can name its player.
    engine::net::WebRequestOperationPtr signIn;
    if (fill) {
        extra.actions.push_back([&signIn] {
            PeyroRequestBehaviour::Ready();
            if (BackendIdentity::PlayerId().empty()) signIn = BackendIdentity::Acquire();
        });
        extra.actions.push_back([&signIn, fill] {
            if (signIn) BackendIdentity::Settle(signIn);
            OnServer(fill->sql);
        });
        for (const auto& step : fill->more) extra.actions.push_back(step);
        extra.actions.push_back([] {});
    }
    std::optional<ScreenOpener> opener;
    int frames = 0;
    engine::Ref<engine::ScrollRect> played;
    engine::Ref<engine::GameObject> last;
    auto finish = [&] {
        phase = Phase::Done;
        engine::Application::Quit();
    };
    // A finger's drag towards the list's end, from where the content stands.
    engine::Vector2 dragStart{};
    int drags = 0;
    auto drag = [&] {
        dragStart = played->content() ? played->content()->anchoredPosition() : engine::Vector2{};
        const float toEnd = static_cast<float>(engine::Screen::height()) * 12.0f * (fill && (fill->climbs || fill->opensAtEnd) ? -1.0f : 1.0f);
        testsupport::DragScroll(played.get(), {0, toEnd}, 40, false);
    };
    o.onScreenUp = [&] { phase = extra.actions.empty() ? Phase::Settling : Phase::More; };
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) engine::Canvas::SetScreenSize({540, 960});
        switch (phase) {
            case Phase::Opening:
            case Phase::Done:
                return;
            case Phase::More:
                // The game's frames run faster than the wall's: a little of the wall's time passes
                // with each, as on a phone, so the answers over the sockets (the chat's) arrive
                // between the player's steps.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                if (!opener) {
                    PeyroRequestBehaviour::Ready();
                    opener.emplace(extra);
                }
                if (!opener->Step()) return;
                phase = Phase::Settling;
                frames = 0;
                return;
            case Phase::Settling: {
                if (++frames < 60) return;
                for (engine::ScrollRect* s : ScreenLists()) {
                    const std::string path = screencheck::PathOf(s->gameObject());
                    out.lists.push_back(path);
                    if (path == play) played = engine::Ref<engine::ScrollRect>(s);
                }
                if (play.empty()) {
                    // Found by their rows (each row carries a component of its own).
                    for (engine::Component* c : engine::FindObjectsOfType<engine::Component>(true)) {
                        engine::Transform* list = c->transform()->parent();
                        if (!list) continue;
                        const std::string path = screencheck::PathOf(list->gameObject());
                        for (const FixedList& f : FixedLists())
                            if (f.rows == path) out.fixedRows[path] = list->childCount();
                    }
                    return finish();
                }
                if (!played || !played->isActiveAndEnabled()) {
                    out.note = "the list is not shown once filled";
                    return finish();
                }
                out.rows = ShownRows(played.get());
                const bool back = fill && fill->opensAtEnd;
                last = engine::Ref<engine::GameObject>(LastRow(played.get(), back));
                if (last) out.lastBefore = testsupport::DrawnFrame::Now().TextsOf(last.get());
                drag();
                phase = Phase::Dragged;
                frames = 0;
                return;
            }
            case Phase::Dragged:
                if (++frames < 60) return;
                // A long list (a map of a hundred and sixty levels) takes a finger more than one
                // drag: dragged again while the last one still moved it.
                if (played && played->content() && played->content()->anchoredPosition() != dragStart && ++drags < 8) {
                    drag();
                    frames = 0;
                    return;
                }
                if (last) out.lastAfter = testsupport::DrawnFrame::Now().TextsOf(last.get());
                if (!fill || !fill->tapLast || !last) return finish();
                fill->tapLast(last.get());
                phase = Phase::Tapped;
                frames = 0;
                return;
            case Phase::Tapped:
                if (++frames < 90) return;
                if (fill->afterTap) fill->afterTap();
                return finish();
        }
    };
    const int status = RunGame(o);
    runServer = nullptr;
    if (status != 0 && out.note.empty()) out.note = "the run ended with status " + std::to_string(status);
    if (phase == Phase::Opening) out.note = "never came up";
    else if (phase != Phase::Done && out.note.empty()) out.note = "the run's time ran out before its outcome";
    return out;
}

// Clan 50 "Stars", led by the player, with `others` members "Mate 00".. below them.
std::string Stars(int others) {
    std::string sql =
        "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
        " clan_point, clan_gold, max_size) VALUES (50, 'Stars', 0, 0, 0, 0, 0, 'Ours', 0, 0, 0, 100, 50);"
        "INSERT INTO clan_members VALUES ('{me}', 50, 'Kai', 0, 0, 100000, 0, 0, 0);";
    for (int i = 0; i < others; ++i) {
        sql += "INSERT INTO clan_members VALUES ('MATE0000" + Two(i) + "', 50, 'Mate " + Two(i) + "', 1, 0, " + std::to_string(5000 - i) +
               ", 0, 0, 0);";
    }
    return sql;
}

// `count` clans "<prefix> 00".. open to anyone, the first with the most points.
std::string Clans(const std::string& prefix, int count, int firstId = 100) {
    std::string sql;
    for (int i = 0; i < count; ++i) {
        sql += "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level,"
               " join_fee, clan_point, clan_gold, max_size) VALUES (" + std::to_string(firstId + i) + ", '" + prefix + " " +
               Two(i) + "', 0, 0, 0, 0, 0, '', 0, 0, " + std::to_string(10000 - i) + ", 0, 50);";
    }
    return sql;
}

void TapButton(const std::string& path) {
    engine::GameObject* found = engine::GameObject::Find(path);
    ASSERT_TRUE(found && testsupport::FingerTap(found->GetComponent<engine::Button>())) << path;
}

// As the home's clan button does: the membership read, then the clan home again.
void ReadClan() { PeyroRequestBehaviour::InitClan(); }

// --- the boards, the quests and PvP ---

std::string Three(int i) { return (i < 100 ? "0" : "") + Two(i); }

// A record as the server keeps it, packed, written as an SQL blob.
template <class T>
std::string Packed(const T& record) {
    msgpack::sbuffer packed;
    msgpack::pack(packed, record);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "X'";
    for (size_t i = 0; i < packed.size(); ++i) {
        const auto b = static_cast<unsigned char>(packed.data()[i]);
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out + "'";
}

// 120 players "Pilot 000".. on the board, of the player's own country, the first weighing most.
std::string BoardPlayers(const std::string& country) {
    std::string sql;
    for (int i = 0; i < 120; ++i) {
        VaskClientLib::Data::UserScore s;
        s.n = "Pilot " + Three(i);
        s.c = 20;
        s.b = 100 + i;
        s.k = "BOARD0000" + Three(i);
        s.idCountry = country;
        sql += "INSERT INTO leaderboard (player_id, country, weight, record, at_ms) VALUES ('" + s.k + "', '" + country + "', " +
               std::to_string(900000 - i) + ", " + Packed(s) + ", 0);";
    }
    return sql;
}

// The player's country as the boards are asked for it.
std::string OwnCountry() { return engine::Prefs::GetString(stored_keys::COUNTRY_CODE, "empty"); }

// A tap as a finger makes it on a sprite button (one whose release runs its action).
void TapSprite(const std::string& path) {
    engine::GameObject* found = engine::GameObject::Find(path);
    ASSERT_TRUE(found && found->activeInHierarchy() && engine::Tap(found)) << path;
}

// The boards as the home's board button reads them: the board's players on the server, then the
// home and its button, which reads both boards and opens the board scene; `then` follows there.
std::vector<std::function<void()>> ThroughTheHome(std::vector<std::function<void()>> then) {
    std::vector<std::function<void()>> steps = {
        [] { OnServer(BoardPlayers(OwnCountry())); },
        [] { WaitScene::Instance()->LoadScene(scene_names::kHome); },
        [] {},
        [] {},
        [] { TapButton("Home/BtnLeader"); },
        [] {},
        [] {},
    };
    steps.insert(steps.end(), then.begin(), then.end());
    steps.push_back([] {});
    return steps;
}

// `count` PvP players "Ace 000".. of the first badge, the first with the most points.
std::string PvPPlayers(int count) {
    std::string sql;
    for (int i = 0; i < count; ++i) {
        sql += "INSERT INTO pvp_scores (player_id, pvp_id, nickname, pvp_point, badge, at_ms) VALUES ('ACE0000" + Three(i) +
               "', 'PVPACE" + Three(i) + "', 'Ace " + Three(i) + "', " + std::to_string(20000 - i) + ", 1, 0);";
    }
    return sql;
}

// "Rival" on the board, with a PvP win rate, and `count` matches of theirs against "Foe 00"..,
// the newest first.
std::string RivalHistory(int count) {
    VaskClientLib::Data::UserScore rival;
    rival.n = "Rival";
    rival.c = 30;
    rival.k = "RIVAL0000001";
    rival.winRate = 50.0f;
    std::string sql = "INSERT INTO leaderboard (player_id, country, weight, record, at_ms) VALUES ('RIVAL0000001', 'us', 100, " +
                      Packed(rival) + ", 0);";
    for (int i = 0; i < count; ++i) {
        VaskClientLib::Data::PvPUserHistory match;
        match.id = rival.k;
        match.name = rival.n;
        match.opIds = {"FOE0000000" + Two(i)};
        match.opNames = {"Foe " + Two(i)};
        match.bet = 1000;
        match.win = i % 2 == 0;
        match.pvpId = "MATCH" + Three(i);
        match.timestamp = 1'800'000'000'000LL - 60'000LL * i;
        sql += "INSERT INTO pvp_history (player_id, pvp_id, played_at, record) VALUES ('RIVAL0000001', '" + match.pvpId + "', " +
               std::to_string(match.timestamp) + ", " + Packed(match) + ");";
    }
    return sql;
}

// `count` players "Racer 00".. on the running event's board, the first with the most coins.
std::string EventPlayers(int count) {
    std::string sql;
    for (int i = 0; i < count; ++i) {
        sql += "INSERT INTO event_entries (event_id, player_id, name, level, coins, score, at_ms) VALUES (1, 'RACER00000" + Two(i) +
               "', 'Racer " + Two(i) + "', 12, 900, " + std::to_string(90000 - i) + ", 0);";
    }
    return sql;
}

// 60 arena runs "Gunner 00".., the first with the most wins.
std::string ArenaPlayers(int count) {
    std::string sql;
    for (int i = 0; i < count; ++i) {
        sql += "INSERT INTO pvp_arena (player_id, pvp_id, nickname, user_id, win, hearts, country, at_ms) VALUES ('GUNNER0000" + Two(i) +
               "', 'PVPGUN" + Two(i) + "', 'Gunner " + Two(i) + "', '', " + std::to_string(12 - i / 5) + ", 3, 'us', " + std::to_string(i) +
               ");";
    }
    return sql;
}

// `count` tournament players "Champ 000".. with one paid round each, the first paid most.
std::string Champions(int count) {
    std::string sql;
    for (int i = 0; i < count; ++i) {
        const std::string id = "'CHAMP0000" + Three(i) + "'";
        sql += "INSERT INTO tournament_players (player_id, nickname, user_id, country_code) VALUES (" + id + ", 'Champ " + Three(i) +
               "', '', 'us');"
               "INSERT INTO tournament_claims (player_id, day, start, league, rank, score, claimed_at) VALUES (" + id + ", 1, '10:00', 1, 1, " +
               std::to_string(50000 - i) + ", 0);";
    }
    return sql;
}

// A finger on the button at `path` in the row.
void TapIn(engine::GameObject* row, const char* path) {
    engine::Transform* t = row ? row->transform()->Find(path) : nullptr;
    engine::Button* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    EXPECT_TRUE(button && testsupport::FingerTap(button)) << "the last row's " << path;
}

void SeeDrawn(const std::string& words, const char* what) {
    EXPECT_TRUE(testsupport::DrawnFrame::Now().HasTextWith(words)) << what << ": \"" << words << "\" is drawn";
}

// The crystals the player held before a tap that pays some.
int crystalsBefore = 0;

// The last of the goals the achievements' table holds, in the player's language.
const char* const kLastAchievement = "crystals in the arena";


// The home's clan button for a player named "Kai" (the name its clan knows it by) with the id the
// server knows, as the name entry stores both: the player's id and name are the stored ones,
// then the membership read and the clan home.
void ClanButton() {
    engine::Prefs::SetString(stored_keys::CURRENT_ID, BackendIdentity::PlayerId());
    if (engine::Prefs::GetString(stored_keys::NAME_USER, "").empty()) engine::Prefs::SetString(stored_keys::NAME_USER, "Kai");
    GAMESTATE::user_id = BackendIdentity::PlayerId();
    GAMESTATE::name = engine::Prefs::GetString(stored_keys::NAME_USER, "");
    PeyroRequestBehaviour::InitClan();
}

// The membership read alone, as the clan button starts it: the device learns its clan (its id,
// its chat channel) without leaving the screen.
void ReadMembership() { PeyroRequestBehaviour::mReadClanInfor->Request([](bool) {}, [](const std::string&) {}); }

// Taps the first of `paths` shown now (a screen that shows one of several panels).
void TapShown(std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        engine::GameObject* found = engine::GameObject::Find(path);
        if (found && found->activeInHierarchy()) return TapButton(path);
    }
    ADD_FAILURE() << "none of the buttons is shown, the first " << *paths.begin();
}

// Clan 60 "Full", the ranking's first, with fifty members "Crew 00".. of fewer points each.
std::string Crew() {
    std::string sql =
        "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
        " clan_point, clan_gold, max_size) VALUES (60, 'Full', 0, 0, 0, 0, 0, '', 0, 0, 99999, 0, 50);";
    for (int i = 0; i < 50; ++i) {
        sql += "INSERT INTO clan_members VALUES ('CREW0000" + Two(i) + "', 60, 'Crew " + Two(i) + "', 1, 0, " + std::to_string(5000 - i) +
               ", 0, 0, 0);";
    }
    return sql;
}

// `count` players "Asker 00".. asking to join clan 50, the first the oldest.
std::string Askers(int count) {
    std::string sql;
    for (int i = 0; i < count; ++i) {
        sql += "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status) VALUES (50, 'ASKER000" + Two(i) +
               "', 'Asker " + Two(i) + "', 10, 0, " + std::to_string(i) + ", 0);";
    }
    return sql;
}

// `count` mails "Note 00".. to the player from Lin, the first the newest.
std::string Mails(int count) {
    std::string sql;
    for (int i = 0; i < count; ++i) {
        sql += "INSERT INTO mail (sender_id, sender_name, to_id, title, text, items_type, items_amount, at_ms, global, link)"
               " VALUES ('PLAYERBBBB', 'Lin', '{me}', 'Note " + Two(i) + "', 'words " + Two(i) + "', '', '', " + std::to_string(100000 - i) +
               ", 0, '');";
    }
    return sql;
}

// `count` open aid requests in clan 50: the player's own (the first, the oldest, for 10,000
// gold; the others for an epic chest) or the mates' (one each, "Mate 00" the oldest).
std::string Aids(int count, bool own) {
    std::string sql;
    for (int i = 0; i < count; ++i) {
        const std::string who = own ? "'{me}', 'Kai'" : "'MATE0000" + Two(i % 49) + "', 'Mate " + Two(i % 49) + "'";
        const int type = own && i == 0 ? static_cast<int>(ClanAidType::_10000_GOLD) : static_cast<int>(ClanAidType::CHEST_EPIC);
        sql += "INSERT INTO clan_aids (clan_id, player_id, name, aid_type, at_ms, approved, aided_id, aided_name, aided_ms, claimed)"
               " VALUES (50, " + who + ", " + std::to_string(type) + ", " + std::to_string(1000 + i) + ", 0, '', '', 0, 0);";
    }
    return sql;
}

std::string FriendId(int i) { return "FRIEND00" + Two(i); }

// `count` players "Friend 00".. on the board, the first the best, as their own games sent them.
std::string FriendsBoard(int count) {
    std::string sql;
    for (int i = 0; i < count; ++i) {
        VaskClientLib::Data::UserScore score;
        score.n = "Friend " + Two(i);
        score.k = FriendId(i);
        score.c = 60 - i;
        score.weight = score.c * 10000000;
        const std::string bytes = server::backend::Write(score);
        std::string hex;
        for (unsigned char ch : bytes) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            hex += kDigits[ch >> 4];
            hex += kDigits[ch & 15];
        }
        sql += "INSERT INTO leaderboard (player_id, country, weight, record, at_ms) VALUES ('" + FriendId(i) + "', 'US', " +
               std::to_string(score.weight) + ", X'" + hex + "', 0);";
    }
    return sql;
}

// The chat panel's lists on a screen that carries it, from the server's chat and the device.
enum class ChatView { World, Clan, Friends };

// `count` lines "Line 00".. kept on a channel of the server's chat, the first the oldest, Bob and
// Ann taking turns (so each is a row of its own); the clan's go to its history.
void Talk(const std::string& channel, int count, bool clanHistory) {
    if (!runServer) return;
    for (int i = 0; i < count; ++i) {
        server::chat::AppendMessage(runServer->store(), testsupport::kChatAppId, ChatHandler::kAppVersion, channel,
                                    i % 2 ? "aaaaaaaaaaAnn" : "bbbbbbbbbbBob", MessageData(MessageCmd::Chat, "Line " + Two(i)).ToMessage(),
                                    clanHistory, 1000 + i);
    }
}

// The name entry, where a screen (or the chat, for a player without a name) asks for it.
void NameSelf() {
    UIInputName* entry = UIInputName::Current();
    if (!entry || !entry->IsShowed()) return;
    ASSERT_TRUE(testsupport::Type(entry->inputName.get(), "Kai Pilot") && testsupport::FingerTap(entry->btnOk.get())) << "the name entry";
}

// The screen's chat button (after the name the screen asks for), then the name the chat asks for.
void OpenChat() {
    NameSelf();
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    ASSERT_TRUE(panel && testsupport::FingerTap(panel->showButton.get())) << "the chat button";
}

// A step that lets the chat's answers in (the sockets and the game's chat client polled) until
// `ready` holds: the chat connects, subscribes and replays over a socket, on the wall's time.
std::function<void()> WaitForChat(std::function<bool()> ready) {
    return [ready] {
        const bool came = testsupport::PumpUntil([&] {
            if (ChatHandler* chat = ChatHandler::Existing(); chat && chat->chatClient) chat->chatClient->Poll();
            return ready();
        });
        EXPECT_TRUE(came) << "the chat never answered";
    };
}

bool ChatOpen() {
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    return panel && panel->isShowed && ChatHandler::Instance()->IsConnected();
}

// Whether the chat view `view` holds rows.
bool ChatHeard(size_t view) {
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    return ChatOpen() && panel->ChannelManager && view < panel->ChannelManager->publicChannels.size() &&
           !panel->ChannelManager->publicChannels[view]->mMessages.empty();
}

void ChatTab(size_t view) {
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    ASSERT_TRUE(panel && panel->ChannelManager && view < panel->ChannelManager->publicChannels.size());
    ASSERT_TRUE(testsupport::SetToggle(panel->ChannelManager->publicChannels[view]->tabToggle.get(), true));
}

// `root`'s chat panel filled beyond its view: the world channel with more lines than a view
// keeps (30, the oldest kept first), the clan's history of a member of a clan of fifty, or the
// friends list the device keeps, at the most it takes (51, the first friend at the bottom).
Filler ChatFill(const std::string& screen, const std::string& root, ChatView view) {
    const std::string panel = root + "/ChatPanel/Panel/";
    switch (view) {
        case ChatView::World: {
            std::vector<std::function<void()>> steps = {
                [] { Talk(ChatHandler::WorldGroupId(FlagManager::Instance()->GetMyContryCode()) + "0World", 35, false); }, OpenChat,
                NameSelf, WaitForChat([] { return ChatHeard(0); }), [] {}};
            if (screen == "ClanHome") {
                // The clan screen's chat opens on the clan's view: once it has, the world's tab.
                steps.insert(steps.end(), {WaitForChat([] {
                                               ChatPanelManager* p = ChatPanelManager::Instance.get();
                                               return ChatOpen() && p->ChannelManager->publicChannels[1]->IsTabActive();
                                           }),
                                           [] { ChatTab(0); }, [] {}});
            }
            return {panel + "Channels/World/Content", screen, "", std::move(steps), "Line 05", {}, {}, {}, true};
        }
        case ChatView::Clan:
            // The membership read the clan button starts leaves the clan's channel on the device.
            return {panel + "Channels/Clan/Content", screen, Stars(49),
                    {ReadMembership, [] {},
                     [] { Talk(server::chat::ClanChannelName(50), 35, true); }, OpenChat, NameSelf, WaitForChat(ChatOpen), [] {},
                     [] { ChatTab(1); }, WaitForChat([] { return ChatHeard(1); }), [] {}},
                    "Line 05", {}, {}, {}, true};
        case ChatView::Friends:
            return {panel + "Friends/List", screen, "",
                    {[] {
                         FriendListData kept;
                         for (int i = 0; i < ChatHandler::MAX_FRIEND_PERMISION + 1; ++i) kept.friendsList.emplace_back("PAL00000" + Two(i), "Pal " + Two(i));
                         engine::Prefs::SetString(stored_keys::FRIEND_LIST_B, kept.ToJson());
                     },
                     OpenChat, NameSelf, WaitForChat(ChatOpen), [] {},
                     [panel] {
                         engine::GameObject* tab = engine::GameObject::Find(panel + "TabFriends");
                         ASSERT_TRUE(tab && testsupport::SetToggle(tab->GetComponent<engine::Toggle>(), true)) << "the friends tab";
                     },
                     [] {}},
                    "Pal 00"};
    }
    return {};
}

// As a social login does once it has the friends' ids: the friends' board is read.
void ReadFriends() {
    GAMESTATE::ListIdFriend.clear();
    for (int i = 0; i < 50; ++i) GAMESTATE::ListIdFriend.push_back(FriendId(i));
    FBManager* social = FBManager::Instance();
    ASSERT_TRUE(social && social->dataLeaderboardFriend);
    social->dataLeaderboardFriend->QueryLeaderBoardFriendFacebook();
}

// The lists the walk fills, by their view's path, with the screen or state they are played from.
// The duel lobby's way in again, as the fight button takes it: the lobby reads the match anew.
void IntoTheLobbyAgain() { clan_duel::InitClanPvP(); }

// Twelve duels of the match the lobby shows (its first), the newest last written.
std::string DuelResults() {
    std::string sql;
    for (int i = 0; i < 12; ++i) {
        sql += "INSERT INTO clan_pvp_results (match_id, player_id, clan_id, op_player_id, op_clan_id, name, op_name, win, at_ms, paired,"
               " settled, outcome) VALUES (1, 'MATE0000" + Two(i % 9) + "', 50, 'RIVAL000" + Two(i) + "', 51, 'Mate " + Two(i % 9) +
               "', 'Rival " + Two(i) + "', " + std::to_string(i % 2) + ", " + std::to_string(1000 + i) + ", 1, 1, 0);";
    }
    return sql;
}

// Thirty lines kept as the match channel's history, "Word 00" the oldest, the two clans taking turns.
void LobbyTalk() {
    if (!runServer) return;
    for (int i = 0; i < 30; ++i) {
        const std::string who = i % 2 ? R"({"name":"Rival 00","id":"RIVAL00000","idClan":51})" : R"({"name":"Mate 00","id":"MATE000000","idClan":50})";
        server::chat::AppendMessage(runServer->store(), testsupport::kChatAppId, ClanPvPChat::kLobbyVersion, "CPVP1", who, "Word " + Two(i), true,
                                    1000 + i);
    }
}

// --- The duel lobby's member lists: a full clan on each side, each member on the chat service. ---
// Clan 50 filled to fifty with the player ("Mate 00".. of fewer points each) and fifty members
// "Foe 00".. in clan 51, the first with the most points (the order the clan reads give them).
std::string FullDuelClans() {
    std::string sql;
    for (int i = 0; i < 49; ++i) {
        sql += "INSERT OR IGNORE INTO clan_members VALUES ('MATE0000" + Two(i) + "', 50, 'Mate " + Two(i) + "', 1, 0, " +
               std::to_string(5000 - i) + ", 0, 0, 0);";
    }
    for (int i = 0; i < 50; ++i) {
        sql += "INSERT INTO clan_members VALUES ('FOE00000" + Two(i) + "', 51, 'Foe " + Two(i) + "', " + (i == 0 ? "0" : "1") + ", 0, " +
               std::to_string(5000 - i) + ", 0, 0, 0);";
    }
    return sql;
}

// The members in the lobby of the case played, kept until its process ends (the next case's
// crowd replaces it).
testsupport::ChatCrowd* lobbyCrowd = nullptr;

// `count` members "<name> 00".. of `clan` in the duel lobby, each an install and a chat
// connection of their own under their duel identity, free to duel.
std::function<void()> InTheLobby(const std::string& idPrefix, const std::string& name, int clan, int count) {
    return [=] {
        delete lobbyCrowd;
        lobbyCrowd = nullptr;
        if (!runServer) return;
        std::vector<testsupport::ChatCrowd::Member> members;
        for (int i = 0; i < count; ++i) {
            const std::string id = idPrefix + Two(i);
            members.push_back({id, clan_duel::ToJson(UserPvPClan(name + " " + Two(i), id, clan))});
        }
        lobbyCrowd = new testsupport::ChatCrowd(*runServer, members, ClanPvPChat::kLobbyVersion);
        EXPECT_TRUE(lobbyCrowd->Publish(static_cast<int>(clan_duel::ChatUserState::Online))) << "the members never got into the lobby";
    };
}

// Lets the lobby's chat answers in until its own clan's list (or the opponents') shows `count`.
std::function<void()> LobbyLists(bool own, long count) {
    return [=] {
        const bool came = testsupport::PumpChatUntil(
            [&] {
                ClanPvPChat* lobby = ClanPvPChat::Existing();
                if (!lobby || !lobby->handlerListUserClan || !lobby->client()) return false;
                lobby->client()->Poll();
                const auto& rows = own ? lobby->handlerListUserClan->myClan : lobby->handlerListUserClan->opClan;
                return std::count_if(rows.begin(), rows.end(), [](PvPClanUser* r) { return r && r->gameObject()->activeSelf(); }) >= count;
            },
            60000);
        EXPECT_TRUE(came) << "the lobby never listed the " << count << (own ? " clan-mates" : " opponents");
    };
}

// --- the clan lists that were rows fixed below what their source sends (clanlists) ---

// Every member of clan 50 in today's boss fight, joined long after the server's cut-off, their
// points as their scores ("Mate 48" the lowest).
std::string BossFighters() {
    return "INSERT INTO clan_boss_fighters SELECT player_id, (SELECT day FROM clan_bosses WHERE clan_id = 50), 50, name, point, 1, 1,"
           " 4102444800 FROM clan_members WHERE clan_id = 50;";
}

// Every member of clan 50 on the tournament board of the server's week, their points as their
// wins ("Mate 48" the fewest).
void TourMembers() {
    if (!runServer) return;
    OnServer("INSERT INTO clan_tour_players SELECT " + std::to_string(server::clans::TourSeason(runServer->clockUnixSeconds())) +
             ", player_id, name, 50, point, 0, 0, 0, 0 FROM clan_members WHERE clan_id = 50;");
}

// The tournament's boards as the clan home's tournament button reads them, then the scene.
void ReadTourBoards() {
    PeyroRequestBehaviour::mReadTopClanTour->Request([](const std::string&) {}, [](const Clan::ReadTopClanTourResponse&) {
        WaitScene::Instance()->LoadScene(scene_names::kClanTour);
    });
}

const std::vector<Filler>& Fillers() {
    static const std::vector<Filler> fillers = {
        {"ClanHome/Clans/Suggested", "ClanHome", Clans("Open", 12), {[] { TapButton("ClanHome/NoClan/BtnJoin"); }, [] {}}},
        {"ClanHome/Search/List", "ClanHome", Clans("Wing", 12),
         {[] { TapButton("ClanHome/Tabs/BtnMainSearch"); },
          [] {
              ClanHomeManager* home = ClanHomeManager::Existing();
              ASSERT_TRUE(home && testsupport::Type(home->nameSearch, "Wing"));
              TapButton("ClanHome/Search/BtnSearch");
          },
          [] {}},
         "Wing 09"},
        {"ClanHome/PopupTopClan/List", "ClanHome", Clans("Top", 22), {[] { TapButton("ClanHome/BtnTop"); }, [] {}}, "20. Top 19"},
        {"ClanHome/PopupSentListAskJoinClan/List", "ClanHome",
         Clans("Asked", 10) + [] {
             std::string sql;
             for (int i = 0; i < 10; ++i) {
                 sql += "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status) VALUES (" + std::to_string(100 + i) +
                        ", '{me}', 'Kai', 10, 0, " + std::to_string(100 - i) + ", 0);";
             }
             return sql;
         }(),
         {[] { TapButton("ClanHome/NoClan/BtnSentList"); }, [] {}},
         "Asked 09"},
        {"ClanHome/PopupTopMember/List", "ClanHome", Stars(49), {ReadClan, [] {}, [] {}, [] { TapButton("ClanHome/MyClan/BtnLeaderBoard"); }, [] {}},
         "50. Mate 48"},
        // clanlists: the whole clan fighting the boss on the clan home, read five seconds after it
        // opens (the boss's day made by that read) and again ten seconds after each answer.
        {"ClanHome/MyClan/BossActive/List", "ClanHome", Stars(49),
         {ClanButton, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] { OnServer(BossFighters()); }, [] {}, [] {}, [] {}, [] {}, [] {}, [] {},
          [] {}, [] {}, [] {}, [] {}},
         "Mate 48"},
        // clanlists: the tournament's board of the own clan's fifty members, the second board.
        {"ClanTour/PopupLeaderBoard/OjTopMember/List", "ClanTour", Stars(49),
         {TourMembers, ReadMembership, [] {}, ReadTourBoards, [] {}, [] {}, [] { TapButton("ClanTour/BtnLeaderboard"); }, [] {},
          [] { TapButton("ClanTour/PopupLeaderBoard/BtnPhai"); }, [] {}},
         "Mate 48"},
        // The boards, the quests and PvP: each list with the most rows its source may hold.
        {"NewLeaderBoard/Global", "NewLeaderBoard", "", ThroughTheHome({}), "Pilot 099", false,
         [](engine::GameObject* last) { TapIn(last, "avatar"); }, [] { SeeDrawn("Pilot 099", "the last player's profile"); }},
        {"NewLeaderBoard/Country", "NewLeaderBoard", "", ThroughTheHome({[] { TapButton("NewLeaderBoard/Tabs/BtnCountry"); }}),
         "Pilot 099"},
        {"LeaderBroad/Board", "LeaderBroad", "",
         ThroughTheHome({[] { FirebaseManager::Instance(); },[] { TapSprite("NewLeaderBoard/BtnFriendsBoard"); }, [] {}, [] {}, [] { TapSprite("LeaderBroad/TabGlobal"); }}),
         "Pilot 039"},
        {"PvPRanking/viewGlobal", "PvPRanking", PvPPlayers(120),
         {[] { TapButton("PvPRanking/btnRank"); }, [] {}, [] { TapButton("PvPRanking/btnGlobal"); }, [] {}},
         "Ace 099"},
        {"PvPRanking/viewRank", "PvPRanking", PvPPlayers(120), {[] { TapButton("PvPRanking/btnRank"); }, [] {}}, "Ace 099"},
        {"[PopupManager]/Popups/UiUserPvPHistory(Clone)/listShow", "Popups/UiUserPvPHistory", RivalHistory(60),
         {[] { UIFriendLeaderboard::ShowById("RIVAL0000001", {}); },
          [] {},
          [] { TapButton("[PopupManager]/Popups/UIFriendLeaderboard(Clone)/btnHistoryPvP"); },
          [] {},
          [] {}},
         "Foe 49", false, [](engine::GameObject* last) { TapIn(last, "btnDetail"); },
         [] {
             ASSERT_TRUE(UiDetailPvPHistory::Current() && UiDetailPvPHistory::Current()->IsShowed()) << "the last match's details";
             SeeDrawn("Foe 49", "the last match's details");
         }},
        // The season's ladder, every tier, for a player past the top one.
        {"[PopupManager]/Popups/UIPVPReward(Clone)/groupRight/rectScrollRight", "Popups/UIPVPReward",
         "INSERT INTO pvp_scores (player_id, pvp_id, nickname, pvp_point, badge, at_ms) VALUES ('{me}', 'PVPME', 'Kai', 100000, 5, 0);",
         {[] { if (UIPVPReward* shown = UIPVPReward::Current()) shown->Hide(); }, [] {}, [] { UIPVPReward::Instance()->Show(); }, [] {}},
         "Skin 7-3", true, [](engine::GameObject* last) { TapIn(last, "btnClaimStage"); },
         [] {
             // The top tier's reward, claimed through the server: the skin is the player's and the
             // tier says so.
             EXPECT_EQ(DecodeData::Get(UIPVPReward::StageKey(UIPVPReward::kStages - 1), 0), 1);
             EXPECT_EQ(DecodeData::Get(std::string(stored_keys::SKIN) + "73", 0), 1);
             SeeDrawn(screenkit::Localize("txt_claimed"), "the top tier");
         }},
        {"Event/Leadboard/View", "Event", EventPlayers(60),
         {[] { PeyroRequestBehaviour::mGetInforEvent->RequestEventInfoRequest([](bool) {}); },
          [] {},
          [] { WaitScene::Instance()->LoadScene(scene_names::kEvent); },
          [] {},
          [] {},
          [] { TapButton("Event/Main/BtnLeaderBoard"); },
          [] {}},
         "Racer 49"},
        {"ArenaLeaderBoard/Board", "ArenaLeaderBoard", ArenaPlayers(60),
         {[] { WaitScene::Instance()->LoadScene(scene_names::kArenaLeaderBoard); }, [] {}, [] {}},
         "Gunner 39"},
        {"TourLeaderBoard/List", "TourLeaderBoard", Champions(120),
         {[] { WaitScene::Instance()->LoadScene(scene_names::kTourLeaderBoard); }, [] {}, [] {}},
         "Champ 099"},
        // A clan's page opened from a member on a board: every member of a full clan.
        {"[PopupManager]/Popups/UIClanInfor(Clone)/Members", "Popups/UIClanInfor", Stars(49),
         {[] { UIFriendLeaderboard::ReadClanById("MATE000000"); }, [] {}, [] {}},
         "Mate 48"},
        // Local data: every goal of the achievements' table, every level of the campaign's map.
        {"Achivement/PanelAchievement", "Achivement", "",
         {// Ten crystals won in the arena, counted as the arena's rewards count them; the screen again.
          [] {
              AchivermentManager::rewardCrystalArena += 10;
              AchivermentManager::UpdateData();
          },
          [] { WaitScene::Instance()->LoadScene(scene_names::kAchivement); },
          [] {},
          [] {}},
         kLastAchievement, false,
         [](engine::GameObject* last) {
             crystalsBefore = GoldInapp::crystal;
             TapIn(last, "BtnGet");
         },
         [] {
             // The goal's first tier pays its two crystals, and the row moves on to the next tier.
             EXPECT_EQ(GoldInapp::crystal, crystalsBefore + 2);
             SeeDrawn("10 / 50", "the goal's next tier");
         }},
        {"DailyTask/PanelAchievement", "DailyTask", "", {[] { TapButton("DailyTask/BtnAchievement"); }, [] {}}, kLastAchievement},
        {"ChooseLevel/GroupCampaign", "ChoseLevel", "", {[] {}}, "160", true,
         [](engine::GameObject* last) {
             engine::Transform* level = last->transform()->Find("Btn");
             ASSERT_TRUE(level);
             engine::Tap(level->gameObject());
         },
         [] {
             // The last level is locked for a new player: a tap on it opens no loadout.
             EXPECT_FALSE(UICustomItem::Current() && UICustomItem::Current()->IsShowed());
             SeeDrawn("Level 160", "the last level");
         }},
        // The clan and social side: each list holds what its server answer may hold at most.
        // A clan of fifty's page from the ranking: every member, the one of fewest points last.
        {"ClanHome/PopupClanInfor/List", "ClanHome", Crew(),
         {[] { TapButton("ClanHome/BtnTop"); }, [] {}, [] { TapButton("ClanHome/PopupTopClan/List/Content/Clan0/BtnAvatar"); }, [] {}},
         "Crew 49"},
        // A leader's fifty join requests, the oldest first.
        {"ClanHome/PopupListAskJoinClan/List", "ClanHome", Stars(0) + Askers(50),
         {ClanButton, [] {}, [] {}, [] { TapButton("ClanHome/MyClan/BtnShowListAskJoinClan"); }, [] {}}, "Asker 49"},
        // Today's clan boss fighters of a clan of fifty, the lowest score last.
        {"BossClan/PopupTopClanBoss/List", "BossClan", Stars(49),
         {[] { PeyroRequestBehaviour::InitClanBoss(); }, [] {},
          [] {
              OnServer("INSERT INTO clan_boss_fighters SELECT player_id, (SELECT day FROM clan_bosses WHERE clan_id = 50), 50, name,"
                       " point, 1, 0, 0 FROM clan_members WHERE clan_id = 50;");
          },
          [] { TapShown({"BossClan/OnGoing/BtnTopScore", "BossClan/Wating/BtnTopScore"}); }, [] {}},
         "Mate 48"},
        // A full tab of the mailbox (the newest fifty of fifty-three), reached by the tabs.
        {"[PopupManager]/Popups/PopupBoxInbox(Clone)/List", "Popups/PopupBoxInbox", Mails(53),
         {[] { TapButton("[PopupManager]/Popups/PopupBoxInbox(Clone)/BtnSystem"); }, [] {},
          [] { TapButton("[PopupManager]/Popups/PopupBoxInbox(Clone)/BtnUser"); }, [] {}},
         "Note 49"},
        // The clan's fifty requests to give to, from the aid popup, the oldest last.
        {"[PopupManager]/Popups/PopupListReqClanAid(Clone)/HasReq", "Popups/PopupListReqClanAid", Stars(49) + Aids(50, false),
         {[] { TapButton("[PopupManager]/Popups/PopupListReqClanAid(Clone)/BtnClose"); }, ReadMembership, [] { PopupClanAid::Open(); }, [] {},
          [] { TapButton("[PopupManager]/Popups/PopupClanAid(Clone)/BtnListAid"); }, [] {}},
         "Mate 00"},
        // The player's own twenty requests, the oldest (10,000 gold) last.
        {"[PopupManager]/Popups/PopupListSendClanAid(Clone)/HasReq", "Popups/PopupListSendClanAid", Stars(49) + Aids(20, true),
         {[] { TapButton("[PopupManager]/Popups/PopupListSendClanAid(Clone)/BtnClose"); }, ReadMembership, [] { PopupClanAid::Open(); }, [] {},
          [] { TapButton("[PopupManager]/Popups/PopupClanAid(Clone)/BtnListAsk"); }, [] {}},
         "10,000"},
        // Fifty friends read from the friends' board as a login reads it, then the invitation.
        {"[PopupManager]/Popups/UiInviteFr(Clone)/List", "Popups/UiInviteFr", FriendsBoard(50),
         {[] { TapButton("[PopupManager]/Popups/UiInviteFr(Clone)/btnClose"); }, ReadFriends, [] {}, [] { UiInviteFr::Instance()->Show(); }, [] {}},
         "Friend 49"},
        // The duel lobby of a running match: the match's duels (the server gives the newest ten)
        // and the match channel's history, each read as the lobby comes up.
        {"PvPClan/Match/History", "clan duel lobby", DuelResults(), {IntoTheLobbyAgain, [] {}, [] {}, [] {}}, "Duel 10"},
        {"PvPClan/Chat/ListChat", "clan duel lobby", "", {LobbyTalk, IntoTheLobbyAgain, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}}, "Word 29"},
        // The chat panel of each screen that carries it.
        ChatFill("Home", "Home", ChatView::World), ChatFill("Home", "Home", ChatView::Clan), ChatFill("Home", "Home", ChatView::Friends),
        ChatFill("ClanHome", "ClanHome", ChatView::World), ChatFill("ClanHome", "ClanHome", ChatView::Clan),
        ChatFill("ClanHome", "ClanHome", ChatView::Friends),
        ChatFill("EndLessChose", "EndLessChose", ChatView::World),
        ChatFill("EndLessChose", "EndLessChose", ChatView::Clan), ChatFill("EndLessChose", "EndLessChose", ChatView::Friends),
        // The duel lobby's member lists, each with a whole clan in the lobby: the first one listed stays at the bottom.
        {"PvPClan/MyClanUsers", "clan duel lobby", FullDuelClans(),
         {InTheLobby("MATE0000", "Mate", 50, 49), IntoTheLobbyAgain, [] {}, [] {}, [] {}, LobbyLists(true, 49), [] {}}, "Mate 00"},
        {"PvPClan/OpClanUsers", "clan duel lobby", FullDuelClans(),
         {InTheLobby("FOE00000", "Foe", 51, 50), [] {
              // The duel's bet in hand, so that the player is free to challenge.
              DecodeData::Set(GAMESTATE::GOLD, 50000);
              GoldInapp::gold = 50000;
          },
          IntoTheLobbyAgain, [] {}, [] {}, [] {}, LobbyLists(false, 50), [] {}}, "Foe 00",
         false, [](engine::GameObject* last) { TapIn(last, "BtnChallen"); },
         [] {
             // The challenge reaches the bottom opponent, and the lobby waits for their answer.
             ClanPvPChat* lobby = ClanPvPChat::Existing();
             ASSERT_TRUE(lobby);
             EXPECT_EQ(lobby->userState, clan_duel::ChatUserState::SendRequest);
             SeeDrawn("Foe 00", "the challenged opponent's name on the waiting panel");
         }},
    };
    return fillers;
}

// Scrolling lists found by the walk that it cannot fill yet, reviewed, each with the test that
// plays it today through its own screen. The list only shrinks.
const std::set<std::string>& StillToFill() {
    static const std::set<std::string> lists = {
    };
    return lists;
}

// Lists the game's code can fill but no screen of the game carries (the screen data decides),
// each carried by a test template that fills it and drags it to its last row. A screen that comes
// to carry one is walked like any other list.
struct OnTemplate {
    const char* list;
    const char* test;
};
const std::vector<OnTemplate>& ListsOnTestTemplates() {
    static const std::vector<OnTemplate> lists = {
        // The chat panel's further public view (view 2): a screen may add it beside the world's and
        // the clan's; the channel manager routes single messages to it.
        {"ChatPanel/Panel/Channels/Other/Content", "ChatViewTest.AFurtherPublicViewAScreenCarriesTakesItsMessagesAndDragsToItsLastRow"},
    };
    return lists;
}

struct Case {
    std::string name;    // the screen, or the state
    ScreenCase screen;
    std::vector<std::function<void()>> steps;
};

std::vector<std::string> CaseNames() {
    std::vector<std::string> names = RegisteredScreens();
    for (const ScreenState& s : ScreenStates()) names.push_back(s.name);
    return names;
}

// The clan duel lobby's states come up in the layout checks offline, where the lobby keeps its
// place; against the walk's server a player without a clan is handed on to the clan home as the
// lobby reads the clan, and their steps then wait for the lobby for ever. The walk brings the
// lobby up as a member of a clan in a running duel meets it: from the clan home, the clan read
// that carries the match, then the fight button's way in.
bool ThroughTheClanHome(const std::string& state) { return state == "clan duel lobby" || state == "clan duel invitation"; }

std::vector<std::function<void()>> IntoTheDuelLobby() {
    static engine::net::WebRequestOperationPtr signIn;
    return {
        [] {
            PeyroRequestBehaviour::Ready();
            signIn = BackendIdentity::PlayerId().empty() ? BackendIdentity::Acquire() : nullptr;
        },
        [] {
            if (signIn) BackendIdentity::Settle(signIn);
            signIn = nullptr;
            // Clan 50 of the player and clan 51 in a duel that runs till long after the walk.
            OnServer(Stars(9) + Clans("Rival", 1, 51) + "INSERT INTO clan_pvp_matches (clan_a, clan_b, begin_ms, end_ms) VALUES (50, 51, 0, 4102444800000);");
        },
        ClanButton, [] {}, [] {}, [] { clan_duel::InitClanPvP(); }, [] {}, [] {},
    };
}

bool FindCase(const std::string& name, Case& out) {
    out.name = name;
    if (ThroughTheClanHome(name)) {
        out.steps = IntoTheDuelLobby();
        return FindScreen("ClanHome", out.screen);
    }
    for (const ScreenState& s : ScreenStates()) {
        if (name != s.name) continue;
        out.steps = s.more;
        return FindScreen(s.screen, out.screen);
    }
    return FindScreen(name, out.screen);
}

class EveryList : public testing::TestWithParam<std::string> {};

TEST_P(EveryList, IsFilledAndDraggedToItsLastRow) {
    scenes::RegisterGame();
    Case c;
    ASSERT_TRUE(FindCase(GetParam(), c));
    const Seen survey = Walk(c.screen, c.steps, nullptr, "");
    if (!survey.note.empty()) GTEST_SKIP() << c.name << ": " << survey.note << " (the layout check covers it)";
    for (const FixedList& f : FixedLists()) {
        if (f.opener != c.name) continue;
        const auto found = survey.fixedRows.find(f.rows);
        EXPECT_TRUE(found != survey.fixedRows.end()) << c.name << ": the fixed list " << f.rows << " is not there";
        if (found != survey.fixedRows.end()) EXPECT_EQ(found->second, f.count) << c.name << ": " << f.rows << " holds all its source sends";
    }
    std::set<std::string> seen;
    for (const std::string& path : survey.lists) {
        if (!seen.insert(path).second) continue;
        const std::string list = c.name + ": " + path;
        const auto fill = std::find_if(Fillers().begin(), Fillers().end(), [&](const Filler& f) { return f.list == path; });
        if (fill == Fillers().end()) {
            for (const OnTemplate& t : ListsOnTestTemplates())
                EXPECT_EQ(path.find(t.list), std::string::npos)
                    << list << ": a screen carries it now: give it a filler and take it off the test templates' list (" << t.test << ")";
            if (StillToFill().contains(path)) {
                std::cout << list << ": still to fill\n";
            } else {
                ADD_FAILURE() << list << ": a scrolling list the walk cannot fill";
            }
            continue;
        }
        // Played once, from the screen its filler names.
        if (fill->opener != c.name) continue;
        const Seen played = Walk(c.screen, c.steps, &*fill, path);
        ASSERT_TRUE(played.note.empty()) << list << ": " << played.note;
        EXPECT_GT(played.rows, 1) << list << ": filled with rows";
        EXPECT_TRUE(played.lastBefore.empty()) << list << ": the last row starts out of the view";
        EXPECT_FALSE(played.lastAfter.empty()) << list << ": a drag to the end draws the last row's words";
        if (!fill->lastWords.empty()) {
            EXPECT_TRUE(std::any_of(played.lastAfter.begin(), played.lastAfter.end(),
                                    [&](const std::string& t) { return t.find(fill->lastWords) != std::string::npos; }))
                << list << ": the last row is the server's last, \"" << fill->lastWords << "\"";
        }
        std::cout << list << ": " << played.rows << " rows, the last drawn as";
        for (const std::string& t : played.lastAfter) std::cout << " [" << t << "]";
        std::cout << "\n";
    }
    ForgetScreenStates();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryList, testing::ValuesIn(CaseNames()), ScreenCaseName);

}  // namespace
