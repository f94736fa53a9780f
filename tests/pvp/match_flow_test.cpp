// A match through the flow facade against the real in-process server and a scripted opponent:
// quick play, the full room, the pre-match count-down and the stake, the load wait, the start,
// the rules that decide the winner, the end table every client applies, and the timers of the
// death count-down, the force-lose and the load time-out.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <map>
#include <memory>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "engine/input/Device.h"
#include "framework/StoredKeys.h"
#include "pvp/PVPTeamGameFlowHandler.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "round/PvPLevelGenerator.h"
#include "pvp/PvPMonoBehaviours.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/PvPPlayerEventHandler.h"
#include "scenes/GameRegistry.h"
#include "server/backend/WireCodec.h"
#include "../backend/BackendTestSupport.h"
#include "support/CaseName.h"
#include "support/PvPBot.h"
#include "support/VoidrushServer.h"

namespace {

using testsupport::PvPBot;
using Flow = PvPGameFlowEvent;

std::string Ev(Flow e) { return "flow:" + std::to_string(static_cast<int>(e)); }

PvPPlayerData Record(const std::string& id, int cp = 500) {
    PvPPlayerData d;
    d.id = id;
    d.name = id;
    d.cp = cp;
    return d;
}

// The waiting-room screen as the flow sees it: the local record, the level text, and every
// notice in order, each flow event with the game's own clock when it came.
class RoomScreen : public PvPRoomMonoBehaviour {
public:
    std::vector<std::string> seen;
    std::map<PvPGameFlowEvent, float> at;
    std::optional<PvPPlayerData> InitLocalPlayerData() override { return Record("PLAYERGAME", 700); }
    std::string CreateLevelData() override {
        PvPLevelGenerator::Instance().CreateLevelData(1);
        return PvPLevelGenerator::Instance().ToJsonString();
    }
    void OnGameFlowEvent(PvPGameFlowEvent e) override {
        seen.push_back(Ev(e));
        at.emplace(e, engine::Time::realtimeSinceStartup());
    }
    void OnReceivedSyncLevelDataEvent(const std::string&) override { seen.push_back("level"); }
    void OnSubOrAddBetEvent(int amount, BetType) override { seen.push_back("bet:" + std::to_string(amount)); }
    void OnDelayCountdownTick(int remaining) override { seen.push_back("tick:" + std::to_string(remaining)); }
};

// A component that is the match's game callback while it is enabled, answering every call with
// nothing.
class GameCallbackHost : public engine::Component, public IGameCallback {
public:
    void OnEnable() override { PvPGameFlowHandler::Instance()->SetGameCallback(this); }
    void OnDisable() override {
        if (auto* flow = PvPGameFlowHandler::Existing(); flow && flow->PVPController()->gameCallback == this) flow->SetGameCallback(nullptr);
    }

    std::optional<PvPPlayerData> InitLocalPlayerData() override { return std::nullopt; }
    bool IsLoseSoFarCompareWithLeader(const PvPPlayerData&, const PvPPlayerData&) override { return false; }
    bool IsValidOpponentWinResult(const PvPPlayerData&, const PvPPlayerData&) override { return true; }
    void OnCountDownTickEvent(const std::string&) override {}
    void OnCountDownEndMatchTickEvent(const std::string&) override {}
    void OnCountDownEndingMatchTickEvent(const std::string&) override {}
    bool IsFirstHigherSecondResult(const PvPPlayerData&, const PvPPlayerData&) override { return true; }
    void OnGameFlowEvent(PvPGameFlowEvent) override {}
    void OnSomePlayerDataChangeEvent(const PvPPlayerList&, DataIn, const std::vector<PvPPlayerData>&) override {}
    void OnSubOrAddBetEvent(int, BetType) override {}
    void OnChangeLeaderEvent(int) override {}
    void ShowMsgWaitOptPlaying(bool) override {}
    void ShowMsgWaitWhileCountdownResult(bool) override {}
    void OnReplayDelayCountdownTick(int) override {}
    void OnReplayRequest(int) override {}
    void OnLastOptHasLeaveRoom() override {}
};

// The game scene's manager: the round's ranking (more waves, then the longer wave time, then the
// shorter match time) and the far-behind rule of every-player-for-himself.
class GameScreen : public GameCallbackHost {
public:
    std::vector<std::string> seen;
    std::vector<std::string> countDown;
    std::optional<PvPPlayerData> InitLocalPlayerData() override { return Record("PLAYERGAME", 700); }
    bool IsFirstHigherSecondResult(const PvPPlayerData& a, const PvPPlayerData& b) override {
        if (a.wave != b.wave) return a.wave > b.wave;
        if (a.waveTime != b.waveTime) return a.waveTime > b.waveTime;
        return a.matchTime < b.matchTime;
    }
    bool team = false;
    bool IsLoseSoFarCompareWithLeader(const PvPPlayerData& p, const PvPPlayerData& leader) override {
        const bool behind = leader.wave - p.wave >= PvPConst::ABOVE_WAVE_TO_WIN;
        return team ? behind : behind && p.matchTime > 30.0f && leader.matchTime > 30.0f;
    }
    void OnGameFlowEvent(PvPGameFlowEvent e) override { seen.push_back(Ev(e)); }
    void OnSubOrAddBetEvent(int amount, BetType) override { seen.push_back("bet:" + std::to_string(amount)); }
    void OnCountDownTickEvent(const std::string& v) override { countDown.push_back(v); }
    void ShowMsgWaitWhileCountdownResult(bool on) override { seen.push_back(on ? "waitMsg:on" : "waitMsg:off"); }
    int Count(const std::string& s) const { return static_cast<int>(std::count(seen.begin(), seen.end(), s)); }
};

// The opponent's published table, kept by the protocol's own rules.
struct BotSide {
    PvPBot& bot;
    PvPPlayerData record;
    PropTable table = PvPPlayerEventHandler::FreshCache();
    void Send(PvPSyncDataCode code, PropValue data = {}) {
        PvPPlayerEventHandler::ApplyCode(table, static_cast<int>(code), std::move(data));
        bot.client().SetPlayerProperties(table);
    }
    void Publish() { Send(PvPSyncDataCode::GameDataChange, PvPPlayerData::CreateData(record)); }
    void Die() {
        record.isDefeat = true;
        Publish();
        Send(PvPSyncDataCode::Death, PvPPlayerData::CreateData(record));
    }
};

class MatchFlow : public backendtest::BackendTest {
protected:
    // A backend request from the bot's own install, with its own token.
    void StoreAsBot(PvPBot& bot, const VaskClientLib::Data::PvPUserHistory& row) {
        VaskClientLib::Message::Impl::StorePvPUserHistoryRequest request;
        request.record = row;
        httplib::Client http(server->url());
        const auto res = http.Post("/api1/as/pack", {{"Authorization", "Bearer " + bot.token()}}, server::backend::Write(request),
                                   "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    void SetUp() override {
        BackendTest::SetUp();
        server = std::make_unique<testsupport::VoidrushServer>();
        server->UseForGame();
        engine::Device::SetDeviceUniqueIdentifier("device-pvp-flow");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERGAME");
        PvPPlayerEventHandler::Instance()->publish = nullptr;
        facade = PvPGameFlowHandler::Instance();
        facade->SetPhotoEventCallback(PVPMode::PVPSingle);
        room = Make<RoomScreen>("room screen");
    }
    void TearDown() override {
        BackendTest::TearDown();
        server.reset();
    }

    // Quick play into an empty server (the game waits in its own room), the bots join, all
    // publish, the count-down runs and the game scene loads; the match has started on return.
    void PlayUntilStart(const std::vector<BotSide*>& sides, PVPType type = PVPType::PvP1vs1, bool botsLoad = true) {
        const int maxPlayer = static_cast<int>(sides.size()) + 1;
        PvPGameConfig config = PvPGameConfig::CreateGameConfig(maxPlayer, 100, BetType::Gold, "", type, 3);
        config.roomFilters = {31};
        facade->QuickPlay(config);
        ASSERT_EQ(room->seen, std::vector<std::string>{Ev(Flow::LoadingWaitingRoom)});
        // The waiting-room scene reports that it loaded.
        facade->FireGameEvent(static_cast<int>(PvPSyncDataCode::LoadRoomCompleted));
        auto* handler = PvPPhotonEventHandler::Instance();
        ASSERT_TRUE(RunUntil([&] { return handler->client().InRoom(); }));

        for (BotSide* side : sides) {
            side->bot.client().JoinRandomRoom(PvPPhotonEventHandler::CreateRoomProps(config, 0), maxPlayer);
            ASSERT_TRUE(RunUntil([&] { return side->bot.client().InRoom(); }));
            side->Send(PvPSyncDataCode::RoomDataChange, PvPPlayerData::CreateData(side->record));
        }
        const std::string levelFromGame = "event:1:" + std::to_string(handler->client().localActor());
        for (BotSide* side : sides)
            ASSERT_TRUE(RunUntil([&] { return side->bot.Saw(levelFromGame); })) << "the master sends the waves once the room is full";
        ASSERT_TRUE(RunUntil([&] { return Saw(room->seen, Ev(Flow::StartLoadingGameScene)); }, 60.0));
        // Both moments on the game's own clock: the frames a busy machine spends carrying the
        // waves to the bot do not shorten the count.
        ASSERT_TRUE(room->at.count(Flow::AllPlayerJoinedRoomDone)) << "the room filled";
        loadingAfterFill = room->at[Flow::StartLoadingGameScene] - room->at[Flow::AllPlayerJoinedRoomDone];

        // The game scene loads; its manager is now the game callback.
        game = Make<GameScreen>("game scene");
        game->team = IsTwoVersusTwo(type);
        facade->FireGameEvent(static_cast<int>(PvPSyncDataCode::LoadGamePlayCompleted));
        if (botsLoad) {
            for (BotSide* side : sides) side->Send(PvPSyncDataCode::LoadGamePlayCompleted, 1);
            ASSERT_TRUE(RunUntil([&] { return game->Count(Ev(Flow::StartGame)) == 1; }));
        }
    }
    void PlayUntilStart(BotSide& side, bool botLoads = true) { PlayUntilStart({&side}, PVPType::PvP1vs1, botLoads); }
    void PublishLocal(int wave) {
        PvPPlayerData me = *facade->PVPController()->LocalPlayer();
        me.wave = wave;
        facade->FireGameEvent(static_cast<int>(PvPSyncDataCode::GameDataChange), me);
    }
    bool LocalSees(const std::string& id, int wave) {
        for (const auto& p : facade->PVPController()->CachedPlayerDatas())
            if (p && p->id == id && p->wave == wave) return true;
        return false;
    }
    static bool Saw(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
    std::unique_ptr<PvPBot> Bot(const std::string& id) {
        auto bot = std::make_unique<PvPBot>(*server, id);
        EXPECT_TRUE(RunUntil([&] { return bot->Ready(); }));
        return bot;
    }
    // Whether the bot received an end table naming `winner` first.
    static bool BotSawTableFor(PvPBot& bot, const std::string& winner) {
        for (const auto& p : bot.client().players()) {
            const PropTable* am = p.props.Table(PvPConst::KEY_END_GAME_SYNC_DATA);
            const PropTable* win = am ? am->Table("win1") : nullptr;
            if (win && win->Text(PvPConst::ID_KEY) == winner) return true;
        }
        return false;
    }

    std::unique_ptr<testsupport::VoidrushServer> server;
    PvPGameFlowHandler* facade = nullptr;
    RoomScreen* room = nullptr;
    GameScreen* game = nullptr;
    float loadingAfterFill = 0.0f;
};

TEST_F(MatchFlow, QuickPlayFillsTheRoomCountsDownTakesTheStakeAndTheLastOneAliveWins) {
    auto bot = Bot("pvpflow0001");
    BotSide side{*bot, Record("pvpflow0001", 600)};
    PlayUntilStart(side);
    if (HasFatalFailure()) return;
    // The visible count ends on the second the game scene starts loading; only the order of each
    // kind is fixed.
    std::vector<std::string> ticks, rest;
    for (const auto& s : room->seen) (s.rfind("tick:", 0) == 0 ? ticks : rest).push_back(s);
    EXPECT_EQ(ticks, (std::vector<std::string>{"tick:3", "tick:2", "tick:1", "tick:0"}));
    EXPECT_EQ(rest, (std::vector<std::string>{Ev(Flow::LoadingWaitingRoom), Ev(Flow::AllPlayerJoinedRoomDone),
                                              Ev(Flow::StartLoadingGameScene), "bet:-100", Ev(Flow::StartGame)}));
    EXPECT_NEAR(loadingAfterFill, 4.0f, 0.05f) << "the scene loads 1 + 3 seconds after the room filled";
    EXPECT_NE(facade->PVPController()->privateKey, 0) << "the match is known by the key the master drew";
    EXPECT_EQ(bot->client().roomProperties().Int("a2"), facade->PVPController()->privateKey) << "the opponent reads the same key";

    PublishLocal(3);
    side.record.wave = 2;
    side.Publish();
    ASSERT_TRUE(RunUntil([&] { return LocalSees("pvpflow0001", 2) && LocalSees("PLAYERGAME", 3); }));
    side.Die();
    // The game is the only one alive and ahead: it claims the win, and both ends take it from
    // the table the server relayed.
    ASSERT_TRUE(RunUntil([&] { return game->Count(Ev(Flow::WinGame)) == 1; }));
    ASSERT_TRUE(RunUntil([&] { return BotSawTableFor(*bot, "PLAYERGAME"); }));
    EXPECT_EQ(game->Count(Ev(Flow::LoseGame)), 0);
    EXPECT_TRUE(facade->PVPController()->isMatchEnded);
    EXPECT_GE(facade->TotalMatchTime(), 0);

    // Both keep the match in their history with the same result: the game through its own
    // request, the opponent as its game would.
    auto* registry = PeyroRequestBehaviour::Ready();
    const VaskClientLib::Data::PvPUserHistory mine = PvPGameManager::UserPvPHistory(true);
    EXPECT_EQ(mine.pvpId, std::to_string(facade->PVPController()->privateKey));
    EXPECT_EQ(mine.opIds, std::vector<std::string>{"pvpflow0001"});
    registry->mPushUserPvPHistory->Request(mine);
    VaskClientLib::Data::PvPUserHistory theirs;
    theirs.id = bot->playerId();
    theirs.pvpId = mine.pvpId;
    theirs.win = false;
    theirs.opIds = theirs.opNames = {"PLAYERGAME"};
    StoreAsBot(*bot, theirs);
    Settle();
    std::map<std::string, std::vector<VaskClientLib::Data::PvPUserHistory>> rows;
    for (const std::string& id : {std::string("PLAYERGAME"), bot->playerId()}) {
        bool answered = false;
        registry->mReadUserPvPHistory->Request(
            id,
            [&](const auto& records) {
                rows[id] = records;
                answered = true;
            },
            [&](const std::string& error) {
                ADD_FAILURE() << error;
                answered = true;
            });
        ASSERT_TRUE(RunUntil([&] { return answered; }));
    }
    ASSERT_EQ(rows["PLAYERGAME"].size(), 1u);
    ASSERT_EQ(rows[bot->playerId()].size(), 1u);
    EXPECT_EQ(rows["PLAYERGAME"][0].pvpId, rows[bot->playerId()][0].pvpId);
    EXPECT_TRUE(rows["PLAYERGAME"][0].win);
    EXPECT_FALSE(rows[bot->playerId()][0].win);
}

TEST_F(MatchFlow, ADeadLeaderCountsDownFortyFiveSecondsThenClaimsTheWin) {
    auto bot = Bot("pvpflow0002");
    BotSide side{*bot, Record("pvpflow0002", 600)};
    PlayUntilStart(side);
    if (HasFatalFailure()) return;
    PublishLocal(5);
    side.record.wave = 3;
    side.Publish();
    ASSERT_TRUE(RunUntil([&] { return LocalSees("pvpflow0002", 3) && LocalSees("PLAYERGAME", 5); }));

    facade->FireGameEvent(static_cast<int>(PvPSyncDataCode::Death));
    ASSERT_TRUE(RunUntil([&] { return !game->countDown.empty(); }));
    const float started = engine::Time::realtimeSinceStartup();
    EXPECT_EQ(game->Count("waitMsg:on"), 1);
    ASSERT_TRUE(RunUntil([&] { return game->Count(Ev(Flow::WinGame)) == 1; }, 30.0));
    const float took = engine::Time::realtimeSinceStartup() - started;
    EXPECT_NEAR(took, 46.0f, 0.5f) << "ticks 45 down to 0 a second apart, the finish a second after 0";
    std::vector<std::string> ticks;
    for (int v = 45; v >= 0; --v) ticks.push_back(std::to_string(v));
    ticks.push_back("");
    EXPECT_EQ(std::vector<std::string>(game->countDown.begin(), game->countDown.begin() + 47), ticks);
    EXPECT_TRUE(RunUntil([&] { return BotSawTableFor(*bot, "PLAYERGAME"); }));
}

TEST_F(MatchFlow, AClaimNoRuleOfTheMatchAllowsIsRefusedByTheRoomsAndTheGameSaysSo) {
    scenes::RegisterGame();  // the game's popups, the message popup among them
    auto bot = Bot("pvpflow0009");
    BotSide side{*bot, Record("pvpflow0009", 600)};
    PlayUntilStart(side);
    if (HasFatalFailure()) return;
    PublishLocal(5);
    side.record.wave = 3;
    side.Publish();
    ASSERT_TRUE(RunUntil([&] { return LocalSees("pvpflow0009", 3) && LocalSees("PLAYERGAME", 5); }));

    // The game reports the last wave cleared on wave 5 of 48: its table claims a win the match
    // does not give, so the rooms pass it to nobody and tell the game why.
    facade->FireGameEvent(static_cast<int>(PvPSyncDataCode::WinOnReachTargetFirst));
    const auto refused = [] { return Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_pvp_result_refused"); };
    ASSERT_TRUE(RunUntil([&] { return DialogConfirm::Current() && DialogConfirm::Current()->textContent->text() == refused(); }))
        << (DialogConfirm::Current() ? "shown: " + DialogConfirm::Current()->textContent->text() : std::string("no popup"));
    StepFrames(30);
    EXPECT_FALSE(BotSawTableFor(*bot, "PLAYERGAME"));
    DialogConfirm::Current()->OnClickOk();
    StepFrames(30);
}

TEST_F(MatchFlow, AnOvertakenTriggerLosesAndTakesTheOpponentsTable) {
    auto bot = Bot("pvpflow0003");
    BotSide side{*bot, Record("pvpflow0003", 600)};
    PlayUntilStart(side);
    if (HasFatalFailure()) return;
    PublishLocal(5);
    side.record.wave = 3;
    side.Publish();
    ASSERT_TRUE(RunUntil([&] { return LocalSees("pvpflow0003", 3); }));
    facade->FireGameEvent(static_cast<int>(PvPSyncDataCode::Death));
    ASSERT_TRUE(RunUntil([&] { return !game->countDown.empty(); }));

    // The opponent passes the dead leader during the count-down.
    side.record.wave = 6;
    side.Publish();
    ASSERT_TRUE(RunUntil([&] { return game->Count(Ev(Flow::LoseGame)) == 1; }));
    EXPECT_FALSE(facade->PVPController()->DeathCountDownRunning());
    // The opponent, the only one alive and ahead, sends the table; the game applies it once.
    PropTable table;
    PvPPlayerData mine = *facade->PVPController()->LocalPlayer();
    table.Set("win1", PvPPlayerData::CreateData(side.record));
    table.Set("lose1", PvPPlayerData::CreateData(mine));
    side.Send(PvPSyncDataCode::EndGamePlayersData, std::move(table));
    ASSERT_TRUE(RunUntil([&] { return facade->PVPController()->syncEndgameWithWinPlayerData; }));
    Settle();
    StepFrames(60);
    EXPECT_EQ(game->Count(Ev(Flow::LoseGame)), 1);
    EXPECT_EQ(game->Count(Ev(Flow::WinGame)), 0);
}

TEST_F(MatchFlow, FarBehindLosesTwoSecondsLaterAndAMissingLoadReturnsTheStake) {
    {
        auto bot = Bot("pvpflow0004");
        BotSide side{*bot, Record("pvpflow0004", 600)};
        PlayUntilStart(side);
        if (HasFatalFailure()) return;
        // Both past 30 seconds, the opponent 7 waves ahead.
        ASSERT_TRUE(RunUntil([&] { return facade->PVPController()->MatchTime() > 31.0f; }, 30.0));
        side.record.wave = 8;
        side.record.matchTime = 31.0f;
        side.Publish();
        ASSERT_TRUE(RunUntil([&] { return LocalSees("pvpflow0004", 8); }));
        PublishLocal(1);
        ASSERT_TRUE(RunUntil([&] { return LocalSees("PLAYERGAME", 1); }));
        const float seen = engine::Time::realtimeSinceStartup();
        ASSERT_TRUE(RunUntil([&] { return game->Count(Ev(Flow::LoseGame)) == 1; }));
        EXPECT_NEAR(engine::Time::realtimeSinceStartup() - seen, 2.0f, 0.2f);
        EXPECT_TRUE(facade->PVPController()->LocalPlayer()->isDefeat);
        facade->LeaveRoom(nullptr);
        ASSERT_TRUE(RunUntil([&] { return !PvPPhotonEventHandler::Instance()->client().InRoom(); }));
    }
    // A second match whose opponent never loads the game scene: after 15 seconds the stake goes back.
    game->gameObject()->SetActive(false);
    room->seen.clear();
    auto bot = Bot("pvpflow0005");
    BotSide side{*bot, Record("pvpflow0005", 600)};
    PlayUntilStart(side, /*botLoads=*/false);
    if (HasFatalFailure()) return;
    const float loaded = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return game->Count(Ev(Flow::WaitOptLoadingTimeOut)) == 1; }, 30.0));
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - loaded, 15.0f, 0.2f);
    EXPECT_EQ(game->Count("bet:100"), 1);
    EXPECT_EQ(game->Count(Ev(Flow::StartGame)), 0);
}

TEST_F(MatchFlow, TwoAgainstTwoFormsSidesByPowerAndTheLeadingSideWinsWhenTheOthersAreOut) {
    facade->SetPhotoEventCallback(PVPMode::PVPTeam);
    auto strong = Bot("pvpteam0900"), middle = Bot("pvpteam0500"), weak = Bot("pvpteam0300");
    BotSide s900{*strong, Record("pvpteam0900", 900)}, s500{*middle, Record("pvpteam0500", 500)}, s300{*weak, Record("pvpteam0300", 300)};
    PlayUntilStart({&s900, &s500, &s300}, PVPType::PvP2vs2);
    if (HasFatalFailure()) return;
    // 900 and 300 against 700 (the game) and 500; the teammate sits in slot 1.
    const auto& list = facade->PVPController()->CachedPlayerDatas();
    ASSERT_EQ(list.size(), 4u);
    ASSERT_TRUE(list[1].has_value());
    EXPECT_EQ(list[1]->id, "pvpteam0500");
    for (const auto& p : list) {
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->teamId, p->cp == 900 || p->cp == 300 ? 2 : 1) << p->id;
    }
    // Every client publishes the sides it computed.
    s900.record.teamId = s300.record.teamId = 2;
    s500.record.teamId = 1;
    // Never six waves apart on the way (that would end the match at once).
    s900.record.wave = 3;
    s900.Publish();
    s300.record.wave = 2;
    s300.Publish();
    ASSERT_TRUE(RunUntil([&] { return LocalSees("pvpteam0300", 2) && LocalSees("pvpteam0900", 3); }));
    PublishLocal(5);
    s500.record.wave = 4;
    s500.Publish();
    ASSERT_TRUE(RunUntil([&] { return LocalSees("pvpteam0500", 4) && LocalSees("PLAYERGAME", 5); }));
    auto* team = static_cast<PVPTeamGameFlowHandler*>(facade->PVPController());
    EXPECT_EQ(team->GetMyTeamAWave(), 9);
    EXPECT_EQ(team->GetTeamOptWave(), 5);
    EXPECT_EQ(team->GetLeaderTeamIndex(), 0);

    // The trailing side dies while the leading side plays: the leading side claims the win.
    s900.Die();
    s300.Die();
    ASSERT_TRUE(RunUntil([&] { return game->Count(Ev(Flow::WinGame)) == 1; }));
    for (PvPBot* bot : {strong.get(), middle.get(), weak.get()}) EXPECT_TRUE(RunUntil([&] { return BotSawTableFor(*bot, "PLAYERGAME"); }));
}

// The game joins a room whose master is the opponent. The master closes the room under the key it
// drew as soon as the room is full, while the game marks the room as not playing on joining;
// either write may reach the room first. Both players must start the match under the drawn key,
// never under the room filter the game found the room by.
struct KeyOrdering {
    const char* name;
    bool keyFirst;  // the master's key reaches the room before the game's mark
};

class MatchKey : public MatchFlow, public ::testing::WithParamInterface<KeyOrdering> {};

TEST_P(MatchKey, TheJoinerStartsUnderTheKeyTheMasterDrew) {
    constexpr int kFilter = 31;
    constexpr int kDrawnKey = 48213377;
    auto bot = Bot("pvpkey0001");
    BotSide side{*bot, Record("pvpkey0001", 600)};
    PvPGameConfig config = PvPGameConfig::CreateGameConfig(2, 100, BetType::Gold, "", PVPType::PvP1vs1, 3);
    config.roomFilters = {kFilter};
    bot->client().CreateRoom("", 2, PvPConst::PLAYER_DISCONNECT_TIMEOUT, {"a2"}, PvPPhotonEventHandler::CreateRoomProps(config, 0));
    ASSERT_TRUE(RunUntil([&] { return bot->client().InRoom(); }));
    side.Send(PvPSyncDataCode::RoomDataChange, PvPPlayerData::CreateData(side.record));

    facade->QuickPlay(config);
    facade->FireGameEvent(static_cast<int>(PvPSyncDataCode::LoadRoomCompleted));
    auto* handler = PvPPhotonEventHandler::Instance();
    // Frames run until the game has asked to join, and no further: the room's answer waits
    // unread on the game's socket while the master acts.
    ASSERT_TRUE(RunUntil([&] { return handler->randomJoinAttempts == 1; }));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return bot->client().players().size() == 2; }));
    auto roomWrites = [&] { return std::count(bot->notices.begin(), bot->notices.end(), "room"); };
    if (!GetParam().keyFirst) {
        // The game reads that it joined and marks the room; the mark reaches the room first.
        const auto before = roomWrites();
        ASSERT_TRUE(RunUntil([&] { return handler->client().InRoom() && roomWrites() > before; }));
    }
    // The master's duties once its room is full, as a master client carries them out.
    ASSERT_TRUE(bot->client().IsMasterClient());
    PropTable key;
    key.Set("a2", kDrawnKey);
    const auto before = roomWrites();
    bot->client().SetRoomProperties(key, false);
    PvPLevelGenerator::Instance().CreateLevelData(1);
    bot->client().RaiseEvent(1, PvPLevelGenerator::Instance().ToJsonString());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return roomWrites() > before; })) << "the room took the key";

    ASSERT_TRUE(RunUntil([&] { return Saw(room->seen, Ev(Flow::StartLoadingGameScene)); }, 20.0));
    EXPECT_TRUE(Saw(room->seen, "level")) << "the game took the master's waves";
    game = Make<GameScreen>("game scene");
    facade->FireGameEvent(static_cast<int>(PvPSyncDataCode::LoadGamePlayCompleted));
    side.Send(PvPSyncDataCode::LoadGamePlayCompleted, 1);
    ASSERT_TRUE(RunUntil([&] { return game->Count(Ev(Flow::StartGame)) == 1; }));

    EXPECT_EQ(facade->PVPController()->privateKey, kDrawnKey) << "the game started under the master's key";
    EXPECT_EQ(handler->GetPrivateKey(2), kDrawnKey);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return bot->client().roomProperties().Int("k") == 1; })) << "the game marked the room as playing";
    EXPECT_EQ(bot->client().roomProperties().Int("a2"), kDrawnKey) << "the master reads the same key";
    EXPECT_FALSE(bot->client().roomOpen());
    EXPECT_EQ(PvPGameManager::UserPvPHistory(true).pvpId, std::to_string(kDrawnKey));
}

INSTANTIATE_TEST_SUITE_P(EitherWriteFirst, MatchKey,
                         ::testing::Values(KeyOrdering{"TheMastersKeyFirst", true}, KeyOrdering{"TheJoinersMarkFirst", false}),
                         testsupport::CaseName());

class MatchFlowFacade : public testsupport::EngineTest {};

TEST_F(MatchFlowFacade, ForwardsToTheModesControllerAndScreensAreCallbacksWhileEnabled) {
    auto* facade = PvPGameFlowHandler::Instance();
    ASSERT_EQ(facade->PVPController(), facade->PVPSingleGameFlowHandler) << "before a lobby selects a mode";
    EXPECT_EQ(facade->PVPSingleGameFlowHandler->gameObject(), facade->PVPTeamGameFlowHandler->gameObject());
    EXPECT_EQ(PvPPlayerEventHandler::Instance()->eventInterface, facade->PVPTeamGameFlowHandler) << "the controller added last listens";
    facade->SetPhotoEventCallback(PVPMode::PVPTeam);
    EXPECT_EQ(facade->PVPController(), facade->PVPTeamGameFlowHandler);
    EXPECT_EQ(PvPPlayerEventHandler::Instance()->eventInterface, facade->PVPTeamGameFlowHandler);
    facade->SetPhotoEventCallback(PVPMode::PVPSingle);
    EXPECT_EQ(PvPPlayerEventHandler::Instance()->eventInterface, facade->PVPSingleGameFlowHandler);

    // Every call to a callback that is not set is skipped.
    facade->DispatchGameFlowEvent(Flow::Disconnected);
    auto* host = engine::GameObject::Create("scene");
    auto* room = host->AddComponent<RoomScreen>();
    auto* game = host->AddComponent<GameScreen>();
    EXPECT_EQ(facade->PVPTeamGameFlowHandler->roomCallback, room);
    EXPECT_EQ(facade->PVPSingleGameFlowHandler->gameCallback, game);
    // A result is told once however often it is dispatched, the room screen first.
    facade->DispatchGameFlowEvent(Flow::WinGame);
    facade->DispatchGameFlowEvent(Flow::WinGame);
    EXPECT_EQ(game->Count(Ev(Flow::WinGame)), 1);
    EXPECT_EQ(room->seen, std::vector<std::string>{Ev(Flow::WinGame)});
    // A rematch asked for before the match ended is ignored.
    facade->PVPController()->isMatchEnded = false;
    facade->Replay();
    EXPECT_FALSE(facade->PVPController()->IsReplayWating());

    host->SetActive(false);
    EXPECT_EQ(facade->PVPSingleGameFlowHandler->roomCallback, nullptr);
    EXPECT_EQ(facade->PVPTeamGameFlowHandler->gameCallback, nullptr);
}

}  // namespace
