// Death, lives, ship 10's second life, the tutorial respawn, revive and the safe zone.
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "player/MGShipSkin.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/PowerController.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "engine/GameObject.h"
#include "round/hooks/DeveloperPanel.h"
#include "round/hooks/PongGame.h"
#include "round/hooks/PvPMatch.h"
#include "round/hooks/RoundProgress.h"
#include "round/RoundCamera.h"

namespace {

// Decides what a fatal hit costs the ship. Die works down the ways to survive: canDie switched
// off, the spare life in ItemManager, ship 10's second life, and in endless play a round or match
// life; when none applies, FinalDeath ends it. In the tutorial, DieOnTutorial hides the ship and
// RealiveOnTutorial brings it back. A surviving ship is guarded by safeLife, which the waits
// WaitHideSafe and DeactiveShieldRoutine clear again. Relife returns a dead ship to play.
GameManager* Round() { return GameManager::Instance.get(); }
// The match player's lives while the round is a match round, else null.
std::int32_t* MatchLives() { return pvp_match::player().life; }
bool IsPvP() { return Round() && Round()->GetGameMode() == GamePlayMode::PVP; }
bool Tutorial() { return GameContext::Instance()->isTutorial; }
void PlayExplosionSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(GAMESTATE::SOUND_EXPLOSE1);
}
void RefreshPower() {
    if (PowerController* p = PowerController::Find()) p->UpdateText();
}

}  // namespace

// With reuse, a single explosion object is kept in objExp and moved to the ship each time; Die
// uses this for hits that cost no round life. Without it, each call creates a new object. An empty
// or unknown template name means no explosion.
void Player::Explode(bool reuse) {
    if (explo.empty() || !engine::Resources::HasTemplate(explo)) return;
    if (reuse) {
        if (!objExp) objExp = engine::Instantiate(explo);
        objExp->transform()->SetPosition(transform()->position());
        objExp->SetActive(true);
        return;
    }
    engine::GameObject* e = engine::Instantiate(explo);
    e->transform()->SetPosition(transform()->position());
}

void Player::MGSkin_Die() {
    round_progress::haptic(2);
    if (currentPlayerType >= 0 && static_cast<size_t>(currentPlayerType) < playerType.size() &&
        playerType[static_cast<size_t>(currentPlayerType)]) {
        if (auto* skin = playerType[static_cast<size_t>(currentPlayerType)]->GetComponentInChildren<MGShipSkinController>(true)) {
            skin->Explode();
        }
    }
}

void Player::Die() {
    // With canDie off, the hit has its look and sound but returns before any life, shield or round
    // state is touched.
    if (!canDie) {
        Explode(true);
        MGSkin_Die();
        PlayExplosionSound();
        if (developer_panel::open()) developer_panel::countHarmlessDeath();
        return;
    }
    if (UIGameplay* ui = UIGameplay::instance.get(); ui && ui->mCamera) ui->mCamera->StopShakeContainer();
    DisableEvolveObjects();
    if (pong_game::state().started) pong_game::stop();
    PlayerController* pc = playerCtrl.get();
    if (pc) pc->isFireSheildStart = false;

    if (ItemManager::life) {
        // Checked before the spare life is cleared, so a tutorial death does not use it up.
        if (Tutorial()) {
            DieOnTutorial();
            return;
        }
        Explode(true);
        PlayExplosionSound();
        if (safeZone) safeZone->SetActive(false);
        ItemManager::life = false;
        safeLife = true;
        DeactiveShield(2.0f);
        return;
    }
    GameManager* gm = Round();
    std::int32_t* pvpLife = MatchLives();
    // Match lives count only in a PVP round that has a life counter; otherwise the round's
    // endlessLife decides.
    const bool pvpLives = IsPvP() && pvpLife;
    const bool livesLeft = pvpLives ? *pvpLife >= 1 : (gm && gm->endlessLife > 0);
    const bool ship10 = pc && pc->typeBull == 9 && ship10Controller;
    if (endless && livesLeft) {
        if (ship10) {
            ship10Controller->DisableSkill();
            // While isRelife is false, ship 10's death costs no life and ends here under the safe
            // zone. Once it is true, the skill is restarted and the code goes on to take a life as
            // for other ships.
            if (!ship10Controller->isRelife) {
                engine::Prefs::SetInt(GAMESTATE::STATE_GUN10_ENDLESS, 2);
                ship10Controller->ChangeLife();
                ActiveSafeZone();
                return;
            }
            ship10Controller->StopSkill();
            ship10Controller->ReStartSkill();
        }
        if (Tutorial()) {
            DieOnTutorial();
            return;
        }
        ActiveSafeZone();
        if (pvpLives) {
            *pvpLife -= 1;
            pvp_match::fire(pvp_match::Event::GameDataChange);
        } else if (gm) {
            gm->LoseLife();
            gm->SaveLife();
        }
        Explode(false);
        MGSkin_Die();
        PlayExplosionSound();
        if (pc) pc->LoseLifeLevel();
        // Must come after LoseLifeLevel, because SetLevelLaze sizes ship 5's beam from the weapon
        // level it finds.
        if (pc && pc->typeBull == 4) SetLevelLaze(false);
        safeLife = true;
        DeactiveShield(2.0f);
        RefreshPower();
        // The count is read again after the loss: a match player who came in with 1 life now has
        // 0, so the same call goes on to FinalDeath.
        const bool still = pvpLives ? *pvpLife >= 1 : (gm && gm->endlessLife > 0);
        if (still) return;
        // FinalDeath does not set this state in endless play, so it is set here, and only for
        // rounds without other players.
        if (gm && !gm->multiPlayer && !gm->fourPvP) GameManager::state = GameManager::State::GameOver;
        FinalDeath();
        return;
    }
    // Reached in endless play with no lives left at the start of the call; ship 10's second life
    // is not tried here.
    if (endless) {
        FinalDeath();
        return;
    }
    if (ship10) {
        ship10Controller->DisableSkill();
        if (!ship10Controller->isRelife) {
            ship10Controller->ChangeLife();
            ActiveSafeZone();
            return;
        }
    }
    FinalDeath();
}

void Player::FinalDeath() {
    if (Tutorial()) {
        DieOnTutorial();
        return;
    }
    PlayExplosionSound();
    Explode(false);
    MGSkin_Die();
    isDie = true;
    gameObject()->SetActive(false);
    // Ends a running gun freeze, so that a ship brought back by Relife does not start with its
    // guns still frozen.
    if (playerCtrl) playerCtrl->BreakFrozen();
    GameManager* gm = Round();
    if (gm && (gm->multiPlayer || gm->fourPvP)) {
        pvp_match::fire(pvp_match::Event::Death);
    }
    if (gm && pvp_match::survivalRound() && gm->isSurvival) gm->ShowLoseSurvival();
    if (!endless && !(gm && gm->fourPvP)) GameManager::state = GameManager::State::GameOver;
}

void Player::DieOnTutorial() {
    isDieOnTutorial = true;
    PlayExplosionSound();
    // Stops a vibration still running, so that two never count at the same time.
    if (mIVibrate) StopCoroutine(mIVibrate);
    mIVibrate = StartCoroutine(IVibrate());
    Explode(false);
    MGSkin_Die();
    savePosition = transform()->position();
    // The ship is hidden by switching its models off: the ship object itself keeps running the
    // respawn wait.
    for (auto& m : playerType) {
        if (m) m->SetActive(false);
    }
    if (col2D) col2D->SetEnabled(false);
    // Matches only a time scale set to exactly 0.1f. The ship then returns within this same call;
    // at other scales it returns after a one second Invoke.
    if (engine::Time::timeScale() == 0.1f) RealiveOnTutorial();
    else Invoke("RealiveOnTutorial", 1.0f, [this] { RealiveOnTutorial(); });
}

// Two bursts of 20 steps at 0.05 s, about one second each, with a further 0.4 s between them. Each
// step only raises the vibrations counter.
engine::Routine Player::IVibrate() {
    for (int i = 0; i < 20; ++i) {
        ++vibrations;
        co_await engine::WaitForSeconds{0.05f};
    }
    co_await engine::WaitForSeconds{0.4f};
    for (int i = 0; i < 20; ++i) {
        ++vibrations;
        co_await engine::WaitForSeconds{0.05f};
    }
}

void Player::RealiveOnTutorial() {
    transform()->SetPosition(savePosition);
    isDieOnTutorial = false;
    if (GameManager* gm = Round()) gm->countMove = 2;
    if (currentPlayerType >= 0 && static_cast<size_t>(currentPlayerType) < playerType.size() &&
        playerType[static_cast<size_t>(currentPlayerType)]) {
        // DieOnTutorial switched off all the models, but only the current one comes back on.
        playerType[static_cast<size_t>(currentPlayerType)]->SetActive(true);
    }
    if (col2D) col2D->SetEnabled(true);
    gameObject()->SetActive(true);
    ActiveSafeZone();
}

void Player::Relife() {
    gameObject()->SetActive(true);
    if (ItemManager::isSpecialDrone) ChangeMiniShip(ItemManager::levelDroneSpecial);
    if (playerCtrl) playerCtrl->checkPoint = false;
    fade = true;
    checkActive = false;
    // Has to run before the Invoke below: ActiveSafeZone cancels pending calls and would drop the
    // ReCheck that hides the zone.
    ActiveSafeZone();
    fadeTime = 3.0f;
    Invoke("ReCheck", 3.0f, [this] { ReCheck(); });
    isDie = false;
    RefreshPower();
    if (playerCtrl) playerCtrl->StartCoroutine(ShieldPulse());
    // Draws a fresh wait, so an evolve cut off by the death is not resumed.
    QueueEvolve();
    if (playerCtrl) playerCtrl->isPlayingTransAnim = false;
}

void Player::ActiveSafeZone() {
    safeLife = true;
    // Drops the named calls still pending on this component, such as an earlier ReCheck.
    CancelInvoke();
    engine::Log::Info("Active");
    if (safeZone) safeZone->SetActive(true);
    else engine::Log::Error("safeZone nullllllllllllllllll");
    // Restarts the wait, so a second call gets its full 3 s and is not ended by the older one.
    if (DeActiveSafe) StopCoroutine(DeActiveSafe);
    DeActiveSafe = StartCoroutine(WaitHideSafe());
}

engine::Routine Player::WaitHideSafe() {
    co_await engine::WaitForSeconds{3.0f};
    // After Relife has set fade, the zone stays shown past this point even though safeLife ends
    // here; ReCheck then hides it.
    if (safeZone) safeZone->SetActive(fade);
    else engine::Log::Error("safeZone nullllllllllllllllll");
    safeLife = false;
    DeActiveSafe = {};
    engine::Log::Info("DeActive");
}

void Player::ReCheck() {
    if (safeZone) safeZone->SetActive(false);
    else engine::Log::Error("safeZone nullllllllllllllllll");
}

// Gives two seconds of protection through the shared shield timer, which also switches the ship 8
// bubble off when it ends.
void Player::Invisiable() {
    safeLife = true;
    DeactiveShield(2.0f);
}

void Player::EndLife() {
    safeLife = true;
    DeactiveShield(2.0f);
}

// The collider comes back on in every mode, but the safe zone is hidden only in endless play.
void Player::EndLife2() {
    if (endless && safeZone) safeZone->SetActive(false);
    if (col2D) col2D->SetEnabled(true);
}

// Unlike Die, this does not look at canDie, the spare life or ship 10's second life.
void Player::DieInEndless() {
    if (Tutorial()) {
        DieOnTutorial();
        return;
    }
    ActiveSafeZone();
    std::int32_t* pvpLife = MatchLives();
    if (pvpLife) *pvpLife -= 1;
    if (GameManager* gm = Round()) gm->SaveLife();
    Explode(false);
    MGSkin_Die();
    PlayExplosionSound();
    if (playerCtrl) playerCtrl->LoseLifeLevel();
    SetLevelLaze(false);
    SetLevelLaze10(false);
    safeLife = true;
    DeactiveShield(2.0f);
    RefreshPower();
    // The last match life switches the ship off right here without FinalDeath, so this path
    // neither fires the Death event nor sets the GameOver state.
    if (pvpLife && *pvpLife < 1) {
        isDie = true;
        if (playerCtrl) playerCtrl->BreakFrozen();
        gameObject()->SetActive(false);
    }
}

// All callers share one timer and the latest call replaces the earlier one, even with a shorter
// delay: a 2 s request made with 5 s of bubble left ends the bubble after 2 s.
void Player::DeactiveShield(float delay) {
    if (deactiveShieldRoutine) StopCoroutine(deactiveShieldRoutine);
    deactiveShieldRoutine = StartCoroutine(DeactiveShieldRoutine(delay));
}

engine::Routine Player::DeactiveShieldRoutine(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (safeSpaceShip8) safeSpaceShip8->SetActive(false);
    safeLife = false;
    deactiveShieldRoutine = {};
}
