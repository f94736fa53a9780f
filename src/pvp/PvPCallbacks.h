#pragma once
// What the sync layer calls when a player's published state arrives (the local player's own
// changes come back the same way). The match controllers implement it.
#include <optional>
#include <string>
#include <vector>

#include "pvp/PvPPlayerData.h"
#include "pvp/PvPTypes.h"

class IPvPEventInterface {
public:
    virtual ~IPvPEventInterface() = default;
    virtual void OnOpponentLoadGameCompleted() {}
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
