#pragma once
// The clan boss home ("BossClan") and the clan tournament screen ("ClanTour"). Both count down
// on the trusted clock every frame and never read the server themselves: they show what the last
// entry read (the boss through PeyroRequestBehaviour::InitClanBoss, the tournament's
// configuration with the clan home and its boards from the features popup). The back key and
// each screen's back button return to the clan home.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanBossMessages.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanTourMessages.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/time/DateTime.h"

// "{0:D2}:{1:D2}:{2:D2}" of a span's hours (whole days left out), minutes and seconds.
std::string ClanClock(const TimeSpan& span);

// The clan home's entries into the activities: the boss home (through the boss's read), and the
// tournament (its boards read first; "coming soon" while the feature is off).
void OpenClanBoss();
void OpenClanTour();
// The screen a clan tournament match ends on when it has no room to go back to ("ClanFightHome").
void BuildClanFightHome();

enum class ClanBossState { OnGoing = 0, Waiting = 1, Other = 2 };

// The leader's choice of the hour the boss's daily window opens: the 24 hours of the day in UTC,
// stepped with the arrows from 00:00 UTC on every opening, sent to the clan server in UTC+7.
// A change accepted reads the boss again and reloads the boss home; a refusal is shown and the
// popup stays for another try. Its close button and the back key close it.
class PopupModifyClanBoss : public engine::Component {
public:
    static constexpr int kServerZone = 7;
    // "HH:00:00 UTC" of an hour.
    static std::string HourText(int hour);
    // The hour the server is sent for the hour chosen in UTC.
    static int SentHour(int utcHour) { return (utcHour + kServerZone) % 24; }

    void Awake() override;
    void Update() override;
    void Show();
    void Hide();
    void Previous();
    void Next();
    void Apply();

    std::array<int, 24> time{};
    int indexTime = 0;
    engine::Text* timeSelect = nullptr;
    engine::Text* timeUtc = nullptr;

private:
    void ShowHour();
};

// One row of the clan's boss ranking: the rank, the member's face (which opens their profile),
// name and score.
class TopClanBoss : public engine::Component {
public:
    void Show(const Clan::TopClanBossRecord& user, int top);
    void ClickAvatar();
    engine::Text* txtTop = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Image* avatar = nullptr;
    engine::Button* clickAvatar = nullptr;
    std::string userId;
};

class ClanBossHome : public Singleton<ClanBossHome> {
public:
    static constexpr int kCrystalFee = 2;  // the entry without a free turn
    // 1 once the player has taken the one turn a video earns; 0 again when free turns return.
    static constexpr const char* kFreeTurnByVideo = "FreeTurnByVideoClanBoss";

    void Start() override;
    void Update() override;
    // Decides the state from the boss's window and shows its view.
    void SetUp();
    void ShowOngoing();
    void ShowWaiting();
    void PlayBossClan();
    void FreeTurnByVideo();
    void TopScore();
    void ModifyClan();
    void Back();
    void ShowRanking(const std::vector<Clan::TopClanBossRecord>& records);
    // One row per member: the ranking holds the whole clan (50 at most), and scrolls.
    static constexpr int kRankRows = 50;
    engine::GameObject* popupTop = nullptr;
    engine::GameObject* rankList = nullptr;  // the scrolling content of the rows
    std::vector<TopClanBoss*> rankRows;
    PopupModifyClanBoss* popupModify = nullptr;

    engine::GameObject* onGoing = nullptr;
    engine::GameObject* wating = nullptr;
    engine::GameObject* defeatedBanner = nullptr;
    engine::GameObject* feePlay = nullptr;
    engine::GameObject* btnPlay = nullptr;
    engine::Button* videoFree = nullptr;
    engine::GameObject* btnModifyBoss = nullptr;
    engine::Text* txtHpFrame = nullptr;
    engine::Text* txtTimeRemaining = nullptr;
    engine::Text* txtTimeWaiting = nullptr;
    engine::Text* txtMyScore = nullptr;
    engine::Text* txtEntry = nullptr;
    engine::Image* hpFrame = nullptr;

    DateTime beginTime;
    DateTime endTime;
    ClanBossState state = ClanBossState::Other;
    TimeSpan count;

    static void BuildScene();
};

// A clan on a tournament board; its avatar opens the clan's information.
class UiShowClanTourInfor : public engine::Component {
public:
    void Show(const Clan::ClanTourRecord& record, int rank);
    void ClickAvatar();
    engine::Text* txtName = nullptr;
    engine::Text* txtWinCount = nullptr;
    engine::Text* txtRank = nullptr;  // a row may have none
    engine::Image* imgAvatar = nullptr;  // the clan's emblem, on the button that opens it
    Clan::ClanTourRecord data;
};

// A player on a tournament board; the avatar opens the player's profile, the clan's avatar the
// clan's information.
class UiShowUserTourInfor : public engine::Component {
public:
    void Show(const Clan::ClanTourRecordUser& record, int rank);
    void ClickAvatar();
    void ClickClanAvatar();
    engine::Text* txtName = nullptr;
    engine::Text* txtClanName = nullptr;
    engine::Text* txtRank = nullptr;  // a row may have none
    engine::Text* txtWinCount = nullptr;
    engine::Text* txtWinStreak = nullptr;
    // The player's picture and the clan's emblem, each on the button that opens what it shows.
    engine::Image* imgAvatar = nullptr;
    engine::Image* imgClanAvatar = nullptr;
    Clan::ClanTourRecordUser data;
};

// The tournament's four boards (clans, the player's clan members, players, win streaks), one at
// a time, paged round with the arrows; each opening starts at the clans and fills a board the
// first time it is shown, from the boards the clan home read last. A clan's information opens
// over it. The close button and the back key close the top one.
class PopupLeaderBoard : public engine::Component {
public:
    // The clans', players' and streaks' boards hold the server's ten best; the own clan's
    // members' board holds every member of the largest clan and scrolls, ten rows in its view.
    static constexpr int kRows = 10;
    static constexpr int kMemberRows = 50;
    static constexpr std::array<const char*, 4> kTitles{"clan_txt19", "txt_top_member", "txt_top_users", "txt_top_win_streak"};
    void Show();
    void Hide();
    void NextLeaderBoard(int index);
    void ShowClanInfor(const Clan::ReadFullClanInfoResponse& data);
    // Closes the clan's information, else the boards; false when neither was open.
    bool Back();

    int currentType = 0;
    engine::Text* nameLeaderboard = nullptr;
    std::array<engine::GameObject*, 4> boards{};
    std::array<UiShowClanTourInfor*, kRows> topClan{};
    // The members', players' and streaks' boards.
    std::array<std::vector<UiShowUserTourInfor*>, 3> topUsers{};
    std::array<bool, 4> filled{};
    engine::GameObject* clanInfor = nullptr;
    engine::Text* txtClanInfor = nullptr;

private:
    void ShowBoard(int k);
};

class ClanTourManager : public Singleton<ClanTourManager> {
public:
    // Seconds between reaching the multiplayer service and offering the play button.
    static constexpr float kConnectDelay = 3.0f;
    void Start() override;
    void Update() override;
    void InformationView();
    // The gold of the latest tournament's prizes: the first entry's and every later one of the
    // same time.
    static int64_t LatestReward(const std::vector<Clan::ClanTourHistoryUser>& userRecs);
    void Fight();
    void Back();
    void ShowLeaderBoard();
    void ShowDetail();

    PopupLeaderBoard* popupLeaderBoard = nullptr;
    engine::GameObject* popupDetail = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtTime = nullptr;
    engine::GameObject* btnPlay = nullptr;
    engine::Text* txtUserName = nullptr;
    engine::Text* txtUserWin = nullptr;
    engine::Text* txtUserWinStreak = nullptr;
    engine::GameObject* ojWinCount = nullptr;
    engine::GameObject* ojReward = nullptr;
    engine::Text* txtReward = nullptr;
    engine::Text* txtClanName = nullptr;
    engine::Text* txtClanWinount = nullptr;
    engine::Text* txtPrice = nullptr;

    DateTime Time;
    TimeSpan countTime;
    bool startCountTime = false;

    static void BuildScene();
};
