/*
 * Runs a game of pong inside the boss fight. StartGame moves boss and ship to their places, raises
 * their shields and launches the ball after a delay; StopGame takes the set-up down again. In
 * between, physics carries the ball, its Update corrects speed and flat flight, and a hit on a
 * goal fires a shot for one side. The boss paddle reads the ball's position and velocity each
 * frame to work out where to stand. Field and ball are reached through static instances that may
 * be empty, so they are tested at each use.
 */
#include <algorithm>
#include <cmath>

#include "bosses/MGAttach.h"
#include "bosses/MGBossController.h"
#include "bosses/MGBossMove.h"
#include "bosses/MGPongGame.h"
#include "bosses/MGShield.h"
#include "bosses/pong/Math3d.h"
#include "enemies/BossMove.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/BaseShot.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweening.h"
#include "framework/debug/MGDebug.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/MGUtils.h"
#include "player/Player.h"
#include "player/PlayerController.h"

namespace tw = engine::tween;
using engine::Vector2;
using engine::Vector3;

namespace {

// Positions closer than 0.00001 units count as equal, since the limit applies to the squared
// distance.
bool Same(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }

void PlaySound(const std::string& clip) {
    if (clip.empty()) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(clip);
}

engine::Collider2D* ShipCollider(PlayerController* pc) { return pc ? pc->GetComponent<engine::Collider2D>() : nullptr; }

MGShield* FrontShield(PlayerController* pc) {
    return pc && pc->frontShield ? pc->frontShield->GetComponent<MGShield>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the field

void MGPongGame::Awake() {
    instance = this;
    // A ball that already exists is used again, so a second field does not make another.
    if (!MGPongBall::instance && !prefabBall.empty()) {
        if (engine::GameObject* ball = engine::Instantiate(prefabBall, nullptr)) {
            // The ball goes and comes with the field, but is not switched on with it.
            auto* link = gameObject()->AddComponent<MGAttachExistance>();
            link->target = ball;
            link->enable = false;
        }
    }
}

void MGPongGame::Update() {
    if (!isGameStarted) return;
    // The evolve form stays off for the whole game.
    if (Player* p = Player::Instance.get(); p && p->evolve_currentActiveTime > 0.0f) p->DeactivateEvolve();
}

void MGPongGame::StartGame() {
    // A repeated call returns here, so a running game keeps its tweens and its ball.
    if (isGameStarted) return;
    isGameStarted = true;
    MGBossController* boss = mgbc.get();
    if (boss && boss->anim) boss->anim->SetBool("isPlayingPong", true);

    if (MGPongBall* ball = MGPongBall::instance.get()) {
        ball->transform()->SetPosition({});
        // Angle 0 is straight up, because Launch pushes along the ball's up axis; an offset of 30
        // gives a start between 30 degrees left and right of it.
        const float angle = MGUtils::FullAngleTo360(engine::Random::Range(-startAngleOffset, startAngleOffset));
        // The ball hides itself in Awake, so it is switched on before StartMoving starts a
        // coroutine on it.
        ball->gameObject()->SetActive(true);
        ball->StartMoving(angle, startDelay);
    }

    if (boss && boss->mgBossMovePong) {
        // A tween left from an earlier game is dropped where it stands, or two would pull at the
        // same transform.
        if (twnStartPosEnemy.IsActive()) twnStartPosEnemy.Kill(false);
        twnStartPosEnemy =
            tw::DOMove(boss->transform(), {0.0f, boss->mgBossMovePong->bossOffsetY, 0.0f}, startDelay * 0.5f);
        if (boss->pongScaleT) {
            if (twnScaleEnemy.IsActive()) twnScaleEnemy.Kill(false);
            twnScaleEnemy = tw::DOScale(boss->pongScaleT.get(), boss->pongScale, 0.5f);
        }
        boss->mgBossMovePong->Play();
        boss->EngageShield(true);
    }

    PlayerController* pc = PlayerController::Instance.get();
    if (pc) {
        // The ship cannot be hit or steered while it is moved into place. With startDelay at 4 it
        // can move again after 2 seconds and its collider returns after 4, before the ball
        // launches at 4.4.
        if (engine::Collider2D* c = ShipCollider(pc)) c->SetEnabled(false);
        pc->canMove = false;
        if (twnStartPosPlayer.IsActive()) twnStartPosPlayer.Kill(false);
        // The callback holds references instead of plain pointers, so it can test whether field
        // and ship still exist when the tween ends.
        engine::Ref<MGPongGame> self = this;
        engine::Ref<PlayerController> ship = pc;
        const float half = startDelay * 0.5f;
        twnStartPosPlayer = tw::DOMove(pc->transform(), {0.0f, -playerOffsetY, 0.0f}, half).OnComplete([self, ship, half] {
            if (ship) ship->canMove = true;
            if (self && self->gameObject()->activeInHierarchy()) self->StartCoroutine(self->EnableShipColliderLater(half));
        });
        // During the game the ship moves sideways only; StopGame gives the vertical movement back.
        pc->canMoveY = false;
        if (MGShield* s = FrontShield(pc)) s->Engage(true);
    }

    if (psStartGame) psStartGame->Play(true);
    if (gameFieldAnim && gameFieldAnim->HasState(0, "Show")) gameFieldAnim->Play("Show");
    if (MGPongBall* ball = MGPongBall::instance.get(); ball && ball->col) {
        ball->col->SetEnabled(false);
        StartCoroutine(EnableBallColliderLater(startDelay));
    }
    if (Player* p = Player::Instance.get(); p && p->evolve_currentActiveTime > 0.0f) p->DeactivateEvolve();
}

engine::Routine MGPongGame::EnableBallColliderLater(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The ball is looked up again after the wait, since it may have gone in the meantime.
    if (MGPongBall* ball = MGPongBall::instance.get(); ball && ball->col) ball->col->SetEnabled(true);
}

engine::Routine MGPongGame::EnableShipColliderLater(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (engine::Collider2D* c = ShipCollider(PlayerController::Instance.get())) c->SetEnabled(true);
}

void MGPongGame::StopGame() {
    if (!isGameStarted) return;
    // Cleared before the callback runs, so a StopGame called from inside onStopGame returns at
    // once.
    isGameStarted = false;
    if (onStopGame) onStopGame();
    MGBossController* boss = mgbc.get();
    if (boss && boss->mgBossMovePong) {
        boss->mgBossMovePong->Stop();
        boss->EngageShield(false);
        if (boss->pongScaleT) {
            if (twnScaleEnemy.IsActive()) twnScaleEnemy.Kill(false);
            twnScaleEnemy = tw::DOScale(boss->pongScaleT.get(), 1.0f, 0.5f).SetEase(tw::Ease::OutElastic);
        }
    }
    if (MGPongBall* ball = MGPongBall::instance.get()) {
        ball->StopMoving();
        ball->gameObject()->SetActive(false);
    }
    if (PlayerController* pc = PlayerController::Instance.get()) {
        pc->canMoveY = true;
        if (MGShield* s = FrontShield(pc)) s->Engage(false);
    }
    if (boss && boss->anim) boss->anim->SetBool("isPlayingPong", false);
    if (psScore) psScore->Play(true);
    if (gameFieldAnim && gameFieldAnim->HasState(0, "Hide")) gameFieldAnim->Play("Hide");
    if (Player* p = Player::Instance.get()) p->QueueEvolve();
}

// ---------------------------------------------------------------- the ball

void MGPongBall::Awake() {
    instance = this;
    if (psIntro) {
        engine::GameObject* fx = psIntro->gameObject();
        auto* link = fx->GetComponent<MGAttachExistance>();
        if (!link) link = fx->AddComponent<MGAttachExistance>();
        link->target = gameObject();
        // The effect leaves the ball's hierarchy because StartMoving sets the ball's scale to
        // zero, and a child would shrink with it.
        psIntro->transform()->SetParent(nullptr, true);
    }
    gameObject()->SetActive(false);
}

Vector2 MGPongBall::velocity() const { return rig ? rig->velocity() : Vector2{}; }

void MGPongBall::StartMoving(float angle, float delay) {
    if (delay > 0.0f) {
        if (psIntro) {
            psIntro->transform()->SetPosition(transform()->position());
            psIntro->Play(true);
        }
        if (twnIntro.IsActive()) twnIntro.Kill(false);
        transform()->SetLocalScale({});
        // With a delay of 4 the ball stays at zero size for 3 seconds and then grows for 1,
        // reaching full size shortly before Launch pushes it.
        twnIntro = tw::DOScale(transform(), 1.0f, delay * 0.25f).SetDelay(delay * 0.75f).SetEase(tw::Ease::OutElastic);
        PlaySound(acIntro);
    }
    // Only one launch may be pending; a second would push the ball twice.
    if (launch_) StopCoroutine(launch_);
    launch_ = StartCoroutine(Launch(angle, delay));
}

engine::Routine MGPongBall::Launch(float angle, float delay) {
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay * 1.1f};
    else co_await engine::NextFrame{};
    // The routine is past its wait, so the handle is cleared and a later StartMoving has nothing
    // to stop.
    launch_ = {};
    isMoving = true;
    curMoveSpeed = moveSpeed;
    // The rotation comes first because the up axis read below gives the direction of the push.
    transform()->SetEulerAngles({0.0f, 0.0f, angle});
    if (rig) {
        const Vector3 up = transform()->up();
        rig->SetRotation(angle);
        rig->AddForce(Vector2{up.x, up.y} * (moveSpeed * 0.25f), engine::ForceMode2D::Impulse);
        rig->AddTorque(MGUtils::GetRandomPosOrNeg(3.0f, 6.0f), engine::ForceMode2D::Impulse);
    }
}

void MGPongBall::Update() {
    if (isMoving && rig) {
        Vector2 v = rig->velocity();
        velMag = v.magnitude();
        // A ball at rest has no direction to scale, so it is pushed along the previous frame's
        // velocity, or upwards if that was zero too.
        if (velMag == 0.0f) {
            const Vector2 dir = prevVel == Vector2{} ? Vector2{0.0f, 1.0f} : prevVel.normalized();
            rig->AddForce(dir * (moveSpeed * 10.0f));
        } else if (velMag < minVelocity) {
            // Scaling keeps the direction: at speed 2 with a minimum of 5 the factor is 2.5.
            rig->SetVelocity(v * (minVelocity / velMag));
        }
        v = rig->velocity();
        if (v.magnitude() > maxVelocity) rig->SetVelocity(v.normalized() * maxVelocity);
        v = rig->velocity();
        // Only a flat flight to the right is corrected (the angle is taken to the +x axis).
        if (v != Vector2{} && Vector2::Angle(v, {1.0f, 0.0f}) < minAngle) {
            // Pushes towards the side the ball already leans to, so v.y = -0.2 is driven down; an
            // exactly level flight goes up.
            rig->AddForce(Vector2{0.0f, v.y < 0.0f ? -1.0f : 1.0f} * (moveSpeed * 10.0f));
        }
    }
    prevVel = velocity();
}

void MGPongBall::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    // Goals are told apart by object name alone. The impact effect and the bounce sound below
    // belong to any contact, goals included.
    if (other && other->name() == enemyGoal) OnGoal(true);
    else if (other && other->name() == playerGoal) OnGoal(false);
    if (collision.contactCount > 0) {
        if (psImpact) {
            const Vector2 p = collision.GetContact(0).point;
            psImpact->transform()->SetPosition({p.x, p.y, psImpact->transform()->position().z});
            psImpact->Play(true);
        }
        PlaySound(acBounce);
    }
}

void MGPongBall::OnGoal(bool isEnemyGoal) {
    MGDebug::Log(DevId::Quano, isEnemyGoal ? "Pong hits enemy's goal!" : "Pong hits player's goal!");
    if (isEnemyGoal) ++enemyGoalsHit;
    else ++playerGoalsHit;
    if (!shot) return;
    // Both sides share one shot, so the bullet template must be set before it fires: the player's
    // bullet for the enemy's goal, the enemy's bullet for the player's.
    shot->bulletTemplate = isEnemyGoal ? prefabPlayerBullet : prefabEnemyBullet;
    shot->Shot();
}

void MGPongBall::StopMoving() {
    // With isMoving off, Update no longer pushes a ball at rest and the boss paddle stops
    // following it.
    isMoving = false;
    if (rig) {
        rig->SetVelocity({});
        rig->SetAngularVelocity(0.0f);
    }
}

void MGPongFragment::OnEnable() {
    // A fragment is listed only while enabled, and only if a ball exists at that moment; OnDisable
    // takes it out again, so the list keeps no pointer to a disabled fragment.
    if (MGPongBall* ball = MGPongBall::instance.get()) ball->fragments.push_back(this);
}

void MGPongFragment::OnDisable() {
    if (MGPongBall* ball = MGPongBall::instance.get()) {
        auto& f = ball->fragments;
        f.erase(std::remove(f.begin(), f.end(), this), f.end());
    }
}

// ---------------------------------------------------------------- the boss paddle

void MGBossMovePong::Update() {
    MGPongBall* ball = MGPongBall::instance.get();
    if (!isPlaying || !ball || !ball->isMoving) return;
    // The ball is met at the height of the shield, or of the boss itself when it has none. The
    // choice is made once and kept.
    if (!shieldTransform) shieldTransform = owner && owner->shield ? owner->shield->transform() : transform();
    const Vector2 v = ball->velocity();
    const Vector3 ballPos = ball->transform()->position();
    // Crosses the ball's line of flight with a level line through the shield. A ball at (0, 0)
    // flying along (1, 1) meets a shield at y = 4 at x = 4, which a limitX of 3 then cuts to 3.
    isImpact = Math3d::LineLineIntersection(impactPoint, ballPos, Vector3{v.x, v.y, 0.0f}.normalized(),
                                            shieldTransform->position(), {1.0f, 0.0f, 0.0f});
    impactPoint.x = std::clamp(impactPoint.x, -limitX, limitX);
    Vector3 target{impactPoint.x + cOffset, bossOffsetY, 0.0f};
    const Vector3 pos = transform()->position();
    // With swinging on, the boss aims beside the impact point, on the side where it already
    // stands: impact at 2, boss at 3 and swingDistance 1 give a target of 3 before cOffset. A
    // negative swingImpactTime turns swinging off.
    if (swingImpactTime >= 0.0f) {
        if (pos.x > impactPoint.x) target.x += swingDistance;
        else if (pos.x < impactPoint.x) target.x -= swingDistance;
    }
    if (!Same(pos, target)) {
        // The step is a share of the remaining way, so the boss slows as it gets near. A frame of
        // 0.02 seconds at speed 5 covers a tenth of it, and only 0.03 while the ball is not
        // rising.
        const float t = engine::Time::deltaTime() * moveSpeed * moveSpeedMult * (v.y > 0.0f ? 1.0f : 0.3f);
        transform()->SetPosition(Vector3::Lerp(pos, target, t));
    }
    // Only a rising ball that is still below the boss calls for a swing. Its arrival is distance
    // over speed: 3 units at 6 per second take 0.5 seconds.
    if (swingImpactTime >= 0.0f && ballPos.y < pos.y && v.y > 0.0f && v.sqrMagnitude() > 0.0f) {
        const float arrival = std::sqrt((pos - ballPos).sqrMagnitude() / v.sqrMagnitude());
        if (arrival <= swingImpactTime && !animSwingL.empty() && !animSwingR.empty() && owner && owner->anim) {
            ownerClipName = owner->currentClipName();
            // A swing already playing is left to finish instead of being restarted each frame.
            if (ownerClipName != animSwingL && ownerClipName != animSwingR) {
                const Vector3 now = transform()->position();
                // The swing goes towards the impact point; exactly on it there is no side to
                // choose and no swing.
                const std::string* swing = now.x < impactPoint.x ? &animSwingR : (now.x > impactPoint.x ? &animSwingL : nullptr);
                if (swing) {
                    // The swing plays from its start on the first animator layer that has the
                    // state.
                    for (int layer = 0; layer < owner->anim->layerCount(); ++layer) {
                        if (!owner->anim->HasState(layer, *swing)) continue;
                        owner->anim->Play(*swing, layer, 0.0f);
                        break;
                    }
                }
            }
        }
    }
    // The aim is off by a random amount up to offset either way, drawn anew each time
    // offsetRefresh runs out.
    if (tillNextOffset > 0.0f) {
        tillNextOffset -= engine::Time::deltaTime();
    } else {
        tillNextOffset = offsetRefresh;
        cOffset = engine::Random::Range(-offset, offset);
    }
}

void MGBossMovePong::Play() {
    if (isPlaying) return;
    isPlaying = true;
    // Takes the boss away from its usual mover. A mover exists only through an owner, so owner
    // needs no test of its own inside these branches.
    MGBossMove* mover = owner ? owner->mgBossMove.get() : nullptr;
    if (mover && mover->NewBossMove) {
        mover->StopMoving(true);
        owner->isUsingBeam = true;
    } else if (mover) {
        mover->StopMoving(false);
    }
    if (mover) mover->KeepStraight(true);
    if (obstructor) obstructor->SetActive(true);
}

void MGBossMovePong::Stop() {
    if (!isPlaying) return;
    isPlaying = false;
    MGBossMove* mover = owner ? owner->mgBossMove.get() : nullptr;
    // Mirrors Play: a mover with NewBossMove set only has the beam flag cleared, while another is
    // told to move again.
    if (mover && mover->NewBossMove) {
        owner->isUsingBeam = false;
    } else if (mover) {
        mover->Move();
    }
    if (mover) mover->KeepStraight(false);
    if (obstructor) obstructor->SetActive(false);
}

// ---------------------------------------------------------------- the pong boss

void MGBoss_StarFish::Awake() {
    RegisterHandler("PlayPong", [this] { PlayPong(); });
    RegisterHandler("StopPong", [this] { StopPong(); });
}

// Swaps the boss's usual hit boxes for the pong box and raises the shields. The game itself is
// begun by StartGame, not here.
void MGBoss_StarFish::PlayPong() {
    if (pongBox) pongBox->SetEnabled(true);
    for (auto& s : shields) {
        if (s) s->Engage(true);
    }
    for (auto& h : hitBoxes) {
        if (h) h->SetEnabled(false);
    }
}

void MGBoss_StarFish::StopPong() {
    if (pongBox) pongBox->SetEnabled(false);
    for (auto& s : shields) {
        if (s) s->Engage(false);
    }
    for (auto& h : hitBoxes) {
        if (h) h->SetEnabled(true);
    }
    // StopGame returns at once when no game is running, so this message may also come after the
    // game has ended.
    if (MGPongGame* game = MGPongGame::instance.get()) game->StopGame();
}
