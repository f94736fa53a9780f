#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "framework/SceneNames.h"
#include "framework/backkey/EventBackButton.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

class RegistryTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
    }
    // Errors that say the registry is incomplete: a template or scene asked for by name that
    // nothing registered. (A template built outside its screen may log what its screen lacks.)
    std::vector<std::string> MissingNames() const {
        std::vector<std::string> out;
        for (const auto& line : log.lines()) {
            if (line.level != engine::LogLevel::Error) continue;
            if (line.text.find("no template") != std::string::npos ||
                line.text.find("has not been added to the build") != std::string::npos) {
                out.push_back(line.text);
            }
        }
        return out;
    }
};

// Everything the game registers builds: each template instantiates and each scene loads and
// runs a few frames without a crash and without asking for a name nothing registered.
TEST_F(RegistryTest, EveryRegisteredTemplateBuildsAndEverySceneLoads) {
    const std::vector<std::string> templates = engine::Resources::TemplatePaths();
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        log.Clear();
        engine::GameObject* copy = engine::Instantiate(path);
        ASSERT_NE(copy, nullptr);
        StepFrames(2);
        EXPECT_EQ(MissingNames(), std::vector<std::string>{});
        testsupport::ResetEngine();
    }
    const std::vector<std::string> scenes = engine::SceneManager::SceneNames();
    for (const char* name : {scene_names::kHome, scene_names::kChoseLevel, scene_names::kLevel,
                             scene_names::kLoadStart, scene_names::kFirstScene}) {
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), name), scenes.end()) << name;
    }
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        log.Clear();
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(name));
        StepFrames(2);
        // Without the developer switch the debug set-up scene goes straight on to the start-up, and
        // the empty start-up scene of a boss test always does.
        const bool goesOn = name == scene_names::kDebugHome || name == scene_names::kBuffer;
        const std::string expected = goesOn ? scene_names::kLoadStart : name;
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, expected);
        EXPECT_EQ(MissingNames(), std::vector<std::string>{});
        testsupport::ResetEngine();
        scenes::RegisterGame();
    }
}

// Registering the whole game again (as every test's set-up does after a world reset) is the
// same registrations once more: nothing is refused and nothing changes.
TEST_F(RegistryTest, RegisteringTheGameAgainIsNotADuplicate) {
    const auto scenes = engine::SceneManager::SceneNames();
    const auto templates = engine::Resources::TemplatePaths();
    log.Clear();
    scenes::RegisterGame();
    EXPECT_FALSE(log.Contains("refusing"));
    EXPECT_EQ(engine::SceneManager::SceneNames(), scenes);
    EXPECT_EQ(engine::Resources::TemplatePaths(), templates);
}

// A second site claiming a taken name is refused with both sites named, and the first builder
// stays; a deliberate replace wins until the first site registers again.
TEST_F(RegistryTest, ASecondRegistrationOfANameIsRefusedNamingBoth) {
    int built = 0;
    EXPECT_FALSE(engine::SceneManager::RegisterScene(scene_names::kHome, [&] { ++built; }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "scene 'Home' is already registered by hangar (src/hangar/"));
    EXPECT_TRUE(log.Contains("refusing the second registration by tests/scenes/registry_test.cpp:"));
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kHome));
    EXPECT_EQ(built, 0) << "the hangar's home stays";

    log.Clear();
    EXPECT_FALSE(engine::Resources::RegisterTemplate("PopupManager", [](engine::GameObject&) {}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "template 'PopupManager' is already registered by framework (src/framework/"));

    engine::SceneManager::ReplaceScene(scene_names::kHome, [&] { ++built; });
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kHome));
    EXPECT_EQ(built, 1);
    log.Clear();
    scenes::RegisterGame();
    EXPECT_FALSE(log.Contains("refusing")) << "the hangar takes its home back";
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kHome));
    EXPECT_EQ(built, 1);
}

// The back key's meaning comes with the scene's registration.
TEST_F(RegistryTest, EachSceneGetsTheBackKeyItsRegistrationNames) {
    struct Case {
        const char* scene;
        int type;  // -1: no handler
    };
    const Case cases[] = {
        {scene_names::kHome, 0},   {scene_names::kVip, 1},      {scene_names::kUpgrade, 2},
        {scene_names::kLevel, 3},  {scene_names::kEndLess, 3},  {scene_names::kLoading, -1},
        {scene_names::kClanHome, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(c.scene));
        auto* back = engine::FindObjectOfType<EventBackButton>();
        if (c.type < 0) {
            EXPECT_EQ(back, nullptr);
        } else {
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->type, c.type);
        }
        testsupport::ResetEngine();
        scenes::RegisterGame();
    }
}

}  // namespace
