// The duel lobby scene "PvPClan": the own header and the match panel, the two member lists, the
// match channel's chat, the handshake panels, the overlay with its reconnect button, and the
// back button (which stays put while a duel is being agreed).
#include "clans/duels/ClanPvPChat.h"
#include "clans/duels/ClanPvPManager.h"
#include "clans/duels/ClanRoomManager.h"
#include "clans/duels/DuelLobbyRows.h"
#include "clans/duels/UiPrivateMessage.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/popups/PopupTemplates.h"

namespace {
constexpr int kMemberRows = 20;
constexpr int kChatRows = 12;
constexpr int kMessageLimit = 200;
// The lobby's regions, so that no panel covers another's controls.
void Place(engine::GameObject* object, engine::Vector2 at) {
    if (auto* rect = engine::RectTransform::Of(object)) rect->SetAnchoredPosition(at);
}
}  // namespace

void ClanPvPChat::BuildScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create(scene_names::kPvPClan);
    auto* lobby = root->AddComponent<ClanPvPChat>();
    engine::Ref<ClanPvPChat> self(lobby);
    AddButton(*root, "BtnBack", [self] {
        if (self) self->ActionBack();
    });

    // The match panel.
    auto* panel = AddUiChild(*root, "Match", {800, 500});
    Place(panel, {0, 350});
    auto* match = panel->AddComponent<ClanPvPManager>();
    match->avatar = AddImage(*panel, "Avatar");
    match->name = AddText(*panel, "Name");
    match->avatarClan = AddImage(*panel, "AvatarClan");
    match->nameClan = AddText(*panel, "NameClan");
    match->opAvatarClan = AddImage(*panel, "OpAvatarClan");
    match->opNameClan = AddText(*panel, "OpNameClan");
    match->timeRemaing = AddText(*panel, "TimeRemaing");
    match->turn = AddText(*panel, "Turn");
    match->price = AddText(*panel, "Price");
    match->gold = AddImage(*panel, "Gold")->gameObject();
    match->crystal = AddImage(*panel, "Crystal")->gameObject();
    engine::Ref<ClanPvPManager> m(match);
    AddButton(*panel, "HelpClanPvP", [m] {
        if (m) m->Help();
    });
    auto* history = AddUiChild(*panel, "History", {800, 400});
    for (int i = 0; i < ClanPvPManager::kRows; ++i) {
        auto* rowObject = AddUiChild(*history, "History" + std::to_string(i));
        auto* row = rowObject->AddComponent<UiHistoryClanPvP>();
        engine::Ref<UiHistoryClanPvP> r(row);
        row->avatar = AddImage(*rowObject, "Avatar");
        row->opAvatar = AddImage(*rowObject, "OpAvatar");
        row->resuft = AddText(*rowObject, "Result");
        row->opResult = AddText(*rowObject, "OpResult");
        row->txtIndex = AddText(*rowObject, "Index");
        AddButton(*row->avatar->gameObject(), "BtnAvatar", [r] {
            if (r) r->ClickAvatar(r->history.userId.value_or(""));
        });
        AddButton(*row->opAvatar->gameObject(), "BtnOpAvatar", [r] {
            if (r) r->ClickAvatar(r->history.opUserId.value_or(""));
        });
        rowObject->SetActive(false);
        match->uiHistoryClanPvPs.push_back(row);
    }

    // The members whose state the chat service reports.
    auto* members = root->AddComponent<HandlerListUserClan>();
    lobby->handlerListUserClan = members;
    const auto pool = [](engine::GameObject& parent, std::vector<PvPClanUser*>& rows) {
        for (int i = 0; i < kMemberRows; ++i) {
            auto* rowObject = AddUiChild(parent, "User" + std::to_string(i));
            auto* row = rowObject->AddComponent<PvPClanUser>();
            engine::Ref<PvPClanUser> r(row);
            row->avatar = AddImage(*rowObject, "Avatar");
            row->name = AddText(*rowObject, "Name");
            row->status = AddImage(*rowObject, "Status");
            row->txtStatus = AddText(*rowObject, "TxtStatus");
            row->btnChallen = AddButton(*rowObject, "BtnChallen", [r] {
                if (r) r->Challenge();
            })->gameObject();
            AddButton(*rowObject, "BtnClickAvatar", [r] {
                if (r) r->ClickAvatar();
            });
            rowObject->SetActive(false);
            rows.push_back(row);
        }
    };
    members->myParent = AddUiChild(*root, "MyClanUsers", {400, 1000});
    Place(members->myParent, {-200, 0});
    pool(*members->myParent, members->myClan);
    members->opParent = AddUiChild(*root, "OpClanUsers", {400, 1000});
    Place(members->opParent, {200, 0});
    pool(*members->opParent, members->opClan);

    // The match channel.
    auto* chatPanel = AddUiChild(*root, "Chat", {800, 600});
    Place(chatPanel, {0, -450});
    auto* chat = chatPanel->AddComponent<HandlerListChat>();
    lobby->handlerPublishMessage = chat;
    chat->parentListChat = AddUiChild(*chatPanel, "ListChat", {800, 500});
    for (int i = 0; i < kChatRows; ++i) {
        auto* rowObject = AddUiChild(*chat->parentListChat, "ChatObject" + std::to_string(i));
        auto* row = rowObject->AddComponent<ChatObject>();
        row->MyClan = AddUiChild(*rowObject, "MyClan");
        row->OpClan = AddUiChild(*rowObject, "OpClan");
        row->txtName = AddText(*rowObject, "TxtName");
        row->txtMessage = AddText(*rowObject, "TxtMessage");
        row->avatar = AddImage(*rowObject, "Avatar");
        rowObject->SetActive(false);
        chat->listOject.push_back(row);
    }
    auto* field = AddUiChild(*chatPanel, "MessageInput", {600, 80});
    Place(field, {-100, -250});
    field->AddComponent<engine::Image>();  // the box the member taps to type
    chat->messageInput = field->AddComponent<engine::InputField>();
    chat->messageInput->SetCharacterLimit(kMessageLimit);
    chat->messageInput->SetTextComponent(AddText(*field, "Text"));
    engine::Ref<HandlerListChat> c(chat);
    Place(AddButton(*chatPanel, "BtnSent", [c] {
              if (c) c->SentMessage();
          })->gameObject(),
          {320, -250});

    // The handshake panels.
    auto* panels = root->AddComponent<UiPrivateMessage>();
    lobby->privateMessage = panels;
    engine::Ref<UiPrivateMessage> p(panels);
    auto* header = AddUiChild(*root, "Header", {800, 200});
    Place(header, {0, 650});
    panels->mAvatarClan = AddImage(*header, "AvatarClan");
    panels->mAvatar = AddImage(*header, "Avatar");
    panels->mName = AddText(*header, "Name");
    panels->mNameClan = AddText(*header, "NameClan");
    panels->WaitingToAccept = AddUiChild(*root, "WaitingToAccept", {700, 500});
    panels->name = AddText(*panels->WaitingToAccept, "Name");
    panels->avatar = AddImage(*panels->WaitingToAccept, "Avatar");
    AddButton(*panels->WaitingToAccept, "BtnAccept", [p] {
        if (p) p->ClickAccept();
    });
    AddButton(*panels->WaitingToAccept, "BtnReject", [p] {
        if (p) p->ClickReject();
    });
    panels->WaitingToAccept->SetActive(false);
    panels->WaitingJoinRoom = AddUiChild(*root, "WaitingJoinRoom", {700, 500});
    panels->Name = AddText(*panels->WaitingJoinRoom, "Name");
    panels->Avatar = AddImage(*panels->WaitingJoinRoom, "Avatar");
    panels->NameClan = AddText(*panels->WaitingJoinRoom, "NameClan");
    panels->btnLeave = AddButton(*panels->WaitingJoinRoom, "BtnLeave", [p] {
        if (p) p->Leave();
    })->gameObject();
    panels->WaitingJoinRoom->SetActive(false);
    panels->WaitingEnemyAccept = AddUiChild(*root, "WaitingEnemyAccept", {700, 500});
    panels->AvatarEnemy = AddImage(*panels->WaitingEnemyAccept, "AvatarEnemy");
    panels->NameEnemy = AddText(*panels->WaitingEnemyAccept, "NameEnemy");
    panels->btnCancel = AddButton(*panels->WaitingEnemyAccept, "BtnCancel", [p] {
        if (p) p->Cancel();
    })->gameObject();
    panels->WaitingEnemyAccept->SetActive(false);

    // The overlay while the chat connection is not there.
    lobby->popupWating = AddUiChild(*root, "PopupWating", {800, 1200});
    lobby->watingString = AddText(*lobby->popupWating, "WatingString");
    lobby->reConnect = AddButton(*lobby->popupWating, "ReConnect", [self] {
        if (self) self->Reconnect();
    })->gameObject();
    // The overlay never traps the member: its own back button leaves like the back key.
    AddButton(*lobby->popupWating, "BtnBack", [self] {
        if (self) self->ActionBack();
    });
    lobby->reConnect->SetActive(false);
    lobby->popupWating->SetActive(false);

    lobby->roomManager = root->AddComponent<ClanRoomManager>();
}
