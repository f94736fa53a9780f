/*
 * Drives three kinds of actor. The mini-boss waits out a gap and starts a random skill clip, while
 * messages carrying a name or path fire its shots and switch its child objects. The spawned enemy
 * adds a drift and a death report to Enemy. The healer runs that enemy's update first, then picks
 * a module at intervals and refills it a little each frame.
 */
#include "bosses/MGEnemy.h"

#include <cmath>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "bosses/MGShots.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/render/ParticleSystem.h"
#include "player/PlayerController.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"

// ---------------------------------------------------------------- mini-boss

void MGMiniBoss::Awake() {
    if (!anim) anim = gameObject()->GetComponentInChildren<engine::Animator>(true);
    // In all four handlers a message whose argument is not a string is ignored.
    RegisterHandler("OnFire", [this](const engine::MessageArg& a) {
        if (const auto* s = std::get_if<std::string>(&a)) OnFire(*s);
    });
    RegisterHandler("OnStopFire", [this](const engine::MessageArg& a) {
        if (const auto* s = std::get_if<std::string>(&a)) OnStopFire(*s);
    });
    RegisterHandler("OnEnableObject", [this](const engine::MessageArg& a) {
        if (const auto* s = std::get_if<std::string>(&a)) OnEnableObject(*s);
    });
    RegisterHandler("OnDisableObject", [this](const engine::MessageArg& a) {
        if (const auto* s = std::get_if<std::string>(&a)) OnDisableObject(*s);
    });
}

void MGMiniBoss::OnEnable() { curActionGap = actionGap; }

void MGMiniBoss::Update() {
    if (curActionGap > 0.0f) curActionGap -= engine::Time::deltaTime();
    // A skill starts only out of clip "P0_S0", so a running skill is not cut off by the next. The
    // gap restarts when a skill begins, so the skill's own length counts towards it.
    if (skills > 0 && curActionGap <= 0.0f && IsTargetInRange() && currentClipName() == "P0_S0") {
        UseSkill(engine::Random::Range(1, skills + 1));
    }
}

bool MGMiniBoss::IsTargetInRange() const {
    if (!PlayerController::Instance) return false;
    // Depth is dropped and the angle to the up axis has no sign, so viewAngle is half the cone: 45
    // covers 90 degrees.
    const engine::Vector3 d = PlayerController::Instance->transform()->position() - transform()->position();
    const engine::Vector3 up = transform()->up();
    const engine::Vector2 a{d.x, d.y}, b{up.x, up.y};
    return engine::Vector2::Angle(a, b) <= viewAngle;
}

std::string MGMiniBoss::currentClipName() const {
    if (!anim || !anim->gameObject()->activeInHierarchy()) return {};
    const engine::AnimationClip* c = anim->GetCurrentClip(0);
    return c ? c->name : std::string{};
}

void MGMiniBoss::UseSkill(int id) {
    curActionGap = actionGap;
    if (anim) anim->Play("P0_S" + std::to_string(id));
}

void MGMiniBoss::OnFire(const std::string& id) {
    // Single shots are searched before controllers and the first match ends the search, so a name
    // found in both lists fires only the shot.
    for (auto& s : shots) {
        if (s && s->gameObject()->name() == id) {
            s->Shot();
            return;
        }
    }
    for (auto& c : ctrls) {
        if (c && c->gameObject()->name() == id) {
            c->StartShotRoutine();
            return;
        }
    }
}

void MGMiniBoss::OnStopFire(const std::string& id) {
    for (auto& c : ctrls) {
        if (c && c->gameObject()->name() == id) {
            c->StopShotRoutine();
            return;
        }
    }
}

engine::GameObject* MGMiniBoss::GetObject(const std::string& path) {
    // An entry whose reference has become empty is searched for again. A failed search is not
    // stored, so the path is tried anew next time.
    if (auto it = objectCache.find(path); it != objectCache.end() && it->second) return it->second.get();
    engine::Transform* t = transform()->Find(path);
    if (!t) return nullptr;
    objectCache[path] = t->gameObject();
    return t->gameObject();
}

void MGMiniBoss::OnEnableObject(const std::string& p) {
    if (engine::GameObject* g = GetObject(p)) g->SetActive(true);
}
void MGMiniBoss::OnDisableObject(const std::string& p) {
    if (engine::GameObject* g = GetObject(p)) g->SetActive(false);
}

// ---------------------------------------------------------------- spawned enemy

namespace {
// How far below the bottom edge of the view a drifting ship goes before it is removed.
constexpr float kDriftMargin = 1.0f;
}  // namespace

void MGEnemy::Awake() {
    dontDestroy = true;
    enemyOld = true;
    Enemy::Awake();
}

void MGEnemy::Update() {
    Enemy::Update();
    // Only a drifting ship is checked for leaving the view: with sizeYCamera at 5 it is removed
    // below y = -6.
    if (autoMoveSpeed != engine::Vector3::zero()) {
        transform()->SetPosition(transform()->position() + autoMoveSpeed * engine::Time::deltaTime());
        // A ship that drifted out past the bottom of the play area is gone: nobody can shoot it
        // there, and alive it would hold its spawner's cap and the round's list of the living.
        if (hp > 0.0f && transform()->position().y < -ItemManager::sizeYCamera - kDriftMargin) Des();
    }
}

void MGEnemy::Des() {
    Enemy::Des();
    // Drifting out also ends in Des, so the spawner hears of it just as it does of a kill.
    if (parentSpawner) parentSpawner->ApplyDeathPenalty();
}

// ---------------------------------------------------------------- healer

void MGHealer::Start() { MGEnemy::Start(); }

// Picks the lowest share of hit points, not the lowest number: 30 of 100 (0.3) wins over 20 of 40
// (0.5). Modules at zero are passed over, and a tie keeps the earlier one.
MGBaseModule* MGHealer::AcquireTarget() const {
    if (!targetShip || GameManager::state != GameManager::State::Playing) return nullptr;
    MGBaseModule* best = nullptr;
    float bestFraction = 0.0f;
    for (const auto& ref : targetShip->childModules) {
        MGBaseModule* m = ref.get();
        if (!m || m->hp <= 0.0f || m->maxHp <= 0.0f) continue;
        const float f = m->hp / m->maxHp;
        if (!best || f < bestFraction) {
            best = m;
            bestFraction = f;
        }
    }
    return best;
}

void MGHealer::Update() {
    MGEnemy::Update();
    // The countdown starts at -1, so the first update searches at once; after that the choice
    // stands until acTarcDelay has run out.
    if (curAcTarcdelay > 0.0f) {
        curAcTarcdelay -= engine::Time::deltaTime();
    } else {
        curAcTarcdelay = acTarcDelay;
        targetModule = AcquireTarget();
    }
    MGBaseModule* t = targetModule.get();
    if (t && t->hp < t->maxHp) {
        // healingRate is a share of maxHp per second: 0.01 of 500 gives 5 points a second, capped
        // at full.
        t->SetHealth(std::min(t->hp + t->maxHp * healingRate * engine::Time::deltaTime(), t->maxHp));
        StartHealing();
        if (healingToolContainer) {
            const engine::Vector3 d = t->transform()->position() - healingToolContainer->position();
            // Turns the container's x axis towards the module, from radians to degrees; a module
            // straight above gives 90.
            healingToolContainer->SetEulerAngles({0.0f, 0.0f, std::atan2(d.y, d.x) * 57.29578f});
            // Particle life grows with distance, 0.5 seconds for 5 units, so the beam's length
            // follows the gap.
            if (healingTool) healingTool->main.startLifetime = 0.1f * d.magnitude();
        }
    } else {
        StopHealing();
    }
}

void MGHealer::StartHealing() {
    // Called on each healing frame, so a running effect must not be started again.
    if (healingTool && !healingTool->isPlaying()) healingTool->Play(true);
}

void MGHealer::StopHealing() {
    if (healingTool && healingTool->isPlaying()) healingTool->Stop(true);
}
