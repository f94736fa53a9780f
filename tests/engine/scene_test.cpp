/*
 * Checks scene switching, background loading and text resources against a stepped engine. Two
 * small scenes are registered as builder functions, and their objects write lifecycle events to
 * one shared list, from which the order of teardown and construction is read. Loads take effect as
 * frames are stepped, except for the immediate variant.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Kept outside the components because entries must outlive the objects that write them; the
// fixture empties it before each test.
std::vector<std::string> events;

class Marker : public Component {
public:
    void Awake() override { events.push_back(name() + ".Awake"); }
    void OnDisable() override { events.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { events.push_back(name() + ".OnDestroy"); }
};

class SceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        SceneManager::RegisterScene("One", [] {
            GameObject::Create("one")->AddComponent<Marker>();
            auto* keeper = GameObject::Create("keeper");
            keeper->AddComponent<Marker>();
            DontDestroyOnLoad(keeper);
        });
        SceneManager::RegisterScene("Two", [] { GameObject::Create("two")->AddComponent<Marker>(); });
    }
};

TEST_F(SceneTest, LoadSceneReplacesAllButSurvivors) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("One"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    // Forgets the events of building the first scene, so that only the switch is recorded.
    events.clear();
    SceneManager::LoadScene("Two");
    EXPECT_NE(GameObject::Find("one"), nullptr);  // applied at the end of the frame
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    // The keeper carries a marker too, so its absence here shows it was neither disabled nor
    // destroyed. The old scene is torn down before the new one wakes.
    EXPECT_EQ(events, (std::vector<std::string>{"one.OnDisable", "one.OnDestroy", "two.Awake"}));
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    SceneManager::SetBackgroundLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    StepFrames(1);
    // One of three background frames is done, and loading alone fills progress up to 0.9, so 0.9 /
    // 3 = 0.3.
    EXPECT_NEAR(op->progress(), 0.3f, 1e-5);
    StepFrames(5);
    // Six frames have passed, twice what loading needs, yet progress holds at 0.9 until activation
    // is allowed.
    EXPECT_NEAR(op->progress(), 0.9f, 1e-5);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("two"), nullptr);
    op->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
}

TEST_F(SceneTest, UnknownSceneGivesNoHandleAndAnError) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    SceneManager::LoadScene("Nowhere");
    StepFrames(1);
    // This test has loaded no scene, so the name is still empty after the failed request.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "");
}

TEST_F(SceneTest, TextAssetsAndMissingResources) {
    std::string dir = ::testing::TempDir() + "res_scene_test";
    std::string cmd = "mkdir -p '" + dir + "/Lang'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded below.
    std::ofstream(dir + "/Lang/en.json") << "{\"k\":\"v\"}";
    Resources::SetRoot(dir);
    // Resources are asked for by path under the root without the file's extension.
    EXPECT_EQ(Resources::LoadText("Lang/en").value_or(""), "{\"k\":\"v\"}");
    EXPECT_FALSE(Resources::LoadText("Lang/fr"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Lang/fr"));
    EXPECT_FALSE(Resources::LoadText("../etc/passwd"));
    EXPECT_EQ(Resources::Load("Nope/Template"), nullptr);
    EXPECT_EQ(Instantiate("Nope/Template"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope/Template"));
}

}  // namespace
