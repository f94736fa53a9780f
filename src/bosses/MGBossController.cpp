// The modular boss controller: creation, start-up, hit points, multipliers, anger, the tuning
// configuration and the hit-point operations of shared bosses.
#include "bosses/MGBossController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "bosses/MGAnimEvent.h"
#include "bosses/MGAnimHelpers.h"
#include "bosses/MGBossMove.h"
#include "bosses/MGShield.h"
#include "bosses/MGPongGame.h"
#include "bosses/MGShots.h"
#include "bosses/hazards/MGBossDisc.h"
#include "bosses/hazards/MGLaserMatrix.h"
#include "enemies/utility/MGProgressBar.h"
#include "bosses/utility/MGSpin.h"
#include "enemies/BossMove.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "framework/debug/MGDebug.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"

// ---------------------------------------------------------------- creation and start

void MGBossController::Awake() {
    Enemy::Awake();
    instance = this;
    // A shield already assigned is kept. Otherwise one is created at the container's origin and
    // given the container's layer and tag, since parenting alone does not pass those on.
    if (!shield && shieldPrefab && shieldContainer) {
        if (engine::GameObject* s = engine::Instantiate(*shieldPrefab, shieldContainer.get())) {
            s->transform()->SetLocalPosition(engine::Vector3::zero());
            s->transform()->SetLocalRotation(engine::Quaternion::identity());
            s->transform()->SetLocalScale(engine::Vector3::one());
            s->SetLayer(shieldContainer->gameObject()->layer());
            s->SetTag(shieldContainer->gameObject()->tag());
            shield = s->GetComponent<MGShield>();
        }
    }
    curPhaseShotGap.assign(phaseShotGap.size(), MGArrayInt{});
    // Only the array of each gap entry is taken over; the rest of the entry keeps its defaults.
    for (size_t i = 0; i < phaseShotGap.size(); ++i) curPhaseShotGap[i].array = phaseShotGap[i].array;
    InitTmpDisabledShots();
    if (!effectDeadExplosion && prefabDeadExplosion && anim) {
        // The explosion hangs beside the animator's object, not below it, so later movement or
        // scaling of that object does not carry over to it.
        if (engine::GameObject* fx = engine::Instantiate(*prefabDeadExplosion, anim->transform()->parent())) {
            fx->transform()->SetPosition(anim->transform()->position());
            effectDeadExplosion = fx->GetComponent<engine::ParticleSystem>();
        }
    }
    anims.clear();
    for (auto* a : gameObject()->GetComponentsInChildren<engine::Animator>(true)) anims.emplace_back(a);
    mGSpins.clear();
    for (auto* s : gameObject()->GetComponentsInChildren<MGSpin>(true)) mGSpins.emplace_back(s);
    // The child search only fills a reference that is still empty, so one that was set beforehand
    // wins. The collected lists, in contrast, are cleared and built again.
    if (!mgBossMove) mgBossMove = gameObject()->GetComponentInChildren<MGBossMove>(true);
    if (mgBossMove) {
        mgBossMove->owner = this;
        if (!mgBossMove->miniMove) mgBossMove->miniMove = gameObject()->GetComponentInChildren<BossMinimove>(false);
    }
    if (!animEvent) animEvent = gameObject()->GetComponentInChildren<MGAnimEvent>(true);
    for (auto* e : gameObject()->GetComponentsInChildren<MGAnimEvent>(true)) e->owner = this;
    spawners.clear();
    for (auto* s : gameObject()->GetComponentsInChildren<MGSpawner>(true)) {
        s->owner = this;
        spawners.emplace_back(s);
    }
    shuffleShots.clear();
    for (auto* s : gameObject()->GetComponentsInChildren<MGShuffleShot>(true)) shuffleShots.emplace_back(s);
    laserMatrices.clear();
    for (auto* l : gameObject()->GetComponentsInChildren<MGLaserMatrix>(true)) laserMatrices.emplace_back(l);
    if (!bossDisc) bossDisc = gameObject()->GetComponentInChildren<MGBoss_Disc>(true);
    if (!mgBossMovePong) mgBossMovePong = gameObject()->GetComponentInChildren<MGBossMovePong>(true);
    // Unlike the spawners and animation event receivers above, whose owner is overwritten, the
    // paddle keeps an owner it already has.
    if (mgBossMovePong && !mgBossMovePong->owner) mgBossMovePong->owner = this;
    InitPhaseObjects();
}

// Builds the phase tables and the id index that Multi_SetBossData looks modules up in. The counter
// n runs on through all phases and counts empty slots too, so a default id tells the position in
// the lists. With three slots in phase 0, the second empty, the ids are 0 and 2, and phase 1
// starts at 3. A module that already has an id keeps it; if two share an id, the later one takes
// the map entry.
void MGBossController::InitPhaseObjects() {
    phaseObjects = {phase0Objs, phase1Objs, phase2Objs};
    phaseOnlyObjects = {phase0OnlyObjs, phase1OnlyObjs, phase2OnlyObjs};
    allModules.clear();
    int n = 0;
    for (size_t p = 0; p < phaseObjects.size(); ++p) {
        for (auto& ref : phaseObjects[p]) {
            MGBaseModule* m = ref.get();
            if (!m) {
                ++n;
                continue;
            }
            if (m->moduleId.empty()) m->moduleId = std::to_string(n);
            m->myPhase = static_cast<int>(p);
            allModules[m->moduleId] = m;
            ++n;
        }
    }
    for (auto& [id, ref] : allModules) {
        MGBaseModule* m = ref.get();
        // The controller is a module itself and may be listed in a phase; its own canDie and
        // health bar must not be changed here.
        if (!m || m == this) continue;
        if (hideHealthBars) m->HideHealthBar();
        m->canDie = modulesCanDie;
    }
}

void MGBossController::Start() {
    MGBaseModule::Start();
    currentPhase = 0;
    if (anim && anim->HasParameter("flyAwayEnabled")) anim->SetBool("flyAwayEnabled", flyAwayEnabled);
    // Each phase gets the list of its shot numbers: a count of 3 gives 0, 1, 2, and a count of 0
    // gives an empty list.
    listPhaseShots.assign(phaseShots.size(), {});
    for (size_t p = 0; p < phaseShots.size(); ++p) {
        for (int s = 0; s < phaseShots[p]; ++s) listPhaseShots[p].push_back(s);
    }
    // Modules that cannot die rule out the hit-point factor, so both the local factor and the
    // field become 1. Otherwise hp 1000 with the default 1.8 gives 1800, which is then shared out
    // among the modules.
    float h = hpMult;
    if (!modulesCanDie) {
        hpMult = 1.0f;
        h = 1.0f;
    }
    // Hit points set from outside, by Multi_SetBossHP or SetHP_BossWorld, are already final;
    // scaling and sharing them out again would overwrite the restored state.
    if (!isMultiHpSet) {
        hp *= h;
        maxHp = hp;
        DistributeHealth(false);
    }
    // This must follow the distribution, because SetHPMult replaces the boss's totals by the sums
    // over its modules. It must also come before the loop below, which adds up the modules'
    // resulting hit points.
    ApplyStatMult();
    jumpers.clear();
    phaseMainShots.assign(phaseObjects.size(), {});
    listPhaseShotModules.assign(listPhaseShots.size(), {});
    float sum = 0.0f;
    for (size_t i = 0; i < phaseObjects.size(); ++i) {
        for (auto& ref : phaseObjects[i]) {
            MGBaseModule* m = ref.get();
            if (!m) continue;
            m->parentBossController = this;
            sum += m->hp;
            if (prefabBurning && !m->prefabBurning) m->prefabBurning = prefabBurning;
            if (m->isJumper) jumpers.emplace_back(m);
            // The list may already hold this generator, so it is searched first; a second entry
            // would count one generator twice.
            if (m->isShieldGen && std::find(shieldGens.begin(), shieldGens.end(), ref) == shieldGens.end()) {
                shieldGens.emplace_back(m);
            }
            // The index is the phase whose main shot the module serves, which need not be the
            // phase it is listed in. Negative or too large values mean no entry.
            if (m->phaseMainShot >= 0 && static_cast<size_t>(m->phaseMainShot) < phaseMainShots.size()) {
                phaseMainShots[static_cast<size_t>(m->phaseMainShot)].emplace_back(m);
            }
            if (i < listPhaseShotModules.size()) {
                // For phase i, this maps a shot number to the modules that name it in
                // disableShotsOnDes. A module naming shots 0 and 2 appears under both.
                for (int s : m->disableShotsOnDes) listPhaseShotModules[i][s].emplace_back(m);
            }
        }
    }
    // The total is taken from the phase modules as they now stand, and maxHp from hp afterwards,
    // so both agree even if SetHealth adjusts the value.
    if (!isMultiHpSet) {
        SetHealth(sum);
        maxHp = hp;
    }
    for (const engine::PoolSettings& entry : objsToPool) {
        if (!entry.templatePath.empty()) PoolUtils::AddToPool(entry);
    }
    // The quotient is a delay of 0.05 seconds.
    if (asIntro) asIntro->PlayDelayed(2205.0f / 44100.0f);
    RefreshPhaseDuration();
    // The routine is started once and keeps running; while the boss is not angry its ticks do
    // nothing.
    StartCoroutine(AngerRoutine());
}

// Runs the phase countdown. A positive curPhaseDur is counting down, and -1 means that no
// countdown runs. The mark is set before ChangePhase is called, so a new duration set during that
// call is not overwritten.
void MGBossController::Update() {
    Enemy::Update();
    if (curPhaseDur > 0.0f) {
        curPhaseDur -= engine::Time::deltaTime();
    } else if (curPhaseDur > -1.0f) {
        curPhaseDur = -1.0f;
        ChangePhase(currentPhase + 1);
    }
    if (txtPhaseTimer) txtPhaseTimer->SetText(PhaseTimerText());
}

std::string MGBossController::PhaseTimerText() const {
    // Whole minutes and whole seconds; while no countdown runs this reads 00:-1.
    const int minutes = static_cast<int>(curPhaseDur / 60.0f);
    // The fraction is cut off, not rounded: 125.7 seconds give 2 minutes and 5 seconds, shown as
    // 02:05.
    const int seconds = static_cast<int>(curPhaseDur - static_cast<float>(minutes) * 60.0f);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

// ---------------------------------------------------------------- properties

void MGBossController::SetCanTakeDamage(bool value) {
    enableDamage = value;
    for (auto& m : childModules) {
        if (m) m->enableDamage = value;
    }
}

// The result is empty when there is no animator, when its object is inactive or when layer 0 plays
// no clip; callers cannot tell these cases apart.
std::string MGBossController::currentClipName() const {
    if (!anim || !anim->gameObject()->activeInHierarchy()) return {};
    const engine::AnimationClip* clip = anim->GetCurrentClip(0);
    return clip ? clip->name : std::string{};
}

// Reads the phase lists, whereas SetHPMult adds up childModules. It only returns the sum and
// leaves hp alone.
float MGBossController::SumOfModules() const {
    float sum = 0.0f;
    for (const auto& phase : phaseObjects) {
        for (const auto& m : phase) {
            if (m) sum += m->hp;
        }
    }
    return sum;
}

// ---------------------------------------------------------------- multipliers

void MGBossController::SetAngry(bool isOn) {
    // Only the rates change here. AngerRoutine carries a positive rate to the boss at its next
    // tick. After switching off, the speeds already applied stay until SetAnimSpeedMult and
    // SetBulletSpeedMult run again, since the routine skips a zero rate. Switching on again
    // restarts the ramp at its first step.
    curAngryRateAnim = isOn ? angryIncrAnim : 0.0f;
    curAngryRateBullet = isOn ? angryIncrBullet : 0.0f;
}

// Applies the stored multipliers again without changing them. The arguments are the values each
// setter takes as "keep": zero for hit points and animation, but -1 for bullets, where zero is a
// valid speed.
void MGBossController::ApplyStatMult() {
    SetHPMult(0.0f);
    SetBulletSpeedMult(-1.0f);
    SetAnimSpeedMult(0.0f);
}

// A positive value is stored; anything else applies the stored one again. The boss's hp and maxHp
// are then replaced by the sums over childModules, so a value written to them directly is lost
// here, and without modules both become 0.
void MGBossController::SetHPMult(float mult) {
    if (mult > 0.0f) healthMult = mult;
    float sumMax = 0.0f, sumHp = 0.0f;
    for (auto& ref : childModules) {
        MGBaseModule* m = ref.get();
        if (!m) continue;
        m->SetHealthMult(healthMult);
        sumMax += m->maxHp;
        sumHp += m->hp;
    }
    maxHp = sumMax;
    hp = sumHp;
    for (auto& s : spawners) {
        if (s) s->healthMult = healthMult;
    }
}

void MGBossController::SetBulletSpeedMult(float spdMult) {
    if (spdMult >= 0.0f) bulletSpeedMult = spdMult;
    for (auto& s : allShots) {
        // Anger is added, not multiplied: a multiplier of 1.2 and a rate of 0.03 give 1.23.
        if (s) s->speedMult = bulletSpeedMult + curAngryRateBullet;
    }
}

// A flag, not an empty list, marks the search as done, so a boss without such helpers is not
// searched again on each anger tick. Helpers added after the first call are not picked up.
void MGBossController::CollectAnimHelpers() {
    if (animHelpersCollected) return;
    animHelpersCollected = true;
    for (auto* g : gameObject()->GetComponentsInChildren<MGAnimGroup>(false)) animGrps.emplace_back(g);
    for (auto* f : gameObject()->GetComponentsInChildren<MGAnimFire>(false)) animFires.emplace_back(f);
}

// Scales everything that follows the animation speed. Speeds are multiplied by a, delays and
// durations by its inverse b: 1.2 with an anger rate of 0.05 gives a = 1.25 and b = 0.8. Original
// values are recorded on first use, and each call computes from them; scaling the current values
// instead would compound with every anger tick. Zero or less applies the stored multiplier again.
void MGBossController::SetAnimSpeedMult(float spdMult) {
    const float m = spdMult;
    if (m > 0.0f) animSpeedMult = m;
    // Zero means not recorded yet. The speed of the main animator serves as the base for all
    // animators in the list, and 1 stands in if it is missing or zero.
    if (oriAnimSpeed == 0.0f && anim) oriAnimSpeed = anim->speed();
    if (oriAnimSpeed == 0.0f) oriAnimSpeed = 1.0f;
    const float a = animSpeedMult + curAngryRateAnim;
    const float b = 1.0f / a;
    // A stunned boss keeps still: the new speeds become the ones the stun gives back.
    for (auto& ref : anims) {
        engine::Animator* an = ref.get();
        if (!an) continue;
        if (auto it = preStun_animSpeed.find(an); it != preStun_animSpeed.end()) it->second = a * oriAnimSpeed;
        else an->SetSpeed(a * oriAnimSpeed);
    }
    if (shotCtrls.empty()) {
        for (auto* c : gameObject()->GetComponentsInChildren<engine::bullets::ShotCtrl>(false)) shotCtrls.emplace_back(c);
    }
    for (auto& c : allShotCtrls) {
        if (c) c->bossShotDelayMult = b;
    }
    CollectAnimHelpers();
    for (auto& g : animGrps) {
        if (g) g->shotDelayMult = b;
    }
    for (auto& f : animFires) {
        if (f) f->shotDelayMult = b;
    }
    if (!bossMove) bossMove = gameObject()->GetComponentInChildren<BossMove>(true);
    if (bossMove) {
        if (oriMoveDurMult == 0.0f) oriMoveDurMult = bossMove->moveDurMult;
        // The duration shrinks by the amount the speed exceeds 1, down to a floor of 0.5. From an
        // original of 1, a = 1.25 gives 0.75, while a = 1.6 would give 0.4 and is held at 0.5.
        bossMove->moveDurMult = std::clamp(oriMoveDurMult + 1.0f - a, 0.5f, 999.0f);
    }
    if (!mgBossMove) mgBossMove = gameObject()->GetComponentInChildren<MGBossMove>(true);
    if (mgBossMove) {
        if (oriJumpDur == 0.0f) oriJumpDur = mgBossMove->jumpDuration;
        mgBossMove->jumpDuration = oriJumpDur * mgBossMove->moveDurMult;
    }
    // Sources are gathered once, and their pitch is recorded before the loop below first changes
    // it; gathering later would record an already scaled pitch.
    if (!audioCollected) {
        audioCollected = true;
        SoundManager* sm = SoundManager::Instance();
        for (auto* s : gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) {
            if (sm) s->outputAudioMixerGroup = sm->mixerGroupSFX;
            oriPitch[s] = s->pitch();
            audioSources.emplace_back(s);
        }
    }
    for (auto& s : audioSources) {
        if (s) s->SetPitch(a * oriPitch[s.get()]);
    }
    if (!miniMove) miniMove = gameObject()->GetComponentInChildren<BossMinimove>(false);
    if (miniMove) {
        if (oriRotSpeed == 0.0f) oriRotSpeed = miniMove->rotSpeed;
        if (oriNonLerp == 0.0f) oriNonLerp = miniMove->nonLerpDegPerSec;
        miniMove->rotSpeed = a * oriRotSpeed;
        miniMove->nonLerpDegPerSec = a * oriNonLerp;
    }
    // The disc's spin takes the new speed as it is asked for, without the anger.
    if (m != 0.0f && bossDisc) {
        if (oriDiscRotDur < 0.0f) oriDiscRotDur = bossDisc->rotDuration;
        bossDisc->rotDuration = oriDiscRotDur / m;
    }
    // The paddle takes the stored multiplier, so anger does not speed it up either.
    if (mgBossMovePong) mgBossMovePong->moveSpeedMult = animSpeedMult;
    for (auto& s : shuffleShots) {
        if (s) s->fixedGapMult = b;
    }
    for (auto& l : laserMatrices) {
        if (l) l->timeMult = b;
    }
    for (auto& f : fadeOutLasers) {
        if (f) f->durationMult = b;
    }
}

// Once a second the current rates are applied first and raised afterwards, so the first tick uses
// the rate SetAngry set. With steps of 0.01 and a multiplier of 1, the speed is 1.01 after the
// first tick and 1.02 after the second. There is no upper limit here; SetAngry(false) ends the
// climb. The animation rate alone decides whether a tick does anything.
engine::Routine MGBossController::AngerRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{1.0f};
        if (curAngryRateAnim > 0.0f) {
            SetAnimSpeedMult(0.0f);
            SetBulletSpeedMult(-1.0f);
            curAngryRateAnim += angryIncrAnim;
            curAngryRateBullet += angryIncrBullet;
        }
    }
}

// ---------------------------------------------------------------- hit points

void MGBossController::DistributeHealth(bool forced) {
    MGDebug::Log(DevId::Quano, std::string("DISTRIBUTE HEALTH; forced: ") + (forced ? "True" : "False"));
    // The current hit points become the new maximum, and the modules below are refilled, so
    // calling this in mid-fight drops the damage they have taken.
    maxHp = hp;
    for (auto& ref : childModules) {
        MGBaseModule* m = ref.get();
        // Modules with a fixed maximum are passed over unless forced, and those without a positive
        // share keep the hit points they have.
        if (!m || (m->isMaxHPFixed && !forced) || m->parentHealthShare <= 0.0f) continue;
        // Shares are used as they are, without scaling them to a sum of 1: hp 2000 and a share of
        // 0.25 give 500. The boss's own hp is not adjusted to the result.
        m->hp = m->maxHp = hp * m->parentHealthShare;
        MGDebug::Log(DevId::Quano, "Distribute health: " + m->gameObject()->name() + ": " + std::to_string(m->hp));
    }
}

namespace {

// A configuration number: written as text by the tool, a plain number accepted too.
std::optional<float> ConfigNumber(const nlohmann::ordered_json& v) {
    if (v.is_number()) return v.get<float>();
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    const float f = std::strtof(s.c_str(), &end);
    // The whole text must be a number: "1.5" passes, "1.5x" stops early and is refused. Empty text
    // needs its own test, since there the parser stops exactly at the end. Infinity and NaN are
    // refused too.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

std::string ConfigText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

bool MGBossController::ApplyConfig(const std::string& config) {
    // With exceptions switched off, a syntax error yields a discarded value, which is tested
    // below.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(config, nullptr, false);
    auto refuse = [&](const std::string& why) {
        engine::Log::Error("Boss configuration of " + gameObject()->name() + " not applied: " + why);
        return false;
    };
    if (doc.is_discarded() || !doc.is_object()) return refuse("not a JSON object");
    std::optional<float> mults[3];
    const char* names[3] = {"hp", "anim", "bullet"};
    for (int i = 0; i < 3; ++i) {
        // The document is const, and indexing a const JSON object with a key it lacks is
        // undefined, so the key is tested first.
        if (!doc.contains(names[i])) return refuse(std::string("no \"") + names[i] + "\"");
        mults[i] = ConfigNumber(doc[names[i]]);
        if (!mults[i] || *mults[i] <= 0.0f) return refuse(std::string("\"") + names[i] + "\" is not a positive number");
    }
    const auto it = doc.find("modules");
    if (it == doc.end() || !it->is_object()) return refuse("no \"modules\" object");
    // Every entry is checked before any is applied, so a bad file changes nothing.
    std::vector<std::pair<MGBaseModule*, float>> shares;
    engine::Transform* parent = transform()->parent();
    for (const auto& [path, entry] : it->items()) {
        engine::Transform* t = nullptr;
        // Paths start with the boss's own name and are looked up from its parent. A boss at the
        // scene root has none, so the name is matched here: for a boss named Boss, "Boss" is the
        // boss itself and "Boss/Arm" is searched as "Arm" below it.
        if (parent) t = parent->Find(path);
        else if (path == gameObject()->name()) t = transform();
        else if (path.rfind(gameObject()->name() + "/", 0) == 0) t = transform()->Find(path.substr(gameObject()->name().size() + 1));
        MGBaseModule* m = t ? t->gameObject()->GetComponent<MGBaseModule>() : nullptr;
        if (!m) return refuse("no module at \"" + path + "\"");
        const std::optional<float> share =
            entry.is_object() && entry.contains("hp") ? ConfigNumber(entry["hp"]) : std::nullopt;
        // A share of zero is allowed, unlike a multiplier of zero; DistributeHealth then leaves
        // that module's hit points alone.
        if (!share || *share < 0.0f) return refuse("the share of \"" + path + "\" is not a number");
        shares.emplace_back(m, *share);
    }
    // The shares must be in place before DistributeHealth reads them. Modules the document does
    // not name keep their old share.
    for (auto& [m, share] : shares) m->parentHealthShare = share;
    DistributeHealth(false);
    // The multipliers are only stored; they reach modules, shots and animators when ApplyStatMult
    // or the setters run next.
    healthMult = *mults[0];
    animSpeedMult = *mults[1];
    bulletSpeedMult = *mults[2];
    return true;
}

std::string MGBossController::ExportConfig() const {
    nlohmann::ordered_json doc;
    doc["hp"] = ConfigText(healthMult);
    doc["anim"] = ConfigText(animSpeedMult);
    doc["bullet"] = ConfigText(bulletSpeedMult);
    // Created explicitly as an object, so that a boss without modules exports an empty object; a
    // null would be refused by ApplyConfig.
    nlohmann::ordered_json modules = nlohmann::ordered_json::object();
    for (const auto& ref : childModules) {
        const MGBaseModule* m = ref.get();
        if (!m) continue;
        std::string path = m->gameObject()->name();
        // Climbs to just below the boss's parent, so the path includes the boss's own name, as
        // ApplyConfig expects: a Gun under Arm gives "Boss/Arm/Gun". For a boss at the scene root
        // the climb ends at null.
        for (engine::Transform* t = m->transform()->parent(); t && t != transform()->parent(); t = t->parent()) {
            path = t->gameObject()->name() + "/" + path;
        }
        modules[path] = {{"hp", ConfigText(m->parentHealthShare)}};
    }
    doc["modules"] = modules;
    return doc.dump();
}

// The total is shared out first, then each record is applied on top for its module. Ids are those
// of InitPhaseObjects, so Awake must have run. An unknown id is logged and skipped, and the
// remaining records still apply.
void MGBossController::Multi_SetBossData(const MGBossData& bData) {
    hp = maxHp = bData.totalHP;
    DistributeHealth(false);
    for (const MGModuleData& d : bData.moduleDatas) {
        auto it = allModules.find(d.id);
        if (it == allModules.end() || !it->second) {
            engine::Log::Error("Boss data names no module of " + gameObject()->name() + ": " + d.id);
            continue;
        }
        it->second->Multi_SetModuleData(d);
    }
}

// The list goes by position in childModules, the order Multi_GetBossHP writes. Modules beyond a
// shorter list keep their distributed hit points; surplus values are ignored. With a total of 1000
// shared equally by two modules and a record of 200 and 500, hp ends at 700 and maxHp stays 1000.
void MGBossController::Multi_SetBossHP(long long totalHP, const std::vector<long long>& currentHP) {
    hp = maxHp = static_cast<float>(totalHP);
    DistributeHealth(false);
    // The server's record is written as it is: through the health setter a module's damage
    // multiplier would scale it and a phase threshold could fire, so the restored boss would
    // differ from the record.
    for (size_t i = 0; i < childModules.size() && i < currentHP.size(); ++i) {
        MGBaseModule* m = childModules[i].get();
        if (!m) continue;
        m->hp = static_cast<float>(currentHP[i]);
        m->damageTaken = 0.0f;
        m->UpdateHealthBar();
    }
    float sum = 0.0f;
    for (auto& m : childModules) {
        if (m) sum += m->hp;
    }
    hp = sum;
    // Tells Start not to scale or share out the restored hit points.
    isMultiHpSet = true;
}

std::vector<long long> MGBossController::Multi_GetDamageTaken() const {
    std::vector<long long> out;
    // An empty slot yields 0 instead of being left out, which keeps the positions in line with
    // childModules. Fractions are cut off: 99.9 is reported as 99.
    for (const auto& m : childModules) out.push_back(m ? static_cast<long long>(std::trunc(m->damageTaken)) : 0);
    return out;
}

std::vector<long long> MGBossController::Multi_GetBossHP() const {
    std::vector<long long> out;
    for (const auto& m : childModules) out.push_back(m ? static_cast<long long>(std::trunc(m->hp)) : 0);
    return out;
}

// The two values are handled separately: a totalHP of zero or less skips the new maximum, and a
// currentHP of -1 or less skips the current state.
void MGBossController::SetHP_BossWorld(float currentHP, float totalHP) {
    MGDebug::Log(DevId::Quano,
                 "<color=red>SetHP_BossWorld " + std::to_string(currentHP) + " " + std::to_string(totalHP) + "</color>");
    if (totalHP > 0.0f) {
        maxHp = hp = totalHP;
        isMaxHPInitted = true;
        // Shares of the modules without a fixed maximum are scaled to use up the whole total:
        // shares of 0.2 and 0.6 of 1000 give 250 and 750. If they add up to zero, these modules
        // get 0.
        float s = 0.0f;
        for (auto& m : childModules) {
            if (m && !m->isMaxHPFixed) s += m->parentHealthShare;
        }
        for (auto& ref : childModules) {
            MGBaseModule* m = ref.get();
            if (!m || m->isMaxHPFixed) continue;
            m->isMaxHPInitted = true;
            m->maxHp = m->hp = s > 0.0f ? m->parentHealthShare * totalHP / s : 0.0f;
        }
        // More than a log call: it recomputes the shares and sets hp and maxHp to the sum of all
        // modules, so modules with a fixed maximum come on top of totalHP.
        DebugSetHealthShare();
    }
    if (currentHP > -1.0f) {
        hp = currentHP;
        for (size_t i = 0; i < phaseAngry.size() && i < phaseObjects.size(); ++i) {
            // Only modules of phases marked angry are lowered; those of other phases stay as they
            // are.
            if (!phaseAngry[i]) continue;
            for (auto& ref : phaseObjects[i]) {
                MGBaseModule* m = ref.get();
                if (!m) continue;
                const float r = engine::Random::Range(0.9f, 1.1f);
                // Each module gets its own random factor: 600 of 1000 with r = 1.05 leaves it at
                // 0.63 of its maximum. The clamp keeps it from exceeding the maximum. The modules
                // therefore need not add up to hp, which keeps the exact value passed in. Without
                // a total the modules are filled up.
                const float f = totalHP > 0.0f ? std::clamp(currentHP / totalHP * r, 0.0f, 1.0f) : 1.0f;
                m->hp = m->maxHp * f;
                m->UpdateHealthBar();
                MGDebug::Log(DevId::Quano, ">> Set M hp " + m->gameObject()->name() + " " + std::to_string(m->hp));
            }
        }
    }
    isMultiHpSet = true;
}

// Despite its name this changes state: each share is derived anew from the module's current hit
// points, and the boss's hp and maxHp both become their sum. When the sum is zero the shares
// become zero, which avoids a division by zero.
void MGBossController::DebugSetHealthShare() {
    float t = 0.0f;
    for (auto& m : childModules) {
        if (m) t += m->hp;
    }
    MGDebug::Log(DevId::Quano, "HEALTH SHARE: TOTAL HP: " + std::to_string(t));
    for (auto& ref : childModules) {
        MGBaseModule* m = ref.get();
        if (!m) continue;
        m->parentHealthShare = t > 0.0f ? m->hp / t : 0.0f;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(m->parentHealthShare));
        MGDebug::Log(DevId::Quano, m->gameObject()->name() + ": " + buf);
    }
    hp = maxHp = t;
}

void MGBossController::OnModuleGetHit(MGBaseModule*) {
    // When modules cannot die, the boss's own total decides its end. With modules that can die, a
    // hit does nothing here.
    if (!modulesCanDie && hp <= 0.0f) BossDes();
}
