#pragma once
// The headless pilot: a harness of the executable, not a game feature. It plays the way a
// person would, through the same inputs: it taps the named buttons of the screens it passes
// (home, level select, loadout, result screen), presses the back key to close popups in its
// way, and flies the ship with one finger dragged across the screen (the ship follows the drag),
// steering under enemies and away from bullets and rocks while the ship fires on its own.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

class GameManager;
namespace engine {
class GameObject;
}

class Pilot {
public:
    struct Options {
        int level = 1;       // the campaign level it picks on the level select (in boss mode, the boss's level)
        bool bossMode = false;  // boss mode through the level select's boss tab instead of the map
        int difficulty = 0;  // campaign 0 Medium, 1 Hard, 2 Crazy; boss mode 1 Easy, 2 Medium, 3 Hard
        bool endless = false;     // an endless run instead of a campaign level
        bool openLevels = false;  // a developer's switch: every campaign level up to `level` is open
        int rounds = 1;      // rounds played from the level select before it stops at home
        bool quiet = false;  // no per-round report
        bool trace = false;  // a line every few seconds of what the pilot sees
        int ship = 1;        // the start ship it picks in the loadout (2..10; 1 keeps ship 1)
        // Errands in the hangar before the rounds, each through the upgrade scene's buttons:
        // one power step of a ship, the unlock of a ship or of a drone (0: none).
        int upgradeShip = 0;
        int unlockShip = 0;
        int unlockDrone = 0;
        // Drones (1..8) the player takes into the rounds: the ones not owned yet are unlocked in
        // the drone panel first, so that the round's drone pickups bring these.
        std::vector<int> drones;
        // A drone mission (1..8) played instead of the campaign level (0: none).
        int droneMission = 0;
        // A ship mission (1..10) played instead of the campaign level (0: none).
        int shipMission = 0;
        bool daily = false;  // at home, first spin the lucky wheel and claim the done quests
        // At home, first the clan errand: open the clan home, join (or create) a clan, donate,
        // read the first mail and go back home.
        bool clan = false;
        // In the clan errand, give the first aid another member asked for instead of asking.
        bool clanGiveAid = false;
        // In the clan errand, fight the clan boss when its daily window is open. Off, the errand
        // only reads the boss home and its ranking, so it takes the same path at any hour.
        bool clanBossFight = false;
        // The item (1..17, the aid popup's Ask buttons) the clan errand asks the clan for.
        int clanAsk = 3;
        // The clan the clan errand joins when the list shows it (empty: the first listed).
        std::string clanName;
        bool autoPilot = false;  // in rounds, throw the developer's auto-pilot toggle and let it fly
        // At home, first sign in to this social account (the login dialog is answered with it).
        std::string socialLogin;
        // At home, first buy this product from the shop (opened from the top bar's gold button)
        // by its pack button: empty for none.
        std::string buy;
        // After the rounds, the tournament from home: enter the running round, play its run and
        // read the rank it brought on the tournament screen.
        bool tournament = false;
        // After the rounds, the event from home: open the event screen, read its level, coins and
        // top list, and come back (needs a social login and campaign level 4).
        bool event = false;
        // After the rounds, the world boss from home: open its lobby, play one turn and read the
        // shared hit points before and after (needs a social login and campaign level 6).
        bool worldBoss = false;
        // After the rounds, a PvP match from home: the hub, a one-against-one quick match at the
        // smallest gold stake, the waiting room, the match to its end dialog and home again.
        bool pvp = false;
        // In the match, the pilot lets go of the ship from this wave on (0: it flies to the end),
        // so that a match between two pilots ends.
        int pvpLetGoWave = 0;
        // With pvp, the mode played from the hub instead of the plain quick match: "random" (the
        // quick match while the random-ship window is open, with the ship the server assigns),
        // "arena" (one arena match, then the arena's board) or "survival" (one survival match,
        // refereed by the server).
        std::string pvpMode;
        // At home, first the clan tournament: the clan home (joining a clan as the clan errand
        // does), the tournament screen, one match at the tournament's bet, the screen again.
        bool clanTour = false;
        // At home, first the chat errand: open the chat panel and, in its world channel, send
        // this text (empty: none) and/or wait until a message with that text shows (empty: none).
        std::string chatSend;
        std::string chatWait;
    };

    // What one round came to, read back from the profile after the result was paid.
    struct RoundReport {
        std::string mode;
        int level = 0;
        std::string result;
        int wavesReached = 0;
        int wavesTotal = 0;
        int kills = 0;
        int goldBefore = 0;
        int goldAfter = 0;
        int stars = 0;
        int ship = 0;  // the ship flown (1..10)
    };

    explicit Pilot(Options options);

    // Acts for the coming frame: call before each World step.
    void BeforeFrame();
    // Home again after the rounds asked for (or stuck: see failure()).
    bool Done() const { return done_; }
    // Why the pilot gave up, or empty.
    const std::string& failure() const { return failure_; }
    const std::vector<RoundReport>& reports() const { return reports_; }
    static void Print(const RoundReport& report);

private:
    void OnScene(const std::string& scene);
    void AtHome();
    void AtLevelSelect();
    void AtBossTab();
    void StartEndless();
    void PickCampaignLevel(int level, int difficulty);
    // Picks the start ship in the loadout's chooser, buying a use when it has none (a ship the
    // player cannot pay for ends the run with the reason); true while it is busy with that.
    bool PickShip();
    void OpenLevels();
    void AtUpgrade();
    bool HangarErrandsLeft() const;
    // The daily errands at home (--daily); true while they still act.
    bool DailyErrands();
    void AtQuestScreen();
    // The clan errand (--clan): true while it still acts at home; AtClanHome acts on the clan home.
    bool ClanErrand();
    // The social sign-in errand: true while it is under way.
    bool SocialErrand();
    bool socialAsked_ = false;
    bool socialDone_ = false;
    void AtClanHome();
    // The clan boss home and the tournament screen, visited by the clan errand.
    void AtBossClan();
    void AtClanTour();
    // The shop errand (--buy): true while it still acts at home.
    bool BuyErrand();
    enum class BuyStep { Open, Buy, Wait, Done };
    BuyStep buyStep_ = BuyStep::Open;
    double buyTapAt_ = 0.0;
    int vipBeforeBuy_ = 0, goldBeforeBuy_ = 0, crystalBeforeBuy_ = 0;
    // The tournament errand (--tournament) on the tournament screen.
    void AtTournament();
    enum class TourStep { Enter, Entering, Ranked, Done };
    TourStep tourStep_ = TourStep::Enter;
    int tourTaps_ = 0;
    // The event errand (--event): the home's event button, then the event screen.
    void EventErrand();
    void AtEvent();
    enum class EventStep { Open, Opening, Done };
    EventStep eventStep_ = EventStep::Open;
    double eventTapAt_ = 0.0;
    // The world-boss errand (--world-boss): the home button, then the lobby.
    void WorldBossErrand();
    void AtWorldBossLobby();
    enum class BossStep { Open, Opening, Lobby, Playing, Back, Done };
    BossStep bossStep_ = BossStep::Open;
    double bossTapAt_ = 0.0;
    int64_t bossHpBefore_ = 0;
    // The PvP errand (--pvp): the home's multiplayer button, the hub, the quick-match popup, the
    // waiting room.
    void QuickMatchErrand();
    void AtPvPHub();
    void AtWaitingRoom();
    // After the match: the ranking screen, a listed player's profile card, its match history.
    void AtPvPRanking();
    enum class PvPStep { Open, Hub, Room, Match, Back, Ranking, Leave, Home, Profile, History, Closing, Done };
    bool PvPHistoryErrand();
    double pvpTapAt_ = 0.0;
    PvPStep pvpStep_ = PvPStep::Open;
    bool pvpInRoomSaid_ = false;
    // The arena errand (--pvp-mode arena): home, the hub, the arena home, its room and match, its
    // board. The arena takes only players who have started a quick match: a profile that has not
    // starts one from the hub and leaves its room before it goes to the arena.
    bool ArenaErrand();
    void ArenaAtHub();
    void AtArenaHome();
    void AtArenaBoard();
    enum class ArenaStep { Open, Hub, FirstRoom, FirstLeft, Arena, Joining, Room, Match, Back, Board, Closing, Leave, Done };
    ArenaStep arenaStep_ = ArenaStep::Open;
    double arenaTapAt_ = 0.0;
    // The survival errand (--pvp-mode survival): home, the hub's survival panel, the server's room
    // until it plays, the match to its end panel and home.
    bool SurvivalErrand();
    void SurvivalAtHub();
    void AtSurvivalRoom();
    enum class SurvivalStep { Open, Hub, Joining, Room, Match, Done };
    SurvivalStep survivalStep_ = SurvivalStep::Open;
    double survivalTapAt_ = 0.0;
    bool survivalStartSaid_ = false;
    bool randomSaid_ = false;  // the random-ship window's state was reported
    // The clan-tournament errand (--clan-tour) on the tournament screen.
    void AtClanTourMatch();
    enum class ClanTourStep { Screen, Playing, Room, Match, Back, Done };
    ClanTourStep clanTourStep_ = ClanTourStep::Screen;
    double clanTourTapAt_ = 0.0;
    // The chat errand (--chat-send, --chat-wait): true while it still acts at home.
    bool ChatErrand();
    enum class ChatStep { Open, Opening, Send, Echo, Wait, Close, Done };
    ChatStep chatStep_ = ChatStep::Open;
    double chatSince_ = 0.0;  // unscaled time the current chat step began
    // Claims today's tile when the gift calendar is up for claiming; true when it tapped.
    bool ClaimDailyGift();
    // One frame of a round: its report read, then the first of the steps below that acts.
    void InRound();
    void ReadRoundProgress(const GameManager& gm);
    // Each step acts on one way a round ends (or a popup in play) and is true when it took the
    // frame.
    bool MatchEnds(double now);
    bool SurvivalEnds(double now);
    bool ClanBossEnds(double now);
    bool EndlessEnds(double now);
    bool MissionResult(const GameManager& gm, double now);
    bool ResultScreen(double now);
    bool LevelFailedToStart(const GameManager& gm, double now);
    bool DeclinePopupInPlay(double now);
    void Fly();
    // The developer's auto-pilot flies; the pilot only lifts the first-touch gate with one tap.
    void LetAutoPilotFly();
    bool autoPilotTapped_ = false;
    void Release();
    void BeginRound();
    void EndRound(const char* result);
    bool CloseTopPopup();
    // Taps the button at `path` (below the active scene's roots); false when it is not there or
    // not touchable.
    bool TapPath(const std::string& path);
    bool TapObject(engine::GameObject* go);
    void Fail(const std::string& why);
    // One line of the pilot's report on standard output (nothing when quiet), flushed at once.
    void Say(const std::string& line) const;
    void Trace();
    double lastTrace_ = 0.0;

    Options options_;
    std::string scene_;
    double sceneSince_ = 0.0;  // unscaled time the scene was entered
    double lastAction_ = 0.0;  // unscaled time of the last tap or key
    const void* backPressedOn_ = nullptr;  // the popup the last back press was meant to close
    int roundsStarted_ = 0;
    int meetingRounds_ = 0;  // campaign rounds played to meet the boss asked for
    // Hangar errands: the step reached of each (0 not started).
    int upgradeStep_ = 0, unlockStep_ = 0, droneStep_ = 0;
    size_t droneListAt_ = 0;  // the entry of options_.drones being unlocked
    int droneListStep_ = 0;
    enum class Errand { Spin, Spinning, Quests, Done };
    Errand errand_ = Errand::Spin;
    enum class ClanStep { Open, Join, Donate, Donating, Inbox, Reading, Boss, BossRanking, BossRanked, BossFight, BossFighting, Tour, Touring, Aid, Asking, Giving, Gave, Leave, Done };
    ClanStep clanStep_ = ClanStep::Open;
    double clanTapAt_ = 0.0;  // unscaled time of the last clan tap
    std::string bossHpBeforeFight_;
    bool clanDonateTapped_ = false;  // the boss's hit points as the boss home showed them before the fight
    const void* clanHomeTapped_ = nullptr;  // the clan home that tap was on
    static constexpr double kClanWaitSeconds = 10.0;
    static constexpr int kClanLevel = 20;  // the campaign level the clan home opens at
    bool done_ = false;
    std::string failure_;

    // The round in play.
    bool inRound_ = false;
    bool resultSeen_ = false;
    RoundReport current_;
    int killsAtStart_ = 0;

    // The finger on the screen while flying.
    bool fingerDown_ = false;
    float fingerX_ = 0.0f, fingerY_ = 0.0f;  // screen pixels
    std::vector<RoundReport> reports_;

    struct Threat {
        float x, y, vx, vy;
    };
    std::vector<Threat> threats_;
    // Where each shot was last frame, for its velocity.
    std::unordered_map<const engine::GameObject*, engine::Vector2> seenBefore_, seenNow_;
};
