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
#include "profile/ItemManager.h"
#include "profile/ProfileTypes.h"
#include "profile/StoredKeys.h"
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
};

Seller Popup(std::string name, std::function<void()> open) { return {std::move(name), std::move(open), ""}; }

std::vector<Seller> Sellers() {
    std::vector<Seller> out;
    for (int tab : {DialogInapp::Coins, DialogInapp::Packs, DialogInapp::Items, DialogInapp::Crystal}) {
        out.push_back(Popup("shop tab " + std::to_string(tab), [tab] { DialogInapp::Instance()->Show(tab, true); }));
    }
    out.push_back(Popup("starter pack screen", [] { StartPackController::Instance()->Show(); }));
    for (int pack = 1; pack <= 4; ++pack) {
        out.push_back(Popup("starter offer " + std::to_string(pack), [pack] { UIRecommendStartpack::Instance()->Show(pack, nullptr); }));
    }
    for (int type = 0; type <= static_cast<int>(SalePackType::GoldPack2); ++type) {
        for (bool sale : {true, false}) {
            out.push_back(Popup("sale offer " + std::to_string(type) + (sale ? " on sale" : ""),
                           [type, sale] { DialogSaleItem::Instance()->Show(type, sale, nullptr); }));
        }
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
                       "Card"});
    }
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

class StoreCatalogue : public testsupport::EngineTest, public testing::WithParamInterface<std::string> {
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
};

TEST_P(StoreCatalogue, EveryProductGrantsOnceHoweverLateTheStoreAnswers) {
    Seller seller;
    for (const Seller& s : Sellers()) {
        if (s.name == GetParam()) seller = s;
    }
    ASSERT_TRUE(seller.open);
    LearnNoise(seller);
    Fresh(true);
    Open(seller);
    const std::vector<std::string> buttons = Pressable(seller);

    // The selling buttons: those whose press hands a product to the store.
    struct Sold { std::string path, product; };
    std::vector<Sold> sold;
    for (const std::string& path : buttons) {
        Fresh(true);
        Open(seller);
        if (!Press(path)) continue;
        StepFrames(2);
        if (const auto p = Open()) sold.push_back({path, p->productId});
    }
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

INSTANTIATE_TEST_SUITE_P(Screens, StoreCatalogue, testing::ValuesIn(SellerNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char ch : info.param) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
