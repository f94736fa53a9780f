#pragma once
// How the lucky enemy flies. Released at the lucky spawner without any set-up, it glides into
// the field along its own down direction and then sways from side to side about the field's
// middle until it is shot or flees (the enemy sends it away after its time and pays the lucky
// pickup when killed).
#include "engine/Component.h"

class LuckyEnemy : public engine::Component {
public:
    // How far it glides in, and in how many seconds.
    float entryDistance = 4.0f;
    float entryTime = 1.5f;
    // Half width of the sway about x 0, and seconds per leg.
    float swayX = 2.5f;
    float swayTime = 2.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Sway();
};
