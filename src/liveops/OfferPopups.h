#pragma once
// The timed and targeted offers: the starter packs (the popup, the buy elements of a screen and
// the sale price label of a store pack), the best sale with its home badge, and the grateful gift
// after a first purchase. Each popup keeps the flag the store front reads to close the popup that
// sold a pack, and runs its caller's continuation once, however it goes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"
#include "framework/time/DateTime.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The starter-pack offer: one of four cheap packs with its price and, beside it, the higher
// price of its "sale" product.
class UIRecommendStartpack : public VASKPlugins::SingletonPopup<UIRecommendStartpack> {
public:
    static constexpr int kPacks = 4;
    engine::Ref<engine::Button> btnClose, btnBuy;
    // Panels of packs 2 to 4 at entries 1 to 3 (entry 0 is unused); pack 1 has two variants.
    std::array<engine::Ref<engine::GameObject>, kPacks> listPack;
    std::array<engine::Ref<engine::GameObject>, 2> listPack1;
    std::array<std::string, kPacks> listSkuPack{"starterpack1", "starterpack2", "starterpack3", "starterpack4"};
    engine::Ref<engine::Text> txtSku, txtSkuSale;
    std::array<std::string, kPacks> priceDefault{"1.99 $", "1.99 $", "0.99 $", "0.99 $"};
    std::array<std::string, kPacks> priceSale{"3.99 $", "3.99 $", "2.99 $", "5.99 $"};
    std::function<void()> closeAction;
    int numPack = 0;

    // Opens on pack `pack` (1 to 4; another number is refused and logged, and `callback` runs);
    // a non-empty `callback` replaces the close action.
    void Show(int pack, std::function<void()> callback);
    // Shows pack `indexPack`'s panel (0-based) and its two prices.
    void ActivePack(int indexPack);
    void BuyPack(int pack, const std::string& sku);
    void ClickClose();
    // The highest ship owned among 4 to 10, 3 when none.
    static int GetSpaceshipMax();

    void Start() override;
    void OnDestroy() override;

private:
    void RunCloseAction();
};

// A starter-pack buy element of a screen, bound to one product; a pack already bought shows as
// bought and sells nothing.
class UIElementStartpack : public engine::Component {
public:
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::GameObject> iconBuyed, iconSale;
    engine::Ref<engine::Text> txtPrice;
    int index = 1;
    std::string strPriceDefault, sku;
    bool bought = false;  // as shown

    void Start() override;
    void ClickBuy();

private:
    void ShowState(bool isBought);
};

// The older starter-pack buy element: a tap area with a collider, bound to one product; the buy
// state shows `activeBuy` and takes taps, a bought pack shows `doneBuy` and says so.
class BuyStartPack : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> doneBuy, activeBuy;
    engine::Ref<engine::Text> txtPrice;
    std::string priceDefault, sku;
    int index = 1;
    bool bought = false;  // as shown

    void Start() override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnTap();

private:
    void ShowState(bool isBought);
};

// The price label of a store pack: on the sale of the day ("ItemSale") it sells the pack's sale
// twin with the normal price struck through beside it; the two x2 offers switch their doubling
// flags on instead.
class UIElementSale : public engine::Component {
public:
    std::string sku;
    int type = 0;  // a SalePackType
    engine::Ref<engine::Text> textTrue, textSale;
    std::string truePrice, salePrice;
    engine::Ref<engine::GameObject> lineSale;
    void Start() override;
};

// The four starter packs side by side, each with its buy element, and a close button.
class StartPackController : public VASKPlugins::SingletonPopup<StartPackController> {
public:
    engine::Ref<engine::Button> btnClose;
    std::array<engine::Ref<BuyStartPack>, 4> listPack;  // the four starter packs' buy elements
    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void ClickClose();
};

// The best-sale offer: the pack of the sale window the server announced, with the time left.
class UIBestSale : public VASKPlugins::SingletonPopup<UIBestSale> {
public:
    std::array<engine::Ref<engine::GameObject>, 10> listPack;
    engine::Ref<engine::GameObject> packFriday;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtTimeSale;
    DateTime startTime;  // the end of the sale
    std::function<void()> closeAction;
    int pack = 0;

    void Show(int p, std::function<void()> callback);
    void ClickClose();
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The local days of the year the special panel replaces every pack's.
    static bool IsFridayPanelDay(int dayOfYear) { return dayOfYear >= 326 && dayOfYear <= 329; }

private:
    void RunCloseAction();
    int64_t shownSecond_ = -1;
};

// The home screen's best-sale badge: the time left while the sale's first day runs, else the
// starter-pack button in its place.
class CountTimeBestSale : public engine::Component {
public:
    engine::Ref<engine::Text> txtTimeBestSale;
    DateTime startTime;  // the end of the sale
    void Start() override;
    void Update() override;

private:
    int64_t shownSecond_ = -1;
};

// The thank-you gift after a first purchase: three tiers of three rewards each, the first free,
// the second and third opened by 5 and 15 VIP points earned within the window.
class UIGrateful : public VASKPlugins::SingletonPopup<UIGrateful> {
public:
    engine::Ref<engine::Text> txtTime;
    static constexpr int kTierCount = 3, kChoices = 3;  // three tiers of three rewards
    std::array<engine::Ref<engine::Text>, kTierCount> txtChoose;
    engine::Ref<engine::Button> btnLater;
    std::array<engine::Ref<engine::GameObject>, kTierCount> disableTier;  // the claimed covers
    std::array<engine::Ref<engine::GameObject>, kTierCount> disableInfo;  // the locked covers (1 and 2 used)
    engine::Ref<engine::GameObject> imgProgress;
    float progress = 0;  // the fill, 0 to 1
    DateTime startTime;  // the end of the window
    int countVipPoint = 0;

    void Show();
    void Start() override;
    void Update() override;
    // Reward `index` 1 to 9: tier (index - 1) / 3 + 1, choice (index - 1) % 3 + 1.
    void ClickReward(int index);
    void ClickLater();
    void ClickShowEnough();
    // Tier 1 to 3 is open to claim.
    bool TierOpen(int tier) const;

private:
    void SetStateClaim(int tier);
    int64_t shownSecond_ = -1;
};

void RegisterOfferTemplates();
