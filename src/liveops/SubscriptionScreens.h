#pragma once
// The subscription screens: the offer (one panel per tier with its one-time, daily and total
// awards, the price and the buy button, paging between the tiers the player may buy), the
// benefits popup, and the notice a store-renewed subscription's daily award shows.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

class UiSubscription : public VASKPlugins::SingletonPopup<UiSubscription> {
public:
    std::string skuGolden = "subgold", skuCrystal = "subcrystal", skuLegendary = "sublegendary30";
    engine::Ref<engine::Button> btnNextL, btnNextR;
    std::vector<int> typeSubAreadyShow;  // the tiers paged through
    int currentSub = 0;                  // position in that list
    engine::Ref<engine::GameObject> Golden, Crystal, Legendary;
    engine::Ref<engine::Button> btnClose, btnBuy;
    engine::Ref<engine::Text> priceSubscription;
    std::function<void()> closeAction;
    engine::Ref<engine::Text> txtTotalDay1, txtTotalDay2, txtTotalDay3;
    static constexpr std::array<int, 3> daySub{30, 10, 7};
    engine::Ref<engine::Text> txtOneTimeGold, txtDailyGold, txtDailyPower, txtDailySuper, txtTotalGold, txtTotalPower,
        txtTotalSuper;
    engine::Ref<engine::Text> txtOneTimeCrystal, txtDailyCrystal, txtDailyBomb, txtDailyShield, txtTotalCrystal,
        txtTotalBomd, txtTotalShield;
    engine::Ref<engine::Text> txtOneTimeNormalChest, txtOneTimeEpicChest, txtDailyNormalChest, txtDailyEpicChest,
        txtDailyHeart, txtTotalNormalChest, txtTotalEpicChest, txtTotalHeart;
    int subController = 0;
    std::string sku;
    std::string priceDefault;
    int typeSub = 0;  // the tier on display
    int purchasesStarted = 0;

    void Start() override;
    void OnDestroy() override;
    void Show(int type, std::function<void()> callback);
    void NextTypeSub(int index);
    void ClickBuy();
    void ClickClose();
    static int ReturnIndexOfList(const std::vector<int>& list, int index);

private:
    void Fill(int tier);
    void RefreshPrice();
    bool purchaseOpen_ = false;
};

class UiSubscriptionBenefit : public VASKPlugins::SingletonPopup<UiSubscriptionBenefit> {
public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> ojSubGold, ojSubCrystal, ojSubLegendary;
    void Show(int sub);
    void ClickClose();
};

// The notice on a scene that a store-renewed subscription has paid its daily award.
class UIRewardSub : public engine::Component {
public:
    static inline engine::Ref<UIRewardSub> instance;
    static UIRewardSub* Instance() { return instance.get(); }
    engine::Ref<engine::GameObject> ojUiRewardSub, subGob, subCrystal, subLegendary;
    engine::Ref<engine::Button> btnHide;
    void Awake() override { instance = this; }
    void Show(int typeSub);
    void Hide();
    // Adds the notice under `parent` (the scenes where the store can become ready hold one).
    static UIRewardSub* Create(engine::GameObject& parent);
};

void RegisterSubscriptionTemplates();
