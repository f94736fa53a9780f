#pragma once
// The pre-round loadout: five consumables and a start ship for the next round, the difficulty
// of a campaign level, and play. Chosen items are handed to the round through the ItemManager
// flags; what was taken from the stock for an item is remembered, so de-choosing it or closing
// the popup gives back exactly that (items free at the player's VIP level, or bought for gold,
// give nothing back).
#include <array>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/time/DateTime.h"
#include "framework/popups/SingletonPopup.h"
#include "hangar/ConsumablePicker.h"

enum class TypeRecommend : int;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UICustomItem : public VASKPlugins::SingletonPopup<UICustomItem> {
public:
    enum RecommentItem { ItemBullet = 0, ItemSuper = 1, ItemHeath = 2, ItemBomb = 3, ItemShield = 4, ItemSpaceShip = 5 };

    static constexpr std::array<int, 6> priceOfItem = {1000, 2000, 5000, 4000, 3000, 500};

    // Template parts.
    engine::Ref<engine::Button> btnBullet, btnSuper, btnHealth, btnBomb, btnShield, btnSpaceship;
    engine::Ref<engine::Button> btnClose, btnBack, btnNext, btnStart;
    engine::Ref<engine::Text> txtBullet, txtSuper, txtHealth, txtBomb, txtShield;
    engine::Ref<engine::Text> txtLevelCampaign, txtGoldAward, txtGoldAwardBonus, txtRequire;
    static constexpr int kModes = 3;  // the difficulty lines
    std::array<engine::Ref<engine::GameObject>, kModes> txtMode;
    engine::Ref<engine::GameObject> botContentCampaign, botContentEndless, titleCampaign;
    engine::Ref<engine::GameObject> goldBonusSub, starRequire, lockQuest, questEnable, questDisable;
    engine::Ref<engine::GameObject> panelUniqueItemBomb, panelUniqueItemShield;
    // Weekly quest panel.
    engine::Ref<engine::Text> txtDesQuest, txtQuestTarget, txtTimeNextQuest, txtValueTicket, txtValueCoin;
    engine::Ref<engine::GameObject> requireObj;
    engine::Ref<engine::Button> btnClaim;
    // The week's quest item and the coin or crystal of its reward.
    engine::Ref<engine::Image> imgItemQuest, imgQuestCoin;
    int currentWeek = 0, currentQuest = 0;
    DateTime timeWaittingQuest{};
    TimeSpan countWaitting{};
    bool isCountTime = false;
    // The chosen start ship's picture on the start-ship button.
    engine::Ref<engine::Image> imgSpaceship;
    // The frame of each item button (RecommentItem order): chosen or not.
    std::array<engine::Ref<engine::Image>, 6> imgFrames;
    // The hint over each item button, shown while it runs.
    std::array<engine::Ref<engine::GameObject>, 6> animatorItem;
    static constexpr const char* kSprSelect = "UI/Loadout/FrameChosen";
    static constexpr const char* kSprUnSelect = "UI/Loadout/FrameUnchosen";
    // Start ship k's picture (0: none chosen, the round flies ship 1).
    static std::string ShipPicture(int startShip);
    // The week's quest item picture (the seasonal one while its event runs), and the reward's.
    static std::string QuestPicture(int week, bool event);
    static const char* RewardPicture(int quest) { return quest == 11 || quest == 12 ? "IconCrystal" : "IconGold"; }

    int index = 0;
    int costBullet = 1000, costSuper = 2000, costHealth = 5000, costBomb = 4000, costShield = 3000;
    int conditionStar = 0;
    bool isClickPlay = false;
    bool isEndless = false;
    // Cleared by screens that leave for another scene with the chosen items still taken.
    bool handBackOnHide = true;

    void Show(bool isEndless);

    void ClickStart(bool isEndless);
    void PlayCampaign();
    // Plays the click sound and hides; the hide hands the chosen items back.
    void ClickClose();
    void ClickBackMode();
    void ClickNextMode();
    void ClickBullet();
    void ClickSuper();
    void ClickHealth();
    void ClickBomb();
    void ClickShield();
    void SelectUniqueBomb(int kind);
    void SelectUniqueShield(int kind);
    void ClickSpaceShip();
    void RecordItemInGame();
    bool CheckHasItem(RecommentItem item) const;
    void AutoRecommentItem();
    void CheckRecommentItem();
    void UpdateValueItem();
    void UpdateUI();
    // Shows start ship `index` (0 none) on the start-ship button, chosen or not.
    void ChangeImageSpaceship(int ship, bool isChoose);

    // The weekly quest panel.
    void OpenQuestPanel();
    void UpdateTime();
    void CheckCurrentQuest();
    void ClaimWeekyQuest();
    // The gold the award line shows for a difficulty of the level shown.
    static int GoldAward(int level, int difficulty);

    // What the stock lost for each chosen consumable in this opening (RecommentItem 0..4).
    int Taken(RecommentItem item) const { return picker_.Taken(static_cast<hangar::ConsumablePicker::Item>(item)); }

    // The price of a gold cost c on a Hard (1) or Crazy (2) opening.
    static int ScalePrice(int c, int difficulty);
    // Stars a level needs for a difficulty.
    static int ConditionStar(int level, int difficulty);
    // The stored name of an item's hint flag.
    static std::string HintKey(RecommentItem item);
    // The VIP level from which start ship 2..10 is free.
    static int FreeShipVip(int ship);

    using BasePopup::Hide;
    void Hide() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void RegisterTemplate();

private:
    using Pick = hangar::ConsumablePicker::Item;
    void ToggleItem(RecommentItem item);
    void ShowChosen(RecommentItem item, bool chosen);
    void StopHint(RecommentItem item);
    void Choose(RecommentItem item, int take) { picker_.Choose(static_cast<Pick>(item), take); }
    void HandBack(bool inRound);
    void ScalePrices();
    void LaunchEndless();
    void Recommend(TypeRecommend type);
    void BindPicker();

    hangar::ConsumablePicker picker_;
    int64_t shownWaitSecond_ = -1;
};
