// The clan home's lists and popups against the real in-process server: the search and the
// ranking with a clan's information, the leader's member list with kick and hand-over, join
// requests answered and withdrawn, the sign-in and the award ladder, the create popup's steps.
#include <gtest/gtest.h>

#include "ClanTestSupport.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanHomeManager.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/DecodeData.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "scenes/GameRegistry.h"
#include "support/UiDriver.h"
#include "clans/ClanOperations.h"

namespace {

using clantest::Exec;

// Expected texts go through the same localization table as the screen, so the tests don't depend
// on the wording of a language. An empty value takes the one-argument lookup. Otherwise the value
// is filled into the text, so Loc("clan_txt127", "5000") gives the message with 5000 in it.
std::string Loc(const std::string& key, const std::string& value = "") {
    auto* loc = Localization::LocalizationManager::Instance();
    return value.empty() ? loc->GetLocalizedValue(key) : loc->GetLocalizedValue(key, value, "");
}

// Tests insert their rows first, then call Open, then drive the screen's methods or buttons.
// Settle follows each step that needs the server's answer. Where a test reads a result without
// Settle, the screen must produce it on the spot.
class ClanPopupsTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        StepFrames(1);
        Seed();
    }
    // The clan data is read before the scene is built, so rows a test wants on the first screen
    // must be in the store before this call. The callback writes to a local by reference, so
    // Settle has to run before the function returns. The check is an EXPECT because gtest's ASSERT
    // macros can't be used in a function that returns a value.
    ClanHomeManager* Open() {
        bool read = false;
        PeyroRequestBehaviour::mReadClanInfor->Request([&](bool ok) { read = ok; }, [](const std::string&) {});
        Settle();
        EXPECT_TRUE(read);
        ClanHomeManager::BuildScene();
        StepFrames(1);
        Settle();
        return ClanHomeManager::Existing();
    }
    // The text of the open message, closed with its OK; empty when none is open.
    std::string TakeDialog() {
        DialogConfirm* d = DialogConfirm::Current();
        if (!d || !d->isShowed || !d->textContent) return "";
        const std::string text = d->textContent->text();
        // The text is copied before the click, and the half second gives the message time to
        // close. A message can therefore be taken only once, and the next call reports the next
        // one.
        d->OnClickOk();
        StepSeconds(0.5f);
        return text;
    }
    // Kai leads "Stars" with Lin and Mo; Ned has asked to join.
    void MakeOwnClan() {
        // PLAYERAAAA is the player the tests act as and gets no row in players here, only its
        // membership. The clan_members rows name no columns, so their values must follow the
        // table's column order. Kai's 1000 points are the starting balance for the sign-in and
        // ladder test.
        Exec(server->store(),
             "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('PLAYERBBBB', 'd', x'00', 0),"
             " ('PLAYERCCCC', 'e', x'00', 0), ('PLAYERDDDD', 'f', x'00', 0);"
             "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
             " clan_point, clan_gold, max_size) VALUES (50, 'Stars', 0, 0, 0, 0, 0, 'Ours', 0, 0, 0, 100, 20);"
             "INSERT INTO clan_members VALUES ('PLAYERAAAA', 50, 'Kai', 0, 0, 1000, 0, 0, 0),"
             " ('PLAYERBBBB', 50, 'Lin', 1, 0, 500, 0, 0, 0), ('PLAYERCCCC', 50, 'Mo', 1, 0, 200, 0, 0, 0);"
             "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status)"
             " VALUES (50, 'PLAYERDDDD', 'Ned', 1234, 0, 0, 0);");
    }
};

TEST_F(ClanPopupsTest, TheSearchTheRankingAndAClansInformationComeFromTheServer) {
    ClanHomeManager* home = Open();
    ASSERT_TRUE(home->noClan->activeSelf());
    home->Search();
    // There is no Settle before this check, so the message has to come from the screen itself and
    // not from a server reply.
    EXPECT_EQ(TakeDialog(), Loc("clan_txt118")) << "an empty search sends nothing";
    home->nameSearch->SetText("no such clan");
    home->Search();
    Settle();
    EXPECT_EQ(TakeDialog(), Loc("clan_txt22"));
    home->nameSearch->SetText("comet");
    home->Search();
    Settle();
    // An ASSERT stops the test before the rows are read. Rows are existing objects switched on and
    // off, so one hit means row 0 is active and row 1 is inactive, not absent.
    ASSERT_EQ(home->searched.size(), 1u);
    EXPECT_TRUE(home->searchRowObjects[0]->activeSelf());
    EXPECT_FALSE(home->searchRowObjects[1]->activeSelf());

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(engine::GameObject::Find("ClanHome"), "BtnTop")));
    Settle();
    ASSERT_TRUE(home->popupTopClan->activeSelf());
    ASSERT_EQ(home->listTopClan.size(), 3u);
    EXPECT_EQ(home->listTopClan.front().name.value_or(""), "Red Comet") << "by clan points";
    auto* first = home->topRowObjects[0]->transform()->Find("TxtClan")->gameObject()->GetComponent<engine::Text>();
    // rfind with position 0 tests for a prefix: it returns 0 only if the text starts with "1. Red
    // Comet", and whatever follows the name is ignored.
    EXPECT_EQ(first->text().rfind("1. Red Comet", 0), 0u) << first->text();
    EXPECT_FALSE(home->topRowObjects[3]->activeSelf());

    // A card's picture opens the clan with its members.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->topRowObjects[1], "BtnAvatar")));
    Settle();
    ASSERT_TRUE(home->popupClanInfor->activeSelf());
    EXPECT_EQ(home->inforClan.name.value_or(""), "Nova Wing");
    // Nova Wing has three members, so the row at index 2 is the last one in use and index 3 must
    // be hidden.
    EXPECT_TRUE(home->inforMembers[2].object->activeSelf());
    EXPECT_FALSE(home->inforMembers[3].object->activeSelf());
    // The clan's information was opened on top of the ranking, so it takes two steps back, one per
    // popup, to empty the stack.
    home->BackAction();
    home->BackAction();
    EXPECT_TRUE(home->popup.empty());
}

TEST_F(ClanPopupsTest, TheLeaderKicksHandsOverAndAnswersJoinRequests) {
    MakeOwnClan();
    ClanHomeManager* home = Open();
    ASSERT_TRUE(home->myClan->activeSelf());
    EXPECT_TRUE(home->btnShowListAskJoinClan->activeSelf()) << "the leader sees the requests";
    home->ReadTopMember();
    Settle();
    ASSERT_TRUE(home->popupTopMember->activeSelf());
    ASSERT_EQ(home->shownMembers.size(), 3u);
    const auto& own = home->memberRows[0];
    EXPECT_EQ(home->shownMembers[0].name.value_or(""), "Kai");
    EXPECT_TRUE(own.mark->activeSelf()) << "the leader's mark";
    EXPECT_FALSE(own.actionA->activeSelf()) << "no kick on the own row";
    EXPECT_FALSE(own.actionB->activeSelf());
    EXPECT_TRUE(home->memberRows[1].actionA->activeSelf());
    EXPECT_TRUE(home->memberRows[2].actionB->activeSelf());

    // Kicking asks first, then the server removes the member.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->memberRows[2].object, "BtnKich")));
    // The question needs time to appear before it can be read as the current dialog.
    StepSeconds(0.5f);
    DialogConfirm* ask = DialogConfirm::Current();
    ASSERT_TRUE(ask && ask->isShowed);
    EXPECT_EQ(ask->textContent->text(), Loc("clan_txt122"));
    ask->OnClickYes();
    // Time passes first so the question can close, then Settle lets the server's answer arrive.
    // The next message read is then the result and not the question.
    StepSeconds(0.5f);
    Settle();
    EXPECT_EQ(TakeDialog(), Loc("txt_success"));
    EXPECT_FALSE(home->memberRows[2].object->activeSelf());

    home->BackAction();
    home->GetListAskJoinClan();
    Settle();
    ASSERT_TRUE(home->popupListAskJoinClan->activeSelf());
    ASSERT_EQ(home->received.size(), 1u);
    EXPECT_FALSE(home->noAskJoin->activeSelf());
    // The index counts into the received list, and true accepts. Ned therefore joins, which the
    // member count further down relies on.
    home->AnswerJoinRequest(0, true);
    Settle();
    EXPECT_FALSE(home->askRows[0].object->activeSelf());
    ClanHomeManager::Existing()->BackAction();

    // Handing over the lead reloads the screen as a member.
    home->ReadTopMember();
    Settle();
    // The position is looked up by name because the order after the kick and the new member isn't
    // fixed here. If Lin is missing, the value stays -1 and the ASSERT ends the test before it is
    // used as an index.
    int lin = -1;
    for (size_t i = 0; i < home->shownMembers.size(); ++i) {
        if (home->shownMembers[i].name.value_or("") == "Lin") lin = static_cast<int>(i);
    }
    ASSERT_GE(lin, 0);
    EXPECT_EQ(home->shownMembers.size(), 3u) << "Mo went, Ned came";
    home->Comission(lin);
    Settle();
    // The first Settle brings the server's answer, the second of game time lets the screen reload,
    // and the last Settle completes what the new screen requests.
    StepSeconds(1.0f);
    Settle();
    EXPECT_EQ(GAMESTATE::idLeader, "PLAYERBBBB");
    EXPECT_FALSE(PeyroRequestBehaviour::CheckLeaderClan());
    // The earlier pointer belongs to the screen from before the reload, so the current one has to
    // be fetched again.
    ClanHomeManager* reloaded = ClanHomeManager::Existing();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(reloaded->btnShowListAskJoinClan->activeSelf());
}

TEST_F(ClanPopupsTest, SentRequestsAreWithdrawnWithTheirFeeAndRejectedOnesPaidBackAndSummed) {
    // Both requests are Kai's own: the one to clan 60 is pending (status 0, fee 20000) and the one
    // to clan 61 was refused (status 1, fee 5000).
    Exec(server->store(),
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (60, 'Far', 0, 0, 0, 0, 0, '', 0, 20000, 0, 0, 20),"
         " (61, 'Gone', 0, 0, 0, 0, 0, '', 0, 5000, 0, 0, 20);"
         "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status) VALUES"
         " (60, 'PLAYERAAAA', 'Kai', 0, 20000, 0, 0), (61, 'PLAYERAAAA', 'Kai', 0, 5000, 1, 1);");
    ClanHomeManager* home = Open();
    // UpdateGold adds a difference, so passing the target minus the current balance sets it to
    // exactly 1000. This must happen before the list is opened, because opening it already pays
    // back the refused fee: 1000 + 5000 = 6000.
    GoldInapp::UpdateGold(1000 - GoldInapp::gold, CollectGold::Cho);
    home->ListSentJoinClan();
    Settle();
    ASSERT_TRUE(home->popupSentListAskJoinClan->activeSelf());
    ASSERT_EQ(home->sentReqs.size(), 2u);
    // The order of the two requests isn't assumed. With two entries, 1 - pending is the index of
    // the refused one.
    int pending = home->sentReqs[0].status == JoinClanReqStatus::PENDING ? 0 : 1;
    EXPECT_TRUE(home->sentRows[static_cast<size_t>(pending)].object->activeSelf());
    EXPECT_FALSE(home->sentRows[static_cast<size_t>(1 - pending)].object->activeSelf()) << "a refused request has no row";
    EXPECT_EQ(TakeDialog(), Loc("clan_txt127", "5000"));
    EXPECT_EQ(GoldInapp::gold, 6000) << "the refused request's fee is paid back as the server withdraws it";

    home->CancelRequest(pending);
    Settle();
    EXPECT_EQ(TakeDialog(), Loc("txt_success"));
    EXPECT_EQ(GoldInapp::gold, 26000) << "the fee comes back once the server withdrew it";
    EXPECT_FALSE(home->sentRows[static_cast<size_t>(pending)].object->activeSelf());
    // The same index is used again on purpose: the second withdrawal must get a different message
    // and leave the balance at 6000 + 20000 = 26000.
    home->CancelRequest(pending);
    Settle();
    EXPECT_EQ(TakeDialog(), Loc("res_stt02"));
    EXPECT_EQ(GoldInapp::gold, 26000) << "withdrawn once, refunded once";
    home->ListSentJoinClan();
    Settle();
    EXPECT_TRUE(home->sentReqs.empty()) << "the refused one was cleared from the server";
    EXPECT_TRUE(home->noSentJoin->activeSelf());
}

TEST_F(ClanPopupsTest, TheSignInCountsOnceAndTheLadderPaysTheNextTierInOrder) {
    MakeOwnClan();
    ClanHomeManager* home = Open();
    // A value of 1 means today's sign-in is still open and 0 means it is done. GetRewardClan
    // branches on it: it signs in first and opens the ladder afterwards.
    EXPECT_EQ(home->checkReward, 1);
    EXPECT_TRUE(home->btnRewardClan->activeSelf());
    EXPECT_EQ(home->txtRewardClan->text(), Loc("clan_txt11"));
    EXPECT_EQ(home->signInCP->text(), "0/100");
    home->GetRewardClan();
    Settle();
    EXPECT_EQ(TakeDialog(), Loc("clan_txt60"));
    EXPECT_EQ(GAMESTATE::memberInfo.point, 1100);
    EXPECT_FALSE(home->btnRewardClan->activeSelf()) << "hidden until the next visit";

    // Reading the attendance again stands in for the next visit and brings the button's state up
    // to date.
    home->CheckAttend();
    Settle();
    EXPECT_EQ(home->checkReward, 0) << "signed in today";
    EXPECT_EQ(home->signInCP->text(), "100/100");
    home->GetRewardClan();
    ASSERT_TRUE(home->popupClanPointReward->activeSelf()) << "after the sign-in the button opens the ladder";
    EXPECT_TRUE(home->bgSelect[0]->activeSelf()) << "1100 points reach tier 1";
    EXPECT_FALSE(home->bgSelect[1]->activeSelf());
    // The ladder is drawn again to show that listeners don't pile up, since a second one would
    // make a single click claim twice.
    home->RedrawLadder();
    EXPECT_EQ(home->btnReceive[0]->onClick.listenerCount(), 1) << "one claim action however often it is drawn";

    // With the balance at zero, the gold found after the click is the tier's reward alone.
    GoldInapp::UpdateGold(0 - GoldInapp::gold, CollectGold::Cho);
    ASSERT_TRUE(testsupport::Click(home->btnReceive[0]));
    Settle();
    EXPECT_EQ(home->checkClaimAccum, 1);
    EXPECT_EQ(GoldInapp::gold, 1000) << "tier 1 pays 1000 gold";
    EXPECT_TRUE(home->bgReceived[0]->activeSelf());
    EXPECT_FALSE(home->bgSelect[0]->activeSelf());
    EXPECT_FALSE(home->bgSelect[1]->activeSelf()) << "tier 2 needs 2000 points";

    // Claiming past the points is the server's to refuse, and pays nothing.
    home->ClaimAccum();
    Settle();
    EXPECT_FALSE(TakeDialog().empty());
    EXPECT_EQ(GoldInapp::gold, 1000);
    EXPECT_EQ(home->checkClaimAccum, 1);
}

TEST_F(ClanPopupsTest, TheCreatePopupOffersLevelsByCampaignAndFoundsTheNamedClan) {
    struct Case {
        int level;
        std::vector<int> options;
    };
    // Levels 19 and 20 sit on either side of the point where the option 10 appears, and 45 adds
    // 20.
    for (const Case& c : {Case{19, {0}}, Case{20, {0, 10}}, Case{45, {0, 10, 20}}}) {
        EXPECT_EQ(ClanHomeManager::LevelOptions(c.level), c.options) << c.level;
    }
    ClanHomeManager* home = Open();
    // The campaign level must be set before the popup opens. At 20 the options are 0 and 10, so
    // one step to the right reaches the end and hides that arrow.
    DecodeData::Set(GAMESTATE::LEVEL, 20);
    home->ShowCreatClan();
    ASSERT_TRUE(home->popupCreatClan->activeSelf());
    const auto button = [home](const char* name) { return home->popupCreatClan->transform()->Find(name)->gameObject(); };
    EXPECT_FALSE(button("BtnTraiLevel")->activeSelf());
    EXPECT_TRUE(button("BtnPhaiLevel")->activeSelf());
    home->StepLevel(1);
    EXPECT_EQ(home->requireLevel[0]->text(), "10");
    EXPECT_FALSE(button("BtnPhaiLevel")->activeSelf());
    // Twelve steps are more than the range holds, so the fee must stop at 100000. Nine steps back
    // then give 10000, the fee checked on the founded clan. If the position had run past the end
    // unseen, the result would be higher.
    for (int i = 0; i < 12; ++i) home->StepFee(1);
    EXPECT_EQ(home->feeJoint[0]->text(), GoldInapp::FormatBalance(100000));
    EXPECT_FALSE(button("BtnPhaiJoinFee")->activeSelf());
    home->StepFee(-9);

    // The balances show the price: 150000 - 50000 is 100000 gold and 15 - 5 is 10 crystals. They
    // also show that the attempt without a name cost nothing.
    GoldInapp::UpdateGold(150000 - GoldInapp::gold, CollectGold::Cho);
    GoldInapp::UpdateCrystal(15 - GoldInapp::crystal, CollectCrystal::Cho);
    home->Creat();
    EXPECT_EQ(TakeDialog(), Loc("clan_txt68")) << "a clan needs a name";
    home->createName->SetText("Night Owls");
    home->Creat();
    Settle();
    StepSeconds(1.0f);
    Settle();
    EXPECT_EQ(GAMESTATE::clanInfo.name.value_or(""), "Night Owls");
    EXPECT_EQ(GAMESTATE::clanInfo.reqLevel, 10);
    EXPECT_EQ(GAMESTATE::clanInfo.joinFee, 10000);
    EXPECT_EQ(GoldInapp::gold, 50000);
    EXPECT_EQ(GoldInapp::crystal, 5);
    ClanHomeManager* reloaded = ClanHomeManager::Existing();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->myClan->activeSelf()) << "the screen reloads with the new clan";
}

using ClanMemberRow = clantest::ClanGameTest;

// The alias gives this test its own suite name on the base fixture, so the setup steps of
// ClanPopupsTest don't run. LastActiveText is static and needs no screen.
TEST_F(ClanMemberRow, TheLastActiveTextFollowsTheSpan) {
    // A fixed moment in milliseconds keeps the spans independent of the clock.
    const DateTime now = ItemManager::ConvertTimestampToUTCtime(1'800'000'000'000);
    struct Case {
        int64_t agoSeconds;
        std::string key;
        std::string value;
        bool online;
    };
    // Each case falls in a different unit: 30 seconds has no number, 59 * 60 seconds gives "59"
    // minutes, 2 * 3600 gives "2" hours and 3 * 86400 gives "3" days. The member still counts as
    // online at 59 minutes but not at two hours.
    for (const Case& c : {Case{30, "clan_txt87", "", true}, Case{59 * 60, "clan_txt126", "59", true},
                          Case{2 * 3600, "clan_txt125", "2", false}, Case{3 * 86400, "clan_txt124", "3", false}}) {
        // The flag is an output of the call. It is reset for each case so that a result from the
        // case before can't carry over.
        bool online = false;
        EXPECT_EQ(ClanHomeManager::LastActiveText(1'800'000'000'000 - c.agoSeconds * 1000, now, online), Loc(c.key, c.value))
            << c.agoSeconds;
        EXPECT_EQ(online, c.online) << c.agoSeconds;
    }
    bool online = true;
    EXPECT_EQ(ClanHomeManager::LastActiveText(0, now, online), "") << "no time: the text is hidden";
}

}  // namespace
