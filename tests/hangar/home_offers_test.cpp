// The home screen's offer corner, its best-sale rotation and what each opening closes, checks
// and reports.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/time/TimeFromToGoogle.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HangarTest.h"
#include "hangar/HomeConnections.h"
#include "hangar/HomeController.h"
#include "profile/DecodeData.h"
#include "services/AnalysticManager.h"

namespace {

using engine::Prefs;

class HomeOffersTest : public HangarTest {
protected:
    HomeController* OpenHome() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        return HomeController::Instance();
    }
    // Best-sale pack p's window with `days` left.
    static void Window(int pack, int days) {
        const DateTime now = TimeFromToGoogle::Instance()->UtcNow();
        ItemManager::WriteTimestamp("TimeBestSale" + std::to_string(pack), now + TimeSpan::FromWholeSeconds(days * 86400));
    }
};

TEST_F(HomeOffersTest, OfferButtonSellsTheStarterPackUntilItsDaysAreOver) {
    struct Case { int days; bool bought; int checkVip, vip; bool starter; };
    const Case cases[] = {{12, false, 0, 0, true}, {13, false, 0, 0, false}, {5, true, 0, 0, false},
                          {5, false, 1, 1, false}, {5, true, 1, 0, true}};
    auto* home = OpenHome();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        ItemManager::day_starterpack = 3;
        Prefs::SetInt("DayTotalPlay", c.days);
        Prefs::SetInt(GAMESTATE::STARTER_PACK_BUYED, c.bought ? 1 : 0);
        ItemManager::check_vip_for_starterpack = c.checkVip;
        DecodeData::Set(GAMESTATE::VIP, c.vip);
        home->CheckStartpackOrSale();
        EXPECT_EQ(home->isStart, c.starter);
    }
}

TEST_F(HomeOffersTest, SalePictureFollowsTheStoredPack) {
    struct Case { int sale; const char* picture; bool icon; const char* iconPicture; };
    const Case cases[] = {{10, "sprSaleGold", false, ""},        {12, "sprSaleCrystal", false, ""},
                          {4, "sprSaleTicket", true, "sprTicket"}, {21, "sprSaleTicket", true, "sprCardPower"},
                          {2, "sprSalePack", false, ""},         {13, "sprSaleShip", true, "listSprShip4"},
                          {19, "before", false, ""}};
    auto* home = OpenHome();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sale);
        home->offerPicture = "before";
        home->iconShipPicture.clear();
        Prefs::SetInt("ItemSale", c.sale);
        home->SetIconSale();
        EXPECT_EQ(home->offerPicture, c.picture);
        EXPECT_EQ(home->iconShip->activeSelf(), c.icon);
        EXPECT_EQ(home->iconShipPicture, c.iconPicture);
    }
}

TEST_F(HomeOffersTest, BestSaleRotation) {
    auto* home = OpenHome();
    // Every pack running: two passes over packs 1, 3, 4 and 5, then pack 1.
    for (int p : {1, 3, 4, 5}) Window(p, 10);
    home->countCheck = 0;
    home->CheckBestSalePack(1);
    EXPECT_EQ(ItemManager::packBestSaling, 1);
    EXPECT_EQ(home->countCheck, 8);
    // With 1500 crystals pack 1 is passed over; pack 3 has ended, so it is chosen and re-armed.
    Window(1, 0);
    Window(3, 1);
    Prefs::SetInt("SaveDaySale3", 1);
    GoldInapp::crystal = 1500;
    home->countCheck = 0;
    home->CheckBestSalePack(1);
    EXPECT_EQ(ItemManager::packBestSaling, 3);
    EXPECT_EQ(Prefs::GetInt("SaveDaySale3", -1), 0);
    // Showing it writes a fresh 20-day window; on its first day the pack still counts as free.
    home->ShowBestSale(3);
    const DateTime now = TimeFromToGoogle::Instance()->UtcNow();
    EXPECT_EQ(ItemManager::ReadTimestamp("TimeBestSale3", now) - now, TimeSpan::FromWholeSeconds(20 * 86400));
    EXPECT_FALSE(HomeController::BestSaleRunning(3));
    EXPECT_EQ(Prefs::GetInt("SaveDaySale3", -1), 1);
    EXPECT_TRUE(home->btnBestSale->gameObject()->activeSelf());
    EXPECT_FALSE(home->btnFirsttime->gameObject()->activeSelf());
}

TEST_F(HomeOffersTest, OpeningClosesConnectionsChecksTheVersionOnceAndReports) {
    PvPPhotonEventHandler::connected = true;
    ChatHandler::connected = true;
    GAMESTATE::isCheckUpdate = false;
    int checks = 0;
    HomeController::checkVersionUpdate = [&checks](std::function<void(bool, const std::string&)> answer) {
        ++checks;
        answer(true, "Version 2 is out");
    };
    DecodeData::Set(GAMESTATE::LEVEL, 7);
    OpenHome();
    EXPECT_FALSE(PvPPhotonEventHandler::connected);
    EXPECT_FALSE(ChatHandler::connected);
    EXPECT_TRUE(ChatHandler::forcedDisconnect);
    auto* update = PopupUpdate::Current();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->content, "Version 2 is out");
    EXPECT_EQ(AnalysticManager::Instance()->UserProperty("Level"), "7");
    OpenHome();
    EXPECT_EQ(checks, 1) << "once per run";
    HomeController::checkVersionUpdate = nullptr;
}

TEST_F(HomeOffersTest, CrystalSaleMarksTheCurrencyBar) {
    OpenHome();
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<GoldInapp>();
    Prefs::SetInt("x2Inapp3", 1);
    GAMESTATE::isBestSale = true;
    ItemManager::packBestSaling = 7;
    GoldInapp::ActiveSpriteSale();
    EXPECT_TRUE(bar->saleCrystalShown);
    EXPECT_EQ(Prefs::GetInt("x2Inapp3", -1), 0) << "a best sale withdraws the doubled purchases";
    GAMESTATE::isBestSale = false;
}

}  // namespace
