/*
 * Plans which enemies dive, along which points and with what timing, from the game mode, level and
 * wave. Start turns the mode into the numbers; SetInfoNextWave resets the dive counter and picks a
 * route for the wave; CheckActiveFly then takes enemies one at a time, rolls for a dive and writes
 * the result into the enemy. Group dives share five point arrays held here, filled by SetPosGroup,
 * while single divers get points of their own. In campaign mode Start leaves the wave setup out,
 * so the dive quota stays 0 until SetInfoNextWave runs.
 */
#include "enemies/EnemyAttackDesign.h"

#include <algorithm>
#include <string>

#include "enemies/Enemy.h"
#include "enemies/LoadLevelDesign.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"

namespace {

std::string PointText(const engine::Vector3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

void EnemyAttackDesign::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->isCampaign) {
        levelDesign = LevelDesign{};
        bool found = false;
        if (LoadLevelDesign::instance) {
            for (const LevelDesign& d : LoadLevelDesign::instance->listLevel) {
                if (d.level == GameManager::levelScene) {
                    levelDesign = d;
                    found = true;
                    break;
                }
            }
        }
        if (found) {
            timeFly = levelDesign.timeFly;
            speedFlyBullet = levelDesign.speedFlyBullet;
            delayFlyBullet = levelDesign.delayFlyBullet;
            timeWaitNextFly = engine::Random::Range(2.0f, 4.0f);
        }
        // A factor of 0 means no scaling. Otherwise times are divided and speed multiplied, always
        // from levelDesign and not from the fields set above: at 1.2 a 6 s flight becomes 5 s and
        // a bullet speed of 5 becomes 6.
        float a = 0.0f;
        if (GameManager::difficultLevelCampaign == 1) a = 1.1f;
        else if (GameManager::difficultLevelCampaign == 2) a = 1.2f;
        if (a != 0.0f) {
            timeFly = levelDesign.timeFly / a;
            speedFlyBullet = levelDesign.speedFlyBullet * a;
            delayFlyBullet = levelDesign.delayFlyBullet / a;
        }
    } else if (gm->isEvent) {
        const int L = GameManager::levelScene;
        // Integer division raises the quota every five levels up to three: level 4 gives 1, level
        // 5 gives 2, level 10 and above give 3.
        maxEnemyFly = std::min(L / 5 + 1, 3);
        maxFlyAttack = L / 2 + 4;
        // Higher levels fly and shoot faster: at level 40 the path takes 10 - 5 = 5 s and the shot
        // delay is 3 - 2 = 1 s.
        timeFly = 10.0f - 0.125f * static_cast<float>(L);
        timeWaitNextFly = engine::Random::Range(2.0f, 5.0f);
        // Real division: the dive shots speed up a little every event level, not every tenth.
        speedFlyBullet = static_cast<float>(L) / 10.0f + 3.0f;
        delayFlyBullet = 3.0f - static_cast<float>(L) / 20.0f;
        timeDelayFly = engine::Random::Range(1.0f, 3.5f);
        SetInfoNextWave();
    } else if (gm->multiPlayer || gm->fourPvP || gm->pvpTeam) {
        const int w = LevelManager::Instance()->GetWave();
        // The clamp keeps cp - 1 inside the six entries of percentSpecialPVP.
        const int cp = std::clamp(static_cast<int>(ItemManager::activeTourCP), 1, 6);
        const float p = percentSpecialPVP[static_cast<size_t>(cp - 1)];
        maxEnemyFly = std::min(w / 3 + 1, 5);
        // With p = 0.5 and wave 10 this is 10 + 10 = 20, while the path takes 10 s and shots fly
        // at 4. With p = 1 the same wave gives 30, 5 s and 8.
        maxFlyAttack = static_cast<int>(2.0f * p * static_cast<float>(w)) + 10;
        timeFly = 5.0f / p;
        timeWaitNextFly = engine::Random::Range(2.0f, 4.0f);
        delayFlyBullet = 1.5f;
        speedFlyBullet = 8.0f * p;
        timeDelayFly = engine::Random::Range(0.5f, 3.0f);
        SetInfoNextWave();
    }
}

void EnemyAttackDesign::SetInfoNextWave() {
    // The quota counts per wave, and countEnemy also selects the group array, so a wave has to
    // start from zero.
    countEnemy = 0;
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->isCampaign) {
        const int wave = LevelManager::Instance()->GetWave();
        for (const WaveLevel& w : levelDesign.listWave) {
            if (w.wave != wave) {
                // Zeroing on each mismatch means a wave with no entry in the list ends up with no
                // divers; a later match overwrites the zero and stops the search.
                maxEnemyFly = 0;
                continue;
            }
            typeFlyPath = w.typeFlyPath;
            maxEnemyFly = w.maxEnemyFly;
            maxFlyAttack = w.maxFlyAttack;
            goGroup = w.goGroup;
            break;
        }
    } else {
        percentRandom = engine::Random::Range(0, 101);
        // Rolls of 30 and up take an authored route, lower ones fly random points, which -1 stands
        // for.
        if (percentRandom > 29) {
            const int index = engine::Random::Range(0, static_cast<int>(path.size()));
            // A level without authored routes flies random points rather than a missing route.
            typeFlyPath = path.empty() ? -1 : index;
        } else {
            typeFlyPath = -1;
        }
        goGroup = engine::Random::Range(0, 2);
    }
    // Group points are fixed here, once for the wave, so that the divers that follow share one
    // shape.
    if (goGroup == 1) SetPosGroup(typeFlyPath < 0);
}

// A route counts only if it exists and has at least five points, because callers read entries 0 to
// 4 without checking the size again.
int EnemyAttackDesign::AuthoredRoute() const {
    if (typeFlyPath < 0 || typeFlyPath >= static_cast<int>(path.size())) return -1;
    const EnemyFlyPath* route = path[static_cast<size_t>(typeFlyPath)].get();
    if (!route || route->listTrans.size() < 5) return -1;
    return typeFlyPath;
}

// Fills listPosPath with the centre line of a group dive, from the authored route or from random
// points, then derives the four side lines from it. An unusable route falls back to random points.
void EnemyAttackDesign::SetPosGroup(bool isRandomPath) {
    for (auto& route : path) {
        if (route) route->gameObject()->SetActive(false);
    }
    posNextInGroup = {1.0f, 0.0f, 0.0f};
    const int authored = isRandomPath ? -1 : AuthoredRoute();
    if (!isRandomPath && authored < 0) {
        engine::Log::Warning("EnemyAttackDesign: dive route " + std::to_string(typeFlyPath) +
                             " is missing; flying random points");
    }
    if (authored < 0) {
        for (int i = 0; i < 5; ++i) {
            const float x = engine::Random::Range(-4.0f, 4.0f);
            // The lower limit drops from -3 to -5 to -8, so the first points stay high and the
            // later ones may go deep.
            const float lowest = i == 0 ? -3.0f : (i == 1 ? -5.0f : -8.0f);
            const float y = engine::Random::Range(lowest, 0.0f);
            listPosPath[static_cast<size_t>(i)] = {x, y, 0.0f};
        }
    } else {
        const auto& trans = path[static_cast<size_t>(authored)]->listTrans;
        for (size_t i = 0; i < 5; ++i) listPosPath[i] = trans[i] ? trans[i]->position() : engine::Vector3::zero();
    }
    for (size_t i = 0; i < 5; ++i) {
        const engine::Vector3 p = listPosPath[i];
        // The side lines keep y and z and shift only x: a centre point at x = 2 gives 1, 0, 3 and
        // 4.
        listPosPath1[i] = {p.x - 1.0f, p.y, p.z};
        listPosPath2[i] = {p.x - 2.0f, p.y, p.z};
        listPosPath3[i] = {p.x + 1.0f, p.y, p.z};
        listPosPath4[i] = {p.x + 2.0f, p.y, p.z};
    }
}

// Decides whether one enemy dives and, if so, hands it its points, delay, bullet speed and extra
// health. Nothing is changed on the enemy once the quota is full; a failed roll only clears
// isFlyAttack.
void EnemyAttackDesign::CheckActiveFly(engine::Transform* enemyTrans, bool isMiniEnemy) {
    if (!enemyTrans) return;
    if (isMiniEnemy) {
        // These overwrite the planner's shared fields. Enemy::WaitFlyAttack reads timeFly and
        // timeWaitNextFly on each pass, so enemies already diving pick them up too.
        timeDelayFly = 0.5f;
        timeFly = 7.0f;
        timeWaitNextFly = 4.0f;
        maxFlyAttack = 100;
        if (goGroup == 1) SetPosGroup(typeFlyPath < 0);
    }
    if (countEnemy >= maxEnemyFly) return;
    Enemy* e = enemyTrans->gameObject()->GetComponent<Enemy>();
    enemy = e;
    if (!e) return;
    randomFlyAttack = engine::Random::Range(0, 101);
    // maxFlyAttack is a chance threshold, not a count: at 14 a roll of 14 dives and a roll of 15
    // stays.
    if (randomFlyAttack > maxFlyAttack) {
        e->isFlyAttack = false;
        return;
    }
    engine::Log::Info("Fly");
    // Has to be raised before the switch below, which uses it as the diver's place in the group,
    // starting at 1.
    countEnemy += 1;
    engine::Log::Info("countEnemy:" + std::to_string(countEnemy));
    e->isFlyAttack = true;
    e->hp *= 2.0f;
    if (e->shotFly) {
        e->shotFly->bulletSpeed = speedFlyBullet;
        if (e->flyWeapon && !e->flyWeapon->shotList.empty()) e->flyWeapon->shotList[0].afterDelay = delayFlyBullet;
    }
    if (goGroup == 1) {
        switch (countEnemy) {
            case 1:
                // The enemy holds a pointer into the planner, not a copy, so a later SetPosGroup
                // also moves the points of its next dive. Places fill from the centre outwards:
                // centre, left 1, right 1, left 2, right 2.
                e->posRandomFly = &listPosPath;
                engine::Log::Info("listPosPath:" + PointText(listPosPath[0]));
                break;
            case 2: e->posRandomFly = &listPosPath1; break;
            case 3: e->posRandomFly = &listPosPath3; break;
            case 4: e->posRandomFly = &listPosPath2; break;
            case 5: e->posRandomFly = &listPosPath4; break;
            default: break;
        }
        engine::Log::Info("Fly1");
    } else {
        // Each single diver starts 0.2 s after the one before, for example 1.0, 1.2, 1.4, while a
        // group shares one delay.
        timeDelayFly += 0.2f;
        engine::Log::Info("Fly2");
        // A single diver flies its own points, never a group array it may still hold.
        e->posRandomFly = &e->ownPosRandomFly;
        const int authored = AuthoredRoute();
        if (authored < 0) {
            const float y = enemyTrans->position().y;
            for (int i = 0; i < 5; ++i) {
                const float x = engine::Random::Range(-4.0f, 4.0f);
                const float lowest = i == 0 ? -3.0f : (i == 1 ? -5.0f : -9.0f);
                const float dy = engine::Random::Range(lowest, 0.0f);
                // The x is absolute but y is measured down from the enemy: from y = 4 a drop of -9
                // ends at -5.
                e->ownPosRandomFly[static_cast<size_t>(i)] = {x, y + dy, 0.0f};
            }
            engine::Log::Info("enemy.posRandomFly[4]:" + PointText(e->ownPosRandomFly[4]));
        } else {
            const auto& trans = path[static_cast<size_t>(authored)]->listTrans;
            for (size_t i = 0; i < 5; ++i) {
                e->ownPosRandomFly[i] = trans[i] ? trans[i]->position() : engine::Vector3::zero();
            }
        }
    }
    e->delayFly = timeDelayFly;
}
