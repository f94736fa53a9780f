/*
 * Builds a chat row from an aid notice and gives the item when its button is pressed. Make parses
 * the message, lays the row out while it is inactive and hands it to SetAdapter, which fills the
 * header and picks the given or the asking view. The asking view looks up the server's record;
 * CallBackAidId keeps it only while the request still waits, and SentItem does nothing without it.
 * After a successful gift the row, or the callback itself if the row has gone, announces the
 * request as given.
 */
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
#include "framework/screenkit/ScreenKit.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Image.h"
#include "framework/popups/PopupTemplates.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "profile/GAMESTATE.h"
#include "social/Avatars.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
void HideButton(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(false);
}
// The time is that of filling the row, not one carried by the message. A text such as "03:07:09
// PM" takes 11 characters and a terminator, so it fits the 16 bytes.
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
    // Returning here skips the look-up too, so a new row has no record and a press gives nothing.
    if (count == 0) return;  // an item outside the table: the header alone
    typeItem = static_cast<int>(notice.aidType);
    if (engine::Text* t = countItem.get()) t->SetText(clan_ui::N0(count));
    if (engine::Image* picture = itemPicture.get()) {
        const float side = clan_aid::PictureSide(notice.aidType, 110.0f);
        picture->SetSprite(clan_aid::ItemSprite(notice.aidType));
        engine::RectTransform::Of(picture->gameObject())->SetSizeDelta({side, side});
    }
    if (engine::Text* t = itemName.get()) t->SetText(clan_ui::Localize(clan_aid::ItemNameKey(notice.aidType)));
    // The notice alone picks the view; the asking view then checks its claim against the server.
    notice.approved ? SetUiGive() : SetUiBeg();
}

void UIClanAidItem::SetUiGive() {
    SetShown(obBeg, false);
    SetShown(obGive, true);
    if (engine::Text* t = name.get()) t->SetText(data.name);
    if (imgAvata && !data.userId.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(imgAvata.get(), data.userId);
}

void UIClanAidItem::SetUiBeg() {
    SetShown(obBeg, true);
    SetShown(obGive, false);
    // Nobody gives to themselves: the player's own request offers no gift.
    ChatHandler* chat = ChatHandler::Existing();
    // Either match hides the button: the sender is this player in the chat, or the notice carries
    // this player's user id. The look-up below still runs.
    if ((chat && chat->IsItMe(info)) || data.userId == GAMESTATE::user_id) HideButton(btnSent);
    if (!mGetClanAid) return;
    // The answer can arrive after the row has been destroyed; the reference then tests false and
    // the callback does nothing.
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
    // The record's owner is checked again because the notice may have named someone else. SentItem
    // repeats the test, so hiding the button is not the only guard.
    if (aid.userId == GAMESTATE::user_id) HideButton(btnSent);
}

void UIClanAidItem::SentItem() {
    // Only the server's record of a request still waiting may be given.
    if (!record || record->userId == GAMESTATE::user_id) return;
    engine::Ref<UIClanAidItem> self(this);
    // The chat may drop the row before the answer: the channel and the record travel with it.
    clan_aid::Give(*record, [self, server = *record, channel = channelInfo](bool given) {
        // With the row gone there is no Sent to call, so the callback marks its own copy as
        // approved and announces that on the captured channel.
        if (!self) {
            if (!given) return;
            ClanAid told = server;
            told.approved = true;
            clan_aid::Announce(told, &channel);
            return;
        }
        // The button and the record go whether or not the gift succeeded, so this row offers no
        // second try. A failed gift is not announced.
        HideButton(self->btnSent);
        self->record.reset();
        if (!given) return;
        // What the clan is told is what the server gave, not what the notice claimed.
        static_cast<ClanAid&>(self->data) = server;
        self->Sent();
    });
}

void UIClanAidItem::Sent() {
    // The flag is set before Announce so that the notice goes out as given. This row keeps its
    // asking view, now without the button.
    data.approved = true;
    clan_aid::Announce(data, &channelInfo);
}

UIMessageBase* UIClanAidItem::Make(UIChatChannel& view, engine::Transform& content, const std::string& rowName, const ChatUserData& sender,
                                   const MessageData& message) {
    // Parsing comes before any object is created, so an unreadable notice leaves nothing behind
    // under the content.
    const std::optional<ClanAidData> notice = clan_aid::Parse(message.msg);
    if (!notice) {
        engine::Log::Warning("Chat: an aid notice is not readable; skipped");
        return nullptr;
    }
    using screenkit::Place;
    engine::GameObject* root = engine::GameObject::Create(rowName);
    root->transform()->SetParent(&content, false);
    root->SetActive(false);  // wakes with its references in place
    // The row: who asked and when on top; the item's picture, its name and quantity under it;
    // at the right the give button, or, once given, the asker's picture and name.
    engine::RectTransform::Of(root)->SetSizeDelta({880, 200});
    auto* row = root->AddComponent<UIClanAidItem>();
    row->mGetClanAid = root->AddComponent<Clan::GetClanAid>();
    row->userInfo = VASKPlugins::AddText(*root, "UserInfo");
    Place(row->userInfo->gameObject(), {0, 75}, {860, 40});
    row->userInfo->SetFontSize(28);
    row->userInfo->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Image* picture = VASKPlugins::AddImage(*root, "TypeItem", {110, 110});
    picture->SetRaycastTarget(false);
    Place(picture->gameObject(), {-370, -20}, {110, 110});
    row->itemPicture = picture;
    row->itemName = VASKPlugins::AddText(*root, "ItemName");
    Place(row->itemName->gameObject(), {-90, 5}, {400, 50});
    row->itemName->SetAlignment(engine::TextAnchor::MiddleLeft);
    row->countItem = VASKPlugins::AddText(*root, "CountItem");
    Place(row->countItem->gameObject(), {-90, -50}, {400, 44});
    row->countItem->SetFontSize(30);
    row->countItem->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::GameObject* beg = VASKPlugins::AddUiChild(*root, "ObBeg");
    Place(beg, {300, -20}, {260, 120});
    row->obBeg = beg;
    // The button's handler holds this reference instead of the bare pointer, and a press is passed
    // on only while the row exists.
    engine::Ref<UIClanAidItem> self(row);
    row->btnSent = VASKPlugins::AddButton(*beg, "BtnSent", [self] {
        if (self) self->SentItem();
    });
    Place(row->btnSent->gameObject(), {0, 0}, {220, 90});
    screenkit::AddLabel("txt_aid_give", *beg, "BtnSent");
    engine::GameObject* give = VASKPlugins::AddUiChild(*root, "ObGive");
    Place(give, {280, -20}, {300, 120});
    row->obGive = give;
    engine::Image* asker = VASKPlugins::AddImage(*give, "ImgAvata", {90, 90});
    Place(asker->gameObject(), {-100, 0}, {90, 90});
    // The stand-in face until the asker's own picture arrives.
    asker->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
    asker->SetRaycastTarget(false);
    row->imgAvata = asker;
    row->name = VASKPlugins::AddText(*give, "Name");
    Place(row->name->gameObject(), {50, 0}, {200, 50});
    row->name->SetFontSize(30);
    row->name->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The given view starts hidden; SetUiGive and SetUiBeg later switch the two views as a pair.
    give->SetActive(false);
    root->SetActive(true);
    // SetAdapter takes the avatar's id from the user it is given, so the message's fbId is put
    // into a copy and the caller's sender stays unchanged.
    ChatUserData from = sender;
    from.fbId = message.fbId;
    ChatHandler* chat = ChatHandler::Existing();
    // Without a ChatHandler nobody can be recognised as the player, so the message counts as
    // someone else's and the flag is true.
    row->SetAdapter(from, *notice, view.channelInfo, !(chat && chat->IsItMe(sender)));
    return row;
}

namespace clan_aid {
// The hook holds just the address of a static method, so installing it again writes the same
// value.
void InstallChatRow() { UIChatChannel::clanAidRow = &UIClanAidItem::Make; }
}  // namespace clan_aid
