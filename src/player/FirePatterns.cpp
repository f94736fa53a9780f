#include "player/FirePatterns.h"

#include "engine/render/ParticleSystem.h"
#include "player/Player.h"
#include "player/PlayerController.h"

namespace {

// Ship 1: the evolve fan (with the electro glow) while the evolve skill is active.
void FireShip1(PlayerController& pc, int level) {
    const bool evolve = pc.player && pc.player->evolve_currentActiveTime > 0.0f;
    if (auto* ps = pc.psEBomb.get()) {
        if (evolve) ps->Play();
        else ps->Stop();
    }
    if (evolve) pc.FireRedEvolve(level);
    else pc.FireRed(level);
}

}  // namespace

void FirePatterns::EnsureBuiltIns() {
    if (builtIns_) return;
    builtIns_ = true;
    patterns_[0] = &FireShip1;
}

bool FirePatterns::Register(int shipType, Pattern pattern) {
    EnsureBuiltIns();
    if (shipType < 0 || shipType >= kShipTypes) return false;
    patterns_[static_cast<size_t>(shipType)] = pattern;
    return true;
}

FirePatterns::Pattern FirePatterns::Find(int shipType) {
    EnsureBuiltIns();
    if (shipType < 0 || shipType >= kShipTypes) return nullptr;
    return patterns_[static_cast<size_t>(shipType)];
}
