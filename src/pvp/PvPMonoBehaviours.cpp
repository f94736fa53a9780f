/*
 * Becomes the flow's room callback when enabled; disabling clears it only if no other screen took
 * over.
 */
#include "pvp/PvPMonoBehaviours.h"

#include "pvp/PvPGameFlowHandler.h"

void PvPRoomMonoBehaviour::OnEnable() { PvPGameFlowHandler::Instance()->SetRoomCallback(this); }

void PvPRoomMonoBehaviour::OnDisable() {
    if (auto* flow = PvPGameFlowHandler::Existing(); flow && flow->PVPController()->roomCallback == this) flow->SetRoomCallback(nullptr);
}
