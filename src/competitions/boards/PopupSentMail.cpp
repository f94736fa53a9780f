/*
 * Fills and sends the mail composer. RegisterTemplate builds its fields and buttons, Show sets the
 * addressee and clears what an earlier opening left, and SendMail checks the input before it hands
 * an Inbox to clan_calls. The answer comes back through callbacks, and a success hides the send
 * button until the next Show.
 */
#include "framework/screenkit/ScreenKit.h"
#include "competitions/boards/PopupSentMail.h"

#include "backend/PeyroRequestBehaviour.h"
#include "backend/messages/MailMessages.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/hooks/ClanCalls.h"
#include "profile/GAMESTATE.h"

namespace {

std::string Localize(std::string_view key) { return screenkit::Localize(key); }

// Without a dialog instance the message is dropped and the caller goes on.
void TellPlayer(const std::string& text) {
    if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(text);
}

engine::InputField* AddField(engine::GameObject& parent, const std::string& name, int limit, std::string_view hint) {
    auto* field = VASKPlugins::AddUiChild(parent, name, {700, 90});
    auto* input = field->AddComponent<engine::InputField>();
    input->SetCharacterLimit(limit);
    // The box the player taps to type, with the typed text inside it.
    screenkit::AddInputLook(*field, hint);
    return input;
}

// The names here must match the children RegisterTemplate creates, since LayOut pairs them by
// name.
constexpr screenkit::Spot kLayout[] = {
    {"Panel", 0, 0, 860, 900},         {"BtnClose", 370, 390, 110, 110}, {"TxtToUserName", 0, 300, 640, 80},
    {"IpfTittle", 0, 160, 700, 90},    {"IpfContent", 0, -60, 700, 280}, {"BtnSend", 0, -330, 360, 130},
};

}  // namespace

void PopupSentMail::Show(const std::string& name, const std::string& id) {
    toUserName = name;
    toUserID = id;
    if (engine::Text* to = txtToUserName.get()) to->SetText(name);
    if (engine::InputField* f = ipfTittle.get()) f->SetText("");
    if (engine::InputField* f = ipfContent.get()) f->SetText("");
    // SendMail hides this button after a success, so each opening has to bring it back.
    if (engine::Button* send = btnSend.get()) send->gameObject()->SetActive(true);
    BasePopup::Show(nullptr, true, nullptr);
}

void PopupSentMail::SendMail() {
    PlayClickSound();
    // A missing field counts as empty text and ends in the same message as one left blank.
    const std::string title = ipfTittle ? ipfTittle->text() : "";
    const std::string body = ipfContent ? ipfContent->text() : "";
    if (title.empty() || body.empty()) return TellPlayer(Localize("txt_must_enter_title"));
    if (toUserID.empty()) return TellPlayer(Localize("res_stt02"));
    // The checks run from what the player can mend to what they cannot: the text, then the
    // addressee, then the request object, whose absence is reported as a connection problem.
    if (!PeyroRequestBehaviour::mSendInbox) return TellPlayer(Localize("msg_check_internet"));
    engine::Ref<PopupSentMail> self(this);
    // A copy, so the confirmation names the player this mail went to even if the composer has been
    // opened for someone else by the time the answer arrives.
    const std::string to = toUserName;
    clan_calls::sendMail(
        Inbox(GAMESTATE::user_id, GAMESTATE::name, toUserID, title, body),
        [self, to](bool ok) {
            if (!ok) return;
            TellPlayer(Localize("market_5") + " " + to);
            // One mail per opening.
            if (self && self->btnSend) self->btnSend->gameObject()->SetActive(false);
        },
        [](const std::string& error) { TellPlayer(error); });
}

void PopupSentMail::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<PopupSentMail>([](engine::GameObject& root, PopupSentMail& p) {
        engine::Ref<PopupSentMail> self(&p);
        screenkit::AddBackPanel(root);
        p.btnClose = VASKPlugins::AddButton(root, "BtnClose", [self] {
            PlayClickSound();
            if (self) self->Hide();
        });
        p.txtToUserName = VASKPlugins::AddText(root, "TxtToUserName");
        screenkit::CentreText(p.txtToUserName.get());
        p.ipfTittle = AddField(root, "IpfTittle", kTitleChars, "");
        p.ipfContent = AddField(root, "IpfContent", kTextChars, "");
        p.btnSend = VASKPlugins::AddButton(root, "BtnSend", [self] {
            if (self) self->SendMail();
        });
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("txt_send", root, "BtnSend");
    });
}
