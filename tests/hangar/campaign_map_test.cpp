// The campaign map's difficulty panel, star rows and mode labels.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/GameContext.h"
#include "round/GameManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "hangar/DrawnFrame.h"
#include "hangar/CampaignMap.h"
#include "hangar/HangarTest.h"
#include "hangar/HangarUi.h"
#include "hangar/UIChooseLevel.h"
#include "profile/DecodeData.h"
#include "support/UiDriver.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using testsupport::Click;

class CampaignMapTest : public HangarTest {
protected:
    // The stored value is the level's star count from 0 to 3, where 0 is a level not yet won. It
    // also tells which difficulties were won: 1 means the first, 3 means all three.
    static void Pass(int level, int stars) { DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::to_string(level), stars); }
    // The level select with the difficulty panel opened on `level`.
    ConfigDifficulCampaign* OpenPanel(int level) {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        // The level is set before the panel is activated, so the panel comes up for this level.
        // The frame stepped after activation lets it fill its texts before a test reads them.
        GameManager::levelScene = level;
        // The panel starts out inactive in the scene, so the search has to include inactive
        // objects.
        auto* panel = engine::FindObjectOfType<ConfigDifficulCampaign>(true);
        // ASSERT_NE cannot be used in a function that returns a value, hence the EXPECT and the
        // early return. Callers must check the result for null themselves.
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        panel->gameObject()->SetActive(true);
        StepFrames(1);
        return panel;
    }
    // Gives an empty string both when there is no confirmation box and when it is hidden, so
    // comparing with "" means that the player was told nothing.
    static std::string Message() {
        auto* d = DialogConfirm::Current();
        return d && d->IsShowed() ? d->textContent->text() : "";
    }
};

TEST_F(CampaignMapTest, GoldAndStarRequirementByDifficulty) {
    struct Case { int level; int stored; int difficulty; int gold; int required; };
    // The first prize grows by 100 gold a level from 1000 at level 1, so level 12 gives 1000 + 11
    // * 100 = 2100. Difficulty 1 multiplies it by 1.25 (2625) and difficulty 2 by 1.5 (3150). Once
    // the stored stars exceed the difficulty index, that difficulty has been won and shows a
    // tenth, rounded down: 2625 becomes 262.
    const Case cases[] = {
        {12, 0, 0, 2100, 0},  {12, 0, 1, 2625, 30}, {12, 0, 2, 3150, 50},
        {12, 1, 0, 210, 0},   {12, 2, 1, 262, 30},  {12, 3, 2, 315, 50},
        {1, 0, 0, 1000, 0},   {1, 0, 1, 1250, 10},  {1, 0, 2, 1500, 20},
        {7, 0, 1, 2000, 20},  {160, 0, 1, 21125, 270}, {160, 0, 2, 25350, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " difficulty " + std::to_string(c.difficulty) + " stored " +
                     std::to_string(c.stored));
        EXPECT_EQ(ConfigDifficulCampaign::GoldShown(c.level, c.difficulty, c.stored), c.gold);
        EXPECT_EQ(ConfigDifficulCampaign::StarsRequired(c.level, c.difficulty), c.required);
    }
    // The same numbers on the panel, which opens on the level's stars and pages with its arrows.
    EngineTest::TearDown();
    SetUp();
    DecodeData::Set(GAMESTATE::LEVEL, 13);
    for (int l = 1; l < 12; ++l) Pass(l, 1);  // 11 levels of 1 star + level 12's + level 13's
    Pass(12, 1);
    auto* panel = OpenPanel(12);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->coutStar, 12);  // level 13 is the next to play and counts none
    // The stored stars pick the opening page: with one star, index 0 is won and the panel opens on
    // index 1, the next one to win. That page still shows the full 2625.
    EXPECT_EQ(panel->index, 1);
    EXPECT_EQ(GameManager::difficultLevelCampaign, 1);
    EXPECT_EQ(panel->awardGold->text(), "2625");
    EXPECT_TRUE(panel->starRequire->gameObject()->activeSelf());
    EXPECT_EQ(panel->starRequire->text(), "30");
    ASSERT_TRUE(Click(panel->back.get()));
    // Back on index 0, which the one stored star marks as won, the gold is a tenth of 2100. This
    // is the first page, so the back arrow goes away along with the star requirement.
    EXPECT_EQ(panel->awardGold->text(), "210");
    EXPECT_FALSE(panel->starRequire->gameObject()->activeSelf());
    EXPECT_FALSE(panel->back->gameObject()->activeSelf());
    ASSERT_TRUE(Click(panel->next.get()));
    ASSERT_TRUE(Click(panel->next.get()));
    EXPECT_EQ(panel->awardGold->text(), "3150");
    EXPECT_EQ(panel->starRequire->text(), "50");
    EXPECT_FALSE(panel->next->gameObject()->activeSelf());
    // The static follows the page shown, so the arrows alone decide which difficulty a start would
    // play.
    EXPECT_EQ(GameManager::difficultLevelCampaign, 2);
}

TEST_F(CampaignMapTest, StartRefusesWhatTheStarsDoNotAllow) {
    // The page tried is the stored stars plus clicksNext. With 1 stored and one click it is index
    // 2, refused because index 1 is not won, although 60 stars cover the 50 needed. With 2 stored
    // and no click it is index 2 again, now unlocked but refused at 40 stars.
    struct Case { int stored; int clicksNext; int totalStars; const char* message; };
    // Level 12 with 30 stars is enough for Hard and not for Crazy.
    const Case cases[] = {
        {1, 1, 60, "msg_pass_hard_mode_first"},
        {0, 1, 60, "msg_pass_medium"},
        {1, 0, 20, "msg_not_enough_star"},
        {2, 0, 40, "msg_not_enough_star"},
        {1, 0, 60, nullptr},
        {0, 0, 0, nullptr},
        {2, 0, 60, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " stored, " + std::to_string(c.clicksNext) + " clicks");
        // Each case needs a new world, or the stars, the dialog and the next scene name of the
        // case before would leak into its checks.
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 13);
        Pass(12, c.stored);
        auto* panel = OpenPanel(12);
        ASSERT_NE(panel, nullptr);
        // Set after opening, because the panel does its own count from the profile when it opens
        // and that would replace this total.
        panel->coutStar = c.totalStars;
        for (int i = 0; i < c.clicksNext; ++i) ASSERT_TRUE(Click(panel->next.get()));
        // Cleared just before the click, so a true value afterwards can only come from this start.
        DialogItemManager::check = false;
        ASSERT_TRUE(Click(panel->startGame.get()));
        StepFrames(1);
        if (c.message) {
            EXPECT_EQ(Message(), screenkit::Localize(c.message));
            EXPECT_FALSE(DialogItemManager::check);
            EXPECT_NE(WaitScene::Instance()->nameSceneNext, "Loading");
        } else {
            EXPECT_EQ(Message(), "");
            EXPECT_TRUE(DialogItemManager::check);
            EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "Loading");
        }
    }
}

TEST_F(CampaignMapTest, StarRowsAreCentredUnderTheirLevel) {
    DecodeData::Set(GAMESTATE::LEVEL, 5);
    Pass(1, 3);
    Pass(2, 2);
    Pass(3, 1);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
    StepFrames(1);
    auto& items = UIChooseLevel::instance->listLevel;
    struct Case { int level; std::vector<float> xs; };
    // The positions are listed in the order of the star objects, not from left to right.
    // Neighbours are 40 apart and each row averages 0: two stars sit at 20 and -20. The length of
    // the list is also the number of stars shown, so levels 5 and 6 expect none.
    const Case cases[] = {{1, {0, -40, 40}}, {2, {20, -20}}, {3, {0}}, {5, {}}, {6, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto& item = items[static_cast<size_t>(c.level - 1)];
        for (size_t i = 0; i < 3; ++i) {
            const bool shown = i < c.xs.size();
            EXPECT_EQ(item->stars[i]->activeSelf(), shown) << i;
            if (shown) {
                EXPECT_FLOAT_EQ(item->stars[i]->transform()->localPosition().x, c.xs[i]) << i;
            }
        }
    }
    auto* total = engine::FindObjectOfType<NumStarView>();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->txtStar->text(), std::to_string(ItemManager::GetAllCurrentStar()));
}

TEST_F(CampaignMapTest, ANewPlayersStarCountIsZeroOnTheMapAndInTheProfile) {
    // Level 1 reached and never won: the profile's count, read before the map is ever opened,
    // and the map's drawn count agree on no star.
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    EXPECT_EQ(ItemManager::GetUserStar(), 0);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
    StepFrames(2);
    auto* total = engine::FindObjectOfType<NumStarView>();
    ASSERT_NE(total, nullptr);
    // Compares the whole list of drawn texts, so a second text or a missing one fails as well as a
    // wrong number.
    EXPECT_EQ(drawn::Frame::Now().Texts(total->gameObject()), std::vector<std::string>{"0"});
}

TEST_F(CampaignMapTest, ModeLabelsNameTheDifficulty) {
    Localization::LocalizationManager::Instance();
    StepFrames(2);
    auto* go = engine::GameObject::Create("Labels");
    // Kept inactive until both txtMode fields and the GameManager values are set, so the labels
    // first run with everything in place.
    go->SetActive(false);
    auto* campaign = go->AddComponent<ModeCampaign>();
    campaign->txtMode = VASKPlugins::AddText(*go, "TxtCampaign");
    auto* boss = go->AddComponent<ModeTxt>();
    boss->txtMode = VASKPlugins::AddText(*go, "TxtBoss");
    GameManager::levelScene = 3;
    // The two scales differ: campaign difficulties count from 0, so 2 is crazy, while boss
    // difficulties count from 1, so 1 is easy.
    GameManager::difficultLevelCampaign = 2;
    GameManager::difficultLevelBoss = 1;
    go->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(campaign->txtMode->text(), screenkit::Localize("title_mode", screenkit::Localize("title_crazy_mode")));
    EXPECT_EQ(campaign->txtMode->color().g, 0.0f);  // red
    EXPECT_EQ(boss->txtMode->text(), screenkit::Localize("title_mode", screenkit::Localize("btn_easy")));
    // A try-out round has no level and no label.
    auto* tryout = engine::GameObject::Create("TryOut");
    tryout->AddComponent<ModeCampaign>();
    GameManager::levelScene = 0;
    StepFrames(1);
    EXPECT_FALSE(tryout->activeSelf());
}

TEST_F(CampaignMapTest, ARoundShowsTheDifficultyItPlays) {
    Localization::LocalizationManager::Instance();
    GameContext::Instance()->isTutorial = false;
    auto label = [] {
        engine::GameObject* o = engine::GameObject::Find("UIGameplay/HUD/ModeLabel");
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : std::string("<none>");
    };
    GameManager::levelScene = 7;
    GameManager::difficultLevelCampaign = 1;
    GameManager::state = GameManager::State::StartGame;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    StepFrames(2);
    EXPECT_EQ(label(), screenkit::Localize("title_mode", screenkit::Localize("btn_hard")));

    GameManager::levelScene = 8;
    GameManager::difficultLevelBoss = 3;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    StepFrames(2);
    EXPECT_EQ(label(), screenkit::Localize("title_mode", screenkit::Localize("btn_hard"))) << "the boss difficulty";
    // The campaign difficulty is still 1, which also reads as hard, so boss difficulty 3 alone
    // could not show which value the label uses. Easy can only come from the boss value.
    GameManager::difficultLevelBoss = 1;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    StepFrames(2);
    EXPECT_EQ(label(), screenkit::Localize("title_mode", screenkit::Localize("btn_easy")));
}

}  // namespace
