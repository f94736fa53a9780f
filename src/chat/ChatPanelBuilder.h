#pragma once
// The chat panel as a screen places it: the chat button, the backdrop, the channel tabs (world
// and clan), the strip of chat heads, the conversations and the friends tab; and
// the templates of a conversation view, a chat head and the two message rows.
#include <string>
#include <string_view>

#include "chat/ChatPanelManager.h"

class Registrar;

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace chat_ui {

inline constexpr char kConversationTemplate[] = "Chat/Conversation";
inline constexpr char kChatHeadTemplate[] = "Chat/ChatHead";
inline constexpr char kOptMessageTemplate[] = "Chat/OptMessage";
inline constexpr char kMyMessageTemplate[] = "Chat/MyMessage";

// A bar along the bottom of `tab` that shows while the tab is the one on.
void MarkWhenOn(engine::Toggle& tab);

// Adds a public view after those the panel has (its tab beside theirs): the panel builds the
// world's (0) and the clan's (1); a screen may carry a further one, which takes the messages the
// channel manager routes to view 2.
UIChatChannel* AddPublicView(ChatPanelManager& panel, const std::string& name, ChannelType type, std::string_view tabCaption);

// Builds the panel under `screenRoot` (the chat button is "ChatPanel/BtnChat").
ChatPanelManager* BuildChatPanel(engine::GameObject& screenRoot, ScreenLocate where);

}  // namespace chat_ui

void RegisterChat(Registrar& registrar);
