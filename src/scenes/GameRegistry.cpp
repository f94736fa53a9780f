#include "scenes/GameRegistry.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace scenes {

namespace {

// Reports the engine's pulse once a simulated second until the game's own scenes take over.
class BootHeartbeat : public engine::Component {
public:
    void Start() override {
        engine::Log::Info("Boot: engine running headless at " +
                          std::to_string(static_cast<int>(1.0f / engine::Time::fixedDeltaTime() + 0.5f)) +
                          " frames per second");
        StartCoroutine(Beat());
    }

private:
    engine::Routine Beat() {
        for (;;) {
            co_await engine::WaitForSeconds{1.0f};
            engine::Log::Info("Boot: " + std::to_string(engine::Time::frameCount()) + " frames, " +
                              std::to_string(static_cast<int>(engine::Time::time() + 0.5f)) + " s simulated");
        }
    }
};

const std::string kBoot = "Boot";

}  // namespace

void RegisterGame() {
    engine::SceneManager::RegisterScene(kBoot, [] {
        auto* go = engine::GameObject::Create("Boot");
        go->AddComponent<BootHeartbeat>();
    });
}

const std::string& FirstSceneName() { return kBoot; }

}  // namespace scenes
