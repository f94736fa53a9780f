#pragma once
// What the ship asks of the pong game some bosses play against it: while a game is on the ship
// does not fire nor grow its evolve bar, and the ship's death ends the game. The bosses stand
// above the round and hand these down at start-up.
#include "framework/Hook.h"

namespace pong_game {

struct State {
    bool started = false;      // a game has started and not stopped
    bool fieldActive = false;  // and its field is in the live part of the scene
};

inline Hook<State()> state{"pong_game::state"};
// Stops the game that is on (nothing when none is).
inline Hook<void()> stop{"pong_game::stop"};

}  // namespace pong_game
