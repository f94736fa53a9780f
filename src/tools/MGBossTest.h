#pragma once
// The developer boss-test scene's marker: while one exists the round loads no level.
#include "engine/Component.h"
#include "engine/Object.h"

class MGBossTest : public engine::Component {
public:
    static inline engine::Ref<MGBossTest> instance;
    void Awake() override { instance = this; }
};
