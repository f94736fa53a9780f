#pragma once
// The explosion of bosses and old-style enemies: plays the pooled explosion named by the
// template at the ship's position.
#include <string>

#include "engine/Component.h"

class SpaceShip : public engine::Component {
public:
    std::string explosionName = "Explosion";
    int explosions = 0;  // how many times it exploded (the round's effects read nothing else)
    void Explosion();
};
