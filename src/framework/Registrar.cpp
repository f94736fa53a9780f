/*
 * Passes scenes to the engine and remembers what the back key means in each, for BackKeyOf to
 * answer by scene name.
 */
#include "framework/Registrar.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/backkey/EventBackButton.h"

namespace {
// Kept across world resets, as the engine keeps the scenes themselves.
std::map<std::string, BackKey>& BackKeys() {
    static std::map<std::string, BackKey> keys;
    return keys;
}
}  // namespace

void Registrar::Scene(const std::string& name, std::function<void()> build, BackKey back, engine::CallSite where) {
    // When the engine refuses the registration, the back key already recorded for that name stays.
    if (!engine::SceneManager::RegisterScene(name, std::move(build), where)) return;
    if (back == BackKey::None) {
        // None is stored as no entry, so registering a scene again with None clears its earlier
        // key.
        BackKeys().erase(name);
    } else {
        BackKeys()[name] = back;
    }
}

void Registrar::Placeholder(const std::string& name, BackKey back, engine::CallSite where) {
    // The name is captured by value because the build function is kept beyond this call.
    Scene(name, [name] { engine::GameObject::Create(name); }, back, where);
}

void Registrar::BackAction(BackKey type, std::function<void(EventBackButton&)> action) {
    EventBackButton::SetAction(static_cast<int>(type), std::move(action));
}

BackKey Registrar::BackKeyOf(const std::string& name) {
    auto it = BackKeys().find(name);
    return it == BackKeys().end() ? BackKey::None : it->second;
}
