// Subscriptions as the player meets them: the advertised tier's rotation, the offer and its
// paging, a client subscription bought on the sandbox store and claimed day by day through the
// reward popup, and a store-renewed subscription reported by the store when it becomes ready.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/InAppManager.h"
#include "liveops/LiveOpsTest.h"
#include "liveops/StoreSandbox.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/Subscriptions.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"

namespace {

using S = SubscriptionState;
using C = ClientSubscriptionManager;
using testsupport::Click;
namespace sk = stored_keys;

// Drives the subscription code through the same screens and store calls a player would, with the
// inherited `now` as the clock and a sandbox store in place of the real one. A test moves the
// clock, opens the home scene and its offer, buys or claims, steps frames so popups and store
// callbacks can run, then reads gold, items and the active flags. Client subscriptions are paid by
// claims on the reward popup, store-renewed ones by the report that follows `ReadyStore`. Store
// approval and prefs are shared state, so the order of setting the clock, the remote column and
// the scene matters.
class SubscriptionTest : public LiveOpsTest {
protected:
    testsupport::VoidrushServer server;
    // The base set-up runs first, and the store and network values are laid over it. Approval is a
    // static of the sandbox, so a test that switches it off relies on this line to have it back on
    // for the next one.
    void SetUp() override {
        LiveOpsTest::SetUp();
        StoreSandbox::approves = true;
        StoreSandbox::signingKey = "test-key";
        NetworkReachability::SetReachable(true);
    }
    // Selects the column of the subscription table through the remote config. The service is reset
    // before the server gets its new value, so the fetch starts from nothing instead of keeping an
    // earlier column, and the two frames give the answer time to arrive.
    void Remote(int column) {
        FBRemoteConfigManager::ResetService();
        server.SetRemoteConfig({{"subscription_controller", std::to_string(column)}});
        server.UseForRemoteConfig();
        FBRemoteConfigManager::Instance()->InitRemoteConfig(0, {});
        StepFrames(2);
    }
    // Loads the home scene and then closes whatever popups greet the player, one each half second,
    // until `SequenceHidePopup` has none left to hide. Without this a start-up popup could lie
    // over the offer and take its clicks.
    void Home() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        InAppManager::Instance();  // the start-up scene's store front, ready a frame later
        StepFrames(2);
        while (auto* m = VASKPlugins::PopupManager::Instance()) {
            if (!m->SequenceHidePopup()) break;
            StepSeconds(0.5f);
        }
    }
    // Opens the offer at a tier numbered from 1 and waits for it to finish appearing. It can
    // return null, so callers assert on the result before touching a button.
    UiSubscription* Offer(int tier) {
        UiSubscription* offer = UiSubscription::Instance();
        if (offer) offer->Show(tier, nullptr);
        StepSeconds(0.5f);
        return offer;
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
    // The reward popup's claim with chaining allowed, as the daily gift opens it.
    static void ClaimDay() {
        // Needs the popup to exist already, and the assertion leaves just this helper, not the
        // calling test. Clearing the three shown flags lets each call start its chain through the
        // tiers afresh; flags left from an earlier claim would carry over into this one.
        UIRewardAll* popup = UIRewardAll::instance.get();
        ASSERT_NE(popup, nullptr);
        popup->isAllowShowSub = true;
        popup->isShowSub1 = popup->isShowSub2 = popup->isShowSub3 = false;
        popup->ClickClaim();
    }
    void At(const DateTime& t) { now = t; }
    static DateTime Day(int d, int hour) { return *DateTime::FromParts(2026, 3, d, hour, 0, 0); }
};

TEST_F(SubscriptionTest, TheAdvertisedTierRotatesAndSkipsActiveTiers) {
    C::AffterCheck();
    EXPECT_EQ(C::showSubscription, S::GoldenSubscription) << "a fresh install advertises Golden";
    EXPECT_EQ(engine::Prefs::GetInt(sk::DAY_SHOW_SUB), 1);
    EXPECT_EQ(engine::Prefs::GetInt(std::string(sk::SUB_FIRST_SHOW) + "GoldenSubscription"), 1);

    struct Step {
        int dayOffset;
        bool goldenActive, allActive;
        S expected;
    };
    // Each tier's first turn covers its day and the next; later turns one day each.
    const Step steps[] = {
        {1, false, false, S::GoldenSubscription},
        {2, false, false, S::CrystalSubcription},
        {3, false, false, S::CrystalSubcription},
        {4, false, false, S::LegendarySubscription},
        {5, true, false, S::LegendarySubscription},
        {6, true, false, S::CrystalSubcription},  // Golden's day, but Golden is held
        {7, false, true, S::Nothing},
    };
    // Kept from before the loop, so each offset counts from the first day and the steps don't add
    // up on one another.
    const DateTime start = now;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dayOffset);
        now = start.AddSeconds(86400.0 * s.dayOffset);
        // Read before the check runs, because a day with nothing to advertise must leave the
        // stored day as it was.
        const int before = engine::Prefs::GetInt(sk::DAY_SHOW_SUB);
        C::SetActive(S::GoldenSubscription, s.goldenActive || s.allActive);
        C::SetActive(S::CrystalSubcription, s.allActive);
        C::SetActive(S::LegendarySubscription, s.allActive);
        C::AffterCheck();
        EXPECT_EQ(C::showSubscription, s.expected);
        if (s.expected == S::Nothing) {
            EXPECT_EQ(engine::Prefs::GetInt(sk::DAY_SHOW_SUB), before) << "kept";
        }
    }
    // The default here is 1, so a key that was never written would fail: the 0 has to have been
    // stored when Golden's turn passed.
    EXPECT_EQ(engine::Prefs::GetInt(std::string(sk::SUB_PERIOD) + "1", 1), 0) << "Golden's first turn is over";
}

// Column 0 Golden bought on day D at 10:00 from the offer on the home screen and claimed every
// day through the reward popup.
TEST_F(SubscriptionTest, AClientGoldenIsPaidOnceADayUntilItsLengthRunsOut) {
    At(Day(1, 10));
    Home();
    UiSubscription* offer = Offer(1);
    ASSERT_NE(offer, nullptr);
    // The advertised total is 30 days of 3,000 plus 20,000 once: 90,000 + 20,000 = 110,000. Power
    // is one a day, hence X30.
    EXPECT_EQ(offer->txtTotalGold->text(), "110,000");
    EXPECT_EQ(offer->txtTotalPower->text(), "X30");
    const int gold = Gold();
    ASSERT_TRUE(Click(offer->btnBuy.get()));
    EXPECT_EQ(offer->purchasesStarted, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(InAppManager::Instance()->lastSku, "subgold") << "the client product";
    // The purchase pays the first day together with the one-time part: 3,000 + 20,000 = 23,000.
    EXPECT_EQ(Gold(), gold + 23000);
    EXPECT_EQ(ItemManager::numPower, 1);
    EXPECT_EQ(ItemManager::numSuper, 1);
    EXPECT_EQ(C::TotalDays(S::GoldenSubscription), 1);
    EXPECT_TRUE(C::IsActive(S::GoldenSubscription));
    ASSERT_NE(UIRewardAll::instance.get(), nullptr);
    EXPECT_EQ(UIRewardAll::instance->shownValues, (std::vector<int>{23000, 1, 1}));
    EXPECT_EQ(UiSubscription::Current(), nullptr) << "the offer closed after the purchase";

    ClaimDay();  // the same day: nothing more
    EXPECT_EQ(Gold(), gold + 23000);
    // Claims fall at 9:00 though the purchase was at 10:00, so day 2 comes only 23 hours later and
    // still pays. The calendar day decides, not a full 24 hours.
    for (int d = 2; d <= 30; ++d) {
        At(Day(d, 9));
        ClaimDay();
        ClaimDay();  // a second claim the same day pays nothing
    }
    // After 30 days the player has 23,000 + 29 × 3,000 = 110,000, exactly the total the offer
    // promised.
    EXPECT_EQ(Gold(), gold + 23000 + 29 * 3000);
    EXPECT_EQ(C::TotalDays(S::GoldenSubscription), 30);
    // The last call was a second claim on day 30, which paid nothing, so the popup still holds the
    // values of the claim that did pay.
    EXPECT_EQ(UIRewardAll::instance->shownValues, (std::vector<int>{3000, 1, 1}));
    // Thirty days from March 1 at 10:00 end on March 31 at 10:00. At 9:00 an hour is left, which
    // gives a 31st payment and brings the gold to 23,000 + 30 × 3,000 = 113,000.
    At(Day(31, 9));  // day D+30 before 10:00: still within the end time
    ClaimDay();
    EXPECT_EQ(C::TotalDays(S::GoldenSubscription), 31);
    EXPECT_TRUE(C::IsActive(S::GoldenSubscription));
    At(*DateTime::FromParts(2026, 4, 1, 9, 0, 0));  // D+31: more days granted than its length
    ClaimDay();
    EXPECT_FALSE(C::IsActive(S::GoldenSubscription));
    EXPECT_EQ(Gold(), gold + 23000 + 30 * 3000);
}

TEST_F(SubscriptionTest, AClientTierEndsAtItsEndTimeAndWhenTheClockRunsBack) {
    // The column is set before the purchase, since the amounts paid below are those of column 1.
    Remote(1);
    At(Day(1, 10));
    Home();
    UiSubscription* offer = Offer(2);
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(Click(offer->btnBuy.get()));
    StepSeconds(0.5f);
    // The first 37 crystals are the daily 12 plus 25 once.
    EXPECT_EQ(UIRewardAll::instance->shownValues, (std::vector<int>{37, 2, 2})) << "column 1 Crystal";
    // Bought on the 1st at 10:00, the ten days end on the 11th at 10:00, an hour ago. Only one day
    // has been granted so far, so it is the end time and not the day count that switches the tier
    // off.
    At(Day(11, 11));  // past the ten days' end time
    ClaimDay();
    EXPECT_FALSE(C::IsActive(S::CrystalSubcription));

    // Grants Golden directly, without the store, on the 11th. The check below then sees a time ten
    // days before that grant and must refuse it and switch the tier off.
    C::GetSubscription(S::GoldenSubscription);
    At(Day(1, 9));  // the clock moved back behind the last claim
    EXPECT_FALSE(C::CheckSubscription(S::GoldenSubscription));
    EXPECT_FALSE(C::IsActive(S::GoldenSubscription));
}

TEST_F(SubscriptionTest, TheOfferPagesThroughTheTiersThePlayerMayBuy) {
    Home();
    UiSubscription* offer = Offer(1);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(Shown(offer->btnNextL)) << "fresh install: only the tier it opened with";
    ASSERT_TRUE(Click(offer->btnClose.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(ItemManager::GetCountShowSub(1), 1);

    // Marks Golden's first turn as over, the state the rotation leaves behind. That adds Crystal
    // to the tiers the offer may page to.
    engine::Prefs::SetInt(std::string(sk::SUB_PERIOD) + "1", 0);
    Remote(5);  // above the last column: counts as column 2
    offer = Offer(1);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->typeSubAreadyShow, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Shown(offer->btnNextL));
    EXPECT_EQ(offer->txtTotalGold->text(), "90,000") << "7 days of 10,000 and 20,000 once";
    ASSERT_TRUE(Click(offer->btnNextL.get()));
    EXPECT_EQ(offer->typeSub, 2);
    EXPECT_TRUE(offer->Crystal->activeSelf());
    EXPECT_FALSE(offer->Golden->activeSelf());
    EXPECT_EQ(offer->priceSubscription->text(), *InAppManager::GetPrice("subcrystal"));
    // With two tiers the paging wraps: from 2, three presses go to 1, 2 and 1. One more press
    // below returns to 2, so the closing is counted for Crystal although the offer was opened with
    // Golden.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click(offer->btnNextR.get()));
    EXPECT_EQ(offer->typeSub, 1);
    ASSERT_TRUE(Click(offer->btnNextR.get()));
    ASSERT_TRUE(Click(offer->btnClose.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(ItemManager::GetCountShowSub(2), 1) << "the closing counts for the tier on display";
    EXPECT_FALSE(ItemManager::isSubcriptionShow);

    C::SetActive(S::CrystalSubcription, true);
    offer = Offer(2);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->typeSubAreadyShow, (std::vector<int>{1})) << "an active tier is left out";
    EXPECT_TRUE(offer->Crystal->activeSelf()) << "yet its panel shows and can be bought";
}

// The benefits a player's badge opens list what the tier gives every day, at the column it was
// bought at; only that tier's panel shows.
TEST_F(SubscriptionTest, TheBenefitsPopupListsTheTiersDailyGoods) {
    struct Case {
        S tier;
        int column;
        std::array<const char*, 3> daily;
    };
    const Case cases[] = {
        {S::GoldenSubscription, 0, {"3,000", "X1", "X1"}},
        {S::CrystalSubcription, 1, {"12", "X2", "X2"}},
        {S::LegendarySubscription, 2, {"X4", "X4", "X2"}},
    };
    Home();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        // The popup reads the column stored with the tier, not the current remote one, so each
        // case writes it before the popup is shown.
        DecodeData::Set(SubscriptionKeys::Of(c.tier)->column, c.column);
        UiSubscriptionBenefit* popup = UiSubscriptionBenefit::Instance();
        ASSERT_NE(popup, nullptr);
        popup->Show(static_cast<int>(c.tier));
        StepSeconds(0.5f);
        engine::GameObject* panels[] = {popup->ojSubGold.get(), popup->ojSubCrystal.get(), popup->ojSubLegendary.get()};
        // Panels count from 0 and tiers from 1, hence the `t + 1`.
        for (int t = 0; t < 3; ++t) EXPECT_EQ(panels[t]->activeSelf(), t + 1 == static_cast<int>(c.tier)) << t;
        engine::GameObject* panel = panels[static_cast<int>(c.tier) - 1];
        for (size_t i = 0; i < 3; ++i) {
            engine::Transform* row = panel->transform()->Find("Daily" + std::to_string(i));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->GetComponent<engine::Text>()->text(), c.daily[i]) << i;
        }
        ASSERT_TRUE(Click(popup->btnClose.get()));
        StepSeconds(0.5f);
    }
}

// A store-renewed Golden bought on the sandbox store: the store reports it each time it becomes
// ready, which pays its fixed award once a day; the reward popup only checks it.
TEST_F(SubscriptionTest, TheStoreReportsARenewedTierAndItsAwardComesOnceADay) {
    At(Day(6, 10));
    Home();
    InAppManager* m = InAppManager::Instance();
    ASSERT_NE(m, nullptr);
    m->PurchaseProduct(HandleSubscriptions::SubGold, 1, IapStatus::Subscription, nullptr, false);
    StepFrames(1);
    // Read after the purchase, so whatever the purchase itself changed stays out of the amounts
    // checked below.
    const int gold = Gold();
    const int power = ItemManager::numPower;
    // Puts a new sandbox object in place of the old one and makes it ready again, as a new start
    // of the game would. The frame afterwards lets the store's report be handled before anything
    // is checked.
    auto restartStore = [&] {
        InAppManager::Store() = StoreSandbox{};
        m->ReadyStore();
        StepFrames(1);
    };
    restartStore();
    EXPECT_EQ(DecodeData::Get(sk::NEW_GOLD_SUB, 0), 1);
    EXPECT_TRUE(C::IsActive(S::GoldenSubscription));
    EXPECT_EQ(Gold(), gold + 4000) << "the first report pays the day's award (the 6th included)";
    EXPECT_EQ(ItemManager::numPower, power + 1);
    ASSERT_NE(UIRewardSub::Instance(), nullptr);
    EXPECT_TRUE(UIRewardSub::Instance()->ojUiRewardSub->activeSelf());
    EXPECT_TRUE(UIRewardSub::Instance()->subGob->activeSelf());
    restartStore();
    EXPECT_EQ(Gold(), gold + 4000) << "once a day";
    // Only 22 hours after the first award, but a new calendar day. The claim comes before the
    // store restarts, so the unchanged gold shows that the popup alone doesn't pay.
    At(Day(7, 8));
    ClaimDay();
    EXPECT_EQ(Gold(), gold + 4000) << "the reward popup pays nothing for a store-held tier";
    restartStore();
    EXPECT_EQ(Gold(), gold + 8000);

    // Past its period with the store no longer approving: reported expired, switched off.
    StoreSandbox::approves = false;
    // Both changes must be in place before the restart, because the tier is judged when the report
    // comes in.
    At(*DateTime::FromParts(2026, 5, 1, 10, 0, 0));
    restartStore();
    EXPECT_FALSE(C::IsActive(S::GoldenSubscription));
    EXPECT_EQ(Gold(), gold + 8000);
}

// The purchase date lies ten minutes ahead of the clock while the expiry is 30 days off and the
// report says not expired, so only the early purchase date can hold the payment back. Crystal
// still ends up active where Golden and Legendary don't, which is why each case names its own
// expected flag; gold and crystals stay unchanged for all three.
TEST_F(SubscriptionTest, AStoreReportAheadOfTheClockPaysNothing) {
    struct Case {
        const char* product;
        S tier;
        bool activeAfter;
    };
    const Case cases[] = {{HandleSubscriptions::SubGold, S::GoldenSubscription, false},
                          {HandleSubscriptions::SubCrystal, S::CrystalSubcription, true},
                          {HandleSubscriptions::SubLengendary, S::LegendarySubscription, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        StoreSubscriptionInfo info;
        info.isExpired = StoreSubscriptionInfo::Expired::False;
        info.purchaseDate = now.AddSeconds(600);
        info.expireDate = now.AddSeconds(30 * 86400);
        const int gold = Gold(), crystals = Crystals();
        HandleSubscriptions::ReceiveSubscriptionProduct(info, c.product, false);
        EXPECT_EQ(C::IsActive(c.tier), c.activeAfter);
        EXPECT_EQ(Gold(), gold);
        EXPECT_EQ(Crystals(), crystals);
    }
    // No expectation follows these two calls: a default-built report for a product outside the
    // three above just has to return without failing.
    StoreSubscriptionInfo unknown;
    HandleSubscriptions::ReceiveSubscriptionProduct(unknown, "", false);
    HandleSubscriptions::ReceiveSubscriptionProduct(unknown, "gold4000", false);
}

}  // namespace
