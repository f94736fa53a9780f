#pragma once
// The pieces of the boss hazards that are spawned or instantiated by name: the attracting mine
// (taken from the pool) and the electro matrix's node.

class Registrar;

namespace boss_hazard_templates {
inline constexpr const char* kAttractMine = "MGBoss/AttractMine";
inline constexpr const char* kElectroNode = "MGBoss/ElectroNode";
}  // namespace boss_hazard_templates

void RegisterBossHazardTemplates(Registrar&);
