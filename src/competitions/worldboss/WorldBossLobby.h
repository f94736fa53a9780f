#pragma once
// Around the world-boss lobby: the home screen's boss button (hidden outside the fight window,
// counting down to its start, then the way in) and the lucky-player banner.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/time/DateTime.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BossWorldHomeController : public engine::Component {
public:
    static inline engine::Ref<BossWorldHomeController> instance;
    static void ResetStatics() { instance = nullptr; }

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    std::string active = "UI/BossWorld/HomeActive";
    DateTime endTime;
    bool started = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Enters the world boss: internet and a social login first, then the boss is read and the
    // lobby opens; a failed read switches the world boss off.
    void AddActionBtn();
    void ConvertTime();

    static BossWorldHomeController* AddTo(engine::GameObject& homeRoot);

private:
    engine::Routine RefreshEndTime();
    bool bound_ = false;
};

// The lucky-player banner: the player who dealt the final blow, announced once per player.
class notification : public engine::Component {
public:
    engine::Ref<engine::GameObject> Notification, MyReward;
    engine::Ref<engine::Text> txtNotification;
    void Start() override;
    void CheckIsUserLucky();
    void Ok();
    void CloseNoti();

private:
    engine::Routine CheckAgain();
    engine::Routine CloseLater();
};

