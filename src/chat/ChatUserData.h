#pragma once
// A chat user: the 10-character chat id, the display name, the social id (for the avatar) and the
// last presence status reported. On the chat service a user is known by the id followed by the
// name (SenderID); a sender id is cut back into the two by position.
#include <string>

struct ChatUserData {
    static constexpr std::size_t kIdLength = 10;

    std::string id;
    std::string name;
    std::string fbId;
    int status = 0;

    ChatUserData() = default;
    ChatUserData(std::string id_, std::string name_) : id(std::move(id_)), name(std::move(name_)) {}

    // This install's identity: the stored chat id (drawn and stored on first use) and `name`.
    static ChatUserData Create(const std::string& name);
    // A sender id cut after the 10th character. A shorter text is all id and no name, so a
    // malformed sender never matches a real 10-character user.
    static ChatUserData Parse(const std::string& senderId);

    std::string SenderID() const { return id + name; }
    const std::string& Nickname() const { return name; }
    bool IsSameUser(const ChatUserData& other) const { return id == other.id; }
    bool IsHaveAvatar() const { return !fbId.empty(); }
};
