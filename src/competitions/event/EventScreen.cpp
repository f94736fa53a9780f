/*
 * Builds the event scene as a tree of UI objects and runs two of its parts, the top-list rows and
 * the coin-shop items. BuildEventScene creates the root switched off, adds the Manager, fills in
 * its references, places everything by object name from kEventLayout and switches the root on
 * last. Most buttons lead to Manager methods through handlers that first check that the Manager is
 * still there. A shop item handles its own purchase, from click through confirmation and grant to
 * the stored mark, and then gives the Manager the new balance. Names made in the builder and names
 * in the layout tables have to agree.
 */
#include "competitions/event/EventScreen.h"

#include <array>
#include <cstdio>
#include <iterator>

#include "backend/PeyroRequestBehaviour.h"
#include "competitions/Manager.h"
#include "competitions/TimeEvent.h"
#include "competitions/boards/BoardRecords.h"
#include "competitions/boards/BoardText.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/flags/FlagManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "social/Avatars.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using boards::Active;
using boards::Set;

// Without a dialog instance nothing is shown and `yes` is dropped, so a purchase waiting for it
// does not go on. Callers that only have a message leave `yes` empty.
void Confirm(const std::string& text, std::function<void()> yes = nullptr) {
    if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(text, std::move(yes));
}

using screenkit::Localize;

// Items whose reward the player may already own: shown as done whatever was bought.
struct OwnedReward {
    // Matched against an item's acoinexchange, so it has to equal a price in kShop to have any
    // effect.
    int price;
    // A plain function pointer, which a lambda without captures converts to. It reads the stored
    // state anew at each call.
    bool (*owned)();
};
// The limits mirror what Grant stores: task 6 raises CARD_QUEST_DROP to 2, so more than 1 counts
// as owned, and task 7 raises CARD_DRONE_TIME to 3, so more than 2 does. The shields and the skin
// are flags set to 1. The default of 0 reads as not owned in all five.
constexpr OwnedReward kOwnedRewards[] = {
    {6000, [] { return DecodeData::Get(GAMESTATE::CARD_QUEST_DROP, 0) > 1; }},
    {12000, [] { return DecodeData::Get(GAMESTATE::CARD_DRONE_TIME, 0) > 2; }},
    {25000, [] { return DecodeData::Get(GAMESTATE::ITEM_SHIELD_ICE, 0) == 1; }},
    {35000, [] { return DecodeData::Get(GAMESTATE::ITEM_SHIELD_FIRE, 0) == 1; }},
    {60000, [] { return DecodeData::Get(GAMESTATE::SKIN + "43", 0) == 1; }},
};

}  // namespace

// --- a top-list row ---

void TopEvent::Start() {
    Show();
    // A row that already has its button, or has no picture, stops here, so a second Start does not
    // add a second listener.
    if (btnAvatar || !Avatar) return;
    btnAvatar = Avatar->gameObject()->AddComponent<engine::Button>();
    // The listener holds a Ref rather than `this`, so it can tell at the click whether the row
    // still exists. It reads Infor only then, so a later Show also changes whose profile opens.
    engine::Ref<TopEvent> self(this);
    btnAvatar->onClick.AddListener([self] {
        if (!self) return;
        engine::Image* a = self->Avatar.get();
        UIFriendLeaderboard::ShowById(self->Infor.c, a ? a->sprite() : nullptr);
    });
}

// Picks the record by `top`: 60 builds the player's own, and 0 up to the last index of
// GAMESTATE::EV takes that entry. With three entries, 2 is shown and 3 is not. For any other value
// the row keeps what it had. The row's object is neither shown nor hidden here.
void TopEvent::Show() {
    // Tested before the list's range, since in a list of more than 60 entries the index 60 would
    // be valid too.
    if (top == kOwnRow) {
        // Put together afresh on each call, so the row follows the level and coins stored at that
        // moment.
        Infor = EventGame{1000, GAMESTATE::name, GAMESTATE::user_id, Manager::StoredLevel(0),
                                               Manager::StoredCoins()};
    } else if (top >= 0 && static_cast<size_t>(top) < GAMESTATE::EV.size()) {
        Infor = GAMESTATE::EV[static_cast<size_t>(top)];
    } else {
        return;
    }
    Set(Name, Infor.b);
    Set(Level, Localize("txt_level_x", std::to_string(Infor.d)));
    Set(Acoin, std::to_string(Infor.e));
    // With LeaderBoard off the picture stays as it is and no download is started.
    if (LeaderBoard) {
        if (engine::Image* a = Avatar.get()) FBAvatarDownloader::Instance()->DownloadAvatar(a, Infor.c);
    }
}

// --- a coin-shop item ---

std::string ExchangeAward::BoughtKey() const {
    // The mark hangs on the event's name and the price, not on the task. Changing a price
    // therefore makes a bought item look unbought, and a new event name starts with no marks at
    // all.
    return stored_keys::PACK_EVENT + GAMESTATE::nameEvent + std::to_string(acoinexchange);
}

// The builder sets acoinexchange after adding the component but before it switches the root on.
void ExchangeAward::OnEnable() { Set(AcoinExchange, std::to_string(acoinexchange)); }

// Brings the item's look in line with the stored marks and with currentAcoin, which has to be set
// beforehand, as the stored coins are not read here. A bought or owned item swaps its button for
// the done mark.
void ExchangeAward::review() {
    const auto done = [this] {
        Active(exchageDone, true);
        Active(item, false);
    };
    if (engine::Prefs::GetInt(BoughtKey(), 0) == 1) {
        done();
    } else {
        // The price itself is enough: an item of 1000 is covered at 999 coins and open at 1000,
        // the same limit ClickExchange applies.
        Active(deactive, currentAcoin < acoinexchange);
    }
    // Runs whatever the mark said, so an owned reward shows as done without a purchase in this
    // event. For the item of 12000 a stored CARD_DRONE_TIME of 3 is enough. Prices outside the
    // table are left alone.
    for (const OwnedReward& r : kOwnedRewards) {
        if (r.price == acoinexchange && r.owned()) done();
    }
}

// Checks the coins, asks the player, and does the exchange in the dialog's callback. The order
// there matters: Grant may refuse, so it runs before the mark is stored and the coins are taken.
void ExchangeAward::ClickExchange() {
    PlayClickSound();
    // Too few coins end the click with no message; exactly the price passes.
    if (Manager::StoredCoins() < acoinexchange) return;
    engine::Ref<ExchangeAward> self(this);
    Confirm(Localize("txt_do_you_buy_item"), [self] {
        if (!self) return;
        // Logged before the coins are checked again and before Grant, so it counts confirmations
        // rather than finished exchanges.
        AnalysticManager::Instance()->LogEvent("AwardEvent", {{"Task", std::to_string(self->task)}});
        // Taken again at the moment of the exchange: the stored coins may have moved meanwhile.
        if (Manager::StoredCoins() < self->acoinexchange) return;
        // A refusal leaves both the mark and the coins as they were, so the item can be tried
        // again later.
        if (!self->Grant()) return;
        // Written before exchange() hands control to the Manager, so a review called from there on
        // finds the item bought.
        engine::Prefs::SetInt(self->BoughtKey(), 1);
        self->exchange();
    });
}

// Applies the reward that `task` selects and then shows it; the coins and the bought mark are left
// to ClickExchange. A case that goes on to the reward popup has to fill `kinds` and `amounts` in
// step, one amount per kind: task 1 gives gold and a power item as 1000 and 1. An amount of 0 goes
// with rewards that are owned rather than counted.
bool ExchangeAward::Grant() {
    namespace rk = reward_kind;
    std::vector<int> kinds, amounts;
    // Shared by the two shield tasks. It either sets the flag under `key` and fills both lists, or
    // shows a message and returns false with nothing changed.
    const auto shield = [&](const std::string& key, int kind) {
        // While the status is not 3, the level stored for this event has to be above 10: 10 is
        // refused and 11 passes. A missing level counts as 1. With status 3 the level does not
        // matter.
        if (TimeEvent::status != 3 && DecodeData::Get(stored_keys::EVENT_LEVEL + GAMESTATE::nameEvent, 1) <= 10) {
            Confirm("New item require defeat boss level 10 to UNLOCK");
            return false;
        }
        DecodeData::Set(key, 1);
        kinds = {kind};
        amounts = {0};
        return true;
    };
    switch (task) {
        case 1:
            GoldInapp::UpdateGold(1000, CollectGold::Event);
            ++ItemManager::numPower;
            ItemManager::UpdateNumPower(false);
            kinds = {rk::GOLD, rk::ITEM_POWER};
            amounts = {1000, 1};
            break;
        case 2:
            GoldInapp::UpdateCrystal(2, CollectCrystal::Event);
            ItemManager::numBoom += 2;
            ItemManager::UpdateNumBoom(false);
            kinds = {rk::CRYSTAL, rk::ITEM_BOMB};
            amounts = {2, 2};
            break;
        case 3:
            GoldInapp::UpdateGold(4000, CollectGold::Event);
            ItemManager::numShield += 3;
            ItemManager::UpdateNumShield(false);
            kinds = {rk::GOLD, rk::ITEM_SHIELD};
            amounts = {4000, 3};
            break;
        case 4:
            GoldInapp::UpdateCrystal(5, CollectCrystal::Event);
            ItemManager::numLife += 5;
            ItemManager::UpdateNumLife(false);
            kinds = {rk::CRYSTAL, rk::ITEM_LIFE};
            amounts = {5, 5};
            break;
        case 5:
            GoldInapp::UpdateGold(10000, CollectGold::Event);
            GoldInapp::UpdateCrystal(10, CollectCrystal::Event);
            kinds = {rk::CRYSTAL, rk::GOLD};
            amounts = {10, 10000};
            break;
        case 6:
            // Raises the stored value but never lowers it: 0 and 1 become 2, while 3 stays 3.
            if (DecodeData::Get(GAMESTATE::CARD_QUEST_DROP, 0) <= 1) DecodeData::Set(GAMESTATE::CARD_QUEST_DROP, 2);
            kinds = {rk::CARD_QUEST_DROP};
            amounts = {0};
            break;
        case 7:
            // The same rule one step higher: 0 to 2 become 3 and a larger value stays.
            if (DecodeData::Get(GAMESTATE::CARD_DRONE_TIME, 0) <= 2) DecodeData::Set(GAMESTATE::CARD_DRONE_TIME, 3);
            kinds = {rk::CARD_DRONE_TIME};
            amounts = {0};
            break;
        case 8:
            // Leaving here skips the reward popup, and the false makes ClickExchange stop before
            // the payment.
            if (!shield(GAMESTATE::ITEM_SHIELD_ICE, rk::ITEM_SHIELD_ICE)) return false;
            break;
        case 9:
            if (!shield(GAMESTATE::ITEM_SHIELD_FIRE, rk::ITEM_SHIELD_FIRE)) return false;
            break;
        case 10:
            DecodeData::Set(GAMESTATE::SKIN + "43", 1);
            // The skin is announced by a plain message instead of the reward popup, hence the
            // return of its own.
            Confirm(Localize("btn_done"));
            return true;
        // A task outside 1 to 10 grants nothing and, by returning false, costs nothing.
        default: return false;
    }
    // The reward is already stored at this point, so without a popup instance it is still granted
    // and the result is still true.
    if (UIRewardAll* reward = UIRewardAll::instance.get()) reward->ShowItem(kinds, amounts);
    return true;
}

void ExchangeAward::exchange() {
    const int left = currentAcoin - acoinexchange;
    Manager::StoreCoins(left);
    if (Manager* m = manager.get()) m->reload(left);
}

// --- the scene ---

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddImage;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

// One row of the event's boards: the avatar, the name, the level and the coins across.
constexpr screenkit::Spot kTopRowLayout[] = {
    {"Avatar", -400, 0, 80, 80},
    {"Name", -130, 0, 400, 60},
    {"Level", 170, 0, 120, 60},
    {"Acoin", 360, 0, 180, 60},
    {"Acoin/Icon", -120, 0, 50, 50},
};

// Used by the layout's row pattern and by the loop that creates the rows, which keeps Row1 to Row3
// the same in both.
constexpr int kTopRows = 3;

struct ShopItem {
    int price, task;
};
// Each entry makes one item: the price names its object and `task` picks the case in Grant. Prices
// have to differ, or two items would share an object name and a bought mark. A price that also
// stands in kOwnedRewards has to be changed in both tables.
constexpr ShopItem kShop[] = {{500, 1},  {1000, 2},  {1500, 3},  {2500, 4},  {4000, 5},
                              {6000, 6}, {12000, 7}, {25000, 8}, {35000, 9}, {60000, 10}};
// The shop's items and the coin packs are named by their prices.
constexpr auto kShopPrices = [] {
    // Sized from kShop at compile time, so a new shop entry gets its places in the layout without
    // a second list to keep.
    std::array<int, std::size(kShop)> prices{};
    for (size_t i = 0; i < prices.size(); ++i) prices[i] = kShop[i].price;
    return prices;
}();
// Taken from the same table as the loop that builds the packs, so the layout's names follow a
// changed amount of coins.
constexpr auto kPackCoins = [] {
    std::array<int, Manager::skuPack.size()> coins{};
    for (size_t i = 0; i < coins.size(); ++i) coins[i] = Manager::skuPack[i].coins;
    return coins;
}();

// The event: back and the coins at the top; the level's progress, the top three, the try-outs,
// the free coins and packs, the boards and the exchange, and play at the bottom. The board
// scrolls its fifty rows over the player's own; the exchange and the packs fill the same space.
constexpr screenkit::Spot kEventLayout[] = {
    {"BtnBack", -450, 860, 120, 120},
    {"Title", -60, 860, 400, 90},
    {"Coins", 330, 860, 240, 70},
    {"Coins/Icon", -155, 0, 60, 60},
    {"FxEvent", 0, 300, 1080, 600},
    {"Main", 0, -100, 1080, 1500},
    {"Leadboard", 0, -100, 1080, 1500},
    {"Exchange", 0, -100, 1080, 1500},
    {"Iap", 0, -100, 1080, 1500},
    {"Main/Levelframe", 0, 560, 900, 200},
    {"Main/Levelframe/ProcessGame", -300, 30, 260, 60},
    {"Main/Levelframe/RewardLevel", 0, 30, 260, 60},
    {"Main/Levelframe/RewardWave", 300, 30, 260, 60},
    {"Main/Levelframe/Progress", 0, -30, 800, 40},
    {"Main/Top", 0, 200, 900, 300},
    screenkit::Rows("Main/Top/Row{}", 0, 100, 900, 90, kTopRows, 100, 1),
    {"Main/GiveGift", 0, 200, 900, 400},
    {"Main/GiveGift/Title", 0, 140, 600, 70},
    {"Main/GiveGift/GiftCoin", -160, 50, 300, 60},
    {"Main/GiveGift/GifCrystal", 160, 50, 300, 60},
    {"Main/GiveGift/BtnClaim", -170, -110, 300, 110},
    {"Main/GiveGift/BtnGift", 170, -110, 300, 110},
    {"Main/BtnTryBomb", -250, -120, 400, 110},
    {"Main/BtnTryShield", 250, -120, 400, 110},
    {"Main/BtnFreeCoin", -250, -270, 400, 130},
    {"Main/BtnFreeCoin/Text", 0, 22, 380, 50},
    {"Main/BtnFreeCoin/CountTime", 0, -30, 380, 40},
    {"Main/BtnIap", 250, -270, 400, 130},
    {"Main/BtnLeaderBoard", -250, -410, 400, 110},
    {"Main/BtnExchange", 250, -410, 400, 110},
    {"Main/BtnPlay", 0, -600, 500, 160},
    {"Leadboard/View", 0, 60, 900, 1200},
    {"Leadboard/View/List", 0, -1900, 900, 5000},
    screenkit::Rows("Leadboard/View/List/Row{}", 0, 2450, 900, 90, Manager::kLeaderRows, Manager::kLeaderPitch, 1),
    {"Leadboard/Me", 0, -640, 900, 90},
    screenkit::Each("Exchange/Item{}", -220, 560, 420, 220, kShopPrices, 2, 440, 250),
    screenkit::Each("Exchange/Item{}/Price", 0, 50, 300, 60, kShopPrices),
    screenkit::Each("Exchange/Item{}/BtnExchange", 0, -50, 260, 90, kShopPrices),
    screenkit::Each("Exchange/Item{}/Deactive", 0, 0, 420, 220, kShopPrices),
    screenkit::Each("Exchange/Item{}/Done", 0, 0, 420, 220, kShopPrices),
    screenkit::Each("Iap/Pack{}", 0, 500, 600, 200, kPackCoins, 1, 0, 230),
    screenkit::Each("Iap/Pack{}/Price", 0, -60, 300, 60, kPackCoins),
};

// Makes a row and leaves it switched off. `top` decides which record Show will put into it, so the
// caller passes a list index or TopEvent::kOwnRow.
TopEvent* AddTopRow(engine::GameObject& parent, const std::string& objectName, int top) {
    auto* object = AddUiChild(parent, objectName, {900, 90});
    auto* row = object->AddComponent<TopEvent>();
    row->top = top;
    row->Name = AddText(*object, "Name", {400, 60});
    row->Level = AddText(*object, "Level", {120, 60});
    row->Level->SetResizeTextForBestFit(true);  // "Level 12" in the longest words too
    row->Acoin = AddText(*object, "Acoin", {200, 60});
    // The coins a player holds after their coin.
    row->Acoin->SetAlignment(engine::TextAnchor::MiddleLeft);
    screenkit::AddPicture(*row->Acoin->gameObject(), "Icon", "IconEventCoin", {50, 50});
    row->Avatar = AddImage(*object, "Avatar", {80, 80});
    // Comes after the children are made, because the table addresses them by name, the icon under
    // the coins included.
    screenkit::LayOut(*object, kTopRowLayout);
    object->SetActive(false);
    return row;
}

// Coin-shop items: price and reward task.
void BuildEventScene() {
    auto* root = engine::GameObject::Create("Event");
    // The root stays off until the last line, so all references are set and all places given
    // before the scene goes live.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* m = root->AddComponent<Manager>();
    engine::Ref<Manager> self(m);
    // Turns a Manager method without parameters into a click handler. The Ref and the method
    // pointer are captured by value, as the handler outlives this function.
    const auto bind = [self](void (Manager::*click)()) {
        return [self, click] {
            if (self) (self.get()->*click)();
        };
    };
    m->framecoin = AddText(*root, "Coins", {300, 70});
    // The event's coins after their own coin.
    m->framecoin->SetAlignment(engine::TextAnchor::MiddleLeft);
    screenkit::AddPicture(*m->framecoin->gameObject(), "Icon", "IconEventCoin", {60, 60});
    m->fxEvent = AddUiChild(*root, "FxEvent", {1080, 600});
    // Main: level, progress, rewards of the level, the top three, play and free coins.
    m->Main = AddUiChild(*root, "Main", {1080, 1500});
    m->Levelframe = AddUiChild(*m->Main, "Levelframe", {900, 200});
    m->levelframe = AddImage(*m->Levelframe, "Progress", {800, 40});
    m->ProcessGame = AddText(*m->Levelframe, "ProcessGame", {200, 60});
    m->RewardLevel = AddText(*m->Levelframe, "RewardLevel", {200, 60});
    m->RewardWave = AddText(*m->Levelframe, "RewardWave", {200, 60});
    m->GiveGift = AddUiChild(*m->Main, "GiveGift", {900, 400});
    // It lies over the same space as the top three, so it starts hidden.
    m->GiveGift->SetActive(false);
    m->Title = AddText(*m->GiveGift, "Title", {600, 70});
    m->GiftCoin = AddText(*m->GiveGift, "GiftCoin", {300, 60});
    m->GifCrystal = AddText(*m->GiveGift, "GifCrystal", {300, 60});
    AddButton(*m->GiveGift, "BtnClaim", bind(&Manager::ClamGiveEvent));
    AddButton(*m->GiveGift, "BtnGift", bind(&Manager::ButtonGiveGift));
    auto* top3 = AddUiChild(*m->Main, "Top", {900, 300});
    // Names count from 1 and `top` from 0: Row1 shows entry 0 of the list and Row3 entry 2.
    for (int i = 0; i < kTopRows; ++i) m->topeventMain.emplace_back(AddTopRow(*top3, "Row" + std::to_string(i + 1), i));
    AddButton(*m->Main, "BtnPlay", bind(&Manager::StartEventGame));
    m->btnFreeCoin = AddButton(*m->Main, "BtnFreeCoin", bind(&Manager::ClickFreeGold));
    m->txtFreeGold = AddText(*m->btnFreeCoin->gameObject(), "Text", {300, 60});
    m->txtCountTime = AddText(*m->btnFreeCoin->gameObject(), "CountTime", {300, 60});
    screenkit::CentreText(m->txtFreeGold.get());
    screenkit::CentreText(m->txtCountTime.get());
    AddButton(*m->Main, "BtnLeaderBoard", bind(&Manager::ButtonLeaderBoard));
    AddButton(*m->Main, "BtnExchange", bind(&Manager::ButtonExchange));
    AddButton(*m->Main, "BtnIap", bind(&Manager::OnpenIap));
    AddButton(*m->Main, "BtnTryBomb", bind(&Manager::ClickTryNowBomb));
    // ClickTryNowShield takes a number, which `bind` cannot pass, so this button has a lambda of
    // its own.
    AddButton(*m->Main, "BtnTryShield", [self] {
        if (self) self->ClickTryNowShield(1);
    });
    // The top list.
    m->Leadboard = AddUiChild(*root, "Leadboard", {1080, 1500});
    // Leadboard, Exchange and Iap start off, which leaves Main as the one visible panel of the
    // four that share this space.
    m->Leadboard->SetActive(false);
    // The fifty rows scroll inside their window.
    auto* view = AddUiChild(*m->Leadboard, "View", {900, 1200});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    // Cuts off what lies outside the window; the list is laid out 5000 high inside a view of 1200.
    view->AddComponent<engine::RectMask2D>();
    auto* list = AddUiChild(*view, "List", {900, 1300});
    scroll->SetContent(engine::RectTransform::Of(list));
    // The indices have to stay below TopEvent::kOwnRow, 60, or a list row would show the player's
    // own record.
    for (int i = 0; i < Manager::kLeaderRows; ++i) m->topeventleader.emplace_back(AddTopRow(*list, "Row" + std::to_string(i + 1), i));
    m->user = AddTopRow(*m->Leadboard, "Me", TopEvent::kOwnRow);
    // The player's own row is the only one this builder switches on.
    m->user->gameObject()->SetActive(true);
    // The coin shop.
    m->Exchange = AddUiChild(*root, "Exchange", {1080, 1500});
    m->Exchange->SetActive(false);
    for (const ShopItem& s : kShop) {
        auto* object = AddUiChild(*m->Exchange, "Item" + std::to_string(s.price), {300, 200});
        auto* item = object->AddComponent<ExchangeAward>();
        item->acoinexchange = s.price;
        item->task = s.task;
        item->manager = m;
        item->AcoinExchange = AddText(*object, "Price", {200, 60});
        item->deactive = AddUiChild(*object, "Deactive", {300, 200});
        item->exchageDone = AddUiChild(*object, "Done", {300, 200});
        item->exchageDone->SetActive(false);
        engine::Ref<ExchangeAward> e(item);
        // `item` gets the object of the button, not of the whole shop item, so review hides only
        // the button when the exchange is done.
        item->item = AddButton(*object, "BtnExchange", [e] {
                         if (e) e->ClickExchange();
                     })->gameObject();
        m->exchange.emplace_back(item);
    }
    // The coin packs.
    m->Iap = AddUiChild(*root, "Iap", {1080, 1500});
    m->Iap->SetActive(false);
    for (const Manager::CoinPack& p : Manager::skuPack) {
        const int coins = p.coins;
        engine::Button* buy = AddButton(*m->Iap, "Pack" + std::to_string(coins), [self, coins] {
            if (self) self->inappp(coins);
        });
        // Collected in the order of skuPack, so the text at index i belongs to pack i.
        m->pricepack.emplace_back(AddText(*buy->gameObject(), "Price", {200, 60}));
    }
    AddButton(*root, "BtnBack", bind(&Manager::Back));
    AddUiChild(*root, "Title");
    // Every object the table names has to exist by now, which is why Title is made just above
    // although its label follows further down.
    screenkit::LayOut(*root, kEventLayout);
    // The level's progress reads "Level 3/20"; its two rewards sit under their words.
    for (engine::Text* t : {m->ProcessGame.get(), m->RewardLevel.get(), m->RewardWave.get()}) {
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
        t->SetResizeTextForBestFit(true);
        // Caps the best fit at the font's own size: a long text shrinks, but a short one does not
        // grow.
        t->SetResizeTextMaxSize(t->fontSize());
    }
    screenkit::AddFigureCaption(*m->RewardLevel->gameObject(), "txt_event_level_reward");
    screenkit::AddFigureCaption(*m->RewardWave->gameObject(), "txt_event_wave_reward");
    screenkit::AddLabel("txt_event", *root, "Title");
    screenkit::AddLabel("btn_play", *root, "Main/BtnPlay");
    screenkit::AddLabel("title_leaderboard", *root, "Main/BtnLeaderBoard");
    screenkit::AddLabel("btn_exchange", *root, "Main/BtnExchange");
    screenkit::AddLabel("btn_buy_coins", *root, "Main/BtnIap");
    screenkit::AddLabel("btn_try_bomb", *root, "Main/BtnTryBomb");
    screenkit::AddLabel("btn_try_shield", *root, "Main/BtnTryShield");
    for (const auto& item : m->exchange) {
        if (item) screenkit::AddLabel("btn_exchange", *item->gameObject(), "BtnExchange");
    }
    root->SetActive(true);
}

}  // namespace

void RegisterEventScene(Registrar& registrar) {
    // The back key is bound to CompetitionBack, separately from the BtnBack on the screen, which
    // calls Manager::Back.
    registrar.Scene(scene_names::kEvent, BuildEventScene, BackKey::CompetitionBack);
}
