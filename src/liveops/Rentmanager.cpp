/*
 * Lends ships for crystals and sells the live-ops offer. Incoming offers are kept in Rentmanager's
 * static fields, and the two popups read them when they start. A confirmed rental takes the
 * crystals, then Action_Rent saves the ship's own levels, writes the raised ones and starts the
 * clock. Tick watches the time and Out_date puts the old levels back. The rental is also kept in
 * Prefs, so Resume can pick it up after a restart. A live-ops purchase bypasses the clock and is
 * remembered by a flag under the offer's reference.
 */
#include "liveops/Rentmanager.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/DialogInapp.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "services/FirebaseManager.h"
#include "framework/screenkit/ScreenKit.h"

using engine::Prefs;

namespace {

// The limit and power levels are stored per ship under these two keys. A rental overwrites both,
// and Out_date restores both.
std::string LimitKey(int ship) { return GAMESTATE::LIMIT_POWER + std::to_string(ship); }
std::string PowerKey(int ship) { return GAMESTATE::POWER_UP_SHIP + std::to_string(ship); }
// Guards the stored keys and the name lookup: a number outside 1 to 10 from an offer or a saved
// record never becomes part of a key.
bool IsShip(int ship) { return ship >= 1 && ship <= 10; }

// Action_Rent stores this text and Resume reads it back through FirebaseManager::ParseRentPack, so
// the field names here have to stay the ones that parser knows.
std::string ToJson(const Mini_RentPack& p) {
    return nlohmann::json{{"_id", p._id}, {"index", p.index}, {"_reference", p._reference}, {"_price1", p._price1},
                          {"_price2", p._price2}}
        .dump();
}

// The name of display entry `id` (1-based): the ships' names, in ship order.
std::string EntryName(int id) {
    // Id 3 looks up "txt_ship3_skin0", and an id outside 1 to 10 gives an empty name. The view
    // points into a temporary string, which lives until the whole return expression is done.
    if (!IsShip(id)) return {};
    return screenkit::Localize(std::string_view("txt_ship" + std::to_string(id) + "_skin0"));
}

// The shared answer of both offers when the crystals fall short: the buy popup with the amount
// missing, whose yes opens the shop's crystal tab.
void OfferMissingCrystals(int price) {
    if (UIDialogBuyItem* buy = UIDialogBuyItem::Instance()) {
        // Callers come here after CheckCrystal has failed. With a price of 50 and 30 crystals
        // held, the popup asks for 20.
        buy->ShowEnough(TypeEnough::CRYSTAL, price - GoldInapp::crystal, 0, [] {
            if (DialogInapp* shopScreen = DialogInapp::Instance()) shopScreen->Show(DialogInapp::Crystal, false);
        });
    }
}

void TellSuccess() {
    if (DialogConfirm* d = DialogConfirm::Instance()) d->Show(screenkit::Localize(LocalizationKey::txt_success));
}

}  // namespace

// Takes the offer only if the flag under referenceShip is set and the one under reference is not
// yet 1. BuyLiveOps writes that 1, so an offer already bought is not taken up again.
void Rentmanager::HandleLiveOps(const LiveOps& liveops) {
    if (liveops.referenceShip.empty() || liveops.reference.empty()) return;
    if (Prefs::GetInt(liveops.referenceShip, 0) != 0 && Prefs::GetInt(liveops.reference, 0) != 1) {
        GAMESTATE::hasLiveOps = 1;
        current_liveops = liveops;
    }
}

// The flag under the pack's reference is 1 while that pack is rented: Action_Rent sets it and
// Out_date clears it. The same pack can therefore be offered again once its rental has ended, but
// not during it.
void Rentmanager::Handle_MiniRentPack(const Mini_RentPack& pack) {
    if (pack._reference.empty() || Prefs::GetInt(pack._reference, 0) == 1) return;
    GAMESTATE::has_rentpack = 1;
    current_rentpack = pack;
}

// Starts a rental of the held offer for `seconds` and returns false, changing nothing, if there is
// no offer or its index is not a ship. Taking the crystals is the caller's part.
bool Rentmanager::Action_Rent(int seconds) {
    if (!current_rentpack || !IsShip(current_rentpack->index)) {
        engine::Log::Error("no rent offer to take");
        return false;
    }
    // This has to come before current_minirent is replaced and the levels are saved. Otherwise the
    // old ship would never be restored, and renting the same ship again would save the raised
    // levels as its own.
    if (is_count_time) Out_date();  // one rental at a time: the earlier one ends first
    current_minirent = *current_rentpack;
    const DateTime now = ItemManager::Now();
    rentEnd = now + TimeSpan::FromWholeSeconds(seconds);
    // The end is stored as a point in time, not as a duration, so time spent with the game closed
    // counts as rental time.
    ItemManager::WriteTimestamp(stored_keys::TIME_FOR_RENT, rentEnd);
    time_remaining = rentEnd - now;
    Prefs::SetString(stored_keys::INFOR_RENT_PACK, ToJson(current_minirent));
    // 2 marks a running rental: it is the value Resume looks for, and Out_date sets it back to 0.
    Prefs::SetInt(stored_keys::IS_RENT, 2);
    Prefs::SetInt(current_minirent._reference, 1);
    const int ship = current_minirent.index;
    // The ship's own levels go to Prefs before the next lines overwrite them. They must survive a
    // restart, since Out_date may run in a later session.
    Prefs::SetInt(stored_keys::RENT_LIMIT_BEFORE, DecodeData::Get(LimitKey(ship), 0));
    Prefs::SetInt(stored_keys::RENT_POWER_BEFORE, DecodeData::Get(PowerKey(ship), 0));
    DecodeData::Set(LimitKey(ship), kLimitWhileRented);
    DecodeData::Set(PowerKey(ship), kPowerWhileRented);
    is_count_time = true;
    GAMESTATE::has_rentpack = 0;
    engine::Log::Info("rent");
    return true;
}

// Undoes Action_Rent. The order matters: the levels are read before their saved copies are
// deleted, and current_minirent is cleared last because it names both the ship and the flag to
// reset.
void Rentmanager::Out_date() {
    engine::Log::Info("Out_Date");
    if (!current_minirent._reference.empty()) Prefs::SetInt(current_minirent._reference, 0);
    const int ship = current_minirent.index;
    if (IsShip(ship)) {
        // The ship's own levels come back (zero for a ship the player never upgraded).
        DecodeData::Set(LimitKey(ship), Prefs::GetInt(stored_keys::RENT_LIMIT_BEFORE, 0));
        DecodeData::Set(PowerKey(ship), Prefs::GetInt(stored_keys::RENT_POWER_BEFORE, 0));
    }
    Prefs::DeleteKey(stored_keys::RENT_LIMIT_BEFORE);
    Prefs::DeleteKey(stored_keys::RENT_POWER_BEFORE);
    is_count_time = false;
    Prefs::SetInt(stored_keys::IS_RENT, 0);
    current_minirent = {};
}

void Rentmanager::Tick() {
    if (!is_count_time) return;
    // Tests the time worked out by the previous tick, then works it out anew below. A rental thus
    // ends one tick after its time turns negative, and exactly zero still counts as running. If it
    // ran out while the game was closed, Resume sets a negative time and the first tick ends it.
    if (time_remaining < TimeSpan{}) {
        Out_date();
        return;
    }
    time_remaining = rentEnd - ItemManager::Now();
}

// Rebuilds the running rental from Prefs. The raised levels are already stored, so they are not
// written again, and the saved originals stay untouched for Out_date.
void Rentmanager::Resume() {
    if (Prefs::GetInt(stored_keys::IS_RENT, 0) != 2) return;
    const DateTime now = ItemManager::Now();
    rentEnd = ItemManager::ReadTimestamp(stored_keys::TIME_FOR_RENT, now);
    time_remaining = rentEnd - now;
    auto record = FirebaseManager::ParseRentPack(Prefs::GetString(stored_keys::INFOR_RENT_PACK, ""));
    if (!record || !IsShip(record->index)) {
        // Without its record the rental cannot be undone on the right ship: end what we can.
        engine::Log::Error("the running rental's record is unreadable; the rental ends");
        // Clearing the mark keeps later starts from trying the same record again. The clock stays
        // off, so Tick has nothing to end.
        Prefs::SetInt(stored_keys::IS_RENT, 0);
        return;
    }
    current_minirent = *record;
    // Set last, once the end time and the record are both in place, because Tick acts on them as
    // soon as this is true.
    is_count_time = true;
}

void Rentmanager::Awake() {
    // Keeps the object alive across scene changes, so the countdown goes on whichever screen is
    // open.
    engine::DontDestroyOnLoad(gameObject());
}

void Rentmanager::Start() { Resume(); }
void Rentmanager::Update() { Tick(); }

// Empties the shared state in memory only. A rental stored in Prefs is not touched, and Resume can
// load it again.
void Rentmanager::ResetStatics() {
    is_count_time = {};
    current_minirent = {};
    rentEnd = {};
    time_remaining = {};
    current_liveops = {};
    current_rentpack = {};
}

// ---------------------------------------------------------------- the rent offer

void UIRentGun::Start() {
    // Without an offer the name and price texts are left as they are.
    if (!Rentmanager::current_rentpack) return;
    const Mini_RentPack& offer = *Rentmanager::current_rentpack;
    id = offer._id;
    if (_name) _name->SetText(EntryName(id));
    // The popup keeps its own copies of the prices, so the amount charged is the amount shown. The
    // name comes from `_id`, while Action_Rent works on the offer's `index`.
    _crystal_rent_1h = offer._price1;
    _crystal_rent_1d = offer._price2;
    if (_price1) _price1->SetText(std::to_string(_crystal_rent_1h));
    if (_price2) _price2->SetText(std::to_string(_crystal_rent_1d));
}

void UIRentGun::Rent1h() {
    // The price has to be set first, as Button_Rent reads it from this field and receives only the
    // duration: 3600 seconds here, 86400 (24 times 3600) for the day.
    _current_crystal_rent = _crystal_rent_1h;
    Button_Rent(3600);
}

void UIRentGun::Rent1d() {
    _current_crystal_rent = _crystal_rent_1d;
    Button_Rent(86400);
}

void UIRentGun::Button_Rent(int seconds) {
    PlayClickSound();
    const int price = _current_crystal_rent;
    if (price < 0) return;  // a broken offer gives no crystals away
    if (!GoldInapp::CheckCrystal(price)) {
        OfferMissingCrystals(price);
        return;
    }
    // The answer comes later, when this popup may be gone. Price and duration are captured by
    // value and the popup through a Ref that is tested before use, so the rental itself does not
    // depend on the popup.
    engine::Ref<UIRentGun> self(this);
    if (DialogConfirm* d = DialogConfirm::Instance()) {
        d->Show("Are you sure you want to Rent this spaceship ?", [self, price, seconds] {
            // Spent meanwhile: nothing is taken or rented.
            if (!GoldInapp::CheckCrystal(price) || !Rentmanager::current_rentpack) return;
            GoldInapp::UpdateCrystal(-price, SpendCrystal::Rent);
            Rentmanager::Action_Rent(seconds);
            AnalysticManager::Instance()->LogEvent("RentGun", {{"parameter", "0"}});
            if (self) self->Hide(TellSuccess);
        });
    }
}

void UIRentGun::InApp() {
    if (DialogInapp* shopScreen = DialogInapp::Instance()) shopScreen->Show(DialogInapp::Crystal, false);
}

// ---------------------------------------------------------------- the live-ops offer

void UILiveOps::Start() {
    // With no offer held there is nothing to buy: buy takes no press and shows no price.
    const bool offered = Rentmanager::current_liveops && !Rentmanager::current_liveops->reference.empty();
    // Set in both cases, so the button is switched on for a held offer as well as off without one.
    if (engine::Button* b = btnBuy.get()) b->SetInteractable(offered);
    if (!offered) {
        if (price) price->SetText("");
        return;
    }
    const LiveOps& offer = *Rentmanager::current_liveops;
    _price = offer.price;
    reference = offer.reference;
    id = offer.id;
    if (name) name->SetText(EntryName(id));
    if (price) price->SetText(std::to_string(_price));
}

// Sells the offer shown: checks the crystals, asks for confirmation, then pays and sets the flag
// under the offer's reference to 1. That flag is the lasting record of the purchase.
void UILiveOps::BuyLiveOps() {
    PlayClickSound();
    const int cost = _price;
    // An empty reference is what Start leaves behind without an offer. A negative cost is refused
    // because the payment subtracts it and would add crystals instead.
    if (cost < 0 || reference.empty()) return;
    if (!GoldInapp::CheckCrystal(cost)) {
        OfferMissingCrystals(cost);
        return;
    }
    engine::Ref<UILiveOps> self(this);
    // Copied so that the answer can still write the right flag after the popup has gone.
    const std::string key = reference;
    if (DialogConfirm* d = DialogConfirm::Instance()) {
        d->Show(screenkit::Localize(LocalizationKey::txt_rent_buy),
                [self, cost, key] {
                    // Checked again because things may have changed while the question was open.
                    // Crystals spent meanwhile stop the purchase, and a flag already at 1 means
                    // that a second confirmation costs nothing.
                    if (!GoldInapp::CheckCrystal(cost) || Prefs::GetInt(key, 0) == 1) return;
                    GoldInapp::UpdateCrystal(-cost, SpendCrystal::LiveOps);
                    Prefs::SetInt(key, 1);
                    AnalysticManager::Instance()->LogEvent("LiveOps", {{"parameter", "0"}});
                    // The offer is used up, so its marker goes off now; the flag written above
                    // keeps HandleLiveOps from turning it on again for the same reference.
                    GAMESTATE::hasLiveOps = 0;
                    if (self) self->Hide(TellSuccess);
                });
    }
}

void UILiveOps::InApp() {
    if (DialogInapp* shopScreen = DialogInapp::Instance()) shopScreen->Show(DialogInapp::Crystal, false);
}

// Registers how each popup is built: create the children, hand them to the popup's fields, then
// place them. Layout entries find objects by name or path, so an object must be created before the
// LayOut call that names it.
void RegisterRentTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    VASKPlugins::RegisterPopupTemplate<UIRentGun>([](engine::GameObject& root, UIRentGun& p) {
        // The button handlers outlive this function, so they hold the popup through a Ref and do
        // nothing once it is gone.
        engine::Ref<UIRentGun> self(&p);
        p._btnClose = AddButton(root, "btnClose", [self] { if (self) self->Hide(); });
        p.btnRent1h = AddButton(root, "btnRent1h", [self] { if (self) self->Rent1h(); });
        p.btnRent1d = AddButton(root, "btnRent1d", [self] { if (self) self->Rent1d(); });
        AddButton(root, "btnInApp", [self] { if (self) self->InApp(); });
        p._name = AddText(root, "txtName");
        // Each price text is a child of its own button, so both can be called "Price"; the layout
        // below tells them apart as "btnRent1h/Price" and "btnRent1d/Price".
        p._price1 = AddText(*p.btnRent1h->gameObject(), "Price");
        p._price2 = AddText(*p.btnRent1d->gameObject(), "Price");
        static constexpr screenkit::Spot kLayout[] = {{"btnClose", 450, 760, 130, 130}, {"txtName", 0, 500, 800, 100},
                                                        {"btnRent1h", -250, -450, 400, 160}, {"btnRent1d", 250, -450, 400, 160},
                                                        {"btnInApp", 0, -650, 400, 120}};
        screenkit::LayOut(root, kLayout);
        screenkit::AddBackdrop(root, "Frame", {0, 60}, {1040, 1560});
        screenkit::AddCaption(root, "Title", "txt_rent_title", {700, 100}, 48);
        // A second table, because the title is created only after the first layout has run.
        static constexpr screenkit::Spot kTitle[] = {{"Title", 0, 760, 700, 100}, {"btnRent1h/Price", 0, -40, 380, 60},
                                                       {"btnRent1d/Price", 0, -40, 380, 60}};
        screenkit::LayOut(root, kTitle);
        p._name->SetAlignment(engine::TextAnchor::MiddleCenter);
        // Each rent button says how long it lends the ship, its price under it.
        for (const char* path : {"btnRent1h", "btnRent1d"}) {
            engine::GameObject* b = root.transform()->Find(path)->gameObject();
            // Comparing with a string_view compares the characters; two plain char pointers would
            // compare addresses.
            screenkit::Place(screenkit::AddCaption(*b, "Label", path == std::string_view("btnRent1h") ? "txt_rent_1h" : "txt_rent_1d",
                                                       {380, 70}, 36)->gameObject(), {0, 30}, {380, 70});
        }
        for (engine::Text* price : {p._price1.get(), p._price2.get()}) price->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::AddLabel("txt_rent_buy_forever", root, "btnInApp");
    });
    VASKPlugins::RegisterPopupTemplate<UILiveOps>([](engine::GameObject& root, UILiveOps& p) {
        engine::Ref<UILiveOps> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->Hide(); });
        p.btnBuy = AddButton(root, "btnBuy", [self] { if (self) self->BuyLiveOps(); });
        AddButton(root, "btnInApp", [self] { if (self) self->InApp(); });
        p.name = AddText(root, "txtName");
        p.price = AddText(*p.btnBuy->gameObject(), "Price");
        static constexpr screenkit::Spot kLayout[] = {{"btnClose", 450, 760, 130, 130}, {"txtName", 0, 500, 800, 100},
                                                        {"btnBuy", 0, -450, 400, 160}, {"btnInApp", 0, -650, 400, 120}};
        screenkit::LayOut(root, kLayout);
        screenkit::AddBackdrop(root, "Frame", {0, 60}, {1040, 1560});
        screenkit::AddCaption(root, "Title", "txt_liveops_title", {700, 100}, 48);
        static constexpr screenkit::Spot kTitle[] = {{"Title", 0, 760, 700, 100}, {"btnBuy/Price", 0, -40, 380, 60}};
        screenkit::LayOut(root, kTitle);
        p.name->SetAlignment(engine::TextAnchor::MiddleCenter);
        p.price->SetAlignment(engine::TextAnchor::MiddleCenter);
        // The label sits at height 30 and the price at -40, 70 apart. Their half heights, 35 and
        // 30, add up to 65, so the two lines do not overlap on the button.
        screenkit::Place(screenkit::AddCaption(*p.btnBuy->gameObject(), "Label", "btn_buy", {380, 70}, 36)->gameObject(), {0, 30},
                           {380, 70});
        screenkit::AddLabel("txt_rent_buy_forever", root, "btnInApp");
    });
}
