#pragma once
// What the device back key means on a screen (EventBackButton::type). The numbers are the ones
// screens have always set; the names say what back does there.
enum class BackKey : int {
    None = -1,              // no back-key handler on the screen
    QuitPrompt = 0,         // the home screen: close the top popup, else offer to quit
    LeaveScreen = 1,        // a menu: back to the level select or home
    Upgrade = 2,            // the upgrade screen: close an open ship panel first
    Round = 3,              // a round: close its popups, leave a finished round
    LeaveScreenToLevels = 4,
    LeaveRoom = 5,
    PvPHomeOrHome = 6,
    TournamentRoom = 7,
    PvPHome = 8,
    TournamentLeague = 9,
    CompetitionBack = 10,
    EventRound = 11,
    WorldBossHome = 12,
    WorldBossRound = 13,
    PvPHomeFromLoading = 14,
    PauseRound = 15,
    ClanHome = 16,
    PvPModeRoom = 17,
    ArenaRoom = 18,
    ClanScreen = 19,
    ClanChat = 20,
    ClanLobby = 21,
    SurvivalRoom = 22,
};
