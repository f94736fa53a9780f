#include "round/EventLevels.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "enemies/leveldata/CampaignLevels.h"
#include "round/LevelManager.h"

namespace game_round {

namespace {

// Event level n flies the formations of campaign level 5n and fights the boss of level 4n, so
// that the tenth to the eighteenth event levels meet the hardest boss forms (levels 40 to 72).
constexpr int kCampaignStep = 5;
constexpr int kBossStep = 4;
constexpr size_t kMaxFormations = 4;

const leveldata::CampaignLevel* Campaign(int level) {
    for (const leveldata::CampaignLevel& l : leveldata::CampaignLevels()) {
        if (l.level == level) return &l;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> EventLevelWaves(int n) {
    if (n < 1 || n > kEventLevelCount) return {};
    const int source = n * kCampaignStep;
    const leveldata::CampaignLevel* level = Campaign(source);
    if (!level || level->waves.size() < 2) return {};
    // Every wave but the campaign level's own boss, at most kMaxFormations of them.
    const size_t formations = std::min(kMaxFormations, level->waves.size() - 1);
    std::vector<std::string> waves;
    for (size_t w = 1; w <= formations; ++w) waves.push_back(std::to_string(source) + "-" + std::to_string(w));
    waves.push_back(std::to_string(n * kBossStep));
    return waves;
}

void RegisterEventLevels() {
    for (int n = 1; n <= kEventLevelCount; ++n) {
        std::vector<std::string> waves = EventLevelWaves(n);
        if (waves.empty()) continue;
        engine::Resources::RegisterTemplate("DataEvent/Level" + std::to_string(n),
                                            [n, waves](engine::GameObject& root) {
                                                auto* lm = root.AddComponent<LevelManager>();
                                                lm->level = n;
                                                lm->waveLength = static_cast<int>(waves.size());
                                                lm->levelEvent = waves;
                                            });
    }
}

}  // namespace game_round
