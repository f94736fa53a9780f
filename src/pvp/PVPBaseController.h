#pragma once
// One player's side of a real-time match: from the lobby's request through the waiting room,
// matchmaking, the full room, the pre-match count-down and the loading of the game scene to the
// running match, its end, the rematch, players leaving, a lost connection and the app going to
// the background. The rules that differ between every-player-for-himself and two against two
// are the virtual operations the two flows override. Room operations go through the service
// handler, the local state goes out through the sync layer, and the screens hear of progress
// only through the room and game callbacks. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "pvp/PvPCallbacks.h"
#include "profile/PvPTypes.h"

class CountDownClock;
class CountDownNumber;
class RoomClient;

class PVPBaseController : public engine::Component, public IPvPEventInterface {
public:
    bool syncEndgameWithWinPlayerData = false;
    bool isMatchEnded = false;
    bool isDeath = false;
    bool isReplayWaiting = false;
    bool isWaitingRoomLoadDoneForQuickPlay = false;
    bool isWaitingLoadingGamePlay = false;
    bool isWaitingDelayRoomPreview = false;
    bool isReturnFromBackgroundThread = false;
    int mLastLeaderPositionIndex = 0;
    bool isWaitingCreateRoomWithCode = false;
    bool isWaitingJoinRoomWithCode = false;
    bool isPauseWhilePlayingGame = false;
    IRoomCallback* roomCallback = nullptr;
    IGameCallback* gameCallback = nullptr;
    std::optional<PvPGameConfig> mPvPGameConfig;
    bool isGameStarted = false;
    PvPPlayerList mCachedPlayerDatas;
    bool isAssignLocalPosIndex = false;
    std::vector<PvPPlayerData> mDisconnectedPlayerDatas;
    std::optional<PvPPlayerData> mTriggerCountdownPlayer;
    float startPlayTime = 0.0f;
    float endPlayTime = 0.0f;
    engine::Ref<CountDownClock> countdownEndMatchClock;
    engine::Ref<CountDownNumber> countdownReplay;
    int privateKey = 0;
    bool eventLoadDoneSend = false;
    engine::Ref<CountDownNumber> mCountDownStartLoading;
    bool isLoseEventFired = false;
    bool isWinEventFired = false;
    int replayButQuit = 0;
    std::vector<PvPPlayerData> mReplayPlayers;
    std::vector<PvPPlayerData> mCancelReplayPlayers;
    std::vector<PvPPlayerData> mReplayNewConnectedPlayers;
    bool forceDisconnectReplayTimeout = false;
    bool isReplayRoomPubished = false;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // ---- requests from lobbies and screens ----
    void Connect(std::function<void(bool)> callback, float delayCallBack);
    void QuickPlay(const PvPGameConfig& config);
    void CreateRoomWithCode(const PvPGameConfig& config);
    void JoinRoomWithCode(const PvPGameConfig& config);
    void LeaveRoom(std::function<void()> leaveSuccessCallback);
    // The round's reports: GameDataChange (with the local record), LoadGamePlayCompleted,
    // LoadRoomCompleted, WinOnReachTargetFirst, Death; other codes are ignored.
    void FireGameEvent(PvPSyncDataCode gameEvent, const std::optional<PvPPlayerData>& data);
    void Replay();
    void QuickPlayOther();

    // ---- the service handler's notices ----
    void PublishLocalPlayerData(bool resetOnly);
    void JoinRoomFaild();
    void OnOpponentConnected(int actor);
    void OnOpponentDisconnected(const PvPPlayerData& otherPlayer);
    void OnDisconnectFromPhoton();
    void OnLeftRoom();
    void CheckStartGame(bool isMasterClient);
    void OnParseJsonLevelData(const std::string& data);
    void StartLoadingGame(int delay);
    void DispatchGameFlowEvent(PvPGameFlowEvent event);
    // One tick of the match clock, "HH:MM:SS" remaining.
    void onTimeTickCallback(const std::string& data);

    // ---- the sync layer's notices ----
    void OnOpponentLoadGameCompleted() override;
    void OnOpponentWin(const PvPPlayerData& player, const PvPPlayerData& winPlayerData) override;
    void OnOpponentDeath(const PvPPlayerData& deathPlayer) override;
    void OnOpponentDataChange(DataIn dataIn) override;
    void OnReplayRequestEvent(const PvPPlayerData& replayPlayer) override;
    void OnStartCountDown(const PvPPlayerData& triggerPlayer) override;
    void OnStopCountDown() override;
    void OnSyncEndgameWithWinPlayerData(const PvPPlayerList& winPlayers, const PvPPlayerList& losePlayers) override;

    // ---- reads ----
    const std::optional<PvPGameConfig>& Config() const { return mPvPGameConfig; }
    const PvPPlayerList& CachedPlayerDatas() const { return mCachedPlayerDatas; }
    const std::vector<PvPPlayerData>& DisconnectedPlayer() const { return mDisconnectedPlayerDatas; }
    bool IsReplayWating() const { return isReplayWaiting; }
    // The record in slot 0, or none before a match was set up.
    const PvPPlayerData* LocalPlayer() const;
    PropTable LocalPlayerHashtable() const;
    // Mean combat power of the present records (0 with none).
    int AverageCP() const;
    // Seconds since the start, to 2 decimals; 0 before it.
    float MatchTime() const;
    bool DeathCountDownRunning() const { return countDownRunning_; }
    // The player list, with the players who left during the match back at their positions.
    PvPPlayerList GetAllPlayer() const;

    virtual void InitData(const PvPGameConfig& config);

protected:
    // Where the controller counts its own delays: a cancel makes the pending call a no-op.
    struct Timer {
        int generation = 0;
        bool running = false;
    };
    void Schedule(Timer& timer, float seconds, std::function<void()> fn);
    static void Cancel(Timer& timer) {
        ++timer.generation;
        timer.running = false;
    }

    virtual void OnGameDataChange(const std::optional<PvPPlayerData>& data);
    virtual void OnReachTargetFirst();
    virtual void OnLoadRoomComplete();
    virtual void Death() {}
    virtual void OnOpponentDisconnectedHandle(const PvPPlayerData& /*otherPlayer*/) {}
    virtual bool IsLoseOnCountDownTick() { return false; }
    virtual void OnCountDownFinishHandle() {}
    virtual void SendSyncEndGameWinResult() {}
    virtual void AssignFisrtTimeLocalPosIndex(DataIn /*dataIn*/) {}
    virtual void CheckLoseLeaderEvent() {}
    virtual void DispatchLeaderPosisionChangeEvent() {}
    virtual void OnMatchEndTimeOutHandle() {}

    // The delayed force-lose the flows schedule (applying the end table cancels it): unless the
    // match has ended, the local player is out, defeated and published, and has lost.
    void WaitForForceLoseMatch();
    void ScheduleForceLose() { Schedule(forceLose_, 2.0f, [this] { WaitForForceLoseMatch(); }); }

    void UpdateAllPlayerState(DataIn dataIn);
    void StartDeathCountDown(int from);
    void StopDeathCountDown();
    void SendDefeatState();
    void SendWaitingState();
    bool IsCountdownTriggerIsMe() const;
    bool IsNoTriggerPlayerCounting() const { return !mTriggerCountdownPlayer.has_value(); }
    void DispatchBetEvent(bool added);
    void MarkRoomPlayingState(bool started);
    bool IsGameStarted() const;
    int GetLoadCompletedCount() const;
    int MaxPlayer() const { return mPvPGameConfig ? mPvPGameConfig->maxPlayer : 2; }
    // The players now in the room whose "f" is 1, and how many are in it.
    int RoomDeathCount() const;
    int RoomPlayerCount() const;
    // The local record with the defeat mark, published as GameDataChange.
    void MarkLocalDefeatedAndPublish();
    static RoomClient& Room();
    static bool InRoom();
    // Every record of the two lists that is present.
    static int CountPresent(const PvPPlayerList& list);

    Timer forceLose_;

private:
    void LoadGamePlayComplete();
    void CheckReopenReplayRoom();
    void StartReplayWindow();
    void RebuildPlayerList(DataIn dataIn);
    PvPPlayerList ReplayList() const;
    engine::Routine DelayedCall(Timer* timer, int generation, float seconds, std::function<void()> fn);
    engine::Routine ICountDown(int generation, int value);

    Timer waitLoading_;
    Timer delayRoomPreview_;
    Timer countStart_;
    Timer replayDelay_;
    Timer connectCallback_;
    int countDownGeneration_ = 0;
    bool countDownRunning_ = false;
    engine::Ref<CountDownNumber> reopenCounter_;
};
