#include "framework/backkey/EventBackButton.h"

#include <string>

#include "chat/ChatPanelManager.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanPvPChat.h"
#include "competitions/GameManagerBossWord.h"
#include "competitions/Manager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/startup/GameContext.h"
#include "hangar/HangarPopups.h"
#include "hangar/HomeController.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/SpinController.h"
#include "liveops/UIRecommnedGun.h"
#include "liveops/UIRewardAll.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/RoomManager.h"
#include "pvp/SurvivalRoomManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/hud/DialogPauseAds.h"
#include "round/hud/UIPause.h"
#include "engine/GameObject.h"
#include "services/CrossAdsManager.h"
#include "services/FBManager.h"
#include "framework/popups/PopupManager.h"

namespace {

using VASKPlugins::BasePopup;
using VASKPlugins::PopupManager;

void Click() { SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK); }

void Load(const std::string& scene) { WaitScene::Instance()->LoadScene(scene); }

// Hides the top popup; true when one was open.
bool PopupClosed() {
    PopupManager* m = PopupManager::Instance();
    return m && m->SequenceHidePopup();
}

BasePopup* TopPopup() {
    PopupManager* m = PopupManager::Instance();
    return m ? m->TopPopup() : nullptr;
}

void HideTop() {
    if (BasePopup* top = TopPopup()) top->Hide();
}

bool ChatShown() {
    ChatPanelManager* chat = ChatPanelManager::Instance.get();
    return chat && chat->isShowed;
}

bool RoundPlaying() { return GameManager::state == GameManager::State::Playing; }

bool Shows(const engine::Ref<engine::GameObject>& obj) {
    engine::GameObject* g = obj.get();
    return g && g->activeInHierarchy();
}

// After a multiplayer room is left: the multiplayer home of the match's flow, else the
// endless-mode chooser.
void LeftRoom() {
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    if (config) {
        UIGameplay::LoadPvPHome(*config);
    } else {
        Load("EndLessChose");
    }
}

void LoadChoseLevelOrHome() { Load(ItemManager::isBackSelectLV ? "ChoseLevel" : "Home"); }

void LeavePvPHome() {
    if (PopupClosed()) return;
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    if (config) {
        UIGameplay::LoadPvPHome(*config);
    } else {
        Load("EndLessChose");
    }
}

}  // namespace

void EventBackButton::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) HandlerClick();
}

bool EventBackButton::CloseObjInList() {
    for (const auto& obj : listObj) {
        engine::GameObject* g = obj.get();
        if (g && g->activeSelf()) {
            g->SetActive(false);
            return true;
        }
    }
    return false;
}

void EventBackButton::HandlerClick() {
    Click();
    GameContext* context = GameContext::Instance();
    if (context->isTutorial || context->isRestrickBackSurvival) return;
    if (ItemManager::isAnimGoldReceive || ItemManager::isUsingFusion) return;
    if (UIRewardAll* reward = UIRewardAll::instance.get()) {
        if (Shows(reward->uiReward)) {
            reward->ClickSkipAnim();
            return;
        }
        if (Shows(reward->uiRewardResult)) {
            reward->ClickClaim();
            return;
        }
    }
    if (ItemManager::isShowDailyGift || ItemManager::isPassCampaign) return;

    switch (type) {
        case 0:
            ActHome();
            break;
        case 2:
            ActUpgrade();
            break;
        case 3:
            ActRound();
            break;
        case 5:
            if (RoomManager::isCanLeaveRoom) PvPGameFlowHandler::Instance()->LeaveRoom(LeftRoom);
            break;
        case 6:
            if (engine::Prefs::GetString("NameUser").empty() && !FBManager::Instance()->isLogin) return;
            if (ChatShown()) {
                ChatPanelManager::Instance->OnHideClick();
                return;
            }
            if (PopupClosed()) return;
            if (ItemManager::isPvpFullSkill) {
                ItemManager::isPvpFullSkill = false;
                ItemManager::EnableSkinSuperLeague();
            }
            Load("Home");
            break;
        case 7:
            if (PopupClosed()) return;
            ItemManager::activeTourCP = static_cast<CPRange>(RoomManager::CalcCPRange());
            Load("Tournament");
            break;
        case 8:
            LeavePvPHome();
            break;
        case 9:
            if (PopupClosed()) return;
            Load(static_cast<int>(ItemManager::activeTourCP) == RoomManager::CalcCPRange() ? "ChoseLevel"
                                                                                            : "TournamentLeague");
            break;
        case 10:
            if (Manager* m = engine::FindObjectOfType<Manager>()) m->Back();
            break;
        case 11:
            ActEvent();
            break;
        case 12: {
            GameManagerBossWord* boss = GameManagerBossWord::instance.get();
            if (boss && Shows(boss->listReward)) {
                boss->listReward->SetActive(false);
                return;
            }
            if (PopupClosed()) return;
            engine::SceneManager::LoadScene("Home");
            break;
        }
        case 13:
            if (RoundPlaying() || PopupClosed()) return;
            ItemManager::totalDameInTurn = 0;
            Load("BossWorldZurez");
            break;
        case 14:
            WaitScene::Instance()->HideLoading();
            LeavePvPHome();
            break;
        case 15:
            if (GameManager::state == GameManager::State::WaitWin) return;
            Click();
            if (UIPause* pause = UIPause::Instance()) pause->PauseActive();
            break;
        case 16: {
            Click();
            BasePopup* top = TopPopup();
            if (dynamic_cast<UIWating*>(top)) return;
            if (!top) {
                ClanHomeManager::Instance()->BackAction();
            } else {
                top->Hide();
            }
            break;
        }
        case 17:
            Click();
            if (PopupClosed()) return;
            ItemManager::pvpMode = PvPMode::None;
            Load("EndLessChose");
            break;
        case 18:
            Click();
            if (PopupClosed()) return;
            Load("ArenaHome");
            break;
        case 19:
            Click();
            if (PopupClosed()) {
                engine::Log::Info("Popups on the stack: " + std::to_string(PopupManager::Instance()->StackCount()));
            } else {
                Load("ClanHome");
            }
            break;
        case 20:
            Click();
            if (BasePopup* top = TopPopup()) {
                top->Hide();
            } else {
                ClanPvPChat::Instance()->ActionBack();
            }
            break;
        case 21:
            Click();
            if (BasePopup* top = TopPopup()) {
                top->Hide();
            } else {
                Load("ClanHome");
            }
            break;
        case 22:
            Click();
            if (SurvivalRoomManager* room = engine::FindObjectOfType<SurvivalRoomManager>()) room->OnClickLeaveRoom();
            break;
        default:
            if (type >= 0 && type <= 22) ActLeaveScreen();  // 1, 4
            break;
    }
}

void EventBackButton::ActHome() {
    if (ChatShown()) {
        ChatPanelManager::Instance->OnHideClick();
        return;
    }
    HomeController* home = engine::FindObjectOfType<HomeController>();
    if (home && home->isSpinning) return;
    if (home && home->isOpenChest) {
        UIChestController* chest = UIChestController::instance.get();
        if (chest && chest->isClose) chest->ClickClose();
        return;
    }
    if (home && home->isStaySpin) {
        if (SpinController* spin = engine::FindObjectOfType<SpinController>()) spin->CloseAbout();
        return;
    }
    if (GAMESTATE::isWaitting) return;
    if (PopupClosed()) return;
    const std::string text =
        Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::popup_quit_game);
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(
            text,
            [] {
                engine::Log::Info("Quit");
                engine::Application::Quit();
            },
            nullptr, "");
    }
}

void EventBackButton::ActLeaveScreen() {
    if (!ItemManager::sceneAfterBack.empty()) {
        const std::string scene = ItemManager::sceneAfterBack;
        Load(scene);
        ItemManager::sceneAfterBack.clear();
        return;
    }
    if (ItemManager::shipRecommend != 0 && UIChooseLevel::instance) {
        if (UIRecommnedGun* gun = engine::FindObjectOfType<UIRecommnedGun>()) gun->ClickClose();
        return;
    }
    if (PopupClosed()) return;
    LoadChoseLevelOrHome();
}

void EventBackButton::ActUpgrade() {
    if (ItemManager::isUsingFusion || PopupClosed()) return;
    ItemManager::skinTryNow = 0;
    ItemManager::shipTryNow = 0;
    ItemManager::miniShipTryNow = 0;
    engine::Log::Info("Back");
    if (IconPickUpgrade* pick = engine::FindObjectOfType<IconPickUpgrade>()) {
        // Panels in the order they are checked, with their ship numbers.
        const std::pair<engine::Ref<engine::GameObject> IconPickUpgrade::*, int> panels[] = {
            {&IconPickUpgrade::skin1, 1}, {&IconPickUpgrade::skin2, 2},  {&IconPickUpgrade::skin3, 3},
            {&IconPickUpgrade::skin5, 5}, {&IconPickUpgrade::skin4, 4},  {&IconPickUpgrade::skin6, 6},
            {&IconPickUpgrade::skin7, 7}, {&IconPickUpgrade::skin8, 8},  {&IconPickUpgrade::skin9, 9},
            {&IconPickUpgrade::skin10, 10},
        };
        for (const auto& [member, ship] : panels) {
            engine::GameObject* panel = (pick->*member).get();
            if (!panel || !panel->activeInHierarchy()) continue;
            if (UIUpgradeShip* up = pick->uiUpgrade.get()) up->HideUiMainSkin();
            panel->SetActive(false);
            pick->CheckNameShip(ship);
            return;
        }
    }
    LoadChoseLevelOrHome();
    ItemManager::isInUpgrade = false;
}

void EventBackButton::HideRoundPopup() {
    BasePopup* top = TopPopup();
    if (auto* ads = dynamic_cast<DialogPauseAds*>(top)) {
        ads->ClickResume();
    } else if (top) {
        top->Hide();
    }
}

void EventBackButton::ActRound() {
    if (GameContext::Instance()->isTutorial) return;
    BasePopup* top = TopPopup();
    if (top && !dynamic_cast<UIPause*>(top)) {
        HideRoundPopup();
        return;
    }
    GameManager* game = GameManager::Instance.get();
    UIGameplay* hud = UIGameplay::instance.get();
    if (game && !ItemManager::isDialogInappShow && !RoundPlaying()) {
        if (ItemManager::isSpecialDrone) {
            if (ItemManager::isShowUIDronePopup) {
                if (UIPopupSpecialDrone* p = UIPopupSpecialDrone::Current()) p->HidePopup();
            } else if (UIEndDroneSpecial* end = UIEndDroneSpecial::instace.get()) {
                end->ClickHome();
            }
            return;
        }
        if (ItemManager::isSpecialMode) {
            if (ItemManager::isShowUIShipPopup) {
                if (UILevelSpecial* p = UILevelSpecial::Current()) p->ClickClose();
            } else if (UIEndSpecialMode* end = UIEndSpecialMode::instance.get()) {
                end->ClickHome();
            }
            return;
        }
        if (game->GetGameMode() != GamePlayMode::PVP) {
            if (!game->isCampaign && !game->bossCampaign && !game->endless) return;
            if (ItemManager::isShowBoosterPopup) {
                if (UICustomItem* p = UICustomItem::Current()) p->ClickClose();
                return;
            }
            if (!hud || !hud->dialogSaveMe || Shows(hud->dialogSaveMe)) return;
        }
        if (hud) hud->ClickHome();
        return;
    }
    const bool saveMeShows = hud && Shows(hud->dialogSaveMe);
    if (saveMeShows) {
        if (UISaveMe* saveMe = UISaveMe::instance.get()) saveMe->ClickSkip();
        return;
    }
    if (!RoundPlaying()) {
        if (endGameSuccess) {
            VASKPlugins::CrossAdsManager::HideFloatAds();
            if (game && game->isWinEndless) {
                engine::Prefs::SetInt("SaveGameNew", 0);
                DailyQuestManager::isGoEndless = true;
                Load("ChoseLevel");
            } else if (!PopupClosed()) {
                if (game && (game->multiPlayer || game->fourPvP)) {
                    PvPGameFlowHandler::Instance()->LeaveRoom(LeftRoom);
                } else {
                    Load("Home");
                }
            }
        } else if (saveMeShows) {
            HideTop();
            if (UISaveMe* saveMe = UISaveMe::instance.get()) saveMe->ResumeCountDown();
        }
        return;
    }
    if (game) game->SaveEndless();
}

void EventBackButton::ActEvent() {
    BasePopup* top = TopPopup();
    if (top && !dynamic_cast<UIPause*>(top)) {
        HideRoundPopup();
        return;
    }
    if (RoundPlaying() || PopupClosed() || !endGameSuccess) return;
    VASKPlugins::CrossAdsManager::HideFloatAds();
    Load("Event");
}
