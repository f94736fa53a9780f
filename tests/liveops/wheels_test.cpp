// The three wheels: each one's weighted draw on a seed, its cool-downs and hold-backs, and the
// prize paid into the stored profile through the wheel's own popup.
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "hangar/HomeController.h"
#include "liveops/AchivermentManager.h"
#include "liveops/LiveOpsTest.h"
#include "liveops/SpinController.h"
#include "liveops/SpinNewSpaceShip.h"
#include "liveops/UIRewardAll.h"
#include "liveops/UISpinEndgame.h"
#include "support/FingerTap.h"
#include "support/UiDriver.h"
#include "framework/localization/LocalizationManager.h"
#include "hangar/DrawnFrame.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using testsupport::Click;

class Wheels : public LiveOpsTest {};

TEST_F(Wheels, LuckySpinSlotsFollowTheirBounds) {
    struct Case {
        bool strong;
        int r, slot;
    };
    for (const Case& c : {Case{false, 0, 1}, Case{false, 9, 1}, Case{false, 10, 2}, Case{false, 164, 8},
                          Case{false, 165, 9}, Case{false, 321, 14}, Case{true, 11, 1}, Case{true, 12, 2},
                          Case{true, 218, 10}, Case{true, 348, 14}}) {
        EXPECT_EQ(SpinController::Slot(c.strong, c.r), c.slot) << c.strong << " r=" << c.r;
    }
    EXPECT_EQ(SpinController::CountdownText(125), "02:05");
    EXPECT_EQ(SpinController::CountdownText(600), "10:00");
    EXPECT_EQ(SpinController::CountdownText(9), "00:09");
    EXPECT_EQ(SpinController::FreeSpinSeconds(1), 3600);
    EXPECT_EQ(SpinController::FreeSpinSeconds(2), 1800);
}

// On the home screen: a held spin turns for five seconds and pays its slot into the profile;
// the free spin then waits out its countdown; the price follows combat power and VIP.
TEST_F(Wheels, LuckySpinPaysItsSlotAndTheFreeSpinWaits) {
    OpenHome();
    engine::Prefs::SetInt(stored_keys::NUM_SPIN, 1);
    ItemManager::vip = 1;
    SpinController* spin = SpinController::Instance();
    spin->Show();
    StepSeconds(0.5f);
    EXPECT_EQ(spin->costSpin, 3000);
    engine::Random::InitState(3);
    const int slot = SpinController::Slot(false, engine::Random::Range(0, 322));
    engine::Random::InitState(3);
    const int gold = Gold();
    EXPECT_TRUE(Click(spin->btnSpin.get()));
    EXPECT_EQ(spin->indexQuay, slot);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::NUM_SPIN, -1), 0);
    EXPECT_TRUE(Click(spin->btnClose.get())) ;
    EXPECT_NE(SpinController::Current(), nullptr) << "the wheel cannot be closed while it turns";
    // The wheel stays in sight and turns, slowing down, to the won slot.
    engine::GameObject* wheel = spin->wheelNormal.get();
    ASSERT_NE(wheel, nullptr);
    StepSeconds(1.0f);
    EXPECT_TRUE(wheel->activeInHierarchy()) << "the wheel is shown while it turns";
    const float early = wheel->transform()->localEulerAngles().z;
    StepSeconds(4.5f);
    const auto slotAngle = [](float z) { return std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f); };
    EXPECT_NEAR(slotAngle(wheel->transform()->localEulerAngles().z), slotAngle(static_cast<float>(slot - 1) * 25.714f), 0.5f);
    EXPECT_GT(std::fabs(slotAngle(early) - slotAngle(static_cast<float>(slot - 1) * 25.714f)), 0.01f) << "it was turning";
    ASSERT_NE(UIRewardAll::instance.get(), nullptr);
    EXPECT_FALSE(UIRewardAll::instance->shownKinds.empty()) << "slot " << slot << " is shown";
    if (UIRewardAll::instance->shownKinds[0] == reward_kind::GOLD) {
        EXPECT_GT(Gold(), gold);
    }
    EXPECT_EQ(AchivermentManager::timesRollLuckySpin, 1);

    // The free spin: one now, then an hour of countdown for VIP 1.
    spin->ClickFree();
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::SEC_FREE_SPIN_NEW2, 0), 3600);
    StepSeconds(5.5f);
    const int held = engine::Prefs::GetInt(stored_keys::NUM_SPIN, -1);
    spin->ClickFree();
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::NUM_SPIN, -1), held) << "the free spin is not ready again";
}

TEST_F(Wheels, TheSpinsPrizeIsClaimedBeforeAnythingElseAndLeavesNothingOverHome) {
    Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
    Localization::LocalizationManager::Instance();
    OpenHome();
    engine::Prefs::SetInt(stored_keys::NUM_SPIN, 1);
    SpinController* spin = SpinController::Instance();
    spin->Show();
    StepSeconds(0.5f);
    ASSERT_TRUE(testsupport::FingerTap(spin->btnSpin.get()));
    UIRewardAll* reward = nullptr;
    ASSERT_TRUE(StepUntil([&reward] {
        reward = UIRewardAll::instance.get();
        return reward && reward->uiRewardResult && reward->uiRewardResult->activeInHierarchy();
    }, 900)) << "the prize's result shows";
    StepFrames(2);
    // Its claim says what it does, and nothing under it can be touched meanwhile.
    EXPECT_TRUE(drawn::Frame::Now().ShowsText(screenkit::Localize("btn_claim"), reward->btnClaim->gameObject()));
    EXPECT_FALSE(testsupport::FingerTap(spin->btnClose.get())) << "the spin's X lies under the prize";
    ASSERT_TRUE(testsupport::FingerTap(reward->btnClaim.get()));
    StepSeconds(1.0f);
    ASSERT_TRUE(testsupport::FingerTap(spin->btnClose.get()));
    StepSeconds(1.0f);
    EXPECT_EQ(SpinController::Current(), nullptr);
    // Back on Home nothing of the prize is drawn, and Play takes the first tap.
    const auto frame = drawn::Frame::Now();
    if (UIRewardAll* r = UIRewardAll::instance.get()) {
        EXPECT_TRUE(frame.Pictures(r->gameObject()).empty() && frame.Texts(r->gameObject()).empty())
            << testing::PrintToString(frame.Texts(r->gameObject()));
    }
    EXPECT_TRUE(testsupport::FingerTap(HomeController::Instance()->btnSingleplayer.get()));
}

// The strong wheel's slot 2 pays a bomb and the reward popup shows the bomb, not the missile
// the normal wheel's art uses for the same slot.
TEST_F(Wheels, StrongWheelSlotTwoShowsTheBombItPays) {
    OpenHome();
    engine::Prefs::SetInt(stored_keys::NUM_SPIN, 1);
    ItemManager::vip = 1;
    ItemManager::combatPower = SpinController::kStrongCombatPower + 1;
    SpinController* spin = SpinController::Instance();
    spin->Show();
    StepSeconds(0.5f);
    ASSERT_TRUE(spin->strongWheel);
    uint32_t seed = 1;
    for (; seed < 1000; ++seed) {
        engine::Random::InitState(seed);
        if (SpinController::Slot(true, engine::Random::Range(0, 349)) == 2) break;
    }
    engine::Random::InitState(seed);
    const int bombs = ItemManager::numBoom;
    EXPECT_TRUE(Click(spin->btnSpin.get()));
    ASSERT_EQ(spin->indexQuay, 2);
    StepSeconds(5.5f);
    ASSERT_NE(UIRewardAll::instance.get(), nullptr);
    ASSERT_FALSE(UIRewardAll::instance->shownKinds.empty());
    EXPECT_EQ(UIRewardAll::instance->shownKinds[0], reward_kind::ITEM_BOMB);
    EXPECT_EQ(ItemManager::numBoom, bombs + 1);
}

TEST_F(Wheels, AfterRoundWheelDrawsAndHoldsBack) {
    struct Case {
        int layout, r;
        bool limit;
        UISpinEndgame::Prize prize;
    };
    using P = UISpinEndgame::Prize;
    for (const Case& c : {Case{1, 0, false, P::Base}, Case{1, 19, false, P::Base}, Case{1, 20, false, P::Double},
                          Case{2, 59, false, P::Crystal}, Case{2, 59, true, P::Double}, Case{2, 95, false, P::Triple},
                          Case{1, 60, false, P::Double}}) {
        EXPECT_EQ(UISpinEndgame::PrizeOf(c.layout, UISpinEndgame::Sector(c.layout, c.r, c.limit)), c.prize)
            << "layout " << c.layout << " r=" << c.r;
    }
    EXPECT_EQ(UISpinEndgame::LayoutForLevel(25), 1);
    EXPECT_EQ(UISpinEndgame::LayoutForLevel(26), 2);
    EXPECT_EQ(UISpinEndgame::LayoutForLevel(80), 2);
    EXPECT_EQ(UISpinEndgame::BaseGold(1) % 100, 0);
    EXPECT_EQ(UISpinEndgame::EvolveShip(29, 200000), 1);
    EXPECT_EQ(UISpinEndgame::EvolveShip(85, 200001), 10);

    // Offered on the way out: no video can be watched, so the wheel stays until skipped; the
    // skip runs the way out once and holds the wheel back for five minutes.
    OpenHome();
    int continued = 0;
    UISpinEndgame* wheel = UISpinEndgame::Instance();
    wheel->Show([&] { ++continued; });
    StepSeconds(1.5f);
    wheel->ClickSpin();
    StepSeconds(6.0f);
    EXPECT_NE(UISpinEndgame::Current(), nullptr);
    EXPECT_EQ(continued, 0);
    wheel->ClickSkip();
    StepSeconds(1.0f);
    EXPECT_EQ(UISpinEndgame::Current(), nullptr);
    EXPECT_EQ(continued, 1);
    const DateTime device = DateTime::DeviceNow();
    EXPECT_GT(ItemManager::ReadTimestamp(stored_keys::TIME_SKIP_SPIN, device), device);
}

// A prize drawn on the after-round wheel is paid into the profile and claiming it ends the wheel.
TEST_F(Wheels, AfterRoundPrizeIsPaidAndItsClaimEndsTheWheel) {
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    OpenHome();
    SetGold(0);
    int continued = 0;
    UISpinEndgame* wheel = UISpinEndgame::Instance();
    wheel->Show([&] { ++continued; });
    StepSeconds(0.5f);
    ItemManager::isSpiningEndgame = true;
    EXPECT_EQ(wheel->Grant(6), 3 * wheel->baseGold);
    EXPECT_EQ(Gold(), 3 * wheel->baseGold);
    StepSeconds(1.5f);
    UIRewardAll::instance->ClickClaim();
    StepSeconds(1.0f);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(UISpinEndgame::Current(), nullptr);
}

TEST_F(Wheels, ShipWheelChanceGrowsWithCrystals) {
    struct Case {
        int b, crystals;
        bool wins;
    };
    for (const Case& c : {Case{89, 49, false}, Case{81, 50, true}, Case{80, 50, false}, Case{0, 500, true},
                          Case{89, 1000, true}, Case{90, 1000, false}}) {
        EXPECT_EQ(SpinNewSpaceShip::Wins(c.b, c.crystals), c.wins) << "b=" << c.b << " crystals=" << c.crystals;
    }
    EXPECT_EQ(SpinNewSpaceShip::ChanceText(30), "Chance: 1.5%");
    EXPECT_EQ(SpinNewSpaceShip::ChanceText(600), "Chance: 25%");
    EXPECT_FLOAT_EQ(SpinNewSpaceShip::Gauge(19), 0.04f);
    EXPECT_FLOAT_EQ(SpinNewSpaceShip::Gauge(500), 1.0f);

    // Bought and turned through the lucky-spin popup's chest tab: 500 crystals win whenever the
    // wheel stops in its first quarter.
    OpenHome();
    SetGold(3000);
    DecodeData::Set(GAMESTATE::CRYSTAl, 500);
    SpinController* spin = SpinController::Instance();
    spin->Show();
    spin->ClickTabChest();
    StepSeconds(0.5f);
    SpinNewSpaceShip* ship = spin->shipWheel.get();
    ASSERT_NE(ship, nullptr);
    ship->AddSpin();
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::COUT_SPIN_S8, 0), 1);
    unsigned seed = 1;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 360) < 90) break;
    }
    engine::Random::InitState(seed);
    ship->Tap();
    StepSeconds(5.5f);
    EXPECT_EQ(DecodeData::Get(std::string(stored_keys::SPACE_SHIP) + "8", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::COUT_SPIN_S8, -1), 0);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), 500) << "crystals are not spent";
}

TEST_F(Wheels, VipLevelFromPoints) {
    struct Case {
        int points, level;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{4, 2}, Case{5, 3}, Case{1999, 11}, Case{2000, 12}, Case{99999, 12}}) {
        EXPECT_EQ(ItemManager::VipLevelForPoints(c.points), c.level) << c.points;
    }
}

}  // namespace
