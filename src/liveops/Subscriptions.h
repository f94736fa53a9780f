#pragma once
// The three subscription tiers (Golden, Crystal, Legendary): a one-time award when bought and a
// daily award on every later day while the tier lasts. A tier is held either as a client
// subscription ("subgold", "subcrystal", "sublegendary30", bought once; the reward popup claims
// each day's award) or as a store-renewed one (the store reports it each time it becomes ready,
// and its fixed daily award is paid then). Both share the tier's stored state.
#include <array>
#include <string>
#include <string_view>

#include "framework/time/DateTime.h"

enum class SubscriptionState : int { Nothing = 0, GoldenSubscription = 1, CrystalSubcription = 2, LegendarySubscription = 3 };

// What the store says of an owned store-renewed subscription.
struct StoreSubscriptionInfo {
    enum class Expired { True = 0, False = 1, Unsupported = 2 };
    Expired isExpired = Expired::Unsupported;
    DateTime purchaseDate;
    DateTime expireDate;
};

// The stored keys of one tier.
struct SubscriptionKeys {
    const char* active;       // 1 = active
    const char* totalDays;    // days granted
    const char* memberName;   // end time (timestamp); the base of the per-tier timestamp keys
    const char* column;       // encoded: the table column at purchase
    const char* store;        // encoded: 1 = held through the store
    static const SubscriptionKeys* Of(SubscriptionState tier);
};

class ClientSubscriptionManager {
public:
    using Table = std::array<int, 3>;
    // Columns chosen by the remote value "subscription_controller".
    static constexpr Table daySub{30, 10, 7};
    static constexpr Table oneTimeGold{20000, 20000, 20000}, dailyGold{3000, 8000, 10000};
    static constexpr Table dailyPower{1, 2, 2}, dailySuper{1, 2, 2};
    static constexpr Table oneTimeCrystal{30, 25, 25}, dailyCrystal{5, 12, 15};
    static constexpr Table dailyBomd{1, 2, 2}, dailyShield{1, 2, 2};
    static constexpr Table oneTimeNormal{10, 10, 10}, oneTimeEpic{10, 10, 10};
    static constexpr Table dailyNormal{1, 3, 4}, dailyEpic{1, 3, 4}, dailyHeart{1, 2, 2};

    // The tier the game advertises (home button, shop packs, offers).
    static inline SubscriptionState showSubscription = SubscriptionState::Nothing;
    static inline int subControler = 0;  // the column read at the last purchase
    static void ResetStatics();

    // The remote column, 0 to 2 (a value above 2 counts as 2; a negative one as 0).
    static int Column();
    // The column stored for `tier` at its purchase.
    static int StoredColumn(SubscriptionState tier);
    static size_t Col(int column) { return static_cast<size_t>(column < 0 ? 0 : column > 2 ? 2 : column); }

    // The client purchase of `tier`: end time, one-time and first daily award, shown.
    static void GetSubscription(SubscriptionState tier);
    static void GetSubscription(int tier) { GetSubscription(static_cast<SubscriptionState>(tier)); }
    // Whether today's daily award of a client tier is due (records the claim when it is); ends
    // the tier when it is over.
    static bool CheckSubscription(SubscriptionState tier);
    static void GetDailyAwardByGoldenSubscription();
    static void GetDailyAwardByCrystalSubscription();
    static void GetDailyAwardLegendarySubscription();
    static void GetAwardByGoldenSubscriptionOneTime();
    static void GetAwardByCrystalSubscriptionOneTime();
    static void GetAwardByLegendarySubscriptionOneTime();

    static SubscriptionState CheckHasSubscription();
    static SubscriptionState ShowRecommentSub();
    // Recomputes the advertised tier and marks it shown once.
    static void AffterCheck();
    static DateTime ReadTimestamp(std::string_view key, DateTime defaultValue);
    static void WriteTimestamp(std::string_view key, DateTime time);
    static void InitSubscriptionManager();
    static int CountSubscription();

    static bool IsActive(SubscriptionState tier);
    static void SetActive(SubscriptionState tier, bool active);
    static int TotalDays(SubscriptionState tier);
    // Two times fall on one day when their calendar dates are equal.
    static bool SameDay(const DateTime& a, const DateTime& b);
    // Raises the tier's days granted by one.
    static void AddDay(SubscriptionState tier);
};

class HandleSubscriptions {
public:
    static constexpr const char* SubGold = "sub_gold_renewable";
    static constexpr const char* SubCrystal = "sub_crystal_renewable";
    static constexpr const char* SubLengendary = "sub_legendary_renewable";

    // The store, when it becomes ready, for each owned store-renewed product.
    static void ReceiveSubscriptionProduct(const StoreSubscriptionInfo& info, const std::string& productID, bool buyItem);
    static void HandleGoldSub(const StoreSubscriptionInfo& info, bool buyItem);
    static void HandleCrystalSub(const StoreSubscriptionInfo& info, bool buyItem);
    static void HandleLengendarySub(const StoreSubscriptionInfo& info, bool buyItem);
    // Whether today's store award of `tier` is due; ends the tier when it is out of date.
    static bool CheckConditionSub(SubscriptionState tier);
    static void GetAwardSubGold();
    static void GetAwardSubCrytal();
    static void GetAwardSublegendary();
    // The trusted UTC time the store path runs on.
    static DateTime UtcNow();

private:
    static void Record(SubscriptionState tier, const StoreSubscriptionInfo& info);
    static bool Award(SubscriptionState tier);
};
