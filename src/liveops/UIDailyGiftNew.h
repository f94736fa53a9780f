#pragma once
// The 28-day gift calendar. The home screen opens it for claiming at a new play day; the service
// popup opens it for viewing. Claiming today's tile starts the play day, pays the VIP daily extras
// and the day's gift (doubled from VIP 9), shows the gift in the reward popup and, once that is
// claimed, closes the calendar and hands over to the day's sale or starter-pack offer. Day 28
// gives the first of a skin and three cards the player lacks, else 10 crystals, on its own panel.
#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class ImageChange;

class UIDailyGiftNew : public VASKPlugins::SingletonPopup<UIDailyGiftNew> {
public:
    static constexpr int kDays = 28;
    static constexpr float kDay28Seconds = 2.5f;

    // What day 28 gives, in the order it is looked for.
    enum class Day28 { SkinShip1, CardSlowEnemy, CardSlowBullet, CardBombDamage, Crystal10 };

    int dayReturn = 0;
    bool claiming = false;
    bool isGot = false;
    int x2GiftVip9 = 1;
    // The 28 day tiles, 0-based; only today's is clickable while claiming.
    std::array<engine::Ref<engine::Button>, kDays> listDayBg;
    std::array<engine::Ref<engine::GameObject>, kDays> listBgBlack;
    engine::Ref<engine::Button> btnClose;
    // Claims today's tile: the way on while the calendar is open for claiming.
    engine::Ref<engine::Button> btnClaim;
    // Viewing only: how the day's gift comes, where claiming shows its claim button.
    engine::Ref<engine::GameObject> viewHint;
    engine::Ref<engine::GameObject> vipObj, panelReward;
    engine::Ref<engine::Text> txtReward;
    // The day-28 tile shows what it would give now.
    Day28 day28Preview = Day28::SkinShip1;

    // Today's tile plays its animation (`listGlow`) while it can be claimed; a claimed tile shows
    // the received picture.
    static constexpr const char* kSprReceived = "DailyGiftReceived";
    std::array<engine::Ref<engine::GameObject>, kDays> listGlow;
    // The VIP markers: the level's badge and what the extras of each level add to a day.
    static constexpr int kVip9Markers = 27;
    engine::Ref<ImageChange> showVip;
    engine::Ref<engine::GameObject> contentV1, contentV2, contentV4, contentV7, contentV8;
    std::array<engine::Ref<engine::GameObject>, kVip9Markers> contentV9;
    bool isLocalVip = true;
    int x = -1;  // the VIP level last shown
    // The day-28 tile's previews, one per Day28 value in order, and the panel's reward objects
    // (the four items; the crystals show `iconReward`).
    std::array<engine::Ref<engine::GameObject>, 5> day28Previews;
    std::array<engine::Ref<engine::GameObject>, 4> day28Rewards;
    engine::Ref<engine::Image> iconReward;
    static constexpr const char* kCrystalIcon = "DailyGiftRewardIcon3";

    void Start() override;
    void Update() override;

    void Show(int day, bool isShowClose);
    // Claims today's tile (ignored for any other tile or a second time).
    void ClickGetDailyGift(int index);
    // Pays gift day `day` + 1 (0-based) from the gift table, times the VIP multiplier.
    void ShowReward(int day, bool isX2Reward);
    // Ends the flow once the reward popup is claimed: closes the calendar, then the day's offer.
    void ShowPopupInapp();
    // The viewing calendar's close button.
    void ClickClose();
    void OnDestroy() override;

    // What day 28 gives for this profile (the same rule for its tile and its grant).
    static Day28 Day28Gift();

private:
    engine::Routine WaitHide();
    void AfterHidden();
};

void RegisterDailyGiftTemplate();
