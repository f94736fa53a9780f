#pragma once
// The match scenes of the two clan modes, both on the PvP round of two players.

namespace clan_match {

// A clan duel: its end panels store the result as this member saw it and lead home or back into
// the duel lobby.
void BuildClanDuelScene();
// A clan-tournament match: its result dialogs push the result with the match's key and lead back
// to the tournament.
void BuildClanTourScene();

}  // namespace clan_match
