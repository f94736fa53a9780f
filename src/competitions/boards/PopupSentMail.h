#pragma once
// The mail composer a profile opens for another player: who it goes to, a title and the words,
// sent to the server's inbox of that player. One mail per opening; close puts it away.
#include <string>

#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class PopupSentMail : public VASKPlugins::SingletonPopup<PopupSentMail> {
public:
    static constexpr int kTitleChars = 40, kTextChars = 300;
    std::string toUserName, toUserID;
    engine::Ref<engine::Text> txtToUserName;
    engine::Ref<engine::InputField> ipfTittle, ipfContent;
    engine::Ref<engine::Button> btnSend, btnClose;

    // Opens the composer for the player `name` with the id `id`, its fields empty.
    void Show(const std::string& name, const std::string& id);
    // Sends what is written; a title and words are both needed.
    void SendMail();

    static void RegisterTemplate();
};
