#pragma once
// The trap hazards' pooled templates and the trap host of a level scene.
//   "FxTrapExplose"   a short blast tagged "Ebull"
//   "BlackHole"       a 3-s hole tagged "Ebull" (also thrown by a mini-boss)
//   "TrapTotem"       a totem whose box (tag "Ebull") is off for its first 4 s
//   "Bull_StickyBomb" a web that sticks for 6 s, tagged "poison"
//   "TrapWallThunder" a wall between two posts whose thunder line is tagged "Ebull"
//   "Drone1_Gift"     a gift that falls in from above the field, tagged "Ebull"
class TrapManager;
namespace engine {
class GameObject;
}

namespace traps {

// Builds the manager, its ten launchers and their scene objects (markers, the poison cloud, four
// laser pairs, the ghost portal and three ghosts) on `host`, which should still be switched off:
// the manager picks its cycle when the round first switches it on.
TrapManager* BuildTrapHost(engine::GameObject& host);

}  // namespace traps

// Safe to call more than once.
void RegisterTrapTemplates();
