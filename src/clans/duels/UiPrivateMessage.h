#pragma once
// The lobby's three handshake panels: the invited member's accept or reject, the invited
// member's wait for the room (leave shown after 20 seconds), and the challenger's wait for the
// answer (cancel shown after 20 seconds). Each keeps the partner's identity.
#include <optional>
#include <string>

#include "backend/ClanRecords.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UiPrivateMessage : public engine::Component {
public:
    static constexpr float kAnswerButtonDelay = 20.0f;
    static constexpr const char* nameDefaul = "Loading...";

    void Start() override;

    void ShowWaitingToAccept(const UserPvPClan& user);
    void ClickAccept();
    void SenMessageAccept();
    void ClickReject();
    void ShowWaitingJoinRoom(const UserPvPClan& user);
    void Leave();
    void ShowWaitingEnemyAccept(const UserPvPClan& user);
    void OpenCancel();
    void Cancel();
    void EnemyDisconected();
    void HideAll();
    void ClearDataWaitingToAccept();
    void ClearDataWaitingJoinRoom();
    void ClearDataWaitingEnemyAccept();

    engine::GameObject* WaitingToAccept = nullptr;
    engine::Text* name = nullptr;
    engine::Image* avatar = nullptr;
    engine::GameObject* WaitingJoinRoom = nullptr;
    engine::Text* Name = nullptr;
    engine::Image* Avatar = nullptr;
    engine::Text* NameClan = nullptr;
    engine::GameObject* btnLeave = nullptr;
    engine::GameObject* WaitingEnemyAccept = nullptr;
    engine::Image* AvatarEnemy = nullptr;
    engine::Text* NameEnemy = nullptr;
    engine::GameObject* btnCancel = nullptr;
    // The own header.
    engine::Image* mAvatarClan = nullptr;
    engine::Image* mAvatar = nullptr;
    engine::Text* mName = nullptr;
    engine::Text* mNameClan = nullptr;

    std::string Targetuser;
    std::optional<UserPvPClan> thisUser;
};
