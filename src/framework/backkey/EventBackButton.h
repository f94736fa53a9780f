#pragma once
// The device back key (Escape), one handler per scene. Its `type`, set by the scene, says what
// back means there: close the top popup first, then leave the screen, pause the round, leave a
// multiplayer room or offer to quit.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/Singleton.h"

class SoundFollow;

class EventBackButton : public Singleton<EventBackButton> {
public:
    int type = 0;  // 0..22; other values do nothing
    std::vector<engine::Ref<engine::GameObject>> listObj;
    bool endGameSuccess = false;
    engine::Ref<SoundFollow> sound;

    // The back action; also what an on-screen back button calls.
    void HandlerClick();
    // Deactivates the first active object of listObj; true when one was closed.
    bool CloseObjInList();

    void Update() override;

private:
    void ActHome();
    void ActLeaveScreen();
    void ActUpgrade();
    void ActRound();
    void ActEvent();
    // Resumes the pause-for-advert dialog on top, else hides the top popup.
    void HideRoundPopup();
};
