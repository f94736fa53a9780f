#pragma once
// A pool of reusable copies of templates, kept on one object of the scene (its "group").
//
// Each template the pool holds has a sub-pool of copies: the spawned ones (out in the game) and
// the despawned ones (inactive, parked under the group). Spawn hands out a despawned copy when
// there is one and builds a fresh copy otherwise, so a reused copy runs OnEnable again but never
// a second Awake. Despawn deactivates the copy (OnDisable) and parks it under the group again.
// Copies stay children of the group while spawned unless a parent is given.
//
// Once a sub-pool has grown to the number of copies a scene needs, spawning and despawning
// allocate nothing. Pools register by name with PoolManager; the game's own objects live in
// the pool named "Pools".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace engine {

class PooledObject;

// How a pool holds one template.
struct PoolSettings {
    std::string templatePath;
    int preloadAmount = 0;  // copies built (inactive) as soon as the pool takes the template
    int limitAmount = 0;    // most copies out at once; 0 means no limit
};

class Pool final : public Component {
public:
    // Template data: the name the pool registers under (empty: its object's name) and the
    // templates it takes when it wakes.
    std::string poolName;
    std::vector<PoolSettings> preloadList;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const std::string& registeredName() const { return registeredName_; }

    // Takes a template (by its registered path) with its settings. Taking one again keeps the
    // copies, tops the preloaded copies up to the new amount and applies the new limit.
    bool AddToPool(const PoolSettings& settings);
    // Builds copies until `count` despawned copies wait (Awake runs on their first spawn).
    // `prepare` then runs on every parked copy of the template: what a component would otherwise
    // allocate on its first spawn it can make ready now, at load, instead of in a frame.
    void Preload(const Template& tpl, int count, const std::function<void(GameObject&)>& prepare = {});
    bool Preload(std::string_view path, int count, const std::function<void(GameObject&)>& prepare = {});

    // A copy placed at a world position and rotation, under `parent` when given, else under
    // the group. By name or path: a template the pool holds (matched by its name or path), or
    // else any registered template path. nullptr (logged) when there is no such template, and
    // nullptr (quietly) when the sub-pool is at its limit.
    Transform* Spawn(std::string_view nameOrPath, const Vector3& position, const Quaternion& rotation,
                     Transform* parent = nullptr);
    Transform* Spawn(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                     Transform* parent = nullptr);
    // The spawned copy's component T (nullptr when it has none; the copy stays spawned).
    template <class T>
    T* Spawn(std::string_view nameOrPath, const Vector3& position, const Quaternion& rotation,
             Transform* parent = nullptr) {
        Transform* t = Spawn(nameOrPath, position, rotation, parent);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* Spawn(const Template& tpl, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
        Transform* t = Spawn(tpl, position, rotation, parent);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    // Returns a copy to the pool now. A copy already despawned is left alone; an object this
    // pool did not make is refused with an error.
    void Despawn(GameObject* object);
    void Despawn(Transform* object) { Despawn(object ? object->gameObject() : nullptr); }
    // Returns it after `delay` seconds of scaled time (at once when delay <= 0). Cancelled when
    // the copy comes back earlier by another way.
    void Despawn(GameObject* object, float delay);
    void Despawn(Transform* object, float delay) { Despawn(object ? object->gameObject() : nullptr, delay); }
    void DespawnAll();

    bool IsSpawned(const GameObject* object) const;
    bool IsSpawned(const Transform* object) const { return object && IsSpawned(object->gameObject()); }
    bool Contains(std::string_view nameOrPath) const { return Find(nameOrPath) >= 0; }
    int SpawnedCount(std::string_view nameOrPath) const;
    int DespawnedCount(std::string_view nameOrPath) const;
    int SpawnedCount() const;

private:
    friend class PooledObject;

    struct SubPool {
        Template tpl;
        int limit = 0;
        std::vector<Ref<GameObject>> spawned;
        std::vector<Ref<GameObject>> despawned;
        // How many of `spawned` resolve, as counted when Object::Invalidations() read `liveAt`
        // and kept since by every spawn and removal: a round asks for the count every frame, and
        // resolving every copy's handle to answer it is a wait on memory per copy.
        mutable int live = 0;
        mutable uint64_t liveAt = ~uint64_t{0};
        // Where its copies' objects lie: side by side, not among the heap's other blocks.
        std::unique_ptr<ObjectSlab> slab = std::make_unique<ObjectSlab>();
    };
    // The number of spawned copies of `sub` still alive.
    static int LiveSpawned(const SubPool& sub);
    struct DelayedDespawn {
        Ref<GameObject> object;
        uint32_t life = 0;
        double due = 0.0;
    };

    int Find(std::string_view nameOrPath) const;
    int FindOrAdd(const Template& tpl);
    // Builds a copy of sub-pool `index`; inactive copies are parked, active ones come out.
    GameObject* BuildCopy(int index, bool active, const Vector3& position, const Quaternion& rotation,
                          Transform* parent);
    Transform* SpawnFrom(int index, const Vector3& position, const Quaternion& rotation, Transform* parent);
    PooledObject* OwnCopy(const GameObject* object) const;
    void MarkSpawned(SubPool& sub, PooledObject& item, GameObject* object);
    void RemoveSpawned(SubPool& sub, PooledObject& item);
    // A copy destroyed while out leaves the lists.
    void Forget(PooledObject& item);

    std::vector<std::unique_ptr<SubPool>> pools_;
    std::map<std::string, int, std::less<>> byPath_;
    std::map<std::string, int, std::less<>> byName_;
    std::vector<DelayedDespawn> delayed_;
    std::string registeredName_;
};

}  // namespace engine
