#include "round/BonusController.h"

#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/startup/GameContext.h"
#include "hangar/UpgradeWP.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"

void BonusController::SetType(int t) {
    typeBonus = t;
    if (t >= 0 && t <= 9) GAMESTATE::turnDropSpaceShip[static_cast<size_t>(t)] += 1;
    engine::Vector3 p = transform()->position();
    if (p.x < -3.6f) p.x = -3.6f;
    if (p.x > 3.6f) p.x = 3.6f;
    transform()->SetPosition(p);
}

bool BonusController::IsDropBonusTimePass(int type, bool isStone) {
    GameContext* ctx = GameContext::Instance();
    const float now = engine::Time::realtimeSinceStartup();
    float* last = nullptr;
    float cooldown = 0.0f;
    if (type == 11) {
        last = &ctx->lastSpawSuperTime;
        cooldown = 12.0f;
    } else if (type > 9 || type < 0) {
        last = &ctx->lastSpawBonusTime;
        cooldown = isStone ? 6.0f : 2.0f;
        const bool campaign = GameManager::Instance && GameManager::Instance->isCampaign;
        if (campaign && GameManager::levelScene < 10) cooldown = isStone ? 2.0f : 0.5f;
        else if (campaign && GameManager::levelScene < 20) cooldown = isStone ? 4.0f : 1.0f;
    } else {
        last = &ctx->lastSpawShipTime;
        cooldown = 7.0f;
    }
    if (now - *last < cooldown) return false;
    *last = now;
    return true;
}

int BonusController::GetRandomType(int typeBullet, int levelBullet) {
    if (ItemManager::isSpecialMode) return 10;
    const int roll = engine::Random::Range(0, 100);
    const bool bossCampaign = GameManager::Instance && GameManager::Instance->bossCampaign;
    if (levelBullet >= kMaxBulletLevel || bossCampaign || roll < 60) {
        std::vector<int> owned;
        for (int ship = 0; ship <= 9; ++ship) {
            if (ship == typeBullet) continue;
            if (ship == 0 || DecodeData::Get(UpgradeWP::GetSpaceShipPrefsNew(ship), 0) != 0) owned.push_back(ship);
        }
        if (owned.empty()) return -1;
        return owned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(owned.size())))];
    }
    return 10;
}
