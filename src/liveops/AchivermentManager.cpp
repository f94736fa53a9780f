#include "liveops/AchivermentManager.h"

#include "framework/startup/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"

void AchivermentManager::UpdateData() {
    ++updates_;
    if (GameContext::Instance()->isTutorial) return;
    if (levelPassCampaignMode == storedLevelPass_) return;
    DecodeData::Set(GAMESTATE::LEVEL, levelPassCampaignMode + 1);
    storedLevelPass_ = levelPassCampaignMode;
}

void AchivermentManager::LoadCampaignLevel() {
    levelPassCampaignMode = DecodeData::Get(GAMESTATE::LEVEL, 1) - 1;
    storedLevelPass_ = levelPassCampaignMode;
}

void AchivermentManager::PassCampaignLevel() {
    LoadCampaignLevel();
    levelPassCampaignMode += 1;
    UpdateData();
}
