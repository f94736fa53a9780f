#include "liveops/AchivementNotiController.h"

#include "engine/GameObject.h"
#include "liveops/AchivermentManager.h"

void AchivementNotiController::Start() {
    // The campaign stars are counted again first: a level just won may make a goal claimable.
    if (!AchivermentManager::AnyClaimable()) return;
    if (engine::GameObject* n = noti.get()) n->SetActive(true);
    isActiveNoti = true;
}
