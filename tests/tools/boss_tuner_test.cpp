// The boss tuner on bosses built here and on an authored boss: share rebalancing through the
// labels' own slider and lock toggle, the slider limits after locks, and an export that a fresh
// copy of the boss reads back.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "round/GameManager.h"
#include "scenes/BossTemplates.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "tools/MGBossEdit.h"

namespace {

using engine::GameObject;

// A boss of n modules at equal shares, the pairs given as index pairs, with a tuner panel on it.
struct TunedBoss {
    // The wave is the root that the boss and its modules hang under; the tuner in panel sits on an
    // object of its own, so tearing one down leaves the other standing.
    GameObject* wave = nullptr;
    MGBossController* ctrl = nullptr;
    std::vector<MGBaseModule*> modules;
    MGBossEdit_BossInfo* panel = nullptr;

    // Every module starts at 1/n of the total, so the shares sum to one before the first drag:
    // four modules on 1000 hit points get 0.25 and 250 each. The modules are full at the start,
    // which lets the tests tell a moved maximum from lost hit points.
    explicit TunedBoss(int n, std::vector<std::pair<int, int>> pairs = {}, float total = 1000.0f) {
        wave = GameObject::Create("Wave");
        GameObject* boss = GameObject::Create("Boss", wave->transform());
        boss->SetActive(false);  // the tuner works on the shares as they are, not the boss's start
        ctrl = boss->AddComponent<MGBossController>();
        ctrl->hp = ctrl->maxHp = total;
        GameObject* body = GameObject::Create("Body", boss->transform());
        for (int i = 0; i < n; ++i) {
            GameObject* g = GameObject::Create("Part" + std::to_string(i) + "flash", body->transform());
            auto* m = g->AddComponent<MGBaseModule>();
            m->parentHealthShare = 1.0f / static_cast<float>(n);
            m->hp = m->maxHp = total / static_cast<float>(n);
            ctrl->childModules.emplace_back(m);
            modules.push_back(m);
        }
        // A pair is entered on both modules, so a drag or a lock on either one can find its
        // partner.
        for (auto [a, b] : pairs) {
            modules[a]->pairedModules.emplace_back(modules[b]);
            modules[b]->pairedModules.emplace_back(modules[a]);
        }
        // The panel needs its boss before SetUp, and SetUp must come after the modules and pairs
        // are in place, because the labels and their limits are made from them.
        panel = GameObject::Create("Tuner")->AddComponent<MGBossEdit_BossInfo>();
        panel->boss = ctrl;
        panel->SetUp();
    }
    // Label i belongs to module i, in the order the modules were added. An index outside the list
    // throws from at() instead of reading past the end.
    MGBossEdit_ModuleInfo* label(int i) const { return panel->moduleInfos.at(i).get(); }
    // Copies the shares as they stand now, in module order, so a later drag does not change a
    // result already taken.
    std::vector<float> shares() const {
        std::vector<float> out;
        for (auto* m : modules) out.push_back(m->parentHealthShare);
        return out;
    }
};

class BossTuner : public testsupport::EngineTest {
protected:
    // The game state is static and outlives a test, so it is set again for each one.
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameManager::state = GameManager::State::Playing;
    }
};

// The dragged share is held within its limits, locked shares stay put, a partner takes the same
// share, and the other free modules fill what remains. With module 1 locked at 0.25 and module 0
// dragged to 0.4, 0.35 is left, 0.175 for each of the last two. A pair at 0.3 takes 0.6 and leaves
// 0.2 each.
TEST_F(BossTuner, MovingOneShareRebalancesTheOthersAndTheSumStaysOne) {
    struct Case {
        const char* name;
        int modules;
        std::vector<std::pair<int, int>> pairs;
        // Indices of the modules to lock before the drag, while the shares are still equal.
        std::vector<int> locks;
        int moved;
        float value;  // what the slider is dragged to
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"four free", 4, {}, {}, 0, 0.4f, {0.4f, 0.2f, 0.2f, 0.2f}},
        {"one locked", 4, {}, {1}, 0, 0.4f, {0.4f, 0.25f, 0.175f, 0.175f}},
        {"a pair", 4, {{0, 1}}, {}, 0, 0.3f, {0.3f, 0.3f, 0.2f, 0.2f}},
        // maxHP = 0.97 - (0.25 - 0.01) = 0.73: the drag stops there and the free two fill the rest.
        {"dragged above the limit", 4, {}, {1}, 0, 0.9f, {0.73f, 0.25f, 0.01f, 0.01f}},
        {"dragged below the floor", 4, {}, {}, 2, 0.0f, {0.33f, 0.33f, 0.01f, 0.33f}},
        {"one free beside a pair", 3, {{1, 2}}, {}, 0, 0.5f, {0.5f, 0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new boss for each case, since locks and moved shares would otherwise carry over into
        // the next row.
        TunedBoss t(c.modules, c.pairs);
        // The locks come before the drag because they narrow the slider's range: one locked
        // quarter among four modules brings the top down from 0.97 to 0.73.
        for (int i : c.locks) t.label(i)->toggleLock->SetIsOn(true);
        // No frame runs between the drag and the checks, so the rebalancing has to happen inside
        // the slider's own change call.
        t.label(c.moved)->sliderHP->SetValue(c.value);
        const auto got = t.shares();
        // The loop below indexes expected by module, so a difference in size must stop the test
        // here.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << "module " << i;
        EXPECT_NEAR(std::accumulate(got.begin(), got.end(), 0.0f), 1.0f, 1e-5f);
        // For the drag to 0.9 the handle has to come back to 0.73, not stay where it was dropped.
        EXPECT_NEAR(t.label(c.moved)->sliderHP->value(), c.expected[c.moved], 1e-5f) << "the slider shows the share";
        // Each module's maximum follows its share of the boss's total; a full module stays full.
        for (size_t i = 0; i < got.size(); ++i) {
            // The tolerance is a thousand times that of the shares because the share is multiplied
            // by a total of 1000.
            EXPECT_NEAR(t.modules[i]->maxHp, got[i] * 1000.0f, 1e-2f);
            EXPECT_NEAR(t.modules[i]->hp, t.modules[i]->maxHp, 1e-2f);
        }
        // TunedBoss has no destructor, so each case clears its two root objects by hand before the
        // next one is built.
        DestroyImmediate(t.wave);
        DestroyImmediate(t.panel->gameObject());
    }
}

// Module 0 goes to 0.4 and the other three share 0.6, so module 1 falls from 0.25 to 0.2 and its
// maximum from 250 to 200. It stood at 125, half of its maximum, and must end at half of the new
// one, 100.
TEST_F(BossTuner, HalfDamagedModuleKeepsItsFractionWhenItsShareMoves) {
    TunedBoss t(4);
    t.modules[1]->hp = t.modules[1]->maxHp * 0.5f;
    t.label(0)->sliderHP->SetValue(0.4f);
    EXPECT_NEAR(t.modules[1]->maxHp, 200.0f, 1e-3f);
    EXPECT_NEAR(t.modules[1]->hp, 100.0f, 1e-3f);
}

// A slider can move only if some other free module can take up the difference. The last free
// module, or the last free pair, therefore has a frozen slider although its own toggle still reads
// unlocked.
TEST_F(BossTuner, LocksDecideWhichSlidersMove) {
    struct Case {
        const char* name;
        int modules;
        std::vector<std::pair<int, int>> pairs;
        std::vector<int> locks;
        // Kept apart from lockedAfter because the two differ: with modules 1 to 3 locked, module 0
        // cannot move and yet is not locked.
        std::vector<bool> movable;
        std::vector<bool> lockedAfter;
    };
    const std::vector<Case> cases = {
        {"none locked", 4, {}, {}, {true, true, true, true}, {false, false, false, false}},
        {"one locked", 4, {}, {3}, {true, true, true, false}, {false, false, false, true}},
        {"all but one locked", 4, {}, {1, 2, 3}, {false, false, false, false}, {false, true, true, true}},
        {"all locked", 3, {}, {0, 1, 2}, {false, false, false}, {true, true, true}},
        {"all but one pair locked", 4, {{0, 1}}, {2, 3}, {false, false, false, false}, {false, false, true, true}},
        {"locking one of a pair locks its partner", 4, {{0, 1}}, {0}, {false, false, true, true},
         {true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TunedBoss t(c.modules, c.pairs);
        // The locks go on one after another. In the row that locks all three, the last module's
        // slider is already frozen by the first two locks, and its toggle must still accept the
        // lock.
        for (int i : c.locks) t.label(i)->toggleLock->SetIsOn(true);
        for (int i = 0; i < c.modules; ++i) {
            EXPECT_EQ(t.label(i)->sliderHP->interactable(), c.movable[i]) << "module " << i;
            EXPECT_EQ(t.label(i)->toggleLock->isOn(), c.lockedAfter[i]) << "module " << i;
        }
        DestroyImmediate(t.wave);
        DestroyImmediate(t.panel->gameObject());
    }
}

// With no locks the top share is one less the floor of 0.01 for each other module: 1 - 4 * 0.01 =
// 0.96 for five modules, 0.97 for four.
TEST_F(BossTuner, LimitsFollowTheModuleCountPairsAndLocks) {
    TunedBoss five(5);
    EXPECT_NEAR(five.panel->maxDistH, 0.96f, 1e-6f);
    EXPECT_NEAR(five.label(0)->maxHP, 0.96f, 1e-6f);
    TunedBoss paired(4, {{0, 1}});
    EXPECT_NEAR(paired.label(0)->maxHP, 0.97f, 1e-6f) << "one pair: the maximum over one partner";
    // Limits are worked out again as soon as a lock changes; no frame runs before the next checks.
    paired.label(3)->toggleLock->SetIsOn(true);
    // L = 0.24; a module with one partner: (0.97 - 0.24 + 0.01) / 2.
    EXPECT_NEAR(paired.label(0)->maxHP, 0.37f, 1e-6f);
    // Module 2 has no partner, so nothing is halved: 0.97 - 0.24 = 0.73, which leaves 0.01 for
    // each of the pair beside the locked 0.25.
    EXPECT_NEAR(paired.label(2)->maxHP, 0.73f, 1e-6f);
}

TEST_F(BossTuner, LabelsAndPanelShowTheBoss) {
    TunedBoss t(4);
    // The text is attached after SetUp and still gets filled, because the panel writes it while
    // frames run.
    t.panel->txtSliderHP = GameObject::Create("HP", t.panel->transform())->AddComponent<engine::Text>();
    t.ctrl->healthMult = 1.5f;
    StepFrames(1);
    // The shown name is the object's name in capitals without its "flash" ending: Part0flash
    // becomes PART0.
    EXPECT_EQ(t.label(0)->mName, "PART0");
    // The multiplier appears only in the percentage; the number stays the boss's own maximum of
    // 1000 and is not shown as 1500.
    EXPECT_EQ(t.panel->txtSliderHP->text(), "TOTAL HP: 1000 (150.0%)");
    EXPECT_EQ(t.label(2)->txtInfo->text(), "<color=#00ffff>PART2</color>\nHP: 250 (25.0%)");
    // The path starts at the boss, leaving out the wave above it, and keeps the object's real
    // name, unlike the shown one.
    EXPECT_EQ(t.label(2)->GetPath(), "Boss/Body/Part2flash");
    t.label(0)->sliderHP->SetValue(0.4f);
    StepFrames(1);
    EXPECT_EQ(t.label(2)->txtInfo->text(), "<color=#00ffff>PART2</color>\nHP: 200 (20.0%)");
    // Module 2 was not dragged, but its slider must follow its new share of 0.6 / 3.
    EXPECT_NEAR(t.label(2)->sliderHP->value(), 0.2f, 1e-6f);
}

// The tuner on an authored boss: its export, put into a fresh copy of the same boss by the
// controller's own reader, gives that copy the tuned shares and multipliers.
TEST_F(BossTuner, ExportConfiguresAFreshCopyOfAnAuthoredBoss) {
    const auto& b = boss_templates::AuthoredBosses().front();
    const std::string path = boss_templates::BossLevelPath(b, 1);
    GameObject* wave = engine::Instantiate(path);
    ASSERT_NE(wave, nullptr) << path;
    // The argument true includes inactive objects in the search, so a boss that is not switched on
    // yet is found too.
    auto* boss = wave->GetComponentInChildren<MGBossController>(true);
    ASSERT_NE(boss, nullptr);
    // With a single module there would be no other share to rebalance.
    ASSERT_GE(boss->childModules.size(), 2u);
    GameObject* panelObject = GameObject::Create("Tuner");
    auto* panel = panelObject->AddComponent<MGBossEdit_BossInfo>();
    panel->boss = boss;
    panel->ifExport = GameObject::Create("Export", panelObject->transform())->AddComponent<engine::InputField>();
    panel->SetUp();
    ASSERT_EQ(panel->moduleInfos.size(), boss->childModules.size());
    panel->OnSliderHPChange(2.0f);
    panel->OnSliderBulletChange(0.5f);
    const float original = boss->childModules[0]->parentHealthShare;
    // Moves the share by 0.1 towards the middle, so that the target stays between 0 and 1 whatever
    // the authored value is: 0.25 goes to 0.35, 0.6 goes to 0.5.
    const float target = original < 0.5f ? original + 0.1f : original - 0.1f;
    panel->moduleInfos[0]->sliderHP->SetValue(target);
    std::vector<float> tuned;
    for (auto& m : boss->childModules) tuned.push_back(m->parentHealthShare);
    EXPECT_NEAR(std::accumulate(tuned.begin(), tuned.end(), 0.0f), 1.0f, 1e-4f);
    const std::string config = panel->OnExport();
    EXPECT_EQ(panel->ifExport->text(), config);

    // Also shows that the target lay within the slider's limits; a clamped drag would have left
    // another share here.
    EXPECT_NEAR(tuned[0], target, 1e-6f);
    GameObject* fresh = engine::Instantiate(path);
    auto* copy = fresh->GetComponentInChildren<MGBossController>(true);
    // Without this check the test could pass on a copy that already carried the tuned shares, and
    // ApplyConfig would prove nothing.
    ASSERT_FLOAT_EQ(copy->childModules[0]->parentHealthShare, original) << "the copy starts untuned";
    ASSERT_TRUE(copy->ApplyConfig(config)) << config;
    ASSERT_EQ(copy->childModules.size(), tuned.size());
    for (size_t i = 0; i < tuned.size(); ++i) EXPECT_NEAR(copy->childModules[i]->parentHealthShare, tuned[i], 1e-5f) << i;
    EXPECT_FLOAT_EQ(copy->healthMult, boss->healthMult);
    EXPECT_FLOAT_EQ(copy->bulletSpeedMult, 0.5f);
}

}  // namespace
