#pragma once
// Hands the backend, the services, the social sign-in and the clan boss fight the calls they make
// into the folders above them (live-ops, the hangar, chat, clans, PvP, the endless mode, the boss
// roster). Called by scenes::RegisterGame before the subsystems register, and by the test
// fixture's reset, so a case that drives a manager without the game's content reaches the same
// code the game does. Calling it again sets the same calls.
namespace scenes {

void RegisterServiceHooks();

// The end of a round's interstitial, offered through the running ad mediation. Registered with
// the game's content, since a round without the game's content has no ads.
void RegisterEndRoundAdGate();

}  // namespace scenes
