#pragma once
// The survival waiting room ("SurvivalRoom"). It reports the player to the server room every five
// seconds and shows how many have joined, the estimated start and how long the player has waited.
// Once the server says the room plays, with a begin time and more than one player, the join cost
// is taken (once), leaving is blocked and a count-down runs to the begin time, which opens the
// match. Until then the leave button and the back key leave the room and go home.
#include <cstdint>
#include <functional>
#include <string>

#include "profile/PvPTypes.h"
#include "pvp/survival/SurviveBase.h"

class CountDownClock;
class CountUpClock;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace survival {
class LeavePvPSurvivalBehaviour;
}

class UISurvivalRoom : public engine::Component {
public:
    engine::Ref<engine::Text> joinedPlayer, maxPlayer, timeCounter, timeCountUp, estimateTime;
    engine::Ref<engine::GameObject> timeupObj, timedownObj;
    bool isTrigger = false;
    engine::Ref<CountUpClock> countUpClock;
    engine::Ref<CountDownClock> countDownClock;

    void HideWaitTimer();
    void ShowCountdownTimer();
    void UpdateJoinedPlayer(int joinedPlayers, int maxPlayers);
    void UpdateEstimateTime(int64_t timeInMilliseconds);
    static std::string FormatTime(int hours, int minutes, int seconds);
    void TriggerCountUp();
    void TriggerCountdown(int64_t timeInMilliseconds, std::function<void()> OnTimeOut, bool triggerEstimateTime);
    void UpdateCountdownTime(const std::string& remainTimes);
    void UpdateCountupTime(const std::string& time);
};

class SurvivalRoomManager : public SurviveBase {
public:
    engine::Ref<UISurvivalRoom> uiSurvivalRoom;
    engine::Ref<engine::Button> leaveButton;
    engine::Ref<survival::LeavePvPSurvivalBehaviour> mLeavePvPSurvivalBehaviour;
    bool isStartGame = false;
    int rangId = 0;
    JoinPvPSurvivalResponse roomData;

    // The room of the loaded scene, if any.
    static SurvivalRoomManager* Existing();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string InitRoomId() override { return StoredRoomId(); }
    void OnPingSuccess(const Clan::PushDataPvPSurvivalResponse& res) override;
    void OnPingFaild(const std::string& error) override;

    void OnClickLeaveRoom();
    void HideWaitingState();
    void StartGame();
    void OnLeaveRoomSuccess(const Clan::LeavePvPSurvivalResponse&);
    void OnLeaveRoomFail(const std::string& error);

private:
    static inline engine::Ref<SurvivalRoomManager> current_;
};

void BuildSurvivalRoomScene();
