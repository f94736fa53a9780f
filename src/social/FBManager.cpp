/*
 * Joins the social account to the game. A login request leads to OnLoginReply, which asks for the
 * profile; OnProfileReply then spreads the id, name and friends to the shared game state, the
 * stored preferences, the backend readers and the cloud save. A session the SDK already holds
 * skips the request and goes straight to the profile. Replies come later through callbacks that
 * test a Ref to the manager, and each waiting caller sits in a single member slot that a newer
 * call replaces. Scores carry the player's progress packed into 32 bits, written by EndCode and
 * read back by getscore.
 */
#include "services/FBManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "backend/PeyroRequestBehaviour.h"
#include "backend/ProfileBehaviour.h"
#include "services/LeaderboardQueries.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/cloudsave/SyncGameManager.h"
#include "profile/cloudsave/SavedGamePopup.h"
#include "profile/cloudsave/SwipPrefShip.h"
#include "profile/cloudsave/SyncUtils.h"
#include "services/AnalysticManager.h"
#include "social/Avatars.h"
#include "social/SocialHooks.h"
#include "social/SocialSdk.h"
#include "framework/screenkit/ScreenKit.h"
#include "social/UILoginFBReward.h"
#include "social/UISocialDialog.h"

namespace {

using engine::net::HttpMethod;
using nlohmann::json;
using social::GraphResult;
using social::SocialSdk;

// A reply carries at most 100 friends, and no further page is asked for.
constexpr const char* kProfileQuery = "me?fields=id,name,email,friends.limit(100)";

using screenkit::Localize;

// Ids may come as text or as whole numbers: "42" and 42 both give "42". Any other kind gives an
// empty string, which callers treat as no value.
std::string TextOf(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return {};
}

// The friends' board reader under the manager, made when first needed.
QueryLeaderBoardFriendBehaviour* FriendsBoard(FBManager& manager) {
    // The test is made on every call, so callers need not care whether Start or an early profile
    // reply came first.
    if (!manager.dataLeaderboardFriend) {
        auto* child = engine::GameObject::Create("LeaderboardFriend", manager.transform());
        manager.dataLeaderboardFriend = child->AddComponent<QueryLeaderBoardFriendBehaviour>();
    }
    return manager.dataLeaderboardFriend.get();
}

engine::Routine QuitAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    engine::Application::Quit();
}

}  // namespace

void FBManager::Start() {
    FriendsBoard(*this);
    if (InitFacebook) {
        engine::Ref<FBManager> self(this);
        // The SDK is used only inside this callback, once its initialisation has answered.
        SocialSdk::Init([self] {
            FBManager* m = self.get();
            if (!m) return;
            PutEventFB("fb_mobile_activate_app", 0);
            SocialSdk::ActivateApp();
            // A session kept by the SDK is taken up here without asking the player; with no such
            // session no login is started.
            if (SocialSdk::IsLoggedIn()) m->OnLoginClick(nullptr);
        });
    }
    // No install-attribution service is reachable from this build: its events stay counted here.
    if (InitAdFlyer) engine::Log::Info("FBManager: install attribution for device " + SyncUtils::GetDeviceId());
}

// The callback is only stored here; OnProfileReply runs it, with true, after a profile has been
// accepted.
void FBManager::OnLoginClick(std::function<void(bool)> callback) {
    actionOnClick = std::move(callback);
    if (isLogin) return;
    if (SocialSdk::IsLoggedIn()) {
        // The SDK holds a session the manager has not taken up yet, so the profile is read without
        // a prompt. ReceiveGoldLogin is not called on this path, only after a fresh login.
        getinfo([](bool) {});
        // Called for its side effect of refreshing bitData; the packed number is not used.
        EndCode();
        isLogin = true;
        return;
    }
    login();
}

void FBManager::login() {
    if (!social_hooks::checkConnection()) return;
    engine::Ref<FBManager> self(this);
    SocialSdk::LogInWithReadPermissions({"public_profile", "user_friends"}, [self](bool loggedIn) {
        if (FBManager* m = self.get()) m->OnLoginReply(loggedIn);
    });
    AnalysticManager::Instance()->FacebookLogin();
    // Comes after the request, because the prompt is shown only if the SDK then has a login dialog
    // open.
    ShowLoginPrompt();
}

void FBManager::ShowLoginPrompt() {
    // The network's own dialog asks the player; an errand that answers every login needs none.
    if (SocialSdk::AnswersLogins() || !SocialSdk::loginDialog().open) return;
    // Cleared before showing, so that a yes given to an earlier prompt does not count for this
    // one.
    UISocialDialog::loginAccepted = false;
    if (UISocialDialog* d = UISocialDialog::Instance()) d->Show(UISocialDialog::Kind::Login);
}

void FBManager::OnLoginReply(bool loggedIn) {
    UISocialDialog::Dismiss(UISocialDialog::Kind::Login);
    // Copied, then cleared before any branch, so one yes serves one reply.
    const bool accepted = UISocialDialog::loginAccepted;
    UISocialDialog::loginAccepted = false;
    // Both the reply and the SDK's own state must confirm the login. A refusal is reported only if
    // the player had accepted; after a no, the popup just closes.
    if (!loggedIn || !SocialSdk::IsLoggedIn()) {
        isLogin = false;
        // The player said yes and the network would not have it: say so rather than nothing.
        if (accepted) {
            if (DialogConfirm* d = DialogConfirm::Instance()) d->Show(Localize("txt_login_faild"));
        }
        return;
    }
    getinfo([](bool) {});
    EndCode();
    GoldInapp::ReceiveGoldLogin();
    isLogin = true;
}

// One slot holds the callback, so a second call before the reply replaces the first caller's. It
// runs with true from OnProfileReply and is not run on an error.
void FBManager::getinfo(std::function<void(bool)> callback) {
    actionTest = std::move(callback);
    engine::Ref<FBManager> self(this);
    SocialSdk::API(kProfileQuery, HttpMethod::GET, [self](const GraphResult& reply) {
        if (FBManager* m = self.get()) m->OnProfileReply(reply.error, reply.rawResult);
    });
}

// Nothing is stored until the id has been matched with the SDK's, so a failed, malformed or
// foreign reply leaves the player's data as it was. After that, the shared state and preferences
// are filled before the waiting callbacks run, so these can read the new values.
void FBManager::OnProfileReply(const std::string& error, const std::string& rawResult) {
    if (!error.empty()) {
        engine::Log::Warning("FBManager: the profile was not read: " + error);
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below rejects.
    const json reply = json::parse(rawResult, nullptr, false);
    if (!reply.is_object() || !reply.contains("id")) return;
    const std::string id = TextOf(reply["id"]);
    // A reply for an account other than the one the SDK holds (a late answer after a switch of
    // accounts) must not rename the player or move their clan and save.
    if (id.empty() || id != SocialSdk::UserId()) {
        engine::Log::Warning("FBManager: a profile reply for another account was ignored");
        return;
    }
    // A profile without a name gives an empty one, not the name held before; the e-mail works the
    // same way.
    const std::string name = reply.contains("name") ? TextOf(reply["name"]) : "";
    // 1-2: the social id and name, for analytics and chat.
    GAMESTATE::user_id = id;
    AnalysticManager::Instance()->SetFacebookIdProperties(id);
    social_hooks::socialIdKnown(id);
    GAMESTATE::name = name;
    // 3: the backend's profile card gives the rank texts.
    if (auto* registry = PeyroRequestBehaviour::Instance()) {
        if (ProfileBehaviour* profile = registry->mProfileBehaviour.get()) {
            profile->RequestData(
                id,
                [](const VaskClientLib::Message::Impl::GetUserScoreResponse& card) {
                    // A card without a user leaves the earlier ranks in place.
                    if (!card.user) return;
                    GAMESTATE::rankGlobal = card.rankGlobal;
                    GAMESTATE::rankCountry = card.rankCountry;
                },
                [](bool) {});
        }
    }
    // 4-5: the e-mail and the player's own picture.
    GAMESTATE::user_email = reply.contains("email") ? TextOf(reply["email"]) : "";
    // The returned picture is the earlier one and is ignored; the new one lands in profilePic when
    // it arrives.
    getimagebyurl::Instance()->getimageid(id);
    // 6: the friends, invitable ones first.
    std::vector<std::string> ids;
    for (const char* list : {"invitable_friends", "friends"}) {
        if (!reply.contains(list) || !reply[list].is_object()) continue;
        // value() returns a temporary; binding it to a const reference keeps it alive for the loop
        // below.
        const json& data = reply[list].value("data", json::array());
        if (!data.is_array()) continue;
        // An entry without an id adds an empty string, so `ids` has one element for each entry
        // received.
        for (const auto& entry : data) ids.push_back(entry.is_object() && entry.contains("id") ? TextOf(entry["id"]) : "");
    }
    // The milestones pay by this count: a friend is one the network names by id, once.
    std::vector<std::string> named;
    // Ids "7", "", "7", "9" leave "7" and "9", so countFriend is 2, while ListIdFriend below
    // receives all four.
    for (const std::string& f : ids)
        if (!f.empty() && std::find(named.begin(), named.end(), f) == named.end()) named.push_back(f);
    countFriend = static_cast<int>(named.size());
    // The strings are moved out of `ids`, so the count has to be finished first; `named` holds its
    // own copies.
    for (auto& f : ids) GAMESTATE::ListIdFriend.push_back(std::move(f));
    // An open reward popup shows the friends just read and what they make claimable.
    if (UILoginFBReward* rewards = UILoginFBReward::Current()) rewards->CheckFriendReward();
    // 7: the backend's board of these friends (a reply before the first frame reads it too).
    if (QueryLeaderBoardFriendBehaviour* board = FriendsBoard(*this)) board->QueryLeaderBoardFriendFacebook();
    // 8-9: the clan membership of a device-made id moves to the social id, once.
    const std::string current = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    // The stored id must be read before it is overwritten below. With "a1" stored and "42" signed
    // in, the membership moves and "42" is stored, so the next reply finds them equal and moves
    // nothing. On a first run the stored id is empty and there is nothing to move.
    if (!current.empty() && current != id) {
        social_hooks::moveClanMembership(gameObject(), current, id, name);
    }
    engine::Prefs::SetString(stored_keys::NAME_USER, name);
    engine::Prefs::SetString(stored_keys::CURRENT_ID, id);
    // 10: the tournament's own record takes the profile name.
    social_hooks::profileNameKnown(name);
    // 11-13: the callers, then the cloud save's sign-in.
    if (actionTest) actionTest(true);
    if (SignInTask* task = SyncGameManager::Instance()->facebook()) task->OnLoggedInSuccess(id, name);
    if (actionOnClick) actionOnClick(true);
}

// Offline, the player stays logged in. Clearing isLogin is what lets the next OnLoginClick go past
// its early return.
void FBManager::Logout() {
    if (!social_hooks::checkConnection()) return;
    if (SignInTask* task = SyncGameManager::Instance()->facebook()) task->Logout(true);
    isLogin = false;
}

void FBManager::ShareGameLink() {
    // The store page is the game's page; the dialog's answer is only logged.
    static constexpr const char* kGamePage = "https://play.google.com/store/apps/details?id=com.voidrush.game";
    SocialSdk::ShareLink(kGamePage, "", "", "", [](const GraphResult& reply) {
        // Written for every answer; after a success the error text is simply empty.
        engine::Log::Info("Error " + reply.error);
        engine::Log::Info(reply.rawResult);
    });
}

void FBManager::Invitefriend() {
    // Invitations go out from the player's account: without a log-in, the log-in comes first.
    if (!SocialSdk::IsLoggedIn()) {
        // The invitation is not resumed after the login: the player has to ask for it again.
        OnLoginClick(nullptr);
        return;
    }
    SocialSdk::AppRequest("This game is awesome, join me. now.", "Starmire: Voidrush", [](const GraphResult& reply) {
        UISocialDialog::Dismiss(UISocialDialog::Kind::Invite);
        if (!reply.error.empty()) {
            engine::Log::Warning("FBManager: invite: " + reply.error);
            return;
        }
        const json answer = json::parse(reply.rawResult, nullptr, false);
        // Only an answer that names a request counts as an invitation. A cancel can show up as the
        // reply's flag or as a key in its JSON, so both are tested.
        if (reply.cancelled || !answer.is_object() || answer.contains("cancelled") || !answer.contains("request")) return;
        social_hooks::friendInvited();
    });
    // The network's invitation dialog: send it to the friends, or not.
    if (UISocialDialog* d = UISocialDialog::Instance()) d->Show(UISocialDialog::Kind::Invite);
}

// Needs the manager's own flag as well as the SDK's session, and reads the permissions afresh on
// each call.
bool FBManager::HavePublishActions() const {
    if (!isLogin || !SocialSdk::IsLoggedIn()) return false;
    for (const auto& p : SocialSdk::Permissions()) {
        if (p == "publish_actions") return true;
    }
    return false;
}

void FBManager::LoginPushlishAction(std::function<void(bool)> callback) {
    pushlishAction = std::move(callback);
    engine::Ref<FBManager> self(this);
    // The reply's own flag is ignored: a login can succeed while the permission is refused, so the
    // caller is told what the permission list says.
    SocialSdk::LogInWithPublishPermissions({"publish_actions"}, [self](bool) {
        FBManager* m = self.get();
        if (m && m->pushlishAction) m->pushlishAction(m->HavePublishActions());
    });
}

// Gives the lowest `width` bits, highest first, padded with zeros: 5 in 4 digits is "0101". Higher
// bits are dropped, so 9 in 3 digits is "001". A width of zero or less gives an empty string.
std::string FBManager::Convert10to2(int64_t value, int width) {
    std::string digits(static_cast<size_t>(std::max(width, 0)), '0');
    // Unsigned, so that a negative value gives its two's complement bits: -1 in 4 digits is
    // "1111".
    const uint64_t bits = static_cast<uint64_t>(value);
    for (int i = 0; i < width && i < 64; ++i) {
        if ((bits >> i) & 1u) digits[static_cast<size_t>(width - 1 - i)] = '1';
    }
    return digits;
}

// Reads the digits from the left, doubling each time: "0101" goes 0, 1, 2, 5. Any character but
// '1' counts as zero, an empty text gives 0, and up to 63 digits fit the result.
int64_t FBManager::Convert2to10(const std::string& text) {
    int64_t value = 0;
    for (char c : text) value = value * 2 + (c == '1' ? 1 : 0);
    return value;
}

int FBManager::EndCode() {
    int ship = 3;
    // Counts down so that the highest numbered ship stored as 1 wins; 3 stands when none is.
    for (int n = 10; n >= 1; --n) {
        if (DecodeData::Get(stored_keys::SPACE_SHIP + std::to_string(n), 0) == 1) {
            ship = n;
            break;
        }
    }
    const int power = DecodeData::Get(GAMESTATE::POWER_UP_SHIP + std::to_string(ship), 0);
    const int limit = DecodeData::Get(GAMESTATE::LIMIT_POWER + std::to_string(ship), 0);
    const int level = DecodeData::Get(stored_keys::LEVEL, 1);
    const int wave = social_hooks::bestEndlessWave();
    // Kept in hundreds so that it fits 8 digits: the largest value held, 255, covers combat power
    // up to 25599.
    const int power100 = engine::Prefs::GetInt(stored_keys::COMBAT_POWER, 0) / 100;
    // The widths add up to 32, and their order must match the offsets cut in getscore. Ship 3,
    // power 2, limit 1 and level 20 start the text as 0011 010 01 0010100. A value too large for
    // its field keeps only its low bits: wave 300 in 8 digits becomes 44.
    bitData = Convert10to2(ship, 4) + Convert10to2(power, 3) + Convert10to2(limit, 2) + Convert10to2(level, 7) +
              Convert10to2(wave, 8) + Convert10to2(power100, 8);
    return static_cast<int>(static_cast<uint32_t>(Convert2to10(bitData)));
}

void FBManager::Postscore(int score, std::function<void(bool)> callback) {
    SocialSdk::API("/me/scores", HttpMethod::POST,
                   [callback = std::move(callback)](const GraphResult& reply) {
                       engine::Log::Info("PostScore Result: " + reply.rawResult);
                       // Success here means only that the reply carried no error text; the
                       // callback may be empty.
                       if (callback) callback(reply.error.empty());
                   },
                   {{"score", std::to_string(score)}});
}

void FBManager::getscore() {
    engine::Ref<FBManager> self(this);
    SocialSdk::API("/app/scores?fields=score,user.limit(100)", HttpMethod::GET, [self](const GraphResult& reply) {
        FBManager* m = self.get();
        if (!m) return;
        if (!reply.error.empty()) {
            engine::Log::Warning("FBManager: scores: " + reply.error);
            return;
        }
        const json answer = json::parse(reply.rawResult, nullptr, false);
        // A missing "data" counts as an empty list, which clears the friends below but does not
        // raise checkGet.
        const json data = answer.is_object() ? answer.value("data", json::array()) : json::array();
        if (!data.is_array()) return;
        // Cleared only once a readable list is in hand, so a failed or malformed reply keeps the
        // earlier friends.
        m->friends.clear();
        for (const auto& entry : data) {
            if (!entry.is_object()) continue;
            const json user = entry.value("user", json::object());
            Friends f;
            f.id = user.is_object() && user.contains("id") ? TextOf(user["id"]) : "";
            f.name = user.is_object() && user.contains("name") ? TextOf(user["name"]) : "";
            const json score = entry.value("score", json(0));
            // A score that is missing or not a whole number becomes 0, which carries no packed
            // progress and skips the unpacking below.
            f.score = score.is_number_integer() ? static_cast<int>(score.get<int64_t>()) : 0;
            GAMESTATE::ListIdFriend.push_back(f.id);
            if (f.score > 0) {
                // Always 32 digits, so every cut below is in range. The offsets 0, 4, 7, 9, 16 and
                // 24 are the running sums of EndCode's widths. combatPower stays in hundreds, as
                // it was packed.
                const std::string bits = Convert10to2(f.score, 32);
                f.bestSpaceship = static_cast<int>(Convert2to10(bits.substr(0, 4)));
                f.power = static_cast<int>(Convert2to10(bits.substr(4, 3)));
                f.limit = static_cast<int>(Convert2to10(bits.substr(7, 2)));
                f.level = static_cast<int>(Convert2to10(bits.substr(9, 7)));
                f.highWaveEndless = static_cast<int>(Convert2to10(bits.substr(16, 8)));
                f.combatPower = static_cast<int>(Convert2to10(bits.substr(24, 8)));
            } else {
                f.level = 0;
            }
            // Must come before the next line, which moves the entry's contents away.
            m->addfriend(f);
            m->friends.push_back(std::move(f));
        }
        if (!data.empty()) m->checkGet = true;
    });
}

// Nothing held by the manager changes; the outcome is only logged.
void FBManager::DELscore() {
    SocialSdk::API("/app/scores?fields=score,user.limit(100)", HttpMethod::DELETE, [](const GraphResult& reply) {
        engine::Log::Info("DELscore: " + reply.rawResult + " " + reply.error);
    });
}

std::string FBManager::getmyid() const { return GAMESTATE::user_id; }

// With a failed check or no popup, nothing happens and the callback is not run. Otherwise the
// player's choice is passed to it, and keeping the present progress ends there.
void FBManager::OnCheckSyncCallback(const SyncData& data, bool success, std::function<void(bool)> callback) {
    if (!success) return;
    SavedGamePopup* popup = SavedGamePopup::Instance();
    if (!popup) return;
    engine::Ref<FBManager> self(this);
    popup->SetData(data, [self, callback = std::move(callback)](bool restore) {
        if (!restore) {
            if (callback) callback(false);
            return;
        }
        // Runs before the items and the hook below, so whatever it changes is in place when they
        // run.
        if (callback) callback(true);
        ItemManager::Instance()->UpdateData();
        social_hooks::progressRestored();
        if (DialogConfirm* dialog = DialogConfirm::Instance()) {
            dialog->Show(Localize("msg_restart_game_update"), nullptr, [] {
                engine::GameObject* host = engine::GameObject::Create("SwipPrefShip");
                host->AddComponent<SwipPrefShip>()->CheckSwipShip();
                engine::Application::Quit();
            });
        }
        // The game quits after five seconds even if the dialog is left open or could not be shown;
        // closing the dialog quits sooner. The manager hosts the timer, so it must still exist.
        if (FBManager* m = self.get()) m->StartCoroutine(QuitAfter(5.0f));
    });
}
