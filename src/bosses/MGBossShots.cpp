// The modular boss's shot selection, phase changes, fly-away and module deaths.
#include <algorithm>
#include <string>

#include "bosses/MGAnimEvent.h"
#include "bosses/MGBossController.h"
#include "bosses/MGBossVariant.h"
#include "bosses/MGShield.h"
#include "bosses/MGShots.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "framework/debug/MGDebug.h"

namespace {

// Entry s of table[p], or nullptr when the table has none.
int* TableEntry(std::vector<MGArrayInt>& table, int p, int s) {
    // Returns a pointer into the table so that callers can count an entry down in place. It is
    // valid only until the table or its row changes size.
    if (p < 0 || s < 0 || static_cast<size_t>(p) >= table.size()) return nullptr;
    auto& a = table[static_cast<size_t>(p)].array;
    return static_cast<size_t>(s) < a.size() ? &a[static_cast<size_t>(s)] : nullptr;
}

template <class T>
void RemoveValue(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

void MGBossController::InitTmpDisabledShots() {
    if (initedTDS) return;
    initedTDS = true;
    MGDebug::Log(DevId::Quano, "InitTmpDisabledShots");
    // Only grows the table, so entries already present survive. The flag above makes later calls
    // harmless to what MGBossVariant::ApplyDifficult has added.
    if (tmpDisabledShots.size() < phaseShots.size()) tmpDisabledShots.resize(phaseShots.size());
}

// Rebuilds the pool of shots the current phase may draw from. It is not a plain refresh: each call
// also advances the gap, delay and limit counters, so an extra call changes when shots become
// available.
void MGBossController::InitPhaseShotRandom() {
    const int p = currentPhase;
    expiredPhaseShots.clear();
    phaseShotRandom.clear();
    hasShotPool = true;
    if (p < 0 || static_cast<size_t>(p) >= listPhaseShots.size()) return;
    for (int s : listPhaseShots[static_cast<size_t>(p)]) {
        if (s == 0) continue;
        bool heldByGap = false;
        // The gap counts rebuilds. With a full gap of 2 and a counter of 0 the shot is offered and
        // the counter becomes 2; the next two rebuilds hold it back while counting to 0, and the
        // one after offers it again.
        if (int* g = TableEntry(curPhaseShotGap, p, s)) {
            if (*g < 1) {
                if (const int* full = TableEntry(phaseShotGap, p, s)) *g = *full;
            } else {
                *g -= 1;
                heldByGap = true;
            }
        }
        // A delay of 2 keeps the shot out of two rebuilds. It is counted even when the gap holds
        // the shot, so both waits run side by side.
        if (int* d = TableEntry(phaseShotDelay, p, s); d && *d >= 1) {
            *d -= 1;
            continue;
        }
        if (heldByGap) continue;
        // The limit counts rebuilds that get this far, not shots fired. A limit of 2 lasts for
        // two, and the shot can still enter the pool on the second before it expires. A starting
        // value of 0 never counts down, so it means no limit.
        if (int* l = TableEntry(phaseShotLimit, p, s); l && *l >= 1) {
            *l -= 1;
            if (*l == 0) expiredPhaseShots.push_back(s);
        }
        // A shot tied to the spawner, given as a phase and shot pair, stays out while ships of
        // that spawner are alive.
        if (MGSimpleSpawner* sp = mainSpawner.get(); sp && sp->spawnPhaseShot.size() == 2 &&
                                                     sp->spawnPhaseShot[0] == p && sp->spawnPhaseShot[1] == s &&
                                                     sp->GetAliveShipCount() != 0) {
            continue;
        }
        phaseShotRandom.push_back(s);
    }
    // Expired shots are removed only now, because the loop above walks this same list and erasing
    // there would invalidate its iterators.
    for (int s : expiredPhaseShots) RemoveValue(listPhaseShots[static_cast<size_t>(p)], s);
    FilterTmpDisabledShots();
}

void MGBossController::FilterTmpDisabledShots() {
    if (!hasShotPool || currentPhase < 0 || static_cast<size_t>(currentPhase) >= tmpDisabledShots.size()) return;
    for (int s : tmpDisabledShots[static_cast<size_t>(currentPhase)].array) RemoveValue(phaseShotRandom, s);
}

int MGBossController::GetNextShotIndex() {
    // Shots are drawn without replacement, and the pool is rebuilt once it runs empty. If the
    // rebuild yields nothing, the result is -1 and SwitchShotType does nothing.
    if (!hasShotPool || phaseShotRandom.empty()) InitPhaseShotRandom();
    if (phaseShotRandom.empty()) return -1;
    const int count = static_cast<int>(phaseShotRandom.size());
    int pick = 0;
    if (useRandomShot) {
        pick = engine::Random::Range(0, count);
    } else {
        // Takes the shot after the current one, or the first if the current one is last or absent.
        // From a pool of 1, 2, 3 the draws are 1, 2, 3, since a drawn shot has left the pool and
        // the first remaining one follows. After a rebuild with 3 current, it starts again at 1.
        const auto it = std::find(phaseShotRandom.begin(), phaseShotRandom.end(), currentShotTypeIndex);
        const int i = it == phaseShotRandom.end() ? -1 : static_cast<int>(it - phaseShotRandom.begin());
        pick = (i < 0 || i >= count - 1) ? 0 : i + 1;
    }
    const int shot = phaseShotRandom[static_cast<size_t>(pick)];
    phaseShotRandom.erase(phaseShotRandom.begin() + pick);
    return shot;
}

void MGBossController::SwitchShotType(int typeIndex, const std::string& postFix) {
    if (!actionsEnabled) return;
    if (typeIndex < 0) typeIndex = GetNextShotIndex();
    if (typeIndex < 0) return;
    currentShotTypeIndex = typeIndex;
    // Phase 1 and shot 3 give "P1_S3" plus the postfix. PlayShotOutAnim and OnChildDie append
    // "_Out" to this name, so the animator's states must follow the same pattern.
    currentShotTypeName = "P" + std::to_string(currentPhase) + "_S" + std::to_string(typeIndex) + postFix;
    if (anim) anim->Play(currentShotTypeName);
    if (typeIndex > 0 && asShotSwitch) asShotSwitch->Play();
}

void MGBossController::PlayShotOutAnim() {
    const std::string c = currentClipName();
    // Clips of shot 0 have no way out through here: "P1_S2" leads to the "_Out" state, "P1_S0" to
    // nothing.
    if (c.find("_S") != std::string::npos && c.find("_S0") == std::string::npos && !currentShotTypeName.empty() && anim) {
        anim->Play(currentShotTypeName + "_Out");
    }
}

void MGBossController::ChangePhase(int toPhase) {
    if (toPhase < 0 || static_cast<size_t>(toPhase) >= phaseObjects.size()) return;
    if (phaseObjects[static_cast<size_t>(toPhase)].empty()) return;
    // FlyAway reads currentPhase, so it must run while that still names the phase being left. If
    // it returns true the boss is leaving and the new phase is never entered.
    if (toPhase >= 1 && FlyAway()) return;
    mainShotCount = 0;
    if (anim && anim->HasParameter("phase")) anim->SetInteger("phase", toPhase);
    ReleaseAllAnimOverrides();
    currentPhase = toPhase;
    for (auto& m : phaseObjects[static_cast<size_t>(toPhase)]) {
        if (m) m->gameObject()->SetActive(true);
    }
    RefreshPhaseOnlyObjects();
    RefreshDeadFlashes();
    InitPhaseShotRandom();
    RefreshPhaseDuration();
    // The phase turns the boss angry only if it is marked and neither anger rate is already above
    // 0.
    const bool calm = curAngryRateAnim <= 0.0f && curAngryRateBullet <= 0.0f;
    const bool marked = static_cast<size_t>(toPhase) < phaseAngry.size() && phaseAngry[static_cast<size_t>(toPhase)];
    SetAngry(calm && marked);
}

void MGBossController::RefreshPhaseOnlyObjects() {
    // Covers the phases before the current one, so the current phase's own objects are left as
    // they are.
    for (int p = 0; p < currentPhase && static_cast<size_t>(p) < phaseOnlyObjects.size(); ++p) {
        for (auto& g : phaseOnlyObjects[static_cast<size_t>(p)]) {
            if (g) g->SetActive(false);
        }
    }
}

void MGBossController::RefreshDeadFlashes() {
    if (!disablePrevPhasesFlashes) return;
    for (int p = 0; p < currentPhase && static_cast<size_t>(p) < phaseObjects.size(); ++p) {
        for (auto& m : phaseObjects[static_cast<size_t>(p)]) {
            if (!m) continue;
            if (m->hitBox) m->hitBox->SetEnabled(false);
            m->HideHealthBar();
        }
    }
}

void MGBossController::RefreshPhaseDuration() {
    if (currentPhase >= 0 && static_cast<size_t>(currentPhase) < phaseDuration.size() &&
        phaseDuration[static_cast<size_t>(currentPhase)] > 0.0f) {
        curPhaseDur = curPhaseDurTotal = phaseDuration[static_cast<size_t>(currentPhase)];
    }
}

void MGBossController::KillCurrentPhase(bool to1HP) {
    if (currentPhase < 0 || static_cast<size_t>(currentPhase) >= phaseObjects.size()) return;
    // A copy: a death may change the phase while the list is walked.
    const auto modules = phaseObjects[static_cast<size_t>(currentPhase)];
    for (auto& m : modules) {
        if (m && m->gameObject()->activeInHierarchy()) m->Kill(to1HP);
    }
}

// Null entries count as dead, and an empty list therefore as all dead. A phase outside the table
// gives false, so it cannot trigger a phase change.
bool MGBossController::isAllPhaseChildrenDead() const {
    if (currentPhase < 0 || static_cast<size_t>(currentPhase) >= phaseObjects.size()) return false;
    for (const auto& m : phaseObjects[static_cast<size_t>(currentPhase)]) {
        if (m && !m->isDead) return false;
    }
    return true;
}

bool MGBossController::FlyAway() {
    if (!flyAwayEnabled || !objFlyAway || currentPhase < 0 || static_cast<size_t>(currentPhase) >= flyAwayPhases.size() ||
        !flyAwayPhases[static_cast<size_t>(currentPhase)] || !anim) {
        return false;
    }
    // Without its fly-away state the boss could never leave and the round would wait for it for
    // ever: it fights on into its next phase instead.
    const std::string state = "P" + std::to_string(currentPhase) + "_FlyAway";
    if (!anim->HasState(0, state)) return false;
    // Collected before the animator moves to the holder, after which modules below it would no
    // longer be found under the boss.
    const auto enemies = gameObject()->GetComponentsInChildren<Enemy>(true);
    // What the boss's death would have cleared (its wave), taken before the boss moves, so that
    // the round goes on once it has flown away.
    engine::GameObject* wave = parentDes ? parentDes.get()
                                         : (transform()->parent() ? transform()->parent()->gameObject() : nullptr);
    // The holder takes the place of the animator's parent: identity values beneath that parent
    // give it the same world pose, which it keeps when detached. The clip can then play in its
    // usual local space, free of the boss's object.
    engine::GameObject* holder = engine::GameObject::Create("FlyAway");
    holder->transform()->SetParent(anim->transform()->parent(), false);
    holder->transform()->SetLocalPosition(engine::Vector3::zero());
    holder->transform()->SetLocalRotation(engine::Quaternion::identity());
    holder->transform()->SetLocalScale(engine::Vector3::one());
    holder->transform()->SetParent(nullptr, true);
    anim->transform()->SetParent(holder->transform(), true);
    anim->Play(state);
    // What the end of the animation removes: the boss (and with it its wave) when the data names
    // nothing, and the object flying away.
    MGBossFlyAway* away = objFlyAway.get();
    if (!away->boss) away->boss = gameObject();
    if (!away->body) away->body = holder;
    away->FinishAfter(anim->GetClipLength(state), wave);
    if (objDialog) {
        // Detached so that the dialogue does not vanish with the boss.
        objDialog->transform()->SetParent(nullptr, true);
        objDialog->SetActive(true);
    }
    for (Enemy* e : enemies) e->SetEnabled(false);
    return true;
}

void MGBossController::DisableJumping() {
    isJumping = false;
    // Three zeros are enough for later phases too, because MGBossMove::Decide treats a phase
    // beyond the list as rate 0.
    jumpRate = {0.0f, 0.0f, 0.0f};
}

engine::Routine MGBossController::DelayEnableShot(int shotIndex, int phaseIndex) {
    co_await engine::WaitForSeconds{enableShotDelay};
    // The phase may have changed during the wait, and then the shot stays disabled. Otherwise it
    // leaves the disabled list, but returns to the draw only at the next pool rebuild.
    if (currentPhase != phaseIndex || static_cast<size_t>(phaseIndex) >= tmpDisabledShots.size()) co_return;
    RemoveValue(tmpDisabledShots[static_cast<size_t>(phaseIndex)].array, shotIndex);
}

void MGBossController::OnChildDie(MGBaseModule* child) {
    if (!child) return;
    const std::string& childName = child->gameObject()->name();
    if (anim && anim->HasParameter(childName)) anim->SetBool(childName, false);
    const engine::Ref<MGBaseModule> ref(child);
    if (child->isJumper) {
        RemoveValue(jumpers, ref);
        if (jumpers.empty()) DisableJumping();
    }
    if (child->isShieldGen) {
        RemoveValue(shieldGens, ref);
        if (shieldGens.empty()) {
            // Tested before EngageShield(false), while isEngaged still tells whether there was a
            // shield to lose.
            if (shield && shield->isEngaged && onShieldDown) onShieldDown();
            EngageShield(false);
        }
    }
    if (child->invokeOnDes) child->invokeOnDes();
    if (child->phaseMainShot >= 0 && static_cast<size_t>(child->phaseMainShot) < phaseMainShots.size()) {
        RemoveValue(phaseMainShots[static_cast<size_t>(child->phaseMainShot)], ref);
    }
    const std::string c = currentClipName();
    const size_t p = static_cast<size_t>(std::max(currentPhase, 0));
    for (int s : child->disableShotsOnDes) {
        if (p >= listPhaseShotModules.size() || p >= listPhaseShots.size()) break;
        auto it = listPhaseShotModules[p].find(s);
        if (it == listPhaseShotModules[p].end()) continue;
        // A shot lives as long as one of the modules listed for it. With two guns behind shot 2,
        // the first death changes nothing more; the second empties the list and takes the shot out
        // of the phase.
        RemoveValue(it->second, ref);
        auto& shots = listPhaseShots[p];
        if (std::find(shots.begin(), shots.end(), s) == shots.end() || !it->second.empty()) continue;
        RemoveValue(shots, s);
        const std::string param = "P" + std::to_string(currentPhase) + "_S" + std::to_string(s);
        if (anim && anim->HasParameter(param)) anim->SetBool(param, false);
        // If the lost shot is the one in progress, it is led out through its "_Out" state, unless
        // that clip is already playing.
        if (child->autoDesAnim && s == currentShotTypeIndex && c != currentShotTypeName + "_Out" && anim) {
            anim->Play(currentShotTypeName + "_Out");
        }
        // The pool may still hold the removed shot, so it is rebuilt from the shortened list.
        InitPhaseShotRandom();
    }
    if (child->directAnim && animEvent) {
        for (int s : child->disableAnimStateOnDes) {
            // Uses the module's own phase, not the boss's current one, because a module may die
            // after its phase has passed.
            const std::string state = "P" + std::to_string(child->myPhase) + "_S" + std::to_string(s);
            animEvent->ExcludeChildAnimState(child->directAnim.get(), state);
            animEvent->ExcludeChildAnimState(child->directAnim.get(), state + "_Fire");
        }
    }
    if (child->enableShotOnDes >= 0 && p < tmpDisabledShots.size()) {
        const auto& list = tmpDisabledShots[p].array;
        if (std::find(list.begin(), list.end(), child->enableShotOnDes) != list.end()) {
            StartCoroutine(DelayEnableShot(child->enableShotOnDes, currentPhase));
        }
    }
    if (!child->playAnimOnDes.empty()) {
        if (child->useDirectDesAnim && child->directAnim) child->directAnim->Play(child->playAnimOnDes);
        else if (c != child->playAnimOnDes && anim) anim->Play(child->playAnimOnDes);
    }
    // Comes after the shot clean-up, which builds names and indexes from the old phase. After the
    // last phase ChangePhase returns without effect.
    if (isAllPhaseChildrenDead()) ChangePhase(currentPhase + 1);
    if (animEvent) {
        for (const std::string& entry : child->disablePathStateOnDes) animEvent->OnDisableAnimator(entry);
    }
}
