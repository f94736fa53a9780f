/*
 * Runs the sign-in and sign-out of the Facebook, Google and Game Center accounts. Each LogIn asks
 * its SDK, whose answer finds the current task again through SyncGameManager and ends in
 * OnLoggedInSuccess or, when sign-in is refused, OnLoginFaild. Success stores the name and id
 * first; the login flag and the cloud save's login event follow, after the greeting when one is
 * shown. The state lives in the preferences, so it outlasts the task objects, and callbacks hold
 * no pointer to a task for that reason.
 */
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "services/cloudsave/SyncGameManager.h"
#include "services/AnalysticManager.h"
#include "services/SignInTask.h"
#include "social/PlatformGames.h"
#include "social/SocialSdk.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screenkit::Localize;

}  // namespace

// --- SignInTask ---

bool SignInTask::IsLoggedIn() const { return engine::Prefs::GetInt(Name() + stored_keys::LOGIN_SUFFIX, 0) == 1; }

// The key starts with Name(), so each provider keeps its own id. Logout leaves it in place: an id
// here does not mean the account is signed in, which only the login flag tells.
std::string SignInTask::GetId() const { return engine::Prefs::GetString(Name() + stored_keys::ID_SUFFIX, ""); }

void SignInTask::SaveId(const std::string& id) { engine::Prefs::SetString(Name() + stored_keys::ID_SUFFIX, id); }

void SignInTask::SetLogInState(bool loggedIn) { engine::Prefs::SetInt(Name() + stored_keys::LOGIN_SUFFIX, loggedIn ? 1 : 0); }

// Drops the account's name and goes back to the one the player typed, or "NoName" when none is
// stored.
void SignInTask::ResetName() {
    const std::string input = engine::Prefs::GetString(stored_keys::INPUT_NAME, "");
    engine::Prefs::SetString(stored_keys::NAME_USER, input.empty() ? "NoName" : input);
}

// Shared by all providers and limited to stored state; the overrides sign out of their SDK
// themselves. The flag and link keys are cleared before the sync check, so that check starts from
// the signed-out state.
void SignInTask::Logout(bool forceResync) {
    SetLogInState(false);
    engine::Prefs::SetString(stored_keys::PREVENT_ID, "");
    engine::Prefs::SetString(stored_keys::LINK_VALIDATE, "");
    ResetName();
    if (forceResync) SyncGameManager::Instance()->CheckSyncVersion();
}

void SignInTask::OnLoginFaild() {
    if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(Localize("txt_login_faild"), nullptr, [] {});
}

void SignInTask::OnLoggedInSuccess(const std::string& id, const std::string& name) {
    GAMESTATE::name = name;
    engine::Prefs::SetString(stored_keys::NAME_USER, name);
    SaveId(id);
    // The type and id are copied into the lambda because the dialog may be closed long after this
    // call, when this task could be gone.
    const AccountType type = accountType;
    auto link = [type, id] {
        SyncGameManager* manager = SyncGameManager::Instance();
        // Searches the manager's current tasks by type, skipping missing ones, so the flag is set
        // through a live task. The flag is written before OnLoginEvent, whose handlers can then
        // read it.
        for (SignInTask* task : {manager->facebook(), manager->google(), manager->gameCenter()}) {
            if (task && task->accountType == type) task->SetLogInState(true);
        }
        manager->OnLoginEvent(type, id);
    };
    // An account already marked as signed in is linked again without a greeting. With no dialog
    // available, a new one is linked at once too.
    if (IsLoggedIn()) {
        link();
    } else if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        // A new account is greeted first; the device is linked once the player closes it.
        dialog->Show(Localize("txt_login_success"), nullptr, link);
    } else {
        link();
    }
    // Sent right away, without waiting for the greeting to be closed.
    AnalysticManager::Instance()->LoginAccountType(Name());
}

// --- FacebookSinginTask ---

FacebookSinginTask::FacebookSinginTask() : SignInTask(AccountType::Facebook) {
    // The SDK's start answers on a later frame; this task may be gone by then, so that check
    // reads the stored state afresh through the cloud save's own task.
    social::SocialSdk::Init([] {
        if (SyncGameManager* manager = SyncGameManager::Existing()) {
            SignInTask* task = manager->facebook();
            // The qualified call bypasses the Facebook override, which would also sign out of the
            // SDK; here the SDK has no user left to sign out.
            if (task && task->IsLoggedIn() && !social::SocialSdk::IsLoggedIn()) task->SignInTask::Logout(true);
        }
    });
    // The same check made at once on the stored user, so a stale flag does not last until the
    // SDK's answer.
    if (SignInTask::IsLoggedIn() && !social::SocialSdk::IsLoggedIn()) SignInTask::Logout(true);
}

void FacebookSinginTask::LogIn() {
    const AccountType type = accountType;
    // The callback's bool is ignored; whether the SDK holds a user afterwards decides. That also
    // covers a cancelled dialog when an earlier user is still stored.
    social::SocialSdk::LogInWithReadPermissions({"public_profile", "user_friends"}, [type](bool) {
        SyncGameManager* manager = SyncGameManager::Instance();
        SignInTask* task = manager->facebook();
        if (!task || task->accountType != type) return;
        if (!social::SocialSdk::IsLoggedIn()) {
            task->OnLoginFaild();
            return;
        }
        social::SocialSdk::API("me?fields=id, name, email, friends.limit(100)", engine::net::HttpMethod::GET,
                               [](const social::GraphResult& reply) {
                                   // Parsing with exceptions off turns a malformed reply into a
                                   // discarded value, which fails the is_object test below.
                                   const auto me = nlohmann::json::parse(reply.rawResult, nullptr, false);
                                   SignInTask* t = SyncGameManager::Instance()->facebook();
                                   if (!reply.error.empty() || !me.is_object() || !me.contains("id") || !t) return;
                                   const std::string id = me.value("id", std::string());
                                   // Only the account the SDK holds signs in.
                                   if (id.empty() || id != social::SocialSdk::UserId()) return;
                                   t->OnLoggedInSuccess(id, me.value("name", std::string()));
                               });
    });
    // Runs as soon as the dialog has been requested, before the player has answered it.
    SignInTask::LogIn();
}

void FacebookSinginTask::Logout(bool forceResync) {
    // Without a stored login nothing happens, so the SDK's user is not touched either.
    if (!IsLoggedIn()) return;
    SignInTask::Logout(forceResync);
    social::SocialSdk::LogOut();
}

// --- the platforms' game services ---

namespace {

// Reports a platform's answer to the cloud save's task of that kind.
void Report(AccountType type, bool success, const std::string& id, const std::string& name) {
    // The task is looked up when the answer arrives, because the one that asked may have been
    // replaced.
    SyncGameManager* manager = SyncGameManager::Instance();
    SignInTask* task = type == AccountType::Google ? manager->google() : manager->gameCenter();
    if (!task) return;
    // Cleared on failure as well as success; otherwise LogIn would keep ignoring later attempts.
    if (auto* google = dynamic_cast<GoogleSinginTask*>(task)) google->mAuthenticating = false;
    if (success) task->OnLoggedInSuccess(id, name);
    else task->OnLoginFaild();
}

}  // namespace

bool GoogleSinginTask::Authenticated() const { return social::PlatformGames::Authenticated("gmail"); }

// An authenticated user is reported without asking the platform again, and a call made while an
// answer is pending is dropped. Only the remaining case starts a request, whose answer goes
// through Report.
void GoogleSinginTask::LogIn() {
    if (Authenticated()) {
        const auto user = social::PlatformGames::User("gmail");
        OnLoggedInSuccess(user.id, user.name);
        return;
    }
    if (mAuthenticating) {
        engine::Log::Warning("Ignoring repeated call to Authenticate().");
        return;
    }
    // Logout signs out of the platform only when this is set.
    mPlayGamesPlatform = true;
    mAuthenticating = true;
    social::PlatformGames::Authenticate("gmail", [](bool success, std::string id, std::string name) {
        Report(AccountType::Google, success, id, name);
    });
}

void GoogleSinginTask::Logout(bool forceResync) {
    if (!IsLoggedIn()) return;
    SignInTask::Logout(forceResync);
    if (mPlayGamesPlatform) social::PlatformGames::SignOut("gmail");
}

void GameCenterSinginTask::LogIn() {
    // As with Google, a user authenticated earlier in this run goes straight to success.
    if (social::PlatformGames::Authenticated("gameCenter")) {
        const auto user = social::PlatformGames::User("gameCenter");
        OnLoggedInSuccess(user.id, user.name);
        return;
    }
    social::PlatformGames::Authenticate("gameCenter", [](bool success, std::string id, std::string name) {
        Report(AccountType::GameCenter, success, id, name);
    });
}
