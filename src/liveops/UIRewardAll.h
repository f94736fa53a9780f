#pragma once
// The shared reward popup: callers credit a reward themselves, then show it here. A show call
// plays a 1.2 s reveal, then lists what was received on the result panel with its claim button;
// a doubled-reward offer adds the watch-a-video button. Each scene that shows rewards holds one
// copy of the "UI/UIRewardAll" template, and the newest copy is `instance`.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The reward kinds callers name (TypeRewardAll values). A kind's icon is sprite (kind - 1).
namespace reward_kind {
inline constexpr int GOLD = 1, CRYSTAL = 2, ITEM_POWER = 3, ITEM_SUPER = 4, ITEM_SHIELD = 5, ITEM_LIFE = 6,
                     ITEM_MISSILE = 7;
// NUM_SPACE2..NUM_SPACE10: one piece of ship 2..10 (ship + 6).
inline constexpr int NUM_SPACE2 = 8, NUM_SPACE10 = 16;
constexpr int NumSpace(int ship) { return ship + 6; }
// UNLOCK_SPACE4..UNLOCK_SPACE9 (ship + 13).
inline constexpr int UNLOCK_SPACE4 = 17, UNLOCK_SPACE9 = 22;
inline constexpr int PIECE = 23, NORMAL_CHEST = 24, EPIC_CHEST = 25, COIN_EVENT = 26;
inline constexpr int CARD_DAMAGE = 27, CARD_POWER = 28, CARD_SHIELD = 29, CARD_SLOW_BULLET = 30,
                     CARD_TIME_SUPER_4 = 31, CARD_POWER_4 = 32;
inline constexpr int ITEM_BOMB = 33, TICKET_MINISHIP = 34, CARD_QUEST_DROP = 35, CARD_DRONE_TIME = 36,
                     SUPER_WING_3 = 37;
inline constexpr int CARD_POWER_GOLD = 38, CARD_DAMAGE_GOLD = 39, CARD_SUPERTIME_GOLD = 40,
                     CARD_BULLET_SLOW_SILVER = 41, CARD_DAMAGE_PLATINUM = 42;
inline constexpr int CLAN_GOLD = 43, CARD_BOMB_DAMAGE_SILVER = 44, CARD_SLOW_ENEMY_SILVER = 45,
                     CARD_POWER_PLATINUM = 46, ITEM_BOMB_THUNDER = 47;
inline constexpr int SKIN_SHIP_23 = 48, SKIN_SHIP_33 = 49, SKIN_SHIP_73 = 50, SUPER_WING_6 = 51;
inline constexpr int CARD_BRONZE_ENEMY_SLOW = 52, CARD_SILVER_DRONE_TIME = 53, CARD_GOLD_SHIELD = 54,
                     ITEM_SHIELD_ICE = 55, ITEM_SHIELD_FIRE = 56;
// EVOLVE_STONE_1..EVOLVE_STONE_10: an evolve stone of ship 1..10 (ship + 56).
inline constexpr int EVOLVE_STONE_1 = 57;
constexpr int EvolveStone(int ship) { return ship + 56; }
inline constexpr int kLast = 66;  // EVOLVE_STONE_10
}  // namespace reward_kind

// One row of the result panel.
struct ItemRewardAll {
    engine::Ref<engine::GameObject> row;
    engine::Ref<engine::Image> imgItem;
    engine::Ref<engine::Text> txtValue;
};

class UIRewardAll : public engine::Component {
public:
    static inline engine::Ref<UIRewardAll> instance;
    static constexpr float kRevealSeconds = 1.2f;
    static constexpr int kSlots = 4;  // reveal icons and result rows, paired

    engine::Ref<engine::GameObject> uiReward;        // the reveal layer (tap to skip)
    engine::Ref<engine::GameObject> uiRewardResult;  // the result panel with the claim button
    std::array<engine::Ref<engine::Image>, kSlots> imgItem;
    std::array<ItemRewardAll, kSlots> itemReward;
    engine::Ref<engine::Button> btnVideoX2;
    engine::Ref<engine::Button> btnClaim;
    // The subscription daily reward's header: tier title and days and time left.
    engine::Ref<engine::GameObject> topSub;
    engine::Ref<engine::Text> txtTitleSub, txtTimeSub;
    engine::Ref<engine::GameObject> achivementNoti, bonusEvolve;
    bool isAllowSkip = false;
    // Claiming may chain to the subscriptions' daily rewards (the daily gift allows it while it
    // hands out a day's gift); each tier is handled once per popup.
    bool isAllowShowSub = false;
    bool isShowSub1 = false, isShowSub2 = false, isShowSub3 = false;
    // Haptics played (this headless build has no vibrator; the count is what a phone would feel).
    static inline int hapticsMedium = 0, hapticsSelection = 0;

    void Awake() override { instance = this; }

    void ShowGold(int value, bool isOnlyAnim);
    void ShowCrystal(int value, bool isOnlyAnim);
    // The reward list (TypeRewardAll kinds and amounts, same length, at most kSlots); with
    // `isRewardSub` also the subscription header (tier 1 Golden, 2 Crystal, 3 Legendary).
    void ShowItem(std::vector<int> itemType, std::vector<int> valueItem, bool isRewardSub = false,
                  bool isOnlyAnim = false, int typeSub = 0, std::string timeSub = {}, int dayLeft = 0);
    // Only the reveal with that kind's icon; it cannot be skipped and shows no result panel.
    void ShowOnlyAnim(int typeReward);
    // Offers the watch-a-video-for-double button for the reward on screen; `doneActive` runs
    // once a rewarded video has been watched, and granting the second helping is its job.
    void ShowVideoX2(std::function<void()> doneActive, std::string where, bool isAnalyticShow);
    // The rewarded video finished: runs the offer's action once.
    void VideoWatched();
    void ClickSkipAnim();
    void ClickClaim();
    void ClickVideoX2();
    // The game's haptic: 2 a medium impact, 1 a selection, when vibration is switched on.
    void Vibrate(int volume) { Haptic(volume); }
    static void Haptic(int volume);
    // Shows the next due subscription daily reward when claiming may chain (one tier per claim,
    // each tier once per popup).
    void ShowRewardSubscription();
    // A client subscription's daily reward for tier `typeSub`, granted and shown with its header
    // when it is due.
    void ShowSubscription(int typeSub);
    // The two-second achievement notice.
    void ShowAchivementNoti();

    // The text a result row shows for an amount of a kind.
    static std::string RowText(int kind, int value);
    // The sprite name of a kind's icon.
    static std::string KindSprite(int kind);

    int lastGold = 0;
    int subscriptionRewardChecks = 0;
    std::vector<int> shownKinds, shownValues;
    std::function<void()> videoX2Done;
    std::string videoX2Where;

private:
    void Prepare(bool allowSkip);
    // Fills the rows; `everyIcon` puts the first kind's icon in every reveal slot.
    void Fill(const std::vector<int>& itemType, const std::vector<int>& valueItem, bool everyIcon);
    void StartReveal(bool withResult, bool withSound);
    engine::Routine Reveal(bool withResult);
    engine::Routine CountGold();
};

namespace liveops {
// Registers the "UI/UIRewardAll" template.
void RegisterRewardPopupTemplate();
inline constexpr const char* kRewardPopupTemplate = "UI/UIRewardAll";
}  // namespace liveops
