/*
 * Runs one shared purchase popup in two forms: an item offered for gold, and a shortage offer that
 * sells what the player lacks. Show and ShowEnough fill the same widgets, store the actions and
 * mark the popup as offered before opening it. Because the widgets keep their last state, both set
 * the picture's scale and the visible parts of the button anew. CallShowGoldEnough builds on
 * ShowEnough to trade crystals for missing gold. The click handlers pass the stored action to
 * Hide, and RegisterTemplate builds the widgets the other methods use.
 */
#include "profile/UIDialogBuyItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "profile/RewardDisplay.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screenkit::Localize;

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get()) g->SetActive(on);
}

// This form switches the component's whole object, not just the component. An empty reference is
// skipped.
template <class C>
void SetActive(const engine::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject()->SetActive(on);
}

}  // namespace

void UIDialogBuyItem::SetItemSprite(const std::vector<std::string>& list, int index, const char* listName) {
    engine::Image* img = imgItem.get();
    if (!img) return;
    // A bad index keeps the sprite already in place and only logs, so the popup still opens.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Error(std::string("UIDialogBuyItem: no sprite ") + std::to_string(index) + " in " + listName);
        return;
    }
    img->SetSprite(list[static_cast<size_t>(index)], engine::Vector2{128.0f, 128.0f});
}

// A non-zero bomb or shield type replaces the item's picture, and a shield wins over a bomb
// because it is set last. With item 3 and typeBomb 2 the picture ends as bomb_2; zero means no
// such type, so bomb_0 is not reached from here.
void UIDialogBuyItem::Show(int item, int gold, std::function<void()> OnYesAction, std::function<void()> OnNoAction,
                           int typeBomb, int typeShield) {
    YesAction = std::move(OnYesAction);
    NoAction = std::move(OnNoAction);
    SetItemSprite(listSprItem, item, "listSprItem");
    if (typeBomb != 0) SetItemSprite(listSprBomb, typeBomb, "listSprBomb");
    if (typeShield != 0) SetItemSprite(listSprShield, typeShield, "listSprShield");
    if (engine::Image* img = imgItem.get()) {
        img->SetNativeSize();
        // Codes 5 to 13 sell a start use of a ship, whose drawing spreads its wings well past its
        // box: drawn smaller, it stays clear of the question over it.
        const float scale = item >= kFirstShipItem && item <= kLastShipItem ? 0.5f : 1.0f;
        // Set on every call, so the 0.5 of a ship offer does not carry over to the next item.
        img->transform()->SetLocalScale({scale, scale, 1.0f});
    }
    if (engine::Text* t = txtContent.get()) t->SetText(Localize(LocalizationKey::txt_do_you_buy_item));
    if (engine::Text* t = txtGold.get()) t->SetText(GoldInapp::FormatBalance(gold));
    // The price is gold: the coin beside it, and no "buy now" words over it (a shortage offer
    // shown before may have left either as it was).
    SetActive(iconBuy, true);
    if (engine::Image* icon = iconBuy.get()) icon->SetSprite("IconGold");
    SetActive(txtGold, true);
    SetActive(txtBuyNow, false);
    // Set before the popup opens, since Start closes one that has no offer.
    offered_ = true;
    BasePopup::Show(nullptr, true, nullptr);
}

// valueItem is the amount on offer and crystal its price. The price appears only in the gold form,
// whose button shows it beside the crystal icon; the ticket, crystal and piece forms show the
// buy-now words in its place.
void UIDialogBuyItem::ShowEnough(TypeEnough typeEnough, int valueItem, int crystal, std::function<void()> OnYesAction) {
    YesAction = std::move(OnYesAction);
    // The dialog is shared: a No action left from an earlier purchase offer must not run here.
    NoAction = nullptr;
    // The enum's number is the index, so the names in listSprEnough have to stand in the order of
    // TypeEnough.
    SetItemSprite(listSprEnough, static_cast<int>(typeEnough), "listSprEnough");
    if (engine::Image* img = imgItem.get()) {
        img->SetNativeSize();
        img->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    engine::Text* content = txtContent.get();
    engine::Text* value = txtValueItem.get();
    switch (typeEnough) {
        case TypeEnough::TICKET:
        case TypeEnough::CRYSTAL:
        case TypeEnough::PIECE:
            if (content) {
                content->SetText(Localize(typeEnough == TypeEnough::CRYSTAL ? LocalizationKey::msg_not_enough_crystal
                                                                              : LocalizationKey::txt_do_you_buy_item));
            }
            if (value) value->SetText("x" + std::to_string(valueItem));
            SetActive(iconBuy, false);
            SetActive(txtGold, false);
            SetActive(txtBuyNow, true);
            break;
        default:
            if (content) content->SetText(Localize(LocalizationKey::msg_not_enough_gold));
            if (value) value->SetText(GoldInapp::FormatBalance(valueItem));
            SetActive(iconBuy, true);
            if (engine::Image* icon = iconBuy.get()) icon->SetSprite(sprCrystal);
            SetActive(txtBuyNow, false);
            SetActive(txtGold, true);
            if (engine::Text* g = txtGold.get()) g->SetText("x" + std::to_string(crystal));
            break;
    }
    offered_ = true;
    BasePopup::Show(nullptr, true, nullptr);
}

void UIDialogBuyItem::CallShowGoldEnough(int goldCost) {
    // With a cost of 1000 and a balance of 400, missing is 600; a balance of 1000 or more gives no
    // offer at all.
    const int missing = goldCost - DecodeData::Get(GAMESTATE::GOLD, 0);
    if (missing <= 0) {
        engine::Log::Warning("UIDialogBuyItem: gold already covers " + std::to_string(goldCost));
        return;
    }
    // The price of the missing gold only (GetCrystalFromGold takes the balance off itself).
    const int price = ItemManager::GetCrystalFromGold(goldCost);
    if (engine::Button* b = btnBuy.get()) b->SetInteractable(GoldInapp::CheckCrystal(price));
    ShowEnough(TypeEnough::GOLD, missing, price, [missing, price] {
        // Checked again at the click, because the crystal balance may have changed since the offer
        // was shown. Returning here leaves both balances untouched.
        if (!GoldInapp::CheckCrystal(price)) return;
        GoldInapp::UpdateCrystal(-price, SpendCrystal::NotEnoughGold);
        GoldInapp::UpdateGold(missing, CollectGold::NotEnoughGold);
        reward_display::showGold(missing, false);
    });
}

void UIDialogBuyItem::Start() {
    // Show and ShowEnough set this flag; a popup opened by another route arrives without it.
    if (offered_) return;
    // Nothing to sell: a buy popup with no item and no price would only ask to pay for nothing.
    engine::Log::Warning("UIDialogBuyItem: shown without an offer; closed");
    Hide();
}

void UIDialogBuyItem::OnClickYes() {
    if (!isShowed) return;
    PlayClickSound();
    // The action is copied into the callback, so a new offer that replaces YesAction before the
    // callback runs does not change what this click buys.
    Hide([yes = YesAction] {
        if (yes) yes();
    });
}

void UIDialogBuyItem::OnClickNo() {
    if (!isShowed) return;
    PlayClickSound();
    Hide([no = NoAction] {
        if (no) no();
    });
}

namespace {

// Buying an item: close at the corner, what it is over its picture and amount, buy at the bottom.
constexpr screenkit::Spot kBuyItemLayout[] = {
    {"Frame", 0, 0, 800, 600},
    {"Frame/BtnClose", 340, 240, 110, 110},
    {"Frame/Content", 0, 190, 620, 90},
    {"Frame/Item", 0, 40, 160, 160},
    {"Frame/Value", 0, -70, 500, 60},
    {"Frame/BtnBuy", 0, -200, 420, 130},
    {"Frame/BtnBuy/Icon", -150, 0, 60, 60},
    {"Frame/BtnBuy/Gold", 30, 0, 280, 60},
    {"Frame/BtnBuy/BuyNow", 0, 0, 400, 60},
};

}  // namespace

void UIDialogBuyItem::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UIDialogBuyItem>([](engine::GameObject& root, UIDialogBuyItem& d) {
        // The button callbacks hold this reference and test it, so a click after the dialog is
        // gone does nothing.
        engine::Ref<UIDialogBuyItem> self(&d);
        engine::GameObject* frame = VASKPlugins::AddUiChild(root, "Frame", {800, 600});
        d.txtContent = VASKPlugins::AddText(*frame, "Content");
        d.imgItem = VASKPlugins::AddImage(*frame, "Item");
        d.txtValueItem = VASKPlugins::AddText(*frame, "Value");
        d.btnBuy = VASKPlugins::AddButton(*frame, "BtnBuy", [self] { if (self) self->OnClickYes(); });
        // Icon, price and buy-now words are children of the button, which is what paths such as
        // Frame/BtnBuy/Icon in kBuyItemLayout expect.
        d.iconBuy = VASKPlugins::AddImage(*d.btnBuy->gameObject(), "Icon", {60, 60});
        d.txtGold = VASKPlugins::AddText(*d.btnBuy->gameObject(), "Gold");
        d.txtBuyNow = VASKPlugins::AddText(*d.btnBuy->gameObject(), "BuyNow")->gameObject();
        VASKPlugins::AddButton(*frame, "BtnClose", [self] { if (self) self->OnClickNo(); });
        d.sprCrystal = "icon_crystal";
        // These loops fix the valid ranges: items 0 to 39, bombs and shields 0 to 9. An index past
        // them makes SetItemSprite log an error.
        for (int i = 0; i < 40; ++i) d.listSprItem.push_back("item_" + std::to_string(i));
        for (int i = 0; i < 10; ++i) d.listSprBomb.push_back("bomb_" + std::to_string(i));
        for (int i = 0; i < 10; ++i) d.listSprShield.push_back("shield_" + std::to_string(i));
        d.listSprEnough = {"enough_gold", "enough_crystal", "enough_ticket", "enough_piece"};
        // Runs after the widgets exist, because the layout names them by path.
        screenkit::LayOut(root, kBuyItemLayout);
        // The dialog's card, its texts centred, the buy button's words when it sells for money.
        frame->AddComponent<engine::Image>()->SetColor({0.05f, 0.07f, 0.14f, 0.97f});
        for (engine::Text* t : {d.txtContent.get(), d.txtValueItem.get(), d.txtGold.get()}) t->SetAlignment(engine::TextAnchor::MiddleCenter);
        auto* buyNow = d.txtBuyNow->GetComponent<engine::Text>();
        buyNow->SetAlignment(engine::TextAnchor::MiddleCenter);
        auto* words = d.txtBuyNow->AddComponent<Localization::LocalizedText>();
        words->text = buyNow;
        words->key = "txt_buy_now";
    });
}
