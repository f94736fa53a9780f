#pragma once
// What a tournament round needs of the week's tournament: its boundaries as they pass, the entry
// fee, and the report of the run's result. The tournament screens stand above the round and hand
// these down at start-up.
#include <functional>
#include <string>

#include "framework/Hook.h"

enum class EventFireState;

namespace tournament_run {

// The boundary a tournament reaches when its reward time starts (EventFireState::StartReward).
inline constexpr int kStartReward = 1;

// Calls `listener` at each boundary the tournament passes; answers a token for stopListening.
inline Hook<int(std::function<void(EventFireState)> listener)> listen{"tournament_run::listen"};
inline Hook<void(int token)> stopListening{"tournament_run::stopListening"};
// Sends the run's wave and time; resultSent() holds once the backend took them.
inline Hook<void(int wave, const std::string& time)> sendResult{"tournament_run::sendResult"};
inline Hook<bool()> resultSent{"tournament_run::resultSent"};
// The entry fee the run took, and whether it was taken in crystals (else gold).
inline Hook<int()> entryFee{"tournament_run::entryFee"};
inline Hook<bool()> feeInCrystals{"tournament_run::feeInCrystals"};

}  // namespace tournament_run
