#pragma once
// The calls the profile makes into the floors above it (the analytics and remote configuration
// services, the backend, the PvP rooms, the hangar, the live-ops screens), handed down at
// start-up (src/scenes/hooks/). The analytics events are a service a run may go without: unset,
// they are logged and skipped. Every other hook left unset throws when called.
#include <functional>
#include <string>

#include "framework/Hook.h"
#include "framework/ProfileTypes.h"
#include "profile/RemoteConfigKey.h"

struct PvPGameConfig;

namespace profile_hooks {

// --- analytics ---
enum class CurrencyEvent { CollectGold, SpendGold, CollectCrystal, SpendCrystal };
inline Hook<void(CurrencyEvent event, const std::string& reason, int amount)> currencyEvent{
    "profile_hooks::currencyEvent"};
inline Hook<void(const std::string& where)> normalChestCollected{"profile_hooks::normalChestCollected"};
inline Hook<void(const std::string& where)> epicChestCollected{"profile_hooks::epicChestCollected"};
inline Hook<void(int day)> dayTotalPlay{"profile_hooks::dayTotalPlay"};
inline Hook<void(int accepted)> spamInterShown{"profile_hooks::spamInterShown"};

// --- remote configuration ---
inline Hook<int(RemoteConfigKey key)> remoteInt{"profile_hooks::remoteInt"};
inline Hook<bool()> predictedNotSpendUser{"profile_hooks::predictedNotSpendUser"};

// --- the rooms, the hangar, the effects, the backend ---
// The player's PvP combat-power bracket as the rooms reckon it (1..6).
inline Hook<int()> pvpCombatRange{"profile_hooks::pvpCombatRange"};
// A match played with a random ship becomes the random kind of its size.
inline Hook<void(PvPGameConfig& config)> markRandomShipMatch{"profile_hooks::markRandomShipMatch"};
// The developer cheat's endless random-mode time.
inline Hook<void()> cheatRandomMode{"profile_hooks::cheatRandomMode"};
// The sale pack the shop recommends now.
inline Hook<SalePackType()> recommendedSalePack{"profile_hooks::recommendedSalePack"};
// The day the home screen counted the player back on.
inline Hook<int()> homeDayReturn{"profile_hooks::homeDayReturn"};
// The shared effect tables are loaded once the profile starts.
inline Hook<void()> initEffects{"profile_hooks::initEffects"};
// Leaving the game inside a world-boss fight tells the server the turn is over.
inline Hook<void()> quitBossWorld{"profile_hooks::quitBossWorld"};

// --- the currency bar ---
// Spending counts toward the daily quest `questId`.
inline Hook<void(int amount, int questId)> countSpendQuest{"profile_hooks::countSpendQuest"};
// Signs the account out, clears the profile and starts the save history anew; then `done`.
inline Hook<void(std::function<void()> done)> createNewGame{"profile_hooks::createNewGame"};
// The shop at `tab`, opened from the currency bar (it checks itself what holds the screen).
inline Hook<void(int tab)> openShop{"profile_hooks::openShop"};

}  // namespace profile_hooks
