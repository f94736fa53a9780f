/*
 * Builds a modular boss from a template with a variant's values written over it, and provides
 * small components for shot sequences, hit boxes, health, dialogue and flying away. ApplyDifficult
 * does the building under an inactive holder, writes health, multipliers, disabled shots and the
 * shot settings found by path, and then moves the boss under the variant. Several helpers register
 * their methods by name in Awake, so they can be triggered by that name as well as called
 * directly. MGBossFlyAway can be finished by its handler or by a timer, and only the first of the
 * two takes effect.
 */
#include "bosses/MGBossVariant.h"

#include <algorithm>

#include "bosses/MGAttach.h"
#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "enemies/effects/MGEffects.h"
#include "bosses/MGShots.h"
#include "enemies/utility/MGProgressBar.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/LinearShot.h"
#include "engine/bullets/RandomShot.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/debug/MGDebug.h"
#include "round/GameManager.h"

namespace {

// Negative values, and a bullet count of 0 or less, mean "keep the shot's own value". A speed of 0
// is therefore a real setting, while a count of 0 is not.
void ApplyToShot(engine::bullets::BaseShot& shot, const MGBossVariant_ShotSetting& s) {
    if (s.bulletNum > 0) shot.bulletNum = s.bulletNum;
    if (s.acceSpeed >= 0.0f) shot.accelerationSpeed = s.acceSpeed;
    if (s.bulletSpeed >= 0.0f) shot.bulletSpeed = s.bulletSpeed;
    if (s.homingAngleSpeed >= 0.0f) {
        if (auto* homing = dynamic_cast<engine::bullets::LinearShot*>(&shot)) homing->homingAngleSpeed = s.homingAngleSpeed;
        if (auto* spread = dynamic_cast<MGUbhSpreadNwayShot*>(&shot)) spread->_HomingAngleSpeed = s.homingAngleSpeed;
    }
}

}  // namespace

// ---------------------------------------------------------------- variant

void MGBossVariant::Awake() {
    // In a match the wave sequencer applies the variant once the match's boss values are known.
    GameManager* gm = GameManager::Instance.get();
    if (!(gm && gm->GetGameMode() == GamePlayMode::PVP)) ApplyDifficult();
}

void MGBossVariant::ApplyDifficult() {
    // A boss already built makes a second call do nothing, so the settings are not applied twice.
    if (boss || prefab.empty()) return;
    const engine::Template* tpl = engine::Resources::Load(prefab);
    if (!tpl) return;
    // Built inactive under the variant, so the values are in place before the boss wakes.
    engine::GameObject* holder = engine::GameObject::Create("VariantHolder", transform());
    holder->SetActive(false);
    engine::GameObject* obj = engine::Instantiate(*tpl, holder->transform());
    if (!obj) return;
    MGBossController* b = obj->GetComponentInChildren<MGBossController>(true);
    if (!b) return;
    boss = b;
    b->hp = maxHP;
    b->healthMult = healthMult;
    b->bulletSpeedMult = bulletSpeedMult;
    b->animSpeedMult = animSpeedMult;
    b->flyAwayEnabled = flyAwayEnabled;
    obj->AddComponent<MGAttachExistance>()->target = gameObject();
    if (!disabledShots.empty()) {
        // Sizes the table by phase first; the loop then widens it if the variant lists more rows.
        // Existing entries are kept and duplicates skipped.
        b->InitTmpDisabledShots();
        for (size_t i = 0; i < disabledShots.size(); ++i) {
            if (b->tmpDisabledShots.size() <= i) b->tmpDisabledShots.resize(i + 1);
            auto& list = b->tmpDisabledShots[i].array;
            for (int s : disabledShots[i].array) {
                if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
            }
        }
    }
    for (const MGBossVariant_ShotSetting& s : shotSettings) {
        // Paths are read below the boss object, not below the template's root that holds it.
        engine::Transform* t = b->transform()->Find(s.path);
        if (!t) {
            MGDebug::Log(DevId::Quano, "WARNING: MGBossVariant_ShotSetting invalid path: " + s.path);
            continue;
        }
        // A shot on the object takes precedence: a group setting there is used only when no shot
        // is found.
        if (auto* shot = t->gameObject()->GetComponent<engine::bullets::BaseShot>()) {
            ApplyToShot(*shot, s);
            if (auto* rnd = dynamic_cast<engine::bullets::RandomShot*>(shot); rnd && s.randomAccelTurn.size() == 2) {
                rnd->randomAccelTurn = s.randomAccelTurn;
            }
            if (auto* shuffle = t->gameObject()->GetComponent<MGShuffleShot>(); shuffle && s.shuffleShot_fixedGap >= 0.0f) {
                shuffle->fixedGap = s.shuffleShot_fixedGap;
            }
            MGDebug::Log(DevId::Quano, "MGBossVariant Set: " + s.path);
        } else if (auto* group = t->gameObject()->GetComponent<MGShotGroupSetting>()) {
            group->Apply(s);
            MGDebug::Log(DevId::Quano, "MGBossVariant Set: " + s.path);
        }
    }
    if (tempPerHitMult != 1.0f) {
        // Multiplies each flame's own value, so 10 with a multiplier of 1.5 becomes 15.
        for (MGFlameParticle* f : obj->GetComponentsInChildren<MGFlameParticle>(true)) f->tempPerHit *= tempPerHitMult;
    }
    // Leaving the inactive holder lets the boss wake, so this must follow the settings above. The
    // holder is destroyed only afterwards, or the boss would go with it.
    obj->transform()->SetParent(transform(), false);
    obj->transform()->SetLocalPosition(engine::Vector3::zero());
    engine::Destroy(holder);
}

void MGShotGroupSetting::Apply(const MGBossVariant_ShotSetting& setting) {
    for (auto& s : shots) {
        if (s) ApplyToShot(*s, setting);
    }
}

// ---------------------------------------------------------------- shot set

void MGBossShotSet::Awake() { RegisterHandler("OnComplete", [this] { OnComplete(); }); }

int MGBossShotSet::GetFirstAlive() {
    // The loop counter is the member itself, so Play can use it as the index of the matching
    // animation. An empty slot counts as alive: with a dead module in slot 0 and nothing in slot
    // 1, the result is 1.
    for (shotIndex = 0; shotIndex < static_cast<int>(modules.size()); ++shotIndex) {
        MGBaseModule* m = modules[static_cast<size_t>(shotIndex)].get();
        if (!m || (!m->isDead && m->gameObject()->activeInHierarchy())) return shotIndex;
    }
    return -1;
}

void MGBossShotSet::Play(std::function<void()> callback) {
    onComplete = std::move(callback);
    if (GetFirstAlive() >= 0) {
        if (anim && static_cast<size_t>(shotIndex) < animNames.size()) {
            anim->Play(animNames[static_cast<size_t>(shotIndex)], -1, 0.0f);
        }
    } else if (onComplete) {
        // With no module alive there is no animation to wait for, so the callback runs at once.
        onComplete();
    }
}

void MGBossShotSet::OnComplete() {
    // The callback stays stored, so another completion calls it again until Play replaces it.
    if (onComplete) onComplete();
}

// ---------------------------------------------------------------- groups, health, texts

void MGModuleGroup::Awake() {
    RegisterHandler("HideAllHitBoxes", [this] { HideAllHitBoxes(); });
    RegisterHandler("ShowAllHitBoxes", [this] { ShowAllHitBoxes(); });
}
void MGModuleGroup::HideAllHitBoxes() {
    for (auto& m : modules) {
        if (m) m->ShowHitBox(false);
    }
}
void MGModuleGroup::ShowAllHitBoxes() {
    for (auto& m : modules) {
        if (m) m->ShowHitBox(true);
    }
}

void MGSetHealthOnEnable::OnEnable() {
    MGBaseModule* m = module ? module.get() : GetComponent<MGBaseModule>();
    if (!m) return;
    // A share of 0.5 and a maximum of 200 give 100 health. The module is revived below only if the
    // result is above 0.
    m->SetHealth(targetHealthPerc * m->maxHp);
    if (m->hp > 0.0f) {
        MGBossController* boss = m->bossController();
        if (m->healthBar && !m->healthBar->gameObject()->activeSelf() && !(boss && boss->hideHealthBars)) {
            m->healthBar->gameObject()->SetActive(true);
        }
        m->UpdateHealthBar();
        if (m->hitBox) m->hitBox->SetEnabled(true);
        m->isDead = false;
    }
    if (removeBurning) {
        m->effectBurning.Reset();
        m->prefabBurning = nullptr;
    }
    if (MGBossController* boss = m->bossController(); boss && m->isShieldGen) {
        const engine::Ref<MGBaseModule> ref(m);
        // OnChildDie removes a dead generator from this list, so a revived one must be added back.
        // The search prevents a second entry when it was never removed.
        if (std::find(boss->shieldGens.begin(), boss->shieldGens.end(), ref) == boss->shieldGens.end()) {
            boss->shieldGens.push_back(ref);
        }
    }
}

void MGBossDialog::Awake() { RegisterHandler("Show", [this] { Show(); }); }
void MGBossDialog::Show() {
    if (txtContent && !strContent.empty()) txtContent->SetText(strContent);
    if (objUI) objUI->SetActive(true);
}

void MGBossFlyAway::Awake() { RegisterHandler("OnFinish", [this] { OnFinish(); }); }
void MGBossFlyAway::OnFinish() {
    // The clip's end event and the timer from FinishAfter can both arrive here; the flag makes the
    // later one do nothing.
    if (finished_) return;
    finished_ = true;
    if (body) engine::Destroy(body.get());
    if (boss) engine::Destroy(boss.get());
    if (wave_) engine::Destroy(wave_.get());
}
void MGBossFlyAway::FinishAfter(float seconds, engine::GameObject* wave) {
    wave_ = wave;
    // Game time, a little past the clip's end so that its own end event comes first.
    Invoke("OnFinish", std::max(seconds, 0.0f) + 0.1f, [this] { OnFinish(); });
}

void MGSetBoss::Awake() {
    instance = this;
    RegisterHandler("Load", [this] { Load(); });
}
void MGSetBoss::Load() {
    // Both values are static and set before the load, so they are in place when the new scene
    // starts.
    GameManager::levelScene = levelScene;
    GameManager::difficultLevelBoss = difficultLevelBoss;
    engine::SceneManager::LoadScene(scene_names::kBossCampaign);
}
