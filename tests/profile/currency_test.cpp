/*
 * Checks how GoldInapp changes the gold and crystal balances and what each change sets off. A
 * change starts from the stored balance, keeps the result within the storable range, writes it
 * back, sends an analytics event and counts spends towards the daily quests. Affordability checks
 * use a cached balance instead, which can lag behind the store until it is refreshed. The tests
 * therefore look at the store, the event list, the quest progress and the on-screen labels
 * separately.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "ProfileTest.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "services/AnalysticManager.h"

namespace profiletest {
namespace {

using engine::Prefs;

class CurrencyTest : public ProfileTest {
protected:
    // The last analytics event as "name Chanel Value".
    static std::string LastEvent() {
        // Parameters are joined in the order the event holds them, so the expected texts fix that
        // order too. With no events the result is an empty text.
        const auto& events = AnalysticManager::Instance()->events();
        if (events.empty()) return "";
        const AnalyticsEvent& e = events.back();
        std::string text = e.name;
        for (const auto& [name, value] : e.parameters) text += " " + name + "=" + value;
        return text;
    }
};

// One balance change with its start values and the effects expected from it. The event text
// carries the requested amount, not the amount that could really be taken: spending 500 from 300
// leaves 0 but reports and counts 500. Spend events flip the sign, so a spend of +5 is reported as
// -5.
struct Change {
    const char* name;
    int goldBefore, crystalBefore;
    std::function<void()> change;
    int goldAfter, crystalAfter;
    const char* event;
    int goldQuest, crystalQuest;  // amounts counted towards daily quests 19 and 18
};

TEST_F(CurrencyTest, ChangesStoreClampReportAndCountSpends) {
    const Change changes[] = {
        {"credit gold", 100, 0, [] { GoldInapp::UpdateGold(250, CollectGold::Campaign); }, 350, 0,
         "Earn_Gold Chanel=Campaign Value=250", 0, 0},
        {"spend more gold than held", 300, 0, [] { GoldInapp::UpdateGold(-500, SpendGold::Card); }, 0, 0,
         "Spend_Gold Chanel=Card Value=500", 500, 0},
        {"zero credit", 0, 0, [] { GoldInapp::UpdateGold(0, CollectGold::Campaign); }, 0, 0,
         "Earn_Gold Chanel=Campaign Value=0", 0, 0},
        {"spend crystals", 0, 3, [] { GoldInapp::UpdateCrystal(-5, SpendCrystal::Spin); }, 0, 0,
         "Spend_Crystal Chanel=Spin Value=5", 0, 5},
        {"credit crystals", 0, 3, [] { GoldInapp::UpdateCrystal(40, CollectCrystal::PVPSurvival); }, 0, 43,
         "Earn_Crystal Chanel=PVPSurvival Value=40", 0, 0},
        {"a positive spend counts nothing", 10, 0, [] { GoldInapp::UpdateGold(5, SpendGold::Survival); }, 15, 0,
         "Spend_Gold Chanel=Survival Value=-5", 0, 0},
        {"a negative credit still clamps", 10, 0, [] { GoldInapp::UpdateGold(-50, CollectGold::PVPSurvival); }, 0, 0,
         "Earn_Gold Chanel=PVPSurvival Value=-50", 0, 0},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // The endless slot holds the gold-spending quest (19) on one pass and the
        // crystal-spending one (18) on the other; each counts only its own currency.
        for (int quest : {19, 18}) {
            // Both balances and the quest counter are set again on each pass, because the same
            // change runs twice and would otherwise build on its own first result. Events are not
            // cleared; LastEvent looks only at the newest one.
            DecodeData::Set("GoldDC", c.goldBefore);
            DecodeData::Set("TotalCrystalDC", c.crystalBefore);
            DailyQuestManager::endless_Quest = quest;
            DailyQuestManager::endless_Value = 0;
            c.change();
            EXPECT_EQ(DecodeData::Get("GoldDC", -1), c.goldAfter);
            EXPECT_EQ(DecodeData::Get("TotalCrystalDC", -1), c.crystalAfter);
            EXPECT_EQ(LastEvent(), c.event);
            EXPECT_EQ(DailyQuestManager::Progress(TypeDailyQuest::ENDLESS, quest), quest == 19 ? c.goldQuest : c.crystalQuest);
        }
    }
}

TEST_F(CurrencyTest, ReasonNamesAreTheEventFormat) {
    EXPECT_STREQ(ToString(CollectGold::Campaign), "Campaign");
    EXPECT_STREQ(ToString(CollectGold::PVPSurvival), "PVPSurvival");
    EXPECT_STREQ(ToString(SpendGold::UpgradeSpaceship), "UpgradeSpaceship");
    EXPECT_STREQ(ToString(SpendGold::Survival), "Survival");
    EXPECT_STREQ(ToString(CollectCrystal::Tourament), "Tourament");
    EXPECT_STREQ(ToString(CollectCrystal::PVPSurvival), "PVPSurvival");
    EXPECT_STREQ(ToString(SpendCrystal::NotEnoughGold), "NotEnoughGold");
    // A value without a name is written as its number, so the event still carries a usable reason.
    EXPECT_STREQ(ToString(static_cast<SpendCrystal>(24)), "24");
}

TEST_F(CurrencyTest, ChecksAnswerFromTheCachedBalance) {
    GoldInapp::UpdateGold(150, CollectGold::Chest);
    EXPECT_TRUE(GoldInapp::CheckGold(100));
    DecodeData::Set("GoldDC", 0);  // another screen writes the store directly
    EXPECT_TRUE(GoldInapp::CheckGold(100));
    // 151 fails while 100 passes, which shows that the cache still holds 150 although the store
    // says 0.
    EXPECT_FALSE(GoldInapp::CheckGold(151));
    // Refreshing the text also reloads the cached balance from the store, so the same check for
    // 100 now fails.
    GoldInapp::UpdateTxtGold();
    EXPECT_FALSE(GoldInapp::CheckGold(100));
    EXPECT_FALSE(GoldInapp::CheckCrystal(1));
    // A balance equal to the price is enough, so a price of 0 passes with no crystals.
    EXPECT_TRUE(GoldInapp::CheckCrystal(0));
}

TEST_F(CurrencyTest, AHugeCreditSaturatesInsteadOfWrapping) {
    DecodeData::Set("GoldDC", DecodeData::MaxStorable() - 10);
    // The sum, 429495135 + 1000000 = 430495135, still fits an int but exceeds the largest storable
    // value, 429495145, so the balance stops there.
    GoldInapp::UpdateGold(1000000, CollectGold::IAP);
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), DecodeData::MaxStorable());
    // INT_MIN has no positive counterpart in int, which makes it the edge case for the sign flip
    // in spend reports. The balance must still end at 0.
    GoldInapp::UpdateGold(INT_MIN, SpendGold::Card);
    EXPECT_EQ(DecodeData::Get("GoldDC", -1), 0);
}

TEST_F(CurrencyTest, AGarbledBalanceReadsAsZeroNotMore) {
    // Writing through Prefs skips the encoder, which would never produce this text. The balance
    // counts as 0, so the credit of 10 leaves exactly 10, and the warning names the key.
    Prefs::SetString("GoldDC", "12x");
    GoldInapp::UpdateGold(10, CollectGold::Campaign);
    EXPECT_EQ(DecodeData::Get("GoldDC", -1), 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GoldDC"));
}

TEST_F(CurrencyTest, ShowGoldUpChangesOnlyTheBalance) {
    GoldInapp::ShowGoldUp(30);
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 30);
    EXPECT_TRUE(AnalysticManager::Instance()->events().empty());
}

TEST_F(CurrencyTest, FirstSocialLoginGrantsGoldOnce) {
    GoldInapp::ReceiveGoldLogin();
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 1000);
    EXPECT_EQ(LastEvent(), "Earn_Gold Chanel=LoginFB Value=1000");
    // The second login finds the grant already made and leaves the balance at 1000 instead of
    // 2000.
    GoldInapp::ReceiveGoldLogin();
    EXPECT_EQ(DecodeData::Get("GoldDC", 0), 1000);
}

TEST_F(CurrencyTest, TheLiveBarShowsBalancesWithGroupSeparators) {
    auto* host = engine::GameObject::Create("TopBar");
    auto* goldText = engine::GameObject::Create("Gold", host->transform())->AddComponent<engine::Text>();
    auto* crystalText = engine::GameObject::Create("Crystal", host->transform())->AddComponent<engine::Text>();
    auto* bar = host->AddComponent<GoldInapp>();
    bar->txtGold = goldText;
    bar->txtCrystal = crystalText;
    // No frame is stepped in this test, so the static update itself has to reach the live bar and
    // write its labels. The labels must be assigned before this call.
    GoldInapp::UpdateGold(1234567, CollectGold::IAP);
    GoldInapp::UpdateCrystal(1000, CollectCrystal::IAP);
    EXPECT_EQ(goldText->text(), "1,234,567");
    EXPECT_EQ(crystalText->text(), "1,000");
    // The minus sign is not counted as a digit when the groups of three are formed.
    EXPECT_EQ(GoldInapp::FormatBalance(-1000), "-1,000");
    EXPECT_EQ(GoldInapp::FormatBalance(999), "999");
}

}  // namespace
}  // namespace profiletest
