#pragma once
// The falling bomb's own settings. Whoever releases a bomb (the bomb spawner, the rocket trap)
// takes it from the pool without any set-up, so every time it comes out of the pool it takes
// back the hit points, score and look its template gives; the drop and the blast are the bomb
// enemy's (EnemySpecial).
#include "engine/Component.h"
#include "engine/Object.h"

class Enemy;

class FallingBomb : public engine::Component {
public:
    // The bomb enemy's look index: its death shows the bomb's own blast.
    static constexpr int kBombLook = 11;

    float hp = 30.0f;
    int pointForDie = 20;
    engine::Ref<Enemy> enemy;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
