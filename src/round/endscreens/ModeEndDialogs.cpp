/*
 * Fills and closes the game-over panels of endless and tournament runs. Enabling a panel copies
 * the round's figures from GameManager, LevelManager and the clock into its texts, turns on the
 * dark background and the content, and then opens the way out. Disabling it takes the background,
 * the content and the floating ads away again. The gold figures are read from GameManager's static
 * totals and are not changed here, while a tournament's best wave is kept in the stored
 * preferences.
 */
#include "round/endscreens/ModeEndDialogs.h"

#include <string>
#include <string_view>

#include "engine/Prefs.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/sound/SoundManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "round/TimeController.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "round/endscreens/RollNumber.h"
#include "round/hooks/RoundProgress.h"
#include "round/hooks/TournamentRun.h"
#include "round/results/GoldDoubleView.h"
#include "round/results/UIDoubleGold.h"
#include "services/CrossAdsManager.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* g = obj.get()) g->SetActive(active);
}

// Reads 0 when the scene has no LevelManager.
int CurrentWave() {
    LevelManager* lm = LevelManager::Existing();
    return lm ? lm->GetWave() : 0;
}

bool InTournament() {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->isTournament;
}

void ShowDark(bool on) {
    if (UIGameplay* screen = UIGameplay::instance.get()) SetActive(screen->bgDark, on);
}

// The back key leads out of the round once its result shows.
void AllowBackKeyOut() {
    if (EventBackButton* back = EventBackButton::Existing()) back->endGameSuccess = true;
}

// "Wave 12", in the player's language.
std::string WaveText(int wave) { return screenkit::Localize(std::string_view("txt_wave_x"), std::to_string(wave)); }

// True from stored level 4 on; a profile without a stored level counts as 0. It holds floating
// ads, and the doubling offer at the lowest difficulty, back from new players.
bool PastTheFirstLevels() { return DecodeData::Get(GAMESTATE::LEVEL, 0) > 3; }

}  // namespace

// ---- endless (and tournament) game over ----

void DialogEndless::OnEnable() {
    SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_DEFEAT, false);
    // A run that ends by the ship's death counts for the endless quests as a won stage does.
    round_progress::quest(GameManager::goldMake, round_progress::QuestSlot::Endless, 15);
    round_progress::quest(1, round_progress::QuestSlot::Endless, 16);
    const int total = GameManager::goldMake;
    const int boss = GameManager::goldBossMake;
    // The total includes the boss gold, so the wave gold is the difference: 1200 in all with 300
    // from bosses shows 900. When the boss gold is not below the total, the total itself is shown,
    // which keeps the figure from turning negative.
    SetText(txtGold, GoldInapp::FormatBalance(boss < total ? total - boss : total));
    SetText(txtBossGold, std::to_string(boss));
    SetText(txtWave, WaveText(CurrentWave()));
    GameManager* gm = GameManager::Instance.get();
    // The gold reveal belongs to endless runs that earned something; a tournament or an empty run
    // skips it.
    if (!InTournament() && gm && gm->endless && total > 0) {
        round_progress::showRevealOnly(round_progress::kind::GOLD);
    }
    ShowDark(true);
    SetActive(ui, true);
    ShowUI();
    ShowGoldTotal();
}

void DialogEndless::Update() {
    // ShowUI raises the flag in a tournament; it drops in the first frame that finds the result
    // sent.
    if (checkUi && tournament_run::resultSent()) checkUi = false;
}

void DialogEndless::OnDisable() { DeactiveAll(); }

void DialogEndless::ShowUI() {
    // Any difficulty above the lowest opens the doubling offer, even at an early level.
    if (PastTheFirstLevels() || GameManager::difficultLevelCampaign != 0) {
        if (UIGameplay* screen = UIGameplay::instance.get()) {
            if (UIDoubleGold* doubling = screen->uiDoubleGold.get()) doubling->Show();
        }
    }
    AllowBackKeyOut();
    // A tournament waits for its result to be sent and shows no floating ads here.
    if (InTournament()) {
        checkUi = true;
    } else if (PastTheFirstLevels()) {
        VASKPlugins::CrossAdsManager::Instance()->ShowFloatAds();
    }
}

void DialogEndless::ShowGoldTotal() {
    const int total = GameManager::goldMake;
    // With permanent double gold the total is already the doubled one, so the panel starts from
    // half: 1000 shows as 500, and two seconds later the doubling view is started. An odd total
    // rounds down, 1001 to 500. A run without gold takes the plain path.
    if (engine::Prefs::GetInt(stored_keys::X2_GOLD, 0) == 1 && total > 0) {
        SetText(txtTotalGold, GoldInapp::FormatBalance(total / 2));
        Invoke("AutoDoubleGold", 2.0f, [this] { AutoDoubleGold(); });
    } else {
        SetText(txtTotalGold, GoldInapp::FormatBalance(total));
    }
}

void DialogEndless::AutoDoubleGold() {
    // A view inside this panel comes first, then one found elsewhere in the scene; with neither,
    // the text keeps its half value.
    GoldDoubleView* view = GetComponentInChildren<GoldDoubleView>();
    if (!view) view = GoldDoubleView::Existing();
    if (view) view->AutoRunDouble();
}

void DialogEndless::DeactiveAll() {
    ShowDark(false);
    SetActive(ui, false);
    VASKPlugins::CrossAdsManager::HideFloatAds();
}

// ---- tournament end ----

void DialogEndTour::OnEnable() {
    SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_DEFEAT, false);
    // Must be read before ShowHighScore, which compares this field with the stored best.
    wave = CurrentWave();
    SetText(txtWave, WaveText(wave));
    // Shows 0 when no clock is linked to the panel.
    SetText(txtTime, std::to_string(time ? time->timebonus : 0));
    ShowDark(true);
    SetActive(ui, true);
    ShowHighScore();
    ShowUI();
}

void DialogEndTour::OnDisable() { DeactiveAll(); }

void DialogEndTour::ShowHighScore() {
    highWave = engine::Prefs::GetInt(stored_keys::HIGH_WAVE_CURRENT_TOURNAMENT, 0);
    // Only a better wave is written: with 12 stored, reaching 15 stores and shows 15, while
    // reaching 12 or less leaves the record as it was and shows 12.
    if (highWave < wave) {
        highWave = wave;
        engine::Prefs::SetInt(stored_keys::HIGH_WAVE_CURRENT_TOURNAMENT, highWave);
        StartCoroutine(UpdateHighScore());
    }
    SetText(txtHighWave, GoldInapp::FormatBalance(highWave));
}

engine::Routine DialogEndTour::UpdateHighScore() {
    co_await engine::WaitForSeconds{1.0f};
    if (engine::GameObject* g = obHighWave.get()) {
        if (RollNumber* roll = g->GetComponent<RollNumber>()) roll->UpdateHighWave();
    }
}

void DialogEndTour::ShowUI() {
    AllowBackKeyOut();
    if (PastTheFirstLevels()) VASKPlugins::CrossAdsManager::Instance()->ShowFloatAds();
}

void DialogEndTour::DeactiveAll() {
    ShowDark(false);
    SetActive(ui, false);
    VASKPlugins::CrossAdsManager::HideFloatAds();
}
