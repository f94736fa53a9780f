// The colliders the ship carries (drone wings and beams, ship 10's balls, the fire shield and
// whatever else its templates hang under it) ride on the ship's body, so their contacts reach
// the ship's handlers too. An enemy bullet that touches one of them is never the ship being hit;
// only the ship's own hit area is.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "framework/utils/PoolUtils.h"
#include "player/Ship10Controller.h"
#include "ShipRound.h"

namespace shiptest {
namespace {

class CarriedColliders : public ShipRound {
protected:
    // Ship 10 flies: its balls are under its model, and its second life shows a hit that the
    // ship survives.
    void SetUp() override {
        ShipRound::SetUp();
        StartRound();
        Fly(9, 5);
        ItemManager::isInvi = false;
        ItemManager::life = false;
        player->safeLife = false;
        player->safeLifeShieldBomb = false;
    }

    bool Hit() const {
        const Ship10Controller* s = player->ship10Controller.get();
        return player->isDie || (s && s->isRelife);
    }

    // The path from the ship down to `c`, every object on it shown and `c` switched on.
    static void Expose(engine::Collider2D* c, engine::Transform* root) {
        for (engine::Transform* t = c->transform(); t && t != root; t = t->parent()) t->gameObject()->SetActive(true);
        c->SetEnabled(true);
    }

    // A point inside `c` that is clear of the ship's own hit area by more than a bullet's width.
    std::optional<engine::Vector2> ClearPointIn(const engine::Collider2D* c) const {
        const engine::Vector3 s = pc->transform()->position();
        const engine::Bounds b = c->bounds();
        for (int i = 0; i <= 8; ++i) {
            for (int j = 0; j <= 8; ++j) {
                const engine::Vector2 p{b.min().x + (b.max().x - b.min().x) * static_cast<float>(i) / 8.0f,
                                        b.min().y + (b.max().y - b.min().y) * static_cast<float>(j) / 8.0f};
                const float dx = p.x - s.x, dy = p.y - s.y;
                if (dx * dx + dy * dy > 0.55f * 0.55f && c->OverlapPoint(p)) return p;
            }
        }
        return std::nullopt;
    }

    engine::GameObject* EnemyBulletAt(engine::Vector2 p) {
        engine::Transform* t = PoolUtils::Spawn("BullEnemy", {p.x, p.y, 0.0f}, engine::Quaternion::identity());
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(CarriedColliders, AnEnemyBulletOnAnythingTheShipCarriesLeavesTheShipWhole) {
    engine::Transform* root = pc->transform();
    std::vector<engine::Collider2D*> carried;
    for (engine::Collider2D* c : root->gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) {
        if (c->gameObject() != root->gameObject()) carried.push_back(c);
    }
    // The wings, drone 8's beam, ship 10's five balls and the fire shield at least.
    ASSERT_GE(carried.size(), 8u);
    int shields = 0;
    for (engine::Collider2D* c : carried) {
        const std::string name = c->gameObject()->name() + " (" + c->gameObject()->tag() + ")";
        SCOPED_TRACE(name);
        // Twice: a part's owner may hide it when it is first shown (a drone sets itself up).
        Expose(c, root);
        StepFrames(1);
        Expose(c, root);
        StepFrames(1);
        ASSERT_TRUE(c->enabled() && c->gameObject()->activeInHierarchy());
        const auto at = ClearPointIn(c);
        ASSERT_TRUE(at) << "a point of it clear of the ship";
        engine::GameObject* bullet = EnemyBulletAt(*at);
        ASSERT_NE(bullet, nullptr);
        StepFrames(3);
        EXPECT_FALSE(Hit()) << "the ship was hit through " << name;
        if (c->CompareTag("shield")) {
            ++shields;
            EXPECT_FALSE(bullet->activeSelf()) << "a shield stops the bullet";
        }
        if (bullet->activeSelf()) PoolUtils::Despawn(bullet->transform());
        if (Hit()) return;
    }
    EXPECT_GE(shields, 2) << "the wings and the fire shield";
    // The ship's own hit area is still the ship: the first hit spends ship 10's second life.
    engine::GameObject* onShip = EnemyBulletAt({root->position().x, root->position().y});
    ASSERT_NE(onShip, nullptr);
    StepFrames(3);
    EXPECT_TRUE(player->ship10Controller->isRelife);
}

}  // namespace
}  // namespace shiptest
