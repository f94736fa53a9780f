#include "scenes/shell/startup/FirstScene.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "framework/SceneNames.h"
#include "framework/utils/MGUtils.h"
#include "framework/StoredKeys.h"

void FirstScene::Awake() {
    if (!imageFill) imageFill = GetComponentInChildren<engine::Image>(true);
    if (!imageFill) imageFill = gameObject()->AddComponent<engine::Image>();
    imageFill->SetType(engine::Image::Type::Filled);
    imageFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    imageFill->SetFillAmount(0.0f);
}

void FirstScene::Start() {
    targetLoad = static_cast<float>(engine::Random::Range(1, 3)) / 10.0f;
    Invoke("LoadNextScene", 0.5f, [this] { LoadNextScene(); });
}

void FirstScene::LoadNextScene() { checkLoad = engine::SceneManager::LoadSceneAsync(scene_names::kLoadStart); }

void FirstScene::Update() {
    if (!checkLoad) return;
    dumpProgress += static_cast<float>(engine::Random::Range(10, 20)) / 10.0f;
    if (dumpProgress >= targetLoad) dumpProgress = targetLoad;
    engine::Prefs::SetFloat(stored_keys::TARGET_LOAD, dumpProgress);
    engine::Image* bar = imageFill.get();
    if (bar && bar->fillAmount() != dumpProgress) {
        bar->SetFillAmount(dumpProgress);
        engine::Log::Info("FirstScene: loading bar " + MGUtils::FormatFixed(bar->fillAmount(), 2));
    }
}
