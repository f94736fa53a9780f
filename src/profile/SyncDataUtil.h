#pragma once
// Game-wide limits read across the game, the per-level crystal-drop caps, and the snapshot and
// restore of the cloud-save document.
#include <array>

struct SyncData;

class SyncDataUtil {
public:
    static constexpr int MAX_LEVEL = 160;
    static constexpr int MAX_ACHIVEMENT = 28;
    static constexpr int TOTAL_ACHIEVEMENT = 168;
    static constexpr int PIECE_UNLOCK_GUN10 = 50;
    static constexpr int TOTAL_BOSS = 37;
    static constexpr int MAX_LEVEL_SPECIAL = 10;
    static constexpr int LIFE_TIME_MINI = 14;
    static constexpr int MAX_WING = 6;
    static constexpr int MAX_DRONE = 8;
    static constexpr int MAX_SKIN = 50;
    static constexpr int LIMIT_POWER = 4;
    static constexpr int LEVEL_EVOLVE_OPEN = 13;

    // Crystals a campaign boss may drop at most, by boss level / 4. Raised by 1 at start-up for
    // VIP players above level 2 (in memory only).
    static constexpr std::array<int, 42> kMaxValueCrAtStart{2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4,
                                                            5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6,
                                                            6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7};
    inline static std::array<int, 42> maxValueCr = kMaxValueCrAtStart;

    // The cloud-save document of the current preferences store; the store is not changed.
    static SyncData GetAllPlayerPrefData();
    // Writes a document back into the preferences store, key by key; keys the document does not
    // carry are left as they are, and nothing in memory changes (the game quits after a restore
    // so that the next launch reads the store afresh).
    static void SetAllPlayerPrefData(const SyncData& data);

    // Puts the caps back to their start values.
    static void ResetStatics() { maxValueCr = kMaxValueCrAtStart; }
};
