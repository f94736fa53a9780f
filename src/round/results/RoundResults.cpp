/*
 * Ends a round: works out what it pays, stores progress and opens the matching result panel. Win,
 * ShowLose and ShowEndLess are the ways in; they branch on the round's kind from the GameManager
 * flags, leave the amounts in GameManager::goldMake and goldBossMake, and finish in Open. Campaign
 * and endless gold is credited here, while event coins are only left in goldMake. openPanel
 * remembers the panel shown, so a repeated call does not pay twice. Trial rounds (level 0) show no
 * panel and leave through the EndTrial coroutine.
 */
#include "round/results/RoundResults.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/GameContext.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "round/GameManager.h"
#include "round/LevelDifficultController.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "engine/GameObject.h"
#include "round/hooks/RoundProgress.h"
#include "round/lives/RevivePurchase.h"
#include "round/results/EndGameGoldManager.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "services/FBRemoteConfigManager.h"
#include "engine/ui/Button.h"

namespace {

bool HasX2Gold() { return engine::Prefs::GetInt(stored_keys::X2_GOLD, 0) == 1; }
bool HasGoldenSubscription() { return engine::Prefs::GetInt(stored_keys::GOLDEN_SUBSCRIPTION, 0) == 1; }

// The permanent double-gold purchase wins over the subscription; they never stack.
int WithEntitlements(int gold) {
    // 1,000 gold becomes 2,000 with the purchase, or 1,200 with the subscription alone. The cast
    // drops any fraction.
    if (HasX2Gold()) return gold * 2;
    if (HasGoldenSubscription()) return static_cast<int>(static_cast<float>(gold) * 1.2f);
    return gold;
}

// True only when none of the special round flags is set and EVENT_FIRE is 0. It decides on an
// analytics event, not on rewards.
bool IsPlainCampaign(const GameManager& gm) {
    return !gm.bossCampaign && !gm.isEvent && !gm.isTournament && !gm.endless && !gm.multiPlayer && !gm.fourPvP &&
           !gm.isBossWorld && !gm.bossWorld && !gm.isClanBoss && engine::Prefs::GetInt(stored_keys::EVENT_FIRE, 0) == 0;
}

bool IsWorldOrClanBoss(const GameManager& gm) { return gm.isBossWorld || gm.bossWorld || gm.isClanBoss; }

// Event coins per wave of event level `level` (1..20); 0 with a warning outside the table.
int EventCoins(const GameManager& gm, int level) {
    // The table is indexed from level 1, so level 1 reads entry 0. Because the bound is the
    // table's real size, a short table pays 0 instead of reading past its end.
    if (level < 1 || level > static_cast<int>(gm.eventCoinPerWave.size())) {
        engine::Log::Warning(fmt::format("RoundResults: event level {} has no coin entry", level));
        return 0;
    }
    return gm.eventCoinPerWave[static_cast<size_t>(level - 1)];
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* go = obj.get()) go->SetActive(active);
}

// A panel of our own when one was given, else the round screen's.
engine::Ref<engine::GameObject> PanelOr(const engine::Ref<engine::GameObject>& own,
                                        engine::Ref<engine::GameObject> UIGameplay::*field) {
    if (own) return own;
    UIGameplay* ui = UIGameplay::instance.get();
    return ui ? ui->*field : engine::Ref<engine::GameObject>{};
}

}  // namespace

// A GameManager on the same object is preferred to the global one. Callers look it up afresh each
// time and do nothing when there is none.
GameManager* RoundResults::Round() const {
    if (GameManager* gm = GetComponent<GameManager>()) return gm;
    return GameManager::Instance.get();
}

int RoundResults::CurrentWave() const {
    // When waveSource is set it replaces the LevelManager, and PassedBosses works the same way.
    // Without either source the wave is 0, which the reward formulas turn into no gold.
    if (waveSource) return waveSource();
    LevelManager* lm = LevelManager::Existing();
    return lm ? lm->GetWave() : 0;
}

std::vector<EndlessWave> RoundResults::PassedBosses() const {
    if (passedBossesSource) return passedBossesSource();
    EndlessLevelGenerator* gen = EndlessLevelGenerator::Existing();
    return gen ? gen->PassedBosses() : std::vector<EndlessWave>{};
}

void RoundResults::Open(Panel panel) {
    // Recorded even if no panel object is found, since this value and not the object's state is
    // what guards against a second payout. Open only switches things on; it never closes a panel
    // opened earlier.
    openPanel = panel;
    switch (panel) {
        case Panel::Win:
            SetActive(PanelOr(fxWin, &UIGameplay::fxWin), true);
            SetActive(PanelOr(dialogWin, &UIGameplay::dialogWin), true);
            break;
        case Panel::Lose:
            SetActive(PanelOr(fxLose, &UIGameplay::fxLose), true);
            SetActive(PanelOr(dialogLose, &UIGameplay::dialogLose), true);
            break;
        case Panel::Endless: SetActive(PanelOr(dialogEndless, &UIGameplay::dialogEndless), true); break;
        case Panel::SpecialResult:
            SetActive(PanelOr(dialogSpecialResult, &UIGameplay::dialogSpecialResult), true);
            break;
        case Panel::SpecialDroneResult:
            SetActive(PanelOr(dialogSpecialDroneResult, &UIGameplay::dialogSpecialDroneResult), true);
            break;
        case Panel::None: break;
    }
}

void RoundResults::ClearStartItems() {
    ItemManager::startShip = 0;
    ItemManager::activeBoom = false;
    ItemManager::activeInvi = false;
    ItemManager::life = false;
}

void RoundResults::HidePlayUi() {
    if (UIGameplay* ui = UIGameplay::instance.get()) ui->HideUiObj();
}

// Nothing is booked for zero or less. The second argument only chooses the category under which
// the gold is recorded.
void RoundResults::Credit(int gold, bool endless) {
    if (gold <= 0) return;
    GoldInapp::UpdateGold(gold, endless ? CollectGold::Endless : CollectGold::Campaign);
}

void RoundResults::Win() {
    GameManager* gm = Round();
    // checkDelay lets the win start once per round; it is set at the end of this method.
    if (!gm || gm->checkDelay) return;
    engine::Time::SetTimeScale(1.0f);
    if (btnPause) {
        SetActive(btnPause, false);
    } else if (UIGameplay* ui = UIGameplay::instance.get(); ui && ui->btnPause) {
        ui->btnPause->gameObject()->SetActive(false);
    }
    // A campaign player on the first play day who is still early in the campaign sees the
    // end-of-round offer first; the offer chain then opens the win.
    if (gm->isCampaign && ItemManager::GetDayTotalPlay() <= 1 &&
        DecodeData::Get(GAMESTATE::LEVEL, 0) <= 20) {
        // ShowWin does not look at checkDelay, so the offer chain can still open the win after
        // this method has set it.
        RevivePurchase::ShowInappPopup(RevivePurchase::kWin);
    } else {
        ShowWin();
    }
    gm->checkDelay = true;
}

void RoundResults::ShowWin() {
    GameManager* gm = Round();
    if (!gm) return;
    // Difficulty tracking is told of the result before the special mode returns below, so those
    // rounds count as well.
    if (gm->IsAffectDiffiult()) LevelDifficultController::Instance()->Win();
    const int progress = DecodeData::Get(GAMESTATE::LEVEL, 0);
    // The key moves from 0 to 1 once the stored progress is 3 or more; any other value already in
    // it is kept.
    if (progress > 2 && engine::Prefs::GetInt(stored_keys::PUSH_PERMISSION, 0) == 0) engine::Prefs::SetInt(stored_keys::PUSH_PERMISSION, 1);
    const int spamLevel = FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::start_spam_level_inter);
    // The start of the interstitial timing happens once: the stored flag keeps later wins from
    // restarting it.
    if (progress >= spamLevel && engine::Prefs::GetInt(stored_keys::START_COUNT_SPAM_INTER, 0) == 0) {
        engine::Prefs::SetInt(stored_keys::START_COUNT_SPAM_INTER, 1);
        ItemManager::StartTimeSpamInter();
    }
    if (GameManager::levelScene == 10 && IsPlainCampaign(*gm)) AnalysticManager::Instance()->LogEvent("Campaign_PassLevel_10");

    // Special rounds end here with their own panel; no gold is worked out and no campaign progress
    // is stored.
    if (ItemManager::isSpecialMode) {
        gm->isWinSpecialMode = true;
        Open(ItemManager::isSpecialDrone ? Panel::SpecialDroneResult : Panel::SpecialResult);
        return;
    }
    // The guard stands before all reward code, so a second call cannot pay the round again.
    if (openPanel == Panel::Win) return;
    engine::Time::SetTimeScale(1.0f);
    HidePlayUi();

    if (gm->bossCampaign) {
        // Boss mode prices its own reward in its result dialog.
    } else if (gm->isEvent) {
        const int level = GameManager::levelScene;
        if (level == 20) {
            const std::string passAll = stored_keys::PASS_ALL + GAMESTATE::nameEvent;
            if (engine::Prefs::GetInt(passAll, 0) == 0) engine::Prefs::SetInt(passAll, 1);
            // A won event level pays ten waves' worth of coins. In level 20, after a revive,
            // whatever goldMake holds already is taken off: an entry of 50 gives 500, and with 200
            // already in goldMake 300 remain. The result is kept from going below 0.
            int coins = EventCoins(*gm, 20) * 10;
            if (GameManager::relifeInlevel != 0) coins -= GameManager::goldMake;
            GameManager::goldMake = std::max(0, coins);
        } else {
            GameManager::goldMake = EventCoins(*gm, level) * 10;
            // What is stored is the next event level: winning 7 stores 8. Level 20 has no
            // successor and sets the pass-all flag instead.
            if (level >= 1 && level < 20) DecodeData::Set(stored_keys::EVENT_LEVEL + GAMESTATE::nameEvent, level + 1);
        }
        ItemManager::statusFirstGame = true;
        ClearStartItems();
    } else if (IsWorldOrClanBoss(*gm)) {
        ClearStartItems();
    } else {
        // CampaignWin opens the panel itself, or none for a trial round, so the shared Open below
        // must be skipped.
        CampaignWin(*gm);
        return;
    }
    Open(Panel::Win);
}

void RoundResults::CampaignWin(GameManager& gm) {
    const int level = GameManager::levelScene;
    const int d = GameManager::difficultLevelCampaign;
    const bool tutorial = GameContext::Instance()->isTutorial;
    if (level > 0 && level % 4 == 0) {
        // One key per boss level and difficulty, such as WinBoss121 for level 12 at difficulty 1.
        // firstWinLevelBoss is therefore raised once for each pair.
        const std::string key = fmt::format("WinBoss{}{}", level, d);
        if (engine::Prefs::GetInt(key, 0) == 0) {
            engine::Prefs::SetInt(key, 1);
            gm.firstWinLevelBoss = true;
        }
    }
    const std::string starsKey = GAMESTATE::PASS_CAMPAIGN + std::to_string(level);
    // The last level never counts as a first clear: the progress stays on it, so every replay
    // of it would otherwise store its stars back to 1 and pay a first clear again. The
    // tutorial (level 0) is played before any progress is stored, so its progress reads 0.
    const int progress = DecodeData::Get(GAMESTATE::LEVEL, tutorial ? 0 : 1);
    const bool firstClear = level == progress && level < SyncDataUtil::MAX_LEVEL;
    if (firstClear) {
        DecodeData::Set(starsKey, 1);
        ItemManager::statusFirstGame = true;
        RewardGold(false);
        if (!gm.bossCampaign && !tutorial) {
            round_progress::campaignLevelPassed();
            CampaignWinAnalytics();
            // LEVEL_STUCK is the level whose lost tries are being counted in TOTAL_TURN; ShowLose
            // adds one per loss. Three losses on level 7 and then a win report 3, reset the
            // counter and move the mark to 8.
            if (engine::Prefs::GetInt(stored_keys::LEVEL_STUCK, 1) == level) {
                const int turns = engine::Prefs::GetInt(stored_keys::TOTAL_TURN, 0);
                engine::Prefs::SetInt(stored_keys::TOTAL_TURN, 0);
                AnalysticManager::Instance()->FirstTimeLevelWin(level, turns);
                engine::Prefs::SetInt(stored_keys::LEVEL_STUCK, level + 1);
            }
            GAMESTATE::lastLoseLevel = 0;
        }
        ItemManager::isPassCampaign = true;
    } else {
        const int stars = DecodeData::Get(starsKey, 1);
        // The stored stars name the difficulty that still earns the full reward. With 2 stars, a
        // win at difficulty 2 pays the full amount and stores 3, while a win at difficulty 1 pays
        // the replay rate. The stored value is capped at 3.
        if (stars == d) {
            DecodeData::Set(starsKey, std::min(d + 1, 3));
            RewardGold(false);
        } else {
            RewardGold(true);
        }
        if (level == 0) {
            // The trial round of a ship pays a replay's reward and goes back to the hangar,
            // whatever its difficulty: it never shows a win panel.
            ItemManager::startShip = 0;
            StartEndTrial();
            return;
        }
        CampaignWinAnalytics();
        GAMESTATE::lastLoseLevel = 0;
    }
    ClearStartItems();
    // Must follow RewardGold, which fills goldMake. Campaign gold goes in the first argument,
    // endless gold in the second.
    round_progress::dailyGold(GameManager::goldMake, 0, 0, 0);
    Open(Panel::Win);
}

void RoundResults::CampaignWinAnalytics() {
    const int level = GameManager::levelScene;
    AnalysticManager* analytics = AnalysticManager::Instance();
    if (level == 10) {
        analytics->LogEvent(fmt::format("Campaign_WIN_LV_{}_{}", level, GameManager::difficultLevelCampaign),
                            {{"Android:" + std::to_string(level), ""}});
    }
    const int ship = PlayerController::Instance ? PlayerController::Instance->typeBull : 0;
    analytics->WinCamPaign(static_cast<LevelCaimpaign>(GameManager::difficultLevelCampaign), level, ship);
}

// Level 12 at difficulty 1 below VIP 4: a first clear pays 2,700 for the level and 500 for the
// boss, 3,200 together, while a replay pays 270 + 50 = 320. Entitlements are applied to those sums
// afterwards.
void RoundResults::RewardGold(bool secondTime) {
    const int r = secondTime ? 10 : 1;
    const int level = GameManager::levelScene;
    const int d = GameManager::difficultLevelCampaign;
    const EndGameGoldManager calc;
    int gold = calc.TotalCampainGoldReward(level, d, r, ItemManager::vip);
    int boss = 0;
    if (level > 0 && level % 4 == 0) {
        engine::Prefs::SetInt(stored_keys::BOSS_LEVEL_WON, level);
        DecodeData::Set(GAMESTATE::LEVEL_BOSS, level);
        ItemManager::UpdateValueBoss();
        // The boss part is already contained in gold and is worked out again only to be kept in
        // goldBossMake. Crediting both would pay the boss twice.
        boss = calc.CampainGoldBossReward(level, d, r, ItemManager::vip);
    }
    gold = WithEntitlements(gold);
    boss = WithEntitlements(boss);
    // Set after the entitlements, so the tutorial pays 1,000 to everyone, without doubling or
    // bonus.
    if (GameContext::Instance()->isTutorial) gold = 1000;
    GameManager::goldMake = gold;
    GameManager::goldBossMake = boss;
    Credit(gold, false);
}

void RoundResults::ShowLose() {
    GameManager* gm = Round();
    if (!gm) return;
    if (gm->IsAffectDiffiult()) LevelDifficultController::Instance()->Lose();
    if (ItemManager::isSpecialMode) {
        gm->isWinSpecialMode = false;
        Open(ItemManager::isSpecialDrone ? Panel::SpecialDroneResult : Panel::SpecialResult);
        return;
    }
    if (openPanel == Panel::Lose) return;
    // Cleared first so that no earlier amount is left over for the branches below that set no
    // gold, such as the boss rounds.
    GameManager::goldMake = 0;
    engine::Time::SetTimeScale(1.0f);
    gm->checkGameOver = true;
    HidePlayUi();
    const int wave = CurrentWave();
    const int level = GameManager::levelScene;

    if (gm->bossCampaign) {
    } else if (gm->isEvent) {
        // The wave in which the player died is not paid: with 50 coins per wave, losing in wave 4
        // gives 150. The max covers wave 0.
        GameManager::goldMake = std::max(0, wave - 1) * EventCoins(*gm, level);
        ItemManager::statusFirstGame = true;
        ClearStartItems();
    } else if (IsWorldOrClanBoss(*gm)) {
        ItemManager::statusFirstGame = true;
        ClearStartItems();
    } else {
        // Losing in wave 10 of a boss level (wave 9 in level 4) still stores that level under
        // LEVEL_BOSS. The comparison with lvBoss keeps a loss from lowering a higher value.
        if (level > 0 && level % 4 == 0 && wave == (level == 4 ? 9 : 10) && ItemManager::lvBoss < level) {
            DecodeData::Set(GAMESTATE::LEVEL_BOSS, level);
            ItemManager::UpdateValueBoss();
        }
        ItemManager::powerUp = false;
        ItemManager::superPower = false;
        ItemManager::life = false;
        ItemManager::startShip = 0;
        // A lost trial pays nothing and skips the panel, the daily quest and the loss statistics.
        if (level == 0) {
            StartEndTrial();
            return;
        }
        // Pays per finished wave at ratio 100. Level 12 at difficulty 1 gives 27 per wave, so
        // losing in wave 6 pays 5 * 27 = 135, or 270 with the double-gold purchase. Entitlements
        // come last, so their fraction is cut once and not per wave.
        const int g = WithEntitlements(EndGameGoldManager().LevelToGoldReward(level, GameManager::difficultLevelCampaign, 100) *
                                       std::max(0, wave - 1));
        GameManager::goldMake = g;
        Credit(g, false);
        round_progress::dailyGold(GameManager::goldMake, 0, 0, 0);
        AnalysticManager::Instance()->LoseCamPaign(static_cast<LevelCaimpaign>(GameManager::difficultLevelCampaign),
                                                   level, wave);
        if (engine::Prefs::GetInt(stored_keys::LEVEL_STUCK, 1) == level) engine::Prefs::AddInt(stored_keys::TOTAL_TURN, 1);
        GAMESTATE::lastLoseLevel = level;
    }
    Open(Panel::Lose);
}

void RoundResults::ShowEndLess() {
    GameManager* gm = Round();
    if (!gm) return;
    // A tournament whose end message already took the player's run away shows nothing more; a
    // run that died as the play period ended still ends on its panel.
    if ((gm->isTournament && gm->showEndTournament) || openPanel == Panel::Endless) return;
    engine::Time::SetTimeScale(1.0f);
    gm->checkGameOver = true;
    HidePlayUi();
    // Tournament runs return before the endless reward: they pay no gold here and do not touch the
    // best wave.
    if (gm->isTournament) {
        // A run lost before the play period ends is over too: its result goes now, or it
        // would be lost when the player leaves before the period ends.
        gm->SendEndGameTournament();
        Open(Panel::Endless);
        return;
    }
    engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 0);
    // Paid before the panel opens, since this is what sets goldMake and goldBossMake for the run.
    RewardGoldEndless();
    // Kept before the panel opens: the panel shows the best wave, this run's included.
    EndlessLevelGenerator::SaveHighestWave(CurrentWave() - 1);
    Open(Panel::Endless);
    round_progress::feat(round_progress::Feat::EndlessPlay);
}

// Only the double-gold purchase counts in endless; the subscription bonus is not applied. Reaching
// wave 11 with the level 12 boss passed gives 150 + 50 = 200, doubled to 400. As in the campaign,
// the boss share is part of gold and is not credited separately.
void RoundResults::RewardGoldEndless() {
    const std::vector<EndlessWave> bosses = PassedBosses();
    const int wave = CurrentWave();
    const EndGameGoldManager calc;
    int gold = calc.TotalEndlessGoldReward(wave, bosses);
    int boss = calc.EndlessGoldBossReward(bosses);
    if (HasX2Gold()) {
        gold *= 2;
        boss *= 2;
    }
    GameManager::goldMake = gold;
    GameManager::goldBossMake = boss;
    Credit(gold, true);
    round_progress::dailyGold(0, GameManager::goldMake, 0, 0);
    AnalysticManager::Instance()->EndLess(wave);
}

void RoundResults::StartEndTrial() {
    ++endTrialCount;
    StartCoroutine(EndTrial());
}

// Runs after a trial round, won or lost: waits 1.5 s, puts the profile back in order and changes
// the scene.
engine::Routine RoundResults::EndTrial() {
    co_await engine::WaitForSeconds{1.5f};
    // Looked up again after the wait, because the round may have gone in the meantime.
    if (GameManager* gm = Round()) gm->countMove = 1;
    for (int ship = 1; ship <= 10; ++ship) {
        // Reloads the stored skin of ships 1..10, overwriting whatever the trial round left in
        // ItemManager; a ship without an entry gets 0.
        ItemManager::IndexSkinSpaceship(ship) = engine::Prefs::GetInt(stored_keys::SKIN_ACTIVE + std::to_string(ship), 0);
    }
    VASKPlugins::CrossAdsManager::HideFloatAds();
    // A trial started from the event returns there and drops its bomb and shield. The flag is
    // cleared too, or the next trial from the hangar would also end in the event scene.
    if (ItemManager::isTryNowEvent) {
        ItemManager::typeActiveBomb = 0;
        ItemManager::activeBoom = false;
        ItemManager::typeActiveInvi = 0;
        ItemManager::activeInvi = false;
        ItemManager::isTryNowEvent = false;
        WaitScene::Instance()->LoadScene(scene_names::kEvent);
    } else {
        WaitScene::Instance()->LoadScene(scene_names::kUpgrade);
    }
}
