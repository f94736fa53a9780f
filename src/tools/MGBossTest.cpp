/*
 * Chains scene loads through one scene-loaded listener: the buffer scene leads to the load-start
 * scene, and home leads to the boss campaign, where the boss is instantiated. The step from load
 * start to home is not driven here. Awake registers the listener only after the template lookup
 * succeeds, so a bad path leaves just the marker instance.
 */
#include "tools/MGBossTest.h"

#include "enemies/effects/MGEffectManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "framework/SceneNames.h"

MGBossTest* MGBossTest::Create(const std::string& bossPath, bool loadOnAwake) {
    // Set up before it wakes, as a scene would lay it out.
    auto* g = engine::GameObject::Create("MGBossTest");
    // Awake reads both fields below; run before they are set, it would see an empty path and
    // return without registering the listener.
    g->SetActive(false);
    auto* harness = g->AddComponent<MGBossTest>();
    harness->bossInstance = bossPath;
    harness->loadOnAwake = loadOnAwake;
    g->SetActive(true);
    return harness;
}

void MGBossTest::Awake() {
    MGEffectManager::Init();
    // The round's loaders treat any harness as the boss-test scene.
    instance = this;
    if (bossInstance.empty()) return;
    if (!engine::Resources::HasTemplate(bossInstance)) {
        engine::Log::Error("MGBossTest: no boss template " + bossInstance);
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    // The listener outlives this call, so it holds a Ref and tests it before use instead of
    // capturing a raw this.
    engine::Ref<MGBossTest> self(this);
    engine::SceneManager::AddSceneLoadedListener([self](const engine::Scene& scene) {
        if (self) self->OnSceneLoaded(scene.name);
    });
    if (loadOnAwake) engine::SceneManager::LoadScene(scene_names::kBuffer);
}

void MGBossTest::OnSceneLoaded(const std::string& name) {
    if (bossInstance.empty()) return;
    if (name == scene_names::kBuffer) {
        engine::SceneManager::LoadScene(scene_names::kLoadStart);
    } else if (name == scene_names::kHome) {
        engine::SceneManager::LoadScene(scene_names::kBossCampaign);
    } else if (name == scene_names::kBossCampaign) {
        if (const engine::Template* boss = engine::Resources::Load(bossInstance)) {
            engine::GameObject* copy = engine::Instantiate(*boss, engine::Vector3{}, engine::Quaternion::identity());
            copy->SetActive(true);
            ++placed;
        }
    }
}
