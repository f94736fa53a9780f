/*
 * Acts as the social network's SDK inside the game: login and request dialogs are plain state that
 * Accept, Send and Cancel calls answer, while graph calls go to the configured server. An accepted
 * login is bound by BindAccount, and the resulting user and permissions are kept in the
 * preferences. API builds a request, SendAuthorized adds the session token and FromOperation turns
 * the outcome into a GraphResult. Answers that need no server go through a queue run on the next
 * frame, so callers are not called back from inside their own call.
 */
#include "social/SocialSdk.h"

#include <nlohmann/json.hpp>

#include "backend/identity/BackendIdentity.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/time/WebServiceConfig.h"
#include "framework/StoredKeys.h"
#include "social/AccountBinding.h"

namespace social {

namespace {

using engine::net::HttpMethod;
using engine::net::WebRequest;
using engine::net::WebRequestOperation;
using nlohmann::json;

// Work for the next frame: dialogs and the SDK's start answer like the real ones, later.
std::vector<std::function<void()>>& Queue() {
    // The queue and its hooks are set up on first use; the flag keeps them from being added twice.
    static std::vector<std::function<void()>> queue;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::World::AddFrameHook(engine::FramePhase::EarlyUpdate, [] {
            std::vector<std::function<void()>> due;
            // The list is swapped out before it runs, so work queued by a callback waits for the
            // next frame and cannot disturb this loop.
            due.swap(Queue());
            for (auto& work : due) work();
        });
        // A fresh world is a fresh device: nothing of the last one is still due.
        engine::World::AddResetHook([] { Queue().clear(); });
    }
    return queue;
}

void NextFrame(std::function<void()> work) { Queue().push_back(std::move(work)); }

// Percent-encodes each byte except letters, digits and "-_.~", so "a b" becomes "a%20b". The loop
// variable is unsigned so that bytes above 127 give valid indexes into the hex digits.
std::string Escape(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Writes the comma-separated form that Permissions() splits again, so a permission must not
// contain a comma.
std::string JoinPermissions(const std::vector<std::string>& permissions) {
    std::string out;
    for (const auto& p : permissions) out += (out.empty() ? "" : ",") + p;
    return out;
}

GraphResult FromOperation(const WebRequestOperation& op) {
    GraphResult result;
    result.status = op.responseCode();
    result.bytes = op.downloadHandler().data;
    result.rawResult = op.downloadHandler().text();
    if (op.result() != WebRequestOperation::Result::Success) {
        // On failure the error is never left empty, because callers tell failure from success by
        // that text. The server's own message, when the body has one, replaces the transport's.
        result.error = op.error().empty() ? "the request failed" : op.error();
        const auto body = json::parse(result.rawResult, nullptr, false);
        if (body.is_object() && body.contains("error") && body["error"].is_object()) {
            result.error = body["error"].value("message", result.error);
        }
    }
    return result;
}

}  // namespace

std::string SocialSdk::BaseUrl() { return WebServiceConfig::Get(WebServiceConfig::kSocialUrl); }

namespace {

// Holds the unsent request and its callback together, shared by the callbacks so both survive
// until the last attempt ends.
struct Pending {
    WebRequest request;
    std::function<void(const WebRequestOperation&)> done;
};

void SendAuthorizedOnce(const std::shared_ptr<Pending>& pending, bool retried);

void SendWithToken(const std::shared_ptr<Pending>& pending, bool retried) {
    // The token goes onto a copy, so a second attempt starts from a request without the refused
    // header.
    WebRequest copy = pending->request;
    const std::string token = BackendIdentity::Token();
    if (!token.empty()) copy.SetRequestHeader("Authorization", "Bearer " + token);
    auto op = copy.Send();
    // The callback holds its own operation, so the result is still there when it runs.
    op->OnCompleted([op, token, pending, retried] {
        // A token the server no longer knows is dropped and the send goes once more.
        if (op->responseCode() == 401 && !retried && !token.empty()) {
            // The refused token is reported before the next Acquire, so the second attempt can get
            // a new one. With retried set, another 401 goes to the caller, which limits a call to
            // two sends.
            BackendIdentity::Refused(token);
            SendAuthorizedOnce(pending, true);
            return;
        }
        if (pending->done) pending->done(*op);
    });
}

void SendAuthorizedOnce(const std::shared_ptr<Pending>& pending, bool retried) {
    // A returned exchange means the token is still being fetched, so the send waits for it; null
    // means it can go now.
    if (auto exchange = BackendIdentity::Acquire()) {
        exchange->OnCompleted([exchange, pending, retried] {
            // Settling comes first because SendWithToken reads the token straight afterwards.
            BackendIdentity::Settle(exchange);
            SendWithToken(pending, retried);
        });
        return;
    }
    SendWithToken(pending, retried);
}

}  // namespace

void SendAuthorized(WebRequest request, std::function<void(const WebRequestOperation&)> done) {
    SendAuthorizedOnce(std::make_shared<Pending>(Pending{std::move(request), std::move(done)}), false);
}

// The first start answers on the next frame, but once that has run, later calls get their callback
// before Init returns. Callers must cope with both.
void SocialSdk::Init(std::function<void()> onInitComplete) {
    if (initialized_) {
        if (onInitComplete) onInitComplete();
        return;
    }
    NextFrame([onInitComplete = std::move(onInitComplete)] {
        initialized_ = true;
        if (onInitComplete) onInitComplete();
    });
}

// Signed in means that a user id is stored in the preferences, so a login survives a restart.
bool SocialSdk::IsLoggedIn() { return !UserId().empty(); }

std::string SocialSdk::UserId() { return engine::Prefs::GetString(stored_keys::SOCIAL_SDK_USER, ""); }

// Splits the stored list at its commas: "a,b" gives "a" and "b", a trailing comma adds no entry
// and an empty text gives an empty list.
std::vector<std::string> SocialSdk::Permissions() {
    std::vector<std::string> out;
    const std::string text = engine::Prefs::GetString(stored_keys::SOCIAL_SDK_PERMISSIONS, "");
    size_t start = 0;
    while (start < text.size()) {
        const size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

void SocialSdk::LogOut() {
    engine::Prefs::DeleteKey(stored_keys::SOCIAL_SDK_USER);
    engine::Prefs::DeleteKey(stored_keys::SOCIAL_SDK_PERMISSIONS);
}

void SocialSdk::LogInWithReadPermissions(std::vector<std::string> permissions, std::function<void(bool)> done) {
    // A dialog already open keeps its player's answer; the newer caller hears it.
    loginDialog_.open = true;
    loginDialog_.permissions = std::move(permissions);
    // Replaces the callback of a login still waiting, so only the latest caller is answered.
    loginDone_ = std::move(done);
    if (!autoSubject_.empty()) {
        NextFrame([] {
            // Checked again a frame later, as the dialog may have been answered or cancelled, or
            // the automatic subject cleared, in between.
            if (loginDialog_.open && !autoSubject_.empty()) AcceptLogin(autoSubject_);
        });
    }
}

void SocialSdk::LogInWithPublishPermissions(std::vector<std::string> permissions, std::function<void(bool)> done) {
    if (IsLoggedIn()) {
        // The held account grants the extra permissions when the player confirms; the stand-in
        // confirms at once.
        std::vector<std::string> held = Permissions();
        // New permissions are appended to the held ones without removing duplicates, so one asked
        // for twice is listed twice.
        for (auto& p : permissions) held.push_back(std::move(p));
        engine::Prefs::SetString(stored_keys::SOCIAL_SDK_PERMISSIONS, JoinPermissions(held));
        NextFrame([done = std::move(done)] {
            if (done) done(true);
        });
        return;
    }
    LogInWithReadPermissions(std::move(permissions), std::move(done));
}

void SocialSdk::FinishLogin(bool loggedIn) {
    // The callback is taken out before it is called, so it can start another login and store a new
    // one without that being lost.
    auto done = std::move(loginDone_);
    loginDone_ = nullptr;
    if (done) done(loggedIn);
}

void SocialSdk::AcceptLogin(const std::string& subject, const std::string& name, const std::string& secret) {
    if (!loginDialog_.open) return;
    // Closed before the binding answers, so a second accept or a cancel in the meantime does
    // nothing.
    loginDialog_.open = false;
    // Copied now because a new login could change the dialog's list before the server answers.
    const std::vector<std::string> permissions = loginDialog_.permissions;
    BindAccount("fb", subject, name, [permissions](const BoundAccount& bound) {
        if (!bound.ok) {
            engine::Log::Warning("SocialSdk: the sign-in was not accepted: " + bound.error);
            FinishLogin(false);
            return;
        }
        // The id stored is the one the binding returned, not the subject passed in; a refused
        // binding leaves the stored user as it was.
        engine::Prefs::SetString(stored_keys::SOCIAL_SDK_USER, bound.id);
        engine::Prefs::SetString(stored_keys::SOCIAL_SDK_PERMISSIONS, JoinPermissions(permissions));
        FinishLogin(true);
    }, secret);
}

void SocialSdk::CancelLogin() {
    if (!loginDialog_.open) return;
    loginDialog_.open = false;
    NextFrame([] { FinishLogin(false); });
}

void SocialSdk::API(std::string query, HttpMethod method, GraphCallback done, std::map<std::string, std::string> form,
                    std::unique_ptr<FormFile> file) {
    // With no server configured, the call still answers, with an error on the next frame.
    const std::string base = BaseUrl();
    if (base.empty()) {
        NextFrame([done = std::move(done)] {
            GraphResult result;
            result.error = "the social network is not reachable";
            if (done) done(result);
        });
        return;
    }
    // "me?fields=id, name" → "/graph/v1/me?fields=id,%20name": the query's text is escaped
    // except for the characters that shape it.
    if (query.empty() || query.front() != '/') query.insert(query.begin(), '/');
    std::string path;
    // Only spaces are rewritten; other characters go out as the caller wrote them.
    for (char c : query) {
        if (c == ' ') path += "%20";
        else path += c;
    }
    WebRequest request(method, base + "/graph/v1" + path);
    // A file makes the body multipart, with the form fields as parts ahead of it. Fields alone are
    // sent URL-encoded, and with neither the body stays empty.
    if (file) {
        static constexpr char kBoundary[] = "----voidrush-form-boundary-7d3f";
        std::string body;
        for (const auto& [key, value] : form) {
            body += std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + key + "\"\r\n\r\n" +
                    value + "\r\n";
        }
        body += std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + file->field +
                "\"; filename=\"" + file->fileName + "\"\r\nContent-Type: " + file->mimeType + "\r\n\r\n";
        request.body.assign(body.begin(), body.end());
        // The file's bytes are added raw, after the text headers, because a picture may hold any
        // byte value.
        request.body.insert(request.body.end(), file->bytes.begin(), file->bytes.end());
        // The last boundary carries two extra dashes, which mark the end of a multipart body.
        const std::string tail = std::string("\r\n--") + kBoundary + "--\r\n";
        request.body.insert(request.body.end(), tail.begin(), tail.end());
        request.SetRequestHeader("Content-Type", std::string("multipart/form-data; boundary=") + kBoundary);
    } else if (!form.empty()) {
        std::string body;
        // Keys and values are escaped, so an "&" or "=" inside a value cannot split the field:
        // "a&b" is sent as "a%26b".
        for (const auto& [key, value] : form) body += (body.empty() ? "" : "&") + Escape(key) + "=" + Escape(value);
        request.body.assign(body.begin(), body.end());
        request.SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    }
    request.timeoutSeconds = 15;
    // Caps the body at 4 × 2^20 = 4,194,304 bytes.
    request.maxBodyBytes = std::size_t{4} << 20;
    SendAuthorized(std::move(request), [done = std::move(done)](const WebRequestOperation& op) {
        if (done) done(FromOperation(op));
    });
}

// Only opens the dialog; the callback waits until SendAppRequest or CancelAppRequest. A second
// request replaces the text and callback of the first.
void SocialSdk::AppRequest(std::string message, std::string title, GraphCallback done) {
    appRequest_.open = true;
    appRequest_.message = std::move(message);
    appRequest_.title = std::move(title);
    appRequestDone_ = std::move(done);
}

void SocialSdk::SendAppRequest() {
    if (!appRequest_.open) return;
    // Closing at once makes a repeated send or a later cancel do nothing, so one request gets one
    // answer.
    appRequest_.open = false;
    ++appRequest_.sent;
    NextFrame([] {
        GraphResult result;
        result.rawResult = json{{"request", std::to_string(appRequest_.sent)}, {"to", json::array()}}.dump();
        auto done = std::move(appRequestDone_);
        if (done) done(result);
    });
}

void SocialSdk::CancelAppRequest() {
    if (!appRequest_.open) return;
    appRequest_.open = false;
    NextFrame([] {
        GraphResult result;
        // A cancel leaves the error empty, so callers must test this flag to tell it from a sent
        // request.
        result.cancelled = true;
        result.rawResult = json{{"cancelled", true}}.dump();
        auto done = std::move(appRequestDone_);
        if (done) done(result);
    });
}

void SocialSdk::ShareLink(std::string contentUrl, std::string title, std::string description, std::string photoUrl,
                          GraphCallback done) {
    sharedLinks_.push_back({std::move(contentUrl), std::move(title), std::move(description), std::move(photoUrl)});
    NextFrame([done = std::move(done)] {
        GraphResult result;
        // The post id is the number of links recorded when the answer runs, so a first share on
        // its own reports "1".
        result.rawResult = json{{"postId", std::to_string(sharedLinks_.size())}}.dump();
        if (done) done(result);
    });
}

}  // namespace social
