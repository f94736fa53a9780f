/*
 * Pools are kept as a flat list of names and weak handles, scanned from the front on each lookup.
 * Create looks a name up first and builds an object only when no live pool answers, while Register
 * and Unregister change the list. A handle can go empty while its entry stays, so a known name may
 * still give nullptr.
 */
#include "engine/pool/PoolManager.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/pool/Pool.h"

namespace engine {

namespace {

struct Entry {
    std::string name;
    Ref<Pool> pool;
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    static bool hooked = false;
    // The static flag adds the reset hook on the first call only; later calls just return the
    // list.
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { entries.clear(); });
    }
    return entries;
}

}  // namespace

Pool* PoolManager::Find(std::string_view name) {
    for (auto& e : Registry())
        if (e.name == name) return e.pool.get();
    return nullptr;
}

Pool* PoolManager::Get(std::string_view name) {
    Pool* p = Find(name);
    if (!p) Log::Error("PoolManager: no pool named '" + std::string(name) + "'");
    return p;
}

Pool* PoolManager::Create(std::string_view name) {
    if (Pool* p = Find(name)) return p;
    GameObject* g = GameObject::Create(std::string(name));
    Pool* p = g->AddComponent<Pool>();
    p->poolName = std::string(name);
    // A pool made while a scene is being built wakes with it; register it now so that the
    // builder can already spawn from it.
    if (!p->awoken()) Register(name, p);
    return p;
}

bool PoolManager::Register(std::string_view name, Pool* pool) {
    auto& entries = Registry();
    for (auto& e : entries) {
        if (e.name != name) continue;
        // A pool registered early by Create comes here again from its Awake, and that repeat
        // succeeds without a second entry.
        if (e.pool.get() == pool) return true;
        if (e.pool) {
            Log::Error("PoolManager: a pool named '" + std::string(name) + "' already exists");
            return false;
        }
        // The old pool is gone, so its entry is reused and the name stays unique.
        e.pool = pool;
        return true;
    }
    entries.push_back({std::string(name), pool});
    return true;
}

void PoolManager::Unregister(const Pool* pool) {
    auto& entries = Registry();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].pool.get() == pool) {
            entries.erase(entries.begin() + static_cast<long>(i));
            return;
        }
    }
}

}  // namespace engine
