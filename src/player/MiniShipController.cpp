#include "player/MiniShipController.h"

#include "enemies/effects/ThunderEffect.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "enemies/Enemy.h"
#include "enemies/rocks/Stone.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/DroneWings.h"
#include "player/LineBasedLaser.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundCamera.h"
#include "round/RoundScreens.h"
#include "round/hooks/RoundProgress.h"

namespace {

GameManager* Round() { return GameManager::Instance.get(); }

void Sound(const std::string& name) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(name);
}

void SetShown(engine::GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

engine::Vector3 Add(engine::Vector3 a, float dx, float dy) { return {a.x + dx, a.y + dy, a.z}; }

// A laser-strength hit on the enemy and / or rock of an object.
void BeamHit(engine::GameObject* go, float dmg) {
    if (!go) return;
    if (auto* e = go->GetComponent<Enemy>()) e->TakeDamageByLazer(dmg, 0.0f);
    if (auto* s = go->GetComponent<Stone>()) s->TakeDamageByLaser(dmg);
}

}  // namespace

State_Miniship MiniShipController::StateOf(int p) {
    if (p <= 2) return State_Miniship::STATE1;
    if (p <= 4) return State_Miniship::STATE2;
    if (p <= 6) return State_Miniship::STATE3;
    if (p <= 8) return State_Miniship::STATE4;
    return State_Miniship::STATE5;
}

bool MiniShipController::TrialRound() const {
    const GameManager* gm = Round();
    return gm && gm->isCampaign && GameManager::levelScene == 0;
}

void MiniShipController::Awake() { mTrans = transform(); }

float MiniShipController::CalculatorDroneTime() {
    const int card = ItemManager::isPvpFullSkill ? 0 : DecodeData::Get(GAMESTATE::CARD_DRONE_TIME, 0);
    timeCurrent = LIFE_TIME_MINI + 2.0f * static_cast<float>(card);
    return timeCurrent;
}

void MiniShipController::OnEnable() {
    isSound = false;
    timeLife = CalculatorDroneTime();
    isFly = false;
    savePosition = transform()->localPosition();
    levelPower = ItemManager::GetPowerMiniShip(typeMiniShip);
    if (TrialRound() && !ItemManager::isSpecialDrone) {
        levelPower = 10;
        if (auto* bar = imgTimeLife.get()) bar->SetFillAmount(1.0f);
    }
    if (ItemManager::isSpecialDrone && Player::Instance && Player::Instance->savePowerDrone != 0) {
        levelPower = Player::Instance->savePowerDrone;
    }
    isFly8 = false;
    if (ItemManager::isPvpFullSkill) levelPower = 10;
    levelPower = std::clamp(levelPower, 0, 10);
    if (typeMiniShip == 8) SetShown(laserFire.get(), false);
    CheckState();
}

void MiniShipController::OnDisable() {
    StopAllCoroutines();
    transform()->SetLocalPosition(savePosition);
    ClearSlot();
    posOrder = 0;
    if (GameManager* gm = Round(); gm && gm->miniLeft == 0 && gm->miniRight == 0) gm->replaceTurn = 0;
}

void MiniShipController::ClearSlot() {
    GameManager* gm = Round();
    if (!gm) return;
    if (posOrder == 2) gm->miniRight = 0;
    else if (posOrder == 1) gm->miniLeft = 0;
}

void MiniShipController::CheckState() {
    engine::Log::Info("CheckState");
    levelPower = std::clamp(levelPower, 0, 10);
    stateMini = StateOf(levelPower);
    const int p = levelPower;
    const float fp = static_cast<float>(p);
    const auto i = static_cast<size_t>(p);
    switch (typeMiniShip) {
        case 1:
            shootDelay = 0.8f - fp / 30.0f;
            speedFire = speedBulletMini1[i];
            damage = dmgBulletMini1[i];
            waitFire = 0.01f;
            break;
        case 2:
            shootDelay = 1.3f - fp / 20.0f;
            speedFire = speedBulletMini1[i];
            damage = dmgBulletMini2[i];
            waitFire = 0.1f;
            break;
        case 3:
            shootDelay = 2.5f - fp / 20.0f;
            speedFire = speedBulletMini3[i];
            damage = dmgBulletMini3[i];
            waitFire = 0.1f;
            break;
        case 4:
            shootDelay = 1.0f;
            damage = dmgBulletMini4[i];
            waitFire = 2.5f;
            widthLaser = 0.2f + 0.03f * fp;
            if (auto* lr = bulletLaser.get()) lr->SetWidth(widthLaser, widthLaser);
            waitLaseFire = 0.2f;
            break;
        case 5:
            shootDelay = 2.0f - fp / 20.0f;
            damage = dmgBulletMini5[i];
            waitFire = 0.3f;
            posThunder = {0.3f, 0.0f, 0.0f};
            thunderWidth = fp / 20.0f + 0.3f;
            for (engine::LineRenderer* lr : {lrThunderLeft.get(), lrThunderRight.get()}) {
                if (lr) lr->widthMultiplier = thunderWidth;
            }
            break;
        case 6:
            shootDelay = 2.0f - 0.05f * fp;
            speedFire = 15.0f + 0.5f * fp;
            damage = dmgBulletMini6[i];
            waitFire = 0.1f;
            damageFrost = dmgFrostMini6[i];
            speedFrost = 16.0f + 0.6f * fp;
            shotDelayFrost = 2.0f - 0.1f * fp;
            waitFrost = shotDelayFrost;
            StartCoroutine(FireFrostMini6());
            break;
        case 7:
            shootDelay = 2.0f - 0.1f * fp;
            speedFire = 15.0f + 0.5f * fp;
            damage = dmgBulletMini7[i];
            waitTurnFire = 0.1f;
            if (TrialRound() || ItemManager::isSpecialDrone) StartCoroutine(WaitShowWings());
            break;
        case 8:
            damage = dmgBulletMini8[i];
            waitFire = 2.0f;
            damageDestroyEnemy = 75.0f + 7.5f * fp;
            damageDestroyStone = 50.0f + 5.0f * fp;
            damageDestroyBoss = 2.0f + 0.2f * fp;
            engine::Log::Info("Drone 8 dive: " + std::to_string(damageDestroyEnemy) + " " +
                              std::to_string(damageDestroyStone) + " " + std::to_string(damageDestroyBoss));
            if (laserFire) {
                if (auto* beam = laserFire->GetComponentInChildren<BulletDrone8>(true)) beam->damage = damage;
            }
            nextFire = 1.5f - fp / 20.0f;
            StartCoroutine(StartFire8());
            break;
        default: break;
    }
}

void MiniShipController::ShowWings() { StartCoroutine(WaitShowWings()); }

void MiniShipController::SetLevelLaze(bool /*sp*/) {
    if (!laserObj) return;
    if (auto* l = laserObj->GetComponentInChildren<LineBasedLaser>(true)) {
        l->ActiveSubList(11);
        l->SetArcY(-0.37f, 0.37f);
    }
}

// ---------------------------------------------------------------- per frame

void MiniShipController::Update() {
    const float dt = engine::Time::deltaTime();
    timeLife -= dt;
    if (timeLife <= 0.0f || (Player::Instance && Player::Instance->isDie)) {
        Leave();
        return;
    }
    if (!ItemManager::isSpecialDrone && !TrialRound()) {
        if (auto* bar = imgTimeLife.get()) bar->SetFillAmount(std::clamp(timeLife / timeCurrent, 0.0f, 1.0f));
    }
    if (GameManager::state == GameManager::State::GameOver) {
        RoundEndExit();
        return;
    }
    const GameManager* gm = Round();
    const float shipX = playerTrans ? playerTrans->position().x : 0.0f;
    engine::Transform* anchor = nullptr;
    if (posOrder == 2) {
        if (shipX > 2.5f) anchor = (gm && gm->miniLeft != 0) ? targetLeft2.get() : targetLeft1.get();
        else anchor = targetRight1.get();
    } else if (posOrder == 1) {
        if (shipX < -2.5f) anchor = (gm && gm->miniRight != 0) ? targetRight2.get() : targetRight1.get();
        else anchor = targetLeft1.get();
    }
    if (anchor) {
        const engine::Vector3 a = transform()->position(), b = anchor->position();
        transform()->SetPosition({a.x + (b.x - a.x) * speedMove, a.y + (b.y - a.y) * speedMove, a.z + (b.z - a.z) * speedMove});
    }
    sec += dt;
    if (GameManager::state == GameManager::State::Playing && sec >= shootDelay) {
        Fire();
        sec = 0.0f;
    }
    if (typeMiniShip == 5) DrawBolts();
}

void MiniShipController::Leave() {
    if (auto* bar = imgTimeLife.get()) bar->SetFillAmount(0.0f);
    if (typeMiniShip != 8) {
        ClearSlot();
        if (typeMiniShip == 4) SetShown(laserObj.get(), false);
    }
    if (!isSound) {
        isSound = true;
        Sound(GAMESTATE::SOUND_MINI_FLY);
    }
    if (typeMiniShip == 8) {
        Dive8();
        return;
    }
    const engine::Vector3 p = transform()->position();
    BulletController::SpawnImpact("EffHitBull10", p, engine::Quaternion::identity(), ImpactType::BulletImpact);
    BulletController::SpawnImpact("EffHitBull7", p, engine::Quaternion::identity(), ImpactType::BulletImpact);
    transform()->SetLocalPosition(savePosition);
    gameObject()->SetActive(false);
}

// The drone flies off the top; one tween for the whole exit (it keeps its in-quadratic easing).
void MiniShipController::RoundEndExit() {
    if (isFly) return;
    isFly = true;
    engine::tween::DOMoveY(transform(), 1000.0f, 2.0f).SetEase(engine::tween::Ease::InQuad);
    if (typeMiniShip == 5) StopThunder();
    Invoke("HideAfterExit", 2.0f, [this] { gameObject()->SetActive(false); });
}

// ---------------------------------------------------------------- volleys

void MiniShipController::Fire() {
    switch (typeMiniShip) {
        case 1: StartCoroutine(FireMiniShip1()); break;
        case 2: FireMiniShip2(); break;
        case 3: StartCoroutine(FireMiniShip3()); break;
        case 4: StartCoroutine(FireMiniShip4()); break;
        case 5:
            StartCoroutine(FireMiniShip5_Left());
            if (levelPower >= 6) StartCoroutine(FireMiniShip5_Right());
            break;
        case 6: StartCoroutine(FireMiniShip6()); break;
        case 7: StartCoroutine(FireMiniShip7()); break;
        default: break;
    }
}

engine::Routine MiniShipController::FireMiniShip1() {
    Sound(GAMESTATE::SOUND_MINI_1_2);
    const engine::Vector3 m = Add(transform()->position(), 0.0f, 0.2f);
    auto two = [&](float dx) {
        FireMiniShip1(Add(m, -dx, 0.0f));
        FireMiniShip1(Add(m, dx, 0.0f));
    };
    switch (stateMini) {
        case State_Miniship::STATE1: FireMiniShip1(m); break;
        case State_Miniship::STATE2: two(0.1f); break;
        case State_Miniship::STATE3:
            FireMiniShip1(m);
            two(0.15f);
            break;
        case State_Miniship::STATE4:
            two(0.1f);
            co_await engine::WaitForSeconds{waitFire};
            two(0.2f);
            break;
        case State_Miniship::STATE5:
            FireMiniShip1(m);
            co_await engine::WaitForSeconds{waitFire};
            two(0.1f);
            co_await engine::WaitForSeconds{waitFire};
            two(0.2f);
            break;
    }
}

void MiniShipController::FireMiniShip1(engine::Vector3 at) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", at, engine::Quaternion::identity());
    if (b) b->setBullMini(0, 8, damage, speedFire, nullptr, 0, 0);
}

void MiniShipController::FireMiniShip2() {
    Sound(GAMESTATE::SOUND_MINI_1_2);
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 m = Add(p, 0.0f, 0.2f);
    auto pair = [&](engine::Vector3 o, float dx, float a) {
        FireMiniShip2(Add(o, -dx, 0.0f), -a);
        FireMiniShip2(Add(o, dx, 0.0f), a);
    };
    switch (stateMini) {
        case State_Miniship::STATE1: pair(m, 0.12f, 5.0f); break;
        case State_Miniship::STATE2:
            FireMiniShip2(m, 0.0f);
            pair(m, 0.12f, 6.0f);
            break;
        case State_Miniship::STATE3:
            pair(m, 0.1f, 0.0f);
            pair(m, 0.15f, 6.0f);
            break;
        case State_Miniship::STATE4:
            FireMiniShip2(m, 0.0f);
            pair(m, 0.1f, 3.0f);
            pair(m, 0.15f, 6.0f);
            break;
        case State_Miniship::STATE5:
            pair(m, 0.1f, 0.0f);
            pair(m, 0.15f, 3.5f);
            pair(p, 0.15f, 7.0f);
            break;
    }
}

void MiniShipController::FireMiniShip2(engine::Vector3 at, float rot) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", at, engine::Quaternion::Euler(0.0f, 0.0f, rot));
    if (b) b->setBullMini(1, 8, damage, speedFire, nullptr, 0, 0);
}

engine::Routine MiniShipController::FireMiniShip3() {
    struct Rocket {
        int search;  // -1 left, 0 centre, 1 right
        float angle;
    };
    static constexpr Rocket k2[] = {{0, 0}, {-1, -15}};
    static constexpr Rocket k3[] = {{0, 0}, {-1, -15}, {1, 15}};
    static constexpr Rocket k4[] = {{0, 0}, {-1, -10}, {1, 10}, {0, 0}};
    static constexpr Rocket k5[] = {{0, 0}, {-1, -10}, {1, 10}, {-1, -5}, {1, 5}};
    static constexpr Rocket k1[] = {{0, 0}};
    std::span<const Rocket> volley;
    switch (stateMini) {
        case State_Miniship::STATE1: volley = k1; break;
        case State_Miniship::STATE2: volley = k2; break;
        case State_Miniship::STATE3: volley = k3; break;
        case State_Miniship::STATE4: volley = k4; break;
        case State_Miniship::STATE5: volley = k5; break;
    }
    if (stateMini == State_Miniship::STATE1) co_await engine::WaitForSeconds{waitFire};
    for (size_t i = 0; i < volley.size(); ++i) {
        if (i > 0) co_await engine::WaitForSeconds{waitFire};
        const Rocket& r = volley[i];
        engine::Transform* dir = r.search < 0 ? getDirLeft() : r.search > 0 ? getDirRight() : getDirCenter();
        Sound(GAMESTATE::SOUND_MINI_3);
        FireMiniShip3(Add(transform()->position(), 0.0f, 0.2f), r.angle, dir);
    }
}

void MiniShipController::FireMiniShip3(engine::Vector3 at, float rot, engine::Transform* dir) {
    auto* b = PoolUtils::Spawn<BulletController>("RocketMiniShip", at, engine::Quaternion::Euler(0.0f, 0.0f, rot));
    if (b) b->setBulletRocketMini(damage, speedFire, dir, 0.65f + static_cast<float>(levelPower) / 60.0f, 60, 15.0f);
}

engine::Transform* MiniShipController::Sweep(float dx) const {
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 u = transform()->up();
    const engine::RaycastHit2D h = engine::Physics2D::CircleCast({p.x + dx, p.y}, 7.2f, {u.x, u.y}, 12.8f, maskCheck);
    return h ? h.transform() : nullptr;
}

engine::Transform* MiniShipController::getDirLeft() const { return Sweep(-1.0f); }
engine::Transform* MiniShipController::getDirCenter() const { return Sweep(0.0f); }
engine::Transform* MiniShipController::getDirRight() const { return Sweep(1.0f); }

engine::Routine MiniShipController::FireMiniShip4() {
    co_await engine::WaitForSeconds{1.0f};
    Sound(GAMESTATE::SOUND_MINI_4);
    SetShown(laserObj.get(), true);
    StartCoroutine(DmgFireMiniShip4());
    co_await engine::WaitForSeconds{waitFire};
    shootDelay = 5.0f - static_cast<float>(levelPower) / 10.0f;
    SetShown(laserObj.get(), false);
}

engine::Routine MiniShipController::DmgFireMiniShip4() {
    do {
        FireLazeMini4();
        co_await engine::WaitForSeconds{waitLaseFire};
    } while (laserObj && laserObj->activeSelf());
}

void MiniShipController::FireLazeMini4() {
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 u3 = transform()->up();
    const engine::Vector2 u{u3.x, u3.y};
    const engine::Vector2 origins[3] = {{p.x, p.y + 0.5f}, {p.x - widthLaser / 2.0f, p.y + 1.0f}, {p.x + widthLaser / 2.0f, p.y + 1.0f}};
    for (const auto& o : origins) {
        const engine::RaycastHit2D h = engine::Physics2D::Raycast(o, u, 12.8f, maskCheck);
        if (!h) continue;
        BeamHit(h.collider->gameObject(), damage);
        return;
    }
}

engine::Routine MiniShipController::FireMiniShip5_Left() { return Bolt(false); }
engine::Routine MiniShipController::FireMiniShip5_Right() { return Bolt(true); }

engine::Routine MiniShipController::Bolt(bool right) {
    const engine::Vector3 p = transform()->position();
    const float dx = right ? 1.0f : (levelPower >= 6 ? -1.0f : 0.0f);
    const engine::Vector3 u = transform()->up();
    const engine::RaycastHit2D h = engine::Physics2D::CircleCast({p.x + dx, p.y}, 7.2f, {u.x, u.y}, 12.8f, maskCheck);
    (right ? hit2 : hit) = h;
    engine::Ref<engine::GameObject>& target = right ? targetEnemy2 : targetEnemy;
    if (h) {
        engine::GameObject* go = h.collider->gameObject();
        target = go;
        if (engine::LineRenderer* lr = (right ? lrThunderRight : lrThunderLeft).get()) lr->SetPositionCount(2);
        SetShown((right ? thunderObjRight : thunderObjLeft).get(), true);
        // The bolt's damage is a whole number.
        const int d = static_cast<int>(damage);
        if (auto* e = go->GetComponent<Enemy>()) e->TakeDame(d);
        else if (auto* s = go->GetComponent<Stone>()) s->TakeDame(d);
        (right ? isFireThunder2 : isFireThunder1) = true;
        DrawBolts();
        Sound(GAMESTATE::SOUND_MINI_5);
    } else {
        target = nullptr;
    }
    co_await engine::WaitForSeconds{waitFire};
    StopThunder();
}

void MiniShipController::DrawBolts() {
    const engine::Vector3 p = transform()->position();
    auto draw = [&](bool flag, engine::Ref<engine::GameObject>& target, engine::LineRenderer* lr, ThunderEffect* bolt,
                    engine::Vector3 start) {
        if (!flag) return true;
        if (!target) return false;
        if (bolt) {
            bolt->Setup(start, target->transform()->position());
        } else if (lr && lr->positionCount() >= 2) {
            lr->SetPosition(0, start);
            lr->SetPosition(1, target->transform()->position());
        }
        return true;
    };
    const engine::Vector3 leftStart = levelPower >= 6 ? engine::Vector3{p.x - posThunder.x, p.y - posThunder.y, p.z} : p;
    const engine::Vector3 rightStart{p.x + posThunder.x, p.y + posThunder.y, p.z};
    const bool okL = draw(isFireThunder1, targetEnemy, lrThunderLeft.get(), thunderBulletLeft.get(), leftStart);
    const bool okR = draw(isFireThunder2, targetEnemy2, lrThunderRight.get(), thunderBulletRight.get(), rightStart);
    if (!okL || !okR) StopThunder();
}

void MiniShipController::StopThunder() {
    if (thunderObjLeft && thunderObjLeft->activeSelf()) {
        if (lrThunderLeft) lrThunderLeft->SetPositionCount(0);
        thunderObjLeft->SetActive(false);
        isFireThunder1 = false;
    }
    if (thunderObjRight && thunderObjRight->activeSelf()) {
        if (lrThunderRight) lrThunderRight->SetPositionCount(0);
        thunderObjRight->SetActive(false);
        isFireThunder2 = false;
    }
}

engine::Routine MiniShipController::FireMiniShip6() {
    const bool five = stateMini >= State_Miniship::STATE3;
    const int shots = five ? 5 : 3;
    if (five) co_await engine::WaitForSeconds{waitFire};
    for (int i = 0; i < shots; ++i) {
        if (i > 0) co_await engine::WaitForSeconds{waitFire};
        Sound(GAMESTATE::SOUND_MINI_FLY);
        FireMiniShip6(transform()->position(), 0.0f, getDirCenter());
    }
}

void MiniShipController::FireMiniShip6(engine::Vector3 at, float /*rot*/, engine::Transform* dir) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", at, engine::Quaternion::identity());
    if (b) b->setBullMini(3, 8, damage, speedFire, dir, 0, 0);
}

engine::Routine MiniShipController::FireFrostMini6() {
    for (;;) {
        co_await engine::WaitForSeconds{waitFrost};
        const engine::Vector3 p = transform()->position();
        if (stateMini <= State_Miniship::STATE3) {
            FireFrost(p);
        } else {
            FireFrost(Add(p, -0.2f, 0.0f));
            FireFrost(Add(p, 0.2f, 0.0f));
        }
    }
}

// Each frost shot has its own sound: a pair of them plays it twice.
void MiniShipController::FireFrost(engine::Vector3 at) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", at, engine::Quaternion::identity());
    if (b) b->setBullMini(4, 8, damageFrost, speedFrost, nullptr, BulletController::BULLET_MINISHIP6, 0);
    Sound(GAMESTATE::SOUND_MINI_1_2);
}

engine::Routine MiniShipController::FireMiniShip7() {
    Sound(GAMESTATE::SOUND_MINI_7);
    co_await engine::WaitForSeconds{waitTurnFire};
    const int shots = stateMini == State_Miniship::STATE1 ? 2 : stateMini == State_Miniship::STATE2 ? 3
                      : stateMini == State_Miniship::STATE3 ? 4 : 5;
    for (int i = 0; i < shots; ++i) {
        if (i > 0) co_await engine::WaitForSeconds{0.1f};
        FireMini7(transform()->position());
    }
}

void MiniShipController::FireMini7(engine::Vector3 at) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", at, engine::Quaternion::identity());
    if (b) b->setBullMini(5, 11, damage, speedFire, nullptr, BulletController::BULLET_MINISHIP7, 0);
}

engine::Routine MiniShipController::WaitShowWings() {
    timeShield = 6.0f + 0.4f * static_cast<float>(levelPower);
    co_await engine::WaitForSeconds{2.0f};
    if (DroneWings* w = droneWings.get()) w->SetInfo(timeShield);
}

// ---------------------------------------------------------------- drone 8

engine::Routine MiniShipController::StartFire8() {
    co_await engine::WaitForSeconds{waitFire};
    waitFire = 1.0f;
    fire8Coroutine = StartCoroutine(FireMiniShip8());
}

engine::Routine MiniShipController::FireMiniShip8() {
    for (;;) {
        co_await engine::WaitForSeconds{nextFire};
        Sound(GAMESTATE::SOUND_MINI_5);
        const float width = 0.05f + 0.05f * static_cast<float>(static_cast<int>(stateMini));
        for (engine::LineRenderer* lr : {laser81.get(), laser82.get()}) {
            if (lr) lr->widthMultiplier = width;
        }
        const float shipX = playerTrans ? playerTrans->position().x : 0.0f;
        rotZ = transform()->position().x < shipX ? -5.0f : 5.0f;
        if (laserFire) {
            laserFire->transform()->SetLocalEulerAngles({0.0f, 0.0f, rotZ});
            laserFire->SetActive(true);
        }
        co_await engine::WaitForSeconds{waitFire};
        SetShown(laserFire.get(), false);
    }
}

void MiniShipController::Dive8() {
    if (isFly8) return;
    isFly8 = true;
    if (fire8Coroutine) {
        StopCoroutine(fire8Coroutine);
        fire8Coroutine = {};
    }
    SetShown(laserFire.get(), false);
    const engine::Vector3 p = transform()->position();
    posActiveBomb = {p.x, engine::Random::Range(4.0f, 5.0f), 0.0f};
    if (p.y > 1.0f) {
        DestroyMiniship8();
        gameObject()->SetActive(false);
        return;
    }
    SetShown(trailFx.get(), true);
    engine::tween::DOMove(transform(), posActiveBomb, 1.0f)
        .SetEase(engine::tween::Ease::InOutQuart)
        .OnComplete([self = engine::Ref<MiniShipController>(this)] {
            if (!self) return;
            self->DestroyMiniship8();
            self->gameObject()->SetActive(false);
        });
}

void MiniShipController::DestroyMiniship8() {
    ++explosions;
    BulletController::SpawnImpact("FxEnemyBombDestroy", transform()->position(), engine::Quaternion::identity(),
                                  ImpactType::BulletImpact);
    Sound(GAMESTATE::SOUND_BOMB);
    if (UIGameplay::instance && UIGameplay::instance->mCamera) {
        UIGameplay::instance->mCamera->ShakeCamera(true, 1.0f, 0.5f, 10, 90.0f, false);
    }
    round_progress::haptic(1);
    const GameManager* gm = Round();
    if (!(gm && (gm->isBossWorld || gm->isClanBoss))) {
        for (Enemy* e : engine::FindObjectsOfType<Enemy>()) e->TakeDamageByLazer(damageDestroyEnemy, damageDestroyBoss);
        for (Stone* s : engine::FindObjectsOfType<Stone>()) s->TakeDamageByLaser(damageDestroyStone);
    }
    SetShown(trailFx.get(), false);
    ClearSlot();
}
