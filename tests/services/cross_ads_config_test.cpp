// The cross-promotion configuration and its file cache against the real server's file host: the
// first download is cached, the cache is used within its 72 hours, a reload that fails runs on
// the built-in default and keeps the cache, a raised cache generation clears the cached
// pictures; and the record reads what it knows, ignores the rest and writes itself back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/net/WebRequest.h"
#include "framework/time/DateTime.h"
#include "framework/time/NetworkReachability.h"
#include "framework/StoredKeys.h"
#include "server/http/VoidrushServer.h"
#include "services/AdmobManager.h"
#include "services/CrossAdsManager.h"
#include "services/FileCache.h"
#include "support/EngineTest.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

namespace fs = std::filesystem;
using VASKPlugins::CrossAdsConfig;
using VASKPlugins::CrossAdsManager;

// Loads the cross-promotion configuration as successive game starts would and checks whether each
// answer came from the server, the file cache or the built-in default. Run() stands for one start:
// it drops the manager and its static state, while the preferences, the clock and the cache folder
// carry over to the next start. The field clearCachedVersion tells the sources apart, being 1 in
// the served file and 0 in the built-in default. The last two tests need no server and check the
// record's JSON conversion and the reload rule directly.
testsupport::VoidrushServer::Options Seeded() {
    testsupport::VoidrushServer::Options options;
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    return options;
}

class CrossAdsCache : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // folders; removing the folder first clears what an earlier process with the same id may
        // have left.
        folder = fs::temp_directory_path() / ("voidrush-crossads-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        VASKPlugins::SetDataFolderForTests(folder.string());
        server.UseForGame();
    }
    void TearDown() override {
        // Downloads are stopped before the folder is deleted. Reachability and the data folder are
        // settings outside the fixture, so they are put back for the tests that follow.
        engine::net::WebRequest::AbortAll();
        NetworkReachability::SetReachable(true);
        VASKPlugins::SetDataFolderForTests("");
        fs::remove_all(folder);
        EngineTest::TearDown();
    }
    // One start of the game's ad front: the configuration as this run loads it.
    std::optional<CrossAdsConfig> Run() {
        // Clears the static configuration first, so the value returned at the end comes from this
        // load and not from the previous one.
        CrossAdsManager::ResetStatics();
        if (auto* old = CrossAdsManager::Existing()) engine::Destroy(old->gameObject());
        // Lets the destroyed manager go before LoadConfig() brings the next one into use.
        StepFrames(1);
        AdmobManager::Instance()->LoadConfig();
        // Gives a download time to finish before the configuration is read.
        StepFrames(6);
        return CrossAdsManager::config;
    }
    // This has to be the path the manager itself uses, because one test writes the cached
    // configuration here by hand.
    std::string CacheFile() const { return (folder / "cache" / "Config.txt").string(); }
    testsupport::VoidrushServer server{Seeded()};
    fs::path folder;
};

TEST_F(CrossAdsCache, TheDownloadIsCachedAndTheCacheServesWithinItsReloadInterval) {
    auto config = Run();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->clearCachedVersion, 1) << "the served file, not the built-in one";
    EXPECT_EQ(config->syncSaveGameDurcation, 180) << "0 in the file becomes 180";
    EXPECT_EQ(AdmobManager::Instance()->handler.maxDelayCountToEnableShowAd, 2);
    EXPECT_EQ(config->combatPowerPvPRanges.size(), 4u);
    EXPECT_TRUE(fs::exists(CacheFile()));
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::CONFIG_EXIT, 0), 1);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::LAST_CONFIG_LOAD, ""), "") << "the first download stamps nothing";

    // The next start finds no stamp: it downloads again and stamps the time.
    ASSERT_TRUE(Run());
    const std::string stamp = engine::Prefs::GetString(stored_keys::LAST_CONFIG_LOAD, "");
    EXPECT_FALSE(stamp.empty());

    // Within 72 hours the cache answers, even with the server gone.
    server.server().Stop();
    // 71 hours is inside the interval, and with the server stopped a value of 1 can come only from
    // the cache. The unchanged stamp shows that reading the cache does not extend the interval.
    engine::Clock::Advance(71 * 3600.0);
    config = Run();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->clearCachedVersion, 1);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::LAST_CONFIG_LOAD, ""), stamp);

    // Past them a reload is due; it fails, so this run has the built-in default and the cache stays.
    engine::Clock::Advance(2 * 3600.0);
    config = Run();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->clearCachedVersion, 0) << "the built-in default";
    EXPECT_TRUE(config->offCountSaveMe);
    EXPECT_NE(engine::Prefs::GetString(stored_keys::LAST_CONFIG_LOAD, ""), stamp) << "the failed reload counts";
    // The failed reload renewed the stamp, so this start is inside the interval again and reads
    // the cached file rather than asking the stopped server.
    config = Run();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->clearCachedVersion, 1) << "the next start reads the cache again";
}

TEST_F(CrossAdsCache, WithoutNetworkTheDefaultAnswersAtOnceAndTheDownloadAgainLater) {
    NetworkReachability::SetReachable(false);
    CrossAdsManager* manager = CrossAdsManager::Instance();
    std::vector<int> answers;
    // The callback runs twice for this one call, first with the default and later with the
    // download, so a caller must accept repeated answers. A -1 would mark an answer without a
    // configuration, distinct from the default's 0.
    manager->Preload(CrossAdsManager::ConfigUrl(CrossAdsManager::kAndroidConfigFile), "", [&](const auto& c) {
        answers.push_back(c ? c->clearCachedVersion : -1);
    });
    // No frame has been stepped yet, so this answer came from inside Preload() itself.
    EXPECT_EQ(answers, std::vector<int>{0}) << "the built-in default, at once";
    StepFrames(6);
    EXPECT_EQ(answers, (std::vector<int>{0, 1})) << "then the download";
    // A later call answers at once with what is loaded.
    manager->Preload("", "", [&](const auto& c) { answers.push_back(c ? c->clearCachedVersion : -1); });
    EXPECT_EQ(answers, (std::vector<int>{0, 1, 1}));
}

TEST_F(CrossAdsCache, ARaisedCacheGenerationClearsTheCachedPictures) {
    fs::create_directories(folder / "cache");
    // A cached picture is named by the hash of its address, so the test must build the name with
    // the same function.
    const auto picture = folder / "cache" / (VASKPlugins::BPNetworkUtils::HashString("http://127.0.0.1/a.png") + ".png");
    struct Case {
        const char* name;
        int cachedGeneration;
        bool kept;
    };
    // The served generation is 1: a cached 0 is lower and clears the pictures, a cached 1 is equal
    // and keeps them.
    for (const Case& c : {Case{"lower before: cleared", 0, false}, Case{"equal: kept", 1, true}}) {
        SCOPED_TRACE(c.name);
        // Each round writes the picture anew, since the first one deletes it. The stream is a
        // temporary, so the file is closed by the end of the statement.
        std::ofstream(picture) << "png";
        std::ofstream(folder / "cache" / "keep.txt") << "text";
        CrossAdsConfig cached;
        cached.clearCachedVersion = c.cachedGeneration;
        std::ofstream(CacheFile()) << nlohmann::json(cached).dump();
        // Marks a configuration as already cached, to go with the file written by hand above; that
        // file holds the earlier generation to compare with.
        engine::Prefs::SetInt(stored_keys::CONFIG_EXIT, 1);
        engine::Prefs::SetString(stored_keys::LAST_CONFIG_LOAD, "");  // a reload is due
        // A fresh stamp keeps the pictures' own reload period from being due, leaving the
        // generation as the only reason to clear them.
        engine::Prefs::SetString(stored_keys::LAST_TEXTURE_LOAD, DateTime::DeviceNow().ToString());
        ASSERT_TRUE(Run());
        EXPECT_EQ(fs::exists(picture), c.kept);
        // Clearing is limited to pictures; other files in the cache folder stay.
        EXPECT_TRUE(fs::exists(folder / "cache" / "keep.txt"));
    }
}

TEST(CrossAdsRecord, ReadsWhatItKnowsIgnoresTheRestAndWritesItselfBackWhole) {
    const auto config = nlohmann::json::parse(R"({"bonusShipLimitMax": 1, "somethingNew": [1, 2],
        "adsList": [{"packageName": "a.b", "percentage": 3, "extra": true}], "offCountSaveMe": "yes"})")
                            .get<CrossAdsConfig>();
    EXPECT_EQ(config.bonusShipLimitMax, 1);
    EXPECT_FALSE(config.offCountSaveMe) << "a member of the wrong kind stays zero";
    EXPECT_TRUE(config.combatPowerPvPRanges.empty());
    ASSERT_EQ(config.adsList.size(), 1u);
    EXPECT_EQ(config.adsList[0].packageName, "a.b");
    EXPECT_FLOAT_EQ(config.adsList[0].percentage, 3.0f);
    const auto again = nlohmann::json(config).get<CrossAdsConfig>();
    // Comparing the JSON forms covers every member that the record writes, not just those named
    // above.
    EXPECT_EQ(nlohmann::json(again), nlohmann::json(config));
    EXPECT_TRUE(again.hasAdsList);
}

TEST(FileCacheRules, HashesAndTheReloadRule) {
    EXPECT_EQ(VASKPlugins::BPNetworkUtils::HashString(""), "d41d8cd98f00b204e9800998ecf8427e");
    // The standard MD5 digest of "abc" in lower-case hex. Cached file names depend on it, so
    // another hash would no longer find the existing files.
    EXPECT_EQ(VASKPlugins::BPNetworkUtils::HashString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // There is no fixture here, so stamps and clock left by earlier tests have to be reset by
    // hand.
    testsupport::ResetEngine();
    // Asking also stamps the time when the answer is yes, which is why the same question gets a no
    // right after.
    EXPECT_TRUE(VASKPlugins::IsNeedReload(stored_keys::LAST_TEXTURE_LOAD, 8)) << "first run: no stamp";
    EXPECT_FALSE(VASKPlugins::IsNeedReload(stored_keys::LAST_TEXTURE_LOAD, 8));
    engine::Clock::Advance(8 * 3600.0);
    EXPECT_FALSE(VASKPlugins::IsNeedReload(stored_keys::LAST_TEXTURE_LOAD, 8)) << "not later than the period";
    // One second past eight hours is enough. It also shows that the refusal just before did not
    // renew the stamp, or only one second would have passed since.
    engine::Clock::Advance(1.0);
    EXPECT_TRUE(VASKPlugins::IsNeedReload(stored_keys::LAST_TEXTURE_LOAD, 8));
    engine::Prefs::SetString(stored_keys::LAST_TEXTURE_LOAD, "not a time");
    EXPECT_TRUE(VASKPlugins::IsNeedReload(stored_keys::LAST_TEXTURE_LOAD, 8)) << "an unreadable stamp is the earliest";
}

}  // namespace
