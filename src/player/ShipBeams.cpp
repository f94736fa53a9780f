// The beam ships: ship 5's laser with its side volleys, ship 9's flame with its rockets, spray
// and fire-shield bomb, and ship 10's heavy bullet with its twin lasers. A beam deals its damage
// on every shot of the ship's cadence, to the first enemy or rock its rays meet.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "enemies/Enemy.h"
#include "enemies/rocks/Stone.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/MGBulletConfig.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/PlayerTables.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"

namespace {

// Reads the number saved for a ship, 0 when nothing is stored. Callers treat it as a count, not a
// yes or no: ship 9 adds 8% damage per unit, so a saved 5 gives a factor of 1.4 and a missing
// entry leaves the base damage.
int Owned(int ship) { return DecodeData::Get(GAMESTATE::SPACE_SHIP + std::to_string(ship), 0); }
// Same lookup under the upgrade key. Callers turn each unit into 9% extra damage, so the default
// of 0 means no bonus.
int PowerUp(int ship) { return DecodeData::Get(GAMESTATE::POWER_UP_SHIP + std::to_string(ship), 0); }
engine::Quaternion Rot(float deg) { return engine::Quaternion::Euler(0.0f, 0.0f, deg); }

// Drops z, because the physics query is flat. The result can be empty and must be tested before
// its collider is used.
engine::RaycastHit2D Ray(engine::Vector3 from, engine::Vector2 dir, float length, int mask) {
    return engine::Physics2D::Raycast({from.x, from.y}, dir, length, mask);
}

engine::Vector2 Up(const engine::Transform* t) {
    const engine::Vector3 u = t->up();
    return {u.x, u.y};
}

}  // namespace

// Deals one beam tick to whatever a ray met. The empty test has to come first, since the collider
// is read right after it. Enemy and Stone are looked up separately, and an object with neither
// component takes nothing even though it stopped the ray.
void PlayerController::CheckHitRaycast(const engine::RaycastHit2D& hit, float dmg) {
    if (!hit) return;
    engine::GameObject* go = hit.collider->gameObject();
    if (auto* e = go->GetComponent<Enemy>()) e->TakeDamageByLazer(dmg, 0.0f);
    if (auto* s = go->GetComponent<Stone>()) s->TakeDamageByLaser(dmg);
}

// ---------------------------------------------------------------- ship 5

void PlayerController::FireLaze(const std::array<float, 15>& dmgLaze, bool sp) {
    // The clamp keeps a negative or too large levelBull from indexing outside the damage table.
    const int L = std::clamp(levelBull, 0, PlayerTables::kMaxWeaponLevel);
    const engine::Vector3 p = transform()->position();
    const engine::Vector2 up = Up(transform());
    // The two outer rays move apart as the weapon level rises, matching a wider beam: 0.15 from
    // the centre at level 0 and 0.35 at level 5.
    const float side = 0.15f + 0.04f * static_cast<float>(L);
    const engine::RaycastHit2D centre = Ray({p.x, p.y + 0.5f, p.z}, up, 12.8f, maskCheck);
    const engine::RaycastHit2D left = Ray({p.x - side, p.y + 1.0f, p.z}, up, 12.8f, maskCheck);
    const engine::RaycastHit2D right = Ray({p.x + side, p.y + 1.0f, p.z}, up, 12.8f, maskCheck);
    if (Player* pl = player.get()) pl->SetLevelLaze(false);
    // The special beam reads entry 13 whatever the current level is; the normal beam reads the
    // entry of its own level.
    float d = sp ? dmgLaze[13] : dmgLaze[static_cast<size_t>(L)];
    if (ItemManager::indexSkinSpaceship5 == 1) d *= 1.7f;
    // The side volleys join in from level 2. If a muzzle transform is not set, a point 0.4 to that
    // side and 0.5 above the ship stands in for it.
    if (L >= 2) {
        const engine::Vector3 l = posFireLeft ? posFireLeft->position() : engine::Vector3{p.x - 0.4f, p.y + 0.5f, p.z};
        const engine::Vector3 r = posFireRight ? posFireRight->position() : engine::Vector3{p.x + 0.4f, p.y + 0.5f, p.z};
        FireTwoSubBullet5(l, r, L);
    }
    // The laser grows with ship 10's upgrade level, not ship 5's.
    d += d * static_cast<float>(PowerUp(10) * 9) / 100.0f;
    // The return value is not used, so cards can change the damage only through the argument
    // itself. This runs after the upgrade share and before the super wing factor, which therefore
    // multiplies the card result too.
    BulletController::CalculateCardDamage(d);
    if (super) d *= dmgSuperWing;
    // Only one target is hurt per shot: the centre ray wins, then the left, then the right. An
    // enemy touched by all three rays still takes the damage once, unlike with ship 10's lasers.
    const engine::RaycastHit2D& target = centre ? centre : left ? left : right;
    CheckHitRaycast(target, d);
}

void PlayerController::FireTwoSubBullet5(engine::Vector3 posFireMiniL, engine::Vector3 posFireMiniR, int level) {
    // FireLaze calls this on every shot, and this timer is what spaces the volleys out. The wait
    // shrinks with level: above 1.8 at level 2, above 1.0 at level 10. The timer is reset only
    // after a volley has been fired.
    if (!(secSubBulet5 > 2.0f - static_cast<float>(level) / 10.0f)) return;
    const int skin = ItemManager::indexSkinSpaceship5;
    const float a = skin == 1 ? 3.0f : skin == 2 ? 1.0f : 5.0f;
    // Three bullets leave the same point at the same angle, and their different speeds pull them
    // apart into a line. The left muzzle turns by +a and the right by -a, so the two lines open
    // outwards.
    for (float speed : {32.0f, 26.0f, 20.0f}) FireSubBull5Skill(posFireMiniL, 0.0f, speed, a, level);
    for (float speed : {32.0f, 26.0f, 20.0f}) FireSubBull5Skill(posFireMiniR, 0.0f, speed, -a, level);
    secSubBulet5 = 0.0f;
}

// The damage argument is ignored; the damage comes from the ship 5 side table by level and then
// the skin factor, which works out at 0.56 for skin 1, 1.19 for skin 2 and 1 otherwise.
void PlayerController::FireSubBull5Skill(engine::Vector3 posFire, float /*damage*/, float speed, float rot, int level) {
    const int skin = ItemManager::indexSkinSpaceship5;
    const float factor = skin == 1 ? (1.0f + 0.4f) * 0.4f : skin == 2 ? (1.0f + 0.7f) * 0.7f : 1.0f;
    const int image = skin == 1 ? 73 : skin == 2 ? 74 : 72;
    const float d = PlayerTables::At(PlayerTables::dmgSubShip5, level) * factor;
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, Rot(rot));
    if (!b) return;
    b->setBull(image, 0, d, speed, nullptr, 0, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
}

// ---------------------------------------------------------------- ship 9

void PlayerController::FireBull9(int level) {
    const engine::Vector3 p = transform()->position();
    FireBull9Main(level);
    FireSubAimBull9({p.x, p.y + 0.7f, p.z});
    FireSubBullet9({p.x, p.y + 0.7f, p.z}, level);
    FireSheildBomb();
}

// Picks the flame's numbers for the level and hands them to the overload below, which adds the
// saved ship bonus and the evolve changes. The super wing raises the main damage but not the
// per-enemy value.
void PlayerController::FireBull9Main(int level) {
    if (level < 0 || level > 14) return;
    const int skin = ItemManager::indexSkinSpaceship9;
    const float a = skin == 1 ? 1.15f : skin == 2 ? 1.3f : 1.0f;
    float dmg = a * PlayerTables::bullet9MainDamage[static_cast<size_t>(level)];
    if (super) dmg *= dmgSuperWing;
    const float perEnemy = a * PlayerTables::bullet9MainDamageForEnemy[static_cast<size_t>(level)] *
                           MAIN_DAMAGE_DECREASE_RATIO;
    // The collider box grows in steps: 8 up to level 4, 10 for levels 5 to 9, and 11 from level
    // 10. The evolve state replaces it later with 15.
    const int box = level <= 4 ? 8 : level <= 9 ? 10 : 11;
    const engine::Vector3 p = transform()->position();
    FireBull9Main({p.x, p.y + 0.7f, p.z}, dmg, perEnemy, 15.0f, BulletController::IMAGE_INVISIBLE, box, 35);
    if (Player* pl = player.get()) pl->SetLevelLaze9(level == 13);
}

void PlayerController::FireBull9Main(engine::Vector3 posFire, float dmg, float dmgPerEnemy, float speed, int img,
                                     int box, int type) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, engine::Quaternion::identity());
    if (!b) return;
    // Both damage values get the same 8% per saved unit, which keeps their ratio. The evolve
    // multiplier below touches only the main damage.
    const float own = 1.0f + 0.08f * static_cast<float>(Owned(9));
    float damage = dmg * own;
    const float perEnemy = dmgPerEnemy * own;
    if (player && player->evolve_currentActiveTime > 0.0f) {
        box = 15;
        type = BulletController::NIGHT_MARE;
        damage *= bull9evolve_dmgMult;
    }
    b->setBull(img, box, damage, speed, nullptr, type, levelBull, 0.0f, 0.0f, perEnemy,
               BulletController::DEFAULT_SORTORDER);
    // The flame is attached to the ship so that it moves along with it instead of staying where it
    // was fired.
    b->transform()->SetParent(transform(), true);
}

void PlayerController::FireSubAimBull9(engine::Vector3 posFire) {
    // The level comes from levelBull and not from an argument, so it is clamped before it indexes
    // the two tables.
    const int L = std::clamp(levelBull, 0, PlayerTables::kMaxWeaponLevel);
    if (!(secSubAimBulet9 > PlayerTables::bullet9SubArmDuration[static_cast<size_t>(L)])) return;
    const float d = PlayerTables::bullet9RocketDamage[static_cast<size_t>(L)];
    // The upper pair leaves 30 degrees off the nose. The lower pair starts one unit further down
    // at 120 degrees, heading outwards and backwards first. Each rocket gets the target found on
    // its own side, which is null when the sweep finds none.
    FireAimBull9({posFire.x - 1.0f, posFire.y, posFire.z}, d, 30.0f, getDirLeft());
    FireAimBull9({posFire.x + 1.0f, posFire.y, posFire.z}, d, -30.0f, getDirRight());
    FireAimBull9({posFire.x - 1.0f, posFire.y - 1.0f, posFire.z}, d, 120.0f, getDirLeft());
    FireAimBull9({posFire.x + 1.0f, posFire.y - 1.0f, posFire.z}, d, -120.0f, getDirRight());
    secSubAimBulet9 = 0.0f;
}

void PlayerController::FireAimBull9(engine::Vector3 posFire, float damage, float rot, engine::Transform* dir) {
    auto* b = PoolUtils::Spawn<BulletController>("Rocket", posFire, Rot(rot));
    if (!b) return;
    b->setBulletRocket(damage * (1.0f + 0.08f * static_cast<float>(Owned(9))), 10.0f, dir, 30, 5.0f);
}

void PlayerController::FireSubBullet9(engine::Vector3 posFire, int level) {
    if (level < 0 || level > 14) return;
    if (!(secSubBulet9 > PlayerTables::bullet9SubDuration[static_cast<size_t>(level)])) return;
    for (int i = 0; i < PlayerTables::maxSubBullet[static_cast<size_t>(level)]; ++i) {
        // Even bullets lean right and odd ones left, so the spray stays balanced within one
        // bullet: three bullets give two to the right and one to the left.
        const int rot = i % 2 == 0 ? engine::Random::Range(-45, 0) : engine::Random::Range(0, 45);
        const int speed = engine::Random::Range(15, 20);
        FireBull9Rotate(posFire, static_cast<float>(rot), 1.0f, static_cast<float>(speed));
    }
    secSubBulet9 = 0.0f;
}

// With a base damage of 1 and an upgrade value of 5, a spray bullet deals 1.45. Skin, level and
// super wing do not change it.
void PlayerController::FireBull9Rotate(engine::Vector3 posFire, float rot, float dmg, float speed) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, Rot(rot));
    if (!b) return;
    // The spray grows with ship 1's upgrade level.
    const float d = dmg + dmg * 9.0f * static_cast<float>(PowerUp(1)) / 100.0f;
    b->setBull(40, 0, d, speed, nullptr, 0, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
}

// FireBull9 calls this on every shot, so the flag must be set before the coroutine starts; without
// it each shot would start another bomb loop. A handle left from an earlier loop is stopped first,
// so two loops cannot run side by side.
void PlayerController::FireSheildBomb() {
    if (isFireSheildStart) return;
    isFireSheildStart = true;
    if (bull9FireShieldCoroutine) StopCoroutine(bull9FireShieldCoroutine);
    bull9FireShieldCoroutine = StartCoroutine(IFireSheildBomb());
}

// Each pass launches a bomb, drops the shield, schedules the next shield and then sleeps. The
// first bomb therefore comes at once, with no shield before it. The stop conditions are tested
// only on waking, so after a ship change the loop can linger until its current wait ends.
engine::Routine PlayerController::IFireSheildBomb() {
    for (;;) {
        if (!isFireSheildStart || typeBull != 8) {
            // Leaving the loop has to undo what PreparceShieldEffect may have switched on and
            // cancel a call still waiting; otherwise the protection could stay on, or come back,
            // after the loop is gone.
            if (auto* c = sheildCollider.get()) c->SetEnabled(false);
            if (player) player->safeLifeShieldBomb = false;
            CancelInvoke("PreparceShieldEffect");
            co_return;
        }
        const engine::Vector3 p = transform()->position();
        const engine::Vector3 at{p.x, p.y + 1.0f, p.z};
        const int skin = ItemManager::indexSkinSpaceship9;
        const int image = skin == 1 ? 79 : skin == 2 ? 98 : 39;
        const char* particle = skin == 1 ? "fireball2" : "fireball";
        engine::Transform* ball = PoolUtils::Spawn(particle, at, engine::Quaternion::identity());
        auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", at, engine::Quaternion::identity());
        // The shield raised ahead of this bomb ends here, at launch.
        if (player) player->safeLifeShieldBomb = false;
        if (auto* c = sheildCollider.get()) c->SetEnabled(false);
        if (b) {
            // The fireball effect hangs on the bullet, so it travels with the bomb.
            if (ball) ball->SetParent(b->transform(), true);
            const GameManager* gm = GameManager::Instance.get();
            const bool worldBoss = gm && gm->GetGameMode() == GamePlayMode::BossWorld;
            b->setBull(image, 9, 0.5f * (1.0f + 0.08f * static_cast<float>(Owned(9))), 4.0f, nullptr,
                       BulletController::NIGHT_MARE, levelBull, worldBoss ? 0.000001f : 3.0f, 10.0f, 0.0f,
                       BulletController::DEFAULT_SORTORDER);
        }
        const int next = engine::Random::Range(13, 22);
        CancelInvoke("PreparceShieldEffect");
        // The shield goes up delayBeforeFireShield before the next bomb. With a delay of 2 and a
        // drawn wait of 15, it rises after 13 and holds until the loop wakes at 15. The delay must
        // stay below the shortest wait of 13 for this to work.
        Invoke("PreparceShieldEffect", static_cast<float>(next) - delayBeforeFireShield, [this] { PreparceShieldEffect(); });
        co_await engine::WaitForSeconds{static_cast<float>(next)};
    }
}

// Only switches the protection on. The bomb loop switches it off, at the next launch or on
// leaving.
void PlayerController::PreparceShieldEffect() {
    if (auto* ps = preparceShieldEffect.get()) ps->Play(true);
    if (player) player->safeLifeShieldBomb = true;
    if (auto* c = sheildCollider.get()) c->SetEnabled(true);
}

// ---------------------------------------------------------------- ship 10

void PlayerController::FireBull10(int level) {
    if (level < 0 || level > 14) return;
    const engine::Vector3 p = transform()->position();
    float dmg = 2.0f * PlayerTables::dmgBullet10[static_cast<size_t>(level)];
    if (ItemManager::indexSkinSpaceship10 == 1) dmg *= 1.15f;
    if (super) dmg *= dmgSuperWing;
    // The level becomes one of five size steps: levels 0 to 2 give 0, then every two levels add
    // one, up to 4 from level 9. The overload below uses the step only to look up the bullet's
    // scale.
    const int step = level <= 2 ? 0 : level <= 4 ? 1 : level <= 6 ? 2 : level <= 8 ? 3 : 4;
    FireBull10({p.x, p.y + 1.0f, p.z}, 0.0f, step, dmg, 40.0f);
}

void PlayerController::FireBull10(engine::Vector3 posFire, float rot, int type, float dmg, float speed) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, Rot(rot));
    if (!b) return;
    // The relife state selects another set of images, seven numbers higher; the skin number is
    // added to either base. Damage is the same in both states.
    const bool relife = player && player->ship10Controller && player->ship10Controller->isRelife;
    const int skin = ItemManager::indexSkinSpaceship10;
    b->setBull(skin + (relife ? 57 : 50), 13, dmg * 1.1f, speed, nullptr, 50, 0, 0.0f, 0.0f, 0.0f,
               BulletController::DEFAULT_SORTORDER);
    const float s = MGBulletConfig::TypeScale(9, type);
    b->transform()->SetLocalScale({s, s, s});
}

void PlayerController::FireSubBull10(engine::Vector3 posFire, float rot, engine::Transform* dir) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, Rot(rot));
    if (!b) return;
    // Integer division: a saved value of 0 to 9 gives damage 1, 10 to 19 gives 2. Values in
    // between add nothing.
    float d = static_cast<float>(1 + Owned(10) / 10);
    const int skin = ItemManager::indexSkinSpaceship10;
    if (skin == 1) d *= 1.15f;
    const bool relife = player && player->ship10Controller && player->ship10Controller->isRelife;
    b->setBull(skin + (relife ? 60 : 53), 1, d, 15.0f, dir, 0, 0, 0.0f, 0.0f, 0.0f, BulletController::DEFAULT_SORTORDER);
}

void PlayerController::FireLazeBull10(const std::array<float, 15>& dmgLaze, bool sp) {
    const Ship10Controller* c = player ? player->ship10Controller.get() : nullptr;
    const engine::Vector3 p = transform()->position();
    // Works out where one laser starts and its unit direction. Without a start point it uses one
    // beside the ship, and without an end point it aims straight up. If both points coincide the
    // length is 0, so the direction falls back to up instead of dividing by zero.
    auto guide = [&p](const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b, float dx,
                      engine::Vector3& origin, engine::Vector2& dir) {
        origin = a ? a->position() : engine::Vector3{p.x + dx, p.y + 0.5f, p.z};
        const engine::Vector3 end = b ? b->position() : engine::Vector3{origin.x, origin.y + 1.0f, origin.z};
        engine::Vector2 d{end.x - origin.x, end.y - origin.y};
        const float m = std::sqrt(d.x * d.x + d.y * d.y);
        dir = m > 0.0f ? engine::Vector2{d.x / m, d.y / m} : engine::Vector2{0.0f, 1.0f};
    };
    engine::Vector3 sl, sr;
    engine::Vector2 dl, dr;
    guide(c ? c->posStartLeft : engine::Ref<engine::Transform>{}, c ? c->posEndLeft : engine::Ref<engine::Transform>{},
          -0.3f, sl, dl);
    guide(c ? c->posStartRight : engine::Ref<engine::Transform>{}, c ? c->posEndRight : engine::Ref<engine::Transform>{},
          0.3f, sr, dr);
    const float off = 0.1f + 0.02f * static_cast<float>(levelBull);
    // Three rays per laser: one from the muzzle and two beside it, one unit higher. All six are
    // cast before any damage is dealt, so an early kill cannot change what a later ray meets.
    const engine::RaycastHit2D hits[6] = {
        Ray(sl, dl, 10.0f, maskCheck), Ray({sl.x - off, sl.y + 1.0f, sl.z}, dl, 10.0f, maskCheck),
        Ray({sl.x + off, sl.y + 1.0f, sl.z}, dl, 10.0f, maskCheck), Ray(sr, dr, 10.0f, maskCheck),
        Ray({sr.x - off, sr.y + 1.0f, sr.z}, dr, 10.0f, maskCheck), Ray({sr.x + off, sr.y + 1.0f, sr.z}, dr, 10.0f, maskCheck)};
    if (Player* pl = player.get()) pl->SetLevelLaze10(false);
    // The 0.6 applies only to the normal beam; the special one takes entry 13 in full. The super
    // wing factor below likewise depends on the sp argument and not on the ship's super flag,
    // which FireLaze uses.
    float d = sp ? dmgLaze[13] : PlayerTables::At(dmgLaze, levelBull) * 0.6f;
    d += d * 9.0f * static_cast<float>(PowerUp(10)) / 100.0f;
    BulletController::CalculateCardDamage(d);
    if (sp) d *= dmgSuperWing;
    // Every ray that hits deals the full damage, so a wide enemy crossed by all three rays of a
    // laser takes it three times per shot, and six times if both lasers cover it.
    for (const auto& h : hits) CheckHitRaycast(h, d);
}
