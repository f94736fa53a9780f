#include "liveops/ShopButtons.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/BasePopup.h"
#include "framework/time/NetworkReachability.h"
#include "liveops/HomeOffers.h"
#include "profile/ItemManager.h"
#include "profile/StoredKeys.h"

using engine::Prefs;

namespace shop {

void Tell(std::string_view key) {
    if (DialogConfirm* d = DialogConfirm::Instance())
        d->Show(Localization::LocalizationManager::Instance()->GetLocalizedValue(key));
}

std::string PriceOr(const std::string& sku, const std::string& fallback) {
    if (auto price = InAppManager::GetPrice(sku)) return *price;
    return fallback;
}

void Buy(const std::string& sku, int pack, IapStatus status, bool isSale, std::function<void(const PurchaseCallBack&)> answered) {
    if (!NetworkReachability::IsReachable()) {
        engine::Log::Info("Error. Check internet connection!");
        Tell("msg_check_internet");
        return;
    }
    InAppManager::Instance()->PurchaseProduct(sku, pack, status, [answered = std::move(answered)](PurchaseCallBack r) {
        if (answered) answered(r);
        if (!r.success && !r.cancel) Tell("msg_payment_fail");
    }, isSale);
}

}  // namespace shop

namespace {
struct Doubled { int pack; const char* sku; };
constexpr Doubled kCrystalX2[] = {{107, "crystal800x2"}, {108, "crystal240x2"}, {109, "crystal100x2"}, {110, "crystal40x2"}, {111, "crystal1600x2"}};
struct GoldX2 { int pack; int flag; const char* sku; };
constexpr GoldX2 kGoldX2[] = {{4000, 1, "gold8000x2"}, {13000, 3, "gold26000x2"}, {30000, 4, "gold60000x2"},
                              {70000, 5, "gold140000x2"}, {200000, 6, "gold400000x2"}, {400000, 2, "gold800000x2"}};
int CrystalSlot(int pack) {
    switch (pack) {
        case 112: return 0; case 110: return 1; case 109: return 2; case 108: return 3; case 107: return 4; case 111: return 5;
        default: return -1;
    }
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void InappButton::SetInfoShop() {
    if (coin == 106 && Prefs::GetInt(stored_keys::REMOVE_ADS_NEW, 0) == 1) {
        SetActive(gobPlus, true);
        if (coinText) coinText->SetText("");
        gameObject()->SetActive(false);
        return;
    }
    if (coin == 112 && txtValueOffer) txtValueOffer->SetText(std::to_string(valueCrystal[0]));
    skuSaveX2 = skuSave = sku;
    if (coin >= 107 && coin <= 112) {
        bool badge = Prefs::GetInt(stored_keys::X2_CRYSTAL, 0) == 1;
        if (badge) {
            const int group = ItemManager::GetGroupUserInapp();
            if (group == 1) badge = coin != 112;
            else if (group == 2) badge = coin != 110 && coin != 112;
            else if (group == 3 || group == 4) badge = coin != 109 && coin != 110 && coin != 112;
        }
        SetActive(gobPlus, badge);
        if (badge) {
            for (const Doubled& d : kCrystalX2) {
                if (d.pack != coin) continue;
                sku = d.sku;
                if (txtCoinX2) txtCoinX2->SetText(std::to_string(valueCrystal[CrystalSlot(coin)] * 2));
            }
        }
    } else {
        for (const GoldX2& g : kGoldX2) {
            if (g.pack != coin) continue;
            const bool badge = Prefs::GetInt(stored_keys::X2_INAPP + std::to_string(g.flag), 0) == 1;
            SetActive(gobPlus, badge);
            if (badge) sku = g.sku;
        }
    }
    if (saleactive && coin == Prefs::GetInt(stored_keys::ITEM_SALE, 0)) {
        saleactive->SetActive(true);
        if (txtSale) txtSale->SetText(shop::PriceOr(sku, priceText));
        sku += "sale";
        if (coinText) coinText->SetText(shop::PriceOr(sku, priceSale));
    } else if (coinText) {
        coinText->SetText(shop::PriceOr(sku, priceText));
    }
}

void InappButton::ClickBuy() {
    PlayClickSound();
    isSaleX2 = gobPlus && gobPlus->activeSelf();
    engine::Ref<InappButton> self(this);
    shop::Buy(sku, coin, IapStatus::BuyItem, isSaleX2, [self](const PurchaseCallBack&) {
        if (!self) return;
        // A button on the sale popup closes it, whatever the answer.
        for (engine::Transform* t = self->transform()->parent(); t; t = t->parent()) {
            if (auto* sale = t->gameObject()->GetComponent<DialogSaleItem>()) {
                sale->Hide();
                break;
            }
        }
    });
}

void InappButton::BuyItem(int index) {
    if (index != 1) return;
    shop::Buy(sku, coin, IapStatus::BuyItem, true, [](const PurchaseCallBack& r) {
        if (!r.success) return;
        ItemManager::numPower += 10;
        ItemManager::UpdateNumPower(false);
    });
}

void BestSaleInShop::Start() {
    struct Row { int pack; int type; const char* normal; const char* sale; int value; bool shown; const char* skuNormal; const char* skuSale; };
    static constexpr Row kRows[] = {
        {1, 1, "49.99$", "19.99$", 400, true, nullptr, nullptr},
        {3, 0, "19.99$", "9.99$", 20, false, nullptr, nullptr},
        {5, 0, "49.99$", "29.99$", 20, false, nullptr, nullptr},
        {7, 7, "24.99$", "9.99$", 160, true, "crystal2499", "crystal7bestsale"},
        {8, 8, "12.99$", "4.99$", 70, true, "crystal1299", "crystal8bestsale"},
        {9, 9, "99.99$", "39.99$", 800, true, "crystal9999", "crystal9bestsale"},
        {10, 10, "74.99$", "29.99$", 600, true, "crystal7499", "crystal10bestsale"},
    };
    for (const Row& r : kRows) {
        if (r.pack != ItemManager::packBestSaling) continue;
        if (r.type) type = r.type;
        costDefaultNormal = r.normal;
        costDefaultSale = r.sale;
        valueGet = r.value;
        if (r.shown && txtValue) txtValue->SetText(std::to_string(r.value));
        if (r.skuNormal) skuNormal = r.skuNormal;
        if (r.skuSale) skuBestSale = r.skuSale;
    }
    if (txtCostNormal) txtCostNormal->SetText(shop::PriceOr(skuNormal, costDefaultNormal));
    if (txtCostSale) txtCostSale->SetText(shop::PriceOr(skuBestSale, costDefaultSale));
}

void BestSaleInShop::ClickBuy() {
    if (!NetworkReachability::IsReachable()) {
        engine::Log::Info("Error. Check internet connection!");
        shop::Tell("msg_check_internet");
        return;
    }
    // The answer does nothing here, a failure included: the purchase flow has granted the pack.
    InAppManager::Instance()->PurchaseProduct(skuBestSale, type, IapStatus::BestSale, [](PurchaseCallBack) {}, true);
}
