// The level select's mission lists and the mission rounds they lead to: a locked item says which
// level to pass, an open one shows its mission's popup, and every ship and drone mission started
// from its popup loads its level in the round scene and is won there by a pilot that kills
// everything, ending on the mission's own end screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "enemies/Enemy.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hangar/HangarPopups.h"
#include "hangar/MissionList.h"
#include "hangar/ShipRules.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "support/CaseName.h"
#include "support/Round.h"
#include "support/UiDriver.h"
#include "HangarTest.h"

namespace {

// Fixture for the level select cases: the helpers store a level, load the scene and find or press
// the mission items. MissionRound below builds on it, so a change here reaches the played rounds
// too.
class MissionListTest : public HangarTest {
protected:
    // The base set-up runs first, so the tutorial flag cleared afterwards is the value each case
    // starts with.
    void SetUp() override {
        HangarTest::SetUp();
        GameContext::Instance()->isTutorial = false;
    }
    // Stores the level before loading the scene, so the screen that comes up finds it. A failed
    // ASSERT in here returns from this helper alone; the calling test carries on to its next
    // check.
    void OpenLevelSelect(int playerLevel) {
        DecodeData::Set(GAMESTATE::LEVEL, playerLevel);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(2);
    }
    // Looks an item up by its path under the ChooseLevel root: Item("ShipMissions", 9) finds
    // GroupCampaign/ShipMissions/Mission9. The result is null when the level select is not loaded
    // or has no such item.
    static engine::GameObject* Item(const char* list, int n) {
        engine::GameObject* root = engine::GameObject::Find("ChooseLevel");
        if (!root) return nullptr;
        engine::Transform* t = root->transform()->Find(std::string("GroupCampaign/") + list + "/Mission" + std::to_string(n));
        return t ? t->gameObject() : nullptr;
    }
    // Locked and open missions share this one button; the stored level decides whether the press
    // brings up the dialog or the popup.
    static bool ClickItem(const char* list, int n) { return testsupport::Click(testsupport::FindButton(Item(list, n), "Btn")); }
};

TEST_F(MissionListTest, ALockedItemNamesItsLevelAndAnOpenOneShowsItsMission) {
    // One case from each list, because ship and drone missions take their required level from
    // different functions and open different popups.
    struct Case { const char* name; const char* list; int mission; };
    const Case cases[] = {{"ship mission 9", "ShipMissions", 9}, {"drone mission 5", "DroneMissions", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool ship = std::string(c.list) == "ShipMissions";
        // The level comes from the game's own rule, so the case checks the boundary and not a
        // copied number. With a requirement of 20, level 20 must answer "Pass level 20 first." and
        // level 21 must open the mission.
        const int require = ship ? hangar::ShipMissionLevelRequire(c.mission) : hangar::DroneMissionLevelRequire(c.mission);
        // At the required level itself the item is still locked: it must be exceeded.
        OpenLevelSelect(require);
        ASSERT_TRUE(ClickItem(c.list, c.mission));
        StepSeconds(0.3f);
        auto* d = DialogConfirm::Current();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->textContent->text(), "Pass level " + std::to_string(require) + " first.");
        // The dialog has to replace the mission popup, so neither kind may be open along with it.
        EXPECT_EQ(UILevelSpecial::Current(), nullptr);
        EXPECT_EQ(UIPopupSpecialDrone::Current(), nullptr);
        d->OnClickOk();
        StepSeconds(0.3f);

        // The scene is loaded again with one level more, the lowest level at which the item may
        // open.
        OpenLevelSelect(require + 1);
        ASSERT_TRUE(ClickItem(c.list, c.mission));
        StepSeconds(0.3f);
        if (ship) {
            auto* popup = UILevelSpecial::Current();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->currentLevel, c.mission);
            EXPECT_EQ(popup->txtTitle->text(), "Mission S" + std::to_string(c.mission));
            ASSERT_TRUE(testsupport::Click(testsupport::FindButton(popup->gameObject(), "BtnClose")));
        } else {
            auto* popup = UIPopupSpecialDrone::Current();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->selectLevel, c.mission);
            ASSERT_TRUE(testsupport::Click(testsupport::FindButton(popup->gameObject(), "BtnClose")));
        }
        // Both popup kinds are checked after the close, whichever was opened, so none is left for
        // the next case.
        StepSeconds(0.5f);
        EXPECT_EQ(UILevelSpecial::Current(), nullptr);
        EXPECT_EQ(UIPopupSpecialDrone::Current(), nullptr);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "ChoseLevel") << "closing stays on the level select";
    }
}

TEST_F(MissionListTest, StarsShowWhatWasWon) {
    // Ship and skin wins are separate records: the ship win on mission 3 lights Star alone, the
    // skin win on mission 4 lights Star2 alone.
    ItemManager::SetPassLevelSpecial(3);
    ItemManager::SetPassSkinSpecial(4);
    // A drone mission stores how many of its three modes are won. Mission 2 with 3 earns its star,
    // mission 6 with 2 does not.
    ItemManager::SetPassDroneSpecial(2, 3);
    ItemManager::SetPassDroneSpecial(6, 2);
    // The wins are stored before the scene loads, and the player level is just 1, so the stars
    // have to follow the wins and not the level.
    OpenLevelSelect(1);
    // A missing item or child reads as not active, so a true result also proves that both exist.
    auto active = [](engine::GameObject* item, const char* child) {
        engine::Transform* t = item ? item->transform()->Find(child) : nullptr;
        return t && t->gameObject()->activeSelf();
    };
    EXPECT_TRUE(active(Item("ShipMissions", 3), "Star"));
    EXPECT_FALSE(active(Item("ShipMissions", 3), "Star2"));
    EXPECT_FALSE(active(Item("ShipMissions", 4), "Star"));
    EXPECT_TRUE(active(Item("ShipMissions", 4), "Star2"));
    EXPECT_TRUE(active(Item("DroneMissions", 2), "Star"));
    EXPECT_FALSE(active(Item("DroneMissions", 6), "Star")) << "two of three modes won";
}

// A mission started from its item and popup, played in the round scene to its end screen.
struct MissionCase {
    // Becomes part of the gtest name through the generator below, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    bool drone;
    // Number of the item in its list. For a ship mission it is also the number of the ship made
    // owned for the case.
    int mission;
};

class MissionRound : public MissionListTest, public ::testing::WithParamInterface<MissionCase> {
protected:
    // Gathers what explains a round that was not won: log lines of warning level or above, then
    // the enemies still alive. It is streamed into a failed ASSERT, so a passing round does not
    // build it.
    std::string Errors() const {
        std::string s;
        for (const auto& l : log.lines()) {
            if (l.level >= engine::LogLevel::Warning) s += "\n  " + l.text;
        }
        for (const auto& e : GameManager::aliveEnemies) {
            // The flags show why an enemy outlived the pilot. They print as 0 or 1, so "shield 1
            // canDie 0" is an enemy behind an active shield that cannot be killed yet.
            if (e) s += "\n  alive " + e->gameObject()->name() + " hp " + std::to_string(e->hp) + " active " +
                        std::to_string(e->gameObject()->activeInHierarchy()) + " shield " +
                        std::to_string(e->objShield && e->objShield->activeSelf()) + " canDie " + std::to_string(e->canDie);
        }
        return s;
    }
};

TEST_P(MissionRound, StartsFromItsPopupAndIsWonOnItsEndScreen) {
    const MissionCase c = GetParam();
    // A fixed seed makes the draws from engine::Random repeat from run to run, so a lost round can
    // be played again the same way.
    engine::Random::InitState(2026);
    // A drone mission names the ship it is flown with, while a ship mission's number is the ship
    // itself. That ship is made owned before the popup opens, and a drone mission also gets its
    // drone selected.
    const int ship = c.drone ? UIPopupSpecialDrone::MissionShip(c.mission) : c.mission;
    hangar::ship::SetOwned(ship);
    if (c.drone) ItemManager::SetMiniShip(c.mission);
    // Level 60 has to exceed the requirement of each mission in the suite. A locked item would
    // show the dialog, and the popup check below would fail.
    OpenLevelSelect(60);
    ASSERT_TRUE(ClickItem(c.drone ? "DroneMissions" : "ShipMissions", c.mission));
    StepSeconds(0.3f);
    // The two popups are cast to their common base so that one expression can hold either. A null
    // pointer stays null through the cast, and the ASSERT below still catches it.
    VASKPlugins::BasePopup* popup = c.drone ? static_cast<VASKPlugins::BasePopup*>(UIPopupSpecialDrone::Current())
                                            : static_cast<VASKPlugins::BasePopup*>(UILevelSpecial::Current());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(popup->gameObject(), "BtnStart")));
    // Waits for the scene and the manager together, since the steps below read the round's state.
    // The limit is 60 * 20 = 1200 steps.
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Level" && GameManager::Instance; }, 60 * 20));
    // The result is kept instead of asserted at once, so the failure message can add the state,
    // the wave reached and the log. The pilot gets at most 60 * 600 = 36000 steps.
    const bool won = StepUntil([] { return GameManager::state == GameManager::State::Win; }, 60 * 600, testsupport::WinningPilot());
    GameManager* gm = GameManager::Instance.get();
    LevelManager* lm = LevelManager::Existing();
    ASSERT_TRUE(won) << "state " << static_cast<int>(GameManager::state) << " " << (gm ? gm->levelError : "no round")
                     << (lm ? " wave " + std::to_string(lm->GetWave()) + "/" + std::to_string(lm->waveLength) : "")
                     << Errors();
    ASSERT_NE(lm, nullptr);
    EXPECT_GE(lm->waveLength, 4) << "the mission flies a level's formations";
    // Being on the last wave at the win shows that the round ran through its waves and did not end
    // early.
    EXPECT_EQ(lm->GetWave(), lm->waveLength);
    // With 5 waves the clock must be past 20 seconds, which a round that skipped its waves would
    // not reach.
    EXPECT_GT(engine::Time::time(), 4.0f * static_cast<float>(lm->waveLength)) << "each wave flew in and was fought";
    EXPECT_TRUE(gm->levelError.empty()) << gm->levelError;
    // The end screen is looked for one second after the win, not on the same frame.
    StepSeconds(1.0f);
    ASSERT_TRUE(UIGameplay::instance);
    if (c.drone) {
        EXPECT_TRUE(UIGameplay::instance->dialogSpecialDroneResult->activeSelf());
        // The stored value counts modes won, so the first win on this profile makes it 1.
        EXPECT_EQ(ItemManager::GetPassDroneSpecial(c.mission), 1) << "the medium mode is won";
    } else {
        EXPECT_TRUE(UIGameplay::instance->dialogSpecialResult->activeSelf());
        EXPECT_EQ(ItemManager::GetPassLevelSpecial(c.mission), 1);
    }
}

// To play another mission here, add a case; its name ends the test's name, as in
// Missions/MissionRound.StartsFromItsPopupAndIsWonOnItsEndScreen/Ship1.
INSTANTIATE_TEST_SUITE_P(Missions, MissionRound,
                         ::testing::Values(MissionCase{"Ship1", false, 1}, MissionCase{"Ship2", false, 2},
                                           MissionCase{"Ship3", false, 3}, MissionCase{"Ship4", false, 4},
                                           MissionCase{"Ship5", false, 5}, MissionCase{"Ship6", false, 6},
                                           MissionCase{"Ship7", false, 7}, MissionCase{"Ship8", false, 8},
                                           MissionCase{"Ship9", false, 9}, MissionCase{"Ship10", false, 10},
                                           MissionCase{"Drone2", true, 2}, MissionCase{"Drone8", true, 8}),
                         [](const ::testing::TestParamInfo<MissionCase>& i) { return std::string(i.param.name); });

}  // namespace
