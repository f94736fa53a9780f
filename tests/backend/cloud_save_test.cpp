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
#include "engine/Time.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "services/cloudsave/SyncGameManager.h"
#include "scenes/GameRegistry.h"
#include "server/store/Store.h"
#include "services/SignInTask.h"
#include "social/AccountBinding.h"
#include "social/SocialSdk.h"
#include "support/UiDriver.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"

namespace {

using namespace VaskClientLib::Message::Impl;
using Outcome = SyncGameManager::SaveOutcome;


// Runs the game's cloud save against a server in the same process and checks both ends: the game's
// stored values and the rows in the server's database. The fixture starts as device-A of
// PLAYERAAAA with an empty database. Answers are handled in the game's frames, so the helpers run
// frames until a callback or a dialog comes, then let the sends end. Other helpers wipe the
// install, turn it into another player's or sign in an account. Tests stop and restart the server
// on the same file, and the manager must then be made anew to read the address again.
class CloudSaveTest : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        scenes::RegisterGame();  // the popups that tell the player what happened
        Localization::LocalizationManager::Instance();  // the texts are loaded when the game starts
        StepFrames(1);
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the name, so the file is removed before the server opens it.
        dbPath = (std::filesystem::temp_directory_path() / ("cloudsave_" + std::to_string(getpid()) + ".db")).string();
        std::filesystem::remove(dbPath);
        Start();
        // The device id becomes part of stored keys: the tests read this device's version under
        // versiondevice-A.
        engine::Device::SetDeviceUniqueIdentifier("device-A");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERAAAA");
    }
    void TearDown() override {
        // The base goes first because it aborts the requests in flight; then the server lets go of
        // the database, and its files can be removed.
        BackendTest::TearDown();
        server.reset();
        // SQLite can keep a write-ahead log and its index beside the database, under these two
        // suffixes.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dbPath + suffix);
    }
    void Start() {
        testsupport::VoidrushServer::Options options;
        options.db = dbPath;
        // The path is the same on each call, so a server started again in the middle of a test
        // finds the versions that were committed before.
        server = std::make_unique<testsupport::VoidrushServer>(options);
        server->UseForGame();
    }
    std::optional<Outcome> Save() {
        // Stays empty when no answer comes within the wait, and an empty value equals none of the
        // outcomes, so a lost callback fails the caller's check.
        std::optional<Outcome> outcome;
        SyncGameManager::Instance()->SaveData([&outcome](Outcome o) { outcome = o; });
        RunUntil([&] { return outcome.has_value(); }, 20.0);
        // The callback can come before the other routines are done, so a few quiet frames follow
        // before the caller looks at the store or the server.
        Settle();
        return outcome;
    }
    int64_t Versions(const std::string& player) {
        // Counts rows, which is not the version number: after seven saves there are five rows and
        // the latest version is 7.
        return testsupport::QueryInt(server->store(), "SELECT count(*) FROM saves WHERE player_id = '" + player + "'");
    }
    int64_t Latest(const std::string& player) {
        // SQL's max over no rows is NULL, so tests that expect nothing stored ask Versions
        // instead.
        return testsupport::QueryInt(server->store(), "SELECT max(version) FROM saves WHERE player_id = '" + player + "'");
    }
    // Everything of the game goes from the store; the install's server identity stays (a device
    // whose game data was wiped, or a second install of the same player).
    static void WipeGameKeepingIdentity() {
        // Both values must be read before the wipe and are put back after it. The stored version
        // is not put back, so the next save goes out as one from version 0.
        const std::string secret = engine::Prefs::GetString(stored_keys::BACKEND_INSTALL_SECRET);
        const std::string player = engine::Prefs::GetString(stored_keys::BACKEND_PLAYER_ID);
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString(stored_keys::BACKEND_INSTALL_SECRET, secret);
        engine::Prefs::SetString(stored_keys::BACKEND_PLAYER_ID, player);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERAAAA");
    }
    // A new install of another player on another device.
    static void BecomeAnotherInstall() {
        // This also removes the install secret and the server's player id, so the server meets an
        // install it has not seen.
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERBBBB");
        engine::Device::SetDeviceUniqueIdentifier("device-B");
        // DeleteAll reaches just what is stored; the identity's static state has to be reset
        // separately, after the store and the device id have changed.
        BackendIdentity::ResetStatics();
    }
    // The open message dialog once it is shown (nullptr when none came).
    DialogConfirm* Dialog() {
        // A dialog can exist before it is shown, so both are waited for. The result of the wait is
        // not used; callers assert the pointer.
        RunUntil([] { return DialogConfirm::Current() && DialogConfirm::Current()->isShowed; }, 20.0);
        // Lets the sends behind the dialog end, so callers can check stored values and rows
        // straight away.
        Settle();
        return DialogConfirm::Current();
    }
    static std::string Text(std::string_view key, std::string_view value = "") {
        // Expected texts come from the same look-up as the game's, so the tests do not repeat the
        // wording; the value fills in a name where the text has one.
        return Localization::LocalizationManager::Instance()->GetLocalizedValue(key, value, "");
    }
    static bool OnlyOk(DialogConfirm* d) {
        // activeSelf is the object's own flag, whatever the state of its parents.
        return d->OkButton->gameObject()->activeSelf() && !d->YesButton->gameObject()->activeSelf();
    }
    // Presses OK and lets the dialog finish hiding.
    void PressOk(DialogConfirm* d) {
        // A failed ASSERT leaves this helper and not the test that called it, so the test goes on
        // with the failure recorded.
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(d->gameObject(), "Frame/BtnOk")));
        StepSeconds(0.5f);
    }
    // The player signs in to the account with the social network: the server verifies the
    // provider's token and binds the account to this install.
    // `secret`: the account's credential when this install is not the one that made it.
    void Bind(const std::string& id, const std::string& name, const std::string& secret = "") {
        social::SocialSdk::LogInWithReadPermissions({"public_profile"}, nullptr);
        // Plays the provider's answer to the login asked for on the line above, so the order of
        // the two cannot change.
        social::SocialSdk::AcceptLogin(id, name, secret);
        Settle();
        ASSERT_EQ(social::SocialSdk::UserId(), id);
    }
    // The sign-in task hears of the login; a new account's greeting is closed, which links it.
    void SignIn(const std::string& id, const std::string& name, bool bind = true, const std::string& secret = "") {
        // Without binding, the game hears of the login though this call has had no token verified;
        // tests use that for an account bound earlier or not at all.
        if (bind) Bind(id, name, secret);
        // Must be read before the login is reported, because that call changes it. When the player
        // was signed in already no greeting comes, and waiting for one would cost the whole 20
        // seconds.
        const bool greeted = !FacebookSinginTask().IsLoggedIn();
        FacebookSinginTask().OnLoggedInSuccess(id, name);
        Settle();
        if (greeted) {
            DialogConfirm* greeting = Dialog();
            ASSERT_TRUE(greeting);
            ASSERT_EQ(greeting->textContent->text(), Text("txt_login_success"));
            // Closing the greeting is what sends the link, so the link's own dialog can be asked
            // for after SignIn returns.
            PressOk(greeting);
            Settle();
        }
    }
    int64_t Links(const std::string& player) {
        return testsupport::QueryInt(server->store(), "SELECT count(*) FROM social_links WHERE player_id = '" + player + "'");
    }
    // Kept outside the server so that it outlives a stop and gives the next one the same file.
    std::string dbPath;
    // Resetting it stops the server; the row-counting helpers go through it and can be called just
    // while one is running.
    std::unique_ptr<testsupport::VoidrushServer> server;
};

TEST_F(CloudSaveTest, EachSaveWritesTheNextVersionAndAStaleDeviceRestoresTheStoredDocument) {
    DecodeData::Set("GoldDC", 700);
    // Seven saves go past the five that are kept: versions 1 and 2 are dropped and 3 to 7 remain.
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
    // The local gold is made different from the saved 700, so the check below can tell a restore
    // from a value that was left alone.
    DecodeData::Set("GoldDC", 5);
    // The save goes out from version 3 while the server holds 7, so it is refused and the stored
    // document comes back in its place.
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
    // No frame has run since the call, so Busy must be reported from within SaveData itself.
    EXPECT_EQ(second, Outcome::Busy);
    RunUntil([&] { return first.has_value(); }, 20.0);
    Settle();
    EXPECT_EQ(first, Outcome::Saved);
    EXPECT_EQ(Versions("PLAYERAAAA"), 1) << "one request went out";
}

TEST_F(CloudSaveTest, BatchSavesGoOutAtMostOncePerInterval) {
    // Long enough that the second and third calls fall inside the interval the first one started.
    GameContext::Instance()->syncGameProgessDuration = 300;
    for (int call = 0; call < 3; ++call) {
        SyncGameManager::Instance()->SaveBatchData();
        // Each call's send ends before the next call, so a call that sends nothing was held back
        // by the interval and not by a save still under way.
        Settle();
    }
    EXPECT_EQ(Versions("PLAYERAAAA"), 1) << "the gate opened once";
    EXPECT_EQ(engine::Prefs::GetInt("versiondevice-A"), 1) << "the accepted batch save's version is kept";
}

TEST_F(CloudSaveTest, ABodyNamingAnotherPlayersSaveIdIsRefusedAndChangesNothing) {
    DecodeData::Set("GoldDC", 900);
    ASSERT_EQ(Save(), Outcome::Saved);
    ASSERT_EQ(Versions("PLAYERAAAA"), 1);

    // Another install sends a save and a load naming the first player's ids, with a version far
    // ahead: the server refuses both (403), and the game hears a failure.
    engine::Prefs::DeleteKey(stored_keys::BACKEND_INSTALL_SECRET);
    engine::Prefs::DeleteKey(stored_keys::BACKEND_PLAYER_ID);
    engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERBBBB");
    engine::Device::SetDeviceUniqueIdentifier("device-B");
    BackendIdentity::ResetStatics();
    // The behaviour is used directly because the manager picks the save id itself, and this test
    // has to name a chosen one.
    auto* save = Make<SaveGameVersionedBehaviour>();
    // The first player's save can be named by the player id or by the device id, and both must be
    // refused.
    for (const char* id : {"PLAYERAAAA", "device-A"}) {
        SCOPED_TRACE(id);
        std::optional<int> answered;
        SavedDataVersioned record;
        record.id = id;
        record.data = "{\"GoldDC\":\"1\"}";
        // Far above the stored 1, so the refusal cannot be the one given to a stale version.
        record.version = 99;
        save->SaveData(VaskClientLib::Data::DeviceType::ANDROID, record,
                       [&](bool success, bool accepted, const std::string&, int version) {
                           // Folds the answer into one number: the version when the save was
                           // accepted, -1 for a failure or a refusal, and empty while no answer
                           // has come.
                           answered = success && accepted ? version : -1;
                       });
        Settle();
        EXPECT_EQ(answered, -1);
    }
    EXPECT_EQ(Versions("PLAYERAAAA"), 1);
    EXPECT_EQ(Latest("PLAYERAAAA"), 1);
    EXPECT_EQ(Versions("PLAYERBBBB"), 0) << "nor was the caller's own save written";

    auto* load = Make<LoadGameVersionedBehaviour>();
    std::optional<bool> loadedOk;
    // Starts with a text no answer gives, so finding it empty proves that the callback ran and
    // handed over no document.
    std::string loaded = "unset";
    load->LoadGame(VaskClientLib::Data::DeviceType::ANDROID, "PLAYERAAAA", 0, [&](bool ok, const std::string& data, int) {
        loadedOk = ok;
        loaded = data;
    });
    Settle();
    EXPECT_EQ(loadedOk, false);
    EXPECT_EQ(loaded, "") << "nothing of the named save is handed over";

    // The install's own device id is its own save id.
    std::optional<int> own;
    SavedDataVersioned record;
    // Same behaviour and same install as the refused saves; the named id is what differs, which
    // shows that the refusals above were about the id.
    record.id = "device-B";
    record.data = "{\"GoldDC\":\"2\"}";
    save->SaveData(VaskClientLib::Data::DeviceType::ANDROID, record,
                   [&](bool success, bool accepted, const std::string&, int version) {
                       own = success && accepted ? version : -1;
                   });
    Settle();
    EXPECT_EQ(own, 1);
    // The row is counted under the player although the save was sent under the device id.
    EXPECT_EQ(Versions("PLAYERBBBB"), 1);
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
        // The install's own device id, so the refusal cannot be about whose save it is.
        record.id = "device-A";
        record.data = c.document;
        save->SaveData(VaskClientLib::Data::DeviceType::ANDROID, record,
                       [&](bool ok, bool, const std::string&, int version) {
                           success = ok;
                           // Checked inside the callback; that the callback ran at all is proved
                           // by the success value after Settle.
                           EXPECT_EQ(version, -1);
                       });
        Settle();
        EXPECT_EQ(success, false);
    }
    // Counts the whole table, so a row written under an unexpected player would show as well.
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT count(*) FROM saves"), 0);
}

TEST_F(CloudSaveTest, AServerStoppedMidSaveReportsFailureAndKeepsWhatWasCommitted) {
    DecodeData::Set("GoldDC", 300);
    ASSERT_EQ(Save(), Outcome::Saved);
    std::optional<Outcome> outcome;
    SyncGameManager::Instance()->SaveData([&outcome](Outcome o) { outcome = o; });
    // No frame has run since the save was started, so its answer cannot have reached the game yet.
    server.reset();
    RunUntil([&] { return outcome.has_value(); }, 20.0);
    EXPECT_EQ(outcome, Outcome::Failed) << "never reported as saved";
    // The first save left 1 here; raising the number before the answer came would make it 2.
    EXPECT_EQ(engine::Prefs::GetInt("versiondevice-A"), 1) << "a failed save leaves the version as it was";

    Start();  // on the same database file
    EXPECT_EQ(Latest("PLAYERAAAA"), 1) << "what was committed before the stop is still there";
    EXPECT_EQ(Versions("PLAYERAAAA"), 1);
}

TEST_F(CloudSaveTest, AWipedDeviceChecksOnceWithNetworkAndRestoresTheServersSave) {
    DecodeData::Set("GoldDC", 700);
    // Three saves of the same document bring the server to version 3 with 700 gold.
    for (int n = 1; n <= 3; ++n) ASSERT_EQ(Save(), Outcome::Saved);
    WipeGameKeepingIdentity();
    // A wiped device that has been played again; the 5 must give way to the server's 700.
    DecodeData::Set("GoldDC", 5);

    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    SyncGameManager::Instance()->SyncOnReinstall();
    Settle();
    // The key marks the check as done, so it must stay absent offline or the call made with a
    // network would do nothing.
    EXPECT_FALSE(engine::Prefs::HasKey(stored_keys::REINSTALL)) << "without network the check waits";

    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    SyncGameManager::Instance()->SyncOnReinstall();
    DialogConfirm* dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->textContent->text(), Text("txt_msg_sync_device_success"))
        << "a version-0 save of the device answered with version 3 is a reinstall";
    EXPECT_TRUE(OnlyOk(dialog));
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 700);
    EXPECT_EQ(engine::Prefs::GetInt("versiondevice-A"), 3);
    // The default of 1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::REINSTALL, 1), 0);
    EXPECT_EQ(Latest("PLAYERAAAA"), 3) << "the refused save stored nothing";
    // The quit must wait for OK, so that the player can read the message first.
    EXPECT_FALSE(engine::Application::quitRequested());
    PressOk(dialog);
    EXPECT_TRUE(engine::Application::quitRequested()) << "the game quits so the next launch reads the restored store";

    // The device now holds version 3, so another save would be accepted as 4; a latest version
    // still at 3 shows that none was sent.
    SyncGameManager::Instance()->SyncOnReinstall();
    Settle();
    EXPECT_EQ(Latest("PLAYERAAAA"), 3) << "an installation checks once";
}

TEST_F(CloudSaveTest, SigningInWithANewAccountLinksItAndRestoresThePlayersNewerSave) {
    DecodeData::Set("GoldDC", 700);
    for (int n = 1; n <= 3; ++n) ASSERT_EQ(Save(), Outcome::Saved);
    // Changed after the last save, so finding 700 later proves that the server's document was
    // taken.
    DecodeData::Set("GoldDC", 5);

    SignIn("fb-1", "Pilot");
    // The greeting was closed inside SignIn; this is the second dialog, the one that reports the
    // sync.
    DialogConfirm* dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Links("PLAYERAAAA"), 1) << "the account is bound to this player";
    EXPECT_EQ(dialog->textContent->text(), Text("txt_msg_sync_account_x_success", GAMESTATE::name));
    // The check above would also pass if both sides had an empty name, so the name itself is
    // looked for.
    EXPECT_NE(dialog->textContent->text().find("Pilot"), std::string::npos);
    EXPECT_TRUE(OnlyOk(dialog));
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 700);
    EXPECT_EQ(engine::Prefs::GetString("linkValidate"), "fb-1");
    EXPECT_EQ(engine::Prefs::GetString("lastSyncId"), "fb-1");
    // The version is now kept under the account's id, and it is the server's 3, not a count
    // started again for the new id.
    EXPECT_EQ(engine::Prefs::GetInt("versionfb-1"), 3);
    EXPECT_EQ(engine::Prefs::GetInt("forceReverting"), 0) << "the forced first save has its answer";
    EXPECT_EQ(Latest("PLAYERAAAA"), 3);

    // The same account signing in again asks nothing.
    SignIn("fb-1", "Pilot");
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u);
    EXPECT_EQ(Latest("PLAYERAAAA"), 3);
}

TEST_F(CloudSaveTest, AnAccountHeldByAnotherPlayerWithNoSaveHerePinsSavesToTheDevice) {
    SignIn("fb-1", "Pilot");
    ASSERT_EQ(Links("PLAYERAAAA"), 1);
    Settle();
    // The account's first player has no save left on the server.
    server->store().WithConnection([](sqlite3* db) { return sqlite3_exec(db, "DELETE FROM saves", nullptr, nullptr, nullptr); });

    // The player signs in on the new device with the account's credential from the first one.
    const std::string secret = social::AccountSecret("fb", "fb-1");
    BecomeAnotherInstall();
    SignIn("fb-1", "Pilot", true, secret);
    DialogConfirm* dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->textContent->text(), Text("txt_msg_cant_sync_other_device"));
    EXPECT_EQ(engine::Prefs::GetString("preventId"), "fb-1");
    EXPECT_EQ(engine::Prefs::GetString("linkValidate"), "fb-1");
    PressOk(dialog);
    EXPECT_FALSE(engine::Application::quitRequested()) << "nothing was restored: OK only closes";

    // The device id is chosen although an account is signed in, because that account is the one
    // kept in preventId.
    EXPECT_EQ(SyncGameManager::Instance()->GetNextPriotyId(), "device-B") << "the account stays signed in";
    EXPECT_EQ(SyncGameManager::Instance()->deviceType, VaskClientLib::Data::DeviceType::ANDROID);
    ASSERT_EQ(Save(), Outcome::Saved);
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT device_type FROM saves WHERE player_id = 'PLAYERBBBB'"), 1);
    EXPECT_EQ(Links("PLAYERBBBB"), 0) << "the account stays with the player who linked it first";
}

TEST_F(CloudSaveTest, AnAccountThisInstallNeverSignedInToIsRefusedAndRestoresNothing) {
    DecodeData::Set("GoldDC", 700);
    SignIn("fb-1", "Pilot");
    ASSERT_EQ(Links("PLAYERAAAA"), 1);
    Settle();

    BecomeAnotherInstall();
    // The account is not bound for this install, so the server has no proof that this player holds
    // it and refuses the link.
    SignIn("fb-1", "Pilot", /*bind=*/false);
    DialogConfirm* dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->textContent->text(), Text("txt_msg_server_error")) << "the link was refused";
    EXPECT_EQ(engine::Prefs::GetString("linkFaild"), "fb-1");
    EXPECT_EQ(engine::Prefs::GetString("linkValidate"), "");
    PressOk(dialog);
    EXPECT_FALSE(engine::Application::quitRequested());
    // The wipe removed the gold key, so the default of 0 comes back unless a document was
    // restored.
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 0) << "nothing of the account's save reached this install";
    EXPECT_EQ(Links("PLAYERBBBB"), 0);
}

TEST_F(CloudSaveTest, ALinkThatFailsIsKeptAndRetriedWhenTheManagerStartsAgain) {
    Bind("fb-2", "Pilot");
    // Stopped after the binding, so what fails is the link and not the verification of the
    // account.
    server.reset();
    SignIn("fb-2", "Pilot", /*bind=*/false);
    DialogConfirm* dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->textContent->text(), Text("txt_msg_server_error"));
    EXPECT_EQ(engine::Prefs::GetString("linkFaild"), "fb-2");
    EXPECT_EQ(engine::Prefs::GetString("linkValidate"), "");
    PressOk(dialog);
    EXPECT_FALSE(engine::Application::quitRequested());

    Start();
    // Destroying the manager makes the next Instance call build a new one, which picks up the
    // account kept in linkFaild.
    engine::DestroyImmediate(SyncGameManager::Instance()->gameObject());
    SyncGameManager* manager = SyncGameManager::Instance();
    // Looked at before a frame runs, so the flag must be up from the moment the manager is made.
    EXPECT_TRUE(manager->isCheckingMissLink) << "sign-in events wait for the retried link";
    RunUntil([&] { return !manager->isCheckingMissLink; }, 20.0);
    Settle();
    EXPECT_EQ(engine::Prefs::GetString("linkFaild"), "");
    EXPECT_EQ(engine::Prefs::GetString("linkValidate"), "fb-2");
    EXPECT_EQ(Links("PLAYERAAAA"), 1);
    EXPECT_EQ(Latest("PLAYERAAAA"), 1) << "the accepted link's version check made the first save";
    EXPECT_EQ(engine::Prefs::GetInt("versionfb-2"), 1);
}

TEST_F(CloudSaveTest, AForcedFirstSaveThatFailsIsForcedAgainAtTheNextCheck) {
    ASSERT_EQ(Save(), Outcome::Saved);
    // A last sync under a different id makes the next check treat the device as newly switched,
    // which starts a forced save from version 0.
    engine::Prefs::SetString("lastSyncId", "somebody-else");
    server.reset();
    SyncGameManager::Instance()->CheckSyncVersion();
    Settle();
    EXPECT_EQ(engine::Prefs::GetInt("forceReverting"), 1) << "the failed save left it pending";
    // The first save had left 1 here; the check sets it back to 0, so that the forced save is
    // refused in favour of the stored document.
    EXPECT_EQ(engine::Prefs::GetInt("versiondevice-A"), 0);
    // The id is already updated although the save failed, so the next check sees no change of id
    // and depends on forceReverting to force again.
    EXPECT_EQ(engine::Prefs::GetString("lastSyncId"), "device-A");

    Start();
    // The sends' addresses are read when the manager's behaviours are made.
    engine::DestroyImmediate(SyncGameManager::Instance()->gameObject());
    DecodeData::Set("GoldDC", 5);
    SyncGameManager::Instance()->CheckSyncVersion();
    DialogConfirm* dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->textContent->text(), Text("txt_msg_logout_success")) << "restored under the device id";
    EXPECT_EQ(engine::Prefs::GetInt("forceReverting"), 0);
    // The version comes from the server's stored save, as in the other restores, so the next save
    // goes out up to date.
    EXPECT_EQ(engine::Prefs::GetInt("versiondevice-A"), 1);
    EXPECT_EQ(Latest("PLAYERAAAA"), 1) << "the version-0 save was refused, nothing lost";
}

}  // namespace
