// Every product a screen sells, bought through that screen on the sandbox store as a player meets
// a slow store: the store answering late grants exactly what the same tap grants when it answers
// at once; a second product tapped while the first is with the store is refused with nothing
// taken ("a purchase is still going through", not a payment failure) and the first grants its
// own goods; a game stopped after paying and before the answer grants the purchase once at the
// next start; a transaction delivered again grants nothing more. The selling buttons are found
// by tapping every button each screen shows, so a screen that starts selling another product is
// checked without a new row here.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTap.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/Cards.h"
#include "liveops/DialogInapp.h"
#include "liveops/HomeOffers.h"
#include "liveops/InAppManager.h"
#include "liveops/OfferPopups.h"
#include "liveops/StoreSandbox.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/UIPVPSale.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/ProfileTypes.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using Snapshot = std::map<std::string, std::string>;

// A screen that sells: how a player brings it up over the home screen, and the object its
// buttons sit under (the popup on top, unless `scene` names the scene's root object).
struct Seller {
    std::string name;
    std::function<void()> open;
    std::string scene;
    // The products this state of the screen is there to check (the rest are checked by the
    // screen's plain state); empty: every product it sells.
    std::function<bool(const std::string&)> checks;
};

Seller Popup(std::string name, std::function<void()> open) { return {std::move(name), std::move(open), "", nullptr}; }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The shop on tab `tab` once the profile holds what `prepare` writes.
std::function<void()> ShopIn(int tab, std::function<void()> prepare) {
    return [tab, prepare] {
        prepare();
        DialogInapp::Instance()->Show(tab, true);
    };
}

std::vector<Seller> Sellers() {
    std::vector<Seller> out;
    for (int tab : {DialogInapp::Coins, DialogInapp::Packs, DialogInapp::Items, DialogInapp::Crystal}) {
        out.push_back(Popup("shop tab " + std::to_string(tab), [tab] { DialogInapp::Instance()->Show(tab, true); }));
    }
    out.push_back(Popup("starter pack screen", [] { StartPackController::Instance()->Show(); }));
    // The shop's days: the doubled packs once their badges are on, each pack's sale twin on its
    // sale of the day, and the best-sale entry of each best sale running.
    for (int tab : {DialogInapp::Coins, DialogInapp::Crystal}) {
        Seller s = Popup("shop tab " + std::to_string(tab) + " doubled", ShopIn(tab, [] {
                             engine::Prefs::SetInt(stored_keys::X2_CRYSTAL, 1);
                             for (int flag = 1; flag <= 6; ++flag) engine::Prefs::SetInt(stored_keys::X2_INAPP + std::to_string(flag), 1);
                         }));
        s.checks = [](const std::string& product) { return Contains(product, "x2"); };
        out.push_back(std::move(s));
    }
    for (int day : {1, 2, 3, 4, 9, 11, 14, 15, 17}) {
        const int tab = day == 4 ? DialogInapp::Items : DialogInapp::Packs;
        Seller s = Popup("shop tab " + std::to_string(tab) + " sale of day " + std::to_string(day),
                         ShopIn(tab, [day] { engine::Prefs::SetInt(stored_keys::ITEM_SALE, day); }));
        s.checks = [](const std::string& product) { return EndsWith(product, "sale"); };
        out.push_back(std::move(s));
    }
    {
        // With another pack on sale (the sale of the day is the gun pack's on a fresh profile).
        Seller s = Popup("shop tab 1 gun pack off sale",
                         ShopIn(DialogInapp::Packs, [] { engine::Prefs::SetInt(stored_keys::ITEM_SALE, 1); }));
        s.checks = [](const std::string& product) { return product == "gunpack"; };
        out.push_back(std::move(s));
    }
    for (int best : {1, 3, 5, 7, 8, 9, 10}) {
        const int tab = best == 3 || best == 5 ? DialogInapp::Items : DialogInapp::Crystal;
        Seller s = Popup("shop tab " + std::to_string(tab) + " best sale " + std::to_string(best),
                         ShopIn(tab, [best] { ItemManager::packBestSaling = best; }));
        s.checks = [](const std::string& product) { return Contains(product, "bestsale"); };
        out.push_back(std::move(s));
    }
    for (int pack = 1; pack <= 4; ++pack) {
        out.push_back(Popup("starter offer " + std::to_string(pack), [pack] { UIRecommendStartpack::Instance()->Show(pack, nullptr); }));
    }
    // Each sale offer as any day shows it, and as the sale of the day, when it sells the pack's
    // sale twin.
    for (int type = 0; type <= static_cast<int>(SalePackType::GoldPack2); ++type) {
        out.push_back(Popup("sale offer " + std::to_string(type), [type] {
                           engine::Prefs::SetInt(stored_keys::ITEM_SALE, type == 0 ? 1 : 0);
                           DialogSaleItem::Instance()->Show(type, false, nullptr);
                       }));
        out.push_back(Popup("sale offer " + std::to_string(type) + " on sale", [type] {
                           engine::Prefs::SetInt(stored_keys::ITEM_SALE, type);
                           DialogSaleItem::Instance()->Show(type, true, nullptr);
                       }));
    }
    for (int pack = 1; pack <= 10; ++pack) {
        out.push_back(Popup("best sale " + std::to_string(pack), [pack] { UIBestSale::Instance()->Show(pack, nullptr); }));
    }
    for (int league = 1; league <= 3; ++league) {
        out.push_back(Popup("pvp sale league " + std::to_string(league), [league] {
                           ItemManager::tournamentLeague = league;
                           UIPVPSale::Instance()->Show(nullptr);
                       }));
    }
    for (int tier = 1; tier <= 3; ++tier) {
        out.push_back(Popup("subscription " + std::to_string(tier), [tier] { UiSubscription::Instance()->Show(tier, nullptr); }));
    }
    for (int card = 0; card < CardManager::kCards; ++card) {
        out.push_back({"cards " + std::to_string(card),
                       [card] {
                           engine::SceneManager::LoadSceneImmediate("Card");
                           engine::World::StepFrames(2);
                           testsupport::Click(testsupport::FindButton(engine::GameObject::Find("Card"), "Menu/Card" + std::to_string(card)));
                       },
                       "Card", nullptr});
    }
    out.push_back({"event coins",
                   [] {
                       engine::SceneManager::LoadSceneImmediate("Event");
                       engine::World::StepFrames(2);
                       testsupport::Click(testsupport::FindButton(engine::GameObject::Find("Event"), "Main/BtnIap"));
                   },
                   "Event", nullptr});
    return out;
}

std::vector<std::string> SellerNames() {
    std::vector<std::string> names;
    for (const Seller& s : Sellers()) names.push_back(s.name);
    return names;
}

// What the store and the store front keep for themselves (transaction ids, receipts, counters),
// and the analytics' own counts: they differ from one purchase to the next by design.
bool Bookkeeping(const std::string& key) {
    static const char* const kKeys[] = {stored_keys::STORE_PENDING_PURCHASE, stored_keys::STORE_TRANSACTION_SEQ,
                                        stored_keys::STORE_GRANTED_TRANSACTIONS, stored_keys::STORE_UNVERIFIED_RECEIPTS};
    for (const char* k : kKeys) {
        if (key == k) return true;
    }
    return false;
}

Snapshot Profile() {
    Snapshot out;
    for (const std::string& key : engine::Prefs::Keys()) {
        if (Bookkeeping(key)) continue;
        const auto value = engine::Prefs::Get(key);
        if (!value) continue;
        if (std::holds_alternative<int>(*value)) out[key] = "i" + std::to_string(std::get<int>(*value));
        else if (std::holds_alternative<float>(*value)) out[key] = "f" + std::to_string(std::get<float>(*value));
        else out[key] = "s" + std::get<std::string>(*value);
    }
    return out;
}

// The keys whose values differ from `before` ("(gone)" for a key deleted).
Snapshot Changes(const Snapshot& before, const Snapshot& after) {
    Snapshot out;
    for (const auto& [key, value] : after) {
        auto it = before.find(key);
        if (it == before.end() || it->second != value) out[key] = value;
    }
    for (const auto& [key, value] : before) {
        if (!after.count(key)) out[key] = "(gone)";
    }
    return out;
}

std::string Describe(const Snapshot& s) {
    std::string out;
    for (const auto& [key, value] : s) out += "\n    " + key + " = " + value.substr(0, 60);
    return out.empty() ? " (nothing)" : out;
}

class StoreScreens : public testsupport::EngineTest {
protected:
    // A fresh profile with the store ready over the home screen, `hold` keeping each purchase
    // with the store until it is let through.
    void Fresh(bool hold) {
        EngineTest::TearDown();
        EngineTest::SetUp();
        scenes::RegisterGame();
        Start(hold);
    }
    // The game starting on the profile as it is: the store's settings, the home screen and the
    // store front, which readies the store (and so hears what the store completes now).
    void Start(bool hold) {
        ItemManager::trustedNow = [] { return *DateTime::FromParts(2026, 3, 10, 12, 0, 0); };
        StoreSandbox::approves = true;
        StoreSandbox::signingKey = "catalogue-key";
        StoreSandbox::holdPurchases = hold;
        NetworkReachability::SetReachable(true);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        InAppManager::Instance();
        StepFrames(2);
        CloseAll();
        ASSERT_TRUE(InAppManager::IsInitialized());
    }
    void CloseAll() {
        while (auto* m = VASKPlugins::PopupManager::Instance()) {
            if (!m->SequenceHidePopup()) break;
            StepSeconds(0.5f);
        }
        if (auto* d = DialogConfirm::Current(); d && d->IsShowed()) d->Hide();
        StepSeconds(0.5f);
    }
    void Open(const Seller& s) {
        s.open();
        StepSeconds(0.6f);
    }
    // The object the seller's buttons sit under.
    static engine::Transform* Root(const Seller& s) {
        if (!s.scene.empty()) {
            engine::GameObject* root = engine::GameObject::Find(s.scene);
            return root ? root->transform() : nullptr;
        }
        auto* m = VASKPlugins::PopupManager::mInstance.get();
        if (!m) return nullptr;
        m->PruneStack();
        return m->popupStacks.empty() ? nullptr : m->popupStacks.back()->transform();
    }
    static bool Under(engine::Transform* t, engine::Transform* root) {
        for (; t; t = t->parent()) {
            if (t == root) return true;
        }
        return false;
    }
    // The buttons a player can press on the seller's screen now, by their path.
    static std::vector<std::string> Pressable(const Seller& s) {
        std::vector<std::string> out;
        engine::Transform* root = Root(s);
        if (!root) return out;
        engine::World::ForEachComponent([&](engine::Component* c) {
            if (!Under(c->transform(), root)) return;
            auto* b = dynamic_cast<engine::Button*>(c);
            if (b && b->gameObject()->activeInHierarchy() && b->IsInteractable()) out.push_back(PathOf(b->transform()));
            auto* tile = dynamic_cast<BuyStartPack*>(c);
            if (tile && tile->gameObject()->activeInHierarchy()) out.push_back(PathOf(tile->transform()) + "#tile");
        });
        return out;
    }
    // The keys that change with no purchase at all over the same steps (the screen's own timers,
    // a start's own bookkeeping): left out of every comparison.
    void LearnNoise(const Seller& s) {
        Fresh(true);
        Open(s);
        const Snapshot before = Profile();
        StepSeconds(3.0f);
        engine::World::Reset();
        Start(false);
        StepSeconds(1.0f);
        noise.clear();
        for (const auto& [key, value] : Changes(before, Profile())) noise.push_back(key);
    }
    Snapshot Quiet(Snapshot s) const {
        for (const std::string& key : noise) s.erase(key);
        return s;
    }
    std::vector<std::string> noise;
    static std::string PathOf(engine::Transform* t) {
        std::string path;
        for (; t; t = t->parent()) path = t->gameObject()->name() + (path.empty() ? "" : "/") + path;
        return path;
    }
    static bool Press(const std::string& path) {
        bool pressed = false;
        engine::World::ForEachComponent([&](engine::Component* c) {
            if (pressed) return;
            if (auto* b = dynamic_cast<engine::Button*>(c); b && PathOf(b->transform()) == path && b->gameObject()->activeInHierarchy()) {
                pressed = testsupport::Click(b);
            } else if (auto* tile = dynamic_cast<BuyStartPack*>(c); tile && PathOf(tile->transform()) + "#tile" == path) {
                pressed = engine::Tap(tile->gameObject());
            }
        });
        return pressed;
    }
    static std::optional<StorePurchase> Open() { return InAppManager::Store().OpenPurchase(); }
    // The message the confirm dialog shows, "" when none is up.
    static std::string Told() {
        DialogConfirm* d = DialogConfirm::Current();
        return d && d->IsShowed() && d->textContent ? d->textContent->text() : "";
    }
    static std::string Loc(const char* key) { return screenkit::Localize(key); }

    // One press of `path` on the seller's screen with the store answering at once: what the
    // purchase changed in the profile.
    Snapshot AnsweredAtOnce(const Seller& s, const std::string& path) {
        Fresh(false);
        Open(s);
        const Snapshot before = Profile();
        EXPECT_TRUE(Press(path));
        StepSeconds(1.0f);
        EXPECT_FALSE(Open()) << "the store was told the purchase is complete";
        return Quiet(Changes(before, Profile()));
    }

    // The selling buttons of the seller's screen: those whose press hands a product to the store.
    struct Sold { std::string path, product; };
    std::vector<Sold> Survey(const Seller& seller) {
        Fresh(true);
        Open(seller);
        const std::vector<std::string> buttons = Pressable(seller);
        std::vector<Sold> sold;
        bool fresh = false;
        for (const std::string& path : buttons) {
            // A press that sold leaves the screen as it was once its purchase is called off; any
            // other press may have led elsewhere, so the next one starts over.
            if (!fresh) {
                Fresh(true);
                Open(seller);
            }
            fresh = false;
            if (!Press(path)) continue;
            StepFrames(2);
            const auto p = Open();
            if (!p) continue;
            sold.push_back({path, p->productId});
            InAppManager::Store().FailOpenPurchase(StoreFailure::UserCancelled);
            StepFrames(2);
            fresh = Told().empty() && !Pressable(seller).empty() && Pressable(seller) == buttons;
        }
        return sold;
    }
};

class StoreCatalogue : public StoreScreens, public testing::WithParamInterface<std::string> {};

TEST_P(StoreCatalogue, EveryProductGrantsOnceHoweverLateTheStoreAnswers) {
    Seller seller;
    for (const Seller& s : Sellers()) {
        if (s.name == GetParam()) seller = s;
    }
    ASSERT_TRUE(seller.open);
    LearnNoise(seller);
    const std::vector<std::string> buttons = [&] {
        Fresh(true);
        Open(seller);
        return Pressable(seller);
    }();
    std::vector<Sold> sold;
    for (const Sold& s : Survey(seller)) {
        if (!seller.checks || seller.checks(s.product)) sold.push_back(s);
    }
    // A screen state that sells nothing is a state the check does not reach, unless it is one of
    // the reviewed few whose buttons buy with something other than money.
    static const std::map<std::string, std::string> kNothingSold = [] {
        std::map<std::string, std::string> out;
        for (const char* offer : {"sale offer 10", "sale offer 12"}) {
            out[offer] = "the doubled-purchase offer turns the shop's doubled badges on";
            out[std::string(offer) + " on sale"] = "the doubled-purchase offer turns the shop's doubled badges on";
        }
        for (int card : {0, 4, 5, 6, 7, 8, 9}) out["cards " + std::to_string(card)] = "its levels sell for gold and crystals";
        return out;
    }();
    if (!kNothingSold.count(GetParam())) EXPECT_FALSE(sold.empty()) << "no button of this screen sells a product";
    std::cout << GetParam() << ": " << buttons.size() << " buttons, " << sold.size() << " selling; left out:";
    for (const std::string& key : noise) std::cout << " " << key;
    std::cout << "\n";

    for (size_t i = 0; i < sold.size(); ++i) {
        const Sold& item = sold[i];
        SCOPED_TRACE(item.path + " sells " + item.product);
        const Snapshot once = AnsweredAtOnce(seller, item.path);
        EXPECT_FALSE(once.empty()) << "a purchase that changes nothing";

        // (a) The store answers late: the same goods, once; a second delivery adds nothing.
        Fresh(true);
        Open(seller);
        Snapshot before = Profile();
        ASSERT_TRUE(Press(item.path));
        StepSeconds(2.0f);
        ASSERT_TRUE(Open());
        EXPECT_EQ(Told(), "") << "nothing said while the store is busy";
        const StorePurchase open = *Open();
        InAppManager::Store().DeliverOpenPurchase();
        StepSeconds(1.0f);
        EXPECT_EQ(Quiet(Changes(before, Profile())), once) << "late:" << Describe(Quiet(Changes(before, Profile()))) << "\n  at once:" << Describe(once);
        const Snapshot granted = Profile();
        engine::Prefs::SetString(stored_keys::STORE_PENDING_PURCHASE,
                                 open.productId + "|" + open.transactionId + "|" + open.receipt + "|" + open.payload);
        InAppManager::Store().DeliverOpenPurchase();
        StepFrames(2);
        EXPECT_EQ(Quiet(Changes(granted, Profile())), Snapshot{}) << "delivered again";

        // (b) Another product tapped within the store's round trip: refused and told, nothing
        // taken; the first grants its own goods.
        const Sold* other = nullptr;
        for (size_t k = 1; k < sold.size() && !other; ++k) {
            const Sold& candidate = sold[(i + k) % sold.size()];
            if (candidate.product != item.product) other = &candidate;
        }
        if (other) {
            SCOPED_TRACE("then " + other->path + " sells " + other->product);
            Fresh(true);
            Open(seller);
            before = Profile();
            ASSERT_TRUE(Press(item.path));
            StepFrames(2);
            const StorePurchase first = *Open();
            if (Press(other->path)) {
                StepFrames(2);
                EXPECT_EQ(Told(), Loc(InAppManager::kStillGoingThrough));
                EXPECT_EQ(Open()->transactionId, first.transactionId) << "the first purchase stays the store's one";
                if (auto* d = DialogConfirm::Current(); d && d->IsShowed()) d->Hide();
                StepSeconds(0.5f);
            }
            InAppManager::Store().DeliverOpenPurchase();
            StepSeconds(1.0f);
            EXPECT_EQ(Quiet(Changes(before, Profile())), once) << Describe(Quiet(Changes(before, Profile())));
            EXPECT_NE(Told(), Loc("msg_payment_fail"));
        }

        // (c) Paid, then the game stops before the answer: granted once at the next start.
        Fresh(true);
        Open(seller);
        before = Profile();
        ASSERT_TRUE(Press(item.path));
        StepFrames(2);
        ASSERT_TRUE(Open());
        engine::World::Reset();
        Start(false);
        EXPECT_FALSE(Open());
        EXPECT_EQ(Quiet(Changes(before, Profile())), once) << "next start:" << Describe(Quiet(Changes(before, Profile())))
                                                    << "\n  at once:" << Describe(once);
        const Snapshot restarted = Profile();
        engine::World::Reset();
        Start(false);
        EXPECT_EQ(Quiet(Changes(restarted, Profile())), Snapshot{}) << "a third start";
    }
}

class StoreCatalogueWhole : public StoreScreens {};

// The damage card's top level tapped, then, within the store's round trip, the power card's on
// the same screen: the second is refused with nothing taken, and the store's answer grants the
// damage card, which was paid for, and not the power card.
TEST_F(StoreCatalogueWhole, TwoCardsTappedWithinOneRoundTripGrantTheCardPaidFor) {
    Fresh(true);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Card"));
    StepFrames(2);
    engine::GameObject* screen = engine::GameObject::Find("Card");
    ASSERT_TRUE(screen);
    auto level4 = [screen](int card) {
        EXPECT_TRUE(testsupport::Click(testsupport::FindButton(screen, "Menu/Card" + std::to_string(card))));
        engine::World::StepFrames(2);
        return testsupport::Click(testsupport::FindButton(screen, "Panel" + std::to_string(card) + "/Level4/BtnBuy"));
    };
    auto shown = [screen](int card) {
        engine::Transform* t = screen->transform()->Find("Panel" + std::to_string(card) + "/Level4/HaveThis");
        return t && t->gameObject()->activeSelf();
    };
    ASSERT_TRUE(level4(2));
    StepFrames(2);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Open()->productId, "cardgolddamage");
    ASSERT_TRUE(level4(3));
    StepFrames(2);
    EXPECT_EQ(Told(), Loc(InAppManager::kStillGoingThrough));
    EXPECT_EQ(Open()->productId, "cardgolddamage") << "the power card started no purchase";
    if (auto* d = DialogConfirm::Current(); d && d->IsShowed()) d->Hide();
    StepSeconds(0.5f);
    InAppManager::Store().DeliverOpenPurchase();
    StepSeconds(1.0f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CARD_DAMAGE, 0), 4);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CARD_POWER, 0), 0);
    EXPECT_FALSE(shown(3)) << "the power card's top level still sells";
    EXPECT_TRUE(testsupport::Click(testsupport::FindButton(screen, "Menu/Card2")));
    StepFrames(2);
    EXPECT_TRUE(shown(2)) << "the damage card's top level shows owned";
}

// On the starter-pack screen, pack 2 tapped and then pack 4 while the store still has pack 2:
// pack 4 is refused with nothing taken, and the store's answer grants pack 2's gold, not pack
// 4's crystals; only pack 2 shows bought.
TEST_F(StoreCatalogueWhole, TwoStarterPacksTappedWithinOneRoundTripGrantThePackPaidFor) {
    Fresh(true);
    StartPackController* screen = StartPackController::Instance();
    ASSERT_NE(screen, nullptr);
    screen->Show();
    StepSeconds(0.6f);
    BuyStartPack* second = screen->listPack[1].get();
    BuyStartPack* fourth = screen->listPack[3].get();
    ASSERT_TRUE(second && fourth);
    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0), crystal = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
    ASSERT_TRUE(engine::Tap(second->gameObject()));
    StepFrames(2);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(engine::Tap(fourth->gameObject()));
    StepFrames(2);
    EXPECT_EQ(Told(), Loc(InAppManager::kStillGoingThrough));
    if (auto* d = DialogConfirm::Current(); d && d->IsShowed()) d->Hide();
    StepSeconds(0.5f);
    InAppManager::Store().DeliverOpenPurchase();
    StepSeconds(1.0f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 30000) << "pack 2's gold";
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), crystal) << "none of pack 4's crystals";
    EXPECT_TRUE(second->doneBuy->activeSelf());
    EXPECT_FALSE(fourth->doneBuy->activeSelf()) << "pack 4 still sells";
    EXPECT_TRUE(fourth->activeBuy->activeSelf());
}

// The catalogue's products no screen sells, each with what it is there for.
const std::map<std::string, std::string>& NotSoldByAScreen() {
    static const std::map<std::string, std::string> list = [] {
        std::map<std::string, std::string> out = {
            {"startpack3sale", "the first starter pack's higher price, shown beside it"},
            {"starterpack2sale", "the second starter pack's higher price, shown beside it"},
            {"starterpack3sale", "the third starter pack's higher price, shown beside it"},
            {"starterpack4sale", "the fourth starter pack's higher price, shown beside it"},
            {"pack9sale", "the grateful gift's second tier's price, shown"},
            {"pack121sale", "the grateful gift's third tier's price, shown"},
            {"spaceship4sale", "the VIP help's price of one point, shown"},
            {"crystal2499", "the first best sale's price before the sale, shown"},
            {"crystal1299", "the eighth best sale's price before the sale, shown"},
            {"crystal9999", "the ninth best sale's price before the sale, shown"},
            {"crystal7499", "the tenth best sale's price before the sale, shown"},
            {"ship9", "the second best sale's price before the sale, shown"},
            {"x2gold", "the doubled-gold sale offer turns the shop's doubled badges on; nothing is bought"},
            {"x2goldsale", "the doubled-gold sale offer turns the shop's doubled badges on; nothing is bought"},
            {"x2crystal", "the doubled-crystal sale offer turns the shop's doubled badges on; nothing is bought"},
            {"x2crystalsale", "the doubled-crystal sale offer turns the shop's doubled badges on; nothing is bought"},
            {"ship8", "a ship the restore of earlier purchases hands back; no screen sells it"},
            {"ship8sale", "a ship the restore of earlier purchases hands back; no screen sells it"},
            {"ship9sale", "a ship the restore of earlier purchases hands back; no screen sells it"},
            {"ship89", "two ships the restore of earlier purchases hands back; no screen sells them"},
            {"ship89sale", "two ships the restore of earlier purchases hands back; no screen sells them"},
            {InAppManager::SubGold, "a store-renewed subscription the store reports owned when it is ready"},
            {InAppManager::SubCrystal, "a store-renewed subscription the store reports owned when it is ready"},
            {InAppManager::SubLengendary, "a store-renewed subscription the store reports owned when it is ready"},
        };
        // The slots no pack took: they keep the catalogue's VIP table whole.
        for (const std::string& id : InAppManager::skuListAndroid()) {
            if (id.rfind("pack", 0) == 0 && id.find_first_not_of("0123456789", 4) == std::string::npos) out[id] = "an unused slot";
        }
        return out;
    }();
    return list;
}

// Every product of the catalogue is sold by a screen the check above plays (so each is checked
// there), apart from the reviewed few that are only shown as prices or keep a slot.
TEST_F(StoreCatalogueWhole, EveryProductIsSoldByAScreenTheCheckPlays) {
    std::map<std::string, std::string> soldBy;
    for (const Seller& seller : Sellers()) {
        for (const Sold& s : Survey(seller)) {
            if (!seller.checks || seller.checks(s.product)) soldBy.emplace(s.product, seller.name);
        }
    }
    std::string missing, shownOnly;
    for (const StoreProduct& p : InAppManager::Catalogue()) {
        const bool reviewed = NotSoldByAScreen().count(p.id) > 0;
        if (!soldBy.count(p.id) && !reviewed) missing += " " + p.id;
        if (soldBy.count(p.id) && reviewed) shownOnly += " " + p.id + " (by " + soldBy[p.id] + ")";
    }
    EXPECT_EQ(missing, "") << "products no screen the check plays sells";
    EXPECT_EQ(shownOnly, "") << "products on the not-sold list that a screen sells";
    for (const auto& [product, seller] : soldBy) {
        EXPECT_TRUE(InAppManager::Store().Find(product)) << seller << " sells " << product << ", which the store does not list";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, StoreCatalogue, testing::ValuesIn(SellerNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char ch : info.param) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
