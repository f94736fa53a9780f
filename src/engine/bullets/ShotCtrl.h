#pragma once
// Runs a list of emitters in sequence: each entry fires its emitter and then waits its
// `afterDelay` (times both delay multipliers) before the next, in list order or, with
// `atRandom`, in a new shuffled order each pass; with `loop` the sequence starts over.
// Waits count the shared timer's running time, and while `pauseShot` is set the sequence stands
// still (no emitter fires, no wait runs down). An emitter whose object is inactive is skipped
// but its delay still runs.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::bullets {

class BaseShot;

struct ShotInfo {
    Ref<BaseShot> shotObj;
    float afterDelay = 0.0f;
};

class ShotCtrl : public Component {
public:
    // Template data.
    std::vector<ShotInfo> shotList;
    bool loop = true;
    bool atRandom = false;
    bool startOnEnable = false;
    float startDelay = 0.0f;
    // Written by the game: the enemy's fire rate, and the modular boss's pace.
    float shotDelayMult = 1.0f;
    float bossShotDelayMult = 1.0f;
    bool pauseShot = false;

    // Starts the sequence after `delay` seconds of running time; ignored while it runs.
    void StartShotRoutine(float delay = 0.0f);
    void StopShotRoutine();
    bool shooting() const { return shooting_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine ShotRoutine(float delay);

    Coroutine routine_;
    std::vector<int> order_;
    bool shooting_ = false;
};

}  // namespace engine::bullets
