// With no server configured the trusted clocks and the country look-up ask nobody and play on
// their defaults; an address that is not on this machine counts as none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/flags/FlagManager.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/TimeFromToGoogle.h"
#include "framework/time/WebServiceConfig.h"
#include "TimeTestSupport.h"
#include <ResourceDir.h>

namespace {

// Both look-up keys that WebServiceConfig is asked for in this suite. The first test walks them
// twice, once for the shipped folder and once for a folder without the file.
constexpr std::string_view kKeys[] = {WebServiceConfig::kWebTimeUrl, WebServiceConfig::kGeoIpUrl};

class NoServerTest : public timetest::NetTest {
protected:
    void SetUp() override {
        timetest::NetTest::SetUp();
        engine::Resources::SetRoot(VOIDRUSH_RESOURCE_DIR);  // the shipped configuration
    }

    // Steps frames one by one and checks that no request is ever in flight.
    void StepWithoutRequests(float seconds) {
        // Simulated time runs at 60 frames a second, and the cast drops a partial frame: 1.0 gives
        // 60 frames, 0.99 gives 59.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            // ASSERT in a helper returns from the helper alone. The test is marked failed at the
            // first frame with a request, but its body still carries on after the call.
            ASSERT_EQ(engine::net::WebRequest::InFlight(), 0u) << "a request went out at frame " << i;
        }
    }
};

TEST_F(NoServerTest, ShippedAndBuiltInAddressesNameNoServiceElsewhere) {
    for (auto key : kKeys) EXPECT_EQ(WebServiceConfig::Get(key), "") << key;
    // Whatever keys the shipped file holds, each is empty or on this machine.
    std::ifstream in(std::filesystem::path(VOIDRUSH_RESOURCE_DIR) / "Config" / "WebServices.json");
    ASSERT_TRUE(in) << "the shipped file is missing";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto parsed = engine::TryParseJson(text);
    // The left side guards the right one: the value is looked into just when parsing succeeded.
    ASSERT_TRUE(parsed && parsed.value->is_object());
    for (const auto& [key, value] : parsed.value->items()) {
        ASSERT_TRUE(value.is_string()) << key;
        const auto address = value.get<std::string>();
        EXPECT_TRUE(address.empty() || engine::net::WebRequest::IsLoopbackUrl(address)) << key << ": " << address;
    }
    // Without the file nothing is built in either.
    engine::World::Reset();
    // The system's temp directory serves as a resource root without settings, so this check relies
    // on there being no Config/WebServices.json in it.
    engine::Resources::SetRoot(std::filesystem::temp_directory_path().string());
    for (auto key : kKeys) EXPECT_EQ(WebServiceConfig::Get(key), "") << key;
}

TEST_F(NoServerTest, AnAddressElsewhereCountsAsNoneAndIsReportedOnce) {
    WebServiceConfig::Override(WebServiceConfig::kWebTimeUrl, "https://www.example.com/");
    // Three reads, so that a report written on each read would give a count of 3 below instead of
    // 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(WebServiceConfig::Get(WebServiceConfig::kWebTimeUrl), "");
    EXPECT_EQ(log.Count("not on this machine"), 1);
    WebServiceConfig::Override(WebServiceConfig::kWebTimeUrl, server.url("/"));
    EXPECT_EQ(WebServiceConfig::Get(WebServiceConfig::kWebTimeUrl), server.url("/"));
    // Nothing has to listen on port 1, because Get judges the address and this test never connects
    // to it. The name localhost passes as well as the test server's own address does.
    WebServiceConfig::Override(WebServiceConfig::kGeoIpUrl, "http://localhost:1/json");
    EXPECT_EQ(WebServiceConfig::Get(WebServiceConfig::kGeoIpUrl), "http://localhost:1/json");
    engine::World::Reset();
    engine::Resources::SetRoot(VOIDRUSH_RESOURCE_DIR);
    EXPECT_EQ(WebServiceConfig::Get(WebServiceConfig::kGeoIpUrl), "") << "overrides end with the world";
}

TEST_F(NoServerTest, TrustedTimeFollowsTheDeviceClocksWithoutAsking) {
    TimeFromToGoogle* trusted = TimeFromToGoogle::Instance();
    AsynDateTime* clock = AsynDateTime::Instance();
    // Three retry pauses give a clock that keeps trying several chances to send something, so
    // silence here covers the retries as well as the first attempt.
    StepWithoutRequests(3.0f * static_cast<float>(AsynDateTime::kRetryDelaySeconds));
    EXPECT_FALSE(trusted->hasTimeGoogle);
    EXPECT_EQ(trusted->Now(), DateTime::DeviceNow());
    EXPECT_EQ(trusted->UtcNow(), DateTime::DeviceUtcNow());
    EXPECT_FALSE(clock->syncTimeSuccess);
    EXPECT_FALSE(clock->isRequesting);
    EXPECT_EQ(AsynDateTime::Now(), DateTime::DeviceUtcNow());
    EXPECT_EQ(clock->now, DateTime::DeviceUtcNow());
    EXPECT_FALSE(log.Contains("Get date time error")) << "no line for attempts that were never made";
    EXPECT_EQ(server.requestCount(), 0u);

    // A server configured later is found after the usual pause.
    ServeDate("Thu, 15 Jan 2026 09:00:00 GMT");
    // The server may appear at any point of a running pause. One full pause plus half a second
    // reaches the next attempt even if a pause had just begun.
    StepSeconds(static_cast<float>(AsynDateTime::kRetryDelaySeconds) + 0.5f);
    FinishRequests();
    EXPECT_TRUE(clock->syncTimeSuccess);
    // Both clocks are alive but a single request arrives. It is the one that synced AsynDateTime;
    // TimeFromToGoogle has not asked by then.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(NoServerTest, AnAddressElsewhereIsNotAskedEvenOnce) {
    // The address is set before either clock exists, so even their very first attempt meets it.
    WebServiceConfig::Override(WebServiceConfig::kWebTimeUrl, "https://www.example.com/");
    TimeFromToGoogle::Instance();
    AsynDateTime::Instance();
    StepWithoutRequests(2.0f * static_cast<float>(AsynDateTime::kRetryDelaySeconds));
    EXPECT_EQ(log.Count("not on this machine"), 1) << "reported once, not once per attempt";
    EXPECT_FALSE(log.Contains("Get date time error"));
}

TEST_F(NoServerTest, CountryStaysUnknownWithoutAsking) {
    engine::Resources::RegisterTemplate("flags", [](engine::GameObject& root) { root.AddComponent<Flags>(); });
    FlagManager* flags = FlagManager::Instance();
    flags->LoadData();
    // Checked before any frame runs, which catches a request that LoadData starts directly.
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u);
    StepWithoutRequests(1.0f);
    EXPECT_TRUE(flags->GetIsReady());
    EXPECT_EQ(flags->GetMyContryCode(), "unknown");
    EXPECT_FALSE(engine::Prefs::HasKey("countryCode")) << "asked again once a service is configured";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "geolocation"));

    // A stored address elsewhere (from remote configuration) is not followed either.
    engine::World::Reset();
    engine::Resources::SetRoot(VOIDRUSH_RESOURCE_DIR);
    engine::Resources::RegisterTemplate("flags", [](engine::GameObject& root) { root.AddComponent<Flags>(); });
    // Stored after the reset and before LoadData, so the load that follows meets this address.
    engine::Prefs::SetString("countryIpUrl", "https://ipinfo.io/json");
    flags = FlagManager::Instance();
    flags->LoadData();
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u);
    StepWithoutRequests(1.0f);
    EXPECT_EQ(flags->GetMyContryCode(), "unknown");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a web address on this machine"));
    engine::Resources::ClearTemplates();
}

}  // namespace
