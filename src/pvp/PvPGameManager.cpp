#include "pvp/PvPGameManager.h"

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/CurrencyReasons.h"
#include "profile/GoldInapp.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/StoredKeys.h"
#include "pvp/PVPDifficultController.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPLevelGenerator.h"
#include "pvp/TimeController.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"

namespace {
constexpr float kFarBehindAfterSeconds = 30.0f;
}

void PvPGameManager::OnEnable() {
    GameManager::OnEnable();
    // A match is only ever played once the flow exists; a round without one registers nothing.
    if (auto* flow = PvPGameFlowHandler::Existing()) flow->SetGameCallback(this);
}

void PvPGameManager::OnDisable() {
    if (auto* flow = PvPGameFlowHandler::Existing(); flow && flow->PVPController()->gameCallback == this) flow->SetGameCallback(nullptr);
    GameManager::OnDisable();
}

bool PvPGameManager::IsFirstHigherSecondResult(const PvPPlayerData& first, const PvPPlayerData& second) {
    if (first.wave != second.wave) return first.wave > second.wave;
    if (first.waveTime != second.waveTime) return first.waveTime > second.waveTime;
    return first.matchTime < second.matchTime;
}

bool PvPGameManager::IsLoseSoFarCompareWithLeader(const PvPPlayerData& behindPlayer, const PvPPlayerData& leader) {
    const int behind = leader.wave - behindPlayer.wave;
    if (pvpTeam) return behind >= PvPConst::ABOVE_WAVE_TO_WIN;
    return behind >= PvPConst::ABOVE_WAVE_TO_WIN && behindPlayer.matchTime > kFarBehindAfterSeconds && leader.matchTime > kFarBehindAfterSeconds;
}

void PvPGameManager::OnCountDownTickEvent(const std::string& text) {
    if (text.empty()) {
        countDownText.clear();
        isCountdownTick = false;
        return;
    }
    if (isCountdownEndingTick) return;
    countDownText = text;
    isCountdownTick = true;
}

void PvPGameManager::OnCountDownEndMatchTickEvent(const std::string& text) {
    if (timeController) timeController->UpdatePvPRemainTime(text);
}

void PvPGameManager::OnCountDownEndingMatchTickEvent(const std::string& text) {
    if (isCountdownTick) return;
    isCountdownEndingTick = true;
    countDownText = text;
}

void PvPGameManager::OnSubOrAddBetEvent(int betAmount, BetType betType) {
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    const bool clan = config && config->pvpType == PVPType::PvP1vs1Clan;
    if (!clan)
        engine::Log::Info("OnSubOrAddBetEvent: betAmount =" + std::to_string(betAmount) + " BetType = " +
                          (betType == BetType::Crystal ? "Crystal" : "Gold"));
    if (betType == BetType::Crystal) {
        if (betAmount <= 0) {
            GoldInapp::UpdateCrystal(betAmount, clan ? SpendCrystal::PvPClan : SpendCrystal::PvP);
        } else {
            GoldInapp::UpdateCrystal(betAmount, clan ? CollectCrystal::PvPClan : CollectCrystal::PvP);
        }
    } else if (betAmount <= 0) {
        GoldInapp::UpdateGold(betAmount, clan ? SpendGold::PvPClan : SpendGold::PvP);
    } else {
        GoldInapp::UpdateGold(betAmount, clan ? CollectGold::PvPClan : CollectGold::PvP);
    }
}

VaskClientLib::Data::PvPUserHistory PvPGameManager::UserPvPHistory(bool win) {
    PVPBaseController* flow = PvPGameFlowHandler::Instance()->PVPController();
    VaskClientLib::Data::PvPUserHistory record;
    if (const auto& config = flow->Config()) {
        record.bet = config->bet;
        record.betType = config->betType;
        record.pvpType = config->pvpType;
    }
    record.pvpId = std::to_string(flow->privateKey);
    // The id the player plays under in the match.
    const PvPPlayerData* local = flow->LocalPlayer();
    record.id = local && !local->id.empty() ? local->id : engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    record.name = engine::Prefs::GetString(stored_keys::NAME_USER, "NoName");
    record.playTime = static_cast<int32_t>(flow->endPlayTime - flow->startPlayTime);
    record.win = win;
    record.countryCode = engine::Prefs::GetString(stored_keys::COUNTRY_CODE, "empty");
    record.cp = engine::Prefs::GetInt(stored_keys::COMBAT_POWER, 0);
    record.bestSpaceShip = GAMESTATE::Us.h;
    auto add = [&record](const PvPPlayerData& p) {
        record.opIds.push_back(p.id);
        record.opNames.push_back(p.name);
        record.opCountryCode.push_back(p.countryCode);
        record.opCp.push_back(p.cp);
        if (p.unlockedShips && !p.unlockedShips->empty()) record.opBestSpaceShip.push_back(p.unlockedShips->back());
    };
    for (const auto& p : flow->DisconnectedPlayer()) add(p);
    const auto& list = flow->CachedPlayerDatas();
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i]) add(*list[i]);
    return record;
}

void PvPGameManager::CheckResetPVPMode() {
    if (ItemManager::isPvpFullSkill) {
        ItemManager::isPvpFullSkill = false;
        ItemManager::EnableSkinSuperLeague();
    }
    ItemManager::CheckResetPVPRandomShip();
    if (ItemManager::pvpMode == PvPMode::PVPArena) ItemManager::pvpMode = PvPMode::None;
}

void PvPGameManager::LeaveRoomAndGoPvPHome() {
    engine::Log::Info("LeaveRoomAndGoPvPHome " + std::to_string(static_cast<int>(ItemManager::pvpMode)));
    PvPGameFlowHandler::Instance()->LeaveRoom([] {
        const auto& config = PvPGameFlowHandler::Instance()->Config();
        if (config) {
            UIGameplay::LoadPvPHome(*config);
        } else {
            WaitScene::Instance()->LoadScene(ItemManager::pvpMode == PvPMode::PVPArena ? scene_names::kArenaHome : scene_names::kEndLessChose);
        }
    });
}

void PvPGameManager::ShowMessage(const std::string& key, std::function<void()> onClose) {
    const std::string text = Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view(key));
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        // The single button and every other way to close the popup lead on.
        dialog->Show(text, nullptr, std::move(onClose));
    } else if (onClose) {
        onClose();
    }
}

void PvPGameManager::OnGameFlowEvent(PvPGameFlowEvent event) {
    engine::Log::Info("OnGameFlowEvent: " + std::to_string(static_cast<int>(event)));
    using E = PvPGameFlowEvent;
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    switch (event) {
        case E::Disconnected:
        case E::MatchEndedWhileInBackground:
            CheckResetPVPMode();
            waitFinishMsgShown = false;
            ShowMessage("popup_disconnected", [this] { LeaveRoomAndGoPvPHome(); });
            break;
        case E::LoadGamePlayFaildCauseTimeOut:
            CheckResetPVPMode();
            ShowMessage("msg_load_game_timeout", [this] { LeaveRoomAndGoPvPHome(); });
            break;
        case E::StartGame:
            isGameStarted = true;
            if (auto* level = LevelManager::Instance()) level->StartEndless();
            break;
        case E::WaitOptLoadingTimeOut: {
            const bool affordable =
                config && (config->betType == BetType::Gold ? GoldInapp::CheckGold(config->bet) : GoldInapp::CheckCrystal(config->bet));
            const bool offerAnother = affordable && config->pvpType != PVPType::PvP1vs1Clan && config->pvpType != PVPType::PVPArena;
            DialogConfirm* dialog = DialogConfirm::Instance();
            if (offerAnother && dialog) {
                const std::string text =
                    Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view("msg_wait_one_player_timeout_find"));
                dialog->Show(
                    text, [] { PvPGameFlowHandler::Instance()->QuickPlayOther(); },
                    [this] {
                        if (ItemManager::isPvpFullSkill) {
                            ItemManager::isPvpFullSkill = false;
                            ItemManager::EnableSkinSuperLeague();
                        }
                        ItemManager::CheckResetPVPRandomShip();
                        LeaveRoomAndGoPvPHome();
                    });
            } else {
                CheckResetPVPMode();
                ShowMessage("msg_wait_one_player_timeout", [this] { LeaveRoomAndGoPvPHome(); });
            }
            break;
        }
        case E::LoseGame:
        case E::WinGame: {
            const bool win = event == E::WinGame;
            if (!win) engine::Log::Info("LoseGame ---- ");
            PvPLevelGenerator::IncreaseMatchCount();
            const bool twoPlayer = !fourPvP && !pvpTeam;
            if (!pvpTeam) {
                if (win) {
                    PVPDifficultController::Instance()->Win(twoPlayer);
                } else {
                    PVPDifficultController::Instance()->Lose(twoPlayer);
                }
            }
            if (twoPlayer) {
                ItemManager::testReplay = true;
                win ? ShowWinMulti() : ShowLoseMulti();
            } else {
                win ? ShowWin4Multi() : ShowLose4Multi();
            }
            waitFinishMsgShown = false;
            if (auto* history = PeyroRequestBehaviour::Ready()->mPushUserPvPHistory.get()) history->Request(UserPvPHistory(win));
            break;
        }
        case E::ReplayTimeOut:
            CheckResetPVPMode();
            ShowMessage("txt_replay_timeout", nullptr);
            break;
        case E::StartGameFailed: ShowMessage("msg_start_game_failed", [this] { LeaveRoomAndGoPvPHome(); }); break;
        case E::LoadingWaitingRoom: {
            const bool team = config && IsTwoVersusTwo(config->pvpType);
            WaitScene::Instance()->LoadScene(!fourPvP && !pvpTeam ? scene_names::kRoomPVP2 : team ? scene_names::kRoomPvPTeam : scene_names::kRoomPvP);
            break;
        }
        default: break;
    }
}
