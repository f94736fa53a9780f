// The world-boss lobby against the real server: the home button opens it once the boss is read,
// it shows the shared hit points, the player's turns and the damage targets, pays a reached
// target once, prices a bought turn by the minutes left, regains turns up to the cap, and opens
// the top list read from the server, and sells a turn for gold only on the server's word. Its home
// button leads back.
#include <gtest/gtest.h>

#include "CompetitionsTest.h"
#include "competitions/GameManagerBossWord.h"
#include "competitions/boards/UiLeadeboardEndLess.h"
#include "competitions/worldboss/WorldBossLobby.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/time/TimeFromToGoogle.h"
#include "hangar/HangarUi.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"
#include "services/AnalysticManager.h"
#include "services/FBManager.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceManager.h"
#include "services/VideoStateAutoCheck.h"
#include "support/StoreQuery.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/NetworkReachability.h"
#include "profile/GoldInapp.h"
#include "server/store/Store.h"
#include "support/UiDriver.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using competitionstest::CompetitionsTest;
namespace sk = stored_keys;

class WorldBossLobbyTest : public CompetitionsTest {
protected:
    void SetUp() override {
        CompetitionsTest::SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 8);
        ControlFirebaseDatabase control;
        control.isBossMode = 1;
        FirebaseManager::Instance()->HandleControl(control);
        Settle();
        ASSERT_TRUE(GAMESTATE::isBossWorld);
        GAMESTATE::timeWaitForOneTurn = 30;
        FBManager::Instance()->isLogin = true;
    }
    GameManagerBossWord* EnterFromHome() {
        auto* home = engine::GameObject::Create("HomeRoot");
        BossWorldHomeController* button = BossWorldHomeController::AddTo(*home);
        StepFrames(2);
        EXPECT_TRUE(button->button->gameObject()->activeSelf()) << "the fight has started";
        EXPECT_TRUE(GAMESTATE::isBossWorldGoing);
        if (!testsupport::Click(button->button.get())) return nullptr;
        if (!RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kBossWorldZurez; })) return nullptr;
        StepFrames(2);
        return GameManagerBossWord::instance.get();
    }
};

TEST_F(WorldBossLobbyTest, TheLobbyShowsTheSharedBossAndPaysEachReachedTargetOnce) {
    ItemManager::totalDameBossWorld = 12000.0f;
    GameManagerBossWord* lobby = EnterFromHome();
    ASSERT_TRUE(lobby);
    const WorldBossConfig boss = GAMESTATE::bossWorld;
    EXPECT_EQ(lobby->txtHpBoss->text(), screenkit::Thousands(boss.currHp) + "/" + screenkit::Thousands(boss.startHp));
    EXPECT_EQ(lobby->totalTurn->text(), "3");
    EXPECT_TRUE(lobby->play->activeSelf());
    EXPECT_FALSE(lobby->playNow->activeSelf());
    EXPECT_EQ(lobby->txtTotalScore->text(), "12,000");

    // Target 1 (4000) is reached; target 2 (10000) too; target 3 (20000) is not.
    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    EXPECT_TRUE(lobby->claim->activeSelf());
    for (int press = 0; press < 3; ++press) lobby->ClaimReward();
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 1000 + 2000) << "an unreached target pays nothing";
    EXPECT_EQ(engine::Prefs::GetInt(sk::CHECK_CLAIM_AWARD_BOSS_WORLD, 0), 3);
    EXPECT_FALSE(lobby->claim->activeSelf());
    EXPECT_EQ(lobby->txtNextTarget->text(), "20,000");
    engine::Prefs::SetInt(sk::CHECK_CLAIM_AWARD_BOSS_WORLD, 11);
    ItemManager::totalDameBossWorld = 1e9f;
    lobby->CheckReward();
    EXPECT_EQ(lobby->txtCurentTarget->text(), "Max");
    EXPECT_FALSE(lobby->claim->activeSelf());

    // The top list comes from the server, and opens even when it is empty.
    lobby->ShowLeadBoard();
    ASSERT_TRUE(RunUntil([] { return UiLeadeboardEndLess::Current() && UiLeadeboardEndLess::Current()->IsShowed(); }));
    EXPECT_FALSE(lobby->showLeaderBoard);
    UiLeadeboardEndLess::Current()->Hide();
    StepFrames(30);

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(engine::GameObject::Find("BossWorldZurez"), "BtnHome")));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kHome; }));
}

// The reward track names what each target pays by its picture before the amount, and the picture
// is what the claim then pays: gold, chests or crystals.
TEST_F(WorldBossLobbyTest, EachTargetShowsThePictureOfWhatItsClaimPays) {
    ItemManager::totalDameBossWorld = 1e9f;
    GameManagerBossWord* lobby = EnterFromHome();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(lobby->imgValueAward);
    namespace rk = reward_kind;
    for (int k = 1; k <= 10; ++k) {
        engine::Prefs::SetInt(sk::CHECK_CLAIM_AWARD_BOSS_WORLD, k);
        lobby->CheckReward();
        EXPECT_TRUE(lobby->imgValueAward->gameObject()->activeSelf()) << k;
        const std::string picture = lobby->imgValueAward->spriteName();
        const int gold = DecodeData::Get(GAMESTATE::GOLD, 0), crystals = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
        const int normal = ItemManager::GetNormalChest(), epic = ItemManager::GetEpicChest();
        lobby->ClaimReward();
        int paid = -1;
        if (DecodeData::Get(GAMESTATE::GOLD, 0) > gold) paid = rk::GOLD;
        else if (DecodeData::Get(GAMESTATE::CRYSTAl, 0) > crystals) paid = rk::CRYSTAL;
        else if (ItemManager::GetNormalChest() > normal) paid = rk::NORMAL_CHEST;
        else if (ItemManager::GetEpicChest() > epic) paid = rk::EPIC_CHEST;
        ASSERT_NE(paid, -1) << "target " << k << " paid nothing";
        EXPECT_EQ(picture, UIRewardAll::KindSprite(paid)) << "target " << k;
    }
    // Past the last target: "Max", and no picture of a reward that is not there.
    lobby->CheckReward();
    EXPECT_EQ(lobby->txtCurentTarget->text(), "Max");
    EXPECT_FALSE(lobby->imgValueAward->gameObject()->activeSelf());
}

TEST_F(WorldBossLobbyTest, TurnsArePricedByTheMinutesLeftAndRegainedUpToTheCap) {
    GameManagerBossWord* lobby = EnterFromHome();
    ASSERT_TRUE(lobby);
    struct Price {
        int secondsLeft, gold;
    };
    for (const Price p : {Price{45, 1000}, Price{12 * 60 + 30, 12000}, Price{0, 1000}}) {
        lobby->timeRemaning = TimeSpan::FromSeconds(p.secondsLeft);
        EXPECT_EQ(lobby->TurnPrice(), p.gold) << p.secondsLeft << " s left";
    }

    // Four turns of a cap of five, and two waits passed while the app was closed.
    lobby->freeTurnBoss = 5;
    engine::Prefs::SetInt(sk::TOTAL_TURN_PLAY_BOSS_MODE, 4);
    GAMESTATE::isMaxTurnInBossWorld = false;
    GAMESTATE::isFirstTimeStart = true;
    lobby->intervalTime = TimeFromToGoogle::Instance()->Now().AddSeconds(-31 * 60.0);
    StepFrames(1);
    EXPECT_EQ(GameManagerBossWord::StoredTurns(0), 5);
    EXPECT_TRUE(GAMESTATE::isMaxTurnInBossWorld) << "the turn clock stops at the cap";
    EXPECT_FALSE(GAMESTATE::isFirstTimeStart);

    // With 200 players taking part the counter shows about a thousand.
    lobby->dataBossWorld.userCount = 200;
    for (int i = 0; i < 20; ++i) {
        lobby->HandeleUserActive();
        std::string shown = lobby->txtUserActive->text();
        shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
        const int value = std::stoi(shown);
        EXPECT_GE(value, 980);
        EXPECT_LT(value, 1020);
    }

    // The last turn played: the lobby loads the boss's round.
    engine::Prefs::SetInt(sk::TOTAL_TURN_PLAY_BOSS_MODE, 1);
    lobby->PlayBossWorld();
    EXPECT_EQ(GameManagerBossWord::StoredTurns(0), 0);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kBossWorldPlay; }));
}

// A turn bought for gold moves the gold when the server says the turn is the player's, by the
// price it recorded: two taps in one frame and one more during the wait buy it once; without the
// server nothing is taken and the player may try again; a purchase the server refuses takes
// nothing; and a purchase whose answer was lost is paid once, at the price recorded then.
class WorldBossPurchaseTest : public WorldBossLobbyTest {
protected:
    GameManagerBossWord* LobbyWithNoTurnLeft(int minutesLeft) {
        engine::Prefs::SetInt(sk::TOTAL_TURN_PLAY_BOSS_MODE, 0);
        GAMESTATE::isMaxTurnInBossWorld = false;  // the turn clock runs
        GoldInapp::UpdateGold(100000, CollectGold::BossWorld);
        GameManagerBossWord::WriteTimestamp(sk::INTERVAL_TIME,
                                            TimeFromToGoogle::Instance()->Now().AddSeconds(minutesLeft * 60.0 + 30.0));
        GameManagerBossWord* lobby = EnterFromHome();
        if (!lobby) return nullptr;
        EXPECT_TRUE(lobby->playNow->activeSelf()) << "no turn left: the turn for gold is offered";
        buy = engine::Ref<engine::Button>(lobby->playNow->GetComponent<engine::Button>());
        return lobby;
    }
    static std::string Dialog() {
        DialogConfirm* d = DialogConfirm::Current();
        return d && d->IsShowed() ? d->textContent->text() : std::string();
    }
    static std::string Text(const char* key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); }
    void CloseDialog() {
        if (DialogConfirm* d = DialogConfirm::Current()) d->OnClickOk();
        StepFrames(30);
    }
    int64_t Turns(const std::string& column) {
        return testsupport::QueryInt(server.store(), "SELECT coalesce(max(" + column + "), -1) FROM world_boss_turns WHERE player_id = '" +
                                                         std::string(kPlayer) + "'");
    }
    bool InRound() { return engine::SceneManager::GetActiveScene().name == scene_names::kBossWorldPlay; }
    static int Joins() {
        const auto& posted = backend_transport::PostedRequests();
        const auto it = posted.find("JOIN_WORLD_BOSS");
        return it == posted.end() ? 0 : it->second;
    }
    engine::Ref<engine::Button> buy;
};

TEST_F(WorldBossPurchaseTest, ATurnBoughtForGoldIsPaidOnceOnTheServersAnswerByItsRecordedPrice) {
    GameManagerBossWord* lobby = LobbyWithNoTurnLeft(12);
    ASSERT_TRUE(lobby && buy);
    StepFrames(1);
    const int price = lobby->TurnPrice();
    ASSERT_EQ(price, 12000);
    const int gold = GoldInapp::gold;
    const int before = Joins();

    // Two taps in one frame, and one more while the answer is on its way.
    ASSERT_TRUE(testsupport::Click(buy.get()));
    testsupport::Click(buy.get());
    EXPECT_EQ(GoldInapp::gold, gold) << "nothing moves before the server answers";
    EXPECT_TRUE(lobby->buyingTurn());
    StepFrames(1);
    testsupport::Click(buy.get());
    lobby->PlayNow();
    ASSERT_TRUE(RunUntil([&] { return InRound(); }));
    EXPECT_EQ(GoldInapp::gold, gold - price) << "taken once, by the price the server recorded";
    EXPECT_EQ(Turns("bought_price"), price);
    EXPECT_EQ(Turns("bought_held"), 1) << "the turn is the player's to play";
    EXPECT_FALSE(engine::Prefs::HasKey(GameManagerBossWord::kTurnPurchaseId)) << "settled";
    StepFrames(5);
    // The purchase, then the round's own join as it starts.
    EXPECT_EQ(Joins() - before, 2);
    EXPECT_EQ(GoldInapp::gold, gold - price);
}

TEST_F(WorldBossPurchaseTest, WithoutTheServerNothingIsTakenAndTheNextTapBuysTheTurn) {
    GameManagerBossWord* lobby = LobbyWithNoTurnLeft(3);
    ASSERT_TRUE(lobby && buy);
    StepFrames(1);
    const int gold = GoldInapp::gold;
    ASSERT_GE(gold, lobby->TurnPrice());

    NetworkReachability::SetReachable(false);
    ASSERT_TRUE(testsupport::Click(buy.get()));
    Settle();
    EXPECT_EQ(Dialog(), Text("msg_check_internet"));
    CloseDialog();
    EXPECT_EQ(GoldInapp::gold, gold);
    EXPECT_FALSE(InRound());
    EXPECT_EQ(Turns("bought_held"), -1) << "the server heard of no purchase";
    NetworkReachability::SetReachable(true);

    ASSERT_TRUE(testsupport::Click(buy.get()));
    ASSERT_TRUE(RunUntil([&] { return InRound(); }));
    EXPECT_EQ(GoldInapp::gold, gold - 3000);
}

TEST_F(WorldBossPurchaseTest, APurchaseTheServerRefusesTakesNothingAndSaysWhy) {
    const WorldBossConfig boss = GAMESTATE::bossWorld;
    // This period's bought turn was taken a minute ago (on another install, or by a report).
    server.store().WithConnection([&](sqlite3* db) {
        const std::string sql = "INSERT INTO world_boss_turns (boss_id, player_id, turns, regain_at_ms, video_used,"
                                " bought_at_ms) VALUES (" + std::to_string(boss.id) + ", '" + kPlayer + "', 0, " +
                                std::to_string((server.clockUnixSeconds() + 600) * 1000) + ", 1, " +
                                std::to_string((server.clockUnixSeconds() - 60) * 1000) + ")";
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    GameManagerBossWord* lobby = LobbyWithNoTurnLeft(5);
    ASSERT_TRUE(lobby && buy);
    const int gold = GoldInapp::gold;
    ASSERT_TRUE(testsupport::Click(buy.get()));
    Settle();
    EXPECT_EQ(Dialog(), Text("msg_bossworld_no_turn_to_buy"));
    CloseDialog();
    EXPECT_EQ(GoldInapp::gold, gold);
    EXPECT_FALSE(InRound());
    EXPECT_FALSE(engine::Prefs::HasKey(GameManagerBossWord::kTurnPurchaseId)) << "answered: the next tap is a new purchase";
    EXPECT_TRUE(lobby->playNow->activeSelf()) << "still offered";
}

TEST_F(WorldBossPurchaseTest, APurchaseWhoseAnswerWasLostIsPaidOnceAtThePriceRecordedThen) {
    const WorldBossConfig boss = GAMESTATE::bossWorld;
    // The purchase reached the server at 7000 gold, and its answer never came back.
    engine::Prefs::SetString(GameManagerBossWord::kTurnPurchaseId, "lost-1");
    server.store().WithConnection([&](sqlite3* db) {
        const std::string sql = "INSERT INTO world_boss_turns (boss_id, player_id, turns, regain_at_ms, video_used,"
                                " bought_at_ms, bought_id, bought_price, bought_held) VALUES (" + std::to_string(boss.id) +
                                ", '" + kPlayer + "', 0, " + std::to_string((server.clockUnixSeconds() + 600) * 1000) +
                                ", 1, " + std::to_string((server.clockUnixSeconds() - 60) * 1000) + ", 'lost-1', 7000, 1)";
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    GameManagerBossWord* lobby = LobbyWithNoTurnLeft(20);
    ASSERT_TRUE(lobby && buy);
    const int gold = GoldInapp::gold;
    ASSERT_TRUE(testsupport::Click(buy.get()));
    ASSERT_TRUE(RunUntil([&] { return InRound(); }));
    EXPECT_EQ(GoldInapp::gold, gold - 7000) << "the price recorded, not the one shown now";
    EXPECT_EQ(Turns("bought_price"), 7000);
    EXPECT_FALSE(engine::Prefs::HasKey(GameManagerBossWord::kTurnPurchaseId));
}

int VideoButtonEvents(const std::string& name, const std::string& state) {
    int n = 0;
    for (const auto& e : AnalysticManager::Instance()->events()) {
        if (e.name != name) continue;
        bool place = false, matches = state.empty();
        for (const auto& [key, value] : e.parameters) {
            place = place || (key == "VideoPlace" && value == "WorldBoss");
            matches = matches || (key == "State" && value == state);
        }
        n += place && matches ? 1 : 0;
    }
    return n;
}

// The free-turn button follows the ad mediation's real availability: unusable while no video is
// available, usable as soon as one loads (reported once), and its video grants the turn.
TEST_F(WorldBossLobbyTest, TheFreeTurnButtonWaitsForAVideoAndItsVideoGivesATurn) {
    IronSourceManager* ads = IronSourceManager::Instance();
    engine::Prefs::SetInt(sk::TOTAL_TURN_PLAY_BOSS_MODE, 0);
    engine::Prefs::SetInt(sk::FREE_TURN_BY_VIDEO, 0);
    GameManagerBossWord* lobby = EnterFromHome();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(lobby->btnFreeTurn && lobby->btnFreeTurn->activeInHierarchy()) << "no turns left: the video offer";
    auto* button = lobby->btnFreeTurn->GetComponent<engine::Button>();
    ASSERT_TRUE(button);
    StepSeconds(0.3f);
    EXPECT_FALSE(button->IsInteractable()) << "no video to show";
    EXPECT_EQ(VideoButtonEvents("ShowVideoButton", "Disable"), 1);
    EXPECT_FALSE(testsupport::Click(button));
    EXPECT_EQ(engine::Prefs::GetInt(sk::FREE_TURN_BY_VIDEO, 0), 0);

    ads->sdk.SetRewardedVideoFill(true);
    StepSeconds(0.3f);
    EXPECT_TRUE(button->IsInteractable()) << "a video loaded while the lobby is shown";
    StepSeconds(0.5f);
    EXPECT_EQ(VideoButtonEvents("ShowVideoButton", "Enable"), 1) << "reported once per showing";

    ASSERT_TRUE(testsupport::Click(button));
    EXPECT_EQ(VideoButtonEvents("WatchVideo", ""), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(engine::Prefs::GetInt(sk::FREE_TURN_BY_VIDEO, 0), 1) << "the watched video gave the turn";
    EXPECT_EQ(GameManagerBossWord::StoredTurns(0), 1);
    EXPECT_FALSE(lobby->btnFreeTurn->activeSelf()) << "one free turn a day";

    // The fill gone again: a button shown later is unusable once more.
    ads->sdk.SetRewardedVideoFill(false);
    StepFrames(1);
    lobby->btnFreeTurn->SetActive(true);
    StepSeconds(0.3f);
    EXPECT_FALSE(button->IsInteractable());
    button->GetComponent<VideoStateAutoCheck>()->DisableAutoCheck();
    ads->sdk.SetRewardedVideoFill(true);
    StepSeconds(0.3f);
    EXPECT_FALSE(button->IsInteractable()) << "a button whose check was turned off stays unusable";
}

}  // namespace
