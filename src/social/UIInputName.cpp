/*
 * Asks a new player for a name and gives the install a player id. RegisterTemplate builds the
 * widgets without click handlers, and Start attaches them later. The OK path checks the text,
 * settles the id, writes id and name to both GAMESTATE and the stored preferences, then hides the
 * popup and runs the caller's callback. The social log-in path hands over to FBManager and only
 * hides the popup when it is answered. Start and OnDestroy bracket the time in which the shop
 * takes no clicks.
 */
#include "social/UIInputName.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/FBManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// Counts UTF-8 code points by skipping continuation bytes, which have the form 10xxxxxx. "Zoé1" is
// five bytes but counts as 4, so it passes the length check; an empty string gives 0.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

// Seeded from the system's entropy rather than the clock, so two installs started in the same
// tick do not make the same id.
std::mt19937& UIInputName::Generator() {
    // A function-local static is seeded once, on the first call; later ids continue the same
    // random sequence.
    static std::mt19937 random{std::random_device{}()};
    return random;
}

std::string UIInputName::MakeUserId() {
    // Both bounds are inclusive, hence the minus one: the alphabet has 50 characters, so the picks
    // run from 0 to 49 and never index past its end.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(kIdAlphabet.size()) - 1);
    std::string id;
    id.reserve(kIdLength);
    for (int i = 0; i < kIdLength; ++i) id.push_back(kIdAlphabet[static_cast<size_t>(pick(Generator()))]);
    return id;
}

// The callback is stored before the popup opens, replacing that of an earlier Show. It may be
// empty, as OnClickOk tests it before the call.
void UIInputName::Show(std::function<void()> okAction) {
    OkAction = std::move(okAction);
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILYTASK_START);
    BasePopup::Show(nullptr, true, nullptr);
}

void UIInputName::Start() {
    // The handlers hold a Ref and test it instead of using a bare this, so a click that outlives
    // the popup does nothing.
    engine::Ref<UIInputName> self(this);
    if (engine::Button* b = btnOk.get()) b->onClick.AddListener([self] { if (self) self->OnClickOk(); });
    if (engine::Button* b = btnFacebook.get()) b->onClick.AddListener([self] { if (self) self->OnClickFacebook(); });
    ItemManager::allowClickShop = false;
}

// Undoes what Start set; without it the shop would stay closed to clicks after the popup is gone.
void UIInputName::OnDestroy() { ItemManager::allowClickShop = true; }

void UIInputName::OnClickOk() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK_GETCOINDAILY);
    // A missing input field reads as an empty name and so ends in the first error below.
    const std::string name = inputName ? inputName->text() : std::string();
    engine::Text* error = txtError.get();
    if (name.empty()) {
        if (error) error->SetText(screenkit::Localize(LocalizationKey::msg_your_name_must_enter_first));
        return;
    }
    // Only lengths 1 to 3 get here as errors, since the empty name has its own message. Spaces
    // count like other characters.
    if (CodePoints(name) <= 3) {
        if (error) error->SetText(screenkit::Localize(LocalizationKey::msg_name_have_at_least_4));
        return;
    }
    if (error) error->SetText("");
    // An install the server already registered plays under the id the server gave it: a fresh id
    // would make every later request look like another player's, and the server refuses those.
    std::string id = engine::Prefs::GetString(stored_keys::BACKEND_PLAYER_ID);
    if (id.empty()) id = MakeUserId();
    // Id and name are in memory and in the preferences before OkAction runs, so the callback can
    // already read them.
    GAMESTATE::user_id = id;
    GAMESTATE::name = name;
    engine::Prefs::SetString(stored_keys::CURRENT_ID, id);
    engine::Prefs::SetString(stored_keys::NAME_USER, name);
    engine::Prefs::SetString(stored_keys::INPUT_NAME, name);
    Hide();
    if (OkAction) OkAction();
}

void UIInputName::OnClickFacebook() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK_GETCOINDAILY);
    engine::Ref<UIInputName> self(this);
    // The result is ignored: the popup hides whether or not the log-in succeeded. OkAction is not
    // run on this path, and no name or id is stored here.
    FBManager::Instance()->OnLoginClick([self](bool /*loggedIn*/) {
        if (self) self->Hide();
    });
}

namespace {

// The name entry: what it asks at the top, the field, its error under it, then OK and the social
// log-in.
constexpr screenkit::Spot kInputNameLayout[] = {
    {"Frame", 0, 0, 800, 560},
    {"Frame/Title", 0, 210, 740, 80},
    {"Frame/InputName", 0, 90, 600, 90},
    {"Frame/Error", 0, -10, 740, 60},
    {"Frame/BtnOk", -190, -170, 320, 130},
    {"Frame/BtnFacebook", 190, -170, 320, 130},
};

}  // namespace

void UIInputName::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UIInputName>([](engine::GameObject& root, UIInputName& d) {
        engine::GameObject* frame = VASKPlugins::AddUiChild(root, "Frame", {800, 500});
        screenkit::AddPanelLook(*frame);
        VASKPlugins::AddUiChild(*frame, "Title");
        engine::GameObject* field = VASKPlugins::AddUiChild(*frame, "InputName", {600, 80});
        auto* input = field->AddComponent<engine::InputField>();
        input->SetCharacterLimit(20);
        screenkit::AddInputLook(*field, "txt_input_name_hint");
        d.inputName = input;
        d.txtError = VASKPlugins::AddText(*frame, "Error");
        d.txtError->SetColor({1.0f, 0.55f, 0.5f, 1.0f});
        screenkit::CentreText(d.txtError.get());
        // Wired on the popup's first frame.
        d.btnOk = VASKPlugins::AddButton(*frame, "BtnOk", nullptr);
        d.btnFacebook = VASKPlugins::AddButton(*frame, "BtnFacebook", nullptr);
        // The layout finds children by path, so it comes after they are created; renaming a child
        // means renaming its entry in the table and its label path too.
        screenkit::LayOut(root, kInputNameLayout);
        screenkit::AddLabel("txt_input_name_title", root, "Frame/Title");
        screenkit::AddLabel("btn_ok", root, "Frame/BtnOk");
        screenkit::AddLabel("btn_login", root, "Frame/BtnFacebook");
    });
}
