#pragma once
// The game's one front to the social network: login with read permissions, the player's profile
// and friends, the hand-off of the social id to the other subsystems (analytics, chat, the
// backend's profile and friends' board, the clan transfer, the cloud save's sign-in task), the
// invite dialog, the app-event hooks other screens call, and the app's scores with the packed
// player score. The network itself is the SDK of src/social, standing on the game's server.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"

// One friend as the app's scores list gives it, with the packed score unpacked.
struct Friends {
    std::string id, name;
    int score = 0, level = 0, bestSpaceship = 0, limit = 0, power = 0, highWaveEndless = 0, combatPower = 0;
    void SetData(std::string friendId, std::string friendName, int friendScore, int friendLevel, int best, int friendLimit,
                 int friendPower, int highWave, int combat) {
        id = std::move(friendId);
        name = std::move(friendName);
        score = friendScore;
        level = friendLevel;
        bestSpaceship = best;
        limit = friendLimit;
        power = friendPower;
        highWaveEndless = highWave;
        combatPower = combat;
    }
};

class QueryLeaderBoardFriendBehaviour;
struct RenderTexture;
struct Texture2D;
class SavedGamePopup;
struct SyncData;

class FBManager : public SingletonGame<FBManager> {
public:
    // Scene settings: start the social SDK / the install-attribution SDK when the component starts.
    bool InitFacebook = false;
    bool InitAdFlyer = false;
    std::string adFlyerKey;

    bool isLogin = false;
    int countFriend = 0;
    std::function<void(bool)> actionOnClick;
    std::function<void(bool)> actionTest;
    std::function<void(bool)> pushlishAction;
    std::string bitData;
    bool checkGet = false;
    // The entries of the last scores list read (what the list screen shows).
    std::vector<Friends> friends;
    // The friends' board read once the login reply has named the friends (a child of this object).
    engine::Ref<QueryLeaderBoardFriendBehaviour> dataLeaderboardFriend;

    void Start() override;

    void OnLoginClick(std::function<void(bool)> callback);
    void login();
    void getinfo(std::function<void(bool)> callback);
    void Logout();
    void Invitefriend();
    bool HavePublishActions() const;
    void LoginPushlishAction(std::function<void(bool)> callback);

    int EndCode();
    static std::string Convert10to2(int64_t value, int width);
    static int64_t Convert2to10(const std::string& text);
    void Postscore(int score, std::function<void(bool)> callback);
    void getscore();
    void DELscore();
    std::string getmyid() const;
    void addfriend(const Friends&) {}

    // The PvP room invitation as a text through the send intent (room code, bet setting).
    void shareMessage(int ids, int coin);
    // The share-link dialog with the game's page (the service popup's share button).
    void ShareGameLink();
    // Uploads a capture of the screen to the player's photos; the caller starts the routine.
    engine::Routine ShareScreenShot(std::string description);
    // A 720 x 1280 RGB picture of the whole render texture, whatever its size (black for an
    // empty or unreadable one).
    static constexpr int kShareTextureWidth = 720, kShareTextureHeight = 1280;
    static Texture2D toTexture2D(const RenderTexture& rTex);

    // The profile reply's thirteen steps; `rawResult` is the graph's JSON text.
    void OnProfileReply(const std::string& error, const std::string& rawResult);
    // The restore-or-keep question of a cloud save found for the account.
    void OnCheckSyncCallback(const SyncData& data, bool success, std::function<void(bool)> callback);

    // App events of the social network; nothing is sent from this build, the last ones are kept
    // for tools and tests.
    static void PutEventFB(const std::string& name, int value) { lastEvents[name] = value; }
    static void PushPurchaseEventFB(float, const std::string&, const std::string&, const std::string&) {}
    static inline std::map<std::string, int> lastEvents;
    // Install-attribution events ("af_quantity" = "1"); no attribution service is reached from
    // this build, the count per name is kept for tools and tests.
    static void AppsFlyerTrackEvent(const std::string& name) { ++attributionEvents[name]; }
    // An event with values of its own (a purchase's revenue, product, currency, transaction):
    // counted as above, the last values kept per name.
    static void AppsFlyerTrackEvent(const std::string& name, std::map<std::string, std::string> values) {
        AppsFlyerTrackEvent(name);
        attributionValues[name] = std::move(values);
    }
    static inline std::map<std::string, int> attributionEvents;
    static inline std::map<std::string, std::map<std::string, std::string>> attributionValues;
    static void ResetStatics() {
        lastEvents.clear();
        attributionEvents.clear();
        attributionValues.clear();
    }

private:
    void OnLoginReply(bool loggedIn);
    // The network's log-in dialog as the player sees it: log in as this install's account, or not.
    void ShowLoginPrompt();

};
