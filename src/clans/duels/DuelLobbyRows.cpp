/*
 * Turns the lobby's status updates and chat messages into visible rows. A status goes to
 * HandlerListUserClan::UpdateStatus, which finds the member's row or takes a free one, lets
 * PvPClanUser::Show fill or hide it, and then refits the lists. Whether a member row is active is
 * also what marks it as taken. Chat messages go through ReceveListChat, where each row sizes
 * itself to its text before the list adds up the heights. The chat pool depends on sibling order,
 * as its first child is the next to be reused.
 */
#include "clans/duels/DuelLobbyRows.h"

#include <algorithm>

#include "clans/duels/ClanDuel.h"
#include "clans/duels/ClanPvPChat.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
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
        // Going offline hides the row, which frees it for another member. The old user stays in
        // it, so a hidden row's user must not be relied on.
        statusUser = shownStatus;
        gameObject()->SetActive(false);
    }
    if (btnChallen) btnChallen->SetActive(IsOpponent() && ClanPvPChat::CheckValidatePlay());
}

// A clan-mate's lobby drops invitations from its own clan: a challenge to one would only wait.
bool PvPClanUser::IsOpponent() const { return user.idClan != GAMESTATE::clanInfo.clanId; }

void PvPClanUser::UpdateStatus(int shown) {
    statusUser = shown;
    const bool online = shown == static_cast<int>(State::Online);
    // There are three colours but two texts: Out_Of_Turn is red and other states grey, yet both
    // read "clan_txt88".
    const engine::Color color = online ? engine::Color::green()
                                : shown == static_cast<int>(State::Out_Of_Turn) ? engine::Color::red()
                                                                                : engine::Color::grey();
    SetText(txtStatus, Localize(online ? "clan_txt87" : "clan_txt88"));
    if (txtStatus) txtStatus->SetColor(color);
    if (status) status->SetColor(color);
}

void PvPClanUser::Challenge() {
    PlayClickSound();
    if (!IsOpponent()) return;
    // Judged by the state last shown in this row. A member who is not Online gets a dialog naming
    // them, and no challenge is sent.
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
            // Hidden rows still hold their last user, so they are skipped; otherwise a freed row
            // could match.
            if (row && row->gameObject()->activeSelf() && clan_duel::Equal(row->user, who)) return row;
        }
    }
    return nullptr;
}

void HandlerListUserClan::UpdateStatus(const UserPvPClan& who, int status) {
    std::vector<PvPClanUser*>& pool = who.idClan == GAMESTATE::clanInfo.clanId ? myClan : opClan;
    PvPClanUser* row = RowOf(who);
    // Offline for a member without a row takes no row. If the pool has no free row, the update is
    // dropped.
    if (!row && status != static_cast<int>(State::Offline)) {
        for (PvPClanUser* free : pool) {
            if (free && !free->gameObject()->activeSelf()) {
                row = free;
                break;
            }
        }
    }
    if (row) row->Show(who, status);
    FitLists();
}

// The arithmetic measures the content from its centre, so (view - height) / 2 puts its top at the
// view's top. With a view of 600 and 8 rows of 110, the height is 880 and the top position -140.
// At position 0 it is scrolled by 140. When one row leaves, the height is 770, the scroll may
// reach 170, so 140 is kept and the new position is -85 + 140 = 55.
void HandlerListUserClan::FitLists() {
    for (engine::GameObject* content : {myParent, opParent}) {
        if (!content || !content->transform()->parent()) continue;
        int shown = 0;
        for (int i = 0; i < content->transform()->childCount(); ++i)
            shown += content->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        const float viewHeight = engine::RectTransform::Of(content->transform()->parent()->gameObject())->sizeDelta().y;
        auto* rect = engine::RectTransform::Of(content);
        // Read before the resize below, because the current scroll can only be worked out from the
        // old height.
        const float before = rect->sizeDelta().y;
        // Never less than the view, which also keeps the clamp's upper bound from falling below 0.
        const float height = std::max(viewHeight, rowHeight * static_cast<float>(shown));
        // How far it is scrolled down past its top, kept inside what the rows leave.
        const float scrolled =
            std::clamp(rect->anchoredPosition().y - (viewHeight - before) / 2.0f, 0.0f, height - viewHeight);
        rect->SetSizeDelta({rect->sizeDelta().x, height});
        rect->SetAnchoredPosition({rect->anchoredPosition().x, (viewHeight - height) / 2.0f + scrolled});
    }
}

void HandlerListUserClan::RefreshChallenge() {
    const bool may = ClanPvPChat::CheckValidatePlay();
    for (auto* pool : {&myClan, &opClan}) {
        for (PvPClanUser* row : *pool) {
            if (row && row->btnChallen) row->btnChallen->SetActive(may && row->IsOpponent());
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
    // Must follow SetText, since the height is measured from the new message.
    FitMessage();
    gameObject()->SetActive(true);
    // The newest message sits at the bottom.
    transform()->SetAsLastSibling();
}

// The row as tall as its message needs (the lobby takes 200 characters, several lines): the
// name on top, the message's lines under it, the picture and the clan mark beside them.
void ChatObject::FitMessage() {
    if (!txtMessage) return;
    auto* message = engine::RectTransform::Of(txtMessage->gameObject());
    message->SetSizeDelta({message->sizeDelta().x, kMessageLine});
    // A preferred height of 120 gives 130 for the lines and 130 + 43 + 7 = 180 for the row. The
    // top is then 90 and the text's centre 90 - 43 - 65 = -18, leaving 7 free at the bottom. A
    // single line gives 50 + 43 + 7 = 100, exactly kRowHeight.
    const float lines = std::max(kMessageLine, txtMessage->preferredHeight() + 10.0f);
    const float height = std::max(kRowHeight, lines + kNameBand + 7.0f);
    auto* row = engine::RectTransform::Of(gameObject());
    row->SetSizeDelta({row->sizeDelta().x, height});
    const float top = height / 2.0f;
    screenkit::Place(txtMessage->gameObject(), {message->anchoredPosition().x, top - kNameBand - lines / 2.0f},
                     {message->sizeDelta().x, lines});
    if (txtName) {
        auto* name = engine::RectTransform::Of(txtName->gameObject());
        screenkit::Place(txtName->gameObject(), {name->anchoredPosition().x, top - 25.0f}, name->sizeDelta());
    }
    if (avatar) {
        auto* picture = engine::RectTransform::Of(avatar->gameObject());
        screenkit::Place(avatar->gameObject(), {picture->anchoredPosition().x, top - 50.0f}, picture->sizeDelta());
    }
    for (engine::GameObject* mark : {MyClan, OpClan}) {
        if (!mark) continue;
        auto* rect = engine::RectTransform::Of(mark);
        screenkit::Place(mark, {rect->anchoredPosition().x, 0}, {rect->sizeDelta().x, height - 10.0f});
    }
}

// The list as tall as its rows, its top at the top of its view.
void HandlerListChat::FitContent() {
    if (!parentListChat || !parentListChat->transform()->parent()) return;
    float height = 0;
    // Uses the heights FitMessage has set, so the rows must be filled first. Inactive rows add
    // nothing.
    for (ChatObject* row : RowsInOrder()) height += engine::RectTransform::Of(row->gameObject())->sizeDelta().y;
    auto* view = engine::RectTransform::Of(parentListChat->transform()->parent()->gameObject());
    auto* content = engine::RectTransform::Of(parentListChat);
    height = std::max(height, view->sizeDelta().y);
    content->SetSizeDelta({content->sizeDelta().x, height});
    content->SetAnchoredPosition({content->anchoredPosition().x, (view->sizeDelta().y - height) / 2.0f});
}

// The pool size is read once from the children. Until this has run, countChild is 0 and
// ReceveListChat drops what it gets.
void HandlerListChat::Start() { countChild = parentListChat ? parentListChat->transform()->childCount() : 0; }

void HandlerListChat::ReceveListChat(const std::vector<std::string>& userData, const std::vector<std::string>& message) {
    if (!parentListChat || countChild == 0) return;
    // Senders and messages are paired by position; an entry without a partner is ignored.
    const size_t n = std::min(userData.size(), message.size());
    for (size_t i = 0; i < n; ++i) {
        // A sender that cannot be parsed becomes a blank user, and the message is still shown.
        const UserPvPClan sender = clan_duel::ParseUser(userData[i]).value_or(UserPvPClan{});
        ChatObject* row = nullptr;
        // chatLenght starts at 1, one ahead of the row index. With 10 children, messages 1 to 9
        // take listOject[0] to [8], and from the tenth on the first child is used. Show moves each
        // filled row to the end, so the first child is an unused row or the oldest message.
        // listOject must hold at least countChild - 1 rows.
        if (chatLenght < countChild) {
            row = listOject[static_cast<size_t>(chatLenght - 1)];
        } else if (engine::Transform* oldest = parentListChat->transform()->GetChild(0)) {
            row = oldest->GetComponent<ChatObject>();
        }
        if (row) row->Show(sender, message[i]);
        ++chatLenght;
    }
    FitContent();
}

void HandlerListChat::SentMessage() {
    if (!messageInput || messageInput->text().empty()) return;
    if (ClanPvPChat* lobby = ClanPvPChat::Existing()) lobby->SendPublicMessage(messageInput->text());
    messageInput->SetText("");
}

// Sibling order is age order here, because ChatObject::Show puts each filled row last.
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
