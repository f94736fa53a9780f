#pragma once
// Component bases that answer the match flow's callbacks with neutral defaults and are its game
// or room callback while they are enabled. The round controller and the room screens derive
// from them and override what they show.
#include "engine/Engine.h"
#include "pvp/PvPCallbacks.h"

class PvPGameMonoBehaviour : public engine::Component, public IGameCallback {
public:
    void OnEnable() override;
    void OnDisable() override;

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

class PvPRoomMonoBehaviour : public engine::Component, public IRoomCallback {
public:
    void OnEnable() override;
    void OnDisable() override;

    std::optional<PvPPlayerData> InitLocalPlayerData() override { return std::nullopt; }
    void OnGameFlowEvent(PvPGameFlowEvent) override {}
    void OnReceivedSyncLevelDataEvent(const std::string&) override {}
    void OnSubOrAddBetEvent(int, BetType) override {}
    void OnSomePlayerDataChangeEvent(const PvPPlayerList&, DataIn) override {}
    void OnDelayCountdownTick(int) override {}
    void OnLastReplayPlayerQuit(int) override {}
    void OnPublishRoomToFindOtherPlayer() override {}
    std::string CreateLevelData() override { return {}; }
    void ShowRandomShip() override {}
};
