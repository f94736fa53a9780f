// The VIP screen as the player opens it: the page and progress its points give, the claims of
// each level's reward, paging held until the current level's reward is claimed, a purchase made
// from the screen, and the points and help popups.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/NetworkReachability.h"
#include "liveops/DialogInapp.h"
#include "liveops/InAppManager.h"
#include "liveops/StoreSandbox.h"
#include "liveops/UIRewardAll.h"
#include "liveops/VipController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "hangar/DrawnFrame.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

// The shop tab a player sees open: the one whose cards are drawn (-1 none, -2 more than one).
int DrawnTab(const DialogInapp& shop) {
    const auto frame = drawn::Frame::Now();
    const engine::GameObject* groups[] = {shop.groupCoins.get(), shop.groupPacks.get(), shop.groupItems.get(), shop.groupCrystal.get()};
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
        if (!groups[i] || frame.Texts(groups[i]).empty()) continue;
        if (shown >= 0) return -2;
        shown = i;
    }
    return shown;
}

using testsupport::Click;

class VipScreenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
    }
    // The profile with `points` VIP points after the level rule ran; levels up to `claimedUpTo`
    // already claimed.
    static void Points(int points, int claimedUpTo = 0) {
        DecodeData::Set(GAMESTATE::VIP_POINT, points);
        ItemManager::SetVip(ItemManager::VipLevelForPoints(points), 12);
        for (int n = 1; n <= claimedUpTo; ++n) engine::Prefs::SetInt(stored_keys::COLLECT_VIP + std::to_string(n), 2);
    }
    VipController* Open() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Vip"));
        StepFrames(2);
        return VipController::Instance();
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
    static int ShownPage(VipController* s) {
        int shown = 0;
        for (int n = 1; n <= 12; ++n) {
            if (s->contentVip[static_cast<size_t>(n)]->activeSelf()) shown = shown ? -1 : n;
        }
        return shown;
    }
    static int ShownReward(VipController* s) {
        int shown = 0;
        for (int n = 1; n <= 12; ++n) {
            if (s->listReward[static_cast<size_t>(n)]->activeSelf()) shown = shown ? -1 : n;
        }
        return shown;
    }
    static CollectVip* Claim(VipController* s, int level) {
        return s->listReward[static_cast<size_t>(level)]->GetComponent<CollectVip>();
    }
    static int State(int level) { return VipController::ClaimState(level); }
};

TEST_F(VipScreenTest, PointsGiveTheLevelPageAndProgress) {
    struct Case {
        int points, claimedUpTo;
        int level, page;
        std::string progress, missing;
        bool next, previous, help;
    };
    const Case cases[] = {
        {0, 0, 0, 1, "0 / 1", "You need 1 more VIP points for VIP 1", true, false, true},
        {4, 2, 2, 3, "4 / 5", "You need 1 more VIP points for VIP 3", true, true, true},
        {4, 0, 2, 3, "4 / 5", "You need 1 more VIP points for VIP 3", false, false, true},
        {2500, 12, 12, 12, "Max", "", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, claimed to " + std::to_string(c.claimedUpTo));
        EngineTest::TearDown();
        SetUp();
        Points(c.points, c.claimedUpTo);
        VipController* s = Open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(ItemManager::vip, c.level);
        EXPECT_EQ(s->txtVipNumber->text(), "VIP " + std::to_string(c.level));
        EXPECT_EQ(ShownPage(s), c.page);
        EXPECT_EQ(s->titleVip->spriteName(), "VipTitle" + std::to_string(c.page));
        EXPECT_EQ(s->txtProgress->text(), c.progress);
        EXPECT_EQ(s->requied->text(), c.missing);
        EXPECT_EQ(Shown(s->next), c.next);
        EXPECT_EQ(Shown(s->previous), c.previous);
        EXPECT_EQ(Shown(s->helpBtn), c.help);
        const float fill = c.level == 12 ? 1.0f : static_cast<float>(c.points) / VipController::Threshold(c.level);
        EXPECT_FLOAT_EQ(s->progressVip->fillAmount(), fill);
    }
}

// Level 3 reached with nothing claimed: the screen holds paging until level 3's reward is taken;
// each claim pays its row once and the earlier levels stay claimable on their pages.
TEST_F(VipScreenTest, ClaimsPayOnceAndPagingWaitsForTheCurrentLevel) {
    Points(5);
    ASSERT_EQ(ItemManager::vip, 3);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(State(n), 1) << n;
    EXPECT_EQ(State(4), 0);
    VipController* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(Shown(s->next));
    EXPECT_FALSE(Shown(s->previous));
    EXPECT_EQ(ShownReward(s), 3);
    s->Next();
    EXPECT_EQ(s->index, 4) << "paging waits for the claim";

    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    const int supers = ItemManager::numSuper;
    ASSERT_TRUE(Click(Claim(s, 3)->btnClaim.get()));
    Click(Claim(s, 3)->btnClaim.get());
    StepFrames(1);
    EXPECT_EQ(State(3), 2);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 4000) << "paid once";
    EXPECT_EQ(ItemManager::numSuper, supers + 2);
    ASSERT_NE(UIRewardAll::instance.get(), nullptr);
    EXPECT_EQ(UIRewardAll::instance->shownKinds, (std::vector<int>{reward_kind::GOLD, reward_kind::ITEM_SUPER}));
    EXPECT_EQ(Claim(s, 3)->txtClaim->text(), "Done");
    EXPECT_TRUE(Shown(s->next));
    EXPECT_TRUE(Shown(s->previous));

    // Back to level 1's page: still claimable there.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click(s->previous.get()));
    EXPECT_EQ(s->index, 1);
    EXPECT_FALSE(Shown(s->previous));
    EXPECT_EQ(ShownPage(s), 1);
    EXPECT_EQ(ShownReward(s), 1);
    ASSERT_TRUE(Click(Claim(s, 1)->btnClaim.get()));
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 5000);
    EXPECT_GE(DecodeData::Get(stored_keys::CARD_SHEILD_TIME, 0), 1);
    // A level not reached pays nothing.
    Claim(s, 4)->ClickClaim();
    EXPECT_EQ(State(4), 0);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 5000);
}

TEST_F(VipScreenTest, ThePagesTitleFollowsThePagingAndGetPointsOpensTheCrystalShop) {
    Points(0);
    VipController* s = Open();
    ASSERT_NE(s, nullptr);
    auto title = [s] { return drawn::Frame::Now().Texts(s->titleVip->gameObject()); };
    EXPECT_EQ(title(), std::vector<std::string>{"VIP 1"}) << "a new player sees what VIP 1 gives";
    ASSERT_TRUE(Click(s->next.get()));
    EXPECT_EQ(title(), std::vector<std::string>{"VIP 2"});
    ASSERT_TRUE(Click(s->next.get()));
    ASSERT_TRUE(Click(s->previous.get()));
    EXPECT_EQ(title(), std::vector<std::string>{"VIP 2"});
    // "Get VIP points" opens the shop at its crystals, drawn over the screen.
    ASSERT_TRUE(Click(s->btnDetail.get()));
    StepSeconds(0.6f);
    DialogInapp* shop = DialogInapp::Current();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsShowed());
    EXPECT_FALSE(drawn::Frame::Now().Pictures(shop->gameObject()).empty()) << "the shop is drawn";
}

// The level 1 claim through the screen, in its three states: not reached (a new player), waiting
// and paid. Only the waiting one takes a press, and it pays level 1's row once.
TEST_F(VipScreenTest, TheFirstLevelsClaimTakesAPressOnlyWhileItsRewardWaits) {
    VipController* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(ItemManager::vip, 0);
    engine::Button* claim = Claim(s, 1)->btnClaim.get();
    ASSERT_TRUE(claim->gameObject()->activeInHierarchy()) << "the page of the next level shows its claim";
    EXPECT_FALSE(claim->IsInteractable()) << "not reached: nothing to claim";
    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    Click(claim);
    StepFrames(1);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold);

    int points = 0;
    while (ItemManager::VipLevelForPoints(points) < 1) ++points;
    Points(points);
    s = Open();
    ASSERT_NE(s, nullptr);
    claim = Claim(s, 1)->btnClaim.get();
    ASSERT_TRUE(claim->IsInteractable());
    ASSERT_TRUE(Click(claim));
    Click(claim);
    StepFrames(1);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 1000) << "level 1 pays its 1000 gold once";
    EXPECT_EQ(State(1), 2);
    EXPECT_FALSE(claim->IsInteractable()) << "paid: nothing more to claim";
}

// The claim button's picture says where its reward stands: a lock before the level is reached,
// the gift while it waits, a tick once it is paid; each drawn as its picture.
TEST_F(VipScreenTest, TheClaimButtonsPictureSaysWhereItsRewardStands) {
    const drawn::GameLooks looks;
    int points = 0;
    while (ItemManager::VipLevelForPoints(points) < 1) ++points;
    struct Case {
        const char* what;
        int points;
        bool claim;  // the player claims it on the screen
        const char* picture;
    };
    const Case cases[] = {{"not reached", 0, false, "VipClaim0"}, {"waiting", points, false, "VipClaim1"}, {"paid", points, true, "VipClaim2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Points(c.points);
        VipController* s = Open();
        ASSERT_NE(s, nullptr);
        if (c.claim) {
            ASSERT_TRUE(Click(Claim(s, 1)->btnClaim.get()));
            StepFrames(2);
        }
        engine::GameObject* button = Claim(s, 1)->btnClaim->gameObject();
        ASSERT_TRUE(button->activeInHierarchy());
        const auto frame = drawn::Frame::Now();
        engine::GameObject* picture = Claim(s, 1)->imgClaim->gameObject();
        EXPECT_EQ(frame.Pictures(picture), std::vector<std::string>{c.picture});
        EXPECT_TRUE(frame.DrawsItsPicture(picture)) << "drawn as its picture, not an empty box";
        EXPECT_TRUE(frame.BlankPictures(button).empty());
    }
}

TEST_F(VipScreenTest, ACardGrantNeverLowersTheCard) {
    Points(600, 8);  // level 9
    DecodeData::Set(stored_keys::CARD_SUPER_TIME, 5);
    VipController* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(ShownReward(s), 9);
    ASSERT_TRUE(Click(Claim(s, 9)->btnClaim.get()));
    EXPECT_EQ(DecodeData::Get(stored_keys::CARD_SUPER_TIME, 0), 5);
    EXPECT_EQ(UIRewardAll::instance->shownKinds, (std::vector<int>{reward_kind::GOLD, reward_kind::CARD_TIME_SUPER_4}));
}

// From the screen's detail button to the crystal shop, a purchase on the approving sandbox store,
// the points popup, and the screen's bar moving at once.
TEST_F(VipScreenTest, APurchaseFromTheScreenShowsItsPointsAndMovesTheBar) {
    StoreSandbox::approves = true;
    StoreSandbox::signingKey = "test-key";
    NetworkReachability::SetReachable(true);
    Points(1, 1);
    VipController* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Click(s->btnDetail.get()));
    StepSeconds(0.5f);
    auto* shop = dynamic_cast<DialogInapp*>(VASKPlugins::PopupManager::Instance()->TopPopup());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(DrawnTab(*shop), DialogInapp::Crystal);
    ASSERT_TRUE(Click(testsupport::FindUi<engine::Button>(shop->gameObject(), "Crystal/Crystal50/BtnBuy")));
    StepSeconds(0.5f);
    const int earned = InAppManager::VipPointsOf("crystal50");
    ASSERT_GT(earned, 0);
    DialogGetVipPoint* told = DialogGetVipPoint::Current();
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->IsShowed());
    EXPECT_EQ(told->txtGetPoint->text(), "You got " + std::to_string(earned) + " VIP points");
    const int points = 1 + earned;
    EXPECT_EQ(told->txtVip->text(), "Vip " + std::to_string(ItemManager::VipLevelForPoints(points)));
    StepFrames(1);
    EXPECT_EQ(s->vipPoint, points) << "the bar follows the stored points";
    // Out: the popup by its button, the pack's reward and the shop by the back key, the screen
    // by its close button.
    ASSERT_TRUE(Click(told->btnOk.get()));
    StepSeconds(0.5f);
    for (int i = 0; i < 4 && VASKPlugins::PopupManager::Instance()->TopPopup(); ++i) {
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepSeconds(0.5f);
    }
    auto* top = VASKPlugins::PopupManager::Instance()->TopPopup();
    EXPECT_EQ(top, nullptr) << (top ? top->PopupTypeName() : "");
    ASSERT_TRUE(Click(s->btnClose.get()));
    StepSeconds(2.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");
    EXPECT_FALSE(ItemManager::isVipShow);
}

TEST_F(VipScreenTest, HelpQuotesThePriceOfAPointAndWhatTheNextLevelNeeds) {
    Points(4, 2);
    InAppManager::Instance();  // the store front the start-up made ready
    StepFrames(1);
    VipController* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Click(s->helpBtn.get()));
    StepSeconds(0.5f);
    UIDialogHelpVip* help = UIDialogHelpVip::Current();
    ASSERT_NE(help, nullptr);
    // The store knows the product the help names, so the help quotes its price, never the
    // fallback.
    ASSERT_TRUE(InAppManager::IsInitialized());
    const auto price = InAppManager::GetPrice(help->skuInapp);
    ASSERT_TRUE(price) << help->skuInapp << " is not in the catalogue";
    EXPECT_EQ(*price, "$0.99") << "the price of one VIP point";
    EXPECT_EQ(help->txtContent1->text(), "Every " + *price + " you spend in the shop earns 1 VIP point.");
    EXPECT_EQ(help->txtContent2->text(), "You need 1 more VIP points for VIP 3.");
    ASSERT_TRUE(Click(help->btnOk.get()));
    StepSeconds(0.5f);
    UIDialogHelpVip* after = UIDialogHelpVip::Current();
    EXPECT_TRUE(!after || !after->IsShowed()) << "closed";
}

TEST_F(VipScreenTest, UserRowsGroupTheirScore) {
    auto* row = engine::GameObject::Create("Row")->AddComponent<ViewUserActive>();
    row->txtName = VASKPlugins::AddText(*row->gameObject(), "TxtName");
    row->txtScore = VASKPlugins::AddText(*row->gameObject(), "TxtScore");
    row->Show("Ana", 12345678901LL);
    EXPECT_EQ(row->txtName->text(), "Ana");
    EXPECT_EQ(row->txtScore->text(), "12,345,678,901");
}

}  // namespace
