#pragma once
// The source of contributed clan points, also the index into the points still accepted today.
// Apart from the clan messages so that the screens that contribute points (quests, tournaments,
// the world boss) name a source without reading the whole clan protocol.
#include <cstdint>

enum class ClanPointSupply : int32_t { DailyQuest = 0, WeeklyQuest = 1, Tournament = 2, PvP = 3, BossWorld = 4, Event = 5 };
inline constexpr int kClanPointSupplies = 6;
