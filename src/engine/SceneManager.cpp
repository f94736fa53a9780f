/*
 * Maps scene names to builder functions and switches between scenes. LoadScene and LoadSceneAsync
 * only record a request, which ProcessPending carries out later, while LoadSceneImmediate switches
 * before it returns. All three end in Activate, which destroys the old scene's objects, runs the
 * builder and then tells the listeners. Everything lives in one shared state without locking.
 */
#include "engine/SceneManager.h"

#include <map>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {
struct Registered {
    SceneManager::Builder build;
    RegistrationClaim claim;
};
struct SceneState {
    std::map<std::string, Registered> builders;
    std::string active;
    // Holds the request made by LoadScene; LoadSceneImmediate does not use it. There is one slot,
    // so of several requests before the next ProcessPending the last one wins.
    std::string pendingImmediate;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads;
    std::vector<std::function<void(const Scene&)>> listeners;
    int backgroundFrames = 3;
};
SceneState& St() {
    static SceneState s;
    return s;
}
}  // namespace

bool SceneManager::RegisterScene(const std::string& name, Builder builder, CallSite where) {
    RegistrationSite site = RegistrationSite::At(where);
    auto it = St().builders.find(name);
    if (it == St().builders.end()) {
        St().builders[name] = Registered{std::move(builder), RegistrationClaim{std::move(site), std::nullopt}};
        return true;
    }
    // Checked before anything is changed, so a refused registration leaves the existing builder
    // and its claim as they were.
    if (!it->second.claim.Admits(site)) {
        Log::Error("SceneManager: scene '" + name + "' is already registered by " + it->second.claim.holder.Describe() +
                   "; refusing the second registration by " + site.Describe());
        return false;
    }
    it->second.build = std::move(builder);
    it->second.claim.Take(std::move(site));
    return true;
}

void SceneManager::ReplaceScene(const std::string& name, Builder builder, CallSite where) {
    RegistrationSite site = RegistrationSite::At(where);
    auto it = St().builders.find(name);
    if (it == St().builders.end()) {
        St().builders[name] = Registered{std::move(builder), RegistrationClaim{std::move(site), std::nullopt}};
        return;
    }
    it->second.build = std::move(builder);
    it->second.claim.Override(std::move(site));
}

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : St().builders) names.push_back(name);
    return names;
}

bool SceneManager::HasScene(const std::string& name) { return St().builders.count(name) > 0; }

void SceneManager::ClearScenes() { St().builders.clear(); }

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return;
    }
    St().pendingImmediate = name;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(name);
    St().loads.push_back(op);
    return op;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return false;
    }
    Activate(name);
    return true;
}

Scene SceneManager::GetActiveScene() { return Scene{St().active}; }

// At least 1, as ProcessPending divides by this count.
void SceneManager::SetBackgroundLoadFrames(int frames) { St().backgroundFrames = frames < 1 ? 1 : frames; }

void SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    St().listeners.push_back(std::move(listener));
}

void SceneManager::Activate(const std::string& name) {
    // Copied, so that a builder which registers its own scene again does not destroy the function
    // that is running.
    auto builder = St().builders[name].build;
    World::DestroySceneObjects();
    St().active = name;
    World::BeginConstruction();
    builder();
    World::EndConstruction();
    Scene scene{name};
    // A copy, because a listener may add another one and reallocate the vector. The added listener
    // is first called at the next activation.
    auto listeners = St().listeners;
    for (auto& l : listeners) l(scene);
}

void SceneManager::ProcessPending() {
    auto& s = St();
    if (!s.pendingImmediate.empty()) {
        std::string name = std::move(s.pendingImmediate);
        // Emptied before Activate, so that a LoadScene made by the builder or a listener is kept
        // for the next call instead of being wiped.
        s.pendingImmediate.clear();
        Activate(name);
    }
    if (s.loads.empty()) return;
    // One activation per frame, oldest first, as loads queue behind one another.
    auto op = s.loads.front();
    // With 3 background frames, the first three calls report 0.3, 0.6 and 0.9, and the fourth may
    // activate the scene.
    if (op->framesLoaded_ < s.backgroundFrames) {
        ++op->framesLoaded_;
        op->SetProgress(0.9f * static_cast<float>(op->framesLoaded_) / static_cast<float>(s.backgroundFrames));
        return;
    }
    // A load held back here stays at the front, so the loads queued behind it make no progress
    // either.
    if (!op->allowSceneActivation) return;
    // Taken off the queue before Activate, whose callbacks may change the queue; the local pointer
    // keeps the operation alive until Complete, which comes after the listeners have run.
    s.loads.erase(s.loads.begin());
    Activate(op->scene_);
    op->Complete();
}

// Registered scenes and listeners survive this; ClearScenes is what removes the scenes.
void SceneManager::ResetState() {
    auto& s = St();
    s.active.clear();
    s.pendingImmediate.clear();
    s.loads.clear();
    s.backgroundFrames = 3;
}

}  // namespace engine
