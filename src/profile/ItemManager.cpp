/*
 * Keeps the player's progress, counters and settings in saved storage, and decides from them which
 * offer, popup or forced advert comes next. Values go through plain Prefs entries, DecodeData
 * entries or the counter_text helpers, and numbered keys are built from a base name plus an index.
 * Start corrects older profiles, then UpdateData loads the cached members, then the advert clock
 * and session count begin; after that Update ticks once a second and triggers the periodic save.
 * The pacing methods take the time from Now and compare it with timestamps left by earlier calls.
 * Several setters add to the stored value instead of replacing it, so read the body before calling
 * one.
 */
#include "profile/ItemManager.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/popups/PopupManager.h"
#include "framework/GameContext.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/CombatPowerManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ProfileHooks.h"
#include "profile/ProfileSettings.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "profile/SyncSettings.h"
#include "profile/ShipKeys.h"

using engine::Prefs;

namespace {

// The index is joined on without a separator, so "Skin" with 11 gives "Skin11". A base that ends
// in a digit can collide with another key: "A1" with 1 and "A" with 11 both give "A11". Changing
// the format would cut numbered entries off from the values already saved under them.
std::string K(std::string_view base, int index) { return fmt::format("{}{}", base, index); }

// Goes straight to Prefs, while DecodeData has its own accessors, so a value should be read by the
// same route that wrote it. A missing entry reads as 0 unless the caller passes another default,
// as the vibration and chat settings do with 1.
int Plain(std::string_view key, int def = 0) { return Prefs::GetInt(key, def); }
void SetPlain(std::string_view key, int value) { Prefs::SetInt(key, value); }

// Exactly 1 means owned; a missing entry reads as 0, so an unknown ship counts as not owned.
bool ShipOwned(int ship) { return DecodeData::Get(ship_keys::OwnedKey(ship), 0) == 1; }

// The VIP-point totals that each VIP level needs.
constexpr std::array<int, 12> kVipThresholds{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 1500, 2000};

int Remote(RemoteConfigKey key) { return profile_hooks::remoteInt(key); }

int CalcCPRange() { return profile_hooks::pvpCombatRange(); }

// Ships 4 to 9 have a pack of their own, and other numbers fall back to GunPack. GetPackShipSale
// asks only for 4 to 9, so it does not reach the fallback. A new ship pack needs a case here and
// in IsShipPack, or the two will disagree.
SalePackType ShipPack(int ship) {
    switch (ship) {
        case 4: return SalePackType::FlowShip;
        case 5: return SalePackType::LaserShip;
        case 6: return SalePackType::ArrangeShip;
        case 7: return SalePackType::ThroughShip;
        case 8: return SalePackType::PirateKing;
        case 9: return SalePackType::Terminator;
        default: return SalePackType::GunPack;
    }
}

bool IsShipPack(SalePackType pack) {
    switch (pack) {
        case SalePackType::FlowShip:
        case SalePackType::LaserShip:
        case SalePackType::ArrangeShip:
        case SalePackType::ThroughShip:
        case SalePackType::PirateKing:
        case SalePackType::Terminator: return true;
        default: return false;
    }
}

SalePackType Recommend() {
    // An installed hook replaces the default recommender entirely. Callers may draw several times
    // in a row, so a hook that returns one fixed pack simply uses up their redraw limit.
    if (ItemManager::recommendSalePack) return ItemManager::recommendSalePack();
    return profile_hooks::recommendedSalePack();
}

// Only whole seconds count, as the stored advert clock keeps them.
int WholeSeconds(TimeSpan span) { return static_cast<int>(span.ticks / engine::Clock::TicksPerSecond); }

}  // namespace

// The time-based rules in this class go through here, so setting trustedNow moves quests, popups
// and adverts together. The event window in Start is the exception, as it reads the local clock.
DateTime ItemManager::Now() { return trustedNow ? trustedNow() : TimeFromToGoogle::Instance()->Now(); }

// ---------------------------------------------------------------- lifecycle and tick

void ItemManager::ResetStatics() {
    ITEM_MANAGER_STATICS(VOIDRUSH_STATIC_RESET)
    trustedNow = nullptr;
    // With both hooks cleared, Now and Recommend go back to their default sources. The emptied
    // tryLevelExtra makes a following Start skip the trial hand-over.
    recommendSalePack = nullptr;
    tryLevelExtra.clear();
}

void ItemManager::Awake() {
    VASKPlugins::PopupManager::Preload();
    // TODO(engine): isIpad = screen height / width < 1.4 once the engine reports the screen.
}

void ItemManager::Start() {
    // What the profile works out as it starts (VIP level, timers, counters, wings) can all be
    // worked out again: one sync at the frame's end for all of it.
    engine::Prefs::BatchRestOfFrame();
    // 1. An instant trial hands over the level it was playing.
    if (!tryLevelExtra.empty()) {
        SetPlain(stored_keys::TRY_NOW_USER, 1);
        // The trial level is taken over only while the tutorial has not been passed, so it cannot
        // overwrite the progress of a player who is already past it.
        if (Plain(stored_keys::FIRST_TUTORIAL_PASS) == 0) {
            int level = 0;
            auto [end, ec] = std::from_chars(tryLevelExtra.data(), tryLevelExtra.data() + tryLevelExtra.size(), level);
            // The whole text must be a number. from_chars stops at the first bad character and
            // still reports success for "12a", so the end pointer is checked too, and such text
            // gives level 0 instead of 12.
            if (ec != std::errc{} || end != tryLevelExtra.data() + tryLevelExtra.size()) level = 0;
            DecodeData::Set(GAMESTATE::LEVEL, level);
        }
    }
    // 2..4.
    secSaveData = Plain(stored_keys::SAVE_DATA_DURACTION, SGConst::ONLINE_SYNC_DURATION_IN_SECONDS);
    profile_hooks::initEffects();
    Prefs::SetString(stored_keys::BUILD_VERSION, profile_settings::kBuildVersion);
    tournamentLeague = CalcCPRange();
    typeAds = TypeAds::NONE;
    // 5, 6.
    if (DecodeData::Get(GAMESTATE::LEVEL, 1) > 3) UpdateTimeWeekyQuest();
    totalDameBossWorld = Prefs::GetFloat(stored_keys::DAMGE_IN_BOS_WOLRD, 0.0f);

    // 7. Corrections of profiles written by earlier builds; each is tested at every start.
    int vipLevel = DecodeData::Get(GAMESTATE::VIP, 0);
    // Testing for fewer than 1 leaves a larger amount alone, so running this at each start cannot
    // pile up cards. VIP 7 and above get this one, VIP 1 and above the next.
    if (vipLevel > 6 && DecodeData::Get(GAMESTATE::CARD_SLOW_BULLET, 0) < 1) DecodeData::Set(GAMESTATE::CARD_SLOW_BULLET, 1);
    if (vipLevel > 0 && DecodeData::Get(GAMESTATE::CARD_SHEILD_TIME, 0) < 1) DecodeData::Set(GAMESTATE::CARD_SHEILD_TIME, 1);
    if (vipLevel > 2) {
        for (int& cap : SyncDataUtil::maxValueCr) ++cap;
    }
    // Owners of this pack are brought up to 3 cards when they hold 2 or fewer; a count of 4 or
    // more is left as it is.
    if (Plain(stored_keys::PACK_EVENTEVENT_J12000) == 1 && DecodeData::Get(GAMESTATE::CARD_DRONE_TIME, 0) <= 2) {
        DecodeData::Set(GAMESTATE::CARD_DRONE_TIME, 3);
    }
    // Runs once per profile, because the flag is set even when nothing had to change. A pack's
    // flag goes back to 0 only if the item tested with it is not held.
    if (Plain(stored_keys::CHECK_SHIELD_ONLY_ONE) == 0) {
        if (DecodeData::Get(GAMESTATE::ITEM_SHIELD_ICE, 0) == 0) SetPlain(stored_keys::PACK_EVENTEVENT_J25000, 0);
        if (DecodeData::Get(GAMESTATE::ITEM_BOMB_THUNDER, 0) == 0) SetPlain(stored_keys::PACK_EVENTEVENT_J35000, 0);
        SetPlain(stored_keys::CHECK_SHIELD_ONLY_ONE, 1);
    }
    // Once set, this flag lets SetDayTotalPlay take the day number from homeDayReturn instead of
    // counting up by one.
    if (Plain(stored_keys::DAY_TOTAL_PLAY) > 3) SetPlain(stored_keys::PASS3_DAYS, 1);
    // Moves a player who has already won level 140 on to 141. The flag is set only when the move
    // happens, so someone who wins 140 at a later date is still moved at the next start. The level
    // is written to both stores to keep them equal, and 141 is marked as not yet won.
    if (Plain(stored_keys::UPDATE_LV1148) == 0 && DecodeData::Get(GAMESTATE::LEVEL, 1) == 140 && Plain(K(stored_keys::PASS_CAMPAIGN_PLAIN, 140)) != 0) {
        SetPlain(stored_keys::LEVEL_PLAIN, 141);
        DecodeData::Set(GAMESTATE::LEVEL, 141);
        SetPlain(K(stored_keys::PASS_CAMPAIGN_PLAIN, 141), 0);
        SetPlain(stored_keys::UPDATE_LV1148, 1);
    }

    // 8..12.
    UpdateData();
    CheckVipForUpdateOnly();
    int dayOfYear = engine::Clock::ToParts(engine::Clock::LocalNowTicks()).dayOfYear;
    // Both ends are included, so the window covers 13 days. It is worked out once here, so a
    // session that runs past midnight keeps its answer until the next Start.
    isCurrentEvent = dayOfYear >= 193 && dayOfYear <= 205;
    SetPlain(stored_keys::IS_TOUCH, 0);
    if (Plain(stored_keys::DAY_TOTAL_PLAY) > 27) DecodeData::Set(K(GAMESTATE::SKIN, 11), 1);
    StartTimeSpamInter();
    // Counts this start as one more session under the current day's own key, so a new day number
    // begins from a fresh counter.
    SetSessionOnDay();
}

void ItemManager::UpdateData() {
    lvBoss = Plain(stored_keys::BOSS_LEVEL_WON);
    lvBossSee = DecodeData::Get(GAMESTATE::LEVEL_BOSS, 0);
    // Nothing chosen reads as 0, which is turned into wing 1. The next line grants wing 1
    // outright, and GetMaxWing relies on that by starting its count at 1.
    if (GetSuperWingUsing() == 0) SetSuperWingUsing(1);
    SetSuperWing(1, 1);
    // TODO(engine): keep the screen awake and turn multi-touch off once the engine offers both.
    engine::DontDestroyOnLoad(gameObject());
    vip = DecodeData::Get(GAMESTATE::VIP, 0);
    EnableSkinSuperLeague();
    // Ships 1 to 3 belong to every profile. GetSpaceshipMax depends on this when it answers 3
    // without looking at them.
    for (int ship = 1; ship <= 3; ++ship) DecodeData::Set(ship_keys::OwnedKey(ship), 1);
    UpdateValue();
    UpdateWLPercent(2);
    UpdateWLPercent(4);
    UpdateCP();
    // Passing true loads the saved count into the member. Passing false here would overwrite the
    // saved boosters with whatever the members hold at this moment.
    UpdateNumBoom(true);
    UpdateNumLife(true);
    UpdateNumPower(true);
    UpdateNumSuper(true);
    UpdateNumShield(true);
    secFreeSpin = Plain(stored_keys::SEC_FREE_SPIN_NEW2);
    if (Plain(stored_keys::START_PACK_NEW) == 1) SetPlain(stored_keys::START_PACK_NEW2, 1);
}

// Returns the number of thresholds reached, because the index of the first one above the points
// equals the count of those before it. With 7 points, 1, 2 and 5 are reached and 10 is not, so the
// level is 3. 0 points give level 0, and 2000 or more give 12. The table must stay in ascending
// order.
int ItemManager::VipLevelForPoints(int points) {
    for (int n = 0; n < static_cast<int>(kVipThresholds.size()); ++n) {
        if (kVipThresholds[static_cast<size_t>(n)] > points) return n;
    }
    return static_cast<int>(kVipThresholds.size());
}

void ItemManager::CheckVipForUpdateOnly() {
    // The flag makes this a one-time recalculation of the VIP level from the stored points. Later
    // starts keep whatever level SetVip wrote last.
    if (Plain(stored_keys::VIP_UPDATE1) != 0) return;
    SetPlain(stored_keys::VIP_UPDATE1, 1);
    SetVip(VipLevelForPoints(DecodeData::Get(GAMESTATE::VIP_POINT, 0)), 12);
}

void ItemManager::UpdateTimeWeekyQuest() {
    DateTime now = Now();
    // The current time is the default, so a profile without a stored deadline gets a countdown of
    // zero and falls through to open a new period at once.
    timeRemainQuest = ReadTimestamp(stored_keys::TIME_WEEKY_QUEST, now);
    countDownWeekyQuest = timeRemainQuest - now;
    if (countDownWeekyQuest > TimeSpan{}) return;

    timeRemainQuest = now + TimeSpan::FromWholeSeconds(timeResetWeek);
    WriteTimestamp(stored_keys::TIME_WEEKY_QUEST, timeRemainQuest);
    // The quest number must go back to 1 before the delay is chosen below, since the delay is
    // looked up by the current quest. Quest 1 then uses the first entry of timeCooldownQuest.
    SetCurrentWeekyQuest(true);
    WriteTimestamp(stored_keys::TIME_WAITTING_QUEST, now);
    int delay = 0;
    if (vip < 12) {
        int quest = GetCurrentWeekyQuest();
        // Quest numbers start at 1 and the array at 0. The range check keeps a quest beyond the
        // table from reading past its end, and the delay then stays 0.
        if (quest >= 1 && quest <= static_cast<int>(timeCooldownQuest.size())) {
            delay = timeCooldownQuest[static_cast<size_t>(quest - 1)];
        }
    }
    WriteTimestamp(stored_keys::COUNT_DOWN_WEEKY_QUEST, now + TimeSpan::FromWholeSeconds(delay));
    // Weeks run from 1 to 10. At week 10 the argument is true and the count returns to 1;
    // otherwise it moves up by one, so a new profile at 0 goes to week 1.
    SetCurrentWeek(GetCurrentWeek() == 10);
    SetItemWeekyQuest(0);
}

void ItemManager::UpdateValueBoss() {
    int level = DecodeData::Get(GAMESTATE::LEVEL, 1);
    if (level > 4 && Plain(stored_keys::LEVEL_BOSS_CHECK_V2) == 0) {
        // Integer division rounds down to a multiple of 4, so level 11 gives 11 / 4 = 2, then 8.
        // The flag stays unset up to level 4, which means a low-level profile is converted once it
        // has passed that point.
        int bossLevel = level / 4 * 4;
        SetPlain(stored_keys::BOSS_LEVEL_WON, bossLevel);
        DecodeData::Set(GAMESTATE::LEVEL_BOSS, bossLevel);
        SetPlain(stored_keys::LEVEL_BOSS_CHECK_V2, 1);
    }
    lvBoss = Plain(stored_keys::BOSS_LEVEL_WON);
    lvBossSee = DecodeData::Get(GAMESTATE::LEVEL_BOSS, 0);
}

void ItemManager::UpdateCP() {
    CombatPowerManager cp;
    combatPower = cp.CalculateTotalCP();
    SetPlain(stored_keys::COMBAT_POWER, combatPower);
    // The range comes from the hook and not from the combat power just calculated. The cast does
    // no checking, so the hook has to return a value that CPRange defines.
    activeTourCP = static_cast<CPRange>(CalcCPRange());
}

void ItemManager::Update() {
    // TODO(engine): apply pausAudioListener to the audio listener once the engine has one.
    sec -= engine::Time::deltaTime();
    if (sec > 0.0f) return;
    --secFreeSpin;
    --secProtectSpin;
    --secSaveData;
    // During the tutorial the countdown runs on below 0, so the first second after it saves.
    if (secSaveData <= 0 && !GameContext::Instance()->isTutorial) {
        secSaveData = SGConst::ONLINE_SYNC_DURATION_IN_SECONDS;
        // The countdown is restarted before saving, so the next tick does not save again.
        GameContext::saveBatchData();
    }
    sec = 1.0f;
    if (secFreeSpin < 0) secFreeSpin = 0;
    SetPlain(stored_keys::SEC_FREE_SPIN_NEW2, secFreeSpin);
    // Cycles from 10 down to 1: the tick that would bring it to 0 puts it back to 10.
    if (secProtectSpin < 1) secProtectSpin = 10;
}

// Stores the seconds left until the next periodic save, which Start reads back.
void ItemManager::OnDestroy() { SetPlain(stored_keys::SAVE_DATA_DURACTION, secSaveData); }

void ItemManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    DateTime now = Now();
    // Stores how long the advert clock has been running, so StartTimeSpamInter can rebuild it at
    // the next launch. With no clock stored, the default of now gives 0 seconds.
    SetPlain(stored_keys::LAST_TIME_SPAM, WholeSeconds(now - TimeFromToGoogle::ReadTimeStamp(stored_keys::TIME_SPAM_INTER, now)));
}

void ItemManager::OnApplicationQuit() {
    // Quitting needs the same advert bookkeeping as pausing, so it is reused before the boss-world
    // exit runs.
    OnApplicationPause(true);
    if (GAMESTATE::isBossWorld) {
        profile_hooks::quitBossWorld();
    }
}

void ItemManager::Cheat() {
    profile_hooks::cheatRandomMode();
    SetPlain(stored_keys::VIP_PLAIN, 7);
    SetPlain(stored_keys::DAY_TOTAL_PLAY, 5);
    SetPlain(stored_keys::LEVEL_PLAIN, testLevel);
}

// ---------------------------------------------------------------- counter text

void ItemManager::WriteCode(int value, std::string_view key) { counter_text::Write(value, key); }
int ItemManager::ReadCode(std::string_view key) { return counter_text::Read(key); }

// ---------------------------------------------------------------- boosters

namespace {
// One routine for both directions: get loads the saved value into count, otherwise count is saved.
// The clamp affects only what is written, so a count of -2 is stored as 0 while the member remains
// -2 until it is loaded again.
void LoadOrStore(std::string_view key, int& count, bool get, bool clampAtZero) {
    if (get) {
        count = Plain(key);
        return;
    }
    SetPlain(key, clampAtZero && count < 0 ? 0 : count);
}
}  // namespace

// Unlike the other boosters this one is stored without the clamp, so a negative count survives a
// save and load.
void ItemManager::UpdateNumPower(bool get) { LoadOrStore("NumPower", numPower, get, false); }
void ItemManager::UpdateNumSuper(bool get) { LoadOrStore("NumSuper", numSuper, get, true); }
void ItemManager::UpdateNumLife(bool get) { LoadOrStore("NumLife", numLife, get, true); }
void ItemManager::UpdateNumBoom(bool get) { LoadOrStore("NumBoom", numBoom, get, true); }
void ItemManager::UpdateNumShield(bool get) { LoadOrStore("NumShield", numShield, get, true); }
void ItemManager::AddNumSpaceShip(int typeSpaceShip, int value) {
    std::string key = K(stored_keys::NUM_SPACESHIP, typeSpaceShip);
    Prefs::AddInt(key, value);
}

// ---------------------------------------------------------------- chests, pieces, wings

int ItemManager::GetNormalChest() { return ReadCode(GAMESTATE::NORMAL_CHEST); }
void ItemManager::AddNormalChest(int value) { counter_text::Add(GAMESTATE::NORMAL_CHEST, value); }
void ItemManager::AddNormalChest(int value, std::string_view collectChest) {
    // The total is updated before the hook is called, so a listener that reads GetNormalChest
    // already sees the new amount.
    AddNormalChest(value);
    profile_hooks::normalChestCollected.CallIfSet(std::string(collectChest));
}
int ItemManager::GetEpicChest() { return ReadCode(GAMESTATE::EPIC_CHEST); }
void ItemManager::AddEpicChest(int value) { counter_text::Add(GAMESTATE::EPIC_CHEST, value); }
void ItemManager::AddEpicChest(int value, std::string_view collectChest) {
    AddEpicChest(value);
    profile_hooks::epicChestCollected.CallIfSet(std::string(collectChest));
}
int ItemManager::GetPiece() { return ReadCode(GAMESTATE::PIECE); }
void ItemManager::AddPiece(int value) { counter_text::Add(GAMESTATE::PIECE, value); }
int ItemManager::GetTicketMiniship() { return ReadCode(GAMESTATE::TICKET); }
// Adds to the ticket count despite its name; pass a negative value to spend tickets.
void ItemManager::SetTicketMiniship(int value) { counter_text::Add(GAMESTATE::TICKET, value); }
int ItemManager::GetSuperWing(int indexWing) { return ReadCode(K(GAMESTATE::SUPER_WING, indexWing)); }
void ItemManager::SetSuperWing(int indexWing, int value) { WriteCode(value, K(GAMESTATE::SUPER_WING, indexWing)); }
int ItemManager::GetSuperWingUsing() { return ReadCode(GAMESTATE::SUPER_WING_USING); }
void ItemManager::SetSuperWingUsing(int value) { WriteCode(value, GAMESTATE::SUPER_WING_USING); }
// Counts owned wings, not the highest number. Wing 1 is counted without a check, so owning 1, 3
// and 5 gives 3.
int ItemManager::GetMaxWing() {
    int count = 1;
    for (int wing = 2; wing <= SyncDataUtil::MAX_WING; ++wing) count += GetSuperWing(wing) == 1 ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------- drones, evolution, specials

int ItemManager::GetMiniShip(int miniShip) { return DecodeData::Get(K(GAMESTATE::MINI_SHIP, miniShip), 0); }
void ItemManager::SetMiniShip(int miniShip) { DecodeData::Set(K(GAMESTATE::MINI_SHIP, miniShip), 1); }
int ItemManager::GetPowerMiniShip(int miniShip) { return DecodeData::Get(K(GAMESTATE::POWER_MINI_SHIP, miniShip), 0); }
void ItemManager::SetPowerMiniShip(int miniShip) {
    // Each call raises the power by one step; no upper limit is applied here.
    DecodeData::Add(K(GAMESTATE::POWER_MINI_SHIP, miniShip), 1);
}
int ItemManager::GetEvolveStone(int ship) { return DecodeData::Get(K(GAMESTATE::EVOLVE_STONE, ship), 0); }
void ItemManager::SetEvolveStone(int ship, int value) {
    // Adds to the stones already held for this ship, so callers pass the change and not the new
    // total.
    DecodeData::Add(K(GAMESTATE::EVOLVE_STONE, ship), value);
}
int ItemManager::GetShipUnlockEvolve(int ship) { return DecodeData::Get(K(GAMESTATE::SHIP_UNLOCK_EVOLVE, ship), 0); }
void ItemManager::SetShipUnlockEvolve(int ship, int value) { DecodeData::Set(K(GAMESTATE::SHIP_UNLOCK_EVOLVE, ship), value); }
int ItemManager::GetPassLevelSpecial(int level) { return Plain(K(stored_keys::PASS_LEVEL_SPECIAL, level)); }
void ItemManager::SetPassLevelSpecial(int level) { SetPlain(K(stored_keys::PASS_LEVEL_SPECIAL, level), 1); }
int ItemManager::GetPassSkinSpecial(int level) { return Plain(K(stored_keys::PASS_SKIN_SPECIAL, level)); }
void ItemManager::SetPassSkinSpecial(int level) { SetPlain(K(stored_keys::PASS_SKIN_SPECIAL, level), 1); }
int ItemManager::GetPassDroneSpecial(int level) { return DecodeData::Get(K(GAMESTATE::PASS_DRONE_MISSION, level), 0); }
void ItemManager::SetPassDroneSpecial(int level, int value) {
    DecodeData::Set(K(GAMESTATE::PASS_DRONE_MISSION, level), value);
}

// ---------------------------------------------------------------- weekly quests, time, VIP

int ItemManager::GetCurrentWeekyQuest() { return Plain(stored_keys::CURRENT_WEEKY_QUEST, 1); }
void ItemManager::SetCurrentWeekyQuest(bool isReset) {
    if (isReset) {
        SetPlain(stored_keys::CURRENT_WEEKY_QUEST, 1);
        return;
    }
    int quest = GetCurrentWeekyQuest();
    // Stops at 12: quest 11 still moves on, and quest 12 stays until the weekly reset.
    if (quest <= 11) SetPlain(stored_keys::CURRENT_WEEKY_QUEST, quest + 1);
}
int ItemManager::GetCurrentWeek() { return Plain(stored_keys::CURRENT_WEEK, 0); }
void ItemManager::SetCurrentWeek(bool reset) {
    if (reset) {
        SetPlain(stored_keys::CURRENT_WEEK, 1);
        return;
    }
    int week = GetCurrentWeek();
    if (week <= 9) SetPlain(stored_keys::CURRENT_WEEK, week + 1);
}

namespace {
// A non-zero argument adds it, 0 resets.
void Count(std::string_view key, int value) {
    // A change of 0 cannot be expressed, since 0 wipes the counter. Callers that work out an
    // amount must skip the call when it comes to 0.
    if (value != 0) {
        Prefs::AddInt(key, value);
    } else {
        SetPlain(key, 0);
    }
}
void AddOne(std::string_view key) { Prefs::AddInt(key, 1); }
}  // namespace

int ItemManager::GetItemWeekyQuest() { return Plain(stored_keys::ITEM_WEEKY_QUEST); }
// The getter reads its key from StoredKeys.h, so this literal has to match that constant or the
// count would be written where nobody looks.
void ItemManager::SetItemWeekyQuest(int value) { Count("ItemWeekyQuest", value); }
int ItemManager::GetWaittingQuest() { return Plain(stored_keys::WAITING_QUEST); }
void ItemManager::SetWaitingQuest(int value) { SetPlain(stored_keys::WAITING_QUEST, value); }

DateTime ItemManager::ReadTimestamp(std::string_view key, DateTime defaultValue) {
    return TimeFromToGoogle::ReadTimeStamp(key, defaultValue);
}
void ItemManager::WriteTimestamp(std::string_view key, DateTime time) { TimeFromToGoogle::WriteTimeStamp(key, time); }
DateTime ItemManager::ConvertTimestampToUTCtime(int64_t timestamp) {
    // The timestamp is in milliseconds since the Unix epoch. The result carries no time zone mark,
    // so the caller has to remember that it is UTC.
    return DateTime{engine::Clock::TicksFromUnixMilliseconds(timestamp), DateTimeKind::Unspecified};
}
int64_t ItemManager::ConvertUTCtimeToTimestamp(DateTime UTCtime) {
    // Inverse of the conversion above. Integer division drops any part of a millisecond, so a
    // round trip may lose a few ticks.
    return (UTCtime.ticks - engine::Clock::UnixEpochTicks) / engine::Clock::TicksPerMillisecond;
}

void ItemManager::SetVip(int nVip, int lenghtVip) {
    // The member and both stores are written together, because different readers use different
    // copies.
    vip = nVip;
    SetPlain(stored_keys::VIP_PLAIN, nVip);
    DecodeData::Set(GAMESTATE::VIP, nVip);
    // Marks each level reached, up to lenghtVip, as 1. Only entries still at 0 change, so a level
    // that has already moved on to another state keeps it. Reaching VIP 3 touches levels 1, 2 and
    // 3.
    for (int n = 1; n <= lenghtVip && n <= nVip; ++n) {
        std::string key = K(stored_keys::COLLECT_VIP, n);
        if (Plain(key) == 0) SetPlain(key, 1);
    }
}

// ---------------------------------------------------------------- offers and videos

int ItemManager::GetDaySaleItem(int day) { return Plain(K(stored_keys::CURRENT_SALE_ITEM, day)); }
void ItemManager::SetDaySaleItem(int day, int value) { SetPlain(K(stored_keys::CURRENT_SALE_ITEM, day), value); }
int ItemManager::GetCountSaleShow(int packSale) { return Plain(K(stored_keys::COUNT_SALE_SHOW, packSale)); }
void ItemManager::SetCountSaleShow(int packSale, bool isReset) {
    Count(K(stored_keys::COUNT_SALE_SHOW, packSale), isReset ? 0 : 1);
}
int ItemManager::GetCountNotSaleShow(int pack) { return Plain(K(stored_keys::COUNT_NOT_SALE_SHOW, pack)); }
void ItemManager::SetCountNotSaleShow(int pack, bool isReset) {
    Count(K(stored_keys::COUNT_NOT_SALE_SHOW, pack), isReset ? 0 : 1);
}
int ItemManager::GetPackShipShowed(int pack) { return Plain(K(stored_keys::PACK_SHIP_SHOWED, pack)); }
void ItemManager::SetPackShipShowed(int pack) { SetPlain(K(stored_keys::PACK_SHIP_SHOWED, pack), 1); }
int ItemManager::GetOneTimeOffer(int pack) { return Plain(K(stored_keys::ONE_TIME_OFFER_CRYSTAL, pack)); }
void ItemManager::SetOneTimeOffer(int pack) { AddOne(K(stored_keys::ONE_TIME_OFFER_CRYSTAL, pack)); }
int ItemManager::GetCountShowSub(int type) { return Plain(K(stored_keys::COUNT_SHOW_SUB, type)); }
void ItemManager::SetCountShowSub(int type, int value) { SetPlain(K(stored_keys::COUNT_SHOW_SUB, type), value); }
int ItemManager::GetCountVideoReward() { return Plain(stored_keys::COUNT_VIEW_REWARDED_VIDEO); }
void ItemManager::SetCountVideoReward() { AddOne(stored_keys::COUNT_VIEW_REWARDED_VIDEO); }
int ItemManager::GetCountClickVideoReward() { return Plain(stored_keys::COUNT_CLICK_REWARDED_VIDEO); }
void ItemManager::SetCountClickVideoReward() { AddOne(stored_keys::COUNT_CLICK_REWARDED_VIDEO); }
int ItemManager::GetOpenVideoReward() { return Plain(stored_keys::COUNT_OPEN_REWARDED_VIDEO); }
void ItemManager::SetOpenVideoReward() { AddOne(stored_keys::COUNT_OPEN_REWARDED_VIDEO); }
int ItemManager::GetTurnDontWatchVideo() { return Plain(stored_keys::TURN_DONT_WATCH_VIDEO); }
void ItemManager::SetTurnDontWatchVideo(int value) { Count("TurnDontWatchVideo", value); }
int ItemManager::GetDailyVideoWatched() { return DecodeData::Get(GAMESTATE::DAILY_VIDEO_WATCHED, 0); }
void ItemManager::SetDailyVideoWatched(int value) {
    // Any non-zero argument counts as one video, so passing 5 still adds 1; 0 clears the count.
    if (value != 0) {
        DecodeData::Add(GAMESTATE::DAILY_VIDEO_WATCHED, 1);
    } else {
        DecodeData::Set(GAMESTATE::DAILY_VIDEO_WATCHED, 0);
    }
}
int ItemManager::GetDailyVideoClaimed(int value) { return DecodeData::Get(K(GAMESTATE::DAILY_VIDEO_CLAIMED, value), 0); }
void ItemManager::SetDailyVideoClaimed(int index, int value) {
    DecodeData::Set(K(GAMESTATE::DAILY_VIDEO_CLAIMED, index), value != 0 ? 1 : 0);
}
int ItemManager::GetTimeReceiveCrystal() { return Plain(stored_keys::TIME_RECEIVE_CRYSTAL); }
void ItemManager::SetTimeReceiveCrystal(int value) { SetPlain(stored_keys::TIME_RECEIVE_CRYSTAL, value); }
int ItemManager::GetCollectLucky() { return Plain(stored_keys::ELUCY); }
void ItemManager::SetCollectLucky(int value) { Count("Elucy", value); }

// ---------------------------------------------------------------- PvP

int ItemManager::GetPVPMatchX2() { return DecodeData::Get(GAMESTATE::PVP_MATCH_X2, 0); }
// Adds to the stored number, whereas SetMaxPVPMatchX2 replaces its value.
void ItemManager::SetPVPMatchX2(int value) { DecodeData::Add(GAMESTATE::PVP_MATCH_X2, value); }
int ItemManager::GetMaxPVPMatchX2() { return DecodeData::Get(GAMESTATE::MAX_PVP_MATCH_X2, 0); }
void ItemManager::SetMaxPVPMatchX2(int value) { DecodeData::Set(GAMESTATE::MAX_PVP_MATCH_X2, value); }
int ItemManager::GetRewardPVPRank(int levelRank) { return Plain(K(stored_keys::REWARD_PVP_RANK, levelRank)); }
void ItemManager::SetRewardPVPRank(int levelRank) { SetPlain(K(stored_keys::REWARD_PVP_RANK, levelRank), 1); }
int ItemManager::GetArenaWin() { return Plain(stored_keys::ARENA_WIN_COUNT, 0); }
void ItemManager::SetArenaWin(int value) { SetPlain(stored_keys::ARENA_WIN_COUNT, value); }
int ItemManager::GetArenaRemainHeart() { return Plain(stored_keys::ARENA_HEART_COUNT, 3); }
void ItemManager::SetArenaRemainHeart(int value) { SetPlain(stored_keys::ARENA_HEART_COUNT, value); }
int ItemManager::GetWL(bool isWin) { return Plain(isWin ? stored_keys::WIN_MULTI : stored_keys::LOSE_MULTI); }

namespace {
int WinPercent(int players) {
    int wins = Plain(K(stored_keys::WIN_MULTI, players));
    int losses = Plain(K(stored_keys::LOSE_MULTI, players));
    // The test for no matches avoids a division by zero. Multiplying before dividing keeps the
    // result in whole percent, rounded down: 2 wins and 1 loss give 200 / 3 = 66.
    return wins + losses == 0 ? 0 : wins * 100 / (wins + losses);
}
}  // namespace

int ItemManager::GetWLPercent(int playerCount) {
    // Also refreshes the shared wlPercent member, so asking about one player count changes what
    // later readers of that member see.
    wlPercent = WinPercent(playerCount);
    return wlPercent;
}
void ItemManager::UpdateWLPercent(int playerCount) { wlPercent = WinPercent(playerCount); }
// -1 means that no random ship is set; CheckResetPVPRandomShip restores it, and
// ParsePvPRandomConfig then leaves the config alone.
bool ItemManager::IsPVPRandomShip() { return pvpRandomShip != -1; }
void ItemManager::CheckResetPVPRandomShip() { pvpRandomShip = -1; }
void ItemManager::ParsePvPRandomConfig(PvPGameConfig& config) {
    if (!IsPVPRandomShip()) return;
    profile_hooks::markRandomShipMatch(config);
}

// ---------------------------------------------------------------- notices, settings, days

int ItemManager::GetButtonHaveNotice(int typeShip) { return Plain(K(stored_keys::BUTTON_HAVE_NOTICE, typeShip), 1); }
void ItemManager::SetButtonHaveNotice(int typeShip, int index) { SetPlain(K(stored_keys::BUTTON_HAVE_NOTICE, typeShip), index); }
void ItemManager::CheckButtonHaveNotice(int typeShip, bool isAction) {
    // The entry has three states: 2 after an action, 0 after a plain check, and 1 when nothing has
    // been stored.
    SetPlain(K(stored_keys::BUTTON_HAVE_NOTICE, typeShip), isAction ? 2 : 0);
}
int ItemManager::GetSeenNewShip(int typeShip) { return Plain(K(stored_keys::SEEN_NEW_SHIP, typeShip)); }
void ItemManager::SetSeenNewShip(int typeShip) { SetPlain(K(stored_keys::SEEN_NEW_SHIP, typeShip), 1); }
int ItemManager::GetSeenNewMini(int typeMini) { return Plain(K(stored_keys::SEEN_NEW_MINI, typeMini)); }
void ItemManager::SetSeenNewMini(int typeMini) { SetPlain(K(stored_keys::SEEN_NEW_MINI, typeMini), 1); }
int ItemManager::GetClickSkin(int typeShip) { return Plain(K(stored_keys::CLICK_SKIN_NOTI, typeShip)); }
void ItemManager::SetClickSkin(int typeShip, int value) { SetPlain(K(stored_keys::CLICK_SKIN_NOTI, typeShip), value); }
int ItemManager::GetVibrate() { return Plain(stored_keys::VIBRATE, 1); }
void ItemManager::SetVibrate(int value) { SetPlain(stored_keys::VIBRATE, value); }
int ItemManager::GetShowChat() { return Plain(stored_keys::SHOW_CHAT, 1); }
void ItemManager::SetShowChat(int value) { SetPlain(stored_keys::SHOW_CHAT, value); }
void ItemManager::UpdateValue() {
    isDrag = Plain(stored_keys::IS_TOUCH) != 0;
    isBottom = Plain(stored_keys::IS_BOTTOM) != 0;
}
void ItemManager::ChangeDrag() {
    // Flips the cached flag, saves it and reloads through UpdateValue, so the member and the saved
    // setting agree afterwards.
    SetPlain(stored_keys::IS_TOUCH, isDrag ? 0 : 1);
    UpdateValue();
}
void ItemManager::ChangePositionDrag() {
    SetPlain(stored_keys::IS_BOTTOM, isBottom ? 0 : 1);
    UpdateValue();
}
int ItemManager::GetDayTotalPlay() { return Plain(stored_keys::DAY_TOTAL_PLAY); }
void ItemManager::SetDayTotalPlay() {
    // With the flag set and a hook value above 2, the hook's day is used, so the number can jump
    // over days without play. With 5 stored, a hook value of 9 gives 9, while a value of 2 gives
    // 6.
    int day = Plain(stored_keys::PASS3_DAYS) == 1 && profile_hooks::homeDayReturn() > 2 ? profile_hooks::homeDayReturn() : GetDayTotalPlay() + 1;
    SetPlain(stored_keys::DAY_TOTAL_PLAY, day);
    profile_hooks::dayTotalPlay.CallIfSet(day);
}
int ItemManager::GetSessionOnDay() { return Plain(K(GAMESTATE::SESSION_ON_DAY, GetDayTotalPlay())); }
void ItemManager::SetSessionOnDay() { AddOne(K(GAMESTATE::SESSION_ON_DAY, GetDayTotalPlay())); }

// Returns a reference so the loops below can assign by ship number. Numbers outside 1 to 10 get a
// spare variable that is zeroed on each such call, so a stray write does not reach a real ship.
int& ItemManager::IndexSkinSpaceship(int ship) {
    static int none = 0;
    switch (ship) {
        case 1: return indexSkinSpaceship1;
        case 2: return indexSkinSpaceship2;
        case 3: return indexSkinSpaceship3;
        case 4: return indexSkinSpaceship4;
        case 5: return indexSkinSpaceship5;
        case 6: return indexSkinSpaceship6;
        case 7: return indexSkinSpaceship7;
        case 8: return indexSkinSpaceship8;
        case 9: return indexSkinSpaceship9;
        case 10: return indexSkinSpaceship10;
        default: none = 0; return none;
    }
}
void ItemManager::DisableSkinSuperLeague() {
    // Clears only the members; the saved choices stay in Prefs, and EnableSkinSuperLeague brings
    // them back.
    for (int ship = 1; ship <= 10; ++ship) IndexSkinSpaceship(ship) = 0;
}
void ItemManager::EnableSkinSuperLeague() {
    for (int ship = 1; ship <= 10; ++ship) IndexSkinSpaceship(ship) = Plain(K(stored_keys::SKIN_ACTIVE, ship));
}

// ---------------------------------------------------------------- star totals

namespace {
// With level 5 reached and nothing stored, levels 1 to 4 count 1 star each and level 5 counts 0,
// giving 4. Stored results replace these defaults.
int CampaignStars() {
    int total = 0;
    int level = DecodeData::Get(GAMESTATE::LEVEL, 1);
    // A level before the one reached was won at least once (1 star when none is stored); the one
    // reached is still to clear and has none until it is won (the last level stays as stored),
    // as the level map shows it.
    for (int l = 1; l <= level; ++l) {
        total += DecodeData::Get(K(GAMESTATE::PASS_CAMPAIGN, l), l == level && level != 160 ? 0 : 1);
    }
    return total;
}
}  // namespace

int ItemManager::GetAllCurrentStar() {
    int total = CampaignStars();
    for (int l = 1; l <= 10; ++l) total += GetPassLevelSpecial(l) + GetPassSkinSpecial(l);
    // A drone mission adds a single star, and only with a stored value of 3 or more, while the
    // level and skin entries above add their value as it is.
    for (int l = 1; l <= 10; ++l) total += GetPassDroneSpecial(l) > 2 ? 1 : 0;
    return total;
}

int ItemManager::GetUserStar() {
    int total = CampaignStars();
    for (int l = 0; l <= 10; ++l) total += GetPassLevelSpecial(l) + GetPassSkinSpecial(l);
    return total;
}

// ---------------------------------------------------------------- offer and advert pacing

SalePackType ItemManager::GetSalePackRandom() {
    SalePackType pack = Recommend();
    int d = GetDayTotalPlay();
    if (d != 0 && d != 1) {
        // Compares a pack with those saved for the three days before. This works because the
        // choice is stored under its day number at the end of this method.
        auto recent = [d](SalePackType p) {
            int v = static_cast<int>(p);
            return v == GetDaySaleItem(d - 1) || v == GetDaySaleItem(d - 2) || v == GetDaySaleItem(d - 3);
        };
        // The recommender may only know recent packs; then the last draw stands.
        for (int draws = 0; recent(pack) && draws < kMaxSalePackRedraws; ++draws) pack = Recommend();
        switch (d) {
            // Days 2 to 8 follow a fixed plan that replaces the drawn pack, so the draw decides
            // only from day 9 on, and on days 0 and 1, which skip this block.
            case 2:
                pack = ShipOwned(5) ? SalePackType::ArrangeShip
                                    : (ShipOwned(6) ? SalePackType::ThroughShip : SalePackType::LaserShip);
                break;
            case 3: pack = SalePackType::OfferPack; break;
            case 4:
                switch (GetGroupNeedGoldCrystal()) {
                    case GroupGoldCrystal::GOLD_MIN: pack = SalePackType::GoldPack1; break;
                    case GroupGoldCrystal::GOLD_MAX: pack = SalePackType::GoldPack2; break;
                    case GroupGoldCrystal::CRYSTAL: pack = SalePackType::X2InappCrystal; break;
                }
                break;
            case 5:
                pack = ShipOwned(8) ? SalePackType::Terminator
                                    : (ShipOwned(9) ? SalePackType::DroneTicket : SalePackType::PirateKing);
                break;
            case 6: pack = SalePackType::LegendaryPack; break;
            case 7: pack = SalePackType::MillionairePack; break;
            case 8: pack = SalePackType::CardBronzePower; break;
            default: {
                // Gold packs are drawn again here within the same limit. If the recommender keeps
                // returning them, the last one stands.
                for (int draws = 0; (pack == SalePackType::GoldPack1 || pack == SalePackType::GoldPack2) &&
                                    draws < kMaxSalePackRedraws;
                     ++draws) {
                    pack = Recommend();
                }
                // A ship pack is swapped for the next one above the player's best ship.
                // GetPackShipSale may answer with the old showedPack, so that member must not be
                // overwritten before this call.
                if (GetSpaceshipMax() <= 8 && IsShipPack(pack)) pack = GetPackShipSale();
                break;
            }
        }
        if (isOneTimeOffer && pack == SalePackType::X2InappCrystal) pack = SalePackType::OfferPack;
    }
    showedPack = pack;
    SetDaySaleItem(d, static_cast<int>(pack));
    return pack;
}

SalePackType ItemManager::GetPackShipSale() {
    // Offers the first ship above the best owned one that has not been shown, and marks it as
    // shown. With ship 5 as the best and 6 already shown, the answer is the pack of ship 7. When
    // none is left up to 9, the pack shown last is returned again.
    for (int ship = GetSpaceshipMax() + 1; ship <= 9; ++ship) {
        if (GetPackShipShowed(ship) == 0) {
            showedPack = ShipPack(ship);
            SetPackShipShowed(ship);
            break;
        }
    }
    return showedPack;
}

int ItemManager::GetSpaceshipMax() {
    for (int ship = 10; ship >= 4; --ship) {
        if (ShipOwned(ship)) return ship;
    }
    return 3;
}

GroupGoldCrystal ItemManager::GetGroupNeedGoldCrystal() {
    int s = 0;
    // Finds the highest owned ship; the extra test on s ends the loop at the first hit. With none
    // owned, s stays 0.
    for (int ship = 10; ship >= 1 && s == 0; --ship) {
        if (ShipOwned(ship)) s = ship;
    }
    int limit = DecodeData::Get(K(GAMESTATE::LIMIT_POWER, s), 0);
    int upgrade = DecodeData::Get(K(GAMESTATE::POWER_UP_SHIP, s), 0);
    if (s <= 7 && (limit < 4 || upgrade < 10)) return GroupGoldCrystal::GOLD_MIN;
    // Ships 8 and 9 ask for gold until limit is at least 4 and upgrade at least 10: limit 4 with
    // upgrade 9 gives GOLD_MAX, and upgrade 10 gives CRYSTAL. Ship 10 skips both blocks and goes
    // straight to CRYSTAL.
    if (s == 8 || s == 9) {
        if (limit <= 3) return GroupGoldCrystal::GOLD_MAX;
        if (upgrade > 9) return GroupGoldCrystal::CRYSTAL;
        return GroupGoldCrystal::GOLD_MAX;
    }
    return GroupGoldCrystal::CRYSTAL;
}

int ItemManager::GetGroupUserInapp() {
    int v = DecodeData::Get(GAMESTATE::VIP, 0);
    int level = DecodeData::Get(GAMESTATE::LEVEL, 1);
    // The order of the tests matters, as each one assumes that those before it failed. VIP 1 at
    // level 150 is group 2 because the VIP test comes first, while VIP 5 is group 3 at level 120
    // and group 4 at level 121.
    if (v == 0 && (level < 41 || profile_hooks::predictedNotSpendUser())) return 1;
    if ((v == 0 && level < 81) || v < 3) return 2;
    if (v > 7 || level > 120) return 4;
    return 3;
}

int ItemManager::GetStarterPackOnDay() {
    int p = day_starterpack;
    int n = GetDayTotalPlay();
    for (int period = 1; period <= 4; ++period) {
        // Splits the days into four periods of p days. If p were 3, day 7 would be in period 3,
        // since 7 is above 6 but not above 9; from day 13 on the answer would be 1 again.
        if (n <= period * p) return period;
    }
    return 1;
}

bool ItemManager::CheckShowPopupInapp() {
    DateTime now = Now();
    // The first call always shows the popup and starts the cooldown. A refused call leaves the
    // start time alone, so asking often does not push the next popup back.
    if (!isFirstShowInapp) {
        timeShowPopupInapp = now;
        isFirstShowInapp = true;
        return true;
    }
    timeRemainPopupInapp = now - timeShowPopupInapp;
    if (timeRemainPopupInapp.TotalSeconds() >= cooldown_Popup_Inapp) {
        timeShowPopupInapp = now;
        return true;
    }
    return false;
}

int ItemManager::GetCrystalFromGold(int goldCost) {
    // The shortfall is worked out in 64 bits, so a large cost with a negative balance cannot
    // overflow. A negative result, meaning enough gold, falls into the first step and gives 1.
    int64_t m = static_cast<int64_t>(goldCost) - DecodeData::Get(GAMESTATE::GOLD, 0);
    if (m < 2000) return 1;
    // One crystal per full 1000 gold here, so 4500 gives 4. The next step holds the price at 10
    // until the 15000 rate takes over.
    if (m < 11000) return static_cast<int>(m / 1000);
    if (m < 15000) return 10;
    float shortfall = static_cast<float>(m);
    // Ten crystals per full 15000, capped at 100: 47000 gives 3 * 10 = 30, and 199999 would give
    // 130 without the cap. The cap meets the next step, where 200000 gives 100 and 450000 gives
    // 200.
    if (m < 200000) return std::min(static_cast<int>(std::trunc(shortfall / 15000.0f)) * 10, 100);
    return static_cast<int>(std::trunc(shortfall / 200000.0f)) * 100;
}

void ItemManager::StartTimeSpamInter() {
    if (DecodeData::Get(GAMESTATE::LEVEL, 1) <= Remote(RemoteConfigKey::start_spam_level_inter)) return;
    // Time spent outside the game does not count towards the next forced advert.
    WriteTimestamp(stored_keys::TIME_SPAM_INTER, Now() - TimeSpan::FromWholeSeconds(Plain(stored_keys::LAST_TIME_SPAM)));
    // The saved seconds are now part of the clock and are cleared so they cannot be counted twice.
    SetPlain(stored_keys::LAST_TIME_SPAM, 0);
}

void ItemManager::ResetTimeSpamInter() {
    WriteTimestamp(stored_keys::TIME_SPAM_INTER, Now());
    SetPlain(stored_keys::LAST_TIME_SPAM, 0);
}

bool ItemManager::CheckSpamInter() {
    if (DecodeData::Get(GAMESTATE::LEVEL, 1) <= Remote(RemoteConfigKey::start_spam_level_inter)) return false;
    if (DecodeData::Get(GAMESTATE::VIP, 0) != 0) return false;
    DateTime now = Now();
    double elapsed = (now - ReadTimestamp(stored_keys::TIME_SPAM_INTER, now)).TotalSeconds();
    // The cycle is scaled by a percentage: 60 seconds at 150 percent wait 90 seconds. Dividing by
    // 100.0 keeps the fraction, which integer division would lose for values below 100.
    double cycle = Remote(RemoteConfigKey::cycle_check_spam_inter) *
                   (Remote(RemoteConfigKey::offset_time_spam_inter) / 100.0);
    if (elapsed <= cycle) return false;
    int draw = engine::Random::Range(0, 100);
    // With a rate of 30, draws from 0 to 29 pass. A failed draw leaves the clock running, so the
    // next call may draw again at once; only an accepted advert restarts the wait.
    if (draw >= Remote(RemoteConfigKey::spam_inter_rate)) return false;
    ResetTimeSpamInter();
    profile_hooks::spamInterShown.CallIfSet(Remote(RemoteConfigKey::is_accept_spam_show_inter));
    return true;
}

bool ItemManager::CheckMaxUpgradeShip() {
    // Only ship 10's limit level decides, as the daily-quest choice expects.
    return DecodeData::Get(K(GAMESTATE::LIMIT_POWER, 10), 0) < 4;
}

// Answers true while the stored power of drone 1 is below 10, so 9 gives true and 10 gives false.
// Other drones are not looked at.
bool ItemManager::CheckMaxUpgradeDrone() { return GetPowerMiniShip(1) < 10; }
