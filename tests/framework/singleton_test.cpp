/*
 * Runs four singleton bases through small local classes and checks when Instance() finds a
 * component, creates a host for it or keeps the one it has. The cases add components to game
 * objects by hand, then deactivate, destroy or reload their hosts and compare what Instance()
 * returns with the pointers kept from before. The bases differ in how they name a new host and in
 * whether an inactive host still counts.
 */
#include <gtest/gtest.h>

#include "framework/Singleton.h"
#include "support/EngineTest.h"

using namespace engine;

namespace VaskClientLib {
class RequestMananger : public ::Singleton<RequestMananger> {};
}  // namespace VaskClientLib

namespace {

class Plain : public Singleton<Plain> {};
class Game : public SingletonGame<Game> {};
class Context : public TSingleton<Context> {};
class Plugin : public VASKPlugins::Singleton<Plugin> {};

using SingletonTest = testsupport::EngineTest;

TEST_F(SingletonTest, CreatesOneNamedHostAndReturnsItAfterwards) {
    auto* a = VaskClientLib::RequestMananger::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "(singleton)VaskClientLib.RequestMananger");
    EXPECT_EQ(VaskClientLib::RequestMananger::Instance(), a);
    EXPECT_EQ(FindObjectsOfType<VaskClientLib::RequestMananger>().size(), 1u);
    EXPECT_EQ(Context::Instance()->gameObject()->name(), "[Context]");
    EXPECT_EQ(Plugin::Instance()->gameObject()->name(), "[Plugin]");
}

TEST_F(SingletonTest, SingletonLooksAgainWhenItsHostIsInactive) {
    auto* first = GameObject::Create("one")->AddComponent<Plain>();
    auto* second = GameObject::Create("two")->AddComponent<Plain>();
    EXPECT_EQ(Plain::Instance(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Plain::Instance(), second);
    second->gameObject()->SetActive(false);
    // Neither host is active now, so the look-up finds nothing and a third object is made, named
    // like any host created on demand.
    Plain* created = Plain::Instance();
    EXPECT_NE(created, first);
    EXPECT_NE(created, second);
    EXPECT_EQ(created->gameObject()->name(), "(singleton)" + TypeName<Plain>());
}

TEST_F(SingletonTest, SingletonGameReturnsTheFirstFoundAndKeepsItsCache) {
    auto* first = GameObject::Create("one")->AddComponent<Game>();
    GameObject::Create("two")->AddComponent<Game>();
    EXPECT_EQ(Game::Instance(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Game::Instance(), first);  // only an empty cache triggers a new look-up
    Destroy(first->gameObject());
    // The frame lets the destruction take effect. The cache then counts as empty, and the new
    // look-up finds "two".
    StepFrames(1);
    EXPECT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(Game::Instance()->gameObject()->name(), "two");
}

TEST_F(SingletonTest, PluginCopiesInLaterScenesRemoveThemselves) {
    SceneManager::RegisterScene("A", [] { GameObject::Create("plugin")->AddComponent<Plugin>(); });
    SceneManager::LoadSceneImmediate("A");
    Plugin* first = Plugin::Instance();
    // The first plugin is carried over, so loading A again puts a second one beside it, and that
    // copy has to go.
    DontDestroyOnLoad(first->gameObject());
    SceneManager::LoadScene("A");
    StepFrames(2);
    EXPECT_EQ(Plugin::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<Plugin>().size(), 1u);
}

TEST_F(SingletonTest, TSingletonHostSurvivesSceneChanges) {
    SceneManager::RegisterScene("B", [] {});
    // A raw pointer would stay non-null after the object's destruction; the Ref can tell whether
    // it still lives.
    Ref<Context> ctx = Context::Instance();
    SceneManager::LoadScene("B");
    StepFrames(1);
    EXPECT_TRUE(ctx);
    EXPECT_EQ(Context::Instance(), ctx.get());
}

}  // namespace
