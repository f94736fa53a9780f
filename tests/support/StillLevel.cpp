#include "support/StillLevel.h"

#include <string>

#include "enemies/Enemy.h"
#include "enemies/spawners/BaseSpawner.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "round/LevelManager.h"

namespace testsupport {

namespace {

class StillWave : public BaseSpawner {
public:
    void StartSpawn() override {
        auto* g = engine::GameObject::Create("StillEnemy");
        g->transform()->SetPosition({0.0f, 4.0f, 0.0f});
        Enemy* e = g->AddComponent<Enemy>();
        e->hp = e->maxHp = 10.0f;
    }
};

}  // namespace

void RegisterStillLevel(int level) {
    // The game ships every campaign level: this one takes the place of the shipped one.
    const std::string name = "Level" + std::to_string(level);
    engine::Resources::ReplaceTemplate(name, [level](engine::GameObject& root) {
        auto* lm = root.AddComponent<LevelManager>();
        lm->waveLength = 1;
        lm->level = level;
    });
    engine::Resources::ReplaceTemplate(LevelManager::CampaignWavePath(level, 1),
                                        [](engine::GameObject& root) { root.AddComponent<StillWave>(); });
}

}  // namespace testsupport
