#include "pvp/PvPMonoBehaviours.h"

#include "pvp/PvPGameFlowHandler.h"

void PvPGameMonoBehaviour::OnEnable() { PvPGameFlowHandler::Instance()->SetGameCallback(this); }

void PvPGameMonoBehaviour::OnDisable() {
    // Only the registration this component made is withdrawn: a newer scene's manager may
    // already have taken its place.
    if (auto* flow = PvPGameFlowHandler::Existing(); flow && flow->PVPController()->gameCallback == this) flow->SetGameCallback(nullptr);
}

void PvPRoomMonoBehaviour::OnEnable() { PvPGameFlowHandler::Instance()->SetRoomCallback(this); }

void PvPRoomMonoBehaviour::OnDisable() {
    if (auto* flow = PvPGameFlowHandler::Existing(); flow && flow->PVPController()->roomCallback == this) flow->SetRoomCallback(nullptr);
}
