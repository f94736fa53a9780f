// The versioned cloud save against the real in-process server: the player's save and the
// server's versions, the stale device's restore, bodies naming someone else, bad documents and a
// server that stops while a save is under way.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "BackendTestSupport.h"
#include "backend/CloudSaveBehaviours.h"
#include "backend/identity/BackendIdentity.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/startup/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/StoredKeys.h"
#include "profile/SyncGameManager.h"
#include "server/store/Store.h"
#include "support/VoidrushServer.h"

namespace {

using namespace VaskClientLib::Message::Impl;
using Outcome = SyncGameManager::SaveOutcome;

int64_t Count(server::Store& store, const std::string& sql) {
    return store.WithConnection([&](sqlite3* db) {
        sqlite3_stmt* stmt = nullptr;
        int64_t n = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            n = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return n;
    });
}

class CloudSaveTest : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        dbPath = (std::filesystem::temp_directory_path() / ("cloudsave_" + std::to_string(getpid()) + ".db")).string();
        std::filesystem::remove(dbPath);
        Start();
        engine::Device::SetDeviceUniqueIdentifier("device-A");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERAAAA");
    }
    void TearDown() override {
        BackendTest::TearDown();
        server.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dbPath + suffix);
    }
    void Start() {
        testsupport::VoidrushServer::Options options;
        options.db = dbPath;
        server = std::make_unique<testsupport::VoidrushServer>(options);
        server->UseForGame();
    }
    std::optional<Outcome> Save() {
        std::optional<Outcome> outcome;
        SyncGameManager::Instance()->SaveData([&outcome](Outcome o) { outcome = o; });
        RunUntil([&] { return outcome.has_value(); }, 20.0);
        Settle();
        return outcome;
    }
    int64_t Versions(const std::string& player) {
        return Count(server->store(), "SELECT count(*) FROM saves WHERE player_id = '" + player + "'");
    }
    int64_t Latest(const std::string& player) {
        return Count(server->store(), "SELECT max(version) FROM saves WHERE player_id = '" + player + "'");
    }
    std::string dbPath;
    std::unique_ptr<testsupport::VoidrushServer> server;
};

TEST_F(CloudSaveTest, EachSaveWritesTheNextVersionAndAStaleDeviceRestoresTheStoredDocument) {
    DecodeData::Set("GoldDC", 700);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(Save(), Outcome::Saved);
        EXPECT_EQ(engine::Prefs::GetInt("versiondevice-A"), n) << "the server answers stored + 1";
        EXPECT_EQ(Latest("PLAYERAAAA"), n);
        EXPECT_EQ(engine::Prefs::GetString("lastSyncId"), "device-A");
    }
    EXPECT_EQ(Versions("PLAYERAAAA"), 5) << "the last five versions are kept";

    // This device falls behind (another device of the player saved since) and has spent gold.
    engine::Prefs::SetInt("versiondevice-A", 3);
    DecodeData::Set("GoldDC", 5);
    ASSERT_EQ(Save(), Outcome::Restored);
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 700) << "the server's document is restored";
    EXPECT_EQ(engine::Prefs::GetInt("versiondevice-A"), 7) << "the stored version is taken";
    EXPECT_EQ(Latest("PLAYERAAAA"), 7) << "the refused save changed nothing on the server";

    // Saved again from the restored version: accepted.
    ASSERT_EQ(Save(), Outcome::Saved);
    EXPECT_EQ(Latest("PLAYERAAAA"), 8);
}

TEST_F(CloudSaveTest, ASecondSaveWhileOneIsOnItsWaySendsNothing) {
    std::optional<Outcome> first, second;
    SyncGameManager::Instance()->SaveData([&first](Outcome o) { first = o; });
    SyncGameManager::Instance()->SaveData([&second](Outcome o) { second = o; });
    EXPECT_EQ(second, Outcome::Busy);
    RunUntil([&] { return first.has_value(); }, 20.0);
    Settle();
    EXPECT_EQ(first, Outcome::Saved);
    EXPECT_EQ(Versions("PLAYERAAAA"), 1) << "one request went out";
}

TEST_F(CloudSaveTest, BatchSavesGoOutAtMostOncePerInterval) {
    GameContext::Instance()->syncGameProgessDuration = 300;
    for (int call = 0; call < 3; ++call) {
        SyncGameManager::Instance()->SaveBatchData();
        Settle();
    }
    EXPECT_EQ(Versions("PLAYERAAAA"), 1) << "the gate opened once";
    EXPECT_EQ(engine::Prefs::GetInt("versiondevice-A"), 1) << "the accepted batch save's version is kept";
}

TEST_F(CloudSaveTest, ABodyNamingAnotherPlayersSaveIdChangesNothingOfTheirs) {
    DecodeData::Set("GoldDC", 900);
    ASSERT_EQ(Save(), Outcome::Saved);
    ASSERT_EQ(Versions("PLAYERAAAA"), 1);

    // Another install sends a save and a load naming the first player's ids, with a version far
    // ahead.
    engine::Prefs::DeleteKey(stored_keys::BACKEND_INSTALL_SECRET);
    engine::Prefs::DeleteKey(stored_keys::BACKEND_PLAYER_ID);
    engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERBBBB");
    engine::Device::SetDeviceUniqueIdentifier("device-B");
    BackendIdentity::ResetStatics();
    auto* save = Make<SaveGameVersionedBehaviour>();
    std::optional<int> answered;
    for (const char* id : {"PLAYERAAAA", "device-A"}) {
        SavedDataVersioned record;
        record.id = id;
        record.data = "{\"GoldDC\":\"1\"}";
        record.version = 99;
        save->SaveData(VaskClientLib::Data::DeviceType::ANDROID, record,
                       [&](bool success, bool accepted, const std::string&, int version) {
                           answered = success && accepted ? version : -1;
                       });
        Settle();
    }
    EXPECT_EQ(answered, 2) << "the saves went to the caller's own save";
    EXPECT_EQ(Versions("PLAYERAAAA"), 1);
    EXPECT_EQ(Latest("PLAYERAAAA"), 1);
    EXPECT_EQ(Versions("PLAYERBBBB"), 2);

    auto* load = Make<LoadGameVersionedBehaviour>();
    std::string loaded = "unset";
    load->LoadGame(VaskClientLib::Data::DeviceType::ANDROID, "PLAYERAAAA", 0,
                   [&](bool, const std::string& data, int) { loaded = data; });
    Settle();
    EXPECT_EQ(loaded, "{\"GoldDC\":\"1\"}") << "a load reads the caller's own save, never the named one";
}

TEST_F(CloudSaveTest, DocumentsTheServerDoesNotKeepAreRefusedAndStoreNothing) {
    struct Case {
        const char* name;
        std::string document;
    } const cases[] = {
        {"not JSON", "{\"GoldDC\":"},
        {"empty", ""},
        {"over 256 KiB", "\"" + std::string(256 * 1024, 'x') + "\""},
    };
    auto* save = Make<SaveGameVersionedBehaviour>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<bool> success;
        SavedDataVersioned record;
        record.id = "device-A";
        record.data = c.document;
        save->SaveData(VaskClientLib::Data::DeviceType::ANDROID, record,
                       [&](bool ok, bool, const std::string&, int version) {
                           success = ok;
                           EXPECT_EQ(version, -1);
                       });
        Settle();
        EXPECT_EQ(success, false);
    }
    EXPECT_EQ(Count(server->store(), "SELECT count(*) FROM saves"), 0);
}

TEST_F(CloudSaveTest, AServerStoppedMidSaveReportsFailureAndKeepsWhatWasCommitted) {
    DecodeData::Set("GoldDC", 300);
    ASSERT_EQ(Save(), Outcome::Saved);
    std::optional<Outcome> outcome;
    SyncGameManager::Instance()->SaveData([&outcome](Outcome o) { outcome = o; });
    server.reset();
    RunUntil([&] { return outcome.has_value(); }, 20.0);
    EXPECT_EQ(outcome, Outcome::Failed) << "never reported as saved";
    EXPECT_EQ(engine::Prefs::GetInt("versiondevice-A"), 1) << "a failed save leaves the version as it was";

    Start();  // on the same database file
    EXPECT_EQ(Latest("PLAYERAAAA"), 1) << "what was committed before the stop is still there";
    EXPECT_EQ(Versions("PLAYERAAAA"), 1);
}

}  // namespace
