#pragma once
// Every player for himself (one against one in all its kinds, one against three): who leads,
// who may claim the win, when a dead leader's count-down starts and what the end of the match
// clock means. Each client decides on its own view; a winner sends the end table every client
// applies.
#include "pvp/PVPBaseController.h"

class PVPSingleGameFlowHandler : public PVPBaseController {
public:
    void OnOpponentDeath(const PvPPlayerData& deathPlayer) override;
    void OnStartCountDown(const PvPPlayerData& triggerPlayer) override;

    bool IsHigherAllRemainOthers() const;
    bool IsAllDeathOrDisconnected() const;
    int GetDeathCount() const { return RoomDeathCount(); }

protected:
    void Death() override;
    void OnOpponentDisconnectedHandle(const PvPPlayerData& otherPlayer) override;
    bool IsLoseOnCountDownTick() override;
    void OnCountDownFinishHandle() override;
    void SendSyncEndGameWinResult() override;
    void AssignFisrtTimeLocalPosIndex(DataIn dataIn) override;
    void CheckLoseLeaderEvent() override;
    void DispatchLeaderPosisionChangeEvent() override;
    void OnMatchEndTimeOutHandle() override;

private:
    void CheckWinState();
};
