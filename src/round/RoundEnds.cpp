// The ends of the long rounds: the endless snapshot and its resume, the tournament run cut off
// when its play period ends (its result sent, a message back to the tournament), and the PvP
// match results (the winner's payout, the league points and the win-rate counters).
#include <algorithm>
#include <cstdio>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/sound/SoundManager.h"
#include "player/Player.h"
#include "player/PowerController.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "profile/PvPTypes.h"
#include "round/TimeController.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundCamera.h"
#include "round/RoundScreens.h"
#include "round/hooks/PvPMatch.h"
#include "round/hooks/RoundProgress.h"
#include "round/hooks/TournamentRun.h"
#include "round/hud/UIPause.h"
#include "round/lives/RevivePurchase.h"
#include "services/AnalysticManager.h"
#include "services/FBRemoteConfigManager.h"

namespace {
namespace K = stored_keys;

bool Showing(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }

// The wave reads as 0 while there is no level manager.
int CurrentWave() {
    LevelManager* lm = LevelManager::Instance();
    return lm ? lm->GetWave() : 0;
}

const PvPGameConfig* MatchConfig() { return pvp_match::existingConfig(); }

void AddCounter(const char* key) { engine::Prefs::SetInt(key, engine::Prefs::GetInt(key, 0) + 1); }

void Open(const engine::Ref<engine::GameObject>& o) {
    if (engine::GameObject* g = o.get()) g->SetActive(true);
}

// What the round shows and hides once a match result is up.
void ShowResultScreen(engine::GameObject* panel, bool win) {
    // Both the display and the panel may be missing. A missing panel is only logged, so the payout
    // and the points that the callers settle afterwards do not depend on it.
    UIGameplay* hud = RevivePurchase::Hud();
    if (hud) Open(win ? hud->fxWin : hud->fxLose);
    if (panel) panel->SetActive(true);
    else engine::Log::Warning("GameManager: the match result has no panel to open");
    if (hud) hud->HideUiObj();
}
}  // namespace

// Writes the snapshot that UpdateSaveEndlessState reads back. It needs a living Player instance
// and the endless mode, and otherwise leaves the earlier snapshot as it is.
void GameManager::SaveEndless() {
    Player* ship = Player::Instance.get();
    if (!ship || GetGameMode() != GamePlayMode::Endless) return;
    if (ItemManager::isInvi) ItemManager::isInvi = false;
    // The current wave does not count towards the record: during wave 8 the value handed over is
    // 7.
    EndlessLevelGenerator::SaveHighestWave(CurrentWave() - 1);
    if (EndlessLevelGenerator* gen = EndlessLevelGenerator::Instance()) gen->SaveEndless();
    LevelManager* lm = LevelManager::Instance();
    engine::Prefs::SetInt(K::SAVE_NUM_OF_WAVE, lm ? lm->GetNumOfWave() : 0);
    engine::Prefs::SetInt(K::SAVE_POWER, ship->GetPower());
    SaveLife();
    engine::Prefs::SetInt(K::SAVE_TYPE_SHIP, ship->GetTypeShip());
    // This mark is what makes the snapshot count: UpdateSaveEndlessState restores nothing while it
    // is 0.
    engine::Prefs::SetInt(K::SAVE_GAME_NEW, 1);
    engine::Prefs::SetInt(K::ACTIVE_ITEM_BOOM, ItemManager::activeBoom ? 1 : 0);
    engine::Prefs::SetInt(K::ACTIVE_ITEM_INVI, ItemManager::activeInvi ? 1 : 0);
    engine::Prefs::SetInt(K::ACTIVE_LIFE, ItemManager::life ? 1 : 0);
}

// Puts back the lives, ship, power and item flags stored by SaveEndless. A tournament run restores
// nothing, even when an endless snapshot exists.
void GameManager::UpdateSaveEndlessState() {
    engine::Log::Error("UpdateSaveEndlessState");
    if (isTournament || engine::Prefs::GetInt(K::SAVE_GAME_NEW, 0) == 0) return;
    endlessLife = engine::Prefs::GetInt(K::SAVE_LIFE, 0);
    if (GroupLife* icons = groupLife.get()) icons->UpdateLife(endlessLife);
    // The stored ship and power are applied only while startShip is 0; any other value keeps the
    // ship the round already has. The lives and items are restored either way.
    if (startShip == 0) {
        if (Player* ship = Player::Instance.get()) {
            ship->SetShip(engine::Prefs::GetInt(K::SAVE_TYPE_SHIP, 0), engine::Prefs::GetInt(K::SAVE_POWER, 0));
        }
    }
    if (PowerController* power = PowerController::Existing()) power->UpdateText();
    // The three item flags are only ever raised here: a stored 0 leaves the flag as it was.
    if (engine::Prefs::GetInt(K::ACTIVE_ITEM_BOOM, 0) == 1) ItemManager::activeBoom = true;
    if (engine::Prefs::GetInt(K::ACTIVE_ITEM_INVI, 0) == 1) ItemManager::activeInvi = true;
    if (engine::Prefs::GetInt(K::ACTIVE_LIFE, 0) == 1) ItemManager::life = true;
}

// Minutes do not roll over into hours: 125 gives "02:05" and 3600 gives "60:00". A negative time
// counts as 0. Even the largest int needs only 11 characters, so the buffer is big enough.
std::string GameManager::TournamentTimeText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Sends the result at most once per GameManager while the flag stands. The flag goes up before the
// send, so a repeated call during it does nothing.
void GameManager::SendEndGameTournament() {
    if (tournamentResultSent) return;
    tournamentResultSent = true;
    const int wave = CurrentWave();
    const std::string time = TournamentTimeText(timeController ? timeController->timebonus : 0);
    tournament_run::sendResult(wave, time);
    // Both stored waves only rise: a result of wave 12 replaces 9 but leaves 15 alone.
    for (const char* key : {K::HIGH_WAVE_TOURNAMENT, K::HIGH_WAVE_CURRENT_TOURNAMENT}) {
        if (engine::Prefs::GetInt(key, 0) < wave) engine::Prefs::SetInt(key, wave);
    }
}

// Ends the run when the reward period starts. An open pause popup is closed first and the same
// event is handled again from its hide callback, so the message does not open over the pause.
void GameManager::OnTournamentEvent(EventFireState tstate) {
    if (UIPause* pause = UIPause::Current(); pause && pause->IsShowed()) {
        // Undoes the pause by hand before hiding: time, the pause flag and the volume are all
        // restored, since the call made from the callback does not touch them.
        engine::Time::SetTimeScale(1.0f);
        ItemManager::isPause = false;
        engine::AudioListener::SetVolume(SoundManager::MAX_VOLUME);
        engine::Ref<GameManager> self(this);
        pause->Hide([self, tstate] {
            if (self) self->OnTournamentEvent(tstate);
        });
        return;
    }
    if (static_cast<int>(tstate) != tournament_run::kStartReward) return;
    const std::string text = screenkit::Localize(LocalizationKey::txt_tournament_end);
    SendEndGameTournament();
    bool openMessage = false;
    Player* ship = Player::Instance.get();
    // Three situations lead to the message: a ship still flying, which is taken out of play, the
    // revive dialog, and the endless result dialog. The last two are closed first. With a dead
    // ship and neither dialog up, the result is still sent but no message opens.
    if (ship && !ship->IsDeath()) {
        // A second event for a ship still counted as alive stops here, so the message is not shown
        // twice.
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

// The winner gets the own bet back plus the pot, less the fee. With a gold bet of 1000, two
// players and a fee of 10, the pot is 1000, the cut 100 and the result 1900. With the x2 the pot
// is 2000, the cut 200 and the result 2800. In a team match the pot is one bet, whatever the
// number of players.
int GameManager::CalculateWinAmount(const PvPGameConfig& config, bool pvpTeam) {
    int pot = pvpTeam ? config.bet : config.bet * (config.maxPlayer - 1);
    if (!pvpTeam && config.maxPlayer == 2 && ItemManager::GetPVPMatchX2() > 0) pot += config.bet;
    const int fee = FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::pvp_play_fee);
    // The divisions drop fractions. Crystals lose the plain percentage: 10 percent of 50 is 5. The
    // gold cut comes in whole hundreds: for a pot of 1050 and a fee of 10, 10500 / 10000 gives 1,
    // so 100 is taken, and a pot of 900 gives no cut. The order of the operations matters for
    // this.
    const int cut = config.betType == BetType::Crystal ? pot * fee / 100 : pot * fee / 10000 * 100;
    return pot + config.bet - cut;
}

// ---- match results ----

engine::GameObject* GameManager::MatchResultPanel(bool win) {
    // Prefers the round's own screen and falls back to the one RevivePurchase knows. Null means no
    // screen or no such dialog; ShowResultScreen copes with both.
    UIGameplay* screen = uiGameplayController ? uiGameplayController.get() : RevivePurchase::Hud();
    if (!screen) return nullptr;
    return (win ? screen->dialogWin : screen->dialogLose).get();
}

// Lets only the first result through. Win and defeat routines share this counter, so a match that
// starts several of them is paid and counted once.
bool GameManager::BeginMatchSettlement() {
    if (matchResultsSettled > 0) return false;
    ++matchResultsSettled;
    return true;
}

// The stored total never goes below zero: 10 points and a change of -25 leave 0. The answer is the
// new total, not the change.
int GameManager::MoveLeaguePoints(int change) {
    const int points = std::max(0, DecodeData::Get(GAMESTATE::PVP_POINT, 0) + change);
    DecodeData::Set(GAMESTATE::PVP_POINT, points);
    return points;
}

// Waits a moment so that the result screen is up before the gold is shown.
engine::Routine GameManager::GoldUp(int gold) {
    co_await engine::WaitForSeconds{0.1f};
    if (gold > 0) GoldInapp::ShowGoldUp(gold);
}

namespace {

// The winnings of a won match: crystals at once, gold through the round's delayed credit; the
// daily gold task counts the gold. Answers the gold to credit.
int PayWinnings(const PvPGameConfig* config, bool pvpTeam) {
    if (!config) {
        engine::Log::Warning("GameManager: a match was won without its configuration; nothing is paid");
        return 0;
    }
    const int won = std::max(0, GameManager::CalculateWinAmount(*config, pvpTeam));
    // Crystals are credited here, so 0 is answered and the caller starts no GoldUp for them.
    if (config->betType == BetType::Crystal) {
        if (won > 0) GoldInapp::UpdateCrystal(won, CollectCrystal::PvP);
        return 0;
    }
    round_progress::dailyGold(0, 0, 0, won);
    return won;
}

// Without a configuration the result is still reported, with a bet of 0.
int MatchBet(const PvPGameConfig* config) { return config ? config->bet : 0; }

void TellResult(bool win, TypePvP type, const PvPGameConfig* config) {
    AnalysticManager* analytics = AnalysticManager::Instance();
    if (win) analytics->WinPVP(type, MatchBet(config));
    else analytics->LosePVP(type, MatchBet(config));
}

}  // namespace

// Waits, claims the settlement, opens the screen, then pays and counts. Nothing is paid before the
// wait ends, so a routine stopped during the delay settles nothing.
engine::Routine GameManager::ShowVictoryPVP2Player(float delay) {
    checkDelay = true;
    co_await engine::WaitForSeconds{delay};
    engine::GameObject* panel = MatchResultPanel(true);
    // The panel is tested first: one that is already open ends the routine without using up the
    // settlement that BeginMatchSettlement grants once.
    if ((panel && panel->activeInHierarchy()) || !BeginMatchSettlement()) co_return;
    ShowResultScreen(panel, true);
    const PvPGameConfig* config = MatchConfig();
    const int gold = PayWinnings(config, pvpTeam);
    const int points = MoveLeaguePoints(pvp_match::winPoints());
    if (gold > 0) StartCoroutine(GoldUp(gold));
    if (engine::GameObject* ship = player.get()) ship->SetActive(false);
    AddCounter(stored_keys::WIN_MULTI2);
    TellMatchWinPercent(ItemManager::GetWLPercent(2), true);
    round_progress::quest(points, round_progress::QuestSlot::PvP, 21);
    TellResult(true, TypePvP::PVP2, config);
    engine::Log::Info("Match won: " + std::to_string(gold) + " gold, points " + std::to_string(points));
}

engine::Routine GameManager::ShowDefeatPVP2Player(float delay) {
    checkDelay = true;
    co_await engine::WaitForSeconds{delay};
    engine::GameObject* panel = MatchResultPanel(false);
    if ((panel && panel->activeInHierarchy()) || !BeginMatchSettlement()) co_return;
    // Uses the same test, above zero, by which CalculateWinAmount adds the second bet. It runs
    // before the panel opens, and is left out when the panel deals with the x2 itself.
    if (ItemManager::GetPVPMatchX2() > 0 && !ResultPanelUsesMatchX2(false)) ItemManager::SetPVPMatchX2(-1);
    ShowResultScreen(panel, false);
    const PvPGameConfig* config = MatchConfig();
    // losePoints is negated here, so it is expected as a positive amount.
    const int points = MoveLeaguePoints(-pvp_match::losePoints());
    AddCounter(stored_keys::LOSE_MULTI2);
    TellMatchWinPercent(ItemManager::GetWLPercent(2), false);
    TellResult(false, TypePvP::PVP2, config);
    engine::Log::Info("Match lost: points " + std::to_string(points));
}

engine::Routine GameManager::ShowVictoryPVP4Player(float delay) {
    checkDelay = true;
    // The state leaves Playing before the wait, so ClickPause makes no pause popup during the
    // delay. The defeat routine for four players does the same.
    state = State::Win4Pvp;
    co_await engine::WaitForSeconds{delay};
    // Unlike the two-player routines, this one does not look at the panel: the settlement counter
    // alone keeps it from running twice.
    if (!BeginMatchSettlement()) co_return;
    ShowResultScreen(MatchResultPanel(true), true);
    const PvPGameConfig* config = MatchConfig();
    const int gold = PayWinnings(config, pvpTeam);
    if (gold > 0) StartCoroutine(GoldUp(gold));
    const int points = MoveLeaguePoints(pvp_match::winPoints());
    round_progress::quest(points, round_progress::QuestSlot::PvP, 21);
    AddCounter(stored_keys::WIN_MULTI4);
    TellMatchWinPercent(ItemManager::GetWLPercent(4), false);
    TellResult(true, TypePvP::PVP4, config);
    engine::Log::Info("Match won: " + std::to_string(gold) + " gold, points " + std::to_string(points));
}

// There is no x2 step here, as CalculateWinAmount adds the second bet only when maxPlayer is 2.
engine::Routine GameManager::ShowDefeatPvP4Player(float delay) {
    checkDelay = true;
    state = State::Lose4PvP;
    co_await engine::WaitForSeconds{delay};
    if (!BeginMatchSettlement()) co_return;
    ShowResultScreen(MatchResultPanel(false), false);
    const int points = MoveLeaguePoints(-pvp_match::losePoints());
    AddCounter(stored_keys::LOSE_MULTI4);
    TellMatchWinPercent(ItemManager::GetWLPercent(4), false);
    TellResult(false, TypePvP::PVP4, MatchConfig());
    engine::Log::Info("Match lost: points " + std::to_string(points));
}
