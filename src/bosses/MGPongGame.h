#pragma once
// The boss's pong mini-game as the ship sees it (completed with subsystem 7): while it runs the
// ship may not fire, move freely or keep its evolve form.
#include "engine/Component.h"
#include "engine/Object.h"

class MGPongGame : public engine::Component {
public:
    static inline engine::Ref<MGPongGame> instance;
    bool isGameStarted = false;
    void Awake() override { instance = this; }
    void StopGame() { isGameStarted = false; }
};
