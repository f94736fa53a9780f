#pragma once
// The rank reward of an ended event, paid on the server's word and by the server's amounts.
//
// A claim is remembered on the device before it is sent (the event and what it pays) and paid
// once the server answers that it recorded it: now, or before (an earlier claim whose answer
// never arrived). A claim the server cannot be asked about pays nothing and stays remembered;
// the player is told and may try again, and whichever answer comes first settles it, once.
#include <functional>
#include <optional>

#include "backend/ClamAwardEvent.h"

namespace event_award {

struct Amounts {
    int gold = 0;
    int crystal = 0;
    bool operator==(const Amounts&) const = default;
};

// What the server's award read said the player's rank in `eventId` pays.
void Remember(int eventId, Amounts amounts);
std::optional<Amounts> Known(int eventId);

// The claim remembered and not yet settled, if any, and its event.
std::optional<Amounts> Pending(int eventId);

// Sends the claim of `eventId`'s award, which pays `amounts` (the server's, else the rank
// table's). `then` hears the server's answer after any payment. False, and nothing sent or
// remembered, when there is no way to send it.
bool Claim(int eventId, Amounts amounts, std::function<void(AwardClaim)> then);

// The server said `eventId`'s award was given: a claim still remembered for it whose answer never
// came is paid now (one still out is settled by its own answer).
void SettleGiven(int eventId);

}  // namespace event_award
