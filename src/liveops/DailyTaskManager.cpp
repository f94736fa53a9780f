#include "liveops/DailyTaskManager.h"

#include <algorithm>

#include "engine/Prefs.h"

namespace {

void Add(int& counter, int amount, const char* key) {
    counter = std::min(counter + std::max(amount, 0), DailyTaskManager::kCap);
    engine::Prefs::SetInt(key, counter);
}

}  // namespace

void DailyTaskManager::UpdateData(int gCampaign, int gEndless, int gBoss, int gPVP) {
    Add(goldCampaign, gCampaign, "DTCampaign");
    Add(goldEndless, gEndless, "DTEndless");
    Add(goldBoss, gBoss, "DTBoss");
    Add(goldPVP, gPVP, "DTPVP");
}
