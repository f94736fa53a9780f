// The survival arena against the real server: the join cost by matches played, the home panel's
// checks, a room from the join to the last one standing with the game and a scripted second
// player, a deadline missed in the match, the range and opening-hours answers, the room's own
// messages refused to a player who is not in it, and the pick-ups of each wave.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../server/ClanPeer.h"
#include "GameWithServer.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/GameContext.h"
#include "framework/time/CountDownClock.h"
#include "framework/time/NetworkReachability.h"
#include "profile/CurrencyReasons.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "pvp/SurvivalRoomManager.h"
#include "pvp/UIMultiplayer.h"
#include "pvp/survival/SurvivalGame.h"
#include "pvp/survival/SurvivalHomeManager.h"
#include "pvp/survival/SurvivalJoinCost.h"
#include "pvp/survival/SurvivalKeys.h"
#include "pvp/survival/SurvivalRequests.h"
#include "pvp/survival/SurvivalTime.h"
#include "round/LevelManager.h"
#include "player/Player.h"
#include "server/rooms/SurvivalReferee.h"
#include "support/UiDriver.h"

namespace {

using namespace Clan;
using servertest::ClanPeer;

// Plays the arena as the game's own screens and, where a test needs one, a scripted peer, both
// talking to the same server. The helpers build on one another: OpenHome brings up the panel,
// JoinFromHome goes on to the waiting room, and WaitForStart ticks until the room has started.
// Tick moves the server's clock and the game by the same five seconds, so silence and time-outs
// pass without real waiting. Balances, stored keys, the active scene and the game state are
// global, so the checks in a test depend on the steps before them.
class Survival : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-survival", "SURVIVALME");
        engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
        // The amounts are changes to the balance, not new balances. A test that needs an exact
        // balance has to subtract the present one first, as the funds test does.
        GoldInapp::UpdateGold(50000, CollectGold::PVPReward);
        GoldInapp::UpdateCrystal(20, CollectCrystal::PVPReward);
    }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
    // Takes the player's own way, by the button in the hub scene, with two frames after the load
    // and after the click for them to take effect. The gtest ASSERT macros work only in functions
    // that return void, so the failures here do not stop the test and the caller has to check the
    // result for null.
    SurvivalHomeManager* OpenHome() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kEndLessChose));
        StepFrames(2);
        engine::GameObject* hub = engine::GameObject::Find("EndLessChose");
        EXPECT_TRUE(testsupport::Click(testsupport::FindButton(hub, "btnSurvival")));
        StepFrames(2);
        return SurvivalHomeManager::Current();
    }
    // Joins through the home panel and waits for the waiting room.
    SurvivalRoomManager* JoinFromHome() {
        SurvivalHomeManager* home = OpenHome();
        EXPECT_NE(home, nullptr);
        // A failed EXPECT does not end the function, so a missing panel has to be answered by an
        // explicit return before it is used.
        if (!home) return nullptr;
        EXPECT_TRUE(testsupport::Click(home->joinButton.get()));
        EXPECT_TRUE(testsupport::Click(home->joinButton.get()));  // a second click while joining sends nothing
        // Waits for both the scene's name and its manager, because the callers use the returned
        // manager at once.
        EXPECT_TRUE(RunUntil([] { return Scene() == scene_names::kSurvivalRoom && SurvivalRoomManager::Existing(); }));
        Settle();
        return SurvivalRoomManager::Existing();
    }
    // Sends one report in the peer's name. The id in it is the same for whichever ClanPeer sends
    // it, so two peers differ by their connection and not by this text.
    PushDataPvPSurvivalResponse PeerPush(ClanPeer& peer, const std::string& room, int wave, bool dead = false) {
        PushDataPvPSurvivalRequest request;
        request.data = PvPSurvivalUser{"peer-survival", "Peer", wave, dead};
        request.roomId = room;
        return peer.Send<PushDataPvPSurvivalResponse>(request);
    }
    // The range decides which rooms can be found, so a peer meets the game's player only when it
    // asks for the same range.
    JoinPvPSurvivalResponse PeerJoin(ClanPeer& peer, int range) {
        JoinPvPSurvivalRequest request;
        request.id = "peer-survival";
        request.name = "Peer";
        request.rangeId = range;
        return peer.Send<JoinPvPSurvivalResponse>(request);
    }
    // Five seconds pass on the server and in the game (one report each); the peer reports too
    // unless it has gone quiet.
    void Tick(ClanPeer* peer, const std::string& room, int peerWave = 1) {
        // The clock moves before the reports go out, so that they arrive at the new time. A null
        // peer sends nothing, which is how a test lets it fall silent.
        server->AdvanceClock(5);
        if (peer) PeerPush(*peer, room, peerWave);
        StepSeconds(5.0f);
        Settle();
    }
    // Waits in the room, both reporting, until the server starts it and the game begins counting.
    void WaitForStart(SurvivalRoomManager* room, ClanPeer& peer) {
        // Ten ticks make 50 seconds at most, more than the 30 seconds the waiting room shows as
        // its estimate. Running out of ticks is not reported here, so the caller asserts
        // isStartGame itself.
        for (int i = 0; i < 10 && !room->isStartGame; ++i) Tick(&peer, room->roomId);
    }
};

TEST_F(Survival, TheJoinCostFollowsTheMatchesPlayed) {
    struct Case {
        int played;
        int amount;
        BetType type;
    };
    // Up to two matches played the next one is free, after three it costs 10000 gold, and from
    // four on it costs the matches played less 3 in crystals: after 20 matches, 17 crystals.
    const Case cases[] = {{0, 0, BetType::Gold},     {1, 0, BetType::Gold},     {2, 0, BetType::Gold},     {3, 10000, BetType::Gold},
                          {4, 1, BetType::Crystal},  {5, 2, BetType::Crystal},  {6, 3, BetType::Crystal},  {20, 17, BetType::Crystal}};
    SurvivalHomeManager* home = OpenHome();
    ASSERT_NE(home, nullptr);
    for (const Case& c : cases) {
        // The count is stored before the cost is built and before the panel is refreshed, so both
        // work from the same number.
        engine::Prefs::SetInt(survival::kMatchCountKey, c.played);
        const SurvivalJoinCost cost;
        EXPECT_EQ(cost.GetBetAmount(), c.amount) << c.played;
        EXPECT_EQ(cost.GetBetType(), c.type) << c.played;
        home->UpdateJoinCost();
        EXPECT_EQ(home->joinButtonText->text(), std::to_string(c.amount)) << c.played;
        // A free match has the type Gold with the amount 0, so the button then reads "0" and the
        // crystal icon stays hidden.
        EXPECT_EQ(home->crystalIcon->activeSelf(), c.type == BetType::Crystal) << c.played;
    }
    // The last case left 20 in the stored count, so one increase has to give 21.
    SurvivalJoinCost cost;
    cost.IncreaseMatchCount();
    EXPECT_EQ(engine::Prefs::GetInt(survival::kMatchCountKey, 0), 21);
}

TEST_F(Survival, JoiningChecksTheConnectionAndTheFundsFirst) {
    SurvivalHomeManager* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // Reachability is global, so it is switched back below before the funds are tried. Otherwise
    // the second click would stop at the connection again and say nothing about the funds.
    NetworkReachability::SetReachable(false);
    ASSERT_TRUE(testsupport::Click(home->joinButton.get()));
    EXPECT_FALSE(home->clickJoin) << "offline: nothing is sent";
    NetworkReachability::SetReachable(true);

    engine::Prefs::SetInt(survival::kMatchCountKey, 7);  // 4 crystals
    // Cancels whatever balance there is and leaves 3 crystals, one short of the price, which is
    // the closest a refusal can come.
    GoldInapp::UpdateCrystal(-GoldInapp::crystal + 3, SpendCrystal::PvP);
    ASSERT_TRUE(testsupport::Click(home->joinButton.get()));
    EXPECT_FALSE(home->clickJoin);
    ASSERT_NE(DialogConfirm::Current(), nullptr);
    EXPECT_TRUE(DialogConfirm::Current()->IsShowed());
    DialogConfirm::Current()->OnClickOk();
    // Gives the dialog time to go away before the panel behind it is clicked.
    StepFrames(40);

    // The way out: the panel's close button.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->gameObject(), "btnClose")));
    StepFrames(40);
    // The panel may be gone or merely hidden; both count as closed.
    EXPECT_FALSE(SurvivalHomeManager::Current() && SurvivalHomeManager::Current()->IsShowed());
}

TEST_F(Survival, ARoomRunsFromTheJoinToTheLastOneStanding) {
    SurvivalRoomManager* room = JoinFromHome();
    ASSERT_NE(room, nullptr);
    // The room's id is also kept in the stored keys. It has to match the one the waiting room's
    // manager holds, since the later reports are compared by it.
    const std::string roomId = engine::Prefs::GetString(survival::kRoomIdKey, "");
    ASSERT_FALSE(roomId.empty());
    EXPECT_EQ(room->roomId, roomId);
    // The game's configured room size and the server's limit have to stay equal, so a change to
    // one needs the other.
    EXPECT_EQ(GameContext::Instance()->survivalGameConfig().maxUser, server::rooms::kSurvivalMaxUsers);
    EXPECT_EQ(room->uiSurvivalRoom->estimateTime->text(), "Estimate time: 00:00:30");

    // The second player finds the same room through the same range.
    ClanPeer peer(server->url(), "SURVPEER01");
    // The range request goes to a different endpoint from the join and the reports, so the peer
    // switches here and has to switch back before PeerJoin.
    peer.endpoint = "/api1/as/pack";
    PvPSurvivalTrafficRequest traffic;
    traffic.id = "peer-survival";
    const auto range = peer.Send<PvPSurvivalTrafficResponse>(traffic);
    ASSERT_EQ(range.status, 0);
    peer.endpoint = "/api1/krendle/pack";
    const auto joined = PeerJoin(peer, range.rangeId);
    ASSERT_EQ(joined.status, 0);
    ASSERT_EQ(joined.room->roomId, roomId);
    // One round of reports passes before the number of players on the screen is read.
    Tick(&peer, roomId);
    EXPECT_EQ(room->uiSurvivalRoom->joinedPlayer->text(), "2");

    // Noted before the start, so that the comparison below covers the charge for the match. With
    // no match played that charge is 0.
    const int gold = GoldInapp::gold;
    WaitForStart(room, peer);
    ASSERT_TRUE(room->isStartGame);
    EXPECT_EQ(engine::Prefs::GetInt(survival::kMatchCountKey, 0), 1) << "the match count moves once";
    EXPECT_EQ(GoldInapp::gold, gold) << "the first match is free";
    EXPECT_FALSE(room->leaveButton->gameObject()->activeSelf());
    EXPECT_TRUE(GameContext::Instance()->isRestrickBackSurvival);
    // Brings further answers about a room that has already started. The count must be tied to the
    // change into the started state, not to the state itself, or it would rise with each answer.
    Tick(&peer, roomId);
    EXPECT_EQ(engine::Prefs::GetInt(survival::kMatchCountKey, 0), 1) << "later answers take nothing more";
    // While the start count-down runs the back key does nothing.
    EventBackButton* back = engine::FindObjectOfType<EventBackButton>();
    ASSERT_NE(back, nullptr);
    back->HandlerClick();
    Settle();
    EXPECT_EQ(Scene(), scene_names::kSurvivalRoom);

    // The count-down reaches the begin time and the match opens.
    CountDownClock* clock = room->uiSurvivalRoom->countDownClock.get();
    ASSERT_NE(clock, nullptr);
    // The clock is handed a moment one second past the server's present, so the count-down need
    // not be waited out. The server counts in seconds and ToDate takes milliseconds: second 1000
    // becomes 1001000.
    clock->OnSyncTick(survival::ToDate(server->clockUnixSeconds() * 1000 + 1000));
    ASSERT_TRUE(RunUntil([] { return Scene() == scene_names::kSurvivalGame; }));
    EXPECT_FALSE(GameContext::Instance()->isRestrickBackSurvival);
    StepFrames(5);
    // The instance is held by its base type. The cast gives null if the scene came up with another
    // kind of round.
    auto* round = dynamic_cast<SurvivalGameManager*>(GameManager::Instance.get());
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->isSurvival);
    SurvivalManager* match = round->survivalManager.get();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->roomId, roomId);
    // The match has no room until a first answer has come, so the traffic is let through before
    // the optional is read.
    Settle();
    ASSERT_TRUE(match->room.has_value());
    EXPECT_EQ(match->room->alive, 2);
    EXPECT_EQ(match->uiSurvivalGame->alivePlayer->text(), "Alive <color=#FFED00FF>2</color>");

    // The peer goes quiet: once its silence passes the time-out the game is the last one alive
    // (the ship is kept from dying meanwhile, so that only the referee decides).
    ASSERT_TRUE(Player::Instance);
    Player::Instance->canDie = false;
    // Taken after the match has opened, so that the difference at the end holds only what was
    // gained from here on.
    const int goldBefore = GoldInapp::gold;
    // At most 20 seconds pass with the game alone reporting, and the loop ends as soon as the win
    // is there. The server's silence time-out has to fit into that span.
    for (int i = 0; i < 4 && GameManager::state != GameManager::State::WinSurvival; ++i) Tick(nullptr, roomId);
    EXPECT_EQ(GameManager::state, GameManager::State::WinSurvival);
    StepFrames(3);
    // Asks for at least the bonus, so other gold gained during the same seconds does not break the
    // check.
    EXPECT_GE(GoldInapp::gold - goldBefore, 10000) << "the victory bonus is paid";
    ASSERT_TRUE(round->uiWin);
    EXPECT_TRUE(round->uiWin->gameObject()->activeSelf());
    EXPECT_TRUE(testsupport::FindButton(round->uiWin->gameObject(), "BtnHome")) << "the end panel has its way home";
    // The loss that a late deadline might ask for changes nothing now.
    round->ShowLoseSurvival();
    EXPECT_EQ(GameManager::state, GameManager::State::WinSurvival);
}

TEST_F(Survival, AMissedDeadlineLosesAndReportsTheDeathOnce) {
    SurvivalRoomManager* room = JoinFromHome();
    ASSERT_NE(room, nullptr);
    const std::string roomId = room->roomId;
    ClanPeer peer(server->url(), "SURVPEER02");
    ASSERT_EQ(PeerJoin(peer, 1).room->roomId, roomId);
    WaitForStart(room, peer);
    ASSERT_TRUE(room->isStartGame);
    // Opens the match directly instead of feeding the count-down clock, which the test of the
    // whole room already goes through.
    room->StartGame();
    ASSERT_TRUE(RunUntil([] { return Scene() == scene_names::kSurvivalGame; }));
    StepFrames(5);
    Settle();
    auto* round = dynamic_cast<SurvivalGameManager*>(GameManager::Instance.get());
    ASSERT_NE(round, nullptr);
    SurvivalManager* match = round->survivalManager.get();
    // The steps below read the required wave from the room, so an answer must have arrived by now.
    ASSERT_TRUE(match && match->room);
    EXPECT_EQ(match->uiSurvivalGame->currentRestrictWave, server::rooms::kSurvivalFirstRestrictWave) << "the deadline's count-down runs";

    // Reaching the deadline on exactly the required wave is a loss; one wave more is not.
    LevelManager* waves = LevelManager::Existing();
    ASSERT_NE(waves, nullptr);
    // The surviving case comes first because a loss is final for the round. If the room requires
    // wave 5, a player at 6 goes on and one at 5 loses, so the wave has to be passed and not
    // merely reached.
    waves->coutWave = match->room->restrictWave + 1;
    match->OnNextWaveTimeout();
    EXPECT_NE(GameManager::state, GameManager::State::LoseSurvival);
    waves->coutWave = match->room->restrictWave;
    match->OnNextWaveTimeout();
    EXPECT_EQ(GameManager::state, GameManager::State::LoseSurvival);
    StepFrames(3);
    Settle();
    EXPECT_TRUE(round->uiLose->gameObject()->activeSelf());

    // The server counted the death: the peer is the last one alive and the room is over.
    const auto seen = PeerPush(peer, roomId, 2);
    ASSERT_EQ(seen.status, 0);
    EXPECT_EQ(seen.room->alive, 1);
    EXPECT_EQ(seen.room->roomStatus, RoomStatus::FINISHED);
    // The peer joined second, so finding it at the front shows that the dead player no longer
    // stands before it.
    EXPECT_EQ(seen.room->users->front().id, "peer-survival");
    // The death report is tried twice, with the time-out the request table gives a report.
    ASSERT_TRUE(match->mPushDataPvPSurvivalBehaviour);
    EXPECT_EQ(match->mPushDataPvPSurvivalBehaviour->tryRequestMax, 2);
    EXPECT_EQ(match->mPushDataPvPSurvivalBehaviour->timeout, Clan::ClanRequestRow(ClanRequestType::PUSH_DATA_PVP_SURVIVAL).timeoutSeconds);
    // A win the server might still signal does not undo the loss.
    round->ShowWinSurvival();
    EXPECT_EQ(GameManager::state, GameManager::State::LoseSurvival);
}

TEST_F(Survival, TheWaitingRoomIsLeftByItsButtonOrTheBackKey) {
    // The first pass leaves by the button and the second by the back key. Both end in the home
    // scene, and JoinFromHome loads the hub scene itself, so the second pass can start from there.
    for (bool byBackKey : {false, true}) {
        SurvivalRoomManager* room = JoinFromHome();
        ASSERT_NE(room, nullptr) << byBackKey;
        if (byBackKey) engine::FindObjectOfType<EventBackButton>()->HandlerClick();
        else ASSERT_TRUE(testsupport::Click(room->leaveButton.get()));
        ASSERT_TRUE(RunUntil([] { return Scene() == scene_names::kHome; })) << byBackKey;
    }
}

// Each survival request a room's life sends waits and is tried as the request table of its
// endpoint gives its code, as every other request is: the range and the join from the home panel,
// the room's report and the leaving by its button.
TEST_F(Survival, EachRequestWaitsAndIsTriedAsTheRequestTableSays) {
    // Keeps plain numbers instead of the behaviours, because the scenes that own them are left
    // before the comparison at the end.
    struct Posted {
        const char* what;
        int timeout, attempts;
        int tableTimeout, tableAttempts;
    };
    std::vector<Posted> posted;
    // The general and the clan requests have separate tables with separate code types. Both kinds
    // of row offer timeoutSeconds and attempts, which is all that note needs, so it is generic
    // over the row.
    const auto general = [](VaskClientLib::Message::VaskRequestType code) { return VaskClientLib::Message::RequestType(code); };
    const auto clan = [](ClanRequestType code) { return Clan::ClanRequestRow(code); };
    // A failed ASSERT inside a lambda leaves the lambda and not the test, so a request that was
    // not noted shows up again in the count of four below.
    const auto note = [&](const char* what, const auto* behaviour, const auto& row) {
        ASSERT_NE(behaviour, nullptr) << what;
        posted.push_back({what, behaviour->timeout, behaviour->tryRequestMax, row.timeoutSeconds, row.attempts});
    };
    SurvivalHomeManager* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // The references are taken before the click, while the panel is certainly there, because a
    // successful join leads away from its scene.
    engine::Ref<survival::PvPSurvivalTrafficBehaviour> traffic(home->mPvPSurvivalTrafficBehaviour.get());
    engine::Ref<survival::JoinPvPSurvivalBehaviour> join(home->mJoinPvPSurvivalBehaviour.get());
    ASSERT_TRUE(testsupport::Click(home->joinButton.get()));
    // A time-out of 0 means the join has not been prepared yet, and noting it too early would
    // record that 0. The wait also ends if the behaviour has gone, and note then fails on the
    // null.
    ASSERT_TRUE(RunUntil([&] { return !join || join->timeout != 0; }));
    note("the range", traffic.get(), general(VaskClientLib::Message::VaskRequestType::PVP_SURVIVAL_TRAFFIC));
    note("the join", join.get(), clan(ClanRequestType::JOIN_PVP_SURVIVAL));
    ASSERT_TRUE(RunUntil([] { return Scene() == scene_names::kSurvivalRoom && SurvivalRoomManager::Existing(); }));
    Settle();
    SurvivalRoomManager* room = SurvivalRoomManager::Existing();
    // Five seconds bring the room's own report. No peer is needed, as only the request's settings
    // are of interest.
    Tick(nullptr, room->roomId);
    note("the room's report", room->mPushDataPvPSurvivalBehaviour.get(), clan(ClanRequestType::PUSH_DATA_PVP_SURVIVAL));
    ASSERT_TRUE(testsupport::Click(room->leaveButton.get()));
    // Noted before the wait for the home scene, while the room that owns the behaviour is still in
    // place.
    note("the leaving", room->mLeavePvPSurvivalBehaviour.get(), clan(ClanRequestType::LEAVE_PVP_SURVIVAL));
    ASSERT_TRUE(RunUntil([] { return Scene() == scene_names::kHome; }));
    ASSERT_EQ(posted.size(), 4u);
    for (const Posted& p : posted) {
        SCOPED_TRACE(p.what);
        // Without this, a table row of zeros would match a behaviour that was never filled in.
        EXPECT_GT(p.tableTimeout, 0);
        EXPECT_EQ(p.timeout, p.tableTimeout);
        EXPECT_EQ(p.attempts, p.tableAttempts);
    }
}

TEST_F(Survival, AWaitingRoomTheServerNoLongerAnswersIsStillLeft) {
    SurvivalRoomManager* room = JoinFromHome();
    ASSERT_NE(room, nullptr);
    // Takes the server away altogether, so the leave request gets no answer and the way home must
    // not depend on one. Tick reads the server's clock and can't be used after this.
    server.reset();
    ASSERT_TRUE(testsupport::Click(room->leaveButton.get()));
    ASSERT_TRUE(RunUntil([] { return Scene() == scene_names::kHome; }));
}

TEST_F(Survival, TheDeadlineCountDownChangesColourAsItRunsOut) {
    engine::GameObject* hud = engine::GameObject::Create("hud");
    auto* ui = hud->AddComponent<UISurvivalGame>();
    // The timer's text is wired by hand, because this component is built without the scene that
    // would normally supply it.
    ui->countdownTimer = hud->AddComponent<engine::Text>();
    struct Case {
        const char* remain;
        const char* shown;
        engine::Color colour;
    };
    // The hours are dropped from the text. Green holds down to 30 seconds, yellow from 29 to 10
    // and red from 9 on, so the rows sit on both sides of each change.
    const Case cases[] = {{"00:01:05", "01:05", engine::Color::green()}, {"00:00:30", "00:30", engine::Color::green()},
                          {"00:00:29", "00:29", engine::Color::yellow()}, {"00:00:10", "00:10", engine::Color::yellow()},
                          {"00:00:09", "00:09", engine::Color::red()},   {"00:00:00", "00:00", engine::Color::red()}};
    for (const Case& c : cases) {
        ui->UpdateCountdownTime(c.remain);
        EXPECT_EQ(ui->countdownTimer->text(), c.shown);
        // Compares red, green and blue only; the alpha is left out.
        const engine::Color got = ui->countdownTimer->color();
        EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b) << c.remain;
    }
    // A second answer with the same deadline starts no second count-down; none without a time.
    PvPSurvivalRoom room;
    room.alive = 3;
    room.restrictWave = 4;
    // A time of 0 means no deadline is set. The wave stays at -1 even though the room already
    // names wave 4.
    room.restrictTime = 0;
    ui->UpdateBattleInfo(room, nullptr);
    EXPECT_EQ(ui->currentRestrictWave, -1);
    // The room's deadline is in milliseconds while the server's clock gives seconds, hence the
    // factor.
    room.restrictTime = (server->clockUnixSeconds() + 60) * 1000;
    ui->UpdateBattleInfo(room, nullptr);
    CountDownClock* first = ui->clock.get();
    ui->UpdateBattleInfo(room, nullptr);
    // The same clock object has to be kept. Answers arrive every few seconds, and a new count-down
    // for each would pile up.
    EXPECT_EQ(ui->clock.get(), first);
    EXPECT_EQ(ui->currentRestrictWave, 4);
}

TEST_F(Survival, TheRangeAndTheOpeningHoursAnswer) {
    ClanPeer peer(server->url(), "SURVRANGE1");
    peer.endpoint = "/api1/as/pack";
    struct Case {
        const char* id;
        int point;
        int status;
        int range;
    };
    // The ranges start at 1 and change at full thousands: 999 points still give 1 and 1000 give 2,
    // while a very large score gives 10. A negative score or an empty id is refused, and the range
    // 0 in those rows is a filler.
    const Case cases[] = {{"s", 0, 0, 1},     {"s", 999, 0, 1}, {"s", 1000, 0, 2}, {"s", 9999999, 0, 10},
                          {"s", -1, 400, 0},  {"", 5, 400, 0}};
    for (const Case& c : cases) {
        PvPSurvivalTrafficRequest request;
        request.id = c.id;
        request.point = c.point;
        const auto answer = peer.Send<PvPSurvivalTrafficResponse>(request);
        EXPECT_EQ(answer.status, c.status) << c.point;
        // The range has a meaning only in a successful answer, so a refusal is judged by its
        // status alone.
        if (c.status == 0) {
            EXPECT_EQ(answer.rangeId, c.range) << c.point;
        }
    }
    ReadPvPSurvivalInfoRequest info;
    info.id = "s";
    const auto open = peer.Send<ReadPvPSurvivalInfoResponse>(info);
    ASSERT_EQ(open.status, 0);
    EXPECT_TRUE(open.enable);
    EXPECT_TRUE(open.ontime);
    // From 10:00 to 24:00 is 14 hours, or 50400000 milliseconds. The exact value holds because the
    // clock has not been advanced before; one Tick would take off 5000.
    EXPECT_EQ(open.tillEndMs, 14LL * 3600 * 1000) << "the server's day starts at 10:00 UTC; the arena closes at midnight";
}

TEST_F(Survival, TheRoomsMessagesRefuseAPlayerWhoIsNotInIt) {
    // Both players use the same id in their messages and differ by the device they connect with,
    // so the refusals below can't come from the id.
    ClanPeer in(server->url(), "SURVINSIDE"), out(server->url(), "SURVOUTSID");
    const auto joined = PeerJoin(in, 1);
    ASSERT_EQ(joined.status, 0);
    const std::string roomId = joined.room->roomId;

    // The message names a player who is in the room, but its sender is not. The server therefore
    // goes by the connection and not by the id in the data.
    EXPECT_EQ(PeerPush(out, roomId, 1).status, 404);
    TrapPvPSurvivalRequest trap;
    trap.trap = PvPSurvivalTrap{"peer-survival", "Out", 1};
    trap.roomId = roomId;
    EXPECT_EQ(out.Send<TrapPvPSurvivalResponse>(trap).status, 404);
    EXPECT_EQ(in.Send<TrapPvPSurvivalResponse>(trap).status, 404) << "a waiting room takes no trap";
    LeavePvPSurvivalRequest leave;
    leave.id = "peer-survival";
    leave.roomId = roomId;
    EXPECT_EQ(out.Send<LeavePvPSurvivalResponse>(leave).status, 404);
    // The outsider's requests changed nothing: the player inside still holds its place.
    const auto still = PeerPush(in, roomId, 1);
    ASSERT_EQ(still.status, 0);
    // The outsider's leave request carried the insider's id, so a server that trusted the id would
    // have emptied the room.
    ASSERT_EQ(still.room->users->size(), 1u);
    // The very request refused above succeeds from the player inside, which shows that the sender
    // made the difference.
    EXPECT_EQ(in.Send<LeavePvPSurvivalResponse>(leave).status, 0);
}

TEST_F(Survival, EachWaveDropsItsSlotsPickUps) {
    // A fixed seed makes the draws repeat, which the exact set of gold values below relies on.
    engine::Random::InitState(7);
    SurvivalItemManager items;
    items.InitLeftGroup();
    items.InitCenterGroup();
    items.InitRightGroup();
    ASSERT_EQ(items.leftGroup.size(), 6u);
    ASSERT_EQ(items.centerGroup.size(), 5u);
    // From the sixth wave the left slot repeats its last entry, so it is shown in all or none.
    EXPECT_EQ(&items.GetLeftGroupItem(5), &items.GetLeftGroupItem(30));
    // Indexes beyond the five centre entries are allowed: 9 gives the same entry as 4.
    EXPECT_EQ(&items.GetCenterGroupItem(4), &items.GetCenterGroupItem(9));
    std::set<int> golds;
    for (int wave = 0; wave < 400; ++wave) {
        SurvivalItemInfo gold(SurvivalItem::Gold, 100.0f);
        // A roll of 0 makes the entry count as shown, whatever the group tables would have rolled
        // for it.
        gold.rand = 0;
        items.SetItemDetailValue(gold, wave);
        golds.insert(gold.value);
        SurvivalItemInfo trap(SurvivalItem::Trap, 100.0f);
        trap.rand = 0;
        items.SetItemDetailValue(trap, wave);
        EXPECT_GE(trap.value, 1);
        // The upper bound moves with the wave, so a trap from a later pool must not turn up early:
        // at wave 0 the value is 3 at most.
        EXPECT_LE(trap.value, SurvivalItemManager::GetTraps(wave));
    }
    // Comparing the whole set catches a value that should not occur as well as one that 400 draws
    // failed to bring.
    EXPECT_EQ(golds, (std::set<int>{100, 110, 120, 130, 140}));
    struct Pools {
        int wave, ships, drones, traps;
    };
    // Waves count from 0 here. The three pools grow at different waves: between 9 and 12 the ships
    // go from 8 to 9, while drones stay at 8 and traps at 10.
    for (const Pools p : {Pools{0, 3, 3, 3}, Pools{3, 4, 4, 4}, Pools{6, 5, 7, 7}, Pools{8, 6, 8, 9}, Pools{9, 8, 8, 10}, Pools{12, 9, 8, 10},
                          Pools{13, 10, 8, 10}}) {
        EXPECT_EQ(SurvivalItemManager::GetShips(p.wave), p.ships) << p.wave;
        EXPECT_EQ(SurvivalItemManager::GetDrones(p.wave), p.drones) << p.wave;
        EXPECT_EQ(SurvivalItemManager::GetTraps(p.wave), p.traps) << p.wave;
    }
    struct Picture {
        SurvivalItem type;
        int value;
        int sprite;
    };
    // The picture depends on the type and the value together, and the skins follow no single
    // offset: 32 gives 65 but 101 gives 120. The bomb gives 0, the same index as an entry that is
    // not shown.
    for (const Picture p : {Picture{SurvivalItem::Power, 1, 3}, Picture{SurvivalItem::Ship, 4, 9}, Picture{SurvivalItem::Drone, 2, 22},
                            Picture{SurvivalItem::Trap, 5, 38}, Picture{SurvivalItem::Skin, 32, 65}, Picture{SurvivalItem::Skin, 101, 120},
                            Picture{SurvivalItem::Bomb, 1, 0}}) {
        SurvivalItemInfo entry(p.type, 100.0f);
        entry.rand = 0;
        entry.value = p.value;
        EXPECT_EQ(SurvivalItemSpriteIndex(entry), p.sprite) << static_cast<int>(p.type);
        entry.rand = 100;  // not shown
        EXPECT_EQ(SurvivalItemSpriteIndex(entry), 0);
    }
    // The first wave's left entry is shown unless its roll is exactly 100.
    SurvivalItemInfo first(SurvivalItem::Power, 100.0f);
    first.rand = 100;
    EXPECT_EQ(first.GetItemType(), SurvivalItem::None);
    // One below the limit is enough for the entry to appear, so the comparison has to be strict.
    first.rand = 99;
    EXPECT_EQ(first.GetItemType(), SurvivalItem::Power);
}

}  // namespace
