/*
 * Drives the invitation exchange between two members in the duel lobby. The invited side goes from
 * ShowWaitingToAccept to ClickReject, or through ClickAccept to ShowWaitingJoinRoom and possibly
 * Leave; the challenging side sits in ShowWaitingEnemyAccept until something hides it or Cancel
 * runs. Whichever panel opens stores the partner as JSON in Targetuser, and the later answer is
 * sent to that value, so a panel has to be shown before its buttons are used.
 */
#include "clans/duels/UiPrivateMessage.h"

#include "clans/duels/ClanDuel.h"
#include "clans/duels/ClanPvPChat.h"
#include "clans/duels/ClanRoomManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "pvp/PvPGameFlowHandler.h"
#include "social/Avatars.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void Download(engine::Image* image, const std::string& userId) {
    if (image && !userId.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(image, userId);
}
// Null when there is no lobby, so callers test it and still update their panels without one.
ClanPvPChat* Lobby() { return ClanPvPChat::Existing(); }

}  // namespace

void UiPrivateMessage::Start() {
    const auto& clan = GAMESTATE::clanInfo;
    if (mAvatarClan) mAvatarClan->SetSprite(GAMESTATE::Instance()->GetAvatarClan(clan.avatar, clan.avatarVip));
    Download(mAvatar, GAMESTATE::user_id);
    SetText(mName, GAMESTATE::name);
    SetText(mNameClan, clan.name.value_or(""));
}

void UiPrivateMessage::ShowWaitingToAccept(const UserPvPClan& user) {
    thisUser = user;
    Targetuser = clan_duel::ToJson(user);
    // The placeholder goes in before the real name; the other way round it would overwrite it.
    ClearDataWaitingToAccept();
    SetText(name, user.name);
    Download(avatar, user.id);
    SetActive(WaitingToAccept, true);
}

// The accept message leaves first, then the partner is noted for the end-of-duel data, and only
// then is the room joined and the wait panel opened.
void UiPrivateMessage::ClickAccept() {
    PlayClickSound();
    SetActive(WaitingToAccept, false);
    SenMessageAccept();
    if (thisUser) {
        GAMESTATE::dataEndClanPvP.opName = thisUser->name;
        GAMESTATE::dataEndClanPvP.opUserId = thisUser->id;
    }
    if (ClanPvPChat* lobby = Lobby(); lobby && lobby->roomManager) lobby->roomManager->OnClickJoin(GAMESTATE::user_id);
    if (thisUser) ShowWaitingJoinRoom(*thisUser);
}

void UiPrivateMessage::SenMessageAccept() {
    ClanPvPChat* lobby = Lobby();
    if (!lobby) return;
    lobby->SendPrivateMusic(Targetuser, clan_duel::kAccept);
    lobby->SetUserStatus(ClanPvPChat::State::Playing);
}

void UiPrivateMessage::ClickReject() {
    ClanPvPChat* lobby = Lobby();
    if (lobby) {
        lobby->SendPrivateMusic(Targetuser, clan_duel::kRefuse);
        lobby->SetUserStatus(ClanPvPChat::State::Online);
        lobby->userTarget.reset();
    }
    SetActive(WaitingToAccept, false);
}

void UiPrivateMessage::ShowWaitingJoinRoom(const UserPvPClan& user) {
    SetActive(btnLeave, false);
    // Drops a timer left from an earlier panel. Without this, a panel reopened after 15 seconds
    // would get its button 5 seconds later instead of 20.
    CancelInvoke();
    Targetuser = clan_duel::ToJson(user);
    ClearDataWaitingJoinRoom();
    SetActive(WaitingJoinRoom, true);
    // The callback runs 20 seconds later, when this component may be gone, so it tests the
    // reference first.
    engine::Ref<UiPrivateMessage> self(this);
    Invoke("leave", kAnswerButtonDelay, [self] {
        if (self) SetActive(self->btnLeave, true);
    });
}

// Withdraws after accepting: the partner gets the same kRefuse message as for a rejected
// invitation, and the room is left as well.
void UiPrivateMessage::Leave() {
    ClanPvPChat* lobby = Lobby();
    if (lobby) {
        lobby->SendPrivateMusic(Targetuser, clan_duel::kRefuse);
        lobby->HideWaiting();
    }
    SetActive(WaitingJoinRoom, false);
    if (lobby) {
        lobby->SetUserStatus(ClanPvPChat::State::Online);
        lobby->userTarget.reset();
    }
    PvPGameFlowHandler::Instance()->LeaveRoom(nullptr);
}

void UiPrivateMessage::ShowWaitingEnemyAccept(const UserPvPClan& user) {
    SetActive(btnCancel, false);
    CancelInvoke();
    Targetuser = clan_duel::ToJson(user);
    thisUser = user;
    ClearDataWaitingEnemyAccept();
    Download(AvatarEnemy, user.id);
    SetText(NameEnemy, user.name);
    SetActive(WaitingEnemyAccept, true);
    engine::Ref<UiPrivateMessage> self(this);
    Invoke("cancel", kAnswerButtonDelay, [self] {
        if (self) self->OpenCancel();
    });
}

void UiPrivateMessage::OpenCancel() { SetActive(btnCancel, true); }

// The challenger's way out also sends kRefuse, so the receiving side sees one message for refusal
// and withdrawal alike.
void UiPrivateMessage::Cancel() {
    PlayClickSound();
    SetActive(WaitingEnemyAccept, false);
    ClanPvPChat* lobby = Lobby();
    if (lobby) lobby->SendPrivateMusic(Targetuser, clan_duel::kRefuse);
    PvPGameFlowHandler::Instance()->LeaveRoom(nullptr);
    if (lobby) {
        lobby->SetUserStatus(ClanPvPChat::State::Online);
        lobby->userTarget.reset();
    }
}

void UiPrivateMessage::EnemyDisconected() {
    SetActive(WaitingJoinRoom, false);
    if (ClanPvPChat* lobby = Lobby()) lobby->SetUserStatus(ClanPvPChat::State::Online);
}

// Stops the button timers and hides the panels locally; it sends no message and leaves the lobby
// status as it is.
void UiPrivateMessage::HideAll() {
    CancelInvoke();
    SetActive(WaitingToAccept, false);
    SetActive(WaitingJoinRoom, false);
    SetActive(WaitingEnemyAccept, false);
}

void UiPrivateMessage::ClearDataWaitingToAccept() { SetText(name, nameDefaul); }

// Name and name are two different texts: this one belongs to the room wait, the lower-case one to
// the invitation.
void UiPrivateMessage::ClearDataWaitingJoinRoom() {
    SetText(Name, nameDefaul);
    SetText(NameClan, nameDefaul);
    if (Avatar) Avatar->SetSprite(std::string{});
}

void UiPrivateMessage::ClearDataWaitingEnemyAccept() { SetText(NameEnemy, nameDefaul); }
