#pragma once
// The arena-hazard manager of a round: only the frozen and shielded enemy counts. The hazards
// themselves are not built yet.
#include "engine/Component.h"
#include "engine/Object.h"

class TrapManager : public engine::Component {
public:
    static inline engine::Ref<TrapManager> instance;
    bool isFrozen = false;
    bool isShield = false;
    int countEnemyFrozen = 0;
    int countEnemyShield = 0;
    void Awake() override { instance = this; }
};
