// The restore question, the new-game confirmation, the ship migration and the leaderboard
// snapshot, on the home screen the player reaches them from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/SceneComponents.h"
#include "framework/popups/PopupManager.h"
#include "hangar/UpgradeWP.h"
#include "profile/DecodeData.h"
#include "profile/cloudsave/DialogNewGame.h"
#include "profile/cloudsave/SavedGamePopup.h"
#include "profile/cloudsave/SwipPrefShip.h"
#include "profile/cloudsave/SyncData.h"
#include "profile/cloudsave/gamstate.h"
#include "services/FirebaseManager.h"
#include "support/UiDriver.h"
#include "support/HomeScreen.h"

namespace {

using engine::Prefs;
using VASKPlugins::BasePopup;
using VASKPlugins::PopupManager;

// Drives the popups through their buttons on the opened home screen, so what is tested is the path
// a press takes and not a direct call to a handler.
class CloudSavePopupTest : public testsupport::HomeScreenTest {
protected:
    static bool Press(BasePopup* popup, const char* button) {
        return testsupport::Click(testsupport::FindButton(popup->gameObject(), button));
    }
    // Level, gold, crystal: the same order as the expected lists in the restore cases, which are
    // compared with it as a whole.
    static std::vector<std::string> Row(const GameStateItem& row) {
        return {row.level->text(), row.gold->text(), row.crystal->text()};
    }
};

// The version of this device goes from 4 to 5 and lastSyncId changes from the account to the
// device id. The account's own version key goes away with the rest of the game.
TEST_F(CloudSavePopupTest, NewGameLeavesOnlyTheDeviceBookkeepingAndTheServerIdentityAndQuits) {
    engine::Device::SetDeviceUniqueIdentifier("dev-7");
    Prefs::SetInt("versiondev-7", 4);
    Prefs::SetInt("versionacct-1", 9);
    Prefs::SetString("lastSyncId", "acct-1");
    Prefs::SetInt("Googlelogin", 1);
    Prefs::SetString("Googleid", "acct-1");
    DecodeData::Set("GoldDC", 5000);
    Prefs::SetInt("Music", 0);
    Prefs::SetString("backendInstallSecret", "secret-of-this-install");
    Prefs::SetString("backendPlayerId", "p-42");
    OpenHome();

    // Cancel keeps everything.
    auto* dialog = DialogNewGame::Instance();
    dialog->Show();
    // Steps time on so that the popup can open before its button is pressed; the same wait after a
    // press lets it hide.
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(dialog, "ButtonCancel"));
    StepSeconds(0.5f);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 5000);

    dialog = DialogNewGame::Instance();
    dialog->Show();
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(dialog, "ButtonNewGame"));
    EXPECT_FALSE(engine::Application::quitRequested()) << "the popup hides first";
    StepSeconds(0.5f);
    EXPECT_TRUE(engine::Application::quitRequested());
    const std::vector<std::string> keys = Prefs::Keys();
    // Compares the full key list, so gold, the music switch, the login keys and versionacct-1 are
    // all shown to be gone without naming them one by one.
    EXPECT_EQ(keys, (std::vector<std::string>{"backendInstallSecret", "backendPlayerId", "lastSyncId", "versiondev-7"}));
    EXPECT_EQ(Prefs::GetString("backendInstallSecret"), "secret-of-this-install") << "the server identity survives";
    EXPECT_EQ(Prefs::GetString("backendPlayerId"), "p-42");
    EXPECT_EQ(Prefs::GetString("lastSyncId"), "dev-7");
    EXPECT_EQ(Prefs::GetInt("versiondev-7"), 5) << "one above the device's last version";
}

// The player's current game is read from the encoded keys in the store, the cloud game from the
// document passed to SetData. Both rows show numbers with thousands separators.
TEST_F(CloudSavePopupTest, RestoreQuestionShowsBothGamesAndReportsTheChoice) {
    DecodeData::Set("LevelDC", 12);
    DecodeData::Set("GoldDC", 1234567);
    DecodeData::Set("TotalCrystalDC", 2500);
    OpenHome();
    struct Case {
        const char* name;
        SyncData cloud;
        std::vector<std::string> shown;
        const char* press;  // nullptr: the back key
        int chosen;         // 1 restore, 0 keep
    };
    // LevelDC decides which set of cloud values is shown. It is empty here, so the plain level,
    // gold and crystals are used; in the second document it is filled and the encoded texts are
    // used.
    SyncData plain;
    plain.level = 30;
    plain.gold = 1000000;
    plain.crystals = 7;
    plain.goldDC = DecodeData::Encode(99);  // ignored while LevelDC is empty
    SyncData encoded;
    encoded.LevelDC = DecodeData::Encode(41);
    encoded.goldDC = DecodeData::Encode(2000);
    // Text that does not decode is shown as 0 and does not stop the popup from opening.
    encoded.CrystalDC = "not-a-number";
    const Case cases[] = {
        {"plain values, restore", plain, {"30", "1,000,000", "7"}, "btnRestore", 1},
        {"encoded values, keep", encoded, {"41", "2,000", "0"}, "btnKeep", 0},
        {"close button keeps", encoded, {"41", "2,000", "0"}, "btnClose", 0},
        {"back key keeps", plain, {"30", "1,000,000", "7"}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 means the callback has not run, which keeps "not told yet" apart from the answer 0
        // for keep. The callback holds a reference to this local, so it has to fire within the
        // same pass of the loop.
        int chosen = -1;
        auto* popup = SavedGamePopup::Instance();
        popup->SetData(c.cloud, [&chosen](bool restore) { chosen = restore ? 1 : 0; });
        StepSeconds(0.5f);
        ASSERT_EQ(Top(), popup);
        EXPECT_EQ(Row(*popup->oldGameStateItem), c.shown);
        EXPECT_EQ(Row(*popup->currentGameStateItem), (std::vector<std::string>{"12", "1,234,567", "2,500"}));
        if (c.press) ASSERT_TRUE(Press(popup, c.press));
        else engine::Input::InjectKey(engine::KeyCode::Escape);
        EXPECT_EQ(chosen, -1) << "the choice is told once the popup has gone";
        StepSeconds(0.5f);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(Top(), nullptr);
        // The back key closes only the popup; the home scene under it stays active.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");
    }
    // Empty text and a negative number both come out as 0.
    EXPECT_EQ(SavedGamePopup::CoventInt(""), 0);
    EXPECT_EQ(SavedGamePopup::CoventInt(DecodeData::Encode(-5)), 0);
}

// Ships 4 and 5 change places along with their power and limit when at least one is owned. With
// neither owned the levels stay put, even though they differ (2, 2 and 3, 3).
TEST_F(CloudSavePopupTest, ShipMigrationMovesShipsAndSkinsOnce) {
    struct Ship {
        bool owned;
        int power, limit;
    };
    struct Case {
        const char* name;
        Ship before4, before5, after4, after5;
    };
    const Case cases[] = {
        {"ship 4 only moves to 5", {true, 7, 2}, {false, 0, 0}, {false, 0, 0}, {true, 7, 2}},
        {"ship 5 only moves to 4", {false, 0, 0}, {true, 6, 1}, {true, 6, 1}, {false, 0, 0}},
        {"both owned trade levels", {true, 3, 1}, {true, 5, 2}, {true, 5, 2}, {true, 3, 1}},
        {"neither owned", {false, 2, 2}, {false, 3, 3}, {false, 2, 2}, {false, 3, 3}},
    };
    // Writes the three stored values of a ship through the migration's own setter; expect reads
    // the same three back.
    auto set = [](int ship, const Ship& s) { SwipPrefShip::SetShip(ship, s.owned ? 1 : 0, s.power, s.limit); };
    auto expect = [](int ship, const Ship& s) {
        EXPECT_EQ(SwipPrefShip::IsOwnedShip(ship), s.owned) << ship;
        EXPECT_EQ(SwipPrefShip::PowerShip(ship), s.power) << ship;
        EXPECT_EQ(SwipPrefShip::LimitPowerShip(ship), s.limit) << ship;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        set(4, c.before4);
        set(5, c.before5);
        // A new object on a wiped store for each case, so a mark that the migration has run cannot
        // carry over from the previous one, wherever it is kept.
        SwipPrefShip migration;
        migration.CheckSwipShip();
        expect(4, c.after4);
        expect(5, c.after5);
        set(4, c.before4);
        // Ship 4 is back at its starting values by now, so a migration that ran again would have
        // something to move.
        migration.CheckSwipShip();
        expect(4, c.before4);  // the second call changes nothing
    }
    // Skins: ship 1 with skins 1 and 2 ends with 2 and 3; ship 7's first moves to its second;
    // ship 5's first becomes ship 4's second when ship 5 moves.
    Prefs::DeleteAll();
    SwipPrefShip::SetShip(5, 1, 1, 0);
    // Ship 1 owns two neighbouring skins on purpose. Moving skin 1 onto 2 before 2 has gone to 3
    // would merge them, and only one skin would be left.
    for (auto [ship, skin] : {std::pair{1, 1}, {1, 2}, {7, 1}, {5, 1}}) SwipPrefShip::SetOwnedSkin(ship, skin, 1);
    SwipPrefShip().CheckSwipShip();
    EXPECT_FALSE(SwipPrefShip::IsOwnedShin(1, 1));
    EXPECT_TRUE(SwipPrefShip::IsOwnedShin(1, 2));
    EXPECT_TRUE(SwipPrefShip::IsOwnedShin(1, 3));
    EXPECT_FALSE(SwipPrefShip::IsOwnedShin(7, 1));
    EXPECT_TRUE(SwipPrefShip::IsOwnedShin(7, 2));
    EXPECT_FALSE(SwipPrefShip::IsOwnedShin(5, 1));
    EXPECT_TRUE(SwipPrefShip::IsOwnedShin(4, 2));
}

TEST_F(CloudSavePopupTest, LeaderboardSnapshotIsFilledOnceWhenTheClientStarts) {
    gamstate empty;
    // Filled from an empty store, where the level reads 1; the cloud document's snapshot gives 0
    // for the same store.
    empty.getdata();
    EXPECT_EQ(empty.NameUser, "NoName");
    EXPECT_EQ(empty.currentID, "empty");
    EXPECT_EQ(empty.Level, 1);
    EXPECT_EQ(empty.Music, 0);
    // getdata also sets this static, so filling a snapshot has an effect outside the object. The
    // field Music reads 0 for an absent key while the setting turns to 1.
    EXPECT_EQ(Context::musicSetting, 1) << "an absent Music switch is on for the sound players";
    EXPECT_EQ(empty.SpaceShip10 + empty.LimitPower3 + empty.PowerUpShip10 + empty.CombatPower, 0);

    Prefs::SetString("NameUser", "Ace");
    Prefs::SetInt("Music", 0);
    Prefs::SetInt("HighWave", 30);
    DecodeData::Set("LevelDC", 25);
    // The key for ship 9 is asked from UpgradeWP instead of being spelled out, so the case follows
    // whatever key the game uses for that ship.
    DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(9), 1);
    DecodeData::Set("LimitPowerDC3", 2);
    DecodeData::Set("PowerUpShipDC10", 8);
    Prefs::SetInt("WinMulti", 4);
    // Adding the component is enough to fill PROFILE: the checks follow with no frame stepped. The
    // store therefore has to be complete before this line.
    auto* client = engine::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
    const gamstate& p = client->PROFILE;
    EXPECT_EQ(p.NameUser, "Ace");
    EXPECT_EQ(p.Level, 25);
    EXPECT_EQ(p.SpaceShip9, 1);
    EXPECT_EQ(p.LimitPower3, 2);
    EXPECT_EQ(p.PowerUpShip10, 8);
    EXPECT_EQ(p.WinMulti, 4);
    // 30 is stored under HighWave above, yet the field stays 0.
    EXPECT_EQ(p.HighWave, 0) << "never filled";
    EXPECT_EQ(Context::musicSetting, 0);
    // Changed after the client has started; three frames later the profile still holds the 25 it
    // read at the start.
    DecodeData::Set("LevelDC", 26);
    StepFrames(3);
    EXPECT_EQ(client->PROFILE.Level, 25) << "not refreshed during the run";
}

}  // namespace
