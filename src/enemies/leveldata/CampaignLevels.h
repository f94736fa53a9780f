#pragma once
// The first campaign levels as object templates: "Level<n>" (the level object with its wave
// count) and one wave template per wave, "Level<n>-<w>" ("DataBossCampaign/LevelBoss<n>-<d>"
// for the boss of a level whose number is a multiple of 4, one per difficulty 1-3). Enemy and
// rock waves name their data files; the last wave of every level is a classic boss that
// patrols or hops between waypoints and shoots rings and aimed bursts (levels 2 to 5 fight a
// modular boss there instead, which the boss templates put in its place). Also registers the rock
// templates "Rock" and "StoneSpecial" and the rock explosion "ExStone".
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace leveldata {

struct CampaignWave {
    enum class Kind { Enemies, Rocks, Boss };
    Kind kind = Kind::Enemies;
    std::string data;    // name stem of the wave's data files (empty for the boss)
    bool swing = false;  // the formation swings sideways once it has arrived
    // A mini-boss or the mother ship standing in an enemy wave ("Mama", "Meteorite", "Shit",
    // "Stone", "Twin", "Mother"), with its hit points; or, for a rock wave, "Electric" for
    // electric rocks.
    std::string special = {};
    float specialHp = 0.0f;
};

struct CampaignLevel {
    int level = 0;
    std::vector<CampaignWave> waves;  // the last one is the boss
    float bossHp = 0.0f;
    bool bossHops = false;  // waypoint hops instead of a patrol
};

// The authored levels, in order. Levels 6 and 7 bring the mini-bosses, the mother ship and the
// electric rocks; level 149 is the first campaign level with traps. Their data stems start with
// "HZ" (DataEnemy/HZ6W1.json and so on) so that generated levels never take their names.
const std::vector<CampaignLevel>& CampaignLevels();
// The first-play tutorial round ("LevelTutorial", waves "LevelTutorial-<w>" and the boss in both
// of its template paths), built from the same pieces as the campaign.
const CampaignLevel& TutorialLevel();
std::vector<std::string> TutorialWavePaths();
// The resource paths of every wave template of `level` at difficulty d (0..2), in order.
std::vector<std::string> WaveTemplatePaths(const CampaignLevel& level, int difficulty);
// The drone mission rounds: "DataDroneSpecial/Level<n>" names the waves it borrows.
struct DroneMission {
    int mission = 0;
    int level = 0;  // the campaign level whose waves it flies (all but the boss)
};
const std::vector<DroneMission>& DroneMissions();
// The ship and skin mission rounds: "LevelSpecial<n>" with its waves "LevelSpecial<n>-<w>",
// flown from the waves of a campaign level (all but the boss). Both pages of a mission fly the
// same waves.
struct ShipMission {
    int mission = 0;
    int level = 0;
};
const std::vector<ShipMission>& ShipMissions();

// Builds one wave of `level` from its description (the downloadable bundles' templates use
// the same pieces as the shipped levels).
void BuildWave(engine::GameObject& root, const CampaignLevel& level, const CampaignWave& wave, int difficulty);

}  // namespace leveldata

// Safe to call more than once.
void RegisterLevelTemplates();
