#pragma once
// The clan chat's row for an aid notice: the item and its quantity, then either the request with
// a give button or the given view with the asker's name and picture. The notice only says what
// happened when it was published: the give button asks the server for the record of the notice's
// id and gives that record, so a notice cannot decide what is given, to whom, or whether.
#include <optional>
#include <string>

#include "chat/ChatRecords.h"
#include "chat/UIChatChannel.h"
#include "backend/ClanRecords.h"

namespace Clan {
class GetClanAid;
}
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIClanAidItem : public UIMessageBase {
public:
    engine::Ref<Clan::GetClanAid> mGetClanAid;
    ChannelData channelInfo;
    ClanAidData data;
    // The server's record of the notice's id, once the look-up found it waiting for a gift.
    std::optional<ClanAid> record;
    engine::Ref<engine::Text> countItem, name;
    engine::Ref<engine::GameObject> obBeg, obGive;
    engine::Ref<engine::Button> btnSent;
    engine::Ref<engine::Image> imgAvata;  // the asker's face in the given view
    int typeItem = 0;  // the item's picture, by its value
    // What is asked for: the item's picture and its name.
    engine::Ref<engine::Image> itemPicture;
    engine::Ref<engine::Text> itemName;

    MessageRowKind Kind() const override { return MessageRowKind::ClanAid; }
    void SetAdapter(const ChatUserData& user, const ClanAidData& notice, const ChannelData& channel, bool isOptMessage);
    void SetUiGive();
    void SetUiBeg();
    void SentItem();
    // After a gift from this row: the notice, now the server's record and given, goes out again
    // on the row's own channel.
    void Sent();
    // Hooks of the row's template; the give button runs SentItem, so they have nothing to do.
    void OnClickGiveClanAid() {}
    void DisableClanAid() {}
    void CallBackAidId(const ClanAid& aid);

    // The row of `message` under `content`, or nullptr for a message that is no aid notice.
    static UIMessageBase* Make(UIChatChannel& view, engine::Transform& content, const std::string& rowName, const ChatUserData& sender,
                               const MessageData& message);
};

namespace clan_aid {
// Makes the clan chat show aid notices as these rows.
void InstallChatRow();
}  // namespace clan_aid
