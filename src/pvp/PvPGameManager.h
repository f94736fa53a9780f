#pragma once
// The round controller of the PvP game scenes, and the match flow's game callback while it is
// enabled: it ranks the players (more waves, then the longer wave time, then the shorter match
// time), decides when a player is too far behind, shows the count-downs, books the stake, starts
// the waves when the match starts and shows the result; it feeds the players' cards, turns an
// opponent's skill skin or super wing into hazards of the local round, carries the quick chat and
// the after-match agreements, and sends the match records.
#include <string>

#include "pvp/survival/SurvivalGame.h"  // the survival round, reached by the sequencer and the ship
#include "backend/messages/records/PvPRecords.h"
#include "pvp/PvPCallbacks.h"
#include "pvp/PvPPlayerData.h"
#include "round/GameManager.h"

class MultiDialogWinLose;
class PVPPlayerInGame;
class PVPArenaControler;
class PushPvPArenaBehaviour;

class PvPGameManager : public GameManager, public IGameCallback {
public:
    // The local player's record for the whole match: the waiting room makes it, the round's
    // sequencer, ship and chat write it, and every change is published.
    static inline PvPPlayerData playerData;
    static void ResetStatics() { playerData = {}; }
    // One card per seat, by the seat's index.
    std::vector<engine::Ref<PVPPlayerInGame>> playerInGames;
    // The result dialogs of the scene.
    engine::Ref<MultiDialogWinLose> dialogWin, dialogLose;
    // The panels a result opens: the result dialogs, unless the match's mode has its own.
    engine::Ref<engine::GameObject> endPanelWin, endPanelLose;
    // Two against two: the waves of the own side and of the other.
    std::string waveTeamA, waveTeamB;
    engine::Ref<engine::GameObject> vsAnimation;
    // The finished matches counted when the scene was made (the handicap's base).
    int pvpDifficultyMatchCount = 0;
    int maxPlayer = 2;
    bool isGameStarted = false;
    // Which count-down owns the central text: the first to write keeps it.
    bool isCountdownTick = false;
    bool isCountdownEndingTick = false;
    std::string countDownText;
    bool waitFinishMsgShown = false;
    int leaderPosition = 0;
    // Sends the arena run's record after an arena match.
    engine::Ref<PushPvPArenaBehaviour> mPushPvPArenaBehaviour;

    void OnEnable() override;
    void OnDisable() override;

    std::optional<PvPPlayerData> InitLocalPlayerData() override;
    bool IsFirstHigherSecondResult(const PvPPlayerData& first, const PvPPlayerData& second) override;
    bool IsValidOpponentWinResult(const PvPPlayerData&, const PvPPlayerData&) override { return true; }
    bool IsLoseSoFarCompareWithLeader(const PvPPlayerData& behindPlayer, const PvPPlayerData& leader) override;
    void OnCountDownTickEvent(const std::string& text) override;
    void OnCountDownEndMatchTickEvent(const std::string& text) override;
    void OnCountDownEndingMatchTickEvent(const std::string& text) override;
    void OnGameFlowEvent(PvPGameFlowEvent event) override;
    void OnSomePlayerDataChangeEvent(const PvPPlayerList& list, DataIn, const std::vector<PvPPlayerData>& disconnected) override;
    void OnSubOrAddBetEvent(int betAmount, BetType betType) override;
    void OnChangeLeaderEvent(int positionIndex) override { leaderPosition = positionIndex; }
    void ShowMsgWaitOptPlaying(bool active) override { waitFinishMsgShown = active; }
    void ShowMsgWaitWhileCountdownResult(bool active) override { waitFinishMsgShown = active; }
    void OnReplayDelayCountdownTick(int seconds) override;
    void OnLastOptHasLeaveRoom() override;
    void OnReplayRequest(int count) override;

    // The quick chat's hooks: each change of the local record is published.
    void RegisterGoChat() override;
    void RegisterReplay() override;
    void SendShortChat(int chatCode) override;

    void Awake() override;
    void Start() override;

    // The result panels of the match (the scene's own for a clan duel).
    engine::GameObject* MatchResultPanel(bool win) override;
    bool ResultPanelUsesMatchX2(bool win) const override;
    void TellMatchWinPercent(int percent, bool publish) override;

    // The full record of the match just ended, for the player's history.
    static VaskClientLib::Data::PvPUserHistory UserPvPHistory(bool win);
    // The game scene of a match: the endless round with this manager, one card per seat, the
    // quick chat (not between teams) and the two result dialogs.
    static void BuildScene(int seats, bool team);

    // Leaves the room, then opens the PvP home of the match's kind.
    void LeaveRoomAndGoPvPHome();
    // Books a signed stake change: zero or less is a spend, more is a refund or a payout; clan
    // matches book under their own reasons.
    static void BookStake(int betAmount, BetType betType, bool clan);
    // Clears full skill, the random ship and the arena mode.
    static void CheckResetPVPMode();
    // The short record of a two-player match, for the server's PvP history.
    static VaskClientLib::Data::PvPHistory ShortPvPHistory(const PvPGameConfig& config, bool win);
    // The arena board's record of this player's run, as `arena` holds it.
    static VaskClientLib::Data::PvPArenaRecord GetArenaUserData(PVPArenaControler& arena);
    // What follows a two-player result: a rematch both asked for, a chat both asked for, or
    // nothing (the end dialog offers the rest).
    void CheckAutoNextAction();

private:
    static void Publish();
    void ConnectOpponentHooks(PVPPlayerInGame& card);
    // An arena match's result: the run takes it, then its record goes to the arena board.
    void UseArenaResult(bool win);
    void AfterDelay(const char* key, float seconds, std::function<void()> fn);
    void ShowMessage(const std::string& key, std::function<void()> onClose);
};
