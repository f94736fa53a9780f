/*
 * Checks how FlagManager finds the player's country, from the stored code or from a web service
 * answered by a scripted test server, and how it turns a code into a name and a picture. The first
 * lookup or LoadData builds the table at once, while the country may follow only after the
 * requests finish. Whether a code was stored decides if the next run asks again, so the tests look
 * at the preferences as well as at the result. World::Reset gives the later parts of a test a new
 * manager.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/flags/FlagManager.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/WebServiceConfig.h"
#include "framework/time/TimeTestSupport.h"
#include <ResourceDir.h>

namespace {

const std::string kDataDir = TEST_DATA_DIR;

// Sprites are compared as shared pointers, by address, so two of them with the same name still
// count as different.
FlagSpriteRef Sprite(const std::string& name) { return std::make_shared<const engine::Sprite>(engine::Sprite{name}); }

class FlagTest : public timetest::NetTest {
protected:
    void SetUp() override {
        timetest::NetTest::SetUp();
        engine::Resources::SetRoot(kDataDir);
        // Templates an earlier test of this program registered would refuse this test's own.
        engine::Resources::ClearTemplates();
        // Two pictures named vn (the first must win) and one without a table entry.
        engine::Resources::RegisterTemplate("flags", [this](engine::GameObject& root) {
            // Captures the fixture, so the template must not outlive it. TearDown clears the
            // templates for that reason.
            root.AddComponent<Flags>()->sprites = {firstVn, Sprite("us"), Sprite("vn"), Sprite("xx")};
        });
    }
    void TearDown() override {
        engine::Resources::ClearTemplates();
        timetest::NetTest::TearDown();
    }
    // Sets the reply and points the configured service address at the test server. No request is
    // sent yet.
    void ServeCountry(int status, const std::string& body) {
        server.Respond("/json", testsupport::ScriptedResponse::Reply(status, body));
        WebServiceConfig::Override(WebServiceConfig::kGeoIpUrl, server.url("/json"));
    }

    // Kept so that a test can tell this picture from the second one with the same name.
    FlagSpriteRef firstVn = Sprite("vn");
};

TEST_F(FlagTest, StoredCountryIsReadyInTheSameFrameWithItsFlagAndName) {
    ServeCountry(200, R"({"country":"US"})");
    engine::Prefs::SetString("countryCode", "vn");
    FlagManager* flags = FlagManager::Instance();
    EXPECT_EQ(flags->gameObject()->name(), "[FlagManager]");
    // Before anything is loaded the code reads as unknown. The flag lookup that follows loads the
    // data as a side effect, and the stored country is then ready without a frame being stepped.
    EXPECT_EQ(flags->GetMyContryCode(), "unknown");
    EXPECT_EQ(flags->GetCountryFlag("us")->name, "us");
    EXPECT_TRUE(flags->GetIsReady());
    EXPECT_EQ(flags->GetMyContryCode(), "vn");
    EXPECT_EQ(flags->GetMyContryName(), "Viet Nam");
    EXPECT_EQ(flags->GetMyContryFlag(), firstVn) << "the first picture of a code wins";
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u) << "a stored country asks nobody";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FlagManager LoadResourceData..."));
}

TEST_F(FlagTest, LookupsByCode) {
    engine::Prefs::SetString("countryCode", "us");
    FlagManager* flags = FlagManager::Instance();
    EXPECT_EQ(flags->GetCountryFlag("vn"), firstVn);
    EXPECT_EQ(flags->GetCountryNane("us"), "United States");
    // A table entry without a picture, a picture without an entry, case, and nothing at all.
    for (const char* code : {"fr", "xx", "VN", ""}) {
        // Cleared for each code, so that the count covers just the two lookups below and shows
        // that a repeated miss is logged again.
        log.Clear();
        EXPECT_EQ(flags->GetCountryFlag(code), nullptr) << code;
        EXPECT_EQ(flags->GetCountryFlag(code), nullptr) << code;
        EXPECT_EQ(log.Count(std::string("countryCode does not exit = ") + code), 2) << "one error per call";
        EXPECT_EQ(flags->GetCountryNane(code), "unknown") << code;
    }
}

TEST_F(FlagTest, ServiceAnswerIsStoredInLowerCase) {
    ServeCountry(200, R"({"ip":"203.0.113.9","country":"VN","city":"Hanoi"})");
    FlagManager* flags = FlagManager::Instance();
    int built = 0;
    flags->LoadData([&] { ++built; });
    EXPECT_EQ(built, 1) << "the table is built at once";
    // The callback reports the table, not the country, which is still on its way.
    EXPECT_FALSE(flags->GetIsReady());
    FinishRequests();
    EXPECT_TRUE(flags->GetIsReady());
    // The service sent VN. Lookups are case-sensitive, so the code has to be lowered before it is
    // stored and used.
    EXPECT_EQ(engine::Prefs::GetString("countryCode"), "vn");
    EXPECT_EQ(flags->GetMyContryCode(), "vn");
    EXPECT_EQ(flags->GetMyContryFlag(), firstVn);
    // A second load must neither call back nor send another request.
    flags->LoadData([&] { ++built; });
    EXPECT_EQ(built, 1) << "no callback once ready";
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(FlagTest, AnswersWithoutAUsableCountry) {
    struct Case {
        int status;
        std::string body;
        bool stored;  // "unknown" is kept only for a real answer that names no country
        bool warned;
    };
    // The first three rows are valid objects with a missing, empty or null country. The others are
    // broken JSON, a wrong type, an unusable code or an error status, and they must leave nothing
    // stored.
    const Case cases[] = {
        {200, R"({"ip":"203.0.113.9"})", true, false},
        {200, R"({"country":""})", true, false},
        {200, R"({"country":null})", true, false},
        {200, "<html>captive portal</html>", false, true},
        {200, R"(["vn"])", false, true},
        {200, R"({"country":84})", false, true},
        {200, R"({"country":"<script>"})", false, true},
        {200, R"({"country":"vn")", false, true},
        {503, R"({"country":"vn"})", false, true},
    };
    for (const Case& c : cases) {
        engine::World::Reset();
        // A country stored by the row before would be used without asking the service, so each row
        // starts with empty preferences.
        engine::Prefs::UseMemory();
        log.Clear();
        ServeCountry(c.status, c.body);
        FlagManager* flags = FlagManager::Instance();
        flags->LoadData();
        FinishRequests();
        EXPECT_TRUE(flags->GetIsReady()) << c.body;
        EXPECT_EQ(flags->GetMyContryCode(), "unknown") << c.body;
        EXPECT_EQ(flags->GetMyContryName(), "unknown") << c.body;
        EXPECT_EQ(flags->GetMyContryFlag(), nullptr) << c.body;
        // The default value tells a missing key apart from a stored "unknown".
        EXPECT_EQ(engine::Prefs::GetString("countryCode", "absent"), c.stored ? "unknown" : "absent") << c.body;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "FlagManager"), c.warned) << c.body;
    }
}

TEST_F(FlagTest, FailedOrImpossibleLookupsAreAskedAgainNextRun) {
    server.Respond("/json", testsupport::ScriptedResponse::Dropped());
    WebServiceConfig::Override(WebServiceConfig::kGeoIpUrl, server.url("/json"));
    FlagManager* flags = FlagManager::Instance();
    flags->LoadData();
    FinishRequests();
    EXPECT_EQ(flags->GetMyContryCode(), "unknown");
    // With no key stored, the next run has nothing to go by and asks the service again.
    EXPECT_FALSE(engine::Prefs::HasKey("countryCode"));

    engine::World::Reset();
    NetworkReachability::SetReachable(false);
    flags = FlagManager::Instance();
    flags->LoadData();
    EXPECT_TRUE(flags->GetIsReady()) << "no network: ready at once";
    // Without a network the code stays empty, unlike the "unknown" left by a failed request.
    EXPECT_EQ(flags->GetMyContryCode(), "");
    EXPECT_FALSE(engine::Prefs::HasKey("countryCode"));
}

TEST_F(FlagTest, StoredServiceAddressReplacesTheConfiguredOne) {
    ServeCountry(200, R"({"country":"us"})");
    // The two addresses give different countries, so the result shows which one was asked.
    server.Respond("/other", testsupport::ScriptedResponse::Reply(200, R"({"country":"fr"})"));
    engine::Prefs::SetString("countryIpUrl", server.url("/other"));
    FlagManager* flags = FlagManager::Instance();
    flags->LoadData();
    FinishRequests();
    EXPECT_EQ(flags->url, server.url("/other"));
    EXPECT_EQ(flags->GetMyContryCode(), "fr");
    EXPECT_EQ(flags->GetMyContryName(), "unknown") << "fr has no picture, so no row";

    engine::World::Reset();
    engine::Prefs::UseMemory();
    ServeCountry(200, R"({"country":"us"})");
    // An address that is not a web address is passed over with a warning, and the configured one
    // is used.
    engine::Prefs::SetString("countryIpUrl", "file:///etc/passwd");
    flags = FlagManager::Instance();
    flags->LoadData();
    FinishRequests();
    EXPECT_EQ(flags->GetMyContryCode(), "us");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a web address"));
}

TEST_F(FlagTest, ShippedTableAndPicturesMatch) {
    engine::Resources::SetRoot(VOIDRUSH_RESOURCE_DIR);
    // The fixture's own template has to go before the shipped one can be registered under the same
    // name.
    engine::Resources::ClearTemplates();
    Flags::RegisterTemplate();
    engine::Prefs::SetString("countryCode", "vn");
    FlagManager* flags = FlagManager::Instance();
    flags->LoadData();
    EXPECT_GT(flags->cachedData.size(), 200u);
    // The test table spells this name "Viet Nam", so the check also proves that the shipped table
    // was read.
    EXPECT_EQ(flags->GetMyContryName(), "Vietnam");
    for (const auto& [code, row] : flags->cachedData) {
        EXPECT_EQ(code, FlagManager::NormaliseCode(code)) << "codes are lower case";
        EXPECT_FALSE(row.countryName.empty()) << code;
    }
}

}  // namespace
