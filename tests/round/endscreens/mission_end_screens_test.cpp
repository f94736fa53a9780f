// The end screens of ship, skin and drone missions: what a win pays once per mission and
// difficulty, what a replay pays, and where the replay button leads.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GameContext.h"
#include "hangar/HangarPopups.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/endscreens/EndScreensLayout.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

// Runs the mission result panels without loading a scene: the fixture builds a bare round
// controller and round screen, a test writes the mission into ItemManager's static fields, and
// Finish switches on the matching panel. What the panel paid is then read from the balances, the
// pass marks and the award label. Mission fields must be stored before Finish, because the panel
// has already run when it returns.
class SpecialEndScreensTest : public testsupport::EngineTest {
protected:
    GameManager* gm = nullptr;
    UIGameplay* ui = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        auto* go = engine::GameObject::Create("Round");
        gm = go->AddComponent<GameManager>();
        // Disabled so that stepping frames does not run the round itself; the tests set the
        // controller's fields by hand.
        gm->SetEnabled(false);
        GameManager::Instance = gm;
        auto* uiGo = engine::GameObject::Create("UI");
        // The object stays inactive until the panels are built and the component is disabled, so
        // activating it never starts a half-built screen.
        uiGo->SetActive(false);
        ui = uiGo->AddComponent<UIGameplay>();
        game_round::BuildEndScreens(*ui, *gm);
        // The round screen's own frames are not under test; its panels are.
        ui->SetEnabled(false);
        uiGo->SetActive(true);
        UIGameplay::instance = ui;
    }
    // One flag picks both the stored mission kind and the panel, so the two cannot disagree.
    // isSpecialSkin is not touched here; a ship or skin test sets it first.
    void Finish(bool win, bool drone) {
        gm->isWinSpecialMode = win;
        ItemManager::isSpecialMode = true;
        ItemManager::isSpecialDrone = drone;
        (drone ? ui->dialogSpecialDroneResult : ui->dialogSpecialResult)->SetActive(true);
        StepFrames(2);
    }
};

TEST_F(SpecialEndScreensTest, DroneMissionPaysTheNextDifficultyOnceThenReplayGold) {
    // pass is the mark stored before the win and passAfter the one expected after it. The full
    // award needs pass to equal mode: mode 1 with pass 1 pays 8,000 and moves the mark to 2, while
    // mode 1 with pass 2, or mode 2 with pass 1, pays replay gold and leaves the mark alone.
    struct Case { const char* name; int mission, mode, pass; int gold, crystals, epic, tickets, passAfter; std::string award; };
    const Case cases[] = {
        {"mission 3 hard after medium", 3, 1, 1, 8000, 0, 0, 2, 2, "8,000"},
        {"mission 3 hard again: replay gold", 3, 1, 2, 1300, 0, 0, 0, 2, "1,300"},
        {"mission 3 crazy before hard: replay gold", 3, 2, 1, 1800, 0, 0, 0, 1, "1,800"},
        {"mission 7 crazy after hard: an epic chest", 7, 2, 2, 0, 0, 1, 4, 3, "x1"},
        {"mission 2 crazy: crystals", 2, 2, 2, 0, 2, 0, 3, 3, "x2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows compare absolute balances, so each gets a new fixture. Tearing down first keeps
        // the calls paired with the SetUp and TearDown that gtest runs around the test body.
        EngineTest::TearDown();
        SetUp();
        ItemManager::levelDroneSpecial = c.mission;
        ItemManager::droneSpecialMode = c.mode;
        ItemManager::SetPassDroneSpecial(c.mission, c.pass);
        Finish(true, true);
        auto* screen = UIEndDroneSpecial::instace.get();
        ASSERT_NE(screen, nullptr);
        // Each row checks all four balances, so an award paid in two currencies at once fails as
        // well.
        EXPECT_EQ(GoldInapp::gold, c.gold);
        EXPECT_EQ(GoldInapp::crystal, c.crystals);
        EXPECT_EQ(ItemManager::GetEpicChest(), c.epic);
        EXPECT_EQ(ItemManager::GetTicketMiniship(), c.tickets);
        EXPECT_EQ(ItemManager::GetPassDroneSpecial(c.mission), c.passAfter);
        EXPECT_EQ(screen->txtAward->text(), c.award);
    }
}

TEST_F(SpecialEndScreensTest, ShipAndSkinMissionsPayTheFirstClearOnce) {
    struct Case { const char* name; int mission; bool skin; bool passed; int gold, normal; std::string award; };
    const Case cases[] = {
        {"ship mission 4 first win: a normal chest", 4, false, false, 0, 1, "x1"},
        {"ship mission 4 again: 330 gold", 4, false, true, 330, 0, "330"},
        {"skin mission 1 first win: 3000 gold", 1, true, false, 3000, 0, "3,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        ItemManager::levelSpecial = c.mission;
        ItemManager::isSpecialSkin = c.skin;
        // This writes the ship mission's mark, so a row with passed set has to be a ship row; a
        // skin mission keeps its mark elsewhere.
        if (c.passed) ItemManager::SetPassLevelSpecial(c.mission);
        Finish(true, false);
        auto* screen = UIEndSpecialMode::instance.get();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(GoldInapp::gold, c.gold);
        EXPECT_EQ(ItemManager::GetNormalChest(), c.normal);
        EXPECT_EQ(screen->txtAward->text(), c.award);
        // The mark is 1 after a first win and still 1 after a replay.
        EXPECT_EQ(c.skin ? ItemManager::GetPassSkinSpecial(c.mission) : ItemManager::GetPassLevelSpecial(c.mission), 1);
    }
}

TEST_F(SpecialEndScreensTest, ALostMissionGrantsNothingAndItsReplayOpensTheMissionPopup) {
    ItemManager::levelDroneSpecial = 4;
    ItemManager::droneSpecialMode = 0;
    Finish(false, true);
    auto* screen = UIEndDroneSpecial::instace.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GoldInapp::gold, 0);
    EXPECT_EQ(screen->txtAward->text(), "0");
    EXPECT_TRUE(testsupport::Click(screen->btnReplay.get()));
    StepFrames(2);
    auto* popup = UIPopupSpecialDrone::Current();
    ASSERT_NE(popup, nullptr) << "the replay opens the drone mission's popup";
    EXPECT_EQ(popup->selectLevel, 4);
    // The result panel has to close itself, or it would stay active along with the popup.
    EXPECT_FALSE(ui->dialogSpecialDroneResult->activeSelf());

    EngineTest::TearDown();
    // SetUp replaces gm and ui, so screen and popup from the drone half must not be used from here
    // on.
    SetUp();
    ItemManager::levelSpecial = 6;
    ItemManager::isSpecialSkin = false;
    Finish(false, false);
    EXPECT_TRUE(testsupport::Click(UIEndSpecialMode::instance->btnReplay.get()));
    StepFrames(2);
    auto* ship = UILevelSpecial::Current();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->currentLevel, 6);
}

}  // namespace
