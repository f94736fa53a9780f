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
    engine::Ref<engine::Text> txtContent;
    std::string content;
    // Set when the update button sent the player to the store page.
    bool openedStore = false;

    void Show(const std::string& text);
    void ClickUpdate();
    void ClickClose();

    static void RegisterTemplate();
};
