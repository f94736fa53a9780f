#pragma once
// What travels in the chat: the payload of every message (MessageData, carried as JSON text),
// the address of a channel or private conversation (ChannelData), a presence report (StatusData)
// and the friend list kept on the device (FriendListData).
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatUserData.h"

enum class ChannelType : int { World = 0, Clan = 1, Individual = 2 };

namespace chat_names {
inline constexpr char kWorld[] = "World";
inline constexpr char kClan[] = "Clan";
}  // namespace chat_names

enum class MessageCmd : int {
    FriendRequest = 0,
    UnFriends = 1,
    RaisePWM = 2,
    JointPWM = 3,
    CancelPWM = 4,
    Chat = 5,
    ClanAid = 6,
};

const char* MessageCmdName(MessageCmd cmd);
// A command by its member name or its number; nullopt for anything else.
std::optional<MessageCmd> MessageCmdFrom(const std::string& name);

// The local clock now as "hh:mm:ss AM" (12-hour clock, two digits each).
std::string ChatClockText();

struct MessageData {
    MessageCmd cmd = MessageCmd::Chat;
    std::string msg;
    std::string fbId;  // empty travels as null
    std::string time;

    MessageData() = default;
    // Stamped with the local time now; no social id.
    MessageData(MessageCmd cmd_, std::string content);

    // The payload read back from its JSON text (members in any order, the command by name or
    // number). Text that is not such an object, or a command outside the table, gives nullopt.
    static std::optional<MessageData> Parse(const std::string& json);
    std::string ToMessage() const;
};

struct ChannelData {
    std::string id;           // 10 characters: channel id, or the partner's chat id
    std::string channelName;  // "World", "Clan", or the partner's display name
    std::string fbId;         // a conversation's partner's social id

    ChannelData() = default;
    ChannelData(std::string id_, std::string name) : id(std::move(id_)), channelName(std::move(name)) {}

    // A full name cut after the 10th character (a shorter one is all id).
    static ChannelData Parse(const std::string& fullName);
    // The conversation with a user.
    static ChannelData Parse(const ChatUserData& user);

    std::string ToChannelInfo() const { return id + channelName; }
    const std::string& ChannelID() const { return id; }
    bool IsSameChannel(const ChannelData& other) const { return id == other.id; }
};

struct StatusData {
    ChatUserData user;
    int status = 0;
    bool gotMessage = false;
    std::string message;

    std::string GetReadableStatus() const { return ReadableStatus(status); }
    static std::string ReadableStatus(int status);
};

struct FriendListData {
    std::vector<ChatUserData> friendsList;

    std::vector<std::string> FriendListString() const;
    std::string ToJson() const;
    // The stored list; empty text gives an empty list, text that is not such an object nullopt.
    // Entries that are not user objects with a text id are skipped.
    static std::optional<FriendListData> TryParse(const std::string& json);
    static FriendListData Parse(const std::string& json) { return TryParse(json).value_or(FriendListData{}); }
};
