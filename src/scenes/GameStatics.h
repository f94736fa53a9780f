#pragma once
// The game's classes with mutable statics put them back to their fresh-start values whenever the
// world resets (engine::World::Reset), so a fresh world finds the game as a fresh process start
// does. Each class owns its reset (a ResetStatics next to its statics); this registers them all
// with the world, once. Called by RegisterGame and by the test fixtures' engine reset, before the
// first reset they make; it also wires the calls the lower floors make upward (hooks/Hooks.h).
namespace scenes {

void RegisterGameStaticResets();

}  // namespace scenes
