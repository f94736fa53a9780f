// Preloading the round's wave templates by play mode: paths, batches, the bundle fallback and
// the instances kept idle until their wave comes.
#include <algorithm>
#include <cctype>
#include <limits>

#include "enemies/endless/TournamentLevelGenerator.h"
#include "enemies/Enemy.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/banners/WaveDisplay.h"
#include "enemies/bundles/MGLoadBundle.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "enemies/spawners/BaseSpawner.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/debug/MGDebug.h"
#include "framework/GameContext.h"
#include "profile/ItemManager.h"
#include "round/PvPLevelGenerator.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/hooks/ModularBoss.h"
#include "round/hooks/PvPMatch.h"
#include "services/FBRemoteConfigManager.h"

// CampaignWavePath(7, 3) gives "Level7-3". The level digits must follow "Level" directly, since
// LevelNumberInPath reads them back when HandleLoadLevel picks a bundle.
std::string LevelManager::CampaignWavePath(int lvl, int w) {
    return "Level" + std::to_string(lvl) + "-" + std::to_string(w);
}

// The difficulty suffix counts from 1, so callers holding the zero-based campaign difficulty add 1
// first: level 8 at difficulty 0 becomes "DataBossCampaign/LevelBoss8-1".
std::string LevelManager::BossWavePath(int lvl, int difficulty) {
    return "DataBossCampaign/LevelBoss" + std::to_string(lvl) + "-" + std::to_string(difficulty);
}

namespace {

// Which difficulty of a campaign boss an event wave borrows, by boss level (inclusive bands);
// other levels take the middle one.
struct EventBossBand {
    int first;
    int last;
    const char* suffix;
};
// Levels 73 to 99 and those below 40 fall outside both bands and keep the "-2" suffix.
constexpr EventBossBand kEventBossDifficulty[] = {
    {40, 72, "-3"},
    {100, std::numeric_limits<int>::max(), "-1"},
};
constexpr const char* kEventBossDifficultyOther = "-2";

}  // namespace

std::string LevelManager::EventBossPath(int n) {
    const char* suffix = kEventBossDifficultyOther;
    // There is no early exit, so if bands ever overlapped the later row would win. With the
    // present rows 72 gives "-3", 80 gives "-2" and 100 gives "-1".
    for (const EventBossBand& b : kEventBossDifficulty) {
        if (n >= b.first && n <= b.last) suffix = b.suffix;
    }
    return "DataBossCampaign/LevelBoss" + std::to_string(n) + suffix;
}

int LevelManager::LevelNumberInPath(const std::string& path) {
    // Only the part after the last slash is searched, so digits in a folder name such as
    // "TutorialBoss1/" are never taken for a level.
    const size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t at = file.rfind("LevelBoss");
    at = at == std::string::npos ? file.rfind("Level") : at;
    if (at == std::string::npos) return -1;
    // Skips the whole matched prefix, 9 characters for "LevelBoss" or 5 for "Level". A digit must
    // come right there: "LevelSpecial5-1" meets an "S", reads no digits and returns -1.
    size_t i = at + (file.compare(at, 9, "LevelBoss") == 0 ? 9 : 5);
    int n = 0, digits = 0;
    // Six digits at most keep n below 1000000, so it cannot overflow; a longer run is cut, not
    // rejected. The cast is needed because isdigit is undefined for negative char values.
    for (; i < file.size() && std::isdigit(static_cast<unsigned char>(file[i])) && digits < 6; ++i, ++digits) {
        n = n * 10 + (file[i] - '0');
    }
    return digits > 0 ? n : -1;
}

// Runs as a coroutine that requests the mode's templates and then hands the callback to
// IDelayLoadDone. That completion waits a fixed time and does not look at the slots, so bundle
// waves may still be Pending when the callback runs.
engine::Routine LevelManager::PreloadLevel(GamePlayMode gameMode, float delayShowLoading,
                                           std::function<void()> callback) {
    bool loadDone = true;
    preloadCompleted = false;
    // Even without a delay the switch waits for the next frame, so level and waveLength may still
    // be set in the frame that started this routine.
    if (delayShowLoading > 0.0f) co_await engine::WaitForSeconds{delayShowLoading};
    else co_await engine::NextFrame{};
    switch (gameMode) {
        case GamePlayMode::Endless:
            endless = true;
            // Endless only sets its flag here. Its waves, the completion flag and the callback
            // that gets called all belong to PreloadEndlessLevel; the callback passed to this
            // routine is not used.
            loadDone = false;
            break;
        case GamePlayMode::PVP:
        case GamePlayMode::Survival:
            endless = true;
            PreloadPVPLevel(PVP_PRELOAD_DURATION);
            break;
        case GamePlayMode::Event: PreloadEventLevel(); break;
        case GamePlayMode::Campaign:
            if (ItemManager::isSpecialMode) {
                if (ItemManager::isSpecialDrone) PreloadSpecialDrone();
                else PreloadSpecialCampainLevel();
            } else if (GameContext::Instance()->isTutorial) {
                PreloadTutorialLevel();
            } else {
                PreloadCampainLevel();
            }
            break;
        case GamePlayMode::Tournament: {
            endless = true;
            TournamentLevelGenerator& gen = TournamentLevelGenerator::Instance();
            // Init and GenerateLevel must come before PreloadTournament, which takes both the wave
            // count and the template paths from the generated list.
            gen.Init(pvp_match::powerBracket());
            gen.GenerateLevel();
            PreloadTournament(TOURNAMENT_PRELOAD_DURATION);
            break;
        }
        case GamePlayMode::BossCampaign: PreloadBossCampain(); break;
        default: loadDone = false; break;
    }
    if (loadDone) StartCoroutine(IDelayLoadDone(kLoadDoneDelay, std::move(callback)));
}

engine::Routine LevelManager::IDelayLoadDone(float delay, std::function<void()> callback) {
    co_await engine::WaitForSeconds{delay};
    if (WaveDisplay* d = WaveDisplay::Instance()) d->HideLoading();
    // Set before the callback so that code run from it already sees the preload as completed.
    preloadCompleted = true;
    if (callback) callback();
}

// Hands out the next half-open range [startIndex, endIndex). The cursor moves by the full batch
// even at the end of the list: from 40 with a batch of 20 and 50 records it gives 40 to 50 and
// leaves the cursor at 60. The next call then gives 60 to 50, which the callers' loops skip.
void LevelManager::CalculateNextLoadParameter(int targetPreload, int maxLevelCount, int& startIndex, int& endIndex) {
    startIndex = lastLoadedIndex;
    lastLoadedIndex += targetPreload;
    endIndex = std::min(startIndex + targetPreload, maxLevelCount);
}

// The first call generates the run; later calls skip that and load the next batch from where
// lastLoadedIndex stands. The callback is scheduled even when no records are left to load.
void LevelManager::PreloadEndlessLevel(GamePlayMode /*gameMode*/, bool fromLastSave, std::function<void()> callback) {
    preloadCompleted = false;
    const int m = EndlessLevelGenerator::GetSaveMileStone();
    EndlessLevelGenerator* gen = EndlessLevelGenerator::Instance();
    if (!isEndlessLevelCreated) {
        isEndlessLevelCreated = true;
        gen->GenerateLevel(m - 1, fromLastSave);
        waveIndex = gen->WaveIndex();
        if (fromLastSave) {
            lastLoadedIndex = waveIndex;
            // A resumed run fills the waves already played with empty slots, keeping slot and
            // record numbers equal. Resuming at 35 makes slots 0 to 34, so record 35 lands in slot
            // 35. They are marked Ready because no load will ever fill them.
            for (int i = 0; i < waveIndex; ++i) {
                levelWaveObjs.emplace_back();
                spawnEnemys.emplace_back();
                slotStates.push_back(SlotState::Ready);
                slotPaths.emplace_back();
            }
        }
    }
    const int count = static_cast<int>(gen->levels.size());
    waveLength = count + 1;
    int start = 0, end = 0;
    CalculateNextLoadParameter(ENDLESS_PRELOAD_DURATION, count, start, end);
    for (int i = start; i < end; ++i) {
        const EndlessWave& rec = gen->levels[static_cast<size_t>(i)];
        HandleLoadLevel(rec.LevelName(), rec.IsBossWave());
    }
    StartCoroutine(IDelayLoadDone(kLoadDoneDelay, std::move(callback)));
}

void LevelManager::PreloadTournament(int targetPreload) {
    const auto& levels = TournamentLevelGenerator::Instance().Levels;
    // The round counts as many waves as there are records, so it never reads past the list.
    const int count = static_cast<int>(levels.size());
    waveLength = count;
    int start = 0, end = 0;
    CalculateNextLoadParameter(targetPreload, count, start, end);
    for (int i = start; i < end; ++i) {
        const TourLevelInfo& rec = levels[static_cast<size_t>(i)];
        // A record with any boss hit points counts as a boss wave, which changes how
        // _HandleLoadLevel puts it to sleep.
        HandleLoadLevel(rec.levelName, rec.bossHP != 0.0f);
    }
}

void LevelManager::PreloadPVPLevel(int targetPreload) {
    const auto& levels = PvPLevelGenerator::Instance().Levels;
    const int count = static_cast<int>(levels.size());
    waveLength = count + 1;
    int start = 0, end = 0;
    CalculateNextLoadParameter(targetPreload, count, start, end);
    for (int i = start; i < end; ++i) {
        const PvPLevelData& rec = levels[static_cast<size_t>(i)];
        HandleLoadLevel(rec.ToLevelNamePath(), rec.B);
    }
}

void LevelManager::PreloadCampainLevel() {
    for (int w = 1; w <= waveLength; ++w) {
        // Every fourth level ends on a boss. Level 8 with 10 waves loads "Level8-1" to "Level8-9",
        // then the boss path for wave 10. The level > 0 test matters because 0 % 4 is also 0.
        const bool boss = w == waveLength && level % 4 == 0 && level > 0;
        HandleLoadLevel(boss ? BossWavePath(level, GameManager::difficultLevelCampaign + 1) : CampaignWavePath(level, w),
                        boss);
    }
}

void LevelManager::PreloadSpecialCampainLevel() {
    for (int w = 1; w <= waveLength; ++w) {
        HandleLoadLevel("LevelSpecial" + std::to_string(level) + "-" + std::to_string(w), false);
    }
}

void LevelManager::PreloadSpecialDrone() {
    // Bounded by both the wave count and the list, so extra entries are ignored and a short list
    // is never read past its end.
    const int n = std::min(waveLength, static_cast<int>(levelEvent.size()));
    for (int i = 0; i < n; ++i) {
        const std::string path = "Level" + levelEvent[static_cast<size_t>(i)];
        engine::Log::Info(path);
        HandleLoadLevel(path, false);
    }
    // Too few entries for the waves: the missing waves have no template.
    for (int i = n; i < waveLength; ++i) HandleLoadLevel("Level(missing)", false);
}

void LevelManager::PreloadEventLevel() {
    const int n = std::min(waveLength, static_cast<int>(levelEvent.size()));
    for (int i = 0; i < n; ++i) {
        const std::string& entry = levelEvent[static_cast<size_t>(i)];
        // Only the round's last wave can be a boss, and only if the list reaches it. With three
        // waves, "5-1", "5-2" and "40" load "Level5-1", "Level5-2" and
        // "DataBossCampaign/LevelBoss40-3".
        if (i == waveLength - 1) {
            int boss = -1;
            try {
                // stoi reads a leading number and ignores the rest, so "40-2" gives 40. Text
                // without a number, or one too large for int, throws; boss then stays -1 and the
                // entry loads as an ordinary wave.
                boss = std::stoi(entry);
            } catch (const std::exception&) {
                engine::Log::Error("Event boss entry is not a number: " + entry);
            }
            if (boss >= 0) {
                HandleLoadLevel(EventBossPath(boss), true);
                continue;
            }
        }
        HandleLoadLevel("Level" + entry, false);
    }
    // Pads a short list so that each wave up to waveLength still owns a slot.
    for (int i = n; i < waveLength; ++i) HandleLoadLevel("Level(missing)", false);
}

void LevelManager::PreloadTutorialLevel() {
    const int config = FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::tutorial_boss_config);
    engine::Log::Info("tutorial_boss_config: " + std::to_string(config));
    for (int w = 1; w <= waveLength; ++w) {
        if (w == waveLength) {
            HandleLoadLevel(config != 0 ? "DataBossCampaign/LevelBossTutorial"
                                        : "DataBossCampaign/TutorialBoss1/LevelBossTutorial",
                            true);
        } else {
            HandleLoadLevel("LevelTutorial-" + std::to_string(w), false);
        }
    }
}

void LevelManager::PreloadBossCampain() {
    // The template is loaded here only when all four conditions hold; difficulty 0 and level 72
    // always take the placed boss below.
    if (coutWave == waveLength && level % 4 == 0 && GameManager::difficultLevelCampaign != 0 && level != 72) {
        HandleLoadLevel(BossWavePath(level, GameManager::difficultLevelCampaign + 1), true);
        return;
    }
    // Otherwise the round controller places the boss; its slot waits for it.
    if (levelWaveObjs.empty()) {
        levelWaveObjs.emplace_back();
        spawnEnemys.emplace_back();
        // Nothing is being loaded for this slot; it stays Pending until AdoptBossWave fills it.
        slotStates.push_back(SlotState::Pending);
        slotPaths.emplace_back("(boss placed by the round)");
    }
}

void LevelManager::AdoptBossWave(engine::GameObject* bossWave) {
    if (!bossWave) return;
    if (levelWaveObjs.empty()) {
        levelWaveObjs.emplace_back();
        spawnEnemys.emplace_back();
        slotStates.push_back(SlotState::Pending);
        slotPaths.emplace_back("(boss placed by the round)");
    }
    // Slot 0 is filled once. If it is already Ready or Failed, the object passed in is left as it
    // was, neither put to sleep nor stored.
    if (slotStates[0] != SlotState::Pending) return;
    // Asleep until its wave is shown, as a preloaded boss wave is.
    bossWave->SetActive(false);
    levelWaveObjs[0] = bossWave;
    slotStates[0] = SlotState::Ready;
}

void LevelManager::HandleLoadLevel(const std::string& levelPaths, bool isBossLevel) {
    MGDebug::Log(DevId::Lumis, "levelPaths:" + levelPaths);
    // The index is taken before the four parallel lists grow together, so calls must be made in
    // wave order and no list may be extended alone.
    const int slot = static_cast<int>(levelWaveObjs.size());
    levelWaveObjs.emplace_back();
    spawnEnemys.emplace_back();
    slotStates.push_back(SlotState::Pending);
    slotPaths.push_back(levelPaths);
    if (engine::Resources::HasTemplate(levelPaths)) {
        _HandleLoadLevel(slot, isBossLevel, *engine::Resources::Load(levelPaths));
        return;
    }
    engine::Log::Warning("TRY LOAD IN BUNDLE: " + levelPaths);
    // A path without a level number (missions, tutorial) goes to the first bundle.
    const int number = LevelNumberInPath(levelPaths);
    // Level 80 still uses the first bundle and 81 the second; -1, for a path without a number,
    // also falls to the first.
    const bool late = number > 80;
    // The bundle may answer after the round is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    engine::Ref<LevelManager> self(this);
    MGLoadBundle::instance().GetPrefab(
        late ? "levelboss84plus" : "levelboss1plus", levelPaths,
        [self, slot, isBossLevel](const engine::Template* tpl) {
            if (!self) return;
            if (tpl) self->_HandleLoadLevel(slot, isBossLevel, *tpl);
            else self->slotStates[static_cast<size_t>(slot)] = SlotState::Failed;
        },
        !late);
}

void LevelManager::_HandleLoadLevel(int slot, bool isBossLevel, const engine::Template& tpl) {
    // At the origin, with the rotation the template was made with.
    engine::GameObject* obj = engine::Instantiate(tpl);
    const size_t i = static_cast<size_t>(slot);
    if (!obj) {
        // Marked Failed rather than left Pending, otherwise the round would keep waiting for a
        // wave that cannot arrive.
        slotStates[i] = SlotState::Failed;
        return;
    }
    obj->transform()->SetPosition({});
    obj->SetActive(true);
    levelWaveObjs[i] = obj;
    slotStates[i] = SlotState::Ready;
    // SpawnEnemy is looked for first so that it is preferred when the object carries several
    // spawners.
    BaseSpawner* spawner = obj->GetComponent<SpawnEnemy>();
    if (!spawner) spawner = obj->GetComponent<BaseSpawner>();
    if (!spawner) {
        if (isBossLevel) {
            auto bosses = modular_boss::controllersIn(*obj);
            if (!bosses.empty()) {
                // Only the first controller's boss is switched off, through its parent when it has
                // one; the root follows below.
                Enemy& boss = modular_boss::enemyOf(*bosses.front());
                engine::Transform* parent = boss.transform()->parent();
                (parent ? parent->gameObject() : boss.gameObject())->SetActive(false);
            } else {
                for (Enemy* e : obj->GetComponentsInChildren<Enemy>(true)) {
                    // Each part is switched on and off again while the root is still active, so it
                    // goes through one activation before the wave sleeps.
                    e->gameObject()->SetActive(true);
                    e->gameObject()->SetActive(false);
                }
            }
        } else {
            // Direct children are switched off as well as the root, so waking the root alone does
            // not show them.
            for (engine::Transform* child : obj->transform()->children()) child->gameObject()->SetActive(false);
        }
        obj->SetActive(false);
        return;
    }
    spawner->SetEnabled(true);
    // A wave with a spawner stays active and is recorded here; for waves without one this entry
    // stays empty.
    spawnEnemys[i] = spawner;
    if (auto* enemyWave = dynamic_cast<SpawnEnemy*>(spawner)) enemyWave->PrewarmPool();
}
