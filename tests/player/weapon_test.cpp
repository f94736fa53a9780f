/*
 * Checks how the player's weapon level moves and what ship 1 fires at each level. The tests spawn
 * a ship, set stored values and static settings, then read the level fields, the power label or
 * the live bullets. Values used at spawn, such as the power card, must be stored before SpawnShip.
 * The fan tests pause the game, so that only their own calls fire, and clear the bullets before
 * each volley. Angles and Sym bring the real and the expected fan into the same sorted form, so
 * the two can be compared directly.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "player/PlayerTables.h"
#include "player/PowerController.h"
#include "player/Ship1Pattern.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "pvp/PvPGameManager.h"
#include "engine/ui/Text.h"
#include "PlayerFixture.h"

TEST_F(PlayerTest, LevelRulesKeepTheLevelWithinCapAndTables) {
    SpawnShip();
    // The cap is 9 plus the stored limit: 9 + 4 = 13 and 9 + 1 = 10. The keys use the ship number
    // while Cap takes the index from 0, so key "1" belongs to Cap(0).
    DecodeData::Set(GAMESTATE::LIMIT_POWER + "1", 4);  // ship 1 cap 13
    DecodeData::Set(GAMESTATE::LIMIT_POWER + "2", 1);  // ship 2 cap 10
    EXPECT_EQ(pc->Cap(0), 13);
    EXPECT_EQ(pc->Cap(1), 10);
    DecodeData::Set(GAMESTATE::LIMIT_POWER + "3", 9);
    EXPECT_EQ(pc->Cap(2), 9) << "a stored limit outside 0..4 counts 0";

    // Full-skill start: level 13 with saved 12; a pickup must not make 14 outside super mode.
    pc->typeBull = 0;
    pc->levelBull = 13;
    pc->levelBulletSave = 12;
    pc->LevelBullUp(1);
    EXPECT_EQ(pc->levelBull, 13);
    EXPECT_EQ(pc->FireLevel(), 13);

    // Saved level 12 on a ship with cap 10: a pickup sets 10 and keeps the saved level.
    pc->UpdateLevelBull(1);
    EXPECT_EQ(pc->levelBull, 10);
    pc->LevelBullUp(1);
    EXPECT_EQ(pc->levelBull, 10);
    // The saved level is not cut to this ship's cap: it stands at 13 while the level in use stays
    // at 10.
    EXPECT_EQ(pc->levelBulletSave, 13);

    // From level 1 on this is (L - 1) / 2 in whole numbers: 5 gives 2, and 13 and 14 both give 6.
    // Level 0 stays 0.
    const int lost[15] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    for (int L = 0; L <= 14; ++L) EXPECT_EQ(PlayerTables::LevelAfterLostLife(L), lost[L]) << L;
    pc->levelBull = 13;
    // Poison takes 13 to 6, the same step as a lost life, and writes the result to the saved level
    // as well.
    pc->PoisonLevel();
    EXPECT_EQ(pc->levelBull, 6);
    EXPECT_EQ(pc->levelBulletSave, 6);
}

TEST_F(PlayerTest, RoundStartLevelTakesThePowerCard) {
    // Stored before SpawnShip, because the starting level is worked out at spawn.
    DecodeData::Set(GAMESTATE::CARD_POWER, 3);
    SpawnShip();
    EXPECT_EQ(pc->levelBull, 3);  // the start ship's saved level 0, plus 3
    EXPECT_EQ(pc->levelBulletSave, 3);
}

TEST_F(PlayerTest, SuperModeLastsTenSecondsBlinksAndHandsLevel14) {
    SpawnShip();
    auto* hud = engine::GameObject::Create("Power")->AddComponent<PowerController>();
    // The label is built by hand, so its text component has to be attached before UpdateText can
    // write to it.
    hud->mesh = hud->gameObject()->AddComponent<engine::Text>();
    StepFrames(1);
    player->SuperPower();
    EXPECT_TRUE(pc->super);
    EXPECT_EQ(pc->FireLevel(), 14);
    hud->UpdateText();
    EXPECT_EQ(hud->mesh->text(), "S");
    // The steps add up to 7.9, 8.1, 8.4 and 10.1 s, so the fade is caught starting at about 8 s
    // and the end of super mode at about 10 s.
    StepSeconds(7.9f);
    EXPECT_FALSE(pc->checkFade);
    StepSeconds(0.2f);
    EXPECT_TRUE(pc->checkFade);
    StepSeconds(0.3f);  // 8.4 s: the first blink hides the wing
    EXPECT_FALSE(player->superWing->activeSelf());
    StepSeconds(1.7f);  // past 10 s
    EXPECT_FALSE(pc->super);
    // The label counts from 1 while levels count from 0. UpdateText is not called again here, so
    // the change from "S" must come from the end of super mode itself.
    EXPECT_EQ(hud->mesh->text(), std::to_string(pc->levelBull + 1));
}

TEST_F(PlayerTest, SuperWingFiveRaisesTwoLevelsButNeverPastTheCap) {
    ItemManager::SetSuperWingUsing(5);
    SpawnShip();
    // No limit is stored, so the cap is 9. Two levels on top of 8 would make 10, and the result
    // must stop at 9.
    pc->levelBulletSave = 8;  // cap 9 - 1
    pc->levelBull = 8;
    player->SuperPower();
    StepSeconds(10.2f);
    EXPECT_FALSE(pc->super);
    EXPECT_EQ(pc->levelBull, 9);
}

TEST_F(PlayerTest, PowerLabelShowsLevelCapAndFullSkill) {
    SpawnShip();
    auto* hud = engine::GameObject::Create("Power")->AddComponent<PowerController>();
    hud->mesh = hud->gameObject()->AddComponent<engine::Text>();
    // One pip for each level from 0 to 14.
    for (int i = 0; i < 15; ++i) hud->powerIndex.emplace_back(engine::GameObject::Create("pip", hud->transform()));
    pc->levelBull = 0;
    // GetPower also switches the pips, so it has to be called before they are checked.
    EXPECT_EQ(hud->GetPower(), "1");
    EXPECT_TRUE(hud->powerIndex[0]->activeSelf());
    EXPECT_FALSE(hud->powerIndex[1]->activeSelf());
    // Level 9 is the cap here, so the label reads "M" where the plain count would give 10.
    pc->levelBull = 9;
    EXPECT_EQ(hud->GetPower(), "M");
    ItemManager::isPvpFullSkill = true;
    pc->levelBull = 13;
    EXPECT_EQ(hud->GetPower(), "M");
}

namespace {

// The angles must be in ascending order, because they are compared element by element with the
// sorted result of Angles.
struct FanCase {
    int level;
    std::vector<float> angles;  // sorted
};

std::vector<float> Angles(const std::vector<BulletController*>& bullets) {
    std::vector<float> a;
    for (auto* b : bullets) a.push_back(std::round(SignedZ(b->transform()) * 10.0f) / 10.0f);
    std::sort(a.begin(), a.end());
    return a;
}

// Sym(true, {2.5, 5}) gives -5, -2.5, 0, 2.5, 5. The middle bullet comes from the flag; a 0 among
// the pairs would be added twice.
std::vector<float> Sym(bool centre, std::vector<float> pairs) {
    std::vector<float> out;
    if (centre) out.push_back(0);
    for (float p : pairs) {
        out.push_back(p);
        out.push_back(-p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(PlayerTest, ShipOneFanAtEveryLevel) {
    SpawnShip();
    GameManager::state = GameManager::State::Pause;  // no automatic fire while the fans are read
    // Up to level 13 a volley has level + 1 bullets, and from level 3 on an odd count puts one in
    // the centre. Level 14, the super level, keeps the 14 bullets of level 13 but spreads them to
    // 12.5 degrees instead of 11.5.
    const FanCase cases[] = {
        {0, {0}},
        {1, {0, 0}},
        {2, {0, 0, 0}},
        {3, Sym(false, {2, 5})},
        {4, Sym(true, {2.5f, 5})},
        {5, Sym(false, {2, 4, 6})},
        {6, Sym(true, {2.5f, 5, 7.5f})},
        {7, Sym(false, {2, 4, 6, 8})},
        {8, Sym(true, {2.5f, 5, 7.5f, 10})},
        {9, Sym(false, {2, 4, 6, 8, 10})},
        {10, Sym(true, {2.5f, 5, 7.5f, 10, 12.5f})},
        {11, Sym(false, {1.5f, 3.5f, 5.5f, 7.5f, 9.5f, 11.5f})},
        {12, Sym(true, {1.5f, 3.5f, 5.5f, 7.5f, 9.5f, 11.5f})},
        {13, Sym(false, {0.5f, 1.5f, 3.5f, 5.5f, 7.5f, 9.5f, 11.5f})},
        {14, Sym(false, {0.5f, 2, 3.5f, 5, 7.5f, 10, 12.5f})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ClearBullets();
        pc->FireRed(c.level);
        const auto bullets = Bullets();
        ASSERT_EQ(bullets.size(), c.angles.size());
        EXPECT_EQ(Angles(bullets), c.angles);
        const float dmg = c.level == 14 ? 2.0f : 1.0f;
        const float speed = c.level == 14 ? 16.0f : 14.0f;
        for (auto* b : bullets) {
            EXPECT_FLOAT_EQ(b->dmg, dmg);
            EXPECT_FLOAT_EQ(b->speed, speed);
            EXPECT_EQ(b->colliderIndex, 8);
            EXPECT_EQ(b->GetTypeBullet(), 0);
        }
    }
    // At level 2 all three bullets fly straight, so the angles cannot tell them apart and the
    // positions are read instead. The arrays hold exactly the three bullets of this level.
    ClearBullets();
    pc->FireRed(2);
    float ys[3], xs[3];
    int i = 0;
    for (auto* b : Bullets()) {
        xs[i] = b->transform()->position().x;
        ys[i++] = b->transform()->position().y;
    }
    EXPECT_FLOAT_EQ(*std::max_element(ys, ys + 3), 1.1f) << "the middle bullet sits 0.1 higher";
    EXPECT_FLOAT_EQ(*std::max_element(xs, xs + 3), 0.16f);
    ClearBullets();
    pc->FireRed(15);
    EXPECT_TRUE(Bullets().empty()) << "levels outside 0..14 fire nothing";
}

TEST_F(PlayerTest, ShipOneEvolveFanAndDamage) {
    SpawnShip();
    GameManager::state = GameManager::State::Pause;
    DecodeData::Set(GAMESTATE::POWER_UP_SHIP + "1", 10);
    player->evolve_currentActiveTime = 3.0f;
    // Odd levels from 3 to 13 give level + 1 bullets, level 0 already gives four, and level 14
    // adds none to the 14 of level 13.
    const std::pair<int, size_t> counts[] = {{0, 4}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {14, 14}};
    for (auto [level, n] : counts) {
        ClearBullets();
        pc->FireRedEvolve(level);
        EXPECT_EQ(Bullets().size(), n) << level;
    }
    ClearBullets();
    pc->FireRedEvolve(5);
    EXPECT_EQ(Angles(Bullets()), Sym(false, {1, 3, 6}));
    for (auto* b : Bullets()) {
        // Upgrade 10 multiplies by 1.9 and this fan by 1.3, so a base of 1 becomes 2.47. The speed
        // is 14 x 1.2 = 16.8.
        EXPECT_NEAR(b->dmg, 1.3f * 1.9f, 1e-5f);
        EXPECT_FLOAT_EQ(b->speed, 16.8f);
    }
}

TEST_F(PlayerTest, ShipOneDamageWithUpgradeSkinSuperWingAndCard) {
    SpawnShip();
    GameManager::state = GameManager::State::Pause;
    struct Case {
        int upgrade, skin, card, level;
        float superWing;
        bool fullSkill;
        float dmg;
        int image;
    } cases[] = {
        {10, 0, 2, 0, 1.0f, false, 2.09f, 0},       // 1 x 1.9 x 1.1
        {0, 3, 0, 0, 1.0f, false, 2.0f, 26},        // skin 3 doubles
        {0, 1, 0, 0, 1.0f, false, 1.25f, 24},       // skin 1 adds a quarter
        {0, 7, 0, 0, 1.0f, false, 1.0f, 0},         // unknown skin: none
        {0, 0, 0, 14, 1.2f, false, 2.4f, 0},        // super with super wing 2
        {0, 0, 3, 0, 1.0f, false, 1.15f, 0},        // card 3: +15 %
        {0, 0, 5, 0, 1.0f, false, 1.0f, 0},         // card above 4: nothing
        {0, 0, 3, 0, 1.0f, true, 1.0f, 0},          // full-skill PvP: no card
    };
    // Each row sets every input again, so nothing carries over from the row before.
    for (const auto& c : cases) {
        DecodeData::Set(GAMESTATE::POWER_UP_SHIP + "1", c.upgrade);
        DecodeData::Set(GAMESTATE::CARD_DAMAGE, c.card);
        // The damage card is held in a static; -1 clears it, so the next bullet takes the card
        // just stored and not the one of an earlier row.
        BulletController::dameCard = -1;
        ItemManager::indexSkinSpaceship1 = c.skin;
        ItemManager::isPvpFullSkill = c.fullSkill;
        pc->dmgSuperWing = c.superWing;
        ClearBullets();
        pc->FireRed(c.level);
        // One bullet is enough, even for the level 14 row, since a volley of ship 1 deals the same
        // damage with each bullet.
        auto* b = Bullets().front();
        EXPECT_NEAR(b->dmg, c.dmg, 1e-5f) << "upgrade " << c.upgrade << " skin " << c.skin << " card " << c.card;
        EXPECT_EQ(b->imageIndex, c.image);
    }
}
