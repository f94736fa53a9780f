/*
 * Settles a prize turn at the moment of the tap and reveals it only after a wait. Tap takes one
 * spin, draws a stop angle, lets Wins judge it against the crystals held and stores a win, then
 * Turn waits and EndRotate shows the result that Tap left in takeGift. The spin count lives in
 * numSpin and in Prefs, and both AddSpin and Tap write the two together, while crystals and
 * ownership are read anew from DecodeData. BuildShipWheel creates the widgets and fills the
 * references that Refresh and the handlers test before use.
 */
#include "liveops/SpinNewSpaceShip.h"

#include <algorithm>
#include <cstdio>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"
#include "hangar/UpgradeWP.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"

namespace {

int Crystals() { return DecodeData::Get(GAMESTATE::CRYSTAl, 0); }
bool OwnsShip() { return DecodeData::Get(UpgradeWP::GetSpaceShipPrefsNew(SpinNewSpaceShip::kShip), 0) == 1; }

void ShowMessage(const std::string& text) {
    if (auto* d = DialogConfirm::Instance()) d->Show(text);
}

}  // namespace

bool SpinNewSpaceShip::Wins(int b, int crystals) {
    // With 100 crystals the zone starts at 90 - 18 = 72, so the angles 72 to 89 win: 18 of 360, or
    // 5%. From 500 crystals the bound is 0 or lower and the whole quarter wins, 90 of 360, which
    // is where the 25% cap comes from.
    if (b >= 90 || crystals < kMinCrystals) return false;
    // The win zone grows down from 90 degrees: a / 500 of the quarter, all of it from 500.
    return static_cast<double>(b) >= 90.0 - 90.0 * static_cast<double>(crystals) / 500.0;
}

std::string SpinNewSpaceShip::ChanceText(int crystals) {
    // The same odds as in Wins, as a percentage: a zone of 90 * crystals / 500 degrees out of 360
    // comes to crystals / 20 percent. The two formulas have to change together, or the caption no
    // longer tells the real chance.
    const double chance = std::min(static_cast<double>(crystals) / 20.0, 25.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", chance);
    // The two decimals are cut back to what is needed: "12.50" becomes "12.5", and "10.00" becomes
    // "10." and then "10". The zeros before the point survive because trimming stops at the point.
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return "Chance: " + s + "%";
}

// The ring is full at 500 crystals, where the chance stops growing. The floor of 0.04 is just 20 /
// 500, so the fill does not jump when the count reaches 20.
float SpinNewSpaceShip::Gauge(int crystals) { return crystals < 20 ? 0.04f : std::min(1.0f, static_cast<float>(crystals) / 500.0f); }

void SpinNewSpaceShip::OnEnable() {
    // The stored count replaces the one in memory, so it has to be up to date whenever the
    // component is enabled.
    numSpin = engine::Prefs::GetInt(stored_keys::COUT_SPIN_S8, 0);
    Refresh();
}

void SpinNewSpaceShip::Refresh() {
    const int a = Crystals();
    if (engine::Text* t = coutSpin.get()) t->SetText("x" + std::to_string(numSpin));
    if (engine::Text* t = coutCrystal.get()) t->SetText("x" + std::to_string(a));
    if (engine::Text* t = chanceGift.get()) t->SetText(ChanceText(a));
    if (engine::Image* g = percentSpin.get()) g->SetFillAmount(Gauge(a));
}

void SpinNewSpaceShip::AddSpin() {
    // Too little gold opens the shortage dialog and leaves both the gold and the spin count as
    // they were.
    if (!GoldInapp::CheckGold(kSpinPrice)) {
        if (auto* buy = UIDialogBuyItem::Instance()) buy->CallShowGoldEnough(kSpinPrice);
        return;
    }
    GoldInapp::UpdateGold(-kSpinPrice, SpendGold::Spin);
    ++numSpin;
    engine::Prefs::SetInt(stored_keys::COUT_SPIN_S8, numSpin);
    Refresh();
}

void SpinNewSpaceShip::Tap() {
    // A second tap during a turn would use up another spin and overwrite takeGift before EndRotate
    // has shown it.
    if (turning) return;
    if (numSpin < 1) {
        ShowMessage(screenkit::Localize(std::string_view("msg_out_of_turn")));
        return;
    }
    // Checked before the count goes down, so a player who owns the ship loses no spin.
    if (OwnsShip()) {
        ShowMessage("You own Zuzeru Deze already!");
        return;
    }
    if (giftPanel) giftPanel->SetActive(false);
    --numSpin;
    // The used spin is stored before the draw, so leaving during the turn does not give it back.
    engine::Prefs::SetInt(stored_keys::COUT_SPIN_S8, numSpin);
    Refresh();
    const int a = Crystals();
    int b = engine::Random::Range(0, 360);
    takeGift = Wins(b, a);
    // takeGift is already settled, so this changes only the angle: without enough crystals, a stop
    // inside the prize quarter is moved to its edge at 0.
    if (b < 90 && a < kMinCrystals) b = 0;
    const int k = engine::Random::Range(4, 6);
    // Taking off whole turns keeps the resting place: b = 80 with k = 4 gives -1360, which is
    // still 80 degrees on the wheel.
    angle = static_cast<float>(b - 360 * k);
    // The win is settled now and stored at once, so leaving during the turn keeps it.
    if (takeGift) DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(kShip), 1);
    turning = true;
    if (wheel) wheel->SetInteractable(false);
    // When the component is not active and enabled, no turn is started. EndRotate is then called
    // directly, since otherwise turning would stay set and Tap would refuse every later press.
    if (isActiveAndEnabled()) StartCoroutine(Turn());
    else EndRotate();
}

engine::Routine SpinNewSpaceShip::Turn() {
    co_await engine::WaitForSeconds{kTurnSeconds};
    EndRotate();
}

void SpinNewSpaceShip::EndRotate() {
    turning = false;
    if (wheel) wheel->SetInteractable(true);
    if (giftPanel) giftPanel->SetActive(true);
    if (engine::Text* t = txtGift.get()) t->SetText(takeGift ? "Zuzeru Deze unlocked!" : "Good luck next time!");
}

engine::Ref<SpinNewSpaceShip> BuildShipWheel(engine::GameObject& parent) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = AddUiChild(parent, "SpinNewSpaceShip", {700, 700});
    auto* w = root->AddComponent<SpinNewSpaceShip>();
    // The button handlers capture this reference and test it, not the raw pointer, because a press
    // may come when the component is gone.
    engine::Ref<SpinNewSpaceShip> self(w);
    w->wheel = AddButton(*root, "Wheel", [self] { if (self) self->Tap(); });
    // The wheel shows what it wins: the ship on its wheel, with its name.
    engine::GameObject& wheel = *w->wheel->gameObject();
    screenkit::Place(screenkit::AddPicture(wheel, "Rim", "IconWheel", {340, 340})->gameObject(), {0, 0}, {340, 340});
    screenkit::Place(screenkit::AddPicture(wheel, "Ship", "Ship" + std::to_string(SpinNewSpaceShip::kShip), {150, 150})->gameObject(),
                     {0, 0}, {150, 150});
    screenkit::Place(screenkit::AddCaption(wheel, "Name", "txt_ship8_skin0", {340, 50}, 28)->gameObject(), {0, -150}, {340, 50});
    // A spin is bought for gold: the price on the button.
    screenkit::AddStake(*AddButton(*root, "AddSpin", [self] { if (self) self->AddSpin(); }), true, SpinNewSpaceShip::kSpinPrice);
    // The spins held and the crystals that make the chance, each beside its picture.
    w->coutSpin = AddText(*root, "CoutSpin");
    w->coutCrystal = AddText(*root, "CoutCrystal");
    for (const auto& [count, picture] : {std::pair{w->coutSpin.get(), "IconSpin"}, std::pair{w->coutCrystal.get(), "IconCrystal"}}) {
        count->SetAlignment(engine::TextAnchor::MiddleLeft);
        screenkit::Place(screenkit::AddPicture(*count->gameObject(), "Icon", picture, {50, 50})->gameObject(), {-250, 0}, {50, 50});
    }
    w->chanceGift = AddText(*root, "ChanceGift");
    // The chance gauge: a ring that fills round the wheel, behind it, as the chance grows.
    w->percentSpin = AddImage(*root, "PercentSpin");
    w->percentSpin->SetType(engine::Image::Type::Filled);
    w->percentSpin->SetFillMethod(engine::Image::FillMethod::Radial360);
    w->percentSpin->SetFillOrigin(2);
    w->percentSpin->SetFillClockwise(true);
    w->percentSpin->SetColor({1.0f, 0.82f, 0.29f, 0.55f});
    w->percentSpin->SetRaycastTarget(false);
    w->percentSpin->transform()->SetAsFirstSibling();
    w->giftPanel = AddUiChild(*root, "GiftSpin");
    w->txtGift = AddText(*w->giftPanel, "TxtGift");
    // The result panel closes by its own button.
    engine::Ref<engine::GameObject> panel(w->giftPanel.get());
    screenkit::AddCaption(*AddButton(*w->giftPanel, "BtnOk", [panel] { if (panel) panel->SetActive(false); })->gameObject(), "Label",
                          "btn_ok", {240, 90}, 36);
    w->giftPanel->SetActive(false);
    // A Refresh made before this point would have found the text and image references empty and
    // skipped them, so the captions are first filled here, once they all exist.
    w->Refresh();
    return self;
}
