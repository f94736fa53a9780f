#include "framework/SceneComponents.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "framework/utils/PoolUtils.h"

void DontDesTroyObject::Start() { engine::DontDestroyOnLoad(gameObject()); }

void EffectRelease::OnEnable() { StartCoroutine(Release()); }

engine::Routine EffectRelease::Release() {
    co_await engine::WaitForSeconds{wait_};
    PoolUtils::Despawn(transform(), false);
}

void ObjectAutoHide::OnEnable() { StartCoroutine(Hide()); }

engine::Routine ObjectAutoHide::Hide() {
    co_await engine::WaitForSeconds{wait_};
    gameObject()->SetActive(false);
}

void AutoDisable::Update() {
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
    // The renderer's sorting layer and order are applied when the renderer lands.
    if (timeLife > 0.0f) Invoke("Des", timeLife, [this] { Des(); });
}

void SetLayer::Des() {
    if (!dontDes) engine::Destroy(gameObject());
}

void RollObject::OnEnable() {
    roll = true;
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
    engine::Ref<ScrollSprite> self(this);
    scroll_ = engine::tween::ToVector(
                  [self] { return self ? engine::Vector3(self->mainTextureOffset) : engine::Vector3(); },
                  [self](const engine::Vector3& v) {
                      if (self) self->mainTextureOffset = v;
                  },
                  engine::Vector3(1.0f, 0.0f, 0.0f), duration)
                  .SetEase(engine::tween::Ease::Linear)
                  .SetLoops(-1, engine::tween::LoopType::Restart)
                  .SetTarget(this);
}
