/*
 * Two timer coroutines spawn pooled enemies by template name. The bomb loop can be started and
 * stopped through the shared instance and spawns after each wait. The lucky loop starts once,
 * rolls a chance after each wait and ends itself at the stored cap.
 */
#include "enemies/spawners/SpawnBombLucky.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "framework/utils/PoolUtils.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"

void SpawnEnemyBomb::Awake() {
    instance = this;
    mTransform = transform();
}

void SpawnEnemyBomb::StartAction() {
    // A special skin or level 144 is enough alone; with neither, a loop already running is left
    // untouched.
    if (!ItemManager::isSpecialSkin && GameManager::levelScene != 144) return;
    // Ends an earlier loop first, so a second call does not double the bombs.
    StopAllCoroutines();
    running_ = true;
    StartCoroutine(WaitSpawnBomb());
}

void SpawnEnemyBomb::StopAction() {
    StopAllCoroutines();
    running_ = false;
}

engine::Routine SpawnEnemyBomb::WaitSpawnBomb() {
    for (;;) {
        randomTime = engine::Random::Range(0.0f, 9.0f);
        randomPosX = engine::Random::Range(-3.2f, 3.2f);
        // Fixed before the wait, so a spawner that moves meanwhile still releases at its old
        // height.
        posSpawn = {randomPosX, mTransform->position().y, 0.0f};
        co_await engine::WaitForSeconds{randomTime};
        PoolUtils::Spawn("EnemyBomb", posSpawn, engine::Quaternion::identity());
    }
}

bool SpawnLucky::RoundAllowsLucky() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return false;
    const bool campaign = gm->GetGameMode() == GamePlayMode::Campaign;
    return (campaign && GameManager::levelScene > 29) || gm->endless || gm->isTournament;
}

void SpawnLucky::Start() {
    mTrans = transform();
    if (!RoundAllowsLucky()) return;
    running_ = true;
    StartCoroutine(WaitSpawn());
}

engine::Routine SpawnLucky::WaitSpawn() {
    for (;;) {
        if (GameManager::state == GameManager::State::GameOver) co_await engine::NextFrame{};
        // Tested before each wait, not after it; at 7 the loop ends and nothing here restarts it.
        if (ItemManager::GetCollectLucky() >= MAX_ITEM) {
            co_await engine::NextFrame{};
            running_ = false;
            co_return;
        }
        randomTime = engine::Random::Range(50, 200);
        co_await engine::WaitForSeconds{static_cast<float>(randomTime)};
        const bool reviveShowing = UIGameplay::instance && UIGameplay::instance->dialogSaveMe &&
                                   UIGameplay::instance->dialogSaveMe->activeSelf();
        // An open dialog uses up the wait without a roll, and a new one begins.
        if (!reviveShowing) {
            random = engine::Random::Range(0, 100);
            if (random <= 4) {
                PoolUtils::Spawn("EnemyLucky", mTrans->position(), mTrans->rotation());
                ItemManager::SetCollectLucky(1);
            }
        }
    }
}
