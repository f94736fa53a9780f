/*
 * Maps a ship type to the function that fires one shot for it, through a table filled on the first
 * call of Register or Find. Ship types count from 0 while the built-in functions are numbered from
 * 1, so type 4 fires FireShip5. The built-ins forward to PlayerController and keep no state of
 * their own.
 */
#include "player/FirePatterns.h"

#include "engine/render/ParticleSystem.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/PlayerTables.h"

namespace {

// Ship 1: the evolve fan (with the electro glow) while the evolve skill is active.
void FireShip1(PlayerController& pc, int level) {
    // Without a player the shot counts as not evolved, so the glow is stopped and the plain fan
    // fires.
    const bool evolve = pc.player && pc.player->evolve_currentActiveTime > 0.0f;
    if (auto* ps = pc.psEBomb.get()) {
        if (evolve) ps->Play();
        else ps->Stop();
    }
    if (evolve) pc.FireRedEvolve(level);
    else pc.FireRed(level);
}

void FireShip2(PlayerController& pc, int level) { pc.FireGreen(level); }
void FireShip3(PlayerController& pc, int level) { pc.FireYellow(level); }
void FireShip4(PlayerController& pc, int level) { pc.FireBull4(level); }
void FireShip5(PlayerController& pc, int level) { pc.FireLaze(PlayerTables::dmgLaze, level == PlayerTables::kSuperLevel); }
void FireShip6(PlayerController& pc, int level) { pc.FireBull6(level); }
void FireShip7(PlayerController& pc, int level) { pc.FireBull7(level); }
void FireShip8(PlayerController& pc, int level) { pc.FireBull8(level); }
void FireShip9(PlayerController& pc, int level) { pc.FireBull9(level); }
// The dispatcher holds ship 10's guns while its second-life change runs.
void FireShip10(PlayerController& pc, int level) {
    pc.FireBull10(level);
    pc.FireLazeBull10(PlayerTables::dmgLaze10, level == PlayerTables::kSuperLevel);
}

}  // namespace

void FirePatterns::EnsureBuiltIns() {
    if (builtIns_) return;
    builtIns_ = true;
    patterns_ = {&FireShip1, &FireShip2, &FireShip3, &FireShip4, &FireShip5,
                 &FireShip6, &FireShip7, &FireShip8, &FireShip9, &FireShip10};
}

bool FirePatterns::Register(int shipType, Pattern pattern) {
    // The table is filled before the replacement is stored; filled later, it would overwrite the
    // registered pattern with the built-in one.
    EnsureBuiltIns();
    if (shipType < 0 || shipType >= kShipTypes) return false;
    patterns_[static_cast<size_t>(shipType)] = pattern;
    return true;
}

FirePatterns::Pattern FirePatterns::Find(int shipType) {
    EnsureBuiltIns();
    // The range check has to come before the array access: 10 is already outside, since the last
    // type is 9.
    if (shipType < 0 || shipType >= kShipTypes) return nullptr;
    return patterns_[static_cast<size_t>(shipType)];
}
