#pragma once
// The quest screen (scene "DailyTask"; "Achivement" opens it on its second tab): the daily quests
// with the daily gold tasks, and the achievements, each tab with its badge.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One achievement row.
struct AchivementModel {
    engine::Ref<engine::Text> title, txtCrystal, txtCurrent, txtMax;
    engine::Ref<engine::Button> btnGet;
    engine::Ref<engine::GameObject> imgDone;
    engine::Ref<engine::Image> percent;
};

// The achievement list.
class AchivementController : public engine::Component {
public:
    std::array<AchivementModel, 28> listAchivement;
    void OnEnable() override;
    // Redraws every row.
    void UpdateData();
    // Claims goal n's next tier (its row's button).
    void ClickGetButton(int goal);
};

class UIQuest : public engine::Component {
public:
    static inline engine::Ref<UIQuest> instance;
    engine::Ref<engine::Button> btnDailyTask, btnAchievement, btnClose;
    engine::Ref<engine::GameObject> panelDailyTask, panelAchievement, notiDailyQuest, notiAchievement;
    bool openOnAchievements = false;

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;
    void CheckNotiAchievement();
    void CheckNotiDailyQuest();
    void ClickDailyTask();
    void ClickAchievement();
    // Back to the home screen.
    void ClickClose();

    // Builds the quest screen's scene (both scene names).
    static void BuildScene(bool achievements);
};
