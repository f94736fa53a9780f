#include "framework/backkey/EventBackButton.h"
#include "competitions/tournament/TournamentEntry.h"

#include <map>
#include <string>

#include "chat/ChatPanelManager.h"
#include "clans/ClanHomeManager.h"
#include "clans/duels/ClanPvPChat.h"
#include "competitions/GameManagerBossWord.h"
#include "competitions/Manager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "framework/backkey/BackKey.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/UIWating.h"
#include "framework/popups/PopupManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/startup/GameContext.h"
#include "liveops/UIRewardAll.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/StoredKeys.h"
#include "pvp/RoomManager.h"
#include "pvp/SurvivalRoomManager.h"
#include "engine/GameObject.h"
#include "services/FBManager.h"
#include "framework/popups/PopupManager.h"

namespace {

using VASKPlugins::BasePopup;
using VASKPlugins::PopupManager;

std::map<int, EventBackButton::Action>& Actions() {
    static std::map<int, EventBackButton::Action> actions;
    return actions;
}

void Click() { EventBackButton::PlayClick(); }
void Load(const std::string& scene) { EventBackButton::LoadNext(scene); }
bool PopupClosed() { return EventBackButton::ClosePopup(); }

}  // namespace

void EventBackButton::SetAction(int type, Action action) { Actions()[type] = std::move(action); }

void EventBackButton::PlayClick() { SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK); }

void EventBackButton::LoadNext(const std::string& scene) { WaitScene::Instance()->LoadScene(scene); }

bool EventBackButton::ClosePopup() {
    PopupManager* m = PopupManager::Instance();
    return m && m->SequenceHidePopup();
}

BasePopup* EventBackButton::TopPopup() {
    PopupManager* m = PopupManager::Instance();
    return m ? m->TopPopup() : nullptr;
}

bool EventBackButton::ChatShown() {
    ChatPanelManager* chat = ChatPanelManager::Instance.get();
    return chat && chat->isShowed;
}

bool EventBackButton::Shows(const engine::Ref<engine::GameObject>& obj) {
    engine::GameObject* g = obj.get();
    return g && g->activeInHierarchy();
}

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

    // The meanings that need a subsystem's screens are that subsystem's actions.
    auto action = Actions().find(type);
    if (action != Actions().end()) {
        if (action->second) action->second(*this);
        return;
    }
    switch (static_cast<BackKey>(type)) {
        case BackKey::PvPHomeOrHome:
            if (engine::Prefs::GetString(stored_keys::NAME_USER).empty() && !FBManager::Instance()->isLogin) return;
            if (ChatPanelManager::BackOverChat()) return;
            if (PopupClosed()) return;
            if (ItemManager::isPvpFullSkill) {
                ItemManager::isPvpFullSkill = false;
                ItemManager::EnableSkinSuperLeague();
            }
            Load(scene_names::kHome);
            break;
        case BackKey::TournamentRoom:
            if (PopupClosed()) return;
            ItemManager::activeTourCP = static_cast<CPRange>(RoomManager::CalcCPRange());
            Load(scene_names::kTournament);
            break;
        case BackKey::TournamentLeague:
            if (PopupClosed()) return;
            Load(static_cast<int>(ItemManager::activeTourCP) == RoomManager::CalcCPRange()
                     ? tournament_entry::enteredFrom
                     : scene_names::kTournamentLeague);
            break;
        case BackKey::CompetitionBack:
            if (Manager* m = Manager::Existing()) m->Back();
            break;
        case BackKey::WorldBossHome: {
            GameManagerBossWord* boss = GameManagerBossWord::instance.get();
            if (boss && Shows(boss->listReward)) {
                boss->listReward->SetActive(false);
                return;
            }
            if (PopupClosed()) return;
            engine::SceneManager::LoadScene(scene_names::kHome);
            break;
        }
        case BackKey::ClanHome: {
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
        case BackKey::PvPModeRoom:
            Click();
            if (PopupClosed()) return;
            ItemManager::pvpMode = PvPMode::None;
            Load(scene_names::kEndLessChose);
            break;
        case BackKey::ArenaRoom:
            Click();
            if (PopupClosed()) return;
            Load(scene_names::kArenaHome);
            break;
        case BackKey::ClanScreen:
            Click();
            if (PopupClosed()) {
                engine::Log::Info("Popups on the stack: " + std::to_string(PopupManager::Instance()->StackCount()));
            } else {
                Load(scene_names::kClanHome);
            }
            break;
        case BackKey::ClanChat:
            Click();
            if (BasePopup* top = TopPopup()) {
                top->Hide();
            } else {
                ClanPvPChat::Instance()->ActionBack();
            }
            break;
        case BackKey::ClanLobby:
            Click();
            if (BasePopup* top = TopPopup()) {
                top->Hide();
            } else {
                Load(scene_names::kClanHome);
            }
            break;
        case BackKey::SurvivalRoom:
            Click();
            if (SurvivalRoomManager* room = SurvivalRoomManager::Existing()) room->OnClickLeaveRoom();
            break;
        default:
            break;
    }
}
