#pragma once
// PvP constants, the match configuration and the enumerations the match flow, its callbacks and
// the sync layer share. The match kinds, stakes, badges and ship lists travel to the backend and
// are defined with its records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/messages/SurvivalMessages.h"
#include "backend/messages/records/PvPRecords.h"

struct PvPConst {
    static constexpr std::string_view version = "1.25";
    static constexpr int32_t intVersion = 25;
    static constexpr int TRY_RECONNECT_DELAY = 3;
    static constexpr int TRY_RECONNECT_MAX = 2;
    static constexpr int PLAYER_DISCONNECT_TIMEOUT = 1000;  // ms a dropped player keeps its place
    static constexpr int SUPER_LEAGUE_ROOM_CODE_1vs1 = 10000;
    static constexpr int SUPER_LEAGUE_ROOM_CODE_1vs3 = 10001;
    static constexpr int SUPER_LEAGUE_ROOM_CODE_2vs2 = 10002;
    static constexpr int REPLAY_TIMEOUT = 10;
    static constexpr int COUNT_DOWN_ON_DEATH = 45;
    static constexpr int OPPONENT_WAIT_LOADING_TIME_OUT = 15;
    static constexpr int TOTAL_MATCH_TIME_IN_MINUTES = 5;
    static constexpr int ABOVE_WAVE_TO_WIN = 6;

    // Room and player property keys.
    static constexpr std::string_view KEY_ROOM_FILTER = "a";
    static constexpr std::string_view KEY_ROOM_PASSWORD = "b";
    static constexpr std::string_view KEY_EVENT_CODE = "c";
    static constexpr std::string_view KEY_LOAD_COMPLETED = "d";
    static constexpr std::string_view KEY_PLAYER_DEATH = "f";
    static constexpr std::string_view KEY_PLAYER_DATA = "g";
    static constexpr std::string_view KEY_DEATH_PLAYER_DATA = "h";
    static constexpr std::string_view KEY_HIGHEST_DEATH_PLAYER_DATA = "i";
    static constexpr std::string_view KEY_REPLAY_REQUEST = "j";
    static constexpr std::string_view KEY_ROOM_PLAYING = "k";
    static constexpr std::string_view KEY_START_COUNTDOWN = "l";
    static constexpr std::string_view KEY_STOP_COUNTDOWN = "m";
    static constexpr std::string_view USER_ID_KEY = "o";
    static constexpr std::string_view VIP_KEY = "p";
    static constexpr std::string_view DEFEATED_KEY = "q";
    static constexpr std::string_view MATCH_TIME_KEY = "r";
    static constexpr std::string_view NAME_KEY = "t";
    static constexpr std::string_view PVP_POIN_KEY = "u";
    static constexpr std::string_view CP_KEY = "v";
    static constexpr std::string_view WIN_PERCENTAGE_KEY = "w";
    static constexpr std::string_view OWNER_SHIP_KEY = "x";
    static constexpr std::string_view SHIP_SKILL_KEY = "y";
    static constexpr std::string_view COUNTRY_CODE_KEY = "z";
    static constexpr std::string_view WAVE_KEY = "aa";
    static constexpr std::string_view WAVE_TIME_KEY = "ab";
    static constexpr std::string_view LIFE_KEY = "ac";
    static constexpr std::string_view ID_KEY = "ad";
    static constexpr std::string_view KEY_CHAT_CODE = "ae";
    static constexpr std::string_view KEY_CHAT_AFTER_MATCH = "af";
    static constexpr std::string_view KEY_REPLAY_AFTER_MATCH = "ag";
    static constexpr std::string_view KEY_CHAT_SENDER_ID = "ah";
    static constexpr std::string_view KEY_ARENA_WIN = "ai";
    static constexpr std::string_view KEY_ARENA_REMAIN_HEART = "ak";
    static constexpr std::string_view KEY_TEAM_ID = "al";
    static constexpr std::string_view KEY_END_GAME_SYNC_DATA = "am";
    static constexpr std::string_view KEY_REPLAY = "an";
    static constexpr std::string_view KEY_UNLOCKED_SHIPS = "ao";
    static constexpr std::string_view KEY_UNLOCKED_SKINS = "ap";
    static constexpr std::string_view KEY_AVATAR_CLAN = "aq";
    static constexpr std::string_view KEY_AVATAR_CLAN_VIP = "ar";
    static constexpr std::string_view KEY_CLAN_NAME = "as";
    static constexpr std::string_view KEY_WIN_POINT = "at";
    static constexpr std::string_view KEY_SUPER_WING_PVP = "ax";
};

// Which flow controller runs the match.
enum class PVPMode : int { PVPSingle = 0, PVPTeam = 1 };

// Where player data changed: in a running match or in the waiting room.
enum class DataIn : int { Game = 0, Room = 1 };

enum class PvPGameFlowEvent : int {
    Disconnected = 0,
    MatchEndedWhileInBackground = 1,
    LoadGamePlayFaildCauseTimeOut = 2,
    StartLoadingGameScene = 3,
    StartGame = 4,
    WaitOptLoadingTimeOut = 5,
    WaitOptReplayTimeOut = 6,
    AllPlayerJoinedRoomDone = 7,
    LoseGame = 8,
    ReplayTimeOut = 9,
    JoinRoomFailed = 10,
    StartGameFailed = 11,
    LoadingWaitingRoom = 12,
    WinGame = 13,
};

// The two-against-two kinds: their end-of-match table names two winners and two losers.
inline bool IsTwoVersusTwo(PVPType type) { return type == PVPType::PvP2vs2 || type == PVPType::PvP2vs2Super; }
// The random-ship kinds: the drawn ship is shown before the pre-match count-down.
inline bool IsRandomShip(PVPType type) { return type == PVPType::PVP1vs1Random || type == PVPType::PVP1vs3Random; }

// The configuration of one match, built by a lobby and kept by the flow for the whole match.
struct PvPGameConfig {
    PVPType pvpType = PVPType::PvP1vs1;
    int32_t bet = 0;
    BetType betType = BetType::Gold;
    std::vector<int32_t> roomFilters;
    int32_t roomFilterIndex = 0;
    std::string password;  // the room code of a coded room; empty for random matchmaking
    int32_t maxPlayer = 2;
    int32_t roomDelayTime = 3;
    // A coded room made for named players only (a clan duel's invitee): the server admits no one
    // else. Empty: anyone with the code.
    std::vector<std::string> expectedUsers;

    static PvPGameConfig CreateGameConfig(int32_t maxPlayer, int32_t bet, BetType betType, std::string pasword, PVPType type,
                                          int32_t roomDelayTime) {
        PvPGameConfig c;
        c.maxPlayer = maxPlayer;
        c.bet = bet;
        c.betType = betType;
        c.password = std::move(pasword);
        c.pvpType = type;
        c.roomDelayTime = roomDelayTime;
        return c;
    }
};

// The survival join answer, kept in the context as the configuration of the match.
using JoinPvPSurvivalResponse = Clan::JoinPvPSurvivalResponse;
