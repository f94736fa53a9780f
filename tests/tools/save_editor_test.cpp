// The cloud-save editor against the real server's admin access: its grants are written by the
// encoded store, saved under the save's version rule and read back by the game's own restore;
// refused inputs send nothing; a failed step saves nothing; a player's own preferences file is
// never touched.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "backend/BackendTestSupport.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "services/cloudsave/SyncGameManager.h"
#include "profile/cloudsave/SyncData.h"
#include "scenes/GameRegistry.h"
#include "server/auth/Identity.h"
#include "server/http/VoidrushServer.h"
#include "server/saves/Saves.h"
#include "server/store/Store.h"
#include "support/StoreQuery.h"
#include "support/TestHttpServer.h"
#include "support/VoidrushServer.h"
#include "tools/MGDataTool.h"

namespace {

using Outcome = SyncGameManager::SaveOutcome;

// The fixture's server is started with this token and Tool() passes it by default, so a run gets
// past the admin check unless a case supplies another token.
const std::string kToken = "admin-0123456789abcdef0123456789abcdef";

// Builds the text allMsg() should hold: a newline goes before each line, so {"a", "b"} gives
// "\na\nb". That leading newline is also why the tests below can take the last status line as
// whatever follows the final '\n', even when there is just one line.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

// Puts the game client and the editor in one process against one real server. The helpers reach
// the server's store directly to prepare accounts and to check results, so what a test asserts
// does not depend on the editor's own report. The game side plays as PLAYERAAAA on device-A; other
// players exist only as rows in the store.
class SaveEditorTest : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        scenes::RegisterGame();
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        testsupport::VoidrushServer::Options options;
        options.adminToken = kToken;
        server = std::make_unique<testsupport::VoidrushServer>(options);
        server->UseForGame();
        engine::Device::SetDeviceUniqueIdentifier("device-A");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERAAAA");
    }
    // The base class shuts down first, while the server object still exists; only then is the
    // server destroyed.
    void TearDown() override {
        BackendTest::TearDown();
        server.reset();
    }
    // SaveData answers through a callback, so frames are run until it has, with a limit of 20. If
    // no answer comes the optional stays empty and compares unequal to any Outcome, which makes
    // the caller's ASSERT_EQ fail instead of hanging.
    std::optional<Outcome> GameSaves() {
        std::optional<Outcome> outcome;
        SyncGameManager::Instance()->SaveData([&outcome](Outcome o) { outcome = o; });
        RunUntil([&] { return outcome.has_value(); }, 20.0);
        Settle();
        return outcome;
    }
    // A player the identity service knows, on `device`, optionally linked to a Facebook account.
    std::string Registered(const std::string& wanted, const std::string& device) {
        // Registers through the identity code on the server's own store and clock, without HTTP.
        // The id is returned as issued, and callers should use that one rather than the id they
        // asked for. EXPECT is used because gtest's ASSERT macros cannot appear in a function that
        // returns a value.
        server::auth::Identity identity(server->store(), server->server().clock());
        const auto issued = identity.Register(device, std::string(64, 'c'), wanted);
        EXPECT_EQ(issued.httpStatus, 200) << issued.error;
        return issued.playerId;
    }
    // Adds the link row that lets the editor find a player, by device or by social id. A failed
    // ASSERT here ends only this helper, not the calling test. An INSERT yields no rows, so
    // SQLITE_DONE is its success code.
    void LinkFacebook(const std::string& player, const std::string& facebookId) {
        ASSERT_TRUE(server->store().WithConnection([&](sqlite3* db) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO social_links VALUES ('fb', ?1, ?2)", -1, &insert, nullptr);
            sqlite3_bind_text(insert, 1, facebookId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, player.c_str(), -1, SQLITE_TRANSIENT);
            const int rc = sqlite3_step(insert);
            sqlite3_finalize(insert);
            return rc == SQLITE_DONE;
        }));
    }
    int64_t Latest(const std::string& player) {
        return testsupport::QueryInt(server->store(), "SELECT max(version) FROM saves WHERE player_id = '" + player + "'");
    }
    // Counts save rows of all players together, so 0 proves that nobody got a save, not just the
    // player under test.
    int64_t AllVersions() { return testsupport::QueryInt(server->store(), "SELECT count(*) FROM saves"); }
    // A missing or unreadable save is reported as a failure, and an empty document is returned so
    // that the caller's remaining checks can still run without touching an empty optional.
    SyncData LatestDocument(const std::string& player) {
        const auto stored = server::saves::LatestSave(server->store(), player);
        EXPECT_TRUE(stored);
        auto doc = SyncData::FromJson(stored ? stored->document : "");
        EXPECT_TRUE(doc);
        return doc.value_or(SyncData{});
    }
    // The editor as support staff runs it: in a scratch store of its own.
    bool Edit(MGDataTool& tool) {
        // The editor refuses to run on an opened preferences file, so the store is switched to
        // memory first. This also drops what the game had stored until then: a test that needs
        // such a value afterwards must copy it before calling Edit.
        engine::Prefs::UseMemory();
        return tool.OnClickChangeData();
    }
    MGDataTool Tool(const std::string& token = kToken) { return MGDataTool(server->url(), token); }

    std::unique_ptr<testsupport::VoidrushServer> server;
};

TEST_F(SaveEditorTest, GrantsGoThroughTheEncodedStoreAndTheGameRestoresThem) {
    // The player plays and saves; ship 3 is owned already (whatever its stored value).
    DecodeData::Set("GoldDC", 50);
    // The value is 7 and not 1 so that the test can tell "left alone" from "granted again": a
    // grant writes 1, as ship 4 shows below.
    DecodeData::Set("SpaceShipDC3", 7);
    // Level 9 lies above both star grants made below, so its 1 has to come through the edit
    // unchanged.
    DecodeData::Set("PassCampaignDC9", 1);
    ASSERT_EQ(GameSaves(), Outcome::Saved);
    ASSERT_EQ(Latest("PLAYERAAAA"), 1);
    LinkFacebook("PLAYERAAAA", "fb-alice");
    // Must be read before Edit() replaces the store. It is put back further down so that the game
    // can go on as the same installed player.
    const std::string secret = engine::Prefs::GetString(stored_keys::BACKEND_INSTALL_SECRET);

    MGDataTool tool = Tool();
    tool.inputs.deviceId = "device-A";
    tool.inputs.accountType = 1;
    tool.inputs.gold = "12345";
    // The spaces are deliberate: surrounding blanks are accepted, and the value arrives as 678.
    tool.inputs.crystal = " 678 ";
    tool.inputs.levelUnlock = "40";
    // The two star inputs overlap. Crazy stars up to level 3 give levels 1 to 3 the value 3, hard
    // stars up to level 5 then leave levels 4 and 5 with 2, and level 6 stays at 0.
    tool.inputs.starHard = "5";
    tool.inputs.starCrazy = "3";
    tool.inputs.gunUnlocks = "3, 4";
    tool.inputs.drones = "2, 9";
    tool.inputs.vip = "12";
    tool.inputs.skins = "52";
    tool.inputs.cards[1] = 2;  // damage
    ASSERT_TRUE(Edit(tool)) << tool.allMsg();
    // Compares the whole transcript, so wording, order and even the trailing spaces count. Other
    // tests and their callbacks match these same lines.
    EXPECT_EQ(tool.allMsg(), Lines({"Start progress....device-A", "Getting AccountID... ", "Found PLAYERAAAA",
                                    "Loading data for AccountID... PLAYERAAAA", "Load data success... ",
                                    "Change new data", "Change new data done!", "Updating data for User... ",
                                    "Update data success"}));
    EXPECT_FALSE(tool.isProgressing());
    ASSERT_EQ(Latest("PLAYERAAAA"), 2) << "saved under the loaded version: the next one";

    // The player's device still holds version 1: its next save is refused and the edited
    // document is restored into its store by the game's own restore.
    engine::Prefs::UseMemory();
    engine::Prefs::SetString(stored_keys::BACKEND_INSTALL_SECRET, secret);
    engine::Prefs::SetString(stored_keys::BACKEND_PLAYER_ID, "PLAYERAAAA");
    engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERAAAA");
    // The key is "version" followed by the device id given in SetUp. With 1 here and 2 on the
    // server, the outcome is Restored; a matching version would let the game's save through and
    // overwrite the grants.
    engine::Prefs::SetInt("versiondevice-A", 1);
    ASSERT_EQ(GameSaves(), Outcome::Restored);
    struct Expect {
        const char* key;
        int value;
    };
    // Besides the granted values, the table holds derived ones (VIP 12 brings 2000 VIP points) and
    // neighbours that must not change: ship 5, skin 51 and the Power card stay 0 next to ship 4,
    // skin 52 and the Damage card.
    const Expect expected[] = {
        {"GoldDC", 12345},       {"TotalCrystalDC", 678},  {"LevelDC", 40},          {"VipDC", 12},
        {"PointVipDC", 2000},    {"PassCampaignDC1", 3},   {"PassCampaignDC3", 3},   {"PassCampaignDC4", 2},
        {"PassCampaignDC5", 2},  {"PassCampaignDC6", 0},  {"PassCampaignDC9", 1},   {"SpaceShipDC3", 7},
        {"SpaceShipDC4", 1},     {"SpaceShipDC5", 0},     {"MiniShipDC2", 1},       {"SkinDC52", 1},
        {"SkinDC51", 0},        {"CardDamageDC", 2},      {"CardPowerDC", 0},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.key);
        // No row expects -1, so a key that falls back to this default fails, including in the rows
        // that expect 0.
        EXPECT_EQ(DecodeData::Get(e.key, -1), e.value);
    }
    const SyncData doc = LatestDocument("PLAYERAAAA");
    // The numbers in the document are still encoded, hence TryDecode before comparing.
    EXPECT_EQ(DecodeData::TryDecode(doc.skinDC[13]), 1) << "skin 52 is slot (5 - 1) * 3 + (2 - 1)";
    EXPECT_EQ(doc.miniShipDC.size(), 8u) << "drone 9 is ignored";
    EXPECT_EQ(doc.deviceId, "device-A");
}

// The player is registered and linked, and the inputs are valid before each case changes one of
// them. A refusal can therefore come only from that change and not from a failed account lookup.
TEST_F(SaveEditorTest, RefusedInputsStopTheRunBeforeAnythingIsSent) {
    const std::string player = Registered("BOB0000001", "device-B");
    LinkFacebook(player, "fb-bob");
    struct Case {
        const char* name;
        std::function<void(DataToolInputs&)> edit;
        std::string message;
    };
    // Taken from the store's own limit, so the expected messages follow if that limit changes.
    const std::string max = std::to_string(DecodeData::MaxStorable());
    // The cases sit on or just past the limits: level 161, VIP 0 and 13, ship 11. A skin number is
    // a ship followed by a skin digit, so 14 asks for a fourth skin of ship 1 and 110 for skin 0
    // of ship 11. In a list only the offending entry is named: "3, 11" reports 11.
    const Case cases[] = {
        {"no id", [](DataToolInputs& in) { in.deviceId.clear(); }, "DeviceID không được để trống"},
        {"no account type", [](DataToolInputs& in) { in.accountType = 0; }, "Chưa chọn AccountType"},
        {"level above the last", [](DataToolInputs& in) { in.levelUnlock = "161"; }, "Level Unlock bị vượt quá level max"},
        {"hard stars above the last", [](DataToolInputs& in) { in.starHard = "161"; }, "Level Stars Crazy bị vượt quá level max"},
        {"crazy stars above the last", [](DataToolInputs& in) { in.starCrazy = "500"; }, "Level Stars Crazy bị vượt quá level max"},
        {"VIP 13", [](DataToolInputs& in) { in.vip = "13"; }, "VIP nhập sai"},
        {"VIP 0 has no points", [](DataToolInputs& in) { in.vip = "0"; }, "VIP nhập sai"},
        {"ship 11", [](DataToolInputs& in) { in.gunUnlocks = "3, 11"; },
         "SpaceShip Unlock không vượt quá khoảng 1-> 10. Giá trị sai : 11"},
        {"skin 14", [](DataToolInputs& in) { in.skins = "52,14"; }, "Skin sai : 14"},
        {"skin 110", [](DataToolInputs& in) { in.skins = "110"; }, "Skin sai : 110"},
        {"gold not a number", [](DataToolInputs& in) { in.gold = "12a"; },
         "Gold is not a whole number from 0 to " + max + ": '12a'"},
        {"negative crystals", [](DataToolInputs& in) { in.crystal = "-5"; },
         "Crystal is not a whole number from 0 to " + max + ": '-5'"},
        {"a drone list with a word", [](DataToolInputs& in) { in.drones = "1,x"; }, "Not a list of whole numbers: '1,x'"},
        {"card level 5", [](DataToolInputs& in) { in.cards[1] = 5; }, "Card CardDamageDC has no level 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MGDataTool tool = Tool();
        tool.inputs.deviceId = "device-B";
        tool.inputs.accountType = 1;
        tool.inputs.gold = "10";
        c.edit(tool.inputs);
        EXPECT_FALSE(Edit(tool));
        // The message is the whole transcript. There is no "Start progress" line before it, which
        // shows that the inputs are checked before the run begins.
        EXPECT_EQ(tool.allMsg(), Lines({c.message}));
        EXPECT_FALSE(tool.isProgressing()) << "a refused run leaves the editor free";
    }
    EXPECT_EQ(AllVersions(), 0) << "nothing was saved";
}

// Here the inputs are valid and the run fails later, at the account lookup or at loading the save.
// Each case must end with its own last line and leave the store as it was.
TEST_F(SaveEditorTest, AFailedStepEndsTheRunAndSavesNothing) {
    const std::string bob = Registered("BOB0000001", "device-B");
    LinkFacebook(bob, "fb-bob");
    Registered("CAROL00001", "device-C");  // no account linked
    const std::string unreadable = Registered("DAVE000001", "device-D");
    LinkFacebook(unreadable, "fb-dave");
    // "[1, 2]" is valid JSON but not an object: the server takes it as version 1, while the editor
    // cannot read it as a save.
    ASSERT_EQ(server::saves::WriteSave(server->store(), unreadable, "", 0, "[1, 2]", 0, 0).result,
              server::saves::SaveWritten::Result::Taken);

    // Started with default options, without an admin token, so the admin address answers 404.
    testsupport::VoidrushServer withoutAdmin;
    struct Case {
        const char* name;
        std::string url, token, deviceId, socialId;
        std::string lastLine;
    };
    // The wrong token has the same length as the right one and differs only in content. Where
    // deviceId is empty the account is looked up by social id instead.
    const Case cases[] = {
        {"a device linked to no account", server->url(), kToken, "device-C", "",
         "Can't found any account id for this device id"},
        {"an unknown social id", server->url(), kToken, "", "fb-nobody", "Can't found any account id for this social id"},
        {"a wrong admin token", server->url(), std::string(kToken.size(), 'x'), "device-B", "",
         "Getting AccountID failed... the admin token is missing or wrong"},
        {"a server without admin access", withoutAdmin.url(), kToken, "device-B", "",
         "Getting AccountID failed... HTTP/1.1 404 Not Found (is the server's admin access on?)"},
        {"a stored save the game cannot read", server->url(), kToken, "", "fb-dave",
         "Load data faild... the stored save cannot be read (the cloud save is not a JSON object); nothing was changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MGDataTool tool(c.url, c.token);
        tool.inputs.deviceId = c.deviceId;
        tool.inputs.socialId = c.socialId;
        tool.inputs.accountType = 1;
        tool.inputs.gold = "999";
        EXPECT_FALSE(Edit(tool));
        ASSERT_FALSE(tool.allMsg().empty());
        EXPECT_EQ(tool.allMsg().substr(tool.allMsg().rfind('\n') + 1), c.lastLine);
        EXPECT_FALSE(tool.isProgressing());
    }
    EXPECT_EQ(AllVersions(), 1) << "only the unreadable save, unchanged";
    EXPECT_EQ(Latest(unreadable), 1);
}

// The lookup goes by social id and no device is typed in, so the device must come from the
// account. This process calls itself device-A since SetUp, which makes the expected device-B proof
// that the editor did not use its own machine's id.
TEST_F(SaveEditorTest, AnAccountWithoutASaveGetsAFreshDocumentOfItsDevice) {
    const std::string bob = Registered("BOB0000001", "device-B");
    LinkFacebook(bob, "fb-bob");
    MGDataTool tool = Tool();
    tool.inputs.socialId = "fb-bob";
    tool.inputs.accountType = 1;
    tool.inputs.gold = "100";
    tool.inputs.gunUnlocks = "2";
    ASSERT_TRUE(Edit(tool)) << tool.allMsg();
    // The search text includes the newlines on both sides, so the complete line has to match, with
    // the player's id in it.
    EXPECT_NE(tool.allMsg().find("\nUser không có data gắn với tài khoản có id " + bob +
                                 ". Nên tạo mới hoàn toàn data cho user\n"),
              std::string::npos);
    ASSERT_EQ(Latest(bob), 1);
    const SyncData doc = LatestDocument(bob);
    EXPECT_EQ(DecodeData::TryDecode(doc.goldDC), 100);
    // Ships are numbered from 1 and slots from 0, so ship 2 is slot 1.
    EXPECT_EQ(DecodeData::TryDecode(doc.spaceShipDC[1]), 1);
    EXPECT_EQ(doc.deviceId, "device-B") << "the player's device, not the editor's machine";
}

// Plays out a race without threads. The editor loads version 1, the status callback then stores
// version 2 for the player, and the editor's save, still based on version 1, must be refused.
TEST_F(SaveEditorTest, ASaveMadeWhileEditingIsKeptAndTheEditIsReportedRefused) {
    const std::string bob = Registered("BOB0000001", "device-B");
    LinkFacebook(bob, "fb-bob");
    ASSERT_EQ(server::saves::WriteSave(server->store(), bob, "", 0, R"({"gold":1})", 0, 0).result,
              server::saves::SaveWritten::Result::Taken);
    MGDataTool tool = Tool();
    tool.inputs.deviceId = "device-B";
    tool.inputs.accountType = 1;
    tool.inputs.gold = "5000";
    // The player's own game saves between the editor's load and its save.
    tool.onStatus = [&](const std::string& line) {
        // The text must equal the status line exactly, trailing space included. Otherwise the
        // rival save never happens, the edit succeeds and the test fails.
        if (line == "Updating data for User... ") {
            server::saves::WriteSave(server->store(), bob, "", 1, R"({"gold":2})", 0, 0);
        }
    };
    EXPECT_FALSE(Edit(tool));
    EXPECT_EQ(tool.allMsg().substr(tool.allMsg().rfind('\n') + 1),
              "Update data error: the save changed since it was loaded (now version 2); run again");
    EXPECT_EQ(Latest(bob), 2);
    EXPECT_EQ(server::saves::LatestSave(server->store(), bob)->document, R"({"gold":2})") << "the player's save stays";
}

TEST_F(SaveEditorTest, NeverRunsOnAPlayersPreferencesFile) {
    const std::string bob = Registered("BOB0000001", "device-B");
    LinkFacebook(bob, "fb-bob");
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("save_editor_" + std::to_string(getpid()) + ".sqlite")).string();
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::Prefs::OpenFile(path));
    DecodeData::Set("GoldDC", 321);
    MGDataTool tool = Tool();
    tool.inputs.deviceId = "device-B";
    tool.inputs.accountType = 1;
    tool.inputs.gold = "5000";
    // Called directly, because Edit() would switch to a memory store first and hide the refusal
    // this test is about.
    EXPECT_FALSE(tool.OnClickChangeData());
    EXPECT_EQ(tool.allMsg(), Lines({"The save editor works only on a scratch store; close the preferences file first"}));
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 321) << "the player's store is untouched";
    EXPECT_EQ(AllVersions(), 0);
    // Moves the preferences off the file before it is deleted. SQLite may keep -wal and -shm files
    // beside the database; removing one that does not exist is not an error.
    engine::Prefs::UseMemory();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

// A scripted peer takes the server's place, since the real server does not give such answers. It
// also records the requests, which shows how far the editor got.
TEST_F(SaveEditorTest, AnswersThatAreNotWhatTheServerSendsSaveNothing) {
    using testsupport::ScriptedResponse;
    // The playerId decides the saves address the editor asks for next, so it must match the path
    // scripted below. The deviceId is a number instead of text, yet the run still gets as far as
    // sending a save.
    const std::string account = R"({"playerId":"P000000001","deviceId":5})";
    struct Case {
        const char* name;
        ScriptedResponse accounts, load, save;
        std::string lastLine;  // its start
        bool saves;            // whether the editor got as far as sending the save
    };
    const Case cases[] = {
        {"an account answer that is not JSON", ScriptedResponse::Reply(200, "<html>"), ScriptedResponse::Reply(200),
         ScriptedResponse::Reply(200), "Getting AccountID failed... the server's answer is not a JSON object", false},
        {"a dropped connection", ScriptedResponse::Dropped(), ScriptedResponse::Reply(200), ScriptedResponse::Reply(200),
         "Getting AccountID failed... ", false},
        {"a stored save that is not text", ScriptedResponse::Reply(200, account),
         ScriptedResponse::Reply(200, R"({"version":3,"document":12})"), ScriptedResponse::Reply(200),
         "Load data faild... the server's answer holds no readable save; nothing was changed", false},
        {"a version that is not a number", ScriptedResponse::Reply(200, account),
         ScriptedResponse::Reply(200, R"({"version":"3","document":null})"), ScriptedResponse::Reply(200),
         "Load data faild... ", false},
        {"a save answer that says neither yes nor no", ScriptedResponse::Reply(200, account),
         ScriptedResponse::Reply(200, R"({"version":0,"document":null})"),
         ScriptedResponse::Reply(200, R"({"accepted":"yes"})"), "Update data error ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestHttpServer peer;
        peer.Respond("/admin/v1/accounts", c.accounts);
        peer.Respond("/admin/v1/saves/P000000001", c.load);
        MGDataTool tool(peer.url(), kToken);
        tool.inputs.deviceId = "device-B";
        tool.inputs.accountType = 1;
        tool.inputs.gold = "7";
        EXPECT_FALSE(Edit(tool));
        const std::string last = tool.allMsg().substr(tool.allMsg().rfind('\n') + 1);
        // rfind with position 0 can match only at the start, so this is a "begins with" test. It
        // leaves room for details at the end of the line that vary, such as the text of a
        // connection error.
        EXPECT_EQ(last.rfind(c.lastLine, 0), 0u) << last;
        bool put = false;
        // The editor sends its save as a PUT, so one such request among those recorded means it
        // got past loading.
        for (const auto& r : peer.requests()) put = put || r.method == "PUT";
        EXPECT_EQ(put, c.saves);
        EXPECT_FALSE(tool.isProgressing());
    }
}

}  // namespace
