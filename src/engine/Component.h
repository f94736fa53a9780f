#pragma once
// The base of every game component. Lifecycle (driven by the world):
//   Awake      once, when the object is first active in the hierarchy (even if disabled)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, before the first Update, when enabled on an active object
//   Update, LateUpdate   every frame while enabled and active, in creation order
//   OnDisable  each time it stops being enabled-and-active
//   OnDestroy  once, when destroyed, if it was ever awake
// Routines belong to the component and stop when its object is deactivated or destroyed,
// never when only the component is disabled.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TagBits.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Which per-frame and contact callbacks a component's class has, so that the frame and the
// contact delivery visit only the components that do something there.
namespace callback {
inline constexpr uint8_t kFixedUpdate = 1;
inline constexpr uint8_t kUpdate = 2;
inline constexpr uint8_t kLateUpdate = 4;
inline constexpr uint8_t kTriggerEnter = 8;
inline constexpr uint8_t kTriggerStay = 16;
inline constexpr uint8_t kTriggerExit = 32;
inline constexpr uint8_t kAll = 0xff;
}  // namespace callback

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    // Sent by a particle system on the same object whose particles entered its trigger.
    virtual void OnParticleTrigger() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines: the routine runs at once up to its first wait.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Delayed calls, keyed by a name so they can be cancelled and queried like named methods.
    // Without a function, the handler registered under the key is called.
    // Keys are kept once per distinct name, so scheduling a call copies no text.
    void Invoke(std::string_view key, float delay, std::function<void()> fn);
    void Invoke(std::string_view key, float delay);
    void InvokeRepeating(std::string_view key, float delay, float rate, std::function<void()> fn);
    void InvokeRepeating(std::string_view key, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view key);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view key) const;

    // Named handlers (animation events, SendMessage, Invoke by name).
    void RegisterHandler(std::string name, MessageHandler handler);
    void RegisterHandler(std::string name, std::function<void()> handler);
    bool HasHandler(std::string_view name) const;
    // Calls the handler if registered; returns whether one was.
    bool CallHandler(std::string_view name, const MessageArg& arg = {});

    // State the world keeps about this component's lifecycle.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    uint8_t callbacks() const { return callbacks_; }
    uint64_t order() const { return order_; }

    // The callbacks class T overrides. A callback T cannot be shown to inherit unchanged (hidden
    // by an overload or out of reach) counts as overridden.
    template <class T>
    static constexpr uint8_t CallbacksOf();
    // Whether a headless frame reads every component of class T: those with a per-frame callback,
    // and those whose class says so (`static constexpr bool kReadEveryFrame = true;`, as the
    // physics components do). A pool's slab keeps them beside their objects (see ObjectSlab).
    template <class T>
    static constexpr bool ReadEveryFrame();

    // The tags (as tag bits) class T's trigger callbacks react to. A class lists them with
    //   using TriggerTagsOwner = ThisClass;
    //   static constexpr std::string_view kTriggerTags[] = {"tag", ...};
    // and must list every tag its trigger callbacks look at. Any other class, a subclass that
    // does not list its own included, reacts to every tag.
    template <class T>
    static uint64_t TriggerTagsOf();

private:
    friend class GameObject;
    friend class World;
    friend class Routines;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    uint32_t runningRoutines_ = 0;  // lets deactivation skip the routine list when there are none
    uint8_t callbacks_ = callback::kAll;
    uint8_t listed_ = 0;     // the world's per-phase lists this component is in
    uint64_t order_ = 0;     // registration order, the order every phase visits in
    std::vector<std::unique_ptr<std::pair<std::string, MessageHandler>>> handlers_;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {

template <class T>
constexpr uint8_t Component::CallbacksOf() {
    using Plain = void (Component::*)();
    using Contact = void (Component::*)(Collider2D*);
    uint8_t mask = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Plain>; }) mask |= callback::kFixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Plain>; }) mask |= callback::kUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Plain>; }) mask |= callback::kLateUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter2D), Contact>; })
        mask |= callback::kTriggerEnter;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay2D), Contact>; })
        mask |= callback::kTriggerStay;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit2D), Contact>; })
        mask |= callback::kTriggerExit;
    return mask;
}

template <class T>
constexpr bool Component::ReadEveryFrame() {
    if constexpr (requires { requires T::kReadEveryFrame; }) return true;
    return (CallbacksOf<T>() & (callback::kFixedUpdate | callback::kUpdate | callback::kLateUpdate)) != 0;
}

template <class T>
uint64_t Component::TriggerTagsOf() {
    if constexpr (requires {
                      typename T::TriggerTagsOwner;
                      requires std::is_same_v<typename T::TriggerTagsOwner, T>;
                      T::kTriggerTags;
                  }) {
        static const uint64_t mask = [] {
            uint64_t m = kOtherTags;
            for (std::string_view tag : T::kTriggerTags) m |= TagBit(tag);
            return m;
        }();
        return mask;
    } else {
        return kAnyTag;
    }
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
