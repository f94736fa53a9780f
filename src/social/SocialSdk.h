#pragma once
// The social network's SDK as this game sees it, standing on the game's own server. Its login
// dialog has no wire: it is an in-process dialog that the player (a test, the pilot's errand)
// answers with an account or a cancel. An accepted login asks the server's development identity
// provider for a signed ID token and binds the account to this install's session with it
// (POST /auth/v1/link); only then does the SDK hold a login. Graph requests go to the server's
// graph routes with the session's bearer token, so the server answers for the bound account.
// The invite (app-request) and share-link dialogs are in-process too: the player sends or
// cancels them. Main thread only; every answer arrives on a later frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "framework/StaticState.h"

namespace social {

// The reply of a graph request or a dialog.
struct GraphResult {
    std::string error;      // empty on success
    std::string rawResult;  // the body as text
    bool cancelled = false;
    long status = 0;
    std::vector<uint8_t> bytes;  // the body's bytes (pictures)
};
using GraphCallback = std::function<void(const GraphResult&)>;

// A file part of a multipart form.
struct FormFile {
    std::string field, fileName, mimeType;
    std::vector<uint8_t> bytes;
};

// The dialogs' state, as the player sees them.
struct LoginDialog {
    bool open = false;
    std::vector<std::string> permissions;
};
struct AppRequestDialog {
    bool open = false;
    std::string message, title;
    int sent = 0;  // requests sent in this run
};
struct SharedLink {
    std::string contentUrl, title, description, photoUrl;
};

class SocialSdk {
public:
    // The client id this build signs in as; ID tokens meant for another client are refused.
    static constexpr const char* kClientId = "voidrush-game";

    // The first call starts the SDK; its completion callback runs on the next frame. Later calls
    // only run the callback once it is initialised.
    static void Init(std::function<void()> onInitComplete = nullptr);
    static bool IsInitialized() { return initialized_; }
    static void ActivateApp() { ++activations_; }

    // A login is held: the account the last accepted login bound (kept across runs).
    static bool IsLoggedIn();
    static std::string UserId();
    static std::vector<std::string> Permissions();
    static void LogOut();

    // Opens the login dialog; `done(loggedIn)` runs once it was answered and, when accepted,
    // the account was bound to the session (false for a cancel or any failure).
    static void LogInWithReadPermissions(std::vector<std::string> permissions, std::function<void(bool)> done);
    static void LogInWithPublishPermissions(std::vector<std::string> permissions, std::function<void(bool)> done);

    // A graph request: `query` is a graph path ("me?fields=id,name", "/me/scores"); POST sends
    // `form` url-encoded, or with `file` as a multipart form.
    static void API(std::string query, engine::net::HttpMethod method, GraphCallback done,
                    std::map<std::string, std::string> form = {}, std::unique_ptr<FormFile> file = nullptr);

    // The app-request (invite) dialog: its reply holds "request" once the player sent it, or
    // "cancelled".
    static void AppRequest(std::string message, std::string title, GraphCallback done);
    // The share-link dialog.
    static void ShareLink(std::string contentUrl, std::string title, std::string description, std::string photoUrl,
                          GraphCallback done);

    // --- the dialogs, as the player answers them ---
    static const LoginDialog& loginDialog() { return loginDialog_; }
    // Signs in as `subject` (a development sign-up when the provider does not know it and
    // `name` is given), proving the account with `secret`: the player's credential for it, by
    // default the one this install made (AccountSecret); another install's text signs this one
    // in to that install's account.
    static void AcceptLogin(const std::string& subject, const std::string& name = "", const std::string& secret = "");
    static void CancelLogin();
    // Every later login dialog is answered at once with this account (the pilot's errand);
    // empty: the dialog waits for its player.
    static void AnswerLoginsWith(std::string subject) { autoSubject_ = std::move(subject); }
    static bool AnswersLogins() { return !autoSubject_.empty(); }

    static const AppRequestDialog& appRequestDialog() { return appRequest_; }
    static void SendAppRequest();
    static void CancelAppRequest();

    static const std::vector<SharedLink>& sharedLinks() { return sharedLinks_; }
    static int activations() { return activations_; }

    // The server's base address, or empty when none is configured (every request then fails
    // at once).
    static std::string BaseUrl();

#define SOCIAL_SDK_STATICS(X)                                      \
    X(bool, initialized_, false)                                   \
    X(int, activations_, 0)                                        \
    X(LoginDialog, loginDialog_, )                                 \
    X(std::function<void(bool)>, loginDone_, )                     \
    X(std::string, autoSubject_, )                                 \
    X(AppRequestDialog, appRequest_, )                             \
    X(GraphCallback, appRequestDone_, )                            \
    X(std::vector<SharedLink>, sharedLinks_, )
    static void ResetStatics() { SOCIAL_SDK_STATICS(VOIDRUSH_STATIC_RESET) }

private:
    static void FinishLogin(bool loggedIn);
    SOCIAL_SDK_STATICS(VOIDRUSH_STATIC_MEMBER)
};

// Sends `request` with the session's bearer token (waiting for one when none is held yet); a 401
// drops the token and sends once more with a fresh one.
void SendAuthorized(engine::net::WebRequest request, std::function<void(const engine::net::WebRequestOperation&)> done);

}  // namespace social
