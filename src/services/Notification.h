#pragma once
// The start-up notification component of "LoadStart" (enabled at start-up).
#include "engine/Component.h"

class Notification : public engine::Component {
public:
    void OnEnable() override { ++enabledCount; }
    int enabledCount = 0;
};
