/*
 * Presses the back button once for each scene type in a table and compares the scene WaitScene is
 * asked for next, what became of the open popups and which static flags changed. A row sets its
 * globals, the press goes straight to HandlerClick, and the results are read without stepping a
 * frame. Since the rows work on process-wide state and do not put it back, the engine and fixture
 * are restarted before each of them. A second test covers EventManager, with plain and
 * argument-taking listeners, names without listeners, and removal by id.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/backkey/EventManager.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/GenericPopups.h"
#include "framework/GameContext.h"
#include "framework/StoredKeys.h"
#include "framework/UiFixture.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/hud/UIPause.h"
#include "engine/GameObject.h"

namespace {

class BackKeyTest : public UiTest {
protected:
    // The state is set after the base SetUp so that it has the last word. Rows that need a running
    // round set Playing themselves.
    void SetUp() override {
        UiTest::SetUp();
        // Unlike a fresh start: no round is being played.
        GameManager::state = GameManager::State::StartGame;
    }
    // The pause row ends with the time scale at 0, which would stop scaled time for whatever runs
    // next, so it goes back to 1 here.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        UiTest::TearDown();
    }
    static std::string NextScene() { return WaitScene::Instance()->nameSceneNext; }
    static void OpenInfo() { InfoPopup::Instance()->Show("t", "m", true); }
};

// One press of the back button: the scene type, the state to prepare, and what must hold
// afterwards.
struct BackCase {
    const char* name;
    int type;
    std::function<void()> setUp;
    std::string scene;  // the scene asked for, "" for none
    // May be nullptr, in which case the requested scene is the whole check.
    std::function<void()> check;
};

TEST_F(BackKeyTest, EachSceneTypeGoesBackItsOwnWay) {
    // The Yes button tells a question from the OK-only form of the same dialog, which hides it.
    const auto quitAsked = [] {
        DialogConfirm* d = DialogConfirm::Current();
        ASSERT_TRUE(d && d->IsShowed());
        EXPECT_TRUE(d->YesButton->gameObject()->activeSelf());
    };
    const auto noDialog = [] { EXPECT_FALSE(DialogConfirm::Current()); };
    // A popup that is still playing its hide clip exists but no longer counts as showed, so both
    // that and a missing popup pass.
    const auto infoClosing = [] { EXPECT_FALSE(InfoPopup::Current() && InfoPopup::Current()->IsShowed()); };
    const auto infoOpen = [] { EXPECT_TRUE(InfoPopup::Current() && InfoPopup::Current()->IsShowed()); };
    // The type 9 rows depend on the player's current range, which the type 7 row shows to be
    // Range_6 here. With activeTourCP at Range_6 the press leads to ChoseLevel, with Range_2 to
    // TournamentLeague.
    const BackCase cases[] = {
        {"home asks to quit", 0, [] {}, "", quitAsked},
        {"home closes a popup instead", 0, OpenInfo, "", [=] { infoClosing(); noDialog(); }},
        {"home while waiting does nothing", 0, [] { OpenInfo(); GAMESTATE::isWaitting = true; }, "",
         [=] { infoOpen(); noDialog(); }},
        {"tutorial blocks every scene", 1, [] { OpenInfo(); GameContext::Instance()->isTutorial = true; }, "", infoOpen},
        {"screen goes home", 1, [] {}, "Home", nullptr},
        {"screen goes to level select", 4, [] { ItemManager::isBackSelectLV = true; }, "ChoseLevel", nullptr},
        {"screen closes its popup first", 1, OpenInfo, "", infoClosing},
        {"scene after back wins", 1, [] { ItemManager::sceneAfterBack = "Vip"; }, "Vip",
         [] { EXPECT_TRUE(ItemManager::sceneAfterBack.empty()); }},
        {"tournament range unchanged", 9,
         [] { ItemManager::isPvpFullSkill = true; ItemManager::activeTourCP = CPRange::Range_6; }, "ChoseLevel", nullptr},
        {"tournament range changed", 9,
         [] { ItemManager::isPvpFullSkill = true; ItemManager::activeTourCP = CPRange::Range_2; }, "TournamentLeague",
         nullptr},
        {"tournament list stores the range", 7, [] { ItemManager::isPvpFullSkill = true; }, "Tournament",
         [] { EXPECT_EQ(ItemManager::activeTourCP, CPRange::Range_6); }},
        {"pvp mode chooser", 17, [] { ItemManager::pvpMode = PvPMode::PVP2; }, "EndLessChose",
         [] { EXPECT_EQ(ItemManager::pvpMode, PvPMode::None); }},
        {"world boss waits for the round", 13, [] { GameManager::state = GameManager::State::Playing; }, "", nullptr},
        {"world boss after the round", 13, [] {}, "BossWorldZurez", nullptr},
        {"round pauses", 15, [] { GameManager::state = GameManager::State::Playing; }, "",
         [] {
             EXPECT_TRUE(UIPause::Current() && UIPause::Current()->IsShowed());
             // No frame has passed since the press, so the pause has to stop time within the click
             // itself.
             EXPECT_EQ(engine::Time::timeScale(), 0.0f);
         }},
        {"round closes a popup over the pause", 3,
         [] {
             GameManager::state = GameManager::State::Playing;
             // The pause is opened first and the popup on top of it. One press must take away the
             // popup and leave the pause showing.
             UIPause::Instance()->PauseActive();
             OpenInfo();
         },
         "", [=] { infoClosing(); EXPECT_TRUE(UIPause::Current()->IsShowed()); }},
        {"clan lobby closes its popup", 21, OpenInfo, "", infoClosing},
        {"clan lobby goes to clan home", 21, [] {}, "ClanHome", nullptr},
        {"pvp home goes home once named", 6, [] { engine::Prefs::SetString(stored_keys::NAME_USER, "pilot"); }, "Home",
         nullptr},
        {"pvp home without a name stays", 6, [] {}, "", nullptr},
        {"arena room goes to the arena", 18, [] {}, "ArenaHome", nullptr},
        {"clan screen goes to clan home", 19, [] {}, "ClanHome", nullptr},
        {"clan screen closes its popup first", 19, OpenInfo, "", infoClosing},
        {"clan chat closes its popup", 20, OpenInfo, "", infoClosing},
        {"gold being counted takes the press", 21, [] { ItemManager::isAnimGoldReceive = true; }, "", nullptr},
        {"the daily gift takes the press", 1, [] { ItemManager::isShowDailyGift = true; }, "", nullptr},
        {"unknown type does nothing", 40, [] {}, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ResetEngine();
        // The test framework has already run SetUp and will run TearDown after the body, so ending
        // one run and starting another here keeps the calls paired.
        TearDown();
        SetUp();
        auto* back = engine::GameObject::Create("Back")->AddComponent<EventBackButton>();
        back->type = c.type;
        // The state is prepared after the restart, which would otherwise wipe it, and before the
        // press that reads it.
        c.setUp();
        back->HandlerClick();
        EXPECT_EQ(NextScene(), c.scene);
        if (c.check) c.check();
    }
}

TEST_F(BackKeyTest, EventBusCallsItsListenersAndIgnoresUnknownNames) {
    int plain = 0;
    std::vector<int> counts;
    // The id is kept because removal takes both the name and the id.
    const int id = EventManager::AddListener("SwappedEnemy", [&] { ++plain; });
    EventManager::AddListener(EventName::RemainFriendRequestEvent,
                              [&](const std::any& a) { counts.push_back(std::any_cast<int>(a)); });
    EventManager::TriggerEvent("SwappedEnemy");
    EventManager::TriggerEvent("NobodyListens");
    // The argument travels as std::any, so the listener's any_cast must name the exact type sent.
    // An int 3 matches any_cast<int>, while another type would throw.
    EventManager::TriggerEvent(EventName::RemainFriendRequestEvent, 3);
    EventManager::TriggerEvent(EventName::JoinArena);
    EventManager::RemoveListener("SwappedEnemy", id);
    // The second trigger comes after the removal, so the plain count stays at 1.
    EventManager::TriggerEvent("SwappedEnemy");
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(counts, std::vector<int>{3});
}

}  // namespace
