#pragma once
// Rentals; its object is activated at start-up in "LoadStart".
#include "engine/Component.h"

class Rentmanager : public engine::Component {
public:
    void OnEnable() override { ++enabledCount; }
    int enabledCount = 0;
};
