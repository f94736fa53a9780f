#include "pvp/RoomManager.h"

#include "profile/CombatPowerManager.h"
#include "profile/ItemManager.h"

namespace {
std::vector<float> Bounds() { return RoomManager::configCPRanges.value_or(std::vector<float>{}); }
}  // namespace

void RoomManager::ResetStatics() { ROOM_MANAGER_STATICS(VOIDRUSH_STATIC_RESET) }

int RoomManager::CalcCPRange() {
    if (ItemManager::isPvpFullSkill) return 6;
    CombatPowerManager cp;
    return cp.GetPvPRangeByCombat(Bounds());
}

std::vector<int> RoomManager::CalcDevideCPRange(bool /*isTwoPlayer*/, int range) {
    CombatPowerManager cp;
    return cp.GetDevideCPRange(Bounds(), range);
}

int RoomManager::GetSkillSpaceShip(int typeBullIndex) {
    if (typeBullIndex < 0 || typeBullIndex > 9) return 0;
    return ItemManager::IndexSkinSpaceship(typeBullIndex + 1);
}
