// The pilot's chat errand: the home's chat panel and its world channel.
#include "Pilot.h"

#include <string>

#include "PilotCommon.h"
#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

// How long it waits for the connection and for a message, and the pause after connecting
// before the first send (the chat's own limiter refuses sends in its first seconds).
constexpr double kChatConnectSeconds = 60.0;
constexpr double kChatWaitSeconds = 300.0;
constexpr double kChatFirstSendSeconds = 6.0;

// The text of a message row shown in the view, or empty for rows without text.
std::string RowText(const engine::Ref<UIMessageBase>& row) {
    const auto* item = dynamic_cast<const UIMessageItem*>(row.get());
    return item && item->chatMessage ? item->chatMessage->text() : std::string();
}

}  // namespace

// The chat panel on home, its world channel: send a text through the view's input as a player
// types it, and/or wait until a text shows among the view's rows; then the panel is closed.
bool Pilot::ChatErrand() {
    if ((options_.chatSend.empty() && options_.chatWait.empty()) || chatStep_ == ChatStep::Done) return false;
    const double now = engine::Time::unscaledTimeAsDouble();
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    UIChatChannel* world = panel && panel->ChannelManager && !panel->ChannelManager->publicChannels.empty()
                               ? panel->ChannelManager->publicChannels[0].get()
                               : nullptr;
    auto shows = [world](const std::string& text, bool othersOnly) -> const UIMessageBase* {
        if (!world) return nullptr;
        for (const auto& row : world->mMessages) {
            if (row && RowText(row) == text && (!othersOnly || row->isOptMessage)) return row.get();
        }
        return nullptr;
    };
    switch (chatStep_) {
        case ChatStep::Open:
            if (!panel || !panel->showButton || !TapObject(panel->showButton->gameObject())) {
                Fail("the home screen has no chat button to tap");
                return true;
            }
            chatStep_ = ChatStep::Opening;
            chatSince_ = now;
            return true;
        case ChatStep::Opening:
            if (panel && panel->isShowed && world && ChatHandler::Instance()->IsConnected()) {
                Say("chat: connected, world channel open");
                chatStep_ = options_.chatSend.empty() ? ChatStep::Wait : ChatStep::Send;
                chatSince_ = now;
            } else if (now - chatSince_ > kChatConnectSeconds) {
                Fail("the chat panel did not open on a connection");
            }
            return true;
        case ChatStep::Send: {
            if (now - chatSince_ < kChatFirstSendSeconds) return true;
            engine::InputField* input = world ? world->InputFieldChat.get() : nullptr;
            if (!input || (!input->isFocused() && !TapObject(input->gameObject())) || !input->isFocused()) {
                Fail("the world channel's input cannot be typed in");
                return true;
            }
            input->ProcessTyping(options_.chatSend);
            input->DeactivateInputField();
            lastAction_ = now;
            chatStep_ = ChatStep::Echo;
            chatSince_ = now;
            return true;
        }
        case ChatStep::Echo:
            // The service echoes the player's own message into the view once it took it.
            if (shows(options_.chatSend, false)) {
                Say("chat: sent \"" + options_.chatSend + "\"");
                chatStep_ = options_.chatWait.empty() ? ChatStep::Close : ChatStep::Wait;
                chatSince_ = now;
            } else if (now - chatSince_ > kChatConnectSeconds) {
                CloseTopPopup();
                Fail("the world channel never showed the sent message");
            }
            return true;
        case ChatStep::Wait:
            if (const UIMessageBase* row = shows(options_.chatWait, true)) {
                Say("chat: saw \"" + options_.chatWait + "\" from " + row->info.name);
                chatStep_ = ChatStep::Close;
            } else if (now - chatSince_ > kChatWaitSeconds) {
                Fail("no message \"" + options_.chatWait + "\" arrived in the world channel");
            }
            return true;
        case ChatStep::Close:
            chatStep_ = ChatStep::Done;
            if (panel && panel->isShowed && panel->hideButton) TapObject(panel->hideButton->gameObject());
            return true;
        case ChatStep::Done: break;
    }
    return false;
}
