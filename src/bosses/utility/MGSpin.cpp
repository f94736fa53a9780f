/*
 * Enabling settles speed, direction and delay; Update counts the delay down before it turns the
 * object.
 */
#include "bosses/utility/MGSpin.h"

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void MGSpin::OnEnable() {
    if (randomOnEnable.size() == 2) speed = engine::Random::Range(randomOnEnable[0], randomOnEnable[1]);
    curDelay = startDelay;
    // The side is read only here, so crossing x = 0 later keeps the direction until the next
    // enable.
    actualSpeed = reverseOnNegX && transform()->position().x < 0.0f ? -speed : speed;
    if (zeroOnEnable) Restart();
}

void MGSpin::Update() {
    const float dt = engine::Time::deltaTime();
    if (curDelay > 0.0f) {
        curDelay -= dt;
        return;
    }
    if (actualSpeed != 0.0f) transform()->Rotate({0.0f, 0.0f, dt * actualSpeed});
}

void MGSpin::OnDisable() {
    if (zeroOnDisable) Restart();
}

void MGSpin::Restart() { transform()->SetLocalRotation(engine::Quaternion::identity()); }
