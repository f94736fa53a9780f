#pragma once
// The waiting room of a match: the room callback of the match flow while its scene is loaded. It
// supplies the local player's record and, on the master, the match's waves; shows the players as
// they arrive, the points, bet and payout at stake and the league; waits five minutes in a coded
// room; shows the start count-down, books the stake and leaves for the game scene (or back to the
// PvP home when something fails). Its statics are read across the game.
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/StaticState.h"
#include "competitions/PVPPointCalculator.h"
#include "pvp/PvPMonoBehaviours.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class PvPPlayerProfile;
class RandomShip;

class RoomManager : public PvPRoomMonoBehaviour {
public:
    static constexpr int WAIT_JOIN_WITH_CODE_MINUTES = 5;

    // One entry per static: X(type, name, fresh-start value) (framework/StaticState.h).
#define ROOM_MANAGER_STATICS(X)                                                                  \
    X(bool, isCanLeaveRoom, true)                                                                \
    X(float, impactHPOnWinPercentage, 0.0f)                                                      \
    /* Extra seconds of ship-drop cooldown in PvP. */                                            \
    X(float, impactAdditionShipCooldown, 0.0f)                                                   \
    /* The bracket bounds of the downloaded cross-promotion configuration, once it is loaded. */ \
    X(std::optional<std::vector<float>>, configCPRanges, )                                       \
    /* League points the local player gains on a win / loses on a loss in this match. */         \
    X(int, winPointEnd, 0)                                                                       \
    X(int, losePointEnd, 0)                                                                      \
    X(std::string, opponentId, )
    ROOM_MANAGER_STATICS(VOIDRUSH_STATIC_MEMBER)
    static void ResetStatics();

    // The player's combat-power bracket: 6 in full-skill PvP, else by the total combat power.
    static int CalcCPRange();
    static int CalcCPRange(int combatPower);
    static std::vector<int> CalcDevideCPRange(bool isTwoPlayer, int range);
    // The skill a ship brings to a match: the selected skin of ship kind 0..9; 0 for any other.
    static int GetSkillSpaceShip(int typeBullIndex);
    // The game's one online check before an online action: true when the device is reachable,
    // otherwise the shared message box says "msg_check_internet" and the caller stops.
    static bool CheckConnection();
    // The five league titles and the super league's.
    static std::vector<std::string> LeagueName();
    static std::vector<int> GetUnlockedShips();
    // The local player's record for a match; it also becomes the round's shared record.
    static PvPPlayerData CreatePlayerData(int maxPlayer, bool isPvPTeam);
    // The PvP home of the facade's configuration, else the PvP hub.
    static void GoPvPHome();

    // Scene references (any may be absent except the cards).
    std::vector<engine::Ref<PvPPlayerProfile>> playerProfiles;
    engine::Ref<engine::Text> waitingOptText, waitingFriendText;
    engine::Ref<engine::GameObject> roomCodeUIGroup, noRoomCodeUIGroup;
    engine::Ref<engine::Text> roomCode;
    engine::Ref<engine::Button> Invite;
    // The text invitation through the social network's send sheet: the code and the bet.
    engine::Ref<engine::Button> InviteFriends;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Text> countDownStartGameText;
    engine::Ref<engine::GameObject> countDownStartGameEffect;
    engine::Ref<engine::Text> winPoint, losePoint;
    engine::Ref<engine::Text> champions;
    // The league's badge on both sides of its title: picture range - 1 of sprLeague.
    engine::Ref<engine::Image> imgLeagueIcon1, imgLeagueIcon2;
    std::vector<std::string> sprLeague;
    engine::Ref<engine::Text> betAmount, winAmount;
    engine::Ref<engine::GameObject> betAmoutObj, winAmoutObj;
    int betIcon = 1, winIcon = 1;  // 0 crystal, 1 gold
    engine::Ref<engine::GameObject> leaveButton, leaveButton2, btnLeaveWithCode;
    bool isClanTour = false;
    bool isPvPTeam = false;

    // The waiting line shown (the quick-play one or the coded room's).
    engine::Ref<engine::Text> waitingStatus;
    int maxPlayer = 2;
    // Whether the random ship's reveal is showing, and the reveal itself (hidden until then).
    bool randomShipShown = false;
    engine::Ref<RandomShip> randomShip;

    void Awake() override;
    void Start() override;

    std::optional<PvPPlayerData> InitLocalPlayerData() override { return CreatePlayerData(maxPlayer, false); }
    std::string CreateLevelData() override;
    void OnReceivedSyncLevelDataEvent(const std::string& jsonLevelData) override;
    void OnGameFlowEvent(PvPGameFlowEvent eventType) override;
    void OnSubOrAddBetEvent(int betAmount, BetType type) override;
    void OnSomePlayerDataChangeEvent(const PvPPlayerList& listPlayerDatas, DataIn dataPlace) override {
        UpdatePlayerListUI(listPlayerDatas, dataPlace);
    }
    void OnDelayCountdownTick(int remainSeconds) override;
    void OnLastReplayPlayerQuit(int countDownSeconds) override;
    void OnPublishRoomToFindOtherPlayer() override;
    void ShowRandomShip() override;

    void ShowLeaveButton();
    void HideLeaveButton();
    void InviteFr();
    // Sends the room's code and stake as a text invitation through the device's send sheet; a
    // code that is not a number sends nothing (it could not be typed into the join box).
    void OnClickInvite();
    // The leave button: clears the match's modes and leaves for the home of the match's kind.
    static void ClickLeave();

    // The scene of a waiting room: `seats` cards, a coded-room group and the leave buttons.
    static void BuildScene(int seats, bool team);

protected:
    virtual void UpdatePlayerListUI(const PvPPlayerList& listPlayerDatas, DataIn dataPlace);

private:
    void UpdateWinLosePoint(int optPoint, const std::string& optId);
    void UpdateWinLosePoint(const std::vector<int>& ourPoints, const std::vector<std::string>& optIds,
                            const std::vector<int>& optPoints, bool team);
    void ShowPointTexts();
    void UpdateBetInfo();
    void HideBetInfo();
    void LeaveWithMessage(const char* key);
    void TickCodeWait(int remainSeconds);

    PVPPointCalculator mPVPPointCalculator;
};
