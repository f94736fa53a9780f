#include "engine/pool/Pool.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/PooledObject.h"

namespace engine {

void PooledObject::OnDestroy() {
    if (Pool* p = pool_.get()) p->Forget(*this);
}

void Pool::Awake() {
    registeredName_ = poolName.empty() ? gameObject()->name() : poolName;
    PoolManager::Register(registeredName_, this);
    for (const PoolSettings& s : preloadList) AddToPool(s);
}

void Pool::OnDestroy() {
    PoolManager::Unregister(this);
    delayed_.clear();
}

// ---------------------------------------------------------------- templates

int Pool::Find(std::string_view nameOrPath) const {
    if (auto it = byPath_.find(nameOrPath); it != byPath_.end()) return it->second;
    if (auto it = byName_.find(nameOrPath); it != byName_.end()) return it->second;
    return -1;
}

int Pool::FindOrAdd(const Template& tpl) {
    if (auto it = byPath_.find(tpl.path); it != byPath_.end()) return it->second;
    auto sub = std::make_unique<SubPool>();
    sub->tpl = tpl;
    const int index = static_cast<int>(pools_.size());
    pools_.push_back(std::move(sub));
    byPath_.emplace(tpl.path, index);
    byName_.emplace(tpl.name, index);  // the first template of a name keeps it
    return index;
}

bool Pool::AddToPool(const PoolSettings& settings) {
    const Template* tpl = Resources::Load(settings.templatePath);
    if (!tpl) {
        Log::Error("Pool '" + registeredName_ + "': cannot take template '" + settings.templatePath + "'");
        return false;
    }
    const int index = FindOrAdd(*tpl);
    pools_[static_cast<size_t>(index)]->limit = settings.limitAmount > 0 ? settings.limitAmount : 0;
    Preload(*tpl, settings.preloadAmount);
    return true;
}

void Pool::Preload(const Template& tpl, int count, const std::function<void(GameObject&)>& prepare) {
    const int index = FindOrAdd(tpl);
    SubPool& sub = *pools_[static_cast<size_t>(index)];
    int waiting = 0;
    for (const auto& r : sub.despawned)
        if (r) ++waiting;
    sub.despawned.reserve(sub.despawned.size() + static_cast<size_t>(count > waiting ? count - waiting : 0));
    for (; waiting < count; ++waiting) {
        GameObject* g = BuildCopy(index, false, Vector3::zero(), Quaternion::identity(), nullptr);
        sub.despawned.push_back(g);
    }
    size_t parkedColliders = 0;
    for (const auto& r : sub.despawned) {
        GameObject* g = r.get();
        if (!g) continue;
        if (prepare) prepare(*g);
        parkedColliders += g->GetComponentsInChildren<Collider2D>(true).size();
    }
    // Their colliders join the physics registry when they come out.
    if (PhysicsWorld* physics = PhysicsWorld::Existing()) physics->ReserveColliders(parkedColliders);
    // Every copy may be out at once: the spawned list keeps room for all of them.
    sub.spawned.reserve(sub.spawned.size() + sub.despawned.size());
}

bool Pool::Preload(std::string_view path, int count, const std::function<void(GameObject&)>& prepare) {
    const Template* tpl = Resources::Load(path);
    if (!tpl) return false;
    Preload(*tpl, count, prepare);
    return true;
}

GameObject* Pool::BuildCopy(int index, bool active, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
    SubPool& sub = *pools_[static_cast<size_t>(index)];
    // Every copy may be out at once or parked at once: both lists keep room for all of them, made
    // here where a copy is built anyway, so that no later spawn or despawn grows a list.
    const size_t copies = sub.spawned.size() + sub.despawned.size() + 1;
    if (sub.despawned.capacity() < copies) sub.despawned.reserve(std::max(copies, 2 * sub.despawned.capacity()));
    if (sub.spawned.capacity() < copies) sub.spawned.reserve(std::max(copies, 2 * sub.spawned.capacity()));
    // One construction around the copy and its bookkeeping: the copy's Awake and OnEnable
    // already find it spawned (or, for a parked copy, never run until it comes out).
    World::BeginConstruction();
    GameObject* g = nullptr;
    PooledObject* item = nullptr;
    {
        // The copy's objects side by side in the sub-pool's slab; what its Awake and OnEnable
        // make (below, at the end of the construction) is not the copy's and goes to the heap.
        const ObjectSlab::Use use(sub.slab.get());
        g = Instantiate(sub.tpl, position, rotation, parent ? parent : transform());
        item = g->AddComponent<PooledObject>();
    }
    item->pool_ = this;
    item->subPool_ = index;
    if (active) {
        MarkSpawned(sub, *item, g);
    } else {
        g->SetActive(false);
    }
    World::EndConstruction();
    return g;
}

// ---------------------------------------------------------------- spawning

Transform* Pool::Spawn(std::string_view nameOrPath, const Vector3& position, const Quaternion& rotation,
                       Transform* parent) {
    int index = Find(nameOrPath);
    if (index < 0) {
        if (!Resources::HasTemplate(nameOrPath)) {
            Log::Error("Pool '" + registeredName_ + "': no template named '" + std::string(nameOrPath) + "'");
            return nullptr;
        }
        index = FindOrAdd(*Resources::Load(nameOrPath));
    }
    return SpawnFrom(index, position, rotation, parent);
}

Transform* Pool::Spawn(const Template& tpl, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return SpawnFrom(FindOrAdd(tpl), position, rotation, parent);
}

Transform* Pool::SpawnFrom(int index, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    SubPool& sub = *pools_[static_cast<size_t>(index)];
    if (sub.limit > 0 && static_cast<int>(sub.spawned.size()) >= sub.limit) return nullptr;
    while (!sub.despawned.empty()) {
        GameObject* g = sub.despawned.back().get();
        sub.despawned.pop_back();
        if (!g) continue;  // destroyed while parked
        PooledObject* item = g->GetComponent<PooledObject>();
        if (!item) continue;
        Transform* t = g->transform();
        Transform* home = parent ? parent : transform();
        if (t->parent() != home) t->SetParent(home, false);
        t->SetPosition(position);
        t->SetRotation(rotation);
        // Out before it wakes, so that OnEnable may already despawn it again.
        MarkSpawned(sub, *item, g);
        g->SetActive(true);
        return g->IsAlive() ? t : nullptr;
    }
    GameObject* g = BuildCopy(index, true, position, rotation, parent);
    return g->IsAlive() ? g->transform() : nullptr;
}

void Pool::MarkSpawned(SubPool& sub, PooledObject& item, GameObject* object) {
    item.spawnedIndex_ = static_cast<int>(sub.spawned.size());
    ++item.life_;
    sub.spawned.push_back(object);
    if (sub.spawned.back()) ++sub.live;
}

void Pool::RemoveSpawned(SubPool& sub, PooledObject& item) {
    const size_t i = static_cast<size_t>(item.spawnedIndex_);
    item.spawnedIndex_ = -1;
    if (i >= sub.spawned.size()) return;
    if (sub.spawned[i]) --sub.live;
    // Swap with the last: order among spawned copies means nothing, and nothing moves.
    if (i + 1 != sub.spawned.size()) {
        sub.spawned[i] = sub.spawned.back();
        if (GameObject* moved = sub.spawned[i].get()) {
            if (auto* other = moved->GetComponent<PooledObject>()) other->spawnedIndex_ = static_cast<int>(i);
        }
    }
    sub.spawned.pop_back();
}

void Pool::Forget(PooledObject& item) {
    if (item.subPool_ < 0 || static_cast<size_t>(item.subPool_) >= pools_.size() || !item.spawned()) return;
    RemoveSpawned(*pools_[static_cast<size_t>(item.subPool_)], item);
}

// ---------------------------------------------------------------- despawning

PooledObject* Pool::OwnCopy(const GameObject* object) const {
    if (!object || !object->IsAlive()) return nullptr;
    PooledObject* item = object->GetComponent<PooledObject>();
    if (!item || item->pool_.get() != this) return nullptr;
    return item;
}

void Pool::Despawn(GameObject* object) {
    PooledObject* item = OwnCopy(object);
    if (!item) {
        Log::Error("Pool '" + registeredName_ + "': cannot despawn " +
                   (object && object->IsAlive() ? "'" + object->name() + "', which it did not spawn"
                                                : std::string("an empty object")));
        return;
    }
    if (!item->spawned()) return;
    SubPool& sub = *pools_[static_cast<size_t>(item->subPool_)];
    RemoveSpawned(sub, *item);
    sub.despawned.push_back(object);
    object->SetActive(false);
    // OnDisable may have destroyed it, or spawned it straight out again.
    if (!object->IsAlive() || item->spawned()) return;
    if (object->transform()->parent() != transform()) object->transform()->SetParent(transform(), true);
}

void Pool::Despawn(GameObject* object, float delay) {
    if (delay <= 0.0f) {
        Despawn(object);
        return;
    }
    PooledObject* item = OwnCopy(object);
    if (!item) {
        Despawn(object);  // reports it
        return;
    }
    if (!item->spawned()) return;
    delayed_.push_back({object, item->life(), Time::timeAsDouble() + delay});
}

void Pool::Update() {
    if (delayed_.empty()) return;
    const double now = Time::timeAsDouble() + Time::kWaitSlack;
    // Despawning runs OnDisable, which may ask for more delayed despawns: walk by index and
    // take each due entry out before acting on it.
    for (size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due > now) {
            ++i;
            continue;
        }
        DelayedDespawn d = delayed_[i];
        delayed_[i] = delayed_.back();
        delayed_.pop_back();
        GameObject* g = d.object.get();
        if (!g) continue;
        PooledObject* item = OwnCopy(g);
        if (item && item->spawned() && item->life() == d.life) Despawn(g);
    }
}

void Pool::DespawnAll() {
    delayed_.clear();
    for (auto& sub : pools_) {
        // Each despawn may despawn others from OnDisable; take from the back until none is out.
        while (!sub->spawned.empty()) {
            GameObject* g = sub->spawned.back().get();
            if (!g) {
                sub->spawned.pop_back();
                continue;
            }
            Despawn(g);
        }
    }
}

// ---------------------------------------------------------------- queries

bool Pool::IsSpawned(const GameObject* object) const {
    PooledObject* item = OwnCopy(object);
    return item && item->spawned();
}

int Pool::LiveSpawned(const SubPool& sub) {
    // Handles go empty only when an object is marked dead; until the next such mark the count
    // kept by spawns and removals is exact.
    const uint64_t now = Object::Invalidations();
    if (sub.liveAt != now) {
        int n = 0;
        for (const auto& r : sub.spawned)
            if (r) ++n;
        sub.live = n;
        sub.liveAt = now;
    }
    return sub.live;
}

int Pool::SpawnedCount(std::string_view nameOrPath) const {
    const int index = Find(nameOrPath);
    if (index < 0) return 0;
    return LiveSpawned(*pools_[static_cast<size_t>(index)]);
}

int Pool::DespawnedCount(std::string_view nameOrPath) const {
    const int index = Find(nameOrPath);
    if (index < 0) return 0;
    int n = 0;
    for (const auto& r : pools_[static_cast<size_t>(index)]->despawned)
        if (r) ++n;
    return n;
}

int Pool::SpawnedCount() const {
    int n = 0;
    for (const auto& sub : pools_) n += LiveSpawned(*sub);
    return n;
}

}  // namespace engine
