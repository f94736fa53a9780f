/*
 * Switches boss shields on and off and answers what touches them. Engage fades the impact
 * particles between two colours, runs the shield particles, sets the collider and records the
 * state. Awake takes those colours from the particle system, so it has to run before the first
 * Engage. Physics callbacks bring the contacts: they place and play the impact effect, knock the
 * bounce shield's graphic, or make the reflect shield fire its own emitter.
 */
#include "bosses/MGShield.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweening.h"
#include "framework/sound/SoundManager.h"

namespace tw = engine::tween;

void MGShield::Awake() {
    // Without impact particles cOn and cOff keep their defaults, and Engage then switches without
    // a fade.
    if (!psImpact) return;
    cOn = psImpact->main.startColor;
    cOff = engine::Color{cOn.r, cOn.g, cOn.b, 0.0f};
}

void MGShield::OnCollide(engine::Collider2D* other) {
    if (!psImpact || !other) return;
    // The effect sits halfway between the two centres: a shield at y 4 touched by a body at y 2
    // shows it at y 3.
    psImpact->transform()->SetPosition((transform()->position() + other->transform()->position()) * 0.5f);
    psImpact->Play(true);
}

void MGShield::Engage(bool engaged) {
    // Asking for the present state does nothing, so repeated calls neither restart the fade nor
    // replay the particles.
    if (engaged == isEngaged) return;
    if (psShield) {
        engine::Ref<engine::ParticleSystem> impact = psImpact;
        auto fade = [impact](const engine::Color& from, const engine::Color& to, float dur) {
            return tw::ToColor([impact, from]() { return impact ? impact->main.startColor : from; },
                               [impact](const engine::Color& c) {
                                   if (impact) impact->main.startColor = c;
                               },
                               to, dur)
                .SetEase(tw::Ease::Linear);
        };
        if (engaged) {
            if (fadeDur > 0.0f && psImpact) {
                // A fade-out still running is dropped uncompleted, because its completion would
                // stop the shield that is being switched on here.
                if (twnFade.IsActive()) twnFade.Kill(false);
                psImpact->main.startColor = cOff;
                twnFade = fade(cOff, cOn, fadeDur);
            }
            psShield->Play(true);
        } else if (fadeDur > 0.0f && psImpact) {
            if (twnFade.IsActive()) twnFade.Kill(false);
            engine::Ref<engine::ParticleSystem> shieldPs = psShield;
            // The fade starts from the present colour, which may be partway through a fade-in, so
            // there is no jump. The shield particles stop only when it ends.
            twnFade = fade(psImpact->main.startColor, cOff, fadeDur).OnComplete([shieldPs] {
                if (shieldPs) shieldPs->Stop(true);
            });
        } else {
            psShield->Stop(true);
        }
    }
    // The collider switches at once, so a shield still fading out no longer takes contacts.
    if (col) col->SetEnabled(engaged);
    isEngaged = engaged;
}

void MGBounceShield::Awake() {
    MGShield::Awake();
    if (psShield) oriShieldPos = psShield->transform()->localPosition();
}

void MGBounceShield::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!psImpact || !collision.collider) return;
    if (!nameFilter.empty() && nameFilter != collision.collider->gameObject()->name()) return;
    // The layer number is turned into a bit of the mask: layer 3 tests bit 8. A collision without
    // contacts is dropped too, since GetContact(0) is read next.
    if ((bounceLayer.value & (1 << collision.gameObject()->layer())) == 0 || collision.contactCount == 0) return;
    const engine::Vector2 p2 = collision.GetContact(0).point;
    const engine::Vector3 p{p2.x, p2.y, psImpact->transform()->position().z};
    psImpact->transform()->SetPosition(p);
    psImpact->Play(true);
    if (psShield) {
        if (twnBounce.IsActive()) twnBounce.Kill(false);
        engine::Transform* t = psShield->transform();
        // Each knock starts from the rest position. Otherwise hits during the 0.3 s return would
        // add up and push the graphic ever further out.
        t->SetLocalPosition(oriShieldPos);
        engine::Vector3 away = t->position() - p;
        if (away.magnitude() > 1e-6f) away = away * (1.0f / away.magnitude());
        t->SetPosition(t->position() + away * shieldKnockDistance);
        twnBounce = tw::DOLocalMove(t, oriShieldPos, 0.3f);
    }
    if (!acBounce.empty()) SoundManager::Instance()->PlaySoundFx(acBounce);
    if (pierceSpeedLimit > 0.0f && collision.rigidbody) {
        const float y = transform()->position().y;
        const engine::Vector2 v = collision.rigidbody->velocity();
        // Only speed away from the centre line y = 0 is capped, and x is kept. With a limit of 5,
        // a shield at y 3 turns (2, 9) into (2, 5) and leaves (2, -9) alone.
        if (y > 0.0f && v.y > pierceSpeedLimit) collision.rigidbody->SetVelocity({v.x, pierceSpeedLimit});
        else if (y <= 0.0f && v.y < -pierceSpeedLimit) collision.rigidbody->SetVelocity({v.x, -pierceSpeedLimit});
    }
}

void MGReflectShield::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    _bullet = other->gameObject()->GetComponent<engine::bullets::Bullet>();
    if (_bullet) Reflect(_bullet.get());
}

void MGReflectShield::Reflect(engine::bullets::Bullet* bullet) {
    if (!bullet || !reflectShot) return;
    // Aims at the emitter the bullet came from, or at the bullet itself when it has no parent
    // shot.
    engine::Transform* target = bullet->parentShot() ? bullet->parentShot()->transform() : bullet->transform();
    // The game plays in the x-y plane: measured in x-z the shot would only ever go sideways.
    const float angle = engine::bullets::AngleFromTo(transform()->position(), target->position(),
                                                     engine::bullets::Axis::XY);
    const float spread = engine::Random::Range(-reflectOffset, reflectOffset);
    reflectShot->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle + spread));
    reflectShot->Shot();
}
