/*
 * Shows one operator message and, when it has a page, opens that page after checking its address.
 * Show sets the text and brings the popup up, while Start reads GAMESTATE::Mes to choose between
 * one and two buttons and wires them. OnClickGoPage puts the address through IsAllowedLink before
 * handing it to openUrl. RegisterTemplate builds the widgets the other methods use.
 */
#include "liveops/UIDialogMessage.h"

#include <cctype>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/Giftcontrol.h"
#include "profile/GAMESTATE.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for most negative values,
// which a plain char may hold for non-ASCII bytes.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool UIDialogMessage::IsAllowedLink(const std::string& url) {
    const std::string u = Lower(url);
    // rfind with position 0 matches only at the very start of the string.
    if (u.rfind("market://", 0) == 0 || u.rfind("itms-apps://", 0) == 0) return true;
    const std::string https = "https://";
    if (u.rfind(https, 0) != 0) return false;
    // The host runs to the first slash, question mark or hash, or to the end of the string when
    // there is none.
    const size_t hostEnd = u.find_first_of("/?#", https.size());
    std::string host = u.substr(https.size(), hostEnd == std::string::npos ? std::string::npos : hostEnd - https.size());
    // No credentials or ports that could disguise the real host.
    if (host.find('@') != std::string::npos || host.find(':') != std::string::npos) return false;
    for (const auto& allowed : allowedLinkHosts) {
        const std::string a = Lower(allowed);
        if (host == a) return true;
        // Subdomains match as well: with b.c allowed, a.b.c passes but ab.c does not, since the
        // character before the suffix must be a dot. The size test keeps that index in range.
        if (host.size() > a.size() && host.compare(host.size() - a.size(), a.size(), a) == 0 &&
            host[host.size() - a.size() - 1] == '.') {
            return true;
        }
    }
    return false;
}

void UIDialogMessage::Show(const std::string& content) {
    // Without a message from the operator the frame still says why it is open.
    const bool blank = content.find_first_not_of(" \t\r\n") == std::string::npos;
    if (engine::Text* t = txtContent.get()) t->SetText(blank ? screenkit::Localize("msg_no_operator_message") : content);
    BasePopup::Show(nullptr, true, nullptr);
}

void UIDialogMessage::Start() {
    engine::Ref<UIDialogMessage> self(this);
    const bool withPage = GAMESTATE::Mes.type != 0;
    if (engine::Button* b = btnGoPage.get()) b->gameObject()->SetActive(withPage);
    // Alone, OK takes the middle of the frame.
    if (engine::Button* b = btnOk.get(); b && !withPage) {
        auto* rect = engine::RectTransform::Of(b->gameObject());
        // Only x changes; the height set by the template is kept.
        rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
    }
    if (engine::Button* b = btnOk.get()) b->onClick.AddListener([self] { if (self) self->OnClickOk(); });
    if (engine::Button* b = btnGoPage.get()) b->onClick.AddListener([self] { if (self) self->OnClickGoPage(); });
}

void UIDialogMessage::OnClickOk() {
    PlayClickSound();
    Hide();
}

void UIDialogMessage::OnClickGoPage() {
    PlayClickSound();
    const std::string& url = GAMESTATE::Mes.Url;
    // A refused address leaves the dialog open and Giftcontrol's message button as it was.
    if (!IsAllowedLink(url)) {
        engine::Log::Warning("UIDialogMessage: link not opened: " + url);
        return;
    }
    // Without an opener set, the address is only logged.
    if (openUrl) {
        openUrl(url);
    } else {
        engine::Log::Info("Open URL: " + url);
    }
    if (Giftcontrol* gift = Giftcontrol::Existing()) {
        if (engine::GameObject* b = gift->btnMessage.get()) b->SetActive(false);
    }
}

namespace {

// A message: the text over OK, the page it points to beside OK.
constexpr screenkit::Spot kMessageLayout[] = {
    {"Frame", 0, 0, 800, 600},
    {"Frame/Content", 0, 90, 740, 300},
    {"Frame/BtnOk", -180, -200, 320, 130},
    {"Frame/BtnGoPage", 180, -200, 320, 130},
};

}  // namespace

void UIDialogMessage::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UIDialogMessage>([](engine::GameObject& root, UIDialogMessage& d) {
        engine::GameObject* frame = VASKPlugins::AddUiChild(root, "Frame", {800, 600});
        screenkit::AddPanelLook(*frame);
        d.txtContent = VASKPlugins::AddText(*frame, "Content");
        screenkit::CentreText(d.txtContent.get());
        d.btnOk = VASKPlugins::AddButton(*frame, "BtnOk", nullptr);
        d.btnGoPage = VASKPlugins::AddButton(*frame, "BtnGoPage", nullptr);
        // Runs once the children exist; their names must match the paths in kMessageLayout.
        screenkit::LayOut(root, kMessageLayout);
        screenkit::AddLabel("btn_ok", root, "Frame/BtnOk");
        screenkit::AddLabel("btn_go_page", root, "Frame/BtnGoPage");
    });
}
