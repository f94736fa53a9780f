#pragma once
// The buy buttons of the shop and the offer popups: each shows its product's price (or its
// fallback text while the store has none), picks the id to sell (normal, sale twin or doubled)
// and buys it through the store front with the status of its screen family.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "liveops/InAppManager.h"

namespace engine {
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
