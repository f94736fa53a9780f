#pragma once
// The ten trap launchers of a level scene. Each launches one wave of its hazard with Active():
// it decides how many hazards the wave holds, when each comes, where, and with which warning
// marker, then spawns a pooled object, switches a scene object on or moves one. The hazards hurt
// the ship only through their colliders' tags; the launchers apply no damage. A second Active()
// while a wave runs starts a second wave beside it, sharing the launcher's fields and markers.
//
// Seven launchers follow one pattern (a wave of N hazards, each with its own delay or with a
// running total of delays); the poison cloud, the lasers and the ghosts have their own.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

// What the trap manager fires.
class TrapLauncher : public engine::Component {
public:
    virtual void Active() = 0;
};

// The falling-bomb enemy in the scene's first N columns, each after its own delay and warning.
class TrapRocket : public TrapLauncher {
public:
    std::vector<engine::Ref<engine::GameObject>> noti;  // one marker per column, at least 3
    float randomTime = 0.0f;
    float waitExplose = 1.5f;
    int maxRocket = 0;
    void Active() override;

private:
    engine::Routine Rocket(int i);
};

// Explosions at random spots of the lower field; each marker is placed before its delay and
// shown after it.
class TrapExploseArena : public TrapLauncher {
public:
    std::vector<engine::Ref<engine::GameObject>> noti;  // at least 5
    float randomTime = 0.0f;
    float waitExplose = 2.0f;
    void Active() override;

private:
    engine::Routine Explose(int i);
};

// The poison cloud: one scene object that sinks from its start point while drifting sideways.
class TrapPoisonArena : public TrapLauncher {
public:
    engine::Ref<engine::GameObject> poisonFx;
    engine::Ref<engine::Transform> posStart;
    engine::Ref<engine::Transform> poisonTrans;
    float xRandom = 0.0f;
    float randomTime = 0.0f;
    bool isDone = false;
    void Awake() override;
    void Active() override;

private:
    engine::Routine Drift();
};

// Laser pairs: each scene laser is picked with two chances in three and switched on after a
// running total of delays; the laser's own life does the rest.
class TrapLaserArena : public TrapLauncher {
public:
    std::vector<engine::Ref<engine::GameObject>> laser;
    std::vector<int> listIndexActive;
    float nextTime = 0.0f;
    void Active() override;

private:
    engine::Routine EnableLaser(int index);
};

// Sticky bombs after a running total of short delays, each announced by a marker.
class TrapWebSpider : public TrapLauncher {
public:
    std::vector<engine::Ref<engine::GameObject>> noti;  // at least 2
    float waitNoti = 1.5f;
    float randomTime = 0.0f;
    float nextTime = 0.0f;
    void Active() override;

private:
    engine::Routine Web(int i);
};

// Three ghosts out of a portal; the third to finish its flight closes the portal (Hide).
class TrapGhostFly : public TrapLauncher {
public:
    engine::Ref<engine::GameObject> noti;
    engine::Ref<engine::GameObject> blackHole;
    std::vector<engine::Ref<engine::GameObject>> listGhost;  // at least 3
    float randomTime = 0.0f;
    float nextTime = 0.0f;
    int countHide = 0;
    float waitHide = 1.5f;
    void Active() override;
    void Hide();

private:
    engine::Routine Open();
    engine::Routine Ghost(int i);
};

// Gifts dropped from above the field, each announced by a marker 3 units below where it appears.
class TrapGift : public TrapLauncher {
public:
    std::vector<engine::Ref<engine::GameObject>> noti;  // at least 3
    float randomTime = 0.0f;
    float nextTime = 0.0f;
    float waitHide = 1.5f;
    void Active() override;

private:
    engine::Routine Gift(int i);
};

// Totems at one shared step: hazard i comes at (i + 1) times the wave's one draw.
class TrapTotemArena : public TrapLauncher {
public:
    float randomTime = 0.0f;
    float nextTime = 0.0f;
    void Active() override;

private:
    engine::Routine Totem(float step);
};

// Thunder walls on successive rows downward from a drawn start row.
class TrapWallArena : public TrapLauncher {
public:
    float randomTime = 0.0f;
    int posY = 0;
    float nextTime = 0.0f;
    void Active() override;

private:
    engine::Routine Wall();
};

// Black holes in the lower field, each after its own delay.
class TrapBlackHole : public TrapLauncher {
public:
    float randomTime = 0.0f;
    void Active() override;

private:
    engine::Routine Hole();
};

namespace traps {
// Shows `marker` at `at` for `seconds`, then hides it (a missing marker is skipped).
engine::Routine ShowMarker(engine::Ref<engine::GameObject> marker, engine::Vector3 at, float seconds);
// A hazard spawned the way the effect budget allows (nothing once the budget is spent).
void SpawnHazard(const char* name, const engine::Vector3& at);
}  // namespace traps
