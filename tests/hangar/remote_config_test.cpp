/*
 * Checks how remote configuration values reach the game: defaults first, then what the server
 * published, converted to the type asked for. The fixture publishes values on a test server,
 * starts a fetch through FBRemoteConfigManager and steps frames until it has ended, counting
 * callbacks on the way. A fetch ends on a later frame, while a cache that is still fresh answers
 * within the call itself. The manager is a shared instance, so values fetched earlier in a test
 * stay until a newer fetch replaces them.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "hangar/HangarTest.h"
#include "engine/World.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "services/FBRemoteConfigManager.h"
#include "support/VoidrushServer.h"

namespace {

using K = RemoteConfigKey;

class RemoteConfigTest : public HangarTest {
protected:
    // The values the game's server answers from now on.
    void Publish(const std::map<std::string, std::string>& values) {
        server.SetRemoteConfig(values);
        server.UseForRemoteConfig();
    }
    // Publishes, starts the fetch and steps two frames so it can end. The cycle is the number of
    // days a fetched value stays fresh.
    FBRemoteConfigManager* Fetch(std::map<std::string, std::string> values, int cycle = 0) {
        Publish(values);
        auto* rc = FBRemoteConfigManager::Instance();
        rc->InitRemoteConfig(cycle, [this] { ++callbacks; });
        StepFrames(2);
        return rc;
    }
    // Callbacks from the fixture's own fetches, counted so that a missing or a doubled one shows.
    int callbacks = 0;
    testsupport::VoidrushServer server;
};

TEST_F(RemoteConfigTest, DefaultsBeforeAndWithoutAFetch) {
    // No server configured: the fetch fails.
    auto* rc = FBRemoteConfigManager::Instance();
    // The fetch is started directly and not through Fetch, which would publish values first.
    rc->InitRemoteConfig(0, [this] { ++callbacks; });
    EXPECT_EQ(rc->GetIntValue(K::start_spam_level_inter), 5) << "defaults answer while fetching";
    EXPECT_EQ(callbacks, 0) << "the fetch ends on a later frame";
    StepFrames(2);
    EXPECT_EQ(callbacks, 1) << "a failed fetch still calls back, once";
    EXPECT_EQ(rc->GetStringValue(K::show_ads_handler), "ninnin");
    EXPECT_FLOAT_EQ(rc->GetFloatValue(K::slow_motion_ratio), 0.1f);
    EXPECT_EQ(rc->GetStringValue(K::require_evolve_stone), "200,100,100,150,150,200,250,300,400,500");
    EXPECT_EQ(rc->GetIntValue(K::min_sync_game_progress_durarion_in_seconds), 300);
}

TEST_F(RemoteConfigTest, FetchedValuesOverrideAndConvertStrictly) {
    // The values are strings to be converted on reading. "abc" gives 0, and 4294967297, which is
    // 2^32 + 1, keeps its low 32 bits and gives 1.
    auto* rc = Fetch({{"rate_recommend_popup", "40"},
                      {"spend_user", "abc"},
                      {"cooldown_Popup_Inapp", "4294967297"},
                      {"slow_motion_ratio", "0.25"},
                      {"difficult_affect", "false"}});
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(rc->GetIntValue(K::rate_recommend_popup), 40);
    EXPECT_EQ(rc->GetIntValue(K::spend_user), 0) << "not a number reads as 0, not the default";
    EXPECT_FALSE(rc->IsPredictSpendUser());
    EXPECT_EQ(rc->GetIntValue(K::cooldown_Popup_Inapp), 1) << "narrowed to the low 32 bits";
    EXPECT_FLOAT_EQ(rc->GetFloatValue(K::slow_motion_ratio), 0.25f);
    EXPECT_EQ(rc->GetIntValue(K::day_starterpack), 2) << "keys not published keep their default";
    EXPECT_FALSE(rc->GetBoolValue(K::difficult_affect));
    // A remote value, not a fault: it is noted at info level.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "KEY difficult_affect = false"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "KEY difficult_affect"));
}

TEST_F(RemoteConfigTest, FreshnessFollowsTheReloadCycle) {
    const int64_t t0 = engine::Clock::UtcNowTicks();
    Fetch({{"rate_recommend_popup", "40"}});
    // Changes the server alone. From here on 40 means the cache answered and 70 means a new fetch
    // was made.
    Publish({{"rate_recommend_popup", "70"}});
    struct Case { int64_t later; int cycle; int expected; bool sync; };
    // With a cycle of 2 days, one hour short of it still reads 40 at once; one minute past it
    // fetches 70, and the callback waits for a later frame.
    const Case cases[] = {
        {0, 0, 40, true},
        {2 * engine::Clock::TicksPerDay - engine::Clock::TicksPerHour, 2, 40, true},
        {2 * engine::Clock::TicksPerDay + engine::Clock::TicksPerMinute, 2, 70, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.later);
        // The clock is set from t0 and not from the previous case, so the ages do not add up.
        engine::Clock::SetFixed(t0 + c.later, engine::Clock::LocalOffsetTicks());
        // A counter of its own per case, since the first Fetch has already raised the fixture's.
        int called = 0;
        auto* rc = FBRemoteConfigManager::Instance();
        rc->InitRemoteConfig(c.cycle, [&called] { ++called; });
        EXPECT_EQ(called, c.sync ? 1 : 0) << "a fresh cache calls back at once";
        StepFrames(2);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(rc->GetIntValue(K::rate_recommend_popup), c.expected);
    }
}

TEST_F(RemoteConfigTest, UnavailableDependenciesNeverCallBack) {
    remoteconfig::RemoteConfigService::SetDependencyStatus(3);
    auto* rc = FBRemoteConfigManager::Instance();
    rc->Init("local", 0, [this] { ++callbacks; });
    // Three frames, one more than an ordinary fetch is given here, so a late callback would still
    // be seen.
    StepFrames(3);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(rc->dependencyStatus, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dependencies"));
}

}  // namespace
