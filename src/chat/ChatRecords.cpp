/*
 * Converts the chat's records to and from text. Messages and the friend list travel as JSON, while
 * channel addresses are one string cut by position. The readers check shape and range before
 * building a record and report unusable input as nullopt, so callers must test the result. The
 * command table links MessageCmd to its wire names in both directions.
 */
#include "chat/ChatRecords.h"

#include <array>
#include <cstdio>

#include "engine/Clock.h"
#include "engine/Json.h"

namespace {
// The position in this table is the MessageCmd value, and its size is the range check in Parse. A
// new command needs its name at the matching index, or names and numbers drift apart.
constexpr std::array<const char*, 7> kCmdNames = {"FriendRequest", "UnFriends", "RaisePWM", "JointPWM",
                                                  "CancelPWM",     "Chat",      "ClanAid"};
}

const char* MessageCmdName(MessageCmd cmd) {
    // A negative value turns into a huge index here, so the single comparison below catches both
    // ends.
    const auto i = static_cast<std::size_t>(cmd);
    return i < kCmdNames.size() ? kCmdNames[i] : "Chat";
}

std::optional<MessageCmd> MessageCmdFrom(const std::string& name) {
    for (std::size_t i = 0; i < kCmdNames.size(); ++i)
        if (name == kCmdNames[i]) return static_cast<MessageCmd>(i);
    return std::nullopt;
}

std::string ChatClockText() {
    const auto parts = engine::Clock::ToParts(engine::Clock::LocalNowTicks());
    // Midnight and noon both give 0 and become 12: 00:05:09 reads "12:05:09 AM", 13:05:09 reads
    // "01:05:09 PM".
    int hour = parts.hour % 12;
    if (hour == 0) hour = 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", hour, parts.minute, parts.second,
                  parts.hour < 12 ? "AM" : "PM");
    return text;
}

MessageData::MessageData(MessageCmd cmd_, std::string content) : cmd(cmd_), msg(std::move(content)), time(ChatClockText()) {}

std::optional<MessageData> MessageData::Parse(const std::string& json) {
    auto parsed = engine::ParseJson(json);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& o = *parsed;
    MessageData data;
    auto cmd = o.find("cmd");
    if (cmd == o.end()) return std::nullopt;
    if (cmd->is_string()) {
        auto named = MessageCmdFrom(cmd->get<std::string>());
        if (!named) return std::nullopt;
        data.cmd = *named;
    } else if (cmd->is_number_integer()) {
        const auto n = cmd->get<int64_t>();
        // The range is checked before the cast, so a number such as 7 from another client never
        // becomes a MessageCmd without a name.
        if (n < 0 || n >= static_cast<int64_t>(kCmdNames.size())) return std::nullopt;
        data.cmd = static_cast<MessageCmd>(n);
    } else {
        return std::nullopt;
    }
    data.msg = engine::JsonGet(o, "msg", "");
    data.fbId = engine::JsonGet(o, "fbId", "");
    // The sender's own time text is kept as it came; only the two-argument constructor stamps the
    // local clock.
    data.time = engine::JsonGet(o, "time", "");
    return data;
}

std::string MessageData::ToMessage() const {
    nlohmann::ordered_json o;
    o["cmd"] = MessageCmdName(cmd);
    o["msg"] = msg;
    if (fbId.empty())
        o["fbId"] = nullptr;
    else
        o["fbId"] = fbId;
    o["time"] = time;
    // With the `replace` handler, invalid UTF-8 in a typed message becomes a replacement
    // character; the default handler would throw.
    return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ChannelData ChannelData::Parse(const std::string& fullName) {
    // Exactly 10 characters are still all id. "0123456789World" gives id "0123456789" and name
    // "World", which ToChannelInfo joins again. The length counts bytes.
    if (fullName.size() <= ChatUserData::kIdLength) return ChannelData{fullName, ""};
    return ChannelData{fullName.substr(0, ChatUserData::kIdLength), fullName.substr(ChatUserData::kIdLength)};
}

ChannelData ChannelData::Parse(const ChatUserData& user) {
    ChannelData channel{user.id, user.name};
    channel.fbId = user.fbId;
    return channel;
}

std::string StatusData::ReadableStatus(int status) {
    static constexpr std::array<const char*, 7> kTexts = {
        "Offline", "Invisible", "Online", "Away", "Do not disturb", "Looking For Game/Group", "Playing"};
    // The status number is the index into the texts, so 4 reads "Do not disturb"; a number outside
    // 0 to 6 reads "Offline".
    return status >= 0 && status < static_cast<int>(kTexts.size()) ? kTexts[static_cast<std::size_t>(status)]
                                                                     : "Offline";
}

std::vector<std::string> FriendListData::FriendListString() const {
    std::vector<std::string> ids;
    ids.reserve(friendsList.size());
    // These are full sender ids, id followed by name, not the bare 10-character ids.
    for (const auto& f : friendsList) ids.push_back(f.SenderID());
    return ids;
}

std::string FriendListData::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& f : friendsList) {
        nlohmann::ordered_json u;
        u["id"] = f.id;
        u["name"] = f.name;
        u["fbId"] = f.fbId;
        u["status"] = f.status;
        list.push_back(std::move(u));
    }
    nlohmann::ordered_json o;
    o["friendsList"] = std::move(list);
    return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<FriendListData> FriendListData::TryParse(const std::string& json) {
    FriendListData data;
    if (json.empty()) return data;
    auto parsed = engine::TryParseJson(json);
    if (!parsed || !parsed.value->is_object()) return std::nullopt;
    auto list = parsed.value->find("friendsList");
    // An object without the list counts as empty, but a list of the wrong type is an error.
    // TryParse keeps the two apart; Parse turns both into an empty list.
    if (list == parsed.value->end()) return data;
    if (!list->is_array()) return std::nullopt;
    for (const auto& u : *list) {
        // `contains` has to come before the lookup: indexing a const JSON object with a missing
        // key is undefined behaviour.
        if (!u.is_object() || !u.contains("id") || !u["id"].is_string()) continue;
        ChatUserData user{u["id"].get<std::string>(), engine::JsonGet(u, "name", "")};
        user.fbId = engine::JsonGet(u, "fbId", "");
        user.status = engine::JsonGet(u, "status", 0);
        data.friendsList.push_back(std::move(user));
    }
    return data;
}
