#pragma once
// What the round reads of the developer panel and the boss test scene, which belong to the
// developer tools above it and hand these down at start-up. Outside developer builds the panel
// never opens, so every answer is the ordinary round's.
#include <string>

#include "framework/Hook.h"

namespace developer_panel {

// The developer panel is in the scene: its hot keys and cheats are live.
inline Hook<bool()> open{"developer_panel::open"};
// A death made harmless by the panel, added to the panel's death counter.
inline Hook<void()> countHarmlessDeath{"developer_panel::countHarmlessDeath"};
// The boss level the panel asks for instead of the campaign's (empty: none).
inline Hook<std::string()> bossLevelOverride{"developer_panel::bossLevelOverride"};
// The panel asks for the campaign bosses' older versions.
inline Hook<bool()> useOldBosses{"developer_panel::useOldBosses"};
// The boss test scene drives the round: the round loads no level of its own.
inline Hook<bool()> bossTestRunning{"developer_panel::bossTestRunning"};

}  // namespace developer_panel
