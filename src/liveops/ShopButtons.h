#pragma once
// The buy buttons of the shop and the offer popups: each shows its product's price (or its
// fallback text while the store has none), picks the id to sell (normal, sale twin or doubled)
// and buys it through the store front with the status of its screen family.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "liveops/InAppManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace shop {

// The network test, the purchase and the failure answer every buy button shares: no network
// shows "msg_check_internet" and buys nothing; a failed purchase shows "msg_payment_fail" unless
// the player cancelled. `answered` runs first on every answer.
void Buy(const std::string& sku, int pack, IapStatus status, bool isSale, std::function<void(const PurchaseCallBack&)> answered = nullptr);
// Shows the localised text of `key` in the confirm dialog.
void Tell(std::string_view key);
// The store's price of `sku`, or `fallback`.
std::string PriceOr(const std::string& sku, const std::string& fallback);
// Fills pack `type`'s panel of the sale popup: the three grade buttons of a card pack (18, 21,
// 25), else one pack's buy button with its prices and sale look.
void AddSalePackPanel(engine::GameObject& panel, int type, const std::string& sku);

}  // namespace shop

// One pack button of the shop.
class InappButton : public engine::Component {
public:
    std::string sku;
    int coin = 0;  // the pack number (the gold amount for gold packs)
    std::string priceText, priceSale;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> txtSale;    // optional: the normal price while on sale
    engine::Ref<engine::Text> txtCoinX2;  // the doubled crystal amount on the badge
    engine::Ref<engine::Text> txtValueOffer;
    engine::Ref<engine::GameObject> saleactive;  // optional sale look
    engine::Ref<engine::GameObject> gobPlus;     // the x2 badge
    std::string skuSaveX2, skuSave;
    bool isSaleX2 = false;
    static constexpr int valueCrystal[6] = {6, 20, 50, 120, 400, 800};  // packs 112, 110, 109, 108, 107, 111

    void Start() override { SetInfoShop(); }
    void SetInfoShop();
    void ClickBuy();
    // Index 1 buys the pack with 10 power items on top; other indices do nothing.
    void BuyItem(int index);
};

// One pack's buy panel in the sale popup: while the pack is the sale of the day, the sale twin's
// price with the normal one struck through and the sale banner; otherwise the normal price. The
// two x2 offers (packs 10 and 12) cost nothing: buying one switches its doubling on.
class InappSaleController : public engine::Component {
public:
    engine::Ref<engine::Button> btnBuy;
    std::string sku;
    int type = 0;
    engine::Ref<engine::Text> textTrue;  // the price to pay on sale, empty otherwise
    engine::Ref<engine::Text> textSale;  // the normal price
    std::string truePrice = "9.99$", salePrice = "4.99$";
    engine::Ref<engine::GameObject> lineSale, bannerSale;
    bool isSale = true;

    void Start() override;
    void ClickBuySale();
    void ClickBuy();
    // Closes the sale popup, then opens the shop on tab `index`.
    void GoInapp(int index);
};

// The three-grade card offer in the sale popup; a grade the player holds can no longer be bought.
class InappCardController : public engine::Component {
public:
    engine::Ref<engine::GameObject> bannerSale;
    engine::Ref<engine::Button> btnBuy1, btnBuy2, btnBuy3;
    engine::Ref<engine::Text> textPrice1, textPrice2, textPrice3;
    std::array<std::string, 3> sku, truePrice{"1.99$", "4.99$", "9.99$"};
    std::array<int, 3> type{};
    std::array<std::string, 3> saveSku;

    void Start() override;
    // Disables the grade buttons of the grades the player has of card kind `typeCard`.
    void CheckEnableBuy(int typeCard);
    void ClickBuyInapp(int indexSku, int packType);
};

// The best-sale popup's buy panel.
class InappBestSale : public engine::Component {
public:
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text> textSale, textTrue;
    std::string sku, skuSale, truePrice, salePrice;
    int type = 0;
    void Start() override;
    void ClickBuy();
};

// A crystal exchange of the shop: crystals for gold, or for ten of one booster, after a yes.
class ExchangeItemButton : public engine::Component {
public:
    enum class TypeExchange { GOLD = 0, ITEM = 1 };
    enum class TypeItem { POWER = 0, SUPER = 1, SHIELD = 2, HEART = 3, BOMB = 4 };
    engine::Ref<engine::Text> txtPrice;
    int valueBuy = 0;  // crystals
    int valueGet = 0;  // gold of a gold exchange
    TypeExchange type = TypeExchange::GOLD;
    TypeItem typeItem = TypeItem::POWER;

    void Start() override;
    // Asks, or offers the crystals missing.
    void ClickExchange();
    // The exchange itself, once the player said yes.
    void Exchange();
};

// A subscription pack of the shop: its price, and the offer of its tier.
class SubscriptionInShop : public engine::Component {
public:
    std::string sku;
    engine::Ref<engine::Text> txtPrice;
    std::string priceDefault;
    void Start() override;
    void ClickSubscription(int typeSub);
};

// The best-sale entry of the shop.
class BestSaleInShop : public engine::Component {
public:
    int type = 0;
    engine::Ref<engine::Text> txtCostNormal, txtCostSale, txtValue;
    std::string skuNormal, skuBestSale, costDefaultNormal, costDefaultSale;
    int valueGet = 0;
    void Start() override;
    void ClickBuy();
};
