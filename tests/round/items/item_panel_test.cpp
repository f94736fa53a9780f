/*
 * Tests the in-round item panel: where and when its bomb and shield buttons show, what pressing
 * them spends, and how long the protection lasts. Most cases follow one path: set the static
 * ItemManager flags, press a button through BoomClick or InviClick, step time, then read the
 * flags, the health of targets and the objects switched on. The flag activeBoom or activeInvi says
 * an item is ready, and isInvi says a protection is running. The time scale matters throughout,
 * since the buttons show in slow motion and stepped seconds shrink with it.
 */
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Text.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/items/DownTimeShield.h"
#include "round/items/ItemsFixture.h"
#include "support/CaseName.h"

namespace {

// Positions are taken relative to the parent, so moving the ship does not by itself change the
// expected values.
engine::Vector3 Local(const engine::Ref<engine::GameObject>& o) { return o->transform()->localPosition(); }

}  // namespace

// A lone button sits at x 0 and a pair at -150 and 150. With the ship at x -2.5 the left button of
// the pair, the bomb, moves in to 0; at 2.5 the right one, the shield, does.
TEST_F(ItemsTest, PanelPlacesTheButtonsItHasAndMovesTheOuterOneInAtAScreenEdge) {
    struct Case {
        bool bomb, shield;
        float shipX;
        float bombX, shieldX;
    };
    const std::vector<Case> cases = {
        {true, false, 0.0f, 0.0f, 0.0f},   {false, true, 0.0f, 0.0f, 0.0f},  {true, true, 0.0f, -150.0f, 150.0f},
        {true, true, -2.5f, 0.0f, 150.0f}, {true, true, 2.5f, -150.0f, 0.0f},
    };
    // At normal speed ShowItem would leave both buttons hidden and no case could pass.
    engine::Time::SetTimeScale(ItemManager::rate_Slow_Motion);
    for (const Case& c : cases) {
        SCOPED_TRACE("ship x " + std::to_string(c.shipX) + " bomb " + std::to_string(c.bomb));
        // Hiding first clears what the previous case showed, so each case starts from the same
        // state.
        panel->HiddenItem();
        ship->transform()->SetPosition({c.shipX, -5.0f, 0.0f});
        ItemManager::activeBoom = c.bomb;
        ItemManager::activeInvi = c.shield;
        panel->ShowItem();
        EXPECT_TRUE(panel->checkShow);
        EXPECT_EQ(panel->objBoom->activeSelf(), c.bomb);
        EXPECT_EQ(panel->objInvisiable->activeSelf(), c.shield);
        // The place is checked just for a button that shows; the 0 given for a hidden one in the
        // table is a filler.
        if (c.bomb) {
            EXPECT_EQ(Local(panel->objBoom), (engine::Vector3{c.bombX, 150.0f, 0.0f}));
        }
        if (c.shield) {
            EXPECT_EQ(Local(panel->objInvisiable), (engine::Vector3{c.shieldX, 150.0f, 0.0f}));
        }
    }
}

// checkShow becomes true even though no button appears, so it tells that ShowItem was called and
// not that anything is visible. Slow motion and the absence of a protection are both needed for
// the buttons.
TEST_F(ItemsTest, PanelStaysHiddenAtNormalSpeedAndWhileAProtectionRuns) {
    ItemManager::activeBoom = ItemManager::activeInvi = true;
    engine::Time::SetTimeScale(1.0f);
    panel->ShowItem();
    EXPECT_TRUE(panel->checkShow);
    EXPECT_FALSE(panel->objBoom->activeSelf() || panel->objInvisiable->activeSelf());

    engine::Time::SetTimeScale(ItemManager::rate_Slow_Motion);
    ItemManager::isInvi = true;
    panel->ShowItem();
    EXPECT_FALSE(panel->objBoom->activeSelf() || panel->objInvisiable->activeSelf());

    ItemManager::isInvi = false;
    ItemManager::typeActiveInvi = 7;  // no such icon: the scene's icon stays
    panel->ShowItem();
    EXPECT_TRUE(panel->objBoom->activeSelf() && panel->objInvisiable->activeSelf());
    panel->HiddenItem();
    EXPECT_FALSE(panel->checkShow || panel->objBoom->activeSelf() || panel->objInvisiable->activeSelf());
}

class BombTest : public ItemsTest, public ::testing::WithParamInterface<int> {};

// The bomb spends the item the loadout brought (nothing else), sets off its explosions, hits
// what is on screen and guards the ship for 2 s; the shield still equipped comes back after.
TEST_P(BombTest, SpendsTheBroughtItemHitsEverythingOnScreenAndGuardsTheShip) {
    // Level 0 leaves the card unset, so that run covers the base values.
    const int cardLevel = GetParam();
    if (cardLevel > 0) DecodeData::Set(GAMESTATE::CARD_SHEILD_TIME, cardLevel);
    // The stock of 2 is separate from the ready flag set below; the end of the test compares it to
    // show that the press spends the flag and leaves the stock alone.
    ItemManager::numBoom = 2;
    ItemManager::UpdateNumBoom(false);
    ItemManager::activeBoom = ItemManager::activeInvi = true;
    Enemy* grunt = SpawnEnemy(5000.0f, {-1.0f, 2.0f, 0.0f});
    Enemy* boss = SpawnEnemy(100000.0f, {1.0f, 3.0f, 0.0f}, true);
    Stone* rock = MakeRock(5000.0f, {0.0f, 4.0f, 0.0f});
    engine::Time::SetTimeScale(ItemManager::rate_Slow_Motion);
    panel->ShowItem();
    ASSERT_TRUE(panel->objBoom->activeSelf());
    DailyQuestManager::other_Quest = 28;  // today's booster quest
    // Progress is compared with this earlier value, so the check holds whatever the quest started
    // from.
    const int questBefore = DailyQuestManager::Progress(TypeDailyQuest::OTHER, 28);

    panel->BoomClick();
    EXPECT_FALSE(ItemManager::activeBoom);
    EXPECT_TRUE(ItemManager::isInvi);
    EXPECT_FALSE(panel->objBoom->activeSelf() || panel->objInvisiable->activeSelf());
    EXPECT_EQ(AchivermentManager::coutBoosterUse, 1);
    EXPECT_EQ(DailyQuestManager::Progress(TypeDailyQuest::OTHER, 28), questBefore + 1);

    // A second press of the spent button sets off nothing.
    panel->BoomClick();
    EXPECT_EQ(AchivermentManager::coutBoosterUse, 1);

    // 1.6 s of game time: every explosion and every hit is due.
    StepSeconds(1.6f / ItemManager::rate_Slow_Motion);
    EXPECT_EQ(pool->SpawnedCount("Explosion"), ItemInGamePlay::kExplosions);
    // The count makes sure the position check really ran for every explosion; with no match the
    // loop would pass without testing anything.
    int placed = 0;
    for (engine::GameObject* fx : engine::GameObject::FindGameObjectsWithTag("Untagged")) {
        // The tag covers many other objects, so explosions are picked by the start of their name,
        // and those parked in the pool are left out.
        if (fx->name().rfind("Explosion", 0) != 0 || !pool->IsSpawned(fx)) continue;
        const engine::Vector3 p = fx->transform()->position();
        EXPECT_TRUE(p.x >= -3.4f && p.x <= 3.4f && p.y >= -4.0f && p.y <= 6.0f) << p.x << "," << p.y;
        ++placed;
    }
    EXPECT_EQ(placed, ItemInGamePlay::kExplosions);
    // An ordinary enemy loses a flat 1000 health, 5000 to 4000, and so does the rock below. A boss
    // loses a share of its health instead.
    EXPECT_FLOAT_EQ(grunt->health(), 4000.0f);
    // The share is 5 percent without the card, and the card adds its level plus one. Level 3 gives
    // 5 + 4 = 9 percent, so the boss goes from 100000 to 91000; level 0 leaves 95000.
    const float percent = cardLevel > 0 ? 5.0f + static_cast<float>(cardLevel + 1) : 5.0f;
    EXPECT_FLOAT_EQ(boss->health(), 100000.0f * (1.0f - percent / 100.0f));
    EXPECT_FLOAT_EQ(rock->hp, 4000.0f);
    EXPECT_TRUE(ItemManager::isInvi) << "the ship is guarded for 2 s";

    // Stepped time is divided by the time scale to get game time: 0.5 / 0.5 steps 1 s. Together
    // with the 1.6 s before, 2.1 s of game time have passed, just beyond the 2 s guard.
    StepSeconds(0.5f / ItemManager::rate_Slow_Motion);
    EXPECT_FALSE(ItemManager::isInvi);
    EXPECT_FALSE(panel->objBoom->activeSelf());
    EXPECT_TRUE(panel->objInvisiable->activeSelf()) << "the shield still equipped shows again in slow motion";
    // The loadout took the stock; using the item neither takes more nor gives any back.
    EXPECT_EQ(ItemManager::numBoom, 2);
    // The default of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt("NumBoom", -1), 2);
}

INSTANTIATE_TEST_SUITE_P(CardLevels, BombTest, ::testing::Values(0, 3), testsupport::CaseName{});

class ShieldTest : public ItemsTest, public ::testing::WithParamInterface<std::pair<int, float>> {};

// Runs once per pair of card level and expected seconds, at normal speed, so stepped and game
// seconds are the same. InviClick needs no ShowItem before it, since it looks at the ready flag
// and not at whether the button is visible.
TEST_P(ShieldTest, LastsItsTimeWithTheCardBonusAndDrainsItsCountdown) {
    const auto [cardLevel, seconds] = GetParam();
    if (cardLevel > 0) DecodeData::Set(GAMESTATE::CARD_SHEILD_TIME, cardLevel);
    EXPECT_FLOAT_EQ(ItemInGamePlay::ShieldDuration(), seconds);
    ItemManager::numShield = 1;
    ItemManager::UpdateNumShield(false);
    ItemManager::activeInvi = true;
    engine::Time::SetTimeScale(1.0f);
    auto* countdown = panel->GetComponentInChildren<DownTimeShield>(true);
    auto* text = countdown->text.get();

    panel->InviClick();
    EXPECT_FALSE(ItemManager::activeInvi);
    EXPECT_TRUE(ItemManager::isInvi);
    EXPECT_TRUE(panel->objShied->activeSelf());
    EXPECT_TRUE(panel->objShieldBasic->activeSelf());
    EXPECT_FALSE(panel->objShieldElemental->activeSelf());
    EXPECT_EQ(text->text(), "100%");
    EXPECT_FLOAT_EQ(countdown->timeShield, seconds);

    // An enemy bullet on the shielded ship does nothing.
    auto* bullet = engine::GameObject::Create("EnemyBullet");
    bullet->SetTag("Ebull");
    auto* hit = bullet->AddComponent<engine::CircleCollider2D>();
    // The trigger is called directly, so the result does not depend on a physics overlap
    // happening.
    player->OnTriggerEnter2D(hit);
    EXPECT_FALSE(player->IsDeath());

    // Just past the middle, so the cut fraction shows: 5.05 s of 10 leaves 49.5 percent and 8.05 s
    // of 16 leaves about 49.7, and both read 49.
    StepSeconds(seconds / 2.0f + 0.05f);
    EXPECT_EQ(text->text(), "49%");
    // The total is now 0.55 s short of the end, which still reads 5 percent of 10 s or 3 percent
    // of 16 s. The next step of 0.7 s goes 0.15 s past the end.
    StepSeconds(seconds / 2.0f - 0.6f);
    EXPECT_TRUE(ItemManager::isInvi);
    EXPECT_NE(text->text(), "0%");
    StepSeconds(0.7f);
    EXPECT_FALSE(ItemManager::isInvi);
    EXPECT_FALSE(panel->objShied->activeSelf());
    EXPECT_EQ(text->text(), "0%");
    EXPECT_EQ(engine::Prefs::GetInt("NumShield", -1), 1);

    // Spent: another press starts nothing.
    panel->InviClick();
    EXPECT_FALSE(ItemManager::isInvi);
}

INSTANTIATE_TEST_SUITE_P(CardLevels, ShieldTest, ::testing::Values(std::pair{0, 10.0f}, std::pair{3, 16.0f}),
                         testsupport::CaseName{});

// A fire or ice ship's shield item also switches on the elemental shield, which holds the
// ship's temperature (ice also slows what is on screen) and goes off with the item.
TEST_F(ItemsTest, ShieldItemSwitchesTheElementalShieldForTheShipsShieldType) {
    struct Case {
        ShieldType type;
        bool elemental;
        float heldTemperature;
        bool slowsEnemies;
    };
    const Case cases[] = {
        {ShieldType::Basic, false, Player::TEMPERATURE_DEFAULT, false},
        {ShieldType::Fire, true, Player::TEMPERATURE_BURNED, false},
        {ShieldType::Ice, true, Player::TEMPERATURE_CHILLED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::Time::SetTimeScale(1.0f);  // the previous shield's end went back to slow motion
        Enemy* grunt = SpawnEnemy(5000.0f, {0.0f, 3.0f, 0.0f});
        player->SetTemperature(40.0f);
        pc->shieldType = c.type;
        ItemManager::activeInvi = true;
        panel->InviClick();
        EXPECT_EQ(panel->objShieldElemental->activeSelf(), c.elemental);
        EXPECT_EQ(panel->objShieldBasic->activeSelf(), !c.elemental);
        EXPECT_EQ(Player::isElementalShieldOn, c.elemental);
        // The temperature in the Basic row is not read: that shield must leave the 40 set before
        // the press as it is.
        EXPECT_FLOAT_EQ(player->temperature(), c.elemental ? c.heldTemperature : 40.0f);
        EXPECT_EQ(grunt->currentSpeedMult < 1.0f, c.slowsEnemies);
        if (c.elemental) {
            player->SetTemperature(95.0f);  // a hazard's write while the shield holds
            EXPECT_FLOAT_EQ(player->temperature(), c.heldTemperature);
        }

        StepSeconds(ItemInGamePlay::kShieldSeconds + 0.1f);
        EXPECT_FALSE(ItemManager::isInvi);
        EXPECT_FALSE(Player::isElementalShieldOn) << "the elemental shield ends with the item";
        if (c.elemental) {
            // The end of the shield brings the default temperature back, not the 40 from before
            // it.
            EXPECT_FLOAT_EQ(player->temperature(), Player::TEMPERATURE_DEFAULT);
        }
        // The enemy goes back to the pool so that the next case measures the speed of its own.
        pool->Despawn(grunt->gameObject());
    }
}

// isInvi is static and outlives the panel, so a panel that stops without clearing it would leave
// the ship protected with nothing to end it.
TEST_F(ItemsTest, DisablingThePanelEndsAProtection) {
    ItemManager::isInvi = true;
    panel->SetEnabled(false);
    EXPECT_FALSE(ItemManager::isInvi);
}

// The first argument is the time already used and the second the whole duration. The result is
// cut, not rounded: 15.99 of 16 s leaves about 0.06 percent and gives 0, and 0.1 of 10 s gives 99.
// A duration of 0 counts as nothing left.
TEST(DownTimeShieldPercent, CutsTheFractionAndNeverDividesByZero) {
    EXPECT_EQ(DownTimeShield::PercentLeft(0.0f, 16.0f), 100);
    EXPECT_EQ(DownTimeShield::PercentLeft(8.0f, 16.0f), 50);
    EXPECT_EQ(DownTimeShield::PercentLeft(15.99f, 16.0f), 0);
    EXPECT_EQ(DownTimeShield::PercentLeft(0.1f, 10.0f), 99);
    EXPECT_EQ(DownTimeShield::PercentLeft(1.0f, 0.0f), 0);
}
