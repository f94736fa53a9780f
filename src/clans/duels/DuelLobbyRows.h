#pragma once
// The lobby's rows: one per member whose state the chat service reports (name, state text,
// profile button, and a challenge button on the opponents' rows), kept in step with the status
// updates; and the match channel's chat rows, a fixed pool whose oldest row is reused for the
// newest message.
#include <string>
#include <vector>

#include "backend/ClanRecords.h"
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

class PvPClanUser : public engine::Component {
public:
    void Show(const UserPvPClan& us, int statusUser);
    void UpdateStatus(int status);
    void Challenge();
    void ClickAvatar();
    // Whether the row holds a member of the other clan, the only ones a member may challenge.
    bool IsOpponent() const;

    UserPvPClan user;
    engine::Image* avatar = nullptr;
    engine::Text* name = nullptr;
    engine::Image* status = nullptr;
    engine::Text* txtStatus = nullptr;
    engine::GameObject* btnChallen = nullptr;
    int statusUser = 0;
};

// Two pools of member rows, the own clan's and the opponent clan's, each with a row for every
// member a clan may hold; each list scrolls over the rows it shows.
class HandlerListUserClan : public engine::Component {
public:
    void UpdateStatus(const UserPvPClan& who, int status);
    // Shows or hides every row's challenge button as the member's own turns allow.
    void RefreshChallenge();
    // The row showing `who`, or nullptr.
    PvPClanUser* RowOf(const UserPvPClan& who);
    // Each list's content as tall as the rows it shows (at least its view), its top at the view's
    // top, where the member had scrolled it as far as the rows still reach.
    void FitLists();

    std::vector<PvPClanUser*> myClan;
    std::vector<PvPClanUser*> opClan;
    engine::GameObject* myParent = nullptr;
    engine::GameObject* opParent = nullptr;
    float rowHeight = 110.0f;
};

class ChatObject : public engine::Component {
public:
    void Show(const UserPvPClan& user, const std::string& message);
    // Grows the row to its message's lines (at least kRowHeight).
    void FitMessage();
    static constexpr float kRowHeight = 100.0f;
    static constexpr float kMessageLine = 50.0f;
    static constexpr float kNameBand = 43.0f;  // from the row's top to its message's

    engine::Text* txtName = nullptr;
    engine::Text* txtMessage = nullptr;
    engine::Image* avatar = nullptr;
    engine::GameObject* MyClan = nullptr;
    engine::GameObject* OpClan = nullptr;
    UserPvPClan shown;
};

class HandlerListChat : public engine::Component {
public:
    void Start() override;
    void ReceveListChat(const std::vector<std::string>& userData, const std::vector<std::string>& message);
    void SentMessage();
    // The rows from the oldest at the top to the newest.
    std::vector<ChatObject*> RowsInOrder() const;
    // The content as tall as the rows shown.
    void FitContent();

    engine::GameObject* parentListChat = nullptr;
    std::vector<ChatObject*> listOject;
    engine::InputField* messageInput = nullptr;
    int countChild = 0;
    int chatLenght = 1;
};
