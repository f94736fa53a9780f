#pragma once
// The base of every bullet-pattern emitter. A pattern derives from it, overrides Shot() and, in
// a routine, takes bullets (GetBullet), launches them (ShotBullet), schedules their release
// (AutoReleaseBullet) and ends with FinishedShot().
//
//   Shot()          plays the firing effects (unless each bullet gets its own) and, in the
//                   pattern, starts firing unless the emitter is already shooting
//   FinishedShot()  sends the completion message to the callback receiver when one is set,
//                   clears the shooting flag and tells the effects (finish animation)
//
// Bullets come from the package's shared pool (BulletPool). Speeds are multiplied by
// `speedMult` at launch; patterns multiply homing speeds by `homingMult` and waits between
// bullets by `delayMult`. Waits run on the shared BulletTimer.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::bullets {

class Bullet;

class BaseShot : public Component {
public:
    // Template data.
    std::string bulletTemplate;       // resource path of the bullet template
    int bulletNum = 10;
    float bulletSpeed = 2.0f;
    float accelerationSpeed = 0.0f;
    float speedMult = 1.0f;           // on every launch speed
    float homingMult = 1.0f;          // on homing angle speeds
    float delayMult = 1.0f;           // on the waits between bullets
    bool useAutoRelease = true;
    float autoReleaseTime = 10.0f;    // seconds of running time
    bool eachBulletEffects = false;   // firing effects per bullet instead of per shot
    float recoilDistance = 0.0f;      // read by the game's recoil effect
    Ref<GameObject> callbackReceiver;
    std::string callbackMethod;       // the handler named on the receiver when a shot finishes

    // Fires the pattern. The base plays the firing effects unless the emitter is already
    // shooting; patterns then start their routine, which refuses to run twice at once.
    virtual void Shot();
    bool shooting() const { return shooting_; }
    // Cuts a running pattern off: its routines stop and the emitter may shoot again. No
    // completion message is sent.
    void StopShot();

    // A bullet from the shared pool at a world pose, ready to launch; nullptr when the template
    // is missing or its pool is at its limit.
    Bullet* GetBullet(const Vector3& position, const Quaternion& rotation);
    // Launches it: speed x speedMult, the emitter's acceleration, the angle in the package's
    // convention; plays the firing effects when each bullet gets its own.
    void ShotBullet(Bullet* bullet, float speed, float angle, bool homing = false, Transform* homingTarget = nullptr,
                    float homingAngleSpeed = 0.0f);
    // Schedules the bullet's return to the pool after autoReleaseTime, when useAutoRelease.
    void AutoReleaseBullet(Bullet* bullet);
    void FinishedShot();
    // Plays the effects of every ShotEffects component on this object.
    void PlayFiringEffects();

    void Awake() override;
    void OnDisable() override;

protected:
    // The wait between bullets: seconds x delayMult of the shared timer's running time.
    WaitUntil WaitShotDelay(float seconds) const;
    // The homing target: `target` when set, else the first active object with the tag.
    // Remembers a target found by tag in `target`.
    static Transform* ResolveTarget(Ref<Transform>& target, bool fromTag, std::string_view tag);

    bool shooting_ = false;
};

}  // namespace engine::bullets
