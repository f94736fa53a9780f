#pragma once
// The pause menu of a round: freezes the round (time, volume, ItemManager::isPause) and offers
// resume, leaving to the menu, quitting and the sound, music and vibration switches. What each
// action does to the game lives in PauseActions; this popup owns the widgets.
#include <string>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class UIPause : public VASKPlugins::SingletonPopup<UIPause> {
public:
    // Scene values: with both set, leaving to the menu refreshes the tournament.
    bool endless = false;
    bool bossLevel = false;
    engine::Ref<engine::Button> btnResume, btnMenu, btnSound, btnMusic, btnVibrate;
    // The on and off pictures of the switches (sprite names).
    std::string sprEnable = "SwitchOn";
    std::string sprDisable = "SwitchOff";
    engine::Ref<engine::Image> imgSound, imgMusic, imgVibrate;
    int soundSetting = 1;  // 1 on, 0 off
    int musicSetting = 1;
    int vibrateSetting = 1;

    void Start() override;

    // Opens the popup with its overlay.
    void Show();
    // Only while the round is Playing: freezes it and opens the popup; otherwise nothing.
    void PauseActive();
    void ClickResume();
    // Leaves the round; a tournament run asks first, as its entry fee is spent for good.
    void ClickMenu();
    void ClickSound();
    void ClickMusic();
    void ClickVibrate();
    void ClickQuit();

    // The template "Popups/UIPause" with its five buttons.
    static void RegisterTemplate();

private:
    void LeaveRound();
    void ShowSwitch(const engine::Ref<engine::Image>& image, bool on) const;
    bool wired_ = false;
};
