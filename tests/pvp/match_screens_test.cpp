// The screens of a match: the waiting room through the real registry, flow, server and a
// scripted opponent; the room codes and their popup; the players' cards; the quick chat through
// the PvP round; the end-of-match dialog's bookkeeping.
#include <gtest/gtest.h>

#include "hangar/DrawnFrame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/localization/LocalizationManager.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/InGameChatManager.h"
#include "pvp/MultiDialogWinLose.h"
#include "social/Share.h"
#include "competitions/boards/BoardText.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/PvPPlayerCards.h"
#include "pvp/PvPPlayerEventHandler.h"
#include "pvp/RoomCodes.h"
#include "pvp/RoomManager.h"
#include "round/RoundScreens.h"
#include "round/hud/UIPause.h"
#include "hangar/UpgradeWP.h"
#include "scenes/GameRegistry.h"
#include "../backend/BackendTestSupport.h"
#include "support/PvPBot.h"
#include "support/DrawnFrame.h"
#include "support/UiDriver.h"
#include "social/Share.h"
#include "support/VoidrushServer.h"
#include "profile/CombatPowerManager.h"
#include "services/AdmobManager.h"
#include "services/CrossAdsManager.h"
#include "services/FileCache.h"
#include <ResourceDir.h>

namespace {

// Expected texts are looked up by key at run time, so the checks hold in whichever language is
// active.
std::string Loc(std::string_view key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); }
std::string Loc(std::string_view key, const std::string& value) {
    return Localization::LocalizationManager::Instance()->GetLocalizedValue(key, value, "");
}

// The name equals the id, which lets a test recognise a player by the name on screen. Fields not
// set here keep the record's own defaults.
PvPPlayerData Record(const std::string& id, int cp = 500) {
    PvPPlayerData d;
    d.id = id;
    d.name = id;
    d.cp = cp;
    d.pvpPoint = 120;
    return d;
}

// Runs the screens with the real scenes, flow and a local server. Tests open the room through
// OpenWaitingRoom and set the purse themselves where the stake matters.
class MatchScreens : public backendtest::BackendTest {
protected:
    // The server is in place and the player has an id and a name before the flow is created for
    // single PvP, so the first connection already goes out under "PLAYERGAME".
    void SetUp() override {
        BackendTest::SetUp();
        scenes::RegisterGame();
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        server = std::make_unique<testsupport::VoidrushServer>();
        server->UseForGame();
        engine::Device::SetDeviceUniqueIdentifier("device-pvp-screens");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERGAME");
        engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
        PvPPlayerEventHandler::Instance()->publish = nullptr;
        facade = PvPGameFlowHandler::Instance();
        facade->SetPhotoEventCallback(PVPMode::PVPSingle);
    }
    // The server outlives the base class's tear-down, so connections closed there still have their
    // other end.
    void TearDown() override {
        BackendTest::TearDown();
        server.reset();
    }
    // Quick play as the hub starts it, then the waiting-room scene the hub loads for it.
    RoomManager* OpenWaitingRoom(int bet = 100) {
        // Two seats and a gold stake, with a single room filter. The scripted opponent later
        // derives its join properties from this same config.
        PvPGameConfig config = PvPGameConfig::CreateGameConfig(2, bet, BetType::Gold, "", PVPType::PvP1vs1, 3);
        config.roomFilters = {31};
        facade->QuickPlay(config);
        WaitScene::Instance()->LoadScene(scene_names::kRoomPVP2);
        RoomManager* room = nullptr;
        // The outcome of the wait is not checked here: if the scene never brings up its room, null
        // is returned, and the calling test has to assert on it.
        RunUntil([&] {
            room = engine::FindObjectOfType<RoomManager>();
            return room != nullptr;
        });
        return room;
    }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }

    std::unique_ptr<testsupport::VoidrushServer> server;
    PvPGameFlowHandler* facade = nullptr;
};

TEST_F(MatchScreens, TheWaitingRoomFillsShowsThePointsCountsDownTakesTheStakeAndLoadsTheGame) {
    // Stored and running balance are set alike, so that the stake of 1,000 leaves exactly 4,000
    // when the game scene loads.
    DecodeData::Set(GAMESTATE::GOLD, 5000);
    GoldInapp::gold = 5000;
    RoomManager* room = OpenWaitingRoom(1000);
    ASSERT_NE(room, nullptr);
    auto* handler = PvPPhotonEventHandler::Instance();
    // Loading the scene is what starts the join, so being in a room proves that the room screen
    // itself began the quick play.
    ASSERT_TRUE(RunUntil([&] { return handler->client().InRoom(); })) << "the room scene's start begins the quick play";
    EXPECT_TRUE(RoomManager::isCanLeaveRoom);
    EXPECT_TRUE(room->leaveButton->activeSelf());
    EXPECT_EQ(room->playerProfiles[1]->nickname->text(), "...") << "an empty seat waits";
    EXPECT_FALSE(room->roomCodeUIGroup->activeSelf()) << "a quick-play room shows no code";

    testsupport::PvPBot bot(*server, "pvpscreen01");
    ASSERT_TRUE(RunUntil([&] { return bot.Ready(); }));
    bot.client().JoinRandomRoom(PvPPhotonEventHandler::CreateRoomProps(*facade->Config(), 0), 2);
    ASSERT_TRUE(RunUntil([&] { return bot.client().InRoom(); }));
    // One message is enough here, so a local table will do; it starts from the fresh cache that
    // the game's own handler uses.
    PropTable table = PvPPlayerEventHandler::FreshCache();
    PvPPlayerEventHandler::ApplyCode(table, static_cast<int>(PvPSyncDataCode::RoomDataChange),
                                     PvPPlayerData::CreateData(Record("pvpscreen01", 600)));
    bot.client().SetPlayerProperties(table);

    // The opponent's seat changes from "..." to its name once the record has crossed the server,
    // so the checks that follow see a filled room.
    ASSERT_TRUE(RunUntil([&] { return room->playerProfiles[1]->nickname->text() == "pvpscreen01"; }));
    EXPECT_EQ(room->playerProfiles[0]->nickname->text(), "Pilot") << "the local record is the room's own";
    EXPECT_EQ(RoomManager::opponentId, "pvpscreen01");
    // The points at stake are worked out from both players' records, so they are checked after the
    // opponent's has arrived. The texts must show the same numbers that the match will settle
    // later.
    EXPECT_GT(RoomManager::winPointEnd, 0);
    EXPECT_EQ(room->winPoint->text(), Loc("title_win", std::to_string(RoomManager::winPointEnd)));
    EXPECT_EQ(room->losePoint->text(), Loc("title_lose", std::to_string(RoomManager::losePointEnd)));
    EXPECT_EQ(room->betAmount->text(), "1000");
    // Once both seats are taken the way out is closed, in the flag and on screen alike, since the
    // stake is about to be taken.
    EXPECT_FALSE(RoomManager::isCanLeaveRoom) << "a full room cannot be left";
    EXPECT_FALSE(room->leaveButton->activeSelf());

    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil([&] {
        // Checked before the text is read: when the scene is left, the room object is gone and the
        // pointer must not be used any more.
        if (!engine::FindObjectOfType<RoomManager>()) return true;
        const std::string t = room->countDownStartGameText->text();
        // The text is sampled frame after frame, and kept only when it is not empty and differs
        // from the last one. Sixty frames of "3" thus become one entry.
        if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
        return false;
    }, 20.0)) << "the room scene is left for the game";
    ASSERT_GE(shown.size(), 3u);
    // Only the first three entries are compared, so the room may show something more after the "1"
    // without failing the test.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(GoldInapp::gold, 4000) << "the stake is taken as the game scene loads";
    ASSERT_TRUE(RunUntil([&] { return Scene() != scene_names::kRoomPVP2; }));
    EXPECT_EQ(PvPGameManager::playerData.id, "PLAYERGAME") << "the round plays under the room's record";
}

TEST_F(MatchScreens, AnOpenRoomIsLeftByItsButtonAndByTheBackKey) {
    // The same room is opened twice, once per way out. The second pass also shows that a new quick
    // play works after a room has been left.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "button");
        RoomManager* room = OpenWaitingRoom();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(RunUntil([&] { return PvPPhotonEventHandler::Instance()->client().InRoom(); }));
        if (backKey) {
            // The back key reaches the game as Escape, so it is injected as that key and not as a
            // click.
            engine::Input::InjectKey(engine::KeyCode::Escape);
        } else {
            ASSERT_TRUE(testsupport::Click(room->leaveButton->GetComponent<engine::Button>()));
        }
        // The scene is awaited first and the connection checked after it: reaching the hub while
        // still in the room would be a failure.
        ASSERT_TRUE(RunUntil([&] { return Scene() == scene_names::kEndLessChose; })) << "back to the PvP hub";
        EXPECT_FALSE(PvPPhotonEventHandler::Instance()->client().InRoom());
    }
}

TEST_F(MatchScreens, LeavingAMatchFromThePauseMenuLeavesTheRoomFirst) {
    // One player in the room is enough: the game scene is loaded directly, without waiting for an
    // opponent or a count-down.
    ASSERT_NE(OpenWaitingRoom(), nullptr);
    ASSERT_TRUE(RunUntil([] { return PvPPhotonEventHandler::Instance()->client().InRoom(); }));
    WaitScene::Instance()->LoadScene(scene_names::kMultiPlayerGame);
    ASSERT_TRUE(RunUntil([&] { return Scene() == scene_names::kMultiPlayerGame && UIGameplay::instance; }));
    // The pause opens once the ship has flown in.
    ASSERT_TRUE(RunUntil([] {
        // Pause is pressed again on each step until the menu is showing. Results of the clicks are
        // ignored, because presses made while the ship is still flying in may have no effect.
        if (UIPause* pause = UIPause::Current(); pause && pause->IsShowed()) return true;
        testsupport::Click(UIGameplay::instance->btnPause.get());
        return false;
    }, 20.0));
    ASSERT_TRUE(testsupport::Click(UIPause::Current()->btnMenu.get()));
    ASSERT_TRUE(RunUntil([&] { return Scene() == scene_names::kHome; }));
    EXPECT_FALSE(PvPPhotonEventHandler::Instance()->client().InRoom()) << "the room was left on the way out";
}

TEST_F(MatchScreens, AReconnectInsideTheTimeToLiveRejoinsTheSamePlaceInTheRoom) {
    ASSERT_NE(OpenWaitingRoom(), nullptr);
    auto* handler = PvPPhotonEventHandler::Instance();
    ASSERT_TRUE(RunUntil([&] { return handler->client().InRoom(); }));
    // The scripted player has two jobs: it stays in the room while the game is away, and it
    // records who leaves.
    testsupport::PvPBot bot(*server, "pvpscreen02");
    ASSERT_TRUE(RunUntil([&] { return bot.Ready(); }));
    // It joins by room name, not at random, so it is certain to sit in the same room as the game.
    bot.client().JoinRoom(handler->client().roomName());
    ASSERT_TRUE(RunUntil([&] { return bot.client().InRoom(); }));
    // Place and room name are noted before the drop, since the comparison after the reconnect
    // needs the old values.
    const int actor = handler->client().localActor();
    const std::string room = handler->client().roomName();

    // The connection drops under the game; the flow reconnects and takes its place back.
    handler->client().Disconnect();
    ASSERT_TRUE(RunUntil([&] { return !handler->client().IsConnected(); }));
    facade->ReconnectAndJoin();
    ASSERT_TRUE(RunUntil([&] { return handler->client().InRoom(); }));
    EXPECT_EQ(handler->client().roomName(), room);
    EXPECT_EQ(handler->client().localActor(), actor);
    // Matching numbers alone could also come from leaving and joining again. The opponent would
    // have recorded that as "left:" and the actor number, so its absence shows the place was held.
    EXPECT_FALSE(bot.Saw("left:" + std::to_string(actor)));
}

TEST_F(MatchScreens, TheLocalRecordCarriesTheLastOwnedShipAndItsSkinAndNoArenaOutsideIt) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int skin;
        int ship, shipSkill;
    };
    // Of several ships the highest numbered is sent: owning 5 and 9 gives 9. With none of ships 4
    // to 10 owned, ship 3 is sent. The skin goes along as chosen, except that skin 3 becomes 0.
    const Case cases[] = {
        {"ships 5 and 9", {5, 9}, 2, 9, 2},
        {"none above 3", {}, 1, 3, 1},
        {"skin 3 is sent as 0", {4}, 3, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ownership is stored and would carry over from one case to the next, so ships 4 to 10 are
        // all cleared before the case's own are granted.
        for (int t = 4; t <= 10; ++t) DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(t), 0);
        for (int t : c.owned) DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(t), 1);
        // The call yields a reference into the stored skins, so assigning to it changes the skin
        // of the ship the case expects to be sent.
        ItemManager::IndexSkinSpaceship(c.ship) = c.skin;
        const PvPPlayerData d = RoomManager::CreatePlayerData(2, false);
        EXPECT_EQ(d.ownedShip, c.ship);
        EXPECT_EQ(d.shipSkill, c.shipSkill);
        // Lives depend on the number of seats: three in a match of two, one in a match of four.
        // The -1 values mark that no arena run is going on.
        EXPECT_EQ(d.life, 3);
        EXPECT_EQ(d.arenaWin, -1);
        EXPECT_EQ(d.arenaRemainHeart, -1);
        EXPECT_EQ(PvPGameManager::playerData.ownedShip, c.ship) << "the record is the round's shared one";
    }
    EXPECT_EQ(RoomManager::CreatePlayerData(4, false).life, 1);
    // Two separate calls must agree; an id drawn anew for each record would leave the opponent
    // with one that no longer fits.
    EXPECT_EQ(RoomManager::CreatePlayerData(2, false).chatSenderID, RoomManager::CreatePlayerData(2, false).chatSenderID)
        << "the chat id is drawn once";
    ItemManager::isPvpFullSkill = true;
    EXPECT_EQ(RoomManager::CalcCPRange(), 6);
    // Ranges count from 1 and the names from 0, so range 6, the one given in full-skill mode, is
    // the name at index 5.
    EXPECT_EQ(RoomManager::LeagueName()[5], Loc("txt_super_league"));
}

// --- Room codes ---

TEST(RoomCodes, ACodesFirstDigitCarriesItsStake) {
    // low and high bound the code by its first digit; readBack is the stake the code returns.
    // 5,000 gives 300000 to 399999. 2,000 has no digit, so its codes stay below 100000 and read
    // back as 0.
    struct Case {
        int coin, low, high, readBack;
    };
    for (const Case& c : {Case{5000, 300000, 399999, 5000}, Case{4, 500000, 599999, 4}, Case{20000, 900000, 999999, 20000},
                          Case{2000, 0, 99999, 0}}) {
        SCOPED_TRACE(c.coin);
        // The remaining digits may differ from call to call, so the bounds and the way back are
        // tried on twenty codes.
        for (int i = 0; i < 20; ++i) {
            const int code = RoomCodeFactory::CoinToRoomCode(c.coin);
            EXPECT_GE(code, c.low);
            EXPECT_LE(code, c.high);
            EXPECT_EQ(RoomCodeFactory::RoomCodeToCoin(code), c.readBack);
        }
    }
    // Two ways of naming no stake: a first digit without a meaning, and a number too long to be a
    // room code. Both give 0 rather than an error.
    EXPECT_EQ(RoomCodeFactory::RoomCodeToCoin(612345), 0) << "6 names no stake";
    EXPECT_EQ(RoomCodeFactory::RoomCodeToCoin(1234567), 0) << "a seven-digit code names no stake";
}

TEST_F(MatchScreens, TheJoinPopupChecksTheCodeAndThePurseAndJoinsTheCodedRoom) {
    // The purse is chosen to sit on the edge: 3,000 gold just covers the stake of a code starting
    // with 2, but not the 5,000 of one starting with 3. Two crystals fall short of the 4 that a
    // code starting with 5 asks for.
    GoldInapp::gold = 3000;
    GoldInapp::crystal = 2;
    auto* popup = UIDialogJoin::Instance();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    StepSeconds(0.5f);
    struct Case {
        const char* typed;
        std::string note;
        int kept;
    };
    // Letters and five digits are refused as invalid, and stakes beyond the purse as too dear; in
    // both cases the kept code is 0. An unknown first digit such as 6 is kept and shown with a
    // stake of 0.
    const Case cases[] = {
        {"abc", Loc("msg_code_room_not_valid"), 0},
        {"12345", Loc("msg_code_room_not_valid"), 0},
        {"212345", Loc("msg_bet_amount_gold", "3000"), 212345},
        {"312345", Loc("msg_not_enough_x_gold", "5000"), 0},
        {"512345", Loc("msg_not_enough_x_crystal", "4"), 0},
        {"612345", Loc("msg_bet_amount_gold", "0"), 612345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        popup->inputCode->SetText(c.typed);
        // The handler is called directly after the text is set, so the check runs whether or not
        // setting the text from code reports a change.
        popup->OnValueChange();
        EXPECT_EQ(popup->txtNoteCode->text(), c.note);
        EXPECT_EQ(popup->codeRoomJoin, c.kept);
    }
    // The last case left 612345 in the popup, so an affordable code is entered again before
    // joining.
    popup->inputCode->SetText("212345");
    popup->OnValueChange();
    // Level 3 is below the limit of 5, so the press on Join must leave the popup open and no
    // config behind. The same press at level 6 goes through.
    DecodeData::Set(GAMESTATE::LEVEL, 3);
    ASSERT_TRUE(testsupport::Click(popup->btnJoin.get()));
    StepSeconds(0.5f);
    EXPECT_TRUE(popup->isShowed) << "below campaign level 5 the player stays in the popup";
    EXPECT_FALSE(facade->Config().has_value());

    DecodeData::Set(GAMESTATE::LEVEL, 6);
    ASSERT_TRUE(testsupport::Click(popup->btnJoin.get()));
    // The join begins after the popup has closed, so the wait covers the closing before the config
    // is looked at.
    StepSeconds(1.0f);
    ASSERT_TRUE(facade->Config().has_value()) << "the coded join starts once the popup has closed";
    // Nobody entered a stake: the 3,000 was read from the code's first digit, and the code itself
    // serves as the room's password.
    EXPECT_EQ(facade->Config()->password, "212345");
    EXPECT_EQ(facade->Config()->bet, 3000);
    EXPECT_EQ(facade->Config()->pvpType, PVPType::PvP1vs1);

    // Its close button closes it.
    popup = UIDialogJoin::Instance();
    popup->Show();
    StepSeconds(0.5f);
    ASSERT_TRUE(testsupport::Click(popup->btnClose.get()));
    StepSeconds(0.5f);
    // After closing, the popup may be gone altogether or still exist in its hidden state. Either
    // counts as closed.
    UIDialogJoin* left = UIDialogJoin::Current();
    EXPECT_TRUE(!left || !left->isShowed);
}

// A coded room's waiting screen offers its code two ways: the screenshot share, and a text
// invitation through the device's send sheet that names the code and the stake.
TEST_F(MatchScreens, ACodedRoomsInviteSendsTheCodeAndTheStakeAsAText) {
    struct Case {
        const char* code;
        int bet;
        BetType betType;
        // The text ends with a blank before the line break, and that blank is part of the
        // comparison.
        const char* firstLine;
    };
    // Gold is written as a plain number, crystals with an "x" before it. The second stake is 5
    // although a code starting with 5 stands for 4, so the invitation must take the stake from the
    // config and not from the code.
    const Case cases[] = {
        {"212345", 3000, BetType::Gold, "Room info: Code 212345, Gold 3000. "},
        {"512345", 5, BetType::Crystal, "Room info: Code 512345, Crystal x5. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The list of sent invitations keeps growing over the cases, so the new one is recognised
        // by the count going up by one.
        const size_t sent = Share::intents().size();
        PvPGameConfig config = PvPGameConfig::CreateGameConfig(2, c.bet, c.betType, c.code, PVPType::PvP1vs1, 3);
        facade->CreateRoomWithCode(config);
        WaitScene::Instance()->LoadScene(scene_names::kRoomPVP2);
        RoomManager* room = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            // The scene's object exists before its code is on screen, so the wait asks for both.
            room = engine::FindObjectOfType<RoomManager>();
            return room && room->roomCodeUIGroup->activeInHierarchy();
        }));
        StepFrames(2);
        const auto drawn = testsupport::DrawnFrame::Now();
        EXPECT_TRUE(drawn.HasText(c.code)) << "the code is shown";
        EXPECT_TRUE(drawn.HasText(Loc("btn_invite_fr")));
        {
            // The player's league by its title and its badge on both sides of it.
            const int league = RoomManager::CalcCPRange();
            // League numbers start at 1, names and badge pictures at 0: league 1 has the name at
            // index 0 and the picture icon.badge.0.
            EXPECT_TRUE(drawn.HasText(RoomManager::LeagueName()[static_cast<size_t>(league - 1)]));
            const auto pictures = drawn::Frame::Now();
            for (const char* side : {"LeagueIcon1", "LeagueIcon2"}) {
                engine::GameObject* badge = room->gameObject()->transform()->Find(side)->gameObject();
                EXPECT_EQ(pictures.Pictures(badge), std::vector<std::string>{"icon.badge." + std::to_string(league - 1)}) << side;
                // The right picture could still be drawn with no width at all, so its size on
                // screen is checked as well.
                EXPECT_GT(pictures.WidthDrawn(badge), 0.0f) << side;
            }
        }
        ASSERT_TRUE(testsupport::Click(room->InviteFriends.get()));
        ASSERT_EQ(Share::intents().size(), sent + 1);
        const Share::Intent& intent = Share::intents().back();
        EXPECT_EQ(intent.type, "text/plain");
        EXPECT_EQ(intent.subject, "Invitation received");
        // The comparison stops at the first line break; of what follows, just one phrase is looked
        // for.
        EXPECT_EQ(intent.text.substr(0, intent.text.find('\n')), c.firstLine);
        EXPECT_NE(intent.text.find("Sending PvP invitation"), std::string::npos);
        // The other way: a capture of the room through the share sheet, with the code.
        ASSERT_TRUE(testsupport::Click(room->Invite.get()));
        // The capture is not shared within the press itself, so a few frames are stepped before
        // the sheet is looked for.
        StepFrames(3);
        ASSERT_FALSE(Share::sheets().empty());
        EXPECT_EQ(Share::sheets().back().body, std::string("Room Code: ") + c.code);
        // The next case needs a coded room of its own. This one is therefore left, with the answer
        // awaited, and the scene is switched back to the hub.
        bool left = false;
        facade->LeaveRoom([&] { left = true; });
        ASSERT_TRUE(RunUntil([&] { return left; }));
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kEndLessChose));
        StepFrames(2);
    }
}

// The combat-power bounds of the cross-promotion configuration the game downloads at start-up put
// the player in the league the waiting room shows (title and both badges); a file that names no
// bounds leaves the built-in ones.
TEST_F(MatchScreens, TheWaitingRoomShowsTheLeagueOfTheDownloadedCombatPowerBounds) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on side by side out of each other's
    // folders. Anything left there by an earlier run is removed first.
    const fs::path folder = fs::temp_directory_path() / ("voidrush-cp-bounds-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The test rewrites a served file, so it works on a copy of the seed folder and leaves the
    // original resources alone.
    fs::copy(std::string(VOIDRUSH_RESOURCE_DIR) + "/server", folder / "seed", fs::copy_options::recursive);
    VASKPlugins::SetDataFolderForTests((folder / "data").string());
    // The bounds are built around the player's actual power, so the test still holds when that
    // starting value changes. More than 3 keeps the lowest bound, power - 3, above zero.
    const int cp = CombatPowerManager().CalculateTotalCP();
    ASSERT_GT(cp, 3);
    ASSERT_LT(cp, 100000) << "a new player, in the first league by the built-in bounds";
    // Say the power is 500: the bounds become 497, 498, 499 and 5010. Three are passed and the
    // fourth is far off, so the player stands in league 4. An empty list falls back to the
    // built-in bounds, which put the player in league 1.
    const struct {
        const char* name;
        std::string bounds;  // the file's combatPowerPvPRanges
        int league;
    } cases[] = {
        {"the player's power above three served bounds", "[" + std::to_string(cp - 3) + ", " + std::to_string(cp - 2) + ", " +
                                                             std::to_string(cp - 1) + ", " + std::to_string(cp * 10 + 10) + "]",
         4},
        {"a file without bounds", "[]", 1},
    };
    const fs::path file = folder / "seed" / "cdn" / "CrossAdsConfigAndroid_voidrush.txt";
    // The text is read once and kept, so each case edits the untouched file and not the result of
    // the case before.
    std::stringstream original;
    original << std::ifstream(file).rdbuf();
    // The server's file host serves the seed folder's files as they are when asked.
    testsupport::VoidrushServer::Options options;
    options.seedDir = (folder / "seed").string();
    // Replaces the server made in SetUp with one that reads the copied folder; the game is then
    // pointed at the new one.
    server = std::make_unique<testsupport::VoidrushServer>(options);
    server->UseForGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = original.str();
        const size_t at = text.find("\"combatPowerPvPRanges\"");
        ASSERT_NE(at, std::string::npos);
        const size_t open = text.find('[', at), close = text.find(']', at);
        // Both brackets are replaced along with what is between them, hence the + 1: in "[1, 2]"
        // the brackets stand at 0 and 5, which makes 6 characters.
        text.replace(open, close - open + 1, c.bounds);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before the game asks for it.
        std::ofstream(file, std::ios::trunc) << text;
        // Files kept by the previous case are removed, so the configuration must come from the
        // server again.
        fs::remove_all(folder / "data");
        // The start-up's load of the configuration, as at each start.
        VASKPlugins::CrossAdsManager::ResetStatics();
        // A manager left from before would keep its loaded state. It is destroyed, and one frame
        // is stepped to let that take effect before a new one is made.
        if (auto* old = VASKPlugins::CrossAdsManager::Existing()) engine::Destroy(old->gameObject());
        StepFrames(1);
        AdmobManager::Instance()->LoadConfig();
        // The wait means something because the statics were reset above: the value can only come
        // from this load.
        ASSERT_TRUE(RunUntil([] { return VASKPlugins::CrossAdsManager::config.has_value(); }));

        RoomManager* room = OpenWaitingRoom();
        ASSERT_NE(room, nullptr);
        StepFrames(2);
        const auto drawn = testsupport::DrawnFrame::Now();
        EXPECT_TRUE(drawn.HasText(RoomManager::LeagueName()[static_cast<size_t>(c.league - 1)]));
        const auto pictures = drawn::Frame::Now();
        for (const char* side : {"LeagueIcon1", "LeagueIcon2"}) {
            engine::GameObject* badge = room->gameObject()->transform()->Find(side)->gameObject();
            EXPECT_EQ(pictures.Pictures(badge), std::vector<std::string>{"icon.badge." + std::to_string(c.league - 1)}) << side;
        }
        bool left = false;
        facade->LeaveRoom([&] { left = true; });
        ASSERT_TRUE(RunUntil([&] { return left; }));
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kEndLessChose));
        StepFrames(2);
    }
    // The override applies to the whole process, so it is lifted before the folder it points to is
    // deleted.
    VASKPlugins::SetDataFolderForTests("");
    fs::remove_all(folder);
}

// --- Cards ---

class MatchCards : public testsupport::EngineTest {};

TEST_F(MatchCards, AnInMatchCardShowsProgressAndTellsOfSkillSkinsAndSuperWingsOnce) {
    auto* host = engine::GameObject::Create("Canvas");
    PVPPlayerInGame* card = PVPPlayerInGame::Build(*host, "Seat1", 3);
    // The three callbacks write into one list, so the checks cover their order as well as their
    // number.
    std::vector<std::string> hooks;
    card->OpponentPVPSkinStartEvent = [&](int seat, int ship) { hooks.push_back("start:" + std::to_string(seat) + ":" + std::to_string(ship)); };
    card->OpponentPVPSkinEndEvent = [&](int ship) { hooks.push_back("end:" + std::to_string(ship)); };
    card->OpponentPVPSuperWingStartEvent = [&](int seat) { hooks.push_back("wing:" + std::to_string(seat)); };

    PvPPlayerData d = Record("ABCDEFGHIJKL");
    d.wave = 5;
    d.waveTime = 12;
    d.life = 2;
    d.ownedShip = 3;
    d.shipSkill = 3;
    card->SetData(&d, true, 1);
    EXPECT_EQ(card->wave->text(), "W: 05");
    EXPECT_EQ(card->waveTime->text(), "T: 12");
    // The twelve letters are cut to ten on the in-match card; the waiting-room card shows such a
    // name in full.
    EXPECT_EQ(card->nickname->text(), "ABCDEFGHIJ");
    // Life icons count from 0: with two lives the one at index 1 is lit and the one at index 2 is
    // not.
    EXPECT_TRUE(card->lifes[1]->activeSelf());
    EXPECT_FALSE(card->lifes[2]->activeSelf());
    EXPECT_EQ(card->shipIcon, 11);
    // Taking up the skill skin first ends any earlier effect of that ship and then starts the new
    // one, with the seat and the ship number.
    EXPECT_EQ(hooks, (std::vector<std::string>{"end:3", "start:1:3"}));

    hooks.clear();
    d.shipSkill = 1;
    card->SetData(&d, true, 1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"end:3"})) << "leaving the skill skin ends it once";

    hooks.clear();
    // The skill number is the same that started the effect on ship 3. That nothing happens here
    // shows the ship is looked at too.
    d.ownedShip = 1;
    d.shipSkill = 3;
    card->SetData(&d, true, 1);
    EXPECT_TRUE(hooks.empty()) << "ship 1 never flies a skill";

    // The flag is sent on, on, off, on. A repeated "on" reports nothing, and going off makes the
    // card ready for the next one, so two reports come out of four updates.
    d.isSuperWingPVP = true;
    card->SetData(&d, true, 1);
    card->SetData(&d, true, 1);
    d.isSuperWingPVP = false;
    card->SetData(&d, true, 1);
    d.isSuperWingPVP = true;
    card->SetData(&d, true, 1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"wing:1", "wing:1"})) << "once per super mode";

    // No record at all means the player has dropped out, and the card says so instead of keeping
    // the old name.
    card->SetData(nullptr, true, 1);
    EXPECT_EQ(card->nickname->text(), Loc("txt_disconnected"));
}

TEST_F(MatchCards, AWaitingRoomCardShowsTheLeagueFrameMedalAndStarsOfItsPoints) {
    auto* host = engine::GameObject::Create("Canvas");
    PvPPlayerProfile* card = PvPPlayerProfile::Build(*host, "Seat0");
    EXPECT_EQ(card->nickname->text(), "...");
    struct Case {
        int points, frame;
        std::array<int, 3> stars;
    };
    // Points from 0 to 200 stay in frame 0 and turn the star entries from 1 to 0, beginning at the
    // left. 500 points reach frame 1, where the row starts over with a single 0.
    for (const Case& c : {Case{0, 0, {1, 1, 1}}, Case{50, 0, {0, 1, 1}}, Case{200, 0, {0, 0, 0}}, Case{500, 1, {0, 1, 1}}}) {
        SCOPED_TRACE(c.points);
        PvPPlayerData d = Record("ABCDEFGHIJKL", 12345);
        d.pvpPoint = c.points;
        card->SetData(d);
        EXPECT_EQ(card->rankLayout, c.frame);
        EXPECT_EQ(card->medal, c.frame);
        EXPECT_EQ(card->stars, c.stars);
        EXPECT_EQ(card->nickname->text(), "ABCDEFGHIJKL") << "the waiting room shows the whole name";
        EXPECT_EQ(card->cp->text(), "12,345");
    }
}

// --- Quick chat and the end dialog, through the PvP round ---

class MatchRound : public testsupport::EngineTest {
protected:
    // Round and chat are built by hand, with no scene, server or room, so tests feed in player
    // records directly. The multiplayer switch is set before the first frame, so the round already
    // has it when it starts running.
    void SetUp() override {
        EngineTest::SetUp();
        Localization::LocalizationManager::Instance();
        PvPPlayerEventHandler::Instance()->publish = nullptr;
        round = engine::GameObject::Create("GameManager")->AddComponent<PvPGameManager>();
        round->multiPlayer = true;
        auto* canvas = engine::GameObject::Create("Canvas");
        chat = InGameChatManager::Build(*canvas);
        StepFrames(1);
    }
    PvPGameManager* round = nullptr;
    InGameChatManager* chat = nullptr;
};

TEST_F(MatchRound, QuickChatCodesReachTheRecordForTwoSecondsAndOnlyEmotionsCoolDown) {
    ASSERT_TRUE(testsupport::Click(chat->controlButton.get()));
    // Texts and emotions share one field for their code: the first text is sent as 6, the third
    // emotion as 3.
    ASSERT_TRUE(testsupport::Click(chat->moodMsgButtons[0].get()));
    EXPECT_EQ(PvPGameManager::playerData.chatCode, 6);
    EXPECT_TRUE(chat->controlButton->interactable()) << "a short text starts no cool-down";
    // The step is just over the two seconds a code stays in the record. Once it is back at -1, the
    // opponent no longer receives it.
    StepSeconds(2.1f);
    EXPECT_EQ(PvPGameManager::playerData.chatCode, -1) << "cleared after two seconds";

    ASSERT_TRUE(testsupport::Click(chat->controlButton.get()));
    ASSERT_TRUE(testsupport::Click(chat->emotionButtons[2].get()));
    EXPECT_EQ(PvPGameManager::playerData.chatCode, 3);
    EXPECT_FALSE(chat->controlButton->interactable());
    // Unlike a text, an emotion locks the chat button; a little over six seconds later it must be
    // usable again.
    StepSeconds(6.1f);
    EXPECT_TRUE(chat->controlButton->interactable());

    // With the switch off the opponent's emotion stays hidden but an agreement shows.
    InGameChatManager::SetChatSetting(false);
    engine::Prefs::SetInt(stored_keys::SHOW_CHAT, 1);
    chat->ShowOptShortChat(2);
    EXPECT_FALSE(chat->optChatMood->Visible());
    chat->ShowOptShortChat(InGameChatManager::kReplayAccepted);
    EXPECT_TRUE(chat->optChatMood->Visible());
    EXPECT_EQ(chat->optChatMood->message->text(), Loc("txt_replay_accept"));
    engine::Prefs::SetInt(stored_keys::SHOW_CHAT, 0);
    // The -1 would take the bubble away if it got through. That the earlier message is still
    // showing proves the call was stopped before it.
    chat->ShowOptShortChat(-1);
    EXPECT_TRUE(chat->optChatMood->Visible()) << "with ShowChat off no opponent code reaches the bubble";
}

TEST_F(MatchRound, EveryChatButtonHasAPlaceOfItsOwnAndSaysWhatItDoes) {
    // The panel is opened first, so that the buttons inside it are laid out and have real
    // positions to compare.
    chat->controlPanel->SetActive(true);
    StepFrames(2);
    std::vector<engine::Button*> buttons = {chat->controlButton.get(), chat->replayAfterMatchButton.get(),
                                            chat->goChatAfterMatchButton.get()};
    for (const auto& b : chat->emotionButtons) buttons.push_back(b.get());
    for (const auto& b : chat->moodMsgButtons) buttons.push_back(b.get());
    struct Box {
        float left, bottom, right, top;
    };
    std::vector<Box> boxes;
    for (engine::Button* b : buttons) {
        engine::Vector3 c[4];
        // The corners run from the bottom left round by the top, so indexes 0 and 2 are opposite
        // ones and describe the whole box.
        engine::RectTransform::Of(b->gameObject())->GetWorldCorners(c);
        boxes.push_back({c[0].x, c[0].y, c[2].x, c[2].y});
        const auto texts = b->gameObject()->GetComponentsInChildren<engine::Text>();
        // Any text below the button counts, as long as one of them is not empty.
        const bool captioned = std::any_of(texts.begin(), texts.end(), [](const engine::Text* t) { return !t->text().empty(); });
        EXPECT_TRUE(captioned) << b->gameObject()->name() << " has no caption";
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A box without width could slip past the overlap check below, so it is ruled out here.
        EXPECT_GT(boxes[i].right - boxes[i].left, 0.0f) << buttons[i]->gameObject()->name();
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            // Two boxes are apart when they are separated along at least one axis. Touching edges
            // are allowed: 0 to 10 and 10 to 20 do not overlap.
            const bool apart = boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left ||
                               boxes[i].top <= boxes[j].bottom || boxes[j].top <= boxes[i].bottom;
            EXPECT_TRUE(apart) << buttons[i]->gameObject()->name() << " overlaps " << buttons[j]->gameObject()->name();
        }
    }
}

TEST_F(MatchRound, AReplayTheOpponentAskedForFirstIsAcceptedByOnePress) {
    PvPPlayerData opponent = Record("OPP");
    opponent.replayAfterMath = true;
    opponent.localPosIndex = 1;
    PvPPlayerData me = Record("ME");
    me.isLocalPlayer = true;
    // The same records are delivered twice, as happens when a player publishes again. The repeat
    // must neither withdraw the request nor answer it.
    round->OnSomePlayerDataChangeEvent({me, opponent}, DataIn::Game, {});
    round->OnSomePlayerDataChangeEvent({me, opponent}, DataIn::Game, {});
    EXPECT_TRUE(chat->isOptRegisterReplay);
    EXPECT_TRUE(chat->replayAfterMatchButton->interactable());
    EXPECT_FALSE(chat->goChatAfterMatchButton->interactable()) << "one kind of agreement locks the other";
    EXPECT_EQ(chat->replayAfterMatchStatus->text(), Loc("txt_accept"));
    ASSERT_TRUE(testsupport::Click(chat->replayAfterMatchButton.get()));
    // The single press does two things: it marks the own record as wanting the replay and sends
    // the acceptance code. With both sides agreed, the button locks.
    EXPECT_TRUE(PvPGameManager::playerData.replayAfterMath);
    EXPECT_EQ(PvPGameManager::playerData.chatCode, InGameChatManager::kReplayAccepted);
    EXPECT_FALSE(chat->replayAfterMatchButton->interactable());
    EXPECT_TRUE(chat->IsReplayAfterMatch());
}

TEST_F(MatchRound, AfterATwoPlayerResultAChatBothAskedForLeavesWithTheOpponentsChatIdAndTheRecordCarriesThePoints) {
    PvPGameFlowHandler::Instance()->PVPController()->InitData(PvPGameConfig::CreateGameConfig(2, 100, BetType::Gold, "", PVPType::PvP1vs1, 3));
    RoomManager::winPointEnd = 21;
    RoomManager::losePointEnd = 9;
    // Both values are kept as positive numbers; the history turns the lost one into -9.
    EXPECT_EQ(PvPGameManager::UserPvPHistory(true).change, 21);
    EXPECT_EQ(PvPGameManager::UserPvPHistory(false).change, -9);

    // An id from some earlier chat is put in place, so the call has something to remove when no
    // agreement exists.
    engine::Prefs::SetString(stored_keys::OPT_ID, "stale");
    round->CheckAutoNextAction();
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::OPT_ID, "x"), "") << "no agreement: nothing follows";

    PvPPlayerData opponent = Record("OPP");
    opponent.chatAfterMacth = true;
    opponent.chatSenderID = "chat-of-opp";
    opponent.localPosIndex = 1;
    // The local seat is left without a record. The opponent must still be recognised by its own
    // seat index and its request taken up.
    round->OnSomePlayerDataChangeEvent({std::nullopt, opponent}, DataIn::Game, {});
    ASSERT_TRUE(testsupport::Click(chat->goChatAfterMatchButton.get()));
    EXPECT_TRUE(PvPGameManager::playerData.chatAfterMacth);
    ASSERT_TRUE(chat->IsGoChatAfterMatch());
    round->CheckAutoNextAction();
    EXPECT_FALSE(chat->controlButton->gameObject()->activeSelf());
    // 3.5 seconds is still inside the four-second wait, and the further 4 go well beyond it. Only
    // then may the game have moved on to the chat with the opponent's id.
    StepSeconds(3.5f);
    EXPECT_FALSE(ItemManager::fromChat) << "the chat path waits four seconds";
    StepSeconds(4.0f);
    EXPECT_TRUE(ItemManager::fromChat);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::OPT_ID, ""), "chat-of-opp");
}

TEST_F(MatchRound, TheEndDialogCountsWinStreaksPointsAndUsesADoubleReward) {
    PvPGameFlowHandler::Instance()->PVPController()->InitData(PvPGameConfig::CreateGameConfig(2, 1000, BetType::Gold, "", PVPType::PvP1vs1, 3));
    auto* canvas = engine::GameObject::Create("Results");
    // The daily quest is set to number 23, the one whose progress the cases measure, so the
    // outcome does not depend on which quest is drawn.
    DailyQuestManager::QuestId(static_cast<int>(TypeDailyQuest::PVP)) = 23;
    RoomManager::winPointEnd = 0;
    RoomManager::losePointEnd = 7;
    struct Case {
        const char* name;
        bool win;
        int x2Left;
        int questSteps;  // what the PvP-win quest advances by
        const char* bonus;
        bool x2Shown;
        int streakStep;
    };
    // A plain win adds one to the streak and nothing to the quest. The win with a double reward
    // advances the quest by two and leaves the streak as it is. A loss shows its points as "-7".
    const Case cases[] = {
        {"first win", true, 0, 0, "+0", false, 1},
        {"second win, with a double reward", true, 1, 2, "+0", true, 0},
        {"third win", true, 0, 0, "+0", false, 1},
        {"a loss", false, 0, 0, "-7", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setter adds to what is held, so the difference is passed to arrive at exactly the
        // case's number.
        ItemManager::SetPVPMatchX2(c.x2Left - ItemManager::GetPVPMatchX2());
        // Streak and quest progress carry on from case to case, so both are noted before the
        // dialog opens and compared as differences.
        const int streak = ItemManager::pvpWinConsecutive;
        const int quest = DailyQuestManager::Progress(TypeDailyQuest::PVP, 23);
        MultiDialogWinLose* dialog = MultiDialogWinLose::Build(*canvas, c.win);
        dialog->gameObject()->SetActive(true);
        StepFrames(1);
        EXPECT_EQ(dialog->bonusPoint->text(), c.bonus);
        EXPECT_EQ(dialog->x2Reward->activeSelf(), c.x2Shown);
        EXPECT_EQ(ItemManager::GetPVPMatchX2(), 0) << "a double reward left is used up";
        EXPECT_EQ(DailyQuestManager::Progress(TypeDailyQuest::PVP, 23) - quest, c.questSteps);
        // A loss sets the streak to 0 whatever it was before, so this one expectation is absolute.
        EXPECT_EQ(ItemManager::pvpWinConsecutive, c.win ? streak + c.streakStep : 0);
        // Removed at once and not at the end of the frame, so that the next case's dialog does not
        // share the canvas with this one.
        engine::DestroyImmediate(dialog->gameObject());
    }
    EXPECT_EQ(RoomManager::winPointEnd, 0);
}

// The payout stands beside the picture of the currency the match was played for, and a double
// reward colours it yellow.
TEST_F(MatchRound, TheEndDialogsPayoutShowsItsCurrencysPicture) {
    // Not mentioned again below, but it has to stay in scope for as long as the test draws.
    const drawn::GameLooks looks;
    auto* canvas = engine::GameObject::Create("Results");
    struct Case {
        const char* what;
        BetType bet;
        int x2Left;
        const char* picture;
        bool yellow;
    };
    const Case cases[] = {{"a gold match", BetType::Gold, 0, "IconGold", false},
                          {"a crystal match", BetType::Crystal, 0, "IconCrystal", false},
                          {"a gold match with a double reward", BetType::Gold, 1, "IconGold", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PvPGameFlowHandler::Instance()->PVPController()->InitData(PvPGameConfig::CreateGameConfig(2, 1000, c.bet, "", PVPType::PvP1vs1, 3));
        ItemManager::SetPVPMatchX2(c.x2Left - ItemManager::GetPVPMatchX2());
        MultiDialogWinLose* dialog = MultiDialogWinLose::Build(*canvas, true);
        dialog->gameObject()->SetActive(true);
        StepFrames(2);
        // The frame is taken after two steps, when the dialog has been laid out and drawn;
        // pictures and texts are then read from this one snapshot.
        const auto frame = drawn::Frame::Now();
        engine::GameObject* payout = dialog->layoutAward.get();
        ASSERT_TRUE(payout->activeInHierarchy());
        EXPECT_EQ(frame.Pictures(payout), std::vector<std::string>{c.picture});
        EXPECT_TRUE(frame.DrawsItsPicture(payout->transform()->Find("AwardIcon")->gameObject()));
        EXPECT_FALSE(frame.Texts(dialog->award->gameObject()).empty()) << "the amount is drawn";
        const engine::Color shown = dialog->award->color();
        // Yellow is tested as strong red and green with little blue. White has as much blue as the
        // others and so does not pass.
        EXPECT_EQ(shown.b < 0.5f && shown.r > 0.9f && shown.g > 0.9f, c.yellow) << "yellow only for a double reward";
        engine::DestroyImmediate(dialog->gameObject());
    }
}

// The result's share button hands the share sheet the game's page.
TEST_F(MatchRound, TheEndDialogsShareButtonSharesTheGamesPage) {
    PvPGameFlowHandler::Instance()->PVPController()->InitData(PvPGameConfig::CreateGameConfig(2, 1000, BetType::Gold, "", PVPType::PvP1vs1, 3));
    auto* canvas = engine::GameObject::Create("Results");
    MultiDialogWinLose* dialog = MultiDialogWinLose::Build(*canvas, true);
    dialog->gameObject()->SetActive(true);
    StepFrames(1);
    // Earlier tests may have left sheets in the list, so the press is checked by the count rising
    // by one.
    const size_t before = Share::sheets().size();
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(dialog->gameObject(), "NormalGroup/BtnShare")));
    StepFrames(2);
    ASSERT_EQ(Share::sheets().size(), before + 1);
    EXPECT_EQ(Share::sheets().back().body, boards::kGamePageUrl);
}

// Each result dialog reads as one card: the outcome, the wave, the time, the payout, the points
// won or lost and the new total each under its word, the rematch and share buttons, and the
// close button in the card's corner, every part inside the card and the screen.
TEST_F(MatchRound, TheEndDialogsDrawTheirResultUnderItsWordsAndACloseInTheirCard) {
    const drawn::GameLooks looks;
    PvPGameFlowHandler::Instance()->PVPController()->InitData(PvPGameConfig::CreateGameConfig(2, 1000, BetType::Gold, "", PVPType::PvP1vs1, 3));
    auto* canvas = engine::GameObject::Create("Results");
    RoomManager::winPointEnd = 12;
    RoomManager::losePointEnd = 7;
    // The dialog shows the stored total as it stands, written as 1,234. It does not add the 12
    // points itself, because settling them is the round's work.
    DecodeData::Set(GAMESTATE::PVP_POINT, 1234);
    const auto word = [](const char* key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); };
    struct Case {
        bool win;
        const char* title;
        const char* points;
    };
    for (const Case c : {Case{true, "txt_win", "+12"}, Case{false, "txt_lose", "-7"}}) {
        SCOPED_TRACE(c.title);
        MultiDialogWinLose* dialog = MultiDialogWinLose::Build(*canvas, c.win);
        dialog->gameObject()->SetActive(true);
        StepFrames(2);
        const auto frame = drawn::Frame::Now();
        engine::GameObject* root = dialog->gameObject();
        const auto texts = frame.Texts(root);
        for (const std::string& shown : {word(c.title), std::string("Wave"), word("txt_result_time"), word("title_reward"), std::string(c.points),
                                         word("pvp_title_point"), std::string("1,234"), word("pvp_title_point_2"), word("txt_replay_registerd")}) {
            // The texts are searched as a set, so their order on the card does not matter.
            EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << "\"" << shown << "\" is drawn";
        }
        // The numbers sit under their words.
        const auto below = [&](engine::GameObject* figure) {
            const auto [top, bottom] = frame.Span(figure->transform()->Find("Caption")->gameObject());
            const auto number = frame.Span(figure);
            return number.second >= bottom - 0.5f && top >= number.first - 0.5f;
        };
        for (engine::GameObject* figure : {dialog->wave->gameObject(), dialog->gold->gameObject(), dialog->bonusPoint->gameObject(),
                                           dialog->totalPoint->gameObject()}) {
            EXPECT_TRUE(below(figure)) << figure->name();
        }
        // The way out: the close button is drawn inside the card, and leads away.
        engine::GameObject* close = dialog->closeBtn->gameObject();
        EXPECT_TRUE(frame.ShowsPicture("icon.close", close) || frame.DrawsItsPicture(close)) << "the close button is drawn";
        // Heights grow downwards here: a part is inside the card when its top is not smaller and
        // its bottom not larger than the card's. Half a unit of leeway absorbs rounding.
        const auto [cardTop, cardBottom] = frame.Span(root->transform()->Find("Panel")->gameObject());
        for (engine::GameObject* part : {close, root->transform()->Find("NormalGroup/BtnReplay")->gameObject(),
                                         root->transform()->Find("NormalGroup/BtnShare")->gameObject()}) {
            const auto [top, bottom] = frame.Span(part);
            EXPECT_GE(top, cardTop - 0.5f) << part->name();
            EXPECT_LE(bottom, cardBottom + 0.5f) << part->name();
        }
        engine::DestroyImmediate(dialog->gameObject());
    }
}

}  // namespace
