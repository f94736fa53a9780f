/*
 * Gives each scene one compile-time text constant, so a misspelled constant name stops the build
 * where a misspelled literal would compile. The constants hold no state and need no set-up order;
 * as inline variables, they are one object each across all source files that include the header.
 * They are plain char pointers, so == between two of them compares addresses; compare the
 * characters, for instance through std::string.
 */
#pragma once
// The names of the game's scenes, spelled as the game spells them (stored values and the server
// carry some of them, so they are never corrected). Load and register scenes through these.

namespace scene_names {

// Start-up and loading
inline constexpr const char* kFirstScene = "FirstScene";
inline constexpr const char* kLoadStart = "LoadStart";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kLoadingEndLess = "LoadingEndLess";
// A loading name can't be built by putting "Loading" before a round's name. It works for
// "GameTournament", which gives "LoadingGameTournament", but "BossCampaign" would give
// "LoadingBossCampaign", which matches no constant here.
inline constexpr const char* kLoadingBoss = "LoadingBoss";
inline constexpr const char* kLoadingEndLessMulti = "LoadingEndLessMulti";
inline constexpr const char* kLoading4PlayerGame = "Loading4PlayerGame";
inline constexpr const char* kLoading4PlayerTeamGame = "Loading4PlayerTeamGame";
inline constexpr const char* kLoadingGameTournament = "LoadingGameTournament";
inline constexpr const char* kLoadingEvent = "LoadingEvent";
inline constexpr const char* kLoadingClanEndLessMulti = "LoadingClanEndLessMulti";
inline constexpr const char* kLoadingMultiClanTour = "LoadingMultiClanTour";
inline constexpr const char* kLoadingSurvivalGame = "LoadingSurvivalGame";

// The hangar and its menus
inline constexpr const char* kHome = "Home";
inline constexpr const char* kChoseLevel = "ChoseLevel";
inline constexpr const char* kUpgrade = "Upgrade";
inline constexpr const char* kEndLessChose = "EndLessChose";
// Differs from the constant above only in the case of one letter, in both identifier and text.
// Swapping them still compiles but yields a different string, so a case-sensitive comparison
// treats them as two scenes.
inline constexpr const char* kEndlessChose = "EndlessChose";

// Rounds
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kEndLess = "EndLess";
inline constexpr const char* kBossCampaign = "BossCampaign";
inline constexpr const char* kGameTournament = "GameTournament";
inline constexpr const char* kLevelEvent = "LevelEvent";
inline constexpr const char* kMultiPlayerGame = "MultiPlayerGame";
// The leading k is needed here: a C++ identifier can't begin with a digit, though the text does.
inline constexpr const char* k4PlayerGame = "4PlayerGame";
inline constexpr const char* k4PlayerTeamGame = "4PlayerTeamGame";
inline constexpr const char* kClanMultiPlayerGame = "ClanMultiPlayerGame";
inline constexpr const char* kMultiClanTour = "MultiClanTour";
inline constexpr const char* kSurvivalGame = "SurvivalGame";

// Live-ops screens
inline constexpr const char* kVip = "Vip";
inline constexpr const char* kCard = "Card";
inline constexpr const char* kGift = "Gift";
inline constexpr const char* kDailyTask = "DailyTask";
inline constexpr const char* kAchivement = "Achivement";

// Competitions
inline constexpr const char* kTournament = "Tournament";
inline constexpr const char* kTournamentLeague = "TournamentLeague";
inline constexpr const char* kTourLeaderBoard = "TourLeaderBoard";
inline constexpr const char* kEvent = "Event";
inline constexpr const char* kNewLeaderBoard = "NewLeaderBoard";
// Spelled "Broad", so a search for "LeaderBoard" misses this one.
inline constexpr const char* kLeaderBroad = "LeaderBroad";
inline constexpr const char* kBossWorldPlay = "BossWorldPlay";
inline constexpr const char* kBossWorldZurez = "BossWorldZurez";

// Multiplayer
inline constexpr const char* kArenaHome = "ArenaHome";
inline constexpr const char* kArenaLeaderBoard = "ArenaLeaderBoard";
inline constexpr const char* kPvPRanking = "PvPRanking";
inline constexpr const char* kRoomPvP = "RoomPvP";
// Upper-case V, unlike its neighbours: a case-sensitive test for the prefix "RoomPvP" matches
// "RoomPvPTeam" but not this.
inline constexpr const char* kRoomPVP2 = "RoomPVP2";
inline constexpr const char* kRoomPvPTeam = "RoomPvPTeam";
inline constexpr const char* kRoomClanTour = "RoomClanTour";
inline constexpr const char* kSurvivalRoom = "SurvivalRoom";

// Clans
inline constexpr const char* kClanHome = "ClanHome";
inline constexpr const char* kPvPClan = "PvPClan";
// This text also ends "RoomClanTour" and "MultiClanTour", so match the whole name, not a part.
inline constexpr const char* kClanTour = "ClanTour";
inline constexpr const char* kClanFightHome = "ClanFightHome";
inline constexpr const char* kBossClan = "BossClan";
inline constexpr const char* kClanBossPlay = "ClanBossPlay";

// The arena's waiting room.
inline constexpr const char* kRoomArena = "RoomArena";

// Tools
inline constexpr const char* kDataTool = "DataTool";
inline constexpr const char* kDebugHome = "DebugHome";  // the developer set-up form (developer builds)
inline constexpr const char* kBuffer = "Buffer";

}  // namespace scene_names
