// The duel lobby scene "PvPClan": the own header and the match panel, the two member lists, the
// match channel's chat, the handshake panels, the overlay with its reconnect button, and the
// back button (which stays put while a duel is being agreed).
#include "clans/ClanHomeManager.h"
#include "clans/ClanUi.h"
#include "clans/duels/ClanPvPChat.h"
#include "clans/duels/ClanPvPManager.h"
#include "clans/duels/ClanRoomManager.h"
#include "clans/duels/DuelLobbyRows.h"
#include "clans/duels/UiPrivateMessage.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
// A row for every member a clan may hold: the whole of either clan can be in the lobby at once.
constexpr int kMemberRows = ClanHomeManager::kMemberRows;
// The pool is fixed, so twelve is the most messages on screen at once. At 100 units a row the
// content is 1200 tall behind a 440 tall view, which shows four whole rows and part of a fifth.
constexpr int kChatRows = 12;
constexpr int kMessageLimit = 200;
// Each height is used both for the row objects and for the content that holds them. Change it here
// and not at one of its uses, or the rows and the scrolled area stop matching.
constexpr float kMemberRowHeight = 110.0f;
constexpr float kChatRowHeight = 100.0f;

using screenkit::Spot;

// The lobby on the portrait screen: back and the member's own header at the top, the match
// panel with its history under them, the two clans' member lists side by side, the match
// channel along the bottom; the handshake panels and the lost-connection overlay over the middle.
constexpr Spot kLobbyLayout[] = {
    {"BtnBack", -460, 880, 130, 130},
    {"Header", 60, 860, 800, 160},
    {"Header/Avatar", -320, 0, 120, 120},
    {"Header/AvatarClan", -190, 0, 100, 100},
    {"Header/Name", 110, 30, 460, 60},
    {"Header/NameClan", 110, -35, 460, 50},
    {"Match", 0, 520, 1040, 480},
    {"Match/AvatarClan", -380, 130, 110, 110},
    {"Match/NameClan", -380, 45, 220, 50},
    {"Match/OpAvatarClan", 380, 130, 110, 110},
    {"Match/OpNameClan", 380, 45, 220, 50},
    {"Match/Avatar", -180, 170, 90, 90},
    {"Match/Name", 60, 170, 360, 60},
    {"Match/LblTime", -100, 100, 220, 50},
    {"Match/TimeRemaing", 130, 100, 180, 50},
    {"Match/LblTurn", -100, 45, 220, 50},
    {"Match/Turn", 130, 45, 180, 50},
    {"Match/LblPrice", -150, -10, 160, 50},
    {"Match/Gold", -30, -10, 50, 50},
    {"Match/Crystal", -30, -10, 50, 50},
    {"Match/Price", 130, -10, 200, 50},
    {"Match/HelpClanPvP", 470, 210, 80, 80},
    {"Match/History", 0, -140, 1000, 180},
    {"MyClanUsers", -265, -30, 520, 620},
    {"OpClanUsers", 265, -30, 520, 620},
    {"Chat", 0, -630, 1040, 560},
    {"Chat/ListChat", 0, 40, 1000, 440},
    {"Chat/MessageInput", -110, -230, 780, 80},
    {"Chat/MessageInput/Text", 0, 0, 760, 70},
    {"Chat/BtnSent", 420, -230, 160, 80},
    {"WaitingToAccept", 0, 0, 760, 520},
    {"WaitingToAccept/Avatar", 0, 110, 140, 140},
    {"WaitingToAccept/Name", 0, -10, 600, 60},
    {"WaitingToAccept/BtnAccept", -170, -170, 260, 110},
    {"WaitingToAccept/BtnReject", 170, -170, 260, 110},
    {"WaitingJoinRoom", 0, 0, 760, 520},
    {"WaitingJoinRoom/Avatar", 0, 110, 140, 140},
    {"WaitingJoinRoom/Name", 0, -10, 600, 60},
    {"WaitingJoinRoom/NameClan", 0, -70, 600, 50},
    {"WaitingJoinRoom/BtnLeave", 0, -180, 280, 110},
    {"WaitingEnemyAccept", 0, 0, 760, 520},
    {"WaitingEnemyAccept/AvatarEnemy", 0, 110, 140, 140},
    {"WaitingEnemyAccept/NameEnemy", 0, -10, 600, 60},
    {"WaitingEnemyAccept/BtnCancel", 0, -180, 280, 110},
    {"PopupWating", 0, 0, 1080, 1920},
    {"PopupWating/WatingString", 0, 100, 900, 120},
    {"PopupWating/ReConnect", 0, -80, 360, 120},
    {"PopupWating/BtnBack", -460, 880, 130, 130},
};

// The names beside the match's numbers.
constexpr clan_ui::Caption kLobbyCaptions[] = {
    {"Match/LblTime", "txt_duel_ends_in", engine::TextAnchor::MiddleRight},
    {"Match/LblTurn", "txt_duel_turns_left", engine::TextAnchor::MiddleRight},
    {"Match/LblPrice", "txt_duel_bet", engine::TextAnchor::MiddleRight},
};

// A view that scrolls `rows` rows of `rowHeight` up and down, stacked from its top in their
// order among their siblings (the chat moves its oldest row to the end), inactive ones left out.
engine::GameObject* ScrollingColumn(engine::GameObject& view, int rows, float rowHeight) {
    // Clips the rows to the view's rectangle. The content is normally taller than the view, so
    // without the mask its rows would be drawn over the neighbouring panels.
    view.AddComponent<engine::RectMask2D>();
    auto* scroll = view.AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    const engine::Vector2 size = engine::RectTransform::Of(&view)->sizeDelta();
    // Room is made for the whole pool, inactive rows included, because the rows are built once and
    // switched on later.
    const float height = rowHeight * static_cast<float>(rows);
    auto* content = VASKPlugins::AddUiChild(view, "Content", {size.x, height});
    // The layout group sets positions but leaves sizes alone: with child control and forced
    // expansion off, a row keeps the size it was created with and a few active rows stay packed at
    // the top instead of spreading out. Rows narrower than the view are centred, so a 980 wide
    // chat row in the 1000 wide list has 10 units free on either side.
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->SetChildAlignment(engine::TextAnchor::UpperCenter);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    // The scroll view moves this content object, not the view itself. The content is also what is
    // returned, since rows parented to the view would neither scroll nor be stacked.
    scroll->SetContent(engine::RectTransform::Of(content));
    return content;
}

// A member's picture filling the button that opens their profile: the stand-in face until their
// own picture arrives, so the button never shows as an empty box.
engine::Image* AvatarOn(engine::GameObject& button, const char* name, float side) {
    engine::Image* picture = VASKPlugins::AddImage(button, name, {side, side});
    picture->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
    // Keeps the picture out of hit testing, so it does not take the tap meant for the button it
    // covers.
    picture->SetRaycastTarget(false);
    return picture;
}

// After the lobby's layout: each list's content hangs from the top of its view.
void TopOfView(engine::GameObject* content, float rowHeight, int rows) {
    // Works on a content object made by ScrollingColumn, whose parent is the view. The view's size
    // is read here, so this has to run after the layout table has been applied.
    auto* view = engine::RectTransform::Of(content->transform()->parent()->gameObject());
    auto* rect = engine::RectTransform::Of(content);
    rect->SetSizeDelta({view->sizeDelta().x, rowHeight * static_cast<float>(rows)});
    // Positions are measured between centres, so lining up the top edges means moving the content
    // by half the difference in height. For the chat that is (440 - 1200) / 2 = -380: the
    // content's centre sits 380 below the view's, and its top edge at -380 + 600 = 220 meets the
    // view's top at 440 / 2 = 220.
    rect->SetAnchoredPosition({0, (view->sizeDelta().y - rowHeight * static_cast<float>(rows)) / 2.0f});
}
}  // namespace

// Builds the whole scene in code, in an order that matters. First come the objects, with their
// components' fields pointed at them and the pooled rows left inactive; then the layout, labels
// and captions, which find objects by their path of names under the root; last the list contents,
// which need the final view sizes. Renaming a child here therefore means changing its path in the
// tables and labels too.
void ClanPvPChat::BuildScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create(scene_names::kPvPClan);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* lobby = root->AddComponent<ClanPvPChat>();
    // Button callbacks hold such a reference and test it before use, so a press that comes after
    // the component is gone does nothing.
    engine::Ref<ClanPvPChat> self(lobby);
    AddButton(*root, "BtnBack", [self] {
        if (self) self->ActionBack();
    });

    // The match panel.
    auto* panel = AddUiChild(*root, "Match", {1040, 480});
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
    // The two currency pictures are kept as objects so that they can be switched on and off. The
    // layout gives both the same spot, (-30, -10), so having both active would draw one over the
    // other.
    match->gold = AddImage(*panel, "Gold")->gameObject();
    match->crystal = AddImage(*panel, "Crystal")->gameObject();
    // Empty holders: the layout table places them and kLobbyCaptions puts the text in, both
    // finding them by these names.
    for (const char* name : {"LblTime", "LblTurn", "LblPrice"}) AddUiChild(*panel, name);
    // The captions are aligned right and their values left, so each pair reads as one line. The
    // time caption ends at -100 + 110 = 10 and its value starts at 130 - 90 = 40, which leaves a
    // gap of 30 whatever the length of the texts.
    for (engine::Text* value : {match->timeRemaing, match->turn, match->price}) value->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Ref<ClanPvPManager> m(match);
    AddButton(*panel, "HelpClanPvP", [m] {
        if (m) m->Help();
    });
    auto* history = AddUiChild(*panel, "History", {1000, 180});
    // The row height of 90 appears here, in the row size below and in the TopOfView call at the
    // end, and the three have to agree. A view 180 tall shows two turns at a time.
    engine::GameObject* turns = ScrollingColumn(*history, ClanPvPManager::kRows, 90.0f);
    for (int i = 0; i < ClanPvPManager::kRows; ++i) {
        auto* rowObject = AddUiChild(*turns, "History" + std::to_string(i), {960, 90});
        auto* row = rowObject->AddComponent<UiHistoryClanPvP>();
        engine::Ref<UiHistoryClanPvP> r(row);
        // The user id is read when the button is pressed, not when it is built, so a row filled
        // again with another turn opens the right profile. A missing id is passed on as an empty
        // string.
        engine::Button* mine = AddButton(*rowObject, "BtnAvatar", [r] {
            if (r) r->ClickAvatar(r->history.userId.value_or(""));
        });
        engine::Button* theirs = AddButton(*rowObject, "BtnOpAvatar", [r] {
            if (r) r->ClickAvatar(r->history.opUserId.value_or(""));
        });
        row->avatar = AvatarOn(*mine->gameObject(), "Avatar", 80);
        row->opAvatar = AvatarOn(*theirs->gameObject(), "OpAvatar", 80);
        row->resuft = AddText(*rowObject, "Result");
        row->opResult = AddText(*rowObject, "OpResult");
        row->txtIndex = AddText(*rowObject, "Index");
        // Rows are placed one by one because the layout table holds single paths, not pools. The
        // line is symmetric about its centre: results fill -220 to 0 and 0 to 220, and the faces
        // sit at -280 and 280.
        screenkit::Place(row->txtIndex->gameObject(), {-400, 0}, {140, 60});
        screenkit::Place(mine->gameObject(), {-280, 0}, {80, 80});
        screenkit::Place(row->resuft->gameObject(), {-110, 0}, {220, 60});
        screenkit::Place(row->opResult->gameObject(), {110, 0}, {220, 60});
        screenkit::Place(theirs->gameObject(), {280, 0}, {80, 80});
        // An inactive row takes no place in the column, so unused rows leave no gaps.
        rowObject->SetActive(false);
        match->uiHistoryClanPvPs.push_back(row);
    }

    // The members whose state the chat service reports.
    auto* members = root->AddComponent<HandlerListUserClan>();
    members->rowHeight = kMemberRowHeight;
    lobby->handlerListUserClan = members;
    // Fills one clan's list with hidden rows and records them in `rows` in sibling order. It runs
    // once for each clan, and the names User0, User1 and so on repeat in both lists, so they are
    // unique only under their own parent.
    const auto pool = [](engine::GameObject& parent, std::vector<PvPClanUser*>& rows) {
        for (int i = 0; i < kMemberRows; ++i) {
            auto* rowObject = AddUiChild(parent, "User" + std::to_string(i), {500, kMemberRowHeight});
            auto* row = rowObject->AddComponent<PvPClanUser>();
            engine::Ref<PvPClanUser> r(row);
            engine::Button* face = AddButton(*rowObject, "BtnClickAvatar", [r] {
                if (r) r->ClickAvatar();
            });
            // A row is 500 wide, from -250 to 250. The face takes -240 to -150, the name -145 to
            // 105 and the challenge button 115 to 245, so widening one of them makes it overlap
            // its neighbour.
            screenkit::Place(face->gameObject(), {-195, 0}, {90, 90});
            row->avatar = AvatarOn(*face->gameObject(), "Avatar", 90);
            row->name = AddText(*rowObject, "Name");
            screenkit::Place(row->name->gameObject(), {-20, 22}, {250, 50});
            row->status = AddImage(*rowObject, "Status");
            // A light that takes the colour of the member's state.
            row->status->SetSprite("StatusLight");
            screenkit::Place(row->status->gameObject(), {-125, -25}, {30, 30});
            row->txtStatus = AddText(*rowObject, "TxtStatus");
            screenkit::Place(row->txtStatus->gameObject(), {0, -25}, {200, 40});
            // The button's object is kept, not the button component, so the row can hide the
            // challenge without touching the rest of the member's line.
            row->btnChallen = AddButton(*rowObject, "BtnChallen", [r] {
                if (r) r->Challenge();
            })->gameObject();
            screenkit::Place(row->btnChallen, {180, 0}, {130, 80});
            screenkit::AddLabel("txt_duel_challenge", *rowObject, "BtnChallen");
            rowObject->SetActive(false);
            rows.push_back(row);
        }
    };
    auto* myList = AddUiChild(*root, "MyClanUsers", {520, 620});
    members->myParent = ScrollingColumn(*myList, kMemberRows, kMemberRowHeight);
    // Rows go under the content that ScrollingColumn returned, so that call has to come first. The
    // same object is kept as myParent.
    pool(*members->myParent, members->myClan);
    auto* opList = AddUiChild(*root, "OpClanUsers", {520, 620});
    members->opParent = ScrollingColumn(*opList, kMemberRows, kMemberRowHeight);
    pool(*members->opParent, members->opClan);

    // The match channel.
    auto* chatPanel = AddUiChild(*root, "Chat", {1040, 560});
    auto* chat = chatPanel->AddComponent<HandlerListChat>();
    lobby->handlerPublishMessage = chat;
    auto* chatView = AddUiChild(*chatPanel, "ListChat", {1000, 440});
    chat->parentListChat = ScrollingColumn(*chatView, kChatRows, kChatRowHeight);
    for (int i = 0; i < kChatRows; ++i) {
        auto* rowObject = AddUiChild(*chat->parentListChat, "ChatObject" + std::to_string(i), {980, kChatRowHeight});
        auto* row = rowObject->AddComponent<ChatObject>();
        // Two narrow strips at opposite edges of the row, at -480 and 480, one for each side of
        // the match. Both are kept as objects so that they can be shown separately.
        row->MyClan = AddUiChild(*rowObject, "MyClan", {20, 90});
        screenkit::Place(row->MyClan, {-480, 0}, {20, 90});
        row->OpClan = AddUiChild(*rowObject, "OpClan", {20, 90});
        screenkit::Place(row->OpClan, {480, 0}, {20, 90});
        row->avatar = AddImage(*rowObject, "Avatar");
        screenkit::Place(row->avatar->gameObject(), {-410, 0}, {80, 80});
        row->txtName = AddText(*rowObject, "TxtName");
        // Name and message share a left edge although their centres differ: -60 - 300 and 40 - 400
        // both give -360, just right of the picture, which ends at -370. Changing a width means
        // moving the centre by half as much.
        screenkit::Place(row->txtName->gameObject(), {-60, 25}, {600, 40});
        row->txtMessage = AddText(*rowObject, "TxtMessage");
        screenkit::Place(row->txtMessage->gameObject(), {40, -18}, {800, 50});
        rowObject->SetActive(false);
        chat->listOject.push_back(row);
    }
    auto* field = AddUiChild(*chatPanel, "MessageInput", {780, 80});
    field->AddComponent<engine::Image>();  // the box the member taps to type
    chat->messageInput = field->AddComponent<engine::InputField>();
    chat->messageInput->SetCharacterLimit(kMessageLimit);
    // What the member types is drawn by this child, which the layout table sizes as
    // Chat/MessageInput/Text, slightly smaller than the box around it.
    chat->messageInput->SetTextComponent(AddText(*field, "Text"));
    engine::Ref<HandlerListChat> c(chat);
    AddButton(*chatPanel, "BtnSent", [c] {
        if (c) c->SentMessage();
    });

    // The handshake panels.
    auto* panels = root->AddComponent<UiPrivateMessage>();
    lobby->privateMessage = panels;
    engine::Ref<UiPrivateMessage> p(panels);
    // The member's own header belongs to the same component as the handshake panels, but unlike
    // them it is not hidden after being built.
    auto* header = AddUiChild(*root, "Header", {800, 160});
    panels->mAvatarClan = AddImage(*header, "AvatarClan");
    panels->mAvatar = AddImage(*header, "Avatar");
    panels->mName = AddText(*header, "Name");
    panels->mNameClan = AddText(*header, "NameClan");
    panels->WaitingToAccept = AddUiChild(*root, "WaitingToAccept", {700, 500});
    // Watch the letter case: `name` and `avatar` belong to this panel, while `Name` and `Avatar`
    // belong to WaitingJoinRoom. Swapping them compiles and fills the wrong panel.
    panels->name = AddText(*panels->WaitingToAccept, "Name");
    panels->avatar = AddImage(*panels->WaitingToAccept, "Avatar");
    AddButton(*panels->WaitingToAccept, "BtnAccept", [p] {
        if (p) p->ClickAccept();
    });
    AddButton(*panels->WaitingToAccept, "BtnReject", [p] {
        if (p) p->ClickReject();
    });
    clan_ui::Backdrop(*panels->WaitingToAccept);
    panels->WaitingToAccept->SetActive(false);
    panels->WaitingJoinRoom = AddUiChild(*root, "WaitingJoinRoom", {700, 500});
    panels->Name = AddText(*panels->WaitingJoinRoom, "Name");
    panels->Avatar = AddImage(*panels->WaitingJoinRoom, "Avatar");
    panels->NameClan = AddText(*panels->WaitingJoinRoom, "NameClan");
    panels->btnLeave = AddButton(*panels->WaitingJoinRoom, "BtnLeave", [p] {
        if (p) p->Leave();
    })->gameObject();
    clan_ui::Backdrop(*panels->WaitingJoinRoom);
    panels->WaitingJoinRoom->SetActive(false);
    panels->WaitingEnemyAccept = AddUiChild(*root, "WaitingEnemyAccept", {700, 500});
    panels->AvatarEnemy = AddImage(*panels->WaitingEnemyAccept, "AvatarEnemy");
    panels->NameEnemy = AddText(*panels->WaitingEnemyAccept, "NameEnemy");
    panels->btnCancel = AddButton(*panels->WaitingEnemyAccept, "BtnCancel", [p] {
        if (p) p->Cancel();
    })->gameObject();
    clan_ui::Backdrop(*panels->WaitingEnemyAccept);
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
    clan_ui::Backdrop(*lobby->popupWating, false);
    // Hidden separately from the overlay, so showing popupWating does not bring up the reconnect
    // button until that is switched on as well.
    lobby->reConnect->SetActive(false);
    lobby->popupWating->SetActive(false);

    lobby->roomManager = root->AddComponent<ClanRoomManager>();
    // Runs once the objects named in the table exist. The numbers interlock: the match panel spans
    // 280 to 760, the member lists -340 to 280 and the chat -910 to -350, so making one taller
    // means moving the next.
    screenkit::LayOut(*root, kLobbyLayout);
    screenkit::AddLabel("btn_back", *root, "BtnBack");
    // The full path tells this button from the lobby's own, which has the same name directly under
    // the root.
    screenkit::AddLabel("btn_back", *root, "PopupWating/BtnBack");
    screenkit::AddLabel("txt_accept", *root, "WaitingToAccept/BtnAccept");
    screenkit::AddLabel("clan_txt111", *root, "WaitingEnemyAccept/BtnCancel");
    clan_ui::AddCaptions(*root, kLobbyCaptions);
    clan_ui::AddHint(*chat->messageInput, "txt_duel_message_hint");
    screenkit::AddLabel("txt_refuse", *root, "WaitingToAccept/BtnReject");
    screenkit::AddLabel("txt_leave", *root, "WaitingJoinRoom/BtnLeave");
    screenkit::AddLabel("txt_send", *root, "Chat/BtnSent");
    screenkit::AddLabel("txt_reconnect", *root, "PopupWating/ReConnect");
    TopOfView(turns, 90.0f, ClanPvPManager::kRows);
    // The member lists hold no one until the chat service reports who is there.
    members->FitLists();
    TopOfView(chat->parentListChat, kChatRowHeight, kChatRows);
}
