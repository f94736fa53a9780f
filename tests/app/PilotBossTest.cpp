// The executable's pilot in boss mode: from a new profile through the tutorial, the level select's
// boss tab and its picker into a boss round and home again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "hangar/BossPicker.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"

namespace {

// What the run went through, watched frame by frame.
struct Seen {
    bool picker = false;     // the boss picker on screen at the level select
    int bossLevel = 0;       // the boss round's level, 0 while none started
    int bossDifficulty = 0;
    bool campaign = false;   // a campaign round after the tutorial
    bool bossWon = false;    // the boss round reached its win
};

// Runs the pilot; bossMet and levelOpen (when above 0) seed the store the first time the level select shows, as campaign
// rounds played before would have left it.
int RunPilot(RunOptions o, Seen& seen, int bossMet, int levelOpen) {
    o.pilot = true;
    o.seconds = 1500;
    o.pilotOptions.quiet = true;
    bool seeded = false;
    bool afterTutorial = false;
    o.beforeStep = [&] {
        const std::string scene = engine::SceneManager::GetActiveScene().name;
        if (scene == "ChoseLevel") {
            afterTutorial = true;
            if (!seeded) {
                seeded = true;
                if (bossMet > 0) DecodeData::Set(GAMESTATE::LEVEL_BOSS, bossMet);
                if (levelOpen > 0) DecodeData::Set(GAMESTATE::LEVEL, levelOpen);
            }
            if (OnlyBossTypeManager* p = OnlyBossTypeManager::instance.get(); p && p->gameObject()->activeInHierarchy()) {
                seen.picker = true;
            }
        }
        if (scene == "BossCampaign" && seen.bossLevel == 0) {
            seen.bossLevel = GameManager::levelScene;
            seen.bossDifficulty = GameManager::difficultLevelBoss;
        }
        if (scene == "BossCampaign" && GameManager::state == GameManager::State::Win) seen.bossWon = true;
        if (scene == "Level" && afterTutorial) seen.campaign = true;
    };
    return RunGame(o);
}

// The pilot asked for boss mode on `level`, Easy, on a new profile.
RunOptions BossPilot(const char* profile, int level) {
    RunOptions o;
    o.prefsPath = TempProfile(profile);
    o.seed = 3;
    o.seedGiven = true;
    o.pilotOptions.bossMode = true;
    o.pilotOptions.level = level;
    o.pilotOptions.difficulty = 1;
    return o;
}

TEST(PilotBoss, PlaysAMetBossThroughTheBossTabAndComesHome) {
    const RunOptions o = BossPilot("pilot_boss", 4);
    Seen seen;
    EXPECT_EQ(RunPilot(o, seen, 4, 0), 0);
    EXPECT_TRUE(seen.picker) << "the pilot never opened the boss tab";
    EXPECT_EQ(seen.bossLevel, 4);
    EXPECT_EQ(seen.bossDifficulty, 1);
    EXPECT_FALSE(seen.campaign) << "a boss already met needs no campaign round";
}

// Boss level 8 is the two-phase Warden with its aimed wing guns, spreads, rings and random sprays.
TEST(PilotBoss, BeatsTheWardenOfBossLevelEight) {
    const RunOptions o = BossPilot("pilot_warden", 8);
    Seen seen;
    EXPECT_EQ(RunPilot(o, seen, 8, 0), 0);
    EXPECT_EQ(seen.bossLevel, 8);
    EXPECT_TRUE(seen.bossWon) << "the pilot lost to the Warden";
}

// A boss not met yet is met in the campaign; when the level on the way to it is not in the game
// (here past the campaign's last level) the pilot says so instead of playing forever.
TEST(PilotBoss, ABossNotMetWhoseCampaignLevelIsMissingIsAClearFailure) {
    const RunOptions o = BossPilot("pilot_boss_unmet", 160);
    Seen seen;
    EXPECT_NE(RunPilot(o, seen, 156, 161), 0);
    EXPECT_EQ(seen.bossLevel, 0);
    EXPECT_FALSE(seen.campaign);
}

}  // namespace
