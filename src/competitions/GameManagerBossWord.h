#pragma once
// The world-boss round screen's statics read by the back key (completed with subsystem 11).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class GameManagerBossWord : public engine::Component {
public:
    static inline engine::Ref<GameManagerBossWord> instance;
    engine::Ref<engine::GameObject> listReward;

    void Awake() override { instance = this; }
};
