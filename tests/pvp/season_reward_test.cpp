// The season reward popup against the real server: the player's points come from the server's
// record, the progress stages pay once per player on the server's record, the season stages pay once each as far as
// the league reaches, and a refused or failed request leaves the player with a way out.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "GameWithServer.h"
#include "backend/RequestMananger.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/NetworkReachability.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/UIPVPReward.h"
#include "scenes/GameRegistry.h"
#include "server/store/Store.h"
#include "support/StallingProxy.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"
#include "backend/BackendUrls.h"
#include "engine/ui/Button.h"
#include "support/VoidrushServer.h"

namespace {

constexpr const char* kMe = "SEASONME01";

class SeasonReward : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-season", kMe);
        GAMESTATE::user_id = kMe;
    }
    // The game's own score update puts the player's record on the server; the points are those
    // the server's refereed matches left it (a posted total is not taken).
    void PostPoints(int points) {
        VaskClientLib::Data::PvPUserScore score;
        score.id = "pvp-season";
        score.userId = kMe;
        score.nickname = "Me";
        score.pvpPoint = points;
        std::optional<bool> done;
        RequestMananger::Instance()->UpdatePvPLeaderboardBehaviour->UpdateUserData(score, [&](bool ok) { done = ok; });
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
        ASSERT_TRUE(*done);
        server->store().WithConnection([&](sqlite3* db) {
            const std::string sql = "UPDATE pvp_scores SET pvp_point = " + std::to_string(points) + " WHERE player_id = '" + kMe + "'";
            return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        });
    }
    UIPVPReward* Open() {
        UIPVPReward* popup = UIPVPReward::Instance();
        popup->Show();
        StepFrames(1);
        EXPECT_TRUE(RunUntil([popup] { return !popup->loading->activeSelf(); }));
        return popup;
    }
    bool Loaded(UIPVPReward* popup) {
        return RunUntil([popup] { return !popup->loading->activeSelf(); });
    }
    static bool Active(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(SeasonReward, SeasonStagesPayOnceEachAsFarAsTheLeagueReaches) {
    PostPoints(120);
    DecodeData::Set(stored_keys::PVP_POINT, 9999);  // the server's record replaces the device's
    UIPVPReward* popup = Open();
    EXPECT_EQ(DecodeData::Get(stored_keys::PVP_POINT, 0), 120);
    EXPECT_EQ(popup->txtPVPPoint->text(), "120");
    EXPECT_EQ(popup->levelRank, 2);
    EXPECT_TRUE(popup->isShowTimeEnd);
    EXPECT_TRUE(Active(popup->bgRewardSeason));
    ASSERT_TRUE(Active(popup->btnClaimSeason[0]));
    EXPECT_FALSE(Active(popup->btnClaimSeason[1]));

    const int power = ItemManager::numPower, gold = GoldInapp::gold;
    popup->ClickClaimSeason();
    ASSERT_TRUE(Loaded(popup));
    EXPECT_EQ(ItemManager::numPower, power + 1) << "stage 1 pays a power item";
    EXPECT_TRUE(Active(popup->claimedSeason[0]));
    EXPECT_FALSE(Active(popup->btnClaimSeason[0]));
    ASSERT_TRUE(Active(popup->btnClaimSeason[1])) << "120 points reach stage 2";

    popup->ClickClaimSeason();
    ASSERT_TRUE(Loaded(popup));
    EXPECT_EQ(GoldInapp::gold, gold + 1000) << "stage 2 pays 1000 gold";
    EXPECT_FALSE(Active(popup->btnClaimSeason[2])) << "120 points do not reach stage 3";

    // A claim beyond the league (a stale screen, a repeated tap): refused, nothing paid.
    popup->ClickClaimSeason();
    ASSERT_TRUE(Loaded(popup));
    EXPECT_EQ(GoldInapp::gold, gold + 1000);
    EXPECT_EQ(ItemManager::numPower, power + 1);
    ASSERT_NE(DialogConfirm::Current(), nullptr);
    EXPECT_EQ(DialogConfirm::Current()->textContent->text(), "The request could not be completed.");
    DialogConfirm::Current()->OnClickOk();
    StepFrames(30);

    // Opened again: the server's count shows both stages claimed and offers none.
    popup->ClickClose();
    StepFrames(60);
    UIPVPReward* again = Open();
    EXPECT_EQ(again->currentClaimSeason, 2);
    EXPECT_TRUE(Active(again->claimedSeason[0]));
    EXPECT_TRUE(Active(again->claimedSeason[1]));
    for (const auto& button : again->btnClaimSeason) EXPECT_FALSE(Active(button));
}

TEST_F(SeasonReward, ProgressStagesAreOfferedFromTheirPointsAndPayOnce) {
    PostPoints(49);
    UIPVPReward* popup = Open();
    for (const auto& button : popup->btnClaimStage) EXPECT_FALSE(Active(button)) << "49 points reach no stage";
    EXPECT_FALSE(Active(popup->btnClaimSeason[0])) << "level 0 has no season stage";
    popup->ClickClose();
    StepFrames(60);

    PostPoints(50);
    popup = Open();
    ASSERT_TRUE(Active(popup->btnClaimStage[0]));
    EXPECT_FALSE(Active(popup->btnClaimStage[1]));
    const int gold = GoldInapp::gold;
    // Without the server: refused, nothing paid, still offered.
    NetworkReachability::SetReachable(false);
    popup->ClickClaimProgress(0);
    Settle();
    EXPECT_EQ(Dialog(), Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_check_internet"));
    CloseDialog();
    EXPECT_EQ(GoldInapp::gold, gold);
    EXPECT_TRUE(Active(popup->btnClaimStage[0]));
    NetworkReachability::SetReachable(true);

    popup->ClickClaimProgress(0);
    popup->ClickClaimProgress(0);
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + 1000) << "paid once, on the server's answer";
    EXPECT_EQ(testsupport::QueryInt(server->store(),
                                    std::string("SELECT count(*) FROM pvp_reward_claims WHERE kind = 2 AND stage = 0 AND player_id = '") + kMe + "'"),
              1);
    EXPECT_FALSE(Active(popup->btnClaimStage[0]));
    EXPECT_TRUE(Active(popup->claimed[0]));
    popup->ClickClaimProgress(1);
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + 1000) << "stage 1 is not reached";
    EXPECT_EQ(DecodeData::Get(UIPVPReward::StageKey(1), 0), 0);

    // The stage's flag lost (a fresh install of the same player): the server holds the claim, so
    // nothing more is paid.
    DecodeData::Set(UIPVPReward::StageKey(0), 0);
    popup->ClickClaimProgress(0);
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + 1000) << "taken before";
    EXPECT_EQ(DecodeData::Get(UIPVPReward::StageKey(0), 0), 1);
}

// The server stalls past the game's wait on a stage's claim: it records the claim, the player is
// told there is no answer yet and nothing is paid; the stage tapped again once it answers is paid
// once (the server answers it was taken by the claim whose answer was lost).
TEST_F(SeasonReward, AProgressStageAnsweredAfterTheWaitIsPaidOnceWhenTappedAgain) {
    PostPoints(50);
    UIPVPReward* popup = Open();
    ASSERT_TRUE(Active(popup->btnClaimStage[0]));
    const int gold = GoldInapp::gold;
    testsupport::StallingProxy front(server->url());
    auto* claim = RequestMananger::Instance()->ClaimPvPRewardBehaviour;
    claim->testUrl = front.url() + std::string(backend_urls::kGeneralApiPath);
    for (auto& u : claim->prodUrls) u = claim->testUrl;
    // Past the claim's wait of ten seconds.
    front.Stall(12.0);
    ASSERT_TRUE(testsupport::Click(popup->btnClaimStage[0]->GetComponent<engine::Button>()));
    const std::string noAnswer = Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_no_answer_yet");
    ASSERT_TRUE(RunUntil([&] { return Dialog() == noAnswer; }, 60.0)) << Dialog();
    CloseDialog();
    EXPECT_EQ(front.held(), 1);
    const std::string recorded =
        std::string("SELECT count(*) FROM pvp_reward_claims WHERE kind = 2 AND stage = 0 AND player_id = '") + kMe + "'";
    EXPECT_EQ(testsupport::QueryInt(server->store(), recorded), 1) << "the server recorded it";
    EXPECT_EQ(GoldInapp::gold, gold) << "nothing paid without an answer";
    ASSERT_TRUE(Active(popup->btnClaimStage[0])) << "still offered";

    front.Resume();
    ASSERT_TRUE(testsupport::Click(popup->btnClaimStage[0]->GetComponent<engine::Button>()));
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + 1000) << "paid once the server answers";
    EXPECT_FALSE(Active(popup->btnClaimStage[0]));
    popup->ClickClaimProgress(0);
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + 1000) << "never twice";
}

// The server's points decide: a stage the device's stored points reach but the server's do not
// is refused and pays nothing.
TEST_F(SeasonReward, AProgressStageTheServersPointsDoNotReachPaysNothing) {
    PostPoints(10);
    UIPVPReward* popup = Open();
    DecodeData::Set(stored_keys::PVP_POINT, 5000);  // what the device was made to believe
    const int gold = GoldInapp::gold;
    popup->ClickClaimProgress(0);
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold);
    EXPECT_EQ(DecodeData::Get(UIPVPReward::StageKey(0), 0), 0);
    EXPECT_EQ(Dialog(), Localization::LocalizationManager::Instance()->GetLocalizedValue("res_stt02"));
}

TEST_F(SeasonReward, AFailedReadClosesThePopupAndShowsTheError) {
    // The request names another player than this install: the server refuses it.
    GAMESTATE::user_id = "SOMEONEELS";
    UIPVPReward::Instance()->Show();
    ASSERT_TRUE(RunUntil([] { return DialogConfirm::Current() && DialogConfirm::Current()->IsShowed(); }));
    EXPECT_EQ(UIPVPReward::Current(), nullptr) << "the popup closed for the message";
    EXPECT_NE(DialogConfirm::Current()->textContent->text().find("403"), std::string::npos);
}

TEST(SeasonRewardLadder, ProgressLeaguesAndTimeLines) {
    struct Bar {
        int points;
        float height;
    };
    for (const Bar& b : {Bar{0, 0}, Bar{49, 0}, Bar{75, 225}, Bar{100, 300}, Bar{100000, 2246}, Bar{250000, 2246}})
        EXPECT_FLOAT_EQ(UIPVPReward::ProgressHeight(b.points), b.height) << b.points;

    const std::vector<float> t{1000, 2000, 3000, 4000};
    EXPECT_EQ(UIPVPReward::LeagueIndex(t, 0), 0);
    EXPECT_EQ(UIPVPReward::LeagueIndex(t, 1000), 1);
    EXPECT_EQ(UIPVPReward::LeagueIndex(t, 3999), 3);
    EXPECT_EQ(UIPVPReward::LeagueIndex(t, 50000), 4);
    EXPECT_EQ(UIPVPReward::LeagueIndex({}, 500), -1);
    EXPECT_EQ(UIPVPReward::LeagueIndex(t, -1), -1);
}

TEST_F(SeasonReward, TheTimeLineShowsHoursInASeasonAndDaysBetweenSeasons) {
    const auto text = [](int64_t seconds, bool runs) { return UIPVPReward::TimeText(TimeSpan::FromWholeSeconds(seconds), runs); };
    EXPECT_EQ(text(90 * 60, true), "Season ends in\n01:30:00");
    EXPECT_EQ(text(2 * 86400 + 3600, true), "Season ends in\n01:00:00") << "the days are not shown in a season";
    EXPECT_EQ(text(3600, false), "Next season in\n01:00:00");
    EXPECT_NE(text(2 * 86400 + 3600, false).find("\n01:00:00"), std::string::npos);
    EXPECT_EQ(text(0, true), "");
}

}  // namespace
