#pragma once
// The registry of the tournament and PvP request behaviours: when its component is created it
// adds one component of each to its own host object. The three room-range behaviours are one
// per team format, so their callbacks and their retry and address state never mix.
// ValidateBeforePlay is the gate before a PvP match, a challenge or a play-with-me invitation.
#include <functional>

#include "backend/PvPBehaviours.h"
#include "backend/TournamentBehaviours.h"
#include "framework/Singleton.h"

class RequestMananger : public Singleton<RequestMananger> {
public:
    ReadTournamentConfigBehaviour* ReadTournamentConfig = nullptr;
    ReadTournamentDetailBehaviour* ReadTournamentDetail = nullptr;
    ReadTopAllTournamentBehaviour* ReadTopAllTournament = nullptr;
    UpdateTopAllTournamentBehaviour* UpdateTopAllTournament = nullptr;
    PlayTournamentBehaviour* PlayTournament = nullptr;
    UpdateTopTournamentBehaviour* UpdateTopTournament = nullptr;
    ::PvPBalanceTrafficBehaviour* PvPBalanceTrafficBehaviour1Vs1 = nullptr;
    ::PvPBalanceTrafficBehaviour* PvPBalanceTrafficBehaviour1Vs3 = nullptr;
    ::PvPBalanceTrafficBehaviour* PvPBalanceTrafficBehaviour2Vs2 = nullptr;
    ::PvPArenaMatchingBehaviour* PvPArenaMatchingBehaviour = nullptr;
    ::StorePvPHistoryBehaviour* StorePvPHistoryBehaviour = nullptr;
    ::ValidatePvPPrivilegeBehaviour* ValidatePvPPrivilegeBehaviour = nullptr;
    ::ReadPvPRandomInfoBehaviour* ReadPvPRandomInfoBehaviour = nullptr;
    ::PvPRandomTrafficBehaviour* PvPRandomTrafficBehaviour = nullptr;
    ::ReadPvPUserScoreBehaviour* ReadPvPUserScoreBehaviour = nullptr;
    ::ClaimPvPRewardBehaviour* ClaimPvPRewardBehaviour = nullptr;
    ::UpdatePvPLeaderboardBehaviour* UpdatePvPLeaderboardBehaviour = nullptr;
    ::QueryPvPLeaderboardBehaviour* QueryPvPLeaderboardBehaviour = nullptr;

    void Awake() override;

    // Asks the server whether this device may play PvP now; `resultCallback(true)` when it may.
    // Otherwise the loading panel goes and the reason is shown (the localised text of the
    // answer's code when it has one, else its text) in a dialog whose only button, like the
    // back key, answers `resultCallback(false)`.
    static void ValidateBeforePlay(std::function<void(bool)> resultCallback);
};
