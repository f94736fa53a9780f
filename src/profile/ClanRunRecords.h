#pragma once
// The clan records the run state keeps between screens. GAMESTATE only names their types, so
// that the rest of the game does not rebuild on an edit to the clan messages: clan and PvP code
// reads GAMESTATE's clan records through this header.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/ClanBossMessages.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanPvPMessages.h"
#include "backend/messages/ClanTourMessages.h"
#include "profile/GAMESTATE.h"

// The player's clan boss as the clan endpoint last sent it (its window and hit points per part).
using ClanBossInfo = Clan::ClanBossInfo;

// The clan's current clan-duel match, as the clan endpoint sends it.
using ClanPvPMatch = Clan::ClanPvPMatch;
