/*
 * Schedules hazards through coroutines that each do one step and then start their successor. Awake
 * fixes the mode once, and RuleFor turns it into a delay range and a pool size for TrapCycle,
 * which draws a launcher index, waits and fires. The ship-skill cycles run beside it with one
 * stored handle per ship type, so each can be stopped alone. The frozen and shield windows are
 * flags raised for a fixed time.
 */
#include "enemies/TrapManager.h"

#include <algorithm>

#include "enemies/traps/TrapLaunchers.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "framework/debug/MGDebug.h"
#include "framework/sound/SoundManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/hooks/DeveloperPanel.h"

namespace {

// Campaign levels from here on have a trap cycle, except the boss levels.
constexpr int kFirstTrapLevel = 149;
// These levels are left out by CurrentMode, although they lie past the first trap level.
constexpr int kTrapBossLevels[] = {152, 156, 160};
// Event rounds have traps once the stored progress reaches this level.
constexpr int kFirstTrapEventProgress = 11;

// Progress is stored per event name. An event with nothing stored reads as 1, below the trap
// threshold.
int EventProgress() { return DecodeData::Get(stored_keys::EVENT_LEVEL + GAMESTATE::nameEvent, 1); }

}  // namespace

void TrapManager::Awake() {
    instance = this;
    coolDownSkill23 = 60.0f;
    coolDownSkill33 = 80.0f;
    coolDownSkill43 = 80.0f;
    coolDownSkill73 = 60.0f;
    mode_ = CurrentMode();
    if (mode_ != TrapMode::None) StartCycle();
}

TrapManager::TrapMode TrapManager::CurrentMode() {
    // The drone mission is tested first, so it applies whatever the round's own flags say and even
    // without a GameManager.
    if (ItemManager::isSpecialDrone) return TrapMode::DroneMission;
    GameManager* gm = GameManager::Instance.get();
    const int level = GameManager::levelScene;
    if (gm && gm->isCampaign && level >= kFirstTrapLevel &&
        std::find(std::begin(kTrapBossLevels), std::end(kTrapBossLevels), level) == std::end(kTrapBossLevels)) {
        return TrapMode::Campaign;
    }
    if (gm && gm->isEvent && EventProgress() >= kFirstTrapEventProgress) return TrapMode::Event;
    return TrapMode::None;
}

TrapManager::ModeRule TrapManager::RuleFor(TrapMode mode) {
    switch (mode) {
        case TrapMode::DroneMission: {
            const int d = ItemManager::levelDroneSpecial;
            // A higher drone level shortens the longest wait and widens the pool: level 3 waits
            // between 15 and 22 seconds and draws from 8 hazards.
            return {15.0f, 25.0f - static_cast<float>(d), d + 5};
        }
        // Level 149 starts with a pool of 4, and the pool grows by one per level. From level 155
        // on, the callers' cap at kTrapCount holds it at 10.
        case TrapMode::Campaign: return {15.0f, 30.0f, GameManager::levelScene - 145};
        // At the threshold of 11 the pool is 4; progress 17 reaches all ten.
        case TrapMode::Event: return {30.0f, 50.0f, EventProgress() - 7};
        case TrapMode::None: break;
    }
    return {0.0f, 0.0f, 0};
}

void TrapManager::StartCycle() {
    // The re-draw that keeps a hazard from firing twice in a row needs two hazards to choose
    // from; every mode that gets here has at least four, and a drone level outside its range
    // (a stored value gone wrong) must not hang the round.
    const ModeRule rule = RuleFor(mode_);
    if (std::min(rule.pool, kTrapCount) < 2) {
        MGDebug::Log(DevId::Lumis, "Trap cycle refused: pool of " + std::to_string(rule.pool));
        return;
    }
    StartCoroutine(TrapCycle());
}

engine::Routine TrapManager::TrapCycle() {
    // Read again at each step, so a change in level or event progress alters the next draw, while
    // mode_ stays as Awake set it.
    const ModeRule rule = RuleFor(mode_);
    timeNext = engine::Random::Range(rule.delayMin, rule.delayMax);
    maxTrapEnable = std::min(rule.pool, kTrapCount);
    if (maxTrapEnable < 2) co_return;
    // Redraws until the index differs from the last one fired: with a pool of 4 and 2 fired last,
    // only 0, 1 or 3 can come out. currentTrap starts at 0, so hazard 0 is never the first. With a
    // pool of 1 this loop could spin for ever, hence the check above.
    do {
        randomTrap = engine::Random::Range(0, maxTrapEnable);
    } while (randomTrap == currentTrap);
    co_await engine::WaitForSeconds{timeNext};
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySoundFx(GAMESTATE::SOUND_DANGER);
    if (TrapLauncher* l = Launcher(randomTrap)) l->Active();
    // Recorded even if no launcher was found, so an empty slot uses up its turn and the cycle goes
    // on.
    currentTrap = randomTrap;
    if (mode_ == TrapMode::Event) {
        LevelManager* lm = LevelManager::Existing();
        if (lm && lm->GetWave() > kLastEventTrapWave) co_return;
    }
    StartCoroutine(TrapCycle());
}

TrapLauncher* TrapManager::Launcher(int index) const {
    // The order decides when a hazard becomes available, since a pool of n draws only the indices
    // below n. A pool of 4 stops at the rocket, and the gift needs the full ten.
    switch (index) {
        case 0: return trapExplose.get();
        case 1: return trapBlackHole.get();
        case 2: return trapPoison.get();
        case 3: return trapRocket.get();
        case 4: return trapTotem.get();
        case 5: return trapWeb.get();
        case 6: return trapGhost.get();
        case 7: return trapWall.get();
        case 8: return trapLaser.get();
        case 9: return trapGift.get();
        default: return nullptr;
    }
}

// ---------------------------------------------------------------- windows

void TrapManager::ActiveFrozen() {
    MGDebug::Log(DevId::Lumis, "Active Frozen");
    StartCoroutine(FrozenWindow());
}

void TrapManager::ActiveShield() {
    MGDebug::Log(DevId::Lumis, "Active Shield");
    StartCoroutine(ShieldWindow());
}

engine::Routine TrapManager::FrozenWindow() {
    isFrozen = true;
    co_await engine::WaitForSeconds{kWindowSeconds};
    isFrozen = false;
    // Cleared as the window closes, so the next window counts its frozen enemies from zero.
    countEnemyFrozen = 0;
}

engine::Routine TrapManager::ShieldWindow() {
    isShield = true;
    co_await engine::WaitForSeconds{kWindowSeconds};
    isShield = false;
    countEnemyShield = 0;
}

// ---------------------------------------------------------------- ship-skill cycles

engine::Coroutine* TrapManager::SkillHandle(int typeShip) {
    // The four types listed here are the ones that have a cycle; for others the null result makes
    // the start and stop calls do nothing.
    switch (typeShip) {
        case 2: return &corActiveSkill23;
        case 3: return &corActiveSkill33;
        case 4: return &corActiveSkill43;
        case 7: return &corActiveSkill73;
        default: return nullptr;
    }
}

float TrapManager::SkillCooldown(int typeShip) const {
    switch (typeShip) {
        case 2: return coolDownSkill23;
        case 3: return coolDownSkill33;
        case 4: return coolDownSkill43;
        // Stands for type 7; other types never get here, because ActiveSkillShip turns them away
        // first.
        default: return coolDownSkill73;
    }
}

void TrapManager::FireSkill(int typeShip) {
    TrapLauncher* l = nullptr;
    switch (typeShip) {
        case 2: l = trapExplose.get(); break;
        case 3: l = trapRocket.get(); break;
        case 4: l = trapGift.get(); break;
        // Type 7 has no launcher; its skill opens the frozen window instead.
        case 7: ActiveFrozen(); return;
        default: return;
    }
    if (l) l->Active();
}

void TrapManager::ActiveSkillShip(int typeShip) {
    engine::Coroutine* handle = SkillHandle(typeShip);
    if (!handle) return;
    *handle = StartCoroutine(SkillShip(typeShip));
}

engine::Routine TrapManager::SkillShip(int typeShip) {
    // Fires before waiting, so the skill acts at once: type 2, with its cooldown of 60, fires at
    // 0, 60 and 120 seconds.
    FireSkill(typeShip);
    co_await engine::WaitForSeconds{SkillCooldown(typeShip)};
    // The handle always names the live step, so StopSkillShip reaches it.
    if (engine::Coroutine* handle = SkillHandle(typeShip)) *handle = StartCoroutine(SkillShip(typeShip));
}

void TrapManager::StopSkillShip(int typeShip) {
    engine::Coroutine* handle = SkillHandle(typeShip);
    if (!handle || !*handle) return;
    StopCoroutine(*handle);
    *handle = {};
}

void TrapManager::StopAllSkillShip() {
    // This stops every coroutine of the component, the hazard cycle included, and not just the
    // ship skills. The handles are then emptied so that none names a stopped coroutine.
    StopAllCoroutines();
    corActiveSkill23 = corActiveSkill33 = corActiveSkill43 = corActiveSkill73 = {};
}

void TrapManager::StopAll() { StopAllSkillShip(); }

// ---------------------------------------------------------------- developer keys

void TrapManager::Update() { PollDeveloperKeys(); }

void TrapManager::PollDeveloperKeys() {
    // The keys belong to developer builds: the developer panel exists only there.
    if (!developer_panel::open()) return;
    using engine::Input;
    using engine::KeyCode;
    struct KeyTrap {
        KeyCode key;
        int index;
    };
    static constexpr KeyTrap kKeys[] = {
        {KeyCode::F12, 3}, {KeyCode::F2, 0}, {KeyCode::F3, 2}, {KeyCode::F4, 8}, {KeyCode::F11, 5},
        {KeyCode::F6, 6},  {KeyCode::F7, 9}, {KeyCode::F8, 4}, {KeyCode::F9, 7}, {KeyCode::F10, 1},
    };
    for (const KeyTrap& k : kKeys) {
        if (!Input::GetKeyDown(k.key)) continue;
        // Fires directly without touching currentTrap, so the running cycle may choose the same
        // hazard next. The loop does not stop at a match, so keys pressed in the same frame all
        // act.
        if (TrapLauncher* l = Launcher(k.index)) l->Active();
        // F11 does two things: it fires the web launcher above and opens the frozen window.
        if (k.key == KeyCode::F11) ActiveFrozen();
    }
}
