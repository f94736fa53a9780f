/*
 * Decides what the back key does in a round, in an event or world-boss round, and around
 * multiplayer rooms. RegisterRoundBackKeys binds one handler to each BackKey value used here. The
 * handlers mostly work from the top layer down: an open popup takes the key press first, and only
 * without one does the key leave the screen. What is left depends on the static round state, the
 * ItemManager flags and the mode flags of GameManager.
 */
#include "round/RoundBackKey.h"

#include <string>

#include "engine/Prefs.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/popups/BasePopup.h"
#include "framework/GameContext.h"
#include "profile/ItemManager.h"
#include "framework/WaitScene.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/hooks/PvPMatch.h"
#include "round/hooks/RoundPopups.h"
#include "round/hooks/RoundProgress.h"
#include "round/hud/DialogPauseAds.h"
#include "round/hud/UIPause.h"
#include "services/CrossAdsManager.h"

namespace game_round {

namespace {

using VASKPlugins::BasePopup;

void Load(const std::string& scene) { EventBackButton::LoadNext(scene); }
bool PopupClosed() { return EventBackButton::ClosePopup(); }
BasePopup* TopPopup() { return EventBackButton::TopPopup(); }
bool Shows(const engine::Ref<engine::GameObject>& obj) { return EventBackButton::Shows(obj); }
void HideTop() {
    if (BasePopup* top = TopPopup()) top->Hide();
}

// The state is static, so this can be asked even when no GameManager instance exists.
bool RoundPlaying() { return GameManager::state == GameManager::State::Playing; }

// After a multiplayer room is left: the multiplayer home of the match's flow, else the
// endless-mode chooser.
void LeftRoom() {
    // The match config is read when this runs, not when leaving was requested; without one there
    // is no multiplayer home to pick.
    if (const PvPGameConfig* config = pvp_match::config()) {
        UIGameplay::LoadPvPHome(*config);
    } else {
        Load(scene_names::kEndLessChose);
    }
}

// A key press that closes a popup is used up by it; leaving takes another press.
void LeavePvPHome() {
    if (PopupClosed()) return;
    LeftRoom();
}

// Resumes the pause-for-advert dialog on top, else hides the top popup.
void HideRoundPopup() {
    BasePopup* top = TopPopup();
    // The advert pause has to go through its own resume action instead of a plain Hide. The cast
    // of a null top is null, so having no popup is harmless here.
    if (auto* ads = dynamic_cast<DialogPauseAds*>(top)) {
        ads->ClickResume();
    } else if (top) {
        top->Hide();
    }
}

// The order of the checks decides which layer gets the key: tutorial, popup, special drone,
// special mode, ordinary round, save-me dialog, finished round, and last the running round. Each
// layer that takes the press returns, so one press never acts on two of them.
void RoundBack(EventBackButton& back) {
    if (GameContext::Instance()->isTutorial) return;
    BasePopup* top = TopPopup();
    // The pause screen is not treated as a popup here, so with it on top the key goes on to the
    // round logic below.
    if (top && !dynamic_cast<UIPause*>(top)) {
        HideRoundPopup();
        return;
    }
    GameManager* game = GameManager::Instance.get();
    UIGameplay* hud = UIGameplay::instance.get();
    // Every path inside this block returns. The code after it therefore runs only when the round
    // is playing, an in-app dialog is flagged, or there is no GameManager.
    if (game && !ItemManager::isDialogInappShow && !RoundPlaying()) {
        // Returns even when there is neither a popup nor an end screen, so a special drone round
        // never falls through to the ordinary home action.
        if (ItemManager::isSpecialDrone) {
            if (ItemManager::isShowUIDronePopup) {
                round_popups::hideSpecialDrone();
            } else if (UIEndDroneSpecial* end = UIEndDroneSpecial::instace.get()) {
                end->ClickHome();
            }
            return;
        }
        if (ItemManager::isSpecialMode) {
            if (ItemManager::isShowUIShipPopup) {
                round_popups::closeSpecialLevel();
            } else if (UIEndSpecialMode* end = UIEndSpecialMode::instance.get()) {
                end->ClickHome();
            }
            return;
        }
        // PvP goes straight to ClickHome. Other modes must be campaign, boss campaign or endless,
        // close an open loadout first, and ignore the key while the save-me dialog is missing or
        // showing.
        if (game->GetGameMode() != GamePlayMode::PVP) {
            if (!game->isCampaign && !game->bossCampaign && !game->endless) return;
            if (ItemManager::isShowBoosterPopup) {
                round_popups::closeLoadout();
                return;
            }
            if (!hud || !hud->dialogSaveMe || Shows(hud->dialogSaveMe)) return;
        }
        if (hud) hud->ClickHome();
        return;
    }
    // Reached with the dialog showing, the key counts as declining the offer.
    const bool saveMeShows = hud && Shows(hud->dialogSaveMe);
    if (saveMeShows) {
        if (UISaveMe* saveMe = UISaveMe::instance.get()) saveMe->ClickSkip();
        return;
    }
    if (!RoundPlaying()) {
        if (back.endGameSuccess) {
            VASKPlugins::CrossAdsManager::HideFloatAds();
            if (game && game->isWinEndless) {
                // The saved-game flag is cleared before the next endless choice is prepared and
                // the level chooser loads.
                engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 0);
                round_progress::chooseEndlessNext();
                Load(scene_names::kChoseLevel);
            } else if (!PopupClosed()) {
                if (game && (game->multiPlayer || game->fourPvP)) {
                    // LeftRoom is passed as a callback, so the destination is left to the leaving
                    // step instead of being loaded here.
                    pvp_match::leaveRoom(LeftRoom);
                } else {
                    Load(scene_names::kHome);
                }
            }
        } else if (saveMeShows) {
            HideTop();
            if (UISaveMe* saveMe = UISaveMe::instance.get()) saveMe->ResumeCountDown();
        }
        return;
    }
    // While playing, the key leaves nothing; it only asks for a save, with no mode check at this
    // point.
    if (game) game->SaveEndless();
}

void EventRoundBack(EventBackButton& back) {
    BasePopup* top = TopPopup();
    if (top && !dynamic_cast<UIPause*>(top)) {
        HideRoundPopup();
        return;
    }
    // The playing test comes first so that no popup is closed in the middle of play. Without a
    // popup, the event scene loads only once endGameSuccess is set.
    if (RoundPlaying() || PopupClosed() || !back.endGameSuccess) return;
    VASKPlugins::CrossAdsManager::HideFloatAds();
    Load(scene_names::kEvent);
}

}  // namespace

void RegisterRoundBackKeys(Registrar& registrar) {
    registrar.BackAction(BackKey::Round, RoundBack);
    registrar.BackAction(BackKey::EventRound, EventRoundBack);
    registrar.BackAction(BackKey::PauseRound, [](EventBackButton&) {
        // Tested before the click sound, so during WaitWin the key is silent and cannot open the
        // pause screen.
        if (GameManager::state == GameManager::State::WaitWin) return;
        EventBackButton::PlayClick();
        if (UIPause* pause = UIPause::Instance()) pause->PauseActive();
    });
    registrar.BackAction(BackKey::WorldBossRound, [](EventBackButton&) {
        if (RoundPlaying() || PopupClosed()) return;
        // The turn's damage total is cleared only on the way out; a press that just closes a popup
        // keeps it.
        ItemManager::totalDameInTurn = 0;
        Load(scene_names::kBossWorldZurez);
    });
    // Leaving a multiplayer room or its home goes through the round's multiplayer navigation.
    // A popup over the room closes first; the room itself is left as its leave button leaves it.
    registrar.BackAction(BackKey::LeaveRoom, [](EventBackButton&) {
        // With no popup open, the room is left only if canLeaveRoom agrees; otherwise the press
        // does nothing.
        if (BasePopup* top = TopPopup()) {
            top->Hide();
        } else if (pvp_match::canLeaveRoom()) {
            pvp_match::clickLeave();
        }
    });
    registrar.BackAction(BackKey::PvPHome, [](EventBackButton&) { LeavePvPHome(); });
    registrar.BackAction(BackKey::PvPHomeFromLoading, [](EventBackButton&) {
        // The loading overlay is taken down first, even if the press then only closes a popup.
        WaitScene::Instance()->HideLoading();
        LeavePvPHome();
    });
}

}  // namespace game_round
