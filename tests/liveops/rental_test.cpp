// The server's crystal offers: a ship rented on trusted time, undone when it runs out (also across
// a restart), and a live-ops item bought once.
#include <gtest/gtest.h>

#include <string>

#include "LiveOpsTest.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupManager.h"
#include "liveops/Rentmanager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"

namespace {

// Plays the rental and the live-ops purchase through their popups, then reads the outcome from the
// stored values and the manager's statics. An offer is handed to Rentmanager, its popup is shown,
// an option is chosen and a confirmation answered. Two clocks are moved separately: the fixture's
// now is the trusted time that rentals follow, while engine::Clock stands for the device. A
// restart drops the manager and its statics but leaves the store, so whatever survives has to come
// from there.
class RentalTest : public LiveOpsTest {
protected:
    static constexpr int kShip = 7;
    // The string is the key that reads 1 while the ship is rented, and the 20 is the price of an
    // hour: 50 crystals become 30.
    Mini_RentPack offer{kShip, kShip, "RentShip7", 20, 100};

    void SetUp() override {
        LiveOpsTest::SetUp();
        // Closes the popups already open, one per round with half a second to finish, so that the
        // dialogs the tests look up are their own. It ends when there is no manager or nothing
        // more to hide.
        while (VASKPlugins::PopupManager* m = VASKPlugins::PopupManager::Instance()) {
            if (!m->SequenceHidePopup()) break;
            StepSeconds(0.5f);
        }
    }
    // The manager as start-up creates it (a restart creates a fresh one).
    Rentmanager* Start() {
        Rentmanager* m = engine::GameObject::Create("Rentmanager")->AddComponent<Rentmanager>();
        StepFrames(1);
        return m;
    }
    // The old manager goes first, then the statics, and a frame passes before the new one is made.
    // The pointer passed in must not be used afterwards.
    void Restart(Rentmanager* old) {
        engine::Destroy(old->gameObject());
        Rentmanager::ResetStatics();
        StepFrames(1);
        Start();
    }
    // The balance exists both in the store and in memory, and the two are set together so that
    // code reading either sees the same amount.
    static void SetCrystals(int n) {
        DecodeData::Set(GAMESTATE::CRYSTAl, n);
        GoldInapp::crystal = n;
    }
    // The default of -1 tells a missing key from a stored level of 0.
    static int Limit() { return DecodeData::Get(GAMESTATE::LIMIT_POWER + std::to_string(kShip), -1); }
    static int Power() { return DecodeData::Get(GAMESTATE::POWER_UP_SHIP + std::to_string(kShip), -1); }
    // Rents the offered ship from its popup for an hour, saying yes.
    void RentForAnHour() {
        // An ASSERT failing in here leaves this helper only, not the test that called it, so
        // callers check the result themselves.
        UIRentGun* popup = UIRentGun::Instance();
        ASSERT_NE(popup, nullptr);
        popup->Show();
        StepSeconds(0.5f);
        popup->Rent1h();
        StepSeconds(0.5f);
        DialogConfirm* ask = DialogConfirm::Current();
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->textContent->text(), "Are you sure you want to Rent this spaceship ?");
        ask->OnClickYes();
        StepSeconds(1.0f);
    }
};

TEST_F(RentalTest, ARentedShipCarriesItsRentLevelsUntilTrustedTimeRunsOutWhateverTheDeviceClockSays) {
    Rentmanager* manager = Start();
    // The ship's own levels, 1 and 4, differ from the rented 3 and 7, so both the change and its
    // undoing can be seen.
    DecodeData::Set(GAMESTATE::LIMIT_POWER + std::to_string(kShip), 1);
    DecodeData::Set(GAMESTATE::POWER_UP_SHIP + std::to_string(kShip), 4);
    SetCrystals(50);
    Rentmanager::Handle_MiniRentPack(offer);
    EXPECT_EQ(GAMESTATE::has_rentpack, 1);
    RentForAnHour();
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), 30);
    EXPECT_TRUE(Rentmanager::is_count_time);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::IS_RENT, 0), 2);
    EXPECT_EQ(engine::Prefs::GetInt("RentShip7", 0), 1);
    EXPECT_EQ(GAMESTATE::has_rentpack, 0);
    EXPECT_EQ(Limit(), 3);
    EXPECT_EQ(Power(), 7);
    // Saying yes brings up a second confirmation with the result, which is now the current one.
    DialogConfirm* told = DialogConfirm::Current();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->textContent->text(),
              Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::txt_success));

    // The device clock jumping a day ahead ends nothing.
    engine::Clock::SetFixed(engine::Clock::UtcNowTicks() + engine::Clock::TicksPerDay);
    StepFrames(3);
    EXPECT_TRUE(Rentmanager::is_count_time);
    // Trusted time at the end exactly: still rented; a second past it, undone on the next frame.
    now = now + TimeSpan::FromWholeSeconds(3600);
    StepFrames(2);
    EXPECT_TRUE(Rentmanager::is_count_time);
    now = now + TimeSpan::FromWholeSeconds(1);
    StepFrames(2);
    EXPECT_FALSE(Rentmanager::is_count_time);
    // With -1 as the default, a 0 here must have been written when the rental ended; a key that
    // was merely absent would fail.
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::IS_RENT, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("RentShip7", -1), 0);
    EXPECT_EQ(Limit(), 1) << "the ship's own levels are back";
    EXPECT_EQ(Power(), 4);
    (void)manager;

    // The same offer may be taken again once its rental is over.
    Rentmanager::Handle_MiniRentPack(offer);
    EXPECT_EQ(GAMESTATE::has_rentpack, 1);
}

TEST_F(RentalTest, ARestartPicksTheRentalUpAndOneThatRanOutMeanwhileEndsOnTheFirstFrame) {
    // The rental lasts 3600 seconds, so 1800 leaves half of it and 7200 is well past its end.
    struct Case { const char* name; int64_t closedSeconds; bool running; };
    for (const Case c : {Case{"half an hour later", 1800, true}, Case{"two hours later", 7200, false}}) {
        SCOPED_TRACE(c.name);
        // Both cases run in one fixture, so the statics, levels and crystals left by the first are
        // put back before the second.
        Rentmanager::ResetStatics();
        DecodeData::Set(GAMESTATE::LIMIT_POWER + std::to_string(kShip), 0);
        DecodeData::Set(GAMESTATE::POWER_UP_SHIP + std::to_string(kShip), 0);
        SetCrystals(50);
        Rentmanager* manager = Start();
        Rentmanager::Handle_MiniRentPack(offer);
        RentForAnHour();
        // The message confirming the rental is still up and is hidden before the restart.
        VASKPlugins::PopupManager::Instance()->SequenceHidePopup();
        ASSERT_TRUE(Rentmanager::is_count_time);
        // No frame runs between this and the old manager's destruction, so it gets no turn to end
        // the rental on the new time. That falls to the manager created by the restart.
        now = now + TimeSpan::FromWholeSeconds(c.closedSeconds);
        Restart(manager);
        StepFrames(2);
        EXPECT_EQ(Rentmanager::is_count_time, c.running);
        EXPECT_EQ(Limit(), c.running ? 3 : 0);
        EXPECT_EQ(Power(), c.running ? 7 : 0);
        if (c.running) {
            EXPECT_EQ(Rentmanager::current_minirent.index, kShip) << "the record came back from the store";
            EXPECT_EQ(Rentmanager::time_remaining, TimeSpan::FromWholeSeconds(3600 - c.closedSeconds));
            // A new offer arriving meanwhile does not change which ship the end restores.
            Mini_RentPack other{2, 5, "RentShip5", 10, 50};
            Rentmanager::Handle_MiniRentPack(other);
            // Together with the 1800 seconds already gone this makes 5400, past the 3600 rented.
            now = now + TimeSpan::FromWholeSeconds(3600);
            StepFrames(3);
            EXPECT_FALSE(Rentmanager::is_count_time);
            EXPECT_EQ(Limit(), 0);
            // The later offer's key stays unset: the end undoes ship 7, taken from the stored
            // record, and the new offer starts no rental of its own.
            EXPECT_EQ(engine::Prefs::GetInt("RentShip5", 0), 0);
        }
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::IS_RENT, -1), 0);
        StepSeconds(1.0f);
    }
}

TEST_F(RentalTest, WithoutTheCrystalsNothingIsRentedOrBoughtAndTheMissingAmountIsOffered) {
    Start();
    // 15 crystals do not even cover the hour's 20.
    SetCrystals(15);
    Rentmanager::Handle_MiniRentPack(offer);
    UIRentGun* popup = UIRentGun::Instance();
    popup->Show();
    StepSeconds(0.5f);
    popup->Rent1d();
    StepSeconds(0.5f);
    UIDialogBuyItem* buy = UIDialogBuyItem::Current();
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->IsShowed());
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), 15);
    EXPECT_FALSE(Rentmanager::is_count_time);
    // The failed attempt leaves the offer standing, so the player can come back to it with enough
    // crystals.
    EXPECT_EQ(GAMESTATE::has_rentpack, 1);
}

TEST_F(RentalTest, ALiveOpsItemIsOfferedOnlyWhileItsShipKeyIsSetAndIsBoughtOnce) {
    // The first key is set to 1 by the purchase, the second must be set before the item is
    // offered, and 40 is the price: 100 crystals become 60.
    LiveOps item{3, "LiveOpsSkin3", "LiveOpsShip3", 40};
    // Its ship key unset (or an offer naming no keys): not offered.
    Rentmanager::HandleLiveOps(item);
    Rentmanager::HandleLiveOps(LiveOps{1, "", "", 5});
    EXPECT_EQ(GAMESTATE::hasLiveOps, 0);
    engine::Prefs::SetInt("LiveOpsShip3", 1);
    Rentmanager::HandleLiveOps(item);
    EXPECT_EQ(GAMESTATE::hasLiveOps, 1);

    SetCrystals(100);
    UILiveOps* popup = UILiveOps::Instance();
    popup->Show();
    StepSeconds(0.5f);
    EXPECT_EQ(popup->price->text(), "40");
    popup->BuyLiveOps();
    StepSeconds(0.5f);
    DialogConfirm* ask = DialogConfirm::Current();
    ASSERT_NE(ask, nullptr);
    ask->OnClickYes();
    StepSeconds(1.0f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), 60);
    EXPECT_EQ(engine::Prefs::GetInt("LiveOpsSkin3", 0), 1);
    EXPECT_EQ(GAMESTATE::hasLiveOps, 0);
    // Bought: never offered again.
    Rentmanager::HandleLiveOps(item);
    EXPECT_EQ(GAMESTATE::hasLiveOps, 0);
}

}  // namespace
