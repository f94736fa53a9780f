/*
 * Carries a pooled bullet through one use: enabling it clears the previous state, a set-up call
 * gives it collider, damage and motion, and ReturnToPool ends it. Set-up has to follow activation,
 * because OnEnable wipes what it writes. Homing bullets are steered by the MoveDir coroutine,
 * which sets a new velocity every frame, while the others get one starting velocity. Destroy and
 * Destroy2 choose different effects but both finish in ReturnToPool. The damage card's level is
 * cached in dameCard, where -1 means it has not been read yet.
 */
#include "player/BulletController.h"

#include <cmath>
#include <string>

#include "enemies/effects/MGEffects.h"
#include "enemies/effects/MGEffectManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/FireBallParticle.h"
#include "player/MGBulletConfig.h"
#include "player/MGChainBullet.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"

namespace {

constexpr float kTimedImageLife = 0.35f;
const std::string kTimedEnd = "Destroy";

// These images get a short timed life. FireSubBullet uses 84 plus a skin index, so its bullets
// fall in this range for indices 0 to 2.
bool IsTimedImage(int img) { return img >= 84 && img <= 86; }

// The up direction is flattened to the plane and brought back to length 1, so multiplying by a
// speed gives exactly that speed. A zero vector falls back to straight up and avoids a division by
// zero.
engine::Vector2 Up2(const engine::Transform* t) {
    engine::Vector3 u = t->up();
    engine::Vector2 v{u.x, u.y};
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
    return m > 0.0f ? engine::Vector2{v.x / m, v.y / m} : engine::Vector2{0.0f, 1.0f};
}

// An effect that follows the bullet until the bullet is switched off.
engine::Transform* Attach(std::string_view name, engine::Transform* target) {
    // Null means nothing was spawned, and callers must check for it. An effect without an
    // MGEffectAttacher is still returned but gets no target to follow.
    engine::Transform* t = PoolUtils::Spawn(name, target->position(), engine::Quaternion::identity());
    if (!t) return nullptr;
    if (auto* a = t->gameObject()->GetComponent<MGEffectAttacher>()) a->target = target;
    return t;
}

}  // namespace

void BulletController::Awake() {
    mRigidbody2D = GetComponent<engine::Rigidbody2D>();
    mSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!mSpriteRenderer) mSpriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!chainBullet) chainBullet = GetComponent<MGChainBullet>();
    // A card bought between rounds takes effect with the next bullets made.
    dameCard = -1;
    // Zero stays zero whatever the card level, so this call serves only to fill the cache before
    // the first shot.
    float probe = 0.0f;
    CalculateCardDamage(probe);
}

void BulletController::OnEnable() {
    ResetForUse();
    // Types 50 to 54 burst once they reach this height, so each use draws its own.
    randomY10 = engine::Random::Range(3.0f, 6.0f);
}

void BulletController::OnDisable() {
    bull6_injExp = false;
    // The timed end belongs to the use that scheduled it.
    CancelInvoke(kTimedEnd);
    // Dropping the handle here too keeps a later ReturnToPool from stopping a routine that
    // belonged to an earlier use.
    homing_ = {};
}

void BulletController::OnDestroy() { dameCard = -1; }

// Every field a set-up may leave unwritten starts from its default, so a pooled bullet never
// carries the damage, piercing flag, gravity or scale of its previous use.
void BulletController::ResetForUse() {
    bull6_injExp = false;
    dmg = dmgPerEnemy = dmgPercentagePerBoss = dmgPercentagePerEnemy = 0.0f;
    tempState = TemperatureState::normal;
    isSkill10 = false;
    InvisibleBullet = false;
    typeBullet = 0;
    speed = 0.0f;
    isMove = false;
    sec = 0.0f;
    // -1 means that this use has not chosen an image or a collider yet.
    imageIndex = -1;
    colliderIndex = -1;
    destroyed = false;
    scaleBullet = {1.0f, 1.0f, 1.0f};
    transform()->SetLocalScale(scaleBullet);
    // Only the list is emptied; no effect is despawned from here.
    attached_.clear();
    if (auto* rb = mRigidbody2D.get()) {
        rb->SetGravityScale(0.0f);
        rb->SetVelocity({0.0f, 0.0f});
    }
    DisableColliders();
}

void BulletController::EnableCollider(int box) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. A bad index leaves colliderIndex alone, and the set-up that asked for it carries on.
    if (box < 0 || static_cast<size_t>(box) >= coll.size() || !coll[static_cast<size_t>(box)]) {
        engine::Log::Warning("BulletController: no collider " + std::to_string(box) + " on " + gameObject()->name());
        return;
    }
    coll[static_cast<size_t>(box)]->SetEnabled(true);
    colliderIndex = box;
}

void BulletController::DisableColliders() {
    for (auto& c : coll) {
        if (c) c->SetEnabled(false);
    }
}

// Chooses between homing and straight flight. straightFactor affects only the straight case,
// because MoveDir uses the full speed: with speed 10 and factor 0.5, a straight bullet moves at 5
// and a homing one at 10.
void BulletController::StartMotion(engine::Transform* dir, float dirMaxDelta, float straightFactor) {
    if (dir) {
        homing_ = StartCoroutine(MoveDir(engine::Ref<engine::Transform>(dir), dirMaxDelta));
        return;
    }
    isMove = true;
    const engine::Vector2 u = Up2(transform());
    if (auto* rb = mRigidbody2D.get()) rb->SetVelocity({u.x * speed * straightFactor, u.y * speed * straightFactor});
}

void BulletController::setBull(int img, int box, float damage, float sp, engine::Transform* dir, int type,
                               int /*levelBullet*/, float pBoss, float pEnemy, float damagePerEnemy, int sortOrder) {
    isSkill10 = false;
    InvisibleBullet = img == IMAGE_INVISIBLE;
    imageIndex = img;
    if (auto* sr = mSpriteRenderer.get()) {
        sr->sprite = MGBulletConfig::Image(img);
        sr->sortingOrder = sortOrder;
    }
    EnableCollider(box);
    dmgPercentagePerBoss = pBoss;
    dmgPercentagePerEnemy = pEnemy;
    // The card raises both amounts before they are stored. At card level 2 a damage of 100 becomes
    // 110. The burned multiplier that follows reaches only dmg, because dmgPerEnemy is assigned
    // from its own argument.
    if (!ItemManager::isPvpFullSkill) {
        CalculateCardDamage(damage);
        CalculateCardDamage(damagePerEnemy);
    }
    dmg = damage;
    AttachElementalBullet(dmg);
    dmgPerEnemy = damagePerEnemy;
    speed = sp;
    typeBullet = type;
    // This only asks for the timed end; Update sees the 1 and schedules it.
    if (IsTimedImage(img)) sec = 1.0f;

    auto* rb = mRigidbody2D.get();
    const engine::Vector2 u = Up2(transform());
    if (type == BULLET_SKILL10) {
        isSkill10 = true;
        if (fxSkill10) fxSkill10->SetActive(true);
        // The half speed lasts for a shot without a target. With one, MoveDir replaces it with the
        // full speed when it steps.
        if (rb) rb->SetVelocity({u.x * speed * 0.5f, u.y * speed * 0.5f});
        if (dir) homing_ = StartCoroutine(MoveDir(engine::Ref<engine::Transform>(dir), 15.0f));
        return;
    }
    // ResetForUse does not touch fxSkill10, so a reused bullet must switch off what its last skill
    // shot left on.
    if (fxSkill10 && fxSkill10->activeSelf()) fxSkill10->SetActive(false);
    // These two types never home, whatever dir holds, because they return before StartMotion. They
    // start at 0.3 of the speed, and the negative gravity scale then pushes them against the
    // world's gravity.
    if (type == NIGHT_MARE || type == 30) {
        if (rb) {
            rb->SetGravityScale(type == NIGHT_MARE ? -0.05f : -5.0f);
            rb->SetVelocity({u.x * speed * 0.3f, u.y * speed * 0.3f});
        }
        return;
    }
    if (rb) rb->SetGravityScale(0.0f);
    StartMotion(dir, 15.0f, 0.5f);
}

// Writes neither the per-enemy damage nor the two percentages, so they keep the zeros from
// ResetForUse.
void BulletController::setBullMini(int img, int box, float damage, float sp, engine::Transform* dir, int type,
                                   int /*levelBullet*/) {
    imageIndex = img;
    if (auto* sr = mSpriteRenderer.get()) sr->sprite = MGBulletConfig::ImageMini(img);
    EnableCollider(box);
    if (!ItemManager::isPvpFullSkill) CalculateCardDamage(damage);
    dmg = damage;
    AttachElementalBullet(dmg);
    speed = sp;
    typeBullet = type;
    if (type == BULLET_MINISHIP7) {
        // The bullet starts at a twentieth of its size and is tweened up to full scale;
        // ResetForUse restores the scale for the next use.
        transform()->SetLocalScale({0.05f, 0.05f, 0.05f});
        engine::tween::DOScale(transform(), 1.0f, 1.5f);
    }
    if (auto* rb = mRigidbody2D.get()) rb->SetGravityScale(0.0f);
    StartMotion(dir, 15.0f, 0.5f);
}

void BulletController::setBullet(float damage, float sp, engine::Transform* dir, int type, float dirMaxDelta) {
    typeBullet = type;
    if (!ItemManager::isPvpFullSkill) CalculateCardDamage(damage);
    dmg = damage;
    AttachElementalBullet(dmg);
    const int skin = ItemManager::indexSkinSpaceship7;
    // -1 leaves the sprite as it is. Type 20 always picks an image, while other types do so only
    // for skin 2.
    int img = -1;
    if (type == 20) {
        img = skin == 2 ? 43 : skin == 1 ? 79 : skin == 3 ? 105 : 21;
        EnableCollider(8);
    } else {
        if (skin == 2) img = 0;
        EnableCollider(0);
    }
    if (img >= 0) {
        imageIndex = img;
        if (auto* sr = mSpriteRenderer.get()) sr->sprite = MGBulletConfig::Image(img);
    }
    speed = sp;
    StartMotion(dir, dirMaxDelta, 0.5f);
}

void BulletController::setBulletRocket(float damage, float sp, engine::Transform* dir, int type, float dirMaxDelta) {
    typeBullet = type;
    if (!ItemManager::isPvpFullSkill) CalculateCardDamage(damage);
    dmg = damage;
    AttachElementalBullet(dmg);
    // The images for these skins lie in a row, so skin index 1 selects image 96.
    imageIndex = ItemManager::indexSkinSpaceship9 + 95;
    if (auto* sr = mSpriteRenderer.get()) sr->sprite = MGBulletConfig::Image(imageIndex);
    EnableCollider(type == 20 ? 8 : 0);
    speed = sp;
    StartMotion(dir, dirMaxDelta, 0.5f);
}

void BulletController::setBulletRocketMini(float damage, float sp, engine::Transform* dir, float valueScale, int type,
                                           float dirMaxDelta) {
    typeBullet = type;
    if (!ItemManager::isPvpFullSkill) CalculateCardDamage(damage);
    dmg = damage;
    AttachElementalBullet(dmg);
    imageIndex = 0;
    if (auto* sr = mSpriteRenderer.get()) sr->sprite = MGBulletConfig::ImageMini(0);
    scaleBullet = {valueScale, valueScale, 1.0f};
    transform()->SetLocalScale(scaleBullet);
    EnableCollider(0);
    // Halving the speed itself, with a straight factor of 1, slows homing shots as well: sp 10
    // gives 5 either way, whereas setBulletRocket lets a homing shot keep 10.
    speed = sp * 0.5f;
    StartMotion(dir, dirMaxDelta, 1.0f);
}

// Adds a twentieth of the damage per card level, in place: at level 3, 100 becomes 115. The level
// is read once and kept, and a stored value outside 0 to 4 counts as 0.
void BulletController::CalculateCardDamage(float& damage) {
    if (dameCard == -1) {
        dameCard = DecodeData::Get(GAMESTATE::CARD_DAMAGE, 0);
        if (dameCard > 4 || dameCard < 0) dameCard = 0;
    }
    damage += static_cast<float>(dameCard) * (damage / 20.0f);
}

// Copies the player's state into the bullet while the elemental shield is on. Burned also
// multiplies the argument in place, so callers pass dmg itself, after assigning it. Chilled
// changes the look and the state but not the damage.
void BulletController::AttachElementalBullet(float& damage) {
    if (!Player::isElementalShieldOn || !Player::Instance) return;
    tempState = Player::Instance->tempState;
    if (tempState == TemperatureState::burned) {
        damage *= Player::TEMP_BURNED_DMGMULT;
        if (auto* t = Attach("BurnedBullet", transform())) attached_.emplace_back(t);
    } else if (tempState == TemperatureState::chilled) {
        if (auto* t = Attach("ChilledBullet", transform())) attached_.emplace_back(t);
    }
}

// Call this after the bullet has been enabled, as ResetForUse clears the flag.
void BulletController::AttachInjExpBullet() {
    bull6_injExp = true;
    if (auto* t = Attach("InjExpBullet", transform())) attached_.emplace_back(t);
}

void BulletController::AttachEvolveBullet1() {
    if (auto* t = Attach("FxEvolveBullet1", transform())) attached_.emplace_back(t);
}

void BulletController::AttachEvolveBullet2() {
    if (auto* t = Attach("FxEvolveBullet2", transform())) attached_.emplace_back(t);
}

void BulletController::DecreaseDamageAfterHitEnemy(float downPercentage) {
    const bool hadPerEnemy = dmgPerEnemy > 0.0f;
    // The percentage is taken from what is left, so two hits at 20 bring 100 to 80 and then 64. A
    // value of 100 or more uses the damage up at once.
    dmg -= dmg * downPercentage / 100.0f;
    dmgPerEnemy -= dmgPerEnemy * downPercentage / 100.0f;
    // A carrier that never had a per-enemy damage is not ended by it.
    if (dmg <= 0.0f || (hadPerEnemy && dmgPerEnemy <= 0.0f)) Destroy();
}

void BulletController::Update() {
    // sec acts as a one-time request: clearing it straight away keeps later frames from scheduling
    // the end again.
    if (sec == 1.0f) {
        Invoke(kTimedEnd, kTimedImageLife, [this] { Destroy(); });
        sec = 0.0f;
    }
    const engine::Vector3 p = transform()->position();
    x = p.x;
    y = p.y;
    // Going through Destroy rather than Destroy2 is what makes these types fire their sub-bullets.
    if (typeBullet >= 50 && typeBullet <= 54 && y >= randomY10) {
        Destroy();
        return;
    }
    const float half = ItemManager::sizeYCamera;
    // sizeYCamera serves as half the view height. With a value of 5 the bullet leaves at y -6
    // below, while the top margin is topDestroyOffset and the sides are fixed. Passing true ends
    // it without an impact effect.
    if (y <= -1.0f - half || y >= half + topDestroyOffset || x >= 5.0f || x <= -5.0f) {
        if (destroyOffScreen) Destroy2(true);
    }
}

// The common end of a use. Colliders go off first, so nothing more is hit, and the rotation is
// cleared for the next user.
void BulletController::ReturnToPool() {
    DisableColliders();
    transform()->SetRotation(engine::Quaternion::identity());
    if (auto* rb = mRigidbody2D.get()) rb->SetVelocity({0.0f, 0.0f});
    // Homing must stop here, or MoveDir would give the bullet a velocity again on its next step.
    if (homing_) {
        StopCoroutine(homing_);
        homing_ = {};
    }
    // A bullet that is not to be despawned stays active from here on, but without colliders,
    // velocity or homing.
    if (!despawnOnDestroy) return;
    destroyed = true;
    tempState = TemperatureState::normal;
    // Only an object the pool counts as spawned is handed back to it; any other is simply switched
    // off.
    if (engine::Pool* pool = engine::PoolManager::Find(PoolUtils::POOL_KEY); pool && pool->IsSpawned(gameObject())) {
        PoolUtils::Despawn(transform());
    } else {
        gameObject()->SetActive(false);
    }
}

void BulletController::Destroy() {
    // An inactive bullet has already ended, so a second call does nothing. With destroyedOnHit
    // off, this method is ignored altogether, timed end included, and Destroy2 remains the way to
    // end the bullet.
    if (!destroyedOnHit || !gameObject()->activeInHierarchy()) return;
    engine::Vector3 p = transform()->position();
    p.y += 0.5f;
    const auto id = engine::Quaternion::identity();
    const int t = typeBullet;
    if (t >= 20 && t <= 29) {
        SpawnImpact("EffHitBull7", p, id, ImpactType::BulletImpact);
    } else if (t == 30) {
        if (engine::Random::Range(0, 2) == 0) SpawnImpact("EffHitBull8", p, id, ImpactType::BulletImpact);
    } else if (t == NIGHT_MARE) {
        DestryFireBallParticle();
    } else if (t >= 50 && t <= 54) {
        SpawnImpact("EffHitBull10", p, id, ImpactType::BulletImpact);
        if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(GAMESTATE::SOUND_BULLET10);
        // The burst reads the bullet's position, so it has to come before ReturnToPool gives the
        // object back.
        BurstShip10();
    } else if (t == 60) {
        SpawnImpact("EffHitBull8", p, id, ImpactType::BulletImpact);
    } else if (t == 100) {
        if (engine::Random::Range(0, 2) == 0) SpawnImpact("EffHitBull8Skin1", p, id, ImpactType::BulletImpact);
    }
    ReturnToPool();
}

// Unlike Destroy, this disregards destroyedOnHit and never fires sub-bullets. autoEnd suppresses
// the impact effects, as for a bullet that merely left the screen.
void BulletController::Destroy2(bool autoEnd) {
    if (!gameObject()->activeInHierarchy()) return;
    engine::Vector3 p = transform()->position();
    p.y += 0.5f;
    const auto id = engine::Quaternion::identity();
    if (!autoEnd && typeBullet >= 20 && typeBullet <= 29) SpawnImpact("EffHitBull7", p, id, ImpactType::BulletImpact);
    if (!autoEnd && typeBullet == 30) SpawnImpact("EffHitBull8", p, id, ImpactType::BulletImpact);
    if (typeBullet == NIGHT_MARE) DestryFireBallParticle();
    ReturnToPool();
}

void BulletController::BurstShip10() {
    struct Sub {
        float dx, rot;
        bool right;
    };
    // Mirrored pairs: every entry on the right is followed by one with its offset and rotation
    // negated. The flag selects the side searched for a target.
    static constexpr Sub kSubs[] = {{0.6f, -15, true},  {-0.6f, 15, false}, {0.7f, -30, true},  {-0.7f, 30, false},
                                    {0.5f, -5, true},   {-0.5f, 5, false},  {0.8f, -45, true},  {-0.8f, 45, false},
                                    {0.8f, -60, true},  {-0.8f, 60, false}};
    PlayerController* pc = PlayerController::Instance.get();
    if (!pc) return;
    const engine::Vector3 p = transform()->position();
    for (const Sub& s : kSubs) {
        // The search is repeated for each sub-bullet and gives null when nothing is found on that
        // side.
        engine::Transform* target = s.right ? getDirRight() : getDirLeft();
        pc->FireSubBull10({p.x + s.dx, p.y, p.z}, s.rot, target);
    }
}

engine::Transform* BulletController::SpawnImpact(std::string_view name, const engine::Vector3& position,
                                                  const engine::Quaternion& rotation, ImpactType type) {
    // Over the limit for this type nothing is spawned and the result is null.
    if (MGEffectManager::isMaxImpactCount(static_cast<int>(type))) return nullptr;
    std::string actual(name);
    // The player's state at the moment of impact decides, not the tempState the bullet stored at
    // set-up, and it replaces whichever impact name was asked for.
    if (type == ImpactType::BulletImpact && Player::isElementalShieldOn && Player::Instance) {
        if (Player::Instance->tempState == TemperatureState::burned) actual = "BurnedImpact";
        else if (Player::Instance->tempState == TemperatureState::chilled) actual = "ChilledImpact";
    }
    return PoolUtils::Spawn(actual, position, rotation);
}

void BulletController::FireSubBullet(const engine::Vector3& posFire, float rot, float damage) {
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, engine::Quaternion::Euler(0.0f, 0.0f, rot));
    if (!b) return;
    // Type 0 lies outside the 1 to 19 that split in OnTriggerEnter2D, so a sub-bullet never splits
    // again.
    b->setBull(84 + ItemManager::indexSkinSpaceship6, 5, damage, 10.0f, nullptr, 0, 0, 0.0f, 0.0f, 0.0f,
               DEFAULT_SORTORDER);
}

void BulletController::DestryFireBallParticle() {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->GetComponent<FireBallParticle>()) {
            // The loop ends with the first match, since despawning may change the child list being
            // walked.
            PoolUtils::Despawn(child, true);
            return;
        }
    }
}

void BulletController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // A blast area under the bullet rides on its body; what it touches is the blast's, not a hit
    // of the bullet itself.
    if (const engine::Collider2D* mine = engine::Physics2D::triggerCollider(); mine && mine->gameObject() != gameObject()) {
        return;
    }
    if (other->CompareTag("ShieldEnemy") && typeBullet != NIGHT_MARE) {
        SpawnImpact("EffHitShield", transform()->position(), engine::Quaternion::identity(), ImpactType::BulletImpact);
        // A bullet that hits do not end flies on through the shield.
        if (!destroyedOnHit) return;
        // Through the same reset as any other end, so no collider or velocity outlives this use.
        ReturnToPool();
    }
    if (GameManager::state != GameManager::State::Playing) return;
    if (typeBullet < 1 || typeBullet > 19) return;
    if (!other->CompareTag("Ebull") || other->gameObject()->layer() != engine::LayerMask::NameToLayer("Enemy")) return;
    const engine::Vector3 p = transform()->position();
    SpawnImpact("ExplosionSpecial", p, engine::Quaternion::identity(), ImpactType::BulletImpact);
    // Integer division adds two sub-bullets for every seven types: types 1 to 7 fire 6, 8 to 14
    // fire 8, and 15 to 19 fire 10. Together they are handed 1.5 times dmg, so type 8 with dmg 80
    // fires 8 of 15 each, 45 degrees apart.
    const int n = ((typeBullet - 1) / 7) * 2 + 6;
    const float each = dmg * 1.5f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) FireSubBullet(p, 360.0f / static_cast<float>(n) * static_cast<float>(i), each);
}

bool BulletController::HomingCanReach(const engine::Transform* target, float homedFor) const {
    if (!target || !target->gameObject()->activeInHierarchy()) return false;
    // A target outside the field the bullet lives in (an enemy waiting above the top edge) can
    // never be met: turning after it only keeps the bullet circling for ever.
    const engine::Vector3 p = target->position();
    const float half = ItemManager::sizeYCamera;
    if (p.y >= half || p.y <= -half || p.x >= 5.0f || p.x <= -5.0f) return false;
    // Nor can one the bullet has circled for too long.
    return homedFor < kMaxHomingSeconds;
}

// Steers until ReturnToPool stops it. Each pass turns the bullet by at most dirMaxDelta degrees
// and then points the velocity along its new up direction. The limit applies per frame, so at 15 a
// quarter turn takes six frames. The target is resolved anew on every pass because it may vanish
// in flight.
engine::Routine BulletController::MoveDir(engine::Ref<engine::Transform> dir, float dirMaxDelta) {
    float homedFor = 0.0f;
    bool lost = false;
    for (;;) {
        engine::Transform* target = dir.get();
        // Zero is the heading of a bullet that lost its target; it is applied at once, without the
        // turning limit.
        float angle = 0.0f;
        // A target lost once stays lost: the bullet flies straight up and off the screen.
        if (!lost && !HomingCanReach(target, homedFor)) lost = true;
        if (!lost) {
            const float a = GetZangleFromTwoPosition(transform(), target);
            angle = engine::Mathf::MoveTowardsAngle(transform()->eulerAngles().z, a, dirMaxDelta);
        }
        homedFor += engine::Time::deltaTime();
        transform()->SetEulerAngles({0.0f, 0.0f, angle});
        const engine::Vector2 u = Up2(transform());
        if (auto* rb = mRigidbody2D.get()) rb->SetVelocity({u.x * speed, u.y * speed});
        // Control goes back to the engine here; without it the endless loop would never let the
        // frame finish.
        co_await engine::NextFrame{};
    }
}

float BulletController::GetZangleFromTwoPosition(const engine::Transform* fromTrans, const engine::Transform* toTrans) {
    if (!fromTrans || !toTrans) return 0.0f;
    const engine::Vector3 a = fromTrans->position();
    const engine::Vector3 b = toTrans->position();
    // With x first, atan2 measures clockwise from straight up, and the minus sign below converts
    // that to a counter-clockwise z rotation. A target directly to the right gives 90 and returns
    // -90; one directly to the left gives -90, then 270, and returns -270, the same heading as 90.
    const float deg = std::atan2(b.x - a.x, b.y - a.y) * engine::Mathf::Rad2Deg;
    return -Get360Angle(deg);
}

// Shifts by whole turns until the angle lies between 0 and 360, both included: -90 becomes 270,
// and 360 stays.
float BulletController::Get360Angle(float angle) {
    while (angle < 0.0f) angle += 360.0f;
    while (angle > 360.0f) angle -= 360.0f;
    return angle;
}

// Sweeps a wide circle along the bullet's up direction, starting one unit to the given side, and
// takes only what maskCheck lets through. The two sides overlap widely, so both can find the same
// target; with no hit the result is null.
engine::Transform* BulletController::FindTarget(float side) const {
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 u = transform()->up();
    auto hit = engine::Physics2D::CircleCast({p.x + side, p.y}, 7.2f, {u.x, u.y}, 12.8f, maskCheck);
    return hit ? hit.transform() : nullptr;
}

engine::Transform* BulletController::getDirRight() const { return FindTarget(1.0f); }
engine::Transform* BulletController::getDirLeft() const { return FindTarget(-1.0f); }

// Resumes straight flight at the same half speed that setBull gives a bullet without a target.
void BulletController::Move() {
    isMove = true;
    const engine::Vector2 u = Up2(transform());
    if (auto* rb = mRigidbody2D.get()) rb->SetVelocity({u.x * speed * 0.5f, u.y * speed * 0.5f});
}

// Clears only the velocity; while MoveDir is still running, its next step sets a new one.
void BulletController::Stop() {
    isMove = false;
    if (auto* rb = mRigidbody2D.get()) rb->SetVelocity({0.0f, 0.0f});
}
