#pragma once
// The survival arena's home panel (opened from the PvP hub): the join cost of the next match and
// the join button. Joining checks the connection and the funds (without taking them: the cost is
// taken as the match starts), asks the server for the player's range, then joins a room of that
// range with a freshly generated level; the room's own level is the one every player flies. A
// close button and the back key close the panel.
#include <string>

#include "framework/popups/SingletonPopup.h"
#include "profile/PvPTypes.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace survival {
class JoinPvPSurvivalBehaviour;
class PvPSurvivalTrafficBehaviour;
}  // namespace survival

class SurvivalHomeManager : public VASKPlugins::SingletonPopup<SurvivalHomeManager> {
public:
    engine::Ref<engine::Button> joinButton;
    engine::Ref<engine::Text> joinButtonText;
    engine::Ref<engine::GameObject> goldIcon, crystalIcon;  // which currency the cost is in
    engine::Ref<survival::JoinPvPSurvivalBehaviour> mJoinPvPSurvivalBehaviour;
    engine::Ref<survival::PvPSurvivalTrafficBehaviour> mPvPSurvivalTrafficBehaviour;
    int rangId = 0;
    bool clickJoin = false;

    static void RegisterTemplate();
    void Show();
    void UpdateJoinCost();
    void ClickJoinRoom();
    void SendJoinCmd();
    void OnSurvivalTrafficSuccess(const Clan::PvPSurvivalTrafficResponse& res);
    void OnSurvivalTrafficFaild(const std::string& error);
    void OnJoinRoomSuccess(const JoinPvPSurvivalResponse& res);
    void OnJoindRoomFaild(const std::string& error);

protected:
    void OnCreate() override;
};
