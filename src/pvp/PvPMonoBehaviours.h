#pragma once
// The component base that answers the match flow's room callbacks with neutral defaults and is
// its room callback while it is enabled. The room screens derive from it and override what they
// show. (The game scene's callback is the PvP round controller itself.)
#include "engine/Engine.h"
#include "pvp/PvPCallbacks.h"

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
