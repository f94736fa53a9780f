#pragma once
// The usual way to change scene: covers the screen with the loading overlay, sets the play mode
// from the name of a loading scene and loads the target in the background. Lives for the run.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "framework/Singleton.h"
#include "profile/ProfileTypes.h"

class WaitScene : public Singleton<WaitScene> {
public:
    static constexpr float kInappOverlaySeconds = 30.0f;

    std::shared_ptr<engine::SceneLoadOperation> checkLoad;
    std::string nameSceneNext;
    engine::Ref<engine::GameObject> contentLoading;
    engine::Ref<engine::GameObject> objLoadInapp;
    bool isForceShowLoading = false;

    // The play mode a loading scene's name sets; nothing for other names.
    static std::optional<GamePlayMode> PlayModeForScene(const std::string& nameScene);
    static const char* PlayModeName(GamePlayMode mode);

    void LoadScene(const std::string& nameScene);
    void ShowLoading();
    void HideLoading();
    void ShowProcessInapp();
    void HideProcessInapp();
    void Load();

    bool loadingShown() const;
    bool inappShown() const;

    void Awake() override;
    void Update() override;

private:
    engine::Routine HideInappLater();
};
