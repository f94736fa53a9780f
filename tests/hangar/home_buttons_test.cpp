// The home screen's buttons that reach the server or another subsystem: the leaderboard reads
// both boards before the board scene opens, the clan asks a nameless player for a name first,
// multiplayer reads the random-ship window once, and the avatar shows the player's own picture
// and profile card. Against the real in-process server.
#include <gtest/gtest.h>

#include "../server/ClanPeer.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HangarServerTest.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/messages/LeaderboardMessages.h"
#include "competitions/boards/BoardText.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "hangar/HomeController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/PVPRandomModeController.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "services/FBManager.h"
#include "services/FBRemoteConfigManager.h"
#include "services/FirebaseManager.h"
#include "social/SocialSdk.h"
#include "support/UiDriver.h"
#include "server/http/VoidrushServer.h"
#include "support/VoidrushServer.h"

namespace {

using engine::Prefs;
namespace wire = VaskClientLib::Message::Impl;

class HomeButtonsTest : public HangarServerTest {
protected:
    static constexpr const char* kPlayer = "PLAYERAAAA";
    // Loads the home screen anew on each call, so a test can return to it from another scene. The
    // controller of an earlier call is gone by then; use the returned one.
    HomeController* OpenHome() {
        // Today's return day is counted already: no daily gift covers the screen.
        Prefs::SetInt("ResetTimeFukUser2702", 1);
        Prefs::SetInt("DayNew", ItemManager::Now().Parts().dayOfYear);
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        return HomeController::Instance();
    }
    // Looks the button up on the current home screen, so it also works after a reopening. The
    // result tells whether the click was taken; the frame stepped afterwards lets its handler run
    // on.
    bool Press(const char* button) {
        const bool clicked = testsupport::Click(testsupport::FindButton(HomeController::Instance()->gameObject(), button));
        StepFrames(1);
        return clicked;
    }
};

TEST_F(HomeButtonsTest, TheLeaderboardReadsBothBoardsThenOpens) {
    Prefs::SetString(stored_keys::CURRENT_ID, kPlayer);
    // The player and the rival share a country, so the rival's single entry has to turn up on the
    // global board and on the country board.
    Prefs::SetString(stored_keys::COUNTRY_CODE, "vn");
    servertest::ClanPeer other(server->url(), "OTHERPLAYR");
    wire::UpdateLeaderboardRequest theirs;
    theirs.score.emplace();
    theirs.score->n = "Rival";
    theirs.score->c = 30;
    theirs.score->idCountry = "vn";
    ASSERT_EQ(other.Send<wire::UpdateLeaderboardResponse>(theirs, "/api1/as/pack").status, 0);
    // While this flag is true the boards have yet to be read. It is checked first, so that the
    // false after the press can be put down to the press.
    ASSERT_TRUE(FirebaseManager::GEttop30);

    OpenHome();
    ASSERT_TRUE(Press("BtnLeader"));
    ASSERT_NE(UIWating::Current(), nullptr);
    EXPECT_TRUE(UIWating::Current()->isShowed) << "the player waits for the reads";
    ASSERT_TRUE(ReachScene("NewLeaderBoard"));
    EXPECT_FALSE(ItemManager::isHome);
    ASSERT_FALSE(GAMESTATE::USall.empty());
    EXPECT_EQ(GAMESTATE::USall[0].k, "OTHERPLAYR");
    EXPECT_EQ(GAMESTATE::UScontry.size(), 1u);
    EXPECT_FALSE(FirebaseManager::GEttop30) << "the boards are read once a run";
    EXPECT_FALSE(GAMESTATE::isWaitting);

    // Read once: the next press opens the boards without asking.
    OpenHome();
    // Opening the boards a second time must neither add the rows again nor drop them.
    const size_t rows = GAMESTATE::USall.size();
    ASSERT_TRUE(Press("BtnLeader"));
    ASSERT_TRUE(ReachScene("NewLeaderBoard"));
    EXPECT_EQ(GAMESTATE::USall.size(), rows);
}

TEST_F(HomeButtonsTest, AFailedBoardReadShowsItsErrorAndStaysHome) {
    OpenHome();
    // The server stops after the home screen is up, so the board read is the request that fails.
    server->server().Stop();
    ASSERT_TRUE(Press("BtnLeader"));
    Settle();
    ASSERT_TRUE(RunUntil([] { return ShownDialog() != nullptr; }));
    // Some text is required but no particular wording, since it depends on how the connection
    // failed.
    EXPECT_FALSE(ShownDialog()->textContent->text().empty()) << "the error is shown";
    StepSeconds(0.5f);
    EXPECT_EQ(Scene(), "Home");
    EXPECT_FALSE(GAMESTATE::isWaitting) << "the waiting popup is gone";
    EXPECT_TRUE(FirebaseManager::GEttop30) << "the next press asks again";
}

TEST_F(HomeButtonsTest, TheTournamentBeforeLevelTenSaysWhichLevelToPass) {
    // The expected sentence is written out in English below, so the language is fixed first.
    Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
    Localization::LocalizationManager::Instance();
    struct Case { int level; bool opens; };
    // Levels 9 and 10 are the two sides of the limit. The message names level 9, the one to pass,
    // and says the same to a player at level 1.
    const Case cases[] = {{1, false}, {9, false}, {10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        OpenHome();
        ASSERT_TRUE(Press("BtnTournament"));
        StepSeconds(0.5f);
        if (c.opens) {
            EXPECT_EQ(Scene(), "Tournament");
            continue;
        }
        EXPECT_EQ(Scene(), "Home");
        ASSERT_NE(ShownDialog(), nullptr);
        EXPECT_TRUE(drawn::Frame::Now().ShowsText("Pass campaign level 9 first.", ShownDialog()->gameObject()));
        // The message is closed before the next row, which would otherwise find it still on the
        // screen.
        ShownDialog()->OnClickYes();
        StepSeconds(0.5f);
    }
}

TEST_F(HomeButtonsTest, AGlobalBoardWithoutAListLetsThePlayerGo) {
    // An answer without a list reports false without an error; the waiting popup must not stay.
    auto* home = OpenHome();
    // The popup is put up by hand and the result handler called directly, so no read takes place.
    // A false result without an error must take the popup down without putting up a message of its
    // own.
    UIWating::Instance()->Show();
    StepSeconds(0.3f);
    home->OnResultGlobal(false);
    StepSeconds(0.5f);
    EXPECT_FALSE(GAMESTATE::isWaitting);
    EXPECT_EQ(ShownDialog(), nullptr);
    EXPECT_EQ(Scene(), "Home");
}

TEST_F(HomeButtonsTest, TheClanAsksForWhatItNeeds) {
    struct Case {
        const char* name;
        int level;
        bool online, clansOn;
        const char* message;  // localized key of the message shown, or nullptr
        const char* formatted;
    };
    // Each row fails exactly one condition and meets the others, so the message can be traced to
    // that condition.
    const Case cases[] = {
        {"offline", 25, false, true, "msg_check_internet", nullptr},
        {"clans switched off", 25, true, false, "msg_coming_soon", nullptr},
        {"level 19", 19, true, true, "msg_pass_x_lv_campaign_first", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        GAMESTATE::isClan = c.clansOn;
        // Both reachability settings are restored before each row, because the offline row leaves
        // the network down for those after it.
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        NetworkReachability::SetReachable(true);
        OpenHome();
        // Going offline waits until the home screen has opened, so the press is what meets the
        // missing network.
        if (!c.online) GoOffline();
        ASSERT_TRUE(Press("BtnClan"));
        StepSeconds(0.3f);
        DialogConfirm* d = ShownDialog();
        ASSERT_NE(d, nullptr);
        std::string expected = Text(c.message);
        if (c.formatted) {
            // The localized text is a template. Its three-character placeholder {0} is replaced by
            // hand with "20"; the assertion stops a template without one, where replace would
            // throw.
            const auto at = expected.find("{0}");
            ASSERT_NE(at, std::string::npos);
            expected.replace(at, 3, c.formatted);
            EXPECT_EQ(d->txtTit->text(), Text("clan_txt120"));
        }
        EXPECT_EQ(d->textContent->text(), expected);
        // A refusal must come before the name entry, never along with it.
        EXPECT_EQ(UIInputName::Current(), nullptr);
        d->OnClickYes();
        StepSeconds(0.5f);
        EXPECT_EQ(Scene(), "Home");
    }
}

TEST_F(HomeButtonsTest, ANamelessPlayerNamesThemselvesThenEntersTheClan) {
    GAMESTATE::isClan = true;
    // Without a stored id the player counts as nameless, which is what brings up the name entry.
    Prefs::DeleteKey(stored_keys::CURRENT_ID);
    OpenHome();
    ASSERT_TRUE(Press("BtnClan"));
    StepSeconds(0.3f);
    UIInputName* entry = UIInputName::Current();
    ASSERT_NE(entry, nullptr) << "the name comes first";
    EXPECT_EQ(Scene(), "Home");
    ASSERT_TRUE(testsupport::Type(entry->inputName.get(), "Nova"));
    ASSERT_TRUE(testsupport::Click(entry->btnOk.get()));
    // Read right after the click with no frame in between: the ten-character id is made and stored
    // by the confirmation itself, before the clan scene opens.
    const std::string id = Prefs::GetString(stored_keys::CURRENT_ID, "");
    EXPECT_EQ(id.size(), 10u);
    EXPECT_EQ(GAMESTATE::name, "Nova");
    ASSERT_TRUE(ReachScene("ClanHome")) << "a player without a clan opens the clan home";
}

TEST_F(HomeButtonsTest, AStoredIdGoesStraightToTheClan) {
    GAMESTATE::isClan = true;
    Prefs::SetString(stored_keys::CURRENT_ID, kPlayer);
    Prefs::SetString(stored_keys::NAME_USER, "Ace");
    OpenHome();
    ASSERT_TRUE(Press("BtnClan"));
    EXPECT_EQ(UIInputName::Current(), nullptr);
    // The id and the name must have come from the stored preferences into the shared state, since
    // no name entry was there to supply them.
    EXPECT_EQ(GAMESTATE::user_id, kPlayer);
    EXPECT_EQ(GAMESTATE::name, "Ace");
    ASSERT_TRUE(ReachScene("ClanHome"));
}

TEST_F(HomeButtonsTest, MultiplayerReadsTheRandomShipWindowOnce) {
    Prefs::SetString(stored_keys::CURRENT_ID, kPlayer);
    OpenHome();
    // Makes sure the window is not known yet; otherwise the first press would open the mode select
    // at once and the read would go untested.
    ASSERT_FALSE(PVPRandomModeController::Instance()->IsInitialize());
    ASSERT_TRUE(Press("BtnMultiplayer"));
    EXPECT_EQ(Scene(), "Home") << "the window is read first";
    ASSERT_TRUE(ReachScene("EndLessChose"));
    EXPECT_TRUE(PVPRandomModeController::Instance()->IsInitialize());
    EXPECT_FALSE(ItemManager::isHome);
    // The overlay may outlast the scene change a little, so it gets up to five seconds to go.
    EXPECT_TRUE(RunUntil([] { return !WaitScene::Instance()->loadingShown(); }, 5.0)) << "the loading overlay goes";

    // Known now: the next press opens the mode select without asking.
    OpenHome();
    // With the server stopped a second read could not succeed, so reaching the mode select proves
    // that the stored window was used.
    server->server().Stop();
    ASSERT_TRUE(Press("BtnMultiplayer"));
    ASSERT_TRUE(ReachScene("EndLessChose"));
}

TEST_F(HomeButtonsTest, MultiplayerOfflineStaysHome) {
    OpenHome();
    GoOffline();
    ASSERT_TRUE(Press("BtnMultiplayer"));
    StepSeconds(0.3f);
    ASSERT_NE(ShownDialog(), nullptr);
    EXPECT_EQ(ShownDialog()->textContent->text(), Text("msg_check_internet"));
    // The window stays unread, so a later press with a connection has to ask for it again.
    EXPECT_FALSE(PVPRandomModeController::Instance()->IsInitialize());
    EXPECT_EQ(Scene(), "Home");
}

TEST_F(HomeButtonsTest, TheAvatarShowsThePlayersPictureAndOwnCard) {
    // The social login lives across scenes, as the start-up scene makes it.
    engine::DontDestroyOnLoad(FBManager::Instance()->gameObject());
    // The call reports its outcome as text, with the empty string for success, so a failure prints
    // its reason here.
    ASSERT_EQ(testsupport::HandSeededAccountToThisInstall(*server, "100001"), "");
    FBManager::Instance()->OnLoginClick([](bool) {});
    ASSERT_TRUE(social::SocialSdk::loginDialog().open);
    social::SocialSdk::AcceptLogin("100001");
    Settle();
    ASSERT_TRUE(FBManager::Instance()->isLogin);
    // A greeting may follow the login. It is closed if it is there, so that it does not cover the
    // home screen opened next.
    if (DialogConfirm* greeting = ShownDialog()) greeting->OnClickYes();
    StepSeconds(0.5f);
    Settle();

    // Opened after the login has finished, so the avatar is set up with the account already known.
    auto* home = OpenHome();
    Settle();
    ASSERT_TRUE(home->imgAvatar);

    // The picture's name is built from the account id, here 100001.
    EXPECT_EQ(home->imgAvatar->spriteName(), "avatar/100001");

    ASSERT_TRUE(Press("BtnAvatar"));
    StepSeconds(0.3f);
    UIFriendLeaderboard* card = UIFriendLeaderboard::Current();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->txtName->text(), "Aria Vance");
    // The own card shows the ranks the boards last gave the player: none read here, so "--".
    EXPECT_EQ(card->txtRankGlobal->text(), GAMESTATE::rankGlobal.empty() ? "--" : GAMESTATE::rankGlobal);
    EXPECT_EQ(card->txtRankCountry->text(), GAMESTATE::rankCountry.empty() ? "--" : GAMESTATE::rankCountry);
    EXPECT_EQ(card->imgAvatar->spriteName(), "avatar/100001");
    EXPECT_FALSE(home->avatarFrame->activeSelf()) << "the card covers the avatar";

    // The back key closes the card and the avatar comes back; so does the close button.
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_EQ(UIFriendLeaderboard::Current(), nullptr);
    EXPECT_TRUE(home->avatarFrame->activeSelf());
    ASSERT_TRUE(Press("BtnAvatar"));
    StepSeconds(0.3f);
    ASSERT_NE(UIFriendLeaderboard::Current(), nullptr);
    ASSERT_TRUE(testsupport::Click(UIFriendLeaderboard::Current()->btnClose.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(UIFriendLeaderboard::Current(), nullptr);
}

TEST_F(HomeButtonsTest, SignedOutTheAvatarKeepsItsDefault) {
    auto* home = OpenHome();
    Settle();
    // Nobody has logged in, so the requests settled above must not have replaced the default
    // picture.
    EXPECT_EQ(home->imgAvatar->spriteName(), UIFriendLeaderboard::kDefaultAvatar);
}

TEST_F(HomeButtonsTest, TheOwnCardShowsWhatThisDeviceHoldsBeforeAnyBoardWrite) {
    // A player who has flown a few levels and named the pilot, with no board written yet: the
    // card reads the device's level, combat power and name, and the ranks it does not know.
    DecodeData::Set(GAMESTATE::LEVEL, 3);
    // The ship's number is part of the key, so this gives the player ship 1. It provides for the
    // combat power above zero and the non-empty ship row checked below.
    DecodeData::Set(GAMESTATE::SPACE_SHIP + "1", 1);
    Prefs::SetString(stored_keys::NAME_USER, "Pilot Nine");
    // These are statics that outlive a scene. They are emptied so that the card cannot show a
    // player or ranks left by an earlier board read.
    GAMESTATE::Us = User{};
    GAMESTATE::rankGlobal.clear();
    GAMESTATE::rankCountry.clear();
    OpenHome();
    Settle();
    ASSERT_TRUE(Press("BtnAvatar"));
    StepSeconds(0.3f);
    UIFriendLeaderboard* card = UIFriendLeaderboard::Current();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->txtLevel->text(), "Lv <color=Yellow>3</color>");
    EXPECT_EQ(card->txtName->text(), "Pilot Nine");
    EXPECT_GT(ItemManager::combatPower, 0);
    // The number is formatted by the same helper the boards use, so the check follows the value
    // and not a fixed figure.
    EXPECT_EQ(card->txtCombat->text(), boards::N0(ItemManager::combatPower));
    EXPECT_NE(card->user.listSpaceShip, 0) << "the ship row shows the owned ships";
    EXPECT_EQ(card->txtRankGlobal->text(), "--");
    EXPECT_EQ(card->txtRankCountry->text(), "--");
}

// The own card as a player sees it: the best ship on its left, the VIP crown, no empty box for
// a country not known yet, and no picture slot left blank.
TEST_F(HomeButtonsTest, TheOwnCardDrawsItsShipAndBadgesWithoutEmptyBoxes) {
    const drawn::GameLooks looks;
    DecodeData::Set(GAMESTATE::LEVEL, 3);
    GAMESTATE::Us = User{};
    OpenHome();
    Settle();
    ASSERT_TRUE(Press("BtnAvatar"));
    StepSeconds(0.3f);
    UIFriendLeaderboard* card = UIFriendLeaderboard::Current();
    ASSERT_NE(card, nullptr);
    // The snapshot is taken once the card has had its 0.3 seconds to open; the picture checks that
    // follow read this one frame.
    const auto frame = drawn::Frame::Now();
    EXPECT_TRUE(frame.BlankPictures(card->gameObject()).empty());
    EXPECT_TRUE(frame.DrawsItsPicture(card->imgVip->gameObject())) << "the VIP level's crown";
    // The flag's box must take up no width at all; an empty but visible box would still have one.
    EXPECT_EQ(frame.WidthDrawn(card->imgCountry->gameObject()), 0.0f) << "no flag box without a country";
    bool bestShip = false;
    // One ship drawn with its picture is enough. Empty entries and inactive ships are passed over,
    // as is a ship without a Picture child.
    for (const auto& ship : card->listSpaceshipObject) {
        if (!ship || !ship->activeInHierarchy()) continue;
        engine::Transform* picture = ship->transform()->Find("Picture");
        bestShip = bestShip || (picture && frame.DrawsItsPicture(picture->gameObject()));
    }
    EXPECT_TRUE(bestShip) << "the best ship is drawn on the card";
}

TEST_F(HomeButtonsTest, TheBombTryOutAndTheStoneGift) {
    auto* home = OpenHome();
    // The count is taken before the gift, so the check is for exactly 20 more, whatever the
    // profile already holds.
    const int stones = ItemManager::GetEvolveStone(4);
    home->ClickAddStone(4);
    EXPECT_EQ(ItemManager::GetEvolveStone(4), stones + 20);

    // Set to a value other than 0, so that the reset by the try-out can be seen.
    ItemManager::startShip = 5;
    home->ClickTryNowBomb();
    EXPECT_TRUE(ItemManager::activeBoom);
    EXPECT_EQ(ItemManager::typeActiveBomb, 1);
    EXPECT_EQ(GameManager::levelScene, 0);
    EXPECT_EQ(ItemManager::startShip, 0);
    EXPECT_EQ(ItemManager::shipTryNow, 1);
    // Either scene will do, since the run may still be loading or already in the level when it is
    // looked at; it has up to 15 seconds to get there.
    ASSERT_TRUE(RunUntil([] { return Scene() == "Loading" || Scene() == "Level"; }, 15.0));
}

}  // namespace
