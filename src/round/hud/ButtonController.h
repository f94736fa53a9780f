#pragma once
// A sprite button of the menus and round panels: hovering enlarges it by 0.1 on each axis,
// releasing it over the button plays its sound and sends the message named after its Method to
// its own object. The component answers every Method name that has an action by running that
// action from the shared table (ButtonActions) with this button's targets, so another button's
// message sent to this object works the same way.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "round/actions/ButtonActions.h"
#include "round/actions/ButtonMethod.h"

class SoundFollow;

class ButtonController : public engine::Component,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerClickHandler {
public:
    Method methodName = Method::Home;
    engine::Vector3 saveScale{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> gob, gob2, gob3;
    engine::Ref<SoundFollow> sound;
    int indexShow = 0;
    bool endless = false;
    bool bossLevel = false;
    bool checkRLC = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    // A release over the button (the engine's click).
    void OnPointerClick(engine::PointerEventData& data) override;
    // The release itself, for callers without a pointer.
    void Release();

    // Runs one action of the table with this button's targets; false when it has none.
    bool Run(Method method);
    void Sound() { Run(Method::Sound); }
    void Music() { Run(Method::Music); }

    // The shared message dialog with an empty title.
    static void ShowDialog(const std::string& mes, std::function<void()> YesAction, std::function<void()> NoAction);
    // Hides the grandparent, clears the revive count and replays the boss or shows `gob`.
    void EndReplay();

    // Started after a video; each waits one frame, then acts.
    engine::Routine RelifeDone();
    engine::Routine DoubleGoldDone();
    static void FreeGoldDone();

private:
    void RestoreScale();
    ButtonContext MakeContext();
};
