#pragma once
// Two small prompts the hangar opens: the social login prompt (tournament entry) and the
// new-version notice that the version check raises on the home screen.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PopupLoginFB : public VASKPlugins::SingletonPopup<PopupLoginFB> {
public:
    engine::Ref<engine::Button> btnLogin, btnClose;
    // Runs after a successful login started from this prompt.
    std::function<void()> callback;

    void Show();
    void Show(std::function<void()> afterLogin);
    // Starts the login and hides the prompt at once; the stored callback runs on success.
    void ClickLogin();
    void ClickClose();

    static void RegisterTemplate();
};

class PopupUpdate : public VASKPlugins::SingletonPopup<PopupUpdate> {
public:
    engine::Ref<engine::Button> btnClose, btnLaster, btnUpdate;
    engine::Ref<engine::Text> txtContent;
    // The message shown: the version check's, or the template's own when that was empty.
    std::string content;
    // Times the update button asked for the store page (no store app on this platform).
    int storeRequests = 0;

    void Start() override;
    // A non-empty text replaces the template's; then opens as an overlay popup.
    void Show(const std::string& text);
    // Click sound, then the game's store page; the popup stays open.
    void ClickUpdate();
    // Close and Later: click sound, hide.
    void Close();

    static void RegisterTemplate();

private:
    bool wired_ = false;
};
