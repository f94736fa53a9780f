#include "liveops/DailyTaskManager.h"

#include <algorithm>

#include "engine/Prefs.h"
#include "profile/StoredKeys.h"

namespace {

void Add(int& counter, int amount, const char* key) {
    counter = std::min(counter + std::max(amount, 0), DailyTaskManager::kCap);
    engine::Prefs::SetInt(key, counter);
}

}  // namespace

void DailyTaskManager::UpdateData(int gCampaign, int gEndless, int gBoss, int gPVP) {
    Add(goldCampaign, gCampaign, stored_keys::DT_CAMPAIGN);
    Add(goldEndless, gEndless, stored_keys::DT_ENDLESS);
    Add(goldBoss, gBoss, stored_keys::DT_BOSS);
    Add(goldPVP, gPVP, stored_keys::DT_PVP);
}
