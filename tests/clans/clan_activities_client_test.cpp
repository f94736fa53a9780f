// The clan activities' operations and screens through the game's own transport against the real
// in-process server: the tournament's configuration, match key, result and boards with the
// tournament screen; the duel challenge between two clans; the market's re-draws and clan gold;
// the shop's clan gold; clan aid asked, given by another member and claimed once; the boss home.
#include <gtest/gtest.h>

#include "ClanTestSupport.h"
#include "DrawnFrame.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivities.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanAidLists.h"
#include "clans/ClanAidScreens.h"
#include "clans/ClanHomeManager.h"
#include "profile/GoldInapp.h"
#include "engine/GameObject.h"
#include "engine/Clock.h"
#include "engine/input/Input.h"
#include "framework/Registrar.h"
#include "framework/backkey/BackKey.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/popups/PopupManager.h"
#include "scenes/GameRegistry.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "server/clans/ClanMarket.h"
#include "server/clans/ClanTour.h"
#include "support/VoidrushServer.h"
#include "../server/ClanPeer.h"
#include "clans/ClanOperations.h"

namespace {

using namespace Clan;
using clantest::Exec;

// Kai (the game's player) leads clan 6 "Moons"; Ana (another device) is a member, and clan 7
// "Suns" is led by Bo.
class ClanActivitiesClientTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since it creates the server whose address and store the
        // next lines use.
        ClanGameTest::SetUp();
        // Each peer is a client of its own with its own player id. What it does reaches the server
        // but not the game's run state, so the game learns of it only through a later read.
        ana = std::make_unique<servertest::ClanPeer>(server->url(), "ANAAAAAAAA");
        bo = std::make_unique<servertest::ClanPeer>(server->url(), "BOBBBBBBBB");
        // Both clans and their members are written straight into the store, so no test depends on
        // creating or joining a clan. The number after the member's name is 0 for the leaders Kai
        // and Bo and 1 for Ana. Suns get avatar 4 and vip avatar 1, which the boards test uses to
        // work out their emblem.
        Exec(server->store(),
             "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
             " clan_point, clan_gold, max_size) VALUES (6, 'Moons', 0, 0, 0, 0, 0, '', 0, 0, 100, 0, 20),"
             " (7, 'Suns', 0, 4, 1, 0, 0, '', 0, 0, 100, 0, 20);"
             "INSERT INTO clan_members VALUES ('PLAYERAAAA', 6, 'Kai', 0, 0, 0, 0, 0, 0),"
             " ('ANAAAAAAAA', 6, 'Ana', 1, 0, 0, 0, 0, 0), ('BOBBBBBBBB', 7, 'Bo', 0, 0, 0, 0, 0, 0);");
        // No clan read has taken place yet, so the run state and the stored clan id are set by
        // hand to match the rows above.
        GAMESTATE::clanInfo.clanId = 6;
        GAMESTATE::clanInfo.name = "Moons";
        engine::Prefs::SetInt(stored_keys::ID_CLAN, 6);
    }
    std::unique_ptr<servertest::ClanPeer> ana, bo;
};

// Collects what a request's callbacks report. An empty `ok` means that no answer has come, which
// is different from false, a refusal. The callbacks hold a pointer to this object, so it must stay
// where it is until `Settle` has let them run. Nothing is reset between requests: a reused object
// keeps its old answer and text until a callback overwrites them.
struct Said {
    std::optional<bool> ok;
    std::string text;
    Flag flag() {
        return [this](bool v) { ok = v; };
    }
    TextResult words() {
        return [this](const std::string& t) { text = t; };
    }
};

TEST_F(ClanActivitiesClientTest, ATournamentMatchGetsItsKeyPushesOneResultAndTheScreenShowsTheBoards) {
    // The configuration is read first, as the tournament screen built at the end of this test
    // shows its state and price.
    PeyroRequestBehaviour::mReadClanTourConfig->Request();
    Settle();
    const ReadClanTourConfigResponse& config = PeyroRequestBehaviour::mReadClanTourConfig->config;
    ASSERT_TRUE(config.enable);
    ASSERT_TRUE(config.ontime) << "Thursday: the season runs";
    EXPECT_EQ(config.goldCost, server::clans::kTourGoldCost);

    PeyroRequestBehaviour::mBeginClanTour->Request();
    Settle();
    // Beginning a match leaves its key in the run state. Zero would mean that no match was begun.
    const int key = GAMESTATE::keyGamePlay;
    EXPECT_GT(key, 0);
    PeyroRequestBehaviour::mPushClanTourResult->Request(true);
    Settle();
    EXPECT_EQ(log.Count("PushClanTourResult OK"), 1);
    // No new match is begun in between, so this push repeats the key already used and has to be
    // refused.
    PeyroRequestBehaviour::mPushClanTourResult->Request(true);
    Settle();
    EXPECT_EQ(log.Count("PushClanTourResult DONE_BEFORE"), 1) << "one result per key";

    Said boards;
    // The success callback only notes that an answer came. The boards themselves are read from the
    // request object's `info`.
    PeyroRequestBehaviour::mReadTopClanTour->Request(boards.words(), [&](const ReadTopClanTourResponse&) { boards.ok = true; });
    Settle();
    ASSERT_EQ(boards.ok, true) << boards.text;
    // Two results were pushed but one win is counted, so the refused push added nothing for the
    // member or the clan.
    EXPECT_EQ(PeyroRequestBehaviour::mReadTopClanTour->info.mine.winCount, 1);
    EXPECT_EQ(PeyroRequestBehaviour::mReadTopClanTour->info.myClan.winCount, 1);

    ClanTourManager::BuildScene();
    StepFrames(2);
    ClanTourManager* tour = ClanTourManager::Existing();
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(tour->txtTitle->text(), Localization::LocalizationManager::Instance()->GetLocalizedValue("title_ongoing"));
    EXPECT_TRUE(tour->btnPlay->activeSelf());
    EXPECT_EQ(tour->txtUserWin->text(), "1");
    EXPECT_EQ(tour->txtPrice->text(), "10,000");
    // Thursday 10:00 to Sunday 00:00: two whole days, then the clock.
    EXPECT_NE(tour->txtTime->text().find("2 "), std::string::npos) << tour->txtTime->text();
    // From Thursday 10:00 to Sunday 00:00 is 62 hours: two days make 48, and the remaining 14 are
    // what the clock part shows.
    EXPECT_NE(tour->txtTime->text().find("14:00:00"), std::string::npos) << tour->txtTime->text();
}

TEST_F(ClanActivitiesClientTest, TheTournamentBoardsPageRoundFillOnceAndOpenAClansInformation) {
    // Kai wins a match and Bo two: the boards read from the server, as the clan home reads them.
    for (int i = 0; i < 2; ++i) {
        // A key takes one result only, so each of Bo's two wins needs a match of its own. Two wins
        // against Kai's one fix the order of the boards: Suns first with 2, then Moons with 1.
        BeginMatchClanTourRequest begin;
        const auto key = bo->Send<BeginMatchClanTourResponse>(begin);
        PushClanTourResultRequest push;
        push.key = key.key;
        push.win = true;
        ASSERT_EQ(bo->Send<PushClanTourResultResponse>(push).status, 0);
    }
    PeyroRequestBehaviour::mBeginClanTour->Request();
    Settle();
    PeyroRequestBehaviour::mPushClanTourResult->Request(true);
    Settle();
    Said read;
    PeyroRequestBehaviour::mReadTopClanTour->Request(read.words(), [&](const ReadTopClanTourResponse&) { read.ok = true; });
    Settle();
    ASSERT_EQ(read.ok, true) << read.text;

    ClanTourManager::BuildScene();
    StepFrames(2);
    ClanTourManager* tour = ClanTourManager::Existing();
    ASSERT_NE(tour, nullptr);
    tour->ShowLeaderBoard();
    PopupLeaderBoard* boards = tour->popupLeaderBoard;
    ASSERT_TRUE(boards->gameObject()->activeSelf());
    const auto title = [](const char* key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); };
    EXPECT_EQ(boards->nameLeaderboard->text(), title("clan_txt19"));
    EXPECT_EQ(boards->topClan[0]->txtName->text(), "Suns");
    EXPECT_EQ(boards->topClan[0]->txtWinCount->text(), "2");
    EXPECT_EQ(boards->topClan[0]->txtRank->text(), "1");
    EXPECT_EQ(boards->topClan[1]->txtName->text(), "Moons");
    // Only two clans have won anything, so the third row has no record to show.
    EXPECT_FALSE(boards->topClan[2]->gameObject()->activeSelf()) << "a row without a record keeps its template state";
    // Each clan row draws its clan's emblem on the button that opens it.
    StepFrames(1);
    // The arguments are the avatar and vip avatar that the set-up stored for Suns, so the expected
    // name comes from the same lookup the game offers.
    const std::string sunsEmblem = GAMESTATE::Instance()->GetAvatarClan(4, 1);
    // Comparing the whole list also proves that the row draws this one picture and no other.
    EXPECT_EQ(clanframe::PicturesIn(boards->topClan[0]->gameObject()), std::vector<std::string>{sunsEmblem});

    // Left from the clans is the win streaks; right from there the clans again.
    struct Step {
        int by;
        int board;
        const char* key;
    };
    // The four boards form a ring. From the clans (0) a step of -1 wraps round to the win streaks
    // (3), +1 wraps back to 0, and two more steps reach the members (1) and the players (2).
    for (const Step st : {Step{-1, 3, "txt_top_win_streak"}, Step{1, 0, "clan_txt19"}, Step{1, 1, "txt_top_member"}, Step{1, 2, "txt_top_users"}}) {
        boards->NextLeaderBoard(st.by);
        EXPECT_EQ(boards->currentType, st.board);
        EXPECT_EQ(boards->nameLeaderboard->text(), title(st.key));
        // Exactly one board may be active; a page left on would show through the next one.
        for (int b = 0; b < 4; ++b) EXPECT_EQ(boards->boards[static_cast<size_t>(b)]->activeSelf(), b == st.board) << st.board;
    }
    // The player boards are numbered without the clans, so `topUsers[1]` is board 2, all players,
    // and `topUsers[0]` is board 1, the own clan's members.
    UiShowUserTourInfor* top = boards->topUsers[1][0];
    EXPECT_EQ(top->txtName->text(), "Bo");
    // A player row draws the player's picture and the clan's emblem.
    StepFrames(1);
    EXPECT_FALSE(clanframe::PicturesIn(top->imgAvatar->gameObject()).empty()) << "the player's picture";
    EXPECT_EQ(clanframe::PicturesIn(top->imgClanAvatar->gameObject()), std::vector<std::string>{sunsEmblem});
    EXPECT_EQ(top->txtClanName->text(), "Suns");
    EXPECT_EQ(top->txtWinStreak->text(), "2");
    EXPECT_EQ(boards->topUsers[0][0]->txtName->text(), "Kai") << "the own clan's members";

    // A board is filled once per opening, from the boards held then.
    GAMESTATE::clanTourInfo.topUser.clear();
    boards->NextLeaderBoard(-1);
    boards->NextLeaderBoard(1);
    EXPECT_EQ(top->txtName->text(), "Bo");

    // A clan's avatar reads its information and shows it over the boards; the back key closes
    // the information, then the boards.
    top->ClickClanAvatar();
    // The clan's information comes from the server, so the popup can open only after the answer is
    // in.
    Settle();
    StepFrames(30);
    ASSERT_TRUE(boards->clanInfor->activeSelf());
    // Only the start of the text is compared, since the name is followed by more of the clan's
    // information.
    EXPECT_EQ(boards->txtClanInfor->text().substr(0, 4), "Suns");
    // Each call closes one layer. The information lies over the boards and goes first, and a
    // second call is needed for the boards.
    tour->Back();
    EXPECT_FALSE(boards->clanInfor->activeSelf());
    EXPECT_TRUE(boards->gameObject()->activeSelf());
    tour->Back();
    EXPECT_FALSE(boards->gameObject()->activeSelf());
    tour->ShowDetail();
    EXPECT_TRUE(tour->popupDetail->activeSelf());
    tour->Back();
    EXPECT_FALSE(tour->popupDetail->activeSelf());
}

// `LatestReward` works on the records alone, so this needs no screen and no request. Prizes with
// the same time belong to one tournament, and only those with the newest time are added up.
TEST_F(ClanActivitiesClientTest, TheLatestTournamentsPrizesAddUpAndOlderOnesAreLeftOut) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int64_t>> prizes;  // gold, time
        int64_t reward;
    };
    // In the second case all three prizes carry time 9 and give 300 + 200 + 100 = 600. In the
    // third the 100 carries time 2, so 300 + 200 = 500 is left. No prizes at all give 0.
    for (const Case& c : {Case{"none", {}, 0}, Case{"one tournament's three prizes", {{300, 9}, {200, 9}, {100, 9}}, 600},
                          Case{"an older one among the three", {{300, 9}, {200, 9}, {100, 2}}, 500}}) {
        std::vector<ClanTourHistoryUser> recs;
        for (const auto& [gold, time] : c.prizes) {
            ClanTourHistoryUser r;
            r.gold = gold;
            r.time = time;
            recs.push_back(r);
        }
        EXPECT_EQ(ClanTourManager::LatestReward(recs), c.reward) << c.what;
    }
}

TEST_F(ClanActivitiesClientTest, TheLeaderChallengesAnotherClanWhoseAcceptanceBringsTheMatchIntoTheClanRead) {
    Said sent;
    PeyroRequestBehaviour::mSendClanPvP->Request(7, sent.flag(), sent.words());
    Settle();
    ASSERT_EQ(sent.ok, true) << sent.text;
    // The same challenge again while the first is still unanswered. `sent` still holds true from
    // before, so the false expected below can only come from this second answer.
    PeyroRequestBehaviour::mSendClanPvP->Request(7, sent.flag(), sent.words());
    Settle();
    EXPECT_EQ(sent.ok, false);
    // The text is compared with the game's own wording for status 108, so the test does not depend
    // on the language.
    EXPECT_EQ(sent.text, PeyroRequestBehaviour::ConvertClanSttToString(108));
    std::vector<ClanPvPReq> mine;
    PeyroRequestBehaviour::mFetchSentClanPvP->Request([&](const ClanPvPReqList& list) { mine = list; }, [](const std::string&) {});
    Settle();
    // One entry also shows that the refused challenge was not stored.
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].toClanName.value_or(""), "Suns");

    // Bo leads the challenged clan and answers through his own client. The request id he approves
    // is the one the server lists for him.
    const auto received = bo->Send<FetchReceivedClanPvPResponse>(FetchReceivedClanPvPRequest{});
    ASSERT_EQ(received.records.size(), 1u);
    ApproveClanPvPRequest approve;
    approve.reqId = received.records[0].reqId;
    approve.accept = true;
    ASSERT_EQ(bo->Send<ApproveClanPvPResponse>(approve).status, 0);

    Said read;
    // Bo's approval went to the server without the game taking part, so the match enters the run
    // state only with this read.
    PeyroRequestBehaviour::mReadClanInfor->Request(read.flag(), read.words());
    Settle();
    ASSERT_TRUE(GAMESTATE::clanPvPMatch);
    EXPECT_EQ(GAMESTATE::clanPvPMatch->opClanId, 7);
    // Set to 0 so that the 3 turns checked below must have come from the read.
    GAMESTATE::turnPlayClanPvP = 0;
    Said info;
    PeyroRequestBehaviour::mReadClanPvPInfor->Request(GAMESTATE::clanPvPMatch->matchId.value_or(""), [&](bool ok) { info.ok = ok; },
                                                      info.words());
    Settle();
    EXPECT_EQ(info.ok, true) << info.text;
    EXPECT_EQ(GAMESTATE::turnPlayClanPvP, 3);
}

TEST_F(ClanActivitiesClientTest, MarketRedrawsAndClanGoldComeFromTheServerAndTheShopSpendsOnlyWhatTheMemberHolds) {
    // Starts at -1, which is no valid number of re-draws, so a callback that never ran is noticed.
    int remain = -1;
    Said text;
    PeyroRequestBehaviour::mGetInforMarket->Request([&](int r) { remain = r; }, text.words());
    Settle();
    EXPECT_EQ(remain, server::clans::kMarketRerollsPerDay);
    PeyroRequestBehaviour::mResetClanMarket->Request([&](int r) { remain = r; }, text.words());
    Settle();
    // The re-draw itself reports what is left, one fewer than the full daily number read just
    // before.
    EXPECT_EQ(remain, server::clans::kMarketRerollsPerDay - 1);
    int credited = 0;
    PeyroRequestBehaviour::mBuyClanGold->Request(10, [&](int s) { credited = s; }, text.words());
    Settle();
    EXPECT_EQ(credited, 10);

    // The server's row and the game's copy are both set to 50, so they agree before the spending
    // starts. This also replaces whatever the purchase above left in the store.
    Exec(server->store(), "UPDATE clan_members SET gold = 50 WHERE player_id = 'PLAYERAAAA'");
    GAMESTATE::memberInfo.gold = 50;
    Said spend;
    PeyroRequestBehaviour::mConsumeClanGold->Request(80, spend.flag(), spend.words());
    Settle();
    EXPECT_EQ(spend.ok, false);
    EXPECT_EQ(spend.text, PeyroRequestBehaviour::ConvertClanSttToString(1003));
    EXPECT_EQ(GAMESTATE::memberInfo.gold, 50) << "a refusal changes nothing";
    // 30 of the 50 are spent, which leaves 20. That the full 50 were there to draw on shows again
    // that the refused 80 took nothing.
    PeyroRequestBehaviour::mConsumeClanGold->Request(30, spend.flag(), spend.words());
    Settle();
    EXPECT_EQ(spend.ok, true) << spend.text;
    EXPECT_EQ(GAMESTATE::memberInfo.gold, 20);
}

TEST_F(ClanActivitiesClientTest, AnAidIsAskedGivenByAnotherMemberAndClaimedOnceWithItsItemFromTheServer) {
    ::ClanAid asked;
    int64_t cooldown = -1;
    Said text;
    PeyroRequestBehaviour::mAskClanAid->Request(ClanAidType::_1_CRYSTAL, [&](const ::ClanAid& aid, int64_t s) {
        asked = aid;
        cooldown = s;
    }, text.words());
    Settle();
    ASSERT_FALSE(asked.aidId.empty()) << text.text;
    EXPECT_EQ(asked.aidType, ClanAidType::_1_CRYSTAL);
    EXPECT_EQ(asked.userId, "PLAYERAAAA");
    EXPECT_GT(cooldown, 0);
    // Starts with one dummy aid. An empty list after the fetch then proves that the callback ran
    // and delivered nothing, which a list empty from the start could not.
    ClanAidList clanList{::ClanAid{}};
    PeyroRequestBehaviour::mFetchClanAid->Request([&](const ClanAidList& l) { clanList = l; }, text.words());
    Settle();
    EXPECT_TRUE(clanList.empty()) << "the own request is not offered for giving";

    // The gift has to come from another member, so Ana sends it with her own client, naming the
    // aid by the id the server gave Kai's request.
    AcceptClanAidRequest give;
    give.aidId = asked.aidId;
    ASSERT_EQ(ana->Send<AcceptClanAidResponse>(give).status, 0);
    ClanAidList own;
    PeyroRequestBehaviour::mFetchSentClanAid->Request([&](const ClanAidList& l) { own = l; }, text.words());
    Settle();
    // The list began empty, so the single entry is the request made above, now marked as given and
    // carrying the giver's name.
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(own[0].approved);
    EXPECT_EQ(own[0].aidedName, "Ana");

    int claims = 0;
    ClanAidType item = ClanAidType::None;
    // The same aid is claimed twice. The callback runs only for a claim that succeeds, so the
    // second one must leave the counter at 1.
    for (int i = 0; i < 2; ++i) {
        PeyroRequestBehaviour::mClaimClanAid->Request(asked.aidId, [&](ClanAidType t) {
            ++claims;
            item = t;
        });
        Settle();
    }
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(item, ClanAidType::_1_CRYSTAL);
    // Asking and giving have separate cooldowns. Kai asked, so the first is running; he gave
    // nothing, so the second is 0. Both start at -1 to show that the callback filled them in.
    int64_t ask = -1, accept = -1;
    PeyroRequestBehaviour::mGetClanAidInfo->Request([&](int64_t a, int64_t b) {
        ask = a;
        accept = b;
    }, text.words());
    Settle();
    EXPECT_GT(ask, 0);
    EXPECT_EQ(accept, 0);
}

TEST_F(ClanActivitiesClientTest, TheBossHomeWaitsForTheWindowThenOpensByItselfAndShowsTheLeaderTheHourButton) {
    Said config;
    // The boss configuration must be in before the home is built, because its window decides which
    // state the home opens in.
    PeyroRequestBehaviour::mReadConfigBoss->Request(config.flag(), config.words());
    Settle();
    ASSERT_EQ(config.ok, true) << config.text;
    ClanBossHome::BuildScene();
    StepFrames(2);
    ClanBossHome* home = ClanBossHome::Existing();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->state, ClanBossState::Waiting) << "10:00, the window opens at noon";
    // Being the leader is set in the run state only after the home was built, so `SetUp` is called
    // again to make it decide anew about the button.
    GAMESTATE::idLeader = GAMESTATE::user_id;
    home->SetUp();
    EXPECT_TRUE(home->btnModifyBoss->activeSelf());
    StepFrames(1);
    EXPECT_EQ(home->txtTimeWaiting->text().substr(0, 3), "01:") << "just under two hours, counted every frame";

    // `beginTime` is in milliseconds while the server's clock counts seconds, hence the division.
    // The added second puts the time just past the opening and not exactly on it: from 10:00 to
    // noon that is 7200 + 1 seconds.
    const int64_t opens = PeyroRequestBehaviour::mReadConfigBoss->boss.beginTime / 1000;
    const int64_t wait = opens - server->clockUnixSeconds() + 1;
    // The server, the engine and the trusted time are separate clocks, and all three move by the
    // same amount. Moving only some of them would leave the game and the server disagreeing about
    // whether the window is open.
    server->AdvanceClock(wait);
    engine::Clock::Advance(static_cast<double>(wait));
    // The trusted clock moves with the server's (as a new sync would bring it).
    TimeFromToGoogle::GoogleTimeGMT = TimeFromToGoogle::GoogleTimeGMT + TimeSpan::FromWholeSeconds(wait);
    StepFrames(2);
    // Only frames have run since the clocks moved. Nothing called `SetUp` again, so the home
    // noticed the opening on its own.
    EXPECT_EQ(home->state, ClanBossState::OnGoing);
    EXPECT_TRUE(home->onGoing->activeSelf());
    EXPECT_FALSE(home->defeatedBanner->activeSelf());
    EXPECT_EQ(home->txtEntry->text(), "3");
    home->Back();
}

TEST_F(ClanActivitiesClientTest, TheClanHomesAidPopupAsksListsAndClaimsTheGiftOnceAndClosesWithTheBackKeyStack) {
    // The popup templates and the clan home's back key, as loading the scene gives them.
    scenes::RegisterGame();
    StepFrames(1);
    ClanHomeManager::BuildScene();
    engine::GameObject::Create("EventBackButton")->AddComponent<EventBackButton>()->type = static_cast<int>(BackKey::ClanHome);
    StepFrames(1);
    // Lets the requests that the home makes while opening finish, so that none of their answers
    // arrives in the middle of the popup steps.
    Settle();
    ClanHomeManager* home = ClanHomeManager::Existing();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(engine::GameObject::Find("ClanHome/MyClan/BtnClanAid"), nullptr);
    PopupClanAid::Open();
    Settle();
    // The answers are in after `Settle`; the half second gives the popup time to finish opening.
    StepSeconds(0.5f);
    PopupClanAid* aid = PopupClanAid::Current();
    ASSERT_NE(aid, nullptr);
    ASSERT_TRUE(aid->root->activeSelf());
    EXPECT_TRUE(aid->listBegClan[2]->btnBeg->interactable()) << "no request yet: every item can be asked for";
    ASSERT_EQ(aid->listBegClan[2]->type, ClanAidType::_1_CRYSTAL);
    aid->listBegClan[2]->Beg();
    Settle();
    EXPECT_FALSE(aid->listBegClan[2]->btnBeg->interactable()) << "the ask cooldown runs";
    EXPECT_TRUE(aid->countTimeAsk);
    StepFrames(1);
    const std::string wait = aid->txtTimeWaitAsk->text();
    // Both forms are accepted because a second may already have been counted off between the
    // answer and the frame that writes the text: 04:00:00 or 03:59:59.
    EXPECT_TRUE(wait == "04:00:00" || wait.substr(0, 3) == "03:") << "the server's four hours, counted down: " << wait;

    // Ana gives it; the own list offers the claim, which adds the crystal once.
    const auto clanAids = ana->Send<FetchClanAidResponse>([] {
        FetchClanAidRequest fetch;
        fetch.clanId = 6;
        return fetch;
    }());
    ASSERT_EQ(clanAids.records->size(), 1u);
    AcceptClanAidRequest give;
    give.aidId = clanAids.records->front().aidId;
    ASSERT_EQ(ana->Send<AcceptClanAidResponse>(give).status, 0);
    // The list is opened only after Ana has given, so it reads the aid in its approved state and
    // its row offers the claim.
    aid->ListAsk();
    Settle();
    StepSeconds(0.5f);
    PopupListSendClanAid* list = PopupListSendClanAid::Current();
    ASSERT_TRUE(list && list->IsShowed());
    UiAidPack* row = list->listAidPack[0].get();
    ASSERT_TRUE(row->gameObject()->activeSelf());
    // Noted before the claim, because the crystals the player starts with are not fixed by this
    // test.
    const int crystals = GoldInapp::crystal;
    // On an aid that has been given, `Cancel` is the row's claim. It is called twice, each time
    // with the answer awaited, and the crystal may be added only once.
    row->Cancel();
    Settle();
    row->Cancel();
    Settle();
    EXPECT_EQ(GoldInapp::crystal, crystals + 1);
    EXPECT_FALSE(row->gameObject()->activeSelf());

    // The back key closes the messages and the list over the aid popup first, then the aid popup,
    // and leaves the clan home in place.
    const engine::Ref<PopupClanAid> open(aid);
    // Gives the popup on top, or null when there is no popup manager or nothing is open. It is
    // compared with `open` and not with `aid`, because the reference turns null when the popup is
    // destroyed, while the plain pointer would be left dangling.
    const auto top = [] {
        auto* popups = VASKPlugins::PopupManager::mInstance.get();
        return popups ? popups->TopPopup() : nullptr;
    };
    // The number of messages lying over the list is not fixed, so Escape is pressed until the aid
    // popup is on top. The limit of four presses, and the stop when no popup is left, keep a popup
    // that will not close from hanging the test.
    for (int press = 0; press < 4 && top() && top() != open.get(); ++press) {
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepSeconds(0.5f);
    }
    EXPECT_EQ(PopupListSendClanAid::Current(), nullptr);
    ASSERT_TRUE(open);
    EXPECT_EQ(top(), open.get());
    // With the aid popup now on top, one more press must close it and nothing beyond it.
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_FALSE(open) << "closed, and read afresh the next time";
    EXPECT_EQ(top(), nullptr);
    // The same home object is still there, so the key press was used up by the popup and did not
    // also leave the scene.
    EXPECT_EQ(ClanHomeManager::Existing(), home);
    EXPECT_TRUE(home->popup.empty());
}

}  // namespace
