#pragma once
// A campaign level of one wave that releases one enemy which never moves, shoots or dies, so a
// round on it goes on until the ship is lost.
#include <cstdint>

#include "support/EngineTest.h"

namespace testsupport {

// Registers the level's templates ("Level<n>" and its one wave) in place of the shipped level's.
void RegisterStillLevel(int level);

// Readies a campaign round of the still level: the game registered, the tutorial off, the round
// not yet started.
void PrepareStillRound(int level);

// A fixture that plays the still level in the real "Level" scene: once PlayStillRound returns the
// round is playing and the ship has flown in and stands still.
class StillRoundTest : public EngineTest {
protected:
    void PlayStillRound(int level, uint32_t seed);
};

}  // namespace testsupport
