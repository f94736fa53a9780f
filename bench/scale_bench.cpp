// Bullet-hell scale: what a screen full of bullets, a quiet round, the level select and the
// spawn frames cost, each beside a floor measured in the same run.
//
//   BM_StressScene/<bullets>   enemy shots, 50 enemies, a full player volley and the ship,
//                              moving every frame: median and 99th-percentile frame, beside a
//                              plain circle test of the same shots against what they can hit,
//                              frames of the two alternating so that the machine's noise cancels.
//                              The layers are the game's: enemy shots on the "Enemy" layer,
//                              which the matrix keeps from itself, enemies and the ship on the
//                              default layer. The second argument 1 also keeps the shots from
//                              the enemies (enemies on a layer of their own): what the scene
//                              costs when shots and enemies never pair.
//   BM_SolidBodies             the physics pass on bodies that need a real response (bouncing
//                              balls in a box) beside raw Box2D on the same bodies, alternating.
//   BM_QuietRound              campaign level 1 with the enemies alive: the median frame.
//   BM_PrefsSyncsPerFrame      synced preference writes per frame on the first visit to the
//                              level select and in a round of kills.
//   BM_SpawnFrameAllocations   heap allocations of the frames in which enemies or waves spawn,
//                              on a second round (pools warm).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "TempPrefsFile.h"
#include "enemies/Enemy.h"
#include "enemies/rocks/Stone.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kHalfW = 3.8f, kHalfH = 6.4f;  // the play field

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

struct Rng {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

inline float Wrap(float v, float half) {
    if (v > half) return v - 2.0f * half;
    if (v < -half) return v + 2.0f * half;
    return v;
}

// ---------------------------------------------------------------- the stress scene

constexpr int kDefaultLayer = 0;      // the ship and the enemies
constexpr int kShotLayer = 9;         // the "Enemy" layer the game puts enemy shots on
constexpr int kPlayerBulletLayer = 8;
constexpr int kApartEnemyLayer = 11;  // the variant's own layer for enemies
constexpr int kEnemies = 50;
constexpr int kVolley = 60;

// An enemy shot as the game builds one: a kinematic trigger circle on the "Enemy" layer that
// flies straight and reacts to what the shots of the game react to (and lists those tags).
class StressShot : public engine::Component {
public:
    using TriggerTagsOwner = StressShot;
    static constexpr std::string_view kTriggerTags[] = {"Player", "shield", "destroyall"};
    engine::Vector2 velocity{};
    int hits = 0;
    void Update() override {
        engine::Transform* t = transform();
        const engine::Vector3 p = t->position();
        const float dt = engine::Time::deltaTime();
        t->SetPosition(engine::Vector3(Wrap(p.x + velocity.x * dt, kHalfW), Wrap(p.y + velocity.y * dt, kHalfH), 0.0f));
    }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        if (other->CompareTag("Player") || other->CompareTag("shield") || other->CompareTag("destroyall")) ++hits;
    }
};

// An enemy: a kinematic trigger box that drifts, hit by player bullets and by the drone's beam.
class StressEnemy : public engine::Component {
public:
    using TriggerTagsOwner = StressEnemy;
    static constexpr std::string_view kTriggerTags[] = {"bull", "bullDrone8"};
    float phase = 0.0f;
    engine::Vector2 home{};
    int hits = 0;
    void Update() override {
        phase += engine::Time::deltaTime();
        transform()->SetPosition(engine::Vector3(home.x + 0.6f * std::sin(phase), home.y + 0.3f * std::cos(phase), 0.0f));
    }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        if (other->CompareTag("bull")) ++hits;
    }
    void OnTriggerStay2D(engine::Collider2D* other) override {
        if (other->CompareTag("bullDrone8")) ++hits;
    }
};

class StressVolley : public engine::Component {
public:
    void Update() override {
        engine::Transform* t = transform();
        const engine::Vector3 p = t->position();
        t->SetPosition(engine::Vector3(p.x, Wrap(p.y + 14.0f * engine::Time::deltaTime(), kHalfH), 0.0f));
    }
    void OnTriggerEnter2D(engine::Collider2D*) override {}
};

class StressShip : public engine::Component {
public:
    using TriggerTagsOwner = StressShip;
    static constexpr std::string_view kTriggerTags[] = {"Ebull"};
    int hits = 0;
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        if (other->CompareTag("Ebull")) ++hits;
    }
};

engine::GameObject* Body(const char* name, const char* tag, int layer, engine::Vector2 at) {
    auto* g = engine::GameObject::Create(name);
    g->SetTag(tag);
    g->SetLayer(layer);
    g->transform()->SetPosition(engine::Vector3(at.x, at.y, 0.0f));
    g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    return g;
}

// The floor: the same motion and the circle tests that find every hit the scene can have, on
// plain arrays (enemy shots against the ship, player shots against the enemies).
struct Floor {
    std::vector<float> x, y, vx, vy;
    std::vector<float> ex, ey;
    std::vector<float> px, py;
    float shipX = 0.0f, shipY = -5.0f;
    long hits = 0;
    void Frame() {
        const float dt = kStep;
        const float rShip = 0.15f + 0.35f, rEnemy = 0.1f + 0.5f;
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] = Wrap(x[i] + vx[i] * dt, kHalfW);
            y[i] = Wrap(y[i] + vy[i] * dt, kHalfH);
            const float dx = x[i] - shipX, dy = y[i] - shipY;
            hits += dx * dx + dy * dy < rShip * rShip;
        }
        for (size_t i = 0; i < px.size(); ++i) {
            py[i] = Wrap(py[i] + 14.0f * dt, kHalfH);
            for (size_t e = 0; e < ex.size(); ++e) {
                const float dx = px[i] - ex[e], dy = py[i] - ey[e];
                hits += dx * dx + dy * dy < rEnemy * rEnemy;
            }
        }
    }
};

void BuildStressScene(int bullets, bool apart, Floor& floor) {
    engine::World::Reset();
    engine::Physics2D::IgnoreLayerCollision(kPlayerBulletLayer, kPlayerBulletLayer);
    engine::Physics2D::IgnoreLayerCollision(kShotLayer, kShotLayer);
    const int enemyLayer = apart ? kApartEnemyLayer : kDefaultLayer;
    if (apart) engine::Physics2D::IgnoreLayerCollision(kShotLayer, kApartEnemyLayer);
    Rng rng{2024};
    // The ship and its shield.
    auto* ship = Body("Ship", "Player", kDefaultLayer, {0.0f, -5.0f});
    ship->AddComponent<engine::CircleCollider2D>()->SetRadius(0.35f);
    ship->GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    ship->AddComponent<StressShip>();
    for (int i = 0; i < kEnemies; ++i) {
        const engine::Vector2 home{rng.Range(-3.2f, 3.2f), rng.Range(1.0f, 6.0f)};
        auto* g = Body("Enemy", "Enemy", enemyLayer, home);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1.0f, 0.8f});
        box->SetIsTrigger(true);
        auto* e = g->AddComponent<StressEnemy>();
        e->home = home;
        e->phase = rng.Range(0.0f, 6.28f);
        floor.ex.push_back(home.x);
        floor.ey.push_back(home.y);
    }
    for (int i = 0; i < kVolley; ++i) {
        const engine::Vector2 at{-1.5f + 0.05f * static_cast<float>(i), rng.Range(-6.4f, 6.4f)};
        auto* g = Body("PlayerBullet", "bull", kPlayerBulletLayer, at);
        auto* c = g->AddComponent<engine::BoxCollider2D>();
        c->SetSize({0.2f, 0.5f});
        c->SetIsTrigger(true);
        g->AddComponent<StressVolley>();
        floor.px.push_back(at.x);
        floor.py.push_back(at.y);
    }
    for (int i = 0; i < bullets; ++i) {
        const engine::Vector2 at{rng.Range(-kHalfW, kHalfW), rng.Range(-kHalfH, kHalfH)};
        const float a = rng.Range(0.0f, 6.28f), speed = rng.Range(0.5f, 3.0f);
        auto* g = Body("BullEnemy", "Ebull", kShotLayer, at);
        auto* c = g->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.15f);
        c->SetIsTrigger(true);
        g->AddComponent<StressShot>()->velocity = {speed * std::cos(a), speed * std::sin(a)};
        floor.x.push_back(at.x);
        floor.y.push_back(at.y);
        floor.vx.push_back(speed * std::cos(a));
        floor.vy.push_back(speed * std::sin(a));
    }
}

void BM_StressScene(benchmark::State& state) {
    const int bullets = static_cast<int>(state.range(0));
    const bool apart = state.range(1) != 0;
    constexpr int kWarm = 120, kFrames = 600;
    std::vector<double> engineCost, floorCost;
    long allocations = 0;
    for (auto _ : state) {
        Floor floor;
        BuildStressScene(bullets, apart, floor);
        for (int i = 0; i < kWarm; ++i) engine::World::Step();
        engineCost.clear();
        floorCost.clear();
        // The figures' own storage is made before counting: only the scene's allocations count.
        engineCost.reserve(kFrames);
        floorCost.reserve(kFrames);
        const long before = bench::Allocations();
        for (int i = 0; i < kFrames; ++i) {
            auto t0 = Clock::now();
            engine::World::Step();
            auto t1 = Clock::now();
            floor.Frame();
            auto t2 = Clock::now();
            engineCost.push_back(Seconds(t0, t1));
            floorCost.push_back(Seconds(t1, t2));
        }
        allocations = bench::Allocations() - before;
        benchmark::DoNotOptimize(floor.hits);
    }
    const double median = Quantile(engineCost, 0.5), p99 = Quantile(engineCost, 0.99);
    const double floorMedian = Quantile(floorCost, 0.5);
    state.counters["median_us"] = median * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    state.counters["floor_median_us"] = floorMedian * 1e6;
    state.counters["ratio_to_floor"] = floorMedian > 0.0 ? median / floorMedian : 0.0;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / kFrames;
    engine::World::Reset();
}
BENCHMARK(BM_StressScene)
    ->ArgsProduct({{100, 500, 1000, 2000, 4000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- solid bodies

constexpr int kBalls = 300;

void BM_SolidBodies(benchmark::State& state) {
    constexpr int kWarm = 60, kFrames = 600;
    std::vector<double> engineCost, rawCost;
    for (auto _ : state) {
        engine::World::Reset();
        engine::Physics2D::SetGravity({0.0f, -9.81f});
        b2World raw(b2Vec2(0.0f, -9.81f));
        raw.SetAllowSleeping(false);
        // Walls: four static boxes around the field, in both worlds.
        const struct { float x, y, w, h; } walls[] = {
            {0.0f, -kHalfH - 0.5f, 2 * kHalfW + 2, 1.0f}, {0.0f, kHalfH + 0.5f, 2 * kHalfW + 2, 1.0f},
            {-kHalfW - 0.5f, 0.0f, 1.0f, 2 * kHalfH + 2}, {kHalfW + 0.5f, 0.0f, 1.0f, 2 * kHalfH + 2}};
        for (const auto& w : walls) {
            auto* g = engine::GameObject::Create("Wall");
            g->transform()->SetPosition(engine::Vector3(w.x, w.y, 0.0f));
            g->AddComponent<engine::BoxCollider2D>()->SetSize({w.w, w.h});
            b2BodyDef def;
            def.position.Set(w.x, w.y);
            b2PolygonShape box;
            box.SetAsBox(w.w / 2, w.h / 2);
            raw.CreateBody(&def)->CreateFixture(&box, 0.0f);
        }
        Rng rng{77};
        b2CircleShape circle;
        circle.m_radius = 0.2f;
        for (int i = 0; i < kBalls; ++i) {
            const float x = rng.Range(-3.4f, 3.4f), y = rng.Range(-6.0f, 6.0f);
            auto* g = engine::GameObject::Create("Ball");
            g->transform()->SetPosition(engine::Vector3(x, y, 0.0f));
            auto* rb = g->AddComponent<engine::Rigidbody2D>();
            auto* c = g->AddComponent<engine::CircleCollider2D>();
            c->SetRadius(0.2f);
            c->SetBounciness(0.8f);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.allowSleep = false;
            def.position.Set(x, y);
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            fd.restitution = 0.8f;
            fd.friction = 0.4f;
            raw.CreateBody(&def)->CreateFixture(&fd);
            (void)rb;
        }
        for (int i = 0; i < kWarm; ++i) {
            engine::World::Step();
            raw.Step(kStep, 8, 3);
        }
        engineCost.clear();
        rawCost.clear();
        for (int i = 0; i < kFrames; ++i) {
            auto t0 = Clock::now();
            engine::World::Step();
            auto t1 = Clock::now();
            raw.Step(kStep, 8, 3);
            auto t2 = Clock::now();
            engineCost.push_back(Seconds(t0, t1));
            rawCost.push_back(Seconds(t1, t2));
        }
    }
    const double median = Quantile(engineCost, 0.5), rawMedian = Quantile(rawCost, 0.5);
    state.counters["engine_median_us"] = median * 1e6;
    state.counters["raw_box2d_median_us"] = rawMedian * 1e6;
    state.counters["ratio_to_raw"] = rawMedian > 0.0 ? median / rawMedian : 0.0;
    engine::World::Reset();
}
BENCHMARK(BM_SolidBodies)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- rounds

constexpr int kMaxFrames = 60 * 300;

bool StartRound() {
    engine::World::Reset();
    engine::Random::InitState(7);
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 10, 0, 0, 0), 0);
    if (engine::Prefs::FilePath().empty()) engine::Prefs::UseMemory();
    scenes::RegisterGame();
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = 1;
    GameManager::difficultLevelCampaign = 0;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    return engine::SceneManager::LoadSceneImmediate("Level") && GameManager::Instance;
}

void KillEverything() {
    auto alive = GameManager::aliveEnemies;
    for (const auto& e : alive)
        if (e && e->hp > 0.0f) e->TakeDamageByLazer(1.0e7f, 100.0f);
    for (Stone* s : engine::FindObjectsOfType<Stone>()) s->TakeDamageByLaser(1.0e7f);
}

// The ship cannot be hit and the enemies live on: the frames of a round in which little happens.
void BM_QuietRound(benchmark::State& state) {
    constexpr int kFrames = 1200;
    std::vector<double> cost;
    for (auto _ : state) {
        state.PauseTiming();
        if (!StartRound()) {
            state.SkipWithError("the Level scene did not start a round");
            return;
        }
        state.ResumeTiming();
        cost.clear();
        for (int i = 0; i < kFrames; ++i) {
            ItemManager::isInvi = true;
            if (Player* ship = Player::Instance.get()) ship->SetTemperature(Player::TEMPERATURE_DEFAULT);
            auto t0 = Clock::now();
            engine::World::Step();
            cost.push_back(Seconds(t0, Clock::now()));
        }
        ItemManager::isInvi = false;
    }
    size_t components = 0;
    engine::World::ForEachComponent([&](engine::Component*) { ++components; });
    state.counters["median_us"] = Quantile(cost, 0.5) * 1e6;
    state.counters["p99_us"] = Quantile(cost, 0.99) * 1e6;
    state.counters["components"] = static_cast<double>(components);
    engine::World::Reset();
}
BENCHMARK(BM_QuietRound)->Iterations(3)->Unit(benchmark::kMillisecond);

// Synced writes per frame, through a real preferences file.
void BM_PrefsSyncsPerFrame(benchmark::State& state) {
    bench::TempPrefsFile file;
    uint64_t selectMax = 0, roundMax = 0, roundTotal = 0, roundFramesWithSync = 0;
    double selectWorstMs = 0.0;
    for (auto _ : state) {
        if (!file.ok() || !engine::Prefs::OpenFile(file.path())) {
            state.SkipWithError("no preferences file");
            return;
        }
        // The first visit to the level select, with a player at level 40.
        engine::World::Reset();
        engine::Random::InitState(7);
        scenes::RegisterGame();
        DecodeData::Set(GAMESTATE::LEVEL, 40);
        if (!engine::SceneManager::LoadSceneImmediate("ChoseLevel")) {
            state.SkipWithError("the level select did not load");
            return;
        }
        for (int i = 0; i < 30; ++i) {
            const uint64_t before = engine::Prefs::syncCount();
            auto t0 = Clock::now();
            engine::World::Step();
            selectWorstMs = std::max(selectWorstMs, Seconds(t0, Clock::now()) * 1e3);
            selectMax = std::max(selectMax, engine::Prefs::syncCount() - before);
        }
        // A round in which everything dies at once.
        if (!StartRound()) {
            state.SkipWithError("the Level scene did not start a round");
            return;
        }
        for (int f = 0; f < kMaxFrames && GameManager::state != GameManager::State::Win; ++f) {
            const uint64_t before = engine::Prefs::syncCount();
            KillEverything();
            engine::World::Step();
            const uint64_t made = engine::Prefs::syncCount() - before;
            roundMax = std::max(roundMax, made);
            roundTotal += made;
            roundFramesWithSync += made > 0;
        }
        engine::Prefs::Close();
    }
    state.counters["select_max_syncs_per_frame"] = static_cast<double>(selectMax);
    state.counters["select_worst_frame_ms"] = selectWorstMs;
    state.counters["round_max_syncs_per_frame"] = static_cast<double>(roundMax);
    state.counters["round_syncs"] = static_cast<double>(roundTotal);
    state.counters["round_frames_with_sync"] = static_cast<double>(roundFramesWithSync);
    engine::World::Reset();
    engine::Prefs::UseMemory();
}
BENCHMARK(BM_PrefsSyncsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames in which the enemy count grows (a spawn or a wave start), on the second of two rounds.
void BM_SpawnFrameAllocations(benchmark::State& state) {
    long spawnFrames = 0, spawnFramesAllocating = 0, worst = 0, total = 0;
    for (auto _ : state) {
        for (int round = 0; round < 2; ++round) {
            if (!StartRound()) {
                state.SkipWithError("the Level scene did not start a round");
                return;
            }
            size_t alive = GameManager::aliveEnemies.size();
            for (int f = 0; f < kMaxFrames && GameManager::state != GameManager::State::Win; ++f) {
                KillEverything();  // the bench's own copy of the enemy list is not the game's
                const long before = bench::Allocations();
                engine::World::Step();
                const long made = bench::Allocations() - before;
                const size_t now = GameManager::aliveEnemies.size();
                if (round == 1 && now > alive) {
                    ++spawnFrames;
                    spawnFramesAllocating += made > 0;
                    worst = std::max(worst, made);
                    total += made;
                }
                alive = now;
            }
        }
    }
    state.counters["spawn_frames"] = static_cast<double>(spawnFrames);
    state.counters["spawn_frames_allocating"] = static_cast<double>(spawnFramesAllocating);
    state.counters["worst_allocs"] = static_cast<double>(worst);
    state.counters["allocs_per_spawn_frame"] = spawnFrames ? static_cast<double>(total) / spawnFrames : 0.0;
    engine::World::Reset();
}
BENCHMARK(BM_SpawnFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
