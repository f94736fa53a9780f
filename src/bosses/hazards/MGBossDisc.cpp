/*
 * Cycles the boss through rounds: play a shot set, rest, turn the disc, rest again, play the next
 * set. The steps hand over through callbacks and coroutines, from PlayShotSet to GoToNextRound to
 * OnCompleteRotation and back, with curRound as the shared state. Once the PlayShotSet handler has
 * started it, the loop feeds itself. A second component aims a group of beams at the ship and
 * switches them on.
 */
#include "bosses/hazards/MGBossDisc.h"

#include <cmath>

#include "bosses/MGAnimEvent.h"
#include "bosses/MGBossController.h"
#include "bosses/MGBossVariant.h"
#include "bosses/hazards/MGElectroMatrix.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/tween/Tweening.h"
#include "player/PlayerController.h"

namespace tw = engine::tween;

namespace {
bool HasLivingModule(MGBossShotSet* s) { return s && s->GetFirstAlive() >= 0; }
}  // namespace

void MGBoss_Disc::Awake() {
    RegisterHandler("PlayShotSet", [this] { PlayShotSet(); });
    RegisterHandler("Die", [this] { Die(); });
}

void MGBoss_Disc::SetTurnSpeed(float mult) {
    if (owner && owner->animEvent) owner->animEvent->OnSetRotSpeedMult(mult);
}

void MGBoss_Disc::PlayShotSet() {
    if (owner && owner->animEvent) owner->animEvent->OnShotSwitchTo();
    if (mainShotSets.empty()) return;
    // An index outside the list restarts at the first set. A null entry counts as finished at
    // once, so the cycle goes on.
    if (curRound < 0 || curRound >= static_cast<int>(mainShotSets.size())) curRound = 0;
    engine::Ref<MGBoss_Disc> self = this;
    if (MGBossShotSet* s = mainShotSets[static_cast<size_t>(curRound)].get()) {
        s->Play([self] {
            if (self) self->OnCompletePlayShotSet();
        });
    } else {
        OnCompletePlayShotSet();
    }
}

void MGBoss_Disc::OnCompletePlayShotSet() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(GoToNextRound());
}

engine::Routine MGBoss_Disc::GoToNextRound() {
    co_await engine::WaitForSeconds{restDuration};
    SetTurnSpeed(0.0f);
    const int n = static_cast<int>(mainShotSets.size());
    isRev = canRev && engine::Random::value() > 0.5f;
    // Stepping back wraps round, from 0 to 2 with three sets, and needs a living module there.
    // Failing that the disc goes forward, where no such test is made. With no sets and curRound at
    // 0, p is -1 and the lookup is skipped.
    if (isRev) {
        const int p = curRound == 0 ? n - 1 : curRound - 1;
        if (p >= 0 && HasLivingModule(mainShotSets[static_cast<size_t>(p)].get())) {
            curRound = p;
        } else {
            isRev = false;
        }
    }
    if (!isRev) curRound = n > 0 ? (curRound + 1) % n : 0;
    if (twn.IsActive()) twn.Kill();
    if (rotContainer) {
        // Bringing the angle into 0 to 360 first keeps it from building up over the rounds. From
        // 270, going forward, the target is 270 - 450 = -180; FastBeyond360 preserves the whole
        // turn within that distance.
        float z = std::fmod(rotContainer->localEulerAngles().z, 360.0f);
        if (z < 0.0f) z += 360.0f;
        curRotation = z + (isRev ? roundRotation : -roundRotation);
        engine::Ref<MGBoss_Disc> self = this;
        twn =
            tw::DOLocalRotate(rotContainer.get(), {0.0f, 0.0f, curRotation}, rotDuration, tw::RotateMode::FastBeyond360)
                .SetEase(tw::Ease::InOutQuad)
                .OnComplete([self] {
                    if (self) self->OnCompleteRotation();
                });
    } else {
        OnCompleteRotation();
    }
    FireBuffers();
}

void MGBoss_Disc::FireBuffers() {
    for (auto& s : bufferShotSets) {
        // The empty callback means that these sets do not advance the round.
        if (s) s->Play({});
    }
}

void MGBoss_Disc::OnCompleteRotation() {
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(DelayRecoverBeam());
    StartCoroutine(_OnCompleteRotation());
}

engine::Routine MGBoss_Disc::DelayRecoverBeam() {
    co_await engine::WaitForSeconds{0.1f};
    SetTurnSpeed(1.0f);
}

engine::Routine MGBoss_Disc::_OnCompleteRotation() {
    co_await engine::WaitForSeconds{restDuration};
    PlayShotSet();
}

void MGBoss_Disc::Die() {
    // DelayRecoverBeam may be among the stopped waits, so the turn speed is restored here
    // directly.
    StopAllCoroutines();
    SetTurnSpeed(1.0f);
    if (twn.IsActive()) twn.Kill();
    if (!rotContainer) {
        OnCompleteDie();
        return;
    }
    engine::Ref<MGBoss_Disc> self = this;
    twn =
        tw::DOLocalRotate(rotContainer.get(), {0.0f, 0.0f, 0.0f}, 0.5f).SetEase(tw::Ease::InOutQuad).OnComplete([self] {
            if (self) self->OnCompleteDie();
        });
}

void MGBoss_Disc::OnCompleteDie() { gameObject()->SetActive(false); }

void MGBoss_Disc_Die::Awake() {
    RegisterHandler("Play", [this] { Play(); });
}

void MGBoss_Disc_Die::Play() {
    PlayerController* ship = PlayerController::Instance.get();
    for (auto& l : lbas) {
        if (!l) continue;
        // The end point is set before activation because LineBeamAnimator updates its beam in
        // OnEnable and reads endObj there when updateEndPos is set.
        if (ship) l->endObj = ship->transform();
        l->gameObject()->SetActive(true);
    }
    if (ship) ship->SetBombType(BombType::Electro);
}
