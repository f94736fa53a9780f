#pragma once
// A campaign level of one wave that releases one enemy which never moves, shoots or dies, so a
// round on it goes on until the ship is lost.

namespace testsupport {

// Registers the level's templates ("Level<n>" and its one wave) in place of the shipped level's.
void RegisterStillLevel(int level);

}  // namespace testsupport
