// Ship 1's fans and its per-bullet damage.
#include <string>

#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/Ship1Pattern.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"

namespace {

// Fires one bullet per entry of the fan through the per-bullet FireRed, with the same damage and
// speed for all of them.
void FireFan(PlayerController& pc, std::span<const Ship1Pattern::Shot> fan, float dmg, float speed) {
    const engine::Vector3 p = pc.transform()->position();
    // Shots start one unit above the ship's position, and each entry's own offset is added to
    // that.
    const engine::Vector3 o{p.x, p.y + 1.0f, p.z};
    for (const auto& s : fan) pc.FireRed({o.x + s.dx, o.y + s.dy, o.z}, s.angle, dmg, speed, false);
}

}  // namespace

// Below level 14 the damage per bullet is constant, so a higher level gains only through its fan.
// A level outside 0..14 yields an empty fan and fires nothing.
void PlayerController::FireRed(int level) {
    const auto fan = Ship1Pattern::Fan(level);
    if (level == 14) FireFan(*this, fan, Ship1Pattern::kSuperDamage * dmgSuperWing, Ship1Pattern::kSuperSpeed);
    else FireFan(*this, fan, Ship1Pattern::kBaseDamage, Ship1Pattern::kBaseSpeed);
}

// Differs from FireRed(int) only in the fan; the evolve damage and speed are applied per bullet.
void PlayerController::FireRedEvolve(int level) {
    const auto fan = Ship1Pattern::EvolveFan(level);
    if (level == 14) FireFan(*this, fan, Ship1Pattern::kSuperDamage * dmgSuperWing, Ship1Pattern::kSuperSpeed);
    else FireFan(*this, fan, Ship1Pattern::kBaseDamage, Ship1Pattern::kBaseSpeed);
}

void PlayerController::FireRed(engine::Vector3 posFire, float rot, float dmg, float speed, bool /*isEvolve*/) {
    const int u = DecodeData::Get(GAMESTATE::POWER_UP_SHIP + "1", 0);
    auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", posFire, engine::Quaternion::Euler(0.0f, 0.0f, rot));
    if (!b) return;
    // The evolve speed replaces the speed passed in, even the super one, while the damage is
    // multiplied and so keeps the super factor.
    if (player && player->evolve_currentActiveTime > 0.0f) {
        b->AttachEvolveBullet1();
        dmg *= Ship1Pattern::kEvolveDamageMult;
        speed = Ship1Pattern::kEvolveSpeed;
    }
    const int skin = ItemManager::indexSkinSpaceship1;
    // Both bonuses are taken from the damage after the evolve factor and are added, not
    // compounded: with dmg 100, u 5, a percentage of 9 and skin 2 the result is 100 + 45 + 50 =
    // 195.
    const float d = dmg + static_cast<float>(u) * (dmg * UPGRADE_DAMAGE_PERCENTAGE) / 100.0f +
                    Ship1Pattern::SkinBonus(skin) * dmg;
    b->setBull(Ship1Pattern::SkinImage(skin), 8, d, speed, nullptr, 0, 0, 0.0f, 0.0f, 0.0f,
               BulletController::DEFAULT_SORTORDER);
}
