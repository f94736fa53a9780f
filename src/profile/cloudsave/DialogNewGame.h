#pragma once
// The new-game confirmation: a new game wipes the stored profile and quits, so the next launch
// starts from nothing. Cancel, the close button and the back key leave everything as it was.
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
}

class DialogNewGame : public VASKPlugins::SingletonPopup<DialogNewGame> {
public:
    engine::Ref<engine::Button> ButtonCancel, ButtonNewGame;

    void Start() override;
    void Show();
    void OnClickCancel();
    // Starts the new game; once the popup has gone, the application quits.
    void OnClickNewGame();

    static void RegisterTemplate();

private:
    bool wired_ = false;
};
