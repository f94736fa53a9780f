#pragma once
// Gift codes, redeemed on the server: the operators seed each code with its award, its kind
// (ONE_TIME: the first player to redeem it uses it up; MULTI_TIME: once per player, up to its
// count of players when it has one), and the game redeems it through backend code 28. A
// redemption is one transaction, so two players racing for a code's last use never both win. The
// device names each claim with its own id; the redemption records it, and the same claim sent
// again (its answer was lost) is answered with the award again, changing nothing.
// Code 26 answers the operators' message, kept in the realtime tree at "Award/Message".
#include <cstdint>
#include <string>

namespace server {
class Store;
}
namespace server::backend {
class DispatchTable;
}

namespace server::giftcodes {

// Refusals of code 28 (every one a non-zero status, as the game reads it).
inline constexpr int32_t kUnknownCode = 404;    // no such code, or not a code at all
inline constexpr int32_t kDisabled = 403;       // the operators switched it off
inline constexpr int32_t kUsedUp = 410;         // a one-time code already used, or its count reached
inline constexpr int32_t kRedeemedBefore = 120; // this player redeemed it already
inline constexpr int32_t kNoMessage = 404;      // code 26: no message is set

// A code is 4 to 16 letters or digits.
bool IsCode(const std::string& code);
// A device's claim id: empty (none sent), or up to 64 letters, digits and '-'.
bool IsClaimId(const std::string& claim);

void RegisterGiftCodeHandlers(backend::DispatchTable& table);

// Loads the codes of `file` (a JSON array) into a database that holds none yet; the whole file is
// checked before anything is written. False with `error` naming the fault.
bool SeedGiftCodes(Store& store, const std::string& file, std::string& error);

}  // namespace server::giftcodes
