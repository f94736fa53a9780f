#pragma once
// The device back key (Escape), one handler per scene. Its `type`, set when the scene is loaded
// from what the scene's registration says (BackKey), says what back means there: close the top
// popup first, then leave the screen, pause the round, leave a multiplayer room or offer to quit.
// The meanings that need a subsystem's own screens (the hangar's, the round's, the rooms') are
// actions that subsystem registers; the shell handles the rest itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/Singleton.h"

class SoundFollow;
namespace VASKPlugins {
class BasePopup;
}

class EventBackButton : public Singleton<EventBackButton> {
public:
    using Action = std::function<void(EventBackButton&)>;

    int type = 0;  // 0..22 (BackKey); other values do nothing
    std::vector<engine::Ref<engine::GameObject>> listObj;
    bool endGameSuccess = false;
    engine::Ref<SoundFollow> sound;

    // The back action; also what an on-screen back button calls.
    void HandlerClick();
    // Deactivates the first active object of listObj; true when one was closed.
    bool CloseObjInList();

    void Update() override;

    // What a press does for `type`, registered by the subsystem whose screens use it. Kept
    // across world resets, as scene registrations are.
    static void SetAction(int type, Action action);

    // Small steps the actions share.
    static void PlayClick();
    static void LoadNext(const std::string& scene);  // through the loading screen
    // Hides the top popup; true when one was open.
    static bool ClosePopup();
    static VASKPlugins::BasePopup* TopPopup();
    static bool ChatShown();
    static bool Shows(const engine::Ref<engine::GameObject>& obj);
};
