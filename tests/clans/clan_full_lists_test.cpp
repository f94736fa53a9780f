// The clan lists that show everything their server answer may hold, against the real server and
// read from the drawn frame: the tournament's boards (ten clans, ten players, ten streaks and the
// own clan's fifty members, who scroll), a leader's ten received and ten sent duel challenges,
// and the whole clan fighting the boss on the clan home, a drag away below the first five.
#include <gtest/gtest.h>

#include <string>

#include "ClanTestSupport.h"
#include "DrawnFrame.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivities.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanHomeManager.h"
#include "clans/duels/PopupPvPClan.h"
#include "engine/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "framework/time/NetworkReachability.h"
#include "liveops/VipController.h"
#include "profile/GAMESTATE.h"
#include "scenes/GameRegistry.h"
#include "server/clans/ClanTour.h"
#include "support/FingerTap.h"
#include "support/UiDriver.h"

namespace {

using clantest::Exec;

std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// Clan 50 "Stars", led by Kai, with 49 members "Mate 00".. of fewer points each ("Mate 48" the
// fewest).
std::string Stars() {
    std::string sql =
        "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
        " clan_point, clan_gold, max_size) VALUES (50, 'Stars', 0, 0, 0, 0, 0, 'Ours', 0, 0, 0, 100, 50);"
        "INSERT INTO clan_members VALUES ('PLAYERAAAA', 50, 'Kai', 0, 0, 100000, 0, 0, 0);";
    for (int i = 0; i < 49; ++i) {
        sql += "INSERT INTO clan_members VALUES ('MATE0000" + Two(i) + "', 50, 'Mate " + Two(i) + "', 1, 0, " +
               std::to_string(5000 - i) + ", 0, 0, 0);";
    }
    return sql;
}

// `count` clans "<prefix> 00".. from id 100.
std::string Clans(const std::string& prefix, int count) {
    std::string sql;
    for (int i = 0; i < count; ++i) {
        sql += "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level,"
               " join_fee, clan_point, clan_gold, max_size) VALUES (" + std::to_string(100 + i) + ", '" + prefix + " " + Two(i) +
               "', 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 50);";
    }
    return sql;
}

class ClanFullListsTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        StepFrames(1);
        NetworkReachability::SetReachable(true);
        Exec(server->store(), Stars());
    }
    ClanHomeManager* OpenHome() {
        bool read = false;
        PeyroRequestBehaviour::mReadClanInfor->Request([&](bool ok) { read = ok; }, [](const std::string&) {});
        Settle();
        EXPECT_TRUE(read);
        ClanHomeManager::BuildScene();
        StepFrames(1);
        Settle();
        return ClanHomeManager::Existing();
    }
    void Press(const std::string& path) {
        engine::GameObject* at = engine::GameObject::Find(path);
        ASSERT_TRUE(at && testsupport::FingerTap(testsupport::FindButton(at, ""))) << path;
        Settle();
        StepSeconds(0.5f);
        Settle();
    }
    // A finger's long drag towards the end of the list `row` sits in.
    void DragToEnd(engine::GameObject* row) {
        auto* scroll = row->transform()->parent()->parent()->GetComponent<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        ASSERT_TRUE(testsupport::DragScroll(scroll, {0, static_cast<float>(engine::Screen::height()) * 8.0f}, 40, true));
        StepFrames(30);
    }
};

// The four boards, each as the player pages to it with the arrow: the three of the server's ten
// best draw their tenth row whole; the own clan's fifty members scroll to the last one.
TEST_F(ClanFullListsTest, TheTournamentBoardsDrawTheirLastRowsTheMembersOneByADrag) {
    const std::string season = std::to_string(server::clans::TourSeason(server->clockUnixSeconds()));
    std::string sql = Clans("Top", 12);
    for (int i = 0; i < 12; ++i) {
        sql += "INSERT INTO clan_tour_clans VALUES (" + season + ", " + std::to_string(100 + i) + ", " + std::to_string(90 - i) + ", 0);";
    }
    // Every member on the board, wins and best streak by their points.
    sql += "INSERT INTO clan_tour_players SELECT " + season + ", player_id, name, 50, point, 0, point, 0, 0 FROM clan_members;";
    Exec(server->store(), sql);
    ASSERT_NE(OpenHome(), nullptr);
    bool read = false;
    PeyroRequestBehaviour::mReadTopClanTour->Request([](const std::string&) {}, [&](const Clan::ReadTopClanTourResponse&) { read = true; });
    Settle();
    ASSERT_TRUE(read);
    ClanTourManager::BuildScene();
    StepFrames(2);
    ClanTourManager* tour = ClanTourManager::Existing();
    ASSERT_NE(tour, nullptr);
    Press("ClanTour/BtnLeaderboard");
    PopupLeaderBoard* boards = tour->popupLeaderBoard;
    ASSERT_TRUE(boards && boards->gameObject()->activeInHierarchy());

    struct Board {
        int index;
        engine::GameObject* last;
        const char* lastWords;  // the tenth, or the fiftieth
        bool scrolls;
    };
    const Board cases[] = {
        {0, boards->topClan.back()->gameObject(), "Top 09", false},
        {1, boards->topUsers[0].back()->gameObject(), "Mate 48", true},
        {2, boards->topUsers[1].back()->gameObject(), "Mate 08", false},
        {3, boards->topUsers[2].back()->gameObject(), "Mate 08", false},
    };
    for (const Board& b : cases) {
        SCOPED_TRACE(b.lastWords);
        if (b.index > 0) Press("ClanTour/PopupLeaderBoard/BtnPhai");
        ASSERT_EQ(boards->currentType, b.index);
        StepFrames(1);
        ASSERT_TRUE(b.last->activeInHierarchy()) << "the board's last row is filled";
        if (b.scrolls) {
            EXPECT_FALSE(clanframe::ShowsTextIn(b.last, b.lastWords)) << "below the view until dragged to";
            DragToEnd(b.last);
            EXPECT_TRUE(clanframe::ShowsTextIn(b.last, "50")) << "its rank";
            // The view ends at the last member, the nine before it above: no blank rows.
            EXPECT_TRUE(clanframe::ShowsTextIn(boards->topUsers[0][40]->gameObject(), "Mate 39")) << "the view is full of rows";
        }
        EXPECT_TRUE(clanframe::ShowsTextIn(b.last, b.lastWords)) << "the last row's words are drawn";
    }
    // A board with fewer members than rows ends at its last member: the board read again with
    // one member shows one row.
    Exec(server->store(), "DELETE FROM clan_tour_players WHERE player_id <> 'PLAYERAAAA';");
    PeyroRequestBehaviour::mReadTopClanTour->Request([](const std::string&) {}, [](const Clan::ReadTopClanTourResponse&) {});
    Settle();
    boards->Hide();
    Press("ClanTour/BtnLeaderboard");
    Press("ClanTour/PopupLeaderBoard/BtnPhai");
    StepFrames(1);
    EXPECT_TRUE(clanframe::ShowsTextIn(boards->topUsers[0].front()->gameObject(), "Kai"));
    EXPECT_FALSE(boards->topUsers[0][1]->gameObject()->activeSelf()) << "no one shown twice from the opening before";
    EXPECT_FALSE(clanframe::ShowsText("Mate 00"));
}

// A leader's challenge lists hold the ten the server sends (the newest first) and draw the tenth.
TEST_F(ClanFullListsTest, TheDuelChallengeListsDrawTheTenthChallengeTheServerSends) {
    struct Case {
        const char* list;
        const char* button;
        std::string sql;
        const char* lastWords;
        const char* notSent;
    };
    std::string received = Clans("Rival", 12), sent = Clans("Asked", 10);
    for (int i = 0; i < 12; ++i) {
        received += "INSERT INTO clan_pvp_reqs (clan_id, to_clan_id, at_ms, status) VALUES (" + std::to_string(100 + i) + ", 50, " +
                    std::to_string(1000 + i) + ", 0);";
    }
    for (int i = 0; i < 10; ++i) {
        sent += "INSERT INTO clan_pvp_reqs (clan_id, to_clan_id, at_ms, status) VALUES (50, " + std::to_string(100 + i) + ", " +
                std::to_string(1000 + i) + ", 0);";
    }
    const Case cases[] = {
        {"ClanHome/PopupListReqClanPvP", "ListReq", received, "Rival 02", "Rival 01"},
        {"ClanHome/PopupShowListSendClanPvPReq", "ListSendReq", sent, "Asked 00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Exec(server->store(), "DELETE FROM clan_pvp_reqs; DELETE FROM clans WHERE id <> 50;");
        Exec(server->store(), c.sql);
        ASSERT_NE(OpenHome(), nullptr);
        Press("ClanHome/MyClan/BtnPvPClan");
        Press(std::string("ClanHome/PopupPvPClan/NotInMatch/Leader/") + c.button);
        engine::GameObject* last = engine::GameObject::Find(std::string(c.list) + "/HasReq/Req9");
        ASSERT_TRUE(last && last->activeInHierarchy()) << "ten rows filled";
        EXPECT_TRUE(clanframe::ShowsTextIn(last, c.lastWords)) << "the tenth row's clan is drawn";
        if (c.notSent) EXPECT_FALSE(clanframe::ShowsText(c.notSent)) << "the server sends ten";
        Press(std::string(c.list) + "/BtnClose");
        Press("ClanHome/PopupPvPClan/BtnClose");
        while (engine::GameObject* screen = engine::GameObject::Find("ClanHome")) engine::DestroyImmediate(screen);
        StepFrames(2);
    }
}

// The whole clan in the boss fight: the clan home's fighters show five at a time and the fiftieth
// is a drag away; the next read keeps the list where the player has dragged it.
TEST_F(ClanFullListsTest, TheWholeClanFightingTheBossIsReachedByADragOnTheClanHome) {
    ClanHomeManager* home = OpenHome();
    ASSERT_TRUE(home && home->myClan->activeSelf());
    StepSeconds(home->untilBossActive + 0.1f);
    Settle();
    // Today's boss is the first read's; every member joins its fight.
    Exec(server->store(),
         "INSERT INTO clan_boss_fighters SELECT player_id, (SELECT day FROM clan_bosses WHERE clan_id = 50), 50, name, point, 1, 1,"
         " 4102444800 FROM clan_members WHERE clan_id = 50;");
    StepSeconds(home->untilBossActive + 0.1f);
    Settle();
    StepFrames(1);
    engine::GameObject* last = home->listActive.back()->gameObject();
    ASSERT_TRUE(last->activeInHierarchy()) << "all fifty are listed";
    EXPECT_TRUE(clanframe::ShowsTextIn(home->listActive[4]->gameObject(), "Mate 03")) << "the fifth in view";
    EXPECT_FALSE(clanframe::ShowsTextIn(home->listActive[5]->gameObject(), "Mate 04")) << "the sixth below it";
    EXPECT_FALSE(clanframe::ShowsTextIn(last, "Mate 48"));
    DragToEnd(last);
    EXPECT_TRUE(clanframe::ShowsTextIn(last, "Mate 48")) << "the last fighter's name is drawn";
    EXPECT_TRUE(clanframe::ShowsTextIn(last, "4,952")) << "and score";
    EXPECT_TRUE(clanframe::ShowsTextIn(home->listActive[45]->gameObject(), "Mate 44")) << "the four before it fill the view";
    StepSeconds(home->untilBossActive + 0.1f);
    Settle();
    StepFrames(1);
    EXPECT_TRUE(clanframe::ShowsTextIn(last, "Mate 48")) << "the next read leaves the list where it was dragged";
}

}  // namespace
