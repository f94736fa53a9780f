// The downloadable level bundles against the game's real file host: a level the build does not
// ship is fetched, checked against the version the host names, cached and played; answered from
// memory the second time; and a bundle whose bytes are garbage, truncated or unsafe is refused
// with its reason while the copy verified earlier stays and is played.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "enemies/SpawnEnemy.h"
#include "enemies/bundles/MGLoadBundle.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "scenes/GameRegistry.h"
#include "services/FileCache.h"
#include "support/EngineTest.h"
#include "support/VoidrushServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Status = MGLoadBundle::DownloadStatus;

// Level 161, past the shipped campaign, as a bundle: the level and its three waves.
json Level161() {
    // Each wave has a different kind, so one bundle covers enemies, rocks and a boss. The waves
    // name data the build already has, such as L1W1, and carry none themselves. The count of 3 has
    // to agree with the `Level161-1` to `Level161-3` entries.
    return {{"templates",
             {{"Level161", {{"kind", "Level"}, {"level", 161}, {"waves", 3}}},
              {"Level161-1", {{"kind", "Enemies"}, {"data", "L1W1"}}},
              {"Level161-2", {{"kind", "Rocks"}, {"data", "L1W3"}}},
              {"Level161-3", {{"kind", "Boss"}, {"level", 161}, {"bossHp", 900}}}}}};
}

// Runs the loader against a local server whose files lie under a temporary root, next to the
// game's data folder. A test puts a bundle there with `Serve`, asks for a template with `Get`, and
// uses `Restart` to drop what is in memory, so that the next `Get` has to turn to the cache or the
// host.
class LevelBundles : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's files. Ids
        // come round again, so a leftover folder of the same name is removed first.
        root = fs::temp_directory_path() / ("voidrush-bundles-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // Made here because `Serve` writes through `ofstream`, which does not create missing
        // folders.
        fs::create_directories(cdn());
        VASKPlugins::SetDataFolderForTests((root / "data").string());
        scenes::RegisterGame();
        testsupport::VoidrushServer::Options options;
        options.seedDir = (root / "seed").string();
        server.emplace(options);
        server->UseForGame();
    }
    void TearDown() override {
        // Open requests are dropped before the server they talk to goes away, and the files are
        // deleted after both. A test may have stopped the server itself; resetting an empty
        // optional does nothing.
        engine::net::WebRequest::AbortAll();
        server.reset();
        VASKPlugins::SetDataFolderForTests("");
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    fs::path cdn() const { return root / "seed" / "cdn"; }
    // Serves `bytes` as the bundle; the manifest names `version` (the bytes' own by default).
    void Serve(const std::string& name, const std::string& bytes, std::optional<std::string> version = std::nullopt) {
        // The temporary stream closes at the end of the statement, so the bundle is complete on
        // disk before the manifest names it.
        std::ofstream(cdn() / (std::string(MGLoadBundle::kFolder) + name), std::ios::binary | std::ios::trunc) << bytes;
        // By default the hash of the bytes themselves, so even garbage passes the version check
        // and has to be caught by its content. A `version` given by the caller makes the two
        // disagree.
        manifest[name] = version ? *version : MGLoadBundle::Sha256Hex(bytes);
        std::ofstream(cdn() / (std::string(MGLoadBundle::kFolder) + MGLoadBundle::kManifest), std::ios::trunc) << manifest.dump();
    }
    // Asks for a template and waits for the answer.
    const engine::Template* Get(const std::string& bundle, const std::string& id) {
        // Kept apart from `got` because null is a valid answer: it means refused or not found,
        // while no answer within 300 frames fails the test.
        bool answered = false;
        const engine::Template* got = nullptr;
        MGLoadBundle::instance().GetPrefab(bundle, id, [&](const engine::Template* t) {
            answered = true;
            got = t;
        }, false);
        EXPECT_TRUE(StepUntil([&] { return answered; }, 300)) << id;
        return got;
    }
    // A new run: the loader forgets what it holds in memory; the cache folder stays.
    static void Restart() { MGLoadBundle::ResetStatics(); }
    fs::path root;
    json manifest = json::object();
    std::optional<testsupport::VoidrushServer> server;
};

TEST_F(LevelBundles, ALevelTheBuildDoesNotShipIsDownloadedCachedAndPlayed) {
    // If the build had this level, nothing would be fetched and the rest would prove nothing.
    ASSERT_FALSE(engine::Resources::HasTemplate("Level161"));
    Serve("levelboss84plus", Level161().dump());
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = 161;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, 161);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    ASSERT_TRUE(StepUntil([&] { return !engine::FindObjectsOfType<SpawnEnemy>().empty(); }, 600))
        << "the first wave flies; " << (GameManager::Instance ? GameManager::Instance->levelError : std::string("no round"));
    EXPECT_EQ(GameManager::state, GameManager::State::Playing);
    EXPECT_EQ(GameManager::Instance->levelError, "");
    LevelManager* level = nullptr;
    // The scene may hold more than one level manager, so the bundled one is found by its number.
    for (LevelManager* lm : engine::FindObjectsOfType<LevelManager>())
        if (lm->level == 161) level = lm;
    ASSERT_NE(level, nullptr) << "the bundled level object is in the round";
    EXPECT_EQ(level->waveLength, 3);
    EXPECT_EQ(MGLoadBundle::instance().downloads, 1) << "one bundle for the level and all its waves";
    EXPECT_EQ(MGLoadBundle::instance().bundlesDownloaded["levelboss84plus"], Status::Success);
    ASSERT_FALSE(level->slotStates.empty());
    for (auto state : level->slotStates) EXPECT_NE(state, LevelManager::SlotState::Failed);

    // Answered from memory, then in the next run from the cache without a download.
    ASSERT_NE(Get("levelboss84plus", "Level161-2"), nullptr);
    EXPECT_EQ(MGLoadBundle::instance().downloads, 1);
    Restart();
    ASSERT_NE(Get("levelboss84plus", "Level161-2"), nullptr);
    // `Restart` also set the counter back, so 0 means that nothing was fetched in this run.
    EXPECT_EQ(MGLoadBundle::instance().downloads, 0) << "the cached copy of this version";
    EXPECT_EQ(Get("levelboss84plus", "Level999"), nullptr) << "a template the bundle lacks";
}

TEST_F(LevelBundles, ABadBundleIsRefusedWithItsReasonAndTheVerifiedCopyIsKept) {
    const std::string good = Level161().dump();
    Serve("levelboss84plus", good);
    // Fetches the good bundle first, so that a verified copy is in the cache for every refusal
    // below to fall back on.
    ASSERT_NE(Get("levelboss84plus", "Level161-1"), nullptr);

    // Each variant spoils one thing in an otherwise good bundle, so the reason reported can only
    // come from that change. In the preview, boss 21 is within the forty and 41 is past them.
    json unsafe = Level161();
    unsafe["templates"]["Level161-1"]["data"] = "../../etc/passwd";
    json unknown = Level161();
    unknown["templates"]["Level161-1"]["kind"] = "Script";
    json preview = Level161();
    preview["templates"]["BundledBossPreview0"] = {{"kind", "BossPreview"}, {"bosses", {21, 41}}};
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> version;
        const char* reason;
    };
    // The truncated case names the hash of the good bytes plus "new", which fits neither the half
    // file nor the cached copy. Had it named the good hash, the cache would have answered and
    // nothing would have been downloaded.
    const Case cases[] = {
        {"garbage with its own hash", "<html>oops</html>", std::nullopt, "does not read"},
        {"truncated", good.substr(0, good.size() / 2), MGLoadBundle::Sha256Hex(good + "new"), "do not match"},
        {"a data name leaving the resources", unsafe.dump(), std::nullopt, "plain data name"},
        {"code instead of data", unknown.dump(), std::nullopt, "unknown template kind"},
        {"a boss preview past the forty bosses", preview.dump(), std::nullopt, "boss preview"},
        {"empty", "", std::nullopt, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the template would be answered from memory and the new bytes would not be
        // looked at.
        Restart();
        Serve("levelboss84plus", c.bytes, c.version);
        const engine::Template* kept = Get("levelboss84plus", "Level161-1");
        ASSERT_NE(kept, nullptr) << "the verified copy is played";
        EXPECT_NE(MGLoadBundle::instance().lastRefusal.find(c.reason), std::string::npos) << MGLoadBundle::instance().lastRefusal;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LOADBUNDLE ERROR"));
        // Building the object shows that the template is the good copy's enemy wave and not one
        // from the refused bundle, several of which carry the same id.
        engine::GameObject* wave = engine::Instantiate(*kept);
        EXPECT_NE(wave->GetComponent<SpawnEnemy>(), nullptr) << "the good copy's wave";
        engine::DestroyImmediate(wave);
    }

    // With no good copy, a refusal gives the caller nothing, and the host being down too.
    fs::remove_all(MGLoadBundle::CacheFolder());
    Restart();
    // Garbage under its own hash again, but now with the cache folder deleted, so there is nothing
    // to fall back on.
    Serve("levelboss84plus", "garbage");
    EXPECT_EQ(Get("levelboss84plus", "Level161-1"), nullptr);
    EXPECT_EQ(MGLoadBundle::instance().bundlesDownloaded["levelboss84plus"], Status::Failed);
    server.reset();
    Restart();
    EXPECT_EQ(Get("levelboss84plus", "Level161-1"), nullptr);
}

TEST_F(LevelBundles, PackLookupsAndOffersAnswerAsTheScreensExpect) {
    struct Case {
        int value, byLevel, byBoss;
    };
    // Values sit on both sides of each limit. By level, 81 to 120 give pack 0 and anything higher
    // pack 1; by boss, 20 to 29 give pack 0 and 30 upwards pack 1; below the first limit the
    // answer is -1.
    const Case cases[] = {{19, -1, -1}, {20, -1, 0}, {29, -1, 0}, {30, -1, 1}, {80, -1, 1},
                          {81, 0, 1},   {120, 0, 1}, {121, 1, 1}, {500, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MGLoadBundle::GetBundleIndexByLevel(c.value), c.byLevel);
        EXPECT_EQ(MGLoadBundle::GetBundleIndexByBoss(c.value), c.byBoss);
    }
    int called = 0;
    auto count = [&](bool) { ++called; };
    // Level 100 and boss 25 both belong to a pack in the table above, so the refusal is not for
    // want of one.
    EXPECT_FALSE(MGLoadBundle::instance().DownloadByLevel(100, count));
    EXPECT_FALSE(MGLoadBundle::instance().DownloadByBoss(25, count));
    EXPECT_FALSE(MGLoadBundle::instance().DownloadAll(count));
    // Gives a callback that was put off to a later frame the chance to show itself before the
    // count is checked.
    StepFrames(3);
    EXPECT_EQ(called, 0);
}

}  // namespace
