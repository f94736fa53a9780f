#pragma once
// The pooled pickup templates "BonusLucky", "BonusQuest" and "BonusEvolve": a falling body with
// a trigger circle the ship touches and the pickup's picture. Content that supplies its own
// template under one of these paths keeps it.
#include <vector>

#include "engine/render/Sprite.h"

namespace pickup_templates {

inline constexpr const char* kLucky = "BonusLucky";
inline constexpr const char* kQuest = "BonusQuest";
inline constexpr const char* kEvolve = "BonusEvolve";

// The quest item's pictures, one per week from week 1, and the limited-time event's (the HUD's
// quest counter shows the same picture as the falling item).
std::vector<engine::SpriteRef> QuestWeekPictures();
engine::SpriteRef QuestEventPicture();

}  // namespace pickup_templates

void RegisterPickupTemplates();
