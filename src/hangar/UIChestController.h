#pragma once
// The chest tab of the lucky-spin popup: how many normal and epic chests the player holds,
// opening one (its slots rolled, granted and revealed one a second), buying one for crystals,
// and the cool-down between two openings of the same kind, which survives restarts.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/time/DateTime.h"

enum class TypeChest { NormalChest = 0, EpicChest = 1 };

// One reward cell of a reveal dialog.
class UIItemChest : public engine::Component {
public:
    engine::Ref<engine::Image> imgBorder, imgItem;
    engine::Ref<engine::Text> txtNumber;
    // A cell not yet revealed shows the closed chest.
    static constexpr const char* kIdlePicture = "ChestIdle";
    void SetInfo(const std::string& sprItem, bool isPiece);
    void SetDefault();
};

class UIChestController : public engine::Component {
public:
    static constexpr int costNormal = 7;
    static constexpr int costEpic = 20;
    static constexpr int kRewardNormalChest = 24;  // reward-popup kinds of a bought chest
    static constexpr int kRewardEpicChest = 25;
    static inline engine::Ref<UIChestController> instance;

    engine::Ref<engine::Button> btnOpenNormal, btnOpenEpic, btnBuyNormal, btnBuyEpic, btnCloseItem, btnNotiMe;
    engine::Ref<engine::GameObject> notiNormal, notiEpic, timeNormal, timeEpic, dialogItemNormal, dialogItemEpic;
    engine::Ref<engine::Text> txtNumberNormal, txtNumberEpic, txtTimeNormal, txtTimeEpic, txtPiece;
    // The notification switch's word: on or off.
    engine::Ref<engine::Text> txtNotiState;
    // The two information panels, and the piece counter's animation ("GetPiece" on a piece won).
    engine::Ref<engine::GameObject> aboutNormal, aboutEpic;
    engine::Ref<engine::Animator> animPiece;
    static constexpr int kNormalCells = 4, kEpicCells = 6;  // the items a chest's dialog shows
    std::array<engine::Ref<UIItemChest>, kNormalCells> listItemNormal;
    std::array<engine::Ref<UIItemChest>, kEpicCells> listItemEpic;
    DateTime _S_time_remaing_EpicChest{}, _S_time_remaing_NormalChest{};
    TimeSpan countDownEpic{}, countDownNormal{};
    bool startCountNormal = false, startCountEpic = false;
    int randomItem = 0;
    int countItem = 1;
    bool isClose = false;
    int numberItem = 0;
    bool isPiece = false;
    float timeCountDownOpenChest = 0.5f;  // hours

    void Awake() override { instance = this; }
    void OnEnable() override;
    void Update() override;

    void ClickOpenNormal() { Open(TypeChest::NormalChest); }
    void ClickOpenEpic() { Open(TypeChest::EpicChest); }
    void ClickBuyNormal() { Buy(TypeChest::NormalChest); }
    void ClickBuyEpic() { Buy(TypeChest::EpicChest); }
    void ClickClose();
    void NotifyMe();
    // The notification switch's picture and word follow the stored setting.
    void ShowNotifyState();
    void OpenAboutNormal();
    void OpenAboutEpic();
    void CloseAboutNormal();
    void CloseAboutEpic();
    // Rolls and grants the reward of one slot (1..5); returns its reward index (0..14).
    int RandomSlotChest(int slot);
    void UpdateTime();
    void CheckStateOpen();
    // "hh:mm:ss" of what is left.
    static std::string CountDownText(const TimeSpan& left);
    // The cool-down in hours by subscription and VIP level.
    static float CoolDownHours();
    // The picture name of each reward index.
    static std::string RewardSprite(int index);

private:
    void Open(TypeChest type);
    void Buy(TypeChest type);
    engine::Routine WaitShowItem(TypeChest type);
    engine::Routine ShowPiece();
    void CountDown(TypeChest type);
    bool opened_ = false;
};

namespace hangar {
// The chest tab's screen inside `panel` (the spin popup's chest panel).
void BuildChestScreen(engine::GameObject& panel);
}  // namespace hangar
