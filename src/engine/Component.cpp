/*
 * Gives a component access to its owning object and to routines, delayed calls and named handlers.
 * Routines and timers are passed on to Routines and World, while the handlers are kept here in the
 * component's own list. Scheduling by name joins the two: the timer's function looks its key up
 * among the handlers when it fires.
 */
#include "engine/Component.h"

#include "engine/Log.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already changed when the world is told. A component without an object only
    // stores it.
    if (gameObject_) World::SyncComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) {
    // enabled_ is not checked, so a disabled component on an active object can still start
    // routines. A refused start returns an empty handle.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Error("Coroutine couldn't be started because the game object '" + (gameObject_ ? name() : std::string("?")) +
                   "' is inactive!");
        return {};
    }
    return Routines::Start(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) { Routines::Stop(routine); }
void Component::StopAllCoroutines() { Routines::StopAll(this); }

void Component::Invoke(std::string_view key, float delay, std::function<void()> fn) {
    World::AddInvoke(this, key, delay, -1.0f, std::move(fn));
}

void Component::Invoke(std::string_view key, float delay) {
    // The lambda outlives this call, and the caller's text behind `key` may not, so it holds a
    // pointer to the interned name. The handler is looked up only when the call fires, so it may
    // be registered after scheduling.
    const std::string* name = &World::InternInvokeKey(key);
    World::AddInvoke(this, *name, delay, -1.0f, [this, name] {
        if (!CallHandler(*name)) Log::Error("Trying to Invoke method: " + *name + " couldn't be called.");
    });
}

void Component::InvokeRepeating(std::string_view key, float delay, float rate, std::function<void()> fn) {
    World::AddInvoke(this, key, delay, rate, std::move(fn));
}

void Component::InvokeRepeating(std::string_view key, float delay, float rate) {
    const std::string* name = &World::InternInvokeKey(key);
    World::AddInvoke(this, *name, delay, rate, [this, name] {
        if (!CallHandler(*name)) Log::Error("Trying to Invoke method: " + *name + " couldn't be called.");
    });
}

void Component::CancelInvoke() { World::CancelInvokes(this, nullptr); }
void Component::CancelInvoke(std::string_view key) { World::CancelInvokes(this, &key); }
bool Component::IsInvoking() const { return World::HasInvoke(this, nullptr); }
bool Component::IsInvoking(std::string_view key) const { return World::HasInvoke(this, &key); }

void Component::RegisterHandler(std::string name, MessageHandler handler) {
    // A name already registered gets its handler replaced in place. Names therefore stay unique,
    // and CallHandler can stop at the first match.
    for (auto& h : handlers_) {
        if (h->first == name) {
            h->second = std::move(handler);
            return;
        }
    }
    handlers_.push_back(std::make_unique<std::pair<std::string, MessageHandler>>(std::move(name), std::move(handler)));
}

void Component::RegisterHandler(std::string name, std::function<void()> handler) {
    RegisterHandler(std::move(name), MessageHandler([h = std::move(handler)](const MessageArg&) { h(); }));
}

bool Component::HasHandler(std::string_view name) const {
    for (auto& h : handlers_)
        if (h->first == name) return true;
    return false;
}

bool Component::CallHandler(std::string_view name, const MessageArg& arg) {
    // Looping by index matters: a handler may register others and make the vector reallocate,
    // which would invalidate iterators.
    for (size_t i = 0; i < handlers_.size(); ++i) {
        // Entries are boxed, so a handler that registers others does not move itself.
        auto* h = handlers_[i].get();
        if (h->first == name) {
            h->second(arg);
            return true;
        }
    }
    return false;
}

}  // namespace engine
