/*
 * Changes the two currency balances and runs the top bar that displays them. A change reloads the
 * stored balance, adds the signed amount, clamps it and writes both cache and store; the live bars
 * are then redrawn and the currency event is sent, while a spend is counted for its quest first.
 * The bar is built from a registered template, refreshed whenever it is enabled, and during a
 * round moved each frame by its animator's state. The cached balances start at 0 and are filled by
 * the first reload, so affordability checks mean nothing before that.
 */
#include "profile/GoldInapp.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/ProfileHooks.h"
#include "framework/StoredKeys.h"
#include "framework/screenkit/ScreenKit.h"
#include "engine/anim/ClipFile.h"

namespace {

// Lets gold and crystals share one path in Change; the value selects the key, the cache and the
// lower clamp.
enum class Currency { Gold, Crystal };

// Steps 2..4 of every change: reload, add, clamp at 0, store. The sum is taken in 64 bits so a
// huge credit saturates at the largest storable balance instead of wrapping into a debt.
void Change(Currency currency, int up) {
    // The sum starts from the store, not the cache, which may still be 0: with 500 stored, a
    // credit of 20 gives 520 and not 20. Both names are references, so assigning balance below
    // updates the static itself.
    const std::string& key = currency == Currency::Gold ? GAMESTATE::GOLD : GAMESTATE::CRYSTAl;
    int& balance = currency == Currency::Gold ? GoldInapp::gold : GoldInapp::crystal;
    int64_t next = static_cast<int64_t>(DecodeData::Get(key, 0)) + up;
    if (next > DecodeData::MaxStorable()) {
        engine::Log::Warning(fmt::format("GoldInapp: {} + {} passes the largest balance; kept at {}",
                                         DecodeData::Get(key, 0), up, DecodeData::MaxStorable()));
        next = DecodeData::MaxStorable();
    }
    // Gold below 1 and crystals below 0 both mean: never below 0.
    if (currency == Currency::Gold ? next < 1 : next < 0) next = 0;
    // Cache and store receive the same clamped value, so CheckGold or CheckCrystal is right
    // immediately afterwards. With 100 stored, a change of -250 reaches -150 and is kept as 0.
    balance = static_cast<int>(next);
    DecodeData::Set(key, balance);
}

// Counts the amount asked for, not what the balance could cover: -250 counts 250 even when only
// 100 was there. Zero and positive amounts count nothing.
void CountSpendQuest(int up, int questId) {
    if (up < 0) profile_hooks::countSpendQuest(static_cast<int>(std::llabs(static_cast<int64_t>(up))), questId);
}

// Every live bar (a screen and a popup over it may each show one); currency changes come from
// every screen.
std::vector<GoldInapp*> LiveBars() {
    std::vector<GoldInapp*> bars;
    for (GoldInapp* bar : engine::FindObjectsOfType<GoldInapp>()) {
        // A disabled bar is skipped here; it catches up in OnEnable unless notUpdate is set.
        if (bar->isActiveAndEnabled()) bars.push_back(bar);
    }
    return bars;
}

// Shows the cached balance without reloading it, unlike UpdateTxtGold, so Change has to run first.
void ShowCrystal() {
    for (GoldInapp* bar : LiveBars()) {
        if (engine::Text* text = bar->txtCrystal.get()) text->SetText(GoldInapp::FormatBalance(GoldInapp::crystal));
    }
}

// Turns a spend into the positive figure the event carries: -250 becomes 250.
int SpentAmount(int up) { return static_cast<int>(-static_cast<int64_t>(up)); }

}  // namespace

// The event reports the requested amount, even where Change clamped the balance.
void GoldInapp::UpdateGold(int up, CollectGold collectGold) {
    Change(Currency::Gold, up);
    UpdateTxtGold();
    profile_hooks::currencyEvent.CallIfSet(profile_hooks::CurrencyEvent::CollectGold, ToString(collectGold), up);
}

void GoldInapp::UpdateGold(int up, SpendGold spendGold) {
    CountSpendQuest(up, 19);
    Change(Currency::Gold, up);
    UpdateTxtGold();
    profile_hooks::currencyEvent.CallIfSet(profile_hooks::CurrencyEvent::SpendGold, ToString(spendGold), SpentAmount(up));
}

void GoldInapp::UpdateCrystal(int up, CollectCrystal collectCrystal) {
    Change(Currency::Crystal, up);
    ShowCrystal();
    profile_hooks::currencyEvent.CallIfSet(profile_hooks::CurrencyEvent::CollectCrystal, ToString(collectCrystal), up);
}

void GoldInapp::UpdateCrystal(int up, SpendCrystal spendCrystal) {
    CountSpendQuest(up, 18);
    Change(Currency::Crystal, up);
    ShowCrystal();
    profile_hooks::currencyEvent.CallIfSet(profile_hooks::CurrencyEvent::SpendCrystal, ToString(spendCrystal), SpentAmount(up));
}

// The bars keep their old text until the next UpdateTxtGold.
void GoldInapp::ShowGoldUp(int up) { Change(Currency::Gold, up); }

void GoldInapp::ActiveSpriteSale() {
    const int pack = ItemManager::packBestSaling;
    const bool bestSale = GAMESTATE::isBestSale;
    // The pack number counts only while a best sale runs, but the stored sale is enough alone:
    // pack 7 without a best sale gives the normal look, unless ITEM_SALE holds 12.
    const bool crystalSale = (bestSale && (pack == 1 || pack == 7 || pack == 8)) || engine::Prefs::GetInt(stored_keys::ITEM_SALE, 0) == 12;
    if (bestSale) {
        // Written again on every call, so an offer set during a best sale is withdrawn the next
        // time a bar with a gold button is enabled.
        for (int i = 1; i <= 6; ++i) engine::Prefs::SetInt(stored_keys::X2_INAPP + std::to_string(i), 0);
        engine::Prefs::SetInt(stored_keys::X2_CRYSTAL, 0);
    }
    // The look follows the sales running now: a sale that has ended takes it off again.
    for (GoldInapp* bar : LiveBars()) bar->ShowSaleLook(crystalSale);
}

void GoldInapp::ShowSaleLook(bool on) {
    saleCrystalShown = on;
    if (engine::GameObject* label = labelCrystalSale.get()) label->SetActive(on);
    if (engine::Button* b = btnCrystal.get()) {
        if (auto* image = b->gameObject()->GetComponent<engine::Image>()) image->SetSprite(on ? sprCrystalSale : sprCrystal);
    }
}

void GoldInapp::UpdateTxtGold(bool /*roll*/, int /*up*/) {
    // Refreshes the cache even when no bar is live, so CheckGold answers from the current store
    // afterwards.
    gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    for (GoldInapp* bar : LiveBars()) {
        if (engine::Text* text = bar->txtGold.get()) text->SetText(FormatBalance(gold));
    }
}

void GoldInapp::ReceiveGoldLogin() {
    if (engine::Prefs::GetInt(stored_keys::FIRST_LOGIN_FB) == 0) {
        // The flag is stored before the credit, so a repeated call finds 1 and pays nothing. The
        // payment does not depend on the dialog, which appears only for an invited login.
        engine::Prefs::SetInt(stored_keys::FIRST_LOGIN_FB, 1);
        UpdateGold(kFirstLoginGold, CollectGold::LoginFB);
        if (ItemManager::isLoginFBInvite) {
            if (auto* dialog = DialogConfirm::Instance())
                dialog->Show(screenkit::Localize("msg_get_gold_in_game", std::to_string(kFirstLoginGold), ""));
        }
    }
}

// The cast selects the 64-bit overload; without it this function would call itself forever.
std::string GoldInapp::FormatBalance(int value) { return FormatBalance(static_cast<int64_t>(value)); }

std::string GoldInapp::FormatBalance(int64_t value) { return screenkit::Thousands(value); }

void GoldInapp::Start() {
    // The shift is relative, so it must happen once, and before Update records the resting place
    // that the slide is measured from.
    if (ItemManager::isIphoneX) transform()->SetLocalPosition(transform()->localPosition() - engine::Vector3{0.0f, 60.0f, 0.0f});
    if (ItemManager::isIpad) {
        // The template builds the panel 280 wide and its text 110 wide; tablets get 313 and 220.
        if (rectCrystal) engine::RectTransform::Of(rectCrystal.get())->SetSizeDelta({313.0f, 76.0f});
        if (rectTextCrystal) engine::RectTransform::Of(rectTextCrystal.get())->SetSizeDelta({220.0f, 76.0f});
    }
}

namespace {

// The "+" a shop button shows: it buys more of the balance beside it.
void AddPlus(engine::Button& button) {
    engine::Text* plus = VASKPlugins::AddText(*button.gameObject(), "Plus", {76.0f, 76.0f});
    auto* rect = engine::RectTransform::Of(plus->gameObject());
    // Anchors at opposite corners with a zero size delta stretch the plus over the whole button,
    // whatever its size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    plus->SetText("+");
    plus->SetFontSize(56);
    plus->SetAlignment(engine::TextAnchor::MiddleCenter);
}

// The currency's icon before its balance, drawn by the look table from the picture's name.
void AddCurrencyIcon(engine::GameObject& panel, const char* picture, float x) {
    engine::Image* icon = VASKPlugins::AddImage(panel, picture, {64.0f, 64.0f});
    screenkit::Place(icon->gameObject(), {x, 0.0f}, {64.0f, 64.0f});
    icon->SetSprite(picture);
    // Keeps the icon from catching taps.
    icon->SetRaycastTarget(false);
}

}  // namespace

void GoldInapp::RegisterTopBarTemplate() {
    engine::Resources::RegisterTemplate(kTopBarTemplate, [](engine::GameObject& root) {
        auto* bar = root.AddComponent<GoldInapp>();
        // The click handlers outlive this function, so they hold a Ref and test it before use
        // rather than keeping the raw pointer.
        engine::Ref<GoldInapp> self(bar);
        engine::RectTransform::Of(&root)->SetSizeDelta({1080.0f, 120.0f});
        // Gold on the left, crystals on the right; each balance with its shop button at its end.
        auto* goldPanel = VASKPlugins::AddUiChild(root, "Gold", {313.0f, 76.0f});
        // Taken as centres in a 313-wide panel, the icon covers -154 to -90, the text -80 to 70
        // and the button 77 to 153, so nothing overlaps.
        screenkit::Place(goldPanel, {-340.0f, 0.0f}, {313.0f, 76.0f});
        AddCurrencyIcon(*goldPanel, "IconGold", -122.0f);
        bar->txtGold = VASKPlugins::AddText(*goldPanel, "TxtGold", {150.0f, 76.0f});
        screenkit::Place(bar->txtGold->gameObject(), {-5.0f, 0.0f}, {150.0f, 76.0f});
        // The balances sit on the dark screen behind the bar.
        bar->txtGold->SetColor(engine::Color::white());
        bar->txtGold->SetAlignment(engine::TextAnchor::MiddleLeft);
        bar->btnGold = VASKPlugins::AddButton(*goldPanel, "BtnGold", [self] { if (self) self->ClickGold(); });
        screenkit::Place(bar->btnGold->gameObject(), {115.0f, 0.0f}, {76.0f, 76.0f});
        AddPlus(*bar->btnGold);
        auto* crystalPanel = VASKPlugins::AddUiChild(root, "Crystal", {280.0f, 76.0f});
        screenkit::Place(crystalPanel, {340.0f, 0.0f}, {280.0f, 76.0f});
        bar->rectCrystal = crystalPanel;
        AddCurrencyIcon(*crystalPanel, "IconCrystal", -106.0f);
        bar->txtCrystal = VASKPlugins::AddText(*crystalPanel, "TxtCrystal", {110.0f, 76.0f});
        screenkit::Place(bar->txtCrystal->gameObject(), {-2.0f, 0.0f}, {110.0f, 76.0f});
        bar->txtCrystal->SetColor(engine::Color::white());
        bar->txtCrystal->SetAlignment(engine::TextAnchor::MiddleLeft);
        // Kept so that Start can widen the text on tablets.
        bar->rectTextCrystal = bar->txtCrystal->gameObject();
        bar->btnCrystal = VASKPlugins::AddButton(*crystalPanel, "BtnCrystal", [self] { if (self) self->ClickCrystal(); });
        screenkit::Place(bar->btnCrystal->gameObject(), {100.0f, 0.0f}, {76.0f, 76.0f});
        AddPlus(*bar->btnCrystal);
        // The sale label rides on the crystal button while a crystal sale runs.
        engine::GameObject* label = VASKPlugins::AddImage(*bar->btnCrystal->gameObject(), "LabelSale", {60.0f, 24.0f})->gameObject();
        // The label spans 32 to 56 above the button's centre, overlapping its top edge at 38 by 6
        // units.
        screenkit::Place(label, {0.0f, 44.0f}, {60.0f, 24.0f});
        label->GetComponent<engine::Image>()->SetSprite("LabelSale");
        label->GetComponent<engine::Image>()->SetRaycastTarget(false);
        label->SetActive(false);
        bar->labelCrystalSale = label;
    });
}

void GoldInapp::OnEnable() {
    if (!notUpdate) {
        UpdateTxtGold();
        // A zero credit refreshes the crystals and is reported like any other.
        UpdateCrystal(0, CollectCrystal::Achievement);
    }
    if (inGame && anim) anim->SetEnabled(true);
    // Clears the look first, so a bar without a gold button, which does not start the sale check
    // itself, begins with the normal picture.
    ShowSaleLook(false);
    if (btnGold) ActiveSpriteSale();
}

std::shared_ptr<const engine::AnimatorController> GoldInapp::SlideController() {
    // Built on the first call and then shared by every bar that asks for it.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("TopBar");
        // The bar rests where it is placed until the first slide.
        c->AddState(0, "Idle");
        // The slides' timing is data: resources/clips/TopBar*.json ("progress" runs 0 to 1).
        for (const char* name : {"TopBarUp", "TopBarUpIphoneX", "TopBarDown", "TopBarDownIphoneX"}) {
            c->AddClip(engine::LoadClip(name, kSlideSeconds));
            // State and clip share a name, and the strAnim fields must match these four, since
            // both Play and Update look states up by them.
            c->AddState(name);
        }
        return c;
    }();
    return controller;
}

void GoldInapp::SlideDown() {
    move = true;
    if (anim) anim->Play(ItemManager::isIphoneX ? strAnimDownIphoneX : strAnimDown);
}

void GoldInapp::SlideUp() {
    move = false;
    if (anim) anim->Play(ItemManager::isIphoneX ? strAnimUpIphoneX : strAnimUp);
}

void GoldInapp::Update() {
    if (!inGame || !anim || !anim->isActiveAndEnabled()) return;
    auto* rect = engine::RectTransform::Of(gameObject());
    if (!placedKnown_) {
        // Recorded once, before the first move. Reading the position each frame would add the
        // offset to itself and the bar would drift away.
        placed_ = rect->anchoredPosition();
        placedKnown_ = true;
    }
    const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    // Clamping holds the bar at the end of its slide once the clip has run out.
    float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    if (const engine::AnimationClip* clip = anim->GetCurrentClip(0)) {
        // The progress curve replaces linear time: halfway through a 0.3-second clip it is sampled
        // at 0.15 seconds.
        t = std::clamp(engine::SampleClip(*clip, engine::ClipCurve::Property::Progress, t * clip->length, t), 0.0f, 1.0f);
    }
    float down = 0.0f;
    if (state.IsName(strAnimDown) || state.IsName(strAnimDownIphoneX)) down = t;
    else if (state.IsName(strAnimUp) || state.IsName(strAnimUpIphoneX)) down = 1.0f - t;
    // A quarter of the way up, with t at 0.25, down is 0.75 and the bar sits 112.5 units below its
    // place. In Idle, down is 0 and it rests there.
    rect->SetAnchoredPosition({placed_.x, placed_.y - kSlideDown * down});
}

// The ids are fields of each bar, 0 for gold and 3 for crystals by default, so a screen can set
// others.
void GoldInapp::ClickGold() { profile_hooks::openShop(idShowGold); }
void GoldInapp::ClickCrystal() { profile_hooks::openShop(idShowCrystal); }
