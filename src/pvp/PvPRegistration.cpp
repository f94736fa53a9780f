#include "pvp/PvPRegistration.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "pvp/ArenaLeaderBoard.h"
#include "pvp/ClanMatchScenes.h"
#include "pvp/PvPGameManager.h"
#include "pvp/RoomCodes.h"
#include "pvp/RoomManager.h"
#include "pvp/SurvivalRoomManager.h"
#include "pvp/UIArenaHome.h"
#include "pvp/UIMultiplayer.h"
#include "pvp/UIPVPRanking.h"
#include "pvp/UIPVPReward.h"
#include "pvp/UIQuickPlay.h"
#include "pvp/UiUserPvPHistory.h"
#include "pvp/survival/SurvivalGame.h"
#include "pvp/survival/SurvivalHomeManager.h"

void RegisterPvP(Registrar& registrar) {
    namespace s = scene_names;
    UIDialogJoin::RegisterTemplate();
    // The waiting rooms: the back key leaves the room while it may be left.
    registrar.Scene(s::kRoomPVP2, [] { RoomManager::BuildScene(2, false); }, BackKey::LeaveRoom);
    registrar.Scene(s::kRoomPvP, [] { RoomManager::BuildScene(4, false); }, BackKey::LeaveRoom);
    registrar.Scene(s::kRoomPvPTeam, [] { RoomManager::BuildScene(4, true); }, BackKey::LeaveRoom);
    registrar.Scene(s::kRoomClanTour, [] { RoomManager::BuildScene(2, false); }, BackKey::LeaveRoom);
    registrar.Scene(s::kRoomArena, [] { RoomManager::BuildScene(2, false); }, BackKey::LeaveRoom);
    // The match rounds.
    registrar.Scene(s::kMultiPlayerGame, [] { PvPGameManager::BuildScene(2, false); }, BackKey::Round);
    registrar.Scene(s::k4PlayerGame, [] { PvPGameManager::BuildScene(4, false); }, BackKey::Round);
    registrar.Scene(s::k4PlayerTeamGame, [] { PvPGameManager::BuildScene(4, true); }, BackKey::Round);
    registrar.Scene(s::kClanMultiPlayerGame, clan_match::BuildClanDuelScene, BackKey::Round);
    registrar.Scene(s::kMultiClanTour, clan_match::BuildClanTourScene, BackKey::Round);
    registrar.Scene(s::kPvPRanking, BuildPvPRankingScene, BackKey::PvPModeRoom);
    // The survival arena: its home panel (from the hub), the waiting room and the match.
    registrar.Scene(s::kSurvivalRoom, BuildSurvivalRoomScene, BackKey::SurvivalRoom);
    registrar.Scene(s::kSurvivalGame, BuildSurvivalGameScene, BackKey::Round);
    SurvivalHomeManager::RegisterTemplate();
    registrar.Scene(s::kEndLessChose, BuildPvPHubScene, BackKey::PvPHomeOrHome);
    // The daily quest's PvP task and the way back from an after-match chat spell the hub's name
    // another way; both lead to the hub.
    registrar.Scene(s::kEndlessChose, BuildPvPHubScene, BackKey::PvPHomeOrHome);
    // Back from the arena's home leads to the hub (on the arena's other screens it leads here).
    registrar.Scene(s::kArenaHome, BuildArenaHomeScene, BackKey::PvPModeRoom);
    registrar.Scene(s::kArenaLeaderBoard, BuildArenaLeaderBoardScene, BackKey::ArenaRoom);
    ArenaRewardPopup::RegisterTemplate();
    UIPVPReward::RegisterTemplate();
    UIQuickPlay1vs1::RegisterTemplate();
    UIQuickPlay1vs3::RegisterTemplate();
    UIQickPlay2vs2::RegisterTemplate();
    UiUserPvPHistory::RegisterTemplate();
    UiDetailPvPHistory::RegisterTemplate();
}
