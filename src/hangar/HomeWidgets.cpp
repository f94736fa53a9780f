/*
 * Runs several independent components, each holding references that may be unset and are tested
 * before use. The star coroutine and the spinning decoration go on by themselves, while the wing
 * look is applied once at start from the profile. The league panel is built by its registered
 * template and filled at each Show from the combat power and a list of lower limits. The crystal
 * button checks the balance, may ask through a dialog, then spends and redraws its count.
 */
#include "hangar/HomeWidgets.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ImageChange.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundFollow.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HangarUi.h"
#include "hangar/UpgradeWP.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/CrossAdsManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// The ship whose stored unlock value decides whether Press warns before exchanging.
constexpr int kShipOfTheExchange = 8;
constexpr int kCrystalTab = 3;
constexpr const char* kExchangeWarning = "Warning: Zuzeru Deze is not unlocked! Exchange?";

}  // namespace

// --- ButtonHomeController, StarFxHome, SpinObject, SuperWingController ---

void StarFxHome::Start() { StartCoroutine(WaitShowStar()); }

engine::Routine StarFxHome::WaitShowStar() {
    // Each round waits a while, then lights a star other than the one lit last; stars stay lit.
    while (!fxStar.empty()) {
        // Both draws are made before the wait, so the inspector fields already hold the coming
        // delay and star while the coroutine sleeps. The star draw indexes fxStar directly, which
        // relies on the upper bound being exclusive.
        randomTime = engine::Random::Range(0.1f, 4.5f);
        randomStar = engine::Random::Range(0, static_cast<int>(fxStar.size()));
        co_await engine::WaitForSeconds{randomTime};
        // Redraws once per frame until the star differs from the last one, yielding so the search
        // can't block a frame. The first round passes at once, because currentStarActive starts at
        // -1.
        while (randomStar == currentStarActive) {
            co_await engine::NextFrame{};
            randomStar = engine::Random::Range(0, static_cast<int>(fxStar.size()));
        }
        if (const auto& star = fxStar[static_cast<size_t>(randomStar)]) star->SetActive(true);
        currentStarActive = randomStar;
    }
}

void SpinObject::Update() { transform()->Rotate({0.0f, 0.0f, speed}); }

// Wings are numbered from 1 but pictures from 0, hence the wing - 1 below: wing 3 takes picture 2,
// and a stored 0 is raised to wing 1 and takes picture 0.
void SuperWingController::Start() {
    // A profile always wears a wing; one not read yet wears the first.
    const int wing = std::max(1, ItemManager::GetSuperWingUsing());
    for (const auto& image : imgWings) {
        if (!image) continue;
        // A wing drawn in the world or on the screen's canvas takes the same picture.
        image->ChangeImage(wing - 1);
        image->ChangeImageUI(wing - 1, false);
    }
    // The frost effects belong to wing 3 alone. They are only switched on here, so with another
    // wing they keep the state the scene gave them.
    if (wing == 3) {
        if (FxFrostLeft) FxFrostLeft->SetActive(true);
        if (FxFrostRight) FxFrostRight->SetActive(true);
    }
}

// --- PanelCPInfo ---

int PanelCPInfo::League(float combatPower, const std::vector<float>& limits) {
    // -1 matches no row index, so Show highlights nothing for a negative power.
    if (combatPower < 0.0f) return -1;
    int league = 0;
    // Counts the limits reached, each one inclusive: with the default limits, 170000 reaches 90000
    // and 170000 and gives league 2, the third row.
    for (float limit : limits) {
        if (combatPower >= limit) ++league;
    }
    // A configured list may hold more than four limits; the cap keeps the result a valid row
    // index, 4 at most.
    return std::min(league, kLeagues - 1);
}

void PanelCPInfo::Show() {
    // The number sits under the panel's title, which names it; each league says where it starts.
    if (txtCombatPower) txtCombatPower->SetText(screenkit::Thousands(ItemManager::combatPower));
    // Five leagues need four lower limits, so a shorter configured list is ignored and combatList
    // keeps what it had.
    if (const auto& config = VASKPlugins::CrossAdsManager::config; config && config->combatPowerPvPRanges.size() >= 4) {
        combatList = config->combatPowerPvPRanges;
    }
    for (int i = 0; i < kLeagues; ++i) {
        // Row i starts at limit i - 1, and the first row at 0. With the default limits the third
        // row (i = 2) shows 170,000.
        const float from = i == 0 || static_cast<size_t>(i - 1) >= combatList.size() ? 0.0f : combatList[static_cast<size_t>(i - 1)];
        if (const auto& t = txtNameLeague[static_cast<size_t>(i)]) {
            t->SetText(screenkit::Localize("txt_cp_info_league", std::to_string(i + 1),
                                           screenkit::Thousands(static_cast<int64_t>(from))));
        }
    }
    // Uses the same combatList as the texts above, so the highlighted row agrees with the limits
    // shown.
    const int league = League(static_cast<float>(ItemManager::combatPower), combatList);
    for (int i = 0; i < kLeagues; ++i) {
        const bool on = i == league;
        if (const auto& o = currentLeague[static_cast<size_t>(i)]) o->SetActive(on);
        if (const auto& t = txtNameLeague[static_cast<size_t>(i)]; t && on) t->SetColor(engine::Color::yellow());
    }
    BasePopup::Show(nullptr, true, nullptr);
}

namespace {

// The combat-power panel: title and close on top, the player's power over the five leagues,
// then what the leagues are for.
constexpr screenkit::Spot kCPInfoLayout[] = {
    {"Title", -40, 480, 700, 90},
    {"BtnClose", 400, 480, 110, 110},
    {"TxtCombatPower", 0, 360, 800, 80},
    screenkit::Rows("League{}", 0, 220, 800, 110, PanelCPInfo::kLeagues, 130, 1),
    screenkit::Rows("League{}/Current", 0, 0, 800, 110, PanelCPInfo::kLeagues, 0, 1),
    screenkit::Rows("League{}/TxtName", 0, 0, 760, 70, PanelCPInfo::kLeagues, 0, 1),
    {"TxtAbout", 0, -420, 820, 180},
};

}  // namespace

// Registers how the panel is built. The child names must match the entries of kCPInfoLayout, whose
// league rows count from 1, so index 0 becomes "League1".
void PanelCPInfo::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<PanelCPInfo>([](engine::GameObject& root, PanelCPInfo& p) {
        p.txtCombatPower = VASKPlugins::AddText(root, "TxtCombatPower");
        for (int i = 0; i < kLeagues; ++i) {
            auto* row = VASKPlugins::AddUiChild(root, "League" + std::to_string(i + 1));
            p.currentLeague[static_cast<size_t>(i)] = VASKPlugins::AddUiChild(*row, "Current");
            // Stays off until Show picks the player's row.
            p.currentLeague[static_cast<size_t>(i)]->SetActive(false);
            p.txtNameLeague[static_cast<size_t>(i)] = VASKPlugins::AddText(*row, "TxtName");
            screenkit::CentreText(p.txtNameLeague[static_cast<size_t>(i)].get());
        }
        screenkit::CentreText(p.txtCombatPower.get());
        screenkit::AddBackdrop(root, "Frame", {0, 20}, {960, 1120});
        screenkit::AddCaption(root, "Title", "txt_cp_info_title", {700, 90}, 44);
        screenkit::AddCaption(root, "TxtAbout", "txt_cp_info_about", {820, 180}, 30);
        // The close callback keeps a Ref and tests it, rather than holding the bare panel
        // reference.
        engine::Ref<PanelCPInfo> self(&p);
        p.btnClose = VASKPlugins::AddButton(root, "BtnClose", [self] {
            PlayClickSound();
            if (self) self->Hide();
        });
        // Comes after all the named children are added, since the layout places them by name.
        screenkit::LayOut(root, kCPInfoLayout);
    });
}

// --- ConvertCrystal ---

void ConvertCrystal::Awake() { mTransform = transform(); }

// Redraws at each enabling, as the balance can change while the button is off.
void ConvertCrystal::OnEnable() { ShowCount(); }

void ConvertCrystal::ShowCount() {
    if (txtCoutCrystal) txtCoutCrystal->SetText("x" + std::to_string(GoldInapp::crystal));
}

void ConvertCrystal::OnPointerEnter(engine::PointerEventData&) {
    if (mTransform) mTransform->SetLocalScale({1.1f, 1.1f, 1.1f});
}

void ConvertCrystal::OnPointerExit(engine::PointerEventData&) {
    if (mTransform) mTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ConvertCrystal::OnPointerClick(engine::PointerEventData&) { Press(); }

// Takes one of three ways: too few crystals offers the shop, a locked exchange ship asks first,
// and otherwise the exchange happens at once. With index at 100, a balance of 80 ends at the shop
// question. Without a dialog the first two ways do nothing more.
void ConvertCrystal::Press() {
    if (sound) sound->PlaySound();
    // Undoes the hover growth without waiting for the pointer to leave.
    if (mTransform) mTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* dialog = DialogConfirm::Instance();
    if (!GoldInapp::CheckCrystal(index)) {
        if (dialog) {
            dialog->Show(screenkit::Localize("msg_not_enough_crystal"), [] {
                hangar::OpenShop(kCrystalTab);
            });
        }
        return;
    }
    engine::Ref<ConvertCrystal> self(this);
    // Only a stored 1 counts as unlocked; a missing value reads as 0 and brings the warning.
    if (DecodeData::Get(UpgradeWP::GetSpaceShipPrefsNew(kShipOfTheExchange), 0) != 1) {
        if (dialog) dialog->Show(kExchangeWarning, [self] { if (self) self->Exchange(); });
        return;
    }
    Exchange();
}

void ConvertCrystal::Exchange() {
    // Drawn from the balance the press checked and the button shows; the answer of a warning
    // may come after the balance changed, so it is checked again.
    if (!GoldInapp::CheckCrystal(index)) return;
    // A negative amount spends, and the label is redrawn afterwards so that it shows the new
    // balance.
    GoldInapp::UpdateCrystal(-index, SpendCrystal::ExchangeItem);
    ShowCount();
}
