// Level loading by play mode: which level object, boss objects or endless set-up each mode puts
// into the round scene.
#include <numeric>
#include <vector>

#include "backend/WorldBossRequests.h"
#include "enemies/TrapManager.h"
#include "enemies/bundles/MGLoadBundle.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/GameContext.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundCamera.h"
#include "round/hooks/DeveloperPanel.h"
#include "round/hooks/ModularBoss.h"
#include "round/hooks/RoundProgress.h"
#include "round/hooks/WorldBossRound.h"
#include "services/AnalysticManager.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

// The analytics call sits in one place because LoadLevel reports endless rounds itself, while
// template levels are reported by InstantiateLevel.
void ReportMode(ModePlay mode) { AnalysticManager::Instance()->PlayMode(mode); }

// Campaign levels up to this one come in the first level bundle (and are pre-fetched); later
// ones in the second.
constexpr int kLastLevelOfFirstBundle = 80;
// Campaign levels after this one have traps.
constexpr int kLastLevelWithoutTraps = 148;

}  // namespace

// Level 80 gives the first bundle id and 81 the second. LoadShippedOrBundled passes levelScene
// here for campaign and boss levels alike, so both kinds share the split.
std::string GameManager::BundleIdForLevel(int level) {
    return level > kLastLevelOfFirstBundle ? "levelboss84plus" : "levelboss1plus";
}

// The order of the tests is the priority between modes: each branch returns, so a round gets one
// loader even when several flags are set. The campaign has no flag of its own and is what remains
// when none of the others matched, so a new mode has to be tested above it.
void GameManager::LoadLevel() {
    if (developer_panel::bossTestRunning()) return;
    if (ItemManager::isSpecialMode) {
        if (ItemManager::isSpecialDrone) {
            if (trapManager) trapManager->gameObject()->SetActive(true);
            LoadDroneSpecial();
        } else {
            LoadSpecialLevel();
        }
        return;
    }
    if (bossCampaign) {
        LoadBossLevel();
        return;
    }
    if (endless) {
        // A tournament round also has the endless flag set. It must be told apart before the
        // stored run is looked at, or a tournament would take over the lives of a kept endless
        // run.
        if (isTournament) {
            round_progress::feat(round_progress::Feat::TournamentJoin);
            round_progress::quest(1, round_progress::QuestSlot::PvP, 24);
            if (endlessLife <= 0) endlessLife = 3;
        } else if (engine::Prefs::GetInt(stored_keys::SAVE_GAME_NEW, 0) != 0) {
            // Lives and counters come back here, but SAVE_GAME_NEW stays set on purpose:
            // LoadEndlessLevel reads it again after its delay to choose StartLastEndless, and
            // clears it there. Clearing it here would turn the resumed run into a fresh one.
            endlessLife = engine::Prefs::GetInt(stored_keys::SAVE_LIFE, 0);
            countSave = engine::Prefs::GetInt(stored_keys::COUNT_SAVE_ME, 0);
            countSaveMe = countSave;
        } else {
            // A scene may preset its lives; a fresh controller has none and starts with 3.
            if (endlessLife <= 0) endlessLife = 3;
            countSave = 0;
            countSaveMe = 0;
        }
        // Runs after all three branches, so the display gets the life count they settled on.
        if (groupLife) groupLife->UpdateLife(endlessLife);
        StartCoroutine(LoadEndlessLevel(1.0f));
        ReportMode(ModePlay::EndLess);
        return;
    }
    if (isEvent) {
        LoadEventLevel();
        if (trapManager) trapManager->gameObject()->SetActive(true);
        return;
    }
    if (isBossWorld) {
        LoadBossWorld();
        return;
    }
    if (isClanBoss) {
        LoadClanBoss();
        return;
    }
    if (levelScene > kLastLevelWithoutTraps && trapManager) trapManager->gameObject()->SetActive(true);
    LoadCampainLevel();
}

// Repeats the tournament, kept run, fresh run choice of LoadLevel in the same order, since the
// lives were set by that choice. In Endless mode the LevelManager call starts a preload; in the
// other modes it shows a wave at once.
engine::Routine GameManager::LoadEndlessLevel(float delay) {
    co_await engine::WaitForSeconds{delay};
    difficultLevelCampaign = 0;
    LevelManager* lm = LevelManager::Instance();
    if (!lm) co_return;
    if (isTournament) {
        // A tournament run always starts fresh, whatever endless run is kept.
        relifeInlevel = 0;
        lm->StartEndless();
    } else if (engine::Prefs::GetInt(stored_keys::SAVE_GAME_NEW, 0) != 0) {
        UpdateSaveEndlessState();
        // Clearing the flag makes the kept run good for one resume: the next load takes the fresh
        // branch unless the flag is set again.
        engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 0);
        lm->StartLastEndless();
    } else {
        if (engine::Prefs::GetInt(stored_keys::SAVE_TYPE_SHIP, 0) == 9) engine::Prefs::SetInt(stored_keys::STATE_GUN10_ENDLESS, 1);
        lm->StartEndless();
    }
}

// On a null template levelObject keeps its old value and no mode is reported. A negative
// analyticsMode creates the level without a report.
void GameManager::InstantiateLevel(const engine::Template* level, int analyticsMode) {
    if (!level) return;
    levelObject = engine::Instantiate(*level, engine::Vector3{}, engine::Quaternion::identity());
    if (analyticsMode >= 0) ReportMode(static_cast<ModePlay>(analyticsMode));
}

void GameManager::LoadSpecialLevel() {
    SetActive(ItemManager::isSpecialSkin ? fxSpecialSkin : fxSpecialMode, true);
    const std::string path = "LevelSpecial" + std::to_string(ItemManager::levelSpecial);
    // A missing mission template would leave the round without a level that never ends.
    if (!engine::Resources::HasTemplate(path)) {
        AbortRound("Level not available: " + path);
        return;
    }
    InstantiateLevel(engine::Resources::Load(path), static_cast<int>(ModePlay::SpecialMode));
}

// The level number comes from ItemManager, not levelScene, and the round is reported under the
// same mode as LoadEventLevel.
void GameManager::LoadDroneSpecial() {
    relifeInlevel = 0;
    goldMake = 0;
    const std::string path = "DataDroneSpecial/Level" + std::to_string(ItemManager::levelDroneSpecial);
    if (!engine::Resources::HasTemplate(path)) {
        AbortRound("Level not available: " + path);
        return;
    }
    InstantiateLevel(engine::Resources::Load(path), static_cast<int>(ModePlay::Event));
}

void GameManager::LoadEventLevel() {
    relifeInlevel = 0;
    goldMake = 0;
    const std::string path = "DataEvent/Level" + std::to_string(levelScene);
    if (!engine::Resources::HasTemplate(path)) {
        AbortRound("Level not available: " + path);
        return;
    }
    InstantiateLevel(engine::Resources::Load(path), static_cast<int>(ModePlay::Event));
}

void GameManager::_LoadBossLevel(const engine::Template* level) {
    InstantiateLevel(level, static_cast<int>(ModePlay::BossMode));
    // A boss template is the round's one wave: the scene's sequencer runs it to the win.
    if (levelObject && !levelObject->GetComponent<LevelManager>()) {
        if (LevelManager* lm = LevelManager::Existing()) lm->AdoptBossWave(levelObject.get());
    }
}

// Has the same signature as _LoadBossLevel, so LoadShippedOrBundled can take either as its last
// step.
void GameManager::_LoadCampainLevel(const engine::Template* level) {
    InstantiateLevel(level, static_cast<int>(ModePlay::Camgpaign));
}

void GameManager::LoadBossLevel() {
    relifeInlevel = 0;
    std::string name;
    const bool dev = developer_panel::open();
    const std::string asked = dev ? developer_panel::bossLevelOverride() : std::string();
    if (!asked.empty()) {
        name = asked;
    } else {
        // Level 12 at difficulty 2 gives "LevelBoss12-2", or "LevelBoss12old-2" when the open
        // developer panel asks for the old bosses. The panel's override replaces the whole name.
        name = "LevelBoss" + std::to_string(levelScene) + (dev && developer_panel::useOldBosses() ? "old" : "") + "-" +
               std::to_string(difficultLevelBoss);
    }
    // The shipped copy is looked up with its folder, the bundled one by the bare name.
    LoadShippedOrBundled("DataBossCampaign/" + name, name, &GameManager::_LoadBossLevel);
}

void GameManager::LoadCampainLevel() {
    relifeInlevel = 0;
    // A tutorial round gets no level object from here, though its counter has already been reset.
    if (GameContext::Instance()->isTutorial) return;
    const std::string name = "Level" + std::to_string(levelScene);
    LoadShippedOrBundled(name, name, &GameManager::_LoadCampainLevel);
}

// A shipped template wins over the bundle. On the bundle route `use` runs from the callback, so
// callers must not count on levelObject being set when this returns.
void GameManager::LoadShippedOrBundled(const std::string& path, const std::string& name,
                                       void (GameManager::*use)(const engine::Template*)) {
    if (engine::Resources::HasTemplate(path)) {
        (this->*use)(engine::Resources::Load(path));
        return;
    }
    // The controller can be gone by the time the bundle answers, so the callback holds a checked
    // reference. It also copies name, because the caller's string does not live that long.
    engine::Ref<GameManager> self(this);
    MGLoadBundle::instance().GetPrefab(
        BundleIdForLevel(levelScene), name,
        [self, name, use](const engine::Template* tpl) {
            if (!self) return;
            if (tpl) (self.get()->*use)(tpl);
            else self->AbortRound("Level not available: " + name);
        },
        levelScene <= kLastLevelOfFirstBundle);
}

void GameManager::LoadBossWorld() {
    world_boss_round::joinTurn(GAMESTATE::bossWorld.id);
    // Type 0 picks boss1 and any other value boss2; the unused one is switched off, so a scene
    // that starts with both active still shows one.
    const bool second = GAMESTATE::bossWorld.bossType != 0;
    SetActive(boss1, !second);
    SetActive(boss2, second);
}

void GameManager::LoadClanBoss() {
    SetActive(clanBoss, true);
    if (!clanBossController) return;
    const auto& info = GAMESTATE::clanBoss;
    // The int64_t start value makes std::accumulate add in 64 bits; a plain 0 would make it add in
    // int, which large hit points overflow.
    const int64_t total = std::accumulate(info.startHp.begin(), info.startHp.end(), int64_t{0});
    // With no starting hit points there is nothing to divide by, so the boss keeps the values it
    // came with.
    if (total < 1) return;
    // Each part's share of the whole is its share of the boss's starting hit points, so every
    // part is as full as the clan server keeps it.
    std::vector<float> shares;
    shares.reserve(info.startHp.size());
    // Starting points of 600, 300 and 100 total 1000 and give shares 0.6, 0.3 and 0.1. Current
    // points play no part here, so a damaged part keeps its share.
    for (const int64_t hp : info.startHp) shares.push_back(static_cast<float>(hp) / static_cast<float>(total));
    modular_boss::setPartShares(*clanBossController, shares);
    modular_boss::setSharedHp(*clanBossController, total,
                              std::vector<long long>(info.currHp.begin(), info.currHp.end()));
}
