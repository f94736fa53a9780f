// The home screen's offer corner, its best-sale rotation and what each opening closes, checks
// and reports.
#include <gtest/gtest.h>

#include <memory>

#include "chat/ChatHandler.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/time/TimeFromToGoogle.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HangarTest.h"
#include "hangar/HomeController.h"
#include "profile/DecodeData.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "services/AnalysticManager.h"

namespace {

using engine::Prefs;

// Shared by the tests below: each opens the real Home scene, then sets stored values and static
// fields by hand and calls the controller directly, so what is checked is how Home reads that
// state. Several tests run a table of cases against a single opened home, which means a case must
// put back whatever the one before it could have left behind.
class HomeOffersTest : public HangarTest {
protected:
    // The load is checked with EXPECT because gtest's ASSERT macros return without a value and so
    // cannot be used in a function that returns one. A failed load is reported here, but the
    // caller still receives whatever Instance() gives.
    HomeController* OpenHome() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        return HomeController::Instance();
    }
    // Best-sale pack p's window with `days` left.
    static void Window(int pack, int days) {
        const DateTime now = TimeFromToGoogle::Instance()->UtcNow();
        // The stored value is the window's end, not its length: 10 days writes now + 864,000
        // seconds, and 0 days writes now itself, which leaves the pack with no time to run.
        ItemManager::WriteTimestamp("TimeBestSale" + std::to_string(pack), now + TimeSpan::FromWholeSeconds(days * 86400));
    }
};

TEST_F(HomeOffersTest, OfferButtonSellsTheStarterPackUntilItsDaysAreOver) {
    struct Case { int days; bool bought; int checkVip, vip; bool starter; };
    // Days 12 and 13 stand on either side of the limit while day_starterpack is 3. The last three
    // rows keep to day 5, so only the purchase and VIP values decide: a bought pack is off sale,
    // yet with the VIP check on and VIP 0 it is offered again despite the purchase.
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
    // The offer button draws the pack kind's picture and, for a ticket, card or ship pack, the
    // small picture of what it holds; a ship pack also puts that ship beside the upgrade button,
    // with the button's sale mark. Pack 19 is not listed: the pictures stay as they were.
    struct Case { int sale; const char* picture; const char* iconPicture; const char* saleShip; bool saleMark; };
    // The order of the rows matters. Pack 19 expects the sprSaleShip picture and the sale mark
    // that pack 13 left behind, while its small picture is gone and the ship beside the upgrade
    // button is the default again.
    const Case cases[] = {{10, "sprSaleGold", nullptr, "sprShipDefault", false},
                          {12, "sprSaleCrystal", nullptr, "sprShipDefault", false},
                          {4, "sprSaleTicket", "sprTicket", "sprShipDefault", false},
                          {21, "sprSaleTicket", "sprCardPower", "sprShipDefault", false},
                          {2, "sprSalePack", nullptr, "sprShipDefault", false},
                          {13, "sprSaleShip", "listSprShip4", "listShipSale4", true},
                          {19, "sprSaleShip", nullptr, "sprShipDefault", true}};
    auto* home = OpenHome();
    // The pictures are looked for in the drawn frame, so the offer button has to be showing
    // whichever offer the opening settled on.
    home->btnFirsttime->gameObject()->SetActive(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sale);
        Prefs::SetInt("ItemSale", c.sale);
        home->SetIconSale();
        const auto frame = drawn::Frame::Now();
        engine::GameObject* offer = home->btnFirsttime->gameObject();
        engine::GameObject* upgrade = home->btnUpgrade->gameObject();
        EXPECT_TRUE(frame.ShowsPicture(c.picture, offer));
        // Any one of the three small pictures counts here, so a row with nullptr requires that
        // none of them is drawn; the next check then pins down which one it is.
        EXPECT_EQ(frame.ShowsPicture("sprTicket", offer) || frame.ShowsPicture("sprCardPower", offer) ||
                      frame.ShowsPicture("listSprShip4", offer),
                  c.iconPicture != nullptr);
        if (c.iconPicture) EXPECT_TRUE(frame.ShowsPicture(c.iconPicture, offer));
        EXPECT_TRUE(frame.ShowsPicture(c.saleShip, upgrade));
        EXPECT_EQ(frame.ShowsPicture("sprButtonSale", upgrade), c.saleMark) << "the mark stays once a ship sale showed";
    }
}

TEST_F(HomeOffersTest, BestSaleRotation) {
    auto* home = OpenHome();
    // Every pack running: two passes over packs 1, 3, 4 and 5, then pack 1.
    for (int p : {1, 3, 4, 5}) Window(p, 10);
    // The count carries over between calls, so it is zeroed before each. Four running packs passed
    // over twice give the 8 expected below.
    home->countCheck = 0;
    home->CheckBestSalePack(1);
    EXPECT_EQ(ItemManager::packBestSaling, 1);
    EXPECT_EQ(home->countCheck, 8);
    // With 1500 crystals pack 1 is passed over; pack 3 has ended, so it is chosen and re-armed.
    Window(1, 0);
    Window(3, 1);
    // Starting from 1 makes the 0 read afterwards proof that choosing the pack reset it; the -1
    // default keeps a missing key from passing as 0.
    Prefs::SetInt("SaveDaySale3", 1);
    GoldInapp::crystal = 1500;
    home->countCheck = 0;
    home->CheckBestSalePack(1);
    EXPECT_EQ(ItemManager::packBestSaling, 3);
    EXPECT_EQ(Prefs::GetInt("SaveDaySale3", -1), 0);
    // Showing it writes a fresh 20-day window; on its first day the pack still counts as free.
    home->ShowBestSale(3);
    const DateTime now = TimeFromToGoogle::Instance()->UtcNow();
    // The comparison is exact, so the time must stand still between the write in ShowBestSale and
    // the read just above.
    EXPECT_EQ(ItemManager::ReadTimestamp("TimeBestSale3", now) - now, TimeSpan::FromWholeSeconds(20 * 86400));
    EXPECT_FALSE(HomeController::BestSaleRunning(3));
    EXPECT_EQ(Prefs::GetInt("SaveDaySale3", -1), 1);
    EXPECT_TRUE(home->btnBestSale->gameObject()->activeSelf());
    EXPECT_FALSE(home->btnFirsttime->gameObject()->activeSelf());
}

TEST_F(HomeOffersTest, OpeningClosesConnectionsChecksTheVersionOnceAndReports) {
    auto* multiplayer = PvPPhotonEventHandler::Instance();
    // A chat client the handler holds as connected (the real connection is checked with the
    // chat's own tests against the server).
    auto* chat = ChatHandler::Instance();
    chat->chatClient = std::make_unique<ChatClient>();
    chat->isConnected = true;
    GAMESTATE::isCheckUpdate = false;
    int checks = 0;
    HomeController::checkVersionUpdate = [&checks](std::function<void(bool, const std::string&)> answer) {
        ++checks;
        answer(true, "Version 2 is out");
    };
    DecodeData::Set(GAMESTATE::LEVEL, 7);
    OpenHome();
    EXPECT_EQ(multiplayer->disconnects, 1);
    EXPECT_TRUE(chat->forceDisconnect || !chat->IsConnected()) << "closed at the app's own request";
    auto* update = PopupUpdate::Current();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->content, "Version 2 is out");
    EXPECT_EQ(AnalysticManager::Instance()->UserProperty("Level"), "7");
    // isCheckUpdate is not cleared again before this second opening, so it counts as the same run
    // and the number of checks stays at 1.
    OpenHome();
    EXPECT_EQ(checks, 1) << "once per run";
    // The hook is static and its lambda holds a reference to the local `checks`, so it must be
    // gone before this function returns.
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
    // The flag is static and would outlast the test body if left on.
    GAMESTATE::isBestSale = false;
}

TEST_F(HomeOffersTest, BestSaleBadgeFollowsThePackAndTheFridayDays) {
    struct Case {
        int month, day;  // local date (2026 is not a leap year: 22 to 25 November are days 326 to 329)
        int pack;
        int badge;  // -1: none
    };
    // The November rows test both edges of the Friday days: the 21st and 26th (days 325 and 330)
    // keep the pack's own badge, the 22nd and 25th replace it.
    const Case cases[] = {{1, 15, 1, HomeController::BadgeCrystal},   {1, 15, 7, HomeController::BadgeCrystal},
                          {1, 15, 10, HomeController::BadgeCrystal},  {1, 15, 2, HomeController::BadgeGold},
                          {1, 15, 3, HomeController::BadgeTicket},    {1, 15, 4, HomeController::BadgeTerminator},
                          {1, 15, 5, HomeController::BadgeEpic},      {1, 15, 6, HomeController::BadgeBall},
                          {1, 15, 11, -1},                            {11, 21, 2, HomeController::BadgeGold},
                          {11, 22, 2, HomeController::BadgeFriday},   {11, 25, 4, HomeController::BadgeFriday},
                          {11, 26, 5, HomeController::BadgeEpic}};
    auto* home = OpenHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day) + " pack " + std::to_string(c.pack));
        engine::Clock::SetFixed(*engine::Clock::FromParts(2026, c.month, c.day, 12), 0);
        // One home serves every row, so the badges, the mark and the sale ship are cleared first;
        // otherwise one left from an earlier row would be taken for this row's result.
        for (auto& b : home->bestSaleBadges) b->SetActive(false);
        home->upgradeSaleMark->SetActive(false);
        home->ShowSaleShip("sprShipDefault", false);
        home->ShowBestSale(c.pack);
        for (int i = 0; i < HomeController::kBadges; ++i) {
            // A row with badge -1 matches no index, so every badge must then be off.
            EXPECT_EQ(home->bestSaleBadges[static_cast<size_t>(i)]->activeSelf(), i == c.badge) << "badge " << i;
        }
        // Only the terminator pack's own badge brings the sale ship beside the upgrade button.
        const auto frame = drawn::Frame::Now();
        // Pack 4 on 25 November has the Friday badge instead of its own, so neither the ship nor
        // the mark may appear.
        const bool terminator = c.pack == 4 && c.badge == HomeController::BadgeTerminator;
        EXPECT_EQ(frame.ShowsPicture("listShipSale5", home->btnUpgrade->gameObject()), terminator);
        EXPECT_EQ(frame.ShowsPicture("sprButtonSale", home->btnUpgrade->gameObject()), terminator);
    }
}

TEST_F(HomeOffersTest, AFreePackOneSettlesOnTheBuyerGroupsPack) {
    struct Case {
        int vip, level, group, pack;
    };
    // Each row reaches a different buyer group. VIP 0 at level 41, for example, is group 2, which
    // stays on pack 1, while the other three groups are moved to another pack.
    const Case cases[] = {{0, 1, 1, 7}, {0, 41, 2, 1}, {3, 100, 3, 10}, {8, 50, 4, 9}};
    auto* home = OpenHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        DecodeData::Set(GAMESTATE::VIP, c.vip);
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        // If the group were wrong the pack check would say nothing useful, so the test stops here.
        ASSERT_EQ(ItemManager::GetGroupUserInapp(), c.group);
        Window(1, 0);
        // A large balance makes the rotation pass over pack 1, as the 1500 crystals do in
        // BestSaleRotation, so it is emptied.
        GoldInapp::crystal = 0;
        // No row expects 0, so the pack read below must have been chosen by this call.
        ItemManager::packBestSaling = 0;
        home->CheckBestSalePack(1);
        EXPECT_EQ(ItemManager::packBestSaling, c.pack);
    }
}

}  // namespace
