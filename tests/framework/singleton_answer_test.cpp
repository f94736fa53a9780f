// Which object answers a look-up by type when a base has already made a stand-in host: the
// instance a scene or level placed, for every base and for the look-ups that never create.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/Singleton.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/GameContext.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class Plain : public Singleton<Plain> {};
class Game : public SingletonGame<Game> {};
class Context : public TSingleton<Context> {};
class Plugin : public VASKPlugins::Singleton<Plugin> {};

using SingletonAnswer = testsupport::EngineTest;

// An early call makes a stand-in; the object placed afterwards answers from then on, through
// Instance() and Existing(), whatever the base.
template <class T>
void PlacedInstanceAnswersOverAnEarlyStandIn(const char* base) {
    T* early = T::Instance();
    ASSERT_NE(early, nullptr) << base;
    EXPECT_EQ(T::Existing(), early) << base << ": a stand-in answers while nothing else is live";
    T* placed = GameObject::Create("placed")->AddComponent<T>();
    EXPECT_EQ(T::Instance(), placed) << base;
    EXPECT_EQ(T::Existing(), placed) << base;
    EXPECT_EQ(FindObjectsOfType<T>().size(), 2u) << base << ": nothing is created or removed by a look-up";
    // Once the placed one is gone the stand-in answers again rather than a third host.
    DestroyImmediate(placed->gameObject());
    EXPECT_EQ(T::Instance(), early) << base;
}

TEST_F(SingletonAnswer, PlacedInstanceAnswersOverAnEarlyStandInForEveryBase) {
    PlacedInstanceAnswersOverAnEarlyStandIn<Plain>("Singleton");
    PlacedInstanceAnswersOverAnEarlyStandIn<Game>("SingletonGame");
    PlacedInstanceAnswersOverAnEarlyStandIn<Context>("TSingleton");
    PlacedInstanceAnswersOverAnEarlyStandIn<Plugin>("VASKPlugins.Singleton");
}

TEST_F(SingletonAnswer, APlacedInstanceThatBecomesActiveLaterTakesOver) {
    auto* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    auto* placed = GameObject::Create("placed")->AddComponent<Plain>();
    placed->transform()->SetParent(panel->transform());
    Plain* early = Plain::Instance();
    EXPECT_NE(early, placed);
    panel->SetActive(true);
    EXPECT_EQ(Plain::Instance(), placed);
}

// The run's context and the texts' manager have a look-up of their own that skips the walk of the
// world while their stand-in is the only instance: the stand-in keeps answering while objects
// come and go, and an instance placed afterwards, switched off at first, still takes over once it
// is active.
template <class T>
void GivesWayToAPlacedOneThroughABusyFrame(const char* what) {
    T* early = T::Instance();
    ASSERT_NE(early, nullptr) << what;
    auto* shot = GameObject::Create("shot");
    for (int i = 0; i < 3; ++i) {
        shot->SetActive(false);
        EXPECT_EQ(T::Instance(), early) << what;
        shot->SetActive(true);
        EXPECT_EQ(T::Existing(), early) << what;
    }
    auto* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    auto* placed = GameObject::Create("placed", panel->transform())->AddComponent<T>();
    EXPECT_EQ(T::Instance(), early) << what << ": a placed instance that is not active does not answer";
    shot->SetActive(false);
    EXPECT_EQ(T::Existing(), early) << what;
    panel->SetActive(true);
    EXPECT_EQ(T::Instance(), placed) << what;
    EXPECT_EQ(T::Existing(), placed) << what;
    EXPECT_EQ(FindObjectsOfType<T>().size(), 2u) << what << ": nothing is created or removed by a look-up";
    // Once the placed one is gone the stand-in answers again rather than a new host.
    DestroyImmediate(placed->gameObject());
    EXPECT_EQ(T::Instance(), early) << what;
}

TEST_F(SingletonAnswer, TheRunContextAndTheTextsGiveWayToPlacedOnesThroughABusyFrame) {
    GivesWayToAPlacedOneThroughABusyFrame<GameContext>("the run's context");
    GivesWayToAPlacedOneThroughABusyFrame<Localization::LocalizationManager>("the texts' manager");
}

TEST_F(SingletonAnswer, ExistingNeverCreatesAHost) {
    const size_t before = World::objectCount();
    EXPECT_EQ(Plain::Existing(), nullptr);
    EXPECT_EQ(Game::Existing(), nullptr);
    EXPECT_EQ(Context::Existing(), nullptr);
    EXPECT_EQ(Plugin::Existing(), nullptr);
    EXPECT_EQ(World::objectCount(), before);
}

TEST_F(SingletonAnswer, TwoPlacedInstancesKeepTheFirstAsBefore) {
    auto* first = GameObject::Create("one")->AddComponent<Game>();
    GameObject::Create("two")->AddComponent<Game>();
    EXPECT_EQ(Game::Existing(), first);
    EXPECT_EQ(Game::Instance(), first);
}

}  // namespace
