#pragma once
// The bases through which managers, controllers and popups are found or created. Each keeps one
// cached instance per concrete type; a cached component that was destroyed reads as empty, so
// the next call looks it up (or creates it) again. Main thread only.
#include <string>

#include "engine/Engine.h"

namespace singleton_detail {

// The first instance among all live ones (active objects only) whose host is active.
template <class T>
T* FirstActive() {
    for (T* t : engine::FindObjectsOfType<T>()) {
        if (t->gameObject()->activeInHierarchy()) return t;
    }
    return nullptr;
}

template <class T>
T* CreateHost(const std::string& name, bool survive) {
    auto* host = engine::GameObject::Create();
    if (survive) engine::DontDestroyOnLoad(host);
    T* t = host->AddComponent<T>();
    host->SetName(name);
    return t;
}

// The common look-up: the cached instance, else the first live one, else a new host named by
// `name()` (called only when a host is made).
template <class T, class Name>
T* FindOrCreate(engine::Ref<T>& cache, Name name, bool survive) {
    if (T* cached = cache.get()) return cached;
    cache = engine::FindObjectOfType<T>();
    if (!cache) cache = CreateHost<T>(name(), survive);
    return cache.get();
}

inline std::string BracketName(const std::string& shortName) { return "[" + shortName + "]"; }

}  // namespace singleton_detail

// Looks again whenever the cached host is inactive; creates "(singleton)<full type name>".
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* cached = _instance.get(); cached && cached->gameObject()->activeInHierarchy()) return cached;
        _instance = engine::FindObjectOfType<T>();
        if (engine::FindObjectsOfType<T>().size() >= 2) _instance = singleton_detail::FirstActive<T>();
        if (!_instance) _instance = singleton_detail::CreateHost<T>("(singleton)" + engine::TypeName<T>(), false);
        return _instance.get();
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
        if (T* cached = _instance.get()) return cached;
        _instance = engine::FindObjectOfType<T>();
        auto all = engine::FindObjectsOfType<T>();
        if (all.size() >= 2) {
            _instance = all.front();
            return _instance.get();
        }
        if (!_instance) _instance = singleton_detail::CreateHost<T>("(singleton)" + engine::TypeName<T>(), false);
        return _instance.get();
    }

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
    void Awake() override { _instance = static_cast<T*>(this); }

protected:
    static inline engine::Ref<T> _instance;
};

}  // namespace Localization
