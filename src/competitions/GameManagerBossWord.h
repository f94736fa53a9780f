#pragma once
// The world-boss round screen's statics read by the back key; the screen itself (its rewards,
// ranking and boss health sync) is not built yet.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class GameManagerBossWord : public engine::Component {
public:
    static inline engine::Ref<GameManagerBossWord> instance;
    engine::Ref<engine::GameObject> listReward;

    void Awake() override { instance = this; }
};
