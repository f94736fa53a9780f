#pragma once
// The clan home's way into clan duels. While the clan has a match the duel popup shows both
// clans and the fight button into the lobby; without one it shows the leader the received and
// the sent challenges, and a member an explanation. The leader answers received challenges and
// cancels sent ones (a challenge the other clan refused is cleared without asking). The clan
// information popup gets the leader's challenge button. All sit on the clan home's popup stack:
// each has a close button, and the back key closes the top one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "backend/messages/ClanPvPMessages.h"
#include "clans/ClanActivities.h"
#include "engine/Object.h"
#include "framework/Singleton.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// A received challenge's row.
class ShowListClanPvPReq : public engine::Component {
public:
    void Show(const Clan::ClanPvPReq& data);
    void Reject();
    void Accept();
    void ClickClanAvatar();

    engine::Image* avatar = nullptr;
    engine::Text* name = nullptr;
    Clan::ClanPvPReq thisData;

private:
    void Answer(bool accept);
};

// A sent challenge's row.
class ShowListSendClanPvPReq : public engine::Component {
public:
    void Show(const Clan::ClanPvPReq& data);
    void CancelRequest();
    void ClickClanAvatar();

    engine::Image* avatar = nullptr;
    engine::Text* name = nullptr;
    Clan::ClanPvPReq thisData;
};

class PopupListReqClanPvP : public Singleton<PopupListReqClanPvP> {
public:
    static constexpr int kRows = 10;
    void Show(const Clan::ClanPvPReqList& data);
    void DeleteReq(const std::string& reqId);
    void Close();

    engine::GameObject* root = nullptr;
    engine::GameObject* noReq = nullptr;
    engine::GameObject* hasReq = nullptr;
    std::array<ShowListClanPvPReq*, kRows> listSend{};
    // The clan home's list, open or not.
    static PopupListReqClanPvP* Current() { return current_.get(); }
    static inline engine::Ref<PopupListReqClanPvP> current_;
};

class PopupShowListSendClanPvPReq : public Singleton<PopupShowListSendClanPvPReq> {
public:
    static constexpr int kRows = 10;
    void Show(const Clan::ClanPvPReqList& data);
    // Cancels the challenge on the server; its answer, either way, closes the popup.
    void DeleteReq(const std::string& reqId);
    void Close();

    engine::GameObject* root = nullptr;
    engine::GameObject* noReq = nullptr;
    engine::GameObject* hasReq = nullptr;
    std::array<ShowListSendClanPvPReq*, kRows> listSend{};
    static PopupShowListSendClanPvPReq* Current() { return current_.get(); }
    static inline engine::Ref<PopupShowListSendClanPvPReq> current_;
};

class PopupPvPClan : public Singleton<PopupPvPClan> {
public:
    // With a match (a record with a match id): both clans and the fight button; otherwise the
    // leader's list buttons or the member's explanation.
    void Show(const std::optional<Clan::ClanPvPMatch>& data);
    void ClickListReq();
    void ClicListSendReq();
    void Fight();
    void ClickAvatarClan();
    void Help();
    void Close();

    engine::GameObject* root = nullptr;
    engine::GameObject* NotInMatch = nullptr;
    engine::GameObject* Leader = nullptr;
    engine::GameObject* Member = nullptr;
    engine::GameObject* InMatchPvP = nullptr;
    engine::Image* avatarClan = nullptr;
    engine::Text* nameClan = nullptr;
    engine::Image* OpavatarClan = nullptr;
    engine::Text* OpnameClan = nullptr;
    int32_t idOpClan = 0;

    // The clan home's duel button.
    static void ClickPvPClan();
    // Whether the clan home opens the popup by itself: a running match and turns left.
    static bool OpensByItself();
    // Adds the popup and its two lists to the clan home, and the challenge button to its clan
    // information popup `clanInfor`.
    static void Build(engine::GameObject& clanHome, engine::GameObject* clanInfor);
    // The clan home's popup, open or not.
    static PopupPvPClan* Current() { return current_.get(); }

private:
    static inline engine::Ref<PopupPvPClan> current_;
};

// Pushes onto / takes off the clan home's popup stack.
namespace clan_duel {
void PushClanPopup(engine::GameObject* object);
void PopClanPopup(engine::GameObject* object);
// The clan information popup of `clanId` (a failed read only closes the waiting popup).
void ShowClanInfor(int32_t clanId);
}  // namespace clan_duel
