// The tournament's all-time board as the player sees it: each row with the player's picture (a
// tap on it opens that player's profile) and country flag, the player's own line with picture
// and flag, and the share button that shares the board with the ranking text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CompetitionsTest.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "competitions/tournament/TournamentScreens.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIWating.h"
#include "framework/flags/FlagManager.h"
#include "hangar/TournamentHandler.h"
#include "social/Share.h"
#include "hangar/DrawnFrame.h"
#include "support/DrawnFrame.h"
#include "support/UiDriver.h"

namespace {

using competitionstest::CompetitionsTest;

class TournamentBoard : public CompetitionsTest {
protected:
    // Fills the tournament's static data before loading the scene, since the board is built from
    // what was read last. Settle then lets the picture requests finish and the extra frames let
    // the results be drawn. The result can be null, so callers assert it first.
    engine::GameObject* OpenBoard() {
        // The board the tournament read last (players 100001.. of the server have pictures).
        TournamentHandler::mTopPlayerInfo = {{"T1", "100002", "Bram Okafor", 900, 1, "us"}, {"T2", "", "Nobody", 300, 1, ""}};
        TournamentHandler::myRank = "5";
        TournamentHandler::mAsynPlayerInfo.nickname = "Aria";
        // A different id from row 1's 100002, so that the own picture and the row's picture can be
        // told apart.
        TournamentHandler::mAsynPlayerInfo.userId = "100001";
        engine::SceneManager::LoadScene(scene_names::kTourLeaderBoard);
        StepFrames(3);
        Settle();
        StepFrames(10);
        return engine::GameObject::Find("TourLeaderBoard");
    }
    // Gives null both when the path leads nowhere and when the object there has no Image, so
    // callers check the pointer before using it. The path is relative to root.
    static engine::Image* ImageAt(engine::GameObject* root, const char* path) {
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
    }
};

TEST_F(TournamentBoard, RowsAndTheOwnLineShowPicturesAndFlags) {
    engine::GameObject* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    const auto frame = testsupport::DrawnFrame::Now();
    engine::Image* withPicture = ImageAt(board, "List/Content/Row1/Avatar");
    engine::Image* without = ImageAt(board, "List/Content/Row2/Avatar");
    engine::Image* mine = ImageAt(board, "MyAvatar");
    ASSERT_TRUE(withPicture && without && mine);
    // Without this check the comparisons below could pass because the first row drew nothing at
    // all.
    ASSERT_FALSE(frame.ColoursOf(withPicture).empty());
    EXPECT_NE(frame.ColoursOf(withPicture), frame.ColoursOf(without)) << "the first player's picture, the default face";
    EXPECT_NE(frame.ColoursOf(mine), frame.ColoursOf(without)) << "the player's own picture";
    // Rules out one and the same picture being used for both players who have one.
    EXPECT_NE(frame.ColoursOf(withPicture), frame.ColoursOf(mine));
    engine::Image* flagUs = ImageAt(board, "List/Content/Row1/Flag");
    engine::Image* flagNone = ImageAt(board, "List/Content/Row2/Flag");
    ASSERT_TRUE(flagUs && flagNone && ImageAt(board, "MyFlag"));
    EXPECT_FALSE(frame.ColoursOf(flagUs).empty());
    EXPECT_NE(frame.ColoursOf(flagUs), frame.ColoursOf(flagNone)) << "a country's flag, the unknown one";
    EXPECT_FALSE(frame.ColoursOf(ImageAt(board, "MyFlag")).empty());
    // "Bram Okafor" has eleven characters with the space, so the last letter goes.
    EXPECT_TRUE(frame.HasText("Bram Okafo")) << "names cut to ten letters";
}

// The first three places wear their medals instead of a number; every later place shows its
// number and no medal.
TEST_F(TournamentBoard, TheFirstThreePlacesWearMedalsAndTheRestTheirNumbers) {
    // The scene is loaded by hand here because OpenBoard would replace these five players with its
    // own two. Five rows give three with medals and two with numbers.
    TournamentHandler::mTopPlayerInfo = {{"T1", "", "Ana", 900, 1, "us"}, {"T2", "", "Ben", 800, 1, "us"},
                                         {"T3", "", "Cy", 700, 1, "us"},  {"T4", "", "Di", 600, 1, "us"},
                                         {"T5", "", "Ed", 500, 1, "us"}};
    TournamentHandler::myRank = "9";
    engine::SceneManager::LoadScene(scene_names::kTourLeaderBoard);
    StepFrames(3);
    Settle();
    StepFrames(10);
    engine::GameObject* board = engine::GameObject::Find("TourLeaderBoard");
    ASSERT_NE(board, nullptr);
    const auto frame = drawn::Frame::Now();
    struct Case {
        int row;
        std::vector<std::string> medal;
        std::vector<std::string> number;
    };
    // The medal numbers run against the places: place 1 wears badge 2 and place 3 wears badge 0.
    // An empty list means that nothing may be drawn there, so place 3 must not show a "3" and
    // place 4 must not show a medal.
    const Case cases[] = {{1, {"icon.badge.2"}, {}}, {2, {"icon.badge.1"}, {}}, {3, {"icon.badge.0"}, {}},
                          {4, {}, {"4"}},            {5, {}, {"5"}}};
    std::vector<std::vector<std::string>> backdrops;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        engine::GameObject* row = board->transform()->Find("List/Content/Row" + std::to_string(c.row))->gameObject();
        ASSERT_TRUE(row->activeInHierarchy());
        EXPECT_EQ(frame.Pictures(row->transform()->Find("TopIcon")->gameObject()), c.medal);
        EXPECT_EQ(frame.Texts(row->transform()->Find("Rank")->gameObject()), c.number);
        const std::vector<std::string> backdrop = frame.Pictures(row->transform()->Find("Background")->gameObject());
        // Exactly one picture is required, so the comparisons after the loop never weigh an empty
        // list against a real backdrop.
        ASSERT_EQ(backdrop.size(), 1u) << "the row's backdrop is drawn";
        backdrops.push_back(backdrop);
    }
    // Each of the first three places its own backdrop; every later place one and the same.
    EXPECT_NE(backdrops[0], backdrops[1]);
    EXPECT_NE(backdrops[1], backdrops[2]);
    // Checked on its own, because the first differing from the second and the second from the
    // third does not make the first differ from the third.
    EXPECT_NE(backdrops[0], backdrops[2]);
    EXPECT_NE(backdrops[2], backdrops[3]);
    EXPECT_EQ(backdrops[3], backdrops[4]);
}

// With no country known, the player's own line wears the unknown country's flag, drawn as a flag,
// as a row with no country code does.
TEST_F(TournamentBoard, WithNoCountryKnownTheOwnLineWearsTheUnknownFlag) {
    // Created before the scene loads and kept until the test ends, as in the other tests here that
    // call DrawsItsPicture.
    const drawn::GameLooks looks;
    engine::GameObject* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    const auto frame = drawn::Frame::Now();
    // Neither this test nor OpenBoard stores a country, so the own line has no code to look a flag
    // up by.
    engine::GameObject* mine = board->transform()->Find("MyFlag")->gameObject();
    // The whole list is compared, so a second picture drawn on top would fail too. The next check
    // is separate because the right picture name alone does not show that the picture itself was
    // drawn.
    EXPECT_EQ(frame.Pictures(mine), std::vector<std::string>{FlagManager::kUnknown});
    EXPECT_TRUE(frame.DrawsItsPicture(mine));
    // Row 2 carries an empty country code and must end up with the same flag as the own line.
    engine::GameObject* none = board->transform()->Find("List/Content/Row2/Flag")->gameObject();
    EXPECT_EQ(frame.Pictures(none), std::vector<std::string>{FlagManager::kUnknown});
    engine::GameObject* us = board->transform()->Find("List/Content/Row1/Flag")->gameObject();
    EXPECT_EQ(frame.Pictures(us), std::vector<std::string>{"us"});
    EXPECT_TRUE(frame.DrawsItsPicture(us)) << "a country's flag is drawn as a flag";
}

// An extra reward of each kind, and none: the picture each is drawn with.
struct ExtraReward {
    TourRewardType kind;
    // Zero hides the extra reward whatever its kind.
    int count;
    const char* picture;  // none: no extra reward shown
};
// Shared by the reward view's test and the round list's test. The last entry repeats EpicChess
// with a count of 0, which shows that the count and not the kind decides whether anything appears.
const ExtraReward kExtraRewards[] = {{TourRewardType::NormalChess, 2, "ChestNormal"},
                                     {TourRewardType::EpicChess, 1, "ChestEpic"},
                                     {TourRewardType::Crystal, 5, "IconCrystal"},
                                     {TourRewardType::EpicChess, 0, nullptr}};

// The reward view's extra reward: its count beside the picture of its kind.
TEST_F(TournamentBoard, TheRewardViewShowsTheExtraRewardsKindBesideItsCount) {
    const drawn::GameLooks looks;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kTournament));
    StepFrames(2);
    auto* view = engine::GameObject::Find("Tournament")->GetComponentInChildren<VaDOduriveved::OnRewardingTournament>(true);
    ASSERT_NE(view, nullptr);
    // The view is switched on by hand, since a group under an inactive view cannot be active in
    // the hierarchy and the checks below would fail for every kind.
    view->gameObject()->SetActive(true);
    const auto& cases = kExtraRewards;
    // One view serves all the cases in turn: the fields are set, UpdateClaimInfo applies them, and
    // a new frame is taken after a step. The empty case comes last, so it has to hide a group that
    // the earlier cases left showing.
    for (const ExtraReward& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " x" + std::to_string(c.count));
        view->claimRewardChess = c.count;
        view->claimRewardChessType = c.kind;
        view->UpdateClaimInfo();
        StepFrames(1);
        const auto frame = drawn::Frame::Now();
        engine::GameObject* group = view->groupChest.get();
        // Leaves before the picture is compared, because building a std::string from a null
        // pointer is undefined.
        if (!c.picture) {
            EXPECT_FALSE(group->activeInHierarchy());
            continue;
        }
        ASSERT_TRUE(group->activeInHierarchy());
        EXPECT_EQ(frame.Pictures(group), std::vector<std::string>{c.picture});
        EXPECT_TRUE(frame.DrawsItsPicture(view->typeChest->gameObject()));
        // The view writes a space before the X ("2 X"), while the round's rows write "2X". The
        // search is limited to the group, so the same text elsewhere on the screen does not count.
        EXPECT_TRUE(frame.ShowsText(std::to_string(c.count) + " X", group));
    }
}

// A round's top list: each row's extra reward shows its count with the picture of its kind
// beside it; a row without one shows neither.
TEST_F(TournamentBoard, ARoundsRowsShowTheExtraRewardsKindBesideItsCount) {
    const drawn::GameLooks looks;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kTournament));
    StepFrames(2);
    auto* manager = engine::GameObject::Find("Tournament")->GetComponent<VaDOduriveved::TournamentManager>();
    ASSERT_NE(manager, nullptr);
    const auto& cases = kExtraRewards;
    // Declared ahead of info, which later holds a pointer to it; the list has to stay alive while
    // the manager uses that pointer.
    std::vector<RewardInfo> rewards;
    UITourInfo info;
    // The player list starts out absent and must be created before the loop can add to it.
    info.players.emplace();
    for (const ExtraReward& c : cases) {
        // The size before the push serves as the index: the first pass makes player "P0" with
        // topIndex 1, the fourth "P3" with topIndex 4. Player and reward must be added in the same
        // pass to stay paired.
        info.players->push_back(PlayerInfo{"P" + std::to_string(rewards.size()), "", "Pilot", 10, "01:00", "us"});
        RewardInfo r;
        r.topIndex = static_cast<int>(rewards.size()) + 1;
        // Each place gets the same main reward, so the rows differ only in the extra one, and the
        // last row has a main reward without an extra.
        r.rewardGoldOrCrystal = 100;
        r.chessType = c.kind;
        r.rewardChess = c.count;
        rewards.push_back(r);
    }
    info.playerRewardInfos = &rewards;
    // As the tournament's state comes in while a round runs.
    manager->OnTournamentStateChange(EventState::OnGoing, &info);
    StepFrames(2);
    const auto frame = drawn::Frame::Now();
    engine::GameObject* going = manager->tournamentOnGoingUI->gameObject();
    // Rows are numbered from 1 in the scene and the cases from 0, so case i is looked up at Row i
    // + 1.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ExtraReward& c = cases[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        engine::Transform* chess = going->transform()->Find("List/Row" + std::to_string(i + 1) + "/Chess");
        ASSERT_NE(chess, nullptr);
        if (!c.picture) {
            EXPECT_FALSE(chess->gameObject()->activeInHierarchy());
            // Checks the drawn frame as well as the active flag, so no picture of a kind is left
            // beside a missing count.
            EXPECT_TRUE(frame.Pictures(chess->gameObject()).empty());
            continue;
        }
        ASSERT_TRUE(chess->gameObject()->activeInHierarchy());
        EXPECT_TRUE(frame.ShowsText(std::to_string(c.count) + "X", chess->gameObject()));
        EXPECT_EQ(frame.Pictures(chess->gameObject()), std::vector<std::string>{c.picture});
        EXPECT_TRUE(frame.DrawsItsPicture(chess->Find("ChessType")->gameObject()));
    }
}

TEST_F(TournamentBoard, APicturesTapOpensThatPlayersProfileAndShareSharesTheBoard) {
    engine::GameObject* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    // A row without a player's id does nothing.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(board, "List/Content/Row2/Avatar")));
    // The row has a button that takes the tap, but its player id is empty, so no read starts. No
    // popup and a hidden popup both count as not waiting.
    EXPECT_FALSE(UIWating::Current() && UIWating::Current()->IsShowed());
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(board, "List/Content/Row1/Avatar")));
    // Looked at right after the tap and before Settle, while the read is still under way; later
    // the popup would be gone.
    ASSERT_NE(UIWating::Current(), nullptr);
    EXPECT_TRUE(UIWating::Current()->IsShowed()) << "the player's profile is read behind the waiting popup";
    Settle();
    StepFrames(40);
    EXPECT_FALSE(UIWating::Current() && UIWating::Current()->IsShowed());
    // The read may end in a message or in the profile card, and the test accepts either. Whichever
    // is showing gets closed so that it does not stay over the board when the share button is
    // tapped.
    if (DialogConfirm* message = DialogConfirm::Current(); message && message->IsShowed()) message->OnClickOk();
    if (UIFriendLeaderboard* card = UIFriendLeaderboard::Current(); card && card->IsShowed()) card->Hide();
    StepFrames(40);

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(board, "BtnShare")));
    StepFrames(3);
    // The list must hold a sheet before back() is called on it.
    ASSERT_FALSE(Share::sheets().empty());
    // The text is compared exactly, with its leading space and the line break before the link.
    EXPECT_EQ(Share::sheets().back().body, " Hey, This is my tournament ranking in Voidrush \nhttps://voidrush.example/play");
}

}  // namespace
