#pragma once
// Scenes are C++ builders registered by name. Loading one destroys every object not kept across
// loads (OnDisable/OnDestroy run) and runs the builder; the new objects wake after the whole
// scene is built.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/RegistrationSite.h"

namespace engine {

struct Scene {
    std::string name;
    bool IsValid() const { return !name.empty(); }
};

// A background load. Progress climbs to 0.9 over a few frames; the scene then activates at the
// end of the frame once allowSceneActivation is set, and the operation completes.
class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string scene) : scene_(std::move(scene)) {}
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    int framesLoaded_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Adds the builder of `name`. A name already registered from another call site is refused
    // with an error naming both sites (false); the same site again replaces its own entry.
    static bool RegisterScene(const std::string& name, Builder builder,
                              CallSite where = CallSite::current());
    // A deliberate override of a registered scene (or a plain registration when there is none).
    static void ReplaceScene(const std::string& name, Builder builder,
                             CallSite where = CallSite::current());
    static bool HasScene(const std::string& name);
    // Every registered scene name, sorted.
    static std::vector<std::string> SceneNames();
    static void ClearScenes();

    // Loads at the end of the current frame. An unknown name is logged and ignored.
    static void LoadScene(const std::string& name);
    // Loads over the next frames; an unknown name is logged and gives no handle.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Builds the scene now (start-up and tests).
    static bool LoadSceneImmediate(const std::string& name);

    static Scene GetActiveScene();
    // Frames a background load takes to reach 0.9 (default 3).
    static void SetBackgroundLoadFrames(int frames);
    // Called after a scene has been built and woken.
    static void AddSceneLoadedListener(std::function<void(const Scene&)> listener);

    // Internal: the world calls these.
    static void ProcessPending();
    static void ResetState();

private:
    static void Activate(const std::string& name);
};

}  // namespace engine
