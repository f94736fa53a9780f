#pragma once
// Weekly quests; enabled at start-up in "LoadStart".
#include "engine/Component.h"

class WeekyQuestManager : public engine::Component {
public:
    void OnEnable() override { ++enabledCount; }
    int enabledCount = 0;
};
