// The limited-time event's result screen (its bonus and total by the event's completion flags, the
// coins counted and sent to the real server's event board), the rolling number and the two score
// popups.
#include <gtest/gtest.h>

#include <string>

#include "../../backend/BackendTestSupport.h"
#include "backend/PeyroRequestBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "liveops/AchivermentManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/endscreens/DialogEventGAme.h"
#include "round/endscreens/RollNumber.h"
#include "round/endscreens/ScorePopups.h"
#include "scenes/GameRegistry.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

using engine::Prefs;

// Covers the event result panel, the rolling number and the score popups on top of the backend
// fixture. ShowEventResult puts the round's level and coins into GameManager, builds an inactive
// panel and activates it; that activation fills the labels, credits the stored event coins and,
// with a server running, sends the result. The tests then read the labels, the stored balance or
// the downloaded board.
class ModeResultTest : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        scenes::RegisterGame();
        // Ends each stored event key used below, for coins, level and completion, so it has to be
        // set before a panel opens or a key is read.
        GAMESTATE::nameEvent = "eventJ";
    }
    // A result panel, enabled as the round controller enables it at the round's end.
    DialogEventGAme* ShowEventResult(bool win, int level, int coins) {
        GameManager::levelScene = level;
        GameManager::goldMake = coins;
        auto* panel = engine::GameObject::Create(win ? "DialogWin" : "DialogLose");
        // Inactive while it is put together: the component must find isWin and its four labels in
        // place when it is first enabled.
        panel->SetActive(false);
        auto* dialog = panel->AddComponent<DialogEventGAme>();
        dialog->isWin = win;
        auto text = [panel](const char* name) {
            return engine::Ref<engine::Text>(engine::GameObject::Create(name, panel->transform())->AddComponent<engine::Text>());
        };
        dialog->time = text("Time");
        dialog->eventCoin = text("EventCoin");
        dialog->bonus = text("Bonus");
        dialog->total = text("Total");
        panel->SetActive(true);
        StepFrames(1);
        return dialog;
    }
    static int EventCoins() { return DecodeData::Get(stored_keys::EVENT_COIN + GAMESTATE::nameEvent, 0); }
};

TEST_F(ModeResultTest, TheEventPaysItsLevelAwardUntilAndOnceAfterTheEventIsDone) {
    // bonus and total are the label texts, and added is the growth of the stored balance. A win on
    // level 7 with 120 coins shows 500 and 620 and adds 620; once the last award is spent, the
    // bonus label is empty and only the 120 are added.
    struct Case {
        const char* name;
        bool win, passAll;
        int coins;
        const char* bonus;
        const char* total;
        int added;
    };
    // Rows run in order on one profile: event level 7 awards 500.
    const Case cases[] = {
        {"win before the event is done", true, false, 120, "500", "620", 620},
        {"a loss", false, false, 80, "0", "80", 80},
        {"first win after the last level", true, true, 120, "500", "620", 620},
        {"later wins: the round's coins only", true, true, 120, "", "120", 120},
    };
    // A static counter, so the test compares against its starting value. Four panels open below,
    // yet it may rise by one only.
    const int joins = AchivermentManager::timeJoinEvent;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag stays set for the rows that follow. The last two rows both have it but differ
        // in bonus, so the panel has to remember separately that the final award was paid.
        if (c.passAll) Prefs::SetInt(stored_keys::PASS_ALL + GAMESTATE::nameEvent, 1);
        // The balance carries over from row to row, 620 after the first and 700 after the second,
        // so only the difference is checked.
        const int before = EventCoins();
        DialogEventGAme* dialog = ShowEventResult(c.win, 7, c.coins);
        EXPECT_EQ(dialog->eventCoin->text(), std::to_string(c.coins));
        EXPECT_EQ(dialog->bonus->text(), c.bonus);
        EXPECT_EQ(dialog->total->text(), c.total);
        EXPECT_EQ(EventCoins(), before + c.added);
        dialog->gameObject()->SetActive(false);
        EXPECT_EQ(dialog->total->text(), "") << "a closed panel shows nothing";
    }
    EXPECT_EQ(AchivermentManager::timeJoinEvent, joins + 1) << "the event counts as joined once";
    EXPECT_EQ(DialogEventGAme::Award(1), 100);
    // Level 20 still has an award, while level 21, one past it, gives 0.
    EXPECT_EQ(DialogEventGAme::Award(20), 3000);
    EXPECT_EQ(DialogEventGAme::Award(21), 0);
}

TEST_F(ModeResultTest, TheEventResultReachesTheEventBoard) {
    testsupport::VoidrushServer::Options options;
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    testsupport::VoidrushServer server(options);
    server.UseForGame();
    engine::Device::SetDeviceUniqueIdentifier("device-A");
    // The same id goes into the stored preferences and the running state, and the player's board
    // row is looked up by it further down.
    Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERAAAA");
    GAMESTATE::user_id = "PLAYERAAAA";
    GAMESTATE::name = "Ace";
    PeyroRequestBehaviour::Ready();
    StepFrames(1);
    PeyroRequestBehaviour::GetDataEvent();
    Settle();
    ASSERT_NE(GAMESTATE::eventInfo.id, 0) << "the seeded event runs";
    DecodeData::Set(stored_keys::EVENT_LEVEL + GAMESTATE::nameEvent, 7);
    // Emptied so that rows found afterwards must have arrived after the result was shown, not with
    // the earlier event request.
    GAMESTATE::EV.clear();
    ShowEventResult(false, 7, 340);
    Settle();
    ASSERT_FALSE(GAMESTATE::EV.empty());
    // The board is searched by id because its order is not assumed; the flag makes an absent row
    // fail instead of skipping the checks.
    bool found = false;
    for (const auto& row : GAMESTATE::EV) {
        if (row.c == "PLAYERAAAA") {
            found = true;
            EXPECT_EQ(row.e, 340);
            EXPECT_EQ(row.d, 7);
        }
    }
    EXPECT_TRUE(found) << "a lost round's coins still count on the board";
}

TEST_F(ModeResultTest, TheNumberRollsToItsEndOrStaysAndBlinks) {
    auto* host = engine::GameObject::Create("Roll");
    host->SetActive(false);
    auto* roll = host->AddComponent<RollNumber>();
    roll->mesh = engine::GameObject::Create("Text", host->transform())->AddComponent<engine::Text>();
    roll->mesh->SetText("start");
    // Equal ends are set before activation, so enabling the component has nothing to count and
    // must not overwrite the text.
    roll->begin = roll->end = 40;
    host->SetActive(true);
    StepSeconds(2.0f);
    EXPECT_EQ(roll->mesh->text(), "start") << "nothing to count: the text stays";

    roll->Roll(0, 1000, 1.0f);
    StepSeconds(0.5f);
    // Half of a one-second roll to 1000 should be near 500; the wide band allows for frame steps.
    // The conversion also needs the label to hold digits by now, since "start" would throw.
    const int halfway = std::stoi(roll->mesh->text());
    EXPECT_GT(halfway, 300);
    EXPECT_LT(halfway, 700);
    StepSeconds(1.0f);
    EXPECT_EQ(roll->mesh->text(), "1000") << "the count ends on its end value";

    // Blinks five times, then stays shown; a second blink stops too.
    engine::GameObject* child = roll->mesh->gameObject();
    roll->Fade();
    EXPECT_FALSE(child->activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(child->activeSelf());
    StepSeconds(2.0f);
    EXPECT_EQ(roll->fadeCout, 0);
    EXPECT_TRUE(child->activeSelf());
    // Fade does not refill the counter: the first run ends at 0 and this one at -1. The stop
    // condition therefore has to hold below zero too, or the second blink would go on without end.
    roll->Fade();
    StepSeconds(2.0f);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(roll->fadeCout, -1);

    // The key is built from whatever level is current, the same one UpdateHighScore has to read.
    Prefs::SetInt(stored_keys::HIGH_SCORE + std::to_string(GameManager::levelScene), 777);
    roll->UpdateHighScore();
    EXPECT_EQ(roll->mesh->text(), "777");
}

TEST_F(ModeResultTest, TheScorePopupsShowTheScoreAndClose) {
    WinPopup::Instance()->Show(1234, true);
    // The popup gets time to open before it is read and clicked. Current is used for that because
    // it turns null once the popup has closed.
    StepSeconds(0.3f);
    ASSERT_NE(WinPopup::Current(), nullptr);
    EXPECT_EQ(WinPopup::Current()->yourScore->text(), "1234");
    ASSERT_TRUE(testsupport::Click(WinPopup::Current()->btnClose.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(WinPopup::Current(), nullptr);

    LosePopup::Instance()->Show(56, true);
    StepSeconds(0.3f);
    ASSERT_NE(LosePopup::Current(), nullptr);
    EXPECT_EQ(LosePopup::Current()->yourScore->text(), "56");
    ASSERT_TRUE(testsupport::Click(LosePopup::Current()->btnClose.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(LosePopup::Current(), nullptr);
}

}  // namespace
