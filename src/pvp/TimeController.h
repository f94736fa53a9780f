#pragma once
// The round clock: whole seconds played, counted once per second while the round is Playing,
// outside PvP.
#include "engine/Component.h"

class TimeController : public engine::Component {
public:
    int timebonus = 0;
    void Update() override;

private:
    float acc_ = 0.0f;
};
