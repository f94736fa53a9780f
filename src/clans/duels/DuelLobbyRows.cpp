#include "clans/duels/DuelLobbyRows.h"

#include "clans/duels/ClanDuel.h"
#include "clans/duels/ClanPvPChat.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "social/Avatars.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using State = clan_duel::ChatUserState;

using screenkit::Localize;
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void Download(engine::Image* image, const std::string& userId) {
    if (image && !userId.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(image, userId);
}

}  // namespace

// --- member rows ---

void PvPClanUser::Show(const UserPvPClan& us, int shownStatus) {
    if (shownStatus != static_cast<int>(State::Offline)) {
        gameObject()->SetActive(true);
        transform()->SetAsFirstSibling();
        user = us;
        SetText(name, us.name);
        Download(avatar, us.id);
        UpdateStatus(shownStatus);
    } else {
        statusUser = shownStatus;
        gameObject()->SetActive(false);
    }
    if (btnChallen) btnChallen->SetActive(ClanPvPChat::CheckValidatePlay());
}

void PvPClanUser::UpdateStatus(int shown) {
    statusUser = shown;
    const bool online = shown == static_cast<int>(State::Online);
    const engine::Color color = online ? engine::Color::green()
                                : shown == static_cast<int>(State::Out_Of_Turn) ? engine::Color::red()
                                                                                : engine::Color::grey();
    SetText(txtStatus, Localize(online ? "clan_txt87" : "clan_txt88"));
    if (txtStatus) txtStatus->SetColor(color);
    if (status) status->SetColor(color);
}

void PvPClanUser::Challenge() {
    PlayClickSound();
    if (statusUser != static_cast<int>(State::Online)) {
        if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(user.name + " " + Localize("clan_txt86"));
        return;
    }
    if (ClanPvPChat* lobby = ClanPvPChat::Existing()) lobby->Challenge(user, statusUser);
}

void PvPClanUser::ClickAvatar() { UIFriendLeaderboard::ShowById(user.id, avatar ? avatar->sprite() : engine::SpriteRef{}); }

PvPClanUser* HandlerListUserClan::RowOf(const UserPvPClan& who) {
    for (auto* pool : {&myClan, &opClan}) {
        for (PvPClanUser* row : *pool) {
            if (row && row->gameObject()->activeSelf() && clan_duel::Equal(row->user, who)) return row;
        }
    }
    return nullptr;
}

void HandlerListUserClan::UpdateStatus(const UserPvPClan& who, int status) {
    std::vector<PvPClanUser*>& pool = who.idClan == GAMESTATE::clanInfo.clanId ? myClan : opClan;
    PvPClanUser* row = RowOf(who);
    if (!row && status != static_cast<int>(State::Offline)) {
        for (PvPClanUser* free : pool) {
            if (free && !free->gameObject()->activeSelf()) {
                row = free;
                break;
            }
        }
    }
    if (row) row->Show(who, status);
}

void HandlerListUserClan::RefreshChallenge() {
    const bool may = ClanPvPChat::CheckValidatePlay();
    for (auto* pool : {&myClan, &opClan}) {
        for (PvPClanUser* row : *pool) {
            if (row && row->btnChallen) row->btnChallen->SetActive(may);
        }
    }
}

// --- chat rows ---

void ChatObject::Show(const UserPvPClan& sender, const std::string& message) {
    shown = sender;
    const bool mine = sender.idClan == GAMESTATE::clanInfo.clanId;
    if (MyClan) MyClan->SetActive(mine);
    if (OpClan) OpClan->SetActive(!mine);
    SetText(txtMessage, message);
    SetText(txtName, sender.name);
    Download(avatar, sender.id);
    gameObject()->SetActive(true);
    // The newest message sits at the bottom.
    transform()->SetAsLastSibling();
}

void HandlerListChat::Start() { countChild = parentListChat ? parentListChat->transform()->childCount() : 0; }

void HandlerListChat::ReceveListChat(const std::vector<std::string>& userData, const std::vector<std::string>& message) {
    if (!parentListChat || countChild == 0) return;
    const size_t n = std::min(userData.size(), message.size());
    for (size_t i = 0; i < n; ++i) {
        const UserPvPClan sender = clan_duel::ParseUser(userData[i]).value_or(UserPvPClan{});
        ChatObject* row = nullptr;
        if (chatLenght < countChild) {
            row = listOject[static_cast<size_t>(chatLenght - 1)];
        } else if (engine::Transform* oldest = parentListChat->transform()->GetChild(0)) {
            row = oldest->GetComponent<ChatObject>();
        }
        if (row) row->Show(sender, message[i]);
        ++chatLenght;
    }
}

void HandlerListChat::SentMessage() {
    if (!messageInput || messageInput->text().empty()) return;
    if (ClanPvPChat* lobby = ClanPvPChat::Existing()) lobby->SendPublicMessage(messageInput->text());
    messageInput->SetText("");
}

std::vector<ChatObject*> HandlerListChat::RowsInOrder() const {
    std::vector<ChatObject*> rows;
    if (!parentListChat) return rows;
    engine::Transform* t = parentListChat->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        if (auto* row = child->GetComponent<ChatObject>()) rows.push_back(row);
    }
    return rows;
}
