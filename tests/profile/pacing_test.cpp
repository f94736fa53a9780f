/*
 * Pins how the game paces its offers: sale packs by play day, starter pack periods,
 * gold-to-crystal prices, buyer groups, popup and advert cooldowns, and upgrade checks. Each test
 * writes the profile values that ItemManager reads, calls one of its functions, then compares the
 * answer and sometimes what was stored. The sale pack tests replace the recommender with a
 * scripted queue, so the draws are known. Tests of remote settings load them through a local
 * server first, and cooldown tests move the engine clock by hand.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>

#include "ProfileTest.h"
#include "engine/Prefs.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"
#include "services/AnalysticManager.h"
#include "services/FBRemoteConfigManager.h"
#include "support/VoidrushServer.h"

namespace profiletest {
namespace {

using engine::Prefs;
using P = SalePackType;

class PacingTest : public ProfileTest {
protected:
    // The base set-up runs first, then the recommender is replaced. Each call takes the front of
    // script; once the queue is empty it keeps returning the last draw, which is GunPack until
    // something has been drawn.
    void SetUp() override {
        ProfileTest::SetUp();
        ItemManager::recommendSalePack = [this] {
            if (script.empty()) return last;
            last = script.front();
            script.pop_front();
            return last;
        };
    }
    // The service is reset while server is still alive, because the fixture's members are
    // destroyed only after TearDown.
    void TearDown() override {
        FBRemoteConfigManager::ResetService();
        ProfileTest::TearDown();
    }

    // Values go onto the server before the client is initialised, and the two frames give the
    // fetch time to be applied. Calling this again in one test loads a new set.
    void Remote(std::map<std::string, std::string> values) {
        server.SetRemoteConfig(values);
        server.UseForRemoteConfig();
        FBRemoteConfigManager::Instance()->InitRemoteConfig(0, {});
        StepFrames(2);
    }
    static void Day(int day) { Prefs::SetInt("DayTotalPlay", day); }
    static void Own(int ship) { DecodeData::Set(Key("SpaceShipDC", ship), 1); }
    static void Stored(int day, P pack) { ItemManager::SetDaySaleItem(day, static_cast<int>(pack)); }

    std::deque<P> script;  // the recommender's draws; the last repeats
    testsupport::VoidrushServer server;
    P last = P::GunPack;
};

TEST_F(PacingTest, SalePackOfTheFirstDaysIsTheRecommendation) {
    script = {P::KingPack};
    Day(1);
    EXPECT_EQ(ItemManager::GetSalePackRandom(), P::KingPack);
    EXPECT_EQ(ItemManager::GetDaySaleItem(1), static_cast<int>(P::KingPack));
    EXPECT_EQ(ItemManager::showedPack, P::KingPack);
}

// KingPack is the scripted draw in each case and is expected in none, so a match shows that the
// day's rule replaced the recommendation. On day 2, for example, owning ship 5 gives ArrangeShip
// and owning ship 6 gives ThroughShip.
TEST_F(PacingTest, SalePackOverridesByPlayDay) {
    struct Case {
        int day;
        std::function<void()> setUp;
        P expected;
    };
    const Case cases[] = {
        {2, [] {}, P::LaserShip},
        {2, [] { Own(5); }, P::ArrangeShip},
        {2, [] { Own(6); }, P::ThroughShip},
        {3, [] {}, P::OfferPack},
        {4, [] {}, P::GoldPack1},  // ship 3 not maxed: gold is what the player lacks
        {4, [] {
             Own(8);
             DecodeData::Set("LimitPowerDC8", 2);
         },
         P::GoldPack2},
        {4, [] { Own(10); }, P::X2InappCrystal},
        {4, [] { Own(10); ItemManager::isOneTimeOffer = true; }, P::OfferPack},
        {5, [] {}, P::PirateKing},
        {5, [] { Own(8); }, P::Terminator},
        {5, [] { Own(9); }, P::DroneTicket},
        {6, [] {}, P::LegendaryPack},
        {7, [] {}, P::MillionairePack},
        {8, [] {}, P::CardBronzePower},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // Ships and stored packs of the previous case must go before the day and the case's own
        // set-up are written. isOneTimeOffer is a static outside Prefs, so it needs its own reset.
        Prefs::DeleteAll();
        ItemManager::isOneTimeOffer = false;
        script = {P::KingPack};
        Day(c.day);
        c.setUp();
        EXPECT_EQ(ItemManager::GetSalePackRandom(), c.expected);
        EXPECT_EQ(ItemManager::GetDaySaleItem(c.day), static_cast<int>(c.expected));
    }
}

// On day 12 the three days before hold KingPack, SupplyPack and UltraPack. The draws KingPack and
// UltraPack are therefore refused; GoldPack1 is passed over too, though none of those days holds
// it, and LegendaryPack is taken.
TEST_F(PacingTest, RecentPacksAreRedrawn) {
    Day(12);
    Stored(11, P::KingPack);
    Stored(10, P::SupplyPack);
    Stored(9, P::UltraPack);
    script = {P::KingPack, P::UltraPack, P::GoldPack1, P::LegendaryPack};
    EXPECT_EQ(ItemManager::GetSalePackRandom(), P::LegendaryPack);
    // A recommender that only knows recent packs cannot hold the game up.
    Day(13);
    // Replaces the pack that the call on day 12 stored. With one entry in the script each redraw
    // is KingPack again, so the redrawing has to end and accept it.
    Stored(12, P::KingPack);
    script = {P::KingPack};
    EXPECT_EQ(ItemManager::GetSalePackRandom(), P::KingPack);
}

// What moves the push along is the shown mark, not ownership: ship 7 is marked on day 10, so the
// same ThroughShip draw on day 14 becomes PirateKing and marks ship 8, although ship 7 was not
// bought.
TEST_F(PacingTest, LaterDaysPushTheNextShipNotYetPushed) {
    Own(6);
    Day(10);
    script = {P::ThroughShip};
    EXPECT_EQ(ItemManager::GetSalePackRandom(), P::ThroughShip);
    EXPECT_EQ(ItemManager::GetPackShipShowed(7), 1);
    Day(14);
    script = {P::ThroughShip};
    EXPECT_EQ(ItemManager::GetSalePackRandom(), P::PirateKing);
    EXPECT_EQ(ItemManager::GetPackShipShowed(8), 1);
    // Once ship 9 is owned nothing further is pushed.
    Own(9);
    // Seeded with a pack that sells no ship, so getting it back shows that nothing was pushed.
    ItemManager::showedPack = P::GunPack;
    EXPECT_EQ(ItemManager::GetPackShipSale(), P::GunPack);
}

// The period changes on days 3, 5 and 7; from day 9 it is back to 1, as on the first days.
TEST_F(PacingTest, StarterPackPeriods) {
    const std::pair<int, int> days[] = {{0, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}, {9, 1}, {40, 1}};
    for (auto [day, period] : days) {
        Day(day);
        EXPECT_EQ(ItemManager::GetStarterPackOnDay(), period) << day;
    }
}

TEST_F(PacingTest, CrystalsForMissingGold) {
    const std::pair<int, int> shortfalls[] = {{-50, 1},     {1999, 1},     {2000, 2},     {10999, 10},  {12000, 10},
                                              {30000, 20},  {199999, 100}, {300000, 100}, {400000, 200}};
    for (auto [gold, crystals] : shortfalls) EXPECT_EQ(ItemManager::GetCrystalFromGold(gold), crystals) << gold;
    // The argument is a price and the gold held is taken off first: 40000 - 10000 leaves 30000,
    // which costs 20 crystals as in the table above.
    DecodeData::Set("GoldDC", 10000);
    EXPECT_EQ(ItemManager::GetCrystalFromGold(40000), 20);
}

// For VIP 0 the group changes between levels 40 and 41. Level 130 does not lift VIP 0 any further,
// while VIP 3 goes from group 3 at level 100 to group 4 at level 121.
TEST_F(PacingTest, BuyerGroups) {
    struct Case {
        int vip, level, group;
    };
    const Case cases[] = {{0, 1, 1}, {0, 40, 1}, {0, 41, 2}, {0, 80, 2}, {2, 150, 2},
                          {0, 130, 2}, {3, 100, 3}, {8, 50, 4}, {3, 121, 4}};
    for (const Case& c : cases) {
        DecodeData::Set("VipDC", c.vip);
        DecodeData::Set("LevelDC", c.level);
        EXPECT_EQ(ItemManager::GetGroupUserInapp(), c.group) << c.vip << "/" << c.level;
    }
    // With this setting on, VIP 0 at level 90 falls to group 1, where the levels around it gave 2.
    Remote({{"not_spend_user", "1"}});
    DecodeData::Set("VipDC", 0);
    DecodeData::Set("LevelDC", 90);
    EXPECT_EQ(ItemManager::GetGroupUserInapp(), 1);
}

// The cooldown is 600 seconds, inclusive. The refusal at 599 must not restart it, or the call one
// second later would be refused as well.
TEST_F(PacingTest, ShopPopupCooldown) {
    auto* manager = ItemManager::Instance();
    EXPECT_TRUE(manager->CheckShowPopupInapp());
    engine::Clock::Advance(599);
    EXPECT_FALSE(manager->CheckShowPopupInapp());
    engine::Clock::Advance(1);
    EXPECT_TRUE(manager->CheckShowPopupInapp());
    engine::Clock::Advance(300);
    EXPECT_FALSE(manager->CheckShowPopupInapp());
}

TEST_F(PacingTest, ForcedAdvertGates) {
    Remote({{"start_spam_level_inter", "10"},
            {"cycle_check_spam_inter", "200"},
            {"offset_time_spam_inter", "50"},
            {"spam_inter_rate", "100"},
            {"is_accept_spam_show_inter", "1"}});
    DecodeData::Set("LevelDC", 10);
    ItemManager::StartTimeSpamInter();  // at the start level: no clock yet
    EXPECT_FALSE(Prefs::HasKey("TimeSpamInter"));
    EXPECT_FALSE(ItemManager::CheckSpamInter());

    DecodeData::Set("LevelDC", 11);
    Prefs::SetInt("LastTimeSpam", 60);  // a minute ran before the game was left
    ItemManager::StartTimeSpamInter();
    // The default of -1 tells a stored 0 from a missing key: the carried minute is moved into the
    // clock and then cleared, so it counts once.
    EXPECT_EQ(Prefs::GetInt("LastTimeSpam", -1), 0);
    engine::Clock::Advance(40);  // 100 s in total: not above 200 x 50 %
    EXPECT_FALSE(ItemManager::CheckSpamInter());
    engine::Clock::Advance(1);
    EXPECT_TRUE(ItemManager::CheckSpamInter());
    EXPECT_EQ(AnalysticManager::Instance()->events().back().name, "SpamInter");
    EXPECT_FALSE(ItemManager::CheckSpamInter());  // the clock restarted

    // Well past the cycle, so elapsed time cannot be the reason for the refusal at VIP 1.
    engine::Clock::Advance(500);
    DecodeData::Set("VipDC", 1);
    EXPECT_FALSE(ItemManager::CheckSpamInter());
    DecodeData::Set("VipDC", 0);
    Remote({{"start_spam_level_inter", "10"},
            {"cycle_check_spam_inter", "200"},
            {"offset_time_spam_inter", "50"},
            {"spam_inter_rate", "0"}});
    EXPECT_FALSE(ItemManager::CheckSpamInter());
}

// Both checks answer true before the test stores anything, and false once a single ship or drone
// has the value set here. The ship's value leaves the drone check alone.
TEST_F(PacingTest, UpgradeTests) {
    EXPECT_TRUE(ItemManager::CheckMaxUpgradeShip());
    DecodeData::Set("LimitPowerDC10", 4);
    EXPECT_FALSE(ItemManager::CheckMaxUpgradeShip());
    EXPECT_TRUE(ItemManager::CheckMaxUpgradeDrone());
    DecodeData::Set("PowerMiniShipDC1", 10);
    EXPECT_FALSE(ItemManager::CheckMaxUpgradeDrone());
}

}  // namespace
}  // namespace profiletest
