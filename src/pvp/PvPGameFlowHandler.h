#pragma once
// The one entry point through which lobbies, the waiting room, the game scene and the service
// handler start, drive and observe a real-time match. It holds the two flow controllers and
// forwards each call to the controller of the current mode.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "pvp/PVPBaseController.h"
#include "pvp/PvPCallbacks.h"
#include "profile/PvPTypes.h"

class PvPGameFlowHandler : public TSingleton<PvPGameFlowHandler>, public IPvPServiceEvents, public IPvPEventInterface {
public:
    PVPMode mode = PVPMode::PVPSingle;
    PVPBaseController* PVPSingleGameFlowHandler = nullptr;
    PVPBaseController* PVPTeamGameFlowHandler = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void SetPhotoEventCallback(PVPMode newMode);
    // The controller of the current mode.
    PVPBaseController* PVPController();
    void SetRoomCallback(IRoomCallback* roomCallback);
    void SetGameCallback(IGameCallback* gameCallback);

    void Connect(std::function<void(bool)> callback, float delayCallBack) { PVPController()->Connect(std::move(callback), delayCallBack); }
    void QuickPlay(const PvPGameConfig& config) { PVPController()->QuickPlay(config); }
    void CreateRoomWithCode(const PvPGameConfig& config) { PVPController()->CreateRoomWithCode(config); }
    void JoinRoomWithCode(const PvPGameConfig& config) { PVPController()->JoinRoomWithCode(config); }
    void QuickPlayOther() { PVPController()->QuickPlayOther(); }
    void Replay() { PVPController()->Replay(); }
    void ReconnectAndJoin();
    // The round's reports (codes of PvPSyncDataCode). Without a record, GameDataChange publishes
    // the PvP round's record (or the local record as the flow holds it).
    void FireGameEvent(int code, const std::optional<PvPPlayerData>& data = std::nullopt);
    // The codes fired, in order (the round's reports as the flow received them).
    std::vector<int> firedEvents;
    const std::optional<PvPGameConfig>& Config() { return PVPController()->Config(); }
    void LeaveRoom(std::function<void()> leaveSuccessCallback) { PVPController()->LeaveRoom(std::move(leaveSuccessCallback)); }
    // Whole seconds from the start of the match to its result.
    int TotalMatchTime() { return static_cast<int>(PVPController()->endPlayTime - PVPController()->startPlayTime); }

    // The service handler's notices.
    void OnLeftRoom() override { PVPController()->OnLeftRoom(); }
    void OnDisconnectFromPhoton() override { PVPController()->OnDisconnectFromPhoton(); }
    void OnOpponentDisconnected(int actor, const PvPPlayerData& lastRecord) override;
    void OnOpponentConnected(int actor) override { PVPController()->OnOpponentConnected(actor); }
    void JoinRoomFaild() override { PVPController()->JoinRoomFaild(); }
    void CheckStartGame(bool isMasterClient) { PVPController()->CheckStartGame(isMasterClient); }
    void StartLoadingGame(int delay) override { PVPController()->StartLoadingGame(delay); }
    void OnParseJsonLevelData(const std::string& data) override { PVPController()->OnParseJsonLevelData(data); }
    void DispatchGameFlowEvent(PvPGameFlowEvent event) override { PVPController()->DispatchGameFlowEvent(event); }
    void onTimeTickCallback(const std::string& data) { PVPController()->onTimeTickCallback(data); }
    void PublishLocalPlayerData(bool resetOnly) override { PVPController()->PublishLocalPlayerData(resetOnly); }
    bool IsForceDisconnectReplayTimeout() const override;

    // The sync layer's notices, for the active controller.
    void OnReplayRequestEvent(const PvPPlayerData& p) override { PVPController()->OnReplayRequestEvent(p); }
    void OnOpponentWin(const PvPPlayerData& p, const PvPPlayerData& w) override { PVPController()->OnOpponentWin(p, w); }
    void OnOpponentDeath(const PvPPlayerData& p) override { PVPController()->OnOpponentDeath(p); }
    void OnOpponentDataChange(DataIn dataIn) override { PVPController()->OnOpponentDataChange(dataIn); }
    void OnOpponentLoadGameCompleted() override { PVPController()->OnOpponentLoadGameCompleted(); }
    void OnStartCountDown(const PvPPlayerData& p) override { PVPController()->OnStartCountDown(p); }
    void OnStopCountDown() override { PVPController()->OnStopCountDown(); }
    void OnSyncEndgameWithWinPlayerData(const PvPPlayerList& w, const PvPPlayerList& l) override {
        PVPController()->OnSyncEndgameWithWinPlayerData(w, l);
    }
};
