#pragma once
// The mini-bosses and the mother ship as they stand in a wave, and the pooled pieces they throw.
// A wave template names one of the kinds below; BuildMiniBoss puts it under the wave's object.
//   "Mama" "Meteorite" "Shit" "Stone" "Twin" "Mother"
// Pooled: "StoneBullet" (the rock shard), "EffDie" (a piece breaking off), and the electric rock
// "StoneElectric" is registered with the rocks.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace miniboss {
// False (logged) for an unknown kind.
bool BuildMiniBoss(std::string_view kind, engine::GameObject& wave, float hp);
}  // namespace miniboss

// Safe to call more than once.
void RegisterMiniBossTemplates();
