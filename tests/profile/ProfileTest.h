#pragma once
// The fixture of the profile tests: the engine fixture (fixed clock, memory store, seeded
// random, log capture) plus the profile statics that a test may change, put back to their
// start values so tests can run in one process.
#include <string>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "framework/time/DateTime.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "profile/SyncDataUtil.h"
#include "profile/SyncGameManager.h"
#include "support/EngineTest.h"

namespace profiletest {

class ProfileTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GAMESTATE::isUseDataDecode = false;
        GoldInapp::gold = 0;
        GoldInapp::crystal = 0;
        ItemManager::vip = 0;
        ItemManager::isPvpFullSkill = false;
        ItemManager::isOneTimeOffer = false;
        ItemManager::combatPower = 0;
        ItemManager::wlPercent = 0;
        ItemManager::day_starterpack = 2;
        ItemManager::cooldown_Popup_Inapp = 600;
        ItemManager::recommendSalePack = nullptr;
        ItemManager::tryLevelExtra.clear();
        // The trusted clock follows the fixture's fixed device clock.
        ItemManager::trustedNow = [] { return DateTime::DeviceNow(); };
        SyncGameManager::batchSaveRequests = 0;
        SyncDataUtil::maxValueCr = kMaxValueCrAtStart;
    }

    static DateTime Now() { return DateTime::DeviceNow(); }
    static std::string Key(const std::string& base, int index) { return base + std::to_string(index); }

    static inline const auto kMaxValueCrAtStart = SyncDataUtil::maxValueCr;
};

}  // namespace profiletest
