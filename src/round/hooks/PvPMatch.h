#pragma once
// What a round needs of a real-time match at run time: the match's configuration and room, the
// events it tells the other players, the local player's published record and the match rules
// the waves and drops are tuned by. The PvP mode stands above the round and hands these down at
// start-up.
#include <cstdint>
#include <functional>

#include "framework/Hook.h"

struct PvPGameConfig;

namespace pvp_match {

// The events of the sync protocol the round sends, numbered as the protocol numbers them.
enum class Event : int { GameDataChange = 3, LoadGamePlayCompleted = 4, WinOnReachTargetFirst = 7, Death = 8 };

// The local player's published record while the round is a match round (null fields otherwise).
struct Player {
    std::int32_t* life = nullptr;
    std::int32_t* wave = nullptr;
    std::int32_t* waveTime = nullptr;
    std::int32_t* ownedShip = nullptr;
    std::int32_t* shipSkill = nullptr;
};

// The match's configuration (the match flow is made if there is none yet); null when the flow
// has none.
inline Hook<const PvPGameConfig*()> config{"pvp_match::config"};
// The same, without making the match flow: null when there is none.
inline Hook<const PvPGameConfig*()> existingConfig{"pvp_match::existingConfig"};
// Leaves the match's room, then runs `then`.
inline Hook<void(std::function<void()> then)> leaveRoom{"pvp_match::leaveRoom"};
// Tells the other players of the match.
inline Hook<void(Event event)> fire{"pvp_match::fire"};
// The local player's record (see Player).
inline Hook<Player()> player{"pvp_match::player"};
// The super wing was used: the peers learn of it when it is the match's own super wing.
inline Hook<void()> superWingUsed{"pvp_match::superWingUsed"};
// The round is the survival arena's, and the arena's next wave was reached (nothing is done when
// the round is not the arena's).
inline Hook<bool()> survivalRound{"pvp_match::survivalRound"};
inline Hook<void(int waveIndex)> survivalNextWave{"pvp_match::survivalNextWave"};
// The skill the peers draw ship index `typeBullIndex` (0..9) with.
inline Hook<int(int typeBullIndex)> shipSkill{"pvp_match::shipSkill"};

// The player's combat-power bracket (1..6), which picks the match, endless and tournament waves.
inline Hook<int()> powerBracket{"pvp_match::powerBracket"};
// Per cent of its health an enemy gains in a one-on-one match.
inline Hook<float()> enemyHealthBonusPercent{"pvp_match::enemyHealthBonusPercent"};
// Extra seconds of ship-drop cooldown in a one-on-one match.
inline Hook<float()> extraShipCooldown{"pvp_match::extraShipCooldown"};
// League points won on a win and lost on a loss in this match.
inline Hook<int()> winPoints{"pvp_match::winPoints"};
inline Hook<int()> losePoints{"pvp_match::losePoints"};
// The room's leave button: whether it may be used now, and pressing it.
inline Hook<bool()> canLeaveRoom{"pvp_match::canLeaveRoom"};
inline Hook<void()> clickLeave{"pvp_match::clickLeave"};

}  // namespace pvp_match
