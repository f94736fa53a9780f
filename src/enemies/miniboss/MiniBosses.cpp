/*
 * Runs the timed attacks of five mini-bosses as coroutines that wait, act and repeat. Where there
 * is a cooldown, Awake or Start copies it into waitAttack, so changing the cooldown later does not
 * affect a running cycle. Each joins its Enemy to the wave above through JoinWave, and four of
 * them raise its hit points through CampaignRaised; the meteorite instead splits the maximum into
 * bands and polls them. The twins keep their Enemy components on two child objects and use Update
 * to notice when one is gone.
 */
#include "enemies/miniboss/MiniBosses.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/effects/ThunderEffect.h"
#include "enemies/rocks/StoneBullet.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweening.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"

namespace tw = engine::tween;
using engine::Vector3;

namespace miniboss {

// With difficulty 2, 800 hit points become 800 + 0.25 x 2 x 800 = 1200. Calling this on an already
// raised value compounds, so callers raise a value once or start from a saved base.
float CampaignRaised(float hp) {
    if (!GameManager::Instance) return hp;
    return hp + 0.25f * static_cast<float>(GameManager::difficultLevelCampaign) * hp;
}

// The enemy and the component may be on different objects: the twins pass child enemies but search
// for the wave from their shared root. An enemy whose ownerWave is already that wave is left
// alone.
bool JoinWave(Enemy* e, engine::Component* from) {
    if (!e || !from) return false;
    SpawnEnemy* wave = from->GetComponentInParent<SpawnEnemy>();
    if (!wave || e->ownerWave.get() == wave) return false;
    wave->Join(e);
    return true;
}

// The ends are sorted first because LandingPoint passes some ranges with the larger end first.
float Between(float a, float b) { return engine::Random::Range(std::min(a, b), std::max(a, b)); }

}  // namespace miniboss

namespace {

void SetAttack(const engine::Ref<engine::Animator>& anim, bool on) {
    if (anim) anim->SetBool("isAttack", on);
}

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- black-hole summoner

void MiniBossMama::Awake() {
    mTrans = transform();
    waitAttack = cooldownAtt;
    enemy = GetComponent<Enemy>();
    // Saved before OnEnable raises it. At difficulty 1 a base of 800 becomes 1000 on every enable,
    // where raising the live value twice would reach 1250.
    if (enemy) baseHp_ = enemy->hp;
}

void MiniBossMama::OnEnable() {
    // Raised from the template's hit points at every enable, so that the wave's preloading
    // enable and its real start do not raise it twice.
    if (enemy) enemy->hp = miniboss::CampaignRaised(baseHp_);
    StartCoroutine(Cycle());
}

void MiniBossMama::Start() { miniboss::JoinWave(enemy.get(), this); }

// After the wait the animation starts, the effects show one step later, and the two black holes
// follow one step apart. All three steps use delayAttack, so changing it shifts the whole attack.
engine::Routine MiniBossMama::Cycle() {
    // Each attack follows the last for as long as the routine lives.
    for (;;) {
        co_await engine::WaitForSeconds{waitAttack};
        SetAttack(anim, true);
        co_await engine::WaitForSeconds{delayAttack};
        Show(fxAttack1, true);
        Show(fxAttack2, true);
        co_await engine::WaitForSeconds{delayAttack};
        {
            // The first hole falls in the left half and the second in the right, both between y
            // -6.5 and -3, so the pair is spread across the screen's width.
            const float x = miniboss::Between(-3.5f, 0.0f);
            const float y = miniboss::Between(-6.5f, -3.0f);
            posSpawn = {x, y, 0.0f};
            PoolUtils::Spawn("BlackHole", posSpawn, engine::Quaternion::identity());
        }
        co_await engine::WaitForSeconds{delayAttack};
        {
            const float x = miniboss::Between(0.0f, 3.5f);
            const float y = miniboss::Between(-6.5f, -3.0f);
            posSpawn = {x, y, 0.0f};
            PoolUtils::Spawn("BlackHole", posSpawn, engine::Quaternion::identity());
        }
        // The next attack's wait runs from here, while this one's effects linger.
        StartCoroutine(HideFx());
    }
}

// Runs beside the next wait: the animation flag clears at once and the effects go after
// delayHideFx. That delay must stay shorter than waitAttack + delayAttack, or this late hide would
// put out the effects of the next attack; the template's values give 2 s against 3.5 + 0.5 = 4 s.
engine::Routine MiniBossMama::HideFx() {
    SetAttack(anim, false);
    co_await engine::WaitForSeconds{delayHideFx};
    Show(fxAttack1, false);
    Show(fxAttack2, false);
}

// ---------------------------------------------------------------- breaking meteorite

void MiniBossMeteorite::Start() {
    mTrans = transform();
    if (!enemy) enemy = GetComponent<Enemy>();
    totalPiece = kPieces;
    // One piece's share of the maximum is the unit for the bands in CheckOnce. It is read once, so
    // the Enemy's maximum must be settled before this Start runs.
    hpCheck = enemy ? enemy->maxHp / static_cast<float>(kPieces) : 0.0f;
    miniboss::JoinWave(enemy.get(), this);
    corCheckState = StartCoroutine(CheckState());
}

// Polls once per waitCheck and drops at most one piece each time, ending when none is left.
engine::Routine MiniBossMeteorite::CheckState() {
    while (totalPiece > 0) {
        co_await engine::WaitForSeconds{waitCheck};
        CheckOnce();
    }
}

// With h = 100 and six pieces shown, 450 hit points lie within 400 to 500, so piece 0 is hidden,
// five remain and the rings go to 6 bullets. The next drop needs at least 300 and less than 400.
// Above 500 nothing falls yet.
bool MiniBossMeteorite::CheckOnce() {
    if (!enemy) return false;
    struct Band {
        int shown;       // pieces still shown
        float low;       // band in units of one piece's hit points (h)
        float high;
        bool highIncluded;
        int bullets;     // per volley of the three rings; 0 leaves them
        bool showGun2;
        bool effect;
    };
    // The first row whose piece count and band match acts; a band skipped by a burst of damage
    // drops nothing, then or later.
    static constexpr float kNone = -1e30f;
    static constexpr Band kBands[] = {
        {6, 4.0f, 5.0f, true, 6, false, true},  {5, 3.0f, 4.0f, false, 7, false, true},
        {4, 2.0f, 3.0f, false, 8, true, true},  {3, 1.0f, 2.0f, false, 9, false, true},
        {2, kNone, 1.0f, false, 10, false, true}, {1, kNone, 0.0f, true, 0, false, false},
    };
    const float h = hpCheck;
    const float hp = enemy->hp;
    for (const Band& b : kBands) {
        if (b.shown != totalPiece) continue;
        // kNone marks a band with no lower end: with two pieces shown, anything below h matches.
        // The last piece needs 0 hit points or less.
        const bool aboveLow = b.low == kNone || hp >= b.low * h;
        const bool belowHigh = b.highIncluded ? hp <= b.high * h : hp < b.high * h;
        // Each piece count has a single row, so once the count matches and the band does not, no
        // later row could act.
        if (!aboveLow || !belowHigh) return false;
        // Counts up as pieces go: six shown gives index 0, one shown gives index 5.
        const int piece = kPieces - totalPiece;
        Show(pieceMeteorite[static_cast<size_t>(piece)], false);
        totalPiece -= 1;
        if (b.bullets > 0) {
            for (auto* c : {circle1.get(), circle2.get(), circle3.get()}) {
                if (c) c->bulletNum = b.bullets;
            }
        }
        if (b.showGun2) Show(gun2, true);
        if (b.effect) {
            BulletController::SpawnImpact("EffDie", mTrans->position(), engine::Quaternion::identity(),
                                          ImpactType::BulletImpact);
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- two-gun shooter

void MiniBossShit::Start() {
    SpawnEnemy::count += 1;
    counted_ = true;
    mTrans = transform();
    waitAttack = delayAttack;
    enemy = GetComponent<Enemy>();
    if (enemy) enemy->hp = miniboss::CampaignRaised(enemy->hp);
    miniboss::JoinWave(enemy.get(), this);
    StartCoroutine(Entry());
}

// Takes back only what Start added. An object destroyed before its Start leaves the count
// untouched.
void MiniBossShit::OnDestroy() {
    if (counted_) SpawnEnemy::count -= 1;
    counted_ = false;
}

// The attack cycle starts together with the move, not after it. With the template's values the
// move ends at 1 + 1.5 = 2.5 s and the first gun fires at 1 + 1.8 + 1.2 = 4 s. Without a posStart
// the mini-boss attacks from where it stands.
engine::Routine MiniBossShit::Entry() {
    co_await engine::WaitForSeconds{delaySpawn};
    if (posStart) tw::DOMove(mTrans.get(), posStart->position(), 1.5f);
    StartCoroutine(Cycle());
}

engine::Routine MiniBossShit::Cycle() {
    // Each attack follows the last for as long as the routine lives.
    for (;;) {
        co_await engine::WaitForSeconds{waitAttack};
        SetAttack(animBoss, true);
        co_await engine::WaitForSeconds{waitReAttack};
        // stepAttack holds the number of the gun that fired last, and its initial 1 is what gives
        // gun2 the first turn. A missing gun still uses up its turn.
        if (stepAttack == 1) {
            if (gun2) gun2->StartShotRoutine();
            stepAttack = 2;
        } else {
            if (gun1) gun1->StartShotRoutine();
            stepAttack = 1;
        }
        co_await engine::WaitForSeconds{waitCooldown};
        SetAttack(animBoss, false);
    }
}

// ---------------------------------------------------------------- stone thrower

void MiniBossStone::Awake() {
    mTrans = transform();
    waitAttack = cooldownAtt;
    enemy = GetComponent<Enemy>();
}

void MiniBossStone::Start() {
    if (enemy) enemy->hp = miniboss::CampaignRaised(enemy->hp);
    miniboss::JoinWave(enemy.get(), this);
    StartCoroutine(Cycle());
}

Vector3 MiniBossStone::LandingPoint(int k, float bx, float by) {
    // Throws 1 and 2 to the left, 3 and 4 to the right; 1 and 3 above, 2 and 4 below.
    const bool left = k < 2;
    const bool above = k % 2 == 0;
    // For a mini-boss at (0, 3), throw 0 lands at x -3.5 to -1 and y 3.5 to 5, while throw 3 lands
    // at x 1 to 3.5 and y 1 to 2.5. The gaps of 1 across and 0.5 up or down keep shards from
    // landing right on the thrower.
    const float x = left ? miniboss::Between(-3.5f, bx - 1.0f) : miniboss::Between(bx + 1.0f, 3.5f);
    const float y = above ? miniboss::Between(by + 0.5f, by + 2.0f) : miniboss::Between(by - 0.5f, by - 2.0f);
    return {x, y, 0.0f};
}

engine::Routine MiniBossStone::Cycle() {
    // Each attack follows the last for as long as the routine lives.
    for (;;) {
        SetAttack(anim, false);
        co_await engine::WaitForSeconds{waitAttack};
        SetAttack(anim, true);
        co_await engine::WaitForSeconds{delayAttack};
        for (int k = 0; k < 4; ++k) {
            // The start and landing points are worked out anew for each throw, so a volley follows
            // a mini-boss that moves during it.
            const Vector3 from = posMini ? posMini->position() : mTrans->position();
            if (auto* shard = PoolUtils::Spawn<StoneBullet>("StoneBullet", from, engine::Quaternion::identity())) {
                const Vector3 b = mTrans->position();
                posSpawn = LandingPoint(k, b.x, b.y);
                shard->StartMove(posSpawn);
            }
            // No wait follows the fourth throw; the loop goes straight back to clear the animation
            // flag. With a cooldown of 2.5 s and steps of 0.3 s, a full round takes 2.5 + 4 x 0.3
            // = 3.7 s.
            if (k < 3) co_await engine::WaitForSeconds{delayAttack};
        }
    }
}

// ---------------------------------------------------------------- twins

bool MiniBossTwin::isUnderEmp() const {
    // An EMP on either twin counts for both, so BoltOn then lights neither bolt.
    return (enemyObj1 && enemyObj1->curEmpDur > 0.0f) || (enemyObj2 && enemyObj2->curEmpDur > 0.0f);
}

void MiniBossTwin::Start() {
    if (groupTrans) savePos = groupTrans->localPosition();
    waitAttack = timeDelayAttack;
    if (enemy1) enemyObj1 = enemy1->gameObject()->GetComponent<Enemy>();
    if (enemy2) enemyObj2 = enemy2->gameObject()->GetComponent<Enemy>();
    if (GameManager::Instance && enemyObj1) {
        enemyObj1->hp = miniboss::CampaignRaised(enemyObj1->hp);
        // Twin 2 takes twin 1's raised value instead of raising its own, so the two start level.
        if (enemyObj2) enemyObj2->hp = enemyObj1->hp;
    }
    miniboss::JoinWave(enemyObj1.get(), this);
    miniboss::JoinWave(enemyObj2.get(), this);
    StartCoroutine(Entry());
}

engine::Routine MiniBossTwin::Entry() {
    co_await engine::WaitForSeconds{delaySpawn};
    Show(lineThunder, true);
    if (groupTrans) {
        // The tween can outlive this component, so its callback holds a Ref and tests it before
        // touching any member.
        engine::Ref<MiniBossTwin> self(this);
        tw::DOMoveY(groupTrans.get(), posStart, 2.0f).OnComplete([self] {
            if (!self) return;
            if (self->enemy1) tw::DOMoveX(self->enemy1.get(), -3.0f, 1.0f);
            if (self->enemy2) tw::DOMoveX(self->enemy2.get(), 3.0f, 1.0f);
            self->stepMove = 1;
        });
    }
    // The attack cycle counts from the start of the entry, not from its end.
    StartCoroutine(Attack());
}

engine::Routine MiniBossTwin::Attack() {
    // Each attack follows the last for as long as the routine lives.
    for (;;) {
        randomX = miniboss::Between(-3.0f, 3.0f);
        co_await engine::WaitForSeconds{waitAttack};
        engine::Ref<MiniBossTwin> self(this);
        if (enemy1) {
            tw::DOMoveX(enemy1.get(), randomX, 1.0f).OnComplete([self] {
                if (self) self->BoltOn(self->thunderAttack1.get(), self->lineAttack1.get());
            });
        }
        if (enemy2) {
            // The twins stop 0.65 apart: for x = 1.5 twin 2 goes to 0.85, and for x = -2 to -1.35.
            tw::DOMoveX(enemy2.get(), SecondTwinX(randomX), 1.0f).OnComplete([self] {
                if (self) self->BoltOn(self->thunderAttack2.get(), self->lineAttack2.get());
            });
        }
        // This wait counts from the start of the converging move, not from the bolt. Of its 2 s
        // the move takes 1, which leaves about 1 s of bolt; at 1 s or less, BoltOff could run
        // before BoltOn.
        co_await engine::WaitForSeconds{waitHideAttack};
        BoltOff(thunderAttack1.get(), lineAttack1.get());
        BoltOff(thunderAttack2.get(), lineAttack2.get());
        if (enemy1) tw::DOMoveX(enemy1.get(), -3.0f, 1.0f);
        if (enemy2) tw::DOMoveX(enemy2.get(), 3.0f, 1.0f);
    }
}

void MiniBossTwin::BoltOn(ThunderEffect* bolt, engine::LineRenderer* line) {
    // A converge move that ends after the break-up must not light a bolt nothing puts out.
    if (isCheck || !bolt || isUnderEmp()) return;
    bolt->gameObject()->SetActive(true);
    if (line) line->SetPositionCount(2);
    // A missing end object falls back to the world origin.
    const Vector3 a = bolt->m_StartObject ? bolt->m_StartObject->transform()->position() : Vector3{};
    const Vector3 b = bolt->m_EndObject ? bolt->m_EndObject->transform()->position() : Vector3{};
    bolt->Setup(a, b);
    if (SoundManager* s = SoundManager::instance.get()) s->PlaySoundFx(GAMESTATE::SOUND_TWIN_LASER);
}

// Attack calls this for both twins whether or not their bolts were lit; on a dark bolt it changes
// nothing.
void MiniBossTwin::BoltOff(ThunderEffect* bolt, engine::LineRenderer* line) {
    if (!bolt) return;
    bolt->gameObject()->SetActive(false);
    if (line) line->SetPositionCount(0);
}

void MiniBossTwin::Update() {
    // The break-up waits until the link is visible, so a twin lost before Entry shows it is
    // handled on a later frame. It runs once, as isCheck then stays true. The bolts are put out
    // here because StopAllCoroutines ends Attack before its own BoltOff calls. The surviving twin
    // stays in play without further attacks.
    if (!isCheck && (!enemy1 || !enemy2) && lineThunder && lineThunder->activeInHierarchy()) {
        for (ThunderEffect* bolt : {thunderAttack1.get(), thunderAttack2.get()}) {
            if (bolt && bolt->gameObject()->activeSelf()) bolt->gameObject()->SetActive(false);
        }
        lineThunder->SetActive(false);
        StopAllCoroutines();
        isCheck = true;
    }
    // The shared root goes only when both twins are gone, taking the group and the link with it.
    if (!enemy1 && !enemy2) engine::Destroy(gameObject());
}
