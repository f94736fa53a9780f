/*
 * Writes values through ItemManager's setters, then checks them twice: in the store under the raw
 * key, and through the matching getter. A table-driven suite covers the accessors that fit one
 * pattern of default, two writes and stored form. Separate cases take the accessors with limits,
 * totals, fallbacks or static fields of their own. They rely on the fixture's fresh store, since
 * the expected defaults and counts start from absent keys. Where a case seeds a key directly, the
 * key's spelling and its plain or encoded form are part of what it pins down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProfileTest.h"
#include "engine/Prefs.h"
#include "hangar/HomeController.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"
#include "services/AnalysticManager.h"
#include "support/CaseName.h"

namespace profiletest {
namespace {

using engine::Prefs;

class AccessorsTest : public ProfileTest {};

// How each family stores: which key, in which form, and the reader's default.
enum class Form { Plain, Encoded, Counter };

// Reads the key without going through the getter under test, so a setter and getter that agree
// with each other on a wrong key or form still fail. An absent key gives -999, which no row
// expects after its writes. The Counter branch has to ask HasKey first, because ReadCode is given
// no default to return.
int StoredValue(Form form, const std::string& key) {
    switch (form) {
        case Form::Plain: return Prefs::GetInt(key, -999);
        case Form::Encoded: return DecodeData::Get(key, -999);
        case Form::Counter: return Prefs::HasKey(key) ? ItemManager::ReadCode(key) : -999;
    }
    // Reached only when form holds a value outside the enum; it gives that path a return value
    // too.
    return -999;
}

// One row of the table: where a value lives, what an empty store reads as, and what two identical
// writes leave behind.
struct Family {
    const char* name;
    Form form;
    std::string key;
    int defaultValue;
    // May be empty. The default and the read back are then skipped and only the raw key is
    // checked, as in the ship counts row, whose defaultValue is therefore not looked at.
    std::function<int()> get;
    std::function<void()> write;  // called twice from a fresh store
    // Two writes tell an adder from a setter: AddPiece(5) twice leaves 10, while SetSuperWing(4,
    // 1) twice leaves 1. After a single write the two kinds would look alike.
    int afterTwoWrites;
};

// Each row runs as a test of its own with its own SetUp, so keys written by one row are not there
// for the next.
class FamilyStore : public AccessorsTest, public ::testing::WithParamInterface<Family> {};

TEST_P(FamilyStore, ReadsItsDefaultAndStoresInItsForm) {
    const Family& f = GetParam();
    // Calling an empty std::function throws, so the getter is tested for presence before both
    // uses.
    if (f.get) {
        // Has to come before the writes, as the default shows only while the key is absent.
        EXPECT_EQ(f.get(), f.defaultValue);
    }
    f.write();
    f.write();
    EXPECT_EQ(StoredValue(f.form, f.key), f.afterTwoWrites);
    if (f.get) {
        EXPECT_EQ(f.get(), f.afterTwoWrites);
    }
}

// The expected values follow behaviour, not method names. SetTicketMiniship(1) adds, so two calls
// leave 2; SetDailyVideoWatched(5) counts one per call whatever positive number is passed here,
// leaving 2; SetDailyVideoClaimed(2, 9) stores the mark 1, not 9. Hearts, notice, vibrate and chat
// have non-zero defaults, so their rows also show that an absent key is not read as 0.
INSTANTIATE_TEST_SUITE_P(
    Families, FamilyStore,
    ::testing::Values(
        Family{"normal chests add", Form::Counter, "NormalChest", 0, [] { return ItemManager::GetNormalChest(); },
               [] { ItemManager::AddNormalChest(2); }, 4},
        Family{"epic chests add", Form::Counter, "EpicChest", 0, [] { return ItemManager::GetEpicChest(); },
               [] { ItemManager::AddEpicChest(3); }, 6},
        Family{"pieces add", Form::Counter, "Piece", 0, [] { return ItemManager::GetPiece(); },
               [] { ItemManager::AddPiece(5); }, 10},
        Family{"ticket setter adds", Form::Counter, "TicketMiniship", 0,
               [] { return ItemManager::GetTicketMiniship(); }, [] { ItemManager::SetTicketMiniship(1); }, 2},
        Family{"super wing set", Form::Counter, "SuperWing4", 0, [] { return ItemManager::GetSuperWing(4); },
               [] { ItemManager::SetSuperWing(4, 1); }, 1},
        Family{"drone owned mark", Form::Encoded, "MiniShipDC3", 0, [] { return ItemManager::GetMiniShip(3); },
               [] { ItemManager::SetMiniShip(3); }, 1},
        Family{"drone upgrade adds one", Form::Encoded, "PowerMiniShipDC3", 0,
               [] { return ItemManager::GetPowerMiniShip(3); }, [] { ItemManager::SetPowerMiniShip(3); }, 2},
        Family{"evolve stones add", Form::Encoded, "EvolveStone7", 0, [] { return ItemManager::GetEvolveStone(7); },
               [] { ItemManager::SetEvolveStone(7, 50); }, 100},
        Family{"evolve unlock set", Form::Encoded, "Ship7", 0, [] { return ItemManager::GetShipUnlockEvolve(7); },
               [] { ItemManager::SetShipUnlockEvolve(7, 1); }, 1},
        Family{"special level mark", Form::Plain, "PassLevelSpecial2", 0,
               [] { return ItemManager::GetPassLevelSpecial(2); }, [] { ItemManager::SetPassLevelSpecial(2); }, 1},
        Family{"drone mission stars", Form::Encoded, "PassDroneSpecial2", 0,
               [] { return ItemManager::GetPassDroneSpecial(2); }, [] { ItemManager::SetPassDroneSpecial(2, 3); }, 3},
        Family{"item weekly count", Form::Plain, "ItemWeekyQuest", 0, [] { return ItemManager::GetItemWeekyQuest(); },
               [] { ItemManager::SetItemWeekyQuest(4); }, 8},
        Family{"sale shows count", Form::Plain, "CountSaleShow5", 0, [] { return ItemManager::GetCountSaleShow(5); },
               [] { ItemManager::SetCountSaleShow(5, false); }, 2},
        Family{"one-time offer adds", Form::Plain, "OneTimeOfferCrystal2", 0,
               [] { return ItemManager::GetOneTimeOffer(2); }, [] { ItemManager::SetOneTimeOffer(2); }, 2},
        Family{"videos viewed add", Form::Plain, "CountViewRewardedVideo", 0,
               [] { return ItemManager::GetCountVideoReward(); }, [] { ItemManager::SetCountVideoReward(); }, 2},
        Family{"daily videos add one", Form::Encoded, "DailyVideoWatched", 0,
               [] { return ItemManager::GetDailyVideoWatched(); }, [] { ItemManager::SetDailyVideoWatched(5); }, 2},
        Family{"daily video claimed", Form::Encoded, "DailyVideoClaimed2", 0,
               [] { return ItemManager::GetDailyVideoClaimed(2); }, [] { ItemManager::SetDailyVideoClaimed(2, 9); }, 1},
        Family{"lucky items count", Form::Plain, "Elucy", 0, [] { return ItemManager::GetCollectLucky(); },
               [] { ItemManager::SetCollectLucky(3); }, 6},
        Family{"double PvP adds", Form::Encoded, "PVPMatchX2", 0, [] { return ItemManager::GetPVPMatchX2(); },
               [] { ItemManager::SetPVPMatchX2(5); }, 10},
        Family{"arena hearts", Form::Plain, "arenaHeartCount", 3, [] { return ItemManager::GetArenaRemainHeart(); },
               [] { ItemManager::SetArenaRemainHeart(1); }, 1},
        Family{"notice", Form::Plain, "ButtonHaveNotice4", 1, [] { return ItemManager::GetButtonHaveNotice(4); },
               [] { ItemManager::CheckButtonHaveNotice(4, true); }, 2},
        Family{"vibrate", Form::Plain, "Vibrate", 1, [] { return ItemManager::GetVibrate(); },
               [] { ItemManager::SetVibrate(0); }, 0},
        Family{"show chat", Form::Plain, "ShowChat", 1, [] { return ItemManager::GetShowChat(); },
               [] { ItemManager::SetShowChat(0); }, 0},
        Family{"ship counts add", Form::Plain, "NumSpaceship4", -999, nullptr,
               [] { ItemManager::AddNumSpaceShip(4, 2); }, 4}),
    testsupport::CaseName{});

// Zero is a reset here, not an addition of nothing: 4 followed by 0 reads 0. The sale counter
// takes its reset from the bool instead, so passing true clears the count for that index.
TEST_F(AccessorsTest, CountsResetOnZero) {
    ItemManager::SetItemWeekyQuest(4);
    ItemManager::SetItemWeekyQuest(0);
    EXPECT_EQ(ItemManager::GetItemWeekyQuest(), 0);
    ItemManager::SetDailyVideoWatched(1);
    ItemManager::SetDailyVideoWatched(0);
    EXPECT_EQ(ItemManager::GetDailyVideoWatched(), 0);
    ItemManager::SetCountSaleShow(1, false);
    ItemManager::SetCountSaleShow(1, true);
    EXPECT_EQ(ItemManager::GetCountSaleShow(1), 0);
}

// The quest number starts at 1 with nothing stored, steps from 11 to 12 and then stays at 12;
// passing true puts it back to 1.
TEST_F(AccessorsTest, WeeklyQuestAndWeekStopAtTheirLast) {
    EXPECT_EQ(ItemManager::GetCurrentWeekyQuest(), 1);
    Prefs::SetInt("CurrentWeekyQuest", 11);
    ItemManager::SetCurrentWeekyQuest(false);
    EXPECT_EQ(ItemManager::GetCurrentWeekyQuest(), 12);
    ItemManager::SetCurrentWeekyQuest(false);
    EXPECT_EQ(ItemManager::GetCurrentWeekyQuest(), 12);
    ItemManager::SetCurrentWeekyQuest(true);
    EXPECT_EQ(ItemManager::GetCurrentWeekyQuest(), 1);

    // Unlike the quest number, the week needs one advance from an empty store to read 1. Its last
    // value is 10, and a further advance leaves it there.
    ItemManager::SetCurrentWeek(false);
    EXPECT_EQ(ItemManager::GetCurrentWeek(), 1);
    Prefs::SetInt("CurrentWeek", 10);
    ItemManager::SetCurrentWeek(false);
    EXPECT_EQ(ItemManager::GetCurrentWeek(), 10);
}

// The bool picks the direction: false writes the static field to the store, true loads the field
// from it. A shield count of -2 is stored as 0, while a power count of -2 is stored unchanged.
TEST_F(AccessorsTest, BoosterCountsStoreNegativesOnlyForPower) {
    ItemManager::numShield = -2;
    ItemManager::UpdateNumShield(false);
    // The default of 99 separates a stored 0 from a key that was not written.
    EXPECT_EQ(Prefs::GetInt("NumShield", 99), 0);
    ItemManager::numPower = -2;
    ItemManager::UpdateNumPower(false);
    EXPECT_EQ(Prefs::GetInt("NumPower", 99), -2);
    Prefs::SetInt("NumLife", 4);
    ItemManager::UpdateNumLife(true);
    EXPECT_EQ(ItemManager::numLife, 4);
}

TEST_F(AccessorsTest, WinPercentAndVip) {
    Prefs::SetInt("WinMulti2", 1);
    Prefs::SetInt("LoseMulti2", 3);
    // 1 win and 3 losses make 1 of 4, so 25. The call also leaves its result in the static
    // wlPercent, which the next line reads.
    EXPECT_EQ(ItemManager::GetWLPercent(2), 25);
    EXPECT_EQ(ItemManager::wlPercent, 25);
    // Mode 4 has neither wins nor losses stored. The result must be 0 with no division by the zero
    // total, and it replaces the 25 left by mode 2.
    ItemManager::UpdateWLPercent(4);
    EXPECT_EQ(ItemManager::wlPercent, 0);

    // Tier 2 already holds 2, and raising the level to 3 must keep it. Tiers 1 and 3 are absent
    // and get 1, and tier 4, above the new level, gets no key. The level itself is stored twice,
    // plain under Vip and encoded under VipDC.
    Prefs::SetInt("CollectVip2", 2);
    ItemManager::SetVip(3, 12);
    EXPECT_EQ(ItemManager::vip, 3);
    EXPECT_EQ(Prefs::GetInt("Vip"), 3);
    EXPECT_EQ(DecodeData::Get("VipDC", 0), 3);
    EXPECT_EQ(Prefs::GetInt("CollectVip1"), 1);
    EXPECT_EQ(Prefs::GetInt("CollectVip2"), 2);
    EXPECT_EQ(Prefs::GetInt("CollectVip3"), 1);
    EXPECT_FALSE(Prefs::HasKey("CollectVip4"));
}

TEST_F(AccessorsTest, WingsAndStars) {
    // With no wing owned the answer is 1. Owning 3 and 6 gives 3, so wing 6 does not raise the
    // result.
    EXPECT_EQ(ItemManager::GetMaxWing(), 1);
    ItemManager::SetSuperWing(3, 1);
    ItemManager::SetSuperWing(6, 1);
    EXPECT_EQ(ItemManager::GetMaxWing(), 3);

    EXPECT_EQ(ItemManager::GetAllCurrentStar(), 0);  // level 1 reached and not won yet: no star
    DecodeData::Set("LevelDC", 3);
    DecodeData::Set("PassCampaignDC1", 3);
    DecodeData::Set("PassCampaignDC2", 2);
    ItemManager::SetPassLevelSpecial(0);  // level 0 counts for the user total only
    ItemManager::SetPassSkinSpecial(4);
    ItemManager::SetPassDroneSpecial(1, 3);
    // Paired with the line above: mission 1 with 3 stored adds one star to the total, mission 2
    // with 2 stored adds none.
    ItemManager::SetPassDroneSpecial(2, 2);
    // Levels 1 and 2 as stored, level 3 (reached, not won) none; the skin mission and drone mission 1.
    EXPECT_EQ(ItemManager::GetAllCurrentStar(), 3 + 2 + 0 + 1 + 1);
    EXPECT_EQ(ItemManager::GetUserStar(), 3 + 2 + 0 + 1 + 1);
    // Reaching level 4 turns level 3 into a passed level. It has no stars stored, so it counts one
    // and the total goes from 7 to 8.
    DecodeData::Set("LevelDC", 4);
    EXPECT_EQ(ItemManager::GetAllCurrentStar(), 3 + 2 + 1 + 1 + 1) << "a level passed with no stars stored counts one";
}

// The first call counts day 1 and sends it on as a user property in text form. Once Pass3Days is
// set, the total is taken from dayReturn, here 6, instead of going from 1 to 2.
TEST_F(AccessorsTest, PlayDaysAndSessions) {
    ItemManager::SetDayTotalPlay();
    EXPECT_EQ(ItemManager::GetDayTotalPlay(), 1);
    EXPECT_EQ(AnalysticManager::Instance()->UserProperty("DayTotalPlay"), "1");
    Prefs::SetInt("Pass3Days", 1);
    HomeController::dayReturn = 6;
    ItemManager::SetDayTotalPlay();
    EXPECT_EQ(ItemManager::GetDayTotalPlay(), 6);
    // Cleared before the sessions are counted, so the 6 in the key SessionOnDay6 cannot come from
    // dayReturn; it matches the stored day total.
    HomeController::dayReturn = 0;
    ItemManager::SetSessionOnDay();
    ItemManager::SetSessionOnDay();
    EXPECT_EQ(Prefs::GetInt("SessionOnDay6"), 2);
    EXPECT_EQ(ItemManager::GetSessionOnDay(), 2);
}

// The second argument of ReadTimestamp is the fallback, returned both for an absent key and for
// text that is no date.
TEST_F(AccessorsTest, TimestampsRoundTripAndUnixMilliseconds) {
    DateTime now = Now();
    EXPECT_EQ(ItemManager::ReadTimestamp("TimeWeekyQuest", now), now);
    DateTime later = now + TimeSpan::FromWholeSeconds(3600);
    ItemManager::WriteTimestamp("TimeWeekyQuest", later);
    EXPECT_EQ(ItemManager::ReadTimestamp("TimeWeekyQuest", now), later);
    Prefs::SetString("TimeWeekyQuest", "not a date");
    EXPECT_EQ(ItemManager::ReadTimestamp("TimeWeekyQuest", now), now);

    // The value ends in 123 so that a conversion dropping the milliseconds would not come back
    // equal.
    EXPECT_EQ(ItemManager::ConvertUTCtimeToTimestamp(ItemManager::ConvertTimestampToUTCtime(1700000000123)),
              1700000000123);
    EXPECT_EQ(ItemManager::ConvertTimestampToUTCtime(0).ticks, engine::Clock::UnixEpochTicks);
}

// UpdateValue comes first to load the fields from the empty store. ChangeDrag then flips the field
// and writes it to IsTouch in the same call. The position is flipped twice, so it ends where it
// began.
TEST_F(AccessorsTest, DragSettingsToggle) {
    ItemManager::UpdateValue();
    EXPECT_FALSE(ItemManager::isDrag);
    ItemManager::ChangeDrag();
    EXPECT_TRUE(ItemManager::isDrag);
    EXPECT_EQ(Prefs::GetInt("IsTouch"), 1);
    ItemManager::ChangePositionDrag();
    ItemManager::ChangePositionDrag();
    EXPECT_FALSE(ItemManager::isBottom);
}

}  // namespace
}  // namespace profiletest
