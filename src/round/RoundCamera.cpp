/*
 * Shakes the camera on two levels, sizes its view for the screen and shows the life icons. Awake
 * puts the camera under a new container and notes both rest positions, so a shake of the camera
 * and one of the container can run at once and add up. Each shake ends in a short tween back to
 * its rest position. Start can switch both shakes off through allowShake, by the screen's shape.
 */
#include "round/RoundCamera.h"

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "framework/utils/MGUtils.h"
#include "player/Player.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"

// The two rest positions are kept in different spaces: oriPosC is the container's world position,
// which DOMove returns to, and oriPos is the camera's position inside the container, which
// DOLocalMove returns to. The latter must be read after SetParent.
void CameraFollow::Awake() {
    mTransform = transform();
    auto* holder = engine::GameObject::Create("CameraContainer");
    holder->transform()->SetPosition(transform()->position());
    container = holder->transform();
    transform()->SetParent(holder->transform(), true);
    oriPosC = holder->transform()->position();
    oriPos = transform()->localPosition();
}

void CameraFollow::Start() {
    engine::Time::SetTimeScale(1.0f);
    if (engine::Prefs::GetInt(stored_keys::NEW_GAME, 0) == 0) engine::Prefs::SetInt(stored_keys::NEW_GAME, 1);
    const float w = static_cast<float>(engine::Screen::width());
    // A wide screen gets no shake: 1536x2048 has the ratio 1.33, below 1.4. The width test avoids
    // a division by zero.
    if (w > 0.0f && static_cast<float>(engine::Screen::height()) / w < 1.4f) allowShake = false;
}

void CameraFollow::ShakeCamera(bool invulnerable, float duration, float strength, int vibrato, float randomness,
                               bool /*snapping*/) {
    if (allowShake && mTransform) {
        // twnShake holds either the shake or the return that follows it, so this stops whichever
        // is running before it can pull against the new shake. The new return still aims at
        // oriPos, so interrupted shakes do not add up to a drift.
        MGUtils::KillTween(twnShake);
        engine::Ref<CameraFollow> self(this);
        twnShake = engine::tween::DOShakePosition(mTransform.get(), duration, strength, vibrato, randomness)
                       .OnComplete([self] {
                           if (self && self->mTransform) {
                               self->twnShake =
                                   engine::tween::DOLocalMove(self->mTransform.get(), self->oriPos, kReturnSeconds);
                           }
                       });
    }
    // Outside the allowShake test on purpose of order: the player's call is made even where the
    // screen does not shake.
    if (invulnerable) {
        if (Player* p = Player::Instance.get()) p->Invisiable();
    }
}

void CameraFollow::ShakeContainer(float duration, float strength, int vibrato, float randomness, bool /*snapping*/) {
    if (!allowShake || !container) return;
    MGUtils::KillTween(twnShakeC);
    engine::Ref<CameraFollow> self(this);
    twnShakeC = engine::tween::DOShakePosition(container.get(), duration, strength, vibrato, randomness)
                    .OnComplete([self] {
                        if (self && self->container) {
                            self->twnShakeC = engine::tween::DOMove(self->container.get(), self->oriPosC, kReturnSeconds);
                        }
                    });
}

void CameraFollow::StopShakeContainer() { MGUtils::KillTween(twnShakeC); }

// At 1080x2400 the ratio is 2.22, so the size is 2400 * 6.4 / 1280 = 12, divided by 1080 / 720 =
// 1.5, which gives 8. At 1080x1920 the ratio is 1.78 and the current size stays.
float Camera189::SizeFor(int width, int height, float current) {
    if (width <= 0) return current;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (h / w > 1.8f) return h * 6.4f / 1280.0f / (w / 720.0f);
    return current;
}

void Camera189::Awake() {
    engine::Camera* cam = cameraGameplay ? cameraGameplay.get() : GetComponent<engine::Camera>();
    if (!cam) return;
    cam->orthographicSize = SizeFor(engine::Screen::width(), engine::Screen::height(), cam->orthographicSize);
    ItemManager::sizeYCamera = cam->orthographicSize;
}

// Icon i shows while i is below the count: with life 2, icons 0 and 1 show. Zero or less hides the
// whole row, and lives beyond the row have no icon.
void GroupLife::UpdateLife(int life) {
    for (size_t i = 0; i < lifes.size(); ++i) {
        if (lifes[i]) lifes[i]->SetActive(static_cast<int>(i) < life);
    }
}
