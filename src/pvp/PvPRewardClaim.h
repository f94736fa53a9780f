#pragma once
// The PvP rank and progress rewards, paid on the server's word and by the server's amounts.
//
// A claim is remembered on the device before it is sent and paid once the server answers that it
// recorded it: now, or before (an earlier claim of ours whose answer never came). A claim the
// server cannot be asked about pays nothing and stays remembered; the player is told and may try
// again, and whichever answer comes first settles it, once. A stage the server holds from another
// install, or never let the player reach, pays nothing here.
#include <cstdint>
#include <functional>
#include <string>

namespace pvp_reward_claim {

enum class Outcome {
    Paid,         // owed now: the caller grants the stage by `amount`
    TakenBefore,  // the server holds it from before, nothing of ours pending: nothing to grant
    NotReached,   // the server's points do not reach it: nothing to grant
    NoAnswer,     // unknown whether it arrived: remembered, nothing granted
};

// Sends the claim of `stage` of `kind` (pvp_rewards::kRank or kProgress); `then` hears the
// outcome and the stage's amount as the server recorded it. False, with nothing sent or
// remembered, when the server cannot be reached.
bool Claim(int32_t kind, int32_t stage, std::function<void(Outcome, int32_t amount)> then);

// Whether a claim of the stage is out now (a second tap waits for it).
bool Out(int32_t kind, int32_t stage);

// The stored mark of a claim of the stage sent and never answered.
std::string PendingKey(int32_t kind, int32_t stage);

}  // namespace pvp_reward_claim
