// The tournament client against the game's own server seeded with its first-start data: the day's
// rounds and their states, entering a round against its fee, a run's result with the standing
// and the own rank reward it brings, the claim paid by the server once, and a result that could
// not be sent kept and sent the next time the tournament opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "backend/BackendTestSupport.h"
#include "backend/RequestMananger.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/input/Device.h"
#include "engine/net/WebRequest.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/NetworkReachability.h"
#include "engine/ui/Text.h"
#include "hangar/DrawnFrame.h"
#include "hangar/TournamentHandler.h"
#include "profile/CurrencyReasons.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/StallingProxy.h"
#include "backend/BackendUrls.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

class TournamentClient : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        scenes::RegisterGame();
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        dbPath = (std::filesystem::temp_directory_path() / ("tourney_" + std::to_string(getpid()) + ".db")).string();
        RemoveDb();
        Start();
        engine::Device::SetDeviceUniqueIdentifier("device-A");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERAAAA");
        ItemManager::tournamentLeague = 1;
        ItemManager::activeTourCP = CPRange::Range_1;
        Listen();
    }
    void Listen() {
        token = TournamentHandler::AddStateListener([this](EventState s, const UITourInfo* info) {
            states.push_back(s);
            users = info ? info->totalUsers : -1;
        });
    }
    void TearDown() override {
        TournamentHandler::Remove(token);
        BackendTest::TearDown();
        server.reset();
        RemoveDb();
    }
    void RemoveDb() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dbPath + suffix);
    }
    void Start() {
        testsupport::VoidrushServer::Options options;
        options.db = dbPath;
        options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
        server = std::make_unique<testsupport::VoidrushServer>(options);
        server->UseForGame();
    }
    // Opens the tournament as its screens do and waits for the state.
    EventState Open() {
        states.clear();
        TournamentHandler::Init(VeVUzUDuvevuRezid::GetOrRandomUserId(), "", "Ace", 1, false);
        EXPECT_TRUE(RunUntil([&] { return !states.empty(); }));
        Settle();
        return states.empty() ? EventState::Ended : states.back();
    }
    int64_t Rows(const std::string& sql) { return testsupport::QueryInt(server->store(), sql); }

    std::string dbPath;
    std::unique_ptr<testsupport::VoidrushServer> server;
    std::vector<EventState> states;
    int users = -2;
    int token = 0;
};

TEST_F(TournamentClient, ARunIsEnteredSentRankedAndItsRankScorePaidOnce) {
    ASSERT_EQ(Open(), EventState::OnGoing);
    ASSERT_TRUE(TournamentHandler::mTourTimeInfo);
    EXPECT_EQ(TournamentHandler::mTourTimeInfo->start, "10:00:00");
    EXPECT_EQ(users, 0);
    EXPECT_EQ(TournamentHandler::rewardPercentage.size(), 10u);

    // Short of gold: nothing is taken or sent.
    ASSERT_LT(GoldInapp::gold, TournamentHandler::RequireGoldOrCrystal());
    const int before = GoldInapp::gold;
    EXPECT_FALSE(TournamentHandler::EnterRound());
    Settle();
    EXPECT_EQ(Rows("SELECT count(*) FROM tournament_entries"), 0);
    EXPECT_EQ(GoldInapp::gold, before);

    GoldInapp::UpdateGold(5000 - before, CollectGold::Campaign);
    ASSERT_EQ(GoldInapp::gold, 5000);
    ASSERT_TRUE(TournamentHandler::EnterRound());
    Settle();
    EXPECT_EQ(GoldInapp::gold, 4500) << "the fee, taken on the device";
    EXPECT_EQ(Rows("SELECT count(*) FROM tournament_entries WHERE player_id = 'PLAYERAAAA'"), 1);

    server->AdvanceClock(2 * 60);  // the run takes its two minutes
    bool answered = false;
    TournamentHandler::SendUserMatchInfo(30, "02:00", [&] { answered = true; });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_EQ(TournamentHandler::UnsentResults(), 0u);
    EXPECT_EQ(Rows("SELECT wave FROM tournament_results WHERE player_id = 'PLAYERAAAA'"), 30);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::WAVE, 0), 30);
    EXPECT_TRUE(TournamentHandler::IsPlayerGetOnTop());
    EXPECT_TRUE(TournamentHandler::IsShowClaimButton());
    EXPECT_EQ(TournamentHandler::MyTopPosition(), 1);
    EXPECT_EQ(TournamentHandler::MyClaimReward(), 100) << "30 % of the one fee in the pool, in whole hundreds";
    EXPECT_EQ(TournamentHandler::MyClaimScore(), 100);

    // The play phase ends: the claim pays the prize here and the rank score on the server.
    server->AdvanceClock(43 * 60);
    TournamentHandler::PayOut();
    Settle();
    EXPECT_EQ(GoldInapp::gold, 4600);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::TTSCORE, 0), 100);
    EXPECT_FALSE(TournamentHandler::IsShowClaimButton()) << "claimed: the round's state is reset";
    EXPECT_EQ(Rows("SELECT sum(score) FROM tournament_claims WHERE player_id = 'PLAYERAAAA'"), 100);

    std::optional<std::pair<int, std::string>> board;
    TournamentHandler::ReadTopAllTournamentUser(
        [&](const std::vector<TopPlayerInfo>& list, const std::string& rank) {
            board = {list.empty() ? -1 : list.front().score, rank};
        },
        true);
    ASSERT_TRUE(RunUntil([&] { return board.has_value(); }));
    EXPECT_EQ(board->first, 100);
    EXPECT_EQ(board->second, "1");
}

// Plays a run of the open round (entered and sent) and moves to its reward phase: the player
// holds the only place, 30 % of the one 500 fee.
#define PLAY_ONE_RUN_TO_THE_REWARDS()                                                  \
    ASSERT_EQ(Open(), EventState::OnGoing);                                            \
    GoldInapp::UpdateGold(5000 - GoldInapp::gold, CollectGold::Campaign);             \
    ASSERT_TRUE(TournamentHandler::EnterRound());                                      \
    Settle();                                                                          \
    ASSERT_EQ(GoldInapp::gold, 4500);                                                  \
    server->AdvanceClock(2 * 60);                                                      \
    {                                                                                  \
        bool answered = false;                                                         \
        TournamentHandler::SendUserMatchInfo(30, "02:00", [&] { answered = true; });  \
        ASSERT_TRUE(RunUntil([&] { return answered; }));                               \
    }                                                                                  \
    ASSERT_TRUE(TournamentHandler::IsShowClaimButton());                               \
    server->AdvanceClock(43 * 60)

std::string Said() {
    DialogConfirm* d = DialogConfirm::Current();
    return d && d->IsShowed() && d->textContent ? d->textContent->text() : "";
}

// The prize is the one the server records for the place, not the device's own figure, and a
// second claim while the first is out pays nothing more.
TEST_F(TournamentClient, TheClaimPaysTheServersRecordedPrizeOnce) {
    PLAY_ONE_RUN_TO_THE_REWARDS();
    ASSERT_TRUE(TournamentHandler::mLocalPlayerRewardInfo);
    TournamentHandler::mLocalPlayerRewardInfo->rewardGoldOrCrystal = 90000;  // what a bent device believes
    TournamentHandler::PayOut();
    TournamentHandler::PayOut();
    Settle();
    EXPECT_EQ(GoldInapp::gold, 4600) << "the server's 100, once";
    EXPECT_FALSE(TournamentHandler::IsShowClaimButton());
    EXPECT_EQ(Rows("SELECT count(*) FROM tournament_claims WHERE player_id = 'PLAYERAAAA'"), 1);
}

// Through the tournament screen: its claim button tapped twice pays the server's prize once and
// goes; with the server unreachable the tap pays nothing and the button comes back.
TEST_F(TournamentClient, TheScreensClaimButtonTappedTwicePaysOnce) {
    PLAY_ONE_RUN_TO_THE_REWARDS();
    // The entry's round has loaded by now; the player is back on the tournament screen.
    StepSeconds(3.0f);
    Settle();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Tournament"));
    StepSeconds(1.0f);
    Settle();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Tournament");
    // The device's clock stays in the play phase while the server's moved on: the screen is told
    // the reward phase has come, as the handler tells it when its clock reaches the boundary.
    ASSERT_TRUE(TournamentHandler::mTourDetail);
    UITourInfo info;
    info.totalRewards = TournamentHandler::mTourDetail->rewards;
    info.totalUsers = TournamentHandler::mTourDetail->players;
    info.players = TournamentHandler::mTourDetail->playerInfos;
    info.playerRewardInfos = &TournamentHandler::rewardInfos;
    TournamentHandler::RaiseState(EventState::OnRewarding, &info);
    engine::GameObject* button = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        button = engine::GameObject::Find("Tournament/OnRewarding/BtnClaim");
        return button && button->activeInHierarchy();
    })) << "claim offered " << TournamentHandler::IsShowClaimButton() << ", button " << (button != nullptr)
        << ", view " << (engine::GameObject::Find("Tournament/OnRewarding") != nullptr) << ", states " << states.size()
        << ", last " << (states.empty() ? -1 : static_cast<int>(states.back()));
    {
        // The prize on the claim button with the picture of its currency.
        StepFrames(2);
        const std::string unit = TournamentHandler::RewardBonusType() == BonusType::Crystal ? "icon.crystal" : "icon.gold";
        EXPECT_EQ(drawn::Frame::Now().Pictures(button->transform()->Find("PrizeUnit")->gameObject()), std::vector<std::string>{unit});
    }
    NetworkReachability::SetReachable(false);
    EXPECT_TRUE(testsupport::Click(button->GetComponent<engine::Button>()));
    Settle();
    EXPECT_EQ(GoldInapp::gold, 4500);
    EXPECT_TRUE(button->activeInHierarchy()) << "offered again";
    if (DialogConfirm* d = DialogConfirm::Current()) d->OnClickOk();
    StepFrames(30);
    NetworkReachability::SetReachable(true);

    EXPECT_TRUE(testsupport::Click(button->GetComponent<engine::Button>()));
    testsupport::Click(button->GetComponent<engine::Button>());
    Settle();
    EXPECT_EQ(GoldInapp::gold, 4600);
    EXPECT_FALSE(button->activeInHierarchy());
}

// The server stalls past the game's wait on the claim: it records the claim, the player is told
// there is no answer yet and nothing is paid; the claim tapped again once it answers is paid
// once, and never again.
TEST_F(TournamentClient, AClaimAnsweredAfterTheWaitIsPaidOnceWhenTappedAgain) {
    PLAY_ONE_RUN_TO_THE_REWARDS();
    testsupport::StallingProxy front(server->url());
    UpdateTopAllTournamentBehaviour* claim = RequestMananger::Instance()->UpdateTopAllTournament;
    claim->testUrl = front.url() + std::string(backend_urls::kGeneralApiPath);
    for (auto& u : claim->prodUrls) u = claim->testUrl;
    // Past the claim's wait of five seconds.
    front.Stall(7.0);
    bool heard = false;
    TournamentHandler::PayOut([&] { heard = true; });
    ASSERT_TRUE(RunUntil([&] { return heard; }, 60.0));
    EXPECT_EQ(Said(), Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_no_answer_yet"));
    if (DialogConfirm* d = DialogConfirm::Current()) d->OnClickOk();
    EXPECT_EQ(front.held(), 1);
    EXPECT_EQ(Rows("SELECT count(*) FROM tournament_claims WHERE player_id = 'PLAYERAAAA'"), 1) << "the server recorded it";
    EXPECT_EQ(GoldInapp::gold, 4500) << "nothing paid without an answer";
    EXPECT_TRUE(TournamentHandler::IsShowClaimButton()) << "still offered";

    front.Resume();
    TournamentHandler::PayOut();
    Settle();
    EXPECT_EQ(GoldInapp::gold, 4600) << "paid once the server answers";
    EXPECT_FALSE(TournamentHandler::IsShowClaimButton());
    TournamentHandler::PayOut();
    Settle();
    EXPECT_EQ(GoldInapp::gold, 4600) << "never twice";
}

// Without the server the claim is refused with the connection message: nothing is paid and the
// claim stays offered; the entry fee is not taken without the server's record of the entry.
TEST_F(TournamentClient, WithoutTheServerNothingIsTakenOrPaidAndTheClaimStaysOffered) {
    ASSERT_EQ(Open(), EventState::OnGoing);
    GoldInapp::UpdateGold(5000 - GoldInapp::gold, CollectGold::Campaign);
    const std::string noInternet = Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_check_internet");
    NetworkReachability::SetReachable(false);
    EXPECT_FALSE(TournamentHandler::EnterRound());
    Settle();
    EXPECT_EQ(Said(), noInternet);
    DialogConfirm::Current()->OnClickOk();
    EXPECT_EQ(GoldInapp::gold, 5000) << "no entry, no fee";
    NetworkReachability::SetReachable(true);

    // The device thinks it is online but the server is gone: the entry gets no answer and
    // nothing is taken.
    server.reset();
    bool heard = false, entered = true;
    ASSERT_TRUE(TournamentHandler::EnterRound([&](bool e) {
        heard = true;
        entered = e;
    }));
    ASSERT_TRUE(RunUntil([&] { return heard; }));
    EXPECT_FALSE(entered);
    EXPECT_EQ(GoldInapp::gold, 5000);
    EXPECT_EQ(Said(), noInternet);
    DialogConfirm::Current()->OnClickOk();
}

// The claim while the server is gone pays nothing and stays offered; one whose answer was lost
// (it reached the server) is paid once when the next claim hears it was recorded, and never again.
TEST_F(TournamentClient, AClaimWithoutAnAnswerIsPaidOnceWhenTheServerSaysItRecordedIt) {
    PLAY_ONE_RUN_TO_THE_REWARDS();
    const std::string noInternet = Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_check_internet");
    NetworkReachability::SetReachable(false);
    bool heard = false;
    TournamentHandler::PayOut([&] { heard = true; });
    EXPECT_TRUE(heard);
    EXPECT_EQ(Said(), noInternet);
    DialogConfirm::Current()->OnClickOk();
    EXPECT_EQ(GoldInapp::gold, 4500);
    EXPECT_TRUE(TournamentHandler::IsShowClaimButton()) << "still offered";
    NetworkReachability::SetReachable(true);

    // A claim that reached the server but whose answer never came back to the device.
    const std::string round = TournamentHandler::mTourConfig->date + "|" + TournamentHandler::mTourTimeInfo->start + "|" +
                              std::to_string(TournamentHandler::myLeague);
    engine::Prefs::SetString("TourPrizePending", round);
    RequestMananger::Instance()->UpdateTopAllTournament->ClaimPrize(
        {TournamentHandler::mAsynPlayerInfo.id, "Ace", 0, "", ""}, TournamentHandler::mTourConfig->date,
        TournamentHandler::mTourTimeInfo->start, TournamentHandler::myLeague, nullptr);
    Settle();
    ASSERT_EQ(Rows("SELECT count(*) FROM tournament_claims WHERE player_id = 'PLAYERAAAA'"), 1);
    EXPECT_EQ(GoldInapp::gold, 4500);

    TournamentHandler::PayOut();
    Settle();
    EXPECT_EQ(GoldInapp::gold, 4600) << "paid before by the lost claim: owed once";
    EXPECT_FALSE(TournamentHandler::IsShowClaimButton());
    TournamentHandler::PayOut();
    Settle();
    EXPECT_EQ(GoldInapp::gold, 4600) << "settled: never again";
}
#undef PLAY_ONE_RUN_TO_THE_REWARDS

TEST_F(TournamentClient, AResultThatCannotBeSentIsKeptAndSentWhenTheTournamentOpensAgain) {
    ASSERT_EQ(Open(), EventState::OnGoing);
    TournamentHandler::JoinTournament();
    Settle();
    ASSERT_EQ(Rows("SELECT count(*) FROM tournament_entries"), 1);

    server.reset();  // the server is gone when the run ends
    bool answered = false;
    TournamentHandler::SendUserMatchInfo(25, "01:40", [&] { answered = true; });
    Settle();
    EXPECT_FALSE(answered) << "no answer, no callback";
    EXPECT_EQ(TournamentHandler::UnsentResults(), 1u);
    EXPECT_NE(engine::Prefs::GetString(stored_keys::TOUR_UNSENT_RESULTS, ""), "[]") << "kept in the stored values";

    // The app is closed; later it starts again and the server is back, with the same database.
    engine::DestroyImmediate(RequestMananger::Instance()->gameObject());
    TournamentHandler::Reset();
    Listen();
    Start();
    server->AdvanceClock(2 * 60);  // the run's 01:40 and the restart have passed since the entry
    EXPECT_EQ(TournamentHandler::UnsentResults(), 1u) << "still kept";
    ASSERT_EQ(Open(), EventState::OnGoing);
    ASSERT_TRUE(RunUntil([] { return TournamentHandler::UnsentResults() == 0; }));
    Settle();
    EXPECT_EQ(Rows("SELECT wave FROM tournament_results WHERE player_id = 'PLAYERAAAA'"), 25);
    EXPECT_EQ(Rows("SELECT count(*) FROM tournament_entries WHERE used = 1"), 1);
}

TEST_F(TournamentClient, ARunTheServerRefusesIsToldAndLeavesTheStandingAsItWas) {
    ASSERT_EQ(Open(), EventState::OnGoing);
    TournamentHandler::JoinTournament();
    Settle();
    // A second after entering, a run of 44 minutes to the last wave cannot have been played.
    server->AdvanceClock(1);
    bool answered = false;
    TournamentHandler::SendUserMatchInfo(500, "44:00", [&] { answered = true; });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_EQ(TournamentHandler::UnsentResults(), 0u) << "answered: nothing is sent again";
    EXPECT_EQ(Rows("SELECT count(*) FROM tournament_results"), 0);
    EXPECT_EQ(Rows("SELECT count(*) FROM tournament_entries WHERE used = 1"), 0) << "the entry is kept for a real run";
    ASSERT_NE(DialogConfirm::Current(), nullptr);
    EXPECT_TRUE(DialogConfirm::Current()->IsShowed());
    EXPECT_EQ(DialogConfirm::Current()->textContent->text(),
              Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_tournament_run_refused"));
    DialogConfirm::Current()->OnClickOk();
    Settle();
}

TEST(TournamentRankRewards, ThePoolIsSharedByTheTablesAndGoldIsRoundedDown) {
    struct Case {
        const char* what;
        const char* currency;
        int pool;
        TournamentHandler::RankRewards tiers;
        std::vector<std::string> listed;  // ids, best first; "me" is the player
        std::vector<int> entries;         // the list's prizes
        int own;                          // the player's prize, -1 for no own reward
        int ownChests;
        TourRewardType ownKind;
    };
    const Case cases[] = {
        {"a crystal pool rounds the list up and the own prize down", "Crystal", 10, {{{5, 25.0f}}}, {"me"}, {3}, 2, 0,
         TourRewardType::NormalChess},
        {"a gold prize is rounded down to its step", "Gold", 30000, {{{5, 10.0f}}, {{5, 12.0f}}}, {"a", "me"}, {3000, 3000},
         3000, 0, TourRewardType::NormalChess},
        {"a rank beyond the tables wins nothing", "Gold", 30000, {{{5, 10.0f}}}, {"a", "me"}, {3000}, -1, 0,
         TourRewardType::NormalChess},
        {"gold rewards give no share of the pool", "Gold", 30000, {{{4, 50.0f}}}, {"me"}, {0}, 0, 0,
         TourRewardType::NormalChess},
        {"the later chest of a rank wins", "Crystal", 100, {{{0, 3.0f}, {1, 2.0f}}}, {"me"}, {0}, 0, 2,
         TourRewardType::EpicChess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TournamentHandler::Reset();
        TournamentConfig config;
        config.bonusType = c.currency;
        TournamentHandler::mTourConfig = config;
        TournamentHandler::mAsynPlayerInfo.id = "me";
        TournamentHandler::ParseRewardData(c.tiers);
        std::vector<PlayerInfo> players;
        for (const std::string& id : c.listed) players.push_back(PlayerInfo{id, "", id, 10, "01:00", ""});
        TournamentHandler::UpdateRewardInfo(&players, c.pool);
        std::vector<int> prizes;
        for (const RewardInfo& r : TournamentHandler::rewardInfos) prizes.push_back(r.rewardGoldOrCrystal);
        EXPECT_EQ(prizes, c.entries);
        ASSERT_EQ(TournamentHandler::mLocalPlayerRewardInfo.has_value(), c.own >= 0);
        if (c.own < 0) continue;
        EXPECT_EQ(TournamentHandler::mLocalPlayerRewardInfo->rewardGoldOrCrystal, c.own);
        EXPECT_EQ(TournamentHandler::mLocalPlayerRewardInfo->rewardChess, c.ownChests);
        EXPECT_EQ(TournamentHandler::mLocalPlayerRewardInfo->chessType, c.ownKind);
    }
    TournamentHandler::Reset();
}

TEST(TournamentRounds, TheDefaultDayAndTheBoundariesOfARound) {
    TournamentConfig config;
    config.date = "2026/01/15";
    config.startTime = "01:00:00";
    config.numTour = 10;
    config.playDur = 60;
    config.rewardDur = 15;
    config.waitDur = 105;
    const auto rounds = TournamentTimeInfo::ParseList(config);
    ASSERT_EQ(rounds.size(), 10u);
    EXPECT_EQ(rounds[0].start + " " + rounds[0].reward + " " + rounds[0].end, "01:00:00 02:00:00 02:15:00");
    EXPECT_EQ(rounds[7].start, "22:00:00");
    EXPECT_EQ(rounds[8].start, "01:00:00") << "past midnight the times of day wrap";
    const auto at = [](int h, int m, int s) { return *DateTime::FromParts(2026, 1, 15, h, m, s, DateTimeKind::Utc); };
    struct Case {
        DateTime now;
        EventState state;
    };
    const Case cases[] = {
        {at(0, 59, 59), EventState::Coming},  {at(1, 0, 0), EventState::OnGoing},   {at(2, 0, 0), EventState::OnGoing},
        {at(2, 0, 1), EventState::OnRewarding}, {at(2, 15, 0), EventState::OnRewarding}, {at(2, 15, 1), EventState::Ended},
    };
    for (const Case& c : cases) EXPECT_EQ(TournamentHandler::GetEventState(c.now, config, rounds[0]), c.state) << c.now.ToString();
    // A round whose end passes midnight is never in play.
    const TournamentTimeInfo late{"23:30:00", "00:30:00", "00:45:00"};
    EXPECT_EQ(TournamentHandler::GetEventState(at(23, 40, 0), config, late), EventState::Ended);
    config.numTour = 0;
    EXPECT_TRUE(TournamentTimeInfo::ParseList(config).empty());
}

}  // namespace
