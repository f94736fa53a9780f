// The ways out of a finished round: home, level select, next level, upgrade, replay through the
// loadout popup, and the PvP rematch. An interstitial or the end-of-round wheel may come first;
// when neither is available the way out goes on at once, so a missing ad never holds the
// player in a finished round.
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioListener.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/hooks/PvPMatch.h"
#include "round/hooks/RoundPopups.h"
#include "round/results/UIDoubleGold.h"
#include "profile/PvPTypes.h"
#include "engine/GameObject.h"
#include "round/actions/ButtonActions.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "services/FBRemoteConfigManager.h"

namespace {

void Open(const std::string& scene) { WaitScene::Instance()->LoadScene(scene); }

void Click() { SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK); }

void ClearBoosterFlags() {
    ItemManager::activeBoom = ItemManager::activeInvi = false;
    ItemManager::life = ItemManager::powerUp = ItemManager::superPower = false;
}

void BoosterReset() {
    ClearBoosterFlags();
    engine::AudioListener::SetVolume(SoundManager::MAX_VOLUME);
}

void RestorePvPState() {
    ItemManager::EnableSkinSuperLeague();
    ItemManager::CheckResetPVPRandomShip();
}

GameManager* Round() { return GameManager::Instance.get(); }

bool InPvP() {
    const GameManager* gm = Round();
    return gm && (gm->fourPvP || gm->multiPlayer);
}

// The PvP home of the match, else the endless-mode chooser.
void OpenPvPHome() {
    if (const PvPGameConfig* config = pvp_match::config()) UIGameplay::LoadPvPHome(*config);
    else Open("EndLessChose");
}

// After the first clear of level 4 or 8, until the player has rated.
bool AskRating() {
    const int level = GameManager::levelScene;
    return ItemManager::statusFirstGame && (level == 4 || level == 8) && engine::Prefs::GetInt(stored_keys::RATE_GAME, 0) == 0;
}

// The rating question; `then` runs after any answer (or at once when no dialog can be shown),
// so the question never stands in the way.
void RatingThen(std::function<void()> then) {
    if (!round_popups::askRating(then)) then();
}

void HideDialog(const engine::Ref<engine::GameObject>& dialog) {
    if (engine::GameObject* g = dialog.get()) g->SetActive(false);
}

}  // namespace

void UIGameplay::DoublingCheck() {
    if (UIDoubleGold* doubling = uiDoubleGold.get()) doubling->CheckTurnDontWatchVideo();
}

void UIGameplay::OpenLoadout(bool isEndless) {
    if (!round_popups::showLoadout(isEndless)) {
        // No loadout popup to replay through: the level select is the way back in.
        engine::Log::Warning("UIGameplay: no loadout popup; opening the level select");
        Open("ChoseLevel");
    }
}

bool UIGameplay::Gates(const std::function<void()>& adContinuation, const std::function<void()>& spinContinuation,
                       bool withSpin) {
    // The spam check goes first: it may restart its own timer.
    const bool spamOk = ItemManager::CheckSpamInter();
    const bool gateOpen =
        spamOk && FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::is_accept_spam_show_inter) == 1;
    if (gateOpen) {
        const bool shown = EndRoundGates::interstitial && EndRoundGates::interstitial(adContinuation);
        AnalysticManager::Instance()->LogEvent("LoadInter", {{"result", shown ? "1" : "0"}});
        // Without an ad the way goes on, and the wheel is not offered instead.
        return shown;
    }
    if (withSpin) {
        const UIDoubleGold* doubling = uiDoubleGold.get();
        if (doubling && doubling->isShowSpinEndgame && EndRoundGates::spinWheel) {
            return EndRoundGates::spinWheel(spinContinuation);
        }
    }
    return false;
}

void UIGameplay::CheckShowAd(std::function<void()> callback) {
    if (!Gates(callback, callback, true) && callback) callback();
}

void UIGameplay::CheckShowAdClickHome() {
    engine::Ref<UIGameplay> self(this);
    auto next = [self] {
        if (UIGameplay* ui = self.get()) ui->LoadHomeOrEvent();
    };
    if (!Gates(next, next, true)) LoadHomeOrEvent();
}

void UIGameplay::LoadHomeOrEvent() {
    GameManager* gm = Round();
    if (gm && gm->isEvent) {
        Open("Event");
        return;
    }
    if (InPvP()) {
        VASKPlugins::CrossAdsManager::HideFloatAds();
        const bool clanTour = gm->multiClanTour;
        pvp_match::leaveRoom([clanTour] {
            if (const PvPGameConfig* config = pvp_match::config()) LoadPvPHome(*config);
            else Open(clanTour ? "ClanFightHome" : "EndLessChose");
        });
        return;
    }
    Open("Home");
    DoublingCheck();
}

void UIGameplay::LoadPvPHome(const PvPGameConfig& config) {
    if (config.pvpType == PVPType::PVPArena) {
        Open("ArenaHome");
    } else if (config.pvpType == PVPType::PVP1vs1ClanTour) {
        Open("ClanTour");
    } else {
        Open("EndLessChose");
    }
}

void UIGameplay::ClickHome() {
    ItemManager::isReplayPvP = false;
    ItemManager::isPvpFullSkill = false;
    RestorePvPState();
    ItemManager::isPause = false;
    BoosterReset();
    if (InPvP()) {
        VASKPlugins::CrossAdsManager::HideFloatAds();
        const bool oneOnOne = Round()->multiPlayer;
        pvp_match::leaveRoom([oneOnOne] {
            // The cooldown goes first: it restarts its own clock.
            const bool cooldownOver = ItemManager::Instance()->CheckShowPopupInapp();
            if (cooldownOver && oneOnOne && ItemManager::pvpWinConsecutive > 2 && !ItemManager::isShowX2InappPVP &&
                ItemManager::GetPVPMatchX2() < 1) {
                ItemManager::isShowX2InappPVP = true;
                if (round_popups::showPvPSale(OpenPvPHome)) return;
            }
            OpenPvPHome();
        });
        return;
    }
    engine::Ref<UIGameplay> self(this);
    CheckShowAd([self] {
        Open("Home");
        if (UIGameplay* ui = self.get()) ui->DoublingCheck();
    });
}

void UIGameplay::ClickHomeWin() {
    ItemManager::isReplayPvP = false;
    Click();
    ItemManager::isPvpFullSkill = false;
    RestorePvPState();
    VASKPlugins::CrossAdsManager::HideFloatAds();
    if (GameContext::Instance()->isTutorial) {
        Player::PassFirstToutorial();
        // The button says Home: a new player who taps it expects the home screen, where Play
        // leads on to the level map.
        Open("Home");
        return;
    }
    const GameManager* gm = Round();
    if (AskRating() && !(gm && gm->isEvent)) {
        engine::Ref<UIGameplay> self(this);
        RatingThen([self] {
            if (UIGameplay* ui = self.get()) ui->LoadHomeOrEvent();
        });
        return;
    }
    CheckShowAdClickHome();
}

void UIGameplay::ClickHomeLose() {
    Click();
    ItemManager::isPvpFullSkill = false;
    RestorePvPState();
    VASKPlugins::CrossAdsManager::HideFloatAds();
    ItemManager::isPause = false;
    ClearBoosterFlags();
    ItemManager::isReplayPvP = false;
    if (!InPvP()) {
        CheckShowAdClickHome();
        return;
    }
    engine::Ref<UIGameplay> self(this);
    pvp_match::leaveRoom([self] {
        if (UIGameplay* ui = self.get()) ui->LoadHomeOrEvent();
    });
}

void UIGameplay::ClickHomeTournament() {
    auto open = [] { Open("Tournament"); };
    if (!Gates(open, open, false)) open();
}

void UIGameplay::CallBackShowInterNextLevel() {
    Open("ChoseLevel");
    DoublingCheck();
}

void UIGameplay::CallBackShowInterReplayWin() { OpenLoadout(false); }

void UIGameplay::ClickNextLevel() {
    Click();
    if (ItemManager::isSpecialMode) {
        ItemManager::isPause = false;
        BoosterReset();
    }
    const GameManager* gm = Round();
    if (gm && gm->bossCampaign) {
        ItemManager::isBackBoss = true;
        Open("ChoseLevel");
        return;
    }
    GameManager::difficultLevelCampaign = 0;
    if (GameManager::levelScene >= SyncDataUtil::MAX_LEVEL) {
        BoosterReset();
        ItemManager::isPause = false;
        GameManager::difficultLevelCampaign = 0;
        if (endless && bossLevel) engine::Log::Info("UIGameplay: tournament detail not refreshed (no tournament handler)");
        engine::SceneManager::LoadScene(scene_names::kHome);
        return;
    }
    engine::Ref<UIGameplay> self(this);
    if (AskRating()) {
        RatingThen([self] {
            GameManager::levelScene += 1;
            if (UIGameplay* ui = self.get()) ui->CallBackShowInterNextLevel();
        });
        return;
    }
    GameManager::levelScene += 1;
    auto afterAd = [self] {
        if (UIGameplay* ui = self.get()) ui->CallBackShowInterNextLevel();
    };
    auto afterSpin = [] { Open("ChoseLevel"); };
    if (Gates(afterAd, afterSpin, true)) return;
    CallBackShowInterNextLevel();
}

void UIGameplay::ClickReplayWin() {
    Click();
    const GameManager* gm = Round();
    if (gm && gm->bossCampaign) {
        Open("LoadingBoss");
        return;
    }
    if (GameManager::levelScene == 0) {
        Open("Upgrade");
        return;
    }
    engine::Ref<UIGameplay> self(this);
    if (AskRating()) {
        RatingThen([self] {
            UIGameplay* ui = self.get();
            if (!ui) return;
            HideDialog(ui->dialogWin);
            ui->OpenLoadout(false);
        });
        return;
    }
    auto replay = [self] {
        if (UIGameplay* ui = self.get()) ui->OpenLoadout(false);
    };
    if (!Gates(replay, replay, true)) OpenLoadout(false);
}

void UIGameplay::ClickReplayLose() {
    Click();
    ItemManager::activeBoom = ItemManager::activeInvi = false;
    engine::Ref<UIGameplay> self(this);
    auto replay = [self] {
        if (UIGameplay* ui = self.get()) ui->EndReplay();
    };
    if (!Gates(replay, replay, true)) EndReplay();
}

void UIGameplay::EndReplay() {
    DoublingCheck();
    GameManager::relifeInlevel = 0;
    const GameManager* gm = Round();
    if (gm && gm->bossCampaign) {
        Open("LoadingBoss");
    } else if (endless) {
        HideDialog(dialogEndless);
        OpenLoadout(true);
    } else if (ItemManager::isSpecialMode && ItemManager::isSpecialDrone) {
        HideDialog(dialogSpecialDroneResult);
        round_popups::showSpecialDrone(ItemManager::levelDroneSpecial - 1);
    } else if (ItemManager::isSpecialMode) {
        HideDialog(dialogSpecialResult);
        round_popups::showSpecialLevel(ItemManager::levelSpecial);
    } else {
        HideDialog(dialogLose);
        OpenLoadout(false);
    }
}

void UIGameplay::ClickUpgrade() {
    VASKPlugins::CrossAdsManager::HideFloatAds();
    ItemManager::shipRecommend = 0;
    if (ItemManager::clickUpgradeGame == 0) ItemManager::clickUpgradeGame = 1;
    Open("Upgrade");
    DoublingCheck();
}

void UIGameplay::CheckClickClose(int typeClick) {
    switch (typeClick) {
        case 1:
            HideDialog(dialogWin);
            OpenLoadout(false);
            break;
        case 2: EndReplay(); break;
        case 3: Open("ChoseLevel"); break;
        case 4: LoadHomeOrEvent(); break;
        case 5: Open("BossWorldZurez"); break;
        default: break;
    }
}

void UIGameplay::ClickReplay() { CheckGoldOrCrystal(true); }

void UIGameplay::ClickRefind() {
    ItemManager::isReplayPvP = false;
    CheckGoldOrCrystal(false);
}

void UIGameplay::CheckGoldOrCrystal(bool replay) {
    // The match configuration carries no stake in this build, so there is nothing to afford
    // or charge; the match layer decides what follows.
    QuickPlay(replay);
}

void UIGameplay::QuickPlay(bool replay) {
    // No multiplayer service is connected: neither a rematch nor a new opponent can start, so
    // the player goes back to the PvP home instead of waiting in the finished match.
    engine::Log::Warning(replay ? "UIGameplay: no multiplayer service for a rematch"
                                : "UIGameplay: no multiplayer service for a new opponent");
    pvp_match::leaveRoom(OpenPvPHome);
}
