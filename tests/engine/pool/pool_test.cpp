#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Counter : public Component {
public:
    int awake = 0, enable = 0, disable = 0;
    void Awake() override { ++awake; }
    void OnEnable() override { ++enable; }
    void OnDisable() override { ++disable; }
};

class PoolTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::RegisterTemplate("Effects/Spark", [](GameObject& root) { root.AddComponent<Counter>(); });
        pool = PoolManager::Create("Pools");
    }

    Pool* pool = nullptr;
};

TEST_F(PoolTest, ReuseRunsOnEnableAgainButAwakeOnce) {
    auto* parent = GameObject::Create("Holder");
    parent->transform()->SetPosition({10, 0, 0});
    // A template is first named by its path; once the pool holds it, its name will do.
    Counter* c = pool->Spawn<Counter>("Effects/Spark", {1, 2, 0}, Quaternion::Euler(0, 0, 90), parent->transform());
    ASSERT_NE(c, nullptr);
    GameObject* copy = c->gameObject();
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 0));
    EXPECT_TRUE(pool->IsSpawned(copy));
    EXPECT_EQ(pool->SpawnedCount("Effects/Spark"), 1);

    pool->Despawn(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), pool->transform());
    EXPECT_FALSE(pool->IsSpawned(copy));
    EXPECT_EQ(pool->DespawnedCount("Spark"), 1);

    Transform* again = pool->Spawn("Effects/Spark", {0, -3, 0}, Quaternion::identity());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject(), copy);
    EXPECT_EQ(again->parent(), pool->transform());
    EXPECT_EQ(again->position(), Vector3(0, -3, 0));
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(c->awake, 1);
    EXPECT_EQ(c->enable, 2);
    EXPECT_EQ(c->disable, 1);

    // A second copy while the first is out; despawning twice changes nothing.
    Transform* second = pool->Spawn("Spark", {}, Quaternion::identity());
    EXPECT_NE(second->gameObject(), copy);
    pool->Despawn(second);
    pool->Despawn(second);
    EXPECT_EQ(pool->DespawnedCount("Spark"), 1);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 1);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(PoolTest, PreloadBuildsParkedCopiesThatWakeWhenSpawned) {
    pool->AddToPool({"Effects/Spark", 3, 4});
    EXPECT_EQ(pool->DespawnedCount("Spark"), 3);
    const size_t objects = World::objectCount();
    for (int i = 0; i < 3; ++i) {
        Counter* c = pool->Spawn<Counter>("Spark", {}, Quaternion::identity());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->awake, 1);
        EXPECT_EQ(c->enable, 1);
    }
    EXPECT_EQ(World::objectCount(), objects);  // no copy built beyond the preloaded ones

    EXPECT_NE(pool->Spawn("Spark", {}, Quaternion::identity()), nullptr);
    EXPECT_EQ(pool->Spawn("Spark", {}, Quaternion::identity()), nullptr);  // at the limit of 4
    EXPECT_EQ(pool->SpawnedCount("Spark"), 4);

    // Taking the template again tops the preload up rather than duplicating the sub-pool.
    pool->DespawnAll();
    EXPECT_EQ(pool->SpawnedCount(), 0);
    pool->AddToPool({"Effects/Spark", 6, 0});
    EXPECT_EQ(pool->DespawnedCount("Spark"), 6);
}

TEST_F(PoolTest, PoolBuiltWithASceneTakesItsTemplatesAndRegisters) {
    World::BeginConstruction();
    auto* g = GameObject::Create("Scene pool");
    auto* p = g->AddComponent<Pool>();
    p->poolName = "Extra";
    p->preloadList = {{"Effects/Spark", 2, 0}};
    World::EndConstruction();
    EXPECT_EQ(PoolManager::Get("Extra"), p);
    EXPECT_EQ(p->DespawnedCount("Spark"), 2);
    EXPECT_EQ(PoolManager::Find("Missing"), nullptr);
    EXPECT_EQ(PoolManager::Get("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
}

TEST_F(PoolTest, DelayedDespawnFollowsScaledTimeAndSparesALaterLife) {
    Transform* t = pool->Spawn("Effects/Spark", {}, Quaternion::identity());
    Time::SetTimeScale(0.5f);
    pool->Despawn(t, 0.5f);
    StepSeconds(0.95f);
    EXPECT_TRUE(pool->IsSpawned(t));
    StepSeconds(0.1f);
    EXPECT_FALSE(pool->IsSpawned(t));
    Time::SetTimeScale(1.0f);

    // Returned early and spawned again: the old request must not take the new life back.
    t = pool->Spawn("Spark", {}, Quaternion::identity());
    pool->Despawn(t, 1.0f);
    pool->Despawn(t);
    Transform* reused = pool->Spawn("Spark", {}, Quaternion::identity());
    ASSERT_EQ(reused, t);
    StepSeconds(1.5f);
    EXPECT_TRUE(pool->IsSpawned(reused));
}

TEST_F(PoolTest, CopyDestroyedWhileSpawnedLeavesThePool) {
    Transform* a = pool->Spawn("Effects/Spark", {}, Quaternion::identity());
    Transform* b = pool->Spawn("Spark", {}, Quaternion::identity());
    Ref<GameObject> keep = b->gameObject();
    Destroy(a->gameObject());
    StepFrames(1);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 1);
    EXPECT_TRUE(pool->IsSpawned(keep.get()));
    pool->DespawnAll();
    EXPECT_EQ(pool->SpawnedCount("Spark"), 0);
    EXPECT_EQ(pool->DespawnedCount("Spark"), 1);
    // A parked copy destroyed by someone else is skipped, and a fresh one is built.
    DestroyImmediate(keep.get());
    Transform* fresh = pool->Spawn("Spark", {}, Quaternion::identity());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(pool->IsSpawned(fresh));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// The count is asked after every step, as a round asks for it every frame, and each step changes
// what is out in a different way: copies that die without the pool hearing of it (under an
// inactive holder their components never woke, so no OnDestroy tells the pool) must drop out of
// the count all the same, and deaths elsewhere must not move it.
TEST_F(PoolTest, SpawnedCountFollowsEveryWayACopyComesAndGoes) {
    auto* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    std::vector<Transform*> out;
    auto spawn = [&](Transform* parent) { out.push_back(pool->Spawn("Effects/Spark", {}, Quaternion::identity(), parent)); };
    struct Step {
        const char* what;
        std::function<void()> act;
        int spawned;
    };
    const std::vector<Step> steps = {
        {"three out, two under the inactive holder", [&] { spawn(nullptr); spawn(holder->transform()); spawn(holder->transform()); }, 3},
        {"asked again with nothing changed", [] {}, 3},
        {"an unrelated object destroyed", [&] { Destroy(GameObject::Create("Bystander")); StepFrames(1); }, 3},
        {"one despawned", [&] { pool->Despawn(out[0]); }, 2},
        {"it comes out again", [&] { spawn(nullptr); }, 3},
        {"the holder destroyed with its two copies, unannounced", [&] { Destroy(holder); StepFrames(1); }, 1},
        {"two more out, one of them a fresh copy", [&] { spawn(nullptr); spawn(nullptr); }, 3},
        {"one destroyed while out (it tells the pool)", [&] { DestroyImmediate(out.back()->gameObject()); }, 2},
        {"all despawned", [&] { pool->DespawnAll(); }, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(pool->SpawnedCount("Spark"), step.spawned) << step.what;
        EXPECT_EQ(pool->SpawnedCount(), step.spawned) << step.what;
    }
    EXPECT_EQ(pool->DespawnedCount("Spark"), 2);
}

TEST_F(PoolTest, ForeignObjectsAndUnknownTemplatesAreRefusedWithAnError) {
    auto* stranger = GameObject::Create("Stranger");
    pool->Despawn(stranger);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Stranger"));
    EXPECT_TRUE(stranger->activeSelf());

    Pool* other = PoolManager::Create("Other");
    Transform* theirs = other->Spawn("Effects/Spark", {}, Quaternion::identity());
    log.Clear();
    pool->Despawn(theirs, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "did not spawn"));
    EXPECT_TRUE(other->IsSpawned(theirs));

    log.Clear();
    pool->Despawn(static_cast<GameObject*>(nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty"));

    log.Clear();
    EXPECT_EQ(pool->Spawn("NoSuchThing", {}, Quaternion::identity()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchThing"));
    EXPECT_FALSE(pool->AddToPool({"Nowhere/Nothing", 2, 0}));
}

}  // namespace
