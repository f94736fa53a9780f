// The PvP ranking against the real server: the league a number of points reaches, the two boards
// ranked by points as the server keeps them (with the run's cache on a second look), the owner's
// card and rank, the profile a row opens, and the ways back to the hub.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "../server/ClanPeer.h"
#include "GameWithServer.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/RequestMananger.h"
#include "backend/messages/PvPRewards.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventBackButton.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/NetworkReachability.h"
#include "profile/GoldInapp.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/OwnerRank.h"
#include "pvp/PvPRewardClaim.h"
#include "pvp/UIPVPRanking.h"
#include "pvp/UIPlayerElement.h"
#include "server/store/Store.h"
#include "support/StoreQuery.h"
#include "support/DrawnFrame.h"
#include "support/UiDriver.h"
#include "backend/identity/BackendIdentity.h"
#include "framework/time/WebServiceConfig.h"
#include "platform/realtimedb/RealtimeDatabase.h"
#include "competitions/boards/PvPBoards.h"
#include "server/rtdb/RealtimeTree.h"
#include <nlohmann/json.hpp>

namespace {

constexpr const char* kMe = "RANKINGME1";
namespace wire = VaskClientLib::Message::Impl;

class PvPRanking : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-ranking", kMe);
        GAMESTATE::user_id = kMe;
        engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
    }
    void TearDown() override {
        GameWithServer::TearDown();
    }
    // The points the server's refereed matches left a player with (no post moves them).
    void SetServerPoints(const std::string& player, int points) {
        server->store().WithConnection([&](sqlite3* db) {
            const int level = pvp_rank::LeagueOf(points).level;
            const std::string sql = "UPDATE pvp_scores SET pvp_point = " + std::to_string(points) +
                                    ", badge = " + std::to_string((std::max(level, 1) - 1) / 3 + 1) + " WHERE player_id = '" + player + "'";
            return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        });
    }
    // Another device's own record on the boards, at the points its matches left it.
    void PostOther(const std::string& id, const std::string& nickname, int points) {
        servertest::ClanPeer other(server->url(), id);
        wire::UpdatePvPLeaderboardRequest request;
        request.score.emplace();
        request.score->id = "pvp-" + id;
        request.score->userId = other.id;
        request.score->nickname = nickname;
        request.score->pvpPoint = points;
        ASSERT_EQ(other.SendTo<wire::UpdatePvPLeaderboardResponse>("/api1/as/pack", request).status, 0) << id;
        SetServerPoints(other.id, points);
    }
    // The game's own record, as the end of a match sends it, with the points the match left on
    // the server.
    void PostMine(int points) {
        DecodeData::Set(stored_keys::PVP_POINT, points);
        std::optional<bool> done;
        RequestMananger::Instance()->UpdatePvPLeaderboardBehaviour->UpdateUserData(pvp_rank::OwnerRank(), [&](bool ok) { done = ok; });
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
        SetServerPoints(kMe, points);
    }
    UIPVPRanking* OpenFromHub() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kEndLessChose));
        StepFrames(2);
        EXPECT_TRUE(testsupport::Click(testsupport::FindButton(engine::GameObject::Find("EndLessChose"), "btnPVPRanking")));
        EXPECT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kPvPRanking; }));
        StepFrames(2);
        UIPVPRanking* screen = engine::FindObjectOfType<UIPVPRanking>();
        EXPECT_NE(screen, nullptr);
        if (screen) {
            EXPECT_TRUE(RunUntil([screen] { return !screen->loadingStatus->activeSelf(); }));
        }
        return screen;
    }
    static std::string Sprite(const engine::Ref<engine::Image>& image) { return image ? image->spriteName() : ""; }
};

TEST_F(PvPRanking, PointsGiveTheLeagueBadgeAndStars) {
    struct Case {
        int points, level, badgeIndex, stars;
    };
    const Case cases[] = {{0, 0, 0, 0}, {49, 0, 0, 0}, {50, 1, 0, 1}, {51, 1, 0, 1}, {200, 3, 0, 3},
                          {500, 4, 1, 1}, {2500, 6, 1, 3}, {99999, 14, 4, 2}, {100000, 15, 4, 3}, {5000000, 15, 4, 3}};
    for (const Case& c : cases) {
        const pvp_rank::League league = pvp_rank::LeagueOf(c.points);
        EXPECT_EQ(league.level, c.level) << c.points;
        EXPECT_EQ(league.badgeIndex, c.badgeIndex) << c.points;
        EXPECT_EQ(league.stars, c.stars) << c.points;
        DecodeData::Set(stored_keys::PVP_POINT, c.points);
        const auto owner = UIPVPRanking::OwnerRank();
        EXPECT_EQ(owner.pvpPoint, c.points);
        EXPECT_EQ(static_cast<int>(owner.badge), c.badgeIndex + 1) << c.points;
        EXPECT_EQ(owner.stars, c.stars) << c.points;
        EXPECT_EQ(UIPVPRanking::levelRank, c.level);
    }
    EXPECT_EQ(UIPVPRanking::OwnerRank().nickname, "Pilot");
    EXPECT_EQ(UIPVPRanking::OwnerRank().userId, kMe);
}

TEST_F(PvPRanking, TheBoardsListPlayersByTheServersPointsAndAreReadOncePerRun) {
    PostOther("RANKOTHER1", "Ace", 700);
    PostOther("RANKOTHER2", "Rookie", 51);
    PostOther("RANKOTHER3", "", 100000);
    PostMine(2500);

    UIPVPRanking* screen = OpenFromHub();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isGlobal);
    EXPECT_EQ(screen->txtNameUser->text(), "Pilot");
    EXPECT_EQ(screen->txtPointUser->text(), "2500");
    EXPECT_EQ(screen->txtRankUser->text(), "Rank: 2");
    EXPECT_EQ(Sprite(screen->imgBadgeUser), UIPVPRanking::BadgeSprite(1));
    EXPECT_EQ(Sprite(screen->imgCurrentRank), UIPVPRanking::BadgeSprite(1));
    EXPECT_EQ(screen->randomBadge, 2);

    struct Row {
        const char* name;
        const char* points;
        int badgeIndex;
        int stars;
    };
    const Row global[] = {{"UnName", "Point 100,000", 4, 3}, {"Pilot", "Point 2,500", 1, 3}, {"Ace", "Point 700", 1, 1}, {"Rookie", "Point 51", 0, 1}};
    for (size_t i = 0; i < std::size(global); ++i) {
        const UIPlayerElement& row = *screen->listPlayerGlobal[i];
        EXPECT_TRUE(row.gameObject()->activeSelf()) << i;
        EXPECT_EQ(row.id, static_cast<int>(i) + 1);
        EXPECT_EQ(row.txtNumber->text(), std::to_string(i + 1));
        EXPECT_EQ(row.txtName->text(), global[i].name) << i;
        EXPECT_EQ(row.txtPointPVP->text(), global[i].points) << i;
        EXPECT_EQ(Sprite(row.imgRank), UIPVPRanking::BadgeSprite(global[i].badgeIndex)) << i;
        EXPECT_EQ(row.LitStars(), global[i].stars) << i;
        EXPECT_FALSE(row.facebookId.empty());
    }
    EXPECT_FALSE(screen->listPlayerGlobal[4]->gameObject()->activeSelf());

    // The badge tab: only the players of the player's own badge (Silver), each row with the
    // player's badge and the record's stars.
    ASSERT_TRUE(testsupport::Click(screen->btnRank.get()));
    EXPECT_FALSE(screen->contentGlobal->activeSelf());
    EXPECT_TRUE(screen->contentRank->activeSelf());
    ASSERT_TRUE(RunUntil([screen] { return !screen->loadingStatus->activeSelf(); }));
    const Row badge[] = {{"Pilot", "Point 2,500", 1, 3}, {"Ace", "Point 700", 1, 1}};
    for (size_t i = 0; i < std::size(badge); ++i) {
        const UIPlayerElement& row = *screen->listPlayerRank[i];
        EXPECT_EQ(row.txtName->text(), badge[i].name) << i;
        EXPECT_EQ(Sprite(row.imgRank), UIPVPRanking::BadgeSprite(1)) << i;
        EXPECT_EQ(row.LitStars(), badge[i].stars) << i;
    }
    EXPECT_FALSE(screen->listPlayerRank[2]->gameObject()->activeSelf());
    EXPECT_EQ(screen->txtRankUser->text(), "Rank: 1");

    // Each board read once: switching back and forth answers from the run's cache at once, even
    // when the points changed meanwhile.
    PostOther("RANKOTHER4", "Late", 90000);
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(testsupport::Click(screen->btnGlobal.get()));
        EXPECT_FALSE(screen->loadingStatus->activeSelf()) << "no request: the cached board is shown";
        EXPECT_EQ(screen->listPlayerGlobal[1]->txtName->text(), "Pilot");
        ASSERT_TRUE(testsupport::Click(screen->btnRank.get()));
        EXPECT_FALSE(screen->loadingStatus->activeSelf());
    }
}

// A board shorter than the view's hundred rows ends at its last player: dragged to its end, both
// tabs show their last player's row, not blank rows past it.
TEST_F(PvPRanking, AShortBoardIsDraggedToItsLastPlayerOnBothTabs) {
    for (int i = 0; i < 12; ++i) PostOther("RANKSHORT" + std::to_string(10 + i), "Short " + std::to_string(10 + i), 300 - 20 * i);
    PostMine(60);
    UIPVPRanking* screen = OpenFromHub();
    ASSERT_NE(screen, nullptr);
    struct Tab {
        const char* name;
        engine::Button* button;
        std::vector<engine::Ref<UIPlayerElement>>& rows;
        engine::Ref<engine::GameObject>& content;
        int shown;
        const char* last;
    };
    // Everyone is of the first badge: both boards list the thirteen, the player last.
    Tab tabs[] = {{"global", screen->btnGlobal.get(), screen->listPlayerGlobal, screen->contentGlobal, 13, "Pilot"},
                  {"badge", screen->btnRank.get(), screen->listPlayerRank, screen->contentRank, 13, "Pilot"}};
    for (Tab& tab : tabs) {
        SCOPED_TRACE(tab.name);
        ASSERT_TRUE(testsupport::Click(tab.button));
        ASSERT_TRUE(RunUntil([screen] { return !screen->loadingStatus->activeSelf(); }));
        StepFrames(2);
        int shown = 0;
        for (const auto& row : tab.rows) shown += row->gameObject()->activeSelf() ? 1 : 0;
        ASSERT_EQ(shown, tab.shown);
        engine::GameObject* last = tab.rows[static_cast<size_t>(shown - 1)]->gameObject();
        EXPECT_TRUE(testsupport::DrawnFrame::Now().TextsOf(last).empty()) << "the last row starts below the view";
        auto* scroll = tab.content->transform()->parent()->gameObject()->GetComponent<engine::ScrollRect>();
        ASSERT_TRUE(testsupport::DragScroll(scroll, {0, 20000}, 40, false));
        StepFrames(90);
        const std::vector<std::string> drawn = testsupport::DrawnFrame::Now().TextsOf(last);
        EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), tab.last) != drawn.end()) << "the last player's row is drawn at the end";
    }
}

TEST_F(PvPRanking, ARowsAvatarOpensThatPlayersProfileAndTheScreenLeadsBackToTheHub) {
    PostOther("RANKOTHER1", "Ace", 700);
    UIPVPRanking* screen = OpenFromHub();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(PeyroRequestBehaviour::Ready(), nullptr);
    StepFrames(2);
    UIPlayerElement& row = *screen->listPlayerGlobal[0];
    ASSERT_EQ(row.txtName->text(), "Ace");
    // A row that names nobody does nothing.
    UIPlayerElement& empty = *screen->listPlayerGlobal[5];
    empty.OnAvatarClick();
    EXPECT_FALSE(UIWating::Current() && UIWating::Current()->IsShowed());
    // A row that names a player reads its profile behind the waiting popup.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(row.gameObject(), "imgAvatar")));
    ASSERT_NE(UIWating::Current(), nullptr);
    EXPECT_TRUE(UIWating::Current()->IsShowed());
    Settle();
    StepFrames(40);
    EXPECT_FALSE(UIWating::Current() && UIWating::Current()->IsShowed()) << "the read's end closes the waiting popup";
    // What the read's end put up (the card, or the message that it could not be read) is put away.
    if (DialogConfirm* message = DialogConfirm::Current(); message && message->IsShowed()) message->OnClickOk();
    if (UIFriendLeaderboard* card = UIFriendLeaderboard::Current(); card && card->IsShowed()) card->Hide();
    StepFrames(40);

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(screen->gameObject(), "btnClose")));
    EXPECT_EQ(WaitScene::Instance()->nameSceneNext, scene_names::kEndLessChose);
    WaitScene::Instance()->nameSceneNext.clear();
    EventBackButton* back = engine::FindObjectOfType<EventBackButton>();
    ASSERT_NE(back, nullptr);
    back->HandlerClick();
    EXPECT_EQ(WaitScene::Instance()->nameSceneNext, scene_names::kEndLessChose);
}

// The rank-reward panel offers each passed league's reward not yet taken, the highest first; each
// pays once and the panel goes once nothing is left.
TEST_F(PvPRanking, ThePassedLeaguesRewardsAreOfferedFromTheTopAndPaidOnce) {
    int points = 0;
    while (pvp_rank::LeagueOf(points).level < 4) points += 10;
    PostMine(points);
    ItemManager::SetRewardPVPRank(3);  // the third league's reward was taken before
    UIPVPRanking* screen = OpenFromHub();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->rewardRank->activeSelf()) << "two rewards are waiting";
    EXPECT_EQ(screen->currentRankCheck, 3) << "the fourth league's reward first";
    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(screen->rewardRank.get(), "btnClaim")));
    Settle();
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + UIPVPRanking::costRewardRank[3]);
    EXPECT_EQ(ItemManager::GetRewardPVPRank(4), 1);
    ASSERT_TRUE(screen->rewardRank->activeSelf()) << "the second league's reward is still waiting";
    EXPECT_EQ(screen->currentRankCheck, 1) << "the taken third one is skipped";
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(screen->rewardRank.get(), "btnClaim")));
    Settle();
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + UIPVPRanking::costRewardRank[3] + UIPVPRanking::costRewardRank[1]);
    EXPECT_FALSE(screen->rewardRank->activeSelf()) << "nothing left to take";
    screen->ClaimRewardRank();
    Settle();
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + UIPVPRanking::costRewardRank[3] + UIPVPRanking::costRewardRank[1])
        << "a claim with nothing offered pays nothing";
}

// The rank reward is paid on the server's word and by its record, however the player taps and
// whether or not the server answers: two taps pay once; without the server nothing is paid and
// the reward stays offered; a reward another install of the player took pays nothing here; and
// a claim whose answer was lost is paid once when the server next says it holds it.
TEST_F(PvPRanking, TheRankRewardIsPaidOnceOnTheServersWord) {
    int points = 0;
    while (pvp_rank::LeagueOf(points).level < 3) points += 10;
    PostMine(points);
    UIPVPRanking* screen = OpenFromHub();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->rewardRank->activeSelf());
    ASSERT_EQ(screen->currentRankCheck, 2);
    engine::Button* claim = testsupport::FindButton(screen->rewardRank.get(), "btnClaim");
    const int gold = GoldInapp::gold;

    // The server gone: refused, nothing paid, still offered.
    NetworkReachability::SetReachable(false);
    ASSERT_TRUE(testsupport::Click(claim));
    Settle();
    EXPECT_EQ(Dialog(), Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_check_internet"));
    CloseDialog();
    EXPECT_EQ(GoldInapp::gold, gold);
    EXPECT_TRUE(screen->rewardRank->activeSelf());
    NetworkReachability::SetReachable(true);

    // Two taps in one frame: one claim, paid once by the recorded amount.
    ASSERT_TRUE(testsupport::Click(claim));
    testsupport::Click(claim);
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + UIPVPRanking::costRewardRank[2]);
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT count(*) FROM pvp_reward_claims WHERE player_id = '" +
                                                         std::string(kMe) + "' AND kind = 1 AND stage = 2"),
              1);
    EXPECT_EQ(ItemManager::GetRewardPVPRank(3), 1);

    // Offered again on a device that lost its flag (another install): the server holds it, so
    // nothing more is paid, and the flag comes back.
    engine::Prefs::DeleteKey(std::string(stored_keys::REWARD_PVP_RANK) + "3");
    screen->currentRankCheck = 2;
    screen->ClaimRewardRank();
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + UIPVPRanking::costRewardRank[2]) << "taken before: nothing more";
    EXPECT_EQ(ItemManager::GetRewardPVPRank(3), 1);

    // A claim whose answer was lost (remembered as sent), then answered "taken before": paid once.
    engine::Prefs::DeleteKey(std::string(stored_keys::REWARD_PVP_RANK) + "2");
    engine::Prefs::SetInt(pvp_reward_claim::PendingKey(pvp_rewards::kRank, 1), 1);
    server->store().WithConnection([&](sqlite3* db) {
        const std::string sql = "INSERT INTO pvp_reward_claims VALUES ('" + std::string(kMe) + "', 1, 1, 0)";
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    screen->currentRankCheck = 1;
    screen->ClaimRewardRank();
    screen->ClaimRewardRank();
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + UIPVPRanking::costRewardRank[2] + UIPVPRanking::costRewardRank[1]) << "owed once";
    screen->currentRankCheck = 1;
    engine::Prefs::DeleteKey(std::string(stored_keys::REWARD_PVP_RANK) + "2");
    screen->ClaimRewardRank();
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + UIPVPRanking::costRewardRank[2] + UIPVPRanking::costRewardRank[1]) << "settled: not again";
}

// The realtime tree's small PvP board of the open tab: opening the ranking reads it and hands
// the player's entry to it under the stable id, as the tree's other readers will see it.
TEST_F(PvPRanking, OpeningTheRankingHandsThePlayersEntryToTheRealtimeBoard) {
    // As the game does when it starts: the tree on our server, with the player's token.
    realtimedb::FirebaseDatabase::Configure(WebServiceConfig::Get(WebServiceConfig::kRealtimeDbUrl),
                                            [] { return BackendIdentity::Token(); });
    server::rtdb::RealtimeTree tree(server->store());
    const auto path = server::rtdb::ParsePath("PvPLeaderboard_V8/PvPGlobalLeaderboard");
    nlohmann::json board = nlohmann::json::object();
    for (const auto& [id, name, points] : std::vector<std::tuple<std::string, std::string, int>>{
             {"TREEPLAYR1", "Nova", 900}, {"TREEPLAYR2", "Quill", 4200}}) {
        board[id] = {{"id", id}, {"nickname", name}, {"userId", ""}, {"badge", "Silver"}, {"stars", 1}, {"pvpPoint", points}, {"rank", 0}};
    }
    ASSERT_EQ(tree.Put(path, board).httpStatus, 200);
    DecodeData::Set(stored_keys::PVP_POINT, 1000);  // above the board's lowest: the entry is taken

    UIPVPRanking* screen = OpenFromHub();
    ASSERT_NE(screen, nullptr);
    Settle();
    const nlohmann::json stored = tree.Get(path).first;
    ASSERT_TRUE(stored.contains(kMe)) << stored.dump();
    EXPECT_EQ(stored[kMe]["pvpPoint"], 1000);
    EXPECT_EQ(stored[kMe]["nickname"], "Pilot");
    EXPECT_EQ(stored.size(), 3u) << "the others keep their places";
    // Below the board's lowest points a player is not handed in (the board keeps its best).
    DecodeData::Set(stored_keys::PVP_POINT, 100);
    const auto badge = server::rtdb::ParsePath("PvPLeaderboard_V8/PvPCopperLeaderboard");
    nlohmann::json copper = nlohmann::json::object();
    copper["TREEPLAYR3"] = {{"id", "TREEPLAYR3"}, {"nickname", "Vex"}, {"userId", ""}, {"badge", "Bronze"}, {"stars", 1}, {"pvpPoint", 400}, {"rank", 0}};
    ASSERT_EQ(tree.Put(badge, copper).httpStatus, 200);
    ASSERT_TRUE(testsupport::Click(screen->btnRank.get()));
    Settle();
    EXPECT_FALSE(tree.Get(badge).first.contains(kMe)) << tree.Get(badge).first.dump();
}

TEST_F(PvPRanking, TheBackendsRowsStayWhenTheRealtimeBoardAnswersLater) {
    realtimedb::FirebaseDatabase::Configure(WebServiceConfig::Get(WebServiceConfig::kRealtimeDbUrl),
                                            [] { return BackendIdentity::Token(); });
    server::rtdb::RealtimeTree tree(server->store());
    nlohmann::json board = nlohmann::json::object();
    board["TREEPLAYR1"] = {{"id", "TREEPLAYR1"}, {"nickname", "Nova"}, {"userId", ""}, {"badge", "Silver"},
                           {"stars", 1}, {"pvpPoint", 99999}, {"rank", 0}};
    ASSERT_EQ(tree.Put(server::rtdb::ParsePath("PvPLeaderboard_V8/PvPGlobalLeaderboard"), board).httpStatus, 200);
    PostOther("RANKOTHER1", "Ace", 700);
    UIPVPRanking* screen = OpenFromHub();
    ASSERT_NE(screen, nullptr);
    Settle();
    StepFrames(10);
    const auto first = testsupport::DrawnFrame::Now().TextsOf(screen->listPlayerGlobal[0]->gameObject());
    EXPECT_NE(std::find(first.begin(), first.end(), "Ace"), first.end());
    EXPECT_EQ(std::find(first.begin(), first.end(), "Nova"), first.end());
}

}  // namespace
