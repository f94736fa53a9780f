/*
 * Throws pieces of a boss away as 2D bodies and shrinks them out of sight. Both scripts take the
 * same path: a piece is freed from its parent so that the boss no longer carries it,
 * boss_pieces::Throw gives it a push and a spin, and a tween scales it down to almost nothing. The
 * ring blows all its pieces together after an optional delay. The wing script moves one step
 * further with each Next and relies on the wing list gathered in Awake.
 */
#include "bosses/hazards/MGRingBlow.h"

#include "bosses/MGBossController.h"
#include "bosses/utility/MGTransformHelpers.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweening.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/MGUtils.h"
#include "round/RoundCamera.h"
#include "round/RoundScreens.h"

namespace tw = engine::tween;
using engine::Vector3;

namespace {
void PlayClip(const engine::AudioClipRef& clip) {
    if (clip && SoundManager::instance) SoundManager::instance->PlaySoundFx(clip);
}
}  // namespace

void boss_pieces::Throw(engine::GameObject& piece, const Vector3& push, const std::vector<float>& torque, float grav) {
    auto* rb = piece.GetComponent<engine::Rigidbody2D>();
    if (!rb) rb = piece.AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(grav);
    rb->AddForce({push.x, push.y}, engine::ForceMode2D::Impulse);
    const float lo = torque.size() > 0 ? torque[0] : 0.0f;
    const float hi = torque.size() > 1 ? torque[1] : lo;
    // Even odds pick the direction of the spin. A range of {2, 3} gives 2 to 3 or -2 to -3, never
    // a slow spin near zero; a single entry gives that size either way, and an empty list gives no
    // spin.
    const float spin = engine::Random::value() < 0.5f ? engine::Random::Range(lo, hi) : engine::Random::Range(-lo, -hi);
    rb->AddTorque(spin, engine::ForceMode2D::Impulse);
}

// ---------------------------------------------------------------- ring

void MGRingBlowPhysic::Awake() {
    RegisterHandler("Blow", [this] { Blow(); });
}

void MGRingBlowPhysic::OnEnable() {
    if (isBlownOnEnable) Blow();
}

void MGRingBlowPhysic::Blow() { StartCoroutine(DelayBlow()); }

engine::Routine MGRingBlowPhysic::DelayBlow() {
    // The stun starts before the delay, so its duration has to cover blowDelay as well if the boss
    // is to be held until the blow.
    if (owner && stunDuration > 0.0f) owner->ApplyStun(stunDuration);
    PlayClip(acInit);
    if (blowDelay > 0.0f) co_await engine::WaitForSeconds{blowDelay};
    BlowNow();
}

void MGRingBlowPhysic::BlowNow() {
    if (psBlow) psBlow->Play(true);
    PlayClip(acBlow);
    for (auto& g : deactivateObjs) {
        if (g) g->SetActive(false);
    }
    for (auto& ref : pieces) {
        engine::GameObject* p = ref.get();
        if (!p) continue;
        // An animator left running could keep writing the piece's transform against the physics
        // and the shrink tween.
        for (engine::Animator* a : p->GetComponentsInChildren<engine::Animator>(false)) a->SetEnabled(false);
        // Keeps the world pose, and frees the piece from a parent that may just have been switched
        // off with deactivateObjs.
        p->transform()->SetParent(nullptr, true);
        p->SetActive(true);
        // On a ring the push follows the piece's own up axis, so pieces fly outward only if each
        // is turned away from the centre. With expForce 4 the ring push is between 2.8 and 4.
        const Vector3 dir =
            isNonCircle ? Vector3{MGUtils::GetRandomPosOrNeg(0.5f, 1.0f), MGUtils::GetRandomPosOrNeg(0.5f, 1.0f), 0.0f}
                        : p->transform()->up();
        boss_pieces::Throw(*p, dir * expForce * engine::Random::Range(0.7f, 1.0f), expTorque, expGrav);
        // Read after detaching, when the local scale no longer depends on a parent. A piece of
        // scale 2 shrinks to 0.002.
        const float s = p->transform()->localScale().x * 0.001f;
        // Copied for the callback, because destroyObj may take this component with it before the 4
        // s tween ends.
        const bool destroy = destroyPiecesOnComplete;
        engine::Ref<engine::GameObject> piece = p;
        tw::DOScale(p->transform(), Vector3{s, s, s}, 4.0f).SetEase(tw::Ease::InQuad).OnComplete([piece, destroy] {
            if (piece && destroy) engine::Destroy(piece.get());
        });
    }
    if (destroyDelay > 0.0f && destroyObj) engine::Destroy(destroyObj.get(), destroyDelay);
}

// ---------------------------------------------------------------- the wing boss's first phases

void MGBossES2019_P0_P1::Awake() {
    RegisterHandler("Next", [this] { Next(); });
    // The search starts at the parent, so that holders placed beside this object are found too.
    engine::Transform* parent = transform()->parent() ? transform()->parent() : transform();
    for (MGMirrorContainer* holder : parent->gameObject()->GetComponentsInChildren<MGMirrorContainer>(true)) {
        for (engine::Transform* child : holder->transform()->children()) {
            // A holder child without its visual has no wing to lose.
            if (engine::Transform* wing = child->Find(wingPath)) wings.emplace_back(wing);
        }
    }
    if (!pieceContainer) pieceContainer = engine::GameObject::Create("Pieces")->transform();
}

// Calls 0 to 2 each tear off a wing, call 3 starts the charge and call 4 blows up what is left.
// Later calls only raise the index, so the script does not run again unless the index is reset.
void MGBossES2019_P0_P1::Next() {
    const int step = index++;
    if (step <= 2) {
        DetachRandomWing();
    } else if (step == 3) {
        if (psCharge) psCharge->Play(true);
    } else if (step == 4) {
        if (psCharge) psCharge->Stop(true);
        if (acExplode) StartCoroutine(PlayExplodeSound());
        // Has to come before the destruction below: active wings move to pieceContainer here, so
        // one hanging under a destroyed object survives to fly off.
        Explode(psExplosion.get(), wings);
        for (auto& g : destroyObjs) {
            if (g) engine::Destroy(g.get());
        }
        if (UIGameplay::instance && UIGameplay::instance->mCamera) {
            UIGameplay::instance->mCamera->ShakeCamera(true, 1.0f, 0.5f, 10, 90.0f, false);
        }
    }
}

void MGBossES2019_P0_P1::DetachRandomWing() {
    if (wings.empty()) return;
    // The upper bound is exclusive: four wings give an index from 0 to 3.
    const int i = engine::Random::Range(0, static_cast<int>(wings.size()));
    engine::Ref<engine::Transform> wing = wings[static_cast<size_t>(i)];
    // Removed from the list so that the final explosion does not throw the same wing twice. The
    // copied reference above keeps the wing reachable.
    wings.erase(wings.begin() + i);
    if (psDetach && wing) psDetach->transform()->SetPosition(wing->position());
    PlayClip(acDetach);
    Explode(psDetach.get(), {wing});
}

void MGBossES2019_P0_P1::Explode(engine::ParticleSystem* ps,
                                 const std::vector<engine::Ref<engine::Transform>>& deadExpPieces) {
    if (ps) {
        ps->gameObject()->SetActive(true);
        ps->Play(true);
    }
    for (const auto& ref : deadExpPieces) {
        engine::Transform* t = ref.get();
        // A wing that is hidden, itself or through a parent, is left in place rather than thrown.
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        t->SetParent(pieceContainer.get(), true);
        boss_pieces::Throw(*t->gameObject(), t->up() * expForce * engine::Random::Range(0.7f, 1.0f), expTorque,
                           expGrav);
        engine::Ref<engine::GameObject> piece = t->gameObject();
        tw::DOScale(t, Vector3{0.001f, 0.001f, 0.001f}, 1.5f).SetEase(tw::Ease::InQuad).OnComplete([piece] {
            if (piece) piece->SetActive(false);
        });
    }
}

// Three overlapping copies of the clip start almost together. The waits add up to at least 0.02 s
// before acStarFish plays, and longer frames stretch that.
engine::Routine MGBossES2019_P0_P1::PlayExplodeSound() {
    for (int i = 0; i < 3; ++i) {
        PlayClip(acExplode);
        co_await engine::WaitForSeconds{0.005f};
    }
    if (acStarFish) {
        co_await engine::WaitForSeconds{0.005f};
        PlayClip(acStarFish);
    }
}
