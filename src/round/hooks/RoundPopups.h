#pragma once
// The popups of the hangar, the shop and the offers that a round's screens open and close: the
// loadout before a campaign or endless round, the special missions' popups, the PvP sale and the
// shop. Those screens stand above the round and hand these down at start-up. A show answers
// false when the scene holds no such popup, so the round can take its own way back instead.
#include <functional>

#include "framework/Hook.h"

namespace round_popups {

// The loadout popup (boosters and ship) before a campaign or an endless round.
inline Hook<bool(bool isEndless)> showLoadout{"round_popups::showLoadout"};
// The loadout popup on screen closes as its close button closes it.
inline Hook<void()> closeLoadout{"round_popups::closeLoadout"};
// The drone mission's popup for drone level `index`, and hiding the one on screen.
inline Hook<bool(int index)> showSpecialDrone{"round_popups::showSpecialDrone"};
inline Hook<void()> hideSpecialDrone{"round_popups::hideSpecialDrone"};
// The special ship mission's popup for `level`, and closing the one on screen.
inline Hook<bool(int level)> showSpecialLevel{"round_popups::showSpecialLevel"};
inline Hook<void()> closeSpecialLevel{"round_popups::closeSpecialLevel"};
// The PvP sale offer; `then` runs once it is done with.
inline Hook<bool(std::function<void()> then)> showPvPSale{"round_popups::showPvPSale"};
// The rating question; `then` runs after any answer.
inline Hook<bool(std::function<void()> then)> askRating{"round_popups::askRating"};
// The shop on `tab` (over a dark overlay when `withOverlay`); `onClosed` runs when it closes.
inline Hook<bool(int tab, bool withOverlay, std::function<void()> onClosed)> openShop{"round_popups::openShop"};

// The offers that may follow a round's result; `then` runs once the offer closes.
// The subscription tier offered now (0 none).
inline Hook<int()> offeredSubscription{"round_popups::offeredSubscription"};
inline Hook<bool(int tier, std::function<void()> then)> showSubscriptionOffer{"round_popups::showSubscriptionOffer"};
inline Hook<bool(int day, std::function<void()> then)> showStarterPack{"round_popups::showStarterPack"};
inline Hook<bool(int pack, std::function<void()> then)> showBestSale{"round_popups::showBestSale"};
// The sale of the day, pack `item` as stored; a stored value that is no pack shows nothing and
// is logged.
inline Hook<bool(int item, std::function<void()> then)> showSaleOfDay{"round_popups::showSaleOfDay"};
// A pack on sale drawn at random.
inline Hook<bool(std::function<void()> then)> showRandomSale{"round_popups::showRandomSale"};

}  // namespace round_popups
