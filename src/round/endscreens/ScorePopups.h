#pragma once
// Two plain score popups: the player's score after a won or a lost round. A close button and the
// back key hide them.
#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class WinPopup : public VASKPlugins::SingletonPopup<WinPopup> {
public:
    engine::Ref<engine::Text> yourScore;
    engine::Ref<engine::Button> btnClose;
    void Show(int score, bool withOverlay);
    static void RegisterTemplate();
};

class LosePopup : public VASKPlugins::SingletonPopup<LosePopup> {
public:
    engine::Ref<engine::Text> yourScore;
    engine::Ref<engine::Button> btnClose;
    void Show(int score, bool withOverlay);
    static void RegisterTemplate();
};
