/*
 * Runs one round from scene start to its result. Start clears the round's counters and loads the
 * level; from then on gameplay mostly reports by changing `state`, and Update turns that state
 * into a win, a game over or a PvP result. checkDelay is the latch that lets one result flow
 * begin, and checkGameOver marks a result that can no longer be revived; Relife is what opens the
 * latch again. The same object keeps the list of living enemies for targeting and slow motion, and
 * decides when evolve stones may drop.
 */
#include "round/GameManager.h"
#include "framework/SceneNames.h"
#include "round/BonusController.h"

#include <algorithm>

#include "enemies/effects/MGEffectManager.h"
#include "enemies/Enemy.h"
#include "enemies/MoveWave.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "enemies/flight/EnemyFly.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/bullets/BulletTimer.h"
#include "framework/WaitScene.h"
#include "framework/debug/MGDebug.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "player/MGCanvasHUD.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "round/TimeController.h"
#include "round/LevelDifficultController.h"
#include "round/LevelManager.h"
#include "round/hooks/RoundProgress.h"
#include "round/hooks/TournamentRun.h"
#include "round/results/RoundResults.h"
#include "round/RoundCamera.h"
#include "round/RoundScreens.h"
#include "engine/GameObject.h"
#include "round/lives/ReviveGold.h"
#include "round/lives/RevivePurchase.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "enemies/banners/WaveDisplay.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"

const std::array<const char*, 19> GameManager::kWarmPools{
    "EnemyNew", "BullPlayer", "Rock", "Bonus", "BonusQuest", "BonusMini", "Explosion",
    "BullEnemy", "EffBossHit", "EffHitBull8", "EffHitBull8Skin1", "EffDie", "EffHitBull7",
    "EffHitBull10", "EffHitShield", "BullPlayerNew2", "Rocket", "RocketMiniShip", "fireball"};

namespace {

std::optional<nlohmann::json>& ConfigCache() {
    // A function-local static is built on first use, so the cache does not depend on the order in
    // which source files set up their globals.
    static std::optional<nlohmann::json> cache;
    return cache;
}

}  // namespace

const nlohmann::json& GameManager::configGame() {
    auto& cache = ConfigCache();
    // A file that fails to load is cached as JSON null, so it is read and logged once, not on
    // every call. The returned reference holds until ResetConfigGame.
    if (!cache) cache = loadData("DataGeneral/Game");
    return *cache;
}

void GameManager::ResetConfigGame() { ConfigCache().reset(); }

void GameManager::ResetStatics() {
    GAME_MANAGER_STATICS(VOIDRUSH_STATIC_RESET)
    ResetConfigGame();
}

// Both failures give JSON null, not an exception, so a caller must allow for null before reading
// members.
nlohmann::json GameManager::loadData(std::string_view path) {
    auto text = engine::Resources::TryLoadText(path);
    if (!text) {
        engine::Log::Error("Data file \"" + std::string(path) + "\" does not exist");
        return nullptr;
    }
    engine::JsonResult parsed = engine::TryParseJson(*text);
    if (!parsed) {
        // Said here, so that what reads the file later does not report a missing member instead.
        engine::Log::Error("Data file \"" + std::string(path) + "\" is not JSON: " + parsed.error);
        return nullptr;
    }
    return std::move(*parsed.value);
}

GamePlayMode GameManager::GetGameMode() const {
    // The mode flags can overlap and the first match wins, so the order matters: a survival match
    // that also has fourPvP set is Survival. With no flag set the round counts as campaign.
    if (isSurvival) return GamePlayMode::Survival;
    // A team scene is flagged fourPvP as well; pvpTeam alone does not make a PvP mode.
    if (fourPvP || multiPlayer) return GamePlayMode::PVP;
    if (bossCampaign) return GamePlayMode::BossCampaign;
    if (isEvent) return GamePlayMode::Event;
    if (isTournament) return GamePlayMode::Tournament;
    if (isBossWorld) return GamePlayMode::BossWorld;
    if (isClanBoss) return GamePlayMode::ClanBoss;
    if (endless) return GamePlayMode::Endless;
    return GamePlayMode::Campaign;
}

bool GameManager::IsAffectDiffiult() const {
    // Only the campaign level the player has reached, at base difficulty, counts. With 14 stored,
    // replaying level 9 answers false.
    return difficultLevelCampaign == 0 && levelScene == DecodeData::Get(GAMESTATE::LEVEL, 0) &&
           GetGameMode() == GamePlayMode::Campaign;
}

void GameManager::SaveLife() {
    if (GroupLife* icons = groupLife.get()) icons->UpdateLife(endlessLife);
    engine::Prefs::SetInt(stored_keys::SAVE_LIFE, endlessLife);
    // The game overs so far, so that a continued run does not get its used revives again.
    engine::Prefs::SetInt(stored_keys::COUNT_SAVE_ME, countSave);
}

// ---- lifecycle ----

void GameManager::Awake() {
    Instance = this;
    MGEffectManager::Init();
    // Rounds built without the game's registry (tests of one subsystem) still get their pickups.
    BonusController::RegisterTemplates();
    // A HUD set by the scene is kept; one is built only when none is set and the template exists.
    if (!hud && engine::Resources::HasTemplate("MG/CanvasHUD")) {
        if (engine::GameObject* h = engine::Instantiate("MG/CanvasHUD")) hud = h->GetComponent<MGCanvasHUD>();
    }
}

void GameManager::OnEnable() {}

void GameManager::OnDisable() {
    aliveEnemies.clear();
    // The token is set to zero as it is handed over, so a second disable does not stop the
    // listener again.
    if (tournamentToken_) tournament_run::stopListening(std::exchange(tournamentToken_, 0));
}

void GameManager::SetFirstPlayFlag(const std::string& key) {
    // Only a flag still at 0 is raised; a later value written elsewhere is kept.
    if (engine::Prefs::GetInt(key, 0) == 0) engine::Prefs::SetInt(key, 1);
}

void GameManager::Start() {
    if (isEvent) SetFirstPlayFlag(GAMESTATE::FIRST_PLAY_EVENT);
    if (isBossWorld) SetFirstPlayFlag(GAMESTATE::FIRST_PLAY_BOSSWORLD);
    if (isTournament) {
        SetFirstPlayFlag(GAMESTATE::FIRST_PLAY_TOURNAMENT);
        // The listener may outlast this round, so it holds a checked reference instead of a bare
        // `this`.
        engine::Ref<GameManager> self(this);
        tournamentToken_ = tournament_run::listen([self](EventFireState boundary) {
            if (self) self->OnTournamentEvent(boundary);
        });
    }
    if (multiPlayer || fourPvP) SetFirstPlayFlag(GAMESTATE::FIRST_PLAY_PVP);
    InitSpawn();
    goldMake = 0;
    goldBossMake = 0;
    // These drop counts are static and would otherwise carry over from the round before.
    GAMESTATE::turnDropSpaceShip.fill(0);
    GAMESTATE::turnPercentDropSpaceShip = 0;
    CheckAvaiableMini();
    // The ship's object is kept because OutOfTimeFlight and Relife need it later, when it may be
    // inactive.
    if (Player* p = Player::Instance.get()) player = p->gameObject();
    else if (Player* found = engine::FindObjectOfType<Player>()) player = found->gameObject();
    countSave = 0;
    VASKPlugins::CrossAdsManager::HideFloatAds();
    if (isTournament) AnalysticManager::Instance()->PlayMode(ModePlay::Tourmament);
    checkGameOver = false;
    timeGameOver = 0.0f;
    ItemManager::checkDrop = ItemManager::statusFirstGame = ItemManager::isPassCampaign = false;
    percentDrop = engine::Random::Range(0, 100);
    state = State::StartGame;
    if (GameContext::Instance()->isTutorial) {
        AnalysticManager::Instance()->SetGameStateProperties(3);
    } else if (levelScene != 0) {
        AnalysticManager::Instance()->SetGameStateProperties(levelScene + 100);
    }
    // Loading comes last, so whatever the level starts finds the counters cleared and the player
    // known.
    LoadLevel();
}

// Spawns one of each pickup, shot and effect far off screen and returns it at once, so the pool
// has a copy ready before play needs it. Names without a template are skipped.
void GameManager::InitSpawn() {
    if (isBossWorld || isClanBoss) return;
    if (!engine::PoolManager::Find(PoolUtils::POOL_KEY)) return;
    for (const char* name : kWarmPools) {
        // The string_view compares the text; a plain == on these pointers would compare addresses.
        if (isEvent && std::string_view(name) == "BonusQuest") continue;
        if (!engine::Resources::HasTemplate(name)) continue;
        if (engine::Transform* t = PoolUtils::Spawn(name, {1000.0f, 0.0f, 0.0f}, engine::Quaternion::identity())) {
            PoolUtils::Despawn(t);
        }
    }
}

void GameManager::Update() {
    // Once a check has allowed the stone, stateDropStone is 1 and no more rolls are made here.
    // Campaign and special modes roll by wave, PvP by elapsed time.
    if (stateDropStone == 0) {
        if (isCampaign || ItemManager::isSpecialMode || ItemManager::isSpecialDrone) {
            SetDropEvolveByWave();
        } else if (isPvP()) {
            timeCount += engine::Time::deltaTime();
            SetDropEvolveByTime();
        }
    }
    if (checkGameOver) timeGameOver += engine::Time::deltaTime();
    // StartGame lasts only until the first Update, which goes on as Playing in the same frame.
    if (state == State::StartGame) state = State::Playing;
    if (state == State::WaitWin) {
        sec += engine::Time::deltaTime();
        // The slack lets a frame that ends a hair before the mark count as on time. Only a
        // countMove of 2 moves on to 3, so the step happens once.
        if (sec + engine::Time::kWaitSlack >= kFlyOutAt && countMove == 2) countMove = 3;
        if (sec + engine::Time::kWaitSlack >= kWinAt) {
            // The state leaves WaitWin before Win runs, so the next frame does not call it again.
            state = State::Win;
            Win();
            sec = 0.0f;
        }
    }
    // This runs on every frame spent in GameOver; the checkDelay latch inside makes the later
    // calls do nothing.
    if (state == State::GameOver) GameOver();
    if (!checkDelay) {
        const bool pauseShots = state == State::LoseMulti || state == State::Win4Pvp || state == State::Lose4PvP ||
                                state == State::WinSurvival || state == State::LoseSurvival;
        // Of the match results, WinMulti alone leaves the bullet timers running. The latch is set
        // before the coroutine starts, so one result screen is scheduled however long the state
        // lasts.
        if (state == State::WinMulti || pauseShots) {
            checkDelay = true;
            if (pauseShots) engine::bullets::BulletTimer::Pause();
            if (state == State::WinSurvival) StartCoroutine(ShowVictorySurvival());
            else if (state == State::LoseSurvival) StartCoroutine(ShowDefeatSurvival());
            else if (state == State::WinMulti) StartCoroutine(ShowVictoryPVP2Player(kMatchResultDelay));
            else if (state == State::LoseMulti) StartCoroutine(ShowDefeatPVP2Player(kMatchResultDelay));
            else if (state == State::Win4Pvp) StartCoroutine(ShowVictoryPVP4Player(kMatchResultDelay));
            else StartCoroutine(ShowDefeatPvP4Player(kMatchResultDelay));
        }
    }
    // The condition stays true on later frames, so OutOfTime relies on the latch to act once.
    if (isBossWorld && timeController && timeController->timebonus > kWorldBossSeconds - 1) OutOfTime();
}

// ---- queries ----

namespace {

bool Excluded(const Enemy* e, const std::vector<Enemy*>* exclude) {
    return exclude && std::find(exclude->begin(), exclude->end(), e) != exclude->end();
}

}  // namespace

Enemy* GameManager::GetClosestEnemyInRange(const engine::Vector3& fromPoint, float searchRange,
                                           const std::vector<Enemy*>* exclude) const {
    Enemy* best = nullptr;
    float bestDist = 0.0f;
    for (const auto& ref : aliveEnemies) {
        Enemy* e = ref.get();
        if (!e || Excluded(e, exclude)) continue;
        const float d = engine::Vector3::Distance(fromPoint, e->transform()->position());
        // A negative range means no limit, while 0 accepts only an enemy exactly at the point.
        // GetRandomEnemyInRange differs: there 0 is unlimited too.
        if (searchRange >= 0.0f && d > searchRange) continue;
        // On equal distance the enemy earlier in the list stays chosen.
        if (!best || d < bestDist) {
            best = e;
            bestDist = d;
        }
    }
    return best;
}

Enemy* GameManager::GetRandomEnemyInRange(const engine::Vector3& fromPoint, float searchRange,
                                          const std::vector<Enemy*>* exclude) const {
    if (aliveEnemies.empty()) return nullptr;
    std::vector<Enemy*> pick;
    for (const auto& ref : aliveEnemies) {
        Enemy* e = ref.get();
        if (!e || Excluded(e, exclude)) continue;
        if (searchRange > 0.0f && engine::Vector3::Distance(fromPoint, e->transform()->position()) > searchRange) {
            continue;
        }
        pick.push_back(e);
    }
    if (pick.empty()) return nullptr;
    // Range excludes its upper end, so the index stays below the size, and every enemy in `pick`
    // has the same chance.
    return pick[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pick.size())))];
}

int GameManager::GetLevelBullPlayer() const {
    Player* p = Player::Instance.get();
    return p ? p->GetPower() : 1;
}

void GameManager::CheckAvaiableMini() {
    int n = 0;
    for (int type = 1; type <= SyncDataUtil::MAX_DRONE; ++type) {
        if (ItemManager::GetMiniShip(type) == 1) ++n;
    }
    ItemManager::countAvaiableMini = n;
}

// ---- services ----

void GameManager::SuperSlowAll(float duration) {
    for (const auto& ref : aliveEnemies) {
        Enemy* e = ref.get();
        // Enemies are given the duration with the slow-down itself; the move waves have no timer
        // here and depend on the coroutine below to get their speed back.
        if (e && e->eFly) e->ApplySlowed(duration, 0.05f);
    }
    for (const auto& m : activeMoveWaves) {
        if (m) m->SetMoveSpeedMult(0.01f);
    }
    // An older restore would end the new slow-down early: with 5 s started at second 0 and again
    // at second 3, speed must return at 8, not at 5.
    if (superSlowRestore) StopCoroutine(superSlowRestore);
    superSlowRestore = StartCoroutine(DelayRemoveSuperSlowAll(duration));
}

engine::Routine GameManager::DelayRemoveSuperSlowAll(float duration) {
    co_await engine::WaitForSeconds{duration};
    // The list is read after the wait, so waves that joined meanwhile are set to full speed as
    // well.
    for (const auto& m : activeMoveWaves) {
        if (m) m->SetMoveSpeedMult(1.0f);
    }
}

void GameManager::ReCheckDropMini() {
    Invoke("AllowDropMini", 2.0f, [this] { AllowDropMini(); });
}

void GameManager::SetDropEvolveByWave() {
    if (levelScene < 12) return;
    const int wave = LevelManager::Instance()->GetWave();
    // Update asks every frame, but each wave gets one roll; waveCheck remembers the last wave
    // tried, whether or not the roll succeeded.
    if (wave == waveCheck) return;
    const bool allow = CheckDropEvolveStone();
    if (allow) stateDropStone = 1;
    MGDebug::Log(DevId::Lumis, allow ? "allowDropStone: True" : "allowDropStone: False");
    waveCheck = wave;
}

void GameManager::SetDropEvolveByTime() {
    // PvP has no campaign level of its own to go by, so the stored progress must be 12 or more. A
    // failed roll restarts the count, and the next comes after another timeCheck seconds.
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) <= 11 || timeCount < timeCheck) return;
    const bool allow = CheckDropEvolveStone();
    if (allow) stateDropStone = 1;
    MGDebug::Log(DevId::Lumis, allow ? "allowDropStone: True" : "allowDropStone: False");
    timeCount = 0.0f;
}

bool GameManager::CheckDropEvolveStone() {
    const int t = PlayerController::Instance ? PlayerController::Instance->typeBull : 0;
    if (t < 0 || t >= static_cast<int>(countCheckShip.size())) return false;
    // The count rises before the roll, so failed rolls use it up too: a ship kind gets three
    // tries, and from the fourth on the answer is false without rolling.
    if (++countCheckShip[static_cast<size_t>(t)] > 3) return false;
    return engine::Random::Range(0, 100) < GetPercentDropEvolveStone();
}

// ---- results ----

namespace {

bool IsMultiResult(GameManager::State s, GameManager::State a, GameManager::State b) { return s == a || s == b; }

}  // namespace

// The first verdict stands: a win reported after a loss is ignored, and the reverse. These calls
// only set the state; Update opens the result on its next pass.
void GameManager::ShowWinMulti() {
    if (!IsMultiResult(state, State::WinMulti, State::LoseMulti)) state = State::WinMulti;
}
void GameManager::ShowLoseMulti() {
    if (!IsMultiResult(state, State::WinMulti, State::LoseMulti)) state = State::LoseMulti;
}
void GameManager::ShowWin4Multi() {
    if (!IsMultiResult(state, State::Win4Pvp, State::Lose4PvP)) state = State::Win4Pvp;
}
void GameManager::ShowLose4Multi() {
    if (!IsMultiResult(state, State::Win4Pvp, State::Lose4PvP)) state = State::Lose4PvP;
}
void GameManager::ShowWinSurvival() {
    if (!IsMultiResult(state, State::WinSurvival, State::LoseSurvival)) state = State::WinSurvival;
}
void GameManager::ShowLoseSurvival() {
    engine::Log::Info("ShowLoseSurvival");
    if (!IsMultiResult(state, State::WinSurvival, State::LoseSurvival)) state = State::LoseSurvival;
}

void GameManager::ShowEndLessStageWin() {
    UIGameplay* gameplay = RevivePurchase::Hud();
    engine::GameObject* dialog = gameplay ? gameplay->dialogWin.get() : nullptr;
    // The dialog opens only after a delay, so its visibility alone would let a second call through
    // in between; stageWinStarted_ covers that gap.
    if ((dialog && dialog->activeInHierarchy()) || stageWinStarted_) return;
    stageWinStarted_ = true;
    // The stage's end is this round's result: no game over or other win may follow it.
    checkDelay = true;
    const int m = EndlessLevelGenerator::GetSaveMileStone();
    round_progress::endlessStage(m);
    MGDebug::Log(DevId::Lumis, "Endless stage won: " + std::to_string(m));
    AnalysticManager::Instance()->StateVictoryEndless(m);
    countMove = 3;
    StartCoroutine(StageWinAfter(kStageWinDelay));
}

engine::Routine GameManager::StageWinAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    state = State::Win;
    // The results component is looked for on this object first, then in the whole scene; without
    // one the dialog still opens, but nothing is paid.
    RoundResults* results = GetComponent<RoundResults>();
    if (!results) results = engine::FindObjectOfType<RoundResults>();
    if (results) results->RewardGoldEndless();
    else engine::Log::Warning("GameManager: no round results to pay the endless stage");
    if (UIGameplay* gameplay = RevivePurchase::Hud()) {
        if (engine::GameObject* dialog = gameplay->dialogWin.get()) dialog->SetActive(true);
        gameplay->HideUiObj();
        if (engine::GameObject* dark = gameplay->bgDark.get()) dark->SetActive(true);
    }
    engine::Time::SetTimeScale(1.0f);
    // From here Relife refuses to bring the ship back.
    checkGameOver = true;
}

engine::Routine GameManager::ShowVictorySurvival() { co_await engine::NextFrame{}; }
engine::Routine GameManager::ShowDefeatSurvival() { co_await engine::NextFrame{}; }

void GameManager::Win() {
    // If a game over or a PvP result came first, this win is dropped and not counted.
    if (checkDelay) return;
    ++winCount;
    MGDebug::Log(DevId::Lumis, "Round won: level " + std::to_string(levelScene));
    // The result flow (made here when the scene has none) tells the adaptive difficulty of the
    // win, pays and opens the result; a won round never ends without it.
    RevivePurchase::Results(*this)->Win();
    checkDelay = true;
}

namespace {

void HidePauseButton(UIGameplay* hud) {
    if (!hud) return;
    if (engine::Button* pause = hud->btnPause.get()) pause->gameObject()->SetActive(false);
}

}  // namespace

void GameManager::GameOver() {
    if (checkDelay) return;
    // Set first: the result or the popup opened below must never start a second game over.
    checkDelay = true;
    ++gameOverCount;
    engine::Time::SetTimeScale(1.0f);
    engine::bullets::BulletTimer::Pause();
    // The count includes this death, so it can be compared with the allowance directly: with an
    // allowance of 2, the first and second deaths may offer a revive and the third may not.
    countSave += 1;
    UIGameplay* gameplay = RevivePurchase::Hud();
    const bool bossOnScreen = NameBossView::levelBossNow != 0;
    const int allowance = ReviveGold::Allowance(ItemManager::vip, isCampaign && bossOnScreen);
    // The tutorial level 0 and the boss modes never offer a revive, whatever the allowance says.
    const bool noRevive = countSave > allowance || levelScene == 0 || isBossWorld || bossWorld || isClanBoss;
    bool offered = false;
    if (!noRevive) {
        // countSave == allowance means this is the last revive permitted, the one to be priced by
        // the boss.
        if (gameplay && !gameplay->isShowReviveBoss && isCampaign && bossOnScreen && countSave == allowance) {
            // The extra revive a boss grants, priced by that boss; offered once per round.
            dieByBossCampaign = NameBossView::levelBossNow;
            MGDebug::Log(DevId::Lumis, "dieByBossCampaign:" + std::to_string(dieByBossCampaign));
            gameplay->isShowReviveBoss = true;
        }
        offered = RevivePurchase::ShowSaveMe();
    }
    // A revive offer that could not be shown ends here too, so the player is not left without a
    // dialog.
    if (!offered) {
        MGDebug::Log(DevId::Lumis, "Round lost: level " + std::to_string(levelScene));
        // The tournament's own end takes the player away once its dialog shows.
        if (!(isTournament && showEndTournament)) {
            RevivePurchase::ShowInappPopup(endless ? RevivePurchase::kEndless : RevivePurchase::kLose);
        }
    }
    HidePauseButton(gameplay);
}

void GameManager::OutOfTime() {
    // Setting the latch also keeps Update from running GameOver once the state below changes, so
    // running out of time neither uses up a revive nor offers one.
    if (checkDelay) return;
    engine::Time::SetTimeScale(1.0f);
    HidePauseButton(RevivePurchase::Hud());
    checkDelay = true;
    // The turn is over: left in play, the back key would pause it over its result instead of
    // leading back to the lobby, and the boss would still shoot at the ship flying off.
    state = State::GameOver;
    ++outOfTimeCount;
    StartCoroutine(OutOfTimeFlight());
}

engine::Routine GameManager::OutOfTimeFlight() {
    constexpr float kFlight = 2.0f;
    if (engine::GameObject* ship = player.get()) {
        // InQuad starts slowly: after half the time the ship has covered a quarter of the way,
        // about 375 units when it starts from y 0.
        engine::tween::DOLocalMoveY(ship->transform(), 1500.0f, kFlight).SetEase(engine::tween::Ease::InQuad);
    }
    // The dialog follows the flight's time even when the ship is gone before it ends.
    co_await engine::WaitForSeconds{kFlight};
    ShowOutOfTime();
}

void GameManager::ShowOutOfTime() {
    UIGameplay* gameplay = RevivePurchase::Hud();
    engine::GameObject* dialog = gameplay ? gameplay->dialogOutOfTime.get() : nullptr;
    // A dialog already showing is left alone, so its opening is not repeated.
    if (dialog && dialog->activeInHierarchy()) return;
    engine::Time::SetTimeScale(1.0f);
    if (!gameplay) return;
    gameplay->HideUiObj();
    if (dialog) dialog->SetActive(true);
    else engine::Log::Warning("GameManager: the round screen has no out-of-time dialog");
}

void GameManager::Relife() {
    // A round whose lost or endless result has opened stays lost: a late resume never brings
    // the ship back into it.
    if (checkGameOver) {
        engine::Log::Warning("GameManager: revive refused; the round's result is open");
        return;
    }
    if (UIGameplay* gameplay = RevivePurchase::Hud()) {
        gameplay->ShowUiObj();
        gameplay->PlayMusicBackground();
    }
    // The state leaves GameOver before the latch opens at the end; the other way round, Update
    // could start a new game over at once.
    state = State::Playing;
    engine::GameObject* ship = player.get();
    if (!ship) {
        // The object remembered in Start may be gone, so the current player stands in for it.
        if (Player* p = Player::Instance.get()) ship = p->gameObject();
    }
    if (ship) {
        ship->SetActive(true);
        if (Player* p = ship->GetComponent<Player>()) p->Relife();
    }
    if (endless) {
        endlessLife = 1;
        if (GroupLife* icons = groupLife.get()) icons->UpdateLife(endlessLife);
    }
    relifeInlevel = 1;
    // Undoes the pause made by GameOver; without it the timed bullets would stay frozen after the
    // revive.
    engine::bullets::BulletTimer::Resume();
    checkGameOver = false;
    // Arms the result flow again, since otherwise the next death or win would be ignored.
    // countSave is kept, so revives already used still count.
    checkDelay = false;
    timeGameOver = 0.0f;
}

void GameManager::AbortRound(const std::string& reason) {
    // The first reason is kept; later calls neither replace it nor open a second dialog.
    if (!levelError.empty()) return;
    levelError = reason;
    // The latch keeps Update from opening a win or a loss for a round that never began.
    checkDelay = true;
    // The reason names the missing resource: it is for the log. The player reads the language
    // file's words.
    engine::Log::Error("Round cannot start: " + reason);
    // The lambda captures nothing, so it can still run from the dialog after this object is gone.
    // Without a dialog it runs right away, so the player is not stuck in an empty round.
    auto leave = [] { WaitScene::Instance()->LoadScene(scene_names::kChoseLevel); };
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(screenkit::Localize(std::string_view(kLevelNotAvailableKey)), nullptr, leave);
    } else {
        leave();
    }
}
