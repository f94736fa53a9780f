#pragma once
// The settings popup of the home screen: the sound, music, vibration, chat-button and
// notification switches, the control mode and ship position, the language entry, the cloud-save
// button and the purchase restore. Every switch is stored at once and applied at once; the
// popup reads them afresh each time it opens.
#include <string>

#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
}  // namespace engine

class UISetting : public VASKPlugins::SingletonPopup<UISetting> {
public:
    engine::Ref<engine::GridLayoutGroup> gridButton;
    engine::Ref<engine::Button> btnSound, btnMusic, btnVibrate, btnShowChat, btnControl, btnPosition, btnLanguage,
        btnClose, btnSaveData, btnRestorePurchase;
    engine::Ref<engine::GameObject> restorePurchase;
    engine::Ref<engine::Text> txtControl, txtPosition;
    // The on and off pictures of a switch (sprite names).
    std::string sprEnable = "SwitchOn";
    std::string sprDisable = "SwitchOff";
    engine::Ref<engine::Text> txtLanguage;
    engine::Ref<engine::Image> imgSound, imgMusic, imgVibrate, imgShowChat, imgNotifications;
    // The switch states shown (mirrors of the stored values while the popup is open).
    int soundSetting = 1;
    int musicSetting = 1;

    void Start() override;
    void Show();
    // Shows the language's name, switches the game to it and refreshes the labels; the language
    // picker calls it too while this popup is open.
    void ChangeLanguage(int indexLanguage);
    void RestorePurchase();

    void ClickSound();
    void ClickMusic();
    void ClickVibrate();
    void ClickShowChat();
    void ClickNotifications();
    void ClickControl();
    void ClickPosition();
    void ClickLanguage();
    // Asks to confirm, then saves the profile to the cloud and, once this popup has gone, says
    // whether it was saved.
    void OnClickSaveCloud();
    void ClickClose();

    static void RegisterTemplate();

private:
    void UpdateText();
    void ShowSwitch(const engine::Ref<engine::Image>& image, bool on) const;
    void ShowSwitchWord(const engine::Ref<engine::Image>& image) const;
    bool wired_ = false;
};
