/*
 * Lets an egg fall, takes bullet damage off its health and replaces it with its template when the
 * health is spent; an egg that reaches y -7 is removed without score or hatching.
 */
#include "enemies/projectiles/EggController.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "player/BulletController.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/RoundWidgets.h"

void EggController::Update() {
    mTransform->Translate(mTransform->TransformDirection(engine::Vector3::down()) * (speed * engine::Time::deltaTime()));
    if (mTransform->position().y <= -7.0f) engine::Destroy(gameObject());
}

void EggController::OnTriggerEnter2D(engine::Collider2D* other) {
    // A spent egg ignores further bullets, so it scores and hatches once.
    if (!other || !other->CompareTag("bull") || hp <= 0.0f) return;
    if (const auto* b = other->GetComponent<BulletController>()) hp -= b->dmg;
    // With hp 10 and dmg 4 the third bullet leaves -2 and hatches the egg.
    if (hp <= 0.0f) {
        GameManager* gm = GameManager::Instance.get();
        if (gm && (gm->endless || gm->isEvent || gm->isTournament) && UIGameplay::instance &&
            UIGameplay::instance->scoreController) {
            UIGameplay::instance->scoreController->AddPoint(point);
        }
        if (chicken) engine::Instantiate(*chicken, mTransform->position(), engine::Quaternion::identity());
        engine::Destroy(gameObject());
    }
    other->gameObject()->SetActive(false);
}
