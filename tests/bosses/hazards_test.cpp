// The boss hazards in the real "Level" scene on a still level (one harmless enemy, so the round
// goes on): attracting mines chasing, tethering, merging and exploding; the electro matrix's
// chain lighting its boxes only while linked; the laser matrix's timing; the laser wheel and
// fading lasers; bouncing, bursting and growing bullets; webs, and mines thrown on free cells;
// cloaking, on the authored hazard boss in boss mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "enemies/effects/MGEffects.h"
#include "bosses/hazards/MGAttractMine.h"
#include "bosses/hazards/MGBossDisc.h"
#include "bosses/hazards/MGCloaking.h"
#include "bosses/hazards/MGElectroMatrix.h"
#include "bosses/hazards/MGLaserMatrix.h"
#include "bosses/hazards/MGRingBlow.h"
#include "bosses/hazards/BossBulletKinds.h"
#include "bosses/hazards/MGWebs.h"
#include "enemies/utility/MGMaterial.h"
#include "enemies/Enemy.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/CircleShot.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "scenes/BossHazardTemplates.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/Round.h"
#include "support/StillLevel.h"

namespace {

using engine::GameObject;
using engine::Vector3;
namespace bht = boss_hazard_templates;

// Not a multiple of four: those levels end on a boss.
constexpr int kLevel = 147;

class Hazards : public testsupport::StillRoundTest {
protected:
    void SetUp() override {
        StillRoundTest::SetUp();
        PlayStillRound(kLevel, 777);
    }
    static Vector3 ShipAt() { return Player::Instance->transform()->position(); }

    static MGAttractMine* SpawnMine(const Vector3& at) {
        return PoolUtils::Spawn<MGAttractMine>(bht::kAttractMine, at, engine::Quaternion::identity());
    }
    // Steps until the mine's intro has ended.
    void PastIntro(MGAttractMine* m) {
        ASSERT_TRUE(StepUntil([m] { return !m->isIntro; }, 120));
    }
};

// ---- attracting mines ----

TEST_F(Hazards, MineDriftsThenTethersThenExplodesOnItsTimer) {
    const Vector3 ship = ShipAt();
    MGAttractMine* m = SpawnMine(ship + Vector3{3.0f, 0.0f, 0.0f});
    ASSERT_NE(m, nullptr);
    EXPECT_GE(m->introLength, 0.5f);
    EXPECT_LE(m->introLength, 1.5f);
    // While the intro runs the mine keeps still.
    EXPECT_FLOAT_EQ(m->transform()->position().x, ship.x + 3.0f);
    PastIntro(m);
    StepFrames(2);
    // Three units off: a drift of one unit a second, in the follow colour, no tether.
    const float x0 = m->transform()->position().x;
    StepSeconds(0.5f);
    EXPECT_NEAR(x0 - m->transform()->position().x, 0.5f, 0.05f);
    EXPECT_EQ(m->psCore->main.startColor, m->cFollow);
    EXPECT_FALSE(m->tetherLine->enabled());
    // Inside two units: pulled at two units a second on the tether.
    ASSERT_TRUE(StepUntil([m] { return m->dist < 1.9f; }, 120));
    const float x1 = m->transform()->position().x;
    StepSeconds(0.25f);
    EXPECT_NEAR(x1 - m->transform()->position().x, 0.5f, 0.05f);
    EXPECT_EQ(m->psCore->main.startColor, m->cTether);
    EXPECT_TRUE(m->tetherLine->enabled());
    EXPECT_NEAR(m->tetherTexScale.x, m->dist / m->textureLengthScale, 0.05f);
    EXPECT_LT(m->tetherTexOffset.x, 0.0f);
    // Contact: armed, white, and the explosion a second later, live for a quarter second.
    ASSERT_TRUE(StepUntil([m] { return m->triggered; }, 120));
    EXPECT_EQ(m->psCore->main.startColor, m->cTriggered);
    StepSeconds(0.9f);
    EXPECT_FALSE(m->exploded);
    ASSERT_TRUE(StepUntil([m] { return m->exploded; }, 20));
    EXPECT_TRUE(m->colExplosion->activeSelf());
    EXPECT_FALSE(m->spriteContainer->gameObject()->activeSelf());
    StepFrames(3);
    EXPECT_TRUE(Player::Instance->IsDeath()) << "the blast reaches the ship it touched";
    StepSeconds(0.3f);
    EXPECT_FALSE(m->colExplosion->activeSelf());
    // Back to the pool after the disable delay.
    StepSeconds(2.0f);
    EXPECT_FALSE(m->gameObject()->activeSelf());
}

TEST_F(Hazards, TouchingMinesMergeIntoTheOlderOneAndGrowStronger) {
    ItemManager::isInvi = true;
    const Vector3 far = ShipAt() + Vector3{0.0f, 7.0f, 0.0f};
    MGAttractMine* older = SpawnMine(far);
    StepFrames(1);
    MGAttractMine* younger = SpawnMine(far + Vector3{0.5f, 0.0f, 0.0f});
    ASSERT_NE(older, younger);
    ASSERT_LT(older->born, younger->born);
    StepFrames(2);
    EXPECT_TRUE(younger->expired);
    EXPECT_EQ(older->level, 2);
    EXPECT_FLOAT_EQ(older->scaleContainer->localScale().x, 1.5f);
    StepSeconds(1.6f);
    EXPECT_NEAR(older->spriteContainer->localScale().x, 1.2f, 1e-3f);
    // The younger one shrank away and went back to the pool.
    StepSeconds(2.0f);
    EXPECT_FALSE(younger->gameObject()->activeSelf());
    // Re-spawned from the pool it starts again at level 1.
    MGAttractMine* again = SpawnMine(far + Vector3{-3.0f, 0.0f, 0.0f});
    EXPECT_EQ(again->level, 1);
    EXPECT_FALSE(again->expired);
}

TEST_F(Hazards, AHigherLevelMineListedFirstAbsorbsAnOlderOne) {
    ItemManager::isInvi = true;
    const Vector3 far = ShipAt() + Vector3{0.0f, 7.0f, 0.0f};
    // Listed first but created later: give it the higher level.
    MGAttractMine* first = SpawnMine(far + Vector3{-3.0f, 0.0f, 0.0f});
    MGAttractMine* second = SpawnMine(far + Vector3{3.0f, 0.0f, 0.0f});
    first->born = second->born + 1.0f;
    first->level = 3;
    first->transform()->SetPosition(far);
    second->transform()->SetPosition(far + Vector3{0.3f, 0.0f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(first->level, 4);
    EXPECT_TRUE(second->expired);
}

TEST_F(Hazards, AMineWithoutATargetExpiresAfterItsLifetime) {
    MGAttractMine* m = SpawnMine(ShipAt() + Vector3{0.0f, 7.0f, 0.0f});
    m->target = nullptr;
    StepSeconds(9.8f);
    EXPECT_FALSE(m->expired);
    ASSERT_TRUE(StepUntil([m] { return m->expired; }, 30));
    StepSeconds(0.4f);
    EXPECT_FALSE(m->spriteContainer->gameObject()->activeSelf());
    StepSeconds(2.0f);
    EXPECT_FALSE(m->gameObject()->activeSelf());
}

// ---- electro matrix ----

struct Matrix {
    MGElectroMatrix* ctrl = nullptr;
    // One layout per row of points.
    Matrix(std::vector<std::vector<Vector3>> layouts, int loops) {
        GameObject* root = GameObject::Create("Electro");
        root->SetActive(false);
        ctrl = root->AddComponent<MGElectroMatrix>();
        ctrl->prefabNode = bht::kElectroNode;
        ctrl->loops = loops;
        ctrl->nodeContainer = root->transform();
        for (const auto& points : layouts) {
            MGWaypointList l;
            for (const Vector3& p : points) {
                GameObject* w = GameObject::Create("WP", root->transform());
                w->transform()->SetPosition(p);
                l.waypoints.emplace_back(w->transform());
            }
            ctrl->waypointLists.push_back(l);
        }
        root->SetActive(true);
    }
    int Lit() const {
        int n = 0;
        for (auto& node : ctrl->nodes) n += node->IsLinked() ? 1 : 0;
        return n;
    }
};

TEST_F(Hazards, ElectroChainLightsBeamByBeamAndSwitchesOffAfterItsLastCycle) {
    Matrix m({{{-2.0f, 2.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, {2.0f, 2.0f, 0.0f}}}, 0);
    ASSERT_EQ(m.ctrl->nodes.size(), 3u);
    EXPECT_EQ(m.Lit(), 0);
    // Nodes appear in 0.3 + 0.4 s, then one beam per second.
    StepSeconds(1.5f);
    EXPECT_EQ(m.Lit(), 0);
    StepSeconds(0.4f);
    EXPECT_EQ(m.Lit(), 1);
    StepSeconds(1.0f);
    EXPECT_EQ(m.Lit(), 2);
    // The box spans from its node to the next.
    const MGElectroMatrix_Node* n0 = m.ctrl->nodes[0].get();
    const float gap = Vector3::Distance(n0->transform()->position(), m.ctrl->nodes[1]->transform()->position());
    EXPECT_NEAR(n0->lineBox->box->size().x, gap, 1e-3f);
    EXPECT_EQ(n0->lbaLink->endObj.get(), m.ctrl->nodes[1]->lbaLink->transform());
    // loops 0: after the disable delay the nodes shrink away and the hazard switches off.
    StepSeconds(5.5f);
    EXPECT_TRUE(m.ctrl->gameObject()->activeSelf());
    StepSeconds(1.2f);
    EXPECT_FALSE(m.ctrl->gameObject()->activeSelf());
}

TEST_F(Hazards, ElectroBeamsGoDarkBetweenCyclesAndRebuildOnANewLayout) {
    Matrix m({{{-2.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}}, {{-1.0f, 4.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}}, 1);
    StepSeconds(2.0f);
    EXPECT_EQ(m.Lit(), 1);
    const MGWaypointList* first = m.ctrl->curList;
    // Lit for 4 s, dark for 3 s while the nodes glide, then 0.7 s and one link later it is lit again.
    StepSeconds(4.2f);
    EXPECT_EQ(m.Lit(), 0);
    StepSeconds(2.9f);
    EXPECT_NE(m.ctrl->curList, first) << "two layouts alternate within a pass";
    EXPECT_EQ(m.Lit(), 0);
    StepSeconds(2.0f);
    EXPECT_EQ(m.Lit(), 1);
    EXPECT_EQ(m.ctrl->curLoops, 0);
}

TEST_F(Hazards, ASingleNodeLayoutEndsItsChainAtOnce) {
    Matrix m({{{0.0f, 2.0f, 0.0f}}}, 0);
    ASSERT_EQ(m.ctrl->nodes.size(), 1u);
    StepSeconds(1.0f + 6.0f + 0.9f);
    EXPECT_FALSE(m.ctrl->gameObject()->activeSelf());
}

TEST_F(Hazards, ALitBeamKillsTheShipAndADarkOneDoesNot) {
    const Vector3 ship = ShipAt();
    Matrix m({{ship + Vector3{-2.0f, 0.0f, 0.0f}, ship + Vector3{2.0f, 0.0f, 0.0f}}}, 0);
    StepSeconds(1.5f);
    EXPECT_FALSE(Player::Instance->IsDeath()) << "the beam is not lit yet";
    StepSeconds(0.5f);
    EXPECT_TRUE(Player::Instance->IsDeath());
}

TEST_F(Hazards, ChainBeamOnAnArcUsesWholeDegreeSteps) {
    struct Case {
        int nodes;
        float lastDeg;
    };
    for (const Case c : {Case{4, 180.0f}, Case{8, 175.0f}}) {
        GameObject* g = GameObject::Create("Beam");
        g->AddComponent<engine::LineRenderer>();
        auto* lba = g->AddComponent<LineBeamAnimator>();
        lba->autoArc = true;
        for (int i = 0; i < c.nodes; ++i)
            lba->chainNodes.emplace_back(GameObject::Create("N", g->transform())->transform());
        lba->UpdateBeam();
        const Vector3 last = lba->chainNodes.back()->localPosition();
        const float rad = c.lastDeg * engine::Mathf::Deg2Rad;
        EXPECT_NEAR(last.x, 0.5f * 2.0f * std::sin(rad), 1e-4f) << c.nodes;
        EXPECT_NEAR(last.y, 2.0f * std::cos(rad), 1e-4f) << c.nodes;
        EXPECT_EQ(lba->line->positionCount(), c.nodes);
        // maxMult 1 or less keeps the least width.
        lba->maxMult = 1.0f;
        lba->widthMult = 2.0f;
        lba->UpdateBeam();
        EXPECT_FLOAT_EQ(lba->line->startWidth, lba->minWidth);
    }
}

// ---- lasers ----

struct LaserRig {
    MGLaserMatrix* matrix = nullptr;
    MGLaserMatrixBeam* beam = nullptr;
    explicit LaserRig(float timeMult) {
        GameObject* root = GameObject::Create("Lasers");
        root->SetActive(false);
        GameObject* b = GameObject::Create("Beam", root->transform());
        beam = b->AddComponent<MGLaserMatrixBeam>();
        for (auto* slot : {&beam->muzzle, &beam->ray, &beam->laser}) {
            GameObject* part = GameObject::Create("Part", b->transform());
            part->SetActive(false);
            *slot = part;
        }
        matrix = root->AddComponent<MGLaserMatrix>();
        matrix->timeMult = timeMult;
        matrix->sequences = {{{beam}, 0.5f}, {{}, 0.2f}, {{beam}, 0.0f}};
        root->SetActive(true);
    }
};

TEST_F(Hazards, LaserMatrixTimingFollowsItsTimeMultiplier) {
    LaserRig r(0.5f);
    EXPECT_EQ(r.beam->chargeTime, 0.5f);
    // Charging (aiming line) for 0.25 s, then firing for 0.5 s.
    StepSeconds(0.2f);
    EXPECT_TRUE(r.beam->laser->activeSelf());
    EXPECT_FALSE(r.beam->IsFiring());
    StepSeconds(0.1f);
    EXPECT_FALSE(r.beam->laser->activeSelf());
    EXPECT_TRUE(r.beam->IsFiring());
    EXPECT_TRUE(r.beam->muzzle->activeSelf());
    // The third group (after 0.25 + 0.1 s of group waits) restarts the beam from its charge.
    StepSeconds(0.1f);
    EXPECT_TRUE(r.beam->laser->activeSelf());
    EXPECT_FALSE(r.beam->IsFiring());
    StepSeconds(0.8f);
    EXPECT_FALSE(r.beam->IsFiring());
    EXPECT_FALSE(r.beam->laser->activeSelf());
}

TEST_F(Hazards, LaserWheelSwitchesItsGroupsAndFadedLasersStopHurting) {
    GameObject* root = GameObject::Create("Wheel");
    root->SetActive(false);
    GameObject* arm = GameObject::Create("Arm", root->transform());
    GameObject* laser = GameObject::Create("Laser", arm->transform());
    auto* box = laser->AddComponent<engine::BoxCollider2D>();
    GameObject* painter = GameObject::Create("LaserPainter", arm->transform());
    GameObject* charge = GameObject::Create("Charge", root->transform());
    auto* wheel = root->AddComponent<MGLaserWheel>();
    wheel->charge = charge;
    auto* line = laser->AddComponent<engine::LineRenderer>();
    auto* fade = root->AddComponent<MGFadeOutLaser>();
    fade->beams = {line};
    fade->muzzles = {painter->transform()};
    fade->cols = {box};
    root->SetActive(true);
    ASSERT_EQ(wheel->lasers.size(), 1u);
    EXPECT_FALSE(laser->activeSelf());
    EXPECT_FALSE(painter->activeSelf());
    EXPECT_FALSE(charge->activeSelf());
    wheel->ShowCharges();
    EXPECT_TRUE(charge->activeSelf());
    EXPECT_TRUE(painter->activeSelf());
    EXPECT_FALSE(laser->activeSelf());
    wheel->ShowLasers();
    EXPECT_TRUE(laser->activeSelf());
    EXPECT_FALSE(painter->activeSelf());
    EXPECT_FALSE(charge->activeSelf());
    // Fading: harmless at once, the width falls to nothing; a second fade starts from where it is.
    fade->FadeOut();
    EXPECT_FALSE(box->enabled());
    StepSeconds(0.1f);
    const float half = line->widthMultiplier;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    fade->FadeOut();
    StepFrames(1);
    EXPECT_LE(line->widthMultiplier, half);
    // Restore before the fade ends snaps back and hurts again.
    fade->Restore();
    EXPECT_FLOAT_EQ(line->widthMultiplier, 1.0f);
    EXPECT_EQ(painter->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(box->enabled());
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(line->widthMultiplier, 1.0f);
}

// ---- special bullets ----

// A wall named "BoxReflect" on the walls' layer standing at x, its right axis (its normal) facing `normalX`.
GameObject* Wall(float x, float normalX) {
    GameObject* w = GameObject::Create("BoxReflect");
    w->SetLayer(bht::kBounceWallLayer);
    w->transform()->SetPosition({x, 0.0f, 0.0f});
    w->transform()->SetEulerAngles({0.0f, 0.0f, normalX > 0.0f ? 0.0f : 180.0f});
    w->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    w->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 30.0f});
    return w;
}

struct Bouncer {
    engine::bullets::Bullet* bullet = nullptr;
    MGBouncingBullet* bounce = nullptr;
    Bouncer(Vector3 at, float angle, int maxBounces) {
        GameObject* g = GameObject::Create("Bouncer");
        g->transform()->SetPosition(at);
        bounce = g->AddComponent<MGBouncingBullet>();
        bounce->layer = 1 << bht::kBounceWallLayer;
        bounce->maxBounces = maxBounces;
        bullet = g->AddComponent<engine::bullets::Bullet>();
        bullet->Shot(nullptr, 6.0f, angle);
    }
    float x() const { return bullet->transform()->position().x; }
    float dirX() const { return bullet->transform()->up().x; }
};

TEST_F(Hazards, BouncingBulletReflectsOffTheEdgeWallsByItsProbe) {
    // The walls the hazard boss stands at the play area's sides.
    bht::AddBounceWalls(*GameObject::Create("Walls"), 3.6f);
    // Flying right (up axis along +x), then back left, then right again, within the walls.
    Bouncer b({0.0f, 5.0f, 0.0f}, -90.0f, 0);
    float maxX = 0.0f, minX = 0.0f;
    for (int i = 0; i < 60 * 4; ++i) {
        StepFrames(1);
        maxX = std::max(maxX, b.x());
        minX = std::min(minX, b.x());
    }
    EXPECT_LT(maxX, 3.6f);
    EXPECT_GT(minX, -3.6f);
    EXPECT_GT(maxX, 3.2f);
    EXPECT_LT(minX, -3.2f);
    EXPECT_GE(b.bounce->curBounces, 3);
}

TEST_F(Hazards, ABouncingBulletPassesTheWallAfterItsLastBounce) {
    Wall(3.6f, -1.0f);
    Wall(-3.6f, 1.0f);
    Bouncer b({0.0f, 5.0f, 0.0f}, -90.0f, 2);
    StepSeconds(4.0f);
    EXPECT_EQ(b.bounce->curBounces, 2);
    EXPECT_GT(b.x(), 3.6f) << "the third wall is passed";
}

TEST_F(Hazards, AWallOfAnotherNameIsNoWallUnlessTheFilterIsEmpty) {
    GameObject* w = Wall(2.0f, -1.0f);
    w->SetName("Other");
    Bouncer b({0.0f, 5.0f, 0.0f}, -90.0f, 0);
    StepSeconds(0.6f);
    EXPECT_GT(b.x(), 2.0f);
    Bouncer c({0.0f, 4.0f, 0.0f}, -90.0f, 0);
    c.bounce->nameFilter.clear();
    StepSeconds(0.6f);
    EXPECT_LT(c.x(), 2.0f);
    EXPECT_EQ(c.bounce->curBounces, 1);
}

TEST_F(Hazards, ExplosionsOfOneIdTurnByTheirStep) {
    MGEBullExplosion::currentRotation.clear();
    GameObject* g = GameObject::Create("Exp");
    auto* e = g->AddComponent<MGEBullExplosion>();
    e->explosionRotateStep = 30.0f;
    e->explosionId = "ring";
    float turns[3];
    for (float& t : turns) {
        g->SetActive(true);
        e->Explode();
        t = e->transform()->eulerAngles().z;
    }
    EXPECT_NEAR(turns[0], 0.0f, 1e-3f);
    EXPECT_NEAR(turns[1], 30.0f, 1e-3f);
    EXPECT_NEAR(turns[2], 60.0f, 1e-3f);
    EXPECT_FALSE(g->activeSelf()) << "without a disable delay it hides at once";
}

TEST_F(Hazards, ABulletBurstsOnItsDelayIntoASecondShotAtItsSpeed) {
    // The explosion template: a circle shot of the enemy bullet.
    engine::Resources::RegisterTemplate("Test/Burst", [](GameObject& root) {
        auto* e = root.AddComponent<MGEBullExplosion>();
        auto* shot = root.AddComponent<engine::bullets::CircleShot>();
        shot->bulletTemplate = "EnemyShotBullet";
        shot->bulletNum = 6;
        shot->bulletSpeed = 2.0f;
        e->shot = shot;
    });
    GameObject* g = GameObject::Create("Bull");
    g->SetActive(false);
    auto* b = g->AddComponent<MGEBull>();
    b->explodeDelayRange = {1.0f, 1.0f};
    b->prefabExplosion = "Test/Burst";
    b->speedMult = 2.0f;
    g->SetActive(true);
    StepSeconds(0.95f);
    EXPECT_TRUE(g->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(g->activeSelf());
    ASSERT_NE(b->explosion.get(), nullptr);
    EXPECT_FLOAT_EQ(b->explosion->shot->bulletSpeed, 4.0f);
    // Again: the first-seen speed is kept, so the factor does not compound.
    g->SetActive(true);
    b->reuseExp = true;
    b->Explode();
    EXPECT_FLOAT_EQ(b->explosion->shot->bulletSpeed, 4.0f);
    // A range of one value never bursts by itself.
    b->explodeDelayRange = {1.0f};
    g->SetActive(true);
    StepSeconds(1.5f);
    EXPECT_TRUE(g->activeSelf());
}

TEST_F(Hazards, AGrowingBulletGrowsSteadilyAndRestartsOnEachSpawn) {
    GameObject* g = GameObject::Create("Grow");
    g->SetActive(false);
    auto* grow = g->AddComponent<MGBulletGrow>();
    grow->target = g->transform();
    grow->growRate = 0.5f;
    g->SetActive(true);
    StepSeconds(2.0f);
    EXPECT_NEAR(g->transform()->localScale().x, 2.0f, 0.05f);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_FLOAT_EQ(g->transform()->localScale().x, 1.0f);
}

// ---- webs, debuffs and mine throwing ----

TEST_F(Hazards, AWebCatchesTheShipPullsItAndLetsGo) {
    const Vector3 ship = ShipAt();
    GameObject* w = GameObject::Create("Web");
    w->SetActive(false);
    w->transform()->SetPosition(ship + Vector3{0.0f, 0.5f, 0.0f});
    w->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* c = w->AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(0.8f);
    auto* web = w->AddComponent<MGSpiderWeb>();
    web->lifeTime = 30.0f;
    w->SetActive(true);
    ASSERT_TRUE(StepUntil([web] { return web->isPulling(); }, 30));
    EXPECT_EQ(MGSpiderWeb::pullingWeb.get(), web);
    // A second web the ship touches meanwhile does nothing.
    GameObject* w2 = GameObject::Create("Web2");
    w2->transform()->SetPosition(ShipAt());
    w2->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    w2->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    auto* web2 = w2->AddComponent<MGSpiderWeb>();
    // Move the web away: it drags the ship after it (clamped to 12 units a second).
    w->transform()->SetPosition(ShipAt() + Vector3{0.0f, 3.0f, 0.0f});
    const float y0 = ShipAt().y;
    StepSeconds(0.1f);
    EXPECT_GT(ShipAt().y, y0 + 0.8f);
    EXPECT_FALSE(web2->isPulling());
    // The pull ends after its stick duration.
    StepSeconds(3.0f);
    EXPECT_FALSE(web->isPulling());
    EXPECT_EQ(MGSpiderWeb::pullingWeb.get(), nullptr);
    const Vector3 freed = ShipAt();
    w->transform()->SetPosition(freed + Vector3{0.0f, 2.0f, 0.0f});
    StepSeconds(0.3f);
    EXPECT_NEAR(ShipAt().y, freed.y, 0.05f) << "a released ship is not pulled";
}

TEST_F(Hazards, AShipFarFromItsWebBreaksFree) {
    GameObject* w = GameObject::Create("Web");
    w->transform()->SetPosition(ShipAt());
    auto* web = w->AddComponent<MGSpiderWeb>();
    web->StartPulling();
    StepFrames(2);
    EXPECT_TRUE(web->isPulling());
    Player::Instance->transform()->SetPosition(w->transform()->position() + Vector3{0.0f, -4.5f, 0.0f});
    StepFrames(2);
    EXPECT_FALSE(web->isPulling());
}

TEST_F(Hazards, AWebDoesNotCatchOutsidePlay) {
    GameManager::state = GameManager::State::Pause;
    GameObject* w = GameObject::Create("Web");
    w->transform()->SetPosition(ShipAt());
    w->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    w->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    auto* web = w->AddComponent<MGSpiderWeb>();
    StepFrames(5);
    EXPECT_FALSE(web->isPulling());
}

TEST_F(Hazards, MinesAreThrownOnFreeCellsClearOfTheShip) {
    Player::Instance->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    GameObject* g = GameObject::Create("Thrower");
    auto* t = g->AddComponent<MGMineThrower>();
    t->prefabMine = bht::kAttractMine;
    t->ThrowMines();
    ASSERT_EQ(t->mines.size(), 4u);
    const MGRandomPlacer* p = t->placer();
    EXPECT_EQ(p->rows, 4);
    EXPECT_EQ(p->cols, 2);
    std::set<std::pair<float, float>> used;
    for (auto& m : t->mines) {
        const Vector3 at = m->transform()->position();
        EXPECT_FALSE(at.x == 0.0f && at.y == 0.0f) << "the ship's cell";
        EXPECT_TRUE(at.x == -3.0f || at.x == 0.0f) << at.x;
        EXPECT_TRUE(at.y == -6.0f || at.y == -3.0f || at.y == 0.0f || at.y == 3.0f) << at.y;
        used.insert({at.x, at.y});
    }
    EXPECT_EQ(used.size(), 4u);
}

// ---- cloaking ----

TEST_F(Hazards, ACloakedBossTakesNoHitsUntilItUncloaks) {
    // The authored hazard boss, fought in boss mode.
    GameManager::levelScene = 20;
    GameManager::difficultLevelBoss = 1;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    ASSERT_TRUE(StepUntil(
        [] {
            MGBossController* c = MGBossController::instance.get();
            return c && c->started() && GameManager::state == GameManager::State::Playing;
        },
        60 * 20));
    MGBossController* boss = MGBossController::instance.get();
    ASSERT_NE(boss->cloak.get(), nullptr);
    MGCloaking* cloak = boss->cloak.get();
    cloak->autoDisengage = 2.0f;
    MGBaseModule* wing = boss->childModules[0].get();
    const float hp0 = wing->hp;
    cloak->Engage();
    EXPECT_FALSE(wing->hitBox->enabled());
    testsupport::PlayerBullet(wing->transform()->position(), 5.0f);
    StepFrames(3);
    EXPECT_FLOAT_EQ(wing->hp, hp0);
    StepSeconds(0.6f);
    EXPECT_NEAR(cloak->alpha(), cloak->minAlpha, 1e-3f);
    // It uncloaks by itself, fades back, and takes hits again.
    StepSeconds(1.5f);
    EXPECT_FALSE(cloak->isCloaked);
    EXPECT_TRUE(wing->hitBox->enabled());
    testsupport::PlayerBullet(wing->transform()->position(), 5.0f);
    StepFrames(3);
    EXPECT_LT(wing->hp, hp0);
    StepSeconds(0.6f);
    EXPECT_NEAR(cloak->alpha(), 1.0f, 1e-3f);
}

TEST_F(Hazards, UncloakingHalfWayFadesBackFromWhereItWas) {
    GameObject* g = GameObject::Create("Cloaked");
    g->SetActive(false);
    auto* c = g->AddComponent<MGCloaking>();
    c->mat = std::make_shared<MGMaterial>();
    c->autoDisengage = 0.0f;
    g->SetActive(true);
    c->Engage();
    StepSeconds(0.5f);
    // Part way down (the default curve eases out).
    const float half = c->alpha();
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    c->Disengage();
    EXPECT_FLOAT_EQ(c->alpha(), half);
    StepSeconds(0.5f);
    EXPECT_LT(c->alpha(), 1.0f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(c->alpha(), 1.0f);
    // Two instances made from one material fade apart.
    auto shared = std::make_shared<MGMaterial>();
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    a->AddComponent<engine::SpriteRenderer>();
    auto* ca = a->AddComponent<MGCloakingInstance>();
    ca->mat = shared;
    GameObject* b = GameObject::Create("B");
    b->SetActive(false);
    b->AddComponent<engine::SpriteRenderer>();
    auto* cb = b->AddComponent<MGCloakingInstance>();
    cb->mat = shared;
    a->SetActive(true);
    b->SetActive(true);
    ca->Engage();
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(ca->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(cb->alpha(), 1.0f);
}

// ---- the disc boss ----

TEST_F(Hazards, TheDiscBossSpinsATurnAndAQuarterBetweenRounds) {
    GameManager::levelScene = 24;
    GameManager::difficultLevelBoss = 1;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    ASSERT_TRUE(StepUntil(
        [] {
            MGBossController* c = MGBossController::instance.get();
            return c && c->started() && GameManager::state == GameManager::State::Playing;
        },
        60 * 20));
    ItemManager::isInvi = true;
    testsupport::HoldFire();  // the disc lives through every round
    MGBoss_Disc* disc = MGBossController::instance->gameObject()->GetComponentInChildren<MGBoss_Disc>();
    ASSERT_NE(disc, nullptr);
    ASSERT_EQ(disc->mainShotSets.size(), 4u);
    engine::Transform* plate = disc->rotContainer.get();
    // Rounds go 0, 1, 2, 3, 0 (no backward spins at this difficulty), each spin 450 degrees on.
    std::vector<int> rounds{disc->curRound};
    std::vector<float> targets;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (disc->curRound != rounds.back()) {
                rounds.push_back(disc->curRound);
                targets.push_back(disc->curRotation);
            }
            return rounds.size() >= 5;
        },
        60 * 60));
    EXPECT_EQ(rounds, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_FLOAT_EQ(targets[0], -450.0f);
    // Each later spin starts from where the last one settled (-450 is 270 on the dial).
    EXPECT_NEAR(targets[1], 270.0f - 450.0f, 1e-2f);
    // Settled at the end of the spin: the dial reads the target modulo a turn.
    ASSERT_TRUE(StepUntil([&] { return !disc->twn.IsActive(); }, 60 * 5));
    float z = std::fmod(plate->localEulerAngles().z - disc->curRotation, 360.0f);
    if (z < 0.0f) z += 360.0f;
    EXPECT_TRUE(z < 0.1f || z > 359.9f) << z;
    // The boss dies in its disc: the disc settles at 0 and its script switches itself off.
    disc->Die();
    StepSeconds(0.6f);
    EXPECT_NEAR(std::fmod(plate->localEulerAngles().z + 360.0f, 360.0f), 0.0f, 0.1f);
    EXPECT_FALSE(disc->gameObject()->activeSelf());
}

TEST_F(Hazards, TheDiscSpinFollowsTheBossSpeedAndItsDeathReachesBeamsToTheShip) {
    GameManager::levelScene = 24;
    GameManager::difficultLevelBoss = 1;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    ASSERT_TRUE(StepUntil(
        [] {
            MGBossController* c = MGBossController::instance.get();
            return c && c->started() && GameManager::state == GameManager::State::Playing;
        },
        60 * 20));
    ItemManager::isInvi = true;
    MGBossController* c = MGBossController::instance.get();
    MGBoss_Disc* disc = c->bossDisc.get();
    ASSERT_NE(disc, nullptr);
    EXPECT_FLOAT_EQ(disc->rotDuration, 3.0f);
    // Twice as fast: half the spin time, from the first value each time.
    c->SetAnimSpeedMult(2.0f);
    EXPECT_FLOAT_EQ(disc->rotDuration, 1.5f);
    c->SetAnimSpeedMult(2.0f);
    EXPECT_FLOAT_EQ(disc->rotDuration, 1.5f);
    c->SetAnimSpeedMult(0.0f);  // the anger's tick keeps it
    EXPECT_FLOAT_EQ(disc->rotDuration, 1.5f);
    c->SetAnimSpeedMult(0.5f);
    EXPECT_FLOAT_EQ(disc->rotDuration, 6.0f);

    // Its death: the disc settles, beams reach from the wreck to the ship, the bomb turns electric.
    auto* flourish = c->transform()->Find("DieFlourish")->gameObject()->GetComponent<MGBoss_Disc_Die>();
    ASSERT_NE(flourish, nullptr);
    ASSERT_FALSE(flourish->lbas.empty());
    for (auto& l : flourish->lbas) EXPECT_FALSE(l->gameObject()->activeSelf());
    c->KillCurrentPhase(false);
    StepSeconds(0.5f);
    c->KillCurrentPhase(false);
    ASSERT_TRUE(StepUntil([&] { return flourish->lbas[0]->gameObject()->activeSelf(); }, 60));
    for (auto& l : flourish->lbas) EXPECT_EQ(l->endObj.get(), PlayerController::Instance->transform());
    EXPECT_EQ(PlayerController::Instance->bombType(), BombType::Electro);
    StepSeconds(0.6f);
    EXPECT_FALSE(disc->gameObject()->activeSelf());
}

// ---- attached effects and trails ----

TEST_F(Hazards, AnAttachedEffectFollowsItsTargetUntilTheTargetGoesOrItsTimeRunsOut) {
    struct Case {
        const char* name;
        bool withTarget;
        float delay;
        bool hideTarget;
        float stillOnAfter;  // seconds it is still out; negative: gone on the next frame
    };
    const Case cases[] = {
        {"timed", true, 0.5f, false, 0.45f},
        {"target hidden", true, -1.0f, true, -1.0f},
        {"no target, timed", false, 0.5f, false, -1.0f},
        {"untimed", true, -1.0f, false, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        auto* fx = PoolUtils::Spawn<MGEffectAttacher>("EnemyChilledEffect", {}, engine::Quaternion::identity());
        ASSERT_NE(fx, nullptr);
        if (c.withTarget) fx->target = target->transform();
        fx->detachDelay = c.delay;
        if (c.hideTarget) target->SetActive(false);
        StepFrames(1);
        if (c.stillOnAfter < 0.0f) {
            EXPECT_FALSE(fx->gameObject()->activeSelf());
            EXPECT_EQ(fx->detachDelay, -1.0f);
            continue;
        }
        target->transform()->SetPosition({-1.0f, 0.5f, 0.0f});
        StepSeconds(c.stillOnAfter);
        EXPECT_TRUE(fx->gameObject()->activeSelf());
        EXPECT_EQ(fx->transform()->position(), Vector3(-1.0f, 0.5f, 0.0f));
        if (c.delay > 0.0f) {
            StepSeconds(0.1f);
            EXPECT_FALSE(fx->gameObject()->activeSelf());
            EXPECT_EQ(fx->target.get(), nullptr);
        }
        fx->gameObject()->SetActive(false);
    }
}

TEST_F(Hazards, ATrailSweptAcrossTwoCollidersShowsAHitAtEachAndOneShowsNone) {
    // Two boxes on the wall layer in the path of a trail.
    for (float x : {-1.0f, 1.0f}) {
        GameObject* box = GameObject::Create("Box");
        box->SetLayer(bht::kBounceWallLayer);
        box->transform()->SetPosition({x, 0.0f, 0.0f});
        box->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    }
    GameObject* head = GameObject::Create("Head");
    head->transform()->SetPosition({-3.0f, 0.0f, 0.0f});
    auto* trail = head->AddComponent<engine::TrailRenderer>();
    trail->minVertexDistance = 0.05f;
    head->SetActive(false);
    auto* sweep = head->AddComponent<MGTrailCollider>();
    sweep->layer = 1 << bht::kBounceWallLayer;
    sweep->width = 0.2f;
    sweep->psHit = GameObject::Create("Spark")->AddComponent<engine::ParticleSystem>();
    sweep->psHit->Stop(true);
    const Vector3 sparkHome = sweep->psHit->transform()->position();
    std::vector<size_t> told;
    sweep->onCollide = [&](const std::vector<engine::RaycastHit2D>& hits) { told.push_back(hits.size()); };
    head->SetActive(true);
    // Across the first box only, then on across the second.
    for (int i = 0; i < 30; ++i) {
        head->transform()->Translate({0.1f, 0.0f, 0.0f});
        StepFrames(1);
    }
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), 1u);
    EXPECT_FALSE(sweep->psHit->isPlaying()) << "one collider shows no hit effect";
    EXPECT_EQ(sweep->psHit->transform()->position(), sparkHome);
    for (int i = 0; i < 25; ++i) {
        head->transform()->Translate({0.1f, 0.0f, 0.0f});
        StepFrames(1);
    }
    EXPECT_EQ(told.back(), 2u);
    EXPECT_TRUE(sweep->psHit->isPlaying());
    // Moved to each hit in turn: it ends at one of the two boxes.
    EXPECT_NEAR(std::fabs(sweep->psHit->transform()->position().x), 1.0f, 0.4f);
}

// ---- the wing boss's break-up ----

TEST_F(Hazards, TheWingBossLosesThreeWingsThenBlowsTheLastOff) {
    GameManager::levelScene = 28;
    GameManager::difficultLevelBoss = 1;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    ASSERT_TRUE(StepUntil(
        [] {
            MGBossController* c = MGBossController::instance.get();
            return c && c->started() && GameManager::state == GameManager::State::Playing;
        },
        60 * 20));
    ItemManager::isInvi = true;
    auto* script = MGBossController::instance->gameObject()->GetComponentInChildren<MGBossES2019_P0_P1>();
    ASSERT_NE(script, nullptr);
    // The animation may already have torn one off; start the count from a fresh script state.
    ASSERT_LE(script->index, 1);
    while (script->index < 3) script->Next();
    ASSERT_EQ(script->wings.size(), 1u);
    engine::Ref<engine::Transform> last = script->wings[0];
    script->Next();  // charge
    EXPECT_TRUE(script->psCharge->isPlaying());
    EXPECT_TRUE(last->gameObject()->activeSelf());
    script->Next();  // the final explosion throws the last wing
    EXPECT_EQ(script->index, 5);
    EXPECT_EQ(last->parent(), script->pieceContainer.get()) << "thrown pieces leave the boss";
    script->Next();  // nothing more
    EXPECT_EQ(script->index, 6);
    StepSeconds(1.6f);
    EXPECT_FALSE(last->gameObject()->activeSelf()) << "shrunk away and hidden";
}

TEST_F(Hazards, ARingBlowStunsItsBossAndFlingsItsPiecesAway) {
    GameManager::levelScene = 28;
    GameManager::difficultLevelBoss = 1;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    ASSERT_TRUE(StepUntil([] { return MGBossController::instance && MGBossController::instance->started(); }, 60 * 20));
    auto* ring = MGBossController::instance->gameObject()->GetComponentInChildren<MGRingBlowPhysic>();
    ASSERT_NE(ring, nullptr);
    ring->blowDelay = 0.0f;
    ring->stunDuration = 2.0f;
    engine::Ref<engine::GameObject> plate = ring->pieces[0];
    const Vector3 at = plate->transform()->position();
    ring->Blow();
    EXPECT_TRUE(MGBossController::instance->isStunned());
    EXPECT_EQ(plate->transform()->parent(), nullptr) << "blown in the same frame";
    StepSeconds(1.0f);
    EXPECT_GT(Vector3::Distance(plate->transform()->position(), at), 0.5f);
    StepSeconds(3.2f);
    EXPECT_FALSE(plate) << "destroyed when shrunk";
}

}  // namespace

namespace {

// A flame thrower's particle system standing on the ship, emitting only when told.
MGFlameParticle* FlameOnTheShip(float tempPerHit) {
    GameObject* g = GameObject::Create("Flame");
    g->transform()->SetPosition(Player::Instance->transform()->position());
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    ps->emission.enabled = false;
    ps->main.startSpeed = 0.0f;
    ps->main.startLifetime = 3.0f;
    auto* flame = g->AddComponent<MGFlameParticle>();
    flame->tempPerHit = tempPerHit;
    return flame;
}

}  // namespace

TEST_F(Hazards, FlameParticlesChangeTheShipsTemperatureOncePerParticleUpToTheFrameCap) {
    struct Case {
        const char* name;
        float tempPerHit;
        ShieldType shield;
        int particles;
        float change;
    };
    const Case cases[] = {
        {"one hot particle", 3.0f, ShieldType::Basic, 1, 3.0f},
        {"fire shield halves heat", 3.0f, ShieldType::Fire, 1, 1.5f},
        {"ice shield leaves heat", 3.0f, ShieldType::Ice, 1, 3.0f},
        {"ice shield halves cold", -3.0f, ShieldType::Ice, 1, -1.5f},
        {"fire shield leaves cold", -3.0f, ShieldType::Fire, 1, -3.0f},
        {"a burst is capped per frame", 3.0f, ShieldType::Basic, 4, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player* ship = Player::Instance.get();
        ship->SetTemperature(Player::TEMPERATURE_DEFAULT);
        PlayerController::Instance->shieldType = c.shield;
        MGFlameParticle* flame = FlameOnTheShip(c.tempPerHit);
        StepFrames(1);  // the flame takes the ship's collider as its trigger
        auto* ps = flame->GetComponent<engine::ParticleSystem>();
        ps->Emit(c.particles);
        StepFrames(1);
        EXPECT_FLOAT_EQ(ship->temperature(), Player::TEMPERATURE_DEFAULT + c.change);
        // Particles still on the ship entered once: from here the temperature only drifts back.
        const float after = ship->temperature();
        StepFrames(3);
        EXPECT_LE(std::fabs(ship->temperature() - Player::TEMPERATURE_DEFAULT),
                  std::fabs(after - Player::TEMPERATURE_DEFAULT));
        engine::Destroy(flame->gameObject());
        StepFrames(1);
    }
    PlayerController::Instance->shieldType = ShieldType::Basic;
}

TEST_F(Hazards, FlameParticlesAwayFromTheShipOrFromAFriendlyFlameChangeNothing) {
    Player* ship = Player::Instance.get();
    ship->SetTemperature(Player::TEMPERATURE_DEFAULT);
    MGFlameParticle* far = FlameOnTheShip(3.0f);
    far->transform()->SetPosition(ShipAt() + Vector3(3.0f, 3.0f, 0.0f));
    MGFlameParticle* friendly = FlameOnTheShip(3.0f);
    friendly->isEnemy = false;
    StepFrames(1);
    far->GetComponent<engine::ParticleSystem>()->Emit(5);
    friendly->GetComponent<engine::ParticleSystem>()->Emit(5);
    StepFrames(2);
    EXPECT_FLOAT_EQ(ship->temperature(), Player::TEMPERATURE_DEFAULT);

    // A particle flying from afar into the ship enters when it reaches it (a new system's first
    // particle flies along +x).
    MGFlameParticle* jet = FlameOnTheShip(3.0f);
    jet->transform()->SetPosition(ShipAt() + Vector3(-1.5f, 0.0f, 0.0f));
    auto* ps = jet->GetComponent<engine::ParticleSystem>();
    ps->main.startSpeed = 3.0f;
    StepFrames(1);
    ps->Emit(1);
    StepFrames(1);
    EXPECT_FLOAT_EQ(ship->temperature(), Player::TEMPERATURE_DEFAULT);
    ASSERT_TRUE(StepUntil([&] { return ship->temperature() != Player::TEMPERATURE_DEFAULT; }, 60));
    EXPECT_FLOAT_EQ(ship->temperature(), Player::TEMPERATURE_DEFAULT + 3.0f);
}

TEST_F(Hazards, AnElementalEnemyDiesWithItsOneShotBombThatGoesBackToItsPool) {
    auto* e = PoolUtils::Spawn<Enemy>("EnemyNew", ShipAt() + Vector3(0.0f, 4.0f, 0.0f), engine::Quaternion::identity());
    ASSERT_NE(e, nullptr);
    e->elemDBombType = ElementType::Fire;
    StepFrames(1);
    e->Des();
    MGEffectOneShot* bomb = nullptr;
    for (MGEffectOneShot* s : engine::FindObjectsOfType<MGEffectOneShot>()) {
        if (s->gameObject()->name().rfind("ElemDBomb_Fire", 0) == 0) bomb = s;
    }
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(bomb->ps.get(), nullptr);
    EXPECT_TRUE(bomb->ps->isPlaying());
    EXPECT_TRUE(bomb->gameObject()->activeSelf());
    StepSeconds(0.9f);
    EXPECT_TRUE(bomb->gameObject()->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
}
