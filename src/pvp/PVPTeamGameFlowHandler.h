#pragma once
// Two against two: the four players form two sides from their combat power, the side with more
// waves in total leads, a side whose players are all out lets the other side claim the win when
// that side leads, and a dead leading side gives the other side the count-down to catch up.
#include "pvp/PVPBaseController.h"

class PVPTeamGameFlowHandler : public PVPBaseController {
public:
    void OnOpponentDeath(const PvPPlayerData& deathPlayer) override;
    void OnStartCountDown(const PvPPlayerData& triggerPlayer) override;

    // 0 when the local side leads, 1 when the other side does.
    int GetLeaderTeamIndex() const;
    int GetMyTeamAWave() const;
    int GetTeamOptWave() const;
    bool IsMyTeamMateDisconnected() const;
    bool IsMyTeamMateDefeated() const;
    bool isOptTeamAllDisconnected() const;
    bool isOptTeamAllDefeated() const;
    bool isOptTeamDefeatedAndDisconnected() const;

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
    int LocalTeam() const;
    int TeamWave(bool localSide) const;
    void CheckTriggerCountDown();
    void CheckShowWaitingMsg();
    void CheckWinState();
    void CheckLoseStateOnCountDownTick();
};
