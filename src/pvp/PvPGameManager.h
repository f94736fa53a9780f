#pragma once
// The round controller of the PvP game scenes, and the match flow's game callback while it is
// enabled: it ranks the players (more waves, then the longer wave time, then the shorter match
// time), decides when a player is too far behind, shows the count-downs, books the stake, starts
// the waves when the match starts and shows the result. The opponents' cards, the quick chat, the arena
// record and the short match record are not here yet.
#include <string>

#include "backend/messages/records/PvPRecords.h"
#include "pvp/PvPCallbacks.h"
#include "pvp/PvPPlayerData.h"
#include "round/GameManager.h"

class PvPGameManager : public GameManager, public IGameCallback {
public:
    PvPPlayerData playerData;
    int maxPlayer = 2;
    bool isGameStarted = false;
    // Which count-down owns the central text: the first to write keeps it.
    bool isCountdownTick = false;
    bool isCountdownEndingTick = false;
    std::string countDownText;
    bool waitFinishMsgShown = false;
    int leaderPosition = 0;

    void OnEnable() override;
    void OnDisable() override;

    std::optional<PvPPlayerData> InitLocalPlayerData() override { return playerData; }
    bool IsFirstHigherSecondResult(const PvPPlayerData& first, const PvPPlayerData& second) override;
    bool IsValidOpponentWinResult(const PvPPlayerData&, const PvPPlayerData&) override { return true; }
    bool IsLoseSoFarCompareWithLeader(const PvPPlayerData& behindPlayer, const PvPPlayerData& leader) override;
    void OnCountDownTickEvent(const std::string& text) override;
    void OnCountDownEndMatchTickEvent(const std::string& text) override;
    void OnCountDownEndingMatchTickEvent(const std::string& text) override;
    void OnGameFlowEvent(PvPGameFlowEvent event) override;
    void OnSomePlayerDataChangeEvent(const PvPPlayerList&, DataIn, const std::vector<PvPPlayerData>&) override {}
    void OnSubOrAddBetEvent(int betAmount, BetType betType) override;
    void OnChangeLeaderEvent(int positionIndex) override { leaderPosition = positionIndex; }
    void ShowMsgWaitOptPlaying(bool active) override { waitFinishMsgShown = active; }
    void ShowMsgWaitWhileCountdownResult(bool active) override { waitFinishMsgShown = active; }
    void OnReplayDelayCountdownTick(int) override {}
    void OnLastOptHasLeaveRoom() override {}
    void OnReplayRequest(int) override {}

    // The full record of the match just ended, for the player's history.
    static VaskClientLib::Data::PvPUserHistory UserPvPHistory(bool win);
    // Leaves the room, then opens the PvP home of the match's kind.
    void LeaveRoomAndGoPvPHome();
    // Clears full skill, the random ship and the arena mode.
    static void CheckResetPVPMode();

private:
    void ShowMessage(const std::string& key, std::function<void()> onClose);
};

class SurvivalGameManager : public GameManager {
public:
    // Places the arena's item pickups of a wave. There is no arena yet, so only the last wave
    // asked for is kept.
    void OnNextWaveEvent(int waveIndex) { lastItemWave = waveIndex; }
    int lastItemWave = -1;
    // Unless the round is already won or lost in survival, it is lost.
    void ShowLoseSurvival() {
        if (state != State::WinSurvival && state != State::LoseSurvival) state = State::LoseSurvival;
    }
};

class SuperWingPVPHandler {
public:
    // With super wing 6 in two- or four-player PvP the opponents are told; otherwise nothing.
    static void SendPVPSuperWingEvent() { ++sent; }
    static inline int sent = 0;
    static void ResetStatics() { sent = {}; }
};
