// The event from the home button to its screen against the real server: the button follows the
// phase and opens the event scene once the event and its award are read, the screen shows the
// level, coins and top lists and its panels lead back, the coin shop pays each item once, the
// rank reward pays once on the server's word, and the event clock reads the server's own date.
#include <gtest/gtest.h>

#include "framework/screenkit/ScreenKit.h"

#include "CompetitionsTest.h"
#include "competitions/Manager.h"
#include "competitions/TimeEvent.h"
#include "competitions/event/EventController.h"
#include "backend/EventRequests.h"
#include "competitions/event/EventScreen.h"
#include "engine/SceneManager.h"
#include "framework/SceneNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupManager.h"
#include "hangar/HangarPrompts.h"
#include "profile/DecodeData.h"
#include "services/FBManager.h"
#include "services/RewardedVideo.h"
#include "support/FingerTap.h"
#include "support/StallingProxy.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"
#include "backend/ClamAwardEvent.h"
#include "engine/ui/Canvas.h"
#include "framework/WaitScene.h"
#include "profile/GoldInapp.h"

namespace {

using competitionstest::CompetitionsTest;

std::string LevelKey() { return std::string(stored_keys::EVENT_LEVEL) + GAMESTATE::nameEvent; }

class EventScreenTest : public CompetitionsTest {
protected:
    // Loads the scene afresh on each call, so a test that opens the event twice must take the new
    // pointer. Null if the scene has no "Event" object.
    engine::GameObject* OpenEvent() {
        engine::SceneManager::LoadScene(scene_names::kEvent);
        StepFrames(3);
        return engine::GameObject::Find("Event");
    }
    // A wrong path gives "<missing>", which fails the comparison with a readable message where a
    // null pointer would crash the test.
    static std::string Text(engine::GameObject* root, std::string_view path) {
        engine::Text* t = testsupport::FindUi<engine::Text>(root, path);
        return t ? t->text() : "<missing>";
    }
    // Counts the parents too: an active row under a hidden panel is not shown. A path that does
    // not exist also gives false.
    static bool Shown(engine::GameObject* root, std::string_view path) {
        engine::Transform* t = root->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    // Empty while no dialog is showing, so it serves both for comparing the message and for
    // waiting until one appears.
    static std::string Dialog() {
        DialogConfirm* d = DialogConfirm::Current();
        return d && d->IsShowed() && d->textContent ? d->textContent->text() : "";
    }
};

TEST_F(EventScreenTest, TheHomeButtonFollowsThePhaseAndOpensTheEventOnceItIsRead) {
    auto* home = engine::GameObject::Create("HomeRoot");
    EventController* button = EventController::AddTo(*home);
    StepFrames(1);
    EXPECT_FALSE(button->btnEvent->gameObject()->activeSelf()) << "no event read yet";
    Settle();  // the button reads the event itself
    ASSERT_EQ(TimeEvent::status, 2);
    StepFrames(1);
    EXPECT_TRUE(button->btnEvent->gameObject()->activeSelf());
    EXPECT_EQ(button->imgEvent->spriteName(), button->Eventstart);
    // Whole days by integer division: 200,000 seconds left would show as 2 days.
    EXPECT_EQ(button->txtDay->text(), std::to_string(TimeEvent::seconds / 86400) + button->strDay);
    struct Case {
        int seconds;
        std::string day, minute;
    };
    // The edges of the countdown. Exactly 86400 seconds is still one day; one second less switches
    // to hours and minutes, where 86399 is 23:59:59 and shows as 23:59. 61 seconds shows as 00:01,
    // the odd second dropped.
    for (const Case& c : {Case{86400, "1" + button->strDay, ""}, Case{86399, "", "23:59"}, Case{61, "", "00:01"}}) {
        TimeEvent::seconds = c.seconds;
        // Cleared so that a text left from the case before cannot pass for this one. Update is
        // called directly, so no frame runs between setting the seconds and reading the texts.
        button->txtMinute->SetText("");
        button->Update();
        EXPECT_EQ(button->txtDay->text(), c.day) << c.seconds;
        if (!c.minute.empty()) {
            EXPECT_EQ(button->txtMinute->text(), c.minute) << c.seconds;
        }
    }

    // Signed out: the login prompt; then below campaign level 4: the message; then the scene.
    ASSERT_TRUE(testsupport::Click(button->btnEvent.get()));
    StepFrames(20);
    ASSERT_TRUE(PopupLoginFB::Current());
    EXPECT_TRUE(PopupLoginFB::Current()->IsShowed());
    // Each prompt is closed and given frames to go before the next click, so that click meets only
    // its own condition.
    PopupLoginFB::Current()->Hide();
    StepFrames(20);
    FBManager::Instance()->isLogin = true;
    DecodeData::Set(GAMESTATE::LEVEL, 3);
    ASSERT_TRUE(testsupport::Click(button->btnEvent.get()));
    StepFrames(20);
    ASSERT_TRUE(DialogConfirm::Current());
    DialogConfirm::Current()->Hide();
    StepFrames(20);
    // Level 3 was refused just above, so 3 and 4 pin both sides of the limit.
    DecodeData::Set(GAMESTATE::LEVEL, 4);
    // Starts from a value other than 0, so the 0 checked below must have been written on the way
    // into the event.
    GAMESTATE::CheckClamGive = 7;
    ASSERT_TRUE(testsupport::Click(button->btnEvent.get()));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kEvent; }));
    EXPECT_EQ(GAMESTATE::CheckClamGive, 0) << "no entry: no reward";
}

TEST_F(EventScreenTest, TheScreenShowsLevelCoinsAndTopListsPushesTheEntryAndItsPanelsLeadBack) {
    PeyroRequestBehaviour::GetDataEvent();
    Settle();
    ASSERT_EQ(TimeEvent::status, 2);
    // Past the last level on purpose: the screen caps it and shows 20/20, while the entry it sends
    // is refused.
    DecodeData::Set(LevelKey(), 25);
    Manager::StoreCoins(3456);
    // Two rows fill Row1 and Row2 and leave Row3 hidden. They exist only in memory, so the
    // server's answer further down replaces them.
    GAMESTATE::EV.assign(2, EventGame{1, "Other", "OTHERPLAYR", 3, 40});
    engine::GameObject* screen = OpenEvent();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Text(screen, "Main/Levelframe/ProcessGame"), screenkit::Localize("txt_level_x", "20/20"));
    EXPECT_EQ(Text(screen, "Coins"), "3,456");
    EXPECT_TRUE(Shown(screen, "Main/Top/Row2"));
    EXPECT_FALSE(Shown(screen, "Main/Top/Row3"));
    EXPECT_FALSE(Shown(screen, "Main/GiveGift"));

    // Opening sent the player's entry; a level beyond the event's own is refused by the server.
    Settle();
    PeyroRequestBehaviour::mGetTopEvent->Request();
    Settle();
    // Empty for two reasons at once: the made-up rows were replaced by the server's list, and the
    // entry for level 25 was not taken into it.
    EXPECT_TRUE(GAMESTATE::EV.empty());
    DecodeData::Set(LevelKey(), 12);
    screen = OpenEvent();  // opened again: it sends the entry again
    ASSERT_TRUE(screen);
    EXPECT_EQ(Text(screen, "Main/Levelframe/ProcessGame"), screenkit::Localize("txt_level_x", "12/20"));
    Settle();
    PeyroRequestBehaviour::mGetTopEvent->Request();
    Settle();
    ASSERT_EQ(GAMESTATE::EV.size(), 1u);
    // The level outweighs the coins as long as these stay below 100,000,000: 12 x 100,000,000 +
    // 3456 = 1,200,003,456. The sum still fits a 32-bit int.
    EXPECT_EQ(GAMESTATE::EV[0].a, 12 * 100000000 + 3456);

    // Set after the last server read has settled, because that answer would overwrite it. 70 rows
    // are enough to fill the list down to Row50.
    GAMESTATE::EV.assign(70, EventGame{1, "Other", "OTHERPLAYR", 3, 40});
    Manager* manager = Manager::Existing();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(screen, "Main/BtnLeaderBoard")));
    EXPECT_EQ(manager->gamestatus, Manager::GameStatus::LeaderBoard);
    EXPECT_TRUE(Shown(screen, "Leadboard/View/List/Row50"));
    EXPECT_FALSE(Shown(screen, "Main"));
    EXPECT_EQ(Text(screen, "Leadboard/Me/Level"), "12");
    // What Back does depends on gamestatus: from the leaderboard it returns to the main panel, and
    // from the main panel, at the end of this test, it leaves for the home scene.
    manager->Back();
    EXPECT_EQ(manager->gamestatus, Manager::GameStatus::Main);
    EXPECT_TRUE(Shown(screen, "Main"));
    EXPECT_FALSE(Shown(screen, "Leadboard"));

    manager->inappp(1000);  // no such pack
    EXPECT_EQ(Manager::StoredCoins(), 3456);
    manager->Back();
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kHome; }));
}

TEST_F(EventScreenTest, TheCoinShopPaysEachItemOnceAndShieldsWaitForLevelTenUntilTheEnd) {
    // The status is set by hand because only the shop's rules matter here, with no event read
    // first. Level 5 keeps the player below the shield's limit.
    TimeEvent::status = 2;
    DecodeData::Set(LevelKey(), 5);
    // Enough for the 500 and the 25000 items one after the other, but not for the 60000 one.
    Manager::StoreCoins(30000);
    engine::GameObject* screen = OpenEvent();
    ASSERT_TRUE(screen);
    Manager* manager = Manager::Existing();
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(screen, "Main/BtnExchange")));
    const auto item = [&](int price) { return testsupport::FindUi<ExchangeAward>(screen, "Exchange/Item" + std::to_string(price)); };
    ASSERT_TRUE(item(60000));
    EXPECT_TRUE(item(60000)->deactive->activeSelf()) << "not affordable";
    EXPECT_FALSE(item(500)->deactive->activeSelf());

    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    // Buys the way a player does, through the confirm dialog. A failed ASSERT in here ends only
    // the lambda, and the test goes on after the call.
    const auto buy = [&](int price) {
        item(price)->ClickExchange();
        StepFrames(20);
        DialogConfirm* confirm = DialogConfirm::Current();
        ASSERT_TRUE(confirm);
        confirm->OnClickYes();
        StepFrames(20);
    };
    buy(500);
    EXPECT_EQ(Manager::StoredCoins(), 29500);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 1000);
    EXPECT_TRUE(item(500)->exchageDone->activeSelf());
    // The purse changes and the items are redrawn, which must not wipe the bought mark. It also
    // makes the balance 29500 + 100 = 29600 for the checks below.
    manager->UpdateEventCoin(100);
    manager->reload(manager->Acoin);
    EXPECT_TRUE(item(500)->exchageDone->activeSelf()) << "a bought item stays marked";

    // Confirmed, yet refused: neither the coins nor the shield count may move. A dialog is left
    // open afterwards and has to be hidden before the next purchase.
    buy(25000);  // the ice shield before level 10 in a running event
    EXPECT_EQ(Manager::StoredCoins(), 29600);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::ITEM_SHIELD_ICE, 0), 0);
    DialogConfirm::Current()->Hide();
    StepFrames(20);
    // Only the status changes, and the player is still at level 5, so it is the end of the event
    // that lifts the limit. The price then comes off: 29600 - 25000 = 4600.
    TimeEvent::status = 3;
    buy(25000);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::ITEM_SHIELD_ICE, 0), 1) << "granted after the end";
    EXPECT_EQ(Manager::StoredCoins(), 4600);
}

// The rank reward of an event the player ended first in, as the server recorded it.
class RankRewardTest : public EventScreenTest {
protected:
    void SetUp() override {
        EventScreenTest::SetUp();
        engine::Canvas::SetScreenSize({540, 960});
        // Left unset if the callback does not run, so the check below fails for a missing answer
        // as well as for a failed one.
        std::optional<bool> read;
        PeyroRequestBehaviour::mGetInforEvent->RequestEventInfoRequest([&](bool ok) { read = ok; });
        Settle();
        ASSERT_EQ(read, true);
        // The entry goes in while the event still runs, before the clock is moved. As the only
        // entry this setup sends, it ends in first place.
        PeyroRequestBehaviour::mPushEvent->Requestt(10, 2);
        Settle();
        // endTime is in milliseconds and the server's clock in seconds. With an end at
        // 1,000,000,000 ms and a clock at 999,000 s the step is 1,000,000 - 999,000 + 60 = 1,060
        // s, one minute past the end.
        server.AdvanceClock(GAMESTATE::eventInfo.endTime / 1000 - server.clockUnixSeconds() + 60);
        // Read a second time because the rank checked below has to come from the state after the
        // end.
        PeyroRequestBehaviour::mGetInforEvent->RequestEventInfoRequest(nullptr);
        Settle();
        ASSERT_EQ(GAMESTATE::rank, 1);
        GAMESTATE::CheckClamGive = ReadAward();
        ASSERT_EQ(GAMESTATE::CheckClamGive, 1);
        TimeEvent::status = 3;
        // The purse is remembered after all the setup, so the tests check what a claim adds and do
        // not depend on the starting amounts.
        gold = GoldInapp::gold;
        crystals = GoldInapp::crystal;
    }
    // Gives 1 while the reward can be claimed, 2 once it was given and -1 if no answer came. The
    // callback writes to a local variable, so Settle must finish the request before the function
    // returns.
    int ReadAward() {
        std::optional<int> code;
        PeyroRequestBehaviour::mGetAwardEvent->RequestAwardEvent([&](int c) { code = c; });
        Settle();
        return code.value_or(-1);
    }
    // The claim's sends go nowhere (nothing listens there), or back to the server.
    void ServerGone(bool gone) {
        // Redirects the claim alone; ReadAward and the other requests still reach the server.
        // Calls must come in pairs, true and then false: a second true would save the dead address
        // as the original, and a false without a true would restore empty ones.
        ClamAwardEvent* claim = PeyroRequestBehaviour::clamAwardEvent.get();
        if (gone) {
            saved = {claim->testUrl, claim->prodUrls};
            claim->testUrl = kNowhere;
            for (auto& u : claim->prodUrls) u = kNowhere;
        } else {
            claim->testUrl = saved.first;
            claim->prodUrls = saved.second;
        }
    }
    // Asks the server's own store and not the game's state, so it shows what was really recorded.
    // It counts the whole table, which is empty when a test starts.
    int64_t ClaimsRecorded() { return testsupport::QueryInt(server.store(), "SELECT count(*) FROM event_claims"); }
    engine::Button* ClaimButton(engine::GameObject* screen) { return testsupport::FindButton(screen, "Main/GiveGift/BtnClaim"); }
    static constexpr const char* kNowhere = "http://127.0.0.1:9/api1/as/pack";
    std::pair<std::string, std::vector<std::string>> saved;
    int gold = 0, crystals = 0;
};

TEST_F(RankRewardTest, AClaimTheServerCannotHearPaysNothingAndTheNextPaysOnceByTheServersAmounts) {
    engine::GameObject* screen = OpenEvent();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Shown(screen, "Main/GiveGift"));
    EXPECT_EQ(Text(screen, "Main/GiveGift/GiftCoin"), "100,000") << "the server's amount for first place";

    ServerGone(true);
    EXPECT_TRUE(testsupport::FingerTap(ClaimButton(screen)));
    Settle();
    StepFrames(2);
    EXPECT_EQ(GoldInapp::gold, gold) << "nothing is paid without the server's word";
    EXPECT_EQ(GoldInapp::crystal, crystals);
    EXPECT_EQ(Dialog(), Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view("msg_no_answer_yet")));
    EXPECT_EQ(GAMESTATE::CheckClamGive, 1) << "the reward stays offered";
    EXPECT_EQ(Text(screen, "Main/GiveGift/GiftCoin"), "100,000");
    // Zero rows show that the claim did not reach the server, so the reward is still unclaimed on
    // both sides.
    EXPECT_EQ(ClaimsRecorded(), 0);
    // The message is closed and given half a second to go, so that the next tap lands on the claim
    // button.
    DialogConfirm::Current()->OnClickOk();
    StepSeconds(0.5f);

    ServerGone(false);
    EXPECT_TRUE(testsupport::FingerTap(ClaimButton(screen)));
    EXPECT_FALSE(testsupport::FingerTap(ClaimButton(screen))) << "the screen waits for the answer";
    Manager::Existing()->ClamGiveEvent();  // past the panel: the claim is already out
    Settle();
    StepFrames(2);
    // Three attempts were made since the server came back, two taps and one direct call, yet the
    // reward is added once.
    EXPECT_EQ(GoldInapp::gold, gold + 100000);
    EXPECT_EQ(GoldInapp::crystal, crystals + 100);
    EXPECT_EQ(GAMESTATE::CheckClamGive, 2);
    EXPECT_EQ(ClaimsRecorded(), 1);
    EXPECT_FALSE(WaitScene::Blocking());

    // Back later: the server says it was given, and nothing more is paid.
    EXPECT_EQ(ReadAward(), 2);
    // The same call as before, now with the reward marked as given: neither the purse nor the
    // server's record may change.
    Manager::Existing()->ClamGiveEvent();
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + 100000);
    EXPECT_EQ(GoldInapp::crystal, crystals + 100);
}

// The server stalls past the game's wait: it records the claim, the player is told there is no
// answer yet, and the same claim tapped again once it answers is paid once.
TEST_F(RankRewardTest, AClaimAnsweredAfterTheWaitIsPaidOnceWhenTappedAgain) {
    engine::GameObject* screen = OpenEvent();
    ASSERT_TRUE(screen);
    // The proxy stands between the game and the real server, so an answer can be held back while
    // the request still gets through. Both the test address and the production list point to it,
    // so the claim goes through it whichever is used.
    testsupport::StallingProxy front(server.url());
    ClamAwardEvent* claim = PeyroRequestBehaviour::clamAwardEvent.get();
    claim->testUrl = front.url() + "/api1/as/pack";
    for (auto& u : claim->prodUrls) u = claim->testUrl;
    // Set before the tap, so that the first claim already meets the delay.
    front.Stall(5.0);
    EXPECT_TRUE(testsupport::FingerTap(ClaimButton(screen)));
    // Waits for the message and not for the request to end, because the game has to give up while
    // the answer is still held. 900 steps is the upper limit.
    ASSERT_TRUE(StepUntil([&] { return !Dialog().empty(); }, 900));
    EXPECT_EQ(Dialog(), Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view("msg_no_answer_yet")));
    EXPECT_EQ(ClaimsRecorded(), 1) << "the server recorded it";
    EXPECT_EQ(GoldInapp::gold, gold);
    EXPECT_EQ(GAMESTATE::CheckClamGive, 1) << "still offered";
    DialogConfirm::Current()->OnClickOk();
    StepSeconds(0.5f);

    front.Resume();
    // The server already holds this claim and answers from its record: the player is paid now,
    // while the number of recorded claims stays at 1.
    EXPECT_TRUE(testsupport::FingerTap(ClaimButton(screen)));
    Settle();
    StepFrames(2);
    EXPECT_EQ(GoldInapp::gold, gold + 100000);
    EXPECT_EQ(GoldInapp::crystal, crystals + 100);
    EXPECT_EQ(GAMESTATE::CheckClamGive, 2);
    EXPECT_EQ(ClaimsRecorded(), 1);
}

TEST_F(RankRewardTest, AClaimWhoseAnswerWasLostIsPaidOnceWhenTheServerSaysItWasGiven) {
    engine::GameObject* screen = OpenEvent();
    ASSERT_TRUE(screen);
    ServerGone(true);
    EXPECT_TRUE(testsupport::FingerTap(ClaimButton(screen)));
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold);
    // The claim reached the server after all; only its answer never came back.
    Make<ClamAwardEvent>()->RequestAwardEvent(nullptr);
    Settle();
    ASSERT_EQ(ClaimsRecorded(), 1);
    ServerGone(false);

    // Here reading the award does the paying, with no further tap: the game remembers an
    // unanswered claim, and the server's 2 confirms it. In the test where the claim was already
    // paid, the same 2 adds nothing.
    EXPECT_EQ(ReadAward(), 2) << "given, by the server's record";
    EXPECT_EQ(GoldInapp::gold, gold + 100000) << "the remembered claim is settled";
    EXPECT_EQ(GoldInapp::crystal, crystals + 100);
    EXPECT_EQ(ReadAward(), 2);
    // Setting it back to 1 gets past the local mark, so this checks that the reward is not paid
    // again even when the screen offers it.
    GAMESTATE::CheckClamGive = 1;  // offered again by a stale screen
    Manager::Existing()->ClamGiveEvent();
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + 100000) << "settled once";
    EXPECT_EQ(ClaimsRecorded(), 1);
}

TEST_F(EventScreenTest, FreeCoinsComeInFivesToTens) {
    engine::GameObject* screen = OpenEvent();
    ASSERT_TRUE(screen);
    // Replaces the video with one that is earned at once and reports that it was shown, so the
    // test needs no ad.
    RewardedVideo::show = [](std::function<void()> onEarned) {
        onEarned();
        return true;
    };
    Manager* manager = Manager::Existing();
    // The amount can differ from one call to the next, so several rounds are checked against the
    // bounds. The click handler is called directly, because the button itself is disabled after
    // the first round.
    for (int round = 0; round < 5; ++round) {
        const int before = Manager::StoredCoins();
        manager->ClickFreeGold();
        StepSeconds(0.5f);
        const int won = Manager::StoredCoins() - before;
        EXPECT_GE(won, 5);
        EXPECT_LE(won, 10);
        EXPECT_FALSE(manager->btnFreeCoin->interactable()) << "the next free coins wait five minutes";
    }
}

TEST_F(EventScreenTest, TheEventClockReadsTheServersDateAndItsHeaderByPlace) {
    struct Case {
        const char* header;
        bool readable;
    };
    // The fields are read at fixed places. A one-digit day moves everything after it one place to
    // the left, so that header is refused. The empty one has no fields, and "19xx" has the right
    // length but letters where the year's digits belong.
    for (const Case& c : {Case{"Sun, 06 Nov 1994 08:49:37 GMT", true}, Case{"Sun, 6 Nov 1994 08:49:37 GMT", false},
                          Case{"", false}, Case{"Sun, 06 Nov 19xx 08:49:37 GMT", false}}) {
        EXPECT_EQ(TimeEvent::ReadDateHeader(c.header).has_value(), c.readable) << c.header;
    }
    const auto read = TimeEvent::ReadDateHeader("Sun, 06 Nov 1994 08:49:37 GMT");
    ASSERT_TRUE(read);
    // 08:49:37 reads as 08:49:00.
    EXPECT_EQ(*read, *DateTime::FromParts(1994, 11, 6, 8, 49, 0, DateTimeKind::Utc)) << "seconds are dropped";

    PeyroRequestBehaviour::GetDataEvent();
    Settle();
    ASSERT_EQ(TimeEvent::status, 2);
    // The server's clock moves past the end: the clock's own read finds the reward days.
    server.AdvanceClock(GAMESTATE::eventInfo.endTime / 1000 - server.clockUnixSeconds() + 3600);
    // Called by hand to make the clock read the date again; the status would otherwise still be
    // the 2 found before the server's clock moved.
    TimeEvent::Instance()->OnAwake();
    Settle();
    EXPECT_EQ(TimeEvent::status, 3);
    // The reward period is 2880 minutes, two days, of which 60 have passed: 2820 x 60 = 169,200
    // seconds left. The margin of 120 covers the dropped seconds and the time the test itself
    // takes.
    EXPECT_NEAR(TimeEvent::seconds, (2880 - 60) * 60, 120);
}

}  // namespace
