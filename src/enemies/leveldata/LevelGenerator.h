#pragma once
// The level generator: the data files of every generated campaign wave (LevelPlan) and of the
// authored levels' extra endless waves, and the level-design table, in the game's own formats.
// The same seed and curve always give the same files. Each wave is one of a few authored
// patterns (formations, side streams, dives, sweeping swoops, rock fields) filled in from the
// difficulty curve at its level; enemy kinds and abilities enter at fixed levels and stay.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/LevelDesign.h"

namespace leveldata {

// How the numbers grow from level 1 to the last: each value runs from its first to its last
// along progress^exponent (progress 0 at level 1, 1 at the last level).
struct DifficultyCurve {
    float exponent = 1.2f;
    float hpFirst = 2.0f, hpLast = 60.0f;            // hit points of a plain enemy
    float countFirst = 10.0f, countLast = 28.0f;     // enemies of a wave
    float fireGapFirst = 3.4f, fireGapLast = 1.3f;   // seconds between an enemy's shots
    float bulletFirst = 4.0f, bulletLast = 9.5f;     // enemy bullet speed
    float rockHpFirst = 20.0f, rockHpLast = 260.0f;  // rock hit points
    float rockCountFirst = 12.0f, rockCountLast = 30.0f;

    // The value between first and last at `level`.
    float At(float first, float last, int level) const;
};

// One file to write: its path under the resource folder (".json" included) and its document.
struct GeneratedFile {
    std::string path;
    nlohmann::json doc;
};

// Every generated file. `authoredDesign` holds the level-design rows of the authored levels,
// kept as they are in the table.
std::vector<GeneratedFile> GenerateLevels(uint64_t seed, const DifficultyCurve& curve,
                                          const std::vector<LevelDesign>& authoredDesign);

}  // namespace leveldata
