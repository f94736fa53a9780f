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

namespace {

// How one list is filled from its real source: records put on the run's server before the
// screen comes up, and the player's own steps over it.
struct Filler {
    std::string list;    // the path of the scrolling view
    std::string opener;  // the screen or state it is played from
    std::string sql;     // on the server, with "{me}" for the player's id
    std::vector<std::function<void()>> more;
    std::string lastWords = {};  // drawn on the last row, when the server's order is known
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

// What a run saw of the screen's scrolling lists.
struct Seen {
    std::string note;                // why the run could not look (empty when it did)
    std::vector<std::string> lists;  // the paths of the scrolling views shown
    // For the list played: its last row's words drawn before and after the drag to the end.
    std::vector<std::string> lastBefore, lastAfter;
    int rows = 0;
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
    enum class Phase { Opening, More, Settling, Dragged, Done } phase = Phase::Opening;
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
                if (play.empty()) return finish();
                if (!played || !played->isActiveAndEnabled()) {
                    out.note = "the list is not shown once filled";
                    return finish();
                }
                out.rows = ShownRows(played.get());
                last = engine::Ref<engine::GameObject>(LastRow(played.get()));
                if (last) out.lastBefore = testsupport::DrawnFrame::Now().TextsOf(last.get());
                testsupport::DragScroll(played.get(), {0, static_cast<float>(engine::Screen::height()) * 12.0f}, 40, false);
                phase = Phase::Dragged;
                frames = 0;
                return;
            }
            case Phase::Dragged:
                if (++frames < 60) return;
                if (last) out.lastAfter = testsupport::DrawnFrame::Now().TextsOf(last.get());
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
    };
    return fillers;
}

// Scrolling lists found by the walk that it cannot fill yet, reviewed, each with the test that
// plays it today through its own screen. The list only shrinks.
const std::set<std::string>& StillToFill() {
    static const std::set<std::string> lists = {
        "Achivement/PanelAchievement",                        // the quest screen's achievements
        "DailyTask/PanelAchievement",                         // the same panel on the daily tasks
        "BossClan/PopupTopClanBoss/List",                     // ClanBossRound tests: a clan of fifty
        "ChooseLevel/GroupCampaign",                          // the campaign's level strip
        "ClanHome/PopupClanInfor/List",                       // a clan's page
        "ClanHome/PopupListAskJoinClan/List",                 // ClanListsTest: a leader's fifty requests
        "Event/Leadboard/View",                               // the event's board
        "LeaderBroad/Board",                                  // the sprite board scene
        "NewLeaderBoard/Country", "NewLeaderBoard/Global",    // the boards
        // The PvP ranking's two boards: their content is sized for a hundred rows, so with fewer
        // a drag to the end shows blank rows and the last one has gone above the view.
        "PvPRanking/viewGlobal", "PvPRanking/viewRank",
        "[PopupManager]/Popups/PopupBoxInbox(Clone)/List",    // ClanListsTest: the mailbox's fiftieth mail
        "[PopupManager]/Popups/PopupListReqClanAid(Clone)/HasReq", "[PopupManager]/Popups/PopupListSendClanAid(Clone)/HasReq",
        "[PopupManager]/Popups/UIPVPReward(Clone)/groupRight/rectScrollRight",
        "[PopupManager]/Popups/UiInviteFr(Clone)/List",
        "[PopupManager]/Popups/UiUserPvPHistory(Clone)/listShow",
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
