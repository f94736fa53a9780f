#pragma once
// The hazard scheduler of a level scene. Its host starts switched off; the round switches it on
// for drone missions, event rounds and the late campaign levels. On its first activation it picks
// one trap cycle by mode (drone mission, campaign levels from 149 without the boss levels, event
// progress from 11) and fires one of the ten launchers at random intervals, never the same one
// twice in a row. It also opens the frozen and shield windows in which ordinary enemies may turn
// frozen or shielded (each enemy decides for itself), and runs the PvP ship-skill cycles that an
// opponent's ship skill starts. In developer builds the function keys fire single hazards.
#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class TrapLauncher;
class TrapRocket;
class TrapExploseArena;
class TrapPoisonArena;
class TrapLaserArena;
class TrapWebSpider;
class TrapGhostFly;
class TrapGift;
class TrapTotemArena;
class TrapWallArena;
class TrapBlackHole;

class TrapManager : public engine::Component {
public:
    enum class TrapMode { None, DroneMission, Campaign, Event };

    static inline engine::Ref<TrapManager> instance;

    // ---- scene ----
    engine::Ref<TrapRocket> trapRocket;
    engine::Ref<TrapExploseArena> trapExplose;
    engine::Ref<TrapPoisonArena> trapPoison;
    engine::Ref<TrapLaserArena> trapLaser;
    engine::Ref<TrapWebSpider> trapWeb;
    engine::Ref<TrapGhostFly> trapGhost;
    engine::Ref<TrapGift> trapGift;
    engine::Ref<TrapTotemArena> trapTotem;
    engine::Ref<TrapWallArena> trapWall;
    engine::Ref<TrapBlackHole> trapBlackHole;

    // ---- state ----
    float coolDownSkill23 = 0.0f;
    engine::Coroutine corActiveSkill23;
    float coolDownSkill33 = 0.0f;
    engine::Coroutine corActiveSkill33;
    float coolDownSkill43 = 0.0f;
    engine::Coroutine corActiveSkill43;
    bool isFrozen = false;
    int countEnemyFrozen = 0;
    float coolDownSkill73 = 0.0f;
    engine::Coroutine corActiveSkill73;
    bool isShield = false;
    int countEnemyShield = 0;
    int randomTrap = 0;
    int currentTrap = 0;
    float timeNext = 0.0f;
    int maxTrapEnable = 0;

    static constexpr int kTrapCount = 10;
    static constexpr float kWindowSeconds = 5.0f;
    // The event cycle stops after the first firing past this wave.
    static constexpr int kLastEventTrapWave = 8;

    void Awake() override;
    void Update() override;

    void ActiveFrozen();
    void ActiveShield();
    void ActiveSkillShip(int typeShip);
    void StopSkillShip(int typeShip);
    void StopAllSkillShip();
    void StopAll();

    // The cycle the round's mode asks for (read from the round and the stored event progress).
    static TrapMode CurrentMode();
    // The launcher of a hazard index of the cycle (0 explosion field .. 9 gifts), or nullptr.
    TrapLauncher* Launcher(int index) const;
    // Which cycle started when the manager was first activated.
    TrapMode mode() const { return mode_; }

private:
    struct ModeRule {
        float delayMin;
        float delayMax;
        int pool;
    };
    static ModeRule RuleFor(TrapMode mode);
    void StartCycle();
    engine::Routine TrapCycle();
    engine::Routine FrozenWindow();
    engine::Routine ShieldWindow();
    engine::Routine SkillShip(int typeShip);
    engine::Coroutine* SkillHandle(int typeShip);
    float SkillCooldown(int typeShip) const;
    void FireSkill(int typeShip);
    void PollDeveloperKeys();

    TrapMode mode_ = TrapMode::None;
};
