/*
 * Runs the shop's and offer popups' buy buttons, from the price on the label to the answer of the
 * purchase. At Start a component reads the stored sale and x2 flags, may swap its sku for a
 * doubled or sale id, and fills its texts; a click later sells whatever id Start settled on. Most
 * purchases pass through shop::Buy, while BestSaleInShop calls InAppManager directly and
 * ExchangeItemButton spends crystals instead. The x2 flags are shared state: InappSaleController
 * sets them and InappButton reads them when it sets up its card.
 */
#include "liveops/ShopButtons.h"

#include "liveops/OfferPopups.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/BasePopup.h"
#include "framework/time/NetworkReachability.h"
#include "services/AnalysticManager.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HomeController.h"
#include "liveops/DialogInapp.h"
#include "profile/UIDialogBuyItem.h"
#include "liveops/HomeOffers.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/UIRewardAll.h"
#include "profile/CurrencyReasons.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "framework/screenkit/ScreenKit.h"

using engine::Prefs;

namespace shop {

// Without a DialogConfirm instance the message is silently dropped.
void Tell(std::string_view key) {
    if (DialogConfirm* d = DialogConfirm::Instance()) d->Show(screenkit::Localize(key));
}

std::string PriceOr(const std::string& sku, const std::string& fallback) {
    if (auto price = InAppManager::GetPrice(sku)) return *price;
    return fallback;
}

void Buy(const std::string& sku, int pack, IapStatus status, bool isSale, std::function<void(const PurchaseCallBack&)> answered) {
    // Returning here means `answered` is not called, so a popup that closes in its callback stays
    // open when there is no network.
    if (!NetworkReachability::IsReachable()) {
        engine::Log::Info("Error. Check internet connection!");
        Tell("msg_check_internet");
        return;
    }
    InAppManager::Instance()->PurchaseProduct(sku, pack, status, [answered = std::move(answered)](PurchaseCallBack r) {
        // The caller's callback goes first, so a popup it closes is told to hide before the
        // failure message is shown. A cancelled purchase gets the callback but no message.
        if (answered) answered(r);
        if (!r.success && !r.cancel) Tell("msg_payment_fail");
    }, isSale);
}

}  // namespace shop

namespace {
struct Doubled { int pack; const char* sku; };
// Pack 112 has no row, so it keeps its plain id even when crystal doubling is on.
constexpr Doubled kCrystalX2[] = {{107, "crystal800x2"}, {108, "crystal240x2"}, {109, "crystal100x2"}, {110, "crystal40x2"}, {111, "crystal1600x2"}};
struct GoldX2 { int pack; int flag; const char* sku; };
// The flag is the number appended to the X2_INAPP key, not the position in the table: 13000 gold
// reads flag 3 and 400000 reads flag 2. InappSaleController sets flags 1 to 6, so a new row needs
// its flag inside that range or a wider loop there.
constexpr GoldX2 kGoldX2[] = {{4000, 1, "gold8000x2"}, {13000, 3, "gold26000x2"}, {30000, 4, "gold60000x2"},
                              {70000, 5, "gold140000x2"}, {200000, 6, "gold400000x2"}, {400000, 2, "gold800000x2"}};
// Gives the index into valueCrystal, whose order differs from the pack numbers: pack 107 is slot
// 4, 400 crystals. The -1 must not reach the array; the one caller asks only for packs found in
// kCrystalX2, all of which have a slot.
int CrystalSlot(int pack) {
    switch (pack) {
        case 112: return 0; case 110: return 1; case 109: return 2; case 108: return 3; case 107: return 4; case 111: return 5;
        default: return -1;
    }
}
// Lets panels leave out optional parts: an unset reference is skipped.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Settles the id in steps that build on each other: the doubled id first, then the sale suffix,
// then the price looked up for the result. The label therefore shows the price of the id that the
// card will sell.
void InappButton::SetInfoShop() {
    // Once the REMOVE_ADS_NEW flag is 1 the card of pack 106 hides itself and skips the price
    // lookup.
    if (coin == 106 && Prefs::GetInt(stored_keys::REMOVE_ADS_NEW, 0) == 1) {
        SetActive(gobPlus, true);
        if (coinText) coinText->SetText("");
        gameObject()->SetActive(false);
        return;
    }
    if (coin == 112 && txtValueOffer) txtValueOffer->SetText(std::to_string(valueCrystal[0]));
    // Copied before the steps below rewrite sku, so both saved fields hold the plain id.
    skuSaveX2 = skuSave = sku;
    if (coin >= 107 && coin <= 112) {
        bool badge = Prefs::GetInt(stored_keys::X2_CRYSTAL, 0) == 1;
        if (badge) {
            // The user group narrows which crystal packs are doubled: group 1 leaves out 112,
            // group 2 also 110, groups 3 and 4 also 109. For group 3 that leaves 107, 108 and 111.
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
                // Pack 109 is slot 2 with 50 crystals, so the badge reads 100, in line with its id
                // crystal100x2.
                if (txtCoinX2) txtCoinX2->SetText(std::to_string(valueCrystal[CrystalSlot(coin)] * 2));
            }
        }
    } else {
        // For gold packs coin is the gold amount, and each amount has a flag of its own, so one
        // can be doubled without the others. A coin found in no row leaves badge and id untouched.
        for (const GoldX2& g : kGoldX2) {
            if (g.pack != coin) continue;
            const bool badge = Prefs::GetInt(stored_keys::X2_INAPP + std::to_string(g.flag), 0) == 1;
            SetActive(gobPlus, badge);
            if (badge) sku = g.sku;
        }
    }
    // A card with a price label of its own leaves the prices, and the sale of the day, to it.
    if (GetComponent<UIElementSale>()) return;
    if (saleactive && coin == Prefs::GetInt(stored_keys::ITEM_SALE, 0)) {
        saleactive->SetActive(true);
        // The normal price has to be looked up before "sale" is appended; after that sku names the
        // sale twin, whose price goes on the main label.
        if (txtSale) txtSale->SetText(shop::PriceOr(sku, priceText));
        sku += "sale";
        if (coinText) coinText->SetText(shop::PriceOr(sku, priceSale));
    } else if (coinText) {
        coinText->SetText(shop::PriceOr(sku, priceText));
    }
}

void InappButton::ClickBuy() {
    PlayClickSound();
    // The badge's visible state is the record of the doubling: SetInfoShop switched it on or off,
    // and the purchase is reported as a sale accordingly.
    isSaleX2 = gobPlus && gobPlus->activeSelf();
    // On the sale of the day the card's price label sells the pack's sale twin.
    const UIElementSale* label = GetComponent<UIElementSale>();
    // The answer can arrive after the card is gone, so the callback holds a Ref and tests it
    // before walking up the parents.
    engine::Ref<InappButton> self(this);
    shop::Buy(label ? label->sku : sku, coin, IapStatus::BuyItem, isSaleX2, [self](const PurchaseCallBack&) {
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
    // The ten power items are added only on success, and the count is raised before UpdateNumPower
    // is called. The purchase is flagged as a sale whatever the badge shows.
    shop::Buy(sku, coin, IapStatus::BuyItem, true, [](const PurchaseCallBack& r) {
        if (!r.success) return;
        ItemManager::numPower += 10;
        ItemManager::UpdateNumPower(false);
    });
}

namespace {

// Hides the sale popup when it is open (a purchase may have closed it already).
void HideSalePopup() {
    if (DialogSaleItem* d = DialogSaleItem::Current(); d && d->IsShowed()) d->Hide();
}

}  // namespace

void InappSaleController::Start() {
    if (btnBuy) {
        engine::Ref<InappSaleController> self(this);
        btnBuy->onClick.AddListener([self] { if (self) self->ClickBuySale(); });
    }
    const bool saleOfTheDay = Prefs::GetInt(stored_keys::ITEM_SALE, 0) == type;
    // Packs 10 and 12 are switches, not products: no price is looked up and no PopupShow event is
    // logged. If one is the sale of the day, its doubling is switched on as soon as the panel
    // starts, without waiting for the click.
    if (type == 12 || type == 10) {
        SetActive(lineSale, false);
        if (saleOfTheDay && type == 12) Prefs::SetInt(stored_keys::X2_CRYSTAL, 1);
        if (saleOfTheDay && type == 10) {
            for (int k = 1; k <= 6; ++k) Prefs::SetInt(stored_keys::X2_INAPP + std::to_string(k), 1);
        }
        return;
    }
    if (saleOfTheDay) {
        SetActive(lineSale, true);
        if (textSale) textSale->SetText(shop::PriceOr(sku, truePrice));
        // Appended after the normal price was read and before the price to pay is. The changed id
        // is also what the event below logs and what ClickBuy sells.
        sku += "sale";
        if (textTrue) textTrue->SetText(shop::PriceOr(sku, salePrice));
        isSale = true;
        SetActive(bannerSale, true);
    } else {
        SetActive(lineSale, false);
        if (textTrue) textTrue->SetText("");
        if (textSale) textSale->SetText(shop::PriceOr(sku, truePrice));
        isSale = false;
        SetActive(bannerSale, false);
    }
    engine::Log::Info(sku);
    AnalysticManager::Instance()->LogEvent("PopupShow", {{"Sku", sku}});
}

// The x2 offers end here by writing their flags and closing the popup, with no store call and no
// network test. Other packs go on to ClickBuy.
void InappSaleController::ClickBuySale() {
    PlayClickSound();
    if (type == 12 || type == 10) {
        if (type == 12) Prefs::SetInt(stored_keys::X2_CRYSTAL, 1);
        else for (int k = 1; k <= 6; ++k) Prefs::SetInt(stored_keys::X2_INAPP + std::to_string(k), 1);
        HideSalePopup();
        return;
    }
    ClickBuy();
}

void InappSaleController::ClickBuy() {
    PlayClickSound();
    // The popup closes on success, failure and cancel alike.
    shop::Buy(sku, type, IapStatus::Sale, isSale, [](const PurchaseCallBack&) { HideSalePopup(); });
}

void InappSaleController::GoInapp(int index) {
    PlayClickSound();
    DialogSaleItem* d = DialogSaleItem::Current();
    // Captures the tab by value because Hide receives this function as its callback and may run it
    // after GoInapp has returned. With no popup showing it runs at once.
    auto open = [index] {
        if (ItemManager::isHome) {
            if (HomeController* home = HomeController::Existing()) home->CheckShowAvatar(false);
        }
        if (DialogInapp* shopScreen = DialogInapp::Instance()) shopScreen->Show(index, true);
    };
    if (d && d->IsShowed()) d->Hide(open);
    else open();
}

void InappCardController::Start() {
    SetActive(bannerSale, false);
    engine::Ref<InappCardController> self(this);
    const std::array<engine::Ref<engine::Button>*, 3> buttons{&btnBuy1, &btnBuy2, &btnBuy3};
    for (int i = 0; i < 3; ++i) {
        if (!*buttons[static_cast<size_t>(i)]) continue;
        // The pack number is copied into the listener here, so a later change to type does not
        // reach the button.
        const int packType = type[static_cast<size_t>(i)];
        (*buttons[static_cast<size_t>(i)])->onClick.AddListener([self, i, packType] {
            if (self) self->ClickBuyInapp(i, packType);
        });
    }
    // The first entry of type doubles as the card kind, so it has to be 18, 21 or 25 for the grade
    // check to act.
    CheckEnableBuy(type[0]);
    // Clicks sell from this copy, while the labels below are priced from sku; both hold the same
    // ids at this point.
    saveSku = sku;
    const std::array<engine::Ref<engine::Text>*, 3> prices{&textPrice1, &textPrice2, &textPrice3};
    for (size_t i = 0; i < 3; ++i) {
        if (*prices[i]) (*prices[i])->SetText(shop::PriceOr(sku[i], truePrice[i]));
    }
}

void InappCardController::CheckEnableBuy(int typeCard) {
    const char* key = typeCard == 18 ? stored_keys::CARD_DAMAGE
                      : typeCard == 21 ? stored_keys::CARD_POWER
                      : typeCard == 25 ? stored_keys::CARD_SUPER_TIME
                                       : nullptr;
    // An unknown card kind leaves the buttons as they were.
    if (!key) return;
    const int grade = DecodeData::Get(key, 0);
    auto enable = [](const engine::Ref<engine::Button>& b, bool on) {
        if (b) b->SetInteractable(on);
    };
    // The stored grade counts upwards, and a button stays usable while the grade is below its own.
    // For a damage card at grade 1 the first button is off and the other two are on.
    enable(btnBuy1, typeCard == 25 || grade < 1);
    enable(btnBuy2, grade < 2);
    enable(btnBuy3, grade < 3);
}

void InappCardController::ClickBuyInapp(int indexSku, int packType) {
    PlayClickSound();
    shop::Buy(saveSku[static_cast<size_t>(indexSku)], packType, IapStatus::Sale, false, [](const PurchaseCallBack& r) {
        // Closes the popup on a failure or a cancel; on success this callback leaves it alone.
        if (!r.success) HideSalePopup();
    });
}

void InappBestSale::Start() {
    if (btnBuy) {
        engine::Ref<InappBestSale> self(this);
        btnBuy->onClick.AddListener([self] { if (self) self->ClickBuy(); });
    }
    // The names run the other way round from InappSaleController: here textSale carries the price
    // to pay and textTrue the normal one. Only skuSale is ever sold by this panel.
    if (textSale) textSale->SetText(shop::PriceOr(skuSale, salePrice));
    if (textTrue) textTrue->SetText(shop::PriceOr(sku, truePrice));
    engine::Log::Info(skuSale);
    AnalysticManager::Instance()->LogEvent("PopupShow", {{"Sku", skuSale}});
    AnalysticManager::Instance()->LogEvent("PopupBestSaleShow");
}

void InappBestSale::ClickBuy() {
    PlayClickSound();
    shop::Buy(skuSale, type, IapStatus::BestSale, true, [](const PurchaseCallBack& r) {
        if (r.success) return;
        if (UIBestSale* b = UIBestSale::Current(); b && b->IsShowed()) b->Hide();
    });
}

void ExchangeItemButton::Start() {
    if (txtPrice) txtPrice->SetText(std::to_string(valueBuy));
}

// With enough crystals it asks first and leaves the spending to Exchange; otherwise it offers the
// shortfall, with a callback that opens the shop's crystal tab.
void ExchangeItemButton::ClickExchange() {
    PlayClickSound();
    engine::Ref<ExchangeItemButton> self(this);
    if (GoldInapp::CheckCrystal(valueBuy)) {
        if (DialogConfirm* d = DialogConfirm::Instance()) {
            d->Show(
                screenkit::Localize(std::string_view("txt_do_you_buy_item")),
                [self] {
                    if (self) self->Exchange();
                },
                nullptr, "");
        }
        return;
    }
    // The shortfall, not the full price: a cost of 100 with 30 crystals held asks for 70.
    const int missing = valueBuy - DecodeData::Get(GAMESTATE::CRYSTAl, 0);
    if (UIDialogBuyItem* buy = UIDialogBuyItem::Instance()) {
        buy->ShowEnough(TypeEnough::CRYSTAL, missing, 0, [] {
            if (DialogInapp* shopScreen = DialogInapp::Instance()) shopScreen->Show(DialogInapp::Crystal, true);
        });
    }
}

void ExchangeItemButton::Exchange() {
    // Nothing is taken unless the crystals are still there when the yes arrives.
    if (!GoldInapp::CheckCrystal(valueBuy)) return;
    if (type == TypeExchange::GOLD) {
        GoldInapp::UpdateGold(valueGet, CollectGold::ShopExchange);
        if (UIRewardAll* r = UIRewardAll::instance.get()) r->ShowGold(valueGet, false);
        GoldInapp::UpdateCrystal(-valueBuy, SpendCrystal::ExchangeGold);
        return;
    }
    if (type != TypeExchange::ITEM) return;
    struct Booster { int* count; void (*save)(bool); int kind; };
    // Indexed by typeItem, so the rows must keep the order of TypeItem: power, super, shield,
    // heart (numLife), bomb (numBoom). A new enum value needs a row in the same place, or the
    // lookup runs past the end.
    const Booster boosters[] = {
        {&ItemManager::numPower, &ItemManager::UpdateNumPower, reward_kind::ITEM_POWER},
        {&ItemManager::numSuper, &ItemManager::UpdateNumSuper, reward_kind::ITEM_SUPER},
        {&ItemManager::numShield, &ItemManager::UpdateNumShield, reward_kind::ITEM_SHIELD},
        {&ItemManager::numLife, &ItemManager::UpdateNumLife, reward_kind::ITEM_LIFE},
        {&ItemManager::numBoom, &ItemManager::UpdateNumBoom, reward_kind::ITEM_MISSILE},
    };
    const Booster& b = boosters[static_cast<int>(typeItem)];
    *b.count += 10;
    // Called after the count has been raised by ten. An item exchange uses that fixed amount and
    // does not read valueGet.
    b.save(false);
    if (UIRewardAll* r = UIRewardAll::instance.get()) r->ShowItem({b.kind}, {10}, false, false, 0, {}, 0);
    GoldInapp::UpdateCrystal(-valueBuy, SpendCrystal::ExchangeItem);
}

void SubscriptionInShop::Start() {
    if (txtPrice) txtPrice->SetText(shop::PriceOr(sku, priceDefault));
}

void SubscriptionInShop::ClickSubscription(int typeSub) {
    PlayClickSound();
    if (UiSubscription* sub = UiSubscription::Instance()) sub->Show(typeSub, nullptr);
}

namespace shop {

// Builds the panel and fills the fields that the controller's Start reads, so these must be set
// before Start runs. The buttons get no handler here because Start adds the listeners. For card
// packs the `sku` argument is not used; the ids come from the table.
void AddSalePackPanel(engine::GameObject& panel, int type, const std::string& sku) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    if (type == 18 || type == 21 || type == 25) {
        // The three grades: bronze, silver, gold (the super-time card has no bronze grade to
        // sell, so its first button sells the silver one too).
        static constexpr const char* kSkus[3][3] = {
            {"cardbronzedamage", "cardsilverdamage", "cardgolddamage"},
            {"cardbronzepower", "cardsilverpower", "cardgoldpower"},
            {"cardsilversuper", "cardsilversuper", "cardgoldsuper"},
        };
        const size_t row = type == 18 ? 0 : type == 21 ? 1 : 2;
        auto* c = panel.AddComponent<InappCardController>();
        c->bannerSale = engine::Ref<engine::GameObject>(VASKPlugins::AddUiChild(panel, "bannerSale"));
        c->btnBuy1 = AddButton(panel, "btnBuy1", nullptr);
        c->btnBuy2 = AddButton(panel, "btnBuy2", nullptr);
        c->btnBuy3 = AddButton(panel, "btnBuy3", nullptr);
        c->textPrice1 = AddText(panel, "textPrice1");
        c->textPrice2 = AddText(panel, "textPrice2");
        c->textPrice3 = AddText(panel, "textPrice3");
        for (size_t i = 0; i < 3; ++i) c->sku[i] = kSkus[row][i];
        // Pack numbers parallel to the three ids: 18 gives 18, 19, 20. The super-time card repeats
        // 25 because its first two buttons sell the same silver id, and gold follows as 26.
        c->type = type == 25 ? std::array<int, 3>{25, 25, 26} : std::array<int, 3>{type, type + 1, type + 2};
        static constexpr screenkit::Spot kLayout[] = {
            {"btnBuy1", -330, -300, 300, 150}, {"btnBuy2", 0, -300, 300, 150}, {"btnBuy3", 330, -300, 300, 150},
            {"textPrice1", -330, -180, 300, 80}, {"textPrice2", 0, -180, 300, 80}, {"textPrice3", 330, -180, 300, 80}};
        screenkit::LayOut(panel, kLayout);
        return;
    }
    // The id handed over is the plain one; InappSaleController::Start adds the sale suffix itself
    // when the pack is the sale of the day.
    auto* c = panel.AddComponent<InappSaleController>();
    c->sku = sku;
    c->type = type;
    c->btnBuy = AddButton(panel, "BtnBuy", nullptr);
    c->textTrue = AddText(panel, "textTrue");
    c->textSale = AddText(panel, "textSale");
    c->lineSale = engine::Ref<engine::GameObject>(VASKPlugins::AddUiChild(panel, "lineSale"));
    c->bannerSale = engine::Ref<engine::GameObject>(VASKPlugins::AddUiChild(panel, "bannerSale"));
    static constexpr screenkit::Spot kLayout[] = {
        {"BtnBuy", 0, -420, 500, 160}, {"textTrue", 0, -250, 500, 80}, {"textSale", 0, -170, 500, 80}};
    screenkit::LayOut(panel, kLayout);
    screenkit::AddLabel("btn_buy", panel, "BtnBuy");
}

}  // namespace shop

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
    // The row matching packBestSaling overrides the component's own values, and a type of 0 or a
    // null id keeps what was set. Pack 7 sells crystal7bestsale with 9.99$ as the fallback price
    // and shows 160; pack 3 changes the fallback prices and valueGet but leaves txtValue alone. A
    // pack with no row changes nothing.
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
    // Looked up after the loop, since the row may have replaced both the ids and the fallback
    // texts.
    if (txtCostNormal) txtCostNormal->SetText(shop::PriceOr(skuNormal, costDefaultNormal));
    if (txtCostSale) txtCostSale->SetText(shop::PriceOr(skuBestSale, costDefaultSale));
}

void BestSaleInShop::ClickBuy() {
    // Tests the network itself because this purchase does not go through shop::Buy, which also
    // means that a failed payment shows no msg_payment_fail from here.
    if (!NetworkReachability::IsReachable()) {
        engine::Log::Info("Error. Check internet connection!");
        shop::Tell("msg_check_internet");
        return;
    }
    // The answer does nothing here, a failure included: the purchase flow has granted the pack.
    InAppManager::Instance()->PurchaseProduct(skuBestSale, type, IapStatus::BestSale, [](PurchaseCallBack) {}, true);
}
