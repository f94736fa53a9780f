// A pool's copies keep their objects side by side in the pool's slab, a few copies to a page,
// and the slab's memory goes back to the heap once the copies are gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ObjectSlab.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// What a shot's frame reads: it moves every frame.
class Mover : public Component {
public:
    float speed = 1.0f;
    void Update() override { transform()->Translate({0.0f, -speed * 0.01f, 0.0f}); }
};

// A marker no frame reads; its Awake makes an object of the scene's own (not the copy's).
class Marker : public Component {
public:
    GameObject* made = nullptr;
    void Awake() override { made = GameObject::Create("MadeByAwake"); }
};

size_t PagesOf(const std::vector<const void*>& blocks, const std::vector<size_t>& sizes) {
    std::set<uintptr_t> pages;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto at = reinterpret_cast<uintptr_t>(blocks[i]);
        for (uintptr_t p = at >> 12; p <= (at + sizes[i] - 1) >> 12; ++p) pages.insert(p);
    }
    return pages.size();
}

class SlabTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::RegisterTemplate("Shots/Dot", [](GameObject& root) {
            root.AddComponent<Marker>();
            auto* c = root.AddComponent<CircleCollider2D>();
            c->SetIsTrigger(true);
            c->SetRadius(0.1f);
            root.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            root.AddComponent<Mover>();
        });
        pool = PoolManager::Create("Pools");
    }

    Pool* pool = nullptr;
};

TEST_F(SlabTest, APoolsCopiesLieSideBySideAFewToAPage) {
    const size_t before = ObjectSlab::chunkBytes();
    constexpr int kCopies = 200;
    std::vector<Mover*> movers;
    for (int i = 0; i < kCopies; ++i) {
        Mover* m = pool->Spawn<Mover>("Shots/Dot", {0.1f * static_cast<float>(i), 0.0f, 0.0f}, Quaternion::identity());
        ASSERT_NE(m, nullptr);
        movers.push_back(m);
    }
    StepFrames(2);
    EXPECT_GT(ObjectSlab::chunkBytes(), before);

    // Which blocks of a copy lie in the slab: all of the copy's own objects, and nothing its
    // Awake made, nor anything made outside a pool.
    std::vector<const void*> hot;
    std::vector<size_t> hotSizes;
    for (Mover* m : movers) {
        GameObject* g = m->gameObject();
        auto* marker = g->GetComponent<Marker>();
        const struct {
            const char* what;
            const void* block;
            bool inSlab;
        } blocks[] = {
            {"the object", g, true},
            {"its transform", g->transform(), true},
            {"its collider", g->GetComponent<Collider2D>(), true},
            {"its body", g->GetComponent<Rigidbody2D>(), true},
            {"its updating component", m, true},
            {"a component no frame reads", marker, true},
            {"the object its Awake made", marker->made, false},
        };
        for (const auto& b : blocks) {
            SCOPED_TRACE(b.what);
            ASSERT_NE(b.block, nullptr);
            EXPECT_EQ(ObjectSlab::Holds(b.block), b.inSlab);
        }
        hot.insert(hot.end(), {g, g->transform(), g->GetComponent<Collider2D>(), g->GetComponent<Rigidbody2D>(), m});
        hotSizes.insert(hotSizes.end(), {sizeof(GameObject), sizeof(Transform), sizeof(CircleCollider2D),
                                         sizeof(Rigidbody2D), sizeof(Mover)});
    }
    EXPECT_FALSE(ObjectSlab::Holds(GameObject::Create("Outside")));
    // What a frame reads of the copies fills whole pages, one chunk's start and end aside.
    size_t bytes = 0;
    for (size_t s : hotSizes) bytes += s;
    EXPECT_LE(PagesOf(hot, hotSizes), bytes / 4096 + 8);
    // The copies still play: each has moved down by its frames.
    for (Mover* m : movers) EXPECT_LT(m->transform()->position().y, 0.0f);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(SlabTest, TheSlabsMemoryGoesBackOnceItsCopiesAreGone) {
    const size_t before = ObjectSlab::chunkBytes();
    std::vector<GameObject*> copies;
    for (int i = 0; i < 300; ++i) copies.push_back(pool->Spawn("Shots/Dot", {}, Quaternion::identity())->gameObject());
    StepFrames(1);
    const size_t full = ObjectSlab::chunkBytes();
    ASSERT_GT(full, before);
    // Some copies destroyed while the pool lives: their chunks may stay, the rest play on.
    for (size_t i = 0; i < copies.size(); i += 2) Destroy(copies[i]);
    StepFrames(2);
    EXPECT_LE(ObjectSlab::chunkBytes(), full);
    for (size_t i = 1; i < copies.size(); i += 2) EXPECT_TRUE(copies[i]->activeInHierarchy());
    // The pool and every copy gone: nothing of the slab is left.
    Destroy(pool->gameObject());
    for (size_t i = 1; i < copies.size(); i += 2) Destroy(copies[i]);
    StepFrames(2);
    EXPECT_EQ(ObjectSlab::chunkBytes(), before);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
