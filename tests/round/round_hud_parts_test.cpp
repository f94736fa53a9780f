// The small parts of the round screen as a player finds them in real rounds: the level (or wave)
// label in the HUD's corner, the endless run's life icons, and the run's best wave on its end
// panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/endless/EndlessLevelGenerator.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/RoundCamera.h"
#include "round/RoundScreens.h"
#include "round/RoundWidgets.h"
#include "round/endscreens/RollNumber.h"
#include "round/results/RoundResults.h"
#include "scenes/GameRegistry.h"
#include "support/DrawnFrame.h"
#include "support/EngineTest.h"

namespace {

class RoundHudParts : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        // The words are in, as they are from the game's start.
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        GameContext::Instance()->isTutorial = false;
        DecodeData::Set(GAMESTATE::LEVEL, 20);
    }
    GameManager* Load(const char* scene, int level) {
        GameManager::levelScene = level;
        GameManager::difficultLevelCampaign = 0;
        GameManager::state = GameManager::State::StartGame;
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate(scene));
        StepFrames(2);
        return GameManager::Instance.get();
    }
    // A part of the round's HUD, shown or not.
    static engine::GameObject* Hud(const std::string& path) {
        engine::GameObject* hud = engine::GameObject::Find("UIGameplay/HUD");
        engine::Transform* part = hud ? hud->transform()->Find(path) : nullptr;
        return part ? part->gameObject() : nullptr;
    }
    static std::string Words(const char* key, const std::string& value) {
        return Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view(key), value, "");
    }
    // The life icons the frame draws.
    static int Shown(const GroupLife& lives) {
        const testsupport::DrawnFrame frame = testsupport::DrawnFrame::Now();
        int shown = 0;
        for (const auto& icon : lives.lifes) {
            const engine::Image* picture = icon ? icon->GetComponent<engine::Image>() : nullptr;
            if (!picture) continue;
            const auto shapes = frame.ShapesOf(picture);
            shown += std::any_of(shapes.begin(), shapes.end(), [](const auto& s) { return s.color.a > 0.5f; }) ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(RoundHudParts, TheHudCornerNamesTheLevelOrTheWave) {
    struct Case {
        const char* scene;
        int level;
        const char* key;  // nullptr: no label in a round without a level number
    };
    for (const Case& c : {Case{"Level", 7, "txt_level_x"}, Case{"EndLess", 12, "txt_wave_x"}, Case{"Level", 0, nullptr}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.level));
        GameManager* gm = Load(c.scene, c.level);
        ASSERT_NE(gm, nullptr);
        engine::GameObject* label = Hud("LevelLabel");
        ASSERT_NE(label, nullptr);
        auto* level = label->GetComponent<LevelChontroller>();
        ASSERT_NE(level, nullptr);
        if (!c.key) {
            EXPECT_FALSE(label->activeSelf());
            continue;
        }
        ASSERT_TRUE(label->activeInHierarchy());
        ASSERT_EQ(UIGameplay::instance.get(), gm->uiGameplayController.get());
        EXPECT_EQ(UIGameplay::instance->endless, gm->endless) << "an endless-type round screen counts waves";
        const std::string expected = Words(c.key, level->ValueText());
        EXPECT_EQ(label->GetComponent<engine::Text>()->text(), expected);
        if (!gm->endless) EXPECT_EQ(expected, Words("txt_level_x", "7"));
    }
}

// The endless run's icons show the lives it has: three for a fresh run, what was stored for a
// continued one, and one fewer once a life is lost.
TEST_F(RoundHudParts, TheEndlessRunsLifeIconsShowTheLivesLeft) {
    struct Case {
        bool continued;
        int storedLives;
        int shown;
    };
    for (const Case& c : {Case{false, 0, 3}, Case{true, 2, 2}}) {
        SCOPED_TRACE(c.continued);
        engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, c.continued ? 1 : 0);
        engine::Prefs::SetInt(stored_keys::SAVE_LIFE, c.storedLives);
        GameManager* gm = Load("EndLess", 12);
        ASSERT_NE(gm, nullptr);
        GroupLife* lives = gm->groupLife.get();
        ASSERT_NE(lives, nullptr) << "the endless round's controller has its icons";
        EXPECT_TRUE(lives->transform()->IsChildOf(engine::GameObject::Find("UIGameplay/HUD")->transform())) << "on the HUD";
        ASSERT_TRUE(lives->gameObject()->activeInHierarchy());
        EXPECT_EQ(Shown(*lives), c.shown);
        gm->LoseLife();
        gm->SaveLife();
        EXPECT_EQ(Shown(*lives), c.shown - 1);
    }
    // A campaign round counts no lives.
    GameManager* campaign = Load("Level", 7);
    ASSERT_NE(campaign, nullptr);
    EXPECT_FALSE(campaign->groupLife);
    EXPECT_EQ(Hud("GroupLife"), nullptr);
}

TEST_F(RoundHudParts, TheEndlessEndPanelShowsTheBestWave) {
    EndlessLevelGenerator::SaveHighestWave(7);
    GameManager* gm = Load("EndLess", 12);
    ASSERT_NE(gm, nullptr);
    UIGameplay* ui = gm->uiGameplayController.get();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->dialogEndless);
    engine::Transform* best = ui->dialogEndless->transform()->Find("HighWave");
    ASSERT_NE(best, nullptr);
    ASSERT_NE(best->gameObject()->GetComponent<RollNumber>(), nullptr);
    gm->GetComponent<RoundResults>()->ShowEndLess();
    StepFrames(2);
    ASSERT_TRUE(ui->dialogEndless->activeInHierarchy());
    auto* number = best->Find("TxtHighWave")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(number->text(), std::to_string(EndlessLevelGenerator::GetHighestWave()));
    EXPECT_EQ(number->text(), "7");
}

}  // namespace
