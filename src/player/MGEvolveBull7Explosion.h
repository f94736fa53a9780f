#pragma once
// Ship 7's evolve blast: two light trails run from the ship's evolve guns to a target point,
// where a growing blast freezes and damages what it touches, then the object goes back to the
// pool.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class CircleCollider2D;
class ParticleSystem;
}  // namespace engine
class BulletController;

class MGEvolveBull7Explosion : public engine::Component {
public:
    float lifeTime = 3.0f;
    float colLifeTime = 0.5f;
    engine::Ref<engine::ParticleSystem> psTrailL, psTrailR, psExplosion;
    engine::Ref<engine::CircleCollider2D> col;
    engine::Ref<BulletController> bulletCtrl;
    float frozenDur = 3.0f;

    void Awake() override;
    void Fire(engine::Vector3 targetPos);

private:
    engine::Routine Blast(engine::Vector3 targetPos);
};
