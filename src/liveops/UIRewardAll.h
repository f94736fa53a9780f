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

// The reward kinds callers name (TypeRewardAll values); the popup needs only these few by name.
namespace reward_kind {
inline constexpr int GOLD = 1, CRYSTAL = 2, ITEM_POWER = 3, COIN_EVENT = 26, TICKET_MINISHIP = 34;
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
    bool isAllowSkip = false;

    void Awake() override { instance = this; }

    void ShowGold(int value, bool isOnlyAnim);
    void ShowCrystal(int value, bool isOnlyAnim);
    // The reward list (TypeRewardAll kinds and amounts, same length, at most kSlots).
    void ShowItem(std::vector<int> itemType, std::vector<int> valueItem);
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
    // A haptic pulse when vibration is on; this headless build has no vibrator to drive.
    void Vibrate(int /*volume*/) {}
    // Shows the day's rewards of the active subscriptions, once per day each; the subscriptions
    // arrive with the shop, so there is nothing to show yet.
    void ShowRewardSubscription() { ++subscriptionRewardChecks; }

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
};

namespace liveops {
// Registers the "UI/UIRewardAll" template.
void RegisterRewardPopupTemplate();
inline constexpr const char* kRewardPopupTemplate = "UI/UIRewardAll";
}  // namespace liveops
