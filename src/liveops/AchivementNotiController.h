#pragma once
// The achievements' badge that a screen outside the quest popup carries (the home screen's quest
// button): when the screen opens it shows if some goal's next tier can be claimed. It never hides
// itself; the badge goes with the screen.
#include "engine/Object.h"
#include "framework/Singleton.h"

namespace engine {
class GameObject;
}

class AchivementNotiController : public Singleton<AchivementNotiController> {
public:
    engine::Ref<engine::GameObject> noti;
    bool isActiveNoti = false;

    void Start() override;
};
