#pragma once
// This install's identity on the chat service: a stored id drawn once, and the display name.
#include <string>

struct ChatUserData {
    std::string id;
    std::string name;

    // The identity under the stored chat id (drawn and stored on first use) and `name`.
    static ChatUserData Create(const std::string& name);
    // The chat service's user id: the id followed by the name.
    std::string SenderID() const { return id + name; }
};
