#pragma once
// The tournament's three scenes. "Tournament" shows the current round of the league the player
// looks at: the on-going view (the round's top list and the play button), the reward view (the
// claim), the wait view (the count-down to the next round) or the end view. "TourLeaderBoard"
// shows the all-time board and "TournamentLeague" lets the player pick the league to look at.
// Every screen has a close button; the back key does the same.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "hangar/TournamentHandler.h"

class ImageChange;
class Registrar;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// A row of a ranked list: its rank number shows for ranks beyond the three medals.
class BaseRankItem : public engine::Component {
public:
    engine::Ref<engine::Text> nickName, rank;
    // The medal of ranks 1-3 in place of their number: picture 0-2 of topIcons for ranks 1-3,
    // picture 3 for every other rank (empty: none).
    engine::Ref<engine::Image> topIcon;
    std::vector<std::string> topIcons;
    // The row's backdrop: picture 0-2 of backgrounds for ranks 1-3, picture 3 for every other rank.
    engine::Ref<engine::Image> background;
    std::vector<std::string> backgrounds;
    virtual void SetData(const std::string& nickname, const RewardInfo* reward, int rankNumber);
    void ChangeBackground(int rankNumber);
    void ChangeTopIcon(int rankNumber);
};

// A row of a round's top list.
class TourUserRankItem : public BaseRankItem {
public:
    engine::Ref<engine::Text> wave, time, reward, rewardScore, chess;
    // The picture of the extra reward's kind beside its count, one per reward kind.
    engine::Ref<ImageChange> chessType;
    // The prize's currency beside it: 0 gold, 1 crystal.
    engine::Ref<engine::Image> rewardUnitIcon;
    std::vector<std::string> rewardIconSprites;
    void SetPlayer(const PlayerInfo& player, const RewardInfo* rewardInfo, int rankNumber);
    std::string GetRewardIconSprite(BonusType type) const;
};

// A row of the all-time board; the nickname is cut to its first 10 characters. The player's
// picture opens the player's profile; the flag is the player's country's ("unknown" without one).
class TourTopUserRankItem : public BaseRankItem {
public:
    static constexpr const char* kDefaultAvatar = "UI/Board/DefaultAvatar";
    engine::Ref<engine::Text> totalScore;
    engine::Ref<engine::Image> flagCountry, avatar;
    std::string facebookId;
    void SetRecord(TopPlayerInfo& record, int rankNumber);
    void ChangeFlagCountry(const std::string& code);
    void OnAvatarClick();
};

namespace VaDOduriveved {

class OnGoingTournament : public engine::Component {
public:
    // The badge of the league looked at, one picture per league from the lowest up.
    std::vector<engine::Ref<ImageChange>> leagueIcon;
    engine::Ref<engine::Text> players, rewards, clock, myName, myWave, myTime, playButtonText;
    // The prize pool's currency beside it, and the entry fee's on the play button: 0 gold, 1 crystal.
    engine::Ref<engine::Image> rewardUnitIcon, playButtonRewardUnitIcon;
    std::vector<std::string> rewardIconSprites;
    engine::Ref<engine::GameObject> Me;
    engine::Ref<engine::Button> playButton;
    std::vector<engine::Ref<TourUserRankItem>> listRankItem;

    void OnEnable() override;
    void OnDisable() override;
    void Show(const UITourInfo& info);
    void UpdateMyInfo(const PlayerInfo& player);
    virtual void OnReceivedData(const std::vector<PlayerInfo>* playerList, const std::vector<RewardInfo>* rewardList);
    void UpdateTourInfo(const UITourInfo& info);
    void OnPlayNowButtonClick();
    std::string GetRewardIconSprite(BonusType type) const;

protected:
    bool OwnLeague() const;
    int tickToken_ = 0;
    virtual int Subscribe();
};

class OnRewardingTournament : public OnGoingTournament {
public:
    engine::Ref<engine::GameObject> groupNoChest, groupChest;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> claimRewardText, contentChest;
    engine::Ref<engine::Image> claimRewardUnitIcon;
    // The kind of the extra reward beside its count, one picture per reward kind.
    engine::Ref<engine::Image> typeChest;
    std::vector<std::string> allChest;
    int claimRewardQuality = 0, claimRewardChess = 0, topIndex = -1;
    TourRewardType claimRewardChessType = TourRewardType::NormalChess;

    void OnReceivedData(const std::vector<PlayerInfo>* playerList, const std::vector<RewardInfo>* rewardList) override;
    void UpdateClaimInfo();
    void OnClaimClick();

protected:
    int Subscribe() override;
};

class OnWaitNextTournament : public engine::Component {
public:
    engine::Ref<engine::Text> clock;
    void OnEnable() override;
    void OnDisable() override;
    void Show();

private:
    int tickToken_ = 0;
};

class TournamentManager : public engine::Component {
public:
    engine::Ref<OnGoingTournament> tournamentOnGoingUI;
    engine::Ref<OnRewardingTournament> tournamentOnRewardUI;
    engine::Ref<OnWaitNextTournament> tournamentWaitNextUI;
    engine::Ref<engine::GameObject> tournamentEndUI, loading;
    bool createDatabase = false;
    std::string id, nickname;
    // The last state shown (Ended before the first).
    EventState shown = EventState::Ended;
    int stateEvents = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTournamentStateChange(EventState state, const UITourInfo* info);
    void OnLeaderBoardClick();
    void OnOtherLeagueClick();
    void OnCloseClick();

private:
    engine::Routine InitAfter(float delay);
    int stateToken_ = 0;
};

}  // namespace VaDOduriveved

class TourLeaderboard : public engine::Component {
public:
    engine::Ref<engine::Text> myName, myRank, myScore;
    engine::Ref<engine::Image> myAvatar, myFlag;
    engine::Ref<engine::Button> btnShare;
    engine::Ref<engine::GameObject> loader;
    std::vector<engine::Ref<TourTopUserRankItem>> listRankItem;
    void Start() override;
    void OnReceivedData(const std::vector<TopPlayerInfo>& list, const std::string& rankText);
    void SetMyInfo(const std::string& rankText);
    // Shares a capture of the board with the game's ranking text.
    void ClickShare();
    void OnCloseClick();
};

// The league choice: each league's button sets the league to look at and opens the tournament.
class TourLeague : public engine::Component {
public:
    void OnLeagueClick(int league);
};

// One league of the choice: its badge and title, and its button's word: "Join" in the player's own
// league (which takes the bright look), "View" in the others.
class TourLeagueItem : public engine::Component {
public:
    engine::Ref<engine::Image> itemBackground, icon;
    engine::Ref<engine::Text> buttonText, champions;
    int LeagueType = 1;
    void Start() override;
};

// The three scenes, each with its way out.
void RegisterTournamentScenes(Registrar& registrar);
