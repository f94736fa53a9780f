#pragma once
// Round HUD, dialogs and helpers read outside the round (completed with subsystem 6).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/Singleton.h"
#include "pvp/PvPTypes.h"
#include "round/LevelManager.h"
#include "round/RoundCamera.h"
#include "round/RoundWidgets.h"


class UIGameplay : public engine::Component {
public:
    static inline engine::Ref<UIGameplay> instance;
    engine::Ref<engine::GameObject> dialogSaveMe;
    engine::Ref<Score> scoreController;
    engine::Ref<CameraFollow> mCamera;
    void Awake() override { instance = this; }
    // A new background track for the next stretch of waves (waves 11, 21, ...).
    void PlayMusicBackground();
    int musicChanges = 0;
    void ClickHome();
    // "ArenaHome" for arena, "ClanTour" for clan tournaments, else "EndLessChose".
    static void LoadPvPHome(const PvPGameConfig& config);
};

class UISaveMe : public engine::Component {
public:
    static inline engine::Ref<UISaveMe> instance;
    void Awake() override { instance = this; }
    void ClickSkip() {}
    void ResumeCountDown() {}
};

class UIEndDroneSpecial : public engine::Component {
public:
    static inline engine::Ref<UIEndDroneSpecial> instace;
    void Awake() override { instace = this; }
    void ClickHome();
};

class UIEndSpecialMode : public engine::Component {
public:
    static inline engine::Ref<UIEndSpecialMode> instance;
    void Awake() override { instance = this; }
    void ClickHome();
};

// The pause popup: while the round plays, stops time and the listener and shows itself.
class UIPause : public VASKPlugins::SingletonPopup<UIPause> {
public:
    void PauseActive();
};

// The pause-for-advert dialog: resume clears the pause, restarts time and closes it.
class DialogPauseAds : public VASKPlugins::SingletonPopup<DialogPauseAds> {
public:
    void ClickResume();
};

class TutorialManager : public engine::Component {
public:
    void CheckShowTutorialWithItem(engine::Component* /*bonus*/) {}
    // The first-play tutorial waits for the player's first touch.
    bool checkFirstTouch = true;
    bool textShown = true;
    void ShowText(bool active) { textShown = active; }
    void HideTutorial() { checkFirstTouch = false; }
};


// The round buttons for sound and music.
class ButtonController : public engine::Component {
public:
    void Sound();
    void Music();
};
