/*
 * Gives small scene components their timed and per-frame behaviour. Limited lives run as a
 * coroutine started on enable, a countdown in Update or a delayed call from Start. The spinning
 * components keep their own angle and write it over the transform, while the scrolling one leaves
 * its motion to a looping tween.
 */
#include "framework/SceneComponents.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "framework/utils/PoolUtils.h"

void EffectRelease::OnEnable() { StartCoroutine(Release()); }

engine::Routine EffectRelease::Release() {
    // The delay was copied from time in Awake, so changing time later has no effect.
    co_await engine::WaitForSeconds{wait_};
    PoolUtils::Despawn(transform(), false);
}

void ObjectAutoHide::OnEnable() { StartCoroutine(Hide()); }

engine::Routine ObjectAutoHide::Hide() {
    co_await engine::WaitForSeconds{wait_};
    gameObject()->SetActive(false);
}

void AutoDisable::Update() {
    // Above 0 the life is counting, above -1 up to 0 it has run out, and -1 is idle. With 0.1
    // left, a 0.25 s frame gives -0.15, and the next Update deactivates the object.
    if (currentLifeTime > 0.0f) {
        currentLifeTime -= engine::Time::deltaTime();
        // One long frame can take the remaining life past -1; it has still run out, so the object
        // goes on the next frame rather than living for ever.
        if (currentLifeTime <= -1.0f) currentLifeTime = 0.0f;
    } else if (currentLifeTime > -1.0f) {
        currentLifeTime = -1.0f;
        gameObject()->SetActive(false);
    }
}

void SetLayer::Start() {
    engine::Renderer* r = nullptr;
    if (GetComponent<engine::ParticleSystem>()) r = GetComponent<engine::ParticleSystemRenderer>();
    if (!r) r = GetComponent<engine::Renderer>();
    if (r) {
        r->sortingLayerName = layerName;
        r->sortingOrder = orderLayer;
    }
    if (timeLife > 0.0f) Invoke("Des", timeLife, [this] { Des(); });
}

void SetLayer::Des() {
    // dontDes is read when the delay ends, so setting it during the wait still keeps the object.
    if (!dontDes) engine::Destroy(gameObject());
}

void RollObject::OnEnable() {
    roll = true;
    // Read again on each enable; while rolling, x and y are rewritten from this copy too, so
    // outside changes to the local angles are lost.
    tmp = transform()->localEulerAngles();
}

void RollObject::Update() {
    if (!roll) return;
    tmp.z += engine::Time::deltaTime() * speedRoll;
    transform()->SetLocalEulerAngles(tmp);
}

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    angle.y += engine::Time::deltaTime() * 100.0f;
    transform()->SetEulerAngles(angle);
}

void ScrollSprite::Start() {
    mainTextureOffset = {0.0f, 0.0f};
    // The tween's callbacks hold a Ref, not a bare this, so they can test whether the component
    // still exists.
    engine::Ref<ScrollSprite> self(this);
    scroll_ = engine::tween::ToVector(
                  [self] { return self ? engine::Vector3(self->mainTextureOffset) : engine::Vector3(); },
                  [self](const engine::Vector3& v) {
                      // With the default 10 s duration, the offset's x is 0.25 after 2.5 s; at 1
                      // it restarts from 0.
                      if (self) self->mainTextureOffset = v;
                  },
                  engine::Vector3(1.0f, 0.0f, 0.0f), duration)
                  .SetEase(engine::tween::Ease::Linear)
                  .SetLoops(-1, engine::tween::LoopType::Restart)
                  .SetTarget(this);
}

void BillBoard::Update() {
    if (engine::Camera* cam = engine::Camera::main()) transform()->SetRotation(cam->transform()->rotation());
}
