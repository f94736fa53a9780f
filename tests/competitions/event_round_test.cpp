// An event round from the event screen's play button to its result against the real server: the
// round flies the stored event level's own waves and boss, the win pays the round's coins and the
// level's award into the event, moves the event on a level and puts the player on the server's
// event board; a lost round still counts its coins; the result's one way on leads back to the event.
#include <gtest/gtest.h>

#include <string>

#include "CompetitionsTest.h"
#include "competitions/TimeEvent.h"
#include "enemies/TrapManager.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "round/EventLevels.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "round/endscreens/DialogEventGAme.h"
#include "round/lives/UISaveMe.h"
#include "support/Round.h"
#include "support/UiDriver.h"

namespace {

using competitionstest::CompetitionsTest;

// The key is built on each call from the current GAMESTATE::nameEvent, so a value stored under one
// event name is not found once that name changes.
std::string LevelKey() { return std::string(stored_keys::EVENT_LEVEL) + GAMESTATE::nameEvent; }
std::string CoinKey() { return std::string(stored_keys::EVENT_COIN) + GAMESTATE::nameEvent; }

class EventRoundTest : public CompetitionsTest {
protected:
    // The event read from the server, the player past the campaign's first levels at event level
    // `level`, then the event screen's play button.
    GameManager* PlayFromTheEventScreen(int level) {
        // Settle lets the read finish before the status is checked, and the two levels are written
        // before the scene loads so that the screen opens on them.
        PeyroRequestBehaviour::GetDataEvent();
        Settle();
        EXPECT_EQ(TimeEvent::status, 2) << "the seeded event runs";
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        DecodeData::Set(LevelKey(), level);
        engine::SceneManager::LoadScene(scene_names::kEvent);
        StepFrames(3);
        engine::GameObject* screen = engine::GameObject::Find("Event");
        // ASSERT macros need a function that returns void, so this helper records the failure and
        // returns null. Callers check the pointer before they use it.
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        EXPECT_TRUE(testsupport::Click(testsupport::FindButton(screen, "Main/BtnPlay")));
        // The active scene's name and the GameManager instance are both awaited, because the
        // caller gets that instance as a plain pointer.
        const bool started = RunUntil([] {
            return engine::SceneManager::GetActiveScene().name == scene_names::kLevelEvent && GameManager::Instance;
        });
        EXPECT_TRUE(started);
        return started ? GameManager::Instance.get() : nullptr;
    }
    // Points into GAMESTATE::EV, so the row is good only until that list is next replaced. Null
    // means the player is not listed.
    static const EventGame* BoardRow() {
        for (const auto& row : GAMESTATE::EV) {
            if (row.c == kPlayer) return &row;
        }
        return nullptr;
    }
    // Null until the panel exists and is active in the hierarchy, which lets the tests poll it
    // while the end screen is still on its way.
    static DialogEventGAme* Result(engine::Ref<engine::GameObject>& panel) {
        return panel && panel->activeInHierarchy() ? panel->GetComponent<DialogEventGAme>() : nullptr;
    }
    // A failed ASSERT leaves only this helper and not the test that called it, so it is called as
    // the last step.
    void BackToTheEvent(engine::GameObject* panel) {
        EXPECT_FALSE(testsupport::FindButton(panel, "BtnNext")) << "an event level starts from the event screen";
        EXPECT_FALSE(testsupport::FindButton(panel, "BtnReplay"));
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(panel, "BtnHome")));
        ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kEvent; }));
    }
};

TEST(EventLevelsTest, EveryEventLevelFliesCampaignFormationsAndEndsOnABoss) {
    for (int n = 1; n <= game_round::kEventLevelCount; ++n) {
        SCOPED_TRACE(n);
        const auto waves = game_round::EventLevelWaves(n);
        // At least one formation has to come before the boss. The check is fatal because back()
        // below must not be called on an empty list.
        ASSERT_GE(waves.size(), 2u);
        // Level 3, for example, must end on the entry "12".
        EXPECT_EQ(waves.back(), std::to_string(4 * n)) << "the boss's level number";
        for (size_t i = 0; i + 1 < waves.size(); ++i) EXPECT_NE(waves[i].find('-'), std::string::npos) << waves[i];
    }
    // The numbers just outside the range give an empty list. The 21 is written out while the loop
    // above follows kEventLevelCount, so a count above 20 would make the two checks contradict
    // each other.
    EXPECT_TRUE(game_round::EventLevelWaves(0).empty());
    EXPECT_TRUE(game_round::EventLevelWaves(21).empty());
}

TEST_F(EventRoundTest, AWonLevelPaysItsCoinsAndAwardMovesTheEventOnAndReachesTheBoard) {
    // Stored before the event is read, so the sum checked at the end also relies on nameEvent
    // being the same before and after that read.
    DecodeData::Set(CoinKey(), 1000);
    GameManager* gm = PlayFromTheEventScreen(3);
    ASSERT_TRUE(gm);
    EXPECT_TRUE(gm->isEvent);
    EXPECT_EQ(GameManager::levelScene, 3);
    const bool won = StepUntil([] { return GameManager::state == GameManager::State::Win; }, 60 * 600,
                               testsupport::WinningPilot());
    // Fetched before the win is asserted so that a failure can report the wave reached. It may be
    // null there, which the message allows for.
    LevelManager* lm = LevelManager::Existing();
    ASSERT_TRUE(won) << "state " << static_cast<int>(GameManager::state) << " " << gm->levelError
                     << (lm ? " wave " + std::to_string(lm->GetWave()) + "/" + std::to_string(lm->waveLength) : "");
    ASSERT_TRUE(lm);
    EXPECT_EQ(lm->levelEvent, game_round::EventLevelWaves(3)) << "the event level's own waves";
    EXPECT_EQ(lm->GetWave(), lm->waveLength);
    EXPECT_TRUE(gm->levelError.empty()) << gm->levelError;

    // The Win state is reached before the panel has to be up, so the panel gets a wait of its own.
    ASSERT_TRUE(StepUntil([&] { return Result(gm->uiGameplayController->dialogWin) != nullptr; }, 60 * 10));
    StepFrames(1);
    DialogEventGAme* dialog = Result(gm->uiGameplayController->dialogWin);
    ASSERT_TRUE(dialog);
    // Level 3 pays one coin a wave, ten times over for a win, and the level's award of 200.
    EXPECT_EQ(dialog->eventCoin->text(), "10");
    EXPECT_EQ(dialog->bonus->text(), "200");
    EXPECT_EQ(dialog->total->text(), "210");
    // The whole total goes into the purse, coins and award together: 1000 + 210 = 1210.
    EXPECT_EQ(DecodeData::Get(CoinKey(), 0), 1210);
    EXPECT_EQ(DecodeData::Get(LevelKey(), 0), 4) << "the next event level is open";

    // The result is sent to the server and the board comes back from it, so both must be done
    // before the row is looked up. The row then has to agree with the stored 1210 and 4.
    Settle();
    const EventGame* row = BoardRow();
    ASSERT_TRUE(row) << "the server's event board lists the player";
    EXPECT_EQ(row->e, 1210);
    EXPECT_EQ(row->d, 4);
    BackToTheEvent(gm->uiGameplayController->dialogWin.get());
}

TEST_F(EventRoundTest, ALostLevelCountsItsCoinsKeepsTheLevelAndLeadsBackToTheEvent) {
    GameManager* gm = PlayFromTheEventScreen(12);
    ASSERT_TRUE(gm);
    // The level, its manager and the ship are all needed below, and they need not appear in the
    // same frame.
    ASSERT_TRUE(StepUntil([gm] { return gm->levelObject && LevelManager::Existing() && Player::Instance; }, 60 * 20))
        << gm->levelError;
    EXPECT_EQ(LevelManager::Existing()->levelEvent, game_round::EventLevelWaves(12));
    EXPECT_TRUE(gm->trapManager && gm->trapManager->gameObject()->activeSelf()) << "event levels play with traps";
    StepSeconds(1.0f);
    // Every game over declined, as a player who lets the revive offer go.
    bool lost = false;
    // Each pass skips an open revive offer, or else loses the ship if the round is playing with an
    // active one, or else just waits. With up to 30 steps a pass, the loss has 20 x 30 = 600 steps
    // to show its panel.
    for (int i = 0; i < 20 && !lost; ++i) {
        if (UISaveMe* offer = UISaveMe::instance.get(); offer && offer->IsOffering()) {
            offer->ClickSkip();
        } else if (GameManager::state == GameManager::State::Playing && Player::Instance &&
                   Player::Instance->gameObject()->activeSelf()) {
            testsupport::LoseShip(Player::Instance->gameObject());
        }
        lost = StepUntil([&] { return Result(gm->uiGameplayController->dialogLose) != nullptr; }, 30);
    }
    ASSERT_TRUE(lost);
    StepFrames(1);
    DialogEventGAme* dialog = Result(gm->uiGameplayController->dialogLose);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->bonus->text(), "0") << "a loss earns no award";
    // Compared with the coins shown and not with a fixed number, since what a lost round collects
    // depends on how far it got.
    EXPECT_EQ(dialog->total->text(), dialog->eventCoin->text());
    EXPECT_EQ(DecodeData::Get(LevelKey(), 0), 12);
    Settle();
    const EventGame* row = BoardRow();
    ASSERT_TRUE(row) << "a lost round still sends the score";
    EXPECT_EQ(row->d, 12);
    BackToTheEvent(gm->uiGameplayController->dialogLose.get());
}

}  // namespace
