#pragma once
// The boss's pong mini-game as the ship sees it: while it runs the ship may not fire, move freely
// or keep its evolve form. The game itself (ball, paddles, scoring) is not built yet.
#include "engine/Component.h"
#include "engine/Object.h"

class MGPongGame : public engine::Component {
public:
    static inline engine::Ref<MGPongGame> instance;
    bool isGameStarted = false;
    void Awake() override { instance = this; }
    void StopGame() { isGameStarted = false; }
};
