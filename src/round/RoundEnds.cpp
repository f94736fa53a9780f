// The ends of the long rounds: the endless snapshot and its resume, the tournament run cut off
// when its play period ends (its result sent, a message back to the tournament), and the PvP
// winner's payout.
#include <cstdio>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/SoundManager.h"
#include "hangar/TournamentHandler.h"
#include "player/Player.h"
#include "player/PowerController.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/StoredKeys.h"
#include "pvp/PvPTypes.h"
#include "pvp/TimeController.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundCamera.h"
#include "round/RoundScreens.h"
#include "round/hud/UIPause.h"
#include "round/lives/RevivePurchase.h"
#include "services/FBRemoteConfigManager.h"

namespace {
namespace K = stored_keys;

bool Showing(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }

int CurrentWave() {
    LevelManager* lm = LevelManager::Instance();
    return lm ? lm->GetWave() : 0;
}
}  // namespace

void GameManager::SaveEndless() {
    Player* ship = Player::Instance.get();
    if (!ship || GetGameMode() != GamePlayMode::Endless) return;
    if (ItemManager::isInvi) ItemManager::isInvi = false;
    EndlessLevelGenerator::SaveHighestWave(CurrentWave() - 1);
    if (EndlessLevelGenerator* gen = EndlessLevelGenerator::Instance()) gen->SaveEndless();
    LevelManager* lm = LevelManager::Instance();
    engine::Prefs::SetInt(K::SAVE_NUM_OF_WAVE, lm ? lm->GetNumOfWave() : 0);
    engine::Prefs::SetInt(K::SAVE_POWER, ship->GetPower());
    SaveLife();
    engine::Prefs::SetInt(K::SAVE_TYPE_SHIP, ship->GetTypeShip());
    engine::Prefs::SetInt(K::SAVE_GAME_NEW, 1);
    engine::Prefs::SetInt(K::ACTIVE_ITEM_BOOM, ItemManager::activeBoom ? 1 : 0);
    engine::Prefs::SetInt(K::ACTIVE_ITEM_INVI, ItemManager::activeInvi ? 1 : 0);
    engine::Prefs::SetInt(K::ACTIVE_LIFE, ItemManager::life ? 1 : 0);
}

void GameManager::UpdateSaveEndlessState() {
    engine::Log::Error("UpdateSaveEndlessState");
    if (isTournament || engine::Prefs::GetInt(K::SAVE_GAME_NEW, 0) == 0) return;
    endlessLife = engine::Prefs::GetInt(K::SAVE_LIFE, 0);
    if (GroupLife* icons = groupLife.get()) icons->UpdateLife(endlessLife);
    if (startShip == 0) {
        if (Player* ship = Player::Instance.get()) {
            ship->SetShip(engine::Prefs::GetInt(K::SAVE_TYPE_SHIP, 0), engine::Prefs::GetInt(K::SAVE_POWER, 0));
        }
    }
    if (PowerController* power = PowerController::Existing()) power->UpdateText();
    if (engine::Prefs::GetInt(K::ACTIVE_ITEM_BOOM, 0) == 1) ItemManager::activeBoom = true;
    if (engine::Prefs::GetInt(K::ACTIVE_ITEM_INVI, 0) == 1) ItemManager::activeInvi = true;
    if (engine::Prefs::GetInt(K::ACTIVE_LIFE, 0) == 1) ItemManager::life = true;
}

std::string GameManager::TournamentTimeText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void GameManager::SendEndGameTournament() {
    if (tournamentResultSent) return;
    tournamentResultSent = true;
    const int wave = CurrentWave();
    const std::string time = TournamentTimeText(timeController ? timeController->timebonus : 0);
    TournamentHandler::SendUserMatchInfo(wave, time, [] { TournamentHandler::checkUpdate = true; });
    for (const char* key : {K::HIGH_WAVE_TOURNAMENT, K::HIGH_WAVE_CURRENT_TOURNAMENT}) {
        if (engine::Prefs::GetInt(key, 0) < wave) engine::Prefs::SetInt(key, wave);
    }
}

void GameManager::OnTournamentEvent(EventFireState tstate) {
    if (UIPause* pause = UIPause::Current(); pause && pause->IsShowed()) {
        engine::Time::SetTimeScale(1.0f);
        ItemManager::isPause = false;
        engine::AudioListener::SetVolume(SoundManager::MAX_VOLUME);
        engine::Ref<GameManager> self(this);
        pause->Hide([self, tstate] {
            if (self) self->OnTournamentEvent(tstate);
        });
        return;
    }
    if (tstate != EventFireState::StartReward) return;
    const std::string text = Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::txt_tournament_end);
    SendEndGameTournament();
    bool openMessage = false;
    Player* ship = Player::Instance.get();
    if (ship && !ship->IsDeath()) {
        if (endEvent) return;
        endEvent = true;
        if (player) player->SetActive(false);
        showEndTournament = true;
        openMessage = true;
    } else if (uiGameplayController && Showing(uiGameplayController->dialogSaveMe)) {
        RevivePurchase::HideSaveMe();
        showEndTournament = true;
        openMessage = true;
    } else if (uiGameplayController && Showing(uiGameplayController->dialogEndless)) {
        uiGameplayController->dialogEndless->SetActive(false);
        showEndTournament = true;
        openMessage = true;
    }
    endEvent = true;
    if (!openMessage) return;
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(text, nullptr, [] { WaitScene::Instance()->LoadScene(scene_names::kTournament); }, "");
    }
}

int GameManager::CalculateWinAmount(const PvPGameConfig& config, bool pvpTeam) {
    int pot = pvpTeam ? config.bet : config.bet * (config.maxPlayer - 1);
    if (!pvpTeam && config.maxPlayer == 2 && ItemManager::GetPVPMatchX2() > 0) pot += config.bet;
    const int fee = FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::pvp_play_fee);
    const int cut = config.betType == BetType::Crystal ? pot * fee / 100 : pot * fee / 10000 * 100;
    return pot + config.bet - cut;
}
