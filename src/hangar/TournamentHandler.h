#pragma once
// The tournament client. A day of the tournament is a schedule of rounds the server sets; each
// round has a play phase (players of one league try to get as far as they can in a 500-wave run),
// a reward phase (the best of the round claim their rank rewards) and a wait before the next.
// The handler reads the day's configuration, turns it into the round times, finds the current
// round and its state on the trusted clock, arms a count-down to the next boundary, tells its
// listeners, and keeps the player's progress in the round in the stored values.
//
// It is one object for the whole run of the app (static state, reset with the world). Screens
// subscribe while enabled; the round controller listens to the boundary events during a run.
//
// A run's result goes to the server once the run ends. A result the server has not answered (no
// network, the server down) is kept in the stored values and sent again the next time the
// tournament opens, oldest first, until the server answers it: a result is never lost.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/time/DateTime.h"
#include "hangar/BonusType.h"
#include "competitions/boards/PvPBoards.h"  // the player's stable id

enum class EventState { Ended = 0, OnGoing = 1, OnRewarding = 2, Coming = 3 };
enum class EventFireState { StartTournament = 0, StartReward = 1, EndTournament = 2 };
enum class TourRewardType { NormalChess = 0, EpicChess = 1, Crystal = 2 };
enum class LeagueType { Fly = 1, Owl = 2, Hawk = 3, Phoenix = 4, Dragon = 5 };

namespace TourConst {
inline constexpr int MAX_TOUR_TOP_USER = 10;
inline constexpr int MAX_TOUR_TOP_ALL_USER = 30;
}  // namespace TourConst

// The day's configuration.
struct TournamentConfig {
    std::vector<uint8_t> level;  // not filled by the server's answer
    int req = 0;                 // entry fee, in the currency of bonusType
    std::string bonusType;       // "Gold", else crystals
    std::string date;            // yyyy/MM/dd
    int numTour = 0;
    std::string startTime;  // HH:MM:SS
    int playDur = 0, rewardDur = 0, waitDur = 0;  // minutes
};

// One round: times of day HH:MM:SS, placed on the configuration's date when compared.
struct TournamentTimeInfo {
    std::string start, reward, end;

    static TournamentTimeInfo Parse(const std::string& start, const std::string& reward, const std::string& end) {
        return {start, reward, end};
    }
    // The rounds of the day; none when numTour < 1 or the date or start does not read.
    static std::vector<TournamentTimeInfo> ParseList(const TournamentConfig& config);
    // HH:MM:SS of a number of seconds, whole days dropped.
    static std::string ConvertTimeToString(int64_t totalSeconds);
    // Seconds of an H:M:S text (0 for a text that does not read).
    static int64_t ConvertStringTimeToLong(const std::string& text);
};

// A player of a round.
struct PlayerInfo {
    std::string id, userId, nickname;
    int wave = 0;
    std::string maTime = "00:00";
    std::string countryCode;
};

// A player of the all-time board.
struct TopPlayerInfo {
    std::string id, userId, nickname;
    int score = 0;
    int totalMatchs = 1;
    std::string countryCode;
};

// The standing of the current round, best first.
struct TournamentDetail {
    int players = 0;
    int rewards = 0;
    std::vector<PlayerInfo> playerInfos;
    bool hasRecords = false;  // the answer carried a record list
};

// The reward of one rank.
struct RewardInfo {
    int topIndex = 0;
    int rewardGoldOrCrystal = 0;
    int rewardScore = 0;
    BonusType rewardType = BonusType::Gold;
    TourRewardType chessType = TourRewardType::NormalChess;
    int rewardChess = 0;
};

// What the screens receive with a state change.
struct UITourInfo {
    std::vector<uint8_t> levelDatas;
    int totalRewards = 0;
    int totalUsers = 0;
    BonusType bonusType = BonusType::Gold;
    int requiredQuality = 0;
    std::optional<std::vector<PlayerInfo>> players;
    const std::vector<RewardInfo>* playerRewardInfos = nullptr;  // the handler's own list
};

class TournamentHandler {
public:
    using StateHandler = std::function<void(EventState, const UITourInfo*)>;
    using EventHandler = std::function<void(EventFireState)>;
    using TickHandler = std::function<void(const std::string& remaining)>;
    using RankRewards = std::vector<std::vector<std::pair<int, float>>>;  // per rank: (kind, amount)

    // Asks for the day's configuration; the callback gets it, or nullptr when there is none.
    // By default it asks the server (answered from the request's cache after the first answer);
    // `readConfig` replaces the read.
    using ConfigReader = std::function<void(std::function<void(const TournamentConfig*)>)>;
    static inline ConfigReader readConfig;
    static void ReadConfig(std::function<void(const TournamentConfig*)> callback);

    // Starts the client for the player and loads the state; an empty id is refused with an error
    // log and nothing follows.
    static bool Init(const std::string& id, const std::string& userId, const std::string& nickname, int league,
                     bool createDatabase);
    static inline bool initialized = false;
    static inline std::string initId;

    // Subscriptions return a token for Remove.
    static int AddStateListener(StateHandler h);
    static int AddEventListener(EventHandler h);
    static int AddRewardTimeTick(TickHandler h);
    static int AddEndTimeTick(TickHandler h);
    static int AddStartTimeTick(TickHandler h);
    static void Remove(int token);

    static void RaiseState(EventState state, const UITourInfo* info = nullptr);
    static void RaiseEvent(EventFireState state);
    static void RaiseRewardTimeTick(const std::string& text);
    static void RaiseEndTimeTick(const std::string& text);
    static void RaiseStartTimeTick(const std::string& text);

    // The round's state at `now` (Ended for rounds whose times are not ascending).
    static EventState GetEventState(const DateTime& now, const TournamentConfig& config, const TournamentTimeInfo& round);
    static std::optional<TournamentTimeInfo> FindTourByState(const std::vector<TournamentTimeInfo>& rounds, EventState state);

    static const PlayerInfo& AsynUserInfo() { return mAsynPlayerInfo; }
    static int RequireGoldOrCrystal() { return mTourConfig ? mTourConfig->req : 0; }
    static BonusType RewardBonusType();
    static BonusType ParseEnumBonusType(const std::string& text) { return text == "Gold" ? BonusType::Gold : BonusType::Crystal; }
    static void UpdateMyInfo(const std::string& name);

    static void ResetMyWave();
    static void ResetAllPlayerState();

    // Entering the current round: the entry sent (or the buy dialog when the fee is short, or
    // "msg_check_internet" without the server); once the server has recorded it, the fee it
    // recorded is taken and the tournament round loaded. Nothing is taken without that answer.
    // False when nothing was sent; `then` hears whether the entry was recorded.
    static bool EnterRound(std::function<void(bool entered)> then = nullptr);
    static void JoinTournament();
    // The end of a run: keeps the best wave and sends the result (kept until answered). The
    // callback comes after the server's answer, whatever its status, never after a failed send.
    static void SendUserMatchInfo(int wave, const std::string& time, std::function<void()> callback);
    // Sends the results kept from earlier runs, oldest first.
    static void SendUnsentResults();
    static size_t UnsentResults();
    static void UpdateOnlyTournamentDetail();
    static void ReadTopAllTournamentUser(std::function<void(const std::vector<TopPlayerInfo>&, const std::string&)> callback,
                                         bool reloadFromServer);

    static bool IsPlayerGetOnTop();
    static void SavePlayerGetOnTop(bool yes);
    static bool IsShowClaimButton();
    // The claim button: claims the round on the server and, on its answer, credits the prize and
    // the extra reward the server recorded for the player's place (never the device's own
    // figures), logs the claim, adds the clan points and shows what was won. Without the server
    // nothing is paid and the claim stays offered, with "msg_check_internet"; a claim whose answer
    // was lost is remembered and paid once, when the server says it recorded it. One claim at a
    // time: a tap while one is out does nothing. `then` hears after the answer (or the refusal).
    static void PayOut(std::function<void()> then = nullptr);
    static bool PayOutWaiting() { return payingOut_; }
    static int MyTopPosition();
    static int MyClaimReward();
    static int MyClaimScore();
    static int MyClaimRewardChess();
    static TourRewardType MyClaimRewardChessType();
    static int GetLocalTotalScare();
    static int SaveLocalTotalScore(int additionalScore);
    static void SaveLocalMinBestScore(int score);
    static int GetLocalMinBestScore();

    static void ParseRewardData(const RankRewards& rankRewards);
    static void UpdateRewardInfo(const std::vector<PlayerInfo>* players, int totalRewards);
    static void CheckSetLocalPlayerInfo(const std::vector<PlayerInfo>& players);
    static void SaveLocalBestWave(int wave, const std::string& time);

    // State read by the screens and the round.
    static inline bool checkUpdate = false;
    static inline int myLeague = 0;
    static inline PlayerInfo mAsynPlayerInfo;
    static inline TopPlayerInfo mSynTopUserInfo;
    static inline std::optional<TournamentConfig> mTourConfig;
    static inline std::optional<TournamentDetail> mTourDetail;
    static inline std::optional<TournamentTimeInfo> mTourTimeInfo;
    static inline std::vector<TournamentTimeInfo> mTournamentTimeInfos;
    static inline std::optional<RewardInfo> mLocalPlayerRewardInfo;
    static inline std::vector<RewardInfo> rewardInfos;
    static inline std::vector<TopPlayerInfo> mTopPlayerInfo;
    static inline std::string myRank;
    static inline std::vector<float> rewardPercentage, rewardScore;
    static inline std::vector<int> rewardQuality;
    static inline std::vector<TourRewardType> rewardChessType;

    // Drops listeners, hooks and state (a world reset).
    static void Reset();

private:
    enum class Kind { State, Event, Reward, End, Start };
    struct Listener {
        int token;
        Kind kind;
        StateHandler state;
        EventHandler event;
        TickHandler tick;
    };
    static int Add(Listener l);
    static void RaiseTick(Kind kind, const std::string& text);
    static void OnConfig(const TournamentConfig* config, const RankRewards* rankRewards);
    static void FireEventCountDown();
    static void OnDetail(EventState state, const TournamentDetail* detail);
    static void FireTournamentStateLoadedEvent();
    static void ArmClock(int which, const std::string& timeOfDay, EventFireState boundary);
    static void OnBoundary(EventFireState boundary);
    static void SendNextUnsent();
    static inline std::vector<Listener> listeners_;
    static inline int nextToken_ = 1;
    static inline bool sending_ = false;
    static inline bool payingOut_ = false;
    static inline bool entering_ = false;
    static void SettlePrize(const std::string& round, bool earlier, int32_t state, int32_t prize, BonusType currency,
                            TourRewardType chestKind, int chests);
};

