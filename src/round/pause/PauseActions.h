#pragma once
// What the pause menu and the resume-after-revive dialog do, apart from their widgets: freezing
// and resuming the round, leaving it by its kind, and the sound, music and vibration switches.
// The popups (UIPause, DialogPauseAds) and the sprite buttons call these, so every way into and
// out of a pause restores the same state.
//
// Sound and music use one encoding everywhere: the preferences "Sound" and "Music", 1 on (the
// default), 0 off, through SoundManager; Context mirrors them.
#include <functional>
#include <string>
#include "framework/popups/BasePopup.h"

class GameManager;

namespace VASKPlugins {
class BasePopup;
}

class PauseActions {
public:
    enum class Leave { Home, Event, BossWorld, ClanBoss };

    // Only while the round is Playing: time scale 0, ItemManager::isPause, volume 0, then
    // `open` shows the popup with its overlay. Returns whether it paused.
    static bool PauseActive(const std::function<void()>& open);
    // Click sound, time scale 1, isPause cleared, full volume, popup hidden.
    static void Resume(VASKPlugins::BasePopup* popup);

    // Clears the round's boosters and trial choices and unfreezes; returns where to go.
    static Leave PrepareLeave(const GameManager* round);
    static const char* SceneFor(Leave leave);
    // PrepareLeave, then hides the popup and, once hidden, loads the scene of the round's kind
    // directly (no loading screen).
    static void LeaveRound(VASKPlugins::BasePopup* popup, const GameManager* round);

    // Each flips the stored setting and returns the new value (1 on, 0 off).
    static int ToggleSound();
    static int ToggleMusic();
    static int ToggleVibrate();
    static bool SoundOn();
    static bool MusicOn();

    // The resume dialog: counts the daily quest and opens it; resuming brings the ship back.
    static void ShowResumeAfterRevive(const std::function<void()>& open);
    static void ResumeAfterRevive(VASKPlugins::BasePopup* popup, GameManager* round);

    static void PlayClick();
};
