#pragma once
// The disc boss: its modules sit on a disc that holds still while the current round's shot set
// plays, then, after a rest, spins by a turn and a quarter (sometimes backwards) to bring the
// next round's modules round, while the buffer shot sets fire. Its death flourish reaches beams
// from the wreck to the ship and arms the ship's electric bomb.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}
class LineBeamAnimator;
class MGBossController;
class MGBossShotSet;

class MGBoss_Disc : public engine::Component {
public:
    engine::Ref<MGBossController> owner;
    std::vector<engine::Ref<MGBossShotSet>> mainShotSets;
    std::vector<engine::Ref<MGBossShotSet>> bufferShotSets;
    engine::Ref<engine::Transform> rotContainer;
    float rotDuration = 4.0f;
    float restDuration = 1.0f;
    bool canRev = false;
    float roundRotation = 450.0f;
    int curRound = 0;
    engine::tween::Tween twn;
    float curRotation = 0.0f;
    bool isRev = false;

    void Awake() override;
    void PlayShotSet();
    void OnCompletePlayShotSet();
    engine::Routine GoToNextRound();
    void FireBuffers();
    void OnCompleteRotation();
    engine::Routine DelayRecoverBeam();
    engine::Routine _OnCompleteRotation();
    void Die();
    void OnCompleteDie();

private:
    void SetTurnSpeed(float mult);
};

class MGBoss_Disc_Die : public engine::Component {
public:
    std::vector<engine::Ref<LineBeamAnimator>> lbas;
    void Awake() override;
    void Play();
};
