// The live-ops services beside the tree: first-start data loaded once into an empty database
// (a bad seed changes nothing), remote configuration with its version tag, the analytics sink
// and static files with their cache headers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "server/analytics/AnalyticsSink.h"
#include "server/auth/Identity.h"
#include "server/config/RemoteConfig.h"
#include "server/config/Seeds.h"
#include "server/http/VoidrushServer.h"
#include "server/rtdb/RealtimeTree.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Missing parent folders are made first, so a caller can name a nested path. An existing file is
// replaced whole, and the temporary stream closes at the end of the statement, so the text is on
// disk before the next call reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Gives each test a seed folder of its own with two tree nodes, two configuration values and one
// static file. The counts and values the tests expect come from these files.
class SeedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at once out of each other's
        // folders. Clearing the folder first drops what an interrupted run with the same id may
        // have left.
        dir = fs::temp_directory_path() / ("voidrush-seed-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Write(dir / "rtdb" / "Control.json", R"({"isClan":0})");
        Write(dir / "rtdb" / "LiveOpsAndRent.json", R"({"LiveOps":{"id":4}})");
        Write(dir / "remote_config.json", R"({"show_ads_handler":"nin","start_spam_level_inter":7})");
        Write(dir / "cdn" / "CrossAdsConfigAndroid_voidrush.txt", R"({"adsList":[]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SeedFolder, SeedsLoadIntoAnEmptyDatabaseOnlyAndABadSeedChangesNothing) {
    testsupport::VoidrushServer server;
    server::rtdb::RealtimeTree tree(server.store());
    auto loaded = server::seeds::Load(server.store(), dir.string(), true);
    ASSERT_EQ(loaded.error, "");
    // Control and LiveOpsAndRent are the two nodes, the two keys of remote_config.json the two
    // values; the file under cdn counts as neither.
    EXPECT_EQ(loaded.nodes, 2);
    EXPECT_EQ(loaded.values, 2);
    EXPECT_EQ(tree.Get(server::rtdb::ParsePath("Control")).first, json::parse(R"({"isClan":0})"));
    // The seed holds the number 7, but configuration values read back as text.
    EXPECT_EQ(server::config::All(server.store()).at("start_spam_level_inter"), "7");

    // The operators changed a node since: a restart with the seed keeps their change.
    tree.Put(server::rtdb::ParsePath("Control"), json::parse(R"({"isClan":1})"));
    loaded = server::seeds::Load(server.store(), dir.string(), true);
    EXPECT_TRUE(loaded.skipped);
    EXPECT_EQ(tree.Get(server::rtdb::ParsePath("Control")).first, json::parse(R"({"isClan":1})"));

    struct Case {
        const char* name;
        fs::path file;
        std::string text;
        std::string mentions;
    };
    const Case cases[] = {
        {"a node that is not JSON", dir / "rtdb" / "DataBestSale1.json", "{", "DataBestSale1.json"},
        {"a node name the tree refuses", dir / "rtdb" / "Bad$Name.json", "{}", "Bad$Name.json"},
        {"a configuration value that is not plain", dir / "remote_config.json", R"({"k":{"a":1}})", "remote_config.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be asked before the bad file is written, since afterwards it exists in every
        // case. The answer picks the cleanup: a new file is removed, remote_config.json gets its
        // good text back, so one case's fault does not show up in the next case's error.
        const std::string before = fs::exists(c.file) ? "" : "new";
        Write(c.file, c.text);
        // With true this load would be skipped, as above, because the database already holds data;
        // false makes it read the bad file.
        loaded = server::seeds::Load(server.store(), dir.string(), false);
        EXPECT_NE(loaded.error.find(c.mentions), std::string::npos) << loaded.error;
        // The folder's good Control.json still says 0, so a seed written in part would show here
        // as 0 in place of the operators' 1.
        EXPECT_EQ(tree.Get(server::rtdb::ParsePath("Control")).first, json::parse(R"({"isClan":1})"))
            << "nothing of a bad seed is written";
        if (before == "new") fs::remove(c.file);
        else Write(c.file, R"({"show_ads_handler":"nin","start_spam_level_inter":7})");
    }
}

// Checks the real seed folder by its shape rather than by exact counts, so its content can grow
// without a change here.
TEST(ServerSeeds, TheShippedSeedsLoad) {
    testsupport::VoidrushServer server;
    const auto loaded = server::seeds::Load(server.store(), std::string(VOIDRUSH_RESOURCE_DIR) + "/server", true);
    ASSERT_EQ(loaded.error, "");
    EXPECT_GT(loaded.nodes, 0);
    const json control = server::rtdb::RealtimeTree(server.store()).Get(server::rtdb::ParsePath("Control")).first;
    EXPECT_TRUE(control.contains("isClan"));
}

TEST_F(SeedFolder, ConfigurationAndFilesCarryTagsAndAnswer304WhenUnchanged) {
    testsupport::VoidrushServer::Options options;
    options.seedDir = dir.string();
    testsupport::VoidrushServer server(options);
    httplib::Client client("127.0.0.1", server.server().Port());
    struct Case {
        std::string path;
        std::string contains;
    };
    // Both routes go through the same exchange: the first answer hands out a tag, and sending it
    // back in If-None-Match gets a 304 without a body.
    for (const Case& c : {Case{"/config/v1/values", "\"start_spam_level_inter\":\"7\""},
                          Case{"/cdn/CrossAdsConfigAndroid_voidrush.txt", "adsList"}}) {
        SCOPED_TRACE(c.path);
        auto first = client.Get(c.path);
        ASSERT_TRUE(first);
        ASSERT_EQ(first->status, 200);
        EXPECT_NE(first->body.find(c.contains), std::string::npos) << first->body;
        const std::string tag = first->get_header_value("ETag");
        ASSERT_FALSE(tag.empty());
        auto again = client.Get(c.path, {{"If-None-Match", tag}});
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 304);
        EXPECT_TRUE(again->body.empty());
    }
    // A changed value gets a new tag.
    const std::string tag = client.Get("/config/v1/values")->get_header_value("ETag");
    std::string error;
    // Written straight to the store while the server runs, so the 200 and new tag below show that
    // the route follows the stored values and not those read at start.
    ASSERT_TRUE(server::config::Set(server.store(), "start_spam_level_inter", "9", error));
    auto changed = client.Get("/config/v1/values", {{"If-None-Match", tag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_NE(changed->get_header_value("ETag"), tag);

    EXPECT_NE(client.Get("/cdn/CrossAdsConfigAndroid_voidrush.txt")->get_header_value("Cache-Control").find("max-age"),
              std::string::npos);
    // Only plain names in the folder are served.
    for (const char* path : {"/cdn/../remote_config.json", "/cdn/%2e%2e/remote_config.json", "/cdn/.hidden",
                             "/cdn/rtdb/Control.json", "/cdn/missing.png"}) {
        // The first two paths point at remote_config.json, which does exist one folder above cdn,
        // so their 404 means the name was refused and not that a file was missing. The second
        // spells the same step up in percent encoding.
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST(ServerAnalytics, ABatchIsKeptWholeWithItsPlayerOrRefusedWhole) {
    testsupport::VoidrushServer server;
    // Built on the running server's own store and clock, so the token issued here is one the
    // server accepts.
    server::auth::Identity identity(server.store(), server.server().clock());
    const auto alice = identity.Register("dev-a", std::string(64, 'a'), "ALICE00001");
    httplib::Client client("127.0.0.1", server.server().Port());
    const json batch = {{"events",
                         {{{"name", "level_start"}, {"params", {{"level", 3}, {"mode", "campaign"}}}},
                          {{"name", "home_scene"}}}},
                        {"properties", {{"Level", "3"}}}};
    auto kept = client.Post("/analytics/v1/batch", {{"Authorization", "Bearer " + alice.token}}, batch.dump(),
                            "application/json");
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->status, 200) << kept->body;
    // Only events are counted; the property sent beside them is not.
    EXPECT_EQ(json::parse(kept->body)["kept"], 2);
    // Without an Authorization header the batch is still taken, and its event is kept with no
    // player.
    auto anonymous = client.Post("/analytics/v1/batch", R"({"events":[{"name":"first_open"}]})", "application/json");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 200);
    for (const char* bad : {"{", "[]", R"({"events":[{"params":{}}]})", R"({"events":[{"name":""}]})",
                            R"({"events":[{"name":"ok"},{"name":"x","params":[1]}]})", R"({"properties":{"a":1}})"}) {
        // In the fifth body a good event named ok comes before a bad one; it must not be kept
        // either.
        auto res = client.Post("/analytics/v1/batch", bad, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << bad;
    }
    const auto events = server::analytics::Events(server.store());
    // Two events from alice and one anonymous. The check stops the test on a mismatch because the
    // lines below index up to the third.
    ASSERT_EQ(events.size(), 3u) << "refused batches keep nothing";
    EXPECT_EQ(events[0].name, "level_start");
    EXPECT_EQ(events[0].player, "ALICE00001");
    // Parameters are stored as JSON text; parsing both sides keeps key order and spacing out of
    // the comparison.
    EXPECT_EQ(json::parse(events[0].params), json::parse(R"({"level":3,"mode":"campaign"})"));
    EXPECT_EQ(events[2].player, std::nullopt);
    EXPECT_EQ(server::analytics::UserProperty(server.store(), "ALICE00001", "Level"), "3");
}

}  // namespace
