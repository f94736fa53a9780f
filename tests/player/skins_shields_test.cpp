// The ship's skins in a real round (top-skin effect, frozen animators, a ship switched in during
// play, death pieces), the ice shield's slow-down of every enemy, the EMP, ship 7's skin colours
// on its blast, and the pooled laser-burst effect that sends itself back to its pool.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "framework/utils/PoolUtils.h"
#include "player/MGBull7Sub.h"
#include "player/MGEMP.h"
#include "player/MGElementalShield.h"
#include "player/MGEvolveBull7Explosion.h"
#include "player/MGShipSkin.h"
#include "player/Ship10Controller.h"
#include "profile/ItemManager.h"
#include "enemies/MoveWave.h"
#include "round/GameManager.h"
#include "ShipRound.h"

namespace shiptest {
namespace {

class SkinsAndShields : public ShipRound {
protected:
    // The index counts from 0, one below the ship number: Skins(2) would be ship 3. It reads the
    // round's live player, so it can be called only after StartRound.
    MGShipSkinController* Skins(int type) const {
        return player->playerType[static_cast<size_t>(type)]->GetComponent<MGShipSkinController>();
    }
};

TEST_F(SkinsAndShields, TopSkinEffectShowsOnlyForTheLastOfFourOrMoreSkins) {
    StartRound();
    MGShipSkinController* four = Skins(0);   // ship 1 has four skins
    MGShipSkinController* three = Skins(4);  // ship 5 has three
    // These two sizes carry the whole test: index 3 is the last skin of four, while index 2 is the
    // last of three. If a ship gains or loses a skin, the indices passed to ChangeSkin below have
    // to move with it.
    ASSERT_EQ(four->skins.size(), 4u);
    ASSERT_EQ(three->skins.size(), 3u);
    four->ChangeSkin(3);
    EXPECT_TRUE(player->skinEffect->activeSelf());
    EXPECT_TRUE(four->skins[3]->gameObject()->activeSelf());
    EXPECT_FALSE(four->skins[0]->gameObject()->activeSelf());
    EXPECT_EQ(pc->currentMGShipSkin.get(), four->skins[3].get());
    // The effect is still lit from ship 1's skin 3, so this call has to switch it off, not merely
    // leave it off. Run before the first ChangeSkin, the check would prove much less.
    three->ChangeSkin(2);
    EXPECT_FALSE(player->skinEffect->activeSelf()) << "the last of three skins is below index 3";
    four->ChangeSkin(1);
    EXPECT_FALSE(player->skinEffect->activeSelf());
}

TEST_F(SkinsAndShields, FrozenShipStopsEveryAnimatorOfItsSkin) {
    StartRound();
    MGShipSkin* skin = pc->currentMGShipSkin.get();
    ASSERT_NE(skin, nullptr);
    // An empty list would let the loop over the animators pass without checking one.
    ASSERT_FALSE(skin->anims.empty());
    player->SetTemperature(Player::TEMPERATURE_MIN);
    // The freeze reaches the state and the animators through the frame updates, so both are read
    // after two frames. The state is asserted first, which tells a wrong temperature rule from an
    // animator that kept running.
    StepFrames(2);
    ASSERT_EQ(player->tempState, TemperatureState::frozen);
    for (auto& a : skin->anims) EXPECT_FLOAT_EQ(a->speed(), 0.0f);
    // The skin's own `anim` is a separate field from the `anims` list, so it gets its own check.
    EXPECT_FLOAT_EQ(skin->anim->speed(), 0.0f);
}

TEST_F(SkinsAndShields, ShipSwitchedInDuringPlayLightsUpAtOnceAndItsDeathPiecesShrinkAway) {
    StartRound();
    pc->shootBanned = false;  // guns free, as in play: a held gun puts the lasers out
    player->ChangePlayer(2);  // ship 3, picked up in flight
    StepFrames(1);
    MGShipSkin* skin = pc->currentMGShipSkin.get();
    ASSERT_NE(skin, nullptr);
    // ChangePlayer takes the same zero-based index as playerType: 2 is ship 3, and the current
    // skin now hangs under that ship's object.
    EXPECT_EQ(skin->gameObject()->transform()->parent()->gameObject(), player->playerType[2].get());
    EXPECT_TRUE(skin->isLasersActivated) << "no intro delay after the fly-in";
    for (auto& g : skin->laserContainers) EXPECT_TRUE(g->activeSelf());
    // Counted before Explode, because the round may already hold bodies of its own. The explosion
    // must add exactly one body for each entry of deadExpPieces.
    const size_t before = engine::FindObjectsOfType<engine::Rigidbody2D>().size();
    skin->Explode();
    const auto bodies = engine::FindObjectsOfType<engine::Rigidbody2D>();
    ASSERT_EQ(bodies.size(), before + skin->deadExpPieces.size());
    // Taking the last body as a death piece relies on new bodies standing at the end of the list.
    engine::Rigidbody2D* piece = bodies.back();
    StepFrames(3);
    EXPECT_GT(piece->velocity().magnitude(), 0.5f) << "thrown with its impulse";
    StepSeconds(0.75f);
    EXPECT_LT(piece->transform()->localScale().x, 0.9f) << "shrinking";
    // A Ref turns false once its object is destroyed, so it can be tested afterwards; the raw
    // `piece` pointer must not be used past the next step. The times add up to 0.75 + 0.8 = 1.55 s
    // plus three frames, just past the 1.5 s life.
    engine::Ref<engine::GameObject> ref(piece->gameObject());
    StepSeconds(0.8f);
    EXPECT_FALSE(ref) << "gone after 1.5 s";
}

TEST_F(SkinsAndShields, IceShieldSlowsEveryFlyingEnemyForTenSecondsFromItsLastActivation) {
    GameManager::levelScene = 1;  // real waves of path-flying enemies
    StartRound();
    pc->shootBanned = true;
    ItemManager::isInvi = true;
    ASSERT_TRUE(StepUntil(
        [] {
            int flying = 0;
            for (const auto& e : GameManager::aliveEnemies) flying += e && e->eFly ? 1 : 0;
            return flying >= 3;
        },
        60 * 20));
    // A formation mover of the round (level 1 has none of its own).
    auto* formation = engine::GameObject::Create("Formation")->AddComponent<MoveWave>();
    // Enemies can die and be destroyed during the 15 seconds that follow. Refs let the later loops
    // skip those that are gone, where raw pointers would dangle.
    std::vector<engine::Ref<Enemy>> slowed;
    MGElementalShield* shield = MGElementalShield::instance.get();
    ASSERT_NE(shield, nullptr);
    pc->shieldType = ShieldType::Ice;
    // The shield type is set before this call, and the speeds are read with no frame stepped in
    // between, so the slow-down must be applied inside Activate itself.
    shield->Activate(true);
    for (const auto& e : GameManager::aliveEnemies) {
        if (!e || !e->eFly) continue;
        EXPECT_FLOAT_EQ(e->currentSpeedMult, 0.05f);
        slowed.push_back(e);
    }
    ASSERT_FALSE(slowed.empty());
    EXPECT_EQ(player->tempState, TemperatureState::chilled);
    // Timeline from the first call: the second call comes at 5 s and the first check at 11 s, when
    // the first ten seconds are over but the second still run until 15 s. The last check is at 5 +
    // 6 + 4.2 = 15.2 s.
    StepSeconds(5.0f);
    shield->Activate(true);  // again: ten more seconds from now
    StepSeconds(6.0f);
    for (const auto& e : slowed) {
        if (e && e->hp > 0.0f) { EXPECT_FLOAT_EQ(e->currentSpeedMult, 0.05f) << "still slowed 11 s after the first call"; }
    }
    EXPECT_FLOAT_EQ(formation->moveSpeedMult(), 0.01f) << "formations too, restored 10 s after the last call";
    StepSeconds(4.2f);
    // Dead enemies are skipped, so the count makes sure that at least one survivor was really seen
    // back at full speed.
    int restored = 0;
    for (const auto& e : slowed) {
        if (!e || e->hp <= 0.0f) continue;
        EXPECT_FLOAT_EQ(e->currentSpeedMult, 1.0f);
        ++restored;
    }
    EXPECT_FLOAT_EQ(formation->moveSpeedMult(), 1.0f);
    EXPECT_GT(restored, 0);
    shield->Activate(false);
}

TEST_F(SkinsAndShields, EmpSilencesEveryEnemyButTheBossForTheEvolveTime) {
    StartRound();
    Enemy* gunner = Target(-1.0f, 3.0f);
    Enemy* boss = Target(1.0f, 3.0f);
    boss->boss = true;
    StepFrames(1);
    // The EMP takes its length from this field when it goes off, so the value has to be in place
    // before the effect is shown.
    player->evolve_totalActiveTime = 4.0f;
    auto* fx = engine::GameObject::Create("EmpEffect");
    // The object is switched off before the component is added, so the EMP does not go off during
    // AddComponent but at SetActive(true), as with an effect prepared in advance.
    fx->SetActive(false);
    fx->AddComponent<MGEMP>();
    fx->SetActive(true);  // shown: the EMP goes off
    EXPECT_FLOAT_EQ(gunner->curEmpDur, 4.0f);
    EXPECT_FALSE(gunner->shootingAllowed());
    EXPECT_LE(boss->curEmpDur, 0.0f) << "a boss keeps firing";
    StepSeconds(4.2f);
    EXPECT_LE(gunner->curEmpDur, 0.0f) << "and the others fire again once it wears off";
}

TEST_F(SkinsAndShields, ShipSevenBlastTakesTheColoursOfTheShipsSkin) {
    // Chosen before the round starts, since the trail colours are checked below without any
    // refresh call.
    ItemManager::indexSkinSpaceship7 = 2;
    StartRound();
    auto* blast = PoolUtils::Spawn<MGEvolveBull7Explosion>("BullPlayer_7Evolve", {}, engine::Quaternion::identity());
    ASSERT_NE(blast, nullptr);
    MGBull7Sub* look = blast->GetComponent<MGBull7Sub>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->skinIndex, 2);
    // Guards the reads at index 2 below; with fewer colours the test stops here instead of reading
    // past the end.
    ASSERT_GT(look->mainColors.size(), 2u);
    const engine::Color c = blast->psExplosion->main.startColor;
    EXPECT_FLOAT_EQ(c.r, look->mainColors[2].r);
    EXPECT_FLOAT_EQ(c.b, look->mainColors[2].b);
    // The trail material is read through the shared instance, not through the component on the
    // blast just spawned.
    MGBull7Sub* first = MGBull7Sub::instance.get();
    ASSERT_NE(first, nullptr);
    const engine::Color t = first->trailMat->GetColor("_TintColor");
    EXPECT_FLOAT_EQ(t.g, first->trailColors[2].g);
    // A skin change through the developer panel recolours the effects.
    ItemManager::indexSkinSpaceship7 = 1;
    MGBull7Sub::RefreshAll();
    EXPECT_FLOAT_EQ(first->trailMat->GetColor("_TintColor").r, first->trailColors[1].r);
}

TEST_F(SkinsAndShields, LaserBurstEffectReturnsToItsPoolAtTheEndOfItsAnimation) {
    StartRound();
    // A pooled burst whose one-shot clip ends with the call back to the pool.
    engine::Resources::RegisterTemplate("TestLaserBurst", [](engine::GameObject& root) {
        auto controller = std::make_shared<engine::AnimatorController>("Burst");
        engine::AnimationClip clip{"Burst", 0.5f, false, {}};
        // The event sits at 0.5 s, the very end of the clip, and names its handler by string.
        // Renaming the handler without this text would leave the burst active.
        clip.events.push_back({0.5f, "DisableOj", {}});
        controller->AddClip(clip);
        controller->AddState("Burst");
        controller->SetDefaultState(0, "Burst");
        root.AddComponent<engine::Animator>()->SetController(controller);
        root.AddComponent<BombLaser>();
    });
    engine::Transform* burst = PoolUtils::Spawn("TestLaserBurst", {0.0f, 1.0f, 0.0f}, engine::Quaternion::identity());
    ASSERT_NE(burst, nullptr);
    // The two steps look at 0.3 s and 0.6 s, one on each side of the event at 0.5 s.
    StepSeconds(0.3f);
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    StepSeconds(0.3f);
    EXPECT_FALSE(burst->gameObject()->activeSelf()) << "back in the pool";
    // Getting the same pointer back shows that the burst was returned to the pool and not just
    // hidden, which the activeSelf check alone could not tell.
    engine::Transform* again = PoolUtils::Spawn("TestLaserBurst", {}, engine::Quaternion::identity());
    EXPECT_EQ(again, burst) << "and reused from it";
}

}  // namespace
}  // namespace shiptest
