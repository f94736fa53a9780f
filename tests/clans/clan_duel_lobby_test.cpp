// The clan duel lobby against the real in-process server, with the opponent scripted over the
// same chat protocol and room protocol as the game: the fight button's way in, presence and the
// member row, the handshake (invitation, acceptance, refusals) over private messages, the duel
// room that only the invited member may enter, the back key while a duel is being agreed, and a
// duel played to its end in the duel's match scene, whose result both sides report.
#include <gtest/gtest.h>

#include <chrono>

#include "ClanTestSupport.h"
#include "DuelTestSupport.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/identity/BackendIdentity.h"
#include "clans/duels/ClanDuel.h"
#include "clans/duels/ClanPvPChat.h"
#include "clans/duels/DuelLobbyRows.h"
#include "clans/duels/UiPrivateMessage.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "profile/DecodeData.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "clans/duels/ClanPvPManager.h"
#include "engine/ui/Button.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/InGameChatManager.h"
#include "pvp/MultiDialogWinLose.h"
#include "pvp/PvPGameManager.h"
#include "server/clans/ClanPvP.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/PvPPlayerEventHandler.h"
#include "support/StoreQuery.h"
#include "scenes/GameRegistry.h"
#include "support/ChatBot.h"
#include "support/PvPBot.h"
#include "support/UiDriver.h"
#include "DrawnFrame.h"
#include "engine/render/FrameDrawer.h"
#include "framework/art/LookTable.h"
#include "framework/screenkit/ScreenKit.h"
#include "support/DrawnFrame.h"
#include "engine/ui/ScrollRect.h"
#include "../server/ClanPeer.h"

namespace {

using namespace Clan;
using clantest::Exec;
using State = clan_duel::ChatUserState;
using testsupport::ChatBot;
using testsupport::PvPBot;

const std::string kKai = R"({"name":"Kai","id":"PLAYERAAAA","idClan":6})";
const std::string kBo = R"({"name":"Bo","id":"BOBBBBBBBB","idClan":7})";
const std::string kCy = R"({"name":"Cy","id":"CYCCCCCCCC","idClan":7})";
const std::string kInvite = R"({"type":0,"idRoom":""})";
const std::string kAccept = R"({"type":1,"idRoom":""})";
const std::string kRefuse = R"({"type":2,"idRoom":""})";

// Kai (the game) leads clan 6 "Moons"; Bo leads clan 7 "Suns" with Cy. The two clans are in a
// match Kai accepted, and Kai enters the lobby through the fight button's reads.
class ClanDuelLobbyTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        StepFrames(1);
        boRooms = std::make_unique<PvPBot>(*server, "BOBBBBBBBB");
        cyRooms = std::make_unique<PvPBot>(*server, "CYCCCCCCCC");
        ASSERT_TRUE(RunUntil([&] { return boRooms->Ready() && cyRooms->Ready(); }));
        Exec(server->store(),
             "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
             " clan_point, clan_gold, max_size) VALUES (6, 'Moons', 0, 0, 0, 0, 0, '', 0, 0, 100, 0, 20),"
             " (7, 'Suns', 0, 0, 0, 0, 0, '', 0, 0, 100, 0, 20);"
             "INSERT INTO clan_members VALUES ('PLAYERAAAA', 6, 'Kai', 0, 0, 0, 0, 0, 0),"
             " ('BOBBBBBBBB', 7, 'Bo', 0, 0, 0, 0, 0, 0), ('CYCCCCCCCC', 7, 'Cy', 1, 0, 0, 0, 0, 0);");
        // Bo challenges Kai's clan over the clan endpoint with his own session.
        servertest::ClanPeer boClan(server->url(), "BOBBBBBBBX");
        boClan.id = boRooms->playerId();
        boClan.token = boRooms->token();
        clantest::StartDuelMatch(boClan, [this] { Settle(); });
        ASSERT_TRUE(GAMESTATE::clanPvPMatch);
        matchId = GAMESTATE::clanPvPMatch->matchId.value_or("");
        GoldInapp::gold = 50000;

        // The fight button: turns read, the opponents' identities, then the lobby.
        clan_duel::InitClanPvP();
        ASSERT_TRUE(RunUntil([&] { return ClanPvPChat::Existing() != nullptr; }));
        lobby = ClanPvPChat::Existing();
        EXPECT_EQ(GAMESTATE::turnPlayClanPvP, 3);
        EXPECT_EQ(GAMESTATE::listOpClanPvP, (std::vector<std::string>{kBo, kCy}));
        ASSERT_TRUE(RunUntil([&] { return lobby->userState == State::Online; }));

        bo = std::make_unique<ChatBot>(*server, testsupport::Registered{boRooms->playerId(), boRooms->token()}, kBo, "1.0");
        ASSERT_TRUE(RunUntil([&] { return bo->Connected(); }));
        bo->client().AddFriends({kKai});
        bo->client().SetOnlineStatus(static_cast<int>(State::Online));
        ASSERT_TRUE(RunUntil([&] { return Row(kBo) != nullptr; })) << "Bo's state reaches the lobby's member list";
    }
    void TearDown() override {
        bo.reset();
        cy.reset();
        boRooms.reset();
        cyRooms.reset();
        ClanGameTest::TearDown();
    }
    PvPClanUser* Row(const std::string& identity) {
        ClanPvPChat* l = ClanPvPChat::Existing();
        const auto who = clan_duel::ParseUser(identity);
        return l && l->handlerListUserClan && who ? l->handlerListUserClan->RowOf(*who) : nullptr;
    }
    bool Got(ChatBot& bot, const std::string& payload, size_t count = 1) {
        size_t n = 0;
        for (const auto& p : bot.privates)
            if (p.sender == kKai && p.payload == payload) ++n;
        return n >= count;
    }
    // Kai challenges Bo, Bo accepts and joins the room, publishes his record and loads the match
    // with Kai; on return the duel's match has started in its own scene.
    void PlayIntoTheDuel() {
        DecodeData::Set(GAMESTATE::GOLD, 50000);
        GoldInapp::gold = 50000;
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(Row(kBo)->btnChallen, "")));
        ASSERT_TRUE(RunUntil([&] { return Got(*bo, kInvite); }));
        PvPPhotonEventHandler* rooms = PvPPhotonEventHandler::Instance();
        ASSERT_TRUE(RunUntil([&] {
            StepSeconds(0.1f);
            return rooms->client().InRoom();
        }));
        bo->client().SendPrivateMessage(kKai, kAccept);
        ASSERT_TRUE(RunUntil([&] { return lobby->userState == State::Playing; }));
        boRooms->client().JoinRoom("BOBBBBBBBB");
        ASSERT_TRUE(RunUntil([&] { return boRooms->client().InRoom(); }));
        boRecord.id = boRooms->playerId();
        boRecord.name = "Bo";
        boRecord.cp = 500;
        BoSends(PvPSyncDataCode::RoomDataChange, PvPPlayerData::CreateData(boRecord));
        // The room fills, counts down, and the duel's match loads through its loading scene.
        ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<PvPGameManager>() != nullptr; }, 30.0));
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, scene_names::kClanMultiPlayerGame);
        EXPECT_EQ(GoldInapp::gold, 40000) << "three turns left: the duel is for 10,000 gold";
        BoSends(PvPSyncDataCode::LoadGamePlayCompleted, 1);
        ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<PvPGameManager>()->isGameStarted; }, 30.0));
    }
    void BoSends(PvPSyncDataCode code, PropValue data = {}) {
        PvPPlayerEventHandler::ApplyCode(boTable, static_cast<int>(code), std::move(data));
        boRooms->client().SetPlayerProperties(boTable);
    }
    // Bo is shot down: the game, alone and ahead, wins, and its win panel opens.
    UiEndGameClanPvP* BoDiesAndKaiWins() {
        boRecord.isDefeat = true;
        BoSends(PvPSyncDataCode::GameDataChange, PvPPlayerData::CreateData(boRecord));
        BoSends(PvPSyncDataCode::Death, PvPPlayerData::CreateData(boRecord));
        UiEndGameClanPvP* shown = nullptr;
        RunUntil([&] {
            StepSeconds(0.1f);
            for (UiEndGameClanPvP* panel : engine::FindObjectsOfType<UiEndGameClanPvP>())
                if (panel->gameObject()->activeInHierarchy()) shown = panel;
            return shown != nullptr;
        }, 30.0);
        return shown;
    }
    // Bo's own report of the duel, from his install's session.
    int BoReports(bool win) {
        servertest::ClanPeer boClan(server->url(), "BOBBBBBBBX");
        boClan.id = boRooms->playerId();
        boClan.token = boRooms->token();
        Clan::StoreClanPvPHistoryRequest report;
        Clan::ClanPvPHistory data;
        data.matchId = matchId;
        data.clanId = 7;
        data.opClanId = 6;
        data.userId = boRooms->playerId();
        data.opUserId = "PLAYERAAAA";
        data.name = "Bo";
        data.opName = "Kai";
        data.win = win;
        report.data = data;
        return boClan.Send<Clan::StoreClanPvPHistoryResponse>(report).status;
    }
    int64_t Query(const std::string& sql) { return testsupport::QueryInt(server->store(), sql); }
    static size_t MultiDialogWinLoseCount() { return engine::FindObjectsOfType<MultiDialogWinLose>(true).size(); }

    std::string matchId;
    ClanPvPChat* lobby = nullptr;
    PvPPlayerData boRecord;
    PropTable boTable = PvPPlayerEventHandler::FreshCache();
    std::unique_ptr<PvPBot> boRooms, cyRooms;
    std::unique_ptr<ChatBot> bo, cy;
};

TEST_F(ClanDuelLobbyTest, AnInvitationAcceptedPutsBothInTheOneRoomThatRefusesAThirdPlayer) {
    PvPClanUser* row = Row(kBo);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->statusUser, static_cast<int>(State::Online));
    EXPECT_TRUE(row->btnChallen->activeSelf()) << "3 turns and 50,000 gold: Kai may duel";
    EXPECT_EQ(bo->LastStatusOf(kKai), static_cast<int>(State::Online)) << "the lobby publishes its state";

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(row->btnChallen, "")));
    EXPECT_EQ(lobby->userState, State::SendRequest);
    EXPECT_TRUE(lobby->privateMessage->WaitingEnemyAccept->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Got(*bo, kInvite); })) << "the invitation reaches Bo from Kai's identity";
    ASSERT_TRUE(RunUntil([&] { return bo->LastStatusOf(kKai) == static_cast<int>(State::SendRequest); }));

    // The room is made under Bo's user id, about three seconds after the challenge.
    PvPPhotonEventHandler* rooms = PvPPhotonEventHandler::Instance();
    ASSERT_TRUE(RunUntil([&] {
        StepSeconds(0.1f);
        return rooms->client().InRoom();
    }));
    EXPECT_EQ(rooms->client().roomName(), "BOBBBBBBBB");
    // Nobody but Bo gets in.
    cyRooms->client().JoinRoom("BOBBBBBBBB");
    ASSERT_TRUE(RunUntil([&] { return !cyRooms->notices.empty() && cyRooms->notices.back().rfind("joinFailed", 0) == 0; }));
    EXPECT_FALSE(cyRooms->client().InRoom());

    // Bo accepts (twice, as the invited side does) and joins the room named after himself.
    bo->client().SendPrivateMessage(kKai, kAccept);
    ASSERT_TRUE(RunUntil([&] { return lobby->userState == State::Playing; }));
    EXPECT_FALSE(lobby->privateMessage->WaitingEnemyAccept->activeSelf());
    EXPECT_EQ(GAMESTATE::dataEndClanPvP.opUserId.value_or(""), "BOBBBBBBBB");
    EXPECT_EQ(GAMESTATE::dataEndClanPvP.opName.value_or(""), "Bo");
    bo->client().SendPrivateMessage(kKai, kAccept);
    boRooms->client().JoinRoom("BOBBBBBBBB");
    ASSERT_TRUE(RunUntil([&] { return boRooms->client().InRoom(); }));
    ASSERT_TRUE(RunUntil([&] { return rooms->client().players().size() == 2; }));
    EXPECT_EQ(lobby->userState, State::Playing);
    // The back key stays put while the duel is agreed.
    lobby->ActionBack();
    StepFrames(2);
    EXPECT_EQ(ClanPvPChat::Existing(), lobby);
}

TEST_F(ClanDuelLobbyTest, RefusalsFromThePartnerFreeBothSidesAndOnlyThePartnerCanEndTheHandshake) {
    cy = std::make_unique<ChatBot>(*server, testsupport::Registered{cyRooms->playerId(), cyRooms->token()}, kCy, "1.0");
    ASSERT_TRUE(RunUntil([&] { return cy->Connected(); }));

    // Kai challenges Bo; Cy's refusal is not Bo's and changes nothing; Bo's frees Kai.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(Row(kBo)->btnChallen, "")));
    ASSERT_TRUE(RunUntil([&] { return Got(*bo, kInvite); }));
    cy->client().SendPrivateMessage(kKai, kRefuse);
    testsupport::PumpChatUntil([] { return false; }, 300);
    StepFrames(3);
    EXPECT_EQ(lobby->userState, State::SendRequest);
    bo->client().SendPrivateMessage(kKai, kRefuse);
    ASSERT_TRUE(RunUntil([&] { return lobby->userState == State::Online; }));
    EXPECT_FALSE(lobby->privateMessage->WaitingEnemyAccept->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return Got(*bo, kRefuse); })) << "the challenger's cancel answers once";

    // Bo invites Kai; Kai rejects: Bo gets the refusal and Kai is free again.
    bo->client().SendPrivateMessage(kKai, kInvite);
    ASSERT_TRUE(RunUntil([&] { return lobby->userState == State::WaitRespone; }));
    ASSERT_TRUE(lobby->privateMessage->WaitingToAccept->activeSelf());
    EXPECT_EQ(lobby->privateMessage->name->text(), "Bo");
    // A second invitation while deciding is dropped.
    cy->client().SendPrivateMessage(kKai, kInvite);
    StepFrames(5);
    EXPECT_EQ(lobby->userTarget->id, "BOBBBBBBBB");
    lobby->ActionBack();
    StepFrames(2);
    EXPECT_EQ(ClanPvPChat::Existing(), lobby) << "the back key waits while Kai decides";
    const size_t refusals = std::count_if(bo->privates.begin(), bo->privates.end(), [](const auto& p) { return p.payload == kRefuse; });
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(lobby->privateMessage->WaitingToAccept, "BtnReject")));
    EXPECT_EQ(lobby->userState, State::Online);
    EXPECT_FALSE(lobby->privateMessage->WaitingToAccept->activeSelf());
    ASSERT_TRUE(RunUntil([&] {
        return static_cast<size_t>(std::count_if(bo->privates.begin(), bo->privates.end(), [](const auto& p) { return p.payload == kRefuse; })) >
               refusals;
    }));

    // Out of turns, Kai is shown as such, drops invitations and has no challenge buttons.
    GAMESTATE::turnPlayClanPvP = 0;
    lobby->SetUserStatus(State::Online);
    EXPECT_EQ(lobby->userState, State::Out_Of_Turn);
    ASSERT_TRUE(RunUntil([&] { return bo->LastStatusOf(kKai) == static_cast<int>(State::Out_Of_Turn); }));
    bo->client().SendPrivateMessage(kKai, kInvite);
    StepFrames(5);
    EXPECT_EQ(lobby->userState, State::Out_Of_Turn);
    lobby->handlerListUserClan->RefreshChallenge();
    EXPECT_FALSE(Row(kBo)->btnChallen->activeSelf());

    // The back key from a free state goes to the clan home.
    lobby->ActionBack();
    ASSERT_TRUE(RunUntil([&] { return ClanPvPChat::Existing() == nullptr; }));
}

// Each member's state shows as a light drawn in the state's colour beside its words: green and
// "Online" for a member who may be challenged, red for one out of turns.
TEST_F(ClanDuelLobbyTest, EachMembersStateShowsAsALightInTheStatesColour) {
    art::InstallLooks();  // the game's pictures, as its window draws them
    engine::FrameDrawer::SetStarfield(false);
    engine::FrameDrawer::SetSceneFade(false);
    struct Case {
        State state;
        engine::Color light;
        const char* words;
    };
    const Case cases[] = {{State::Online, engine::Color::green(), "clan_txt87"},
                          {State::Out_Of_Turn, engine::Color::red(), "clan_txt88"},
                          {State::Online, engine::Color::green(), "clan_txt87"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        bo->client().SetOnlineStatus(static_cast<int>(c.state));
        ASSERT_TRUE(RunUntil([&] { return Row(kBo) && Row(kBo)->statusUser == static_cast<int>(c.state); }));
        StepFrames(2);
        const auto frame = testsupport::DrawnFrame::Now();
        const auto light = frame.ShapesOf(Row(kBo)->status);
        ASSERT_FALSE(light.empty()) << "the light is drawn";
        for (const auto& shape : light) {
            EXPECT_TRUE(shape.picture) << "drawn as the light's picture, not an empty box";
            EXPECT_FLOAT_EQ(shape.color.r, c.light.r);
            EXPECT_FLOAT_EQ(shape.color.g, c.light.g);
        }
        const auto words = frame.TextsOf(Row(kBo)->gameObject());
        EXPECT_NE(std::find(words.begin(), words.end(), screenkit::Localize(c.words)), words.end());
    }
    engine::FrameDrawer::SetPanelStyle(false);
}

// A clan-mate in the lobby is listed on the own clan's side, read from the clan and watched as the
// opponents are; an opponent's row offers a challenge, a clan-mate's none (a mate's lobby drops
// invitations from its own clan, so one would only wait).
TEST_F(ClanDuelLobbyTest, AClanMateInTheLobbyIsListedOnTheOwnSideWithoutAChallenge) {
    const std::string di = R"({"name":"Di","id":"DIDDDDDDDD","idClan":6})";
    Exec(server->store(), "INSERT INTO clan_members VALUES ('DIDDDDDDDD', 6, 'Di', 1, 0, 0, 0, 0, 0);");
    ChatBot mate(*server, "DIDDDDDDDD", di, "1.0");
    ASSERT_TRUE(RunUntil([&] { return mate.Connected(); }));
    mate.client().SetOnlineStatus(static_cast<int>(State::Online));
    // The lobby connects again (as after a drop) under the name the player has stored.
    engine::Prefs::SetString(stored_keys::NAME_USER, "Kai");
    GAMESTATE::name = "Kai";
    // The game's request registry outlives its scenes; this fixture's went with the scene before.
    Make<PeyroRequestBehaviour>("registry");
    StepFrames(1);
    lobby->Reconnect();
    ASSERT_TRUE(RunUntil([&] { return Row(di) != nullptr && Row(kBo) != nullptr; })) << "Di's state reaches the lobby";
    StepFrames(2);
    struct Case {
        const std::string& who;
        const char* list;
        bool challenge;
    };
    const Case cases[] = {{kBo, "PvPClan/OpClanUsers", true}, {di, "PvPClan/MyClanUsers", false}};
    const auto frame = testsupport::DrawnFrame::Now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        PvPClanUser* row = Row(c.who);
        EXPECT_TRUE(row->transform()->IsChildOf(engine::GameObject::Find(c.list)->transform())) << "listed on its clan's side";
        const auto words = frame.TextsOf(row->gameObject());
        const std::string name = clan_duel::ParseUser(c.who)->name;
        EXPECT_NE(std::find(words.begin(), words.end(), name), words.end()) << "its name is drawn";
        EXPECT_EQ(std::find(words.begin(), words.end(), screenkit::Localize("txt_duel_challenge")) != words.end(), c.challenge);
    }
    // A tap where a mate's challenge would be starts nothing.
    Row(di)->Challenge();
    EXPECT_EQ(lobby->userState, State::Online);
    EXPECT_TRUE(mate.privates.empty()) << "no invitation goes to a clan-mate";
}

TEST_F(ClanDuelLobbyTest, APartnerWhoGoesOfflineEndsTheHandshakeAndTheChannelCarriesBothClansMessages) {
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(Row(kBo)->btnChallen, "")));
    ASSERT_TRUE(RunUntil([&] { return Got(*bo, kInvite); }));
    bo->client().SetOnlineStatus(static_cast<int>(State::Offline));
    ASSERT_TRUE(RunUntil([&] { return lobby->userState == State::Online; }));
    EXPECT_EQ(Row(kBo), nullptr) << "an offline member leaves the list";
    bo->client().SetOnlineStatus(static_cast<int>(State::Online));
    ASSERT_TRUE(RunUntil([&] { return Row(kBo) != nullptr; }));
    EXPECT_EQ(Row(kBo)->transform()->GetSiblingIndex(), 0) << "back at the top";

    bo->client().Subscribe({matchId});
    ASSERT_TRUE(RunUntil([&] { return !bo->subscribed.empty(); }));
    bo->client().PublishMessage(matchId, "hello Moons", true);
    ASSERT_TRUE(RunUntil([&] { return !lobby->handlerPublishMessage->RowsInOrder().empty(); }));
    engine::InputField* input = lobby->handlerPublishMessage->messageInput;
    ASSERT_TRUE(testsupport::Type(input, "hi Suns"));
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(engine::GameObject::Find("PvPClan/Chat/BtnSent"), "")));
    EXPECT_EQ(input->text(), "");
    ASSERT_TRUE(RunUntil([&] { return lobby->handlerPublishMessage->RowsInOrder().size() == 2; }));
    const auto rows = lobby->handlerPublishMessage->RowsInOrder();
    EXPECT_EQ(rows[0]->txtMessage->text(), "hello Moons");
    EXPECT_FALSE(rows[0]->MyClan->activeSelf()) << "the opponent's style";
    EXPECT_EQ(rows[1]->txtMessage->text(), "hi Suns");
    EXPECT_EQ(rows[1]->txtName->text(), "Kai");
    EXPECT_TRUE(rows[1]->MyClan->activeSelf());
    EXPECT_TRUE(RunUntil([&] {
        const auto got = bo->PayloadsOn(matchId);
        return std::find(got.begin(), got.end(), "hi Suns") != got.end();
    }));

    // A long message takes the lines it needs: its row grows, and the row after it starts below
    // its last line.
    const std::string longText(150, 'w');
    // Past the chat service's gap between two sends of one player, on its wall clock.
    const auto gapOver = std::chrono::steady_clock::now() + std::chrono::milliseconds(5200);
    RunUntil([&] { return std::chrono::steady_clock::now() >= gapOver; });
    bo->client().PublishMessage(matchId, longText, true);
    ASSERT_TRUE(RunUntil([&] { return lobby->handlerPublishMessage->RowsInOrder().size() == 3; }));
    ASSERT_TRUE(testsupport::Type(input, "after"));
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(engine::GameObject::Find("PvPClan/Chat/BtnSent"), "")));
    ASSERT_TRUE(RunUntil([&] { return lobby->handlerPublishMessage->RowsInOrder().size() == 4; }));
    StepFrames(2);
    const auto shown = lobby->handlerPublishMessage->RowsInOrder();
    ASSERT_TRUE(testsupport::DragScroll(testsupport::FindUi<engine::ScrollRect>(engine::GameObject::Find("PvPClan"), "Chat/ListChat"),
                                        {0, 150}, 5, true));
    StepFrames(30);
    const clanframe::Item *message = nullptr, *oneLine = nullptr, *nextName = nullptr;
    const std::vector<clanframe::Item> frame = clanframe::Frame();
    for (const clanframe::Item& item : frame) {
        if (!item.element) continue;
        engine::Transform* at = item.element->gameObject()->transform();
        if (item.text == longText) message = &item;
        if (item.text == "hi Suns") oneLine = &item;
        if (item.text == "Kai" && at->IsChildOf(shown[3]->transform())) nextName = &item;
    }
    ASSERT_NE(message, nullptr) << "the long message is drawn whole";
    ASSERT_NE(nextName, nullptr);
    if (oneLine) EXPECT_GT(message->box.height, 2.0f * oneLine->box.height) << "its box holds its lines";
    EXPECT_GT(message->box.height, 3.0f * nextName->box.height) << "four lines, not one";
    EXPECT_GE(nextName->box.y, message->box.yMax() - 1.0f) << "the next row starts under its last line";
}

// The duel's result is stored once by each side as that side saw it; the server pays an agreed
// win once, and the end panel's Home button leaves the room for the home screen.
TEST_F(ClanDuelLobbyTest, ADuelPlayedToItsEndStoresTheResultOnceAndAnAgreedWinPaysTheWinnersClanOnce) {
    PlayIntoTheDuel();
    if (HasFatalFailure()) return;
    const int64_t moonsBefore = Query("SELECT clan_point FROM clans WHERE id = 6");
    UiEndGameClanPvP* panel = BoDiesAndKaiWins();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isWin);
    EXPECT_EQ(MultiDialogWinLoseCount(), 0) << "a duel shows its own end panels";
    ASSERT_TRUE(RunUntil([&] { return Query("SELECT COUNT(*) FROM clan_pvp_results WHERE player_id = 'PLAYERAAAA'") == 1; }));
    EXPECT_EQ(Query("SELECT win FROM clan_pvp_results WHERE player_id = 'PLAYERAAAA'"), 1);
    EXPECT_EQ(Query("SELECT op_player_id = 'BOBBBBBBBB' FROM clan_pvp_results WHERE player_id = 'PLAYERAAAA'"), 1)
        << "the partner agreed in the lobby";
    EXPECT_EQ(Query("SELECT settled FROM clan_pvp_results WHERE player_id = 'PLAYERAAAA'"), 0) << "waits for Bo's report";

    ASSERT_EQ(BoReports(false), 0);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM clan_pvp_results WHERE settled = 1 AND outcome = 1 AND player_id = 'PLAYERAAAA'"), 1);
    EXPECT_EQ(Query("SELECT clan_point FROM clans WHERE id = 6"), moonsBefore + server::clans::kDuelWinPoints);
    EXPECT_EQ(Query("SELECT clan_point FROM clans WHERE id = 7"), 100);

    // Home: the room is left and the home screen loads; no second report goes out.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(panel->gameObject(), "BtnHome")));
    EXPECT_EQ(WaitScene::Instance()->nameSceneNext, scene_names::kHome);
    ASSERT_TRUE(RunUntil([&] { return !PvPPhotonEventHandler::Instance()->client().InRoom(); }));
    Settle();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM clan_pvp_results WHERE player_id = 'PLAYERAAAA'"), 1);
    EXPECT_EQ(Query("SELECT clan_point FROM clans WHERE id = 6"), moonsBefore + server::clans::kDuelWinPoints);
}

// Both claim the win: the duel settles as no result and neither clan is paid; Replay leads back
// into the lobby with the turns read again.
TEST_F(ClanDuelLobbyTest, ADisputedDuelPaysNobodyAndReplayReadsTheTurnsAgainInTheLobby) {
    PlayIntoTheDuel();
    if (HasFatalFailure()) return;
    UiEndGameClanPvP* panel = BoDiesAndKaiWins();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Query("SELECT COUNT(*) FROM clan_pvp_results WHERE player_id = 'PLAYERAAAA'") == 1; }));
    ASSERT_EQ(BoReports(true), 0);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM clan_pvp_results WHERE settled = 1 AND outcome = -1"), 2);
    EXPECT_EQ(Query("SELECT clan_point FROM clans WHERE id = 6"), 100);
    EXPECT_EQ(Query("SELECT clan_point FROM clans WHERE id = 7"), 100);

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(panel->gameObject(), "BtnReplay")));
    ASSERT_TRUE(RunUntil([&] { return ClanPvPChat::Existing() != nullptr; }, 30.0));
    EXPECT_EQ(GAMESTATE::turnPlayClanPvP, 2) << "one duel of three reported";
    EXPECT_FALSE(PvPPhotonEventHandler::Instance()->client().InRoom());
}

// A lost connection ends the duel with no result: the stake goes back, nothing is stored, and the
// dialog's only way on leads home.
TEST_F(ClanDuelLobbyTest, ADuelCutShortByALostConnectionStoresNothingAndLeadsHome) {
    PlayIntoTheDuel();
    if (HasFatalFailure()) return;
    PvPPhotonEventHandler::Instance()->client().Disconnect();
    DialogConfirm* dialog = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        dialog = DialogConfirm::Current();
        return dialog && dialog->IsShowed();
    }));
    EXPECT_EQ(dialog->textContent->text(), Localization::LocalizationManager::Instance()->GetLocalizedValue("popup_disconnected"));
    EXPECT_EQ(GoldInapp::gold, 50000) << "the stake goes back";
    dialog->OnClickOk();
    EXPECT_TRUE(RunUntil([&] { return WaitScene::Instance()->nameSceneNext == scene_names::kHome; }));
    Settle();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM clan_pvp_results"), 0);
}

// A rematch both players ask for in the match goes back through the lobby, where the turns left
// decide whether and for what the next duel is played; the room's own rematch would skip them.
TEST_F(ClanDuelLobbyTest, ARematchBothAskForInTheMatchGoesBackThroughTheLobby) {
    PlayIntoTheDuel();
    if (HasFatalFailure()) return;
    boRecord.replayAfterMath = true;
    BoSends(PvPSyncDataCode::GameDataChange, PvPPlayerData::CreateData(boRecord));
    InGameChatManager* chat = InGameChatManager::Instance.get();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(RunUntil([&] { return chat->isOptRegisterReplay; }));
    ASSERT_TRUE(testsupport::Click(chat->replayAfterMatchButton.get()));
    ASSERT_TRUE(chat->IsReplayAfterMatch());
    ASSERT_NE(BoDiesAndKaiWins(), nullptr);
    ASSERT_TRUE(RunUntil([&] {
        StepSeconds(0.1f);
        return ClanPvPChat::Existing() != nullptr;
    }, 30.0)) << "back in the lobby";
    EXPECT_EQ(GAMESTATE::turnPlayClanPvP, 2);
    EXPECT_FALSE(PvPPhotonEventHandler::Instance()->client().InRoom());
    // The 10,000 stake was taken once; the won duel pays back both stakes (no fee is set here).
    EXPECT_EQ(GoldInapp::gold, 60000) << "the win is paid once and no second stake is taken without the lobby";
}

}  // namespace
