#pragma once
// The pooled pickup templates "BonusLucky", "BonusQuest" and "BonusEvolve": a falling body with
// a trigger circle the ship touches and the pickup's picture. Content that supplies its own
// template under one of these paths keeps it.
namespace pickup_templates {

inline constexpr const char* kLucky = "BonusLucky";
inline constexpr const char* kQuest = "BonusQuest";
inline constexpr const char* kEvolve = "BonusEvolve";

}  // namespace pickup_templates

void RegisterPickupTemplates();
