/*
 * Clamps levels, looks up table entries and works out shot delays, level caps and the level kept
 * after a lost life. Everything depends on the arguments alone except Cap, which reads the stored
 * limit on each call.
 */
#include "player/PlayerTables.h"

#include <algorithm>
#include <string>

#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"

namespace PlayerTables {

int ClampLevel(int level) { return std::clamp(level, 0, kLevelCount - 1); }

float At(const LevelTable& table, int level) { return table[static_cast<size_t>(ClampLevel(level))]; }

float ShotDelay(int type, int level, bool super, bool evolveActive) {
    // Level 14 counts as 13 here, so the super flag, not the level, selects the super delays.
    const float L = static_cast<float>(std::clamp(level, 0, kMaxWeaponLevel));
    switch (type) {
        case 0: return super ? 0.108f : (evolveActive ? 0.0918f : 0.108f);
        case 1: return super ? 0.12f : 0.115f;
        case 2:
            if (super) return 0.05f;
            // Level 5 gives 0.12 - 0.0075 = 0.1125 s, level 13 gives 0.0525 s.
            return L <= 4.0f ? 0.115f : 0.12f - 0.0075f * (L - 4.0f);
        case 3: return super ? 0.12f : 0.08f;
        case 4: return super ? 0.12f : 0.115f;
        case 5: return super ? 0.07f : 0.15f - 0.005f * L;
        case 6:
        case 7: return 0.08f;
        case 8: return 0.07f;
        case 9: return super ? 0.225f : 0.45f - 0.015f * L;
        default: return super ? 0.12f : 0.115f;
    }
}

int Cap(int type) {
    int limit = DecodeData::Get(GAMESTATE::LIMIT_POWER + std::to_string(type + 1), 0);
    if (limit < 0 || limit > 4) limit = 0;
    return limit + 9;
}

// Integer division rounds down: level 13 gives 14 / 2 - 1 = 6, level 2 gives 3 / 2 - 1 = 0.
int LevelAfterLostLife(int level) { return level + 1 > 1 ? (level + 1) / 2 - 1 : 0; }

}  // namespace PlayerTables
