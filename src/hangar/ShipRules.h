#pragma once
// Which ships the player owns and what each unlock, power step and limit step of a ship needs
// and costs. The condition tables here decide every purchase; the price tables are the amounts
// the upgrade buttons charge (the buttons of the upgrade scene take them as their prices).
#include <array>
#include <string>

namespace hangar::ship {

inline constexpr int kShipCount = 10;
inline constexpr int kMaxPower = 10;
inline constexpr int kMaxLimit = 4;
inline constexpr int kPiecesUnlockShip10 = 50;

enum class Currency { Gold, Crystal, Piece };

// Campaign level needed to unlock ships 4..10 (0 for ships 1..3, always owned).
int UnlockLevel(int ship);
// Campaign level needed for the next power step from `power` (0..9) / limit step from `limit`.
int ConditionPower(int ship, int power);
int ConditionLimit(int ship, int limit);

// The price of the next step from the current level, and of the unlock.
int CostPower(int ship, int power);
int CostLimit(int ship, int limit);
int CostUnlock(int ship);

Currency UnlockCurrency(int ship);
Currency PowerCurrency(int ship, int power);
Currency LimitCurrency(int ship, int limit);

// "ItemSale" value while the ship is offered in a sale pack; 0 for ships without one.
int SaleNumber(int ship);

// Stored state (encoded store).
bool IsOwned(int ship);
void SetOwned(int ship);
// Clamped as the buttons read them: power above 9 reads 10, limit 4 or more reads 4.
int StoredPower(int ship);
int StoredLimit(int ship);

int Balance(Currency c);
// Takes `amount` of the currency when the balance covers it; false (nothing taken) otherwise.
// Gold and crystals are spent with the upgrade source, or the ship-purchase source when
// `forUnlock`.
bool Pay(Currency c, int amount, bool forUnlock);

}  // namespace hangar::ship
