/*
 * Builds the cards screen and sells the card levels. BuildCardScene makes one BuyCardManager for
 * each card and level, with its price from CardOfferFor. A press goes to ClickBuy, which charges
 * the balance or opens a store purchase; CardBought then stores the level and redraws the icons
 * and the card's other buttons. They share the level stored under the key from KeyOf, and a button
 * counts as owned when that level is at or above its own. CardStart separately opens an entry to
 * the cards once the player has got far enough.
 */
#include "hangar/Cards.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/ImageChange.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/HangarUi.h"
#include "hangar/upgrade/UIUpgradeShip.h"
#include "liveops/InAppManager.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// A null Ref is an ordinary case here: the buttons BuildCardScene makes leave sameThis unset, and
// CardBought still passes it.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void UnlockCardEvent(int level, const std::string& id) {
    AnalysticManager::Instance()->LogEvent("Card_Unlock_" + id, {{"type", std::to_string(level)}});
}

}  // namespace

// The position in this list is the card's number, which also picks its panel, its sprites and its
// offers in CardOfferFor. Moving a key would tie a player's stored level to another card. A number
// outside 0 to 9 gives an empty string.
const char* CardManager::KeyOf(int card) {
    static constexpr const char* kKeys[kCards] = {
        stored_keys::CARD_SHEILD_TIME, stored_keys::CARD_SUPER_TIME, stored_keys::CARD_DAMAGE,
        stored_keys::CARD_POWER,       stored_keys::CARD_SLOW_BULLET, stored_keys::CARD_SLOW_ENEMY,
        stored_keys::CARD_BOMB_DAME,   stored_keys::CARD_DRONE_TIME,  stored_keys::CARD_QUEST_DROP,
        stored_keys::CARD_LUCKY_SHIP,
    };
    return card >= 0 && card < kCards ? kKeys[card] : "";
}

int CardManager::Level(int card) { return card >= 0 && card < kCards ? DecodeData::Get(KeyOf(card), 0) : 0; }

void CardManager::Start() {
    UpdateColor();
    // Card 0 is also "no preselection".
    if (ItemManager::cardRecommend != 0) {
        OnLickCard(ItemManager::cardRecommend);
        SetCardMenuPos(ItemManager::cardRecommend);
        // Cleared once used, so that the next opening does not jump to the same card again.
        ItemManager::cardRecommend = 0;
    }
}

void CardManager::UpdateColor() {
    for (int c = 0; c < kCards; ++c) {
        if (ImageChange* icon = changeList[static_cast<size_t>(c)].get()) icon->ChangeAll(Level(c), true);
    }
}

// Picks a card by switching on its panel and frame and switching off the other nine. Number 10,
// the slot of cards to come, shows a message and leaves the present choice as it was; a negative
// number does nothing.
void CardManager::OnLickCard(int index) {
    if (index < 0) return;
    if (index > 9) {
        hangar::ShowMessage(screenkit::Localize("msg_coming_soon"));
        return;
    }
    SetCardMenuPos(index);
    for (int c = 0; c < kCards; ++c) {
        SetActive(listCard[static_cast<size_t>(c)], c == index);
        SetActive(listSelect[static_cast<size_t>(c)], c == index);
    }
    selected = index;
}

void CardManager::SetCardMenuPos(int index) { menuPosition = static_cast<float>(index) * 0.1125f; }

void CardManager::ClickForDetail() {
    PlayClickSound();
    hangar::OpenShop(3);
}

void CardManager::ClickGoVip() {
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kVip);
}

void CardManager::ClickGoClan() { UIUpgradeShip::EnterClan("Clan"); }

void CardManager::ClickClose() {
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kHome);
}

int BuyCardManager::Stored() const {
    const std::string key = EncodedKey();
    return key.empty() ? 0 : DecodeData::Get(key, 0);
}

std::string BuyCardManager::EncodedKey() const {
    // The encoded key is the plain one with the encoded store's suffix: the card list holds both.
    for (int c = 0; c < CardManager::kCards; ++c) {
        const std::string key = CardManager::KeyOf(c);
        // The length must differ by exactly two, so an id that merely begins a longer key is not
        // taken for it.
        if (key.size() == idCard.size() + 2 && key.compare(0, idCard.size(), idCard) == 0) return key;
    }
    engine::Log::Warning("Cards: no card is stored as " + idCard);
    return {};
}

void BuyCardManager::Start() {
    if (!btnBuy) btnBuy = GetComponent<engine::Button>();
    // bound_ keeps a repeated Start from adding a second listener, which would run ClickBuy twice
    // for one press.
    if (btnBuy && !bound_) {
        bound_ = true;
        engine::Ref<BuyCardManager> self(this);
        btnBuy->onClick.AddListener([self] { if (self) self->ClickBuy(); });
    }
    Refresh();
}

void BuyCardManager::Refresh() {
    const int level = Stored();
    // With notBuy set the object is a plain marker: it shows sameThis or txtHaveThis and never
    // reaches the price or the star count.
    if (notBuy) {
        SetActive(sameThis, level < typeCard);
        SetActive(txtHaveThis, level >= typeCard);
        return;
    }
    // A stored level covers those below it: at level 3 the buttons of levels 1 to 3 hide and that
    // of level 4 stays. BuildCardScene hangs the owned mark beside the button, not under it, so
    // the mark remains visible once the button's object is off.
    if (level >= typeCard) {
        gameObject()->SetActive(false);
        SetActive(txtHaveThis, true);
        if (txtRequire) txtRequire->gameObject()->SetActive(false);
        return;
    }
    if (typeBuy == Store) {
        // The price reported by the store is preferred; costInapp is used while GetPrice has none.
        if (txtLabel) txtLabel->SetText(InAppManager::GetPrice(skuInapp).value_or(costInapp));
        return;
    }
    SetActive(txtHaveThis, false);
    if (txtLabel) txtLabel->SetText(screenkit::Thousands(cost));
    if (!txtRequire) return;
    if (ItemManager::GetAllCurrentStar() < requireStar) {
        txtRequire->gameObject()->SetActive(true);
        txtRequire->SetText(screenkit::Localize("popup_require") + " " + std::to_string(requireStar));
    } else {
        txtRequire->gameObject()->SetActive(false);
    }
}

void BuyCardManager::ClickBuy() {
    // Nothing is sold beneath an open popup; the press is dropped before the sound.
    if (VASKPlugins::PopupManager::Instance()->StackCount() > 0) return;
    PlayClickSound();
    // A level already held (bought by a second press of the same frame) is not sold again.
    if (Stored() >= typeCard && typeBuy >= Gold && typeBuy <= Store) return;
    switch (typeBuy) {
        case Store: {
            if (!NetworkReachability::IsReachable()) {
                engine::Log::Info("Error. Check internet connection!");
                hangar::ShowMessage(screenkit::Localize("msg_check_internet"));
                return;
            }
            // The level and id are copied because the answer can arrive after the button is gone.
            // The event is then still logged from the copies, while CardBought needs the button
            // and is skipped.
            engine::Ref<BuyCardManager> self(this);
            const int level = typeCard;
            const std::string id = idCard;
            // The card and level travel with the purchase: it grants them whatever is tapped
            // meanwhile, and at the next start when the store answers only then.
            PurchaseContext bought;
            bought.status = IapStatus::Card;
            bought.pack = 100;
            bought.sale = true;
            bought.card = id;
            bought.level = level;
            InAppManager::Instance()->PurchaseProduct(skuInapp, std::move(bought), [self, level, id](PurchaseCallBack r) {
                if (!r.success) return;
                if (self) self->CardBought();
                UnlockCardEvent(level, id);
            });
            return;
        }
        case Crystal:
        case Gold: {
            // Stars, then balance, then payment: a failed test returns before anything is taken. A
            // level 2 card at 50 crystals and 30 stars is refused by a message with 29 stars, and
            // by the shortfall popup with 30 stars and 49 crystals.
            if (ItemManager::GetAllCurrentStar() < requireStar) {
                hangar::ShowMessage(screenkit::Localize("msg_require", std::to_string(requireStar)));
                return;
            }
            const bool crystal = typeBuy == Crystal;
            if (crystal ? !GoldInapp::CheckCrystal(cost) : !GoldInapp::CheckGold(cost)) {
                if (crystal) hangar::ShowCrystalShortfall(cost);
                else hangar::ShowGoldShortfall(cost);
                return;
            }
            if (crystal) GoldInapp::UpdateCrystal(-cost, SpendCrystal::Card);
            else GoldInapp::UpdateGold(-cost, SpendGold::Card);
            CardBought();
            UnlockCardEvent(typeCard, idCard);
            return;
        }
        default:
            return;
    }
}

void BuyCardManager::CardBought() {
    const std::string key = EncodedKey();
    if (key.empty()) return;
    // typeCard replaces the stored level rather than adding to it: level 3 bought from 0 stores 3.
    // The writes must come before UpdateColor and Refresh below, which read the encoded copy.
    engine::Prefs::SetInt(idCard, typeCard);
    DecodeData::Set(key, typeCard);
    engine::Log::Info("Card " + idCard + " level " + std::to_string(typeCard));
    gameObject()->SetActive(false);
    SetActive(txtHaveThis, true);
    if (txtRequire) txtRequire->gameObject()->SetActive(false);
    SetActive(sameThis, false);
    if (CardManager* m = CardManager::instance.get()) {
        m->UpdateColor();
        // The lower levels now read as owned too.
        for (auto* b : m->gameObject()->GetComponentsInChildren<BuyCardManager>(true)) {
            // Buttons that were owned before are already off and need no redraw. After buying
            // level 3 first, those of levels 1 and 2 hide here and that of level 4 is drawn again
            // with its price.
            if (b != this && b->idCard == idCard && b->gameObject()->activeSelf()) b->Refresh();
        }
    }
}

void CardStart::Start() {
    // The first start past level 11, so from level 12 on, stores the flag. Later starts find it at
    // 1, and the line below shows the entry without depending on the level.
    if (DecodeData::Get(GAMESTATE::LEVEL, 1) > 11 && engine::Prefs::GetInt(stored_keys::ACTIVE_CARD, 0) == 0) ActiveCard();
    if (engine::Prefs::GetInt(stored_keys::ACTIVE_CARD, 0) == 1) SetActive(objCard, true);
}

void CardStart::ActiveCard() {
    engine::Prefs::SetInt(stored_keys::ACTIVE_CARD, 1);
    SetActive(objCard, true);
}

namespace hangar {

CardOffer CardOfferFor(int card, int level) {
    // The damage, power and super-time cards sell their top level in the store, as their packs do.
    static constexpr const char* kTopSku[CardManager::kCards] = {"", "cardgoldsuper", "cardgolddamage", "cardgoldpower",
                                                                 "", "", "", "", "", ""};
    switch (level) {
        case 1: return {BuyCardManager::Gold, 20000, 0};
        case 2: return {BuyCardManager::Crystal, 50, 30};
        case 3: return {BuyCardManager::Crystal, 150, 90};
        case 4:
            // Cards 1, 2 and 3 have a store product and leave the star count at 0. Card 0 has an
            // empty entry and goes on to 300 crystals behind 180 stars. The range test comes first
            // because it guards the array.
            if (card >= 0 && card < CardManager::kCards && *kTopSku[card]) return {BuyCardManager::Store, 0, 0, kTopSku[card], "$9.99"};
            return {BuyCardManager::Crystal, 300, 180};
        // Any other level gives the defaults, gold at cost 0, so callers must keep to levels 1 to
        // 4 as BuildCardScene does.
        default: return {};
    }
}

namespace {

constexpr int kCards = CardManager::kCards;
constexpr int kCardSlots = kCards + 1;               // the cards and the slot of cards to come
// Rounds up: eleven slots put cards 0 to 5 on the upper line and 6 to 10 on the lower.
constexpr int kTopLineSlots = (kCardSlots + 1) / 2;  // the picker's upper line

// The cards: the balances, detail and close at the top; the card picker in two rows; the picked
// card's four levels, each with its price beside its requirement; VIP and clan at the bottom.
constexpr screenkit::Spot kCardLayout[] = {
    {"TopBar(Clone)", 0, 880, 1080, 120},
    {"BtnDetail", -460, 760, 110, 110},
    {"BtnClose", 460, 760, 110, 110},
    {"Menu", 0, 520, 1080, 340},
    screenkit::Grid("Menu/Card{}", -450, 85, 160, 160, kTopLineSlots, kTopLineSlots, 180, 0),
    screenkit::Rows("Menu/Card{}/Icon", 0, 0, 150, 150, kCards),
    screenkit::Rows("Menu/Card{}/Select", 0, 0, 170, 170, kCards),
    screenkit::Grid("Menu/Card{}", -360, -85, 160, 160, kCardSlots - kTopLineSlots, kCardSlots - kTopLineSlots, 180, 0,
                    kTopLineSlots),
    screenkit::Rows("Panel{}", 0, -250, 1000, 1000, kCards),
    screenkit::Rows("Panel{}/Level1", 0, 375, 900, 230, kCards),
    screenkit::Rows("Panel{}/Level1/TxtRequire", -200, 0, 480, 70, kCards),
    screenkit::Rows("Panel{}/Level1/BtnBuy", 280, 0, 300, 120, kCards),
    screenkit::Rows("Panel{}/Level1/BtnBuy/TxtLabel", 0, 0, 280, 70, kCards),
    screenkit::Rows("Panel{}/Level1/HaveThis", 280, 0, 300, 120, kCards),
    screenkit::Rows("Panel{}/Level2", 0, 125, 900, 230, kCards),
    screenkit::Rows("Panel{}/Level2/TxtRequire", -200, 0, 480, 70, kCards),
    screenkit::Rows("Panel{}/Level2/BtnBuy", 280, 0, 300, 120, kCards),
    screenkit::Rows("Panel{}/Level2/BtnBuy/TxtLabel", 0, 0, 280, 70, kCards),
    screenkit::Rows("Panel{}/Level2/HaveThis", 280, 0, 300, 120, kCards),
    screenkit::Rows("Panel{}/Level3", 0, -125, 900, 230, kCards),
    screenkit::Rows("Panel{}/Level3/TxtRequire", -200, 0, 480, 70, kCards),
    screenkit::Rows("Panel{}/Level3/BtnBuy", 280, 0, 300, 120, kCards),
    screenkit::Rows("Panel{}/Level3/BtnBuy/TxtLabel", 0, 0, 280, 70, kCards),
    screenkit::Rows("Panel{}/Level3/HaveThis", 280, 0, 300, 120, kCards),
    screenkit::Rows("Panel{}/Level4", 0, -375, 900, 230, kCards),
    screenkit::Rows("Panel{}/Level4/TxtRequire", -200, 0, 480, 70, kCards),
    screenkit::Rows("Panel{}/Level4/BtnBuy", 280, 0, 300, 120, kCards),
    screenkit::Rows("Panel{}/Level4/BtnBuy/TxtLabel", 0, 0, 280, 70, kCards),
    screenkit::Rows("Panel{}/Level4/HaveThis", 280, 0, 300, 120, kCards),
    {"BtnVip", -270, -840, 420, 120},
    {"BtnClan", 270, -840, 420, 120},
};

}  // namespace

engine::GameObject* BuildCardScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create("Card");
    // The tree is built switched off and turned on at the end, when the fields, the layout and the
    // labels are in place.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* m = root->AddComponent<CardManager>();
    engine::Ref<CardManager> ref(m);
    AddButton(*root, "BtnClose", [ref] { if (ref) ref->ClickClose(); });
    AddButton(*root, "BtnDetail", [ref] { if (ref) ref->ClickForDetail(); });
    AddButton(*root, "BtnVip", [ref] { if (ref) ref->ClickGoVip(); });
    AddButton(*root, "BtnClan", [ref] { if (ref) ref->ClickGoClan(); });
    auto* menu = AddUiChild(*root, "Menu", {1080, 300});
    for (int c = 0; c < kCardSlots; ++c) {
        engine::Button* b = AddButton(*menu, "Card" + std::to_string(c), [ref, c] { if (ref) ref->OnLickCard(c); });
        // listCard, listSelect and changeList have ten entries, so slot 10 must stop here; it has
        // no levels to sell either.
        if (c == kCards) continue;  // the slot of cards to come
        const size_t i = static_cast<size_t>(c);
        engine::GameObject* icon = AddImage(*b->gameObject(), "Icon")->gameObject();
        auto* change = icon->AddComponent<ImageChange>();
        for (int l = 0; l <= 4; ++l) {
            const std::string path = "Cards/Card" + std::to_string(c) + "_" + std::to_string(l);
            engine::SpriteRef s = engine::Sprites::TryLoad(path);
            // A picture that fails to load is registered as a named sprite instead of being
            // skipped, so position l in listSprite belongs to level l.
            if (!s) s = engine::Sprites::Register(path, engine::Sprite{"Card" + std::to_string(c) + "_" + std::to_string(l)});
            change->listSprite.push_back(std::move(s));
        }
        m->changeList[i] = change;
        m->listSelect[i] = AddUiChild(*b->gameObject(), "Select");
        m->listSelect[i]->SetActive(false);
        engine::GameObject* panel = AddUiChild(*root, "Panel" + std::to_string(c), {1000, 1000});
        panel->SetActive(false);
        m->listCard[i] = panel;
        const std::string key = CardManager::KeyOf(c);
        for (int level = 1; level <= 4; ++level) {
            const CardOffer offer = CardOfferFor(c, level);
            engine::GameObject* slot = AddUiChild(*panel, "Level" + std::to_string(level), {900, 200});
            // No handler is given here because BuyCardManager::Start adds its own.
            engine::Button* buy = AddButton(*slot, "BtnBuy", nullptr);
            auto* wp = buy->gameObject()->AddComponent<BuyCardManager>();
            wp->typeBuy = offer.typeBuy;
            wp->cost = offer.cost;
            wp->requireStar = offer.requireStar;
            wp->typeCard = level;
            // Cuts off the two-character suffix to get the plain key, which EncodedKey later
            // matches back to the full one.
            wp->idCard = key.substr(0, key.size() - 2);
            wp->skuInapp = offer.sku;
            wp->costInapp = offer.costInapp;
            wp->btnBuy = buy;
            wp->txtLabel = AddText(*buy->gameObject(), "TxtLabel");
            wp->txtRequire = AddText(*slot, "TxtRequire");
            wp->txtHaveThis = AddUiChild(*slot, "HaveThis");
            wp->txtHaveThis->SetActive(false);
        }
    }
    // The bar has to exist before LayOut runs, since kCardLayout places it by the name
    // TopBar(Clone).
    engine::Instantiate(GoldInapp::kTopBarTemplate, root->transform());
    screenkit::LayOut(*root, kCardLayout);
    // The detail button leads to the crystals that buy cards.
    screenkit::AddPicture(*root->transform()->Find("BtnDetail")->gameObject(), "Icon", "IconCrystal", {80, 80});
    screenkit::AddLabel("btn_vip", *root, "BtnVip");
    screenkit::AddLabel("btn_clan", *root, "BtnClan");
    // Card10 is the slot after the last card, so this path and kCards must change together.
    screenkit::AddLabel("txt_card_soon", *root, "Menu/Card10");
    root->SetActive(true);
    return root;
}

}  // namespace hangar
