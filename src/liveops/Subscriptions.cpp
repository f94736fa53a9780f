/*
 * Pays and tracks three subscription tiers on two paths that share the same active flags, day
 * counts and expiry keys. On the client path GetSubscription stores the end date and award column
 * and pays the one-time and first daily awards, then InitSubscriptionManager pays later days
 * through CheckSubscription. On the store path ReceiveSubscriptionProduct picks the tier's
 * handler, which records the store's dates and pays through Award, at most once per calendar day.
 * A separate rotation, run by AffterCheck, chooses which inactive tier to offer next. The state
 * lives in Prefs, DecodeData and timestamps, so it outlasts the session.
 */
#include "liveops/Subscriptions.h"

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/FBRemoteConfigManager.h"

namespace {

using S = SubscriptionState;
using C = ClientSubscriptionManager;
namespace sk = stored_keys;

// The initialisers are positional, so their order must follow the fields of SubscriptionKeys; a
// swap would send one kind of state to another's key.
constexpr SubscriptionKeys kGolden{sk::GOLDEN_SUBSCRIPTION, sk::TOTAL_DAY_IN_GOLD_SUBSCRIPTION, sk::GOLDEN_SUBSCRIPTION_TIME,
                                   sk::TYPE_GOLD_SUB, sk::NEW_GOLD_SUB};
constexpr SubscriptionKeys kCrystal{sk::CRYSTAL_SUBCRIPTION, sk::TOTAL_DAY_IN_CRYSTAL_SUBSCRIPTION, sk::CRYSTAL_SUBCRIPTION_TIME,
                                    sk::TYPE_CRYSTAL_SUB, sk::NEW_CRYSTAL_SUB};
constexpr SubscriptionKeys kLegendary{sk::LEGENDARY_SUBSCRIPTION, sk::TOTAL_DAY_IN_LEGENDARY_SUBSCRIPTION,
                                      sk::LEGENDARY_SUBSCRIPTION_TIME, sk::TYPE_LEGENDARY_SUB, sk::NEW_LEGENDARY_SUB};

// For code that needs a reference. A value that is no tier falls back to the golden keys, so
// callers that may hold Nothing use SubscriptionKeys::Of and test for null.
const SubscriptionKeys& Keys(S tier) {
    const SubscriptionKeys* k = SubscriptionKeys::Of(tier);
    return k ? *k : kGolden;
}
// One timestamp per tier, built from a prefix and the tier's memberName. The client path keeps its
// last claim here, the store path its purchase date.
std::string TimeGetKey(S tier) { return std::string(sk::SUB_TIME_GET) + Keys(tier).memberName; }
// Last store award of the tier, kept apart from TimeGetKey so that recording a purchase again does
// not erase it.
std::string AwardKey(S tier) { return std::string(sk::SUB_TIME_COLLECT_AWARD) + Keys(tier).memberName; }
// Clock of the client path. The store path uses HandleSubscriptions::UtcNow, and a stored time
// should be compared with the clock that wrote it.
DateTime LocalNow() { return ItemManager::Now(); }
bool Legend30() { return DecodeData::Get(sk::SUB_LENGEN30, 0) == 1; }

void Power(int n) { ItemManager::numPower += n; ItemManager::UpdateNumPower(false); }
void Super(int n) { ItemManager::numSuper += n; ItemManager::UpdateNumSuper(false); }
void Bombs(int n) { ItemManager::numBoom += n; ItemManager::UpdateNumBoom(false); }
void Shields(int n) { ItemManager::numShield += n; ItemManager::UpdateNumShield(false); }
void Lives(int n) { ItemManager::numLife += n; ItemManager::UpdateNumLife(false); }

// The two lists run in parallel: amounts[i] belongs to kinds[i]. Callers credit the items
// themselves, so a scene without the popup loses the display, not the award.
void ShowReward(std::vector<int> kinds, std::vector<int> amounts) {
    if (UIRewardAll* popup = UIRewardAll::instance.get()) popup->ShowItem(std::move(kinds), std::move(amounts), false, false, 0, {}, 0);
}

// The first tier of the cycle from `from` whose flag is not active.
S FirstInactiveFrom(int from) {
    for (int i = 0; i < 3; ++i) {
        // Tiers are numbered 1 to 3, so the step shifts to 0-based, wraps, and shifts back. From 3
        // the order is 3, 1, 2: (3-1+1)%3+1 = 1.
        const int t = (from - 1 + i) % 3 + 1;
        if (!C::IsActive(static_cast<S>(t))) return static_cast<S>(t);
    }
    return S::Nothing;
}

}  // namespace

// Returns null for anything but the three tiers, which the callers treat as "do nothing" or "not
// active".
const SubscriptionKeys* SubscriptionKeys::Of(SubscriptionState tier) {
    switch (tier) {
        case S::GoldenSubscription: return &kGolden;
        case S::CrystalSubcription: return &kCrystal;
        case S::LegendarySubscription: return &kLegendary;
        default: return nullptr;
    }
}

// ---------------------------------------------------------------- client subscriptions

void ClientSubscriptionManager::ResetStatics() {
    // Resets just the in-memory values; the stored flags, dates and counts stay.
    showSubscription = S::Nothing;
    subControler = 0;
}

// The column the remote config asks for now. GetSubscription stores it with the purchase, and
// later daily awards read that copy.
int ClientSubscriptionManager::Column() {
    const int v = FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::subscription_controller);
    return static_cast<int>(Col(v));
}

// The column saved at purchase, so a remote config change does not alter the daily awards of a
// running subscription.
int ClientSubscriptionManager::StoredColumn(S tier) {
    return static_cast<int>(Col(DecodeData::Get(Keys(tier).column, 0)));
}

// Reads the stored flag without looking at dates. A lapsed subscription therefore still counts as
// active until one of the checks clears it.
bool ClientSubscriptionManager::IsActive(S tier) {
    const SubscriptionKeys* k = SubscriptionKeys::Of(tier);
    return k && engine::Prefs::GetInt(k->active, 0) == 1;
}

void ClientSubscriptionManager::SetActive(S tier, bool active) {
    if (const SubscriptionKeys* k = SubscriptionKeys::Of(tier)) engine::Prefs::SetInt(k->active, active ? 1 : 0);
}

int ClientSubscriptionManager::TotalDays(S tier) {
    const SubscriptionKeys* k = SubscriptionKeys::Of(tier);
    return k ? engine::Prefs::GetInt(k->totalDays, 0) : 0;
}

void ClientSubscriptionManager::AddDay(S tier) {
    if (const SubscriptionKeys* k = SubscriptionKeys::Of(tier)) engine::Prefs::SetInt(k->totalDays, TotalDays(tier) + 1);
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool ClientSubscriptionManager::SameDay(const DateTime& a, const DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

DateTime ClientSubscriptionManager::ReadTimestamp(std::string_view key, DateTime defaultValue) {
    return TimeFromToGoogle::ReadTimeStamp(key, defaultValue);
}

void ClientSubscriptionManager::WriteTimestamp(std::string_view key, DateTime time) { TimeFromToGoogle::WriteTimeStamp(key, time); }

S ClientSubscriptionManager::ShowRecommentSub() {
    const int a = engine::Prefs::GetInt(sk::DAY_SHOW_SUB, 0);
    const DateTime now = LocalNow();
    // Zero means no offer has been made yet, so the rotation starts at golden and its turn is
    // timed from now.
    if (a == 0) {
        engine::Prefs::SetInt(sk::DAY_SHOW_SUB, 1);
        WriteTimestamp(sk::SUB_LAST_DAY, now);
        return S::GoldenSubscription;
    }
    const std::string periodKey = std::string(sk::SUB_PERIOD) + std::to_string(a);
    const DateTime last = ReadTimestamp(sk::SUB_LAST_DAY, now);
    const int period = engine::Prefs::GetInt(periodKey, 1);
    const DateTime turnEnds = last.AddSeconds(86400.0 * period);
    // Packs a date into one ordered number, so 11 March 2024 becomes 20240311. With a period of 1,
    // a turn begun on 10 March at 15:00 lasts through the whole of the 11th and moves on from the
    // 12th.
    const auto date = [](const DateTime& t) { return t.Year() * 10000 + t.Month() * 100 + t.Day(); };
    if (date(now) <= date(turnEnds)) return static_cast<S>(a);
    // The turn is over. A period of 0 makes a turn end with the day it began.
    engine::Prefs::SetInt(periodKey, 0);
    WriteTimestamp(sk::SUB_LAST_DAY, now);
    // The next tier, wrapping from 3 to 1, is only returned here; CheckHasSubscription stores the
    // tier it finally picks.
    return static_cast<S>(a >= 3 ? 1 : a + 1);
}

S ClientSubscriptionManager::CheckHasSubscription() {
    const S day = ShowRecommentSub();
    const int t = static_cast<int>(day);
    // The tier may come from a stored number, so it is checked before the cycle arithmetic uses
    // it.
    if (t < 1 || t > 3) return S::Nothing;
    const S pick = FirstInactiveFrom(t);
    // Saves the tier actually offered, which may lie past the one whose turn it is. If golden is
    // due but active and crystal is not, 2 is stored. With all three active the stored turn is
    // left alone.
    if (pick != S::Nothing) engine::Prefs::SetInt(sk::DAY_SHOW_SUB, static_cast<int>(pick));
    return pick;
}

void ClientSubscriptionManager::AffterCheck() {
    engine::Log::Info("Subscriptions: golden " + std::to_string(IsActive(S::GoldenSubscription)) + ", crystal " +
                      std::to_string(IsActive(S::CrystalSubcription)) + ", legendary " +
                      std::to_string(IsActive(S::LegendarySubscription)));
    showSubscription = CheckHasSubscription();
    if (showSubscription != S::Nothing) {
        engine::Prefs::SetInt(std::string(sk::SUB_FIRST_SHOW) + Keys(showSubscription).memberName, 1);
    }
}

// Starts a client subscription. The column, last claim and zeroed day count must be stored before
// the awards below, since the daily award reads the stored column and adds 1 to the count.
void ClientSubscriptionManager::GetSubscription(S tier) {
    const SubscriptionKeys* k = SubscriptionKeys::Of(tier);
    if (!k) return;
    // The one-time awards index their tables with this static, so it must be set before they run.
    subControler = Column();
    const DateTime now = LocalNow();
    const int days = tier == S::LegendarySubscription ? 30 : daySub[Col(subControler)];
    // The key called memberName holds the end date, which CheckSubscription reads back.
    WriteTimestamp(k->memberName, now.AddSeconds(86400.0 * days));
    WriteTimestamp(TimeGetKey(tier), now);  // today counts as claimed
    DecodeData::Set(k->column, subControler);
    SetActive(tier, true);
    engine::Prefs::SetInt(k->totalDays, 0);
    switch (tier) {
        case S::GoldenSubscription:
            GetAwardByGoldenSubscriptionOneTime();
            GetDailyAwardByGoldenSubscription();
            break;
        case S::CrystalSubcription:
            GetAwardByCrystalSubscriptionOneTime();
            GetDailyAwardByCrystalSubscription();
            break;
        default:
            GetAwardByLegendarySubscriptionOneTime();
            GetDailyAwardLegendarySubscription();
            break;
    }
    // Runs after the flag is set, so the new offer skips the tier just started.
    AffterCheck();
}

// The one-time awards are shown with the first daily award that follows at once.
void ClientSubscriptionManager::GetAwardByGoldenSubscriptionOneTime() {
    const size_t c = Col(subControler);
    GoldInapp::UpdateGold(oneTimeGold[c], CollectGold::Subscription);
    ShowReward({reward_kind::GOLD, reward_kind::ITEM_POWER, reward_kind::ITEM_SUPER},
               {oneTimeGold[c] + dailyGold[c], dailyPower[c], dailySuper[c]});
}

void ClientSubscriptionManager::GetAwardByCrystalSubscriptionOneTime() {
    const size_t c = Col(subControler);
    GoldInapp::UpdateCrystal(oneTimeCrystal[c], CollectCrystal::Subscription);
    ShowReward({reward_kind::CRYSTAL, reward_kind::ITEM_MISSILE, reward_kind::ITEM_SHIELD},
               {oneTimeCrystal[c] + dailyCrystal[c], dailyBomd[c], dailyShield[c]});
}

void ClientSubscriptionManager::GetAwardByLegendarySubscriptionOneTime() {
    const size_t c = Col(subControler);
    if (Legend30()) {
        ItemManager::AddEpicChest(3);
        ItemManager::AddNormalChest(3);
        // Each 4 is the 3 one-time chests added above plus the 1 that the daily award adds right
        // after.
        ShowReward({reward_kind::EPIC_CHEST, reward_kind::NORMAL_CHEST}, {4, 4});
        return;
    }
    ItemManager::AddEpicChest(oneTimeEpic[c]);
    ItemManager::AddNormalChest(oneTimeNormal[c]);
    ShowReward({reward_kind::EPIC_CHEST, reward_kind::NORMAL_CHEST, reward_kind::ITEM_LIFE},
               {oneTimeEpic[c] + dailyEpic[c], oneTimeNormal[c] + dailyNormal[c], dailyHeart[c]});
}

// Decides whether a daily award is due and, if so, records the claim at once, so a second call the
// same day returns false. The caller must then pay.
bool ClientSubscriptionManager::CheckSubscription(S tier) {
    const SubscriptionKeys* k = SubscriptionKeys::Of(tier);
    if (!k) return false;
    const DateTime now = LocalNow();
    const DateTime end = ReadTimestamp(k->memberName, now);
    const DateTime last = ReadTimestamp(TimeGetKey(tier), now);
    // Comes first so a tier already claimed today keeps its flag. A missing claim time defaults to
    // now and also ends here.
    if (SameDay(last, now)) return false;
    if (now > last && now < end) {
        WriteTimestamp(TimeGetKey(tier), now);
        return true;
    }
    // Over, or the last claim lies ahead of the clock (the clock was moved back).
    SetActive(tier, false);
    return false;
}

// Pays without checking dates, as do the other two daily awards; the caller must already know that
// the award is due.
void ClientSubscriptionManager::GetDailyAwardByGoldenSubscription() {
    const size_t c = static_cast<size_t>(StoredColumn(S::GoldenSubscription));
    AddDay(S::GoldenSubscription);
    GoldInapp::UpdateGold(dailyGold[c], CollectGold::Subscription);
    Power(dailyPower[c]);
    Super(dailySuper[c]);
}

void ClientSubscriptionManager::GetDailyAwardByCrystalSubscription() {
    const size_t c = static_cast<size_t>(StoredColumn(S::CrystalSubcription));
    AddDay(S::CrystalSubcription);
    GoldInapp::UpdateCrystal(dailyCrystal[c], CollectCrystal::Subscription);
    Bombs(dailyBomd[c]);
    Shields(dailyShield[c]);
}

void ClientSubscriptionManager::GetDailyAwardLegendarySubscription() {
    const size_t c = static_cast<size_t>(StoredColumn(S::LegendarySubscription));
    AddDay(S::LegendarySubscription);
    if (Legend30()) {
        ItemManager::AddEpicChest(1);
        ItemManager::AddNormalChest(1);
        return;
    }
    ItemManager::AddEpicChest(dailyEpic[c]);
    ItemManager::AddNormalChest(dailyNormal[c]);
    Lives(dailyHeart[c]);
}

void ClientSubscriptionManager::InitSubscriptionManager() {
    struct Step {
        S tier;
        void (*award)();
    };
    constexpr Step kSteps[] = {{S::GoldenSubscription, &GetDailyAwardByGoldenSubscription},
                               {S::CrystalSubcription, &GetDailyAwardByCrystalSubscription},
                               {S::LegendarySubscription, &GetDailyAwardLegendarySubscription}};
    for (const Step& s : kSteps) {
        // The count includes the purchase day, so a tier with 30 paid days may still pass here and
        // is then bound by its end date; at 31 it is switched off.
        if (TotalDays(s.tier) > 30) {
            SetActive(s.tier, false);
            if (s.tier == S::LegendarySubscription) return;
            continue;
        }
        if (IsActive(s.tier) && CheckSubscription(s.tier)) s.award();
    }
}

int ClientSubscriptionManager::CountSubscription() {
    int n = 0;
    for (S t : {S::GoldenSubscription, S::CrystalSubcription, S::LegendarySubscription}) n += IsActive(t) ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- store-renewed subscriptions

DateTime HandleSubscriptions::UtcNow() {
    if (ItemManager::trustedNow) return ItemManager::trustedNow();
    return TimeFromToGoogle::Instance()->TimeGoogle();
}

void HandleSubscriptions::ReceiveSubscriptionProduct(const StoreSubscriptionInfo& info, const std::string& productID,
                                                     bool buyItem) {
    // An empty or unknown product id changes nothing.
    if (productID.empty()) return;
    if (productID == SubGold) HandleGoldSub(info, buyItem);
    else if (productID == SubCrystal) HandleCrystalSub(info, buyItem);
    else if (productID == SubLengendary) HandleLengendarySub(info, buyItem);
}

// Leaves AwardKey untouched, so receiving the same subscription twice in a day does not pay twice.
// The day count restarts at 0 each time, and Award then adds the day it pays.
void HandleSubscriptions::Record(S tier, const StoreSubscriptionInfo& info) {
    const SubscriptionKeys& k = Keys(tier);
    TimeFromToGoogle::WriteTimeStamp(TimeGetKey(tier), info.purchaseDate);
    TimeFromToGoogle::WriteTimeStamp(k.memberName, info.expireDate);
    DecodeData::Set(k.store, 1);
    engine::Prefs::SetInt(k.totalDays, 0);
}

void HandleSubscriptions::HandleGoldSub(const StoreSubscriptionInfo& info, bool) {
    if (info.isExpired == StoreSubscriptionInfo::Expired::True) {
        C::SetActive(S::GoldenSubscription, false);
        return;
    }
    Record(S::GoldenSubscription, info);
    // Set before the award step, so if that step finds the dates out of range and clears the flag,
    // the tier stays off.
    C::SetActive(S::GoldenSubscription, true);
    GetAwardSubGold();
}

void HandleSubscriptions::HandleCrystalSub(const StoreSubscriptionInfo& info, bool) {
    if (info.isExpired == StoreSubscriptionInfo::Expired::True) {
        C::SetActive(S::CrystalSubcription, false);
        return;
    }
    Record(S::CrystalSubcription, info);
    GetAwardSubCrytal();
    // The flag ends at 1 even when the award step found the subscription out of date.
    C::SetActive(S::CrystalSubcription, true);
}

void HandleSubscriptions::HandleLengendarySub(const StoreSubscriptionInfo& info, bool) {
    if (info.isExpired == StoreSubscriptionInfo::Expired::True) {
        C::SetActive(S::LegendarySubscription, false);
        return;
    }
    Record(S::LegendarySubscription, info);
    C::SetActive(S::LegendarySubscription, true);
    GetAwardSublegendary();
}

bool HandleSubscriptions::CheckConditionSub(S tier) {
    const SubscriptionKeys* k = SubscriptionKeys::Of(tier);
    if (!k) return false;
    const DateTime now = UtcNow();
    const DateTime expiry = TimeFromToGoogle::ReadTimeStamp(k->memberName, now);
    const DateTime purchase = TimeFromToGoogle::ReadTimeStamp(TimeGetKey(tier), now);
    // The old default date stands for "never awarded": it is neither today nor in the future, so a
    // first award gets past both tests below.
    const DateTime last = TimeFromToGoogle::ReadTimeStamp(
        AwardKey(tier), DateTime::FromParts(2018, 6, 6, 15, 0, 0).value_or(DateTime{}));
    engine::Log::Info(std::string("Subscriptions: ") + k->memberName + " now " + TimeFromToGoogle::ToTimeStamp(now) +
                      ", purchase " + TimeFromToGoogle::ToTimeStamp(purchase) + ", expiry " +
                      TimeFromToGoogle::ToTimeStamp(expiry) + ", last award " + TimeFromToGoogle::ToTimeStamp(last));
    if (C::SameDay(last, now)) return false;
    // A last award ahead of the clock blocks payment but leaves the flag alone, unlike
    // CheckSubscription.
    if (last > now) return false;
    // Allows five minutes of slack at both ends. With expiry at 12:00:00, 12:04:59 still pays and
    // 12:05:00 clears the flag.
    if (now >= purchase.AddSeconds(-300.0) && now < expiry.AddSeconds(300.0)) return true;
    C::SetActive(tier, false);
    return false;
}

// Shared gate of the three store awards. On true the day is already marked as paid, so the caller
// must credit the items; on false it must credit nothing.
bool HandleSubscriptions::Award(S tier) {
    if (!CheckConditionSub(tier)) return false;
    // The notice is optional: without one in the scene the award is still recorded and paid.
    if (UIRewardSub* notice = UIRewardSub::Instance()) notice->Show(static_cast<int>(tier));
    else engine::Log::Warning("Subscriptions: no store-award notice in this scene");
    TimeFromToGoogle::WriteTimeStamp(AwardKey(tier), UtcNow());
    C::AddDay(tier);
    return true;
}

void HandleSubscriptions::GetAwardSubGold() {
    if (!Award(S::GoldenSubscription)) return;
    GoldInapp::UpdateGold(4000, CollectGold::Subscription);
    Power(1);
    Super(1);
}

void HandleSubscriptions::GetAwardSubCrytal() {
    if (!Award(S::CrystalSubcription)) return;
    GoldInapp::UpdateCrystal(6, CollectCrystal::Subscription);
    Bombs(1);
    Shields(1);
}

void HandleSubscriptions::GetAwardSublegendary() {
    if (!Award(S::LegendarySubscription)) return;
    ItemManager::AddEpicChest(1);
    ItemManager::AddNormalChest(1);
    Lives(1);
}
