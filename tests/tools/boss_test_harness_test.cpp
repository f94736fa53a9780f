// The boss-test harness: it runs the normal start-up, goes on from the home screen into the boss
// fight, and places the boss under test there, while the round's own level loader loads nothing.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "framework/SceneNames.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "tools/MGBossTest.h"

namespace {

constexpr const char* kBossPath = "Test/BossUnderTest";

class BossTestHarness : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        engine::Resources::RegisterTemplate(kBossPath, [](engine::GameObject& root) {
            // The offset is there to be undone: the check for the origin below can pass only if
            // the harness moves the boss.
            root.transform()->SetPosition({1, 2, 0});
            engine::GameObject::Create("Core", root.transform());
        });
    }
    static bool SceneIs(const char* name) { return engine::SceneManager::GetActiveScene().name == name; }
};

TEST_F(BossTestHarness, RunsTheStartUpThenFightsTheBossUnderTest) {
    MGBossTest* harness = MGBossTest::Create(kBossPath);
    ASSERT_NE(harness, nullptr);
    EXPECT_EQ(MGBossTest::instance.get(), harness);
    // The Ref turns false if the harness is destroyed, so each later check shows that it survived
    // the scene changes so far.
    engine::Ref<MGBossTest> kept(harness);
    EXPECT_TRUE(StepUntil([] { return SceneIs(scene_names::kLoadStart); }, 600)) << "Buffer goes on to the start-up";
    ASSERT_TRUE(kept) << "the harness outlives the scene changes";

    // Loads home directly, so the case does not depend on how the start-up gets there.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kHome));
    ASSERT_TRUE(StepUntil([] { return SceneIs(scene_names::kBossCampaign); }, 600)) << "home goes on to the boss fight";
    StepFrames(2);
    ASSERT_TRUE(kept);
    // Exactly one: the extra frames would show a second placement.
    EXPECT_EQ(kept->placed, 1);
    // The instance is named after the last part of the template path, with "(Clone)" added.
    engine::GameObject* boss = engine::GameObject::Find("BossUnderTest(Clone)");
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->activeInHierarchy());
    EXPECT_EQ(boss->transform()->position(), (engine::Vector3{0, 0, 0})) << "placed at the origin";
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_FALSE(GameManager::Instance->levelObject) << "the round loads no level of its own";
}

// Covers both ways to have no boss, an empty path and a path with no template. The scene name is
// taken before any frame runs, so a scene change started by either harness would show.
TEST_F(BossTestHarness, WithoutABossItIsOnlyTheMarkerAndLoadsNothing) {
    MGBossTest* harness = MGBossTest::Create("");
    ASSERT_NE(harness, nullptr);
    EXPECT_EQ(MGBossTest::instance.get(), harness);
    const std::string before = engine::SceneManager::GetActiveScene().name;
    StepFrames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, before);
    MGBossTest* missing = MGBossTest::Create("Test/NoSuchBoss");
    StepFrames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, before) << "an unknown boss template starts nothing";
    // The scene alone would not reveal a boss placed in the current one, so the count is checked
    // too.
    EXPECT_EQ(missing->placed, 0);
}

}  // namespace
