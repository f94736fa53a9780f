// A player's match history as the profile shows it: the rows the real server keeps, listed
// newest first with their mode, time and bet, and the detail of a match with every player and
// who won, by the kind of match.
#include <gtest/gtest.h>

#include <cstdio>

#include "GameWithServer.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/PvPBehaviours.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/LeaderboardUser.h"
#include "framework/StoredKeys.h"
#include "pvp/UiUserPvPHistory.h"
#include "scenes/GameRegistry.h"
#include "support/DrawnFrame.h"
#include "support/UiDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "social/Avatars.h"
#include <ResourceDir.h>
#include "support/VoidrushServer.h"

namespace {

using pvp_history::Record;

// Builds a record from the player's side. The opponent lists run in parallel, one place per
// opponent, so all get the same length. Names equal ids, which lets the tests look for an id in
// the drawn text.
Record Match(PVPType type, bool win, std::vector<std::string> opponents, std::vector<std::string> winIds = {}) {
    Record r;
    r.id = "me";
    r.name = "Me";
    r.pvpType = type;
    r.win = win;
    r.opIds = opponents;
    r.opNames = opponents;
    r.opCp.assign(opponents.size(), 0);
    r.opBestSpaceShip.assign(opponents.size(), 0);
    r.opCountryCode.assign(opponents.size(), "");
    r.winIds = std::move(winIds);
    return r;
}

// Each filled row as "id+" (winner) or "id-" (loser); "." for a row left as the template shows it.
std::string Rows(const Record& r) {
    std::string out;
    // An empty optional means the row is not filled and keeps its template look. That is different
    // from a filled row with an empty id, which prints as "- ".
    for (const auto& row : pvp_history::DetailRows(r)) out += row ? row->id + (row->isWin ? "+ " : "- ") : ". ";
    return out;
}

TEST(PvPHistoryDetail, RowsByKindOfMatchAndResult) {
    struct Case {
        const char* what;
        Record record;
        const char* rows;
    };
    // The player always comes first and the others keep their listed order. In two against two
    // with no winners listed, the first opponent counts as the partner; with winners listed, the
    // partner of a won match is the one named with the player. If only x is listed for a lost
    // match, y still wins along with x and p loses. One against three, lost with nobody listed,
    // gives the win to the first opponent. Too few opponents leave filled rows without an id,
    // marked as losers.
    const Case cases[] = {
        {"one against one, won", Match(PVPType::PvP1vs1, true, {"a"}), "me+ a- . . "},
        {"arena, lost", Match(PVPType::PVPArena, false, {"a"}), "me- a+ . . "},
        {"two against two won, no winners listed", Match(PVPType::PvP2vs2, true, {"p", "x", "y"}), "me+ p+ x- y- "},
        {"two against two won, winners listed", Match(PVPType::PvP2vs2, true, {"x", "p", "y"}, {"me", "p"}), "me+ x- p+ y- "},
        {"two against two lost, one winner listed", Match(PVPType::PvP2vs2Super, false, {"p", "x", "y"}, {"x"}), "me- p- x+ y+ "},
        {"two against two lost, both winners", Match(PVPType::PvP2vs2, false, {"x", "p", "y"}, {"x", "y"}), "me- x+ p- y+ "},
        {"one against three won", Match(PVPType::PvP1vs3, true, {"a", "b", "c"}), "me+ a- b- c- "},
        {"one against three lost, winner listed", Match(PVPType::PvP1vs3Super, false, {"a", "b", "c"}, {"b"}), "me- a- b+ c- "},
        {"one against three lost, none listed", Match(PVPType::PvP1vs3, false, {"a", "b", "c"}), "me- a+ b- c- "},
        {"random one against one: no players", Match(PVPType::PVP1vs1Random, true, {"a"}), ". . . . "},
        {"too few opponents listed", Match(PVPType::PvP1vs3, true, {"a"}), "me+ a- - - "},
    };
    for (const Case& c : cases) EXPECT_EQ(Rows(c.record), c.rows) << c.what;

    EXPECT_EQ(pvp_history::PvPModeToString(PVPType::PVP1vs1Random), "1vs1");
    EXPECT_EQ(pvp_history::PvPModeToString(PVPType::PVP1vs3Random), "1vs3");
    EXPECT_EQ(pvp_history::PvPModeToString(PVPType::PvP2vs2Super), "2vs2");
    EXPECT_EQ(pvp_history::PvPModeToString(PVPType::PVPArena), "Arena");
    // A number outside the named modes gives empty text, so a record with an unknown mode can
    // still be shown.
    EXPECT_EQ(pvp_history::PvPModeToString(static_cast<PVPType>(40)), "");
    EXPECT_EQ(pvp_history::TimeText(0), "1970/01/01 00:00:00");
}

class PvPHistoryPopups : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-history", "HISTORYME1");
    }
};

TEST_F(PvPHistoryPopups, TheServersRowsListNewestFirstAndOpenTheirDetail) {
    PeyroRequestBehaviour* requests = PeyroRequestBehaviour::Ready();
    Record first = Match(PVPType::PvP1vs1, true, {"RIVAL00001"});
    first.id = "HISTORYME1";
    first.pvpId = "501";
    first.bet = 1000;
    first.opCp = {125000};
    requests->mPushUserPvPHistory->Request(first);
    // The first match must be stored before the clock moves, otherwise both could carry the same
    // time and their order would mean nothing.
    Settle();
    // The 60 seconds make the second match the newer one, and they come back below as 60000 in its
    // expected time.
    server->AdvanceClock(60);
    Record second = Match(PVPType::PvP2vs2, false, {"MATE000001", "FOE0000001", "FOE0000002"}, {"FOE0000001", "FOE0000002"});
    second.id = "HISTORYME1";
    second.pvpId = "502";
    second.bet = 20000;
    // Only this record sets the kind of bet. The first keeps the default, which the detail shows
    // as gold.
    second.betType = BetType::Crystal;
    requests->mPushUserPvPHistory->Request(second);
    Settle();

    std::optional<std::vector<Record>> read;
    // The error callback fails the test with the server's message, which says more than a wait
    // that runs out.
    requests->mReadUserPvPHistory->Request("HISTORYME1", [&](const std::vector<Record>& r) { read = r; }, [](const std::string& e) {
        ADD_FAILURE() << e;
    });
    ASSERT_TRUE(RunUntil([&] { return read.has_value(); }));
    ASSERT_EQ(read->size(), 2u);

    User user;
    user.n = "Me";
    user.clanName = "Comets";
    user.clanAvatar = 0;  // no emblem: no clan in the header, whatever the name
    UiUserPvPHistory* list = UiUserPvPHistory::Instance();
    list->Show(*read, user);
    StepFrames(2);
    EXPECT_EQ(list->nameUser->text(), "Me");
    EXPECT_FALSE(list->nameClan->gameObject()->activeSelf());
    ShowUserPvPHistory* newest = list->listShow[0].get();
    ASSERT_TRUE(newest->gameObject()->activeSelf());
    EXPECT_EQ(newest->txtMode->text(), "2vs2");
    // The row names the first opponent in the list, which in two against two is the player's
    // partner.
    EXPECT_EQ(newest->txtName->text(), "MATE000001");
    // The row prints the bet as plain digits, while the detail below groups them as 1,000.
    EXPECT_EQ(newest->txtPrice->text(), "20000");
    EXPECT_TRUE(newest->lose->activeSelf());
    // Times are in milliseconds: the server's start second times 1000, plus the minute the clock
    // was moved on.
    EXPECT_EQ(newest->txtTimes->text(), pvp_history::TimeText(testsupport::VoidrushServer::StartUnixSeconds() * 1000 + 60000));
    EXPECT_EQ(list->listShow[1]->txtMode->text(), "1vs1");
    // The rows are reused and not built per match, so those past the last match have to be
    // switched off.
    EXPECT_FALSE(list->listShow[2]->gameObject()->activeSelf());

    // Index 1 is the older match, the one against one with a bet of 1000.
    list->listShow[1]->ShowDetailPvP();
    StepFrames(2);
    UiDetailPvPHistory* detail = UiDetailPvPHistory::Current();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->bet->text(), "1,000");
    EXPECT_TRUE(detail->gold->activeSelf());
    // Slot 0 belongs to the player, so the only opponent is in slot 1 and the slots after it stay
    // hidden.
    EXPECT_EQ(detail->listUser[1]->txtName->text(), "RIVAL00001");
    EXPECT_EQ(detail->listUser[1]->cp->text(), "125,000");
    EXPECT_TRUE(detail->listUser[1]->obLose->activeSelf());
    EXPECT_FALSE(detail->listUser[2]->gameObject()->activeSelf());
    // A player's avatar reads that player's profile behind the waiting popup.
    ASSERT_TRUE(testsupport::Click(detail->listUser[1]->avatar.get()));
    // Checked before any settling: the popup has to be up as soon as the click is handled, while
    // the read is still out.
    ASSERT_NE(UIWating::Current(), nullptr);
    EXPECT_TRUE(UIWating::Current()->IsShowed());
    Settle();
    StepFrames(40);
    // Either end is fine, the popup gone or still there but hidden, so the pointer is tested
    // before it is used.
    EXPECT_FALSE(UIWating::Current() && UIWating::Current()->IsShowed()) << "the read's end closes the waiting popup";
    // Both popups close by their buttons.
    ASSERT_TRUE(testsupport::Click(detail->btnClose.get()));
    ASSERT_TRUE(testsupport::Click(list->btnClose.get()));
    // Closing takes a number of frames. Only after that does Current() return null for both
    // popups.
    StepFrames(60);
    EXPECT_EQ(UiDetailPvPHistory::Current(), nullptr);
    EXPECT_EQ(UiUserPvPHistory::Current(), nullptr);
}

// The open list shown again for another player with fewer matches (a profile opened from a
// match's details, then its history) lists that player's matches only.
TEST_F(PvPHistoryPopups, AShorterHistoryShownOverTheListKeepsNoneOfTheLastOnesMatches) {
    User first;
    first.n = "First";
    UiUserPvPHistory* list = UiUserPvPHistory::Instance();
    list->Show({Match(PVPType::PvP1vs1, true, {"OLDFOE0001"}), Match(PVPType::PvP1vs1, false, {"OLDFOE0002"}),
                Match(PVPType::PvP1vs1, true, {"OLDFOE0003"})},
               first);
    StepFrames(2);
    // Proves that the old names really were drawn. Without it, their absence later would also pass
    // on a list that draws nothing.
    ASSERT_TRUE(testsupport::DrawnFrame::Now().HasText("OLDFOE0003"));
    User second;
    second.n = "Second";
    // Shown on the same open instance without closing it first, so rows 1 and 2 still carry the
    // first player's matches at this point.
    list->Show({Match(PVPType::PvP1vs1, true, {"NEWFOE0001"})}, second);
    StepFrames(2);
    const testsupport::DrawnFrame frame = testsupport::DrawnFrame::Now();
    EXPECT_TRUE(frame.HasText("NEWFOE0001"));
    for (const char* gone : {"OLDFOE0001", "OLDFOE0002", "OLDFOE0003"}) EXPECT_FALSE(frame.HasText(gone)) << gone;
    // The drawn text alone could miss a row that is active but blank, so the rows themselves must
    // be off too.
    for (size_t i = 1; i < 3; ++i) EXPECT_FALSE(list->listShow[i]->gameObject()->activeSelf()) << i;
}

TEST_F(PvPHistoryPopups, AProfileCardsHistoryButtonOpensTheListWithTheServersRows) {
    Record played = Match(PVPType::PvP1vs1, true, {"RIVAL00001"});
    played.id = "HISTORYME1";
    played.pvpId = "601";
    PeyroRequestBehaviour::Ready()->mPushUserPvPHistory->Request(played);
    // The match has to be on the server before the button is pressed, because the history is read
    // only then.
    Settle();

    User me;
    me.k = "HISTORYME1";
    me.n = "Me";
    me.winRate = 100.0f;  // the card offers the history only with a win rate
    UIFriendLeaderboard* card = UIFriendLeaderboard::Instance();
    card->Show(me, {}, true, "--", "--");
    StepFrames(2);
    ASSERT_TRUE(testsupport::Click(card->btnHistoryPvP.get()));
    // The list opens when the read has answered, not on the click. Current() may be null until
    // then, so it is tested first.
    ASSERT_TRUE(RunUntil([] { return UiUserPvPHistory::Current() && UiUserPvPHistory::Current()->IsShowed(); }));
    UiUserPvPHistory* list = UiUserPvPHistory::Current();
    EXPECT_EQ(list->nameUser->text(), "Me");
    ASSERT_TRUE(list->listShow[0]->gameObject()->activeSelf());
    // The match id ties the row to the record pushed above and rules out a leftover from somewhere
    // else.
    EXPECT_EQ(list->listShow[0]->data.pvpId, "601");
    EXPECT_TRUE(list->listShow[0]->win->activeSelf());
    EXPECT_FALSE(list->listShow[1]->gameObject()->activeSelf());
}

// The faces of a history: the header shows the player's, each list row its first opponent's and
// each detail row that player's, as the server's social graph serves them.
class PvPHistoryFaces : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        testsupport::VoidrushServer::Options seeded;
        seeded.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";  // players 100001.. have pictures
        GameWithServer::SetUp();
        // The game runs as one of the seeded players, so the header has a picture to show as well.
        StartGame("device-faces", "100001", seeded);
    }
    // How the frame draws a player's picture: a reference image of the same size showing it.
    std::vector<std::string> FaceOf(const std::string& id, engine::Image* like) {
        engine::GameObject* host = engine::GameObject::Create("Reference", like->transform()->parent());
        // Same parent and same size, so the picture is scaled alike and its colours can be
        // compared one to one.
        engine::RectTransform::Of(host)->SetSizeDelta(engine::RectTransform::Of(like->gameObject())->sizeDelta());
        auto* image = host->AddComponent<engine::Image>();
        FBAvatarDownloader::Instance()->DownloadAvatar(image, id);
        EXPECT_TRUE(RunUntil([&] { return image->hasSprite() && image->spriteName() == "avatar/" + id; })) << id;
        const auto drawn = testsupport::DrawnFrame::Now().ColoursOf(image);
        // Removed at once, so the reference does not show up in frames taken later in the test.
        engine::DestroyImmediate(host);
        return drawn;
    }
};

TEST_F(PvPHistoryFaces, TheHeaderTheRowsAndTheDetailShowThePlayersPictures) {
    Record match = Match(PVPType::PvP1vs3, false, {"100002", "100003", "100004"}, {"100003"});
    match.id = "100001";
    User me;
    me.k = "100001";
    me.n = "Aria";
    UiUserPvPHistory* list = UiUserPvPHistory::Instance();
    list->Show({match}, me);
    Settle();
    StepFrames(20);
    engine::Image* header = list->userAvatar.get();
    engine::Image* row = list->listShow[0]->opAvatar.get();
    ASSERT_TRUE(header && row);
    // Taken before the first FaceOf call, which puts another image under the same parent and could
    // cover the face being checked.
    testsupport::DrawnFrame listed = testsupport::DrawnFrame::Now();
    const auto headerDrawn = listed.ColoursOf(header);
    const auto rowDrawn = listed.ColoursOf(row);
    // Two faces that were not drawn would both be empty and compare equal, so this has to hold
    // before the comparisons mean anything.
    ASSERT_FALSE(headerDrawn.empty()) << "the header's face is drawn";
    EXPECT_EQ(headerDrawn, FaceOf("100001", header));
    EXPECT_EQ(rowDrawn, FaceOf("100002", row)) << "the row shows its first opponent";
    // Guards the two checks above: if every player had the same picture, they would pass whichever
    // player was shown.
    EXPECT_NE(headerDrawn, rowDrawn);

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(list->listShow[0]->gameObject(), "btnDetail")));
    Settle();
    StepFrames(20);
    UiDetailPvPHistory* detail = UiDetailPvPHistory::Current();
    ASSERT_NE(detail, nullptr);
    // One frame serves all four comparisons, taken before the loop adds its reference images.
    const testsupport::DrawnFrame shown = testsupport::DrawnFrame::Now();
    const char* ids[] = {"100001", "100002", "100003", "100004"};
    // The player is in slot 0 and the opponents follow in the order of the record, so the index
    // leads to both the id and the row.
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(ids[k]);
        engine::Image* face = detail->listUser[k]->avatarImage.get();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(shown.ColoursOf(face), FaceOf(ids[k], face));
    }

    // A row shown again for a player without a picture drops the last player's face.
    Record other = Match(PVPType::PvP1vs1, true, {"NOPICTURE1"});
    other.id = "100001";
    list->Show({other}, me);
    Settle();
    StepFrames(20);
    // The list reuses its rows, so this is the same image that showed 100002 before. Its colours
    // must have changed although there is no new picture to replace the old one.
    EXPECT_NE(testsupport::DrawnFrame::Now().ColoursOf(row), rowDrawn);
}

}  // namespace
