/*
 * Builds the shop popup from tables of cards and runs it while it is open. RegisterShopTemplate
 * supplies a builder that creates the tabs, cards and banners and binds them to the dialog's Refs;
 * Start then shows or hides them from saved state, and Update runs the free-gold count-down. A tap
 * on the free-gold card goes through ClickFreeGold to a video and on to FreeGoldReward, which
 * stores the next cool-down, restarts the count-down and credits the gold. Saved progress comes
 * from DecodeData, while ItemManager holds flags shared with the rest of the game, such as whether
 * the shop is showing.
 */
#include "liveops/DialogInapp.h"

#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/InAppManager.h"
#include "liveops/OfferPopups.h"
#include "liveops/ShopButtons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "round/results/EndGameGoldManager.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "services/FBManager.h"
#include "services/IronSourceManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "services/VideoStateAutoCheck.h"

// Picks the tab before the popup is shown. Start does not touch the tabs, so the choice made here
// stands. Going through SelectTab means that opening on the coins tab is logged just like a tap on
// it.
void DialogInapp::Show(int tab, bool withOverlay, std::function<void()> onClosed) {
    indexShow = tab;
    // Start sets this flag again; Hide and OnDestroy clear it. A new way of closing the shop has
    // to clear it too, or the shop goes on counting as open.
    ItemManager::isDialogInappShow = true;
    // The store front is ready before the pack buttons ask for their prices.
    InAppManager::Instance()->ReadyStore();
    // A tab of -1, for example, fails the range check: no tab changes and no event is logged, so a
    // freshly built shop stays on the coins tab its template marked.
    if (tab >= Coins && tab <= Crystal) SelectTab(tab);
    BasePopup::Show(nullptr, withOverlay, std::move(onClosed));
}

// Brings the freshly built cards in line with saved state. Nearly every Ref is tested first, so a
// layout lacking one of these parts still starts.
void DialogInapp::Start() {
    ItemManager::isDialogInappShow = true;
    VASKPlugins::CrossAdsManager::HideFloatAds();
    // Only the value 0 removes the card. The code below still prepares its amount and count-down,
    // and leaves the hidden card hidden.
    if (objFreeGold && ItemManager::on_off_free_gold == 0) objFreeGold->SetActive(false);
    // Free gold: awake at once unless a cool-down is still running.
    UpdateTime();
    DailyQuestManager::isGoVideo = false;
    // Locked first, then opened only if no time is left, so a running cool-down needs no branch of
    // its own. isSetFreeGold stays false here: Update then either counts down or, on its first
    // frame, confirms the open state and latches it.
    SetFreeGoldClickable(false);
    if (countDownVideo.ticks <= 0) {
        if (txtCountVideo) txtCountVideo->SetText("");
        SetFreeGoldClickable(true);
    }
    // Worked out once and kept in `gold`, the same value ClickFreeGold hands to the reward. The
    // player is therefore paid what the card showed, even if the level changes while the shop is
    // open.
    gold = FreeGoldAmount(DecodeData::Get(GAMESTATE::LEVEL, 0));
    if (txtContentFreeGold) txtContentFreeGold->SetText(GoldInapp::FormatBalance(gold));
    // Best-sale entries of the day, badged until a tab carrying them is opened.
    const int best = ItemManager::packBestSaling;
    const bool crystalBest = best == 1 || best == 7 || best == 8 || best == 9 || best == 10;
    if (packCrystal) packCrystal->SetActive(crystalBest);
    if (packTicket) packTicket->SetActive(best == 3);
    if (packEpic) packEpic->SetActive(best == 5);
    // The best-sale ticket card takes the place of the normal one, so the same tickets are not
    // offered at two prices side by side. The ITEM_SALE check further down hides the normal card
    // for the same reason.
    if (best == 3 && packTicketNormal) packTicketNormal->SetActive(false);
    if (notiBestSaleCrystal) notiBestSaleCrystal->SetActive(crystalBest && !ItemManager::isClickTabBestSale);
    if (notiBestSaleMisc) notiBestSaleMisc->SetActive((best == 3 || best == 5) && !ItemManager::isClickTabBestSale);
    // The drone-ticket pack's sale twin on its sale day.
    if (engine::Prefs::GetInt(stored_keys::ITEM_SALE, 0) == 4) {
        if (packTicketSale) packTicketSale->SetActive(true);
        if (packTicketNormal) packTicketNormal->SetActive(false);
    }
    // The VIP banner from campaign level 8: the first banner at VIP 0, the points still missing
    // for the next level up to VIP 11, none at VIP 12.
    auto on = [](const engine::Ref<engine::GameObject>& go, bool v) { if (go) go->SetActive(v); };
    // The template switches off only the parent banner and leaves both lines under it active. All
    // three are cleared here so that each branch has to light just the parent and the one line it
    // wants; otherwise both texts would overlap.
    on(banner, false);
    on(firstBanner, false);
    on(secondBanner, false);
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) >= 8) {
        const int vip = DecodeData::Get(GAMESTATE::VIP, 0);
        if (vip == 0) {
            on(banner, true);
            on(firstBanner, true);
        } else if (vip <= 11) {
            on(banner, true);
            on(secondBanner, true);
            // The index is clamped to 0..11 before it reaches the table. With ItemManager::vip at
            // 3, entry 3 minus the points already held is the number shown, and the text names
            // level 4 as the goal.
            const int missing = InAppManager::_pointVipMax[static_cast<size_t>(ItemManager::vip < 0 ? 0 : ItemManager::vip > 11 ? 11 : ItemManager::vip)] -
                                DecodeData::Get(GAMESTATE::VIP_POINT, 0);
            if (txtSecondBanner)
                txtSecondBanner->SetText(screenkit::Localize("msg_need_x_vip_point_for_vip", std::to_string(missing),
                                                             std::to_string(ItemManager::vip + 1)));
        }
    }
}

// The logging way to change tabs, used by Show and the tab buttons. MarkTab does the visible part
// alone, which is why the template calls MarkTab directly: building the shop then reports no
// free-gold impression.
void DialogInapp::SelectTab(int tab) {
    if (tab == Coins) AnalysticManager::Instance()->LogEvent("Video_Popup_Show", {{"Where", "FreeGold"}});
    MarkTab(tab);
}

// The position in this array is compared with `tab`, so the rows must keep the order of the Tab
// enum: coins 0, packs 1, items 2, crystal 3. A value outside 0..3 matches no row and would hide
// all four groups. Missing groups or buttons are skipped.
void DialogInapp::MarkTab(int tab) {
    const std::pair<engine::GameObject*, engine::Button*> tabs[] = {
        {groupCoins.get(), btnGold.get()}, {groupPacks.get(), btnPack.get()},
        {groupItems.get(), btnItem.get()}, {groupCrystal.get(), btnCrystal.get()}};
    for (int i = 0; i < 4; ++i) {
        const bool on = i == tab;
        if (tabs[i].first) tabs[i].first->SetActive(on);
        // The open tab's button is lit, the others dimmed.
        if (engine::Button* b = tabs[i].second)
            if (auto* face = b->gameObject()->GetComponent<engine::Image>()) face->SetColor({1, 1, 1, on ? 1.0f : 0.4f});
    }
}

// Every tap logs the free-gold impression through SelectTab, also when the coins tab is already
// open.
void DialogInapp::HandClickCoins() {
    PlayClickSound();
    SelectTab(Coins);
}
void DialogInapp::HandClickPacks() {
    PlayClickSound();
    SelectTab(Packs);
}
void DialogInapp::HandClickItems() {
    PlayClickSound();
    SelectTab(Items);
    // One flag serves both badges: Start reads it for the items tab and the crystal tab alike. The
    // badge is also switched off directly, because Start is what reads the flag and it will not
    // react while the shop stays open.
    ItemManager::isClickTabBestSale = true;
    if (notiBestSaleMisc) notiBestSaleMisc->SetActive(false);
}
void DialogInapp::HandClickCrystal() {
    PlayClickSound();
    SelectTab(Crystal);
    const int best = ItemManager::packBestSaling;
    if (best == 1 || best == 7 || best == 8) {
        if (notiBestSaleCrystal) notiBestSaleCrystal->SetActive(false);
        ItemManager::isClickTabBestSale = true;
    }
}

void DialogInapp::ClickRestorePurchase() {
    PlayClickSound();
    InAppManager::Instance()->RestorePurchases();
}

// Without a UiSubscription instance only the click sound is played. The shop is not hidden first,
// so it is still there underneath when the offer closes.
void DialogInapp::ClickSubscription(int typeSub) {
    PlayClickSound();
    if (UiSubscription* sub = UiSubscription::Instance()) sub->Show(typeSub, nullptr);
}

// Calls the class's own Hide, which clears the shop-showing flag before the base class closes the
// popup.
void DialogInapp::ClickClose() {
    PlayClickSound();
    Hide();
}

// Keeps the button and its attention marker in step. Change either through here, or the marker
// could call for a tap on a locked button.
void DialogInapp::SetFreeGoldClickable(bool on) {
    if (btnFreeGold) btnFreeGold->SetInteractable(on);
    if (animFreeGold) animFreeGold->SetActive(on);
}

// Reads the stored end of the cool-down and the time left from one and the same `now`, so the two
// fields agree. An end equal to or before `now` gives zero or negative ticks, which Start and
// Update both take as ready.
void DialogInapp::UpdateTime() {
    const DateTime now = ItemManager::Now();
    timeRemainVideo = ItemManager::ReadTimestamp(stored_keys::COUNT_DOWN_FREE_GOLD, now);
    countDownVideo = timeRemainVideo - now;
}

// Works in two phases. While time is left it refreshes the count-down and returns; the first frame
// that starts with none left opens the button, clears the text and sets isSetFreeGold, after which
// each call returns early. FreeGoldReward clears that latch to begin the next round.
void DialogInapp::Update() {
    if (!isSetFreeGold && countDownVideo.ticks > 0) {
        // Measured afresh against the stored end instead of subtracting frame time, so time spent
        // with the game paused or slowed still counts towards the cool-down.
        countDownVideo = timeRemainVideo - ItemManager::Now();
        // The text changes once a second; the frames between reuse it.
        const int seconds = static_cast<int>(countDownVideo.ticks / engine::Clock::TicksPerSecond);
        // shownSeconds_ starts at -1, which differs from any remaining time, so the first frame of
        // a count-down always writes its text. With 0.4 seconds left the cast gives 0 and the text
        // reads 00:00:00 until the button opens.
        if (seconds != shownSeconds_ && txtCountVideo) {
            shownSeconds_ = seconds;
            // The form HH:MM:SS takes eight characters and the terminator. The longest cool-down,
            // 3000 seconds, reads 00:50:00, and snprintf cuts anything longer instead of running
            // past the buffer.
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", countDownVideo.Hours(), countDownVideo.Minutes(),
                          countDownVideo.Seconds());
            txtCountVideo->SetText(buffer);
        }
        return;
    }
    if (isSetFreeGold) return;
    SetFreeGoldClickable(true);
    if (txtCountVideo) txtCountVideo->SetText("");
    isSetFreeGold = true;
}

// The integer arithmetic runs from left to right: a reward of 1250 becomes 3750, then 37, then
// 3700. Dividing by 100 and multiplying back drops the tens and units, so the two steps must not
// be cancelled out. A reward of 33 or less gives 0.
int DialogInapp::FreeGoldAmount(int level) {
    return EndGameGoldManager().LevelToGoldReward(level, 0, 10) * 3 / 100 * 100;
}

// Does not look at the cool-down itself; it relies on SetFreeGoldClickable keeping the button
// locked until the time has run out. The click is counted and logged before the ad is requested,
// so these figures include taps whose video is not finished.
void DialogInapp::ClickFreeGold() {
    PlayClickSound();
    ItemManager::SetCountClickVideoReward();
    AnalysticManager::Instance()->LogEvent("Video_Popup_Click", {{"Where", "FreeGold"}});
    // The callback may run long after this method has returned. It therefore keeps a Ref, which
    // can be tested later, and a copy of the amount instead of reading `gold` from a shop that may
    // be gone.
    engine::Ref<DialogInapp> self(this);
    const int amount = gold;
    IronSourceManager::Instance()->ShowVideoAds(
        std::function<engine::Routine()>([self, amount] { return FreeGoldReward(self, amount); }));
}

// A static coroutine that takes both arguments by value, so they live in its own frame and outlast
// the lambda that started it as well as the dialog. Turning it into a member function or passing
// references would tie the payment to objects that may vanish during the waits.
engine::Routine DialogInapp::FreeGoldReward(engine::Ref<DialogInapp> shop, int amount) {
    co_await engine::WaitForSeconds{0.2f};
    AnalysticManager::Instance()->VideoWatched("FreeGold");
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILYTASK_START);
    // Stays set through the second wait and is cleared on the last line. An early exit added in
    // between has to clear it as well.
    ItemManager::isAnimGoldReceive = true;
    DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 37);
    // The end must be written before UpdateTime is called below, since UpdateTime reads it back
    // from storage. It is stored whether or not the shop still exists, so reopening the shop finds
    // the cool-down running.
    const DateTime end = ItemManager::Now().AddSeconds(GetCooldownFreeGold(DecodeData::Get(GAMESTATE::LEVEL, 0)));
    TimeFromToGoogle::WriteTimeStamp(stored_keys::COUNT_DOWN_FREE_GOLD, end);
    // The pointer is fetched anew after each wait, because the shop can be destroyed while the
    // coroutine is suspended. Keeping `s` across a co_await would risk using a dead object.
    if (DialogInapp* s = shop.get()) {
        // Releases Update's latch so that it counts again, and resets the last shown second so
        // that the new text is written at once.
        s->isSetFreeGold = false;
        s->shownSeconds_ = -1;
        s->UpdateTime();
        if (s->fxReceiveGold) s->fxReceiveGold->SetActive(true);
        if (s->txtGoldReceive)
            s->txtGoldReceive->SetText(screenkit::Localize("msg_get_gold_in_game", std::to_string(amount), ""));
    }
    FBManager::PutEventFB("TimesShowVideo", 100);
    ItemManager::SetDailyVideoWatched(1);
    co_await engine::WaitForSeconds{3.1f};
    if (DialogInapp* s = shop.get()) {
        s->SetFreeGoldClickable(false);
        if (s->fxReceiveGold) s->fxReceiveGold->SetActive(false);
    }
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK_GETCOINDAILY);
    // The credit does not depend on the shop still being open.
    GoldInapp::UpdateGold(amount, CollectGold::WatchVideoInShop);
    ItemManager::isAnimGoldReceive = false;
}

// The first limit is exclusive and the later ones inclusive: level 25 waits 600 seconds, levels 26
// to 50 wait 1200, level 51 waits 1800, level 81 waits 2400, and from level 121 on it is 3000. A
// level of 0, the default for a missing save, gets the shortest wait.
int DialogInapp::GetCooldownFreeGold(int level) {
    if (level < 26) return 600;
    if (level <= 50) return 1200;
    if (level <= 80) return 1800;
    if (level <= 120) return 2400;
    return 3000;
}

namespace {

using screenkit::Spot;

// One pack card of a tab: what it is (a picture and either the amount it gives or its name) and
// the product behind its buy button.
struct PackEntry {
    // Becomes the name of the card's object under its tab.
    const char* name;
    const char* sku;
    // Copied to InappButton::coin and, on a card with a sale price, to UIElementSale::type. In the
    // coins table it equals the gold amount; in the other tables it is a number of its own,
    // unrelated to `amount`.
    int pack;
    const char* price;
    // Null means the pack has no sale: AddPack then uses the normal price for both price fields
    // and builds no struck-through label.
    const char* salePrice = nullptr;
    const char* picture = "IconGold";
    const char* label = nullptr;  // a language key; without one the card shows `amount`
    // Left at 0 when the card shows words. If both a label and an amount are given, the amount is
    // the large figure and the label names its kind below.
    int amount = 0;
};

// The order of rows is the order on screen. These six fill two rows of the grid; the free-gold
// card and the two gold exchanges, added later by the template, make up the third.
constexpr PackEntry kCoins[] = {
    {"Gold4000", "gold4000", 4000, "1.99$", nullptr, "IconGold", nullptr, 4000},
    {"Gold13000", "gold13000", 13000, "4.99$", nullptr, "IconGold", nullptr, 13000},
    {"Gold30000", "gold30000", 30000, "9.99$", nullptr, "IconGold", nullptr, 30000},
    {"Gold70000", "gold70000", 70000, "19.99$", nullptr, "IconGold", nullptr, 70000},
    {"Gold200000", "gold200000", 200000, "49.99$", nullptr, "IconGold", nullptr, 200000},
    {"Gold400000", "gold400000", 400000, "99.99$", nullptr, "IconGold", nullptr, 400000},
};
// Each of these has a sale price, so each card also gets a UIElementSale. None has an amount, so
// the card shows the pack's name.
constexpr PackEntry kPacks[] = {
    {"GunPack", "gunpack", 0, "19.99$", "9.99$", "IconShip5", "title_spaceship_pack"},
    {"SupplyPack", "supplypack", 1, "4.99$", "2.99$", "IconLucky1", "title_supply_pack"},
    {"UltraPack", "ultrapack", 2, "29.99$", "14.99$", "IconShip7", "title_ultra_pack"},
    {"OfferPack", "offerpack", 3, "2.99$", "0.99$", "IconGold", "txt_shop_offer_pack"},
    {"LegendaryPack", "legendarypack", 9, "49.99$", "29.99$", "IconLucky3", "txt_shop_legendary_pack"},
    {"KingPack", "kingpack", 11, "19.99$", "9.99$", "IconCrystal", "title_king_pack"},
    {"SuperShip", "supership", 14, "99.99$", "49.99$", "IconShip9", "txt_shop_super_ship_pack"},
    {"MillionairePack", "millionairepack", 15, "99.99$", "49.99$", "IconGold", "txt_shop_millionaire_pack"},
    {"GoldCardPack", "goldcardpack", 17, "29.99$", "14.99$", "IconBadge2", "txt_shop_gold_card_pack"},
};
// The event coin rows share one label and differ in amount, so CardWhat prints the number and
// CardKind adds the name beneath it. The rows above them have no amount and show their label
// alone.
constexpr PackEntry kItems[] = {
    {"ItemPower", "item_power", 101, "0.99$", nullptr, "IconLucky0", "txt_shop_power_pack"},
    {"ItemSuper", "item_super", 102, "0.99$", nullptr, "IconLucky2", "title_super_pack"},
    {"ItemLife", "item_life", 103, "0.99$", nullptr, "IconHeart", "title_heart_pack"},
    {"ItemBomb", "item_bomb", 104, "0.99$", nullptr, "IconLucky4", "title_bomb_pack"},
    {"ItemShield", "item_shield", 105, "0.99$", nullptr, "IconLucky5", "title_shield_pack"},
    {"RemoveAds", "removeads", 106, "0.99$", nullptr, "IconLock", "btn_remove_ads"},
    {"EventCoin400", "eventcoin1", 50, "0.99$", nullptr, "IconEventCoin", "msg_event_coin", 400},
    {"EventCoin2000", "eventcoin2", 51, "4.99$", nullptr, "IconEventCoin", "msg_event_coin", 2000},
    {"EventCoin5000", "eventcoin3", 52, "9.99$", nullptr, "IconEventCoin", "msg_event_coin", 5000},
    {"EventCoin12000", "eventcoin4", 53, "19.99$", nullptr, "IconEventCoin", "msg_event_coin", 12000},
    {"EventCoin40000", "eventcoin5", 54, "49.99$", nullptr, "IconEventCoin", "msg_event_coin", 40000},
};
// The pack numbers do not follow the amounts: 112 gives 6 crystals while 107 gives 400. Look them
// up by row and do not derive one from the other.
constexpr PackEntry kCrystals[] = {
    {"Crystal6", "crystal6", 112, "0.99$", nullptr, "IconCrystal", nullptr, 6},
    {"Crystal20", "crystal20", 110, "1.99$", nullptr, "IconCrystal", nullptr, 20},
    {"Crystal50", "crystal50", 109, "4.99$", nullptr, "IconCrystal", nullptr, 50},
    {"Crystal120", "crystal120", 108, "9.99$", nullptr, "IconCrystal", nullptr, 120},
    {"Crystal400", "crystal400", 107, "29.99$", nullptr, "IconCrystal", nullptr, 400},
    {"Crystal800", "crystal800", 111, "49.99$", nullptr, "IconCrystal", nullptr, 800},
};

// The shop on the reference screen: the title and close at the top, the four tabs under them,
// the VIP line, the open tab's cards in a grid of three columns, restore purchases at the foot.
constexpr Spot kShopLayout[] = {
    {"Frame", 0, -10, 1070, 1880},
    {"Title", 0, 860, 700, 90},
    {"btnClose", 460, 860, 120, 120},
    {"TabCoins", -390, 720, 250, 110},
    {"TabPacks", -130, 720, 250, 110},
    {"TabItems", 130, 720, 250, 110},
    {"TabCrystal", 390, 720, 250, 110},
    {"TabItems/Badge", 105, 40, 40, 40},
    {"TabCrystal/Badge", 105, 40, 40, 40},
    {"VipBanner", 0, 615, 1000, 60},
    {"VipBanner/First", 0, 0, 1000, 60},
    {"VipBanner/First/Text", 0, 0, 1000, 60},
    {"VipBanner/Second", 0, 0, 1000, 60},
    {"VipBanner/Second/Text", 0, 0, 1000, 60},
    {"Coins", 0, -90, 1040, 1330},
    {"Packs", 0, -90, 1040, 1330},
    {"Items", 0, -90, 1040, 1330},
    {"Crystal", 0, -90, 1040, 1330},
    {"BtnRestore", 0, -860, 460, 100},
};

// The tabs' grids: cards of 330 x 180, filled row by row from the top; a hidden card leaves no gap.
constexpr engine::Vector2 kCard{330, 180};

// Inside a pack card: the whole card is its buy button, with the picture and what it gives on
// it; the price runs along its foot, the x2 and (on a pack that has a sale price) the normal
// price of a sale at its top corners.
constexpr Spot kPackCard[] = {
    {"BtnBuy", 0, 0, 330, 180},
    {"BtnBuy/Picture", -100, 10, 80, 80},
    {"BtnBuy/Amount", 50, 10, 210, 90},
    {"Price", 0, -62, 300, 44},
    {"X2", 115, 68, 90, 36},
    {"X2/Value", 0, 0, 90, 36},
};
// Kept apart from kPackCard because a Sale child exists only on cards with a sale price. It sits
// in the left top corner, opposite the X2 badge.
constexpr Spot kSaleCard[] = {
    {"Sale", -95, 68, 130, 36},
    {"Sale/NormalPrice", 0, 0, 130, 36},
};
// A card that is a button itself (an exchange, a subscription): picture and what it gives, the
// price along its foot.
constexpr Spot kButtonCard[] = {
    {"Picture", -100, 10, 80, 80},
    {"Amount", 50, 10, 210, 90},
    {"Price", 20, -62, 260, 44},
    {"Cost", -120, -62, 40, 40},
};
// The best sale of the day: its value, the normal price struck beside the sale price.
constexpr Spot kBestSaleCard[] = {
    {"BtnBuy", 0, 0, 330, 180},
    {"BtnBuy/Picture", -100, 20, 80, 80},
    {"BtnBuy/Label", 50, 45, 210, 44},
    {"Value", 50, 0, 210, 44},
    {"CostNormal", -80, -62, 150, 40},
    {"CostSale", 80, -62, 150, 40},
};
// The Bought and Offer captions take opposite top corners, at x 115 and -115, so they do not
// overlap even when both are visible.
constexpr Spot kStarterCard[] = {
    {"BtnBuy", 0, 0, 330, 180},
    {"BtnBuy/Picture", -100, 10, 80, 80},
    {"BtnBuy/Amount", 50, 10, 210, 90},
    {"Price", 0, -62, 300, 44},
    {"Bought", 115, 68, 90, 36},
    {"Offer", -115, 68, 90, 36},
};
// Received covers the full 330 x 180 of the card, and the template creates it last, so it is drawn
// over the button, amount and count-down while the reward message is up.
constexpr Spot kFreeGoldCard[] = {
    {"btnFreeGold", 0, 0, 330, 180},
    {"btnFreeGold/Picture", -100, 10, 80, 80},
    {"btnFreeGold/Label", 50, 10, 210, 90},
    {"btnFreeGold/Attention", 140, 65, 30, 30},
    {"Amount", 0, -62, 300, 44},
    {"CountDown", 0, 62, 300, 40},
    {"Received", 0, 0, 330, 180},
    {"Received/Text", 0, 0, 310, 120},
};

engine::Text* CardText(engine::GameObject& parent, const char* name, int fontSize) {
    engine::Text* t = VASKPlugins::AddText(parent, name);
    t->SetFontSize(fontSize);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    return t;
}

// What a card gives: the words of its key, or its amount with thousands separators.
void CardWhat(engine::GameObject& parent, const char* label, int amount) {
    // Both branches name their child "Amount", the name the layout tables and CardKind look for.
    // For example, the power pack (label, amount 0) shows its words, Crystal20 (no label) shows
    // 20, and EventCoin400 (both) shows 400.
    if (label && amount <= 0) screenkit::AddCaption(parent, "Amount", label, {210, 90}, 28);
    else CardText(parent, "Amount", 34)->SetText(GoldInapp::FormatBalance(amount));
}

// A card that gives an amount of something other than gold or crystals names it under the
// amount (event coins are no gold, though they are counted as coins).
void CardKind(engine::GameObject& card, const char* label, int amount) {
    // Gold and crystal cards have no label, and word cards have no amount; both leave here
    // unchanged.
    if (!label || amount <= 0) return;
    engine::Transform* face = card.transform()->Find("BtnBuy");
    engine::Transform* value = face ? face->Find("Amount") : nullptr;
    if (!value) return;
    // Lifts the number from y 10 to y 32 to make room for the name at y -14.
    screenkit::Place(value->gameObject(), {50, 32}, {210, 50});
    screenkit::Place(screenkit::AddCaption(*face->gameObject(), "Kind", label, {210, 40}, 24)->gameObject(), {50, -14}, {210, 40});
}

// Builds one complete pack card and returns its InappButton, so that the caller can reach the
// card's object to show or hide it later. The texts are created first and placed at the end, when
// every child the layout names exists.
InappButton* AddPack(engine::GameObject& group, const PackEntry& e) {
    engine::GameObject* go = VASKPlugins::AddUiChild(group, e.name, kCard);
    auto* b = go->AddComponent<InappButton>();
    b->sku = e.sku;
    b->coin = e.pack;
    b->priceText = e.price;
    b->priceSale = e.salePrice ? e.salePrice : e.price;
    b->coinText = CardText(*go, "Price", 30);
    // The closure lives in the button, so it holds a Ref and tests it before use instead of
    // trusting a raw pointer.
    engine::Ref<InappButton> self(b);
    engine::Button* buy = VASKPlugins::AddButton(*go, "BtnBuy", [self] { if (self) self->ClickBuy(); });
    // The card's face is drawn first, its price over it.
    buy->transform()->SetAsFirstSibling();
    screenkit::AddPicture(*buy->gameObject(), "Picture", e.picture);
    CardWhat(*buy->gameObject(), e.label, e.amount);
    engine::GameObject* badge = VASKPlugins::AddUiChild(*go, "X2");
    b->txtCoinX2 = CardText(*badge, "Value", 26);
    badge->SetActive(false);
    b->gobPlus = badge;
    if (e.salePrice) {
        // A sale pack's price label: on the sale of the day the sale price, with the normal one
        // struck through beside it.
        engine::GameObject* sale = VASKPlugins::AddUiChild(*go, "Sale");
        // textTrue is the very Text that the InappButton holds as coinText. Two components thus
        // refer to one price label, which matters when changing what either of them writes there.
        auto* label = go->AddComponent<UIElementSale>();
        label->sku = e.sku;
        label->type = e.pack;
        label->textTrue = b->coinText;
        label->textSale = CardText(*sale, "NormalPrice", 24);
        label->truePrice = e.price;
        label->salePrice = e.salePrice;
        label->lineSale = sale;
        sale->SetActive(false);
    }
    screenkit::LayOut(*go, kPackCard);
    // Has to follow the kPackCard layout: that table puts BtnBuy/Amount at y 10 and would undo the
    // shift made here.
    CardKind(*go, e.label, e.amount);
    if (e.salePrice) screenkit::LayOut(*go, kSaleCard);
    return b;
}

// A tab's content: its cards laid out three to a row from the top.
engine::GameObject* AddGrid(engine::GameObject& root, const char* name) {
    // Three cards of 330 with two gaps of 15 take 1020 of the 1040 width. Seven rows of 180 with
    // six gaps of 10 take 1320 of the 1330 height, so a tab holds 21 cards; the items tab, with
    // hidden cards counted, already has 20.
    engine::GameObject* group = VASKPlugins::AddUiChild(root, name, {1040, 1330});
    auto* grid = group->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(kCard);
    grid->SetSpacing({15, 10});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    return group;
}

// Taking the table by reference keeps its length, so the loop covers a row added to a table
// without any count to update.
template <size_t N>
engine::GameObject* AddTab(engine::GameObject& root, const char* name, const PackEntry (&entries)[N]) {
    engine::GameObject* group = AddGrid(root, name);
    for (const PackEntry& e : entries) AddPack(*group, e);
    return group;
}

}  // namespace

void RegisterShopTemplate() {
    using VASKPlugins::AddButton;
    using screenkit::AddCaption;
    using screenkit::AddPicture;
    // The builder fills an empty root and binds the dialog's Refs as it goes. Within a grid, cards
    // appear in the order they are created, so moving a block here also moves its cards on screen.
    VASKPlugins::RegisterPopupTemplate<DialogInapp>([](engine::GameObject& root, DialogInapp& p) {
        engine::Ref<DialogInapp> self(&p);
        screenkit::AddBackdrop(root, "Frame", {0, -10}, {1070, 1880});
        AddCaption(root, "Title", "txt_shop_title", {700, 90}, 52);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.btnGold = AddButton(root, "TabCoins", [self] { if (self) self->HandClickCoins(); });
        p.btnPack = AddButton(root, "TabPacks", [self] { if (self) self->HandClickPacks(); });
        p.btnItem = AddButton(root, "TabItems", [self] { if (self) self->HandClickItems(); });
        p.btnCrystal = AddButton(root, "TabCrystal", [self] { if (self) self->HandClickCrystal(); });
        p.btnRestore = AddButton(root, "BtnRestore", [self] { if (self) self->ClickRestorePurchase(); });
        p.groupCoins = AddTab(root, "Coins", kCoins);
        // The free-gold card on the coins tab: a video for the gold it shows, then its count-down.
        p.objFreeGold = VASKPlugins::AddUiChild(*p.groupCoins, "FreeGold", kCard);
        p.btnFreeGold = AddButton(*p.objFreeGold, "btnFreeGold", [self] { if (self) self->ClickFreeGold(); });
        VideoStateAutoCheck::AddTo(*p.btnFreeGold, VideoPlace::VideoInShop);
        AddPicture(*p.btnFreeGold->gameObject(), "Picture", "IconGold");
        AddCaption(*p.btnFreeGold->gameObject(), "Label", "txt_shop_free_gold", {210, 90}, 28);
        p.txtContentFreeGold = CardText(*p.objFreeGold, "Amount", 30);
        p.txtCountVideo = CardText(*p.objFreeGold, "CountDown", 28);
        p.animFreeGold = VASKPlugins::AddUiChild(*p.btnFreeGold->gameObject(), "Attention");
        p.fxReceiveGold = VASKPlugins::AddUiChild(*p.objFreeGold, "Received");
        p.fxReceiveGold->AddComponent<engine::Image>()->SetColor({0.05f, 0.2f, 0.1f, 0.95f});
        p.txtGoldReceive = CardText(*p.fxReceiveGold, "Text", 28);
        p.fxReceiveGold->SetActive(false);
        screenkit::LayOut(*p.objFreeGold, kFreeGoldCard);
        p.groupPacks = AddTab(root, "Packs", kPacks);
        p.groupItems = AddTab(root, "Items", kItems);
        p.groupCrystal = AddTab(root, "Crystal", kCrystals);
        // The drone-ticket pack, its sale twin and the best-sale entries of the day.
        p.packTicketNormal =
            AddPack(*p.groupItems, {"Ticket", "droneticket", 4, "4.99$", nullptr, "IconTicket", nullptr, 10})->gameObject();
        // Same pack number and ticket count as the normal card, but its own product and a lower
        // price. It stays hidden until Start finds the ticket sale on and swaps the two.
        InappButton* ticketSale =
            AddPack(*p.groupItems, {"TicketSale", "droneticketsale", 4, "2.99$", nullptr, "IconTicket", nullptr, 10});
        ticketSale->sku = "droneticketsale";
        p.packTicketSale = ticketSale->gameObject();
        p.packTicketSale->SetActive(false);
        // Makes a best-sale card and leaves it hidden; Start decides which one to show. For
        // tickets and the epic pack, the types 3 and 5 passed below are the same values Start
        // compares with packBestSaling.
        auto bestSale = [](engine::GameObject& group, const char* name, int type, const char* normal, const char* sale,
                           const char* picture) {
            engine::GameObject* go = VASKPlugins::AddUiChild(group, name, kCard);
            auto* b = go->AddComponent<BestSaleInShop>();
            b->type = type;
            b->skuNormal = normal;
            b->skuBestSale = sale;
            b->txtCostNormal = CardText(*go, "CostNormal", 26);
            b->txtCostSale = CardText(*go, "CostSale", 30);
            b->txtValue = CardText(*go, "Value", 30);
            engine::Ref<BestSaleInShop> ref(b);
            engine::Button* buy = VASKPlugins::AddButton(*go, "BtnBuy", [ref] { if (ref) ref->ClickBuy(); });
            buy->transform()->SetAsFirstSibling();
            AddPicture(*buy->gameObject(), "Picture", picture);
            AddCaption(*buy->gameObject(), "Label", "txt_shop_best_sale", {210, 44}, 28);
            screenkit::LayOut(*go, kBestSaleCard);
            go->SetActive(false);
            return go;
        };
        p.packCrystal = bestSale(*p.groupCrystal, "BestSaleCrystal", 1, "crystal2499", "bestsale1", "IconCrystal");
        p.packTicket = bestSale(*p.groupItems, "BestSaleTicket", 3, "droneticket", "bestsale3", "IconTicket");
        p.packEpic = bestSale(*p.groupItems, "BestSaleEpic", 5, "legendarypack", "bestsale5", "IconLucky3");
        // The badges hang on the tab buttons and not in the tab contents, so they can be seen
        // while another tab is open.
        p.notiBestSaleCrystal = VASKPlugins::AddUiChild(*p.btnCrystal->gameObject(), "Badge");
        p.notiBestSaleMisc = VASKPlugins::AddUiChild(*p.btnItem->gameObject(), "Badge");
        for (engine::GameObject* badge : {p.notiBestSaleCrystal.get(), p.notiBestSaleMisc.get()}) {
            badge->AddComponent<engine::Image>()->SetColor({0.95f, 0.25f, 0.2f, 1.0f});
        }
        // The subscription packs open the offer of their tier.
        static constexpr const char* kSubSkus[] = {InAppManager::SubClientGold, InAppManager::SubClientCrystal,
                                                   InAppManager::SubClientLegendary};
        // The SKU, price, name and picture arrays run in parallel and are read at tier - 1, so a
        // new tier needs an entry in each of them and a higher loop limit. Tier 2, for instance,
        // takes \"10$\" and IconCrystal.
        static constexpr const char* kSubPrices[] = {"5$", "10$", "30$"};
        static constexpr const char* kSubNames[] = {"txt_shop_golden_subscription", "txt_shop_crystal_subscription",
                                                    "txt_shop_legendary_subscription"};
        static constexpr const char* kSubPictures[] = {"IconGold", "IconCrystal", "IconStar"};
        for (int tier = 1; tier <= 3; ++tier) {
            // Created without a handler because the click needs the SubscriptionInShop component,
            // which can only be added once the button exists. The listener follows below and
            // passes the tier counted from 1.
            engine::Button* b = AddButton(*p.groupPacks, "Subscription" + std::to_string(tier), nullptr);
            auto* sub = b->gameObject()->AddComponent<SubscriptionInShop>();
            sub->sku = kSubSkus[tier - 1];
            sub->priceDefault = kSubPrices[tier - 1];
            AddPicture(*b->gameObject(), "Picture", kSubPictures[tier - 1]);
            AddCaption(*b->gameObject(), "Amount", kSubNames[tier - 1], {210, 90}, 28);
            sub->txtPrice = CardText(*b->gameObject(), "Price", 30);
            engine::Ref<SubscriptionInShop> ref(sub);
            b->onClick.AddListener([ref, tier] { if (ref) ref->ClickSubscription(tier); });
            // Uses just the first three spots, as a subscription has no Cost icon. Cost must
            // therefore remain the last row of kButtonCard.
            screenkit::LayOut(*b->gameObject(), std::span(kButtonCard, 3));
        }
        // The four starter packs, each shown as bought once it is.
        static constexpr const char* kStarterPrices[] = {"1.99$", "1.99$", "0.99$", "0.99$"};
        static constexpr const char* kStarterPictures[] = {"IconGold", "IconGold", "IconCrystal", "IconCrystal"};
        // Packs are numbered from 1, both in `index` and in the SKU (starterpack1 to
        // starterpack4), while the price and picture arrays start at 0.
        for (int pack = 1; pack <= 4; ++pack) {
            engine::GameObject* go = VASKPlugins::AddUiChild(*p.groupPacks, "StarterPack" + std::to_string(pack), kCard);
            auto* e = go->AddComponent<UIElementStartpack>();
            e->index = pack;
            e->sku = "starterpack" + std::to_string(pack);
            e->strPriceDefault = kStarterPrices[pack - 1];
            // No handler is attached here; the button is handed to UIElementStartpack through
            // btnBuy. Being created first, it also lies beneath the price and the corner captions.
            e->btnBuy = AddButton(*go, "BtnBuy", nullptr);
            AddPicture(*e->btnBuy->gameObject(), "Picture", kStarterPictures[pack - 1]);
            AddCaption(*e->btnBuy->gameObject(), "Amount", "btn_starter_pack", {210, 90}, 28);
            e->txtPrice = CardText(*go, "Price", 30);
            auto* bought = AddCaption(*go, "Bought", "txt_shop_bought", {90, 36}, 24)->gameObject();
            e->iconBuyed = engine::Ref<engine::GameObject>(bought);
            auto* offer = AddCaption(*go, "Offer", "title_sale", {90, 36}, 24)->gameObject();
            e->iconSale = engine::Ref<engine::GameObject>(offer);
            screenkit::LayOut(*go, kStarterCard);
        }
        // The crystal exchanges: gold, and ten of each booster.
        struct Exchange {
            const char* name;
            int crystals;
            // 0 on the booster rows, which makes CardWhat show the label instead of a number. On
            // the gold rows it is the gold received: 10 crystals give 10000, and 50 give 60000, a
            // better rate per crystal.
            int gold;
            ExchangeItemButton::TypeExchange type;
            ExchangeItemButton::TypeItem item;
            const char* picture;
            const char* label;
        };
        using TE = ExchangeItemButton::TypeExchange;
        using TI = ExchangeItemButton::TypeItem;
        static constexpr Exchange kExchanges[] = {
            {"ExchangeGold1", 10, 10000, TE::GOLD, TI::POWER, "IconGold", nullptr},
            {"ExchangeGold2", 50, 60000, TE::GOLD, TI::POWER, "IconGold", nullptr},
            {"ExchangePower", 20, 0, TE::ITEM, TI::POWER, "IconLucky0", "txt_shop_power_pack"},
            {"ExchangeSuper", 20, 0, TE::ITEM, TI::SUPER, "IconLucky2", "title_super_pack"},
            {"ExchangeShield", 20, 0, TE::ITEM, TI::SHIELD, "IconLucky5", "title_shield_pack"},
            {"ExchangeLife", 20, 0, TE::ITEM, TI::HEART, "IconHeart", "title_heart_pack"},
            {"ExchangeBomb", 20, 0, TE::ITEM, TI::BOMB, "IconLucky4", "title_bomb_pack"},
        };
        for (const Exchange& e : kExchanges) {
            // Gold exchanges join the coins tab and booster exchanges the items tab, each after
            // the cards already there.
            engine::GameObject& group = e.type == TE::GOLD ? *p.groupCoins : *p.groupItems;
            engine::Button* b = AddButton(group, e.name, nullptr);
            auto* x = b->gameObject()->AddComponent<ExchangeItemButton>();
            x->valueBuy = e.crystals;
            x->valueGet = e.gold;
            x->type = e.type;
            x->typeItem = e.item;
            AddPicture(*b->gameObject(), "Picture", e.picture);
            CardWhat(*b->gameObject(), e.label, e.gold);
            x->txtPrice = CardText(*b->gameObject(), "Price", 30);
            // The price is paid in crystals.
            AddPicture(*b->gameObject(), "Cost", "IconCrystal", {40, 40});
            engine::Ref<ExchangeItemButton> ref(x);
            b->onClick.AddListener([ref] { if (ref) ref->ClickExchange(); });
            // Unlike the subscriptions, these cards have a Cost icon and use all four spots.
            screenkit::LayOut(*b->gameObject(), kButtonCard);
        }
        p.banner = VASKPlugins::AddUiChild(root, "VipBanner");
        p.firstBanner = VASKPlugins::AddUiChild(*p.banner, "First");
        AddCaption(*p.firstBanner, "Text", "txt_shop_first_vip", {1000, 60}, 30);
        p.secondBanner = VASKPlugins::AddUiChild(*p.banner, "Second");
        p.txtSecondBanner = CardText(*p.secondBanner, "Text", 30);
        // Hides both lines through their parent; Start brings back the parent and the line that
        // fits the VIP level.
        p.banner->SetActive(false);
        // Runs once the tabs, badges and banner exist, since the table addresses them by path,
        // such as \"TabItems/Badge\". The button labels added below are not in the table and carry
        // their own sizes.
        screenkit::LayOut(root, kShopLayout);
        AddCaption(*p.btnGold->gameObject(), "Label", "txt_shop_tab_coins", {240, 100}, 34);
        AddCaption(*p.btnPack->gameObject(), "Label", "txt_shop_tab_packs", {240, 100}, 34);
        AddCaption(*p.btnItem->gameObject(), "Label", "txt_shop_tab_items", {240, 100}, 34);
        AddCaption(*p.btnCrystal->gameObject(), "Label", "txt_shop_tab_crystals", {240, 100}, 34);
        AddCaption(*p.btnRestore->gameObject(), "Label", "txt_shop_restore", {440, 100}, 34);
        // The coins tab is the one a shop opened without a tab shows.
        p.MarkTab(DialogInapp::Coins);
    });
}
