/*
 * Shows the device id and the build version in a popup. The template builds the children and wires
 * them to the fields, Start fills in their texts once, and Show makes sure that has happened
 * before the popup appears.
 */
#include "framework/settings/AboutUs.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/ItemManager.h"
#include "profile/StoredKeys.h"

void AboutUs::Start() {
    // Both Show and the engine's own start may come here; the flag makes the second call do
    // nothing.
    if (filled_) return;
    filled_ = true;
    if (engine::Text* t = deviceId.get()) t->SetText("Device ID: ");
    if (engine::Text* t = gameVersion.get()) t->SetText("Version: " + engine::Prefs::GetString(stored_keys::BUILD_VERSION, "1.00"));
    if (engine::InputField* f = deviceIdInput.get()) f->SetText(engine::Device::deviceUniqueIdentifier());
}

void AboutUs::Show() {
    ItemManager::isHome = false;
    // Filled before the base shows it, so the popup does not open with blank lines.
    Start();
    BasePopup::Show(nullptr, true, nullptr);
}

void AboutUs::ClickClose() {
    PlayClickSound();
    Hide();
}

namespace {

// About: close at the corner, the device and version lines over the copyable id.
constexpr VASKPlugins::Spot kAboutLayout[] = {
    {"btnClose", 400, 300, 110, 110},
    {"deviceId", 0, 130, 800, 70},
    {"gameVersion", 0, 40, 800, 70},
    {"deviceIdInput", 0, -70, 700, 80},
};

}  // namespace

void AboutUs::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<AboutUs>([](engine::GameObject& root, AboutUs& p) {
        // The button's handler holds a Ref and tests it, so a click after the popup is gone does
        // nothing.
        engine::Ref<AboutUs> self(&p);
        p.deviceId = VASKPlugins::AddText(root, "deviceId");
        p.gameVersion = VASKPlugins::AddText(root, "gameVersion");
        p.deviceIdInput = VASKPlugins::AddUiChild(root, "deviceIdInput", {700, 80})->AddComponent<engine::InputField>();
        p.btnClose = VASKPlugins::AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        // Runs last because the table finds the children by the names given above.
        VASKPlugins::LayOut(root, kAboutLayout);
    });
}
