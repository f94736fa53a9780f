/*
 * Tests the lucky, quest and evolve pickups from spawn to reward. A pickup pops up, falls, and is
 * pulled in once it touches the ship; about half a second later it pays into the profile and
 * returns to the pool. One that is never touched leaves below the screen. The tests spawn pickups
 * near or far from the ship to choose between these ends, step time past the point where something
 * is due, and read the result from the profile, the pool, the bubble, the sounds or the log.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "liveops/AchivermentManager.h"
#include "round/hud/UIQuestProgress.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/RoundScreens.h"
#include "engine/GameObject.h"
#include "round/pickups/ItemEvolveController.h"
#include "round/pickups/ItemLuckyController.h"
#include "round/pickups/ItemQuestController.h"
#include "round/pickups/PickupTemplates.h"
#include "round/items/ItemsFixture.h"

namespace {

using Lucky = ItemLuckyController;

// Both readers give 0 when nothing has been stored yet.
int StoredGold() { return DecodeData::Get(GAMESTATE::GOLD, 0); }
int StoredCrystal() { return DecodeData::Get(GAMESTATE::CRYSTAl, 0); }

}  // namespace

// The table holds the first and last roll of each band, so a limit moved by one fails. Gold takes
// 35 of the 100 rolls, 0 to 34, while the epic chest, drone ticket and card piece have one roll
// each.
TEST(LuckyRolls, EachRollGivesTheKindOfItsBand) {
    const std::vector<std::pair<int, int>> table = {
        {0, Lucky::Gold},         {34, Lucky::Gold},         {35, Lucky::BulletLevel}, {47, Lucky::BulletLevel},
        {48, Lucky::Super},       {57, Lucky::Super},        {58, Lucky::Life},        {67, Lucky::Life},
        {68, Lucky::ShieldItem},  {77, Lucky::ShieldItem},   {78, Lucky::BombItem},    {87, Lucky::BombItem},
        {88, Lucky::Crystal},     {94, Lucky::Crystal},      {95, Lucky::NormalChest}, {96, Lucky::NormalChest},
        {97, Lucky::EpicChest},   {98, Lucky::DroneTicket},  {99, Lucky::CardPiece},
    };
    for (const auto& [roll, kind] : table) EXPECT_EQ(Lucky::KindForRoll(roll), kind) << "roll " << roll;
}

// ValueText gets just the number, not the kind of reward, so the size alone decides between the
// two forms.
TEST(LuckyTalk, ShowsCountsWithAnXAndGoldWithSeparators) {
    EXPECT_EQ(UIShipTalk::ValueText(1), "x1");
    EXPECT_EQ(UIShipTalk::ValueText(1500), "1,500");
    EXPECT_EQ(UIShipTalk::ValueText(500), "500");
}

// Every kind lands in the profile (read back through its accessor) and nowhere else.
TEST_F(ItemsTest, LuckyRewardsLandInTheProfile) {
    // Each reader must rise by exactly 1 when its own kind is granted, which is why flags are
    // turned into 0 or 1. Gold has no row because its amount varies.
    struct Case {
        int kind;
        std::function<int()> read;
    };
    const std::vector<Case> cases = {
        {Lucky::Crystal, StoredCrystal},
        {Lucky::NormalChest, [] { return ItemManager::GetNormalChest(); }},
        {Lucky::EpicChest, [] { return ItemManager::GetEpicChest(); }},
        {Lucky::DroneTicket, [] { return ItemManager::GetTicketMiniship(); }},
        {Lucky::CardPiece, [] { return ItemManager::GetPiece(); }},
        {Lucky::ShieldItem, [] { return ItemManager::activeInvi ? 1 : 0; }},
        {Lucky::BombItem, [] { return ItemManager::activeBoom ? 1 : 0; }},
        {Lucky::Life, [this] { return ItemManager::life && player->safeZone->activeSelf() ? 1 : 0; }},
        {Lucky::BulletLevel, [this] { return pc->levelBull - 1; }},
        {Lucky::Super, [this] { return pc->super ? 1 : 0; }},
    };
    // Rewards pile up from case to case, so every reader is compared with its value just before
    // the grant and not with 0. After the crystal case its reader must stay at 1 through the other
    // nine grants, which catches a reward landing in the wrong place.
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        std::vector<int> before;
        for (const Case& o : cases) before.push_back(o.read());
        EXPECT_EQ(Lucky::Grant(c.kind), 1);
        for (size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(cases[i].read(), before[i] + (cases[i].kind == c.kind ? 1 : 0)) << "read " << cases[i].kind;
        }
    }
    EXPECT_EQ(StoredGold(), 0);
    // An unknown kind pays 0 and leaves one line in the log.
    EXPECT_EQ(Lucky::Grant(42), 0);
    EXPECT_EQ(log.Count("Lucky pickup: no reward of kind 42"), 1);
}

TEST_F(ItemsTest, LuckyGoldIsAWholeHundredFrom500To2000) {
    // The amount is random, so 300 grants check its range, and the sum shows that the returned
    // amount is the one stored.
    int total = 0;
    for (int i = 0; i < 300; ++i) {
        const int amount = Lucky::Grant(Lucky::Gold);
        EXPECT_TRUE(amount >= 500 && amount <= 2000 && amount % 100 == 0) << amount;
        total += amount;
    }
    EXPECT_EQ(StoredGold(), total);
}

TEST_F(ItemsTest, LuckyPickupAtTheRightEdgePopsLeftOrStraightUp) {
    // The sideways speed varies, so many spawns are tried. The velocity is read without stepping a
    // frame, which means the spawn itself has to set it; upward it is 0.7 * 5 = 3.5.
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* g = SpawnPickup(pickup_templates::kLucky, {3.0f, 2.0f, 0.0f});
        const engine::Vector2 v = g->GetComponent<engine::Rigidbody2D>()->velocity();
        EXPECT_LE(v.x, 0.0f);
        EXPECT_FLOAT_EQ(v.y, 0.7f * 5.0f);
        pool->Despawn(g);
    }
}

// Touching the ship pulls the pickup in; it is collected once, names its reward in the bubble,
// and goes back to the pool.
TEST_F(ItemsTest, LuckyPickupIsPulledToTheShipAndPaysOnce) {
    engine::GameObject* g = SpawnPickup(pickup_templates::kLucky, {0.3f, -4.8f, 0.0f});
    auto* lucky = g->GetComponent<Lucky>();
    // The kind is replaced after the spawn and before the pickup is collected, so the reward is
    // known in advance.
    lucky->typeLucky = Lucky::NormalChest;
    StepFrames(3);
    ASSERT_TRUE(lucky->isMoveToPlayer);
    // The ship moves away; the pickup follows it.
    ship->transform()->SetPosition({1.5f, -3.0f, 0.0f});
    StepSeconds(0.4f);
    // Three frames and 0.4 s have passed, so the pickup has followed the ship to its new place but
    // is not yet due to pay. The 0.2 s below takes it past the half second.
    EXPECT_LT((g->transform()->position() - ship->transform()->position()).magnitude(), 0.6f);
    EXPECT_EQ(ItemManager::GetNormalChest(), 0) << "collected after half a second";
    StepSeconds(0.2f);
    EXPECT_EQ(ItemManager::GetNormalChest(), 1);
    EXPECT_FALSE(Out(pickup_templates::kLucky));
    EXPECT_TRUE(talk->popupTalk->activeSelf());
    EXPECT_EQ(talk->txtValueLucky->text(), "x1");
    StepSeconds(3.1f);
    EXPECT_FALSE(talk->popupTalk->activeSelf());
    EXPECT_EQ(ItemManager::GetNormalChest(), 1);
}

// Every pickup the ship collects chimes the coin, on the effects' source.
TEST_F(ItemsTest, CollectedPickupsChimeTheCoin) {
    SoundManager* sound = SoundManager::Instance();
    pc->typeBull = 6;  // the evolve pickup needs a ship it knows
    for (const char* path : {pickup_templates::kLucky, pickup_templates::kQuest, pickup_templates::kEvolve}) {
        // Sounds of the previous pickup are dropped, so the count belongs to this one alone.
        sound->fxSource->ClearOneShotRecord();
        SpawnPickup(path, {0.0f, -4.7f, 0.0f});
        StepSeconds(1.0f);
        ASSERT_FALSE(Out(path)) << path << " was collected";
        int coins = 0;
        // A shot may have no clip, so the clip is tested before its name is read; each match adds
        // 1.
        for (const engine::OneShotRecord& shot : sound->fxSource->oneShots()) coins += shot.clip && shot.clip->name == GAMESTATE::SOUND_COIN;
        EXPECT_EQ(coins, 1) << path;
    }
}

TEST_F(ItemsTest, PickupTheShipNeverTouchesLeavesBelowTheScreen) {
    // Ship and pickup are 5 units apart sideways, so the pickup falls past without touching.
    ship->transform()->SetPosition({-3.0f, -5.0f, 0.0f});
    for (const char* path : {pickup_templates::kLucky, pickup_templates::kQuest, pickup_templates::kEvolve}) {
        SCOPED_TRACE(path);
        SpawnPickup(path, {2.0f, 0.0f, 0.0f});
        StepSeconds(1.0f);
        EXPECT_TRUE(Out(path));
        StepSeconds(2.0f);
        EXPECT_FALSE(Out(path));
    }
}

TEST_F(ItemsTest, QuestPickupShowsTheWeeksPictureAndAddsOneQuestItem) {
    // Weeks count from 1 and pictures from 0, so week 3 shows QuestWeek2.
    engine::Prefs::SetInt("CurrentWeek", 3);
    // The round screen's quest progress, hidden for the moment: it is still brought up to date.
    auto* screen = engine::GameObject::Create("UIGameplay")->AddComponent<UIGameplay>();
    screen->SetEnabled(false);
    auto* questBar = engine::GameObject::Create("UIQuest");
    questBar->SetActive(false);
    auto* progress = questBar->AddComponent<UIQuestProgress>();
    progress->text = questBar->AddComponent<engine::Text>();
    screen->uiQuest = questBar;

    engine::GameObject* g = SpawnPickup(pickup_templates::kQuest, {0.0f, -4.7f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(g->GetComponent<engine::SpriteRenderer>()->sprite->name, "QuestWeek2");
    StepSeconds(1.0f);
    EXPECT_EQ(ItemManager::GetItemWeekyQuest(), 1);
    EXPECT_EQ(AchivermentManager::collectQuestItem, 1);
    EXPECT_EQ(progress->text->text(), "1/10");
    EXPECT_FALSE(Out(pickup_templates::kQuest));
    // Another second shows that the collected pickup does not pay again.
    StepSeconds(1.0f);
    EXPECT_EQ(ItemManager::GetItemWeekyQuest(), 1);
    EXPECT_EQ(AchivermentManager::collectQuestItem, 1);
}

// An event takes its own picture in place of the week's. Once the event is off and no week is
// stored, the pickup gets no new picture and the sprite stays null.
TEST_F(ItemsTest, QuestPictureDuringAnEventOrWithoutAWeek) {
    ItemManager::isCurrentEvent = true;
    engine::GameObject* g = SpawnPickup(pickup_templates::kQuest, {2.0f, 3.0f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(g->GetComponent<engine::SpriteRenderer>()->sprite->name, "QuestEvent0");
    ItemManager::isCurrentEvent = false;
    engine::GameObject* week0 = SpawnPickup(pickup_templates::kQuest, {-2.0f, 3.0f, 0.0f});
    StepFrames(1);
    EXPECT_FALSE(week0->GetComponent<engine::SpriteRenderer>()->sprite) << "no week yet: the template's picture";
}

// Ship type 6 counts from 0 and the stone it credits from 1: the picture is EvolveStone6 but the
// credit goes to stone 7. Stone 6 is read as well to catch a mix-up of the two.
TEST_F(ItemsTest, EvolvePickupCreditsTheStoneOfTheShipFlown) {
    pc->typeBull = 6;
    engine::GameObject* g = SpawnPickup(pickup_templates::kEvolve, {0.0f, -4.7f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(round->typeEvolveDrop, 7);
    EXPECT_EQ(g->GetComponent<engine::SpriteRenderer>()->sprite->name, "EvolveStone6");
    StepSeconds(1.0f);
    EXPECT_EQ(ItemManager::GetEvolveStone(7), 1);
    EXPECT_EQ(ItemManager::GetEvolveStone(6), 0);
    EXPECT_FALSE(Out(pickup_templates::kEvolve));
    StepSeconds(1.0f);
    EXPECT_EQ(ItemManager::GetEvolveStone(7), 1);
}

// The first life is cut off after 0.2 s, when its payment is still to come. The 0.6 s after the
// reuse runs past that moment, so a move left over from the first life would pay here.
TEST_F(ItemsTest, AReusedPickupIsNotCollectedByMovesOfItsLastLife) {
    engine::GameObject* g = SpawnPickup(pickup_templates::kQuest, {0.0f, -4.7f, 0.0f});
    StepSeconds(0.2f);
    ASSERT_TRUE(g->GetComponent<ItemQuestController>()->isMoveToPlayer);
    // Parked while its moves run, then reused far from the ship.
    pool->Despawn(g);
    engine::GameObject* again = SpawnPickup(pickup_templates::kQuest, {3.0f, 5.0f, 0.0f});
    // The test proves something only if the pool hands out the very same object again.
    ASSERT_EQ(again, g);
    StepSeconds(0.6f);
    EXPECT_EQ(ItemManager::GetItemWeekyQuest(), 0);
    EXPECT_TRUE(Out(pickup_templates::kQuest));
}

TEST_F(ItemsTest, EvolvePickupWithoutAKnownShipCreditsNothing) {
    SpawnPickup(pickup_templates::kEvolve, {0.0f, -4.7f, 0.0f});
    StepFrames(1);
    // The type is cleared after the first frame because the pickup sets it during that frame;
    // clearing it earlier would be overwritten.
    round->typeEvolveDrop = 0;
    StepSeconds(1.0f);
    EXPECT_EQ(log.Count("Evolve pickup: no ship to credit (type 0)"), 1);
    EXPECT_FALSE(engine::Prefs::HasKey(GAMESTATE::EVOLVE_STONE + "0"));
    // The pickup leaves the round even when nobody is credited.
    EXPECT_FALSE(Out(pickup_templates::kEvolve));
}
