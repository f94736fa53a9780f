// The executable's pilot on its clan errand against the real server with its first-start clans:
// with the server's clock inside the clan boss's daily window it goes from a new profile through
// the clan home and the boss home into the fight, which the server lets it join; outside the
// window the boss home only shows its hour and the errand goes on home. (A fight lasts as long as
// the ship: the first run stops once it is under way.)
#include <gtest/gtest.h>

#include <string>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "framework/SceneNames.h"
#include "framework/time/WebServiceConfig.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

struct BossRun {
    bool fought = false;     // the boss round started
    int64_t fighters = -1;   // the server's fighters of the day once the fight was under way
};

int RunClanErrand(testsupport::VoidrushServer& server, const char* profile, BossRun& seen, bool stopInFight) {
    RunOptions o;
    o.pilot = true;
    o.seconds = 2400;
    o.prefsPath = TempProfile(profile);
    o.server = server.url();
    o.seed = 5;
    o.seedGiven = true;
    o.pilotOptions.quiet = true;
    o.pilotOptions.clan = true;
    o.pilotOptions.clanName = "Nova Wing";
    o.pilotOptions.openLevels = true;
    o.pilotOptions.level = 20;
    o.pilotOptions.clanBossFight = stopInFight;
    o.beforeStep = [&] {
        const std::string scene = engine::SceneManager::GetActiveScene().name;
        if (scene != scene_names::kClanBossPlay) return;
        seen.fought = true;
        if (stopInFight && RoundUnderWay() && seen.fighters < 0) {
            seen.fighters = testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM clan_boss_fighters WHERE fights >= 1");
            engine::Application::Quit();
        }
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

TEST(PilotClanBoss, InsideItsWindowTheClanErrandFightsTheBossTheServerLetsItJoin) {
    testsupport::VoidrushServer server(Seeded());
    // 13:00 UTC: a new clan's boss window opens at noon and lasts four hours.
    server.AdvanceClock(3 * 3600);
    BossRun seen;
    RunClanErrand(server, "pilot_clan_boss", seen, true);  // stopped in the fight: not home
    EXPECT_TRUE(seen.fought) << "the boss home offered no fight inside its window";
    EXPECT_EQ(seen.fighters, 1) << "the server did not let the member into the fight";
}

TEST(PilotClanBoss, OutsideItsWindowTheClanErrandOnlyReadsTheBoss) {
    testsupport::VoidrushServer server(Seeded());  // 10:00 UTC: two hours before the window
    BossRun seen;
    EXPECT_EQ(RunClanErrand(server, "pilot_clan_boss_waiting", seen, false), 0);
    EXPECT_FALSE(seen.fought);
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM clan_boss_fighters"), 0);
}

}  // namespace
