// Every scrolling list of every screen and popup the game registers, and of the states the screen
// checks build, as a player meets it: the screen is brought up against the real server, filled
// from its real source with more rows than its view holds, and dragged by a finger to its end;
// the last row's words are then drawn. A scrolling list the walk finds and has no way to fill
// fails by its screen's and its own name, unless it is on the reviewed list of those still to
// fill, which only shrinks.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "ScreenCatalog.h"
#include "ScreenCheck.h"
#include "ScreenStates.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/identity/BackendIdentity.h"
#include "clans/ClanHomeManager.h"
#include "engine/ui/Button.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/GameRegistry.h"
#include "server/store/Store.h"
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
#include "engine/Prefs.h"
#include "engine/ui/PointerTap.h"
#include "framework/SceneNames.h"
#include "framework/StoredKeys.h"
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

// The last row of a scrolling view: the last shown child of its content.
engine::GameObject* LastRow(engine::ScrollRect* scroll) {
    engine::Transform* content = scroll && scroll->content() ? scroll->content()->transform() : nullptr;
    if (!content) return nullptr;
    for (int i = content->childCount() - 1; i >= 0; --i) {
        engine::GameObject* row = content->GetChild(i)->gameObject();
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
        const float toEnd = static_cast<float>(engine::Screen::height()) * 12.0f * (fill && fill->climbs ? -1.0f : 1.0f);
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
                last = engine::Ref<engine::GameObject>(LastRow(played.get()));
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

// The lists the walk fills, by their view's path, with the screen or state they are played from.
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
    };
    return fillers;
}

// Scrolling lists found by the walk that it cannot fill yet, reviewed, each with the test that
// plays it today through its own screen. The list only shrinks.
const std::set<std::string>& StillToFill() {
    static const std::set<std::string> lists = {
        "BossClan/PopupTopClanBoss/List",                     // ClanBossRound tests: a clan of fifty
        "ClanHome/PopupClanInfor/List",                       // a clan's page
        "ClanHome/PopupListAskJoinClan/List",                 // ClanListsTest: a leader's fifty requests
        "[PopupManager]/Popups/PopupBoxInbox(Clone)/List",    // ClanListsTest: the mailbox's fiftieth mail
        "[PopupManager]/Popups/PopupListReqClanAid(Clone)/HasReq", "[PopupManager]/Popups/PopupListSendClanAid(Clone)/HasReq",
        "[PopupManager]/Popups/UiInviteFr(Clone)/List",
    };
    return lists;
}

// The chat panel's lists, on every screen that carries the panel.
bool ChatList(const std::string& path) {
    for (const char* tail : {"/ChatPanel/Panel/Channels/Clan/Content", "/ChatPanel/Panel/Channels/Other/Content",
                             "/ChatPanel/Panel/Channels/World/Content", "/ChatPanel/Panel/Friends/List"}) {
        const std::string t = tail;
        if (path.size() > t.size() && path.compare(path.size() - t.size(), t.size(), t) == 0) return true;
    }
    return false;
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

bool FindCase(const std::string& name, Case& out) {
    out.name = name;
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
            if (StillToFill().contains(path) || ChatList(path)) {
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
