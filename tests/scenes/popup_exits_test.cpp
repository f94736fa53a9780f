#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "enemies/bundles/BundleDownloadPanel.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HomeController.h"
#include "liveops/HomeOffers.h"
#include "liveops/Rentmanager.h"
#include "liveops/UIPVPSale.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "scenes/GameRegistry.h"
#include "services/FloatAds.h"
#include "services/HouseAds.h"
#include "social/DialogAccount.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"

namespace {

using VASKPlugins::BasePopup;
using VASKPlugins::PopupManager;

class PopupExitTest : public testsupport::HomeScreenTest {};

// A popup that shows only while something runs and closes itself when it ends.
const std::set<std::string> kSelfClosing = {"Popups/UIWating", "Popups/Loader"};

// Every popup the registry holds builds something the player can press; a template registered
// without a builder (an empty root) would leave the player stuck behind it.
TEST_F(PopupExitTest, EveryRegisteredPopupHasAButton) {
    const auto& list = VASKPlugins::PopupTemplateList();
    ASSERT_GT(list.size(), 20u);
    for (const auto& prefab : list) {
        if (kSelfClosing.contains(prefab.path)) continue;
        SCOPED_TRACE(prefab.path);
        const engine::Template* tpl = engine::Resources::Load(prefab.path);
        ASSERT_NE(tpl, nullptr);
        engine::GameObject* copy = engine::Instantiate(*tpl);
        EXPECT_FALSE(copy->GetComponentsInChildren<engine::Button>(true).empty());
        engine::DestroyImmediate(copy);
    }
}

// The home screen's offers and suggestions close by their own close button and by the back key.
TEST_F(PopupExitTest, HomeOffersCloseByTheirButtonAndTheBackKey) {
    struct Case {
        const char* name;
        std::function<BasePopup*()> open;
        const char* closeButton;
    };
    const Case cases[] = {
        {"recommended play", [] { auto* p = UIRecommendPlay::Instance(); p->Show(TypeRecommendPlay::Clan); return p; }, "btnNo"},
        {"starter pack", [] { auto* p = UIRecommendStartpack::Instance(); p->Show(1, nullptr); return p; }, "btnClose"},
        {"subscription", [] { auto* p = UiSubscription::Instance(); p->Show(1, nullptr); return p; }, "btnClose"},
        {"grateful gift", [] {
             ItemManager::time_grateful = 24;  // the remote window: open for a day
             auto* p = UIGrateful::Instance();
             p->Show();
             return p;
         }, "btnLater"},
        {"PvP sale", [] { auto* p = UIPVPSale::Instance(); p->Show(nullptr); return p; }, "btnClose"},
        {"starter packs", [] { auto* p = StartPackController::Instance(); p->Show(); return p; }, "btnClose"},
        {"rent offer", [] { auto* p = UIRentGun::Instance(); p->Show(); return p; }, "btnClose"},
        {"live-ops offer", [] { auto* p = UILiveOps::Instance(); p->Show(); return p; }, "btnClose"},
        {"rating", [] { auto* p = DialogRateGame::Instance(); p->Show(nullptr); return p; }, "btnClose"},
        {"account", [] { auto* p = DialogAccount::Instance(); p->Show(); return p; }, "closeBtn"},
        {"best sale", [] { auto* p = UIBestSale::Instance(); p->Show(1, nullptr); return p; }, "btnClose"},
        {"sale item", [] { auto* p = DialogSaleItem::Instance(); p->Show(3, true, nullptr); return p; }, "close"},
        // The service popup's close button is the way out where there is no back key.
        {"service", [] { auto* p = UIService::Instance(); p->Show(); return p; }, "btnClose"},
        {"daily gift, viewing", [] { auto* p = UIDailyGiftNew::Instance(); p->Show(5, true); return p; }, "btnClose"},
        {"more games", [] { VASKPlugins::MoreAdsControllerPopup::Show(); return VASKPlugins::MoreAdsControllerPopup::Current(); }, "btnClose"},
        {"pack download", [] { auto* p = BundleDownloadPanel::Instance(); p->Show(); return p; }, "PopUpQuestion/BtnCancel"},
        {"house video ad", [] {
             auto* p = VASKPlugins::VideoAds::Instance();
             p->ShowVideoAds({}, "", "", nullptr, nullptr);
             return p;
         }, "btnClose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeScreenTest::TearDown();
        SetUp();
        OpenHome();
        if (c.closeButton) {
            BasePopup* popup = c.open();
            ASSERT_NE(popup, nullptr);
            StepSeconds(0.5f);
            EXPECT_EQ(Top(), popup);
            engine::Button* close = testsupport::FindButton(popup->gameObject(), c.closeButton);
            ASSERT_NE(close, nullptr);
            EXPECT_TRUE(testsupport::Click(close));
            StepSeconds(0.5f);
            EXPECT_EQ(Top(), nullptr) << "the close button closes it";
        }
        BasePopup* popup = c.open();
        ASSERT_NE(popup, nullptr);
        StepSeconds(0.5f);
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepSeconds(0.5f);
        EXPECT_EQ(Top(), nullptr) << "the back key closes it";
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home") << "the press only closed the popup";
    }
}

// Opened at a new day the calendar holds the back key; claiming today's tile pays the day's gift,
// whose reward popup's claim closes it, and no other tile does anything.
TEST_F(PopupExitTest, DailyGiftClaimIsTheWayOut) {
    OpenHome();
    HomeController::dayReturn = 1;
    auto* gift = UIDailyGiftNew::Instance();
    ASSERT_NE(gift, nullptr);
    gift->Show(1, false);
    StepSeconds(0.5f);
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_EQ(Top(), gift) << "the back key waits for the claim";
    EXPECT_FALSE(testsupport::Click(gift->listDayBg[1].get())) << "only today's tile can be tapped";
    const int before = GoldInapp::gold;
    EXPECT_TRUE(testsupport::Click(gift->listDayBg[0].get()));
    StepSeconds(0.5f);
    EXPECT_EQ(GoldInapp::gold, before + 1000) << "day 1 gives 1000 gold";
    // The gift is shown on the home screen's reward popup; the back key skips its reveal, then
    // claims it, and the claim closes the calendar.
    for (int press = 0; press < 2; ++press) {
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepSeconds(0.5f);
    }
    EXPECT_EQ(Top(), nullptr);
    EXPECT_FALSE(ItemManager::isShowDailyGift);
}

}  // namespace
