#pragma once
// A round for the item and pickup tests: the shared pool with the pickup templates, a round
// controller that stays idle, the ship from its template at (0, -5) with its controller off
// (it neither moves nor fires), the item panel under the ship and the speech bubble.
#include <string>

#include "enemies/Enemy.h"
#include "enemies/rocks/Stone.h"
#include "engine/Engine.h"
#include "engine/pool/Pool.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"
#include "round/ItemInGamePlay.h"
#include "round/pickups/UIShipTalk.h"
#include "support/EngineTest.h"

class ItemsTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A wave enemy with `hp` health standing at `at`; a boss has that as its maximum too.
    Enemy* SpawnEnemy(float hp, const engine::Vector3& at, bool boss = false);
    Stone* MakeRock(float hp, const engine::Vector3& at);
    // A pickup from the pool at `at`.
    engine::GameObject* SpawnPickup(const char* path, const engine::Vector3& at);
    bool Out(const char* path) const { return pool->SpawnedCount(path) > 0; }

    engine::Pool* pool = nullptr;
    GameManager* round = nullptr;
    engine::GameObject* ship = nullptr;
    PlayerController* pc = nullptr;
    Player* player = nullptr;
    ItemInGamePlay* panel = nullptr;
    UIShipTalk* talk = nullptr;
};
