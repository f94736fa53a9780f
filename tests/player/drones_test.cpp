// Drones in a real round: taken from their pickup, they follow their slot, fire their type's
// volley at their power, expire on their lifetime and leave at the round's end.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "framework/sound/SoundManager.h"
#include "enemies/effects/ThunderEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "player/DroneWings.h"
#include "player/MiniShipController.h"
#include "profile/ItemManager.h"
#include "round/BonusController.h"
#include "ShipRound.h"

namespace shiptest {
namespace {

// Fixture for drones in a running round. Types are numbered from 1 in its helpers, while the
// ship's slots and TakeDrone count from 0, so each helper subtracts 1 at that border.
class Drones : public ShipRound {
protected:
    // Stores the power under the type's key first and takes the drone second, so the drone comes
    // up with the power the test asked for. Take(6, 10) writes 10 under key suffix "6" and then
    // takes index 5. Taking the same type again with another power works the same way.
    MiniShipController* Take(int type, int power) {
        DecodeData::Set(GAMESTATE::POWER_MINI_SHIP + std::to_string(type), power);
        BonusMiniController::TakeDrone(*player, type - 1);
        return Drone(type);
    }
    // The type must be at least 1: a 0 would turn into a huge index through the cast to size_t.
    MiniShipController* Drone(int type) const {
        return player->miniShip[static_cast<size_t>(type - 1)]->GetComponent<MiniShipController>();
    }
    int BulletsFrom(float x0, float x1) const {
        int n = 0;
        for (auto* b : Bullets()) {
            const float x = b->transform()->position().x;
            n += x >= x0 && x <= x1 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Drones, PowerGivesTheStateAndTheTypesCadence) {
    // The pairs sit on the edges of the bands: 2 is still STATE1 and 3 already STATE2, 8 is STATE4
    // and 9 already STATE5. Power 10 shares STATE5 with 9.
    const std::pair<int, State_Miniship> states[] = {{0, State_Miniship::STATE1}, {2, State_Miniship::STATE1},
                                                     {3, State_Miniship::STATE2}, {8, State_Miniship::STATE4},
                                                     {9, State_Miniship::STATE5}, {10, State_Miniship::STATE5}};
    for (auto [p, s] : states) EXPECT_EQ(MiniShipController::StateOf(p), s) << p;
    StartRound();
    struct Row {
        int type, power;
        float delay, damage;
    };
    // Some delays are written as base minus the gain from power, so the rule stays readable: type
    // 1 at power 10 gives 0.8 - 0.333 = 0.467 s, and type 2 at power 4 gives 1.3 - 0.2 = 1.1 s.
    const Row rows[] = {{1, 10, 0.8f - 10.0f / 30.0f, 5},   {2, 4, 1.3f - 0.2f, 3.5f}, {3, 0, 2.5f, 5},
                        {4, 3, 1.0f, 6.5f},                 {5, 5, 1.75f, 54},         {6, 10, 1.5f, 14.4f},
                        {7, 4, 1.6f, 11},                   {8, 0, 1.0f, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        MiniShipController* d = Take(r.type, r.power);
        EXPECT_EQ(d->levelPower, r.power);
        // Type 8 strikes by diving, so the delay in its row is only a filler and goes unchecked.
        if (r.type != 8) {
            EXPECT_NEAR(d->shootDelay, r.delay, 1e-4f);
        }
        EXPECT_NEAR(d->damage, r.damage, 1e-4f);
        // Each drone is switched off before the next row, so no two rows have their drones out
        // together.
        d->gameObject()->SetActive(false);
    }
    // The loop took type 8 at power 0; taking it again at 10 shows the new power being read. Its
    // dive has separate damage for enemies, stones and bosses.
    MiniShipController* eight = Take(8, 10);
    EXPECT_NEAR(eight->damageDestroyEnemy, 150.0f, 1e-4f);
    EXPECT_NEAR(eight->damageDestroyStone, 100.0f, 1e-4f);
    EXPECT_NEAR(eight->damageDestroyBoss, 4.0f, 1e-4f);
}

TEST_F(Drones, ADroneFollowsItsSlotFiresAndExpiresOnItsLifetime) {
    // The card level has to be stored before the drone is taken, because the lifetime is already
    // fixed when Take returns: 14 + 2 x 3 = 20 s.
    DecodeData::Set(GAMESTATE::CARD_DRONE_TIME, 3);
    StartRound();
    GameManager::state = GameManager::State::Playing;
    // With the ship's own guns banned, the bullets counted below come from the drone alone.
    pc->shootBanned = true;
    MiniShipController* d = Take(1, 10);
    GameManager* gm = GameManager::Instance.get();
    EXPECT_EQ(d->posOrder, 1);
    EXPECT_EQ(gm->miniLeft, 1);
    EXPECT_FLOAT_EQ(d->timeLife, 20.0f) << "14 s and 2 s per card level";
    StepSeconds(1.0f);
    const engine::Vector3 a = d->targetLeft1->position(), p = d->transform()->position();
    EXPECT_NEAR(p.x, a.x, 0.02f);
    EXPECT_NEAR(p.y, a.y, 0.02f);
    // Five bullets per volley (three waves) every 0.467 s.
    ClearBullets();
    // Restarting the firing timer makes the window exact: 0.52 s holds one delay of 0.467 s plus
    // about 0.05 s for the waves, and ends well before a second volley at 0.933 s.
    d->sec = 0.0f;
    StepSeconds(0.52f);
    EXPECT_EQ(static_cast<int>(Bullets().size()), 5);
    for (auto* b : Bullets()) EXPECT_NEAR(b->dmg, 5.0f, 1e-4f);
    // The ship crossing to the right makes a right drone cross to the left.
    MiniShipController* right = Take(2, 0);
    EXPECT_EQ(right->posOrder, 2);
    pc->transform()->SetPosition({2.6f, pc->transform()->position().y, 0.0f});
    StepSeconds(1.0f);
    EXPECT_NEAR(right->transform()->position().x, right->targetLeft2->position().x, 0.05f)
        << "to the outer left point: the left slot is taken";
    // Together with the steps above this makes 1 + 0.52 + 1 + 18.5 = 21.02 s since the first drone
    // was taken, just past its 20 s. Leaving must also free its place, so miniLeft and posOrder
    // both return to 0.
    StepSeconds(18.5f);
    EXPECT_FALSE(d->gameObject()->activeSelf()) << "gone when its 20 s are up";
    EXPECT_EQ(gm->miniLeft, 0);
    EXPECT_EQ(d->posOrder, 0);
}

TEST_F(Drones, EveryDroneLeavesWhenTheShipDiesAndDroneEightDives) {
    StartRound();
    GameManager::state = GameManager::State::Playing;
    pc->shootBanned = true;
    MiniShipController* one = Take(1, 0);
    MiniShipController* eight = Take(8, 0);
    const engine::Vector3 s = pc->transform()->position();
    Enemy* e = Target(s.x, s.y + 6.0f);
    StepFrames(2);
    // The flag is raised directly, without a hit, so only the drones' own reaction to it is
    // tested. Drone 1 must be gone one frame later, while drone 8 gets 1.2 s to finish its dive.
    player->isDie = true;
    StepFrames(1);
    EXPECT_FALSE(one->gameObject()->activeSelf());
    StepSeconds(1.2f);
    EXPECT_FALSE(eight->gameObject()->activeSelf());
    EXPECT_EQ(eight->explosions, 1);
    EXPECT_NEAR(1000.0f - e->hp, 75.0f, 1e-3f) << "the dive's blast hits every enemy";
    player->isDie = false;
}

TEST_F(Drones, AtTheRoundsEndDronesFlyOffAndHide) {
    StartRound();
    MiniShipController* d = Take(3, 2);
    StepFrames(2);
    GameManager::state = GameManager::State::GameOver;
    const float y0 = d->transform()->position().y;
    StepSeconds(1.0f);
    // The climb is checked halfway and the hiding only after 2.1 s in all, so a drone that merely
    // vanished without flying up would fail here.
    EXPECT_GT(d->transform()->position().y, y0 + 10.0f);
    StepSeconds(1.1f);
    EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(Drones, BeamAndBoltDronesHitTheirTargets) {
    StartRound();
    GameManager::state = GameManager::State::Playing;
    pc->shootBanned = true;
    MiniShipController* beam = Take(4, 0);
    StepSeconds(0.5f);
    const engine::Vector3 p = beam->transform()->position();
    Enemy* front = Target(p.x, p.y + 3.0f);
    // The timer restart puts the whole beam cycle inside the 4.6 s stepped below.
    beam->sec = 0.0f;
    // First beam after 1 s of wait, then 2.5 s of ticks every 0.2 s.
    StepSeconds(1.0f + 1.0f + 2.6f);
    // Turns lost health back into a number of ticks at 1.3 damage each. A beam of 2.5 s with a
    // tick every 0.2 s gives at least 12, or 15.6 health. A fraction here would mean that
    // something else also hurt the target.
    const float ticks = (1000.0f - front->hp) / 1.3f;
    EXPECT_NEAR(ticks, std::round(ticks), 1e-2f);
    EXPECT_GE(ticks, 12.0f);
    // The beam drone and its target both go, so neither can disturb the bolt's measurement.
    beam->gameObject()->SetActive(false);
    engine::Destroy(front->gameObject());

    MiniShipController* bolt = Take(5, 0);
    StepSeconds(0.5f);
    const engine::Vector3 q = bolt->transform()->position();
    Enemy* other = Target(q.x, q.y + 4.0f);
    StepFrames(1);
    // Read after the frame step and right before Fire, so the difference holds this one bolt only.
    // The damage lands inside the call itself.
    const float before = other->hp;
    bolt->Fire();
    EXPECT_FLOAT_EQ(before - other->hp, 8.0f) << "8.5 as a whole number";
    EXPECT_TRUE(bolt->isFireThunder1);
    StepSeconds(0.35f);
    EXPECT_FALSE(bolt->isFireThunder1);
}

TEST_F(Drones, EachFrostShotOfDroneSixPlaysItsSound) {
    StartRound();
    GameManager::state = GameManager::State::Playing;
    pc->shootBanned = true;
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound->fxSource.get(), nullptr);
    auto frostSounds = [sound] {
        int n = 0;
        // The record may hold entries without a clip, so the pointer is tested before the name is
        // read.
        for (const auto& r : sound->fxSource->oneShots()) n += r.clip && r.clip->name == GAMESTATE::SOUND_MINI_1_2;
        return n;
    };
    auto frostShots = [this] {
        int n = 0;
        for (auto* b : Bullets()) n += b->GetTypeBullet() == BulletController::BULLET_MINISHIP6 ? 1 : 0;
        return n;
    };
    // Power 3: one frost shot every 1.7 s; power 10: a pair every 1 s.
    for (const auto& [power, wait, shots] : {std::tuple{3, 1.7f, 1}, std::tuple{10, 1.0f, 2}}) {
        SCOPED_TRACE(power);
        MiniShipController* d = Take(6, power);
        // Bullets and sounds are both cleared after the drone is taken, so the two counts cover
        // the same span. The step of one wait plus 0.05 s then holds a single round of shots: 1.75
        // s at power 3, where a second would need 3.4 s.
        ClearBullets();
        sound->fxSource->ClearOneShotRecord();
        StepSeconds(wait + 0.05f);
        EXPECT_EQ(frostShots(), shots);
        EXPECT_EQ(frostSounds(), shots) << "one sound per frost shot";
        d->gameObject()->SetActive(false);
    }
}

// Drone 5's bolt is the flickering lightning: laid from the drone to its target every frame it
// shows (the target moving with it), stretched to the distance, and changing its frame as it
// flickers; it lays no collider that could hurt the ship.
TEST_F(Drones, DroneFivesBoltIsTheFlickeringLightningThatFollowsItsTarget) {
    StartRound();
    GameManager::state = GameManager::State::Playing;
    pc->shootBanned = true;
    MiniShipController* bolt = Take(5, 0);
    StepSeconds(0.5f);
    ThunderEffect* lightning = bolt->thunderBulletLeft.get();
    ASSERT_NE(lightning, nullptr);
    const engine::Vector3 q = bolt->transform()->position();
    Enemy* target = Target(q.x, q.y + 4.0f);
    StepFrames(1);
    bolt->Fire();
    ASSERT_TRUE(bolt->isFireThunder1);
    StepFrames(1);
    ASSERT_TRUE(bolt->thunderObjLeft->activeInHierarchy());
    std::vector<const engine::Sprite*> frames;
    for (int frame = 0; frame < 12; ++frame) {
        // The target moves 0.05 a frame, fifty times the tolerance below, so a bolt end that
        // lagged by even one frame would be caught.
        target->transform()->SetPosition(target->transform()->position() + engine::Vector3{0.05f, 0.0f, 0.0f});
        StepFrames(1);
        // The bolt may go out before twelve frames have passed; the check after the loop demands
        // at least six samples.
        if (!bolt->isFireThunder1) break;
        const engine::Vector3 from = bolt->transform()->position();
        const engine::Vector3 to = target->transform()->position();
        EXPECT_LT((lightning->m_StartObject->transform()->position() - from).magnitude(), 1e-3f);
        EXPECT_LT((lightning->m_EndObject->transform()->position() - to).magnitude(), 1e-3f);
        // The line is 3.5 units long at scale 1, so a target 4 units away needs a scale of about
        // 1.143.
        EXPECT_NEAR(lightning->m_LineObject->transform()->localScale().x, (to - from).magnitude() / 3.5f, 1e-3f);
        auto* sprite = lightning->m_LineObject->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->sprite);
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test.
        EXPECT_EQ(sprite->sprite->name.rfind("Lightning", 0), 0u) << sprite->sprite->name;
        frames.push_back(sprite->sprite.get());
    }
    ASSERT_GE(frames.size(), 6u);
    // std::unique drops only neighbouring duplicates, so the sprites must be sorted before they
    // are counted.
    std::sort(frames.begin(), frames.end());
    EXPECT_GE(std::unique(frames.begin(), frames.end()) - frames.begin(), 2) << "the bolt flickers through its frames";
    EXPECT_EQ(lightning->lineCollider.get(), nullptr) << "the drone's bolt lays no collider";
    StepSeconds(0.35f);
    EXPECT_FALSE(bolt->thunderObjLeft->activeSelf());
}

TEST_F(Drones, DroneSevenRaisesItsWingsThatSweepAndFold) {
    StartRound();
    MiniShipController* d = Take(7, 0);
    DroneWings* wings = d->droneWings.get();
    ASSERT_NE(wings, nullptr);
    StepSeconds(2.1f);
    engine::GameObject* w = wings->mTrans->gameObject();
    EXPECT_TRUE(w->activeSelf());
    EXPECT_FLOAT_EQ(w->transform()->position().y, -1.5f);
    StepSeconds(3.0f);
    const float x = w->transform()->position().x;
    EXPECT_GE(x, -2.25f);
    EXPECT_LE(x, 2.25f);
    // The clock now stands at 2.1 + 3 + 4.5 = 9.6 s. Wings raised as late as the 2.1 s check would
    // be folded by 2.1 + 6 + 1.2 = 9.3 s.
    StepSeconds(4.5f);
    EXPECT_FALSE(w->activeSelf()) << "6 whole seconds, then a 1.2 s fold";
}

}  // namespace
}  // namespace shiptest
