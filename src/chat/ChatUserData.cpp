/*
 * Builds chat users either from the id stored on this install or by cutting a received sender id.
 */
#include "chat/ChatUserData.h"

#include "engine/Prefs.h"
#include "framework/utils/StringUtils.h"
#include "framework/StoredKeys.h"

ChatUserData ChatUserData::Create(const std::string& name) {
    std::string id = engine::Prefs::GetString(stored_keys::CHAT_ID, "");
    if (id.empty()) {
        id = StringUtils::RandomString(static_cast<int>(kIdLength));
        // Stored as soon as it is drawn, so later calls return the same id even under a different
        // name.
        engine::Prefs::SetString(stored_keys::CHAT_ID, id);
    }
    return ChatUserData{id, name};
}

ChatUserData ChatUserData::Parse(const std::string& senderId) {
    if (senderId.size() <= kIdLength) return ChatUserData{senderId, ""};
    return ChatUserData{senderId.substr(0, kIdLength), senderId.substr(kIdLength)};
}
