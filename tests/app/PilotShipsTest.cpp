// The executable's pilot asked for ship 10 on a new profile, which can neither pay for a round
// with it in the loadout nor unlock it in the hangar: the run ends at once with the reason, not
// after waiting out a screen that never lets it on.
#include <gtest/gtest.h>

#include <string>

#include "GameLoop.h"
#include "RunHelpers.h"

namespace {

TEST(PilotShips, AShipTheNewProfileCannotPayForEndsTheRunWithTheReason) {
    struct Case {
        const char* name;
        void (*ask)(Pilot::Options&);
        const char* says;
    } cases[] = {
        {"ship_pick", [](Pilot::Options& p) { p.ship = 10; }, "ship 10 is not affordable: a round with it costs"},
        {"ship_unlock", [](Pilot::Options& p) { p.unlockShip = 10; }, "ship 10 cannot be unlocked: it opens after campaign level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions o;
        o.prefsPath = TempProfile(c.name);
        o.seed = 3;
        o.seedGiven = true;
        o.seconds = 1500;
        o.pilotOptions.quiet = true;
        c.ask(o.pilotOptions);
        testing::internal::CaptureStderr();
        const int status = RunGame(o);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(status, 0);
        EXPECT_NE(err.find(std::string("voidrush: the pilot gave up: ") + c.says), std::string::npos) << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
        EXPECT_EQ(err.find("stuck in scene"), std::string::npos);
    }
}

}  // namespace
