// The ship's temperature: bands, the frozen state and the looks that follow them.
#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "player/MGCanvasHUD.h"
#include "player/MGShipSkin.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"

namespace {

void PlayIf(engine::ParticleSystem* ps) {
    // A system that is already playing is left alone, so its effect does not restart.
    if (ps && !ps->isPlaying()) ps->Play();
}
void StopIf(engine::ParticleSystem* ps) {
    if (ps) ps->Stop();
}
MGCanvasHUD* Hud() { return GameManager::Instance ? GameManager::Instance->hud.get() : nullptr; }
void SkinSpeed(PlayerController* pc, float s) {
    if (pc && pc->currentMGShipSkin) pc->currentMGShipSkin->SetSpeed(s);
}

}  // namespace

// Stores the clamped value, shows it on the HUD, then picks the band. Each band returns early when
// it is already current, so effects, skin speed and screen colour change only on a transition.
void Player::SetTemperature(float value) {
    // While this flag is set the stored temperature keeps its value, but the HUD and the band
    // below are still updated from it.
    _eleShieldOn = isElementalShieldOn;
    PlayerController* pc = playerCtrl.get();
    if (!_eleShieldOn) {
        const bool evolve9 = pc && pc->typeBull == 8 && evolve_currentActiveTime > 0.0f;
        // During the evolve time of type 8 the ship cannot cool below the default temperature.
        const float floor = evolve9 ? TEMPERATURE_DEFAULT : TEMPERATURE_MIN;
        _temperature = std::clamp(value, floor, TEMPERATURE_MAX);
    }
    if (MGCanvasHUD* hud = Hud()) hud->SetTemperature(_temperature);
    if (isDie) return;
    const float t = _temperature;
    const TemperatureState before = tempState;
    // Reaching the maximum kills the ship before any band is chosen, so tempState stays as it was.
    if (t >= TEMPERATURE_MAX) {
        Die();
        return;
    }
    if (t >= TEMPERATURE_BURNED) {
        if (tempState == TemperatureState::burned) return;
        tempState = TemperatureState::burned;
        PlayIf(psTempBurned.get());
        StopIf(psTempChilled.get());
        StopIf(psTempFrozen.get());
        const bool fireShield = pc && pc->shieldType == ShieldType::Fire;
        // The elemental shield takes precedence over the fire shield when the slowdown is chosen.
        SkinSpeed(pc, _eleShieldOn ? 1.0f : (fireShield ? 0.75f : 0.5f));
    } else if (t > TEMPERATURE_CHILLED) {
        if (tempState == TemperatureState::normal) return;
        tempState = TemperatureState::normal;
        StopIf(psTempBurned.get());
        StopIf(psTempChilled.get());
        StopIf(psTempFrozen.get());
        SkinSpeed(pc, 1.0f);
    } else if (t > TEMPERATURE_MIN) {
        if (tempState == TemperatureState::chilled) return;
        tempState = TemperatureState::chilled;
        StopIf(psTempBurned.get());
        PlayIf(psTempChilled.get());
        StopIf(psTempFrozen.get());
        SkinSpeed(pc, 1.0f);
    } else {
        // TempSetFrozen sets the screen colour itself, hence the return before the shared colour
        // update.
        TempSetFrozen();
        return;
    }
    if (tempState != before) {
        if (MGCanvasHUD* hud = Hud()) hud->SetScreenColorTemp(tempState);
    }
}

void Player::TempSetFrozen() {
    // Set before the early return, so each further call while frozen restarts the full duration.
    curTempFrozenDur = TEMP_FROZEN_DUR;
    if (tempState == TemperatureState::frozen) return;
    tempState = TemperatureState::frozen;
    PlayIf(psTempFrozen.get());
    StopIf(psTempBurned.get());
    StopIf(psTempChilled.get());
    SkinSpeed(playerCtrl.get(), 0.0f);
    if (MGCanvasHUD* hud = Hud()) hud->SetScreenColorTemp(tempState);
}
