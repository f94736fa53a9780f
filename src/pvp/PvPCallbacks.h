#pragma once
// What the sync layer calls when a player's published state arrives (the local player's own
// changes come back the same way). The match controllers implement it.
#include <optional>
#include <string>
#include <vector>

#include "pvp/PvPPlayerData.h"
#include "profile/PvPTypes.h"

class IPvPEventInterface {
public:
    virtual ~IPvPEventInterface() = default;
    virtual void OnOpponentLoadGameCompleted() {}
    virtual void OnOpponentWin(const PvPPlayerData& /*player*/, const PvPPlayerData& /*winPlayerData*/) {}
    virtual void OnOpponentDeath(const PvPPlayerData& /*deathPlayer*/) {}
    virtual void OnOpponentDataChange(DataIn /*dataIn*/) {}
    virtual void OnReplayRequestEvent(const PvPPlayerData& /*replayPlayer*/) {}
    virtual void OnStartCountDown(const PvPPlayerData& /*triggerPlayer*/) {}
    virtual void OnStopCountDown() {}
    // Empty slots stand for keys missing from the table.
    virtual void OnSyncEndgameWithWinPlayerData(const std::vector<std::optional<PvPPlayerData>>& /*winPlayers*/,
                                                const std::vector<std::optional<PvPPlayerData>>& /*losePlayers*/) {}
};

// What the multiplayer-service handler tells the match flow (the facade forwards each to the
// controller of the match's mode).
class IPvPServiceEvents {
public:
    virtual ~IPvPServiceEvents() = default;
    virtual void OnDisconnectFromPhoton() {}
    virtual void JoinRoomFaild() {}
    virtual void PublishLocalPlayerData(bool /*resetOnly*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnOpponentConnected(int /*actor*/) {}
    virtual void OnOpponentDisconnected(int /*actor*/, const PvPPlayerData& /*lastRecord*/) {}
    virtual void OnParseJsonLevelData(const std::string& /*json*/) {}
    virtual void DispatchGameFlowEvent(PvPGameFlowEvent /*event*/) {}
    virtual void StartLoadingGame(int /*delaySeconds*/) {}
    // Whether the forced disconnect at the end of the rematch window is under way (the left-room
    // notice then runs no leave callback).
    virtual bool IsForceDisconnectReplayTimeout() const { return false; }
};

using PvPPlayerList = std::vector<std::optional<PvPPlayerData>>;

// What the match flow asks of and tells the manager of the game scene. Index 0 of every player
// list is the local player; an empty slot has no player.
class IGameCallback {
public:
    virtual ~IGameCallback() = default;
    virtual std::optional<PvPPlayerData> InitLocalPlayerData() = 0;
    // The ranking order: true when `first` ranks above `second`.
    virtual bool IsFirstHigherSecondResult(const PvPPlayerData& first, const PvPPlayerData& second) = 0;
    virtual bool IsValidOpponentWinResult(const PvPPlayerData& winPlayer, const PvPPlayerData& localPlayer) = 0;
    virtual void OnCountDownTickEvent(const std::string& remainTimeInSeconds) = 0;
    virtual void OnCountDownEndMatchTickEvent(const std::string& remainTimeInSeconds) = 0;
    virtual void OnCountDownEndingMatchTickEvent(const std::string& remainTimeInSeconds) = 0;
    virtual void OnGameFlowEvent(PvPGameFlowEvent eventType) = 0;
    virtual void OnSomePlayerDataChangeEvent(const PvPPlayerList& listPlayerDatas, DataIn dataPlace,
                                             const std::vector<PvPPlayerData>& disconnectedPlayers) = 0;
    // A signed change of the stake: negative takes it, positive gives it back.
    virtual void OnSubOrAddBetEvent(int betAmount, BetType betType) = 0;
    virtual void OnChangeLeaderEvent(int positionIndex) = 0;
    // Whether `localPlayer` is so far behind `leader` that the match ends.
    virtual bool IsLoseSoFarCompareWithLeader(const PvPPlayerData& localPlayer, const PvPPlayerData& leader) = 0;
    virtual void ShowMsgWaitOptPlaying(bool active) = 0;
    virtual void ShowMsgWaitWhileCountdownResult(bool active) = 0;
    virtual void OnReplayDelayCountdownTick(int remainSeconds) = 0;
    virtual void OnLastOptHasLeaveRoom() = 0;
    virtual void OnReplayRequest(int count) = 0;
};

// What the match flow asks of and tells the waiting-room screen (and the lobby and clan rooms).
class IRoomCallback {
public:
    virtual ~IRoomCallback() = default;
    virtual std::optional<PvPPlayerData> InitLocalPlayerData() = 0;
    // The level text the master client sends every player when the room is full.
    virtual std::string CreateLevelData() = 0;
    virtual void OnGameFlowEvent(PvPGameFlowEvent eventType) = 0;
    virtual void OnReceivedSyncLevelDataEvent(const std::string& jsonLevelData) = 0;
    virtual void OnSubOrAddBetEvent(int betAmount, BetType betType) = 0;
    virtual void OnSomePlayerDataChangeEvent(const PvPPlayerList& listPlayerDatas, DataIn dataPlace) = 0;
    // Each second of the pre-match count-down; -1 when a player leaves during it.
    virtual void OnDelayCountdownTick(int remainSeconds) = 0;
    virtual void OnLastReplayPlayerQuit(int countDownSeconds) = 0;
    virtual void OnPublishRoomToFindOtherPlayer() = 0;
    virtual void ShowRandomShip() = 0;
};

// A plain rule base the match layer offers; the flow controllers do not consult it.
class PvPGameLogicBase {
public:
    virtual ~PvPGameLogicBase() = default;
    virtual void OnPlayerDisconnected(const std::string& /*userId*/) {}
    virtual void OnPlayerWin() {}
    virtual void OnPlayerDeath() {}
    virtual void ONWaitOptLoadingTimeout() {}
    virtual bool IsAllPlayersLoaded() { return false; }
    virtual bool IsCanStartGame() { return false; }
    virtual bool IsGameEnd() { return false; }
    virtual bool GetGameEndState() { return false; }
};
