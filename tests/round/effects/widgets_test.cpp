// The rising crit text and the rows of the endless leaderboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Text.h"
#include "framework/utils/PoolUtils.h"
#include "round/RoundWidgets.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;

// Each test gets a pool under POOL_KEY and a template for the crit text, so texts are spawned
// through PoolUtils and the pool's spawned count tells whether one has gone back.
class RoundWidgetsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* poolObj = GameObject::Create("Pools");
        // The object stays inactive until poolName is set, so the pool already has its key when
        // activation starts it and Find looks it up by that key.
        poolObj->SetActive(false);
        poolObj->AddComponent<engine::Pool>()->poolName = PoolUtils::POOL_KEY;
        poolObj->SetActive(true);
        pool = engine::PoolManager::Find(PoolUtils::POOL_KEY);
        engine::Resources::RegisterTemplate("Test/CritTxt", [](GameObject& g) {
            // The Text sits on a child here, so Shown has to search the children of the crit's
            // object to read it.
            GameObject::Create("Label", g.transform())->AddComponent<engine::Text>();
            g.AddComponent<CritTxt>();
        });
    }
    CritTxt* SpawnCrit(float y) {
        engine::Transform* t = PoolUtils::Spawn("Test/CritTxt", {1.0f, y, 0.0f}, engine::Quaternion::identity());
        return t ? t->gameObject()->GetComponent<CritTxt>() : nullptr;
    }
    static std::string Shown(const CritTxt* c) { return c->GetComponentInChildren<engine::Text>()->text(); }

    engine::Pool* pool = nullptr;
};

TEST_F(RoundWidgetsTest, CritTextRisesOneUnitThenGoesBackToThePool) {
    CritTxt* crit = SpawnCrit(2.0f);
    ASSERT_NE(crit, nullptr);
    crit->SetText("250");
    EXPECT_EQ(Shown(crit), "!250");
    StepSeconds(0.35f);
    // The bounds are loose on purpose: they prove the text is on its way from 2 to 3 without
    // fixing the curve it follows.
    EXPECT_GT(crit->transform()->position().y, 2.3f);
    EXPECT_LT(crit->transform()->position().y, 3.0f);
    EXPECT_FLOAT_EQ(crit->transform()->position().x, 1.0f);
    EXPECT_EQ(pool->SpawnedCount("Test/CritTxt"), 1);
    // 0.35 s + 0.4 s puts the clock at 0.75 s, by which the rise is over. The returned copy keeps
    // its last position, so y can still be read as 2 + 1 = 3.
    StepSeconds(0.4f);
    EXPECT_EQ(pool->SpawnedCount("Test/CritTxt"), 0);
    EXPECT_FALSE(crit->gameObject()->activeSelf());
    EXPECT_NEAR(crit->transform()->position().y, 3.0f, 1e-4f);

    // The same copy comes back for the next text and rises from where it is put.
    CritTxt* again = SpawnCrit(-1.0f);
    EXPECT_EQ(again, crit);
    again->SetText("x2");
    EXPECT_EQ(Shown(again), "!x2");
    StepSeconds(0.75f);
    EXPECT_NEAR(again->transform()->position().y, 0.0f, 1e-4f);
    EXPECT_EQ(pool->SpawnedCount("Test/CritTxt"), 0);
}

TEST_F(RoundWidgetsTest, ASecondTextRestartsTheRiseInsteadOfEndingEarly) {
    CritTxt* crit = SpawnCrit(0.0f);
    crit->SetText("1");
    StepSeconds(0.5f);
    crit->SetText("2");
    // The second rise is measured from wherever the first one had got to, so the end is from + 1
    // and not 1.
    const float from = crit->transform()->position().y;
    // This is 0.9 s after the first text but only 0.4 s after the second. If the first text's
    // ending were still pending, the count would already be 0.
    StepSeconds(0.4f);  // past the first text's end
    EXPECT_EQ(pool->SpawnedCount("Test/CritTxt"), 1);
    StepSeconds(0.35f);
    EXPECT_EQ(pool->SpawnedCount("Test/CritTxt"), 0);
    EXPECT_NEAR(crit->transform()->position().y, from + 1.0f, 1e-4f);

    // A text outside the pool is hidden at the end instead.
    GameObject* loose = GameObject::Create("Loose");
    auto* txt = loose->AddComponent<engine::Text>();
    auto* looseCrit = loose->AddComponent<CritTxt>();
    looseCrit->SetText("!");
    EXPECT_EQ(txt->text(), "!!");
    StepSeconds(0.75f);
    EXPECT_FALSE(loose->activeSelf());
}

TEST_F(RoundWidgetsTest, EndlessBoardShowsOneRowPerEntry) {
    struct Case {
        int entries;  // -1: no board loaded
        int rows;
        int shown;
    };
    // The expected number is the smaller of entries and rows, and 0 without a board: 6 entries on
    // 4 rows show 4.
    for (const Case& c : {Case{-1, 4, 0}, Case{0, 4, 0}, Case{2, 4, 2}, Case{4, 4, 4}, Case{6, 4, 4}}) {
        GameObject* board = GameObject::Create("Board");
        // The board is activated only after its rows and the entry count are in place, since
        // activation is what makes the controller fill it.
        board->SetActive(false);
        auto* ctrl = board->AddComponent<ControllerEndLess>();
        std::vector<GameObject*> rows;
        for (int i = 0; i < c.rows; ++i) {
            GameObject* row = GameObject::Create("Row", board->transform());
            // Rows start hidden, so a row found active later was switched on by the controller.
            row->SetActive(false);
            rows.push_back(row);
            ctrl->listUser.push_back(row);
        }
        const int entries = c.entries;
        // The count is captured by value because the static function outlives this pass of the
        // loop.
        if (entries >= 0) ControllerEndLess::endlessEntryCount = [entries] { return static_cast<size_t>(entries); };
        else ControllerEndLess::endlessEntryCount = nullptr;
        board->SetActive(true);
        StepFrames(1);
        int shown = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->activeSelf()) {
                ++shown;
                // Together with the total below, this proves that exactly the first c.shown rows
                // are visible, with no gap.
                EXPECT_LT(static_cast<int>(i), c.shown) << "rows are shown from the top";
            }
        }
        EXPECT_EQ(shown, c.shown) << c.entries << " entries";
        engine::DestroyImmediate(board);
    }
}

}  // namespace
