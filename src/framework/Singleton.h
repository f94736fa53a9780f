#pragma once
// The bases through which managers, controllers and popups are found or created. Each keeps one
// cached instance per concrete type; a cached component that was destroyed reads as empty, so
// the next call looks it up (or creates it) again. Main thread only.
//
// Which object answers a look-up by type, for every base and for the game's own look-ups
// (`Existing()`): a live instance the game placed (a scene, level or template built it) before a
// host a base made because none was found (a stand-in), and among those the first created. A
// stand-in that is cached gives way as soon as a placed instance is live: an early call made
// before the level or screen was built must not keep answering for it.
#include <cstdint>
#include <string>

#include "engine/Engine.h"

namespace singleton_detail {

// Marks a host that a base created because no instance was live.
class StandInHost : public engine::Component {};

template <class T>
bool IsStandIn(const T* t) {
    return t->gameObject()->template GetComponent<StandInHost>() != nullptr;
}

// The live instance that answers (active objects only): the first placed one, else the first
// stand-in, else nullptr.
template <class T>
T* Find() {
    T* standIn = nullptr;
    for (T* t : engine::FindObjectsOfType<T>()) {
        if (!IsStandIn(t)) return t;
        if (!standIn) standIn = t;
    }
    return standIn;
}

// Whether a cached instance must be looked up again because it is a stand-in and a placed
// instance may have appeared since the last look (the world's set of live objects changed).
template <class T>
bool MayGiveWay(const T* cached) {
    // The world's version at the last such look for T. It needs no reset: the version only
    // grows, so a value left from an earlier world only ever causes one more look.
    static uint64_t checkedAt = 0;
    const uint64_t now = engine::World::liveSetVersion();
    if (checkedAt == now || !IsStandIn(cached)) return false;
    checkedAt = now;
    return true;
}

template <class T>
T* CreateHost(const std::string& name, bool survive) {
    auto* host = engine::GameObject::Create();
    if (survive) engine::DontDestroyOnLoad(host);
    host->AddComponent<StandInHost>();
    T* t = host->AddComponent<T>();
    host->SetName(name);
    return t;
}

// The common look-up without creating: the cached instance unless it must give way, else the
// one that answers (see the top of this file).
template <class T>
T* FindCached(engine::Ref<T>& cache) {
    if (T* cached = cache.get(); cached && !MayGiveWay(cached)) return cached;
    if (T* found = Find<T>()) cache = found;
    return cache.get();
}

// The same, creating a host named by `name()` when none is live (`name` is called only then).
template <class T, class Name>
T* FindOrCreate(engine::Ref<T>& cache, Name name, bool survive) {
    if (T* found = FindCached<T>(cache)) return found;
    cache = CreateHost<T>(name(), survive);
    return cache.get();
}

inline std::string BracketName(const std::string& shortName) { return "[" + shortName + "]"; }

}  // namespace singleton_detail

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* t = Existing()) return t;
        _instance = singleton_detail::CreateHost<T>("(singleton)" + engine::TypeName<T>(), false);
        return _instance.get();
    }
    // The instance that Instance() would return, or nullptr instead of creating a host.
    static T* Existing() {
        if (T* cached = _instance.get(); cached && !cached->gameObject()->activeInHierarchy()) _instance = nullptr;
        return singleton_detail::FindCached<T>(_instance);
    }

protected:
    static inline engine::Ref<T> _instance;
};

// Looks again only when the cache is empty; with two or more live instances the first is
// returned at once.
template <class T>
class SingletonGame : public engine::Component {
public:
    static T* Instance() {
        if (T* t = Existing()) return t;
        _instance = singleton_detail::CreateHost<T>("(singleton)" + engine::TypeName<T>(), false);
        return _instance.get();
    }
    // The instance that Instance() would return, or nullptr instead of creating a host.
    static T* Existing() { return singleton_detail::FindCached<T>(_instance); }

protected:
    static inline engine::Ref<T> _instance;
};

// Survives scene changes; its host is named "[ShortName]".
template <class T>
class TSingleton : public engine::Component {
public:
    static T* Instance() {
        return singleton_detail::FindOrCreate<T>(
            _instance, [] { return singleton_detail::BracketName(engine::ShortTypeName<T>()); }, true);
    }
    // The instance that Instance() would return, or nullptr instead of creating a host.
    static T* Existing() { return singleton_detail::FindCached<T>(_instance); }

protected:
    static inline engine::Ref<T> _instance;
};

// The multiplayer-aware variants keep the same look-up; the multiplayer client's callbacks reach
// them through the PvP layer.
template <class T>
class PvPSington : public TSingleton<T> {};

template <class T>
class SingletonPhoton : public engine::Component {
public:
    static T* Instance() {
        return singleton_detail::FindOrCreate<T>(
            _instance, [] { return "(singleton)" + engine::TypeName<T>(); }, false);
    }
    // The instance that Instance() would return, or nullptr instead of creating a host.
    static T* Existing() { return singleton_detail::FindCached<T>(_instance); }

protected:
    static inline engine::Ref<T> _instance;
};

namespace VASKPlugins {

// The first instance wins: a later copy (one placed in every scene, say) removes itself and its
// host when it wakes.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        return singleton_detail::FindOrCreate<T>(
            _instance, [] { return singleton_detail::BracketName(engine::ShortTypeName<T>()); }, false);
    }
    // The instance that Instance() would return, or nullptr instead of creating a host.
    static T* Existing() { return singleton_detail::FindCached<T>(_instance); }

    // Subclasses that override Awake call this first.
    void Awake() override { CheckDuplicate(); }

protected:
    virtual void CheckDuplicate() {
        if (Instance() != static_cast<T*>(this)) {
            engine::Destroy(this);
            engine::Destroy(gameObject());
        }
    }
    static inline engine::Ref<T> _instance;
};

}  // namespace VASKPlugins

namespace Localization {

// Stores itself as the instance when it wakes; its host is unnamed and survives scene changes.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        return singleton_detail::FindOrCreate<T>(_instance, [] { return std::string(); }, true);
    }
    // The instance that Instance() would return, or nullptr instead of creating a host.
    static T* Existing() { return singleton_detail::FindCached<T>(_instance); }
    void Awake() override { _instance = static_cast<T*>(this); }

protected:
    static inline engine::Ref<T> _instance;
};

}  // namespace Localization
