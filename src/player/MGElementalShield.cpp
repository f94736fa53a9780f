#include "player/MGElementalShield.h"

#include "engine/render/ParticleSystem.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"

namespace {

void PlayIfIdle(engine::ParticleSystem* ps) {
    if (ps && !ps->isPlaying()) ps->Play();
}

void StopIfPlaying(engine::ParticleSystem* ps) {
    if (ps && ps->isPlaying()) ps->Stop();
}

}  // namespace

void MGElementalShield::Awake() { instance = this; }

void MGElementalShield::OnEnable() {
    if (activateOnEnabled) Activate(true);
}

void MGElementalShield::OnDisable() {
    if (isActivated) Activate(false);
}

void MGElementalShield::OnDestroy() {
    if (instance.get() == this) {
        // The ship reads the flag on its own; a shield that is gone holds nothing.
        if (isActivated) Player::isElementalShieldOn = false;
        instance = nullptr;
    }
}

void MGElementalShield::Activate(bool isOn) {
    isActivated = isOn;
    Player::isElementalShieldOn = isOn;
    Player* player = Player::Instance.get();
    const PlayerController* pc = PlayerController::Instance.get();
    const ShieldType type = pc ? pc->shieldType : ShieldType::Basic;
    if (isOn && type != ShieldType::Basic) {
        if (type == ShieldType::Fire) {
            if (player) player->_temperature = Player::TEMPERATURE_BURNED;
            PlayIfIdle(psShieldFire.get());
            StopIfPlaying(psShieldIce.get());
        } else {
            if (player) player->_temperature = Player::TEMPERATURE_CHILLED;
            PlayIfIdle(psShieldIce.get());
            StopIfPlaying(psShieldFire.get());
            if (GameManager* gm = GameManager::Instance.get()) gm->SuperSlowAll(kIceSlowSeconds);
        }
        // With the shield on the held value stays; this only works the states out from it.
        if (player) player->SetTemperature(player->_temperature);
        return;
    }
    // The flag is already off, so the resting temperature is taken.
    if (player) player->SetTemperature(Player::TEMPERATURE_DEFAULT);
    if (engine::ParticleSystem* ps = psShieldFire.get()) ps->Stop();
    if (engine::ParticleSystem* ps = psShieldIce.get()) ps->Stop();
}
