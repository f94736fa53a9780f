/*
 * Takes both players from the lobby into the duel's room through PvPGameFlowHandler. The
 * challenger's create and the invited member's join follow the same path: build the configuration
 * from the member's own remaining turns, register for the flow's events, connect, then ask for the
 * room by name. From there OnGameFlowEvent either loads the match scene or, on a failure, hands
 * over to LeaveWith, which leaves the room and returns the lobby to its idle state.
 */
#include "clans/duels/ClanRoomManager.h"

#include "clans/duels/ClanDuel.h"
#include "clans/duels/ClanPvPChat.h"
#include "clans/duels/UiPrivateMessage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "profile/GAMESTATE.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "round/PvPLevelGenerator.h"
#include "pvp/RoomManager.h"

PvPGameConfig ClanRoomManager::DuelConfig(int turns, const std::string& nameRoom) {
    const clan_duel::DuelBet bet = clan_duel::BetForTurns(turns);
    PvPGameConfig config = PvPGameConfig::CreateGameConfig(2, bet.bet, bet.betType, nameRoom, PVPType::PvP1vs1Clan, 3);
    config.roomFilters = {kRoomFilter};
    // The room is named after the invited member, who alone may join it.
    config.expectedUsers = {nameRoom};
    return config;
}

void ClanRoomManager::OnClickCreate(const std::string& nameRoom) {
    // Built before connecting and captured by value, since the callback can run after this method
    // has returned. The turns are therefore those held at the click.
    const PvPGameConfig config = DuelConfig(GAMESTATE::turnPlayClanPvP, nameRoom);
    PvPGameFlowHandler* flow = PvPGameFlowHandler::Instance();
    flow->SetPhotoEventCallback(PVPMode::PVPSingle);
    flow->Connect(
        [config](bool) {
            PvPGameFlowHandler* f = PvPGameFlowHandler::Instance();
            f->CreateRoomWithCode(config);
            f->FireGameEvent(static_cast<int>(PvPSyncDataCode::LoadRoomCompleted));
        },
        kConnectDelay);
}

void ClanRoomManager::OnClickJoin(const std::string& nameRoom) {
    PvPGameConfig config = DuelConfig(GAMESTATE::turnPlayClanPvP, nameRoom);
    // DuelConfig has put the room's name in this list, so it is emptied here.
    config.expectedUsers.clear();  // only the room's maker names who may enter
    PvPGameFlowHandler* flow = PvPGameFlowHandler::Instance();
    flow->SetPhotoEventCallback(PVPMode::PVPSingle);
    flow->Connect(
        [config](bool) {
            PvPGameFlowHandler* f = PvPGameFlowHandler::Instance();
            f->JoinRoomWithCode(config);
            f->FireGameEvent(static_cast<int>(PvPSyncDataCode::LoadRoomCompleted));
            // Comes after the join request, so nothing is accepted before the connection has
            // called back. The lobby is looked up at that moment, as it may have closed during the
            // wait.
            if (ClanPvPChat* lobby = ClanPvPChat::Existing(); lobby && lobby->privateMessage) lobby->privateMessage->SenMessageAccept();
        },
        kConnectDelay);
}

std::optional<PvPPlayerData> ClanRoomManager::InitLocalPlayerData() { return RoomManager::CreatePlayerData(maxPlayer, false); }

std::string ClanRoomManager::CreateLevelData() {
    // The level is generated into the shared PvPLevelGenerator and then read out as JSON, so the
    // order matters. OnReceivedSyncLevelDataEvent parses such a string into the same generator.
    PvPLevelGenerator::Instance().CreateLevelData(RoomManager::CalcCPRange());
    return PvPLevelGenerator::Instance().ToJsonString();
}

void ClanRoomManager::OnReceivedSyncLevelDataEvent(const std::string& jsonLevelData) {
    PvPLevelGenerator::Instance().ParseLevelData(jsonLevelData);
}

void ClanRoomManager::OnSubOrAddBetEvent(int betAmount, BetType type) { PvPGameManager::BookStake(betAmount, type, true); }

// Leaving the room and showing the message do not need the lobby; the steps after the lookup do.
// They undo the handshake: the waiting popup and private message are hidden, the status goes back
// to Online and the partner is forgotten.
void ClanRoomManager::LeaveWith(const char* key) {
    PvPGameFlowHandler::Instance()->LeaveRoom(nullptr);
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(
            screenkit::Localize(std::string_view(key)), [] {}, nullptr, "");
    }
    ClanPvPChat* lobby = ClanPvPChat::Existing();
    if (!lobby) return;
    lobby->HideWaiting();
    if (lobby->privateMessage) {
        lobby->privateMessage->HideAll();
    }
    lobby->SetUserStatus(ClanPvPChat::State::Online);
    lobby->userTarget.reset();
}

void ClanRoomManager::OnGameFlowEvent(PvPGameFlowEvent eventType) {
    using E = PvPGameFlowEvent;
    switch (eventType) {
        case E::Disconnected: LeaveWith("popup_disconnected"); break;
        case E::WaitOptReplayTimeOut: LeaveWith("msg_wait_one_player_timeout"); break;
        case E::JoinRoomFailed: LeaveWith("msg_join_room_failed"); break;
        case E::StartLoadingGameScene:
            engine::Log::Info("Clan duel: loading the match");
            WaitScene::Instance()->LoadScene(scene_names::kLoadingClanEndLessMulti);
            // Sends this player's data along with the GameDataChange event once the scene load has
            // been requested.
            PvPGameFlowHandler::Instance()->FireGameEvent(static_cast<int>(PvPSyncDataCode::GameDataChange), PvPGameManager::playerData);
            break;
        default: break;
    }
}
