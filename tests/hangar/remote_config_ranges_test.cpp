// Remote values outside what their use can take fall back to their defaults with a warning, on
// the home screen's real path into the game's statics too.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "hangar/HangarTest.h"
#include "services/FBRemoteConfigManager.h"
#include "support/VoidrushServer.h"

namespace {

using K = RemoteConfigKey;

class RemoteConfigRanges : public HangarTest {
protected:
    // A fresh fetch each time: the last one would still count as fresh.
    FBRemoteConfigManager* Fetch(std::map<std::string, std::string> values) {
        FBRemoteConfigManager::ResetService();
        server.SetRemoteConfig(values);
        server.UseForRemoteConfig();
        auto* rc = FBRemoteConfigManager::Instance();
        rc->InitRemoteConfig(0, {});
        StepFrames(2);
        return rc;
    }
    testsupport::VoidrushServer server;
};

TEST_F(RemoteConfigRanges, ValuesTheirUseCannotTakeReadAsTheDefault) {
    struct Case {
        K key;
        const char* published;
        double expected;
        bool warned;
    };
    const std::vector<Case> cases = {
        {K::slow_motion_ratio, "nan", 0.1, true},
        {K::slow_motion_ratio, "inf", 0.1, true},
        {K::slow_motion_ratio, "-0.5", 0.1, true},
        {K::slow_motion_ratio, "4", 0.1, true},
        {K::slow_motion_ratio, "0.3", 0.3, false},
        {K::spend_users_get_crystal_percent, "-inf", 0.1, true},
        {K::day_starterpack, "-1073741825", 2, true},
        {K::day_starterpack, "2147483647", 2, true},
        {K::day_starterpack, "7", 7, false},
        {K::rate_recommend_popup, "101", 100, true},
        {K::rate_recommend_popup, "100", 100, false},
        {K::cooldown_Popup_Inapp, "-1", 600, true},
        {K::time_grateful, "100000", 24, true},
        {K::start_spam_level_inter, "-3", 5, true},
    };
    for (const Case& c : cases) {
        const std::string name(RemoteConfigKeyName(c.key));
        SCOPED_TRACE(name + " = " + c.published);
        log.Clear();
        auto* rc = Fetch({{name, c.published}});
        const double value = std::holds_alternative<float>(FBRemoteConfigManager::DefaultValue(c.key))
                                 ? static_cast<double>(rc->GetFloatValue(c.key))
                                 : rc->GetIntValue(c.key);
        EXPECT_NEAR(value, c.expected, 1e-6);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, name), c.warned);
    }
}

TEST_F(RemoteConfigRanges, TheHomeScreenCopiesOnlyUsableValues) {
    Fetch({{"slow_motion_ratio", "nan"}, {"day_starterpack", "-1073741825"}});
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(2);
    EXPECT_FLOAT_EQ(ItemManager::rate_Slow_Motion, 0.1f);
    EXPECT_EQ(ItemManager::day_starterpack, 2);
    // Four periods of the day count, with no overflow on the way.
    EXPECT_EQ(ItemManager::GetStarterPackOnDay(), 1);
}

}  // namespace
