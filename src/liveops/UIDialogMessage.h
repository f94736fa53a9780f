#pragma once
// The live-ops message (GAMESTATE::Mes) with an optional link. The link opens only when it is
// an https address on an allowed host, or the store's own scheme: the address comes from the
// server and is not trusted as it is.
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UIDialogMessage : public VASKPlugins::SingletonPopup<UIDialogMessage> {
public:
    engine::Ref<engine::Button> btnOk;
    engine::Ref<engine::Button> btnGoPage;
    engine::Ref<engine::Text> txtContent;

    // Hosts an https link may point at; the platform's URL opener.
    static inline std::vector<std::string> allowedLinkHosts = {"play.google.com", "apps.apple.com"};
    static inline std::function<void(const std::string&)> openUrl;

    static bool IsAllowedLink(const std::string& url);

    void Show(const std::string& content);
    void OnClickOk();
    void OnClickGoPage();

    void Start() override;

    static void RegisterTemplate();
};
