#include "player/MiniShipController.h"

#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"

void MiniShipController::CalculatorDroneTime() {
    const int card = ItemManager::isPvpFullSkill ? 0 : DecodeData::Get(GAMESTATE::CARD_DRONE_TIME, 0);
    timeLife = baseLifeTime + 2.0f * static_cast<float>(card);
}
