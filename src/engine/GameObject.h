#pragma once
// An object in the world: a name, tag, layer, active flag, one Transform and an ordered list of
// components. Objects are owned by the world; create them with GameObject::Create and end them
// with engine::Destroy (end of frame) or engine::DestroyImmediate.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Messages.h"
#include "engine/Object.h"

namespace engine {

class Component;
class Transform;

class alignas(64) GameObject final : public Object {
public:
    // Creates an active object at the root (or under a parent) of the current scene.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    uint64_t tagBit() const { return tagBit_; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform* transform() const { return transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the handler `method` on every component of this object (not sent to inactive objects).
    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same on this object and all its active descendants.
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // Finds an active object by name, or by path from a root ("Canvas/Panel/Button").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Scene bookkeeping.
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    bool pendingDestroy() const { return pendingDestroy_; }
    uint64_t creationOrder() const { return creationOrder_; }
    // Every callback some component added to this object has (see Component::callbacks).
    uint8_t componentCallbacks() const { return componentCallbacks_; }
    // The tags (as tag bits) the trigger callbacks of this object's components react to. Only
    // ever grows while the object lives: a removed component's interest stays, which at worst
    // keeps a pair nobody reacts to.
    uint64_t triggerInterest() const { return triggerInterest_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string name);

    Component* Attach(std::unique_ptr<Component> component, uint8_t callbacks, uint64_t triggerTags);
    void CollectChildren(std::vector<GameObject*>& out) const;
    // Hierarchy steps usable from the templates below without the Transform definition.
    size_t ChildCount() const;
    GameObject* ChildAt(size_t index) const;
    GameObject* Parent() const;

    // What a frame reads of every object (the walks' active checks, the physics' layer, tag and
    // interest, the transform) shares the object's first cache line with its slot: a screen of
    // shots is thousands of objects, and each one is then one line of memory to wait on, not two
    // or three. The object starts on a line of its own (see alignas above).
    uint64_t tagBit_ = 0;
    uint64_t triggerInterest_ = 0;
    Transform* transform_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    uint8_t componentCallbacks_ = 0;
    uint64_t creationOrder_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
};

// End-of-frame destruction (optionally after a delay in scaled seconds), as engines do.
void Destroy(Object* object, float delay = 0.0f);
// Destroys at once: callbacks run now; the memory is released at the end of the frame.
void DestroyImmediate(Object* object);
// Keeps the object's root across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Every component of type T on active objects (or all objects), in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    std::unique_ptr<T> made;
    {
        const ObjectSlab::Cold cold(!Component::ReadEveryFrame<T>());
        made = std::make_unique<T>(std::forward<Args>(args)...);
    }
    return static_cast<T*>(Attach(std::move(made), Component::CallbacksOf<T>(), Component::TriggerTagsOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < ChildCount(); ++i) {
        if (T* t = ChildAt(i)->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (size_t i = 0; i < ChildCount(); ++i) {
        for (T* t : ChildAt(i)->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->Parent()) {
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    World::ForEachComponent([&](Component* c) {
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) return;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    World::ForEachComponent([&](Component* c) {
        if (found) return;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) return;
        if (auto* t = dynamic_cast<T*>(c)) found = t;
    });
    return found;
}

}  // namespace engine
