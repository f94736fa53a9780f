// Clan duels from the game's side against the real in-process server: the turn and bet rule with
// the duel room's configuration; the lobby identity's exact text; the duel popup and its two
// challenge lists on the clan home (challenge, refusal cleared, acceptance bringing the match, the
// member's panel, the close buttons); the match panel's turns, countdown and stored results.
#include <gtest/gtest.h>

#include "ClanTestSupport.h"
#include "DuelTestSupport.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanHomeManager.h"
#include "clans/duels/ClanDuel.h"
#include "clans/duels/ClanPvPManager.h"
#include "clans/duels/ClanRoomManager.h"
#include "clans/duels/DuelLobbyRows.h"
#include "clans/duels/PopupPvPClan.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "scenes/GameRegistry.h"
#include "support/UiDriver.h"
#include "../server/ClanPeer.h"
#include "clans/ClanActivities.h"
#include "clans/ClanOperations.h"

namespace {

using namespace Clan;
using clantest::Exec;
using testsupport::Click;
using testsupport::FindButton;

// Expected texts are looked up by key in the same manager, so the checks hold whatever wording or
// language is loaded.
std::string Loc(const std::string& key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); }

// --- the turn and bet rule ---

TEST(ClanDuelRules, TheTurnsLeftDecideTheStakeThePriceAndWhetherTheMemberMayDuel) {
    // The first three fields are the input, the member's turns and purse; the rest are what the
    // rule must answer for them.
    struct Case {
        int turns, gold, crystal;
        int32_t bet;
        BetType type;
        const char* price;
        bool goldIcon, crystalIcon, may;
    };
    // No turns, or a negative count, refuses even a full purse, yet the stake still reads 4
    // crystals with no price text and no icon. One turn costs 4 crystals, two cost 2, three or
    // more cost 10,000 gold. For each of the first three prices one row holds exactly the stake
    // and the next is one short of it while rich in the other currency, so a check against the
    // wrong currency would fail.
    const Case cases[] = {
        {0, 99999, 99, 4, BetType::Crystal, "", false, false, false},
        {-2, 99999, 99, 4, BetType::Crystal, "", false, false, false},
        {1, 0, 4, 4, BetType::Crystal, "4", false, true, true},
        {1, 99999, 3, 4, BetType::Crystal, "4", false, true, false},
        {2, 0, 2, 2, BetType::Crystal, "2", false, true, true},
        {2, 99999, 1, 2, BetType::Crystal, "2", false, true, false},
        {3, 10000, 0, 10000, BetType::Gold, "10,000", true, false, true},
        {3, 9999, 99, 10000, BetType::Gold, "10,000", true, false, false},
        {5, 10000, 0, 10000, BetType::Gold, "10,000", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turns << " turns, " << c.gold << " gold, " << c.crystal << " crystals");
        // CheckValidatePlay takes only the turns and reads the purse from these globals, so both
        // must be set before it is called. With 3 turns, 10000 gold passes and 9999 does not, even
        // beside 99 crystals.
        GoldInapp::gold = c.gold;
        GoldInapp::crystal = c.crystal;
        const clan_duel::DuelBet b = clan_duel::BetForTurns(c.turns);
        EXPECT_EQ(b.bet, c.bet);
        EXPECT_EQ(b.betType, c.type);
        EXPECT_EQ(b.price, c.price);
        EXPECT_EQ(b.showGold, c.goldIcon);
        EXPECT_EQ(b.showCrystal, c.crystalIcon);
        EXPECT_EQ(clan_duel::CheckValidatePlay(c.turns), c.may);
        // The room carries the same stake, in a two-player coded room only the invitee may enter.
        const PvPGameConfig config = ClanRoomManager::DuelConfig(c.turns, "BOBBBBBBBB");
        EXPECT_EQ(config.bet, c.bet);
        EXPECT_EQ(config.betType, c.type);
        EXPECT_EQ(config.maxPlayer, 2);
        EXPECT_EQ(config.pvpType, PVPType::PvP1vs1Clan);
        EXPECT_EQ(config.password, "BOBBBBBBBB");
        EXPECT_EQ(config.roomDelayTime, 3);
        EXPECT_EQ(config.roomFilters, std::vector<int32_t>{1111111});
        EXPECT_EQ(config.expectedUsers, std::vector<std::string>{"BOBBBBBBBB"});
    }
}

TEST(ClanDuelRules, AnIdentityIsTheExactTextBothClansBuildAndOtherTextsAreNoIdentity) {
    // The comparison is on the whole text: key order, the absence of spaces and the bare number
    // for idClan all count. The next line adds that quotes inside a name are escaped and that a
    // clan id of -1 is written as it is.
    EXPECT_EQ(clan_duel::ToJson(UserPvPClan("Ann", "42", 7)), R"({"name":"Ann","id":"42","idClan":7})");
    EXPECT_EQ(clan_duel::ToJson(UserPvPClan("A \"b\"", "x", -1)), R"({"name":"A \"b\"","id":"x","idClan":-1})");
    const auto back = clan_duel::ParseUser(clan_duel::ToJson(UserPvPClan("Ann", "42", 7)));
    ASSERT_TRUE(back);
    // Name and id are the same in the first two comparisons, so the clan id alone (7 against 8)
    // decides the second. An absent identity equals nobody, which lets callers pass a failed parse
    // straight in.
    EXPECT_TRUE(clan_duel::Equal(UserPvPClan("Ann", "42", 7), back));
    EXPECT_FALSE(clan_duel::Equal(UserPvPClan("Ann", "42", 8), back));
    EXPECT_FALSE(clan_duel::Equal(UserPvPClan("Ann", "42", 7), std::nullopt));
    // A text is refused when it is empty, is not an object, lacks a field or has one of the wrong
    // kind: a numeric id, a quoted idClan, or an idClan of 99999999999, which is beyond the 32-bit
    // limit of 2147483647.
    for (const char* bad : {"", "Ann", "[]", R"({"name":"Ann","id":42,"idClan":7})", R"({"name":"Ann","idClan":7})",
                            R"({"name":"Ann","id":"42","idClan":"7"})", R"({"name":"Ann","id":"42","idClan":99999999999})"}) {
        EXPECT_FALSE(clan_duel::ParseUser(bad)) << bad;
    }
    EXPECT_EQ(clan_duel::ToJson(clan_duel::DataMessagePrivate{1, ""}), R"({"type":1,"idRoom":""})");
    // The type is required, must be a number, and 3 is already outside the accepted values.
    for (const char* bad : {"", "{}", R"({"type":3,"idRoom":""})", R"({"type":"0"})", "hello"}) {
        EXPECT_FALSE(clan_duel::ParsePrivate(bad)) << bad;
    }
    // A missing idRoom is accepted, unlike a missing type.
    EXPECT_EQ(clan_duel::ParsePrivate(R"({"type":2})")->type, 2);
}

// --- the popups on the clan home, against the server ---

// Kai (the game's player) leads clan 6 "Moons" with Ana; Bo leads clan 7 "Suns".
class ClanDuelTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the peers and the inserts below use its server.
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        StepFrames(1);
        ana = std::make_unique<servertest::ClanPeer>(server->url(), "ANAAAAAAAA");
        bo = std::make_unique<servertest::ClanPeer>(server->url(), "BOBBBBBBBB");
        // The member rows name no columns, so their values follow the table's column order and
        // must change with it. The fourth value is the role: 0 leads (Kai and Bo), 1 does not
        // (Ana).
        Exec(server->store(),
             "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
             " clan_point, clan_gold, max_size) VALUES (6, 'Moons', 0, 0, 0, 0, 0, '', 0, 0, 100, 0, 20),"
             " (7, 'Suns', 0, 0, 0, 0, 0, '', 0, 0, 100, 0, 20);"
             "INSERT INTO clan_members VALUES ('PLAYERAAAA', 6, 'Kai', 0, 0, 0, 0, 0, 0),"
             " ('ANAAAAAAAA', 6, 'Ana', 1, 0, 0, 0, 0, 0), ('BOBBBBBBBB', 7, 'Bo', 0, 0, 0, 0, 0, 0);");
    }
    ClanHomeManager* OpenHome() {
        // The clan read has to finish before the scene is built, since the home shows what it
        // stored. The callback writes to this local by reference, so Settle must deliver the
        // answer before the function returns.
        bool read = false;
        PeyroRequestBehaviour::mReadClanInfor->Request([&](bool ok) { read = ok; }, [](const std::string&) {});
        Settle();
        EXPECT_TRUE(read);
        ClanHomeManager::BuildScene();
        StepFrames(1);
        Settle();
        // Callers check this for null before using it.
        return ClanHomeManager::Existing();
    }
    // The open message's text, closed with its OK; empty when none is open.
    std::string TakeDialog() {
        // The wait gives a message time to appear before it is looked for. With no message the
        // empty result makes the caller's text comparison fail instead of crashing the test.
        StepSeconds(0.5f);
        DialogConfirm* d = DialogConfirm::Current();
        if (!d || !d->isShowed || !d->textContent) return "";
        // The text is copied before OK is clicked, because the click closes the dialog that owns
        // it.
        const std::string text = d->textContent->text();
        d->OnClickOk();
        StepSeconds(0.5f);
        return text;
    }
    void Press(const std::string& path) {
        // A failed ASSERT in this helper leaves Press alone and the calling test runs on, so
        // callers still check what the click should have brought.
        engine::Button* b = FindButton(engine::GameObject::Find(path), "");
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(Click(b)) << path;
        // The first Settle answers the request the click sent, the half second lets the screen
        // react, and the second Settle answers whatever that reaction asked for, such as a cancel
        // sent after a list arrived.
        Settle();
        StepSeconds(0.5f);
        Settle();
    }
    static bool Shown(const std::string& path) {
        // An object also counts as hidden when one of its parents is inactive or when it does not
        // exist. A false answer therefore does not prove that the path is spelled right; pair it
        // with a check that expects true where that matters.
        engine::GameObject* o = engine::GameObject::Find(path);
        return o && o->activeInHierarchy();
    }
    std::unique_ptr<servertest::ClanPeer> ana, bo;
};

// A challenge to a clan already in a match of its own says that the other clan is busy, not the
// player's own clan (which has no match).
TEST_F(ClanDuelTest, AChallengeToAClanInAnotherMatchSaysThatClanIsBusy) {
    // The match is between clans 7 and 8, so the player's clan 6 stays free. It begins at 0 and
    // ends far in the future, so it is running whenever the test is.
    Exec(server->store(),
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (8, 'Stars', 0, 0, 0, 0, 0, '', 0, 0, 100, 0, 20);"
         "INSERT INTO clan_pvp_matches (clan_a, clan_b, begin_ms, end_ms) VALUES (7, 8, 0, 4102444800000);");
    ClanHomeManager* home = OpenHome();
    ASSERT_NE(home, nullptr);
    home->ClickAvatarClan(7);
    Settle();
    ASSERT_TRUE(Shown("ClanHome/PopupClanInfor/Challenge/BtnChallenge"));
    Press("ClanHome/PopupClanInfor/Challenge/BtnChallenge");
    const std::string said = TakeDialog();
    EXPECT_EQ(said, Loc("res_stt32"));
    // This also fails if both keys gave the same text, in which case the check above could not
    // tell the two answers apart.
    EXPECT_NE(said, Loc("res_stt24")) << "the player's own clan has no match";
}

TEST_F(ClanDuelTest, TheLeaderChallengesFromAClanCardAndARefusedChallengeIsClearedWhenTheSentListOpens) {
    ClanHomeManager* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // The challenge button depends on leading the clan, so a wrong role is caught here and not as
    // a missing button later.
    ASSERT_TRUE(PeyroRequestBehaviour::CheckLeaderClan());
    EXPECT_FALSE(Shown("ClanHome/PopupPvPClan")) << "no match: the popup waits for its button";

    // The other clan's card carries the leader's challenge.
    home->ClickAvatarClan(7);
    Settle();
    ASSERT_TRUE(Shown("ClanHome/PopupClanInfor/Challenge/BtnChallenge"));
    Press("ClanHome/PopupClanInfor/Challenge/BtnChallenge");
    EXPECT_EQ(TakeDialog(), Loc("txt_challegen_success"));
    EXPECT_FALSE(Shown("ClanHome/PopupClanInfor/Challenge/BtnChallenge")) << "one challenge per card";
    home->BackAction();
    // The own clan's card has none.
    home->ClickAvatarClan(6);
    Settle();
    EXPECT_FALSE(Shown("ClanHome/PopupClanInfor/Challenge/BtnChallenge"));
    home->BackAction();

    // Bo refuses; the sent list clears the refused challenge on the server and closes.
    const auto received = bo->Send<FetchReceivedClanPvPResponse>(FetchReceivedClanPvPRequest{});
    // The size is asserted, not just expected, because the first record is indexed right after.
    ASSERT_EQ(received.records.size(), 1u);
    EXPECT_EQ(received.records[0].clanName.value_or(""), "Moons");
    ApproveClanPvPRequest refuse;
    refuse.reqId = received.records[0].reqId;
    refuse.accept = false;
    ASSERT_EQ(bo->Send<ApproveClanPvPResponse>(refuse).status, 0);

    Press("ClanHome/MyClan/BtnPvPClan");
    ASSERT_TRUE(Shown("ClanHome/PopupPvPClan/NotInMatch/Leader"));
    EXPECT_FALSE(Shown("ClanHome/PopupPvPClan/NotInMatch/Member"));
    EXPECT_FALSE(Shown("ClanHome/PopupPvPClan/InMatchPvP"));
    Press("ClanHome/PopupPvPClan/NotInMatch/Leader/ListSendReq");
    EXPECT_FALSE(Shown("ClanHome/PopupShowListSendClanPvPReq")) << "the refused challenge's cancel closed the list";
    // The list starts with one dummy entry, so a request that fails or never answers leaves it
    // non-empty and the check below fails. Starting empty would pass without any answer.
    std::vector<ClanPvPReq> left{ClanPvPReq{}};
    PeyroRequestBehaviour::mFetchSentClanPvP->Request([&](const ClanPvPReqList& list) { left = list; }, [](const std::string&) {});
    Settle();
    EXPECT_TRUE(left.empty()) << "deleted on the server";

    // An empty received list shows only its empty panel; every popup closes with its button.
    Press("ClanHome/PopupPvPClan/NotInMatch/Leader/ListReq");
    ASSERT_TRUE(Shown("ClanHome/PopupListReqClanPvP"));
    EXPECT_TRUE(Shown("ClanHome/PopupListReqClanPvP/NoReq"));
    EXPECT_FALSE(Shown("ClanHome/PopupListReqClanPvP/HasReq"));
    Press("ClanHome/PopupListReqClanPvP/BtnClose");
    EXPECT_FALSE(Shown("ClanHome/PopupListReqClanPvP"));
    // The list above was closed by its own button, so the duel popup is now on top and the back
    // key takes that one. The stack being empty afterwards shows that the buttons also removed
    // their popups from it.
    home->BackAction();
    EXPECT_FALSE(Shown("ClanHome/PopupPvPClan")) << "the back key closes the top clan popup";
    EXPECT_TRUE(home->popup.empty());
}

TEST_F(ClanDuelTest, AnAcceptedChallengeReloadsTheHomeWhichOpensTheDuelPopupWithTheMatchByItself) {
    // Here Bo is the challenger and clan 6 the target. The challenge is stored before the home
    // opens, so the received list finds it on its first fetch.
    SendClanPvPRequest challenge;
    challenge.userId = bo->id;
    challenge.opClanId = 6;
    ASSERT_EQ(bo->Send<SendClanPvPResponse>(challenge).status, 0);
    OpenHome();
    Press("ClanHome/MyClan/BtnPvPClan");
    Press("ClanHome/PopupPvPClan/NotInMatch/Leader/ListReq");
    ASSERT_TRUE(Shown("ClanHome/PopupListReqClanPvP/HasReq/Req0"));
    // One challenge fills one row; the next row must stay hidden.
    EXPECT_FALSE(Shown("ClanHome/PopupListReqClanPvP/HasReq/Req1"));
    EXPECT_EQ(engine::GameObject::Find("ClanHome/PopupListReqClanPvP/HasReq/Req0/Name")->GetComponent<engine::Text>()->text(), "Suns");

    Press("ClanHome/PopupListReqClanPvP/HasReq/Req0/BtnAccept");
    // The acceptance, the reload and the popup each need frames as well as server answers, and
    // each starts after the one before, so a single Settle would stop partway. The home from
    // before is not kept in a variable, because the reload replaces it; Existing is asked again
    // below.
    for (int i = 0; i < 4; ++i) {
        StepSeconds(0.5f);
        Settle();
    }
    ASSERT_TRUE(GAMESTATE::clanPvPMatch);
    EXPECT_EQ(GAMESTATE::clanPvPMatch->opClanId, 7);
    ASSERT_NE(ClanHomeManager::Existing(), nullptr);
    EXPECT_TRUE(Shown("ClanHome/PopupPvPClan/InMatchPvP")) << "the reloaded home opens the duel popup by itself";
    EXPECT_FALSE(Shown("ClanHome/PopupPvPClan/NotInMatch"));
    EXPECT_EQ(engine::GameObject::Find("ClanHome/PopupPvPClan/InMatchPvP/OpNameClan")->GetComponent<engine::Text>()->text(), "Suns");
    EXPECT_EQ(PopupPvPClan::Current()->idOpClan, 7);

    // Out of turns, the home no longer opens it.
    GAMESTATE::turnPlayClanPvP = 0;
    EXPECT_FALSE(PopupPvPClan::OpensByItself());
}

TEST_F(ClanDuelTest, AMemberWhoDoesNotLeadSeesTheExplanationAndNoChallengeButton) {
    // Both roles are swapped together so that the clan still has one leader, and before the home
    // opens, because the game takes the leader from that read.
    Exec(server->store(), "UPDATE clan_members SET role = 1 WHERE player_id = 'PLAYERAAAA';"
                          "UPDATE clan_members SET role = 0 WHERE player_id = 'ANAAAAAAAA';");
    ClanHomeManager* home = OpenHome();
    ASSERT_FALSE(PeyroRequestBehaviour::CheckLeaderClan()) << GAMESTATE::idLeader;
    Press("ClanHome/MyClan/BtnPvPClan");
    EXPECT_TRUE(Shown("ClanHome/PopupPvPClan/NotInMatch/Member"));
    EXPECT_FALSE(Shown("ClanHome/PopupPvPClan/NotInMatch/Leader"));
    Press("ClanHome/PopupPvPClan/BtnClose");
    EXPECT_FALSE(Shown("ClanHome/PopupPvPClan"));
    home->ClickAvatarClan(7);
    Settle();
    // The card itself must be open, otherwise the missing button below would prove nothing.
    EXPECT_TRUE(Shown("ClanHome/PopupClanInfor"));
    EXPECT_FALSE(Shown("ClanHome/PopupClanInfor/Challenge/BtnChallenge"));
}

// --- the match panel ---

class ClanDuelPanelTest : public ClanDuelTest {
protected:
    // A running match between the two clans, as Kai's clan read brings it.
    void StartMatch() { clantest::StartDuelMatch(*bo, [this] { Settle(); }); }
    // Without a match of the server's, the panel counts down to 26 hours from now.
    ClanPvPManager* MakePanel(int rows) {
        // The panel is wired by hand, without the scene. No frame runs in here, so the rows and
        // texts are all in place before the caller's first StepFrames lets the panel start.
        auto* root = engine::GameObject::Create("Match");
        auto* panel = root->AddComponent<ClanPvPManager>();
        if (!GAMESTATE::clanPvPMatch) {
            // The extra half second absorbs the time that passes before the text is read; without
            // it the countdown could already have dropped to 01:59:59.
            panel->endTime = TimeFromToGoogle::Instance()->TimeGoogle() + TimeSpan::FromHMS(26, 0, 0) + TimeSpan::FromSeconds(0.5);
        }
        for (int i = 0; i < rows; ++i) {
            auto* row = engine::GameObject::Create("History" + std::to_string(i));
            row->transform()->SetParent(root->transform());
            auto* r = row->AddComponent<UiHistoryClanPvP>();
            r->resuft = VASKPlugins::AddText(*row, "Result");
            r->opResult = VASKPlugins::AddText(*row, "OpResult");
            r->txtIndex = VASKPlugins::AddText(*row, "Index");
            // Rows begin hidden, so one that is visible later was filled by the panel.
            row->SetActive(false);
            panel->uiHistoryClanPvPs.push_back(r);
        }
        panel->turn = VASKPlugins::AddText(*root, "Turn");
        panel->price = VASKPlugins::AddText(*root, "Price");
        panel->timeRemaing = VASKPlugins::AddText(*root, "Time");
        panel->gold = VASKPlugins::AddUiChild(*root, "Gold");
        panel->crystal = VASKPlugins::AddUiChild(*root, "Crystal");
        return panel;
    }
};

TEST_F(ClanDuelPanelTest, ResultsAreStoredAsTheMemberSawThemAndReadBackIntoTheRowsInOrder) {
    // The match must exist before MakePanel, which otherwise sets its own end time.
    StartMatch();
    ClanPvPManager* panel = MakePanel(10);
    StepFrames(2);
    Settle();
    // The panel's start wrote the record's first stage.
    const ClanPvPHistory& record = GAMESTATE::dataEndClanPvP;
    EXPECT_EQ(record.matchId.value_or(""), GAMESTATE::clanPvPMatch->matchId.value_or(""));
    EXPECT_EQ(record.userId.value_or(""), "PLAYERAAAA");
    EXPECT_EQ(record.clanId, 6);
    EXPECT_EQ(record.opClanId, 7);
    EXPECT_EQ(record.name.value_or(""), "Kai");
    EXPECT_FALSE(panel->uiHistoryClanPvPs[0]->gameObject()->activeSelf()) << "no duel yet";

    // A duel agreed with Bo and won: stored, then read back as the first row.
    GAMESTATE::dataEndClanPvP.opName = "Bo";
    GAMESTATE::dataEndClanPvP.opUserId = "BOBBBBBBBB";
    clan_duel::StoreResult(true);
    // The result must have reached the server before ReadHistory asks for it; the second Settle
    // then brings the answer into the rows.
    Settle();
    panel->ReadHistory();
    Settle();
    UiHistoryClanPvP* first = panel->uiHistoryClanPvPs[0];
    ASSERT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->resuft->text(), Loc("txt_win"));
    // The opponent's side is the mirror of the member's: one stored win shows as a win here and a
    // loss there.
    EXPECT_EQ(first->opResult->text(), Loc("txt_lose"));
    EXPECT_EQ(first->history.opUserId.value_or(""), "BOBBBBBBBB");
    EXPECT_FALSE(panel->uiHistoryClanPvPs[1]->gameObject()->activeSelf());
}

TEST_F(ClanDuelPanelTest, RowsShowTheFirstRecordsThatFitTheTurnsShowTheirPriceAndTheCountdownLeavesDaysOut) {
    struct Rows {
        int records, rows, filled;
    };
    // With 12 records and 10 rows the last two records are dropped; with 3 records seven rows stay
    // hidden; with none all ten do; with 5 records and 2 rows the rows set the limit.
    for (const Rows c : {Rows{12, 10, 10}, Rows{3, 10, 3}, Rows{0, 10, 0}, Rows{5, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.records << " records, " << c.rows << " rows");
        ClanPvPManager* panel = MakePanel(c.rows);
        StepFrames(1);
        std::vector<ClanPvPHistory> list(static_cast<size_t>(c.records));
        // Wins and losses alternate from a win at index 0, so a row showing its neighbour's record
        // would have the wrong text.
        for (int i = 0; i < c.records; ++i) list[static_cast<size_t>(i)].win = i % 2 == 0;
        panel->resultHistory(list);
        for (int i = 0; i < c.rows; ++i) {
            UiHistoryClanPvP* row = panel->uiHistoryClanPvPs[static_cast<size_t>(i)];
            EXPECT_EQ(row->gameObject()->activeSelf(), i < c.filled) << "row " << i;
            if (i < c.filled) {
                EXPECT_EQ(row->resuft->text(), Loc(i % 2 == 0 ? "txt_win" : "txt_lose"));
            }
        }
        // The panel goes before the next round builds another under the same name.
        engine::DestroyImmediate(panel->gameObject());
        StepFrames(1);
    }

    struct Turn {
        int turns;
        const char *text, *price;
        bool gold, crystal;
    };
    ClanPvPManager* panel = MakePanel(1);
    StepFrames(1);
    for (const Turn t : {Turn{0, "0", "", false, false}, Turn{1, "1", "4", false, true}, Turn{2, "2", "2", false, true},
                         Turn{3, "3", "10,000", true, false}}) {
        // The count is global and HandleTurn reads it from there, so it is set first. All four
        // cases run on one panel, so the gold case also shows that the crystal icon of the case
        // before is switched off again.
        GAMESTATE::turnPlayClanPvP = t.turns;
        panel->HandleTurn();
        EXPECT_EQ(panel->turn->text(), t.text);
        EXPECT_EQ(panel->price->text(), t.price);
        EXPECT_EQ(panel->gold->activeSelf(), t.gold);
        EXPECT_EQ(panel->crystal->activeSelf(), t.crystal);
    }
    // 26 hours are 1 day and 2 hours, and the day is not shown.
    EXPECT_EQ(panel->timeRemaing->text(), "02:00:00") << "26 hours, days left out";
}

// --- the lobby's chat rows ---

TEST_F(ClanDuelPanelTest, AChatWithMoreMessagesThanRowsReusesTheOldestRowAndKeepsTheNewestAtTheBottom) {
    // The own clan's id is set directly because no clan read happens here; the chat compares each
    // sender's idClan with it to choose the row's style.
    GAMESTATE::clanInfo.clanId = 6;
    auto* root = engine::GameObject::Create("Chat");
    auto* chat = root->AddComponent<HandlerListChat>();
    chat->parentListChat = VASKPlugins::AddUiChild(*root, "ListChat");
    // Three rows are fewer than the five messages sent below, which forces reuse.
    for (int i = 0; i < 3; ++i) {
        auto* rowObject = VASKPlugins::AddUiChild(*chat->parentListChat, "Row" + std::to_string(i));
        auto* row = rowObject->AddComponent<ChatObject>();
        row->txtMessage = VASKPlugins::AddText(*rowObject, "TxtMessage");
        row->txtName = VASKPlugins::AddText(*rowObject, "TxtName");
        row->MyClan = VASKPlugins::AddUiChild(*rowObject, "MyClan");
        row->OpClan = VASKPlugins::AddUiChild(*rowObject, "OpClan");
        rowObject->SetActive(false);
        chat->listOject.push_back(row);
    }
    StepFrames(1);
    const std::string ann = clan_duel::ToJson(UserPvPClan("Ann", "A", 6)), other = clan_duel::ToJson(UserPvPClan("Bo", "B", 7));
    const auto texts = [&] {
        std::vector<std::string> shown;
        // RowsInOrder gives the rows from top to bottom, which stops matching listOject once a row
        // has been reused.
        for (ChatObject* row : chat->RowsInOrder()) shown.push_back(row->txtName->text() + ":" + row->txtMessage->text());
        return shown;
    };
    // Senders and messages are two lists paired by index. Two messages leave the third row unused,
    // and RowsInOrder leaves it out.
    chat->ReceveListChat({ann, other}, {"1", "2"});
    EXPECT_EQ(texts(), (std::vector<std::string>{"Ann:1", "Bo:2"}));
    // Message 3 takes the free row, 4 takes over the row of message 1, and 5 that of message 2,
    // which leaves 3, 4, 5. The last sender does not parse as an identity, so its message is still
    // shown but with an empty name.
    chat->ReceveListChat({ann, other, "not an identity"}, {"3", "4", "5"});
    const std::vector<std::string> last = texts();
    ASSERT_EQ(last.size(), 3u) << "three rows, reused";
    EXPECT_EQ(last.back(), ":5") << "the newest at the bottom";
    EXPECT_EQ(last[1], "Bo:4");
    EXPECT_EQ(last[0], "Ann:3");
    // The own clan's style for the own clan's members only.
    EXPECT_TRUE(chat->RowsInOrder()[0]->MyClan->activeSelf());
    // Bo's identity carries clan 7, not 6, so his row must not keep the own clan's style from an
    // earlier use.
    EXPECT_FALSE(chat->RowsInOrder()[1]->MyClan->activeSelf());
}

}  // namespace
