/*
 * Freezes a running round, lets it go on, or takes the player out of it to the right scene.
 * Pausing sets time scale, the isPause flag and the listener volume together, and both Resume and
 * PrepareLeave put all three back. These values and the ItemManager choices are global, so leaving
 * resets them before the next scene loads. Coming back from a revive is a separate pair of calls
 * that also holds isPauseAds while its dialog is up.
 */
#include "round/pause/PauseActions.h"

#include <functional>

#include "backend/PeyroRequestBehaviour.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "enemies/spawners/SpawnBombLucky.h"
#include "framework/SceneComponents.h"
#include "framework/popups/BasePopup.h"
#include "profile/SettingSwitches.h"
#include "framework/sound/SoundManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/hooks/PvPMatch.h"
#include "round/hooks/RoundProgress.h"

void PauseActions::PlayClick() { SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK); }

// Outside the Playing state nothing is touched and false is returned, so a caller can tell that no
// pause took place. The dialog opens after the freeze, with time already at 0.
bool PauseActions::PauseActive(const std::function<void()>& open) {
    if (GameManager::state != GameManager::State::Playing) return false;
    engine::Time::SetTimeScale(0.0f);
    ItemManager::isPause = true;
    engine::AudioListener::SetVolume(0.0f);
    if (open) open();
    return true;
}

void PauseActions::Resume(VASKPlugins::BasePopup* popup) {
    PlayClick();
    engine::Time::SetTimeScale(1.0f);
    ItemManager::isPause = false;
    engine::AudioListener::SetVolume(SoundManager::MAX_VOLUME);
    if (popup) popup->Hide();
}

// The resets run even with a null round, which then leads home. The round is read here and not
// kept, so it has to be alive for this call alone.
PauseActions::Leave PauseActions::PrepareLeave(const GameManager* round) {
    if (GameManager::levelScene == 0) {
        // A trial may have picked a bomb or shield the player does not own.
        if (ItemManager::typeActiveBomb == 1 && DecodeData::Get(GAMESTATE::ITEM_BOMB_THUNDER, 0) == 0) {
            ItemManager::typeActiveBomb = 0;
        }
        // Each shield type is checked against its own item: type 2 with no fire shield stored
        // falls back to 0, while type 1 looks at the ice shield.
        if ((ItemManager::typeActiveInvi == 1 && DecodeData::Get(GAMESTATE::ITEM_SHIELD_ICE, 0) == 0) ||
            (ItemManager::typeActiveInvi == 2 && DecodeData::Get(GAMESTATE::ITEM_SHIELD_FIRE, 0) == 0)) {
            ItemManager::typeActiveInvi = 0;
        }
    }
    ItemManager::activeBoom = ItemManager::activeInvi = ItemManager::isInvi = false;
    ItemManager::life = ItemManager::powerUp = ItemManager::superPower = false;
    ItemManager::shipTryNow = ItemManager::skinTryNow = ItemManager::miniShipTryNow = 0;
    engine::AudioListener::SetVolume(SoundManager::MAX_VOLUME);
    ItemManager::isPause = false;
    GameManager::difficultLevelCampaign = 0;
    engine::Time::SetTimeScale(1.0f);
    // Puts the stored skin of ships 1 to 10 back, so a skin tried for one round does not carry
    // over; a ship with no stored choice gets 0.
    for (int ship = 1; ship <= 10; ++ship) {
        ItemManager::IndexSkinSpaceship(ship) = engine::Prefs::GetInt(stored_keys::SKIN_ACTIVE + std::to_string(ship), 0);
    }
    if (!round) return Leave::Home;
    // The order matters when several flags are set: a boss world round that is also an event
    // returns to the boss world.
    if (round->isBossWorld || round->bossWorld) return Leave::BossWorld;
    if (round->isClanBoss) return Leave::ClanBoss;
    if (round->isEvent) return Leave::Event;
    return Leave::Home;
}

const char* PauseActions::SceneFor(Leave leave) {
    switch (leave) {
        case Leave::BossWorld: return "BossWorldZurez";
        case Leave::Event: return "Event";
        // The clan boss home opens after the boss is read again (LeaveRound); a failed read
        // leads home.
        case Leave::ClanBoss:
        case Leave::Home: return "Home";
    }
    return "Home";
}

void PauseActions::LeaveRound(VASKPlugins::BasePopup* popup, const GameManager* round) {
    PlayClick();
    const Leave leave = PrepareLeave(round);
    // Kept as a string and captured by value, since the load may run after this function has
    // returned.
    const std::string scene = SceneFor(leave);
    std::function<void()> load = [scene] { engine::SceneManager::LoadScene(scene); };
    if (leave == Leave::ClanBoss) load = [] { PeyroRequestBehaviour::InitClanBoss(); };
    // A multiplayer match is left in the room first, so the others see the player go and the
    // flow does not keep a room nobody plays in; then the same scene loads.
    if (round && (round->multiPlayer || round->fourPvP)) {
        // Replaces whichever load was chosen above, so the scene change waits for leaveRoom to
        // call back.
        load = [scene] { pvp_match::leaveRoom([scene] { engine::SceneManager::LoadScene(scene); }); };
    }
    // With a popup the load is handed to Hide as its callback; without one there is nothing to
    // wait for and it runs at once.
    if (popup) popup->Hide(load);
    else load();
}

bool PauseActions::SoundOn() { return SoundManager::GetSoundPref() != 0; }
bool PauseActions::MusicOn() { return SoundManager::GetMusicPref() != 0; }

int PauseActions::ToggleSound() { return settings::ToggleSound(); }
int PauseActions::ToggleMusic() { return settings::ToggleMusic(); }
int PauseActions::ToggleVibrate() { return settings::ToggleVibrate(); }

// Raises isPauseAds before the dialog opens; ResumeAfterRevive is the counterpart that lowers it.
void PauseActions::ShowResumeAfterRevive(const std::function<void()>& open) {
    round_progress::quest(1, round_progress::QuestSlot::Boss, 14);
    GAMESTATE::isPauseAds = true;
    if (open) open();
}

// The pause flag and time scale are restored before Relife, so the ship returns to a round that is
// already running. A null round skips the revive but still ends the pause.
void PauseActions::ResumeAfterRevive(VASKPlugins::BasePopup* popup, GameManager* round) {
    PlayClick();
    ItemManager::isPause = false;
    engine::Time::SetTimeScale(1.0f);
    if (round) round->Relife();
    // Counterpart of the StopAction calls made when the revive popup opened; without it the
    // spawners would stay stopped after the revive.
    if (ItemManager::isSpecialSkin) {
        for (SpawnEnemyBomb* spawner : engine::FindObjectsOfType<SpawnEnemyBomb>()) spawner->StartAction();
    }
    // The flag is lowered in Hide's callback, or directly when there is no popup, so it is not
    // left raised for want of a dialog.
    if (popup) popup->Hide([] { GAMESTATE::isPauseAds = false; });
    else GAMESTATE::isPauseAds = false;
}
