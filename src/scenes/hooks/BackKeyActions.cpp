/*
 * Decides what the back key does on each registered screen and what may take the press before a
 * screen sees it. HandDownBackKey fills the two questions EventBackButton asks, and
 * RegisterBackKeyActions ties a BackKey value to each action. Most actions offer the press to an
 * open popup first and leave the screen only when there is none, so one press does one step. The
 * actions also read and reset static state in ItemManager that outlives the scene being left.
 */
#include "scenes/hooks/Hooks.h"

#include <string>

#include "chat/ChatPanelManager.h"
#include "clans/ClanHomeManager.h"
#include "clans/duels/ClanPvPChat.h"
#include "competitions/GameManagerBossWord.h"
#include "competitions/Manager.h"
#include "competitions/tournament/TournamentEntry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/backkey/BackKey.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/dialogs/UIWating.h"
#include "framework/popups/PopupManager.h"
#include "liveops/UIRewardAll.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/RoomManager.h"
#include "pvp/SurvivalRoomManager.h"
#include "services/FBManager.h"

namespace scenes {

namespace {

using VASKPlugins::BasePopup;
using VASKPlugins::PopupManager;

void Click() { EventBackButton::PlayClick(); }
void Load(const std::string& scene) { EventBackButton::LoadNext(scene); }
// More than a question: a true answer means a popup used up the press, so callers return at once.
bool PopupClosed() { return EventBackButton::ClosePopup(); }
bool Shows(const engine::Ref<engine::GameObject>& obj) { return EventBackButton::Shows(obj); }

// A reward being counted or shown, a fusion or the daily gift take the press before the screen.
bool TakenBeforeScreen(EventBackButton&) {
    // The press is swallowed while gold is being received or a fusion runs: true is returned with
    // nothing done.
    if (ItemManager::isAnimGoldReceive || ItemManager::isUsingFusion) return true;
    if (UIRewardAll* reward = UIRewardAll::instance.get()) {
        // The running reward is tested before its result, so one press skips the animation and a
        // later one, with the result showing, claims it.
        if (Shows(reward->uiReward)) {
            reward->ClickSkipAnim();
            return true;
        }
        if (Shows(reward->uiRewardResult)) {
            reward->ClickClaim();
            return true;
        }
    }
    // These two states also swallow the press, without closing anything.
    return ItemManager::isShowDailyGift || ItemManager::isPassCampaign;
}

// A chat panel that does not exist counts as not shown.
bool ChatShown() {
    ChatPanelManager* chat = ChatPanelManager::Instance.get();
    return chat && chat->isShowed;
}

// The PvP rooms' and tournaments' back.
void RegisterRoomBackActions(Registrar& registrar) {
    registrar.BackAction(BackKey::PvPHomeOrHome, [](EventBackButton&) {
        // With no stored name and no sign-in the press is ignored and the player stays here. The
        // sign-in is looked up only when the name is empty.
        if (engine::Prefs::GetString(stored_keys::NAME_USER).empty() && !FBManager::Instance()->isLogin) return;
        // Chat gets the press before the popups do; true means it used it.
        if (ChatPanelManager::BackOverChat()) return;
        if (PopupClosed()) return;
        // Reached only when the screen is really being left, so a press spent on chat or a popup
        // keeps the full-skill mode on.
        if (ItemManager::isPvpFullSkill) {
            ItemManager::isPvpFullSkill = false;
            ItemManager::EnableSkinSuperLeague();
        }
        Load(scene_names::kHome);
    });
    registrar.BackAction(BackKey::TournamentRoom, [](EventBackButton&) {
        if (PopupClosed()) return;
        // Stored before the load, so the tournament scene starts with the bracket that matches the
        // player's present power.
        ItemManager::activeTourCP = static_cast<CPRange>(RoomManager::CalcCPRange());
        Load(scene_names::kTournament);
    });
    registrar.BackAction(BackKey::TournamentLeague, [](EventBackButton&) {
        if (PopupClosed()) return;
        // When the active bracket is the player's own, back returns to where the tournament was
        // entered; otherwise it returns to the league screen. With a calculated bracket of 2, an
        // active 2 gives enteredFrom and an active 3 gives kTournamentLeague.
        Load(static_cast<int>(ItemManager::activeTourCP) == RoomManager::CalcCPRange() ? tournament_entry::enteredFrom
                                                                                         : scene_names::kTournamentLeague);
    });
    registrar.BackAction(BackKey::PvPModeRoom, [](EventBackButton&) {
        Click();
        if (PopupClosed()) return;
        // The mode is cleared only once no popup took the press, since closing a popup keeps the
        // player in this room.
        ItemManager::pvpMode = PvPMode::None;
        Load(scene_names::kEndLessChose);
    });
    registrar.BackAction(BackKey::ArenaRoom, [](EventBackButton&) {
        Click();
        if (PopupClosed()) return;
        Load(scene_names::kArenaHome);
    });
    registrar.BackAction(BackKey::SurvivalRoom, [](EventBackButton&) {
        Click();
        // No scene is loaded here: leaving is left to the room manager, and without one the press
        // only makes the click sound.
        if (SurvivalRoomManager* room = SurvivalRoomManager::Existing()) room->OnClickLeaveRoom();
    });
}

// The competitions' back.
void RegisterCompetitionBackActions(Registrar& registrar) {
    registrar.BackAction(BackKey::CompetitionBack, [](EventBackButton&) {
        if (Manager* m = Manager::Existing()) m->Back();
    });
    registrar.BackAction(BackKey::WorldBossHome, [](EventBackButton&) {
        GameManagerBossWord* boss = GameManagerBossWord::instance.get();
        // The reward list is hidden with SetActive and not through the popup calls, so it needs
        // its own test. It goes first: one press hides it, the next reaches the popups or Home.
        if (boss && Shows(boss->listReward)) {
            boss->listReward->SetActive(false);
            return;
        }
        if (PopupClosed()) return;
        engine::SceneManager::LoadScene(scene_names::kHome);
    });
}

// The clan screens' back.
void RegisterClanBackActions(Registrar& registrar) {
    registrar.BackAction(BackKey::ClanHome, [](EventBackButton&) {
        Click();
        BasePopup* top = EventBackButton::TopPopup();
        // A waiting dialog on top swallows the press, so back cannot dismiss it. With no popup the
        // cast of a null pointer gives null, and the press goes on to the clan home.
        if (dynamic_cast<UIWating*>(top)) return;
        if (!top) {
            ClanHomeManager::Instance()->BackAction();
        } else {
            top->Hide();
        }
    });
    registrar.BackAction(BackKey::ClanScreen, [](EventBackButton&) {
        Click();
        if (PopupClosed()) {
            engine::Log::Info("Popups on the stack: " + std::to_string(PopupManager::Instance()->StackCount()));
        } else {
            Load(scene_names::kClanHome);
        }
    });
    registrar.BackAction(BackKey::ClanChat, [](EventBackButton&) {
        Click();
        // The top popup is hidden directly; the chat's own back step runs only when the stack has
        // none.
        if (BasePopup* top = EventBackButton::TopPopup()) {
            top->Hide();
        } else {
            ClanPvPChat::Instance()->ActionBack();
        }
    });
    registrar.BackAction(BackKey::ClanLobby, [](EventBackButton&) {
        Click();
        if (BasePopup* top = EventBackButton::TopPopup()) {
            top->Hide();
        } else {
            Load(scene_names::kClanHome);
        }
    });
}

}  // namespace

void HandDownBackKey() {
    EventBackButton::takenBeforeScreen.Set(TakenBeforeScreen);
    EventBackButton::chatShown.Set(ChatShown);
}

// No BackKey value appears in more than one group, so the order of these calls does not matter.
void RegisterBackKeyActions(Registrar& registrar) {
    RegisterRoomBackActions(registrar);
    RegisterCompetitionBackActions(registrar);
    RegisterClanBackActions(registrar);
}

}  // namespace scenes
