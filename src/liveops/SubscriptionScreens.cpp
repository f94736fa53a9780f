/*
 * Draws the screens for three subscription tiers, numbered 1 golden, 2 crystal and 3 legendary: an
 * offer that can be paged and bought, a popup with a tier's daily goods, and a notice panel. In
 * the offer, Show decides which tiers can be paged through, Fill draws one and sets the sku and
 * tier, and ClickBuy hands those to InAppManager, whose callback closes the popup. ItemManager
 * holds shared state: whether an offer is up and which tier was drawn last.
 * RegisterSubscriptionTemplates builds the widgets of both popups under child names that the
 * layouts and the benefits popup look up again, so names and lookups must change together.
 */
#include "liveops/SubscriptionScreens.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/NetworkReachability.h"
#include "liveops/Giftcontrol.h"
#include "liveops/InAppManager.h"
#include "liveops/ShopButtons.h"
#include "liveops/Subscriptions.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/RoundScreens.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using C = ClientSubscriptionManager;

std::string N0(int v) { return GoldInapp::FormatBalance(v); }
std::string X(int v) { return "X" + N0(v); }
// This helper and the two below skip an empty reference, so a screen can be filled even when some
// of its widgets do not exist.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->SetText(s);
}
void Activate(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.get()) g->SetActive(shown);
}
void ShowButton(const engine::Ref<engine::Button>& b, bool shown) {
    if (engine::Button* button = b.get()) button->gameObject()->SetActive(shown);
}

// What a tier gives every day, as its benefits popup lists it: the good's picture and amount.
struct Daily {
    // One line of the benefits popup. The template uses the picture when it builds the popup, and
    // Show reads the amount later.
    const char* picture;
    // Points at the whole table and not at one amount, because the column is known only when the
    // popup is shown.
    const C::Table* amounts;
    bool gold;  // amounts grouped by thousands; the others read "X" and a count
};
// Also the number of "Daily" texts and pictures in each benefits panel, so the template, its
// layout and Show all count with it.
constexpr int kDailyGoods = 3;
// The row is the tier minus one. Picture and text number i both come from entry i, so reordering a
// row moves the two together.
constexpr Daily kDaily[3][kDailyGoods] = {
    {{"IconGold", &C::dailyGold, true}, {"IconLucky0", &C::dailyPower, false}, {"IconLucky2", &C::dailySuper, false}},
    {{"IconCrystal", &C::dailyCrystal, true}, {"IconLucky4", &C::dailyBomd, false}, {"IconLucky5", &C::dailyShield, false}},
    {{"IconLucky1", &C::dailyNormal, false}, {"IconLucky3", &C::dailyEpic, false}, {"IconHeart", &C::dailyHeart, false}},
};

}  // namespace

// ---------------------------------------------------------------- the offer

void UiSubscription::Start() { ItemManager::isSubcriptionShow = true; }

void UiSubscription::OnDestroy() {
    ItemManager::isSubcriptionShow = false;
    // The action is moved to a local and the member cleared before the call, so it runs at most
    // once even if it leads back to this popup. The explicit null is needed because a moved-from
    // std::function may still hold something.
    if (auto action = std::move(closeAction)) {
        closeAction = nullptr;
        action();
    }
}

// Gives a position in the list, not a tier: in {1, 3}, tier 3 is at position 1. A tier that is not
// in the list gives 0, which is the first entry when there is one.
int UiSubscription::ReturnIndexOfList(const std::vector<int>& list, int index) {
    const auto it = std::find(list.begin(), list.end(), index);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void UiSubscription::Show(int type, std::function<void()> callback) {
    // An empty callback leaves an earlier closeAction in place instead of clearing it.
    if (callback) closeAction = std::move(callback);
    // Chosen once per Show and used again by Fill, so the amounts stay in the same column while
    // the player pages between tiers.
    subController = C::Column();
    const std::string total = screenkit::Localize("txt_total", std::to_string(daySub[C::Col(subController)]), "");
    SetText(txtTotalDay1, total);
    SetText(txtTotalDay2, total);
    SetText(txtTotalDay3, total);
    // Type 0 only refreshes the totals captions; the popup is not opened and the tier stays as it
    // was.
    if (type == 0) return;
    Fill(type);

    typeSubAreadyShow.clear();
    // Tier 1 is always a candidate. Tier 2 joins when the stored value for "1" is 0, and tier 3
    // when the one for "2" is 0; the default of 1 keeps a tier out while nothing is stored.
    typeSubAreadyShow.push_back(1);
    if (engine::Prefs::GetInt(std::string(stored_keys::SUB_PERIOD) + "1", 1) == 0) typeSubAreadyShow.push_back(2);
    if (engine::Prefs::GetInt(std::string(stored_keys::SUB_PERIOD) + "2", 1) == 0) typeSubAreadyShow.push_back(3);
    // Active tiers are taken out last, so even tier 1 can go and the list may end up empty. That
    // is why NextTypeSub tests for it. With one tier or none left, the arrows are hidden.
    std::erase_if(typeSubAreadyShow, [](int t) { return C::IsActive(static_cast<SubscriptionState>(t)); });
    const bool paging = typeSubAreadyShow.size() > 1;
    ShowButton(btnNextL, paging);
    ShowButton(btnNextR, paging);
    currentSub = ReturnIndexOfList(typeSubAreadyShow, type);
    // Has to follow Fill, which sets the sku and the fallback price that this reads.
    RefreshPrice();
    BasePopup::Show(nullptr, true, nullptr);
}

void UiSubscription::Fill(int tier) {
    // Any other number changes nothing, so the tier drawn before stays and keeps its sku.
    if (tier < 1 || tier > 3) return;
    typeSub = tier;
    const size_t c = C::Col(subController);
    const int days = daySub[c];
    Activate(Golden, tier == 1);
    Activate(Crystal, tier == 2);
    Activate(Legendary, tier == 3);
    switch (tier) {
        case 1:
            SetText(txtOneTimeGold, N0(C::oneTimeGold[c]));
            SetText(txtDailyGold, N0(C::dailyGold[c]));
            SetText(txtDailyPower, X(C::dailyPower[c]));
            SetText(txtDailySuper, X(C::dailySuper[c]));
            // A total is the amount given at once plus the daily amount times the days: 100 at
            // once and 10 a day over 30 days would read 400. Goods with no part given at once are
            // just the daily amount times the days.
            SetText(txtTotalGold, N0(C::oneTimeGold[c] + days * C::dailyGold[c]));
            SetText(txtTotalPower, X(days * C::dailyPower[c]));
            SetText(txtTotalSuper, X(days * C::dailySuper[c]));
            // sku and priceDefault change with the tier, so the price shown and the product bought
            // belong to the panel on screen.
            sku = skuGolden;
            priceDefault = "5$";
            break;
        case 2:
            SetText(txtOneTimeCrystal, N0(C::oneTimeCrystal[c]));
            SetText(txtDailyCrystal, N0(C::dailyCrystal[c]));
            SetText(txtDailyBomb, X(C::dailyBomd[c]));
            SetText(txtDailyShield, X(C::dailyShield[c]));
            SetText(txtTotalCrystal, N0(C::oneTimeCrystal[c] + days * C::dailyCrystal[c]));
            SetText(txtTotalBomd, X(days * C::dailyBomd[c]));
            SetText(txtTotalShield, X(days * C::dailyShield[c]));
            sku = skuCrystal;
            priceDefault = "10$";
            break;
        // Stands for tier 3 alone, since the test at the top lets only 1 to 3 through.
        default:
            SetText(txtOneTimeNormalChest, X(C::oneTimeNormal[c]));
            SetText(txtOneTimeEpicChest, X(C::oneTimeEpic[c]));
            SetText(txtDailyNormalChest, X(C::dailyNormal[c]));
            SetText(txtDailyEpicChest, X(C::dailyEpic[c]));
            SetText(txtDailyHeart, X(C::dailyHeart[c]));
            SetText(txtTotalNormalChest, X(C::oneTimeNormal[c] + days * C::dailyNormal[c]));
            SetText(txtTotalEpicChest, X(C::oneTimeEpic[c] + days * C::dailyEpic[c]));
            SetText(txtTotalHeart, X(days * C::dailyHeart[c]));
            sku = skuLegendary;
            priceDefault = "30$";
            break;
    }
    // ClickClose reads this to know which tier's count to raise, so it must follow each page turn.
    ItemManager::idPackSub = tier;
}

void UiSubscription::RefreshPrice() {
    // When there is no store price for the sku, the text that Fill chose is shown instead.
    const std::optional<std::string> price = InAppManager::GetPrice(sku);
    SetText(priceSubscription, price.value_or(priceDefault));
}

void UiSubscription::NextTypeSub(int index) {
    PlayClickSound();
    if (typeSubAreadyShow.empty()) return;
    const int n = static_cast<int>(typeSubAreadyShow.size());
    // index is a step of -1 or 1 from the arrows. With three tiers, a step back from 0 gives -1
    // and wraps to 2, and a step on from 2 gives 3 and wraps to 0. A larger step would not wrap
    // evenly.
    currentSub += index;
    if (currentSub < 0) currentSub = n - 1;
    if (currentSub >= n) currentSub = 0;
    Fill(typeSubAreadyShow[static_cast<size_t>(currentSub)]);
    RefreshPrice();
}

void UiSubscription::ClickBuy() {
    PlayClickSound();
    // Tested before purchaseOpen_ is set, so the offer can be pressed again once the network is
    // back.
    if (!NetworkReachability::IsReachable()) {
        engine::Log::Info("Error. Check internet connection!");
        shop::Tell("msg_check_internet");
        return;
    }
    // One purchase per offer at a time: a second press while the store answers starts nothing.
    if (purchaseOpen_ || typeSub < 1 || typeSub > 3) return;
    // Set before the call and not after it, so that if the callback runs inside PurchaseProduct,
    // its reset is not overwritten.
    purchaseOpen_ = true;
    ++purchasesStarted;
    // The answer may come when the popup is gone; the callback looks the offer up through this
    // reference and does nothing if it is empty.
    engine::Ref<UiSubscription> self(this);
    const bool started = InAppManager::Instance()->PurchaseProduct(sku, typeSub, IapStatus::Subscription, [self](PurchaseCallBack r) {
        UiSubscription* offer = self.get();
        if (!offer) return;
        offer->purchaseOpen_ = false;
        // The outcome is dealt with in Hide's callback, which captures only the result and not the
        // offer, so it does not depend on the popup still being there.
        offer->Hide([r] {
            if (r.success) {
                // The home screen's subscription button is hidden only when no round screen
                // exists, and only if there is a home screen to hide it on.
                if (!UIGameplay::instance.get()) {
                    if (Giftcontrol* home = Giftcontrol::Existing()) {
                        if (engine::GameObject* b = home->btnSubscription.get()) b->SetActive(false);
                    }
                }
            } else if (!r.cancel) {
                // A cancelled purchase closes the offer without a message; only a real failure is
                // told to the player.
                shop::Tell("msg_payment_fail");
            }
        });
    }, true);
    // Nothing started (the store is not ready, or another purchase is going through): the offer
    // takes its next press.
    if (!started) purchaseOpen_ = false;
}

void UiSubscription::ClickClose() {
    ItemManager::isSubcriptionShow = false;
    PlayClickSound();
    // Counts how often the player closed this tier's offer with the button. An offer closed by a
    // purchase answer goes straight to Hide and is not counted.
    ItemManager::SetCountShowSub(ItemManager::idPackSub, ItemManager::GetCountShowSub(ItemManager::idPackSub) + 1);
    Hide();
}

// ---------------------------------------------------------------- benefits and the store notice

void UiSubscriptionBenefit::Show(int sub) {
    // All three panels are set on every call, so the tier shown last time disappears when another
    // one is opened.
    Activate(ojSubLegendary, sub == 3);
    Activate(ojSubCrystal, sub == 2);
    Activate(ojSubGold, sub == 1);
    // The amounts of the column the tier was bought at.
    const engine::Ref<engine::GameObject>* panels[] = {&ojSubGold, &ojSubCrystal, &ojSubLegendary};
    // Keeps sub - 1 inside both arrays. With any other number the popup still opens, but with no
    // tier panel in it.
    if (sub >= 1 && sub <= 3) {
        if (engine::GameObject* panel = panels[sub - 1]->get()) {
            const size_t c = C::Col(C::StoredColumn(static_cast<SubscriptionState>(sub)));
            for (int i = 0; i < kDailyGoods; ++i) {
                const Daily& d = kDaily[sub - 1][i];
                // The texts are found by the names "Daily0" to "Daily2" that the template gives
                // them. A name that does not match is skipped silently and leaves its text
                // unfilled.
                engine::Transform* t = panel->transform()->Find("Daily" + std::to_string(i));
                engine::Text* text = t ? t->GetComponent<engine::Text>() : nullptr;
                if (text) text->SetText(d.gold ? N0((*d.amounts)[c]) : X((*d.amounts)[c]));
            }
        }
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void UiSubscriptionBenefit::ClickClose() {
    PlayClickSound();
    Hide();
}

// Switches one tier's part on and none off. Hide is what clears all three, so it has to come
// between two notices for different tiers. An unknown tier shows the bare panel.
void UIRewardSub::Show(int typeSub) {
    if (typeSub == 3) Activate(subLegendary, true);
    else if (typeSub == 2) Activate(subCrystal, true);
    else if (typeSub == 1) Activate(subGob, true);
    Activate(ojUiRewardSub, true);
}

void UIRewardSub::Hide() {
    PlayClickSound();
    // Only the inner panel is switched off, not the object that carries this component, so a later
    // Show can bring it back.
    Activate(ojUiRewardSub, false);
    Activate(subGob, false);
    Activate(subCrystal, false);
    Activate(subLegendary, false);
}

UIRewardSub* UIRewardSub::Create(engine::GameObject& parent) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddUiChild;
    // The root carries the component and has no size of its own; the panel below it is what Show
    // and Hide switch.
    engine::GameObject* root = AddUiChild(parent, "UIRewardSub", {0, 0});
    auto* notice = root->AddComponent<UIRewardSub>();
    engine::GameObject* panel = AddUiChild(*root, "OjUiRewardSub", {800, 500});
    notice->ojUiRewardSub = panel;
    notice->subGob = AddUiChild(*panel, "SubGold");
    notice->subCrystal = AddUiChild(*panel, "SubCrystal");
    notice->subLegendary = AddUiChild(*panel, "SubLegendary");
    engine::Ref<UIRewardSub> self(notice);
    notice->btnHide = AddButton(*panel, "BtnOk", [self] { if (self) self->Hide(); });
    // Everything starts hidden, and Show then turns on the panel and one tier's part.
    for (engine::GameObject* o : {panel, notice->subGob.get(), notice->subCrystal.get(), notice->subLegendary.get()}) o->SetActive(false);
    return notice;
}

void RegisterSubscriptionTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    using VASKPlugins::RegisterPopupTemplate;
    // The builder fills the popup's references and wires its buttons but writes no amounts or
    // price. Those come from Show and Fill, once the tier and the column are known.
    RegisterPopupTemplate<UiSubscription>([](engine::GameObject& root, UiSubscription& p) {
        engine::Ref<UiSubscription> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.btnBuy = AddButton(root, "btnBuy", [self] { if (self) self->ClickBuy(); });
        p.priceSubscription = AddText(*p.btnBuy->gameObject(), "Price");
        p.btnNextL = AddButton(root, "btnNextL", [self] { if (self) self->NextTypeSub(-1); });
        p.btnNextR = AddButton(root, "btnNextR", [self] { if (self) self->NextTypeSub(1); });
        // Hidden until Show finds more than one tier to page through.
        p.btnNextL->gameObject()->SetActive(false);
        p.btnNextR->gameObject()->SetActive(false);
        auto* golden = AddUiChild(root, "Golden", {900, 900});
        auto* crystal = AddUiChild(root, "Crystal", {900, 900});
        auto* legendary = AddUiChild(root, "Legendary", {900, 900});
        p.Golden = golden;
        p.Crystal = crystal;
        p.Legendary = legendary;
        // The three captions share one child name under different parents, so a single layout
        // table can place them in every panel.
        p.txtTotalDay1 = AddText(*golden, "TxtTotalDay");
        p.txtTotalDay2 = AddText(*crystal, "TxtTotalDay");
        p.txtTotalDay3 = AddText(*legendary, "TxtTotalDay");
        // Each tier's panel: what it gives at once, every day, and over its 30 days, a row each
        // of up to three goods, each with its picture.
        struct Field {
            engine::GameObject* panel;
            // A pointer to a member: it lets a table row name the reference that the loop below
            // fills through p.*(f.text).
            engine::Ref<engine::Text> UiSubscription::*text;
            const char* name;
            const char* picture;
            // Row 0 is what is given at once, row 1 the daily goods and row 2 the totals; columns
            // run from 0 at the left to 2 at the right.
            int row, column;
        };
        // A single good given at once sits in the middle column, while the two chests of the
        // legendary tier take the outer ones. A good keeps its column between the daily row and
        // the totals row, so its two amounts line up.
        const Field fields[] = {
            {golden, &UiSubscription::txtOneTimeGold, "OneTime", "IconGold", 0, 1},
            {golden, &UiSubscription::txtDailyGold, "DailyGold", "IconGold", 1, 0},
            {golden, &UiSubscription::txtDailyPower, "DailyPower", "IconLucky0", 1, 1},
            {golden, &UiSubscription::txtDailySuper, "DailySuper", "IconLucky2", 1, 2},
            {golden, &UiSubscription::txtTotalGold, "TotalGold", "IconGold", 2, 0},
            {golden, &UiSubscription::txtTotalPower, "TotalPower", "IconLucky0", 2, 1},
            {golden, &UiSubscription::txtTotalSuper, "TotalSuper", "IconLucky2", 2, 2},
            {crystal, &UiSubscription::txtOneTimeCrystal, "OneTime", "IconCrystal", 0, 1},
            {crystal, &UiSubscription::txtDailyCrystal, "DailyCrystal", "IconCrystal", 1, 0},
            {crystal, &UiSubscription::txtDailyBomb, "DailyBomb", "IconLucky4", 1, 1},
            {crystal, &UiSubscription::txtDailyShield, "DailyShield", "IconLucky5", 1, 2},
            {crystal, &UiSubscription::txtTotalCrystal, "TotalCrystal", "IconCrystal", 2, 0},
            {crystal, &UiSubscription::txtTotalBomd, "TotalBomb", "IconLucky4", 2, 1},
            {crystal, &UiSubscription::txtTotalShield, "TotalShield", "IconLucky5", 2, 2},
            {legendary, &UiSubscription::txtOneTimeNormalChest, "OneTimeNormal", "IconLucky3", 0, 0},
            {legendary, &UiSubscription::txtOneTimeEpicChest, "OneTimeEpic", "IconLucky6", 0, 2},
            {legendary, &UiSubscription::txtDailyNormalChest, "DailyNormal", "IconLucky3", 1, 0},
            {legendary, &UiSubscription::txtDailyEpicChest, "DailyEpic", "IconLucky6", 1, 1},
            {legendary, &UiSubscription::txtDailyHeart, "DailyHeart", "IconHeart", 1, 2},
            {legendary, &UiSubscription::txtTotalNormalChest, "TotalNormal", "IconLucky3", 2, 0},
            {legendary, &UiSubscription::txtTotalEpicChest, "TotalEpic", "IconLucky6", 2, 1},
            {legendary, &UiSubscription::txtTotalHeart, "TotalHeart", "IconHeart", 2, 2},
        };
        // Each row sits 70 below its caption in kPanel: 320 and 250, 100 and 30, -120 and -190.
        // Moving a caption means moving its row as well.
        static constexpr float kRowY[] = {250, 30, -190};
        for (const Field& f : fields) {
            engine::Text* t = AddText(*f.panel, f.name, {170, 60});
            t->SetAlignment(engine::TextAnchor::MiddleLeft);
            t->SetFontSize(32);
            p.*(f.text) = t;
            // Columns 0, 1 and 2 give x = -250, 0 and 250. The picture goes 85 to the left of that
            // and the text 35 to the right, 120 apart. With half widths of 30 and 85, this leaves
            // a gap of 5 between them.
            const float x = -250.0f + 250.0f * static_cast<float>(f.column), y = kRowY[f.row];
            screenkit::Place(t->gameObject(), {x + 35.0f, y}, {170, 60});
            engine::Image* picture = screenkit::AddPicture(*f.panel, std::string(f.name) + "Picture", f.picture, {60, 60});
            screenkit::Place(picture->gameObject(), {x - 85.0f, y}, {60, 60});
        }
        static constexpr const char* kTierNames[] = {"txt_shop_golden_subscription", "txt_shop_crystal_subscription",
                                                     "txt_shop_legendary_subscription"};
        // The same order as kTierNames, since one index picks both the panel and its title.
        engine::GameObject* panels[] = {golden, crystal, legendary};
        for (int tier = 0; tier < 3; ++tier) {
            engine::GameObject& panel = *panels[tier];
            screenkit::AddCaption(panel, "Title", kTierNames[tier], {740, 90}, 46);
            screenkit::AddCaption(panel, "AtOnce", "txt_sub_at_once", {740, 60}, 32);
            screenkit::AddCaption(panel, "EveryDay", "txt_sub_every_day", {740, 60}, 32);
            screenkit::AddCaption(panel, "InAll", "txt_sub_in_all", {740, 60}, 32);
            static constexpr screenkit::Spot kPanel[] = {{"Title", 0, 410, 740, 90},   {"AtOnce", 0, 320, 740, 60},
                                                           {"EveryDay", 0, 100, 740, 60}, {"InAll", 0, -120, 740, 60},
                                                           {"TxtTotalDay", 0, -330, 740, 60}};
            // Run after the captions are added, because the table refers to children by name and
            // they have to exist by then.
            screenkit::LayOut(panel, kPanel);
        }
        for (engine::Text* t : {p.txtTotalDay1.get(), p.txtTotalDay2.get(), p.txtTotalDay3.get()}) t->SetAlignment(engine::TextAnchor::MiddleCenter);
        // Fill switches on the one panel that belongs to the tier it draws.
        for (engine::GameObject* o : {golden, crystal, legendary}) o->SetActive(false);
        // The tier's panel in the middle with its arrows at the sides, close at the top right,
        // buy at the bottom.
        static constexpr screenkit::Spot kLayout[] = {
            {"btnClose", 450, 760, 130, 130}, {"btnBuy", 0, -520, 500, 160},   {"btnBuy/Price", 0, 0, 480, 80},
            {"btnNextL", -460, 100, 120, 160}, {"btnNextR", 460, 100, 120, 160}, {"Golden", 0, 100, 760, 900},
            {"Crystal", 0, 100, 760, 900},    {"Legendary", 0, 100, 760, 900},
        };
        screenkit::AddBackdrop(root, "Frame", {0, 80}, {1070, 1760});
        p.priceSubscription->SetAlignment(engine::TextAnchor::MiddleCenter);
        p.priceSubscription->SetFontSize(44);
        // Comes after all the buttons and panels are made. "btnBuy/Price" is a path, so the price
        // is placed inside its button and not on the popup's root.
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_next_page", root, "btnNextR");
        screenkit::AddLabel("btn_back", root, "btnNextL");
    });
    RegisterPopupTemplate<UiSubscriptionBenefit>([](engine::GameObject& root, UiSubscriptionBenefit& p) {
        engine::Ref<UiSubscriptionBenefit> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.ojSubGold = AddUiChild(root, "SubGold");
        p.ojSubCrystal = AddUiChild(root, "SubCrystal");
        p.ojSubLegendary = AddUiChild(root, "SubLegendary");
        // Each tier's panel: its name, then what it gives every day, one good a line.
        static constexpr const char* kTierNames[] = {"txt_shop_golden_subscription", "txt_shop_crystal_subscription",
                                                     "txt_shop_legendary_subscription"};
        // Panels, titles and kDaily rows are all picked by the same index, so the three must keep
        // one order: gold, crystal, legendary.
        engine::GameObject* tiers[] = {p.ojSubGold.get(), p.ojSubCrystal.get(), p.ojSubLegendary.get()};
        for (int tier = 0; tier < 3; ++tier) {
            engine::GameObject& panel = *tiers[tier];
            screenkit::AddPanelLook(panel);
            screenkit::AddCaption(panel, "Title", kTierNames[tier], {800, 100}, 48);
            screenkit::AddCaption(panel, "EveryDay", "txt_sub_every_day", {800, 70}, 36);
            for (int i = 0; i < kDailyGoods; ++i) {
                const std::string n = std::to_string(i);
                // Created without an amount, since that depends on the column the tier was bought
                // at; Show writes it each time the popup opens.
                engine::Text* t = AddText(panel, "Daily" + n, {300, 80});
                t->SetAlignment(engine::TextAnchor::MiddleLeft);
                t->SetFontSize(40);
                // The picture depends only on the tier and the line, so it is set once here and
                // Show leaves it alone.
                screenkit::AddPicture(panel, "Picture" + n, kDaily[tier][i].picture, {90, 90});
            }
            // The two Rows entries share the start height 160, the count and the step of 150, so
            // each amount stays level with its picture; only their x differs, -90 against 110.
            static constexpr screenkit::Spot kPanel[] = {
                {"Title", 0, 460, 800, 100},
                {"EveryDay", 0, 330, 800, 70},
                screenkit::Rows("Picture{}", -90, 160, 90, 90, kDailyGoods, 150),
                screenkit::Rows("Daily{}", 110, 160, 300, 80, kDailyGoods, 150),
            };
            screenkit::LayOut(panel, kPanel);
        }
        // Hidden at first, so that only the tier passed to Show becomes visible.
        for (auto* o : {p.ojSubGold.get(), p.ojSubCrystal.get(), p.ojSubLegendary.get()}) o->SetActive(false);
        // The close button sits on the shown panel's corner, over it.
        p.btnClose->transform()->SetAsLastSibling();
        // Close at the corner of the tier's benefits.
        static constexpr screenkit::Spot kLayout[] = {
            {"btnClose", 390, 540, 120, 120}, {"SubGold", 0, 0, 900, 1200},
            {"SubCrystal", 0, 0, 900, 1200},  {"SubLegendary", 0, 0, 900, 1200},
        };
        screenkit::LayOut(root, kLayout);
    });
}
