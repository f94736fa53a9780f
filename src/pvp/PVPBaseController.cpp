/*
 * Carries a PvP match from the waiting room through loading, play and result to a rematch.
 * Requests only raise a flag, and the room is entered once the waiting room reports that it has
 * loaded. Service events rebuild a player list with the local player in slot 0, and results reach
 * the room or game callback through one flow dispatcher. Timed steps run on cancellable timers,
 * and boolean flags shared by these paths decide which step may still happen. InitData resets most
 * of them before a match.
 */
#include "pvp/PVPBaseController.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/Log.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/CountDownClock.h"
#include "framework/time/CountDownNumber.h"
#include "profile/ItemManager.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/PvPPlayerEventHandler.h"
#include "pvp/StaticRandom.h"

namespace {

using K = PvPConst;
using Code = PvPSyncDataCode;

constexpr float kRandomShipPreviewSeconds = 5.0f;
constexpr int kPrivateKeyMin = 100;
constexpr int kPrivateKeyMax = 99999999;
constexpr int kReopenCountSeconds = 3;
constexpr float kReplayDelaySeconds = 3.0f;

// Empty when the player's table holds no record yet, so callers must be ready to skip that player.
std::optional<PvPPlayerData> RecordOf(const PropTable& props) {
    const PropTable* record = props.Table(K::KEY_PLAYER_DATA);
    if (!record) return std::nullopt;
    return PvPPlayerData::Parse(*record);
}

PvPPlayerEventHandler* Sync() { return PvPPlayerEventHandler::Instance(); }

// A player's table as this client knows it: the local player's is what it last set (the
// service's echo may still be on its way), everyone else's what the service last told.
const PropTable& PropsOf(const RoomClient& room, const RoomClient::Player& player) {
    if (player.actor == room.localActor()) return Sync()->cachedPlayerProps;
    return player.props;
}

}  // namespace

RoomClient& PVPBaseController::Room() { return PvPPhotonEventHandler::Instance()->client(); }
bool PVPBaseController::InRoom() { return Room().InRoom(); }

// Lists have a fixed number of slots and some may be empty, so their size does not tell how many
// players there are.
int PVPBaseController::CountPresent(const PvPPlayerList& list) {
    int n = 0;
    for (const auto& p : list) n += p.has_value() ? 1 : 0;
    return n;
}

void PVPBaseController::Awake() { Sync()->eventInterface = this; }

void PVPBaseController::OnDestroy() {
    // Unregisters only if this controller is still the registered one; another controller may have
    // taken the place in its own Awake before this one is destroyed.
    if (auto* sync = PvPPlayerEventHandler::Existing(); sync && sync->eventInterface == this) sync->eventInterface = nullptr;
}

// Starting a timer again replaces its pending call: the first call holds generation 1, the second
// raises the timer to 2, and the first finds the mismatch when it wakes and leaves without calling
// anything.
void PVPBaseController::Schedule(Timer& timer, float seconds, std::function<void()> fn) {
    const int generation = ++timer.generation;
    timer.running = true;
    StartCoroutine(DelayedCall(&timer, generation, seconds, std::move(fn)));
}

engine::Routine PVPBaseController::DelayedCall(Timer* timer, int generation, float seconds, std::function<void()> fn) {
    co_await engine::WaitForSecondsRealtime{seconds};
    if (timer->generation != generation) co_return;
    // Cleared before the call, because the call may schedule the same timer again, as the ship
    // preview does with countStart_; clearing afterwards would mark that new wait as not running.
    timer->running = false;
    fn();
}

// ---------------------------------------------------------------- requests

void PVPBaseController::Connect(std::function<void(bool)> callback, float delayCallBack) {
    PvPPhotonEventHandler::Instance()->Connect();
    // The outcome is not awaited: a failure shows up later as Disconnected.
    Schedule(connectCallback_, delayCallBack, [callback = std::move(callback)] {
        if (callback) callback(true);
    });
}

// Only notes what is wanted. The join happens in OnLoadRoomComplete, so the configuration and the
// flag must be in place before the event that brings up the waiting room. The two coded-room
// requests work the same way with their own flags.
void PVPBaseController::QuickPlay(const PvPGameConfig& config) {
    mPvPGameConfig = config;
    isWaitingRoomLoadDoneForQuickPlay = true;
    DispatchGameFlowEvent(PvPGameFlowEvent::LoadingWaitingRoom);
}

void PVPBaseController::CreateRoomWithCode(const PvPGameConfig& config) {
    isWaitingCreateRoomWithCode = true;
    mPvPGameConfig = config;
    DispatchGameFlowEvent(PvPGameFlowEvent::LoadingWaitingRoom);
}

void PVPBaseController::JoinRoomWithCode(const PvPGameConfig& config) {
    isWaitingJoinRoomWithCode = true;
    mPvPGameConfig = config;
    DispatchGameFlowEvent(PvPGameFlowEvent::LoadingWaitingRoom);
}

// Drops each pending request first, so that a waiting room that finishes loading later does not
// join, create or rematch on behalf of a request the player has left behind.
void PVPBaseController::LeaveRoom(std::function<void()> leaveSuccessCallback) {
    isWaitingJoinRoomWithCode = false;
    isWaitingCreateRoomWithCode = false;
    isReplayWaiting = false;
    isWaitingRoomLoadDoneForQuickPlay = false;
    PvPPhotonEventHandler::Instance()->LeaveRoom(std::move(leaveSuccessCallback));
}

void PVPBaseController::FireGameEvent(PvPSyncDataCode gameEvent, const std::optional<PvPPlayerData>& data) {
    switch (gameEvent) {
        case Code::GameDataChange: OnGameDataChange(data); break;
        case Code::LoadGamePlayCompleted:
            // Taken once per match, however often the game scene reports it; InitData opens it
            // again.
            if (eventLoadDoneSend) return;
            eventLoadDoneSend = true;
            LoadGamePlayComplete();
            break;
        case Code::LoadRoomCompleted: OnLoadRoomComplete(); break;
        case Code::WinOnReachTargetFirst: OnReachTargetFirst(); break;
        case Code::Death: Death(); break;
        default: break;
    }
}

// ---------------------------------------------------------------- setting up a match

void PVPBaseController::InitData(const PvPGameConfig& config) {
    replayButQuit = 0;
    isReplayRoomPubished = false;
    forceDisconnectReplayTimeout = false;
    mReplayPlayers.clear();
    mCancelReplayPlayers.clear();
    mReplayNewConnectedPlayers.clear();
    ItemManager::forceWinTest = false;
    isReplayWaiting = false;
    mTriggerCountdownPlayer.reset();
    isLoseEventFired = isWinEventFired = eventLoadDoneSend = false;
    privateKey = 0;
    isAssignLocalPosIndex = syncEndgameWithWinPlayerData = isPauseWhilePlayingGame = isReturnFromBackgroundThread = false;
    // Assigned in place: the service handler keeps a reference to the record.
    if (!mPvPGameConfig || &config != &*mPvPGameConfig) mPvPGameConfig = config;
    isDeath = isWaitingLoadingGamePlay = isWaitingDelayRoomPreview = isGameStarted = false;
    // Slot 0 belongs to the local player and is written below, so there is at least one slot even
    // if the configured maximum is 0.
    mCachedPlayerDatas.assign(static_cast<std::size_t>(std::max(1, mPvPGameConfig->maxPlayer)), std::nullopt);
    mDisconnectedPlayerDatas.clear();

    auto* sync = Sync();
    sync->matchType = mPvPGameConfig->pvpType;
    sync->matchMaxPlayer = mPvPGameConfig->maxPlayer;
    sync->InitData();
    std::optional<PvPPlayerData> local;
    if (roomCallback) local = roomCallback->InitLocalPlayerData();
    // If both callbacks are set, the game's record replaces the room's.
    if (gameCallback) local = gameCallback->InitLocalPlayerData();
    if (local) {
        local->isLocalPlayer = true;
        sync->SetData(PvPPlayerData::CreateData(*local));
    }
    // The move empties the local variable, so it has to follow the publishing above.
    mCachedPlayerDatas[0] = std::move(local);
    // Does nothing outside a room. In a rematch the room is the old one, and its mark from the
    // last match would make LoadGamePlayComplete treat the new match as already running.
    MarkRoomPlayingState(false);
}

void PVPBaseController::DispatchGameFlowEvent(PvPGameFlowEvent event) {
    // The rematch window's time-out disconnects on purpose; the callbacks are not told of that as
    // a lost connection.
    if (event == PvPGameFlowEvent::Disconnected && forceDisconnectReplayTimeout) return;
    if (event == PvPGameFlowEvent::StartGame) {
        privateKey = PvPPhotonEventHandler::Instance()->GetPrivateKey(MaxPlayer());
        MarkRoomPlayingState(true);
        // MatchTime measures from this moment.
        startPlayTime = engine::Time::realtimeSinceStartup();
        if (!countdownEndMatchClock) {
            countdownEndMatchClock = CountDownClock::CreateClockInstance(false);
        } else {
            // The clock is kept from match to match, so an earlier count is stopped before the new
            // one starts.
            countdownEndMatchClock->StopCount();
        }
        const DateTime end = AsynDateTime::Instance()->now + TimeSpan::FromWholeSeconds(K::TOTAL_MATCH_TIME_IN_MINUTES * 60);
        countdownEndMatchClock->StartCountDown(
            end, [this](const std::string& data) { onTimeTickCallback(data); }, [this] { OnMatchEndTimeOutHandle(); });
    } else if (event == PvPGameFlowEvent::LoseGame || event == PvPGameFlowEvent::WinGame) {
        endPlayTime = engine::Time::realtimeSinceStartup();
        if (countdownEndMatchClock) countdownEndMatchClock->StopCount();
        if (gameCallback) gameCallback->ShowMsgWaitWhileCountdownResult(false);
        // Win and loss have separate latches. A repeated event of the same kind ends here, before
        // it can reach the callbacks or open a second rematch window;
        // OnSyncEndgameWithWinPlayerData relies on this, as it may dispatch the same result once
        // per slot.
        bool& fired = event == PvPGameFlowEvent::WinGame ? isWinEventFired : isLoseEventFired;
        if (fired) return;
        fired = true;
        StartReplayWindow();
    }
    if (roomCallback) roomCallback->OnGameFlowEvent(event);
    if (gameCallback) gameCallback->OnGameFlowEvent(event);
}

// Carries out whatever was asked for before the waiting room was loaded. A rematch stays in its
// old room and announces the player there; the other requests reset the match and then enter a
// room.
void PVPBaseController::OnLoadRoomComplete() {
    auto* handler = PvPPhotonEventHandler::Instance();
    if (isReplayWaiting) {
        if (roomCallback) {
            std::optional<PvPPlayerData> local = roomCallback->InitLocalPlayerData();
            if (local) local->isLocalPlayer = true;
            mCachedPlayerDatas[0] = std::move(local);
        }
        // An empty value is sent when there is no local record.
        const PropValue record = mCachedPlayerDatas[0] ? PropValue(PvPPlayerData::CreateData(*mCachedPlayerDatas[0])) : PropValue();
        Sync()->SendSyncData(static_cast<int>(Code::RequestReplay), record);
        Sync()->SendSyncData(static_cast<int>(Code::ResetLoadRoomCompleted));
        Sync()->SendSyncData(static_cast<int>(Code::GameDataChange));
        UpdateAllPlayerState(DataIn::Room);
    }
    if (isWaitingRoomLoadDoneForQuickPlay && mPvPGameConfig) {
        // The reset comes before the join, so that the local record is set and the old match's
        // state is gone by the time room events arrive. It also clears isReplayWaiting.
        InitData(*mPvPGameConfig);
        isWaitingRoomLoadDoneForQuickPlay = false;
        handler->JoinRandomRoom(*mPvPGameConfig);
        UpdateAllPlayerState(DataIn::Room);
    }
    if (isWaitingCreateRoomWithCode && mPvPGameConfig) {
        isWaitingCreateRoomWithCode = false;
        InitData(*mPvPGameConfig);
        handler->CreateRoomWithCode(*mPvPGameConfig);
        UpdateAllPlayerState(DataIn::Room);
    }
    if (isWaitingJoinRoomWithCode && mPvPGameConfig) {
        isWaitingJoinRoomWithCode = false;
        InitData(*mPvPGameConfig);
        handler->JoinRoomWithCode(*mPvPGameConfig);
        UpdateAllPlayerState(DataIn::Room);
    }
}

void PVPBaseController::PublishLocalPlayerData(bool resetOnly) {
    MarkRoomPlayingState(false);
    Sync()->SendSyncData(static_cast<int>(resetOnly ? Code::ResetState : Code::RoomDataChange));
}

void PVPBaseController::JoinRoomFaild() {
    if (roomCallback) roomCallback->OnGameFlowEvent(PvPGameFlowEvent::JoinRoomFailed);
    // The failed code is dropped from the kept configuration, so a later request made from it does
    // not carry the code along.
    if (mPvPGameConfig) mPvPGameConfig->password.clear();
}

void PVPBaseController::OnOpponentConnected(int actor) {
    engine::Log::Info("OnOpponentConnected");
    CheckStartGame(Room().IsMasterClient());
    // When the newcomer fills a rematch room, CheckStartGame has just reset the match and cleared
    // both flags, so this block is skipped. While seats are still free, the newcomer is remembered
    // here and listed behind those who asked for the rematch.
    if ((isReplayWaiting || !roomCallback) && isReplayRoomPubished) {
        if (const auto* player = Room().FindPlayer(actor)) {
            if (auto record = RecordOf(player->props)) mReplayNewConnectedPlayers.push_back(*record);
        }
        if (roomCallback) UpdateAllPlayerState(DataIn::Room);
    }
}

// Goes on only when the room holds exactly the configured number of players. In a rematch each
// client resets itself; after that the master alone picks the key, closes the room and sends out
// the level.
void PVPBaseController::CheckStartGame(bool isMasterClient) {
    engine::Log::Info("CheckStartGame");
    if (!mPvPGameConfig || static_cast<int>(Room().players().size()) != mPvPGameConfig->maxPlayer) return;
    if (isReplayWaiting) {
        // This must precede the master check, because the other members need the reset too. It
        // also clears isReplayWaiting, so a further call does not reset again.
        InitData(*mPvPGameConfig);
        PublishLocalPlayerData(false);
    }
    if (!isMasterClient) return;
    privateKey = StaticRandom::Rand(kPrivateKeyMin, kPrivateKeyMax + 1);
    PvPPhotonEventHandler::Instance()->UnpublishRoom(privateKey, mPvPGameConfig->maxPlayer);
    if (roomCallback) {
        PvPPhotonEventHandler::Instance()->RaiseLevelEvent(roomCallback->CreateLevelData());
        DispatchGameFlowEvent(PvPGameFlowEvent::AllPlayerJoinedRoomDone);
        StartLoadingGame(mPvPGameConfig->roomDelayTime);
    }
}

void PVPBaseController::OnParseJsonLevelData(const std::string& data) {
    // Empty level data is dropped and the room callback hears nothing.
    if (!data.empty() && roomCallback) roomCallback->OnReceivedSyncLevelDataEvent(data);
}

// Two timers run side by side: countStart_ drives what the room shows, delayRoomPreview_ the
// actual move to the game scene. Their lengths have to agree, or the scene would change before the
// visible count ends or well after it.
void PVPBaseController::StartLoadingGame(int delay) {
    isWaitingDelayRoomPreview = true;
    float preview = 0.0f;
    if (roomCallback && mPvPGameConfig) {
        if (!mCountDownStartLoading) mCountDownStartLoading = CountDownNumber::CreateClockInstance(false);
        mCountDownStartLoading->StopCount();
        const int roomDelay = mPvPGameConfig->roomDelayTime;
        // The ships are shown only for a random-ship match that is not a rematch; the real delay
        // is lengthened by the same five seconds.
        if (IsRandomShip(mPvPGameConfig->pvpType) && !ItemManager::isReplayPvP) {
            preview = kRandomShipPreviewSeconds;
            Schedule(countStart_, 1.0f, [this, roomDelay] {
                if (roomCallback) roomCallback->ShowRandomShip();
                // The second stage uses the same timer as the first, so cancelling countStart_
                // stops the sequence at either stage.
                Schedule(countStart_, kRandomShipPreviewSeconds, [this, roomDelay] {
                    if (!mCountDownStartLoading) mCountDownStartLoading = CountDownNumber::CreateClockInstance(false);
                    mCountDownStartLoading->StartCount(1.0f, roomDelay, [this](int remaining) {
                        UpdateAllPlayerState(DataIn::Room);
                        if (roomCallback) roomCallback->OnDelayCountdownTick(remaining);
                        UpdateAllPlayerState(DataIn::Room);
                    });
                });
            });
        } else {
            Schedule(countStart_, 1.0f, [this, roomDelay] {
                if (!mCountDownStartLoading) mCountDownStartLoading = CountDownNumber::CreateClockInstance(false);
                mCountDownStartLoading->StartCount(1.0f, roomDelay, [this](int remaining) {
                    if (roomCallback) roomCallback->OnDelayCountdownTick(remaining);
                });
            });
        }
    }
    // With a delay of 5, a random-ship match waits 5 + 1 + 5 = 11 seconds and another match 0 + 1
    // + 5 = 6.
    Schedule(delayRoomPreview_, preview + 1.0f + static_cast<float>(delay), [this] {
        isWaitingDelayRoomPreview = false;
        DispatchGameFlowEvent(PvPGameFlowEvent::StartLoadingGameScene);
        // The stake is taken here. The flag raised next tells OnLeftRoom that a stake is out and
        // must be returned if the room is lost while loading.
        DispatchBetEvent(false);
        isWaitingLoadingGamePlay = true;
    });
}

void PVPBaseController::LoadGamePlayComplete() {
    // MatchTime answers 0 until the start sets a real time.
    startPlayTime = 0.0f;
    if (IsGameStarted()) {
        // The stake was taken when the game scene began to load; this match never starts, so it
        // goes back rather than being taken a second time.
        DispatchBetEvent(true);
        DispatchGameFlowEvent(PvPGameFlowEvent::StartGameFailed);
        return;
    }
    isWaitingLoadingGamePlay = false;
    // The wait is scheduled before this client reports itself loaded below. If that report led
    // straight to the start, the start's Cancel would otherwise come too early and leave the wait
    // running.
    Schedule(waitLoading_, static_cast<float>(K::OPPONENT_WAIT_LOADING_TIME_OUT), [this] {
        // Checked once more at the deadline: a full count still starts the match. Otherwise the
        // load report is withdrawn with 0, the stake goes back and the wait ends as a time-out.
        if (GetLoadCompletedCount() == MaxPlayer()) {
            isGameStarted = true;
            isMatchEnded = false;
            engine::Log::Info("ICheckWaitingOpponentTimeOut.DispatchGameFlowEvent...StartGame");
            DispatchGameFlowEvent(PvPGameFlowEvent::StartGame);
        } else {
            Sync()->SendSyncData(static_cast<int>(Code::LoadGamePlayCompleted), 0);
            DispatchBetEvent(true);
            DispatchGameFlowEvent(PvPGameFlowEvent::WaitOptLoadingTimeOut);
        }
    });
    Sync()->SendSyncData(static_cast<int>(Code::LoadGamePlayCompleted), 1);
}

void PVPBaseController::OnOpponentLoadGameCompleted() {
    engine::Log::Info("OnOpponentLoadGameCompleted");
    // Comes before isGameStarted is raised, because RebuildPlayerList hands out seats from the
    // slots only until then.
    UpdateAllPlayerState(DataIn::Game);
    // Once started, later load reports (a rematch's reset, a late echo) start nothing again.
    if (isGameStarted) return;
    if (GetLoadCompletedCount() == MaxPlayer()) {
        isMatchEnded = false;
        isGameStarted = true;
        // Without this the time-out would find the count full and start the same match a second
        // time.
        Cancel(waitLoading_);
        engine::Log::Info("Stop waiting ok!");
        DispatchGameFlowEvent(PvPGameFlowEvent::StartGame);
    }
}

// ---------------------------------------------------------------- the player list

void PVPBaseController::RebuildPlayerList(DataIn dataIn) {
    const int maxPlayer = MaxPlayer();
    PvPPlayerList fresh(static_cast<std::size_t>(std::max(1, maxPlayer)));
    // The local player goes first and the others follow in the service's order. The same player
    // can therefore sit in different slots on different clients, and players must be matched by
    // id, not by slot.
    std::vector<const RoomClient::Player*> order;
    const RoomClient& room = Room();
    if (const auto* local = room.LocalPlayer()) order.push_back(local);
    for (const auto& p : room.players())
        if (p.actor != room.localActor()) order.push_back(&p);
    // Players beyond the configured maximum get no slot.
    for (std::size_t slot = 0; slot < order.size() && slot < fresh.size(); ++slot) {
        auto record = RecordOf(PropsOf(room, *order[slot]));
        // The slot stays empty until the player's record arrives; later players do not move up.
        if (!record) continue;
        record->isLocalPlayer = slot == 0;
        // The seat and team this client already holds for an id win over those in the received
        // record, so they survive each rebuild.
        for (const auto& old : mCachedPlayerDatas) {
            if (old && old->id == record->id) {
                record->localPosIndex = old->localPosIndex;
                record->teamId = old->teamId;
                break;
            }
        }
        // Before the start the seat follows the slot; afterwards it stays fixed even if a
        // departure shifts the slots.
        if (dataIn == DataIn::Game && !isGameStarted) record->localPosIndex = static_cast<int>(slot);
        fresh[slot] = std::move(record);
    }
    if (!InRoom() && !mCachedPlayerDatas.empty()) fresh[0] = mCachedPlayerDatas[0];  // out of a room: keep the local record
    mCachedPlayerDatas = std::move(fresh);
}

// Those who asked for the rematch come first; newcomers follow once the room has been reopened.
PvPPlayerList PVPBaseController::ReplayList() const {
    PvPPlayerList list;
    for (const auto& p : mReplayPlayers) list.emplace_back(p);
    if (isReplayRoomPubished)
        for (const auto& p : mReplayNewConnectedPlayers) list.emplace_back(p);
    return list;
}

void PVPBaseController::UpdateAllPlayerState(DataIn dataIn) {
    // After the end the list is frozen, so players who leave keep their place in the result. Both
    // flags are needed: InitData clears isGameStarted but leaves isMatchEnded set until the next
    // start, and testing that one alone would freeze the new match's list as well.
    if (!(isGameStarted && isMatchEnded)) {
        RebuildPlayerList(dataIn);
        AssignFisrtTimeLocalPosIndex(dataIn);
    }
    if (dataIn == DataIn::Game) {
        // The leader checks run on the rebuilt list, before the game callback receives it.
        CheckLoseLeaderEvent();
        DispatchLeaderPosisionChangeEvent();
        if (gameCallback) gameCallback->OnSomePlayerDataChangeEvent(mCachedPlayerDatas, DataIn::Game, mDisconnectedPlayerDatas);
    } else if (roomCallback) {
        roomCallback->OnSomePlayerDataChangeEvent(isReplayWaiting ? ReplayList() : mCachedPlayerDatas, DataIn::Room);
    }
}

void PVPBaseController::OnOpponentDataChange(DataIn dataIn) { UpdateAllPlayerState(dataIn); }

const PvPPlayerData* PVPBaseController::LocalPlayer() const {
    return !mCachedPlayerDatas.empty() && mCachedPlayerDatas[0] ? &*mCachedPlayerDatas[0] : nullptr;
}

PropTable PVPBaseController::LocalPlayerHashtable() const {
    const PvPPlayerData* local = LocalPlayer();
    return local ? PvPPlayerData::CreateData(*local) : PropTable{};
}

// The mean over filled slots, with the fraction dropped: 50000 and 70001 give 60000. No players
// give 0, and the 64-bit sum keeps large values from overflowing.
int PVPBaseController::AverageCP() const {
    int64_t sum = 0;
    int n = 0;
    for (const auto& p : mCachedPlayerDatas) {
        if (!p) continue;
        sum += p->cp;
        ++n;
    }
    return n == 0 ? 0 : static_cast<int>(sum / n);
}

float PVPBaseController::MatchTime() const {
    if (startPlayTime == 0.0f) return 0.0f;
    // Rounded to hundredths: 12.3456 becomes 1235 / 100 = 12.35.
    return std::round((engine::Time::realtimeSinceStartup() - startPlayTime) * 100.0f) / 100.0f;
}

// Writes the mark alone. Every member marks the room, the one that has just joined included, and
// its copy of the table may not hold the master's private key yet: writing that copy back would
// put the room filter back in the key's place, and this client would read it as the match's key.
void PVPBaseController::MarkRoomPlayingState(bool started) {
    if (!InRoom()) return;
    PropTable props;
    props.Set(K::KEY_ROOM_PLAYING, started ? 1 : 0);
    Room().SetRoomProperties(props);
}

// Reads the mark that the whole room shares, unlike isGameStarted, which is this client's own
// flag. Outside a room the answer is false.
bool PVPBaseController::IsGameStarted() const { return InRoom() && Room().roomProperties().Int(K::KEY_ROOM_PLAYING, 0) == 1; }

int PVPBaseController::GetLoadCompletedCount() const {
    int n = 0;
    // The local player's report counts from the table this client last set, without waiting for
    // the service's echo. Callers compare the sum with the configured maximum, so an empty seat
    // keeps it short.
    for (const auto& p : Room().players()) n += PropsOf(Room(), p).Int(K::KEY_LOAD_COMPLETED, 0) == 1 ? 1 : 0;
    return n;
}

int PVPBaseController::RoomDeathCount() const {
    int n = 0;
    for (const auto& p : Room().players()) n += PropsOf(Room(), p).Int(K::KEY_PLAYER_DEATH, 0) == 1 ? 1 : 0;
    return n;
}

int PVPBaseController::RoomPlayerCount() const { return static_cast<int>(Room().players().size()); }

void PVPBaseController::DispatchBetEvent(bool added) {
    if (!mPvPGameConfig) return;
    // With a bet of 500, true sends +500 to return the stake and false sends -500 to take it.
    const int amount = added ? mPvPGameConfig->bet : -mPvPGameConfig->bet;
    if (roomCallback) roomCallback->OnSubOrAddBetEvent(amount, mPvPGameConfig->betType);
    if (gameCallback) gameCallback->OnSubOrAddBetEvent(amount, mPvPGameConfig->betType);
}

// ---------------------------------------------------------------- the running match

void PVPBaseController::OnGameDataChange(const std::optional<PvPPlayerData>& data) {
    if (!mPvPGameConfig) return;  // no match was ever set up
    const PvPPlayerData* local = LocalPlayer();
    // Once the player is defeated or the match is over nothing more is published here, so late
    // updates from the game cannot replace the final values.
    if (local && local->isDefeat) return;
    if (isMatchEnded || isDeath) return;
    // Without data, the cached record is sent again with a new match time.
    PvPPlayerData record = data ? *data : (local ? *local : PvPPlayerData{});
    record.matchTime = MatchTime();
    record.isLocalPlayer = true;
    if (!mCachedPlayerDatas.empty()) {
        // Seat and team come from the record held here, not from the caller's. They are read
        // before the slot they live in is overwritten.
        record.localPosIndex = local ? local->localPosIndex : 0;
        record.teamId = local ? local->teamId : record.teamId;
        mCachedPlayerDatas[0] = record;
    }
    Sync()->SendSyncData(static_cast<int>(Code::GameDataChange), PvPPlayerData::CreateData(record));
}

void PVPBaseController::MarkLocalDefeatedAndPublish() {
    if (mCachedPlayerDatas.empty() || !mCachedPlayerDatas[0]) return;
    mCachedPlayerDatas[0]->isDefeat = true;
    // If the clock never started, the time already in the record is kept.
    mCachedPlayerDatas[0]->matchTime = MatchTime() > 0.0f ? MatchTime() : mCachedPlayerDatas[0]->matchTime;
    // Sent directly, because OnGameDataChange turns updates away once the match is over or the
    // player is dead.
    Sync()->SendSyncData(static_cast<int>(Code::GameDataChange), PvPPlayerData::CreateData(*mCachedPlayerDatas[0]));
}

void PVPBaseController::WaitForForceLoseMatch() {
    if (isMatchEnded) return;
    // Both flags go up first, so that a game update set off by the steps below cannot overwrite
    // the defeat. The defeated record is published before the lose flow and the death message.
    isMatchEnded = true;
    isDeath = true;
    MarkLocalDefeatedAndPublish();
    DispatchGameFlowEvent(PvPGameFlowEvent::LoseGame);
    Sync()->SendSyncData(static_cast<int>(Code::Death), LocalPlayerHashtable());
}

PvPPlayerList PVPBaseController::GetAllPlayer() const {
    // With nobody gone the list is in slot order, local player first. Once someone has left it is
    // ordered by seat instead, so callers should not take index 0 for the local player.
    if (mDisconnectedPlayerDatas.empty()) return mCachedPlayerDatas;
    PvPPlayerList all(static_cast<std::size_t>(std::max(1, MaxPlayer())));
    auto place = [&all](const PvPPlayerData& p) {
        if (p.localPosIndex >= 0 && p.localPosIndex < static_cast<int>(all.size())) all[static_cast<std::size_t>(p.localPosIndex)] = p;
    };
    for (const auto& p : mDisconnectedPlayerDatas) place(p);
    // Placed after those who left, so a present player wins if both claim the same seat. Seats
    // outside the list are dropped.
    for (const auto& p : mCachedPlayerDatas)
        if (p) place(*p);
    return all;
}

void PVPBaseController::SendDefeatState() { MarkLocalDefeatedAndPublish(); }

void PVPBaseController::SendWaitingState() {
    if (mCachedPlayerDatas.empty() || !mCachedPlayerDatas[0]) return;
    // The wish for a rematch travels in the player's record and is sent directly, since the match
    // is over by then.
    mCachedPlayerDatas[0]->isReplay = true;
    Sync()->SendSyncData(static_cast<int>(Code::GameDataChange), PvPPlayerData::CreateData(*mCachedPlayerDatas[0]));
}

bool PVPBaseController::IsCountdownTriggerIsMe() const {
    const PvPPlayerData* local = LocalPlayer();
    return mTriggerCountdownPlayer && local && mTriggerCountdownPlayer->id == local->id;
}

void PVPBaseController::OnReachTargetFirst() {
    if (!isMatchEnded) SendSyncEndGameWinResult();
}

void PVPBaseController::OnOpponentWin(const PvPPlayerData&, const PvPPlayerData&) { engine::Log::Info("OnOpponentWin"); }

void PVPBaseController::OnOpponentDeath(const PvPPlayerData&) { engine::Log::Info("OnOpponentDeath"); }

void PVPBaseController::OnStartCountDown(const PvPPlayerData& triggerPlayer) { mTriggerCountdownPlayer = triggerPlayer; }

void PVPBaseController::OnStopCountDown() {
    mTriggerCountdownPlayer.reset();
    StopDeathCountDown();
    // An empty text tells the game callback that there is no number to show.
    if (gameCallback) gameCallback->OnCountDownTickEvent("");
}

void PVPBaseController::StartDeathCountDown(int from) {
    StopDeathCountDown();
    countDownRunning_ = true;
    // The stop above has just raised the generation, so an older count ends at its next check and
    // this routine runs under the new number.
    StartCoroutine(ICountDown(countDownGeneration_, from));
}

void PVPBaseController::StopDeathCountDown() {
    // A stop from inside a tick (a flow's rule) ends the routine at its next step.
    ++countDownGeneration_;
    if (countDownRunning_) engine::Log::Info("Stop count down ok!");
    countDownRunning_ = false;
}

// Shows one number a second down to 0. From 3 it shows 3, 2, 1 and 0, and the finish handler runs
// a second after the 0, when value has reached -1.
engine::Routine PVPBaseController::ICountDown(int generation, int value) {
    while (value >= 0) {
        if (gameCallback) {
            gameCallback->OnCountDownTickEvent(std::to_string(value));
            if (IsLoseOnCountDownTick()) {
                // The check on the tick may itself have stopped this count or begun another; the
                // running flag then belongs to the newer count and is left alone. The last number
                // stays visible for about a second before it is cleared.
                if (generation == countDownGeneration_) countDownRunning_ = false;
                co_await engine::NextFrame{};
                co_await engine::WaitForSecondsRealtime{1.0f};
                if (gameCallback) gameCallback->OnCountDownTickEvent("");
                co_return;
            }
            // The callback may have stopped the count, so the generation is compared right after
            // the tick and again after the wait.
            if (generation != countDownGeneration_) co_return;
        }
        --value;
        co_await engine::WaitForSecondsRealtime{1.0f};
        if (generation != countDownGeneration_) co_return;
    }
    countDownRunning_ = false;
    if (gameCallback) gameCallback->OnCountDownTickEvent("");
    engine::Log::Info("maxValue =" + std::to_string(value));
    if (value == -1) OnCountDownFinishHandle();
}

// Turns the clock's colon-separated text into seconds left. The first part is ignored: "00:01:25"
// gives 1 * 60 + 25 = 85. Text with fewer than three parts is dropped.
void PVPBaseController::onTimeTickCallback(const std::string& data) {
    if (!gameCallback) return;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = data.find(':', start);
        parts.push_back(data.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 3) return;
    const int minutes = std::atoi(parts[1].c_str());
    const int seconds = std::atoi(parts[2].c_str());
    const std::string remaining = std::to_string(minutes * 60 + seconds);
    // The minutes are compared as text and must read "00". At "00:00:30" the ending tick is sent
    // as well as the ordinary one.
    if (parts[1] == "00" && seconds <= 30) gameCallback->OnCountDownEndingMatchTickEvent(remaining);
    gameCallback->OnCountDownEndMatchTickEvent(remaining);
}

void PVPBaseController::OnSyncEndgameWithWinPlayerData(const PvPPlayerList& winPlayers, const PvPPlayerList& losePlayers) {
    // The first result decides; later ones are ignored until InitData clears the flag.
    if (syncEndgameWithWinPlayerData) return;
    Cancel(forceLose_);
    syncEndgameWithWinPlayerData = true;
    const PvPPlayerData* local = LocalPlayer();
    const std::string localId = local ? local->id : std::string();
    const int localTeam = local ? local->teamId : 0;
    bool listed = false;
    for (auto& slot : mCachedPlayerDatas) {
        auto apply = [&](const PvPPlayerList& entries, bool win) {
            for (const auto& entry : entries) {
                if (!entry) continue;
                if (slot && slot->id == entry->id) {
                    // The result's wave and wave time replace the cached ones, which may lag
                    // behind what the result was decided on.
                    slot->wave = entry->wave;
                    slot->waveTime = entry->waveTime;
                }
                if (entry->id == localId) {
                    listed = true;
                    // Set before the dispatch, so that the callbacks already see an ended match.
                    // The test does not depend on the slot, so it comes true again for each slot,
                    // and the dispatcher's latch lets one event through.
                    isMatchEnded = true;
                    DispatchGameFlowEvent(win ? PvPGameFlowEvent::WinGame : PvPGameFlowEvent::LoseGame);
                }
            }
        };
        apply(winPlayers, true);
        apply(losePlayers, false);
    }
    // The result does not name the local player, so the outcome is sought through the team: first
    // among the winners, then among the losers.
    if (!listed) {
        auto onTeam = [&](const PvPPlayerList& entries) {
            for (const auto& e : entries)
                if (e && e->teamId == localTeam) return true;
            return false;
        };
        auto allEmpty = [](const PvPPlayerList& entries) {
            for (const auto& e : entries)
                if (e) return false;
            return true;
        };
        if (onTeam(winPlayers)) {
            engine::Log::Info("Force end game win");
            isMatchEnded = true;
            ItemManager::forceWinTest = true;
            DispatchGameFlowEvent(PvPGameFlowEvent::WinGame);
        } else if (onTeam(losePlayers)) {
            engine::Log::Info("Force end game lose");
            isMatchEnded = true;
            ItemManager::forceWinTest = true;
            DispatchGameFlowEvent(PvPGameFlowEvent::LoseGame);
        } else if (allEmpty(winPlayers)) {
            isMatchEnded = true;
            DispatchGameFlowEvent(PvPGameFlowEvent::WinGame);
        } else if (allEmpty(losePlayers)) {
            isMatchEnded = true;
            DispatchGameFlowEvent(PvPGameFlowEvent::LoseGame);
        }
    }
    if (mTriggerCountdownPlayer) OnStopCountDown();
    if (gameCallback) gameCallback->OnSomePlayerDataChangeEvent(mCachedPlayerDatas, DataIn::Game, mDisconnectedPlayerDatas);
}

// ---------------------------------------------------------------- rematch

void PVPBaseController::StartReplayWindow() {
    // The window opens only where a game callback is set, since it is shown on the result screen.
    if (!gameCallback) return;
    if (!countdownReplay) {
        countdownReplay = CountDownNumber::CreateClockInstance(false);
    } else {
        countdownReplay->StopCount();
    }
    Schedule(replayDelay_, kReplayDelaySeconds, [this] {
        if (!gameCallback) return;
        // Requests that came in during the delay are shown at once, before the first tick.
        if (!mReplayPlayers.empty()) gameCallback->OnReplayRequest(static_cast<int>(mReplayPlayers.size()));
        if (!countdownReplay) countdownReplay = CountDownNumber::CreateClockInstance(false);
        countdownReplay->StartCount(1.0f, K::REPLAY_TIMEOUT, [this](int remaining) {
            if (gameCallback) {
                gameCallback->OnReplayRequest(static_cast<int>(mReplayPlayers.size()));
                gameCallback->OnReplayDelayCountdownTick(remaining);
            }
            if (remaining == 0) {
                // Raised before disconnecting, because the disconnect handling reads it: the stake
                // is not returned and no Disconnected event goes out.
                forceDisconnectReplayTimeout = true;
                PvPPhotonEventHandler::Instance()->Disconnect();
            }
        });
    });
}

void PVPBaseController::Replay() {
    // Whoever asks for a rematch must stay in the room, so the countdown that would disconnect
    // this client is stopped, along with the delay before it.
    if (countdownReplay) countdownReplay->StopCount();
    Cancel(replayDelay_);
    if (forceDisconnectReplayTimeout) {
        engine::Log::Info("PvP: the rematch window has closed; the player has left the room");
        DispatchGameFlowEvent(PvPGameFlowEvent::ReplayTimeOut);
        return;
    }
    if (!isMatchEnded) {
        engine::Log::Error("PvP: a rematch was asked for before the match ended");
        return;
    }
    ItemManager::isReplayPvP = true;
    // Must be set before the waiting room is brought up, since OnLoadRoomComplete picks the
    // rematch path by it.
    isReplayWaiting = true;
    DispatchGameFlowEvent(PvPGameFlowEvent::LoadingWaitingRoom);
    SendWaitingState();
}

void PVPBaseController::OnReplayRequestEvent(const PvPPlayerData& replayPlayer) {
    engine::Log::Info("OnReplayRequestEvent: " + replayPlayer.name);
    mReplayPlayers.push_back(replayPlayer);
    const int count = static_cast<int>(mReplayPlayers.size());
    if (gameCallback) gameCallback->OnReplayRequest(count);
    // When the whole group has asked, the start is tried at once and the room need not be
    // reopened.
    if (count == MaxPlayer()) {
        CheckStartGame(Room().IsMasterClient());
        return;
    }
    CheckReopenReplayRoom();
    if (roomCallback) UpdateAllPlayerState(DataIn::Room);
}

void PVPBaseController::CheckReopenReplayRoom() {
    if (!isMatchEnded || !isReplayWaiting || isReplayRoomPubished) return;
    const int waitingFor = MaxPlayer() - static_cast<int>(mReplayPlayers.size()) - replayButQuit;
    // Reopening waits until those who have not asked are matched by those who have left. Of 4
    // players with 2 asking and replayButQuit at 0, 4 - 2 = 2 are awaited: one departure is not
    // enough, the second reopens the room.
    if (waitingFor != static_cast<int>(mCancelReplayPlayers.size())) return;
    // Raised before the count starts, so further departures or requests do not start it again.
    isReplayRoomPubished = true;
    if (roomCallback) roomCallback->OnLastReplayPlayerQuit(kReopenCountSeconds);
    if (!reopenCounter_) reopenCounter_ = CountDownNumber::CreateClockInstance(false);
    reopenCounter_->StartCount(1.0f, kReopenCountSeconds, [this](int remaining) {
        // The seats are offered to other players only when the count reaches 0; until then the
        // room just shows the number.
        if (remaining > 0) {
            if (roomCallback) roomCallback->OnLastReplayPlayerQuit(remaining);
            return;
        }
        if (roomCallback) roomCallback->OnPublishRoomToFindOtherPlayer();
        if (mPvPGameConfig) PvPPhotonEventHandler::Instance()->PublishRoom(*mPvPGameConfig);
    });
}

void PVPBaseController::QuickPlayOther() {
    // Leaving clears the quick-play flag, so the new request is raised in the callback, after the
    // old room is gone. Raised before the call, it would be lost.
    LeaveRoom([this] {
        if (!mPvPGameConfig) return;
        if (!mPvPGameConfig->password.empty()) {
            engine::Log::Info("PvP: leaving a coded room; its configuration's room filter is not reassigned");
            mPvPGameConfig->password.clear();
        }
        mPvPGameConfig->roomFilterIndex = 0;
        isWaitingRoomLoadDoneForQuickPlay = true;
        DispatchGameFlowEvent(PvPGameFlowEvent::LoadingWaitingRoom);
    });
}

// ---------------------------------------------------------------- leaving, connection, background

void PVPBaseController::OnOpponentDisconnected(const PvPPlayerData& otherPlayer) {
    engine::Log::Info("OnOpponentDisconnected");
    if (mCountDownStartLoading) {
        // The value -1 lies outside the count and tells the room that the countdown was broken
        // off.
        if (roomCallback) roomCallback->OnDelayCountdownTick(-1);
        mCountDownStartLoading->StopCount();
    }
    // Without a room callback the game scene is showing, so players who leave during play are
    // noted here too and count when a rematch is considered.
    if (isReplayWaiting || !roomCallback) {
        mCancelReplayPlayers.push_back(otherPlayer);
        if (isReplayRoomPubished) {
            for (auto it = mReplayNewConnectedPlayers.begin(); it != mReplayNewConnectedPlayers.end(); ++it) {
                if (it->id == otherPlayer.id) {
                    mReplayNewConnectedPlayers.erase(it);
                    break;
                }
            }
        }
        for (auto it = mReplayPlayers.begin(); it != mReplayPlayers.end(); ++it) {
            if (it->id == otherPlayer.id) {
                mReplayPlayers.erase(it);
                ++replayButQuit;
                break;
            }
        }
        // Nobody is left to play again: with 2 players and 1 gone, 2 - 1 = 1. The window is closed
        // early, unless the room has been reopened and newcomers may still arrive.
        if (MaxPlayer() - static_cast<int>(mCancelReplayPlayers.size()) == 1 && !isReplayRoomPubished) {
            if (countdownReplay) countdownReplay->StopCount();
            Cancel(replayDelay_);
            if (gameCallback) gameCallback->OnLastOptHasLeaveRoom();
        }
        CheckReopenReplayRoom();
        // A waiting player's view is brought up to date and that is all; in the other cases the
        // derived handler decides what the departure means.
        if (isReplayWaiting) {
            if (roomCallback) UpdateAllPlayerState(DataIn::Room);
            return;
        }
    }
    OnOpponentDisconnectedHandle(otherPlayer);
}

void PVPBaseController::OnDisconnectFromPhoton() {
    // The stake goes back only if the connection drops in a live match with the player still
    // alive. A deliberate disconnect and a return from the background are left out; OnLeftRoom
    // deals with the latter.
    if (!forceDisconnectReplayTimeout && isGameStarted && !isMatchEnded && !isDeath && !isReturnFromBackgroundThread && gameCallback &&
        mPvPGameConfig)
        gameCallback->OnSubOrAddBetEvent(mPvPGameConfig->bet, mPvPGameConfig->betType);
    DispatchGameFlowEvent(PvPGameFlowEvent::Disconnected);
}

void PVPBaseController::OnApplicationPause(bool) {
    // The argument is not looked at, so the mark is set on leaving and on returning alike.
    // OnLeftRoom uses it to tell a room lost this way from an ordinary departure.
    isReturnFromBackgroundThread = true;
    // A dead player still counts as playing if the running countdown is their own.
    if (isGameStarted && !isMatchEnded && (!isDeath || IsCountdownTriggerIsMe())) isPauseWhilePlayingGame = true;
}

void PVPBaseController::OnLeftRoom() {
    // A pending wait would otherwise start a match or load the game scene after the room is gone.
    Cancel(waitLoading_);
    Cancel(delayRoomPreview_);
    Cancel(countStart_);
    StopDeathCountDown();
    // What follows is only for a room lost around a stay in the background.
    if (forceDisconnectReplayTimeout || !isReturnFromBackgroundThread) return;
    isReturnFromBackgroundThread = false;
    if (isPauseWhilePlayingGame) {
        // A match that had already ended keeps its result.
        if (!isMatchEnded) {
            isMatchEnded = true;
            DispatchGameFlowEvent(PvPGameFlowEvent::MatchEndedWhileInBackground);
        }
        return;
    }
    // No stake has been taken during the preview, so none is returned; the loading case below has
    // to return it.
    if (isWaitingDelayRoomPreview) {
        isMatchEnded = true;
        DispatchGameFlowEvent(PvPGameFlowEvent::LoadGamePlayFaildCauseTimeOut);
    }
    if (isWaitingLoadingGamePlay) {
        isMatchEnded = true;
        DispatchBetEvent(true);
        DispatchGameFlowEvent(PvPGameFlowEvent::LoadGamePlayFaildCauseTimeOut);
    }
}
