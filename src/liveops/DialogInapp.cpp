#include "liveops/DialogInapp.h"

#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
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
#include "profile/StoredKeys.h"
#include "round/results/EndGameGoldManager.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "services/FBManager.h"
#include "services/IronSourceManager.h"

void DialogInapp::Show(int tab, bool withOverlay, std::function<void()> onClosed) {
    indexShow = tab;
    ItemManager::isDialogInappShow = true;
    // The store front is ready before the pack buttons ask for their prices.
    InAppManager::Instance()->ReadyStore();
    if (tab >= Coins && tab <= Crystal) SelectTab(tab);
    BasePopup::Show(nullptr, withOverlay, std::move(onClosed));
}

void DialogInapp::Start() {
    ItemManager::isDialogInappShow = true;
    VASKPlugins::CrossAdsManager::HideFloatAds();
    if (objFreeGold && ItemManager::on_off_free_gold == 0) objFreeGold->SetActive(false);
    // Free gold: awake at once unless a cool-down is still running.
    UpdateTime();
    DailyQuestManager::isGoVideo = false;
    SetFreeGoldClickable(false);
    if (countDownVideo.ticks <= 0) {
        if (txtCountVideo) txtCountVideo->SetText("");
        SetFreeGoldClickable(true);
    }
    gold = FreeGoldAmount(DecodeData::Get(GAMESTATE::LEVEL, 0));
    if (txtContentFreeGold) txtContentFreeGold->SetText(GoldInapp::FormatBalance(gold));
    // Best-sale entries of the day, badged until a tab carrying them is opened.
    const int best = ItemManager::packBestSaling;
    const bool crystalBest = best == 1 || best == 7 || best == 8 || best == 9 || best == 10;
    if (packCrystal) packCrystal->SetActive(crystalBest);
    if (packTicket) packTicket->SetActive(best == 3);
    if (packEpic) packEpic->SetActive(best == 5);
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
            const int missing = InAppManager::_pointVipMax[static_cast<size_t>(ItemManager::vip < 0 ? 0 : ItemManager::vip > 11 ? 11 : ItemManager::vip)] -
                                DecodeData::Get(GAMESTATE::VIP_POINT, 0);
            if (txtSecondBanner)
                txtSecondBanner->SetText(Localization::LocalizationManager::Instance()->GetLocalizedValue(
                    "msg_need_x_vip_point_for_vip", std::to_string(missing), std::to_string(ItemManager::vip + 1)));
        }
    }
}

void DialogInapp::SelectTab(int tab) {
    shownTab = tab;
    if (tab == Coins) AnalysticManager::Instance()->LogEvent("Video_Popup_Show", {{"Where", "FreeGold"}});
    if (groupCoins) groupCoins->SetActive(tab == Coins);
    if (groupPacks) groupPacks->SetActive(tab == Packs);
    if (groupItems) groupItems->SetActive(tab == Items);
    if (groupCrystal) groupCrystal->SetActive(tab == Crystal);
}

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

void DialogInapp::ClickSubscription(int typeSub) {
    PlayClickSound();
    if (UiSubscription* sub = UiSubscription::Instance()) sub->Show(typeSub, nullptr);
}

void DialogInapp::ClickClose() {
    PlayClickSound();
    Hide();
}

void DialogInapp::SetFreeGoldClickable(bool on) {
    if (btnFreeGold) btnFreeGold->SetInteractable(on);
    if (animFreeGold) animFreeGold->SetActive(on);
}

void DialogInapp::UpdateTime() {
    const DateTime now = ItemManager::Now();
    timeRemainVideo = ItemManager::ReadTimestamp(stored_keys::COUNT_DOWN_FREE_GOLD, now);
    countDownVideo = timeRemainVideo - now;
}

void DialogInapp::Update() {
    if (!isSetFreeGold && countDownVideo.ticks > 0) {
        countDownVideo = timeRemainVideo - ItemManager::Now();
        // The text changes once a second; the frames between reuse it.
        const int seconds = static_cast<int>(countDownVideo.ticks / engine::Clock::TicksPerSecond);
        if (seconds != shownSeconds_ && txtCountVideo) {
            shownSeconds_ = seconds;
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

int DialogInapp::FreeGoldAmount(int level) {
    return EndGameGoldManager().LevelToGoldReward(level, 0, 10) * 3 / 100 * 100;
}

void DialogInapp::ClickFreeGold() {
    PlayClickSound();
    ItemManager::SetCountClickVideoReward();
    AnalysticManager::Instance()->LogEvent("Video_Popup_Click", {{"Where", "FreeGold"}});
    engine::Ref<DialogInapp> self(this);
    const int amount = gold;
    IronSourceManager::Instance()->ShowVideoAds(
        std::function<engine::Routine()>([self, amount] { return FreeGoldReward(self, amount); }));
}

engine::Routine DialogInapp::FreeGoldReward(engine::Ref<DialogInapp> shop, int amount) {
    co_await engine::WaitForSeconds{0.2f};
    AnalysticManager::Instance()->VideoWatched("FreeGold");
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILYTASK_START);
    ItemManager::isAnimGoldReceive = true;
    DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 37);
    const DateTime end = ItemManager::Now().AddSeconds(GetCooldownFreeGold(DecodeData::Get(GAMESTATE::LEVEL, 0)));
    TimeFromToGoogle::WriteTimeStamp(stored_keys::COUNT_DOWN_FREE_GOLD, end);
    if (DialogInapp* s = shop.get()) {
        s->isSetFreeGold = false;
        s->shownSeconds_ = -1;
        s->UpdateTime();
        if (s->fxReceiveGold) s->fxReceiveGold->SetActive(true);
        if (s->txtGoldReceive)
            s->txtGoldReceive->SetText(Localization::LocalizationManager::Instance()->GetLocalizedValue(
                "msg_get_gold_in_game", std::to_string(amount), ""));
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

int DialogInapp::GetCooldownFreeGold(int level) {
    if (level < 26) return 600;
    if (level <= 50) return 1200;
    if (level <= 80) return 1800;
    if (level <= 120) return 2400;
    return 3000;
}

namespace {

// One pack button of a tab.
struct PackEntry {
    const char* name;
    const char* sku;
    int pack;
    const char* price;
    const char* salePrice = nullptr;
};

constexpr PackEntry kCoins[] = {
    {"Gold4000", "gold4000", 4000, "1.99$"},       {"Gold13000", "gold13000", 13000, "4.99$"},
    {"Gold30000", "gold30000", 30000, "9.99$"},    {"Gold70000", "gold70000", 70000, "19.99$"},
    {"Gold200000", "gold200000", 200000, "49.99$"}, {"Gold400000", "gold400000", 400000, "99.99$"},
};
constexpr PackEntry kPacks[] = {
    {"GunPack", "gunpack", 0, "19.99$", "9.99$"},          {"SupplyPack", "supplypack", 1, "4.99$", "2.99$"},
    {"UltraPack", "ultrapack", 2, "29.99$", "14.99$"},     {"OfferPack", "offerpack", 3, "2.99$", "0.99$"},
    {"LegendaryPack", "legendarypack", 9, "49.99$", "29.99$"}, {"KingPack", "kingpack", 11, "19.99$", "9.99$"},
    {"SuperShip", "supership", 14, "99.99$", "49.99$"},    {"MillionairePack", "millionairepack", 15, "99.99$", "49.99$"},
    {"GoldCardPack", "goldcardpack", 17, "29.99$", "14.99$"},
};
constexpr PackEntry kItems[] = {
    {"ItemPower", "item_power", 101, "0.99$"}, {"ItemSuper", "item_super", 102, "0.99$"},
    {"ItemLife", "item_life", 103, "0.99$"},   {"ItemBomb", "item_bomb", 104, "0.99$"},
    {"ItemShield", "item_shield", 105, "0.99$"}, {"RemoveAds", "removeads", 106, "0.99$"},
    {"EventCoin400", "eventcoin1", 50, "0.99$"}, {"EventCoin2000", "eventcoin2", 51, "4.99$"},
    {"EventCoin5000", "eventcoin3", 52, "9.99$"}, {"EventCoin12000", "eventcoin4", 53, "19.99$"},
    {"EventCoin40000", "eventcoin5", 54, "49.99$"},
};
constexpr PackEntry kCrystals[] = {
    {"Crystal6", "crystal6", 112, "0.99$"},    {"Crystal20", "crystal20", 110, "1.99$"},
    {"Crystal50", "crystal50", 109, "4.99$"},  {"Crystal120", "crystal120", 108, "9.99$"},
    {"Crystal400", "crystal400", 107, "29.99$"}, {"Crystal800", "crystal800", 111, "49.99$"},
};

InappButton* AddPack(engine::GameObject& group, const PackEntry& e) {
    engine::GameObject* go = VASKPlugins::AddUiChild(group, e.name);
    auto* b = go->AddComponent<InappButton>();
    b->sku = e.sku;
    b->coin = e.pack;
    b->priceText = e.price;
    b->priceSale = e.salePrice ? e.salePrice : e.price;
    b->coinText = VASKPlugins::AddText(*go, "Price");
    engine::Ref<InappButton> self(b);
    VASKPlugins::AddButton(*go, "BtnBuy", [self] { if (self) self->ClickBuy(); });
    engine::GameObject* badge = VASKPlugins::AddUiChild(*go, "X2");
    b->txtCoinX2 = VASKPlugins::AddText(*badge, "Value");
    badge->SetActive(false);
    b->gobPlus = badge;
    if (e.salePrice) {
        engine::GameObject* sale = VASKPlugins::AddUiChild(*go, "Sale");
        b->txtSale = VASKPlugins::AddText(*sale, "NormalPrice");
        sale->SetActive(false);
        b->saleactive = sale;
    }
    return b;
}

template <size_t N>
engine::GameObject* AddTab(engine::GameObject& root, const char* name, const PackEntry (&entries)[N]) {
    engine::GameObject* group = VASKPlugins::AddUiChild(root, name, {1000, 1600});
    for (const PackEntry& e : entries) AddPack(*group, e);
    return group;
}

// The shop: close and the four tabs at the top, the VIP line under them, the open tab's packs in a
// grid of three, restore purchases at the bottom.
constexpr VASKPlugins::Spot kShopLayout[] = {
    {"btnClose", 450, 840, 120, 120},
    {"TabCoins", -390, 710, 250, 110},
    {"TabPacks", -130, 710, 250, 110},
    {"TabItems", 130, 710, 250, 110},
    {"TabCrystal", 390, 710, 250, 110},
    {"TabItems/Badge", 105, 40, 40, 40},
    {"TabCrystal/Badge", 105, 40, 40, 40},
    {"VipBanner", 0, 610, 1000, 60},
    {"VipBanner/First", 0, 0, 1000, 60},
    {"VipBanner/Second", 0, 0, 1000, 60},
    {"VipBanner/Second/Text", 0, 0, 1000, 60},
    {"Coins", 0, -120, 1040, 1340},
    {"Packs", 0, -120, 1040, 1340},
    {"Items", 0, -120, 1040, 1340},
    {"Crystal", 0, -120, 1040, 1340},
    {"Coins/Gold4000", -345, 575, 330, 180},
    {"Coins/Gold4000/Price", 0, 40, 310, 50},
    {"Coins/Gold4000/BtnBuy", 0, -40, 250, 80},
    {"Coins/Gold4000/X2", 125, 75, 70, 30},
    {"Coins/Gold4000/X2/Value", 0, 0, 70, 30},
    {"Coins/Gold13000", 0, 575, 330, 180},
    {"Coins/Gold13000/Price", 0, 40, 310, 50},
    {"Coins/Gold13000/BtnBuy", 0, -40, 250, 80},
    {"Coins/Gold13000/X2", 125, 75, 70, 30},
    {"Coins/Gold13000/X2/Value", 0, 0, 70, 30},
    {"Coins/Gold30000", 345, 575, 330, 180},
    {"Coins/Gold30000/Price", 0, 40, 310, 50},
    {"Coins/Gold30000/BtnBuy", 0, -40, 250, 80},
    {"Coins/Gold30000/X2", 125, 75, 70, 30},
    {"Coins/Gold30000/X2/Value", 0, 0, 70, 30},
    {"Coins/Gold70000", -345, 385, 330, 180},
    {"Coins/Gold70000/Price", 0, 40, 310, 50},
    {"Coins/Gold70000/BtnBuy", 0, -40, 250, 80},
    {"Coins/Gold70000/X2", 125, 75, 70, 30},
    {"Coins/Gold70000/X2/Value", 0, 0, 70, 30},
    {"Coins/Gold200000", 0, 385, 330, 180},
    {"Coins/Gold200000/Price", 0, 40, 310, 50},
    {"Coins/Gold200000/BtnBuy", 0, -40, 250, 80},
    {"Coins/Gold200000/X2", 125, 75, 70, 30},
    {"Coins/Gold200000/X2/Value", 0, 0, 70, 30},
    {"Coins/Gold400000", 345, 385, 330, 180},
    {"Coins/Gold400000/Price", 0, 40, 310, 50},
    {"Coins/Gold400000/BtnBuy", 0, -40, 250, 80},
    {"Coins/Gold400000/X2", 125, 75, 70, 30},
    {"Coins/Gold400000/X2/Value", 0, 0, 70, 30},
    {"Coins/FreeGold", -345, 195, 330, 180},
    {"Coins/FreeGold/Amount", 0, 60, 310, 40},
    {"Coins/FreeGold/CountDown", 0, 20, 310, 40},
    {"Coins/FreeGold/btnFreeGold", 0, -45, 250, 80},
    {"Coins/FreeGold/btnFreeGold/Attention", 100, 30, 40, 40},
    {"Coins/FreeGold/Received", 0, 0, 330, 180},
    {"Coins/FreeGold/Received/Text", 0, 0, 310, 60},
    {"Coins/ExchangeGold1", 0, 195, 330, 180},
    {"Coins/ExchangeGold1/Price", 0, -55, 310, 50},
    {"Coins/ExchangeGold2", 345, 195, 330, 180},
    {"Coins/ExchangeGold2/Price", 0, -55, 310, 50},
    {"Packs/GunPack", -345, 575, 330, 180},
    {"Packs/GunPack/Price", 0, 40, 310, 50},
    {"Packs/GunPack/BtnBuy", 0, -40, 250, 80},
    {"Packs/GunPack/X2", 125, 75, 70, 30},
    {"Packs/GunPack/X2/Value", 0, 0, 70, 30},
    {"Packs/GunPack/Sale", -40, 75, 220, 30},
    {"Packs/GunPack/Sale/NormalPrice", 0, 0, 220, 30},
    {"Packs/SupplyPack", 0, 575, 330, 180},
    {"Packs/SupplyPack/Price", 0, 40, 310, 50},
    {"Packs/SupplyPack/BtnBuy", 0, -40, 250, 80},
    {"Packs/SupplyPack/X2", 125, 75, 70, 30},
    {"Packs/SupplyPack/X2/Value", 0, 0, 70, 30},
    {"Packs/SupplyPack/Sale", -40, 75, 220, 30},
    {"Packs/SupplyPack/Sale/NormalPrice", 0, 0, 220, 30},
    {"Packs/UltraPack", 345, 575, 330, 180},
    {"Packs/UltraPack/Price", 0, 40, 310, 50},
    {"Packs/UltraPack/BtnBuy", 0, -40, 250, 80},
    {"Packs/UltraPack/X2", 125, 75, 70, 30},
    {"Packs/UltraPack/X2/Value", 0, 0, 70, 30},
    {"Packs/UltraPack/Sale", -40, 75, 220, 30},
    {"Packs/UltraPack/Sale/NormalPrice", 0, 0, 220, 30},
    {"Packs/OfferPack", -345, 385, 330, 180},
    {"Packs/OfferPack/Price", 0, 40, 310, 50},
    {"Packs/OfferPack/BtnBuy", 0, -40, 250, 80},
    {"Packs/OfferPack/X2", 125, 75, 70, 30},
    {"Packs/OfferPack/X2/Value", 0, 0, 70, 30},
    {"Packs/OfferPack/Sale", -40, 75, 220, 30},
    {"Packs/OfferPack/Sale/NormalPrice", 0, 0, 220, 30},
    {"Packs/LegendaryPack", 0, 385, 330, 180},
    {"Packs/LegendaryPack/Price", 0, 40, 310, 50},
    {"Packs/LegendaryPack/BtnBuy", 0, -40, 250, 80},
    {"Packs/LegendaryPack/X2", 125, 75, 70, 30},
    {"Packs/LegendaryPack/X2/Value", 0, 0, 70, 30},
    {"Packs/LegendaryPack/Sale", -40, 75, 220, 30},
    {"Packs/LegendaryPack/Sale/NormalPrice", 0, 0, 220, 30},
    {"Packs/KingPack", 345, 385, 330, 180},
    {"Packs/KingPack/Price", 0, 40, 310, 50},
    {"Packs/KingPack/BtnBuy", 0, -40, 250, 80},
    {"Packs/KingPack/X2", 125, 75, 70, 30},
    {"Packs/KingPack/X2/Value", 0, 0, 70, 30},
    {"Packs/KingPack/Sale", -40, 75, 220, 30},
    {"Packs/KingPack/Sale/NormalPrice", 0, 0, 220, 30},
    {"Packs/SuperShip", -345, 195, 330, 180},
    {"Packs/SuperShip/Price", 0, 40, 310, 50},
    {"Packs/SuperShip/BtnBuy", 0, -40, 250, 80},
    {"Packs/SuperShip/X2", 125, 75, 70, 30},
    {"Packs/SuperShip/X2/Value", 0, 0, 70, 30},
    {"Packs/SuperShip/Sale", -40, 75, 220, 30},
    {"Packs/SuperShip/Sale/NormalPrice", 0, 0, 220, 30},
    {"Packs/MillionairePack", 0, 195, 330, 180},
    {"Packs/MillionairePack/Price", 0, 40, 310, 50},
    {"Packs/MillionairePack/BtnBuy", 0, -40, 250, 80},
    {"Packs/MillionairePack/X2", 125, 75, 70, 30},
    {"Packs/MillionairePack/X2/Value", 0, 0, 70, 30},
    {"Packs/MillionairePack/Sale", -40, 75, 220, 30},
    {"Packs/MillionairePack/Sale/NormalPrice", 0, 0, 220, 30},
    {"Packs/GoldCardPack", 345, 195, 330, 180},
    {"Packs/GoldCardPack/Price", 0, 40, 310, 50},
    {"Packs/GoldCardPack/BtnBuy", 0, -40, 250, 80},
    {"Packs/GoldCardPack/X2", 125, 75, 70, 30},
    {"Packs/GoldCardPack/X2/Value", 0, 0, 70, 30},
    {"Packs/GoldCardPack/Sale", -40, 75, 220, 30},
    {"Packs/GoldCardPack/Sale/NormalPrice", 0, 0, 220, 30},
    {"Packs/Subscription1", -345, 5, 330, 180},
    {"Packs/Subscription1/Price", 0, -55, 310, 50},
    {"Packs/Subscription2", 0, 5, 330, 180},
    {"Packs/Subscription2/Price", 0, -55, 310, 50},
    {"Packs/Subscription3", 345, 5, 330, 180},
    {"Packs/Subscription3/Price", 0, -55, 310, 50},
    {"Packs/StarterPack1", -345, -185, 330, 180},
    {"Packs/StarterPack1/Price", 0, 40, 310, 50},
    {"Packs/StarterPack1/BtnBuy", 0, -40, 250, 80},
    {"Packs/StarterPack1/Bought", 120, 75, 70, 30},
    {"Packs/StarterPack1/Offer", -120, 75, 70, 30},
    {"Packs/StarterPack2", 0, -185, 330, 180},
    {"Packs/StarterPack2/Price", 0, 40, 310, 50},
    {"Packs/StarterPack2/BtnBuy", 0, -40, 250, 80},
    {"Packs/StarterPack2/Bought", 120, 75, 70, 30},
    {"Packs/StarterPack2/Offer", -120, 75, 70, 30},
    {"Packs/StarterPack3", 345, -185, 330, 180},
    {"Packs/StarterPack3/Price", 0, 40, 310, 50},
    {"Packs/StarterPack3/BtnBuy", 0, -40, 250, 80},
    {"Packs/StarterPack3/Bought", 120, 75, 70, 30},
    {"Packs/StarterPack3/Offer", -120, 75, 70, 30},
    {"Packs/StarterPack4", -345, -375, 330, 180},
    {"Packs/StarterPack4/Price", 0, 40, 310, 50},
    {"Packs/StarterPack4/BtnBuy", 0, -40, 250, 80},
    {"Packs/StarterPack4/Bought", 120, 75, 70, 30},
    {"Packs/StarterPack4/Offer", -120, 75, 70, 30},
    {"Items/ItemPower", -345, 575, 330, 180},
    {"Items/ItemPower/Price", 0, 40, 310, 50},
    {"Items/ItemPower/BtnBuy", 0, -40, 250, 80},
    {"Items/ItemPower/X2", 125, 75, 70, 30},
    {"Items/ItemPower/X2/Value", 0, 0, 70, 30},
    {"Items/ItemSuper", 0, 575, 330, 180},
    {"Items/ItemSuper/Price", 0, 40, 310, 50},
    {"Items/ItemSuper/BtnBuy", 0, -40, 250, 80},
    {"Items/ItemSuper/X2", 125, 75, 70, 30},
    {"Items/ItemSuper/X2/Value", 0, 0, 70, 30},
    {"Items/ItemLife", 345, 575, 330, 180},
    {"Items/ItemLife/Price", 0, 40, 310, 50},
    {"Items/ItemLife/BtnBuy", 0, -40, 250, 80},
    {"Items/ItemLife/X2", 125, 75, 70, 30},
    {"Items/ItemLife/X2/Value", 0, 0, 70, 30},
    {"Items/ItemBomb", -345, 385, 330, 180},
    {"Items/ItemBomb/Price", 0, 40, 310, 50},
    {"Items/ItemBomb/BtnBuy", 0, -40, 250, 80},
    {"Items/ItemBomb/X2", 125, 75, 70, 30},
    {"Items/ItemBomb/X2/Value", 0, 0, 70, 30},
    {"Items/ItemShield", 0, 385, 330, 180},
    {"Items/ItemShield/Price", 0, 40, 310, 50},
    {"Items/ItemShield/BtnBuy", 0, -40, 250, 80},
    {"Items/ItemShield/X2", 125, 75, 70, 30},
    {"Items/ItemShield/X2/Value", 0, 0, 70, 30},
    {"Items/RemoveAds", 345, 385, 330, 180},
    {"Items/RemoveAds/Price", 0, 40, 310, 50},
    {"Items/RemoveAds/BtnBuy", 0, -40, 250, 80},
    {"Items/RemoveAds/X2", 125, 75, 70, 30},
    {"Items/RemoveAds/X2/Value", 0, 0, 70, 30},
    {"Items/EventCoin400", -345, 195, 330, 180},
    {"Items/EventCoin400/Price", 0, 40, 310, 50},
    {"Items/EventCoin400/BtnBuy", 0, -40, 250, 80},
    {"Items/EventCoin400/X2", 125, 75, 70, 30},
    {"Items/EventCoin400/X2/Value", 0, 0, 70, 30},
    {"Items/EventCoin2000", 0, 195, 330, 180},
    {"Items/EventCoin2000/Price", 0, 40, 310, 50},
    {"Items/EventCoin2000/BtnBuy", 0, -40, 250, 80},
    {"Items/EventCoin2000/X2", 125, 75, 70, 30},
    {"Items/EventCoin2000/X2/Value", 0, 0, 70, 30},
    {"Items/EventCoin5000", 345, 195, 330, 180},
    {"Items/EventCoin5000/Price", 0, 40, 310, 50},
    {"Items/EventCoin5000/BtnBuy", 0, -40, 250, 80},
    {"Items/EventCoin5000/X2", 125, 75, 70, 30},
    {"Items/EventCoin5000/X2/Value", 0, 0, 70, 30},
    {"Items/EventCoin12000", -345, 5, 330, 180},
    {"Items/EventCoin12000/Price", 0, 40, 310, 50},
    {"Items/EventCoin12000/BtnBuy", 0, -40, 250, 80},
    {"Items/EventCoin12000/X2", 125, 75, 70, 30},
    {"Items/EventCoin12000/X2/Value", 0, 0, 70, 30},
    {"Items/EventCoin40000", 0, 5, 330, 180},
    {"Items/EventCoin40000/Price", 0, 40, 310, 50},
    {"Items/EventCoin40000/BtnBuy", 0, -40, 250, 80},
    {"Items/EventCoin40000/X2", 125, 75, 70, 30},
    {"Items/EventCoin40000/X2/Value", 0, 0, 70, 30},
    {"Items/Ticket", 345, 5, 330, 180},
    {"Items/Ticket/Price", 0, 40, 310, 50},
    {"Items/Ticket/BtnBuy", 0, -40, 250, 80},
    {"Items/Ticket/X2", 125, 75, 70, 30},
    {"Items/Ticket/X2/Value", 0, 0, 70, 30},
    {"Items/TicketSale", 345, 5, 330, 180},
    {"Items/TicketSale/Price", 0, 40, 310, 50},
    {"Items/TicketSale/BtnBuy", 0, -40, 250, 80},
    {"Items/TicketSale/X2", 125, 75, 70, 30},
    {"Items/TicketSale/X2/Value", 0, 0, 70, 30},
    {"Items/BestSaleTicket", -345, -185, 330, 180},
    {"Items/BestSaleTicket/Value", 0, 60, 310, 40},
    {"Items/BestSaleTicket/CostNormal", -80, 15, 150, 40},
    {"Items/BestSaleTicket/CostSale", 80, 15, 150, 40},
    {"Items/BestSaleTicket/BtnBuy", 0, -45, 250, 80},
    {"Items/BestSaleEpic", 0, -185, 330, 180},
    {"Items/BestSaleEpic/Value", 0, 60, 310, 40},
    {"Items/BestSaleEpic/CostNormal", -80, 15, 150, 40},
    {"Items/BestSaleEpic/CostSale", 80, 15, 150, 40},
    {"Items/BestSaleEpic/BtnBuy", 0, -45, 250, 80},
    {"Items/ExchangePower", 345, -185, 330, 180},
    {"Items/ExchangePower/Price", 0, -55, 310, 50},
    {"Items/ExchangeSuper", -345, -375, 330, 180},
    {"Items/ExchangeSuper/Price", 0, -55, 310, 50},
    {"Items/ExchangeShield", 0, -375, 330, 180},
    {"Items/ExchangeShield/Price", 0, -55, 310, 50},
    {"Items/ExchangeLife", 345, -375, 330, 180},
    {"Items/ExchangeLife/Price", 0, -55, 310, 50},
    {"Items/ExchangeBomb", -345, -565, 330, 180},
    {"Items/ExchangeBomb/Price", 0, -55, 310, 50},
    {"Crystal/Crystal6", -345, 575, 330, 180},
    {"Crystal/Crystal6/Price", 0, 40, 310, 50},
    {"Crystal/Crystal6/BtnBuy", 0, -40, 250, 80},
    {"Crystal/Crystal6/X2", 125, 75, 70, 30},
    {"Crystal/Crystal6/X2/Value", 0, 0, 70, 30},
    {"Crystal/Crystal20", 0, 575, 330, 180},
    {"Crystal/Crystal20/Price", 0, 40, 310, 50},
    {"Crystal/Crystal20/BtnBuy", 0, -40, 250, 80},
    {"Crystal/Crystal20/X2", 125, 75, 70, 30},
    {"Crystal/Crystal20/X2/Value", 0, 0, 70, 30},
    {"Crystal/Crystal50", 345, 575, 330, 180},
    {"Crystal/Crystal50/Price", 0, 40, 310, 50},
    {"Crystal/Crystal50/BtnBuy", 0, -40, 250, 80},
    {"Crystal/Crystal50/X2", 125, 75, 70, 30},
    {"Crystal/Crystal50/X2/Value", 0, 0, 70, 30},
    {"Crystal/Crystal120", -345, 385, 330, 180},
    {"Crystal/Crystal120/Price", 0, 40, 310, 50},
    {"Crystal/Crystal120/BtnBuy", 0, -40, 250, 80},
    {"Crystal/Crystal120/X2", 125, 75, 70, 30},
    {"Crystal/Crystal120/X2/Value", 0, 0, 70, 30},
    {"Crystal/Crystal400", 0, 385, 330, 180},
    {"Crystal/Crystal400/Price", 0, 40, 310, 50},
    {"Crystal/Crystal400/BtnBuy", 0, -40, 250, 80},
    {"Crystal/Crystal400/X2", 125, 75, 70, 30},
    {"Crystal/Crystal400/X2/Value", 0, 0, 70, 30},
    {"Crystal/Crystal800", 345, 385, 330, 180},
    {"Crystal/Crystal800/Price", 0, 40, 310, 50},
    {"Crystal/Crystal800/BtnBuy", 0, -40, 250, 80},
    {"Crystal/Crystal800/X2", 125, 75, 70, 30},
    {"Crystal/Crystal800/X2/Value", 0, 0, 70, 30},
    {"Crystal/BestSaleCrystal", -345, 195, 330, 180},
    {"Crystal/BestSaleCrystal/Value", 0, 60, 310, 40},
    {"Crystal/BestSaleCrystal/CostNormal", -80, 15, 150, 40},
    {"Crystal/BestSaleCrystal/CostSale", 80, 15, 150, 40},
    {"Crystal/BestSaleCrystal/BtnBuy", 0, -45, 250, 80},
    {"BtnRestore", 0, -870, 420, 100},
};

}  // namespace

void RegisterShopTemplate() {
    using VASKPlugins::AddButton;
    VASKPlugins::RegisterPopupTemplate<DialogInapp>([](engine::GameObject& root, DialogInapp& p) {
        engine::Ref<DialogInapp> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.btnGold = AddButton(root, "TabCoins", [self] { if (self) self->HandClickCoins(); });
        p.btnPack = AddButton(root, "TabPacks", [self] { if (self) self->HandClickPacks(); });
        p.btnItem = AddButton(root, "TabItems", [self] { if (self) self->HandClickItems(); });
        p.btnCrystal = AddButton(root, "TabCrystal", [self] { if (self) self->HandClickCrystal(); });
        p.btnRestore = AddButton(root, "BtnRestore", [self] { if (self) self->ClickRestorePurchase(); });
        p.groupCoins = AddTab(root, "Coins", kCoins);
        // The free-gold entry on the coins tab.
        p.objFreeGold = VASKPlugins::AddUiChild(*p.groupCoins, "FreeGold");
        p.txtContentFreeGold = VASKPlugins::AddText(*p.objFreeGold, "Amount");
        p.txtCountVideo = VASKPlugins::AddText(*p.objFreeGold, "CountDown");
        p.btnFreeGold = AddButton(*p.objFreeGold, "btnFreeGold", [self] { if (self) self->ClickFreeGold(); });
        p.animFreeGold = VASKPlugins::AddUiChild(*p.btnFreeGold->gameObject(), "Attention");
        p.fxReceiveGold = VASKPlugins::AddUiChild(*p.objFreeGold, "Received");
        p.txtGoldReceive = VASKPlugins::AddText(*p.fxReceiveGold, "Text");
        p.fxReceiveGold->SetActive(false);
        p.groupPacks = AddTab(root, "Packs", kPacks);
        p.groupItems = AddTab(root, "Items", kItems);
        p.groupCrystal = AddTab(root, "Crystal", kCrystals);
        // The drone-ticket pack, its sale twin and the best-sale entries of the day.
        p.packTicketNormal = AddPack(*p.groupItems, {"Ticket", "droneticket", 4, "4.99$"})->gameObject();
        InappButton* ticketSale = AddPack(*p.groupItems, {"TicketSale", "droneticketsale", 4, "2.99$"});
        ticketSale->sku = "droneticketsale";
        p.packTicketSale = ticketSale->gameObject();
        p.packTicketSale->SetActive(false);
        auto bestSale = [](engine::GameObject& group, const char* name, int type, const char* normal, const char* sale) {
            engine::GameObject* go = VASKPlugins::AddUiChild(group, name);
            auto* b = go->AddComponent<BestSaleInShop>();
            b->type = type;
            b->skuNormal = normal;
            b->skuBestSale = sale;
            b->txtCostNormal = VASKPlugins::AddText(*go, "CostNormal");
            b->txtCostSale = VASKPlugins::AddText(*go, "CostSale");
            b->txtValue = VASKPlugins::AddText(*go, "Value");
            engine::Ref<BestSaleInShop> ref(b);
            VASKPlugins::AddButton(*go, "BtnBuy", [ref] { if (ref) ref->ClickBuy(); });
            go->SetActive(false);
            return go;
        };
        p.packCrystal = bestSale(*p.groupCrystal, "BestSaleCrystal", 1, "crystal2499", "bestsale1");
        p.packTicket = bestSale(*p.groupItems, "BestSaleTicket", 3, "droneticket", "bestsale3");
        p.packEpic = bestSale(*p.groupItems, "BestSaleEpic", 5, "legendarypack", "bestsale5");
        p.notiBestSaleCrystal = VASKPlugins::AddUiChild(*p.btnCrystal->gameObject(), "Badge");
        p.notiBestSaleMisc = VASKPlugins::AddUiChild(*p.btnItem->gameObject(), "Badge");
        // The subscription packs open the offer of their tier.
        static constexpr const char* kSubSkus[] = {InAppManager::SubClientGold, InAppManager::SubClientCrystal,
                                                   InAppManager::SubClientLegendary};
        static constexpr const char* kSubPrices[] = {"5$", "10$", "30$"};
        for (int tier = 1; tier <= 3; ++tier) {
            engine::Button* b = AddButton(*p.groupPacks, "Subscription" + std::to_string(tier), nullptr);
            auto* sub = b->gameObject()->AddComponent<SubscriptionInShop>();
            sub->sku = kSubSkus[tier - 1];
            sub->priceDefault = kSubPrices[tier - 1];
            sub->txtPrice = VASKPlugins::AddText(*b->gameObject(), "Price");
            engine::Ref<SubscriptionInShop> ref(sub);
            b->onClick.AddListener([ref, tier] { if (ref) ref->ClickSubscription(tier); });
        }
        // The four starter packs, each shown as bought once it is.
        static constexpr const char* kStarterPrices[] = {"1.99$", "1.99$", "0.99$", "0.99$"};
        for (int pack = 1; pack <= 4; ++pack) {
            engine::GameObject* go = VASKPlugins::AddUiChild(*p.groupPacks, "StarterPack" + std::to_string(pack));
            auto* e = go->AddComponent<UIElementStartpack>();
            e->index = pack;
            e->sku = "starterpack" + std::to_string(pack);
            e->strPriceDefault = kStarterPrices[pack - 1];
            e->btnBuy = AddButton(*go, "BtnBuy", nullptr);
            e->txtPrice = VASKPlugins::AddText(*go, "Price");
            e->iconBuyed = engine::Ref<engine::GameObject>(VASKPlugins::AddUiChild(*go, "Bought"));
            e->iconSale = engine::Ref<engine::GameObject>(VASKPlugins::AddUiChild(*go, "Offer"));
        }
        // The crystal exchanges: gold, and ten of each booster.
        struct Exchange { const char* name; int crystals; int gold; ExchangeItemButton::TypeExchange type; ExchangeItemButton::TypeItem item; };
        using TE = ExchangeItemButton::TypeExchange;
        using TI = ExchangeItemButton::TypeItem;
        static constexpr Exchange kExchanges[] = {
            {"ExchangeGold1", 10, 10000, TE::GOLD, TI::POWER},   {"ExchangeGold2", 50, 60000, TE::GOLD, TI::POWER},
            {"ExchangePower", 20, 0, TE::ITEM, TI::POWER},       {"ExchangeSuper", 20, 0, TE::ITEM, TI::SUPER},
            {"ExchangeShield", 20, 0, TE::ITEM, TI::SHIELD},     {"ExchangeLife", 20, 0, TE::ITEM, TI::HEART},
            {"ExchangeBomb", 20, 0, TE::ITEM, TI::BOMB},
        };
        for (const Exchange& e : kExchanges) {
            engine::GameObject& group = e.type == TE::GOLD ? *p.groupCoins : *p.groupItems;
            engine::Button* b = AddButton(group, e.name, nullptr);
            auto* x = b->gameObject()->AddComponent<ExchangeItemButton>();
            x->valueBuy = e.crystals;
            x->valueGet = e.gold;
            x->type = e.type;
            x->typeItem = e.item;
            x->txtPrice = VASKPlugins::AddText(*b->gameObject(), "Price");
            engine::Ref<ExchangeItemButton> ref(x);
            b->onClick.AddListener([ref] { if (ref) ref->ClickExchange(); });
        }
        p.banner = VASKPlugins::AddUiChild(root, "VipBanner");
        p.firstBanner = VASKPlugins::AddUiChild(*p.banner, "First");
        p.secondBanner = VASKPlugins::AddUiChild(*p.banner, "Second");
        p.txtSecondBanner = VASKPlugins::AddText(*p.secondBanner, "Text");
        p.banner->SetActive(false);
        VASKPlugins::LayOut(root, kShopLayout);
    });
}
