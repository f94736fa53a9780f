// One physics frame with many moving trigger bodies: through the engine (transform sync, step,
// write-back, contact delivery) beside raw Box2D doing the same bodies, moves and step.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <box2d/box2d.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"


namespace {

// Times the same workload through the engine and through raw Box2D, at 500 and 2,000 bodies.
// MakePaths gives both the same centres and phases; after 120 untimed steps, each timed frame
// moves every body to its PathPoint and steps once. The frame counter runs on through the warm-up,
// so both timed loops start at frame 120.
constexpr float kStep = 1.0f / 60.0f;

// Each body circles its own centre in a 7.6 x 12.8 field, so that pairs begin and end all the time.
struct Path {
    float cx, cy, phase;
};

std::vector<Path> MakePaths(int n) {
    std::vector<Path> paths;
    uint32_t s = 12345;
    auto next = [&s] {
        // Unsigned arithmetic wraps by definition. The top 24 bits over 2^24 fit a float exactly,
        // so the result stays in [0, 1) and never rounds up to 1.
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    // Braces evaluate left to right, so each path draws cx, cy, phase in that order, and a larger
    // n begins with the same paths as a smaller one.
    for (int i = 0; i < n; ++i) paths.push_back({next() * 7.6f - 3.8f, next() * 12.8f - 6.4f, next() * 6.28f});
    return paths;
}

inline void PathPoint(const Path& p, int frame, float& x, float& y) {
    // The angle grows by 2 radians per second: at frame 120 it is phase + 4. A body covers about
    // 0.027 units a frame.
    const float a = p.phase + 2.0f * static_cast<float>(frame) * kStep;
    x = p.cx + 0.8f * std::cos(a);
    y = p.cy + 0.8f * std::sin(a);
}

class Counter : public engine::Component {
public:
    // Goes up on begin and on end, so one finished overlap adds 2.
    int enters = 0;
    void OnTriggerEnter2D(engine::Collider2D*) override { ++enters; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++enters; }
};

void BM_EnginePhysicsFrame(benchmark::State& state) {
    engine::World::Reset();
    const int n = static_cast<int>(state.range(0));
    const auto paths = MakePaths(n);
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < n; ++i) {
        auto* g = engine::GameObject::Create("bullet");
        g->transform()->SetPosition(engine::Vector3(paths[i].cx, paths[i].cy, 0.0f));
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* c = g->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.15f);
        c->SetIsTrigger(true);
        g->AddComponent<Counter>();
        movers.push_back(g->transform());
    }
    int frame = 0;
    for (int i = 0; i < 120; ++i, ++frame) engine::World::Step();  // warm: pairs, capacity
    // Read after setup and warm-up, which keeps their allocations out of the per-frame figure.
    const long allocationsBefore = bench::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            float x, y;
            PathPoint(paths[i], frame, x, y);
            movers[i]->SetPosition(engine::Vector3(x, y, 0.0f));
        }
        engine::World::Step();
        ++frame;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
    engine::World::Reset();
}
BENCHMARK(BM_EnginePhysicsFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The minimum a game needs from Box2D for the same frame: move, step, record begin/end.
struct RawListener : b2ContactListener {
    std::vector<std::pair<b2Fixture*, b2Fixture*>> events;
    void BeginContact(b2Contact* c) override { events.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
    void EndContact(b2Contact* c) override { events.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
};

void BM_RawBox2DFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto paths = MakePaths(n);
    b2World world(b2Vec2(0.0f, -9.81f));
    world.SetAllowSleeping(false);
    RawListener listener;
    world.SetContactListener(&listener);
    std::vector<b2Body*> bodies;
    b2CircleShape circle;
    circle.m_radius = 0.15f;
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        // Box2D makes contacts only for pairs with at least one dynamic body, so kinematic bodies
        // would report nothing here. The zero gravity scale keeps these from falling.
        def.type = b2_dynamicBody;
        def.gravityScale = 0.0f;
        // SetTransform does not wake a body, and contacts between two sleeping bodies are not
        // updated, so sleep would lose events.
        def.allowSleep = false;
        def.position.Set(paths[i].cx, paths[i].cy);
        b2Body* b = world.CreateBody(&def);
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        b->CreateFixture(&fd);
        bodies.push_back(b);
    }
    int frame = 0;
    for (int i = 0; i < 120; ++i, ++frame) world.Step(kStep, 8, 3);
    for (auto _ : state) {
        // Drops the last frame's events but keeps the capacity, so the list seldom allocates while
        // timed.
        listener.events.clear();
        for (int i = 0; i < n; ++i) {
            float x, y;
            PathPoint(paths[i], frame, x, y);
            bodies[i]->SetTransform(b2Vec2(x, y), 0.0f);
        }
        world.Step(kStep, 8, 3);
        benchmark::DoNotOptimize(listener.events.data());
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RawBox2DFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
