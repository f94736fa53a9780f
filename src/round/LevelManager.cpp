/*
 * Runs a round as a chain of waves, with Update as the driver. A show method picks the wave at
 * waveIndex and Assign hands it over; Update waits for its slot to be filled, starts the spawn
 * after the title delay, and takes the disappearance of the wave object as the wave being cleared.
 * SpawnNextWave then advances waveIndex and either schedules the next show or ends the round. The
 * flag nextWaveSpawed separates a wave that is waiting to spawn from one already in play, so it
 * must change in step with these calls.
 */
#include "round/LevelManager.h"

#include "enemies/endless/TournamentLevelGenerator.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAttackDesign.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/banners/WaveDisplay.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "enemies/spawners/BaseSpawner.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "framework/GameContext.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/PvPLevelGenerator.h"
#include "round/GameManager.h"
#include "round/LevelDifficultController.h"
#include "round/RoundScreens.h"
#include "engine/GameObject.h"
#include "round/hooks/ModularBoss.h"
#include "round/hooks/PvPMatch.h"
#include "round/hooks/RoundProgress.h"

namespace {

using S = GameManager::State;

// WaitWin is not among these states, so Update keeps running after the last wave; SpawnNextWave
// then returns at its own guard.
bool LoopStopped(S s) {
    return s == S::GameOver || s == S::Win || s == S::WinMulti || s == S::LoseMulti || s == S::Lose4PvP ||
           s == S::Win4Pvp;
}


void ShowBossBanner(int index, int type) {
    if (NameBossView* v = NameBossView::Instance()) v->Show(index, type);
    else {
        // With no view in the scene, the boss number and type are left in the view's static
        // fields.
        NameBossView::levelBossNow = index;
        NameBossView::typeBossNow = type;
    }
}

}  // namespace

void LevelManager::Awake() {
    SingletonGame<LevelManager>::_instance = this;
    // Read before the preload starts, because the mode decides what gets loaded and, in
    // OnLoadDone, which wave is shown.
    if (GameManager* gm = GameManager::Instance.get()) mPlayMode = gm->GetGameMode();
    engine::Ref<LevelManager> self(this);
    StartCoroutine(PreloadLevel(mPlayMode, 0.0f, [self] {
        if (self) self->OnLoadDone();
    }));
}

// An index outside the list counts as Failed, not Pending, so Update ends the round instead of
// waiting for a slot that will not come.
LevelManager::SlotState LevelManager::StateOf(int index) const {
    if (index < 0 || index >= static_cast<int>(slotStates.size())) return SlotState::Failed;
    return slotStates[static_cast<size_t>(index)];
}

void LevelManager::FirePvP(int code, bool /*withData*/) { pvp_match::fire(static_cast<pvp_match::Event>(code)); }

void LevelManager::FailRound(const std::string& reason) {
    // The first reason wins. The flag also stops Update, so a wave that cannot be had is reported
    // once and not every frame.
    if (failed_) return;
    failed_ = true;
    if (GameManager* gm = GameManager::Instance.get()) gm->AbortRound(reason);
    else engine::Log::Error("Round cannot go on: " + reason);
}

void LevelManager::OnLoadDone() {
    ++loadDoneCount;
    const bool shortRound = mPlayMode == GamePlayMode::Campaign || mPlayMode == GamePlayMode::BossCampaign ||
                            mPlayMode == GamePlayMode::Event;
    // A level object without waves (one made by the singleton base outside a level) shows nothing.
    if (shortRound && waveLength <= 0) return;
    GameContext::Instance()->lastSpawShipTime = engine::Time::realtimeSinceStartup();
    // PVP only announces that loading is done, and Survival falls to the default; the waves of
    // both are shown through ShowEndlessWave. Endless passes false because no wave has been beaten
    // yet, so there is no milestone to check.
    switch (mPlayMode) {
        case GamePlayMode::Endless: ShowEndlessModeWave(false); break;
        case GamePlayMode::PVP: FirePvP(static_cast<int>(pvp_match::Event::LoadGamePlayCompleted), false); break;
        case GamePlayMode::Event: ShowEventWave(); break;
        case GamePlayMode::Campaign:
        case GamePlayMode::BossCampaign:
            if (!GameContext::Instance()->isTutorial) ShowAllCampainWave();
            break;
        case GamePlayMode::Tournament: ShowTournamentWave(); break;
        default: break;
    }
    startGamePlayeing = engine::Time::realtimeSinceStartup();
}

// ---- showing a wave ----

void LevelManager::Assign() {
    // Kept apart from waveIndex: SpawnNextWave advances that one at once, while Update goes on
    // checking the slot of the wave last shown until the next Assign.
    assignedIndex_ = waveIndex;
    // The slot may still be empty here. Update fetches the instance once the slot is ready.
    assignedWaveObj = waveIndex < static_cast<int>(levelWaveObjs.size())
                          ? levelWaveObjs[static_cast<size_t>(waveIndex)]
                          : engine::Ref<engine::GameObject>();
    enableStartingFirstWave = true;
}

// Music changes on waves 11, 21, 31 and so on: waveIndex 10 gives 11 % 10 == 1. It also sets
// coutWave, counted from 1, which the callers compare with waveLength for the last wave, so it has
// to run before that test.
void LevelManager::CheckChangeBackgroundMusic() {
    coutWave = waveIndex + 1;
    if (waveIndex != 0 && (waveIndex + 1) % 10 == 1) {
        if (UIGameplay* ui = UIGameplay::instance.get()) ui->PlayMusicBackground();
    }
}

void LevelManager::ShowAllCampainWave() {
    CheckChangeBackgroundMusic();
    if (GameContext::Instance()->isTutorial) {
        ShowTutorialWave();
        return;
    }
    // The banner belongs to the last wave of every fourth level: level 12 shows boss 3, level 10
    // shows none. Difficulty counts from 0 and the banner type from 1.
    if (coutWave == waveLength && level % 4 == 0 && level > 0) {
        ShowBossBanner(level / 4, GameManager::difficultLevelCampaign + 1);
    }
    Assign();
    round_progress::feat(round_progress::Feat::CampaignWave);
}

void LevelManager::ShowTutorialWave() {
    if (coutWave == waveLength) ShowBossBanner(level / 4, GameManager::difficultLevelCampaign + 1);
    if (waveIndex < static_cast<int>(levelWaveObjs.size())) Assign();
    enableStartingFirstWave = true;
}

void LevelManager::ShowEventWave() {
    CheckChangeBackgroundMusic();
    if (coutWave == waveLength && waveIndex < static_cast<int>(levelEvent.size())) {
        try {
            const int n = std::stoi(levelEvent[static_cast<size_t>(waveIndex)]);
            // An entry of "44" shows boss 11 with type 3, and "36" shows boss 9 with type 2. Text
            // that is no number makes std::stoi throw; the banner is then skipped and the wave
            // still comes.
            ShowBossBanner(n / 4, n >= 40 && n <= 72 ? 3 : 2);
        } catch (const std::exception&) {
            engine::Log::Warning("Event boss entry is not a number: " + levelEvent[static_cast<size_t>(waveIndex)]);
        }
    }
    Assign();
}

void LevelManager::ShowEndlessModeWave(bool checkWin) {
    EndlessLevelGenerator* gen = EndlessLevelGenerator::Instance();
    // Reaching the milestone closes the stage: the kept run and wave counters are reset, the win
    // screen opens, and the return before Assign means no further wave is handed to Update.
    if (checkWin && gen->IsReachMileStone(EndlessLevelGenerator::GetSaveMileStone() - 1)) {
        engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 0);
        EndlessLevelGenerator::SaveMileStone();
        EndlessLevelGenerator::ResetHighestWave();
        EndlessLevelGenerator::ResetWaveIndex();
        gen->EnableGenerateLevel();
        if (GameManager* gm = GameManager::Instance.get()) gm->ShowEndLessStageWin();
        return;
    }
    const EndlessWave rec = gen->GetNextWave(waveIndex);
    if (rec.IsBossWave()) {
        idBossEndless = rec.level;
        ShowBossBanner(rec.level / 4, 1);
    }
    Assign();
    coutWave = waveIndex + 1;
}

// Null outside tournaments and past the last level. The pointer leads into the generator's own
// list, so use it at once and do not keep it.
const TourLevelInfo* LevelManager::GetTourLevelInfo() const {
    if (mPlayMode != GamePlayMode::Tournament) return nullptr;
    const std::vector<TourLevelInfo>& levels = TournamentLevelGenerator::Instance().Levels;
    if (waveIndex < 0 || waveIndex >= static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<size_t>(waveIndex)];
}

void LevelManager::ShowTournamentWave() {
    Assign();
    coutWave = waveIndex + 1;
}

void LevelManager::ShowPvPWave() {
    const pvp_match::Player me = pvp_match::player();
    const bool survival = mPlayMode == GamePlayMode::Survival;
    // A player with no lives left gets no further wave. Survival does not look at lives here.
    if (!survival && me.life && *me.life <= 0) return;
    PvPLevelGenerator& gen = PvPLevelGenerator::Instance();
    if (gen.IsLevelEnded()) {
        if (!survival) FirePvP(static_cast<int>(pvp_match::Event::WinOnReachTargetFirst), false);
        return;
    }
    const PvPLevelData rec = gen.GetNextWave(waveIndex);
    // O replaces L as the boss number when it is not 0; either is divided by 4 for the banner.
    if (rec.B) ShowBossBanner((rec.O != 0 ? rec.O : rec.L) / 4, rec.W);
    Assign();
    // Has to follow Assign, because it changes the enemies under assignedWaveObj, which until then
    // is the previous wave.
    if (rec.H != 0.0f) ChangePVPBossHP(rec.H, rec.S);
    timeInWave = 0;
    coutWave = waveIndex + 1;
    if (!survival && me.life) {
        *me.wave = waveIndex + 1;
        *me.waveTime = 0;
        // Sent after the new wave number and the zeroed time are written, so the event announces
        // the wave now being shown.
        FirePvP(static_cast<int>(pvp_match::Event::GameDataChange), true);
    } else if (survival) {
        pvp_match::survivalNextWave(waveIndex);
    }
}

void LevelManager::ShowEndlessWave() {
    switch (mPlayMode) {
        case GamePlayMode::Endless: ShowEndlessModeWave(true); break;
        case GamePlayMode::PVP:
        case GamePlayMode::Survival:
            // Until the preload is done this tries again every 0.1 s: IDelayShowWave comes back to
            // this method while endless is set.
            if (preloadCompleted) ShowPvPWave();
            else StartCoroutine(IDelayShowWave(0.1f));
            break;
        case GamePlayMode::Tournament: ShowTournamentWave(); break;
        default: break;
    }
}

engine::Routine LevelManager::IDelayShowWave(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (endless) ShowEndlessWave();
    else if (mPlayMode == GamePlayMode::Event) ShowEventWave();
    else ShowAllCampainWave();
}

void LevelManager::StartEndless() {
    // Modes other than Endless have their waves loaded from Awake, so here they only need showing.
    if (mPlayMode != GamePlayMode::Endless) {
        ShowEndlessWave();
        return;
    }
    if (endlessModePreloaded) return;
    endlessModePreloaded = true;
    engine::Ref<LevelManager> self(this);
    PreloadEndlessLevel(GamePlayMode::Endless, false, [self] {
        if (self) self->OnLoadDone();
    });
}

void LevelManager::StartLastEndless() {
    if (mPlayMode != GamePlayMode::Endless) {
        ShowEndlessWave();
        return;
    }
    // Shares its flag with StartEndless, so whichever of the two is called first decides between a
    // fresh and a resumed run, and later calls do nothing. The true passed below is the only
    // difference between them.
    if (endlessModePreloaded) return;
    endlessModePreloaded = true;
    engine::Ref<LevelManager> self(this);
    PreloadEndlessLevel(GamePlayMode::Endless, true, [self] {
        if (self) self->OnLoadDone();
    });
}

// ---- the wave loop ----

void LevelManager::Update() {
    if (failed_ || LoopStopped(GameManager::state)) return;
    if (mPlayMode == GamePlayMode::PVP) {
        const pvp_match::Player me = pvp_match::player();
        if (me.life && *me.life >= 1) {
            second += engine::Time::deltaTime();
            if (second >= 1.0f) {
                second = 0.0f;
                // Whole seconds spent in this wave, reported once a second while the player is
                // alive; ShowPvPWave sets the count back to 0.
                timeInWave += 1;
                *me.waveTime = timeInWave;
                FirePvP(static_cast<int>(pvp_match::Event::GameDataChange), true);
            }
        }
    }
    // Nothing moves until a first wave has been assigned and the preload is complete.
    if (!enableStartingFirstWave || !preloadCompleted) return;
    if (assignedIndex_ >= 0) {
        const SlotState st = StateOf(assignedIndex_);
        if (st == SlotState::Pending) return;  // its template is still on its way
        if (st == SlotState::Failed) {
            FailRound("Wave " + std::to_string(assignedIndex_ + 1) + " of level " + std::to_string(level) +
                      " is not available");
            return;
        }
        // Filled after it was shown: pick the instance up now.
        if (!nextWaveSpawed && !assignedWaveObj) assignedWaveObj = levelWaveObjs[static_cast<size_t>(assignedIndex_)];
    }
    // While the object exists the wave is either due to spawn or being fought. Once it is gone,
    // control falls through to the code that moves on.
    if (assignedWaveObj) {
        if (!nextWaveSpawed) StartSpawnNextWave();
        return;
    }
    // The waves loaded so far are used up but the level has more. With 10 of 30 loaded, this fires
    // when waveIndex reaches 10.
    if (lastLoadedIndex != 0 && lastLoadedIndex == waveIndex && preloadCompleted && lastLoadedIndex < waveLength) {
        engine::Ref<LevelManager> self(this);
        if (mPlayMode == GamePlayMode::PVP) {
            StartCoroutine(PreloadLevel(GamePlayMode::PVP, 0.0f, [self] {
                if (self) self->OnLoadDone();
            }));
        } else if (mPlayMode == GamePlayMode::Endless) {
            // No callback here: OnLoadDone would show a wave, and IDelayShowWave is already
            // bringing the next one. For PVP, OnLoadDone only sends an event, so it can run again.
            PreloadEndlessLevel(GamePlayMode::Endless, false, nullptr);
        } else {
            StartCoroutine(PreloadLevel(mPlayMode, 0.0f, nullptr));
        }
        return;
    }
    SpawnNextWave();
}

void LevelManager::StartSpawnNextWave() {
    // Worked out before anything spawns, so the kill number for the bonus is known from the wave's
    // first enemy.
    ItemManager::spawBonusIndex =
        LevelDifficultController::Instance()->GetEnemyNumberToAddPowerOrSuper(level, waveIndex, kMaxEnemyOfWave);
    if (EnemyAttackDesign* plan = EnemyAttackDesign::instance.get()) plan->SetInfoNextWave();
    if (WaveDisplay* d = WaveDisplay::Instance()) d->ShowWave(endless, waveIndex, waveLength);
    // Set before the delayed spawn begins; otherwise Update would start the same wave again on
    // each frame of the wait.
    nextWaveSpawed = true;
    StartCoroutine(IDelaySpawnNextWave(kTitleToSpawn));
}

engine::Routine LevelManager::IDelaySpawnNextWave(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Fetched again after the delay, as the wave may have been removed meanwhile.
    if (engine::GameObject* w = assignedWaveObj.get()) {
        w->SetActive(true);
        BaseSpawner* spawner = waveIndex < static_cast<int>(spawnEnemys.size())
                                   ? spawnEnemys[static_cast<size_t>(waveIndex)].get()
                                   : nullptr;
        if (spawner) {
            spawner->gameObject()->SetActive(true);
            spawner->StartSpawn();
        } else {
            // A wave without a spawner has its enemies placed as children, which only need
            // switching on.
            for (engine::Transform* child : w->transform()->children()) child->gameObject()->SetActive(true);
        }
    }
    co_await engine::NextFrame{};
}

void LevelManager::SpawnNextWave() {
    // Update calls this every frame between waves. The flag lets one call through per spawned
    // wave, so waveIndex advances by one and not once a frame.
    if (!nextWaveSpawed) return;
    nextWaveSpawed = false;
    waveIndex += 1;
    // With waveLength 5, clearing the wave at index 4 makes waveIndex 5 and the round is over.
    if (waveIndex < waveLength) {
        StartCoroutine(IDelayShowWave(kClearToShow));
        return;
    }
    if (mPlayMode == GamePlayMode::PVP) {
        FirePvP(static_cast<int>(pvp_match::Event::WinOnReachTargetFirst), false);
    } else {
        GameManager::state = GameManager::State::WaitWin;
    }
}

void LevelManager::ChangePVPBossHP(float newHP, float /*newSpeed*/) {
    engine::GameObject* w = assignedWaveObj.get();
    if (!w) return;
    // Boss variants arrive with the modular bosses' set-up helpers; controllers and plain
    // enemies take the health directly.
    auto bosses = modular_boss::controllersIn(*w);
    // When the wave has modular bosses, only they get the new health and its other enemies keep
    // theirs.
    if (!bosses.empty()) {
        for (MGBossController* b : bosses) modular_boss::enemyOf(*b).hp = newHP;
        return;
    }
    // Inactive children are included because the wave is changed before IDelaySpawnNextWave
    // switches it on.
    for (Enemy* e : w->GetComponentsInChildren<Enemy>(true)) e->hp = newHP;
}
