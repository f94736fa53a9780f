/*
 * Builds and fills the about popup. RegisterTemplate hands over a builder that creates the
 * children and keeps references to them in the popup; Start writes the texts through those
 * references, once. Show calls Start before opening, so the texts are in place first.
 */
#include "scenes/shell/settings/AboutUs.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "framework/screenkit/ScreenKit.h"

void AboutUs::Start() {
    // Both Show and the engine can call Start; the flag makes the later call do nothing.
    if (filled_) return;
    filled_ = true;
    if (engine::Text* t = deviceId.get()) t->SetText("Device ID: ");
    // Without a stored build version the line reads "Version: 1.00".
    if (engine::Text* t = gameVersion.get()) t->SetText("Version: " + engine::Prefs::GetString(stored_keys::BUILD_VERSION, "1.00"));
    if (engine::InputField* f = deviceIdInput.get()) f->SetText(engine::Device::deviceUniqueIdentifier());
}

void AboutUs::Show() {
    ItemManager::isHome = false;
    Start();
    BasePopup::Show(nullptr, true, nullptr);
}

void AboutUs::ClickClose() {
    PlayClickSound();
    Hide();
}

namespace {

// About: a panel with its title and close at the top, the device id's line over the field that
// holds it (so that it can be selected and copied), the version under them.
constexpr screenkit::Spot kAboutLayout[] = {
    {"Panel", 0, 70, 920, 580},
    {"Title", 0, 290, 600, 90},
    {"btnClose", 400, 300, 110, 110},
    {"deviceId", 0, 170, 800, 70},
    {"deviceIdInput", 0, 70, 800, 90},
    {"gameVersion", 0, -60, 800, 70},
};

}  // namespace

void AboutUs::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<AboutUs>([](engine::GameObject& root, AboutUs& p) {
        // The close button's handler keeps this reference and tests it on each click, so a click
        // that outlives the popup does nothing.
        engine::Ref<AboutUs> self(&p);
        screenkit::AddBackPanel(root);
        VASKPlugins::AddUiChild(root, "Title");
        p.deviceId = VASKPlugins::AddText(root, "deviceId");
        p.gameVersion = VASKPlugins::AddText(root, "gameVersion");
        screenkit::CentreText(p.deviceId.get());
        screenkit::CentreText(p.gameVersion.get());
        engine::GameObject* field = VASKPlugins::AddUiChild(root, "deviceIdInput", {700, 80});
        p.deviceIdInput = field->AddComponent<engine::InputField>();
        screenkit::AddInputLook(*field, "");
        p.btnClose = VASKPlugins::AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        // Layout entries refer to children by name, so this comes after the children are made, and
        // renaming one means changing kAboutLayout too.
        screenkit::LayOut(root, kAboutLayout);
        screenkit::AddLabel("title_about_us", root, "Title");
    });
}
