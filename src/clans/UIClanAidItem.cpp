#include "clans/UIClanAidItem.h"

#include <ctime>

#include "chat/ChatHandler.h"
#include "clans/ClanActivities.h"
#include "clans/ClanAidNotice.h"
#include "clans/ClanAidScreens.h"
#include "clans/ClanUi.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/GAMESTATE.h"
#include "social/Avatars.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
void HideButton(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(false);
}
std::string LocalClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%I:%M:%S %p", &local);
    return text;
}
}  // namespace

void UIClanAidItem::SetAdapter(const ChatUserData& user, const ClanAidData& notice, const ChannelData& channel, bool optMessage) {
    info = user;
    data = notice;
    channelInfo = channel;
    isOptMessage = optMessage;
    if (engine::Text* header = userInfo.get()) {
        header->SetText("<color=#0041FFFF>" + user.name + " " + LocalClock() + "</color>");
        header->gameObject()->SetActive(true);
    }
    if (!user.fbId.empty() && avartar) FBAvatarDownloader::Instance()->LoadOrDownloadAvatar(avartar.get(), user.fbId);
    const int count = clan_aid::CountOfItem(notice.aidType);
    if (count == 0) return;  // an item outside the table: the header alone
    typeItem = static_cast<int>(notice.aidType);
    if (engine::Text* t = countItem.get()) t->SetText(clan_ui::N0(count));
    notice.approved ? SetUiGive() : SetUiBeg();
}

void UIClanAidItem::SetUiGive() {
    SetShown(obBeg, false);
    SetShown(obGive, true);
    if (engine::Text* t = name.get()) t->SetText(data.name);
    if (imgAvata && !data.userId.empty()) FBAvatarDownloader::Instance()->LoadOrDownloadAvatar(imgAvata.get(), data.userId);
}

void UIClanAidItem::SetUiBeg() {
    SetShown(obBeg, true);
    SetShown(obGive, false);
    // Nobody gives to themselves: the player's own request offers no gift.
    ChatHandler* chat = ChatHandler::Existing();
    if ((chat && chat->IsItMe(info)) || data.userId == GAMESTATE::user_id) HideButton(btnSent);
    if (!mGetClanAid) return;
    engine::Ref<UIClanAidItem> self(this);
    mGetClanAid->Request(data.aidId, [self](const ClanAid& aid) {
        if (self) self->CallBackAidId(aid);
    });
}

void UIClanAidItem::CallBackAidId(const ClanAid& aid) {
    // Given already, or gone (the server answers an empty given record for an id it does not have).
    if (aid.approved || aid.aidId.empty()) {
        record.reset();
        HideButton(btnSent);
        return;
    }
    record = aid;
    if (aid.userId == GAMESTATE::user_id) HideButton(btnSent);
}

void UIClanAidItem::SentItem() {
    // Only the server's record of a request still waiting may be given.
    if (!record || record->userId == GAMESTATE::user_id) return;
    engine::Ref<UIClanAidItem> self(this);
    // The chat may drop the row before the answer: the channel and the record travel with it.
    clan_aid::Give(*record, [self, server = *record, channel = channelInfo](bool given) {
        if (!self) {
            if (!given) return;
            ClanAid told = server;
            told.approved = true;
            clan_aid::Announce(told, &channel);
            return;
        }
        HideButton(self->btnSent);
        self->record.reset();
        if (!given) return;
        // What the clan is told is what the server gave, not what the notice claimed.
        static_cast<ClanAid&>(self->data) = server;
        self->Sent();
    });
}

void UIClanAidItem::Sent() {
    data.approved = true;
    clan_aid::Announce(data, &channelInfo);
}

UIMessageBase* UIClanAidItem::Make(UIChatChannel& view, engine::Transform& content, const std::string& rowName, const ChatUserData& sender,
                                   const MessageData& message) {
    const std::optional<ClanAidData> notice = clan_aid::Parse(message.msg);
    if (!notice) {
        engine::Log::Warning("Chat: an aid notice is not readable; skipped");
        return nullptr;
    }
    engine::GameObject* root = engine::GameObject::Create(rowName);
    root->transform()->SetParent(&content, false);
    root->SetActive(false);  // wakes with its references in place
    auto* row = root->AddComponent<UIClanAidItem>();
    row->mGetClanAid = root->AddComponent<Clan::GetClanAid>();
    row->userInfo = VASKPlugins::AddText(*root, "UserInfo");
    row->countItem = VASKPlugins::AddText(*root, "CountItem");
    engine::GameObject* beg = VASKPlugins::AddUiChild(*root, "ObBeg");
    row->obBeg = beg;
    engine::Ref<UIClanAidItem> self(row);
    row->btnSent = VASKPlugins::AddButton(*beg, "BtnSent", [self] {
        if (self) self->SentItem();
    });
    engine::GameObject* give = VASKPlugins::AddUiChild(*root, "ObGive");
    row->obGive = give;
    row->name = VASKPlugins::AddText(*give, "Name");
    root->SetActive(true);
    ChatUserData from = sender;
    from.fbId = message.fbId;
    ChatHandler* chat = ChatHandler::Existing();
    row->SetAdapter(from, *notice, view.channelInfo, !(chat && chat->IsItMe(sender)));
    return row;
}

namespace clan_aid {
void InstallChatRow() { UIChatChannel::clanAidRow = &UIClanAidItem::Make; }
}  // namespace clan_aid
