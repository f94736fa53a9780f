// The executable's pilot on its clan errand against the real server with its first-start clans,
// its clock moved into the clan boss's daily window: from a new profile through the clan home
// into the boss home, the fight in the boss round and back, the server counting the fight.
#include <gtest/gtest.h>

#include <string>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "engine/SceneManager.h"
#include "framework/SceneNames.h"
#include "framework/time/WebServiceConfig.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"

namespace {

struct BossRun {
    bool fought = false;       // the boss round was played
    bool backAtBoss = false;   // the boss home came again after the round
};

int RunClanErrand(const testsupport::VoidrushServer& server, const char* profile, BossRun& seen) {
    RunOptions o;
    o.pilot = true;
    o.seconds = 2400;
    o.prefsPath = TempProfile(profile);
    o.server = server.url();
    o.seed = 5;
    o.seedGiven = true;
    o.pilotOptions.quiet = false;
    o.pilotOptions.clan = true;
    o.pilotOptions.clanName = "Nova Wing";
    o.pilotOptions.openLevels = true;
    o.pilotOptions.level = 20;
    o.beforeStep = [&] {
        const std::string scene = engine::SceneManager::GetActiveScene().name;
        if (scene == scene_names::kClanBossPlay) seen.fought = true;
        if (seen.fought && scene == scene_names::kBossClan) seen.backAtBoss = true;
    };
    const int status = RunGame(o);
    WebServiceConfig::Reset();
    return status;
}

testsupport::VoidrushServer::Options Seeded() {
    testsupport::VoidrushServer::Options options;
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    return options;
}

TEST(PilotClanBoss, InsideItsWindowTheClanErrandFightsTheBossAndTheServerCountsTheFight) {
    testsupport::VoidrushServer server(Seeded());
    // 13:00 UTC: a new clan's boss window opens at noon and lasts four hours.
    server.AdvanceClock(3 * 3600);
    BossRun seen;
    EXPECT_EQ(RunClanErrand(server, "pilot_clan_boss", seen), 0);
    EXPECT_TRUE(seen.fought) << "the boss home offered no fight inside its window";
    EXPECT_TRUE(seen.backAtBoss) << "the fight's result did not lead back to the boss home";
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM clan_boss_fighters WHERE fights >= 1"), 1);
}

TEST(PilotClanBoss, OutsideItsWindowTheClanErrandOnlyReadsTheBoss) {
    testsupport::VoidrushServer server(Seeded());  // 10:00 UTC: two hours before the window
    BossRun seen;
    EXPECT_EQ(RunClanErrand(server, "pilot_clan_boss_waiting", seen), 0);
    EXPECT_FALSE(seen.fought);
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM clan_boss_fighters"), 0);
}

}  // namespace
