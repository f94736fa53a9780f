#pragma once
// Records of the campaign's level-design table.
#include <vector>

struct WaveLevel {
    int wave = 0;
    int maxEnemyFly = 0;
    int maxFlyAttack = 0;  // percent
    int goGroup = 0;       // 0 or 1
    int typeFlyPath = -1;  // index of an authored dive route, or -1
};

struct LevelDesign {
    int level = 0;
    float timeFly = 0.0f;
    float speedFlyBullet = 0.0f;
    float delayFlyBullet = 0.0f;
    std::vector<WaveLevel> listWave;
};
