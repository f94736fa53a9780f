#pragma once
// What the wave sequencer knows of a wave's spawner: it switches the wave object on and calls
// StartSpawn. A wave is over once the spawner has destroyed its own object.
#include "engine/Component.h"

class BaseSpawner : public engine::Component {
public:
    virtual void StartSpawn() {}
};

// Marks a wave template; nothing reads it.
class WaveController : public engine::Component {};
