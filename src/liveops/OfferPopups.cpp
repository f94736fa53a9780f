/*
 * Opens the limited-time and starter offers, fills in their prices, hands purchases to the store
 * front and pays out the free gift tiers. RegisterOfferTemplates supplies the builders that create
 * the widgets and fill the members which Show, Start and the click handlers later use. A purchase
 * goes through shop::Buy and returns to a callback that holds a Ref to the popup or element, which
 * then hides or redraws itself on success. The starter offer and the best sale raise a flag on
 * ItemManager while they are up, and run a stored close action when they are destroyed. Countdowns
 * subtract the clock from a precomputed end time on each Update, while bought and claimed states
 * are read back from Prefs.
 */
#include "liveops/OfferPopups.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/DateTimeUtils.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/TimeFromToGoogle.h"
#include "hangar/HomeController.h"
#include "hangar/UpgradeWP.h"
#include "liveops/DialogInapp.h"
#include "liveops/InAppManager.h"
#include "liveops/SalePackRecommender.h"
#include "liveops/ShopButtons.h"
#include "liveops/UIRewardAll.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

using engine::Prefs;

namespace {

// An empty reference is skipped, and callers rely on it: the templates leave some entries
// unfilled, such as disableInfo[0] of the grateful gift, yet SetStateClaim still passes them here.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    // Text that already reads the same is left alone, so repeated refreshes do not set it again.
    if (t && t->text() != text) t->SetText(text);
}
using screenkit::Localize;

// Trusted UTC time (the tests' frozen clock when they set one).
DateTime TrustedUtcNow() {
    if (ItemManager::trustedNow) return ItemManager::trustedNow();
    return TimeFromToGoogle::Instance()->UtcNow();
}

// Writes `left` as hh:mm:ss into `text` when its whole second changed since `shownSecond`, so a
// count-down builds its text once a second rather than every frame.
void ShowCountdown(const engine::Ref<engine::Text>& text, TimeSpan left, int64_t& shownSecond) {
    // The division drops the fraction: 59.9 s and 59.1 s left both give 59, so the second call
    // returns without building a string. Owners start shownSecond at -1, which no running
    // countdown produces, so the first call writes.
    const int64_t second = left.ticks / engine::Clock::TicksPerSecond;
    if (second == shownSecond) return;
    shownSecond = second;
    SetText(text, DateTimeUtils::FormatTime(left.Hours(), left.Minutes(), left.Seconds()));
}

}  // namespace

// ---------------------------------------------------------------- starter packs

void UIRecommendStartpack::Show(int pack, std::function<void()> callback) {
    // A refused pack leaves the popup closed, so its OnDestroy cannot be counted on to continue
    // the caller's flow. The callback is therefore run right here, and closeAction stays as it
    // was.
    if (pack < 1 || pack > kPacks) {
        engine::Log::Error("the starter-pack offer has no pack " + std::to_string(pack));
        if (callback) callback();
        return;
    }
    if (callback) closeAction = std::move(callback);
    numPack = pack;
    // ActivePack counts from 0 while pack numbers count from 1, so pack 3 becomes entry 2 here and
    // in the product lookup below.
    ActivePack(pack - 1);
    const std::string sku = listSkuPack[static_cast<size_t>(pack - 1)];
    AnalysticManager::Instance()->LogEvent("PopupShow", {{"Sku", sku}});
    if (btnBuy) {
        engine::Ref<UIRecommendStartpack> self(this);
        // Show may run again on the same popup with another pack. Without clearing the old
        // listeners, one tap would start a purchase for each pack shown so far.
        btnBuy->onClick.RemoveAllListeners();
        // The listener captures copies of pack and sku, so a later change to the members does not
        // alter what this button buys. The Ref is tested because the listener does not keep the
        // popup alive.
        btnBuy->onClick.AddListener([self, pack, sku] { if (self) self->BuyPack(pack, sku); });
    }
    BasePopup::Show(nullptr, true, nullptr);
}

// Switches on one panel and switches off the rest. The loop starts at entry 1 because pack 1 lives
// in listPack1 instead: i = 2 shows listPack[2] and hides both variants, while i = 0 hides entries
// 1 to 3 and shows one variant.
void UIRecommendStartpack::ActivePack(int i) {
    if (i < 0 || i >= kPacks) return;
    for (int k = 1; k < kPacks; ++k) SetActive(listPack[static_cast<size_t>(k)], k == i);
    // The value 4 picks the second form of pack 1, which the template fills with 30000 gold. Any
    // other value picks the first, with 15000 gold and 10 crystals.
    const bool secondVariant = ItemManager::typeStarterPack1 == 4;
    SetActive(listPack1[0], i == 0 && !secondVariant);
    SetActive(listPack1[1], i == 0 && secondVariant);
    const size_t at = static_cast<size_t>(i);
    SetText(txtSku, shop::PriceOr(listSkuPack[at], priceDefault[at]));
    // Pack 1's higher price is always that of the third pack's sale twin.
    const std::string second = i == 0 ? std::string("startpack3") + "sale" : listSkuPack[at] + "sale";
    engine::Log::Info("Sku New:" + second);
    engine::Log::Info("Sku Old:" + listSkuPack[at]);
    SetText(txtSkuSale, shop::PriceOr(second, priceSale[at]));
}

void UIRecommendStartpack::BuyPack(int pack, const std::string& sku) {
    PlayClickSound();
    engine::Ref<UIRecommendStartpack> self(this);
    // The answer may come after the popup has gone, hence the Ref and the IsShowed test before
    // hiding. On failure nothing happens here, so the offer stays open for another try.
    shop::Buy(sku, pack, IapStatus::StartPack, true, [self](const PurchaseCallBack& r) {
        // The store front closes the offer on a purchase; its close action runs as it goes.
        if (r.success && self && self->IsShowed()) self->Hide();
    });
}

// Scans upwards and keeps the last ship found, so gaps in ownership do not matter: owning ships 5
// and 8 gives 8. A stored value other than 0 counts as owned.
int UIRecommendStartpack::GetSpaceshipMax() {
    int best = 3;
    for (int ship = 4; ship <= 10; ++ship) {
        if (DecodeData::Get(UpgradeWP::GetSpaceShipPrefsNew(ship), 0) != 0) best = ship;
    }
    engine::Log::Info("Ship Max:" + std::to_string(best));
    return best;
}

void UIRecommendStartpack::Start() { ItemManager::isStarterPackShow = true; }

// Lowers the flag at once but does not run the close action, which waits for OnDestroy so that
// each way of closing goes through the same place.
void UIRecommendStartpack::ClickClose() {
    PlayClickSound();
    ItemManager::isStarterPackShow = false;
    Hide();
}

void UIRecommendStartpack::RunCloseAction() {
    // The member is emptied before the call. The action therefore runs at most once, and if it
    // stores a new closeAction on this popup, that one is not wiped afterwards.
    if (auto action = std::exchange(closeAction, nullptr)) action();
}

// Covers the ways out that skip ClickClose, such as the Hide after a successful purchase, so the
// flag cannot stay raised once the popup is destroyed.
void UIRecommendStartpack::OnDestroy() {
    ItemManager::isStarterPackShow = false;
    RunCloseAction();
}

// Keeps the flag and the two icons in step. ClickBuy trusts `bought`, so change the state through
// this method rather than by setting the field.
void UIElementStartpack::ShowState(bool isBought) {
    bought = isBought;
    SetActive(iconBuyed, isBought);
    SetActive(iconSale, !isBought);
}

void UIElementStartpack::Start() {
    // The saved key is the prefix followed by the pack number, and 1 means bought. This class
    // reads the key but does not write it; after a purchase it changes just its own display.
    ShowState(Prefs::GetInt(stored_keys::START_PACK_NEW + std::to_string(index), 0) == 1);
    SetText(txtPrice, shop::PriceOr(sku, strPriceDefault));
    AnalysticManager::Instance()->LogEvent("PopupShow", {{"Sku", sku}});
    if (btnBuy) {
        engine::Ref<UIElementStartpack> self(this);
        btnBuy->onClick.AddListener([self] { if (self) self->ClickBuy(); });
    }
}

void UIElementStartpack::ClickBuy() {
    PlayClickSound();
    // The button keeps its listener after the pack is bought, so this test is what turns a further
    // tap into a message instead of a second purchase.
    if (bought) {
        shop::Tell("msg_have_got_this");
        return;
    }
    engine::Ref<UIElementStartpack> self(this);
    shop::Buy(sku, index, IapStatus::StartPack, true, [self](const PurchaseCallBack& r) {
        if (r.success && self) self->ShowState(true);
    });
}

void BuyStartPack::ShowState(bool isBought) {
    bought = isBought;
    SetActive(doneBuy, isBought);
    SetActive(activeBuy, !isBought);
    if (!isBought) {
        // The collider is switched on for a pack on sale and is not switched off for a bought one,
        // because a tap on a bought pack must still reach OnTap to show its message.
        if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    }
}

void BuyStartPack::Start() {
    ShowState(Prefs::GetInt(stored_keys::START_PACK_NEW + std::to_string(index), 0) == 1);
    SetText(txtPrice, shop::PriceOr(sku, priceDefault));
}

// The position and other event data play no part, so the work sits in OnTap, which can be called
// without a pointer event.
void BuyStartPack::OnPointerClick(engine::PointerEventData&) { OnTap(); }

void BuyStartPack::OnTap() {
    if (bought) {
        shop::Tell("msg_have_got_this");
        return;
    }
    engine::Ref<BuyStartPack> self(this);
    shop::Buy(sku, index, IapStatus::StartPack, true, [self](const PurchaseCallBack& r) {
        if (r.success && self) self->ShowState(true);
    });
}

// Sorts the label into one of three cases by comparing its type with the stored sale of the day:
// an x2 offer, a pack on sale, or a pack at its normal price.
void UIElementSale::Start() {
    const int sale = Prefs::GetInt(stored_keys::ITEM_SALE, 0);
    const bool x2 = type == static_cast<int>(SalePackType::X2InappGold) || type == static_cast<int>(SalePackType::X2InappCrystal);
    if (x2) {
        SetActive(lineSale, false);
        // An x2 label that is not today's offer hides its line and leaves the doubling flags
        // untouched. Neither x2 case reaches the price code below.
        if (type != sale) return;
        // The x2 offer of the day doubles the next purchase of each of its packs.
        if (type == static_cast<int>(SalePackType::X2InappCrystal)) {
            Prefs::SetInt(stored_keys::X2_CRYSTAL, 1);
        } else {
            // Sets one flag per pack, with the pack number 1 to 6 appended to the key, whereas the
            // crystal offer above uses a single flag.
            for (int pack = 1; pack <= 6; ++pack) Prefs::SetInt(stored_keys::X2_INAPP + std::to_string(pack), 1);
        }
        return;
    }
    if (type == sale) {
        SetActive(lineSale, true);
        // The normal price has to be read before the next line changes sku. With sku "pack9", this
        // asks for the price of "pack9", and the later lookup asks for "pack9sale".
        SetText(textSale, shop::PriceOr(sku, truePrice));
        // The member itself changes, so later readers of sku get the sale product. The suffix
        // would be added twice if Start ran twice on the same label.
        sku += "sale";
        SetText(textTrue, shop::PriceOr(sku, salePrice));
        return;
    }
    SetActive(lineSale, false);
    SetText(textSale, "");
    // Off sale, textTrue carries the normal price, while on sale it carries the reduced one and
    // textSale takes the normal price.
    SetText(textTrue, shop::PriceOr(sku, truePrice));
}

void StartPackController::ClickClose() {
    PlayClickSound();
    Hide();
}

// ---------------------------------------------------------------- best sale

void UIBestSale::Show(int p, std::function<void()> callback) {
    if (callback) closeAction = std::move(callback);
    pack = p;
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILY_START);
    const int days = GAMESTATE::dataBestSale ? GAMESTATE::dataBestSale->totalDaySale : 0;
    // The end is the start plus whole days: 3 days add 259200 seconds. The multiplication is done
    // in 64 bits so that a large day count cannot overflow an int. With no sale data the end
    // equals the start, and Update draws nothing.
    startTime = GAMESTATE::timeStartBestSaleInDevice + TimeSpan::FromWholeSeconds(int64_t{days} * 86400);
    // This date comes from the device's own clock, unlike the countdown, which uses TrustedUtcNow.
    // On these days the special panel is shown whatever pack was asked for.
    const bool friday = IsFridayPanelDay(DateTime::DeviceNow().Parts().dayOfYear);
    SetActive(packFriday, friday);
    // Pack p sits at entry p - 1, so p = 3 shows listPack[2]. A number outside the list matches no
    // entry: the popup still opens, without a pack panel, and the line below logs a warning.
    for (size_t k = 0; k < listPack.size(); ++k) SetActive(listPack[k], !friday && static_cast<int>(k) == p - 1);
    if (!friday && (p < 1 || p > static_cast<int>(listPack.size()))) engine::Log::Warning("the best sale has no pack " + std::to_string(p));
    // Records that the offer has been shown, and closing does not reset it. The similarly named
    // isBestSaleShow is the one that follows whether the popup is up.
    ItemManager::isBestSaleShowed = true;
    BasePopup::Show(nullptr, true, nullptr);
}

void UIBestSale::Start() { ItemManager::isBestSaleShow = true; }

void UIBestSale::Update() {
    const int days = GAMESTATE::dataBestSale ? GAMESTATE::dataBestSale->totalDaySale : 0;
    const DateTime now = TrustedUtcNow();
    const double elapsed = (now - GAMESTATE::timeStartBestSaleInDevice).TotalSeconds();
    // Both ends are excluded, so with a 2-day sale the countdown runs while elapsed lies between 0
    // and 172800 seconds. Outside that range the text keeps its last value and the popup stays
    // open.
    if (elapsed <= 0 || elapsed >= days * 86400.0) return;
    ShowCountdown(txtTimeSale, startTime - now, shownSecond_);
}

void UIBestSale::ClickClose() {
    ItemManager::isBestSaleShow = false;
    PlayClickSound();
    Hide();
}

void UIBestSale::RunCloseAction() {
    if (auto action = std::exchange(closeAction, nullptr)) action();
}

void UIBestSale::OnDestroy() {
    ItemManager::isBestSaleShow = false;
    RunCloseAction();
}

// The end is worked out once, so the sale's start time and day count must be in GAMESTATE before
// this component starts. UIBestSale, by contrast, recomputes it on each Show.
void CountTimeBestSale::Start() {
    const int days = GAMESTATE::dataBestSale ? GAMESTATE::dataBestSale->totalDaySale : 0;
    startTime = GAMESTATE::timeStartBestSaleInDevice + TimeSpan::FromWholeSeconds(int64_t{days} * 86400);
}

void CountTimeBestSale::Update() {
    const DateTime now = TrustedUtcNow();
    const double elapsed = (now - GAMESTATE::timeStartBestSaleInDevice).TotalSeconds();
    // The badge counts the sale's first day only, however long the sale runs.
    if (elapsed > 0 && elapsed < 86400.0) {
        ShowCountdown(txtTimeBestSale, startTime - now, shownSecond_);
        return;
    }
    // Reached after the first day and also when the sale has not begun, since elapsed is then not
    // above 0. The badge hides itself after giving its place back to the button, if the home
    // screen exists.
    if (HomeController* home = HomeController::Existing(); home && home->btnFirsttime) home->btnFirsttime->gameObject()->SetActive(true);
    gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- grateful gift

namespace {

// One tier's rules. The claim key holds 1 once one of the tier's three rewards has been taken.
struct GratefulTier {
    const char* claimKey;
    int points;           // VIP points that open it (0: always open)
    const char* priceSku; // the pack whose price the locked caption names
    const char* fallback;
};
// Rows follow the tier order because the methods below index them with tier - 1.
constexpr GratefulTier kTiers[3] = {
    {stored_keys::CLAIM_GRATEFUL1, 0, nullptr, nullptr},
    {stored_keys::CLAIM_GRATEFUL2, 5, "pack9sale", "5$"},
    {stored_keys::CLAIM_GRATEFUL3, 15, "pack121sale", "15$"},
};

int VipPoints() { return DecodeData::Get(GAMESTATE::VIP_POINT, 0); }
// time_grateful is in hours: a value of 24 gives a window of 86400 seconds.
TimeSpan GratefulWindow() { return TimeSpan::FromWholeSeconds(int64_t{ItemManager::time_grateful} * 3600); }

}  // namespace

void UIGrateful::Show() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILY_SUCCESS);
    BasePopup::Show(nullptr, true, nullptr);
}

void UIGrateful::Start() {
    const DateTime now = ItemManager::Now();
    // The value 1 means the window was opened earlier, so its stored end is reused. Restarting the
    // game therefore does not lengthen the window.
    if (Prefs::GetInt(stored_keys::SHOW_GRATEFUL, 0) == 1) {
        startTime = ItemManager::ReadTimestamp(stored_keys::COUNT_DOWN_GRATEFUL, now);
    } else {
        // The window opens the first time the gift is seen.
        startTime = now + GratefulWindow();
        ItemManager::WriteTimestamp(stored_keys::COUNT_DOWN_GRATEFUL, startTime);
        // Saves the VIP total as a baseline, so points earned before the window do not count. With
        // 12 points now and 18 later, countVipPoint becomes 6, which opens tier 2 (5 points) but
        // not tier 3 (15 points).
        Prefs::SetInt(stored_keys::SAVE_VIP_POINT, VipPoints());
        // Written after the end time and the baseline, because this marker tells later starts that
        // both can be read.
        Prefs::SetInt(stored_keys::SHOW_GRATEFUL, 1);
    }
    // With no stored baseline the current total stands in for it, which gives 0 earned points. The
    // tiers below are drawn from this count, so it has to be set first.
    countVipPoint = VipPoints() - Prefs::GetInt(stored_keys::SAVE_VIP_POINT, VipPoints());
    for (int tier = 1; tier <= 3; ++tier) SetStateClaim(tier);
    // 15 is the threshold of the last tier, so 6 earned points give 0.4.
    progress = static_cast<float>(countVipPoint) / 15.0f;
    if (HomeController* home = HomeController::Existing()) home->CheckGrateful();
}

bool UIGrateful::TierOpen(int tier) const {
    // The range test must come before the table lookup, since tier - 1 is used directly as an
    // index.
    if (tier < 1 || tier > 3) return false;
    const GratefulTier& t = kTiers[tier - 1];
    return Prefs::GetInt(t.claimKey, 0) != 1 && countVipPoint >= t.points;
}

// Draws a tier as claimed, locked or open to choose. Claimed takes precedence, so a taken tier
// never shows the locked cover. The tier number is not checked here: callers pass 1 to 3.
void UIGrateful::SetStateClaim(int tier) {
    const size_t k = static_cast<size_t>(tier - 1);
    const GratefulTier& t = kTiers[k];
    const bool claimed = Prefs::GetInt(t.claimKey, 0) == 1;
    const bool locked = !claimed && countVipPoint < t.points;
    SetActive(disableTier[k], claimed);
    SetActive(disableInfo[k], locked);
    if (claimed) {
        SetText(txtChoose[k], Localize("txt_claimed"));
    } else if (locked) {
        // The locked caption names the price of a pack rather than the number of points missing;
        // the table's fallback price goes along with the product name.
        SetText(txtChoose[k],
                screenkit::Localize(std::string_view("txt_more_inapp"), shop::PriceOr(t.priceSku, t.fallback), ""));
    } else {
        SetText(txtChoose[k], Localize("txt_choose_gift"));
    }
}

// Pays one reward and closes its whole tier. Index 5, for example, is tier 2, choice 2: 10
// crystals.
void UIGrateful::ClickReward(int index) {
    if (index < 1 || index > 9) return;
    const int tier = (index - 1) / 3 + 1;
    const int choice = (index - 1) % 3 + 1;
    // A claimed or locked tier pays nothing, whatever reached its buttons.
    if (!TierOpen(tier)) return;
    // The reward display may be absent. Goods are granted either way, and the pointer is tested
    // before each use so that just the display is skipped.
    UIRewardAll* popup = UIRewardAll::instance.get();
    auto show = [popup](int kind, int amount) {
        if (popup) popup->ShowItem({kind}, {amount});
    };
    using namespace reward_kind;
    // Gold and crystals have their own display calls, while the other goods go through the `show`
    // helper with a kind and an amount. Amounts appear in both the grant and the display, so
    // change them together.
    switch (index) {
        case 1: GoldInapp::UpdateGold(6000, CollectGold::Grateful); if (popup) popup->ShowGold(6000, false); break;
        case 2: GoldInapp::UpdateCrystal(2, CollectCrystal::Grateful); if (popup) popup->ShowCrystal(2, false); break;
        case 3: ItemManager::AddNormalChest(1, "Grateful"); show(NORMAL_CHEST, 1); break;
        case 4: GoldInapp::UpdateGold(30000, CollectGold::Grateful); if (popup) popup->ShowGold(30000, false); break;
        case 5: GoldInapp::UpdateCrystal(10, CollectCrystal::Grateful); if (popup) popup->ShowCrystal(10, false); break;
        case 6: ItemManager::AddEpicChest(1, "Grateful"); show(EPIC_CHEST, 1); break;
        case 7:
            // Raises the stored value to 2 from 0 or 1 and leaves a higher one alone, so claiming
            // never lowers what the player has.
            if (DecodeData::Get(GAMESTATE::CARD_SLOW_BULLET, 0) <= 1) DecodeData::Set(GAMESTATE::CARD_SLOW_BULLET, 2);
            show(CARD_SLOW_BULLET, 0);
            break;
        case 8: ItemManager::SetTicketMiniship(10); show(TICKET_MINISHIP, 10); break;
        case 9: ItemManager::AddPiece(5); show(PIECE, 5); break;
        default: return;
    }
    // One key covers all three choices, so TierOpen now refuses the other two as well. It is
    // written after the grant, and an index without a case returns before reaching it.
    Prefs::SetInt(kTiers[tier - 1].claimKey, 1);
    SetStateClaim(tier);
    AnalysticManager::Instance()->LogEvent("GratefulClaimSuccess",
                                           {{"Stage", std::to_string(tier)}, {"NumGift", std::to_string(choice)}});
}

void UIGrateful::Update() {
    // Nothing is counted or closed while the popup is not showing, which also keeps the closing
    // steps below from repeating once it is hidden.
    if (!IsShowed()) return;
    const TimeSpan left = startTime - ItemManager::Now();
    // The upper limit rejects an end too far away, for instance after the clock was set back: with
    // a 24-hour window, 30 hours left counts as over.
    if (left > TimeSpan{} && left <= GratefulWindow()) {
        ShowCountdown(txtTime, left, shownSecond_);
        return;
    }
    // The window is over (or its stored end lies beyond any window now configured).
    DecodeData::Set(GAMESTATE::FIRST_BUY_INAPP, 2);
    // Swaps the gift button for the mail button on the home screen. Without a home screen the
    // popup still hides.
    if (HomeController* home = HomeController::Existing()) {
        if (home->btnGrateful) home->btnGrateful->gameObject()->SetActive(false);
        SetActive(home->btnMail, true);
    }
    Hide();
}

void UIGrateful::ClickLater() {
    PlayClickSound();
    Hide();
}

void UIGrateful::ClickShowEnough() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILY_SUCCESS);
    // Opens the store on its crystal section. The gift is not hidden here, so its window keeps
    // running.
    if (DialogInapp* shopScreen = DialogInapp::Instance()) shopScreen->Show(DialogInapp::Crystal, true);
}

// ---------------------------------------------------------------- templates

namespace {

// The best-sale packs: what each panel sells and its fallback prices.
struct BestSalePanel {
    int type;
    const char* sku;
    const char* skuSale;
    const char* truePrice;
    const char* salePrice;
};
// Row k fills listPack[k], and Show(p) displays entry p - 1, so the order must match the pack
// numbers: sale 4 shows the "eventcoin5" row. The first row also fills the special-day panel.
constexpr BestSalePanel kBestSalePanels[10] = {
    {1, "crystal2499", "bestsale1", "49.99$", "19.99$"},         {2, "ship9", "bestsale2", "19.99$", "9.99$"},
    {3, "droneticket", "bestsale3", "19.99$", "9.99$"},          {4, "eventcoin5", "bestsale4", "49.99$", "19.99$"},
    {5, "legendarypack", "bestsale5", "49.99$", "29.99$"},       {6, "droneticket", "bestsale6", "19.99$", "9.99$"},
    {7, "crystal2499", "crystal7bestsale", "24.99$", "9.99$"},   {8, "crystal1299", "crystal8bestsale", "12.99$", "4.99$"},
    {9, "crystal9999", "crystal9bestsale", "99.99$", "39.99$"},  {10, "crystal7499", "crystal10bestsale", "74.99$", "29.99$"},
};

// What an offer's panel gives, side by side in its middle: each good's picture over its amount.
struct Good {
    const char* picture;
    int amount;
};
void AddGoods(engine::GameObject& panel, std::initializer_list<Good> goods) {
    // Centres the row on x = 0: one good sits at 0, two sit at -160 and 160.
    const float step = 320.0f, first = -0.5f * step * static_cast<float>(goods.size() - 1);
    int i = 0;
    for (const Good& g : goods) {
        const float x = first + step * static_cast<float>(i);
        // The increment happens after x has been computed, so positions count from 0 while the
        // object names count from 1: "Good1", "Amount1".
        const std::string n = std::to_string(++i);
        // An icon beside its amount, not a backdrop behind it: no more than about four lines of
        // the amount's letters tall.
        screenkit::Place(screenkit::AddPicture(panel, "Good" + n, g.picture, {150, 150})->gameObject(), {x, 115}, {150, 150});
        engine::Text* amount = VASKPlugins::AddText(panel, "Amount" + n, {300, 80});
        amount->SetAlignment(engine::TextAnchor::MiddleCenter);
        amount->SetFontSize(48);
        // An amount of 0 leaves the label blank. The best-sale panels use this to show a picture
        // alone.
        amount->SetText(g.amount > 0 ? GoldInapp::FormatBalance(g.amount) : "");
        screenkit::Place(amount->gameObject(), {x, -10}, {300, 80});
    }
}

// Types without a case of their own, namely 1 and 7 to 10 in the table, are the crystal packs and
// take the default picture.
const char* BestSalePicture(int type) {
    switch (type) {
        case 2: return "IconShip9";
        case 3: case 6: return "IconTicket";
        case 4: return "IconEventCoin";
        case 5: return "IconLucky3";
        default: return "IconCrystal";
    }
}

engine::GameObject* AddBestSalePanel(engine::GameObject& root, const std::string& name, const BestSalePanel& row) {
    engine::GameObject* panel = VASKPlugins::AddUiChild(root, name, {900, 900});
    // Panels start hidden, and UIBestSale::Show activates the one it needs.
    panel->SetActive(false);
    auto* c = panel->AddComponent<InappBestSale>();
    c->type = row.type;
    c->sku = row.sku;
    c->skuSale = row.skuSale;
    c->truePrice = row.truePrice;
    c->salePrice = row.salePrice;
    // No action is attached here; the component receives the button together with its product
    // names and fallback prices.
    c->btnBuy = VASKPlugins::AddButton(*panel, "BtnBuy", nullptr);
    c->textSale = VASKPlugins::AddText(*panel, "textSale");
    c->textTrue = VASKPlugins::AddText(*panel, "textTrue");
    static constexpr screenkit::Spot kLayout[] = {
        {"BtnBuy", 0, -420, 500, 160}, {"textSale", 0, -250, 500, 80}, {"textTrue", 0, -170, 500, 80}};
    screenkit::LayOut(*panel, kLayout);
    screenkit::AddLabel("btn_buy", *panel, "BtnBuy");
    AddGoods(*panel, {{BestSalePicture(row.type), 0}});
    for (engine::Text* t : {c->textSale.get(), c->textTrue.get()}) t->SetAlignment(engine::TextAnchor::MiddleCenter);
    return panel;
}

// An offer: its close button at the top right, its buy button at the bottom.
constexpr screenkit::Spot kOfferLayout[] = {{"btnClose", 450, 760, 130, 130},
                                              {"btnBuy", 0, -520, 500, 160},
                                              {"txtSku", 0, -380, 400, 80},
                                              {"txtSkuSale", 0, -300, 400, 80}};

}  // namespace

// Registers one builder for each of four popups. A builder creates the children first and lays
// them out afterwards, since the layout tables refer to them by name.
void RegisterOfferTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIRecommendStartpack>([](engine::GameObject& root, UIRecommendStartpack& p) {
        engine::Ref<UIRecommendStartpack> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        // Built without an action because the product is not known yet; Show attaches the purchase
        // for the chosen pack.
        p.btnBuy = AddButton(root, "btnBuy", nullptr);
        p.txtSku = AddText(root, "txtSku");
        p.txtSkuSale = AddText(root, "txtSkuSale");
        for (size_t k = 0; k < 2; ++k) {
            p.listPack1[k] = engine::Ref<engine::GameObject>(AddUiChild(root, "Pack1Variant" + std::to_string(k + 1), {900, 700}));
            p.listPack1[k]->SetActive(false);
        }
        // Starts at 1 and leaves entry 0 empty, matching the loop in ActivePack. Entry 1 is named
        // "Pack2".
        for (size_t k = 1; k < p.listPack.size(); ++k) {
            p.listPack[k] = engine::Ref<engine::GameObject>(AddUiChild(root, "Pack" + std::to_string(k + 1), {900, 700}));
            p.listPack[k]->SetActive(false);
        }
        screenkit::LayOut(root, kOfferLayout);
        screenkit::AddLabel("btn_buy", root, "btnBuy");
        // What each starter pack gives (the first in its two forms).
        AddGoods(*p.listPack1[0], {{"IconGold", 15000}, {"IconCrystal", 10}});
        AddGoods(*p.listPack1[1], {{"IconGold", 30000}});
        AddGoods(*p.listPack[1], {{"IconGold", 30000}});
        AddGoods(*p.listPack[2], {{"IconCrystal", 10}});
        AddGoods(*p.listPack[3], {{"IconCrystal", 20}});
        screenkit::AddBackdrop(root, "Frame", {0, 100}, {1040, 1560});
        screenkit::Place(screenkit::AddCaption(root, "Title", "btn_starter_pack", {700, 100}, 52)->gameObject(), {0, 760}, {700, 100});
        for (engine::Text* t : {p.txtSku.get(), p.txtSkuSale.get()}) t->SetAlignment(engine::TextAnchor::MiddleCenter);
    });
    RegisterPopupTemplate<StartPackController>([](engine::GameObject& root, StartPackController& p) {
        engine::Ref<StartPackController> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        // Takes just the first row of the shared layout, the close button, as this popup has no
        // buy button or price texts of its own under the root.
        screenkit::LayOut(root, std::span(kOfferLayout, 1));
        static constexpr const char* kPrices[] = {"1.99 $", "1.99 $", "0.99 $", "0.99 $"};
        static constexpr const char* kPictures[] = {"IconGold", "IconGold", "IconCrystal", "IconCrystal"};
        for (int pack = 1; pack <= 4; ++pack) {
            const size_t at = static_cast<size_t>(pack - 1);
            // A tap area (it keeps the button's look and place among the screen's controls); the
            // element itself takes the tap.
            engine::Button* area = AddButton(root, "Pack" + std::to_string(pack), nullptr);
            engine::GameObject& card = *area->gameObject();
            // The tap area has the same size as the card placed below, 440 by 480, so the two
            // should change together.
            card.AddComponent<engine::BoxCollider2D>()->SetSize({440, 480});
            auto* element = card.AddComponent<BuyStartPack>();
            element->index = pack;
            element->sku = "starterpack" + std::to_string(pack);
            element->priceDefault = kPrices[at];
            screenkit::AddPicture(card, "Picture", kPictures[at], {140, 140});
            // The caption and price hang under this one object, so BuyStartPack hides both with a
            // single switch. The bought caption is placed at the same spot, as just one of the two
            // shows at a time.
            engine::GameObject* buy = AddUiChild(card, "ActiveBuy", {440, 200});
            screenkit::AddCaption(*buy, "Caption", "btn_buy", {400, 70}, 32);
            element->txtPrice = AddText(*buy, "Price");
            element->activeBuy = buy;
            element->doneBuy = screenkit::AddCaption(card, "DoneBuy", "txt_shop_bought", {400, 70}, 32)->gameObject();
            // Lays the cards out two by two: `at` 0 and 1 form the upper row and 2 and 3 the
            // lower. Pack 3 has `at` = 2 and lands at (-250, -200).
            screenkit::Place(&card, {at % 2 == 0 ? -250.0f : 250.0f, at < 2 ? 330.0f : -200.0f}, {440, 480});
            screenkit::Place(card.transform()->Find("Picture")->gameObject(), {0, 120}, {140, 140});
            screenkit::Place(buy, {0, -110}, {440, 200});
            screenkit::Place(buy->transform()->Find("Caption")->gameObject(), {0, 40}, {400, 70});
            screenkit::Place(element->txtPrice->gameObject(), {0, -40}, {400, 70});
            element->txtPrice->SetAlignment(engine::TextAnchor::MiddleCenter);
            screenkit::Place(element->doneBuy.get(), {0, -110}, {400, 70});
            p.listPack[at] = element;
        }
        screenkit::AddBackdrop(root, "Frame", {0, 100}, {1040, 1560});
        screenkit::Place(screenkit::AddCaption(root, "Title", "btn_starter_pack", {700, 100}, 52)->gameObject(), {0, 760}, {700, 100});
    });
    RegisterPopupTemplate<UIBestSale>([](engine::GameObject& root, UIBestSale& p) {
        engine::Ref<UIBestSale> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.txtTimeSale = AddText(root, "txtTimeSale");
        for (size_t k = 0; k < p.listPack.size(); ++k)
            p.listPack[k] = engine::Ref<engine::GameObject>(AddBestSalePanel(root, "Pack" + std::to_string(k + 1), kBestSalePanels[k]));
        // A separate panel built from the first row, so it can be shown while all ten numbered
        // panels are hidden.
        p.packFriday = engine::Ref<engine::GameObject>(AddBestSalePanel(root, "PackFriday", kBestSalePanels[0]));
        screenkit::AddBackdrop(root, "Frame", {0, 100}, {1040, 1560});
        screenkit::AddCaption(root, "Title", "txt_shop_best_sale", {700, 100}, 52);
        p.txtTimeSale->SetAlignment(engine::TextAnchor::MiddleCenter);
        static constexpr screenkit::Spot kLayout[] = {
            {"btnClose", 450, 760, 130, 130}, {"Title", 0, 760, 700, 100}, {"txtTimeSale", 0, 600, 600, 100}};
        screenkit::LayOut(root, kLayout);
    });
    RegisterPopupTemplate<UIGrateful>([](engine::GameObject& root, UIGrateful& p) {
        engine::Ref<UIGrateful> self(&p);
        p.btnLater = AddButton(root, "btnLater", [self] { if (self) self->ClickLater(); });
        p.txtTime = AddText(root, "txtTime");
        p.imgProgress = engine::Ref<engine::GameObject>(AddUiChild(root, "imgProgress"));
        AddButton(root, "btnShowEnough", [self] { if (self) self->ClickShowEnough(); });
        for (int tier = 1; tier <= UIGrateful::kTierCount; ++tier) {
            const size_t k = static_cast<size_t>(tier - 1);
            engine::GameObject* row = AddUiChild(root, "Tier" + std::to_string(tier), {1000, 300});
            p.txtChoose[k] = AddText(*row, "txtChoose");
            for (int choice = 1; choice <= UIGrateful::kChoices; ++choice) {
                // Must stay the inverse of the split in ClickReward: tier 2, choice 3 gives 6,
                // which ClickReward turns back into tier 2, choice 3. The listener copies the
                // value, so each button keeps its own index.
                const int index = (tier - 1) * UIGrateful::kChoices + choice;
                AddButton(*row, "Reward" + std::to_string(choice), [self, index] { if (self) self->ClickReward(index); });
            }
            p.disableTier[k] = engine::Ref<engine::GameObject>(AddUiChild(*row, "disableTier", {1000, 300}));
            // Tier 1 needs no points, so it gets no locked cover; its entry stays empty and
            // SetActive skips it.
            if (tier > 1) p.disableInfo[k] = engine::Ref<engine::GameObject>(AddUiChild(*row, "disableInfo", {1000, 300}));
            static constexpr screenkit::Spot kRow[] = {
                {"txtChoose", 0, 110, 900, 70},
                screenkit::Grid("Reward{}", -330, -30, 280, 180, UIGrateful::kChoices, UIGrateful::kChoices, 330, 0, 1)};
            screenkit::LayOut(*row, kRow);
        }
        static constexpr screenkit::Spot kLayout[] = {{"txtTime", 0, 700, 600, 100},
                                                        screenkit::Rows("Tier{}", 0, 400, 1000, 300, UIGrateful::kTierCount, 350, 1),
                                                        {"btnShowEnough", 300, -600, 400, 140},
                                                        {"btnLater", -300, -600, 400, 140}};
        screenkit::LayOut(root, kLayout);
    });
}
