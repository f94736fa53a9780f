#pragma once
// The fixture of the profile tests: the engine fixture (fixed clock, memory store, seeded
// random, log capture; its reset also puts the game's statics back to a fresh start).
#include <string>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "framework/time/DateTime.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "profile/SyncDataUtil.h"
#include "services/cloudsave/SyncGameManager.h"
#include "support/EngineTest.h"

namespace profiletest {

class ProfileTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Unlike a fresh start: the trusted clock follows the fixture's fixed device clock.
        ItemManager::trustedNow = [] { return DateTime::DeviceNow(); };
    }

    static DateTime Now() { return DateTime::DeviceNow(); }
    static std::string Key(const std::string& base, int index) { return base + std::to_string(index); }
};

}  // namespace profiletest
