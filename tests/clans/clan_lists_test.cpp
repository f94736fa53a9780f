// Every list of the clan home and the mailbox, filled from the real server with the most rows
// its answer may hold: a finger drag brings the last row into sight, its words are drawn, and a
// tap on that row's button does what the row says.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ClanTestSupport.h"
#include "DrawnFrame.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanOperations.h"
#include "clans/MailBox.h"
#include "engine/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/ScrollRect.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/time/NetworkReachability.h"
#include "profile/GAMESTATE.h"
#include "scenes/GameRegistry.h"
#include "support/FingerTap.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"

namespace {

using clantest::Exec;

// Pads to two digits, so 7 gives "07" and 48 gives "48". Ids built on it keep one length:
// "MATE0000" plus "48" is MATE000048, ten characters like PLAYERAAAA. Names stay unambiguous too,
// as "Wing 09" can't be mistaken for part of another row's words.
std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// `count` clans "<prefix> 00".. open to anyone, the first with the most points.
std::string Clans(const std::string& prefix, int count, int firstId = 100) {
    std::string sql;
    // Points fall by one per clan, which fixes the order of a list ranked by points: with 22
    // clans, "Top 19" has 9981 points and stands 20th. Ids run on from firstId, so clan i can be
    // addressed as firstId + i.
    for (int i = 0; i < count; ++i) {
        sql += "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level,"
               " join_fee, clan_point, clan_gold, max_size) VALUES (" + std::to_string(firstId + i) + ", '" + prefix + " " +
               Two(i) + "', 0, 0, 0, 0, 0, '', 0, 0, " + std::to_string(10000 - i) + ", 0, 50);";
    }
    return sql;
}

// Clan 50 "Stars", led by Kai, with `others` members "Mate 00".. of fewer points than Kai.
std::string Stars(int others) {
    // Kai's 100000 points keep him first whatever the number of mates. The clan takes 50 members,
    // so `others` may be 49 at most without overfilling it.
    std::string sql =
        "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
        " clan_point, clan_gold, max_size) VALUES (50, 'Stars', 0, 0, 0, 0, 0, 'Ours', 0, 0, 0, 100, 50);"
        "INSERT INTO clan_members VALUES ('PLAYERAAAA', 50, 'Kai', 0, 0, 100000, 0, 0, 0);";
    // Mate i has 5000 - i points. With 49 mates the last, "Mate 48", has 4952 and ranks 50th
    // behind Kai and the 48 mates before him.
    for (int i = 0; i < others; ++i) {
        sql += "INSERT INTO clan_members VALUES ('MATE0000" + Two(i) + "', 50, 'Mate " + Two(i) + "', 1, 0, " +
               std::to_string(5000 - i) + ", 0, 0, 0);";
    }
    return sql;
}

// Whether a touch at the middle of `button` as drawn now lands on it.
bool Reachable(engine::GameObject* button) {
    // A new drawer is made on every call, so the bounds are those of the present layout and not of
    // one from before a drag. The answer is false both when the button is not among the touchable
    // elements and when another element takes the touch at its middle.
    engine::FrameDrawer drawer;
    for (const auto& t : drawer.Touchables()) {
        if (t.object != button) continue;
        const engine::Vector2 middle{t.bounds.x + t.bounds.width * 0.5f, t.bounds.y + t.bounds.height * 0.5f};
        return drawer.ElementAt(middle) == button;
    }
    return false;
}

class ClanListsTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        StepFrames(1);
        NetworkReachability::SetReachable(true);
    }
    // Reads the player's clan from the server before building the screen, so the screen starts
    // from that answer. A failed read is recorded without stopping, and the result may be null, so
    // the caller has to check it.
    ClanHomeManager* Open() {
        // The callback holds this local by reference, so the answer has to arrive within the
        // Settle below, before the function returns.
        bool read = false;
        PeyroRequestBehaviour::mReadClanInfor->Request([&](bool ok) { read = ok; }, [](const std::string&) {});
        Settle();
        EXPECT_TRUE(read);
        ClanHomeManager::BuildScene();
        StepFrames(1);
        Settle();
        return ClanHomeManager::Existing();
    }

public:
    // Public, like the helpers after it, because the cases' lambdas reach the fixture through a
    // ClanListsTest reference, which gives a test body no access to protected members.
    int64_t Query(const std::string& sql) { return testsupport::QueryInt(server->store(), sql); }
    // The server's answers in, after the half second a dialog takes.
    void Answered() {
        StepSeconds(0.5f);
        Settle();
    }
    // The open message's words; empty when none is open.
    static std::string Dialog() {
        DialogConfirm* d = DialogConfirm::Current();
        return d && d->isShowed && d->textContent ? d->textContent->text() : "";
    }
};

// One list: what the server holds, how the player opens it, the last row's drawn words and the
// button on it, and what that button does.
struct ListCase {
    const char* name;
    // Run on emptied clan tables, so it must hold every clan, member and request the case needs.
    std::string sql;
    std::function<void(ClanHomeManager&)> open;  // through the screen's own buttons
    // A function and not a pointer, since the row is looked up only after `open` has run and the
    // list's answer has come in.
    std::function<engine::GameObject*(ClanHomeManager&)> lastRow;
    // Checked twice: not drawn before the drag, drawn after it. It must therefore be text the row
    // itself shows.
    const char* lastWords;
    const char* button;  // under the last row
    // Called once the tap's answer is in. It checks the server's records through the fixture or
    // the popup on the screen.
    std::function<void(ClanHomeManager&, ClanListsTest&)> done;
};

// Each case goes through the same steps: seed the server, open the list, show that the last row is
// out of sight, drag, tap, check the effect, then tear the screen down for the next case.
TEST_F(ClanListsTest, EachListReachesItsLastRowByADragAndThatRowsButtonWorks) {
    const auto tap = [](const char* path) {
        // The ASSERT leaves only this lambda, so after a failed tap the case still runs on to the
        // checks of its row.
        return [path](ClanHomeManager&) {
            ASSERT_TRUE(testsupport::FingerTap(testsupport::FindButton(engine::GameObject::Find("ClanHome"), path))) << path;
        };
    };
    const ListCase cases[] = {
        {"the clans suggested to a player without one", Clans("Open", 12), tap("NoClan/BtnJoin"),
         [](ClanHomeManager& h) { return h.clanRowObjects.back(); }, "/50", "BtnJoin",
         [](ClanHomeManager&, ClanListsTest& t) {
             EXPECT_EQ(t.Query("SELECT count(*) FROM clan_requests WHERE player_id = 'PLAYERAAAA'"), 1) << "asked to join";
         }},
        {"a search's hits", Clans("Wing", 12),
         [](ClanHomeManager& h) {
             // The search tab has to be opened first, as the name field and the search button
             // belong to its page. Twelve clans match "Wing", and the last row is expected to hold
             // the tenth by points, "Wing 09".
             ASSERT_TRUE(testsupport::FingerTap(testsupport::FindButton(engine::GameObject::Find("ClanHome"), "Tabs/BtnMainSearch")));
             ASSERT_TRUE(testsupport::Type(h.nameSearch, "Wing"));
             ASSERT_TRUE(testsupport::FingerTap(testsupport::FindButton(engine::GameObject::Find("ClanHome"), "Search/BtnSearch")));
         },
         [](ClanHomeManager& h) { return h.searchRowObjects.back(); }, "Wing 09", "BtnAvatar",
         [](ClanHomeManager& h, ClanListsTest&) { EXPECT_TRUE(clanframe::ShowsTextIn(h.popupClanInfor, "Wing 09")) << "its information"; }},
        {"the clan ranking", Clans("Top", 22), tap("BtnTop"), [](ClanHomeManager& h) { return h.topRowObjects.back(); },
         "20. Top 19", "BtnAvatar",
         [](ClanHomeManager& h, ClanListsTest&) { EXPECT_TRUE(clanframe::ShowsTextIn(h.popupClanInfor, "Top 19")) << "its information"; }},
        {"the own clan's members", Stars(49), tap("MyClan/BtnLeaderBoard"),
         [](ClanHomeManager& h) { return h.memberRows.back().object; }, "50. Mate 48", "BtnMail",
         [](ClanHomeManager& h, ClanListsTest&) { EXPECT_TRUE(clanframe::ShowsTextIn(h.popupSentMail, "Mate 48")) << "a mail to them"; }},
        {"a member's row kicks them", Stars(49), tap("MyClan/BtnLeaderBoard"),
         [](ClanHomeManager& h) { return h.memberRows.back().object; }, "50. Mate 48", "BtnKich",
         [](ClanHomeManager&, ClanListsTest& t) {
             // The row's button only asks. The member is removed after the Yes, so the dialog must
             // be answered and the server heard before the count is read.
             DialogConfirm* ask = DialogConfirm::Current();
             ASSERT_TRUE(ask && ask->isShowed);
             ask->OnClickYes();
             t.Answered();
             EXPECT_EQ(t.Query("SELECT count(*) FROM clan_members WHERE player_id = 'MATE000048'"), 0);
         }},
        {"the join requests", Stars(0) + [] {
             std::string sql;
             // Request i is stamped with time i, and "Asker 49" is expected last, so the list runs
             // from oldest to newest. Stars(0) leaves Kai alone in a clan for 50, which leaves
             // room to accept an asker.
             for (int i = 0; i < ClanHomeManager::kRequestRows; ++i) {
                 sql += "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status) VALUES (50, 'ASKER000" + Two(i) +
                        "', 'Asker " + Two(i) + "', 10, 0, " + std::to_string(i) + ", 0);";
             }
             return sql;
         }(),
         tap("MyClan/BtnShowListAskJoinClan"), [](ClanHomeManager& h) { return h.askRows.back().object; }, "Asker 49", "BtnAccept",
         [](ClanHomeManager&, ClanListsTest& t) {
             EXPECT_EQ(t.Query("SELECT count(*) FROM clan_members WHERE player_id = 'ASKER00049' AND clan_id = 50"), 1) << "let in";
         }},
        {"the player's own requests", Clans("Asked", 10) + [] {
             std::string sql;
             // Request i goes to clan 100 + i at time 100 - i, so the one to clan 109, "Asked 09",
             // is the oldest at 91 and comes last in a list with the newest first. The ten clans
             // seeded above must cover kSentRows.
             for (int i = 0; i < ClanHomeManager::kSentRows; ++i) {
                 sql += "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status) VALUES (" + std::to_string(100 + i) +
                        ", 'PLAYERAAAA', 'Kai', 10, 0, " + std::to_string(100 - i) + ", 0);";
             }
             return sql;
         }(),
         tap("NoClan/BtnSentList"), [](ClanHomeManager& h) { return h.sentRows.back().object; }, "Asked 09", "BtnCancelRequestJoinClan",
         [](ClanHomeManager&, ClanListsTest& t) {
             // Counts only requests still waiting, so the row may stay in the table under another
             // status.
             EXPECT_EQ(t.Query("SELECT count(*) FROM clan_requests WHERE clan_id = 109 AND status = 0"), 0) << "withdrawn";
         }},
        {"a request's clan emblem opens the clan", Clans("Asked", 10) + [] {
             std::string sql;
             for (int i = 0; i < ClanHomeManager::kSentRows; ++i) {
                 sql += "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status) VALUES (" + std::to_string(100 + i) +
                        ", 'PLAYERAAAA', 'Kai', 10, 0, " + std::to_string(100 - i) + ", 0);";
             }
             return sql;
         }(),
         tap("NoClan/BtnSentList"), [](ClanHomeManager& h) { return h.sentRows.back().object; }, "Asked 09", "BtnAvatar",
         [](ClanHomeManager& h, ClanListsTest&) { EXPECT_TRUE(clanframe::ShowsTextIn(h.popupClanInfor, "Asked 09")) << "its information"; }},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases reuse clan 50 or the ids from 100 up, so what the previous case left must
        // go before the next seed is inserted.
        Exec(server->store(), "DELETE FROM clan_requests; DELETE FROM clan_members; DELETE FROM clans;");
        Exec(server->store(), c.sql);
        // Clears the clan remembered by the game as well, so a case for a player without a clan
        // does not start with the one from the case before.
        GAMESTATE::clanInfo = {};
        ClanHomeManager* home = Open();
        ASSERT_NE(home, nullptr);
        c.open(*home);
        Settle();
        engine::GameObject* row = c.lastRow(*home);
        ASSERT_TRUE(row->activeInHierarchy()) << "the last row is filled";
        engine::Button* button = testsupport::FindButton(row, c.button);
        ASSERT_NE(button, nullptr);
        // This check and the next prove the drag is needed. Without them a list short enough to
        // fit its view would pass without scrolling at all.
        EXPECT_FALSE(Reachable(button->gameObject())) << "the last row starts below the list's view";
        EXPECT_FALSE(clanframe::ShowsTextIn(row, c.lastWords));
        // The row's parent is the scrolled content, and the parent of that carries the ScrollRect.
        auto* scroll = row->transform()->parent()->parent()->GetComponent<engine::ScrollRect>();
        // The distance is scaled to the screen's height and generous, so that one drag gets past
        // even the 50-row lists.
        ASSERT_TRUE(testsupport::DragScroll(scroll, {0, static_cast<float>(engine::Screen::height()) * 8.0f}, 40, true));
        StepFrames(30);
        EXPECT_TRUE(clanframe::ShowsTextIn(row, c.lastWords)) << "the last row's words are drawn";
        // A row with a face or an emblem draws it.
        if (engine::Transform* face = row->transform()->Find("BtnAvatar")) {
            EXPECT_FALSE(clanframe::PicturesIn(face->gameObject()).empty()) << "the row's picture";
        }
        ASSERT_TRUE(Reachable(button->gameObject())) << "the last row's button is in reach";
        ASSERT_TRUE(testsupport::FingerTap(button));
        StepSeconds(0.5f);
        Settle();
        c.done(*home, *this);
        // A message left open by the action would lie over the next case's screen and take its
        // taps.
        if (DialogConfirm* d = DialogConfirm::Current(); d && d->isShowed) d->OnClickOk();
        // A join reloads the clan home through a scene change, which takes the registry with it.
        StepSeconds(2.0f);
        Settle();
        // Find returns one screen at a time, so the loop runs until none is left. The removal has
        // to be immediate, or Find would keep returning the same object.
        while (engine::GameObject* screen = engine::GameObject::Find("ClanHome")) {
            engine::DestroyImmediate(screen);
        }
        // The next Open calls through mReadClanInfor, so the registry is made again if the scene
        // change destroyed it.
        if (!PeyroRequestBehaviour::mReadClanInfor) Make<PeyroRequestBehaviour>("registry");
        StepFrames(2);
    }
}

// The mailbox of a player with a full tab: the 50th mail is dragged into sight and read.
TEST_F(ClanListsTest, TheMailboxReachesItsFiftiethMailByADragAndReadsIt) {
    std::string sql;
    // Three mails more than the box has rows. Times fall with i, so "Note 00" is the newest, "Note
    // 49" fills the 50th row, and notes 50 to 52 find no place.
    for (int i = 0; i < PopupBoxInbox::kRows + 3; ++i) {
        sql += "INSERT INTO mail (sender_id, sender_name, to_id, title, text, items_type, items_amount, at_ms, global, link)"
               " VALUES ('PLAYERBBBB', 'Lin', 'PLAYERAAAA', 'Note " + Two(i) + "', 'words " + Two(i) + "', '', '', " +
               std::to_string(100000 - i) + ", 0, '');";
    }
    Exec(server->store(), sql);
    MailHome::OpenMail(0, 0);
    Settle();
    PopupBoxInbox* box = PopupBoxInbox::Current();
    ASSERT_TRUE(box && box->IsShowed());
    engine::GameObject* last = box->listMessage.back().object;
    ASSERT_TRUE(last->activeInHierarchy());
    engine::Button* read = testsupport::FindButton(last, "BtnDetail");
    // The 50th row must start out of reach, or the drag below would prove nothing.
    EXPECT_FALSE(Reachable(read->gameObject()));
    auto* scroll = last->transform()->parent()->parent()->GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(testsupport::DragScroll(scroll, {0, static_cast<float>(engine::Screen::height()) * 12.0f}, 40, true));
    StepFrames(30);
    EXPECT_TRUE(clanframe::ShowsTextIn(last, "Note 49")) << "the newest 50 of 53, the 50th last";
    // The same button found before the drag is tapped, now that scrolling has brought its row into
    // view.
    ASSERT_TRUE(testsupport::FingerTap(read));
    Settle();
    StepSeconds(0.5f);
    PopupOpenMail* reading = PopupOpenMail::Current();
    ASSERT_TRUE(reading && reading->IsShowed());
    for (const char* words : {"Note 49", "words 49", "Lin"}) EXPECT_TRUE(clanframe::ShowsTextIn(reading->gameObject(), words)) << words;
    // Joined by title because the insert leaves the mail's id to the database. The read mark is
    // kept per player in mail_state, apart from the mail itself.
    EXPECT_EQ(Query("SELECT count(*) FROM mail_state s JOIN mail m ON m.id = s.mail_id WHERE m.title = 'Note 49' AND s.read = 1"), 1);
}

}  // namespace
