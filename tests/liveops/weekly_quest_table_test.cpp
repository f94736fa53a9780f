// The weekly quest table as start-up reads it from the resource folder, and the round's quest
// counter that shows the week's item and the running step's progress.
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/LiveOpsTest.h"
#include "round/hud/UIQuestProgress.h"
#include "liveops/WeekyQuestManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"

namespace {

// These tests check the weekly quest data at two points: as rows parsed into WeekyQuestManager,
// and as the text and picture the round's counter makes from them. The table tests load the
// start-up scene for the shipped rows and pass short JSON strings straight to ParseTable for the
// odd inputs. The counter tests put step, week, count and flags into prefs and static members
// first, then load the Level scene and read the component found there. All of that state is
// global, so it has to be set before the scene load that uses it.
class WeeklyQuestTable : public LiveOpsTest {};

TEST_F(WeeklyQuestTable, StartUpReadsTheShippedTableInFileOrder) {
    engine::Prefs::SetInt("firstTutorialPass", 1);
    // Without this guard a table left loaded by earlier code would let the later check pass even
    // if start-up read nothing.
    ASSERT_FALSE(WeekyQuestManager::tableLoaded);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("LoadStart"));
    StepSeconds(1.0f);
    ASSERT_TRUE(WeekyQuestManager::tableLoaded) << "the start-up manager reads the table";
    const auto& rows = WeekyQuestManager::listWeekyQuest;
    ASSERT_GE(rows.size(), 12u) << "a row for every quest step and every week";
    for (size_t i = 0; i < rows.size(); ++i) {
        // IDs run from 1 without gaps, so row 0 must hold quest 1; a missing, repeated or
        // reordered row fails here.
        EXPECT_EQ(rows[i].questID, static_cast<int>(i + 1));
        EXPECT_GT(rows[i].target, 0);
        EXPECT_FALSE(rows[i].questName.empty());
    }
}

TEST_F(WeeklyQuestTable, NumbersMayBeTextAndABadRowEndsTheReading) {
    struct Case {
        const char* text;
        size_t rows;
    };
    // In the second case row 2 has the target "x", so reading stops there and row 3 is dropped
    // although it is well formed, leaving 1 row. A first row without questName, a root that is not
    // an array, and text that is not JSON each give an empty table.
    const Case cases[] = {
        {R"([{"questID":"1","questName":"a","target":"5","reward1":"1","reward2":"2000"}])", 1},
        {R"([{"questID":1,"questName":"a","target":5,"reward1":1,"reward2":2000},
             {"questID":2,"questName":"b","target":"x","reward1":1,"reward2":2000},
             {"questID":3,"questName":"c","target":5,"reward1":1,"reward2":2000}])", 1},
        {R"([{"questID":1,"target":5,"reward1":1,"reward2":2000}])", 0},
        {R"({"questID":1})", 0},
        {"not json", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto rows = WeekyQuestManager::ParseTable(c.text);
        ASSERT_EQ(rows.size(), c.rows);
        if (!rows.empty()) {
            EXPECT_EQ(rows[0].target, 5) << "\"5\" reads as 5";
        }
    }
}

class RoundQuestCounter : public LiveOpsTest {
protected:
    // Returns null when the gameplay UI or its counter is absent, so callers must check the result
    // before using it.
    UIQuestProgress* StartRound(int step, int collected, int week, bool event) {
        engine::Prefs::SetInt("CurrentWeekyQuest", step);
        engine::Prefs::SetInt("CurrentWeek", week);
        ItemManager::SetItemWeekyQuest(0);
        ItemManager::SetItemWeekyQuest(collected);
        ItemManager::isCurrentEvent = event;
        ItemManager::isQuestAvaiable = true;
        GameManager::levelScene = 12;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 12);
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepFrames(2);
        UIGameplay* ui = UIGameplay::instance.get();
        if (!ui || !ui->uiQuest) return nullptr;
        EXPECT_TRUE(ui->uiQuest->activeSelf()) << "a running quest shows its counter";
        return ui->uiQuest->GetComponent<UIQuestProgress>();
    }
};

TEST_F(RoundQuestCounter, ShowsTheWeeksItemAndHoldsTheCountAtTheTarget) {
    struct Case {
        int step, collected, week;
        bool event;
        std::string text, icon;
    };
    const int target1 = WeekyQuestManager::Quest(1)->target;
    const int target3 = WeekyQuestManager::Quest(3)->target;
    // The first case collects two more than the target, yet the text stops at target/target. Week
    // 3 gives QuestWeek2 and week 1 gives QuestWeek0, so the picture number is the week minus one;
    // with the event flag set, week 7 gives QuestEvent0 instead.
    const Case cases[] = {
        {1, target1 + 2, 3, false, std::to_string(target1) + "/" + std::to_string(target1), "QuestWeek2"},
        {3, 4, 1, false, "4/" + std::to_string(target3), "QuestWeek0"},
        {3, 4, 7, true, "4/" + std::to_string(target3), "QuestEvent0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon + " " + c.text);
        UIQuestProgress* p = StartRound(c.step, c.collected, c.week, c.event);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->text->text(), c.text);
        ASSERT_NE(p->imgQuest.get(), nullptr);
        EXPECT_EQ(p->imgQuest->spriteName(), c.icon);
    }
}

}  // namespace
