/*
 * Routes a match between the screens, the service handler and two flow controllers, one for single
 * matches and one for team matches. Awake creates both controllers and registers the facade with
 * the service handler; SetPhotoEventCallback then picks the mode, which decides where forwarded
 * calls go. Room and game callbacks are given to both controllers, so they stay valid whichever
 * mode is chosen afterwards.
 */
#include "pvp/PvPGameFlowHandler.h"

#include "engine/Log.h"
#include "pvp/PVPSingleGameFlowHandler.h"
#include "pvp/PVPTeamGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/PvPPlayerEventHandler.h"

void PvPGameFlowHandler::Awake() {
    // Both live as long as the facade; the two-against-two controller comes last, so it is the
    // sync layer's listener until a mode is selected.
    PVPSingleGameFlowHandler = gameObject()->AddComponent<::PVPSingleGameFlowHandler>();
    PVPTeamGameFlowHandler = gameObject()->AddComponent<::PVPTeamGameFlowHandler>();
    PvPPhotonEventHandler::Instance()->flow = this;
}

// The link is cleared only while it still points at this object, so a facade that registered later
// keeps its own.
void PvPGameFlowHandler::OnDestroy() {
    if (auto* handler = PvPPhotonEventHandler::Existing(); handler && handler->flow == this) handler->flow = nullptr;
}

PVPBaseController* PvPGameFlowHandler::PVPController() { return mode == PVPMode::PVPTeam ? PVPTeamGameFlowHandler : PVPSingleGameFlowHandler; }

// Two things must change together: `mode` steers the calls made through the facade, and
// eventInterface steers the sync layer's notices, which go straight to the controller. A value
// that is neither mode leaves the listener as it was, while PVPController() falls back to the
// single controller.
void PvPGameFlowHandler::SetPhotoEventCallback(PVPMode newMode) {
    engine::Log::Info(std::string("SetPhotoEventCallback ") + (newMode == PVPMode::PVPTeam ? "PVPTeam" : newMode == PVPMode::PVPSingle ? "PVPSingle" : "?"));
    mode = newMode;
    if (newMode == PVPMode::PVPTeam) PvPPlayerEventHandler::Instance()->eventInterface = PVPTeamGameFlowHandler;
    if (newMode == PVPMode::PVPSingle) PvPPlayerEventHandler::Instance()->eventInterface = PVPSingleGameFlowHandler;
}

void PvPGameFlowHandler::SetRoomCallback(IRoomCallback* roomCallback) {
    PVPSingleGameFlowHandler->roomCallback = roomCallback;
    PVPTeamGameFlowHandler->roomCallback = roomCallback;
}

void PvPGameFlowHandler::SetGameCallback(IGameCallback* gameCallback) {
    PVPSingleGameFlowHandler->gameCallback = gameCallback;
    PVPTeamGameFlowHandler->gameCallback = gameCallback;
}

void PvPGameFlowHandler::ReconnectAndJoin() {
    engine::Log::Info("ReconnectAndJoin.......");
    PvPPhotonEventHandler::Instance()->ReconnectAndRejoin();
}

// The code is logged in firedEvents before any forwarding, so the list also holds codes the
// controller may ignore. When the game callback is not a PvPGameManager, or is null, the cast
// yields null and the call goes on with the empty record.
void PvPGameFlowHandler::FireGameEvent(int code, const std::optional<PvPPlayerData>& data) {
    firedEvents.push_back(code);
    // The round reports its progress without the record: the PvP round's own record is it.
    if (code == static_cast<int>(PvPSyncDataCode::GameDataChange) && !data) {
        if (auto* round = dynamic_cast<PvPGameManager*>(PVPController()->gameCallback)) {
            PVPController()->FireGameEvent(PvPSyncDataCode::GameDataChange, round->playerData);
            return;
        }
    }
    PVPController()->FireGameEvent(static_cast<PvPSyncDataCode>(code), data);
}

void PvPGameFlowHandler::OnOpponentDisconnected(int /*actor*/, const PvPPlayerData& lastRecord) { PVPController()->OnOpponentDisconnected(lastRecord); }

// Repeats the choice made by PVPController(), which is not const, and answers false while the
// controllers do not exist yet.
bool PvPGameFlowHandler::IsForceDisconnectReplayTimeout() const {
    const PVPBaseController* c = mode == PVPMode::PVPTeam ? PVPTeamGameFlowHandler : PVPSingleGameFlowHandler;
    return c && c->forceDisconnectReplayTimeout;
}
