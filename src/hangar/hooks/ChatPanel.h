#pragma once
// What the hangar's screens place or drive of the chat: the chat panel on the home screen, the
// back key while the chat is open over it, and the chat connection the home and the ship
// screens close. The chat stands above the hangar and hands these down at start-up.
#include "framework/Hook.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace chat_panel {

// Builds the chat button and the panel it opens under the home screen's root.
inline Hook<void(engine::GameObject& screenRoot)> addToHome{"chat_panel::addToHome"};
// The back key while the chat is open: closes what stands over it, else the chat. False when the
// chat is not open, so the screen's own back runs.
inline Hook<bool()> backOverChat{"chat_panel::backOverChat"};
// Closes the live chat connection at the app's own request (no reconnect prompt).
inline Hook<void()> disconnect{"chat_panel::disconnect"};

}  // namespace chat_panel
