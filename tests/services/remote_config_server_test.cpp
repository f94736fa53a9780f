// Remote configuration fetched from the game's server: values arrive with a tag that makes the
// next fetch a bare 304; a server that is down or answers garbage leaves what this device
// activated last (kept across runs), or the defaults on a first run.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Clock.h"
#include "engine/net/WebRequest.h"
#include "framework/time/WebServiceConfig.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "server/http/VoidrushServer.h"
#include "services/FBRemoteConfigManager.h"
#include "support/EngineTest.h"
#include "support/VoidrushServer.h"

namespace {

using K = RemoteConfigKey;
using remoteconfig::LastFetchStatus;
using remoteconfig::RemoteConfigService;

class RemoteConfigFromServer : public testsupport::EngineTest {
protected:
    void TearDown() override {
        engine::net::WebRequest::AbortAll();
        FBRemoteConfigManager::ResetService();
        EngineTest::TearDown();
    }
    // One run's start-up fetch; answers how often the callback came.
    int Run() {
        RemoteConfigService::Reset();  // a new run, a minute later: nothing in memory, the stored copy stays
        engine::Clock::Advance(60);
        server.UseForRemoteConfig();
        return Fetch();
    }
    // Starts the fetch and steps until its callback comes (the answer, or the refusal, arrives on
    // the network's own time, so a loaded machine needs more than a few frames), then a few more
    // frames so a second callback would show.
    int Fetch() {
        const int before = calls;
        FBRemoteConfigManager::Instance()->InitRemoteConfig(0, [this] { ++calls; });
        StepUntil([&] { return calls > before; }, 5000,
                  [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
        StepFrames(3);
        return calls - before;
    }
    // A member, not a local: the fixture outlives a callback that only comes at tear-down.
    int calls = 0;
    testsupport::VoidrushServer server;
};

TEST_F(RemoteConfigFromServer, AnUnchangedConfigurationComesBackAsABare304) {
    server.SetRemoteConfig({{"start_spam_level_inter", "9"}, {"show_ads_handler", "yesno"}});
    ASSERT_EQ(Run(), 1);
    auto* rc = FBRemoteConfigManager::Instance();
    EXPECT_EQ(rc->GetIntValue(K::start_spam_level_inter), 9);
    EXPECT_EQ(rc->GetStringValue(K::show_ads_handler), "yesno");

    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(RemoteConfigService::lastFetchStatus(), LastFetchStatus::Success);
    EXPECT_EQ(rc->GetIntValue(K::start_spam_level_inter), 9) << "the 304 keeps the values held";

    server.SetRemoteConfig({{"start_spam_level_inter", "11"}});
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(rc->GetIntValue(K::start_spam_level_inter), 11);
    EXPECT_EQ(rc->GetStringValue(K::show_ads_handler), "ninnin") << "a key no longer published falls back";
}

TEST_F(RemoteConfigFromServer, AFailedFetchKeepsWhatThisDeviceActivatedLast) {
    auto* rc = FBRemoteConfigManager::Instance();
    // First run, server down: the defaults.
    server.server().Stop();
    ASSERT_EQ(Run(), 1) << "the callback comes after a failed fetch too";
    EXPECT_EQ(RemoteConfigService::lastFetchStatus(), LastFetchStatus::Failure);
    EXPECT_EQ(rc->GetIntValue(K::start_spam_level_inter), 5);

    testsupport::VoidrushServer up;
    up.SetRemoteConfig({{"start_spam_level_inter", "8"}});
    RemoteConfigService::Reset();
    engine::Clock::Advance(60);
    up.UseForRemoteConfig();
    ASSERT_EQ(Fetch(), 1);
    ASSERT_EQ(rc->GetIntValue(K::start_spam_level_inter), 8);

    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"the server is down", server.url("/config/v1/values")},
        {"the answer is not JSON", up.url("/")},
        {"the answer is an error", up.url("/rtdb/v1/Nothing.json")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigService::Reset();
        engine::Clock::Advance(60);
        WebServiceConfig::Override(WebServiceConfig::kRemoteConfigUrl, c.url);
        EXPECT_EQ(Fetch(), 1);
        EXPECT_EQ(RemoteConfigService::lastFetchStatus(), LastFetchStatus::Failure);
        EXPECT_EQ(rc->GetIntValue(K::start_spam_level_inter), 8) << "the last activated value stays";
    }
}

}  // namespace
