#pragma once
// The usual way to change scene: covers the screen with the loading overlay, sets the play mode
// from the name of a loading scene and loads the target in the background. Lives for the run.
//
// The overlay is a screen-wide panel drawn above every screen and popup: while it shows, no tap
// reaches the screen or anything behind it. It shows while a scene loads, while it is forced on
// (ShowLoading until HideLoading) and while any wait is held (Hold: a request answering a tap
// holds one until its answer has been handled), so a screen that waits takes no taps.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "framework/Hook.h"
#include "framework/Singleton.h"
#include "framework/ProfileTypes.h"

class WaitScene : public Singleton<WaitScene> {
public:
    static constexpr float kInappOverlaySeconds = 30.0f;
    // Above the popups' canvas, so a popup waiting for its answer takes no taps either.
    static constexpr int kOverlaySortingOrder = 1000;

    // One wait held on the overlay: it stays up until every hold is released (or destroyed).
    class Hold {
    public:
        Hold() = default;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold(Hold&& other) noexcept : owner_(std::move(other.owner_)) { other.owner_.Reset(nullptr); }
        Hold& operator=(Hold&& other) noexcept;
        ~Hold() { Release(); }
        void Release();
        bool held() const { return static_cast<bool>(owner_); }

    private:
        friend class WaitScene;
        explicit Hold(WaitScene* owner) : owner_(owner) {}
        engine::Ref<WaitScene> owner_;
    };

    std::shared_ptr<engine::SceneLoadOperation> checkLoad;
    std::string nameSceneNext;
    engine::Ref<engine::GameObject> contentLoading;
    engine::Ref<engine::GameObject> objLoadInapp;
    bool isForceShowLoading = false;

    // The play mode a loading scene's name sets; nothing for other names.
    static std::optional<GamePlayMode> PlayModeForScene(const std::string& nameScene);
    static const char* PlayModeName(GamePlayMode mode);

    void LoadScene(const std::string& nameScene);
    // A scene change hides the floating ad; the ad services hand this down at start-up (a run
    // without them has no floating ad to hide).
    inline static Hook<void()> hideFloatAds{"WaitScene::hideFloatAds"};
    // Holds the overlay up until the returned hold is released.
    [[nodiscard]] Hold HoldWait();
    // A hold when a tap is being handled now (the wait a tap's request puts the screen in),
    // else none.
    [[nodiscard]] static Hold HoldForTap();
    int waitsHeld() const { return waits_; }
    // Whether the overlay takes the taps now (a scene loading, a forced or held wait, or the
    // purchase-progress overlay).
    static bool Blocking();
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
    void ReleaseWait();
    // Shows or hides the overlay by what holds it now.
    void Refresh();
    bool LoadPending() const;
    int waits_ = 0;
};
