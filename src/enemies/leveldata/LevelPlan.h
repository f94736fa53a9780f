#pragma once
// The shape of every campaign level past the authored ones: how many waves, which are rock
// fields, which bring a mini-boss, and which boss ends the level. The level generator writes the
// data files of these waves and the game builds their wave templates from the same plan, so the
// two never disagree about a level's waves.
//
// A generated level has ten normal waves and then a classic boss ("Level<n>-11"); a level whose
// number is a multiple of four has nine and ends with its boss-campaign wave
// ("DataBossCampaign/LevelBoss<n>-<d>"). Endless mode draws waves 1 to 10 (1 to 9 on those
// levels) of levels 4 to 140, so the authored levels also carry the waves past their own
// (EndlessWaves), played only there.
#include <string>
#include <vector>

#include "enemies/leveldata/CampaignLevels.h"

namespace leveldata {

inline constexpr int kCampaignLevelCount = 160;
inline constexpr int kBossSlotCount = kCampaignLevelCount / 4;

// The boss of each boss-campaign slot (boss level 4k, also the last wave of campaign level 4k).
// An empty name is the classic boss of the level; any other name is a boss whose templates
// register themselves at every slot naming them.
struct BossSlot {
    int level = 0;
    const char* boss = "";
};
const std::vector<BossSlot>& BossRoster();
// The slot's boss name at `level`, or "" (also for levels without a slot).
std::string BossAt(int level);

// The mini-bosses, each from the level it is introduced at; a generated mini-boss wave picks one
// of those already introduced.
struct MiniBossIntro {
    const char* kind;
    int level;
    float hp;  // hit points at its introduction; later levels add to it
};
const std::vector<MiniBossIntro>& MiniBossRoster();

bool IsAuthoredLevel(int level);
// The number of normal waves endless mode may draw from a level.
int EndlessWaveCount(int level);
// The plan of a generated level (1 <= level <= kCampaignLevelCount, not authored).
CampaignLevel PlannedLevel(int level);
// The data stem of wave w of a generated level or of an extra endless wave.
std::string GeneratedStem(int level, int wave);

// A wave past an authored level's own, kept for endless mode.
struct ExtraWave {
    int level = 0;
    int wave = 0;
    CampaignWave data;
};
// Every such wave of the authored levels, by level then wave.
const std::vector<ExtraWave>& EndlessWaves();

}  // namespace leveldata
