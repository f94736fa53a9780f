// What a match's result does to the player's profile: the winner is paid the pot, the league
// points move by what the waiting room worked out (never below 0), and the result is counted for
// the win rate, once per match. Played through the real registry, waiting room and game scene
// against the real server and a scripted opponent; the four-player and crystal cases through the
// round's own result states.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "enemies/Enemy.h"
#include "enemies/TrapManager.h"
#include "liveops/AchivermentManager.h"
#include "pvp/MultiDialogWinLose.h"
#include "competitions/PVPPointCalculator.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/PvPPlayerCards.h"
#include "player/Player.h"
#include "pvp/PvPPlayerEventHandler.h"
#include "pvp/RoomManager.h"
#include "scenes/GameRegistry.h"
#include "services/AnalysticManager.h"
#include "services/FBRemoteConfigManager.h"
#include "../backend/BackendTestSupport.h"
#include "support/PvPBot.h"
#include "support/VoidrushServer.h"

namespace {

namespace K = stored_keys;

// With the 1,000 stake gone the purse reads 4,000, and a win that pays 1,900 brings it to 5,900.
constexpr int kStartGold = 5000;
constexpr int kStartPoints = 500;

// A key that was never stored reads as 0, so a counter nobody has touched compares equal to "no
// wins" or "no losses".
int Counter(const char* key) { return engine::Prefs::GetInt(key, 0); }
int Points() { return DecodeData::Get(GAMESTATE::PVP_POINT, 0); }

class MatchResult : public backendtest::BackendTest {
protected:
    // The remote config, and with it the 10 percent fee, is handed to the server before the game
    // is pointed at it and fetches it. Fetched earlier, the payout would be worked out without the
    // fee that the expected amounts assume.
    void SetUp() override {
        BackendTest::SetUp();
        scenes::RegisterGame();
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        server = std::make_unique<testsupport::VoidrushServer>();
        server->SetRemoteConfig({{"pvp_play_fee", "10"}});
        server->UseForGame();
        FBRemoteConfigManager::Instance()->InitRemoteConfig(0, {});
        StepFrames(2);
        engine::Device::SetDeviceUniqueIdentifier("device-pvp-result");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Prefs::SetString(K::CURRENT_ID, "PLAYERGAME");
        engine::Prefs::SetString(K::NAME_USER, "Pilot");
        PvPPlayerEventHandler::Instance()->publish = nullptr;
        facade = PvPGameFlowHandler::Instance();
        facade->SetPhotoEventCallback(PVPMode::PVPSingle);
        DecodeData::Set(GAMESTATE::GOLD, kStartGold);
        // The purse lives in two places, the stored value and this running one. Both are set,
        // because the tests read the running balance and later compare the stored one with it.
        GoldInapp::gold = kStartGold;
        DecodeData::Set(GAMESTATE::PVP_POINT, kStartPoints);
    }
    // The base class is torn down first, so whatever it still shuts down finds the server alive;
    // the server goes last.
    void TearDown() override {
        BackendTest::TearDown();
        server.reset();
    }

    // Quick play with a 1,000-gold stake, the opponent joins, the count-down takes the stake and
    // the game scene starts the match; the scene's round on return.
    PvPGameManager* PlayUntilStart(testsupport::PvPBot& bot) {
        PvPGameConfig config = PvPGameConfig::CreateGameConfig(2, 1000, BetType::Gold, "", PVPType::PvP1vs1, 3);
        config.roomFilters = {31};
        facade->QuickPlay(config);
        WaitScene::Instance()->LoadScene(scene_names::kRoomPVP2);
        auto* handler = PvPPhotonEventHandler::Instance();
        // This helper returns a value, so it cannot use the ASSERT macros, which return nothing.
        // Failed waits are recorded with EXPECT, and a round that never appears is reported to the
        // caller as null.
        EXPECT_TRUE(RunUntil([&] { return handler->client().InRoom(); }));
        EXPECT_TRUE(RunUntil([&] { return bot.Ready(); }));
        // The game has to be in its room already, otherwise the random join would have nothing to
        // find. The join properties come from the game's own config, so both sides ask for the
        // same kind of room.
        bot.client().JoinRandomRoom(PvPPhotonEventHandler::CreateRoomProps(*facade->Config(), 0), 2);
        EXPECT_TRUE(RunUntil([&] { return bot.client().InRoom(); }));
        botRecord.id = botRecord.name = bot.playerId();
        botRecord.cp = 600;
        botRecord.pvpPoint = 480;
        Send(bot, PvPSyncDataCode::RoomDataChange, PvPPlayerData::CreateData(botRecord));
        PvPGameManager* round = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            // The cast gives null while no game manager exists or while it is of another kind, so
            // the wait ends only on a PvP round.
            round = dynamic_cast<PvPGameManager*>(GameManager::Instance.get());
            return round != nullptr;
        }, 30.0)) << "the waiting room fills, counts down and loads the game scene";
        if (!round) return nullptr;
        // The opponent reports its scene as loaded before the start is awaited, since a scripted
        // player loads no scene that could report it.
        Send(bot, PvPSyncDataCode::LoadGamePlayCompleted, 1);
        EXPECT_TRUE(RunUntil([&] { return round->isGameStarted; }, 20.0));
        EXPECT_EQ(GoldInapp::gold, kStartGold - 1000) << "the stake is taken";
        return round;
    }
    // The code is merged into botTable and the whole table is sent, so entries from earlier calls
    // travel along with the new one. A test therefore changes one thing at a time and the rest of
    // the opponent's state stands.
    void Send(testsupport::PvPBot& bot, PvPSyncDataCode code, PropValue data = {}) {
        PvPPlayerEventHandler::ApplyCode(botTable, static_cast<int>(code), std::move(data));
        bot.client().SetPlayerProperties(botTable);
    }
    void BotPublishes(testsupport::PvPBot& bot) { Send(bot, PvPSyncDataCode::GameDataChange, PvPPlayerData::CreateData(botRecord)); }
    // Looks at the whole parent chain: a panel that is active itself but sits under an inactive
    // parent counts as hidden, and so does an empty reference.
    static bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

    std::unique_ptr<testsupport::VoidrushServer> server;
    PvPGameFlowHandler* facade = nullptr;
    // GoogleTest builds a new fixture object for each test, so the opponent's record and table
    // start fresh and carry nothing over from the test before.
    PvPPlayerData botRecord;
    PropTable botTable = PvPPlayerEventHandler::FreshCache();
};

TEST_F(MatchResult, AWonMatchPaysThePotMovesThePointsUpAndCountsTheWinOnce) {
    testsupport::PvPBot bot(*server, "pvpresult01");
    PvPGameManager* round = PlayUntilStart(bot);
    ASSERT_NE(round, nullptr);
    if (HasFatalFailure()) return;
    // Copied while the match is still running, so the later checks compare with what was at stake
    // and not with whatever the shared value holds after the result.
    const int winPoints = RoomManager::winPointEnd;
    ASSERT_GT(winPoints, 0) << "the waiting room worked out the points at stake";

    // The opponent falls behind and dies: the game, alive and ahead, wins.
    ASSERT_TRUE(RunUntil([&] {
        // The local player can still be missing from the cache, hence the null check. Wave 1 is
        // the least that puts the game ahead of an opponent held at wave 0.
        const auto* me = facade->PVPController()->LocalPlayer();
        return me && me->wave >= 1;
    }, 20.0));
    // The order tells a plausible story: first the opponent's low wave, then its defeat, then the
    // death itself. By the time the death is handled, the record it is judged against is already
    // known.
    botRecord.wave = 0;
    BotPublishes(bot);
    botRecord.isDefeat = true;
    BotPublishes(bot);
    Send(bot, PvPSyncDataCode::Death, PvPPlayerData::CreateData(botRecord));
    ASSERT_TRUE(RunUntil([&] { return round->state == GameManager::State::WinMulti; }, 20.0));
    EXPECT_EQ(GoldInapp::gold, kStartGold - 1000) << "nothing is paid before the result shows";
    EXPECT_FALSE(Shown(round->endPanelWin));

    ASSERT_TRUE(RunUntil([&] { return Shown(round->endPanelWin); }, 10.0)) << "the result opens two seconds on";
    // Worked through: the opponent's 1,000 plus the own 1,000, less 10 percent of the opponent's
    // 1,000, is 1,900. On top of the 4,000 left after the stake that makes 5,900, a net gain of
    // 900.
    ASSERT_TRUE(RunUntil([&] { return GoldInapp::gold == kStartGold - 1000 + 1900; }, 5.0))
        << "the pot and the own stake less a tenth of the pot; gold " << GoldInapp::gold;
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), kStartGold + 900) << "the purse is stored";
    EXPECT_EQ(Points(), kStartPoints + winPoints);
    EXPECT_EQ(Counter(K::WIN_MULTI2), 1);
    EXPECT_EQ(Counter(K::LOSE_MULTI2), 0);
    EXPECT_EQ(PvPGameManager::playerData.winPercent, 100);
    EXPECT_EQ(round->dialogWin->totalPoint->text(), std::to_string(kStartPoints + winPoints))
        << "the result dialog shows the points after the win";
    // The league goal of the achievements counts the league the settled points reach.
    const int league = PVPPointCalculator::GetLevelPvP(kStartPoints + winPoints);
    // Without this check the comparisons below could pass with 0 on both sides, which is also what
    // an untouched counter reads.
    EXPECT_GT(league, 0);
    EXPECT_EQ(AchivermentManager::getPVPRankLevel, league);
    EXPECT_EQ(AchivermentManager::DataPerform()[24], league);
    EXPECT_EQ(Counter(K::GET_PVP_RANK_LEVEL), league) << "and stores it with the other counters";

    // The result arriving again, or its routine started again, settles nothing more.
    facade->DispatchGameFlowEvent(PvPGameFlowEvent::WinGame);
    // A second settlement is tried by three routes: the flow event, the direct call and the
    // coroutine with no delay. Three seconds are then stepped, longer than the two-second wait, so
    // a late payment would show in the checks.
    round->ShowWinMulti();
    round->StartCoroutine(round->ShowVictoryPVP2Player(0.0f));
    StepSeconds(3.0f);
    EXPECT_EQ(GoldInapp::gold, kStartGold + 900);
    EXPECT_EQ(Points(), kStartPoints + winPoints);
    EXPECT_EQ(Counter(K::WIN_MULTI2), 1);
    EXPECT_EQ(round->matchResultsSettled, 1);
}

// The opponent's skill skin and super wing become hazards on the player's screen: the rockets
// of ship 3's skill fall into the match and a shield window opens for the enemies.
TEST_F(MatchResult, TheOpponentsSkillSkinAndSuperWingBecomeHazardsInTheMatch) {
    testsupport::PvPBot bot(*server, "pvpresult03");
    PvPGameManager* round = PlayUntilStart(bot);
    ASSERT_NE(round, nullptr);
    if (HasFatalFailure()) return;
    TrapManager* traps = round->trapManager.get();
    ASSERT_NE(traps, nullptr);
    EXPECT_TRUE(traps->isActiveAndEnabled()) << "the match wakes its hazard host";
    EXPECT_EQ(TrapManager::instance.get(), traps);
    // With no cycle of its own running, any hazard seen later must stem from the opponent's
    // record.
    EXPECT_EQ(traps->mode(), TrapManager::TrapMode::None) << "a match runs no trap cycle of its own";

    // Counts enemies by a part of their object name and skips inactive ones, so rockets that are
    // switched off do not keep the count above zero.
    const auto bombs = [] {
        int n = 0;
        for (Enemy* e : engine::FindObjectsOfType<Enemy>())
            if (e->gameObject()->activeInHierarchy() && e->gameObject()->name().find("EnemyBomb") != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(bombs(), 0);
    // Ship and skill are sent together with the wave in one record. The count was 0 just before,
    // so the rockets can be traced to this change.
    botRecord.ownedShip = 3;
    botRecord.shipSkill = 3;
    botRecord.wave = 1;
    BotPublishes(bot);
    ASSERT_TRUE(RunUntil([&] { return bombs() > 0; }, 15.0)) << "ship 3's skill drops a wave of rockets";
    // The rockets alone must not open the shield. This makes the later wait prove that the super
    // wing flag did it.
    EXPECT_FALSE(traps->isShield);

    botRecord.isSuperWingPVP = true;
    BotPublishes(bot);
    ASSERT_TRUE(RunUntil([&] { return traps->isShield; }, 10.0)) << "the super wing opens a shield window";
    // The hazards could appear and a start could still have failed along the way, so the log is
    // searched for both complaints.
    EXPECT_FALSE(log.Contains("couldn't be started"));
    EXPECT_FALSE(log.Contains("waits for an awake trap host"));
}

// The player's own super mode with super wing 6 flags the published record for half a second,
// long enough for the opponent to turn it into a shield window on its screen.
TEST_F(MatchResult, TheShipsSuperModeWithSuperWingSixIsFlaggedToTheOpponentForHalfASecond) {
    // Chosen before the match is loaded, so the ship that flies in it meets the setting from its
    // first frame.
    ItemManager::SetSuperWingUsing(6);
    testsupport::PvPBot bot(*server, "pvpresult04");
    PvPGameManager* round = PlayUntilStart(bot);
    ASSERT_NE(round, nullptr);
    if (HasFatalFailure()) return;
    Player* ship = engine::FindObjectOfType<Player>();
    ASSERT_NE(ship, nullptr);
    EXPECT_FALSE(PvPGameManager::playerData.isSuperWingPVP);
    ship->SuperPower();
    EXPECT_TRUE(PvPGameManager::playerData.isSuperWingPVP);
    EXPECT_NE(engine::FindObjectOfType<SuperWingPVPHandler>(), nullptr) << "the handler's host is made on first use";
    // The two steps straddle the half second: at 0.3 seconds the flag must still stand, at 0.7
    // seconds it must be gone.
    StepSeconds(0.3f);
    EXPECT_TRUE(PvPGameManager::playerData.isSuperWingPVP);
    StepSeconds(0.4f);
    EXPECT_FALSE(PvPGameManager::playerData.isSuperWingPVP) << "cleared half a second on";
}

TEST_F(MatchResult, ALostMatchKeepsTheStakeMovesThePointsDownAndCountsTheLoss) {
    testsupport::PvPBot bot(*server, "pvpresult02");
    // Three earlier wins make the rate tell something: with this loss it is 3 of 4, or 75 percent.
    // From an empty record a loss would just give 0.
    engine::Prefs::SetInt(K::WIN_MULTI2, 3);
    PvPGameManager* round = PlayUntilStart(bot);
    ASSERT_NE(round, nullptr);
    if (HasFatalFailure()) return;
    const int losePoints = RoomManager::losePointEnd;

    // The opponent is far ahead when the game's ship is lost.
    botRecord.wave = 9;
    botRecord.waveTime = 5;
    BotPublishes(bot);
    // The death is fired only once the game's own cache holds wave 9. Fired sooner, the result
    // could be judged on an older record of the opponent. Cache slots may be empty, so each is
    // tested first.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& p : facade->PVPController()->CachedPlayerDatas())
            if (p && p->id == bot.playerId() && p->wave == 9) return true;
        return false;
    }));
    // The ship's loss is reported straight to the flow, which spares the test from playing until
    // the ship is hit.
    facade->FireGameEvent(static_cast<int>(PvPSyncDataCode::Death));
    ASSERT_TRUE(RunUntil([&] { return round->state == GameManager::State::LoseMulti; }, 60.0));
    ASSERT_TRUE(RunUntil([&] { return Shown(round->endPanelLose); }, 10.0));
    // The extra second lets the settlement run its course, so an unwanted payout would have landed
    // before the purse is read.
    StepSeconds(1.0f);
    EXPECT_EQ(GoldInapp::gold, kStartGold - 1000) << "the loser's stake stays with the winner";
    EXPECT_EQ(Points(), std::max(0, kStartPoints - losePoints));
    EXPECT_EQ(Counter(K::LOSE_MULTI2), 1);
    EXPECT_EQ(Counter(K::WIN_MULTI2), 3);
    EXPECT_EQ(PvPGameManager::playerData.winPercent, 75) << "three wins and this loss";
    EXPECT_EQ(round->matchResultsSettled, 1);
}

// The round's result states without a room: the config and the room's points as the waiting
// room leaves them, then the result the flow would report.
class RoundResult : public backendtest::BackendTest {
protected:
    // Only the remote config is served here. No player identity, room or purse is prepared,
    // because the test puts those values in place by hand for each case.
    void SetUp() override {
        BackendTest::SetUp();
        scenes::RegisterGame();
        Localization::LocalizationManager::Instance();
        PvPPlayerEventHandler::Instance()->publish = nullptr;
        server.SetRemoteConfig({{"pvp_play_fee", "10"}});
        server.UseForRemoteConfig();
        FBRemoteConfigManager::Instance()->InitRemoteConfig(0, {});
        StepFrames(2);
    }
    static PvPGameFlowHandler* facade() { return PvPGameFlowHandler::Instance(); }
    static bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }
    testsupport::VoidrushServer server;
};

TEST_F(RoundResult, EachMatchKindPaysInItsCurrencyNeverLessThanNothingAndKeepsThePointsAtZeroOrMore) {
    struct Case {
        const char* what;
        int seats;
        bool win;
        int bet;
        BetType betType;
        int fee;
        int points, winPoints, losePoints;
        int x2;  // doubled-match credits held
        int gold, crystals, pointsAfter, x2After;
        const char* counter;
    };
    // A win pays the other seats' stakes plus the own one, less the fee percentage of the others'
    // stakes. Four seats at 1,000: 3,000 + 1,000 - 300 = 3,700. At 10 crystals: 30 + 10 - 3 = 37.
    // Two seats at 4 crystals: the 0.4 fee costs no whole crystal, so 8. A 300 percent fee would
    // take 9,000 from 4,000, and the payout stops at 0. Losses pay nothing, 5 points less 10 stop
    // at 0, and a doubled credit is used in the two-seat loss but kept in the four-seat one.
    const Case cases[] = {
        {"four players, gold win", 4, true, 1000, BetType::Gold, 10, 200, 30, 10, 0, 3700, 0, 230, 0, K::WIN_MULTI4},
        {"four players, crystal win", 4, true, 10, BetType::Crystal, 10, 200, 30, 10, 0, 0, 37, 230, 0, K::WIN_MULTI4},
        {"one against one, crystal win", 2, true, 4, BetType::Crystal, 10, 200, 30, 10, 0, 0, 8, 230, 0, K::WIN_MULTI2},
        {"a fee above the pot pays nothing", 4, true, 1000, BetType::Gold, 300, 200, 30, 10, 0, 0, 0, 230, 0, K::WIN_MULTI4},
        {"four players, loss, points floored", 4, false, 1000, BetType::Gold, 10, 5, 30, 10, 1, 0, 0, 0, 1, K::LOSE_MULTI4},
        {"one against one, loss uses one doubled credit", 2, false, 1000, BetType::Gold, 10, 5, 30, 10, 2, 0, 0, 0, 1,
         K::LOSE_MULTI2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetRemoteConfig({{"pvp_play_fee", std::to_string(c.fee)}});
        // Asks for the changed fee and waits until it is readable; until then the previous case's
        // fee could still be the one in force.
        FBRemoteConfigManager::Instance()->FetchAsync();
        ASSERT_TRUE(RunUntil([&] { return FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::pvp_play_fee) == c.fee; }));
        facade()->PVPController()->InitData(PvPGameConfig::CreateGameConfig(c.seats, c.bet, c.betType, "", PVPType::PvP1vs1, 3));
        RoomManager::winPointEnd = c.winPoints;
        RoomManager::losePointEnd = c.losePoints;
        DecodeData::Set(GAMESTATE::PVP_POINT, c.points);
        // The setter takes a change, not a total. To hold 2 credits when 1 is left from the case
        // before, it is passed 1.
        ItemManager::SetPVPMatchX2(c.x2 - ItemManager::GetPVPMatchX2());
        // The purse calls also work by difference, so taking off the current balance leaves
        // exactly zero. No stake is deducted in this test, so the balance afterwards is the payout
        // alone.
        GoldInapp::UpdateGold(-GoldInapp::gold, SpendGold::PvP);
        GoldInapp::UpdateCrystal(-GoldInapp::crystal, SpendCrystal::PvP);
        // Several cases share a counter and storage is not cleared between them, so the check is
        // for one more than before.
        const int counted = Counter(c.counter);

        // Loading the scene anew gives each case its own round, whose settled count starts at 0.
        // The config and points are set first, so the round finds them in place.
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(c.seats == 2 ? scene_names::kMultiPlayerGame : scene_names::k4PlayerGame));
        StepFrames(2);
        auto* round = dynamic_cast<PvPGameManager*>(GameManager::Instance.get());
        ASSERT_NE(round, nullptr);
        ASSERT_FALSE(round->checkDelay) << round->levelError;
        if (c.seats == 2) c.win ? round->ShowWinMulti() : round->ShowLoseMulti();
        else c.win ? round->ShowWin4Multi() : round->ShowLose4Multi();
        // 1.9 seconds stays just short of the two-second wait; the further 0.5 brings it to 2.4,
        // past it.
        StepSeconds(1.9f);
        EXPECT_EQ(round->matchResultsSettled, 0) << "the result waits two seconds";
        StepSeconds(0.5f);
        EXPECT_EQ(round->matchResultsSettled, 1);
        EXPECT_EQ(GoldInapp::gold, c.gold);
        EXPECT_EQ(GoldInapp::crystal, c.crystals);
        EXPECT_EQ(Points(), c.pointsAfter);
        EXPECT_EQ(ItemManager::GetPVPMatchX2(), c.x2After);
        EXPECT_EQ(Counter(c.counter), counted + 1);
        EXPECT_TRUE(Shown(c.win ? round->endPanelWin : round->endPanelLose));
        const std::string event = std::string(c.seats == 2 ? "PVP2" : "PVP4") + (c.win ? "_Win" : "_Lose");
        const auto& events = AnalysticManager::Instance()->events();
        // Searched from the newest event back, because earlier cases leave events of the same name
        // in the list.
        const auto logged = std::find_if(events.rbegin(), events.rend(), [&](const AnalyticsEvent& e) { return e.name == event; });
        ASSERT_NE(logged, events.rend()) << event;
        // The logged reward is the stake, not the payout: the first case reports 1000 although
        // 3,700 gold is paid.
        EXPECT_EQ(logged->parameters, (std::vector<std::pair<std::string, std::string>>{{"Reward", std::to_string(c.bet)}}));
    }
}

}  // namespace
