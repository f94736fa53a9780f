/*
 * Settles a boss round when its result panel is switched on. OnEnable shows the time, and on a win
 * it stores the star, prices the reward, reports it to the daily and quest counters and starts the
 * delayed payment. These effects belong to the enabling itself, so switching the panel on again
 * runs them again. OnDisable takes the display down but leaves what was earned.
 */
#include "round/endscreens/DialogBossCampaign.h"

#include <string>

#include "engine/Prefs.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/sound/SoundManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "round/TimeController.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/hooks/RoundProgress.h"
#include "round/results/EndGameGoldManager.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* g = obj.get()) g->SetActive(active);
}

void SetDark(bool on) {
    if (UIGameplay* screen = UIGameplay::instance.get()) SetActive(screen->bgDark, on);
}

std::string StarKey(int level) { return stored_keys::STAR_BOSS + std::to_string(level); }

}  // namespace

// Four consecutive levels share a reward step, and difficulty is passed on counted from zero.
// Level 9 at difficulty 2 with one star asks for step 2, second argument 0, difficulty 1; with two
// stars the second argument becomes 10. Doubling comes last, on the finished amount.
int DialogBossCampaign::WinReward(int level, int difficulty, int stars, bool x2Gold) {
    const EndGameGoldManager calc;
    const int firstClear = stars < difficulty;
    int reward = calc.LevelBossToGoldReward(level / 4, firstClear ? 0 : 10, difficulty - 1);
    if (x2Gold) reward *= 2;
    return reward;
}

void DialogBossCampaign::Start() {
    SoundManager::Instance()->PlayMusic(isWin ? GAMESTATE::MUSIC_VICTORY2 : GAMESTATE::MUSIC_DEFEAT, false);
}

void DialogBossCampaign::OnEnable() {
    SetDark(true);
    SetActive(timeObj, true);
    if (engine::Text* t = time.get()) t->SetText(std::to_string(timeC ? timeC->timebonus : 0));
    SetActive(goldObj, true);
    const int level = GameManager::levelScene;
    const int difficulty = GameManager::difficultLevelBoss;
    const std::string where = "Android" + std::to_string(level) + "-" + std::to_string(difficulty);
    if (isWin) {
        round_progress::showRevealOnly(round_progress::kind::GOLD);
        // The star count is read before it is raised, and the old value goes to WinReward. With
        // the new one, a win at difficulty 2 with one star would compare 2 < 2 and be paid as a
        // replay.
        const int stars = engine::Prefs::GetInt(StarKey(level), 0);
        if (stars < difficulty) engine::Prefs::SetInt(StarKey(level), stars + 1);
        const int reward = WinReward(level, difficulty, stars, engine::Prefs::GetInt(stored_keys::X2_GOLD, 0) == 1);
        if (engine::Text* g = gold.get()) g->SetText("+" + GoldInapp::FormatBalance(reward));
        round_progress::dailyGold(0, 0, reward, 0);
        // The label shows the amount at once, while the balance itself changes half a second later
        // in ShowGold.
        StartCoroutine(ShowGold(reward));
        round_progress::quest(reward, round_progress::QuestSlot::Boss, 8);
        // Besides index 8, which counts gold, each difficulty has its own quest index: 1 gives 9,
        // 2 gives 10, 3 gives 11.
        if (difficulty >= 1 && difficulty <= 3) round_progress::quest(1, round_progress::QuestSlot::Boss, 8 + difficulty);
        AnalysticManager::Instance()->LogEvent("Boss_W", {{where, ""}});
    } else {
        AnalysticManager::Instance()->LogEvent("Boss_L", {{where, ""}});
    }
    StartCoroutine(ShowUi());
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) > 3) {
        VASKPlugins::CrossAdsManager::Instance()->ShowFloatAds();
    }
}

void DialogBossCampaign::OnDisable() {
    SetDark(false);
    SetActive(ui, false);
    SetActive(goldObj, false);
    SetActive(timeObj, false);
    VASKPlugins::CrossAdsManager::HideFloatAds();
}

engine::Routine DialogBossCampaign::ShowGold(int goldUp) {
    co_await engine::WaitForSeconds{0.5f};
    GoldInapp::UpdateGold(goldUp, CollectGold::Campaign);
}

engine::Routine DialogBossCampaign::ShowUi() {
    co_await engine::WaitForSeconds{1.0f};
    if (EventBackButton* back = EventBackButton::Existing()) back->endGameSuccess = true;
}
