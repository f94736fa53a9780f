// The ship's own effect parts in a real campaign round: the temperature display the round builds,
// ship 1's evolve pulse, ship 9's fire ball and ship 10's burst.
#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "enemies/hazards/HazardRound.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/BulletController.h"
#include "player/FireBallParticle.h"
#include "player/ImpactType.h"
#include "player/MGCanvasHUD.h"
#include "player/MGEMP.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/Ship10Controller.h"
#include "round/GameManager.h"
#include "framework/utils/PoolUtils.h"

namespace {

// Each test loads level 5, then sets the ship's state by hand and calls the effect's entry point
// directly instead of waiting for play to reach it. The fixture adds nothing to HazardRound and
// only gives the tests their own suite name. Where a test picks a ship, it writes the zero-based
// typeBull, so 0 is ship 1 and 8 is ship 9. Checks made before any stepping demand an immediate
// effect, while those after it allow for fades, clips and pool release.
class ShipParts : public hazards::HazardRound {};

TEST_F(ShipParts, TheRoundShowsTheShipsTemperatureAndTintsTheScreen) {
    LoadLevel(5);
    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    MGCanvasHUD* hud = gm->hud.get();
    ASSERT_NE(hud, nullptr) << "the round builds its temperature display";
    Player* ship = Player::Instance.get();
    ASSERT_NE(ship, nullptr);
    EXPECT_FLOAT_EQ(hud->cgTemperature->alpha(), 0.0f) << "hidden at rest";
    ship->SetTemperature(80.0f);
    // The literal is split because a hex escape takes every hex digit after it: joined up, the C
    // would be read as part of \xBA.
    EXPECT_EQ(hud->txtTemperature->text(), "80\xC2\xBA" "C");
    EXPECT_FLOAT_EQ(hud->cgTemperature->alpha(), 0.9f);
    // The fill is the temperature over 100, so 80 gives 0.8. No frame has run since
    // SetTemperature, so the call itself must refresh the gauge.
    EXPECT_FLOAT_EQ(hud->imgTemperatureFill->fillAmount(), 0.8f);
    StepSeconds(0.5f);
    EXPECT_EQ(hud->imgScreenColor->color(), hud->screenColorBurned) << "a burned ship tints the screen";
    EXPECT_FALSE(hud->imgScreenColor->raycastTarget()) << "the tint takes no touches";
    ship->SetTemperature(50.0f);
    StepSeconds(4.0f);
    EXPECT_FLOAT_EQ(hud->cgTemperature->alpha(), 0.0f) << "settled at 50, the gauge fades out";
    EXPECT_EQ(hud->imgScreenColor->color(), hud->screenColorNormal);
}

TEST_F(ShipParts, ShipOnesEvolvePulseKnocksOutTheEnemiesGuns) {
    LoadLevel(5);
    // Waits up to 900 frames, 15 seconds at 60 a second. With no enemy alive the loop below would
    // check nothing and still pass.
    ASSERT_TRUE(StepUntil([] { return !GameManager::aliveEnemies.empty(); }, 60 * 15));
    Player* ship = Player::Instance.get();
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(ship->empWave);
    ASSERT_NE(ship->empWave->GetComponent<MGEMP>(), nullptr);
    ship->playerCtrl->typeBull = 0;
    ship->evolve_totalActiveTime = 6.0f;
    ship->Evolve_OnFinishAnim_Intro();
    EXPECT_TRUE(ship->empWave->activeSelf());
    for (const auto& e : GameManager::aliveEnemies) {
        if (e && !e->boss) EXPECT_NEAR(e->curEmpDur, 6.0f, 0.05f);
    }
    // Another ship's evolve sends no pulse.
    StepSeconds(7.0f);
    // The first pulse may have left the object active, so it is switched off by hand; otherwise
    // the last check could not tell an old pulse from a new one.
    ship->empWave->SetActive(false);
    ship->playerCtrl->typeBull = 3;
    ship->Evolve_OnFinishAnim_Intro();
    EXPECT_FALSE(ship->empWave->activeSelf());
}

TEST_F(ShipParts, ShipNinesFireBallGoesBackToThePoolWithItsBullet) {
    LoadLevel(5);
    PlayerController* pc = PlayerController::Instance.get();
    ASSERT_NE(pc, nullptr);
    pc->SetEnabled(true);  // the ship's own routine throws the ball
    pc->typeBull = 8;
    pc->isFireSheildStart = false;
    pc->FireSheildBomb();
    FireBallParticle* ball = nullptr;
    for (FireBallParticle* f : engine::FindObjectsOfType<FireBallParticle>()) {
        // The parent is tested first because a ball without one would be dereferenced as null.
        if (f->transform()->parent() && f->transform()->parent()->gameObject()->GetComponent<BulletController>()) ball = f;
    }
    ASSERT_NE(ball, nullptr) << "the fire ball rides on its bullet";
    auto* bullet = ball->transform()->parent()->gameObject()->GetComponent<BulletController>();
    bullet->Destroy2(true);
    StepFrames(1);
    // activeSelf is the ball's own flag: a ball merely left under a deactivated bullet would still
    // report true here.
    EXPECT_FALSE(ball->gameObject()->activeSelf()) << "released with the bullet";
}

TEST_F(ShipParts, ShipTensBurstEndsWithItsClip) {
    LoadLevel(5);
    engine::Transform* burst = BulletController::SpawnImpact("EffHitBull10", {0.0f, 1.0f, 0.0f}, engine::Quaternion::identity(),
                                                             ImpactType::BulletImpact);
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(burst->gameObject()->GetComponent<BombLaser>(), nullptr);
    StepSeconds(0.4f);
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    // The steps add up to 0.75 seconds, so the clip must end after 0.4 and by 0.75.
    StepSeconds(0.35f);
    EXPECT_FALSE(burst->gameObject()->activeSelf()) << "its clip's end gives it back to the pool";
}

}  // namespace
