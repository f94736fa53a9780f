// The evolve skill, ship 8's shield bubble and the shield pulse of an elemental shield item.
#include <string>

#include "enemies/utility/MGProgressBar.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "player/MGEMP.h"
#include "enemies/Enemy.h"
#include "framework/sound/SoundManager.h"
#include "player/BulletController.h"
#include "player/MGShipSkin.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/hooks/PongGame.h"

// Runs the evolve skill as a cycle of two timers, and beside it ship 8's shield bubble and the
// elemental shield pulse. QueueEvolve draws a random wait, EvolveFrame counts it down and calls
// ActivateEvolve, and Evolve_OnFinishAnim_Intro starts the active timer. When that runs out,
// EvolveFrame calls DeactivateEvolve and queues the next wait. A negative timer is not running, so
// neither one moves between activation and the end of the intro. An evolve level below 1, which a
// ship type outside the table also gives, keeps the cycle off.
int Player::evolveLevel() const {
    const int t = playerCtrl ? playerCtrl->typeBull : 0;
    if (t < 0 || t >= static_cast<int>(ItemManager::evolveLevel.size())) return 0;
    return ItemManager::evolveLevel[static_cast<size_t>(t)];
}

void Player::SetEvolveBar(bool shown, int bgColor, int fillColor) {
    if (MGProgressBar* bar = evolveActivateProg.get()) {
        bar->gameObject()->SetActive(shown);
        // A negative fillColor becomes a huge size_t and fails the bound test, so it needs no
        // check of its own.
        if (auto* fill = bar->GetComponent<engine::Image>(); fill && static_cast<size_t>(fillColor) < evolve_prog_colors.size()) {
            fill->SetColor(evolve_prog_colors[static_cast<size_t>(fillColor)]);
        }
    }
    if (auto* bg = evolve_prog_bg.get(); bg && bgColor >= 0 && static_cast<size_t>(bgColor) < evolve_prog_colors.size()) {
        bg->SetColor(evolve_prog_colors[static_cast<size_t>(bgColor)]);
    }
}

void Player::QueueEvolve() {
    evolve_currentActiveTime = -1.0f;
    if (evolveLevel() < 1) {
        if (evolveActivateProg) evolveActivateProg->gameObject()->SetActive(false);
        return;
    }
    if (playerCtrl) playerCtrl->isPlayingTransAnim = false;
    const int t = playerCtrl ? playerCtrl->typeBull : 0;
    const auto& range = evolveActivateInterval[static_cast<size_t>(std::clamp(t, 0, 9))];
    const float w = engine::Random::Range(range[0], range[1]) * evolveIntervalMult;
    // Total and remaining time start equal, so the bar starts empty: with a 20 s wait and 15 s
    // left, EvolveFrame shows (20 - 15) / 20 = 0.25.
    evolve_totalQueueTime = evolve_currentQueueTime = w;
    SetEvolveBar(true, 0, 1);
}

void Player::EvolveFrame() {
    const pong_game::State pong = pong_game::state();
    const bool pongOn = pong.started && pong.fieldActive;
    MGProgressBar* bar = evolveActivateProg.get();
    // Returning here also holds the timers, so a wait interrupted by the pong game goes on from
    // where it stopped.
    if (evolveLevel() < 1 || pongOn) {
        if (bar && bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(false);
        return;
    }
    if (bar && !bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(true);
    // Frozen guns or a frozen ship pause both timers, while the bar stays visible at its last
    // value.
    if ((playerCtrl && playerCtrl->isFrozen) || tempState == TemperatureState::frozen) return;
    const float dt = engine::Time::deltaTime();
    if (evolve_currentQueueTime > 0.0f) {
        evolve_currentQueueTime -= dt;
        if (bar && evolve_totalQueueTime > 0.0f) {
            bar->SetProgress((evolve_totalQueueTime - evolve_currentQueueTime) / evolve_totalQueueTime);
        }
        // This test sits inside the branch for a timer still above zero, so the skill fires once,
        // on the frame that crosses zero.
        if (evolve_currentQueueTime <= 0.0f) ActivateEvolve();
    } else if (evolve_currentActiveTime > 0.0f) {
        // The active phase runs the bar the other way, from full down to empty.
        evolve_currentActiveTime -= dt;
        if (bar && evolve_totalActiveTime > 0.0f) bar->SetProgress(evolve_currentActiveTime / evolve_totalActiveTime);
        if (evolve_currentActiveTime <= 0.0f) {
            DeactivateEvolve();
            QueueEvolve();
        }
    }
}

void Player::ActivateEvolve() {
    const int level = evolveLevel();
    if (level < 1) return;
    const int t = playerCtrl ? std::clamp(playerCtrl->typeBull, 0, 9) : 0;
    const auto& durations = evolveActiveDur[static_cast<size_t>(t)];
    // Levels beyond the table use its last entry.
    const size_t idx = std::min(static_cast<size_t>(level - 1), durations.size() - 1);
    evolve_totalActiveTime = durations[idx] * evolveActiveDurMult;
    SetEvolveBar(true, 2, 3);
    // Stops the wait timer. The active timer is still -1 from QueueEvolve, so EvolveFrame counts
    // nothing until the intro ends.
    evolve_currentQueueTime = evolve_totalQueueTime = -1.0f;
    if (auto* ps = evolveEffects[static_cast<size_t>(t)].get()) ps->Play();
    if (t == 7) {
        // checkActive is the lock that makes ActiveShield return early; clearing it raises the
        // bubble even while its cooldown runs. The bubble's time counts from now but the active
        // time only from the end of the intro, hence the extra half second.
        checkActive = false;
        ActiveShield(evolve_totalActiveTime + 0.5f);
    }
    if (t == 8) SetTemperature(TEMPERATURE_DEFAULT);
    if (playerCtrl) playerCtrl->ActivateEvolve();
    if (!acEvolveActivate.empty()) {
        if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(acEvolveActivate);
    }
}

void Player::Evolve_OnFinishAnim_Intro() {
    if (playerCtrl) playerCtrl->isPlayingTransAnim = false;
    // The active time starts here and not in ActivateEvolve, so the intro takes nothing away from
    // it.
    evolve_currentActiveTime = evolve_totalActiveTime;
    engine::Log::Info("Evolve active for " + std::to_string(evolve_totalActiveTime) + " s");
    if (playerCtrl && playerCtrl->typeBull == 0) {
        // The pulse acts each time it is shown; a ship built without one hits the enemies itself.
        if (engine::GameObject* wave = empWave.get()) {
            // Switching the pulse off first makes the next line a real change of state even if it
            // was still on from the last evolve.
            wave->SetActive(false);
            wave->SetActive(true);
        } else {
            MGEMP::HitAll(evolve_totalActiveTime);
        }
    }
}

void Player::DeactivateEvolve() {
    evolve_currentActiveTime = -1.0f;
    PlayerController* pc = playerCtrl.get();
    if (pc && pc->currentMGShipSkin && pc->currentMGShipSkin->anim) {
        engine::Animator* a = pc->currentMGShipSkin->anim.get();
        if (a->HasState(0, "Evolve_Out")) a->Play("Evolve_Out", -1, 0.0f);
    }
    if (pc) pc->isPlayingTransAnim = true;
    const int t = pc ? std::clamp(pc->typeBull, 0, 9) : 0;
    if (auto* ps = evolveEffects[static_cast<size_t>(t)].get()) ps->Stop();
    if (!acEvolveDeactivate.empty()) {
        if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(acEvolveDeactivate);
    }
}

void Player::Evolve_OnStartAnim_Outro() {
    if (playerCtrl) playerCtrl->isPlayingTransAnim = true;
}

void Player::Evolve_OnFinishAnim_Outro() {
    if (playerCtrl) playerCtrl->isPlayingTransAnim = false;
}

// Die calls this so that objects of an evolve in progress do not stay visible after the hit.
void Player::DisableEvolveObjects() {
    for (auto& o : evolveOutDisableObjs) {
        if (o) o->SetActive(false);
    }
}

// Raises the bubble unless checkActive shows that the last one is still cooling down. Two waits
// then run side by side: DeactiveShield drops the bubble and safeLife after the duration, and
// ReCheckShieldShip8 clears checkActive after cooldownShield8 seconds, counted from the raising
// and not from the drop.
void Player::ActiveShield(float duration) {
    if (checkActive) return;
    shield8everActive = true;
    engine::Log::Info("Shield 8 Active");
    if (safeSpaceShip8) safeSpaceShip8->SetActive(true);
    DeactiveShield(duration);
    cooldownShield8 = static_cast<float>(engine::Random::Range(15, 22));
    // An older wait can still be running when ActivateEvolve has cleared the lock early. Left
    // alone, it would end the new cooldown too soon.
    if (WaitShield8) StopCoroutine(WaitShield8);
    WaitShield8 = StartCoroutine(ReCheckShieldShip8());
    checkActive = true;
    safeLife = true;
}

engine::Routine Player::ReCheckShieldShip8() {
    co_await engine::WaitForSeconds{cooldownShield8};
    checkActive = false;
    WaitShield8 = {};
}

// Runs on the controller so that it lives with the round's controls.
engine::Routine Player::ShieldPulse() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) co_return;
    if (ItemManager::isSpecialDrone || gm->GetGameMode() == GamePlayMode::PVP) co_return;
    // Special mode passes in any remaining kind of round; without it the round must be campaign,
    // endless or an event.
    if (!ItemManager::isSpecialMode && !(gm->isCampaign || gm->endless || gm->isEvent)) co_return;
    for (;;) {
        PlayerController* pc = playerCtrl.get();
        if (pc && pc->shieldType != ShieldType::Basic && ItemManager::activeInvi) {
            const float interval = engine::Random::Range(shieldPulseInterval[0], shieldPulseInterval[1]);
            if (MGProgressBar* bar = shieldPulse_prog.get()) {
                bar->gameObject()->SetActive(true);
                bar->SetProgress(0.0f);
                // The tween lasts exactly as long as the wait below, so the bar is full when the
                // pulse goes off.
                engine::tween::Float(0.0f, 1.0f, interval, [bar](float v) { bar->SetProgress(v); })
                    .SetEase(engine::tween::Ease::Linear)
                    .SetTarget(bar);
            }
            co_await engine::WaitForSeconds{interval};
            // The controller or the item may have gone during the wait, so both are checked again.
            // If either is missing, this pulse is skipped and the loop carries on.
            pc = playerCtrl.get();
            if (pc && ItemManager::activeInvi) {
                const bool ice = pc->shieldType == ShieldType::Ice;
                if (auto* ps = (ice ? shieldPulseIce_ps : shieldPulseFire_ps).get()) ps->Play();
                if (auto* a = shieldPulse_anim.get(); a && a->HasState(0, "Pulse")) a->Play("Pulse", -1, 0.0f);
                if (BulletController* b = shieldPulseBulletCtrl.get()) {
                    b->tempState = ice ? TemperatureState::chilled : TemperatureState::burned;
                }
                ++shieldPulses;
            }
        } else {
            if (MGProgressBar* bar = shieldPulse_prog.get()) bar->gameObject()->SetActive(false);
            // This branch must wait as well: without it the loop would spin forever inside one
            // frame. Half a second is the longest delay before a newly gained shield is noticed.
            co_await engine::WaitForSeconds{0.5f};
        }
    }
}
