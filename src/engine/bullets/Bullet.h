#pragma once
// A bullet in flight. Any object can be one: an emitter adds this component to a pooled copy of
// its bullet template the first time it takes it. Each frame the bullet turns towards its
// homing target (at most its homing angle speed), speeds up by its acceleration and moves along
// its up axis, all in the shared timer's running time, so a paused timer freezes it. Other
// components may turn it (a bounce) and it flies on along its new up axis.
//
// A bullet goes back to its pool when its release time has run (when one was scheduled) or
// when it leaves the play area; one that no pool made is hidden instead.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::bullets {

class BaseShot;

class Bullet : public Component {
public:
    // The area outside which bullets are released, in world units. The default covers a
    // portrait play field of about 7.6 x 12.8 units with a margin.
    static void SetPlayArea(const Rect& area) { playArea_ = area; }
    static const Rect& playArea() { return playArea_; }
    // Off, bullets leave only by their release time (or by game code).
    static void SetReleaseOutsidePlayArea(bool value) { releaseOutside_ = value; }
    static bool releaseOutsidePlayArea() { return releaseOutside_; }

    // Launches the bullet at its current position. `angle` follows the package's convention
    // (see BulletMath.h). With homing and a target, the bullet turns towards the target by at
    // most `homingAngleSpeed` degrees per second.
    void Shot(BaseShot* parentShot, float speed, float angle, float accelerationSpeed = 0.0f, bool homing = false,
              Transform* homingTarget = nullptr, float homingAngleSpeed = 0.0f);
    // A steady turn in degrees per second while it does not home (a random shot's curving
    // bullets); every launch sets it back to 0.
    void SetTurnSpeed(float degreesPerSecond) { turnSpeed_ = degreesPerSecond; }
    float turnSpeed() const { return turnSpeed_; }
    // Schedules the return to the pool after `seconds` of running time from now.
    void SetAutoRelease(float seconds);
    // Back to the pool now (or hidden, when no pool made it).
    void Release();

    bool isShooting() const { return shooting_; }
    float speed() const { return speed_; }
    bool homing() const { return homing_; }
    Transform* homingTarget() const { return homingTarget_.get(); }
    // The emitter that fired it, while that emitter lives.
    BaseShot* parentShot() const { return parentShot_.get(); }
    // Running time since launch.
    float age() const { return age_; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    static inline Rect playArea_ = Rect::MinMaxRect(-8.0f, -14.0f, 8.0f, 14.0f);
    static inline bool releaseOutside_ = true;

    Ref<BaseShot> parentShot_;
    Ref<Transform> homingTarget_;
    float speed_ = 0.0f;
    float acceleration_ = 0.0f;
    float homingAngleSpeed_ = 0.0f;
    float turnSpeed_ = 0.0f;
    float age_ = 0.0f;
    float releaseAt_ = -1.0f;  // age at which it is released; < 0 none
    bool homing_ = false;
    bool shooting_ = false;
};

}  // namespace engine::bullets
