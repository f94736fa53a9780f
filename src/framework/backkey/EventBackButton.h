#pragma once
// The device back key (Escape), one handler per scene. Its `type`, set when the scene is loaded
// from what the scene's registration says (BackKey), says what back means there: close the top
// popup first, then leave the screen, pause the round, leave a multiplayer room or offer to quit.
// Each meaning is an action registered by the subsystem whose screens it needs (the hangar's,
// the round's, the rooms'); the shell only dispatches.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/Hook.h"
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

    // Handed down at start-up by the screens above the shell. takenBeforeScreen answers true
    // when something over the screen takes the press (a reward being shown, the daily gift);
    // chatShown whether the chat panel is open.
    inline static Hook<bool(EventBackButton&)> takenBeforeScreen{"EventBackButton::takenBeforeScreen"};
    inline static Hook<bool()> chatShown{"EventBackButton::chatShown"};
    static bool Shows(const engine::Ref<engine::GameObject>& obj);
};
